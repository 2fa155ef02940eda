// Employee payroll purchases: the instalment windows, the instalment value,
// the employee totals, the start date and the page.
#include "fixture_vendas.h"
#include "formularios_vendas.h"
#include "jvcl/JvToolEdit.h"
#include "sales_reports/UnitComprasFunc.h"
#include "vcl/Buttons.h"
#include "Interacao.h"

using namespace vendas;

namespace {

class ComprasFunc : public FixtureVendas {
protected:
  void SetUp() override {
    FixtureVendas::SetUp();
    for (const QString& q : SqlComprasFuncionarios()) Executa(q);
  }
  QStringList Linhas(const QDate& inicio, const QDate& fim) {
    QStringList r;
    ConsultaComprasFunc(Banco(), {inicio, fim}, [&](const TLinhaComprasFunc& l) {
      r << (l.Tipo == TTipoLinha::Subtotal
                ? QStringLiteral("Total %1=%2").arg(l.CodFun).arg(CurrToStr(l.Parcela))
                : QStringLiteral("%1%2 %3 %4/%5=%6")
                      .arg(l.Primeira ? QStringLiteral("*") : QString())
                      .arg(l.CodFun)
                      .arg(l.Data, CurrToStr(l.PagFolha))
                      .arg(l.QtdParFol)
                      .arg(CurrToStr(l.Parcela)));
    });
    return r;
  }
};

TEST_F(ComprasFunc, JanelasDasParcelasETotais) {
  // 1101's third instalment is in March; 1103 (10/02, one instalment) is over; 1104 is all zero (no total);
  // 1105's employee is not registered and its instalment count is missing (one instalment).
  EXPECT_EQ(Linhas(dia1, dia2), (QStringList{"*1 15/01/24 100/3=33,33", "1 04/03/24 100/1=100", "Total 1=133,33",
                                             "*2 05/03/24 0/2=0", "*3 05/03/24 30/0=30", "Total 3=30"}));
  // The last instalment of 1101 falls on 15/03: a period starting that day has it, one starting the next does not.
  const QDate fim(2024, 3, 31);
  EXPECT_EQ(Linhas(QDate(2024, 3, 15), fim),
            (QStringList{"*1 15/01/24 100/3=33,33", "1 06/03/24 60/2=30", "Total 1=63,33", "*2 05/03/24 0/2=0"}));
  EXPECT_EQ(Linhas(QDate(2024, 3, 16), fim), (QStringList{"*1 06/03/24 60/2=30", "Total 1=30", "*2 05/03/24 0/2=0"}));
  // A purchase with no instalment count is one instalment, not a division by zero.
  EXPECT_EQ(Linhas(QDate(2024, 2, 1), QDate(2024, 2, 29)), (QStringList{"*1 15/01/24 100/3=33,33", "Total 1=33,33",
                                                                        "*2 10/02/24 50/0=50", "Total 2=50"}));
  EXPECT_TRUE(Linhas(dia1, QDate()).isEmpty());
  EXPECT_EQ(ParcelaFolha(Currency(100), 3), Currency::FromRaw(333300));
  EXPECT_EQ(ParcelaFolha(Currency::FromRaw(1000050), 2), Currency::FromRaw(500000));  // 50,0025 to cents
}

class FormularioComprasFunc : public FormulariosVendas {
protected:
  void SetUp() override {
    FormulariosVendas::SetUp();
    l.Sql(SqlComprasFuncionarios().join(';'));
  }
};

TEST_F(FormularioComprasFunc, PaginaEDataInicialInvalida) {
  auto* f = Abre<TFormComprasFunc>();
  Redigita(f->EditDatIni, periodoIni);
  Clica(f->BitBtn1);
  EXPECT_TRUE(IgualEsperada("ComprasFuncionarios", "ComprasFuncionarios.htm"));
  Redigita(f->EditDatIni, "31/02/24");
  dialogos.Answer(IDOK);
  Clica(f->BitBtn1);
  ASSERT_FALSE(dialogos.Boxes().empty());
  EXPECT_FALSE(QFile::exists(Pagina("ComprasFuncionarios")));
}

}  // namespace
