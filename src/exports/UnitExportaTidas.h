#pragma once
// The store-credit book for the outside store-credit system: its customers,
// their store-credit sales since a date and the instalments of those sales
// with what was paid, as three ';'-terminated files ("Clientes.txt",
// "Vendas.txt", "Parcelas.txt") in a folder of their own, "c:\zorvek\Tidas\",
// which the new set replaces in one step. Each instalment's open balance is
// checked against its value less its payments; the first that disagrees
// stops the export, and then the earlier set stays as it was.
#include "frames/FormRelatorio.h"
#include "rtl/Currency.h"
#include <QDate>
#include <functional>

class TIBDatabase;

struct TLinhasTidas {
  std::function<void(const QString&)> Cliente, Venda, Parcela;
};

// Writes the lines through `saida`; returns the open capital (the sum of the
// instalments' open balances). Raises when an instalment's balance disagrees.
Currency ExportaTidas(TIBDatabase* banco, const QDate& desde, const TLinhasTidas& saida);

class TFormExportaTidas : public TFormRelatorio {
public:
  explicit TFormExportaTidas(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormExportaTidas"); }
  void FormCreate(TObject* Sender) override;

  TBitBtn* BitBtnExporta = nullptr;
  static QString Pasta() { return QStringLiteral("c:\\zorvek\\Tidas"); }
  void BitBtnExportaClick(TObject* Sender);

private:
  struct TExportado {
    QString Pasta;     // where the set now is
    Currency Capital;  // the open capital written
  };
  QDate DataDasVendas();
  TExportado Exporta(const QDate& desde);
};
