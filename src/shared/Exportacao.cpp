/*
 * Helpers for export files: the local destination path with its folder made, the export run as a
 * button run, the notice of the file made, and values and text shaped for fields. Money becomes
 * zero-padded cents or a comma-decimal figure; text loses separators and control characters, each
 * run of them becoming one blank; a recipient's name and address are picked out of free text.
 */
#include "shared/Exportacao.h"
#include "os/Paths.h"
#include "os/WholeFile.h"
#include "shared/ExecutaBotao.h"
#include "shared/UnitBibHelpers.h"
#include <QDir>
#include "rtl/SysUtils.h"
#include "vcl/Controls.h"
#include "vcl/Forms.h"

QString CaminhoExportacao(const QString& caminhoWindows) {
  const QString local = os::LocalPath(caminhoWindows);
  // A link in place of one of its folders is left for the writer to refuse.
  os::MakeFolderFor(local);
  return local;
}

bool ExecutaExportacao(TControl* botao, const std::function<void()>& exporta) { return ExecutaBotao(botao, exporta); }

void AvisaArquivoGerado(const QString& caminho) {
  Mensagem(QStringLiteral("Exportação concluída OK!\n\nGerado arquivo: ") + QDir::toNativeSeparators(caminho), 64);
}

QString CentavosFixos(const Currency& valor, int largura, const QString& oque) {
  // Raw is in ten-thousandths; half a cent rounds away from zero.
  const qint64 raw = valor.Raw();
  // Raw is ten-thousandths: 12345 (1,2345) gives (12345+50)/100 = 123 cents, -12350 gives -124.
  const qint64 centavos = raw >= 0 ? (raw + 50) / 100 : -((-raw + 50) / 100);
  // Raised after rounding, so a value within half a cent of zero passes as 0.
  if (centavos < 0)
    throw Exception(QStringLiteral("Valor negativo em ") + oque +
                    QStringLiteral(": o arquivo não tem como representá-lo. Exportação interrompida."));
  const QString texto = QString::number(centavos);
  // Too many digits raises rather than cut; 123 cents at width 5 gives "00123".
  if (texto.size() > largura)
    throw Exception(QStringLiteral("Valor grande demais para o arquivo em ") + oque +
                    QStringLiteral(". Exportação interrompida."));
  return texto.rightJustified(largura, QLatin1Char('0'));
}

QString SoDigitos(const QString& texto) {
  QString r;
  for (QChar c : texto)
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) r += c;
  return r;
}

QString ValorDelimitado(const Currency& valor) {
  const qint64 raw = valor.Raw();
  const qint64 centavos = raw >= 0 ? (raw + 50) / 100 : -((-raw + 50) / 100);
  const qint64 absoluto = centavos < 0 ? -centavos : centavos;
  // 1234,5 gives 123450 cents, written "1234,50"; the sign is added in front of the absolute
  // value.
  return (centavos < 0 ? QStringLiteral("-") : QString()) + QString::number(absoluto / 100) + QLatin1Char(',') +
         QString::number(absoluto % 100).rightJustified(2, QLatin1Char('0'));
}

namespace {
bool quebraOuControle(QChar c) {
  const QChar::Category k = c.category();
  return k == QChar::Other_Control || k == QChar::Separator_Line || k == QChar::Separator_Paragraph;
}

// Each character of `fora` (and every control character) becomes a blank, a
// run of them one blank.
QString semSeparadores(const QString& texto, QStringView fora) {
  QString r;
  r.reserve(texto.size());
  bool branco = false;
  for (QChar c : texto) {
    if (quebraOuControle(c) || fora.contains(c)) {
      // Leading and trailing blanks are kept; callers trim where they need to.
      if (!branco) r += QLatin1Char(' ');
      branco = true;
    } else {
      r += c;
      branco = false;
    }
  }
  return r;
}
}  // namespace

QString TextoDeCampo(const QString& texto) { return semSeparadores(texto, {}); }

// The semicolon is removed after controls became blanks, so "a;b" gives "ab".
QString TextoDelimitado(const QString& texto) { return TextoDeCampo(texto).remove(QLatin1Char(';')).trimmed(); }

QString NomeDestinatario(const QString& nome) { return semSeparadores(nome, u";,<>\"@").simplified(); }

QString EnderecoDestinatario(const QString& email) {
  // Blanks and no-break spaces split the pieces, so "Ana <a@b>" gives "Ana" and "a@b" and the
  // piece with '@' is returned.
  const QStringList partes = semSeparadores(email, u";,<>\" \u00A0").split(QLatin1Char(' '), Qt::SkipEmptyParts);
  for (const QString& p : partes)
    if (p.contains(QLatin1Char('@'))) return p;
  // No piece with '@': the first piece, or an empty text when there is none.
  return partes.value(0);
}
