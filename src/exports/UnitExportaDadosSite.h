#pragma once
// The goods in stock for the shop's web site: five tagged lines per barcode
// (<produto>, <codbar>, <descri>, <qtde>, </produto>) in "c:\exporta.txt",
// opened in the text editor when written.
#include "frames/FormRelatorio.h"
#include <functional>

class TIBDatabase;

// "&", "<" and ">" as the site's markup reader takes them.
QString TextoMarcado(const QString& texto);
// Every line of the file handed to `linha`.
void ExportaDadosSite(TIBDatabase* banco, const std::function<void(const QString&)>& linha);

class TFormExportaDadosSite : public TFormRelatorio {
public:
  explicit TFormExportaDadosSite(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormExportaDadosSite"); }

  TBitBtn* BitBtnExporta = nullptr;
  static QString Arquivo() { return QStringLiteral("c:\\exporta.txt"); }
  void BitBtnExportaClick(TObject* Sender);
};
