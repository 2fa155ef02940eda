/*
 * Builds the employees form over FUNCION, keyed by a code from GEN_FUNCION_ID and ordered by name.
 * Only code, name, nickname, salary and purchase-limit percent get editors. The other listed
 * columns go to the base class and have no field here. IBDataSet1AfterInsert gives a new row an
 * empty name.
 */
#include "catalogue/UnitFuncion.h"
#include "ibx/DB.h"
#include "jvcl/JvDBControls.h"
#include "vcl/DBCtrls.h"

TFormFuncion::TFormFuncion(TComponent* Owner)
    : TFormCadastro(Owner, {.tabela = "FUNCION", .chave = "CODIGO", .ordem = "nome", .gerador = "GEN_FUNCION_ID",
                            .colunas = {"CODIGO", "NOME", "APELIDO", "ENDER", "BAIRRO", "CIDADE", "CEP", "ESTADO",
                                        "FONES", "CELULAR", "DATNAS", "DATADM", "SALARIO", "PERC_LIM_COMPRAS", "OBS1",
                                        "OBS2", "OBS3", "OBS4", "OBS5", "OBS6", "DATCAD", "USUCAD", "DATALT",
                                        "USUALT"}}) {
  Name = QStringLiteral("FormFuncion");
  SetText(QStringLiteral("Cadastro de Funcionários"));
  EditCodigo = Edit(QStringLiteral("EditCodigo"), QStringLiteral("CODIGO"), 8);
  // The code comes from GEN_FUNCION_ID, so its editor is disabled and PrimeiroCampo is set to the
  // name editor.
  EditCodigo->SetEnabled(false);
  EditNome = Edit(QStringLiteral("EditNome"), QStringLiteral("NOME"), 40);
  EditNome->SetMaxLength(40);
  EditApelido = Edit(QStringLiteral("EditApelido"), QStringLiteral("APELIDO"), 16);
  EditApelido->SetMaxLength(16);
  // Salary uses a thousands-separated, two-decimal format in a 12-wide editor.
  EditSalario = Calc(QStringLiteral("EditSalario"), QStringLiteral("SALARIO"), QStringLiteral(",0.00"), 12);
  EditPercLimCompras = Calc(QStringLiteral("EditPercLimCompras"), QStringLiteral("PERC_LIM_COMPRAS"), QStringLiteral("0.00"));
  Campos()
      .Linha(QStringLiteral("Código:"), EditCodigo)
      .Linha(QStringLiteral("Nome:"), EditNome)
      .Linha(QStringLiteral("Apelido:"), EditApelido)
      .Linha(QStringLiteral("Salário:"), EditSalario)
      .Linha(QStringLiteral("% Limite Compras:"), EditPercLimCompras);
  // The grid lists code, name and nickname.
  Coluna(QStringLiteral("CODIGO"), QStringLiteral("Código"), 60);
  Coluna(QStringLiteral("NOME"), QStringLiteral("Nome"), 250);
  Coluna(QStringLiteral("APELIDO"), QStringLiteral("Apelido"), 120);
  PrimeiroCampo = EditNome;
  resize(520, 460);
}

// Saved without a name typed, an employee has an empty name, not a missing one.
void TFormFuncion::IBDataSet1AfterInsert(TDataSet* DataSet) {
  DataSet->FieldByName(QStringLiteral("NOME"))->SetAsString(QString());
}
