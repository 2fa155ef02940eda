#pragma once
// TFormAtualizaVersao: the database upgrade window that start-up opens
// modally when the database is older than the program. "Confirmar" runs the
// upgrade (TAtualizacaoBanco) and closes the window; the outcome is left in
// the session (VersaoBd, BdAtualizado).
#include "schema/AtualizacaoBanco.h"
#include "shell/UnitBase.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"

class TFormAtualizaVersao : public TFormBase {
public:
  // `banco`: the connection to upgrade (the data module's by default).
  explicit TFormAtualizaVersao(TComponent* Owner, TIBDatabase* banco = nullptr);
  QString ClassName() const override { return QStringLiteral("TFormAtualizaVersao"); }

  TLabel* Label2;
  TBitBtn* BitBtnConfirma;
  TLabel* Label1;
  TLabel* Label3;
  TMemo* Memo1;
  // The upgrade and its database components.
  TAtualizacaoBanco* Atualizacao;
  TIdHTTP* IdHTTP1;

  void FormCreate(TObject* Sender);
  void BitBtnConfirmaClick(TObject* Sender);
  void FormCloseQuery(TObject* Sender, bool& CanClose);

  // The upgrade routine, with this window's messages and import forms.
  void ExecutaAtualizacaoBanco();
  void BaixaArquivo(const QString& arquivo) { Atualizacao->BaixaArquivo(arquivo); }
  void ImportaArquivoNcm(const QString& arquivo) { Atualizacao->ImportaArquivoNcm(arquivo); }
  void AlteraParteTabNcmg(const QString& lote) { Atualizacao->AlteraParteTabNcmg(lote); }

private:
  bool executando_ = false;
};
