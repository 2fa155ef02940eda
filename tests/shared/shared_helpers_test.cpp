// Typed numbers, pictures, rounding, fixed-width texts, barcodes, dates and
// SQL literals of the shared helpers.
#include "shared/UnitBibHelpers.h"
#include "shared/Dinheiro.h"
#include "shared/Dinheiro.h"
#include <gtest/gtest.h>

namespace {

// "Today" is 15/06/2026, so two-digit years up to 75 are 20xx and from 76 19xx.
class SharedHelpers : public ::testing::Test {
protected:
  void SetUp() override {
    SetClockForTesting([] { return QDateTime(QDate(2026, 6, 15), QTime(10, 0)); });
  }
  void TearDown() override { SetClockForTesting(nullptr); }
};

template <class F>
QString conversionError(F f) {
  try {
    f();
  } catch (const EConvertError& e) {
    return e.Message;
  }
  return QStringLiteral("<no error>");
}

TEST_F(SharedHelpers, TypedNumbersTakeDotsAsThousands) {
  const std::pair<const char*, int> inteiros[] = {
      {"1.000", 1000}, {"", 0}, {"   ", 0}, {" 12", 12}, {"-3", -3}, {"1.2.3", 123},
  };
  for (const auto& [t, v] : inteiros) EXPECT_EQ(TextoParaInteiro(t), v) << t;
  EXPECT_EQ(conversionError([] { TextoParaInteiro("12a"); }), "'12a' não é um número inteiro válido");
  EXPECT_EQ(conversionError([] { TextoParaInteiro("12 "); }), "'12 ' não é um número inteiro válido");
  EXPECT_EQ(conversionError([] { TextoParaInteiro("1,5"); }), "'1,5' não é um número inteiro válido");

  const std::pair<const char*, double> valores[] = {
      {"1.234,56", 1234.56}, {"12.5", 125}, {"  ", 0}, {" 2,5 ", 2.5}, {"-1.000,01", -1000.01},
  };
  for (const auto& [t, v] : valores) EXPECT_DOUBLE_EQ(TextoParaValor(t), v) << t;
  EXPECT_EQ(conversionError([] { TextoParaValor("1,2,3"); }), "'1,2,3' não é um número válido");
  EXPECT_EQ(conversionError([] { TextoParaValor("R$ 5"); }), "'R$ 5' não é um número válido");

  EXPECT_DOUBLE_EQ(NormalizaValor(0.1 + 0.2), 0.3);
  EXPECT_DOUBLE_EQ(NormalizaValor(1.0 / 3), 0.333333333);
  EXPECT_DOUBLE_EQ(NormalizaValor(-2.0000000005), -2.000000001);  // away from zero
  EXPECT_DOUBLE_EQ(NormalizaValor(0.1234567895), 0.123456789);    // held just below the half
  EXPECT_DOUBLE_EQ(NormalizaValor(1234567.25), 1234567.25);
}

TEST_F(SharedHelpers, PicturesPaddedAndWithPoints) {
  struct Caso {
    const char* mascara;
    double valor;
    const char* valorTexto;
    const char* pontoTexto;
  };
  const Caso casos[] = {
      {"###,##0.00", 1234.5, "  1.234,50", "1.234.50"},
      {"#0.00", 1234.5, "1234,50", "1234.50"},
      {"####0.00", 89.9, "   89,90", "89.90"},
      {"####0.00", 123456.78, "123456,78", "123456.78"},  // longer than the picture: never cut
      {"###,###,##0.00", -0.005, "         -0,01", "-0.01"},
      {"###,###,###", 0, "           ", ""},
      {"00", 7, "07", "07"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(FormataNumero(c.mascara, c.valor), c.valorTexto) << c.mascara << " " << c.valor;
    EXPECT_EQ(FormataNumeroPonto(c.mascara, c.valor), c.pontoTexto) << c.mascara << " " << c.valor;
    // Money laid out from its Currency pads and points the same way.
    const Currency dinheiro = Currency::FromDouble(c.valor);
    EXPECT_EQ(FormataValor(c.mascara, dinheiro), c.valorTexto) << c.mascara << " " << c.valor;
    EXPECT_EQ(FormataValorPonto(c.mascara, dinheiro), c.pontoTexto) << c.mascara << " " << c.valor;
  }

  // Quantities as read (exact): a float would print 65.432,102 and 16.777.216.
  const std::pair<const char*, const char*> quantidades[] = {
      {"3", "3"},          {"1234567", "1.234.567"}, {"1234", "1.234"},           {"2,5", "2,500"},
      {"-1,25", "-1,250"}, {"0", "0"},               {"2,1", "2,100"},            {"65432,1", "65.432,100"},
      {"16777217", "16.777.217"}, {"99999999999,999", "99.999.999.999,999"},
  };
  for (const auto& [q, t] : quantidades) EXPECT_EQ(FormataQuantidade(StrToCurr(q)), t) << q;
  EXPECT_EQ(FormataQuantidadeOuVazio(Currency()), "");
  EXPECT_EQ(FormataQuantidadeOuVazio(StrToCurr("2,5")), "2,500");
}

// Money is laid out from its Currency only: a double would reach
// Currency(int) cut to its whole part, so the money formatter refuses one
// and measures have their own.
template <class T>
concept FormataComoDinheiro = requires(T v) { FormataValor(QString(), v); };
static_assert(FormataComoDinheiro<Currency>);
static_assert(!FormataComoDinheiro<double>);

// Values kept at four decimals (a corrected debt, a consignment row, a
// commission) that end in half a cent: the nearest double of each lies just
// below the half, so through a double they would show a cent low.
TEST_F(SharedHelpers, MoneyShowsItsHalfCentsRoundedUp) {
  struct Caso {
    qint64 decimosDeMilesimo;
    const char* valorTexto;  // "###,###,##0.00", padded
    const char* pontoTexto;  // "#0.00" with a point
  };
  const Caso casos[] = {
      {10050, "          1,01", "1.01"},
      {26750, "          2,68", "2.68"},
      {1015050, "        101,51", "101.51"},
      {-26750, "         -2,68", "-2.68"},
  };
  const QString mascara = QStringLiteral("###,###,##0.00");
  for (const auto& c : casos) {
    const Currency v = Currency::FromRaw(c.decimosDeMilesimo);
    EXPECT_EQ(FormataValor(mascara, v), c.valorTexto) << c.decimosDeMilesimo;
    EXPECT_EQ(FormatCurr(mascara, v), QString::fromUtf8(c.valorTexto).trimmed()) << c.decimosDeMilesimo;
    EXPECT_EQ(FormataValorPonto(QStringLiteral("#0.00"), v), c.pontoTexto) << c.decimosDeMilesimo;
  }
}

TEST_F(SharedHelpers, ArredondaHalfAwayFromZeroOnTheBinaryValue) {
  struct Caso {
    double valor;
    int expoente;
    double esperado;
  };
  const Caso casos[] = {
      {2.345, -2, 2.35}, {-2.345, -2, -2.35}, {0, -2, 0},       {2.5, 0, 3},     {-2.5, 0, -3},
      {12.25, -1, 12.2},  // 0.1 is held as slightly more than a tenth
      {2.675, -2, 2.67},  // held as 2.67499999999999982...
      {0.125, -2, 0.12},  // exact half, but 0.01 is held as slightly more than a hundredth
      {1.005, -2, 1.0}, {1234.5, 1, 1230}, {1e300, -2, 1e300},
  };
  for (const auto& c : casos) EXPECT_DOUBLE_EQ(Arredonda(c.valor, c.expoente), c.esperado) << c.valor << " " << c.expoente;
}

TEST_F(SharedHelpers, FixedWidthTexts) {
  EXPECT_EQ(RemoveTexto("aabb", "ab"), "");
  EXPECT_EQ(RemoveTexto("1.234.567", "."), "1234567");
  EXPECT_EQ(RemoveTexto("abc", ""), "abc");
  EXPECT_EQ(AlinhaDireita("ABCDEF", 4), "ABCD");
  EXPECT_EQ(AlinhaDireita("AB", 4), "  AB");
  EXPECT_EQ(AlinhaEsquerda("AB", 4), "AB  ");
  EXPECT_EQ(AlinhaEsquerda("ABCDEF", 4), "ABCD");
  EXPECT_EQ(AlinhaDireita("AB", 0), "");
  EXPECT_EQ(PreencheEsquerda("7", 2, "0"), "07");
  EXPECT_EQ(PreencheEsquerda("12345", 3, "0"), "123");
  EXPECT_EQ(PreencheEsquerda("7", 3, "*-"), "**7");
  EXPECT_EQ(PreencheEsquerda("7", 3, ""), "  7");
}

TEST_F(SharedHelpers, BarcodesLoseLeadingZerosAndKeepThirteenDigits) {
  const std::pair<const char*, const char*> casos[] = {
      {"0007891234567895", "78912345678"},  // 16 digits: first 14, then characters 2 to 14
      {"7891234567895", "7891234567895"},
      {"0007891234567", "7891234567"},
      {"  00123  ", "123"},
      {"17891234567895", "7891234567895"},  // 14 digits lose the first one
      {"000", ""},
      {"", ""},
      {"   ", ""},
  };
  for (const auto& [t, r] : casos) EXPECT_EQ(NormalizaCodigoBarras(t), r) << t;
  EXPECT_THROW(NormalizaCodigoBarras("ABC123"), EConvertError);
}

TEST_F(SharedHelpers, DateTexts) {
  EXPECT_EQ(SomaDias("28/02/24", 1), "29/02/24");
  EXPECT_EQ(SomaDias("01/03/24", -1), "29/02/24");
  EXPECT_EQ(SomaDias("31/12/75", 1), "01/01/76");  // 2075 to 2076, written with two digits
  EXPECT_EQ(SomaMeses("31/03/23", -1), "28/02/23");
  EXPECT_EQ(SomaMeses("31/01/24", 1), "29/02/24");
  EXPECT_THROW(SomaDias("31/02/24", 1), EConvertError);
  EXPECT_EQ(DataCurta("05/03/2024"), "05/03/24");
  EXPECT_EQ(DataCurta("05/03/24"), "05/03/24");
  EXPECT_EQ(DataCurta(""), "");

  const std::pair<const char*, const char*> oito[] = {
      {"15/08/71", "15081971"}, {"15/08/70", "15082070"}, {"00/00/00", "00000000"},
      {"05/03/24", "05032024"}, {"", "00000000"},
  };
  for (const auto& [t, r] : oito) EXPECT_EQ(DataOitoDigitos(t), r) << t;
}

}  // namespace
