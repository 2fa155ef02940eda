/*
 * Builds the banks register form on the shared register frame: two typed fields bound to BANCOS,
 * their grid columns, and the code field as the place where editing starts.
 */
#include "catalogue/UnitBancos.h"
#include "vcl/DBCtrls.h"

TFormBancos::TFormBancos(TComponent* Owner)
    : TFormCadastro(Owner, {.tabela = "BANCOS", .chave = "CODIGO", .ordem = "codigo", .colunas = {"CODIGO", "NOME"}}) {
  Name = QStringLiteral("FormBancos");
  SetText(QStringLiteral("Bancos"));
  EditCodigo = Edit(QStringLiteral("EditCodigo"), QStringLiteral("CODIGO"), 5);
  // The code takes at most three characters, although its box is five wide.
  EditCodigo->SetMaxLength(3);
  EditNome = Edit(QStringLiteral("EditNome"), QStringLiteral("NOME"), 30);
  EditNome->SetMaxLength(30);
  Campos().Linha(QStringLiteral("Código do Banco:"), EditCodigo).Linha(QStringLiteral("Nome do Banco:"), EditNome);
  Coluna(QStringLiteral("CODIGO"), QStringLiteral("Código"), 60);
  Coluna(QStringLiteral("NOME"), QStringLiteral("Nome"), 250);
  PrimeiroCampo = EditCodigo;
  resize(440, 400);
}
