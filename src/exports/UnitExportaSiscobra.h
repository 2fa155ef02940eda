#pragma once
// The collection agency's file: the debtors handed to one collection company
// in a period of assignment dates, with their open store-credit sales and
// instalments, as 600-character records (header "00", customer "01",
// employment "02", spouse "03", relative/reference/note "0594", sale "04",
// instalment "06", trailer "99") in "c:\zorvek\siscobra.txt".
#include "frames/FormRelatorio.h"
#include "rtl/Currency.h"
#include <QDate>
#include <functional>

class TCheckBox;
class TEdit;
class TIBDatabase;

struct TFiltroSiscobra {
  int Empresa = 0;     // CLIENTES.CODASSCOB
  QDate Inicio, Fim;   // CLIENTES.DATASSCOB
  QDate Hoje;          // splits overdue from not yet due (the server's date)
  QDate DataSistema;   // the header's date
};

struct TTotaisSiscobra {
  int Clientes = 0, Vendas = 0;
  Currency Vencido, AVencer;
};

// Every record, header to trailer, handed to `linha` (600 characters, no line
// end). `documentoInvalido` receives the warning of each customer left out for
// a CPF/CNPJ that does not have its digits; `progresso` each instalment's due
// date as it is written.
TTotaisSiscobra ExportaSiscobra(TIBDatabase* banco, const TFiltroSiscobra& f,
                                const std::function<void(const QString&)>& linha,
                                const std::function<void(const QString&)>& documentoInvalido = {},
                                const std::function<void(const QDate&)>& progresso = {});

// The statement, with :HOJE, :EMPRESA, :INI and :FIM (for timing it elsewhere).
QString ExportaSiscobraSql();

class TFormExportaSiscobra : public TFormRelatorio {
public:
  explicit TFormExportaSiscobra(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormExportaSiscobra"); }

  TEdit* EditCodAssCob = nullptr;
  TCheckBox* CheckBox1 = nullptr;
  TBitBtn* BitBtnExporta = nullptr;

  static QString Arquivo() { return QStringLiteral("c:\\zorvek\\siscobra.txt"); }
  void BitBtnExportaClick(TObject* Sender);

private:
  void Exporta();
};
