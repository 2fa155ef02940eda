/*
 * Builds the sellers form, keyed on the seller code. There is no generator, so the code field
 * stays editable and is the first one reached.
 */
#include "catalogue/UnitVended.h"
#include "vcl/DBCtrls.h"

TFormVended::TFormVended(TComponent* Owner)
    : TFormCadastro(Owner, {.tabela = "VENDED", .chave = "SIGLA", .ordem = "apelido",
                            .colunas = {"SIGLA", "APELIDO", "NOME", "FILIAL"}}) {
  Name = QStringLiteral("FormVended");
  SetText(QStringLiteral("Vendedores"));
  EditSigla = Edit(QStringLiteral("EditSigla"), QStringLiteral("SIGLA"), 8);
  EditApelido = Edit(QStringLiteral("EditApelido"), QStringLiteral("APELIDO"), 16);
  EditNome = Edit(QStringLiteral("EditNome"), QStringLiteral("NOME"), 40);
  EditFilial = Edit(QStringLiteral("EditFilial"), QStringLiteral("FILIAL"), 6);
  // Code, nickname and full name are forced to capitals and capped at 6, 16 and 40 characters. The
  // branch field keeps its default case and length.
  for (auto [e, n] : {std::pair{EditSigla, 6}, {EditApelido, 16}, {EditNome, 40}}) {
    e->SetCharCase(ecUpperCase);
    e->SetMaxLength(n);
  }
  Campos()
      .Linha(QStringLiteral("Sigla:"), EditSigla)
      .Linha(QStringLiteral("Apelido:"), EditApelido)
      .Linha(QStringLiteral("Nome Completo:"), EditNome)
      .Linha(QStringLiteral("Filial:"), EditFilial);
  // The grid lists only code and nickname, though all four columns are read.
  Coluna(QStringLiteral("SIGLA"), QStringLiteral("Sigla"), 70);
  Coluna(QStringLiteral("APELIDO"), QStringLiteral("Apelido"), 200);
  PrimeiroCampo = EditSigla;
  resize(480, 420);
}
