#pragma once
// Marketing material about the registered customers: the "Genérico" tab
// chooses the customers (an option and the general filters) and runs one of
// seven outputs on them (address labels, four customer reports, the e-mail
// file, the text-message page); the "Envio de e-mails" tab writes the e-mail
// file of every customer with an e-mail in a chosen format, and the "Cartão
// Fidelidade" tab the file of the customers who joined the loyalty card in a
// period. The form only reads the database.
#include "credit/SelecaoClientes.h"
#include "frames/ParPesquisa.h"
#include "shell/UnitBase.h"

class TBitBtn;
class TComboBox;
class TEdit;
class TIBQuery;
class TJvDateEdit;
class TJvDBSearchComboBox;
class TJvDBSearchEdit;
class TLabel;
class TMemo;
class TPageControl;
class TRelatorioHtml;
class TTabSheet;

class TFormEmailsClientes : public TFormBase {
public:
  explicit TFormEmailsClientes(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormEmailsClientes"); }

  TPageControl* PageControl1;
  TTabSheet *TabSheetGenerico, *TabSheetEmails, *TabSheetCartao;
  // "Genérico"
  TComboBox *ComboTipo, *ComboOpcao, *ComboSexo, *ComboSpc, *ComboAssessoria, *ComboMotivo;
  TJvDateEdit *EditDataBase, *EditDataIni, *EditDataFim;
  TEdit *EditCodAssessoria, *EditBairro, *EditFilial, *EditFilial2;
  TJvDBSearchEdit *EditVendedPesq2, *EditVendedPesq3;
  TJvDBSearchComboBox *ComboVendedPesq2, *ComboVendedPesq3;
  TBitBtn* BitBtn3;
  // "Envio de e-mails"
  TLabel* Label1;
  TComboBox* ComboBox1;
  TBitBtn* BitBtn1;
  TMemo* Memo1;
  // "Cartão Fidelidade"
  TJvDateEdit *EditDatIni, *EditDatFim;
  TComboBox* ComboBox2;
  TBitBtn* BitBtn2;

  void FormCreate(TObject* Sender);
  void ComboOpcaoChange(TObject*);
  void ComboAssessoriaChange(TObject*);
  void BitBtn3Click(TObject*);
  void BitBtn1Click(TObject*);
  void BitBtn2Click(TObject*);

  // The selection as the "Genérico" tab describes it (raises for a code or
  // date that cannot be read).
  TFiltroSelecaoClientes Filtro() const;

private:
  void MontaGenerico();
  void MontaEmails();
  void MontaCartao();
  void Etiquetas(const TFiltroSelecaoClientes& f);
  void Relatorio(int tipo, const TFiltroSelecaoClientes& f);
  void EscreveRelatorio(TRelatorioHtml& r, int tipo, const TFiltroSelecaoClientes& f);
  void ArquivoEmails(const TFiltroSelecaoClientes& f);
  void PaginaSms(const TFiltroSelecaoClientes& f);
  ParPesquisa vendedor2_, vendedor3_;
};
