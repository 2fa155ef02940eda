#pragma once
// TFormImportaDadosColetorDados, "Importação de Dados de Coletor de Dados":
// posts a data collector's file (barcode;quantity per line) as entries of
// type 19 into the branch typed, all lines in one transaction. Rejected
// lines are listed and saved beside the file ("<file>_erros.txt"); a file
// already imported is refused whole.
#include "shell/UnitBase.h"
#include "stock/JanelaPostagem.h"

class TEdit;
class TBitBtn;
class TLabel;
class TMemo;
class TOpenDialog;
class TIBTransaction;
class TIBSQL;

class TFormImportaDadosColetorDados : public TFormBase, public TJanelaPostagem {
public:
  explicit TFormImportaDadosColetorDados(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormImportaDadosColetorDados"); }

  TEdit* EditFilial;
  TEdit* EditFileName;
  TBitBtn* BitBtn1;  // choose the file
  TBitBtn* BitBtnImporta;
  TLabel* Label1;  // progress and summary
  TLabel* Label2;  // lines posted
  TLabel* Label3;  // where the error file went
  TLabel* Label4;  // errors
  TMemo* Memo3;    // the error list
  TOpenDialog* OpenDialog1;
  TIBTransaction* IBTransactionTrab;
  TIBSQL* IBSQLTrab;
  TIBSQL* IBSQLPesq;  // reads on the default transaction

  // An empty branch is refused at "Importar"; the file's quantities are not typed.
  TEdit* FilialDigitada() const override { return EditFilial; }
  QList<QWidget*> BotoesQueConferemFilial() const override;
  TFilialVazia FilialVazia() const override { return TFilialVazia::Passa; }
  std::optional<TPostagemEstoque> QuantidadeDigitada() const override { return std::nullopt; }

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void BitBtn1Click(TObject* Sender);
  void BitBtnImportaClick(TObject* Sender);

private:
  void importa();
  // The labels after a file refused whole (the stock limit, the database, a
  // file imported before): nothing was imported.
  void mostraNadaImportado();
};
