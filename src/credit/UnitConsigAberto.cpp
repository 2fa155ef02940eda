/*
 * Lists the consignment rows still open at one branch, as a complete report and as a summary that
 * share one set of joins and conditions. CondicoesAbertas writes the FROM and WHERE text, and
 * Parametros binds the parameters that text names. ConsultaConsigAberto and ConsultaConsigResumo
 * each put their own select list and order around it. With totals on, the complete query also
 * feeds a one-level TQuebras keyed by customer code and keeps a general sum. The form builds a
 * TFiltroConsigAberto in Filtro and writes either report as HTML.
 */
#include "credit/UnitConsigAberto.h"
#include "shared/Dinheiro.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/UnitBibHelpers.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"
#include "shell/CriaComponentes.h"
#include "shared/Quebras.h"

// Value and cost both come from here: a price of 19.90 and a quantity of 2.5 give 49.75.
Currency ValorConsignacao(const Currency& preco, const Currency& quantidade) { return preco * quantidade; }

QString DescricaoConsignacao(const QString& descri, const QString& desaux, const QString& nomeMarca, int marca,
                             const QString& refer, const TInsercoesDescricao& insercoes) {
  // Both parts are trimmed before the blank goes between them, so an empty additional text leaves
  // a trailing blank in what DescricaoMercadoria receives.
  return DescricaoMercadoria(descri.trimmed() + QLatin1Char(' ') + desaux.trimmed(), nomeMarca, marca, refer, insercoes);
}

namespace {

// The open rows of one branch and the optional filters; the values go in as parameters.
QString CondicoesAbertas(const TFiltroConsigAberto& f) {
  // Left joins keep a consignment row whose customer, item, goods or brand is missing, with NULLs
  // in those columns; a brand or group filter drops such rows, because a comparison with NULL is
  // not true.
  QString sql = QStringLiteral(" from consig"
                               " left join clientes on clientes.codigo = consig.codcli"
                               " left join itens on itens.codite = consig.codite"
                               " left join mercad on mercad.codmer = itens.codmer"
                               " left join marcas on marcas.codigo = mercad.marca"
                               " where consig.datdev is null and consig.tipo = 'C' and consig.filret = :FILIAL");
  if (f.Marca) sql += QStringLiteral(" and mercad.marca = :MARCA");
  if (f.Grupo) sql += QStringLiteral(" and mercad.grupo = :GRUPO");
  if (!f.Vendedor.isEmpty()) sql += QStringLiteral(" and consig.vended = :VENDED");
  return sql;
}

// Must mirror CondicoesAbertas: any condition added there needs its binding here under the same
// test. FILIAL is bound in every case, because the branch condition is always in the text.
void Parametros(TConsulta& q, const TFiltroConsigAberto& f) {
  q.Param(QStringLiteral("FILIAL"), f.Filial);
  if (f.Marca) q.Param(QStringLiteral("MARCA"), *f.Marca);
  if (f.Grupo) q.Param(QStringLiteral("GRUPO"), *f.Grupo);
  if (!f.Vendedor.isEmpty()) q.Param(QStringLiteral("VENDED"), f.Vendedor);
}

// Quantity format with three decimals, used by both reports.
const QString kQuantidade = QStringLiteral("###,###,##0.000");

}  // namespace

void ConsultaConsigAberto(TIBDatabase* banco, const TFiltroConsigAberto& f, const TSaida<TLinhaConsigAberto>& saida) {
  // In the order by customer, codcli follows the name so two customers with the same name do not
  // interleave, which keeps each customer's rows together for the break; nrseq orders rows with
  // the same date.
  TConsulta q(banco, QStringLiteral("select consig.datret, consig.codcli, clientes.nome, itens.comple, itens.tam, "
                                    "itens.codbar, mercad.marca, mercad.refer, marcas.descri descrimarca, consig.vended, "
                                    "mercad.descri, consig.desaux, consig.qtde, consig.preuni, mercad.precus") +
                         CondicoesAbertas(f) +
                         (f.PorData ? QStringLiteral(" order by consig.datret, consig.nrseq")
                                    : QStringLiteral(" order by clientes.nome, consig.codcli, consig.datret, consig.nrseq")));
  Parametros(q, f);
  auto col = [&q](const char* n) { return q.Coluna(QLatin1String(n)); };
  const int datret = col("DATRET"), codcli = col("CODCLI"), nome = col("NOME"), comple = col("COMPLE"), tam = col("TAM"),
            codbar = col("CODBAR"), marca = col("MARCA"), refer = col("REFER"), descrimarca = col("DESCRIMARCA"),
            vended = col("VENDED"), descri = col("DESCRI"), desaux = col("DESAUX"), qtde = col("QTDE"),
            preuni = col("PREUNI"), precus = col("PRECUS");
  TLinhaConsigAberto geral;
  geral.Tipo = TTipoLinha::Total;
  // With totals, a customer's total whenever the customer changes.
  TQuebras<TLinhaConsigAberto> quebras(1, [&](int, const QStringList&, const TLinhaConsigAberto& cliente) {
    if (f.Totais) saida(cliente);
  });
  for (q.Abre(); !q.Fim(); q.Proxima()) {
    TLinhaConsigAberto l;
    l.CodCli = q.Inteiro(codcli);
    l.DatRet = q.Data(datret);
    l.Nome = q.Texto(nome);
    l.Descricao = DescricaoConsignacao(q.Texto(descri), q.Texto(desaux), q.Texto(descrimarca), q.Inteiro(marca),
                                       q.Texto(refer), f.Insercoes);
    l.Comple = q.Texto(comple);
    l.Tam = q.Texto(tam).trimmed();
    // A NULL barcode gives empty text, not a zero.
    l.CodBar = q.Nulo(codbar) ? QString() : QString::number(q.Inteiro64(codbar));
    l.Vended = q.Texto(vended);
    l.Qtde = q.Quantidade(qtde);
    l.PreUni = q.Dinheiro(preuni);
    l.PreCus = q.Dinheiro(precus);
    l.Valor = ValorConsignacao(l.PreUni, l.Qtde);
    l.Custo = ValorConsignacao(l.PreCus, l.Qtde);
    // quebras.Linha runs before saida(l), so a change of customer emits the previous subtotal
    // ahead of the new customer's first row. In the order by date a customer's rows are scattered,
    // so each change would emit a subtotal; the form asks for totals only in the order by
    // customer.
    quebras.Linha({QString::number(l.CodCli)}, [&](TLinhaConsigAberto& cliente) {
      cliente.Tipo = TTipoLinha::Subtotal;
      cliente.CodCli = l.CodCli;
      cliente.Valor += l.Valor;
      cliente.Custo += l.Custo;
    });
    geral.Valor += l.Valor;
    geral.Custo += l.Custo;
    saida(l);
  }
  // Without totals neither the last subtotal nor the general row goes out. With totals and no
  // rows, the general row still goes out with zero sums.
  if (!f.Totais) return;
  quebras.Fim();
  saida(geral);
}

void ConsultaConsigResumo(TIBDatabase* banco, const TFiltroConsigAberto& f, const TSaida<TLinhaConsigResumo>& saida) {
  // Grouping by name and code gives each customer one row. The order ignores PorData, and the
  // summed quantity is column 2.
  TConsulta q(banco, QStringLiteral("select consig.codcli, clientes.nome, sum(consig.qtde) qtde") + CondicoesAbertas(f) +
                         QStringLiteral(" group by clientes.nome, consig.codcli order by clientes.nome, consig.codcli"));
  Parametros(q, f);
  q.ParaCada([&saida](const TConsulta& l) { saida({l.Inteiro(0), l.Texto(1), l.Dinheiro(2)}); });
}

TFormConsigAberto::TFormConsigAberto(TComponent* Owner)
    : TFormRelatorio(Owner, QStringLiteral("FormConsigAberto"), QStringLiteral("Consignações em Aberto")) {
  // Brand and group are the frame's fields; Filtro reads them back through Classificacao.
  Filial(QStringLiteral("Mercadorias Retiradas na Filial:"));
  Marca();
  Grupo(QStringLiteral("Grupo"));  // EditGrupoPesq
  vendedor_ = Par(QStringLiteral("Vended2"), QStringLiteral("Vendedor(a):"),
                  {.tabela = QStringLiteral("VENDED"), .chave = QStringLiteral("SIGLA"),
                   .mostrado = QStringLiteral("APELIDO"), .inicioDoCodigo = true});
  // The seller pair's edit and combo are renamed so they keep their component names.
  EditVendedPesq2 = vendedor_.Edit;
  EditVendedPesq2->Name = QStringLiteral("EditVendedPesq2");
  EditVendedPesq2->SetHint(QStringLiteral("Informe o vendedor que atendeu o cliente."));
  ComboVendedPesq2 = vendedor_.Combo;
  ComboVendedPesq2->Name = QStringLiteral("ComboVendedPesq2");
  CheckBox2 = CriaCaixaMarcar(this, QStringLiteral("CheckBox2"), QStringLiteral("Exibir cor/complemento e tamanho"));
  CheckBox1 = CriaCaixaMarcar(this, QStringLiteral("CheckBox1"), QStringLiteral("Exibir código de barras"));
  CheckBox3 = CriaCaixaMarcar(this, QStringLiteral("CheckBox3"),
                              QStringLiteral("Totalizar Valores por Cliente e no Geral"));
  for (TCheckBox* c : {CheckBox2, CheckBox1, CheckBox3}) Campos().Linha(QString(), c);
  ComboBox1 = CriaLista(this, QStringLiteral("ComboBox1"),
      {QStringLiteral("Por Cliente e Data de Retirada"),
       QStringLiteral("Por Data de Retirada")});
  Campos().Linha(QStringLiteral("Ordenação:"), ComboBox1);
  // Totals are per customer, so they do not apply in the order by date.
  ComboBox1->OnChange = [this](TObject*) { CheckBox3->SetEnabled(ComboBox1->ItemIndex() == 0); };
  // Both buttons use the same report name and differ only in the writer they call.
  BotaoRelatorio(QStringLiteral("BitBtn1"), QStringLiteral("Relatório Completo"), QStringLiteral("ConsignacoesEmAberto"),
                 [this](TRelatorioHtml& r) { EscreveCompleto(r); });
  BitBtn2 = BotaoRelatorio(QStringLiteral("BitBtn2"), QStringLiteral("Relatório Resumido"),
                           QStringLiteral("ConsignacoesEmAberto"), [this](TRelatorioHtml& r) { EscreveResumido(r); });
}

void TFormConsigAberto::FormCreate(TObject* Sender) {
  TFormRelatorio::FormCreate(Sender);
  // Cost columns appear only when this parameter reads exactly SIM; it is read again on each
  // creation.
  IncluiCusto = LeParametro(QStringLiteral("INCLUI PR.CUSTO NO REL. CONSIGNACOES EM ABERTO")) == QLatin1String("SIM");
  vendedor_.Limpa();
  ComboVendedPesq2->SetText(QString());
  // Index 0 is the order by customer, so the totals box is enabled here to match it, without
  // depending on OnChange.
  ComboBox1->SetItemIndex(0);
  CheckBox3->SetEnabled(true);
}

TFiltroConsigAberto TFormConsigAberto::Filtro() {
  TFiltroConsigAberto f;
  const std::optional<int> filial = FilialEscolhida();
  // The branch is required: when FilialEscolhida gives none, the edit's text goes through
  // CodigoObrigatorio under the label Filial.
  f.Filial = filial ? *filial : CodigoObrigatorio(EditFilial->Text(), QStringLiteral("Filial"));
  const TFiltroClassificacao c = Classificacao();
  f.Marca = c.Marca;
  f.Grupo = c.Grupo;
  f.Vendedor = TextoDoFiltro(EditVendedPesq2->Text(), QStringLiteral("Vendedor"));
  f.PorData = ComboBox1->ItemIndex() == 1;
  // A disabled box counts as unticked, so the order by date never asks for totals, even if the box
  // stays ticked.
  f.Totais = CheckBox3->Enabled() && CheckBox3->Checked();
  f.Insercoes = TInsercoesDescricao::DosParametros();
  return f;
}

void TFormConsigAberto::Cabecalho(TRelatorioHtml& r, const TFiltroConsigAberto& f) {
  r.AbreCabecalhoPagina(QStringLiteral("Relatório de Consignações em Aberto"), {.TituloSimples = true});
  r.LinhaTitulo(QStringLiteral("Mercadorias Retiradas na Filial: ") + QString::number(f.Filial));
  if (!f.Vendedor.isEmpty()) r.LinhaTitulo(QStringLiteral("Vendedor(a): ") + f.Vendedor);
  r.FechaTabela();
}

void TFormConsigAberto::EscreveCompleto(TRelatorioHtml& r) {
  const TFiltroConsigAberto f = Filtro();
  // Copied once, so every row and total of one report has the same number of columns.
  const bool custo = IncluiCusto;
  Cabecalho(r, f);
  const QString p3 = QStringLiteral("p3"), p3c = QStringLiteral("p3c");
  // Five leading columns (code, name, date, description, quantity), two cost columns when custo is
  // set, then unit value, total value and seller: 8 columns, or 10 with cost.
  TTabela tabela{.Atributos = QStringLiteral("class=p11c"), .Colunas = {{{}, p3}, {}, {{}, p3c}, {}, {{}, p3}}};
  if (custo) tabela.Colunas << TColuna{{}, p3} << TColuna{{}, p3};
  tabela.Colunas << TColuna{{}, p3} << TColuna{{}, p3} << TColuna{{}, p3c};
  r.AbreTabelaSemTitulos(tabela);
  // "Cliente" spans the code and name columns.
  QList<TCelula> titulos{TCelula(QStringLiteral("Cliente")).Classe(QString()).Abrange(2), QStringLiteral("Data"),
                         QStringLiteral("Descrição da Mercadoria"), TCelula(QStringLiteral("Qtde")).NaLinhaSeguinte()};
  if (custo) titulos << TCelula(QStringLiteral("Custo Unit.")).NaLinhaSeguinte() << QStringLiteral("Custo Total");
  titulos << TCelula(QStringLiteral("Vlr.Unit.")).NaLinhaSeguinte() << QStringLiteral("Vlr.Total") << QStringLiteral("Vended.");
  r.LinhaNaCor(QStringLiteral("E0F0C0"), titulos);
  r.ReiniciaAlternancia();
  const int largura = tabela.Colunas.size();
  auto totais = [&](const QString& rotulo, const TLinhaConsigAberto& l) {
    // The label spans the five leading columns. Then each sum gets a blank unit cell before it,
    // and a blank seller cell ends the row, for 8 or 10 cells in all.
    QList<TCelula> celulas{TCelula(rotulo).Abrange(5)};
    if (custo) celulas << TCelula::Espaco().NaLinhaSeguinte() << TCelula::Dinheiro(l.Custo);
    celulas << TCelula::Espaco().NaLinhaSeguinte() << TCelula::Dinheiro(l.Valor) << TCelula::Espaco().Classe(p3);
    r.LinhaAlternada(celulas);
  };
  ConsultaConsigAberto(Banco(), f, [&](const TLinhaConsigAberto& l) {
    if (l.Tipo == TTipoLinha::Subtotal) {
      totais(QStringLiteral("TOTAL CLIENTE:"), l);
      // A blank full-width row follows each subtotal, and a rule across every column comes before
      // the general total.
      r.LinhaAlternada({TCelula::Espaco().Abrange(largura)});
      return;
    }
    if (l.Tipo == TTipoLinha::Total) {
      r.LinhaAlternada({TCelula(THtml{QStringLiteral("<hr>")}).Abrange(largura)});
      totais(QStringLiteral("TOTAL GERAL:"), l);
      return;
    }
    QString descricao = l.Descricao;
    // Both boxes are read as each row is written, not in Filtro; with both ticked the text reads
    // description - complement - size - CB: barcode.
    if (CheckBox2->Checked()) descricao += QStringLiteral(" - ") + l.Comple + QStringLiteral(" - ") + l.Tam;
    if (CheckBox1->Checked()) descricao += QStringLiteral(" - CB: ") + l.CodBar;
    QList<TCelula> celulas{QString::number(l.CodCli), l.Nome, TCelula::Data(l.DatRet), descricao,
                           TCelula::Quantidade(l.Qtde, kQuantidade).NaLinhaSeguinte()};
    if (custo) celulas << TCelula::Dinheiro(l.PreCus).NaLinhaSeguinte() << TCelula::Dinheiro(l.Custo);
    celulas << TCelula::Dinheiro(l.PreUni).NaLinhaSeguinte() << TCelula::Dinheiro(l.Valor) << l.Vended;
    r.LinhaAlternada(celulas);
  });
  r.FechaTabela();
  r.Fim();
}

void TFormConsigAberto::EscreveResumido(TRelatorioHtml& r) {
  const TFiltroConsigAberto f = Filtro();
  Cabecalho(r, f);
  const QString p3 = QStringLiteral("p3");
  // The fourth, blank column takes half the width in the title row; data rows fill only the first
  // three columns.
  r.AbreTabelaSemTitulos({.Atributos = QStringLiteral("class=p11c"), .Colunas = {{{}, p3}, {}, {{}, p3}, {}}});
  r.LinhaNaCor(QStringLiteral("E0F0C0"), {TCelula::Espaco().Classe(QString()), QStringLiteral("Cliente"), QStringLiteral("Qtde"),
                                          TCelula::Espaco().Com(QStringLiteral("width=50%"))});
  r.ReiniciaAlternancia();
  ConsultaConsigResumo(Banco(), f, [&](const TLinhaConsigResumo& l) {
    r.LinhaAlternada({QString::number(l.CodCli), l.Nome, TCelula::Quantidade(l.Qtde, kQuantidade)});
  });
  r.FechaTabela();
  r.Fim();
}
