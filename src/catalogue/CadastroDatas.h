#pragma once
// What the holidays and worked-Sundays registers share: a table of dates
// (the key, typed in a date edit; changing it moves the row to the new date)
// each with a description of 40 characters.
#include "frames/FormCadastro.h"

class TFormCadastroDatas : public TFormCadastro {
public:
  TFormCadastroDatas(TComponent* Owner, const QString& tabela);

  TJvDBDateEdit* EditData;
  TDBEdit* EditDescricao;
};
