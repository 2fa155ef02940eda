/*
 * Expense-group register form on the generic register frame: table GRUDES keyed by CODIGO, listed
 * by description, new codes from GEN_GRUDES_ID.
 */
#include "purchasing/UnitGrDes.h"
#include "ibx/IBX.h"
#include "vcl/DBCtrls.h"

TFormGrDes::TFormGrDes(TComponent* Owner)
    : TFormCadastro(Owner, {.tabela = "GRUDES", .chave = "CODIGO", .ordem = "descri", .gerador = "GEN_GRUDES_ID",
                            .colunas = {"CODIGO", "DESCRI"}}) {
  Name = QStringLiteral("FormGrDes");
  SetText(QStringLiteral("Grupos de Despesas"));
  EditCodigo = Edit(QStringLiteral("EditCodigo"), QStringLiteral("CODIGO"), 8);
  // The code comes from the generator, so it is shown but not typed.
  EditCodigo->SetEnabled(false);
  EditDescri = Edit(QStringLiteral("EditDescri"), QStringLiteral("DESCRI"), 40);
  Campos().Linha(QStringLiteral("Código:"), EditCodigo).Linha(QStringLiteral("Descrição:"), EditDescri);
  Coluna(QStringLiteral("CODIGO"), QStringLiteral("Código"), 60);
  Coluna(QStringLiteral("DESCRI"), QStringLiteral("Descrição"), 280);
  PrimeiroCampo = EditDescri;
}

void TFormGrDes::ValoresNovaLinha(TDataSet* DataSet) {
  // A new group starts with an empty description, never a null one.
  DataSet->FieldByName(QStringLiteral("DESCRI"))->SetAsString(QString());
}
