/*
 * Builds the turnover by size grid. ConsultaGiroGrade reads, for each item, branch and size, the
 * current stock, the stock out on consignment and the period's sales, and folds those rows into a
 * stream of lines: a Secao heading for each goods and complement, one Dados line per branch with
 * its three size grids, and a closing Total line. Escreve checks the filter and turns that stream
 * into HTML. The size grid table of a block stays open across the block's branch lines and is
 * closed when the next heading or the total arrives.
 */
#include "stock_reports/UnitRelatGiroGrade.h"
#include "shared/Dinheiro.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/FiltrosRelatorio.h"
#include "shell/UnitBib.h"
#include "vcl/StdCtrls.h"

#include <QRegularExpression>

namespace {

// Builds the tabtam caption column names, zero padded to two digits (tam01, tam02 and so on) up to
// TGradeTamanhos::Colunas. The query selects them in this order, so after the column TAM01 they
// sit at consecutive indexes and tam01 + i can read each one.
QStringList ColunasTamanho() {
  QStringList c;
  for (int n = 1; n <= TGradeTamanhos::Colunas; ++n) c << QStringLiteral("tam%1").arg(n, 2, 10, QLatin1Char('0'));
  return c;
}

}  // namespace

void ConsultaGiroGrade(TIBDatabase* banco, const TFiltroGiroGrade& fg, const TSaida<TLinhaGiroGrade>& saida) {
  const TFiltroEstoque& f = fg.Estoque;
  const QStringList tams = ColunasTamanho();
  QStringList maxTams;
  for (const QString& t : tams) maxTams << QStringLiteral("max(tt.%1) %1").arg(t);
  TSql sql;
  // The period and the sale type (tipmov 20) sit in the join rather than in the where clause.
  // Items with stock but no sale in the period therefore still come out, with VENDAS null. The
  // having clause drops the rows that have no stock, no consignment and no movement. The ordering
  // keeps each goods and complement together, and within that each branch together, which is what
  // the fold below relies on.
  sql << QStringLiteral("select upper(qc.descri) descri, qc.codmer, qc.comple, qc.loja, qc.tam, qc.codite,")
      << QStringLiteral("max(qc.refer) refer, max(qc.estatu) estatu, max(qc.estconsig) estconsig,")
      << QStringLiteral("max(qc.preven) preven, max(qc.precus) precus,") << maxTams.join(QStringLiteral(", ")) + QLatin1Char(',')
      << QStringLiteral("sum(mv.qtde) vendas")
      << QStringLiteral("from qtest_codmer qc")
      << QStringLiteral("left join mercad me on me.codmer = qc.codmer")
      << QStringLiteral("left join tabtam tt on tt.codigo = qc.tabtam")
      << QStringLiteral("left join movest mv on mv.codite = qc.codite and mv.filial = qc.loja and mv.tipmov = 20 and mv.qtde <> 0")
      << QStringLiteral("and mv.data >= :INI")
      << QStringLiteral("and mv.data <= :FIM")
      << QStringLiteral("where qc.codite > 0");
  sql.Codigo(QStringLiteral("qc.loja"), f.Filial)
      .Codigo(QStringLiteral("qc.grupo"), f.Grupo)
      .Codigo(QStringLiteral("qc.marca"), f.Marca)
      .Codigo(QStringLiteral("me.colecao"), f.Colecao);
  sql.Filiais(QStringLiteral("qc.loja"), f.FiliaisGrupo);
  sql.Contem(QStringLiteral("qc.descri"), f.Descricao);
  sql.Faixa(QStringLiteral("qc.refer"), f.Referencia, f.Referencia2);
  // The barcode condition and its parameter are both added only when a barcode was given, so the
  // statement never names an unbound parameter.
  if (!fg.CodBar.isEmpty()) sql << QStringLiteral("and qc.codbar = :CODBAR");
  sql << QStringLiteral("group by upper(qc.descri), qc.codmer, qc.comple, qc.loja, qc.tam, qc.codite")
      << QStringLiteral("having max(qc.estatu) <> 0 or max(qc.estconsig) <> 0 or max(mv.qtde) <> 0")
      << QStringLiteral("order by upper(qc.descri), qc.codmer, qc.comple, qc.loja, qc.tam");
  sql.Param(QStringLiteral("INI"), f.Inicio).Param(QStringLiteral("FIM"), f.Fim);
  if (!fg.CodBar.isEmpty()) sql.Param(QStringLiteral("CODBAR"), fg.CodBar);

  TConsulta q(banco, sql);
  const int descri = q.Coluna(QStringLiteral("DESCRI")), codmer = q.Coluna(QStringLiteral("CODMER")),
            comple = q.Coluna(QStringLiteral("COMPLE")), loja = q.Coluna(QStringLiteral("LOJA")),
            tam = q.Coluna(QStringLiteral("TAM")), refer = q.Coluna(QStringLiteral("REFER")),
            estatu = q.Coluna(QStringLiteral("ESTATU")), estconsig = q.Coluna(QStringLiteral("ESTCONSIG")),
            preven = q.Coluna(QStringLiteral("PREVEN")), precus = q.Coluna(QStringLiteral("PRECUS")),
            vendas = q.Coluna(QStringLiteral("VENDAS")), tam01 = q.Coluna(QStringLiteral("TAM01"));

  TLinhaGiroGrade filial;  // the branch being summed
  bool haFilial = false, primeiro = true;
  Currency totalEstoque, totalVendas;
  // Sends out the branch being summed, if there is one, after adding its stock and sales totals to
  // the report's totals. It is called when the goods change, when the branch changes, and once
  // after the last row.
  const auto fechaFilial = [&] {
    if (!haFilial) return;
    totalEstoque += filial.Estoque.Total();
    totalVendas += filial.Vendas.Total();
    saida(filial);
    haFilial = false;
  };
  for (q.Abre(); !q.Fim(); q.Proxima()) {
    const int m = q.Inteiro(codmer), l = q.Inteiro(loja);
    const QString c = q.Texto(comple);
    // A block starts when the goods code or the complement changes. The captions on the block's
    // first row name its sizes. filial starts as a copy of the heading with empty grids, so its
    // branch lines carry the block's codes, prices and size names.
    if (primeiro || m != filial.CodMer || c != filial.Comple) {
      fechaFilial();
      QStringList nomes;
      for (int i = 0; i < TGradeTamanhos::Colunas; ++i) nomes << q.Texto(tam01 + i);
      TLinhaGiroGrade bloco;
      bloco.Tipo = TTipoLinha::Secao;
      bloco.CodMer = m;
      bloco.Comple = c;
      bloco.Descri = q.Texto(descri);
      bloco.Refer = q.Texto(refer);
      bloco.PrecoCusto = q.Dinheiro(precus);
      bloco.PrecoVenda = q.Dinheiro(preven);
      bloco.Estoque = bloco.Consignacao = bloco.Vendas = TGradeTamanhos(nomes);
      saida(bloco);
      filial = bloco;
      filial.Tipo = TTipoLinha::Dados;
      primeiro = false;
    } else if (l != filial.Loja && haFilial) {
      fechaFilial();
      filial.Estoque.Zera();
      filial.Consignacao.Zera();
      filial.Vendas.Zera();
    }
    filial.Loja = l;
    haFilial = true;
    const QString t = q.Texto(tam);
    // One size can arrive on several rows, one per item code in the group by, so each value is
    // added to the cell named by the row's size rather than assigned to it.
    filial.Estoque.Soma(t, q.Quantidade(estatu));
    filial.Consignacao.Soma(t, q.Dinheiro(estconsig));
    filial.Vendas.Soma(t, q.Dinheiro(vendas));
  }
  fechaFilial();
  TLinhaGiroGrade total;
  total.Tipo = TTipoLinha::Total;
  total.TotalEstoque = totalEstoque;
  total.TotalVendas = totalVendas;
  // Worked example: a stock of 80 and sales of -20 give an opening stock of 100 and a share of 20
  // * 100 / 100 = 20%. When the opening stock is zero or less, the share is left empty and the
  // page omits its line.
  const Currency inicial = totalEstoque - totalVendas;  // sales are negative
  if (inicial > Currency()) total.PercentualVendas = -totalVendas.ToDouble() * 100 / inicial.ToDouble();
  saida(total);
}

TFormRelatGiroGrade::TFormRelatGiroGrade(TComponent* Owner)
    : TFormRelatorioEstoque(Owner, QStringLiteral("FormRelatGiroGrade"), QStringLiteral("Relatório de Giro de Estoque ")) {
  Periodo();
  Filial();
  Campos().Nota(QStringLiteral("(Vazio = Todas)"));
  Grupo();
  Marca();
  Colecao();
  Descricao();
  FaixaReferencia();
  EditCodBarPesq = Texto(QStringLiteral("EditCodBarPesq"), QStringLiteral("Cód.Barras:"), 14);
  EditCodBarPesq->OnExit = [this](TObject* s) { EditCodBarPesqExit(s); };
  CheckBoxMostrarPrecos = Opcao(QStringLiteral("CheckBoxMostrarPrecos"), QStringLiteral("Mostrar Preços"));
  BotaoRelatorio(QStringLiteral("BitBtn1"), QStringLiteral("Gerar Relatório"), QStringLiteral("GiroGrade"),
                 [this](TRelatorioHtml& r) { Escreve(r); });
}

void TFormRelatGiroGrade::FormCreate(TObject* Sender) {
  TFormRelatorioEstoque::FormCreate(Sender);
  EditCodBarPesq->SetText(QString());
  CheckBoxMostrarPrecos->SetChecked(true);
}

// If normalising raises EConvertError, the text stays as typed, and Escreve later rejects anything
// that is not all digits.
void TFormRelatGiroGrade::EditCodBarPesqExit(TObject*) {
  try {
    EditCodBarPesq->SetText(NormalizaCodigoBarras(EditCodBarPesq->Text()));
  } catch (const EConvertError&) {
    // Left as typed: the report refuses it with its message.
  }
}

namespace {

// Negative figures are shown in red, both in the plain cells and in the cells with consignment.
QString Estilo(Currency v) { return v < Currency() ? QStringLiteral(" STYLE='color:#FF0000'") : QString(); }
QString Grade(Currency v) { return FormataValor(QStringLiteral("###,###"), v).trimmed(); }

TCelula Figura(Currency v, const QString& classe = QStringLiteral("class=p3")) {
  return TCelula(Grade(v), classe + Estilo(v));
}

// Two rows of one branch: its stock per size (the balance less the goods out
// on consignment in brackets), then its sales; every cell on a line of its own.
void EscreveFilial(TRelatorioHtml& r, const TLinhaGiroGrade& l) {
  const QString centro = QStringLiteral("class=p3c");
  QList<TCelula> estoque{TCelula(QString::number(l.Loja), centro), TCelula(QStringLiteral("Est.Atual"), centro)};
  // The loop writes Colunas + 1 cells, one past the size names, which lines up with the "Tam?"
  // caption. A cell with consignment shows the balance and then, in brackets, the balance less
  // consignment: a stock of 5 with 2 on consignment gives "5 (3)". The "###,##0" format keeps a
  // zero balance visible as 0 inside the brackets.
  for (int i = 0; i <= TGradeTamanhos::Colunas; ++i) {
    const Currency v = l.Estoque.Valor(i), consig = l.Consignacao.Valor(i);
    if (consig == Currency())
      estoque << Figura(v).NaLinhaSeguinte();
    else
      estoque << TCelula(THtml{Grade(v)})
                     .Com(QStringLiteral("class=p3") + Estilo(v))
                     .NaLinhaSeguinte()
                     .Continua(THtml{QStringLiteral(" (") + FormataValor(QStringLiteral("###,##0"), v - consig).trimmed() +
                                     QLatin1Char(')')});
  }
  estoque << Figura(l.Estoque.Total()).NaLinhaSeguinte();
  r.Linha(estoque);
  const QString azul = QStringLiteral("class=p3 STYLE='color:#0000A0'");
  QList<TCelula> vendas{THtml{QStringLiteral("&nbsp;")},
                        TCelula(QStringLiteral("Vendas:"), QStringLiteral("class=p3c STYLE='color:#000080'"))};
  for (int i = 0; i <= TGradeTamanhos::Colunas; ++i)
    vendas << TCelula(Grade(l.Vendas.Valor(i)), azul).NaLinhaSeguinte();
  vendas << TCelula(Grade(l.Vendas.Total()), azul).NaLinhaSeguinte();
  r.Linha(vendas);
}

}  // namespace

void TFormRelatGiroGrade::Escreve(TRelatorioHtml& r) {
  TFiltroGiroGrade f{Filtro(), EditCodBarPesq->Text().trimmed()};
  // An empty text matches the pattern and means no barcode filter. The barcode is checked before
  // the period, so a bad barcode is the error reported first.
  static const QRegularExpression digitos(QStringLiteral("^[0-9]*$"));
  if (!digitos.match(f.CodBar).hasMatch())
    throw EFiltroInvalido(QStringLiteral("Código de barras inválido: ") + f.CodBar);
  PeriodoObrigatorio(f.Estoque);
  const bool precos = CheckBoxMostrarPrecos->Checked();
  QStringList notas{QStringLiteral("<br><font size=-4>As quantidades entre parênteses referem-se ao saldo já "
                                   "descontadas peças em consignação.</font>")};
  if (!f.CodBar.isEmpty()) notas << QStringLiteral("<br>Código de Barras: ") + TextoHtml(f.CodBar);
  CabecalhoGrade(r, QStringLiteral("Relatório de Posição de Estoque"), notas);
  bool blocoAberto = false;
  ConsultaGiroGrade(Banco(), f, [&](const TLinhaGiroGrade& l) {
    if (l.Tipo == TTipoLinha::Dados) {
      EscreveFilial(r, l);
      return;
    }
    // A heading or the total first closes whatever table the previous heading left open for its
    // branch rows.
    if (blocoAberto) r.FechaTabela();
    if (l.Tipo == TTipoLinha::Secao) {
      blocoAberto = true;
      r.AbreTabelaSemTitulos({.Atributos = QStringLiteral("width=100% class=p11a")});
      QList<TCelula> descricao{TCelula(l.Descri).Abrange(2)};
      QList<TCelula> referencia{QStringLiteral("Ref. ") + l.Refer,
                                THtml{TextoHtml(l.Comple) + QStringLiteral("&nbsp;")}};
      if (precos) {
        descricao << TCelula(QStringLiteral("Pr.Custo: ") + Dinheiro(l.PrecoCusto), QStringLiteral("align=right"))
                         .NaLinhaSeguinte();
        referencia << TCelula(QStringLiteral("Pr.Venda: ") + Dinheiro(l.PrecoVenda), QStringLiteral("align=right"))
                          .NaLinhaSeguinte();
      }
      r.LinhaNaCor(QStringLiteral("E0F0C0"), descricao);
      r.LinhaNaCor(QStringLiteral("FFFFC0"), referencia);
      r.FechaTabela();
      // The sizes' captions each on a line; the branches' rows alternate from white.
      r.AbreTabelaSemTitulos({.Atributos = QStringLiteral("class=p11b"), .Alternada = true});
      const QString tamanho = QStringLiteral("class=p3 width=5%");
      QList<TCelula> titulos{TCelula(QStringLiteral("Loja"), QStringLiteral("width=10% class=p3c")),
                             THtml{QStringLiteral("&nbsp;")}};
      for (const QString& nome : l.Estoque.Nomes()) titulos << TCelula(nome, tamanho).NaLinhaSeguinte();
      titulos << TCelula(QStringLiteral("Tam?"), tamanho).NaLinhaSeguinte()
              << TCelula(QStringLiteral("Total"), tamanho).NaLinhaSeguinte();
      r.LinhaNaCor(QStringLiteral("F0FFE0"), titulos);
      return;
    }
    // The total gets a table of its own, with one p3 column for its two or three lines.
    r.AbreTabelaSemTitulos(
        {.Atributos = QStringLiteral("width=100% class=p11a"), .Colunas = {{QString(), QStringLiteral("p3")}}});
    r.Linha(
        {QStringLiteral("Total Geral do Estoque: ") + FormataValor(QStringLiteral("###,###,###.###"), l.TotalEstoque).trimmed()});
    r.Linha({QStringLiteral("Total Geral de Vendas: ") + FormataValor(QStringLiteral("###,###,###.###"), l.TotalVendas).trimmed()});
    if (l.PercentualVendas)
      r.Linha({QStringLiteral("% Vendas / Estoque Inicial: ") +
               FormatFloat(QStringLiteral("###0.0"), *l.PercentualVendas) + QLatin1Char('%')});
    r.FechaTabela();
  });
  r.Fim(true);
}
