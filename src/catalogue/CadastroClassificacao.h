#pragma once
// What the classification registers share (departments, sectors, groups,
// collections): a code drawn from the table's generator, shown disabled; a
// name of 20 characters, empty on a new row and where the navigator puts the
// focus; the grid's "Código" and "Descrição"; and, for the levels of the
// stock hierarchy, the line that names them.
#include "frames/FormCadastro.h"

class TLabel;

class TFormClassificacao : public TFormCadastro {
public:
  // `colunas`: the table's columns after CODIGO and DESCRI, stamps included.
  TFormClassificacao(TComponent* Owner, const QString& tabela, const QString& gerador, const QStringList& colunas,
                     bool hierarquia);

  TLabel* Label1 = nullptr;  // "Hierarquia do Estoque: ..." (levels of the hierarchy only)
  TDBEdit* EditCodigo;
  TDBEdit* EditDescri;

  void IBDataSet1AfterInsert(TDataSet* DataSet) override;
};
