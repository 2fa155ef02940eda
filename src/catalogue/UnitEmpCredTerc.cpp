/*
 * Builds the outsourced-credit companies form over EMPCRED: six text editors bound by column name
 * and laid out as labelled rows. Code and name are shown in the grid, and the code is typed by the
 * user.
 */
#include "catalogue/UnitEmpCredTerc.h"
#include "vcl/DBCtrls.h"

TFormEmpCredTerc::TFormEmpCredTerc(TComponent* Owner)
    : TFormCadastro(Owner, {.tabela = "EMPCRED", .chave = "CODIGO", .ordem = "codigo",
                            .colunas = {"CODIGO", "RAZSOC", "FORMATO_CONTRAT", "MAXPAR", "FONE", "EMAIL", "OBS"}}) {
  Name = QStringLiteral("FormEmpCredTerc");
  SetText(QStringLiteral("Empresas de Crediário Terceirizado"));
  EditCodigo = Edit(QStringLiteral("EditCodigo"), QStringLiteral("CODIGO"), 8);
  EditRazSoc = Edit(QStringLiteral("EditRazSoc"), QStringLiteral("RAZSOC"), 50);
  EditFormatoContrat = Edit(QStringLiteral("EditFormatoContrat"), QStringLiteral("FORMATO_CONTRAT"), 20);
  EditObs = Edit(QStringLiteral("EditObs"), QStringLiteral("OBS"), 40);
  EditFone = Edit(QStringLiteral("EditFone"), QStringLiteral("FONE"), 20);
  EditEmail = Edit(QStringLiteral("EditEmail"), QStringLiteral("EMAIL"), 45);
  // Caps typed length per field. E-mail accepts 60 characters although its editor is 45 wide.
  for (auto [e, n] : {std::pair{EditRazSoc, 50}, {EditFormatoContrat, 20}, {EditObs, 40}, {EditFone, 20}, {EditEmail, 60}})
    e->SetMaxLength(n);
  Campos()
      .Linha(QStringLiteral("Código da Empresa:"), EditCodigo)
      .Linha(QStringLiteral("Nome da Empresa:"), EditRazSoc)
      .Linha(QStringLiteral("Formato Nr. Contrato:"), EditFormatoContrat)
      .Linha(QStringLiteral("Obs. Diversas:"), EditObs)
      .Linha(QStringLiteral("Fone de Contato:"), EditFone)
      .Linha(QStringLiteral("e-mail de Contato:"), EditEmail);
  // Grid columns: code 60 wide and name 300 wide.
  Coluna(QStringLiteral("CODIGO"), QStringLiteral("Código"), 60);
  Coluna(QStringLiteral("RAZSOC"), QStringLiteral("Nome"), 300);
  // The code is typed rather than generated, so the code editor is the first field.
  PrimeiroCampo = EditCodigo;
  resize(600, 480);
}
