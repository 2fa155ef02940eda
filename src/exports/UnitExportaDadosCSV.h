#pragma once
// Five comma-separated files for spreadsheets and other programs, in
// "c:\zorvek\": the goods items, the customers, the open instalments, the
// valid sales and the stock per item and branch. Each button writes one file
// whole and opens it in the text editor.
#include "frames/FormRelatorio.h"
#include <QStringList>
#include <functional>

class TIBDatabase;

enum class TArquivoCsv { Produtos, Clientes, ContasReceber, Estoque, Vendas };

// The file's name ("produtos.csv") and header line.
QString NomeArquivoCsv(TArquivoCsv qual);
QString CabecalhoCsv(TArquivoCsv qual);
// The file's statement.
QString SqlCsv(TArquivoCsv qual);
// A value as a field: trimmed, each '"' doubled, wrapped in '"'.
QString AspasCsv(const QString& valor);
// Every line of the file, header first, handed to `linha`.
void ExportaCsv(TIBDatabase* banco, TArquivoCsv qual, const std::function<void(const QString&)>& linha);

class TFormExportaDadosCSV : public TFormRelatorio {
public:
  explicit TFormExportaDadosCSV(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormExportaDadosCSV"); }

  TBitBtn* BitBtnExportaProdutos = nullptr;
  TBitBtn* BitBtnExportaClientes = nullptr;
  TBitBtn* BitBtnExportaCReceberr = nullptr;
  TBitBtn* BitBtnExportaInventario = nullptr;
  TBitBtn* BitBtnExportaVendas = nullptr;

  static QString Arquivo(TArquivoCsv qual) { return QStringLiteral("c:\\zorvek\\") + NomeArquivoCsv(qual); }

private:
  TBitBtn* Botao(const QString& nome, const QString& texto, TArquivoCsv qual);
  void Exporta(TArquivoCsv qual);
};
