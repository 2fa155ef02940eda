/*
 * Builds the agreement companies form over EMPCONVEN: a typed code, three asks-for checkboxes, and
 * fields for instalments, commission, days and contacts. The constructor gives the base class the
 * table, key, order and column list. It then creates each editor bound by column name and lays
 * them out as labelled rows. ValoresNovaLinha turns on the three checkboxes for a new row.
 */
#include "catalogue/UnitEmpConven.h"
#include "ibx/DB.h"
#include "jvcl/JvDBControls.h"
#include "vcl/DBCtrls.h"

TFormEmpConven::TFormEmpConven(TComponent* Owner)
    : TFormCadastro(Owner, {.tabela = "EMPCONVEN", .chave = "CODIGO", .ordem = "codigo",
                            .colunas = {"CODIGO", "RAZSOC", "PEDAUT", "PEDMAT", "PEDNOM", "MAXPAR", "PERCOM", "DIAENC",
                                        "DIAPAG", "FORPAG", "OBS", "FONE", "EMAIL"}}) {
  Name = QStringLiteral("FormEmpConven");
  SetText(QStringLiteral("Empresas de Convênios"));
  EditCodigo = Edit(QStringLiteral("EditCodigo"), QStringLiteral("CODIGO"), 8);
  EditRazSoc = Edit(QStringLiteral("EditRazSoc"), QStringLiteral("RAZSOC"), 50);
  CheckPedAut = Check(QStringLiteral("CheckPedAut"), QStringLiteral("PEDAUT"), QString());
  CheckPedMat = Check(QStringLiteral("CheckPedMat"), QStringLiteral("PEDMAT"), QString());
  CheckPedNom = Check(QStringLiteral("CheckPedNom"), QStringLiteral("PEDNOM"), QString());
  EditMaxPar = Edit(QStringLiteral("EditMaxPar"), QStringLiteral("MAXPAR"), 4);
  // The commission percentage uses Calc's three-argument form, showing two decimals.
  EditPerCom = Calc(QStringLiteral("EditPerCom"), QStringLiteral("PERCOM"), QStringLiteral("0.00"));
  EditDiaEnc = Edit(QStringLiteral("EditDiaEnc"), QStringLiteral("DIAENC"), 4);
  EditDiaPag = Edit(QStringLiteral("EditDiaPag"), QStringLiteral("DIAPAG"), 4);
  EditForPag = Edit(QStringLiteral("EditForPag"), QStringLiteral("FORPAG"), 40);
  EditObs = Edit(QStringLiteral("EditObs"), QStringLiteral("OBS"), 40);
  EditFone = Edit(QStringLiteral("EditFone"), QStringLiteral("FONE"), 20);
  EditEmail = Edit(QStringLiteral("EditEmail"), QStringLiteral("EMAIL"), 45);
  // Sets a cap on typed length for each field, apart from the display widths above. For example,
  // e-mail is shown 45 wide but accepts 60 characters.
  for (auto [e, n] : {std::pair{EditRazSoc, 50}, {EditForPag, 40}, {EditObs, 40}, {EditFone, 20}, {EditEmail, 60}})
    e->SetMaxLength(n);
  // Nota adds an explanatory row between the closing-day row and the payment-day row, so the
  // chain's order sets where it appears.
  Campos()
      .Linha(QStringLiteral("Código da Empresa:"), EditCodigo)
      .Linha(QStringLiteral("Nome da Empresa:"), EditRazSoc)
      .Linha(QStringLiteral("Pede Nr. Autorização:"), CheckPedAut)
      .Linha(QStringLiteral("Pede Nr. Matrícula:"), CheckPedMat)
      .Linha(QStringLiteral("Pede Nome Funcion.:"), CheckPedNom)
      .Linha(QStringLiteral("Máx. de Parcelas:"), EditMaxPar)
      .Linha(QStringLiteral("% Comissão:"), EditPerCom)
      .Linha(QStringLiteral("Dia Encerramento:"), EditDiaEnc)
      .Nota(QStringLiteral("(último dia de vendas no mês de referência)"))
      .Linha(QStringLiteral("Dia Pagamento:"), EditDiaPag)
      .Linha(QStringLiteral("Forma de Pagamento:"), EditForPag)
      .Linha(QStringLiteral("Obs. Diversas:"), EditObs)
      .Linha(QStringLiteral("Fone de Contato:"), EditFone)
      .Linha(QStringLiteral("e-mail de Contato:"), EditEmail);
  // The grid shows only code and name; every other column is edited through the fields above.
  Coluna(QStringLiteral("CODIGO"), QStringLiteral("Código"), 60);
  Coluna(QStringLiteral("RAZSOC"), QStringLiteral("Nome"), 300);
  PrimeiroCampo = EditCodigo;
  resize(620, 640);
}

void TFormEmpConven::ValoresNovaLinha(TDataSet* DataSet) {
  // A new company starts by asking for the authorisation number, the registration number and the
  // employee name, each flag set to S.
  for (const char* c : {"PEDAUT", "PEDMAT", "PEDNOM"}) DataSet->FieldByName(QLatin1String(c))->SetAsString(QStringLiteral("S"));
}
