/*
 * Totals goods receipts for a period, invoice by invoice. SqlTotalEntradas selects movements of
 * type 11 in date, supplier, invoice and branch order. ConsultaTotalEntradas emits each received
 * line, a Subtotal each time the invoice group changes, and a final Total, in that order. Escreve
 * renders that stream: it writes an invoice heading before each group's first line, a totals row
 * for each Subtotal, and a rule followed by the report's totals for the Total. The query's order
 * matches the break key, so each invoice's lines are adjacent and close in one Subtotal.
 */
#include "stock_reports/UnitRelatTotalEntradas.h"
#include "shared/Dinheiro.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/UnitBibHelpers.h"
#include "shared/DescricaoMercadoria.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/Quebras.h"
#include "shell/CriaComponentes.h"
#include "vcl/StdCtrls.h"

TSql SqlTotalEntradas(const TFiltroEntradas& f) {
  const TFiltroEstoque& e = f.Estoque;
  TSql sql;
  sql << QStringLiteral("select mov.data, mov.codfor, mov.nfe_nr, mov.filial, mov.qtde, mov.valuni,")
      << QStringLiteral("me.descri me_descri, it.codbar, fo.nomfan fo_nomfan,")
      << QStringLiteral("it.comple, it.tam, me.refer, me.marca, ma.descri DescriMarca")
      << QStringLiteral("from movest mov")
      << QStringLiteral("left join itens it on it.codite = mov.codite")
      << QStringLiteral("left join mercad me on me.codmer = it.codmer")
      << QStringLiteral("left join marcas ma on ma.codigo = me.marca")
      << QStringLiteral("left join fornec fo on fo.codigo = mov.codfor")
      << QStringLiteral("where mov.data between :INI and :FIM");
  sql.Param(QStringLiteral("INI"), e.Inicio).Param(QStringLiteral("FIM"), e.Fim);
  sql.Codigo(QStringLiteral("mov.filial"), e.Filial);
  sql.Filiais(QStringLiteral("mov.filial"), e.FiliaisGrupo);
  // An empty invoice number adds no condition, so every invoice in the period is listed. Otherwise
  // the match is exact.
  if (!f.NotaFiscal.isEmpty()) {
    sql << QStringLiteral("and mov.nfe_nr = :NFE");
    sql.Param(QStringLiteral("NFE"), f.NotaFiscal);
  }
  sql.Codigo(QStringLiteral("mov.codfor"), e.Fornecedor);
  sql.Codigo(QStringLiteral("me.marca"), e.Marca).Codigo(QStringLiteral("me.grupo"), e.Grupo);
  // Only movement type 11 is read, which is the one movement named in the form's memo.
  sql << QStringLiteral("and mov.tipmov = 11")
      << QStringLiteral("order by mov.data, mov.codfor, mov.nfe_nr, mov.filial, mov.nrseq");
  return sql;
}

void ConsultaTotalEntradas(TIBDatabase* banco, const TFiltroEntradas& f, const TSaida<TLinhaTotalEntradas>& saida) {
  const TSql sql = SqlTotalEntradas(f);
  TConsulta q(banco, sql);
  const int data = q.Coluna(QStringLiteral("DATA")), codfor = q.Coluna(QStringLiteral("CODFOR")),
            nfe = q.Coluna(QStringLiteral("NFE_NR")), filial = q.Coluna(QStringLiteral("FILIAL")),
            qtde = q.Coluna(QStringLiteral("QTDE")), valuni = q.Coluna(QStringLiteral("VALUNI")),
            descri = q.Coluna(QStringLiteral("ME_DESCRI")), codbar = q.Coluna(QStringLiteral("CODBAR")),
            nomfan = q.Coluna(QStringLiteral("FO_NOMFAN")), comple = q.Coluna(QStringLiteral("COMPLE")),
            tam = q.Coluna(QStringLiteral("TAM")), refer = q.Coluna(QStringLiteral("REFER")),
            marca = q.Coluna(QStringLiteral("MARCA")), nomeMarca = q.Coluna(QStringLiteral("DESCRIMARCA"));
  const TInsercoesDescricao insercoes = TInsercoesDescricao::DosParametros();

  // One subtotal per invoice: its date, supplier and number.
  TLinhaTotalEntradas total;
  // The Total is emitted even when the query returns no rows, with zero quantity and value.
  total.Tipo = TTipoLinha::Total;
  bool fechou = false;
  // This runs when a group closes. It sends the group's Subtotal straight away, ahead of the line
  // that broke the group, and adds it to the report's total. fechou tells the loop that this line
  // starts a new group after an earlier one.
  TQuebras<TLinhaTotalEntradas> quebras(1, [&](int, const QStringList&, const TLinhaTotalEntradas& grupo) {
    saida(grupo);
    total.Qtde += grupo.Qtde;
    total.Valor += grupo.Valor;
    fechou = true;
  });
  bool primeira = true;
  for (q.Abre(); !q.Fim(); q.Proxima()) {
    TLinhaTotalEntradas l;
    l.Data = q.Data(data);
    if (!q.Nulo(codfor)) l.CodFor = q.Inteiro(codfor);
    l.NotaFiscal = q.Texto(nfe);
    l.NomFor = q.Texto(nomfan);
    l.Filial = q.Inteiro(filial);
    l.Descricao = DescricaoMercadoria(q.Texto(descri), q.Texto(nomeMarca), q.Inteiro(marca), q.Texto(refer), insercoes);
    l.Comple = q.Texto(comple);
    l.Tam = q.Texto(tam);
    l.CodBar = q.Texto(codbar);
    l.Qtde = q.Quantidade(qtde);
    l.ValorUnitario = q.Dinheiro(valuni);
    // Each line's value is its quantity times its unit value. For example, 3 at 12.50 gives 37.50.
    l.Valor = l.Qtde * l.ValorUnitario;
    // The date and the supplier's code never hold a '|': the key is the invoice's alone.
    const QString chave = l.Data.toString(Qt::ISODate) + QLatin1Char('|') +
                          (l.CodFor ? QString::number(*l.CodFor) : QString()) + QLatin1Char('|') + l.NotaFiscal;
    // fechou is reset before each line so that only a break caused by this line counts.
    fechou = false;
    // This adds each line to its group's Subtotal. The group carries date, supplier code and
    // invoice number, but not the supplier's name.
    quebras.Linha({chave}, [&](TLinhaTotalEntradas& g) {
      g.Tipo = TTipoLinha::Subtotal;
      g.Data = l.Data;
      g.CodFor = l.CodFor;
      g.NotaFiscal = l.NotaFiscal;
      g.Qtde += l.Qtde;
      g.Valor += l.Valor;
    });
    // The first line opens a group even though no group closed before it.
    l.NovoGrupo = primeira || fechou;
    primeira = false;
    saida(l);
  }
  // Closes the last group, so its Subtotal comes before the Total.
  quebras.Fim();
  saida(total);
}

TFormRelatTotalEntradas::TFormRelatTotalEntradas(TComponent* Owner)
    : TFormRelatorioEstoque(Owner, QStringLiteral("FormRelatTotalEntradas"),
                            QStringLiteral("Totalização de Recebimentos de Mercadorias")) {
  FilialVazia();
  Periodo();
  Fornecedor();
  Marca();
  Grupo(QStringLiteral("Grupo"));
  Filial();
  // The invoice-number filter accepts up to 20 characters.
  EditNfeNr = Texto(QStringLiteral("EditNfeNr"), QStringLiteral("Nr da NF:"), 20);
  Memo1 = CriaMemo(this, QStringLiteral("Memo1"),
                   {.Texto = QStringLiteral("São totalizados os movimentos:\n(+) 11 - Recebimento de Mercadorias"),
                    .SomenteLeitura = true,
                    .Inativo = true});
  Campos().Linha(QString(), Memo1);
  BotaoRelatorio(QStringLiteral("BitBtn1"), QStringLiteral("Gerar Relatório"), QStringLiteral("TotalRecebMercad"),
                 [this](TRelatorioHtml& r) { Escreve(r); });
}

namespace {
// Three decimal places with thousands separators, trimmed of padding. Unlike QuantidadeSimples,
// this formatting is used for the totals rows.
QString QuantidadeTotal(Currency q) { return FormataValor(QStringLiteral("###,##0.###"), q).trimmed(); }

// The invoice's heading: a separator, the invoice, supplier and date in a
// table of their own, and the column captions as a row of the listing.
void CabecalhoNota(TRelatorioHtml& r, const TLinhaTotalEntradas& l) {
  r.Linha({TCelula(THtml{QStringLiteral("<hr>")}).Abrange(8).Classe({})}, TTipoLinha::Separador);
  // The invoice, supplier and date sit in a nested table spanning all 8 columns of the listing,
  // with a label cell and a value cell per row.
  r.AbreTabelaNaCelula(QStringLiteral("colspan=8"),
                       {.Atributos = QStringLiteral("class=p11b width=100%"),
                        .Colunas = {{QString(), QStringLiteral("p3l")}, {QString(), QStringLiteral("p3l")}},
                        .Alternada = true});
  r.Linha({TCelula(QStringLiteral("Nr da NF:")).NaLinhaSeguinte(), l.NotaFiscal});
  r.Linha({TCelula(QStringLiteral("Fornecedor:")).NaLinhaSeguinte(),
           (l.CodFor ? QString::number(*l.CodFor) : QString()) + QStringLiteral(" - ") + l.NomFor});
  r.Linha({TCelula(QStringLiteral("Data Receb.:")).NaLinhaSeguinte(),
           TCelula::Data(l.Data).Com(QStringLiteral("class=p3l width=85%")).Classe({})});
  r.FechaTabela();
  // The column captions are written as an ordinary row after each invoice heading.
  r.Linha({TCelula(QStringLiteral("Filial")).NaLinhaSeguinte(), QStringLiteral("Mercadoria"), QStringLiteral("Complem."),
           QStringLiteral("Tam."), QStringLiteral("Cód.Barras"), QStringLiteral("Qtde"), QStringLiteral("Valor Unit."),
           QStringLiteral("Valor Total")});
}

void Totais(TRelatorioHtml& r, const QString& rotulo, const TLinhaTotalEntradas& l, TTipoLinha tipo) {
  // The label spans the first 5 columns, from branch to barcode, so quantity, a blank unit value
  // and the total value fill the remaining 3.
  r.Linha({TCelula(rotulo, QStringLiteral("class=p3c")).Abrange(5).Classe({}).NaLinhaSeguinte(), QuantidadeTotal(l.Qtde),
           THtml{QStringLiteral("&nbsp;")}, Dinheiro(l.Valor)},
          tipo);
}
}  // namespace

void TFormRelatTotalEntradas::Escreve(TRelatorioHtml& r) {
  TFiltroEntradas f;
  f.Estoque = Filtro();
  PeriodoObrigatorio(f.Estoque);
  f.NotaFiscal = TextoDoFiltro(EditNfeNr->Text(), QStringLiteral("Nr da NF"));
  // The listing's caption is repeated under each invoice's heading.
  r.Cabecalho(QStringLiteral("Totalização de Recebimentos de Mercadoria"),
              {{QStringLiteral("Período:"), TextoPeriodo()}});
  QList<TColuna> colunas;
  // Eight centred columns, matching the 8 cells of each data row and the spans used by the
  // headings and totals.
  for (int i = 0; i < 8; ++i) colunas << TColuna{QString(), QStringLiteral("p3c")};
  r.AbreTabelaSemTitulos({.Atributos = QStringLiteral("class=p11b"), .Colunas = colunas, .Alternada = true});
  r.CorAlternada();  // the switch starts on: the first coloured row is the second colour
  ConsultaTotalEntradas(Banco(), f, [&](const TLinhaTotalEntradas& l) {
    // Subtotal and Total rows return here, so they never take an invoice heading or a detail row.
    switch (l.Tipo) {
      case TTipoLinha::Subtotal:
        Totais(r, QStringLiteral("Totais da NF/Data:"), l, l.Tipo);
        return;
      case TTipoLinha::Total:
        r.Linha({TCelula(THtml{QStringLiteral("<hr>")})
                     .Com(QStringLiteral("class=p3c"))
                     .Abrange(8)
                     .Classe({})
                     .NaLinhaSeguinte()},
                TTipoLinha::Separador);
        Totais(r, QStringLiteral("Totais do Relatório:"), l, l.Tipo);
        return;
      default: break;
    }
    // The heading takes the supplier's name from the group's first line, because the Subtotal does
    // not carry it.
    if (l.NovoGrupo) CabecalhoNota(r, l);
    // The unit value is shown with two decimals. The line value goes through Dinheiro, like the
    // totals.
    r.Linha({TCelula(QString::number(l.Filial)).NaLinhaSeguinte(), l.Descricao, l.Comple, l.Tam, l.CodBar,
             QuantidadeSimples(l.Qtde), FormataValor(QStringLiteral("###,##0.00"), l.ValorUnitario).trimmed(), Dinheiro(l.Valor)},
            l.Tipo);
  });
  FechaListagem(r);
}
