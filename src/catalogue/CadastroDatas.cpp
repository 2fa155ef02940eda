/*
 * Sets up a register keyed by a date, listed by date, with a 40-character description; the date
 * edit gets the focus first and the window opens at 460 by 420.
 */
#include "catalogue/CadastroDatas.h"
#include "jvcl/JvDBControls.h"
#include "vcl/DBCtrls.h"

TFormCadastroDatas::TFormCadastroDatas(TComponent* Owner, const QString& tabela)
    : TFormCadastro(Owner, {.tabela = tabela, .chave = QStringLiteral("DATA"), .ordem = QStringLiteral("data"),
                            .colunas = {QStringLiteral("DATA"), QStringLiteral("DESCRICAO")}}) {
  EditData = Data(QStringLiteral("EditData"), QStringLiteral("DATA"));
  EditDescricao = Edit(QStringLiteral("EditDescricao"), QStringLiteral("DESCRICAO"), 40);
  // The box is 40 characters wide and takes no more than 40.
  EditDescricao->SetMaxLength(40);
  Campos().Linha(QStringLiteral("Data:"), EditData).Linha(QStringLiteral("Descrição:"), EditDescricao);
  Coluna(QStringLiteral("DATA"), QStringLiteral("Data"), 80);
  Coluna(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 280);
  PrimeiroCampo = EditData;
  resize(460, 420);
}
