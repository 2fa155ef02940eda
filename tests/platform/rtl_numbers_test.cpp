// Number formatting and conversion of the runtime under the Brazilian
// settings: pictures, general text, text-to-number conversions, currency.
#include "rtl/Currency.h"
#include "rtl/SysUtils.h"
#include <gtest/gtest.h>
#include <clocale>
#include <cmath>
#include <string>
#include <functional>
#include <limits>

namespace {

// A picture in FormatFloat syntax, the value, and the exact text expected: comma for decimals,
// point for thousands.
struct PictureCase {
  const char* picture;
  double value;
  const char* expected;
};

TEST(RtlFormatFloat, PicturesRoundHalfAwayFromZeroOnTheDecimalExpansion) {
  // Groups repeat past the picture, so 12345678901 fills four groups against three commas. '0'
  // forces a digit, while '#' writes one only when needed. With no '0', a zero gives empty text,
  // and 0,5 under "#.##" loses its leading zero. 999,9951 carries into a new group as 1.000,00.
  const PictureCase cases[] = {
      // two decimals, no grouping
      {"#0.00", 1234.5, "1234,50"},
      {"#0.00", 0, "0,00"},
      {"#0.00", 0.005, "0,01"},
      {"#0.00", -0.005, "-0,01"},
      {"#0.00", 0.125, "0,13"},           // exact half: away from zero
      {"#0.00", -0.125, "-0,13"},
      {"#0.00", 2.675, "2,67"},           // held as 2.67499999999999982...
      {"#0.00", 1.005, "1,00"},           // held as 1.00499999999999989...
      {"#0.00", -0.001, "0,00"},          // rounds to zero: no minus sign
      {"#0.00", 0.5, "0,50"},
      // grouping
      {"###,###,##0.00", 1234567.891, "1.234.567,89"},
      {"###,###,##0.00", -1234.5, "-1.234,50"},
      {"###,###,##0.00", 999.9951, "1.000,00"},  // carry through every digit
      {"###,###,##0.00", 12345678901.0, "12.345.678.901,00"},  // more digits than places
      {"###,##0.00", 1234.5, "1.234,50"},
      {"###,###,##0", 1234567, "1.234.567"},
      {"###,###,##0", 0, "0"},
      {"###,###,##0", 2.5, "3"},
      {"###,###,##0", -2.5, "-3"},
      {"###,###,##0", 999, "999"},
      {"###,###,##0", -999999, "-999.999"},
      // '#' only: zero is written as nothing
      {"###,###,###", 0, ""},
      {"###,###,###", 1234, "1.234"},
      {"###,###,###.###", 0, ""},
      {"###,###,###.###", 1234.5, "1.234,5"},
      {"#", 0, ""},
      {"#.##", 0.5, ",5"},
      // optional decimals drop trailing zeros and the separator
      {"###,###,##0.##", 5, "5"},
      {"###,###,##0.##", 5.1, "5,1"},
      {"#0.#########", 0.1 + 0.2, "0,3"},
      {"#0.#########", 1.0 / 3, "0,333333333"},
      {"#0.#########", 2, "2"},
      // leading zeros
      {"00", 5, "05"},
      {"00", 123, "123"},
      {"0000", 7, "0007"},
      {"00000000", 1234, "00001234"},
      {"000000000.00", 123.4, "000000123,40"},
      {"0", 0.4, "0"},
      {"##0.0", 12.25, "12,3"},
      {"########0.0000000000", 1.5, "1,5000000000"},
      {"#0", 1e20, "100000000000000000000"},
      // literal text
      {"0.00%", 12.5, "12,50%"},
      {"\"R$ \"#,##0.00", 5, "R$ 5,00"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatFloat(QString::fromUtf8(c.picture), c.value), QString::fromUtf8(c.expected))
        << c.picture << " " << c.value;
}

// NaN and negative infinity ignore the picture and come out as upper-case words.
TEST(RtlFormatFloat, NonFiniteValues) {
  EXPECT_EQ(FormatFloat("#0.00", std::numeric_limits<double>::quiet_NaN()), "NAN");
  EXPECT_EQ(FormatFloat("#0.00", -std::numeric_limits<double>::infinity()), "-INF");
}

// Up to 15 significant digits, with trailing zeros dropped and a decimal comma. 0,0001 stays plain
// but 0,00001 becomes 1E-5. 123456789012345 stays plain but 1e15 becomes 1E15. 0,1 + 0,2 shows as
// 0,3 because 15 digits hide its binary error.
TEST(RtlFloatToStr, ShortestTextWithFifteenDigits) {
  const std::pair<double, const char*> cases[] = {
      {1234.5, "1234,5"},   {0.1, "0,1"},           {0.1 + 0.2, "0,3"},
      {-2, "-2"},           {0, "0"},               {-0.0, "0"},
      {0.0001, "0,0001"},   {0.00001, "1E-5"},      {1.5e-7, "1,5E-7"},
      {1e20, "1E20"},       {1e15, "1E15"},         {123456789012345, "123456789012345"},
      {2.675, "2,675"},     {1.0 / 3, "0,333333333333333"},
  };
  for (const auto& [v, expected] : cases) EXPECT_EQ(FloatToStr(v), QString(expected)) << v;
}

// The shop's desktop runs in pt_BR.UTF-8, where the C library writes a
// decimal comma; the toolkit sets the C locale from the environment. Figures
// must come out the same whatever it is, set and reset within one process.
class RtlLocalidadeDoC : public ::testing::Test {
protected:
  // TearDown restores the locale captured when the fixture was built, so later tests run under it
  // whatever this test set.
  void TearDown() override { std::setlocale(LC_ALL, original_.c_str()); }
  // setlocale returns null when the named locale is not installed.
  static bool Usa(const char* nome) { return std::setlocale(LC_ALL, nome) != nullptr; }

private:
  // A nullptr query returns the current name without changing it. Copying it into a std::string
  // keeps it intact through later setlocale calls.
  std::string original_ = std::setlocale(LC_ALL, nullptr);
};

TEST_F(RtlLocalidadeDoC, FigurasIguaisEmCEmPtBr) {
  // The same twelve figures mix FormatFloat, FloatToStr, StrToFloat and the currency texts. For
  // instance, 0,26 under "0.0" gives 0,3, and 1,25 under "#0.000" pads to 1,250.
  const auto figuras = [] {
    return QStringList{FormatFloat("0000", 12),           FormatFloat("0.0", 0.26),
                       FormatFloat("###,##0.00", 1234.56), FormatFloat("#0.00", 2.675),
                       FloatToStr(1234.56),                FloatToStr(1.5e-7),
                       FloatToStr(1e20),                   FormatFloat("0000", 175),
                       FloatToStr(StrToFloat("49,9")),      CurrToStr(Currency::FromDouble(20)),
                       FormatCurr("###,##0.00", StrToCurr("8400")), FormatFloat("#0.000", 1.25)};
  };
  const QStringList esperadas{"0012", "0,3",   "1.234,56", "2,67",  "1234,56",  "1,5E-7",
                              "1E20", "0175",  "49,9",     "20",    "8.400,00", "1,250"};
  // C, then pt_BR.UTF-8, then C again, so switching back is checked too.
  for (const char* nome : {"C", "pt_BR.UTF-8", "C"}) {
    ASSERT_TRUE(Usa(nome)) << "localidade " << nome << " ausente (scripts/setup a gera)";
    EXPECT_EQ(figuras(), esperadas) << nome;
  }
}

// Leading blanks, one sign and leading zeros are accepted. "$" and "0x" read hexadecimal, so $1F
// is 31. -2147483648 is written as an expression so that it stays an int.
TEST(RtlStrToInt, AcceptsLeadingBlanksAndSignOnly) {
  const std::pair<const char*, int> good[] = {
      {"12", 12}, {" 12", 12}, {"-5", -5}, {"+5", 5}, {"007", 7},
      {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}, {"$1F", 31}, {"0x10", 16},
  };
  for (const auto& [text, expected] : good) EXPECT_EQ(StrToInt(text), expected) << text;

  // "2147483648" is one past the int maximum, and "-" or "$" alone has no digits. Trailing blanks
  // and separators are refused too.
  const char* bad[] = {"", " ", "12 ", "12a", "1.000", "1,5", "-", "2147483648", "$", "1 2"};
  for (const char* text : bad) {
    try {
      StrToInt(text);
      ADD_FAILURE() << "accepted '" << text << "'";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message, QStringLiteral("'%1' não é um número inteiro válido").arg(text));
    }
  }
  EXPECT_EQ(StrToIntDef("12a", -1), -1);
  // StrToInt64 takes values past the int range.
  EXPECT_EQ(StrToInt64("9000000000"), 9000000000LL);
}

// Only a comma separates decimals; a point is refused both as a decimal and as a thousands mark.
// Blanks may surround the number, and E notation is read in either case.
TEST(RtlStrToFloat, DecimalCommaBlanksAroundNoThousands) {
  const std::pair<const char*, double> good[] = {
      {"1234,56", 1234.56}, {" 12,5 ", 12.5}, {"-0,5", -0.5}, {",5", 0.5},
      {"1,5E3", 1500},      {"7", 7},         {"1e-2", 0.01}, {"+3,", 3},
  };
  for (const auto& [text, expected] : good) EXPECT_DOUBLE_EQ(StrToFloat(text), expected) << text;

  // "1E999" is beyond the double range, "--1" has two signs and "1,2,3" has two commas.
  const char* bad[] = {"", "   ", "1.234,56", "12.5", "abc", "1,5E", "1,2,3", "--1", "1E999"};
  for (const char* text : bad) {
    try {
      StrToFloat(text);
      ADD_FAILURE() << "accepted '" << text << "'";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message, QStringLiteral("'%1' não é um número válido").arg(text));
    }
  }
  EXPECT_EQ(StrToFloatDef("x", 2.5), 2.5);
}

// Raw() is a whole count of ten-thousandths, and products and quotients cut toward zero. 33,3333 /
// 100 is 0,333333, cut to raw 3333. 1,0001 squared is 1,00020001, cut to raw 10002, and its
// negative cuts to -10002 rather than -10003.
TEST(RtlCurrency, ProductsAndQuotientsTruncateTowardZero) {
  const Currency c33 = Currency::FromRaw(333333);  // 33,3333
  EXPECT_EQ((c33 * Currency(1) / Currency(100)).Raw(), 3333);  // 1 % of it: 0,3333
  EXPECT_EQ((Currency::FromRaw(10001) * Currency::FromRaw(10001)).Raw(), 10002);   // 1,00020001
  EXPECT_EQ((Currency::FromRaw(-10001) * Currency::FromRaw(10001)).Raw(), -10002);
  // 10 / 3 is 3,33333.., kept as raw 33333; 89,90 / 6 is 14,98333.., kept as raw 149833.
  EXPECT_EQ((Currency(10) / Currency(3)).Raw(), 33333);
  EXPECT_EQ((Currency(-10) / Currency(3)).Raw(), -33333);
  EXPECT_EQ((Currency::FromRaw(899000) / 6).Raw(), 149833);  // 89,90 / 6 = 14,98333..
  EXPECT_EQ((Currency::FromRaw(12345) * 3).Raw(), 37035);
  // The intermediate product does not overflow 64 bits.
  const Currency big = Currency(1000000000);  // 10^9
  EXPECT_EQ((big * Currency(100) / Currency(100)).Raw(), big.Raw());
  EXPECT_THROW(Currency(1) / Currency(0), EDivByZero);
  EXPECT_THROW(big * big, EOverflow);
}

TEST(RtlCurrency, FromDoubleRoundsToNearestTenThousandth) {
  // 1,23456 is raw 12345,6 and rounds to 12346, and its negative to -12346. 0,1 + 0,2 lands on
  // 3000 despite its binary error. Values past the range and NaN raise EOverflow.
  EXPECT_EQ(Currency::FromDouble(1.23456).Raw(), 12346);
  EXPECT_EQ(Currency::FromDouble(-1.23456).Raw(), -12346);
  EXPECT_EQ(Currency::FromDouble(89.9).Raw(), 899000);
  EXPECT_EQ(Currency::FromDouble(0.1 + 0.2).Raw(), 3000);
  EXPECT_THROW(Currency::FromDouble(1e300), EOverflow);
  EXPECT_THROW(Currency::FromDouble(std::nan("")), EOverflow);
}

TEST(RtlCurrency, Texts) {
  // Up to four decimals with trailing zeros dropped: raw 12345 is 1,2345 and raw -5000 is -0,5.
  EXPECT_EQ(CurrToStr(Currency::FromRaw(12345)), "1,2345");
  EXPECT_EQ(CurrToStr(Currency(10)), "10");
  EXPECT_EQ(CurrToStr(Currency::FromRaw(-5000)), "-0,5");
  EXPECT_EQ(CurrToStr(Currency()), "0");
  // FormatCurr rounds the exact raw value to the picture. Raw 12345678905 is 1234567,8905, shown
  // as 1.234.567,89. Raw 1250 is 0,125, an exact half, shown as 0,13. The qint64 minimum,
  // -922337203685477,5808, formats without overflow.
  EXPECT_EQ(FormatCurr("###,###,##0.00", Currency::FromRaw(12345678905)), "1.234.567,89");
  EXPECT_EQ(FormatCurr("#0.00", Currency::FromRaw(1250)), "0,13");    // exact half, away from zero
  EXPECT_EQ(FormatCurr("#0.00", Currency::FromRaw(-1250)), "-0,13");
  EXPECT_EQ(FormatCurr("###,###,##0.00", Currency::FromRaw(std::numeric_limits<qint64>::min())),
            "-922.337.203.685.477,58");

  // StrToCurr rounds to four places with ties to even. 0,00005 is raw 0,5 and goes to 0; 0,00015
  // is raw 1,5 and goes to 2; 1234,56789 becomes 12345679. E notation is accepted.
  const std::pair<const char*, qint64> good[] = {
      {"1234,56789", 12345679}, {"0,00005", 0},  // a tie goes to the even count
      {"0,00015", 2},           {"-1,5", -15000}, {" 10 ", 100000}, {"1E2", 1000000}, {"1E-9", 0},
  };
  for (const auto& [text, raw] : good) EXPECT_EQ(StrToCurr(text).Raw(), raw) << text;
  // A thousands point and a value beyond the range both throw EConvertError.
  EXPECT_THROW(StrToCurr("1.234,5"), EConvertError);
  EXPECT_THROW(StrToCurr("1E30"), EConvertError);
  EXPECT_EQ(StrToCurrDef("x", Currency(7)), Currency(7));
}

// A typed figure kept to fewer places is rounded from its digits, halves away
// from zero as money is shown: never from its nearest double (1,0005 is held
// as 1,000499.., 2,675 as 2,67499..).
TEST(RtlCurrency, TextRoundedToItsPlacesInDecimal) {
  const struct {
    const char* texto;
    int casas;
    qint64 raw;
  } casos[] = {
      {"1,0005", 3, 10010},      {"-1,0005", 3, -10010},   {"2,0005", 3, 20010},  {"0,0015", 3, 20},
      {"1,0045", 3, 10050},      {"1,00049999", 3, 10000}, {"99,9995", 3, 1000000}, {"2,675", 2, 26800},
      {"1,005", 2, 10100},       {"2,5", 0, 30000},        {"1E-3", 3, 10},       {" 1,25 ", 4, 12500},
      {"922337203685477,5807", 4, std::numeric_limits<qint64>::max()},
  };
  // Traced: 1,0005 to 3 places is 1,001, raw 10010. 99,9995 to 3 places is 100,000, raw 1000000.
  // 2,5 to 0 places is 3, raw 30000. The last row, at 4 places, is the qint64 maximum itself.
  for (const auto& c : casos) {
    Currency v;
    ASSERT_TRUE(TryStrToCurrRounded(c.texto, c.casas, v)) << c.texto;
    EXPECT_EQ(v.Raw(), c.raw) << c.texto << " to " << c.casas;
  }
  Currency v(7);
  // 922337203685477,581 would be raw 9223372036854775810, past the maximum. The 20-digit text is
  // out of range as well.
  for (const char* recusado : {"", "abc", "1.234,5", "922337203685477,581", "12345678901234567890"})
    EXPECT_FALSE(TryStrToCurrRounded(recusado, 3, v)) << recusado;
  EXPECT_EQ(v, Currency(7)) << "a refused text leaves the value as it was";
}

// Money and quantities turned into whole counts never wrap: at the boundary
// the count is exact, one past it is EOverflow naming the value in Portuguese.
TEST(RtlOverflow, ConversionsAtAndPastTheirBoundaries) {
  // Refusals name the value the way FloatToStr writes it, for example 1234567890123456 as
  // 1,23456789012346E15.
  const qint64 maximo = std::numeric_limits<qint64>::max();
  const qint64 minimo = std::numeric_limits<qint64>::min();
  // FromDouble(922337203685477) is raw 9223372036854770000 and fits, while 1E15 would be raw
  // 10^19. FromScaled(n,3) multiplies by 10: ...580 becomes ...5800 and fits, but ...581 does not.
  // FromScaled(max,0) multiplies by 10^4. 9223372036854774784 is 2^63 - 1024, the largest double
  // below 2^63, and -2^63 equals the minimum exactly. 2147483647,5 rounds up to 2147483648, one
  // past the int maximum.
  const struct {
    const char* conversao;
    std::function<qint64()> converte;
    qint64 valor;          // the count when it fits
    const char* recusado;  // the value the refusal names, null when it fits
  } casos[] = {
      {"FromDouble 922337203685477", [] { return Currency::FromDouble(922337203685477.0).Raw(); }, 9223372036854770000, nullptr},
      {"FromDouble -922337203685477", [] { return Currency::FromDouble(-922337203685477.0).Raw(); }, -9223372036854770000, nullptr},
      {"FromDouble 1E15", [] { return Currency::FromDouble(1e15).Raw(); }, 0, "1E15"},
      {"FromDouble 16 digits", [] { return Currency::FromDouble(1234567890123456.0).Raw(); }, 0, "1,23456789012346E15"},
      {"FromDouble 20 digits", [] { return Currency::FromDouble(12345678901234567890.0).Raw(); }, 0, "1,23456789012346E19"},
      {"FromScaled thousandths, largest", [] { return Currency::FromScaled(922337203685477580, 3).Raw(); },
       9223372036854775800, nullptr},
      {"FromScaled thousandths, one more", [] { return Currency::FromScaled(922337203685477581, 3).Raw(); }, 0,
       "922337203685477,581"},
      {"FromScaled thousandths, least", [] { return Currency::FromScaled(-922337203685477580, 3).Raw(); },
       -9223372036854775800, nullptr},
      {"FromScaled thousandths, one less", [] { return Currency::FromScaled(-922337203685477581, 3).Raw(); }, 0,
       "-922337203685477,581"},
      {"FromScaled ten-thousandths", [&] { return Currency::FromScaled(maximo, 4).Raw(); }, maximo, nullptr},
      {"FromScaled units", [&] { return Currency::FromScaled(maximo, 0).Raw(); }, 0, "9223372036854775807"},
      {"RoundToInt64 largest double", [] { return RoundToInt64(9223372036854774784.0); }, 9223372036854774784, nullptr},
      {"RoundToInt64 2^63", [] { return RoundToInt64(9223372036854775808.0); }, 0, "9,22337203685478E18"},
      {"RoundToInt64 -2^63", [] { return RoundToInt64(-9223372036854775808.0); }, minimo, nullptr},
      {"RoundToInt64 20 digits", [] { return RoundToInt64(-12345678901234567890.0); }, 0, "-1,23456789012346E19"},
      {"RoundToInt64 NaN", [] { return RoundToInt64(std::nan("")); }, 0, "NAN"},
      {"RoundToInt 2147483647,4", [] { return qint64(RoundToInt(2147483647.4)); }, 2147483647, nullptr},
      {"RoundToInt 2147483647,5", [] { return qint64(RoundToInt(2147483647.5)); }, 0, "2147483648"},
      {"RoundToInt -2147483648,4", [] { return qint64(RoundToInt(-2147483648.4)); }, -2147483648, nullptr},
      {"Int64ToInt 2^31", [] { return qint64(Int64ToInt(2147483648)); }, 0, "2147483648"},
      {"Int64ToInt -2^31 - 1", [] { return qint64(Int64ToInt(-2147483649)); }, 0, "-2147483649"},
  };
  // A null recusado means the row must return valor; otherwise it must throw EOverflow whose
  // message names that text. A wrong throw stops the test at the ASSERT.
  for (const auto& c : casos) {
    try {
      EXPECT_EQ(c.converte(), c.valor) << c.conversao;
      EXPECT_EQ(c.recusado, nullptr) << c.conversao << ": no refusal";
    } catch (const EOverflow& e) {
      ASSERT_NE(c.recusado, nullptr) << c.conversao << ": " << e.Message.toStdString();
      EXPECT_EQ(e.Message, QStringLiteral("O valor %1 passa do limite que o sistema guarda!").arg(c.recusado)) << c.conversao;
    }
  }
  // A default-built EOverflow carries a message that names no value.
  EXPECT_EQ(EOverflow().Message, "Valor acima do limite que o sistema guarda!");
}

}  // namespace
