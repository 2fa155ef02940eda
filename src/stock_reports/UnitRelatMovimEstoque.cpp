/*
 * Lists the stock movements of a period. SqlMovimEstoque turns the filter into the statement.
 * ConsultaMovimEstoque reads the movements in sequence order into one line each, with its detail
 * texts, and ends with a Total line of quantity and of value at current cost and sale prices. The
 * form's Escreve takes the filter from its fields, chooses the optional columns from its check
 * boxes, and writes the caption, the rows and the total so that their groups of columns line up.
 * The form's controls are laid out in the order the constructor creates them.
 */
#include "stock_reports/UnitRelatMovimEstoque.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/DescricaoMercadoria.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/UnitBibHelpers.h"
#include "vcl/StdCtrls.h"
#include "shell/CriaComponentes.h"

TSql SqlMovimEstoque(const TFiltroMovimEstoque& f) {
  const TFiltroEstoque& e = f.Estoque;
  // A condition on the goods drops the movements without goods anyway: joined
  // inner, the goods may come first in the plan, and a group's movements of a
  // period are read item by item through the movements' item and date index
  // instead of every branch's movements of the period.
  const bool soComMercadoria = e.Grupo || e.Marca || !e.Descricao.isEmpty() || !e.Referencia.isEmpty();
  const QString juncao = soComMercadoria ? QStringLiteral("join") : QStringLiteral("left join");
  TSql sql;
  sql << QStringLiteral("select mov.*, me.descri me_descri, me.marca, me.refer, it.codbar, it.gtin, fo.nomfan fo_nomfan,")
      << QStringLiteral("it.comple, it.tam, me.precus, me.preven, ma.descri DescriMarca,")
      << QStringLiteral("cl.nome cl_nome, tm.descri tp_descri, ve.codcli from movest mov")
      << juncao + QStringLiteral(" itens it on it.codite = mov.codite")
      << juncao + QStringLiteral(" mercad me on me.codmer = it.codmer")
      << QStringLiteral("left join tipmovest tm on tm.codigo = mov.tipmov")
      << QStringLiteral("left join fornec fo on fo.codigo = mov.codfor")
      << QStringLiteral("left join vendas ve on ve.nrseq = mov.nrdsl1")
      << QStringLiteral("left join marcas ma on ma.codigo = me.marca")
      << QStringLiteral("left join clientes cl on cl.codigo = ve.codcli")
      << QStringLiteral("where mov.data between :INI and :FIM");
  sql.Param(QStringLiteral("INI"), e.Inicio).Param(QStringLiteral("FIM"), e.Fim);
  sql.Codigo(QStringLiteral("mov.filial"), e.Filial)
      .Codigo(QStringLiteral("me.grupo"), e.Grupo)
      .Codigo(QStringLiteral("me.marca"), e.Marca)
      .Codigo(QStringLiteral("mov.tipmov"), e.TipoMovimento);
  sql.Filiais(QStringLiteral("mov.filial"), e.FiliaisGrupo);
  // Entries are positive quantities and exits negative. Any other direction value adds no
  // condition, so both are listed.
  if (f.Sentido == TFiltroMovimEstoque::TSentido::Entradas) sql << QStringLiteral("and mov.qtde > 0");
  if (f.Sentido == TFiltroMovimEstoque::TSentido::Saidas) sql << QStringLiteral("and mov.qtde < 0");
  sql.Contem(QStringLiteral("me.descri"), e.Descricao);
  if (!f.CodBar.isEmpty()) {
    sql << QStringLiteral("and it.codbar = :CODBAR");
    sql.Param(QStringLiteral("CODBAR"), f.CodBar);
  }
  sql.Igual(QStringLiteral("me.refer"), e.Referencia, false);
  // Keeps only exits whose auxiliary branch is the one given; a null filaux is compared as 0.
  if (f.FilialDestino)
    sql << QStringLiteral("and (mov.qtde < 0 and coalesce(mov.filaux,0) = %1)").arg(*f.FilialDestino);
  // A null romaneio number is compared as 0.
  if (f.Romaneio) sql << QStringLiteral("and (coalesce(mov.nr_romaneio,0) = %1)").arg(*f.Romaneio);
  // Sequence order gives the listing its order, and so the order in which the totals are
  // accumulated.
  sql << QStringLiteral("order by mov.nrseq");
  return sql;
}

void ConsultaMovimEstoque(TIBDatabase* banco, const TFiltroMovimEstoque& f, const TSaida<TLinhaMovimEstoque>& saida) {
  const TSql sql = SqlMovimEstoque(f);
  TConsulta q(banco, sql);
  const int nrseq = q.Coluna(QStringLiteral("NRSEQ")), data = q.Coluna(QStringLiteral("DATA")),
            filial = q.Coluna(QStringLiteral("FILIAL")), digita = q.Coluna(QStringLiteral("DIGITA")),
            tipmov = q.Coluna(QStringLiteral("TIPMOV")), descri = q.Coluna(QStringLiteral("DESCRI")),
            qtde = q.Coluna(QStringLiteral("QTDE")), codfor = q.Coluna(QStringLiteral("CODFOR")),
            nfeNr = q.Coluna(QStringLiteral("NFE_NR")), nfeFilial = q.Coluna(QStringLiteral("NFE_FILIAL")),
            nfeData = q.Coluna(QStringLiteral("NFE_DATA")), romaneio = q.Coluna(QStringLiteral("NR_ROMANEIO")),
            meDescri = q.Coluna(QStringLiteral("ME_DESCRI")), marca = q.Coluna(QStringLiteral("MARCA")),
            refer = q.Coluna(QStringLiteral("REFER")), codbar = q.Coluna(QStringLiteral("CODBAR")),
            gtin = q.Coluna(QStringLiteral("GTIN")), nomfan = q.Coluna(QStringLiteral("FO_NOMFAN")),
            comple = q.Coluna(QStringLiteral("COMPLE")), tam = q.Coluna(QStringLiteral("TAM")),
            precus = q.Coluna(QStringLiteral("PRECUS")), preven = q.Coluna(QStringLiteral("PREVEN")),
            nomeMarca = q.Coluna(QStringLiteral("DESCRIMARCA")), clNome = q.Coluna(QStringLiteral("CL_NOME")),
            tpDescri = q.Coluna(QStringLiteral("TP_DESCRI")), codcli = q.Coluna(QStringLiteral("CODCLI"));
  const TInsercoesDescricao insercoes = TInsercoesDescricao::DosParametros();
  // Turns null into an empty text for columns that should print blank, such as barcode, GTIN,
  // invoice fields and romaneio.
  const auto texto = [&](int c) { return q.Nulo(c) ? QString() : q.Texto(c); };
  // Sums every movement as it is read. Because exits are negative, the quantity total is net.
  TLinhaMovimEstoque total{.Tipo = TTipoLinha::Total};
  for (q.Abre(); !q.Fim(); q.Proxima()) {
    TLinhaMovimEstoque l;
    l.NrSeq = q.Inteiro(nrseq);
    l.Data = q.Data(data);
    l.Filial = q.Inteiro(filial);
    l.Digita = q.Texto(digita);
    l.TipoMovimento = q.Texto(tpDescri).trimmed();
    l.Mercadoria = DescricaoMercadoria(q.Texto(meDescri), q.Texto(nomeMarca), q.Inteiro(marca), q.Texto(refer), insercoes);
    l.CodBar = texto(codbar);
    l.Gtin = texto(gtin);
    l.Comple = q.Texto(comple);
    l.Tam = q.Texto(tam).trimmed();
    l.Qtde = q.Dinheiro(qtde);
    l.PreCus = q.Dinheiro(precus);
    l.PreVen = q.Dinheiro(preven);
    // Romaneio stays unset when the column is null, so the optional column prints blank.
    if (!q.Nulo(romaneio)) l.Romaneio = q.Inteiro(romaneio);
    QString primeira = q.Texto(descri).trimmed();
    // A tipmov 30 movement gets its romaneio number appended to its description. For example,
    // "Envio" with romaneio 123 becomes "Envio - Romaneio: 123", and an empty description gives
    // just "Romaneio: 123".
    if (q.Inteiro(tipmov) == 30)
      primeira += (primeira.isEmpty() ? QString() : QStringLiteral(" - ")) + QStringLiteral("Romaneio: ") + texto(romaneio);
    if (!primeira.isEmpty()) l.Detalhes << primeira;
    // The customer comes from the sale linked through nrdsl1 and is listed only when its code is
    // above zero.
    if (q.Inteiro(codcli) > 0)
      l.Detalhes << QStringLiteral("Cliente: %1-%2").arg(q.Inteiro(codcli)).arg(q.Texto(clNome));
    if (q.Inteiro(codfor) > 0) {
      const QDate nfe = q.Data(nfeData);
      // The invoice date is formatted as dd/MM/yy and left blank when it does not read as a valid
      // date.
      l.Detalhes << QStringLiteral("Fornecedor: %1-%2 NF: %3 Filial: %4 Data: %5")
                        .arg(q.Inteiro(codfor))
                        .arg(q.Texto(nomfan), texto(nfeNr), texto(nfeFilial),
                             nfe.isValid() ? nfe.toString(QStringLiteral("dd/MM/yy")) : QString());
    }
    total.Qtde += l.Qtde;
    // The values use the goods' current prices from mercad, not the prices at the time of the
    // movement. For example, +10 and -4 at a cost of 5 give a quantity of 6 and a cost of 30.
    total.Custo += l.Qtde * l.PreCus;
    total.Venda += l.Qtde * l.PreVen;
    saida(l);
  }
  saida(total);
}

// --- the form ---------------------------------------------------------------

TFormRelatMovimEstoque::TFormRelatMovimEstoque(TComponent* Owner)
    : TFormRelatorioEstoque(Owner, QStringLiteral("FormRelatMovimEstoque"), QStringLiteral("Relatório de Movimentação de Estoque")) {
  Filial();
  Campos().Nota(QStringLiteral("(Vazio = Todas)"));
  Grupo();
  Marca();
  TipoMovimento();
  Referencia(false);
  Descricao(QStringLiteral("Descr.Parcial:"));
  EditCodBarPesq = Texto(QStringLiteral("EditCodBarPesq"), QStringLiteral("Cód.Barras:"), 14);
  Periodo();
  ComboBoxEntSai = CriaLista(this, QStringLiteral("ComboBoxEntSai"), {"Entradas e Saídas", "Somente Entradas", "Somente Saídas"});
  Campos().Linha(QStringLiteral("Ent./Saída:"), ComboBoxEntSai);
  EditFilialDestino = Texto(QStringLiteral("EditFilialDestino"), QStringLiteral("Filial Destino:"), 4);
  EditNrRomaneio = Texto(QStringLiteral("EditNrRomaneio"), QStringLiteral("Nr Romaneio:"), 10);
  CheckBox1 = Opcao(QStringLiteral("CheckBox1"), QStringLiteral("Exibir nr sequencial do movimento"));
  CheckBox2 = Opcao(QStringLiteral("CheckBox2"), QStringLiteral("Exibir cor/complemento e tamanho"));
  CheckBox3 = Opcao(QStringLiteral("CheckBox3"), QStringLiteral("Exibir preço de custo atual"));
  CheckBox4 = Opcao(QStringLiteral("CheckBox4"), QStringLiteral("Exibir preço de venda atual"));
  CheckBox5 = Opcao(QStringLiteral("CheckBox5"), QStringLiteral("Exibir nr do romaneio de transferência"));
  BotaoRelatorio(QStringLiteral("BitBtn1"), QStringLiteral("Consultar"), QStringLiteral("MovimEstoque"),
                 [this](TRelatorioHtml& r) { Escreve(r); });
}

void TFormRelatMovimEstoque::FormCreate(TObject* Sender) {
  TFormRelatorioEstoque::FormCreate(Sender);
  // Index 0 is "Entradas e Saídas", meaning no direction filter.
  ComboBoxEntSai->SetItemIndex(0);
}

void TFormRelatMovimEstoque::Escreve(TRelatorioHtml& r) {
  TFiltroMovimEstoque f;
  f.Estoque = Filtro();
  // The period is required before anything else in the filter is read.
  PeriodoObrigatorio(f.Estoque);
  // The item index is cast straight to TSentido, so the list order must follow the enum's order.
  // An index of -1, meaning nothing selected, is clamped to the first value.
  f.Sentido = static_cast<TFiltroMovimEstoque::TSentido>(std::max(0, ComboBoxEntSai->ItemIndex()));
  f.CodBar = TextoDoFiltro(EditCodBarPesq->Text(), QStringLiteral("Cód.Barras"));
  f.FilialDestino = CodigoDoFiltro(EditFilialDestino->Text(), QStringLiteral("Filial Destino"));
  f.Romaneio = CodigoDoFiltro(EditNrRomaneio->Text(), QStringLiteral("Nr Romaneio"));
  const bool seq = CheckBox1->Checked(), cor = CheckBox2->Checked(), custo = CheckBox3->Checked(),
             venda = CheckBox4->Checked(), romaneio = CheckBox5->Checked();

  const auto colunas = [](std::initializer_list<const char*> titulos) {
    QList<TColuna> c;
    for (const char* t : titulos) c << TColuna{QString::fromUtf8(t), QStringLiteral("p3c")};
    return c;
  };
  QList<QList<TColuna>> titulos{{}};  // the caption's "<tr>" alone on its line
  if (seq) titulos << colunas({"Nr Lancto"});
  titulos << colunas(
      {"Data", "Filial", "Usuário", "Tipo Movimento", "Detalhes", "Mercadoria", "Cód.Barras", "GTIN", "Qtde"});
  if (cor) titulos << colunas({"Cor", "Tam"});
  if (custo) titulos << colunas({"Pr.Un.Custo"});
  if (venda) titulos << colunas({"Pr.Un.Venda"});
  if (romaneio) titulos << colunas({"Romaneio"});
  CabecalhoListagem(r, QStringLiteral("Relatório de Movimentação de Estoque"),
                    {{QStringLiteral("Período:"), TextoPeriodo()}}, titulos);
  ConsultaMovimEstoque(Banco(), f, [&](const TLinhaMovimEstoque& l) {
    // The "<tr>" alone on its line, then each group of columns on a line of its own.
    QList<TCelula> c;
    if (l.Tipo == TTipoLinha::Total) {
      if (seq) c << THtml{QStringLiteral("&nbsp;")};
      // "Totais:" spans the 8 columns from Data to GTIN, so the quantity total falls under Qtde.
      // With Nr Lancto shown, a blank cell fills its place first.
      c << TCelula(QStringLiteral("Totais:")).Abrange(8).Classe(QStringLiteral("p3c")) << Dinheiro(l.Qtde);
      if (cor) c << TCelula(THtml{QStringLiteral("&nbsp;")}).Abrange(2).Classe(QStringLiteral("p3c"));
      if (custo) c << Dinheiro(l.Custo);
      if (venda) c << Dinheiro(l.Venda);
      // Only the first cell starts a new line, so the whole total row is one group of columns.
      c[0] = c[0].NaLinhaSeguinte();
      r.Linha(c, l.Tipo);
      // The note spans the number of columns shown up to the prices. For example, with Nr Lancto
      // and cost shown, it spans 1 + 9 + 1 = 11.
      if (custo || venda)
        r.Linha({TCelula(QStringLiteral("Obs: Valores com base nos preços de custo e de venda atuais."))
                     .Abrange((seq ? 1 : 0) + 9 + (cor ? 2 : 0) + (custo ? 1 : 0) + (venda ? 1 : 0))
                     .Classe(QStringLiteral("p3c"))},
                l.Tipo);
      return;
    }
    if (seq) c << TCelula(QString::number(l.NrSeq)).NaLinhaSeguinte();
    QStringList detalhes;
    // Each detail is escaped on its own before they are joined, so the <br> between them remains
    // markup.
    for (const QString& d : l.Detalhes) detalhes << TextoHtml(d);
    // Each group of cells starts a new line at the same points as the caption's groups: Data,
    // colour, cost, sale and romaneio.
    c << TCelula::Data(l.Data).NaLinhaSeguinte() << QString::number(l.Filial) << l.Digita << l.TipoMovimento
      << THtml{detalhes.join(QStringLiteral("<br>"))} << l.Mercadoria << l.CodBar << l.Gtin << QuantidadeSimples(l.Qtde);
    if (cor) c << TCelula(l.Comple).NaLinhaSeguinte() << l.Tam;
    if (custo) c << TCelula(Dinheiro(l.PreCus)).NaLinhaSeguinte();
    if (venda) c << TCelula(Dinheiro(l.PreVen)).NaLinhaSeguinte();
    if (romaneio) c << TCelula(l.Romaneio ? QString::number(*l.Romaneio) : QString()).NaLinhaSeguinte();
    r.Linha(c, l.Tipo);
  });
  FechaListagem(r);
}
