/*
 * Converts text to numbers and back under the process format settings, rounds money, pads and cuts
 * fixed-width text, cleans barcodes and reshapes dd/mm/yy dates; the number formatters share two
 * small padding and point helpers.
 */
#include "shared/UnitBibHelpers.h"
#include "shared/Dinheiro.h"
#include <cmath>

// ---------------------------------------------------------------------------
// Typed numbers

int TextoParaInteiro(const QString& texto) {
  // Blank text is 0 rather than a conversion error.
  if (Trim(texto).isEmpty()) return 0;
  return StrToInt(RemoveTexto(texto, QStringLiteral(".")));
}

double TextoParaValor(const QString& texto) {
  if (Trim(texto).isEmpty()) return 0;
  return StrToFloat(RemoveTexto(texto, QStringLiteral(".")));
}

// Printing with at most nine decimals and reading the text back drops the binary noise beyond
// them, so a sum printed as "0,3" reads back as 0.3.
double NormalizaValor(double valor) { return TextoParaValor(FormatFloat(QStringLiteral("#0.#########"), valor)); }

namespace {
QString Alinhado(const QString& mascara, const QString& texto) {
  // Blanks go in front up to the picture's length: picture "#,##0.00" (8 characters) and text
  // "1,50" (4) give four blanks.
  if (mascara.size() > texto.size()) return QString(mascara.size() - texto.size(), QLatin1Char(' ')) + texto;
  return texto;
}

QString ComPonto(const QString& texto) {
  QString t = Trim(texto);
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  return t;
}
}  // namespace

QString FormataValor(const QString& mascara, Currency valor) { return Alinhado(mascara, FormatCurr(mascara, valor)); }
QString FormataQuantidade(const QString& mascara, Currency quantidade) { return FormataValor(mascara, quantidade); }
QString FormataNumero(const QString& mascara, double valor) { return Alinhado(mascara, FormatFloat(mascara, valor)); }
QString FormataValorPonto(const QString& mascara, Currency valor) { return ComPonto(FormatCurr(mascara, valor)); }
QString FormataNumeroPonto(const QString& mascara, double valor) { return ComPonto(FormatFloat(mascara, valor)); }

QString FormataQuantidade(Currency quantidade) {
  // The quantity is whole when the raw value has no fractional part: 3 prints "3", and 2.5 prints
  // "2,500".
  const bool inteira = quantidade.Raw() % Currency::Scale == 0;
  return FormatCurr(inteira ? QStringLiteral("###,###,##0") : QStringLiteral("###,###,##0.000"), quantidade);
}

QString FormataQuantidadeOuVazio(Currency quantidade) {
  return quantidade == Currency() ? QString() : FormataQuantidade(quantidade);
}

double Arredonda(double valor, int expoente) {
  // Worked in extended precision on the binary values, as money has always
  // been rounded here: |v| / 10^e + 0.5, cut to an integer, times 10^e.
  const double fator = std::pow(10.0, expoente);
  const long double escalado = static_cast<long double>(std::fabs(valor)) / static_cast<long double>(fator) + 0.5L;
  // So large that there is nothing left to round at that place.
  if (!(escalado < 9223372036854775807.0L)) return valor;
  // Adding 0.5 and then cutting toward zero rounds halves up on the magnitude; the sign is put
  // back below.
  const long double inteiro = static_cast<long double>(static_cast<long long>(escalado));
  const double resultado = static_cast<double>(inteiro * static_cast<long double>(fator));
  if (valor < 0) return -resultado;
  if (valor > 0) return resultado;
  return 0;
}

// ---------------------------------------------------------------------------
// Texts

QString RemoveTexto(const QString& texto, const QString& pedaco) {
  // An empty piece would be found forever.
  if (pedaco.isEmpty()) return texto;
  QString resultado = texto;
  qsizetype pos;
  while ((pos = resultado.indexOf(pedaco)) >= 0) resultado.remove(pos, pedaco.size());
  return resultado;
}

QString AlinhaDireita(const QString& texto, int largura) {
  const QString cortado = Copy(texto, 1, largura);
  return StringOfChar(QLatin1Char(' '), largura - int(cortado.size())) + cortado;
}

QString AlinhaEsquerda(const QString& texto, int largura) {
  const QString cortado = Copy(texto, 1, largura);
  return cortado + StringOfChar(QLatin1Char(' '), largura - int(cortado.size()));
}

QString PreencheEsquerda(const QString& texto, int largura, const QString& preenchimento) {
  const QString cortado = Copy(texto, 1, largura);
  const QChar c = preenchimento.isEmpty() ? QLatin1Char(' ') : preenchimento[0];
  return StringOfChar(c, largura - int(cortado.size())) + cortado;
}

QString NormalizaCodigoBarras(const QString& texto) {
  const QString aparado = Trim(texto);
  if (aparado.isEmpty()) return {};
  // Text whose value is zero ("0", "000") gives an empty code, and text that is not a number
  // raises here.
  if (FloatToStr(StrToFloat(aparado)) == QStringLiteral("0")) return {};
  // Right-aligning to 14 and keeping characters 2 to 14 passes a 13-digit code whole and drops the
  // first digit of a 14-digit one.
  QString codigo = Trim(Copy(AlinhaDireita(aparado, 14), 2, 13));
  qsizetype zeros = 0;
  while (zeros < codigo.size() && codigo[zeros] == QLatin1Char('0')) ++zeros;
  return codigo.mid(zeros);
}

// ---------------------------------------------------------------------------
// Dates

QString SomaDias(const QString& data, int dias) { return DateToStr(StrToDate(data).addDays(dias)); }

QString SomaMeses(const QString& data, int meses) { return DateToStr(IncMonth(StrToDate(data), meses)); }

QString DataCurta(const QString& data) {
  if (data.size() != 10) return data;
  // Takes characters 1–2, 4–5 and 9–10 of dd/mm/yyyy: the day, the month and the last two digits
  // of the year.
  return Copy(data, 1, 2) + QLatin1Char('/') + Copy(data, 4, 2) + QLatin1Char('/') + Copy(data, 9, 2);
}

QString DataOitoDigitos(const QString& data) {
  const QString zero = QStringLiteral("0");
  // Each part is padded with zeros, so empty text gives "00000000".
  const QString dia = PreencheEsquerda(Copy(data, 1, 2), 2, zero);
  const QString mes = PreencheEsquerda(Copy(data, 4, 2), 2, zero);
  const QString ano = PreencheEsquerda(Copy(data, 7, 2), 2, zero);
  QString seculo;
  // This is a text comparison: "71" to "99" become 19xx, and "70" and below become 20xx.
  if (dia == QStringLiteral("00")) seculo = QStringLiteral("00");
  else if (ano.compare(QStringLiteral("70")) > 0) seculo = QStringLiteral("19");
  else seculo = QStringLiteral("20");
  return dia + mes + seculo + ano;
}
