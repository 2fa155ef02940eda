/*
 * Builds and shows a per-goods stock turnover since each goods' last receipt, for a chosen brand
 * or group. SqlGiroDesdeRecebimento does all the arithmetic in one query: it joins current stock
 * to the movements dated from the last receipt day up to today, then derives the opening stock and
 * the other movements from them. TFormGiroEstoque plugs that query into its base form. Consulta
 * checks the filter and supplies the SQL, Formata sets the price formats, ZeraTotais, SomaLinha
 * and MostraTotais keep two running totals, and Titulos, Celulas and LinhasTotais give the printed
 * layout.
 */
#include "stock_reports/UnitGiroEstoque.h"
#include "ibx/IBX.h"
#include "shell/UnitBib.h"
#include "vcl/DBGrids.h"
#include "vcl/StdCtrls.h"

// The inner union has two halves. The first sums qtest over every branch to give current stock per
// goods. The second sums the goods' movements from its ultrec day to today into sales (tipmov 20,
// sign flipped), purchases (tipmov 11) and the net of all movements. A goods with stock but no
// movements, or the reverse, still gets one row, with the missing half counted as zero. When
// ultrec is null, the date test never holds, so such goods show no movements.
TSql SqlGiroDesdeRecebimento(const TFiltroEstoque& f) {
  TSql sql;
  sql << QStringLiteral("select un.codmer, max(me2.marca) marca, max(me2.refer) refer,")
      << QStringLiteral("max(me2.precus) precus, max(me2.preven) preven, max(me2.ultrec) ultrec,")
      << QStringLiteral("cast('today' as date) - max(me2.ultrec) dias,")
      << QStringLiteral("sum(un.estatu) estatu,")
      << QStringLiteral("sum(un.estatu - un.movimento) estini, sum(un.compras) compras,")
      << QStringLiteral("sum(un.vendas) vendas, sum(un.movimento + un.vendas - un.compras) outmov")
      << QStringLiteral("from (")
      << QStringLiteral("select it.codmer, sum(qt.estatu) estatu, 0 vendas, 0 compras, 0 movimento")
      << QStringLiteral("from qtest qt")
      << QStringLiteral("join itens it on it.codite = qt.codite")
      << QStringLiteral("group by it.codmer")
      << QStringLiteral("union all")
      << QStringLiteral("select me.codmer, 0 estatu,")
      << QStringLiteral("-sum(mv.qtde * case mv.tipmov when 20 then 1 else 0 end) vendas,")
      << QStringLiteral("sum(mv.qtde * case mv.tipmov when 11 then 1 else 0 end) compras,")
      << QStringLiteral("sum(mv.qtde) movimento")
      << QStringLiteral("from movest mv")
      << QStringLiteral("join itens it on it.codite = mv.codite")
      << QStringLiteral("join mercad me on me.codmer = it.codmer")
      << QStringLiteral("where mv.data >= me.ultrec")
      << QStringLiteral("and mv.data <= cast('today' as date)")
      << QStringLiteral("group by me.codmer")
      << QStringLiteral(") un")
      << QStringLiteral("join mercad me2 on me2.codmer = un.codmer")
      << QStringLiteral("where me2.codmer > 0");
  // The brand and group filters are added to the where on me2, before the final grouping. Consulta
  // requires at least one of them.
  sql.Codigo(QStringLiteral("me2.marca"), f.Marca).Codigo(QStringLiteral("me2.grupo"), f.Grupo);
  // The grouping is by codmer alone, so every other column above uses max() to pick a single
  // value. Rows are ordered by brand, then reference.
  sql << QStringLiteral("group by un.codmer") << QStringLiteral("order by 2, 3");
  return sql;
}

TFormGiroEstoque::TFormGiroEstoque(TComponent* Owner)
    : TFormGiroConsulta(Owner, QStringLiteral("FormGiroEstoque"), QStringLiteral("Consulta Giro do Estoque")) {
  Grupo(QStringLiteral("Grupo"));
  Marca();
  Coluna(QStringLiteral("MARCA"), QStringLiteral("Marca"), 50);
  Coluna(QStringLiteral("REFER"), QStringLiteral("Referência"), 90);
  Coluna(QStringLiteral("ESTINI"), QStringLiteral("Est.Inicial"), 65);
  Coluna(QStringLiteral("COMPRAS"), QStringLiteral("Compras"), 65);
  Coluna(QStringLiteral("VENDAS"), QStringLiteral("Vendas"), 65);
  Coluna(QStringLiteral("OUTMOV"), QStringLiteral("Out.Mov."), 65);
  Coluna(QStringLiteral("ESTATU"), QStringLiteral("Est.Atual"), 65);
  Coluna(QStringLiteral("PRECUS"), QStringLiteral("Pr.Custo"), 70);
  Coluna(QStringLiteral("PREVEN"), QStringLiteral("Pr.Venda"), 70);
  Coluna(QStringLiteral("ULTREC"), QStringLiteral("Ult.Receb."), 70);
  Coluna(QStringLiteral("DIAS"), QStringLiteral("Dias"), 45);
  EditTotalQtde = Total(QStringLiteral("EditTotalQtde"), QStringLiteral("Qtde Atual:"));
  EditTotalValor = Total(QStringLiteral("EditTotalValor"), QStringLiteral("Valor Atual:"));
}

// Returning false with a message stops the query when neither brand nor group is set. This keeps
// the query from running over every goods.
bool TFormGiroEstoque::Consulta(TSql& sql) {
  const TFiltroEstoque f = Filtro();
  if (!f.Marca && !f.Grupo) {
    Mensagem(QStringLiteral("Informe marca ou grupo!"), 48);
    return false;
  }
  sql = SqlGiroDesdeRecebimento(f);
  return true;
}

void TFormGiroEstoque::Formata() {
  for (const char* campo : {"PRECUS", "PREVEN"})
    IBQueryTrab->FieldByName(QLatin1String(campo))->DisplayFormat = QStringLiteral("###,###,##0.00");
}

// Resets both running totals. SomaLinha adds to them on every call, so without this reset a second
// query would add on to the first one's totals.
void TFormGiroEstoque::ZeraTotais() { estoque_ = valor_ = Currency(); }

void TFormGiroEstoque::SomaLinha() {
  const Currency estatu = NumeroDoCampo(QStringLiteral("ESTATU"));
  estoque_ += estatu;
  // The value is the current stock at sale price. Example: 12 pieces at 25.00 adds 300.00.
  valor_ += NumeroDoCampo(QStringLiteral("PREVEN")) * estatu;
}

void TFormGiroEstoque::MostraTotais() {
  EditTotalQtde->SetText(QuantidadeTotal(estoque_));
  EditTotalValor->SetText(ValorTotal(valor_));
}

// The 11 titles must stay in the same order and count as the cells from Celulas. LinhasTotais
// spans colspan=11 to match them.
QStringList TFormGiroEstoque::Titulos() const {
  return {QStringLiteral("Marca"),      QStringLiteral("Referência"), QStringLiteral("Est.Inicial"),
          QStringLiteral("Compras"),    QStringLiteral("Vendas"),     QStringLiteral("Out.Mov."),
          QStringLiteral("Est.Atual"),  QStringLiteral("Pr.Custo"),   QStringLiteral("Pr.Venda"),
          QStringLiteral("Ult.Receb."), QStringLiteral("Dias")};
}

QList<TCelula> TFormGiroEstoque::Celulas() const {
  // An invalid date means the goods has no last receipt. In that case DIAS is null and is shown as
  // empty text.
  const QDate ultrec = DataDoCampo(QStringLiteral("ULTREC"));
  const auto qtde = [this](const char* campo) {
    return TCelula(QuantidadeSimples(NumeroDoCampo(QLatin1String(campo))));
  };
  return {TextoDoCampo(QStringLiteral("MARCA")),
          TextoDoCampo(QStringLiteral("REFER")),
          qtde("ESTINI"),
          qtde("COMPRAS"),
          qtde("VENDAS"),
          qtde("OUTMOV"),
          qtde("ESTATU"),
          Dinheiro(NumeroDoCampo(QStringLiteral("PRECUS"))),
          Dinheiro(NumeroDoCampo(QStringLiteral("PREVEN"))),
          TCelula::Data(ultrec),
          ultrec.isValid() ? TextoDoCampo(QStringLiteral("DIAS")) : QString()};
}

QList<TCelula> TFormGiroEstoque::LinhasTotais() const {
  const QString total = QStringLiteral("class=p3 colspan=11");
  return {TCelula(QStringLiteral("Quantidade Atual: ") + EditTotalQtde->Text(), total),
          TCelula(QStringLiteral("Valor Atual: ") + EditTotalValor->Text(), total)};
}
