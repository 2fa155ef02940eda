#pragma once
// TFormPromocoes: the sales promotions (PROMOCOES), each a cash and an
// instalment discount for a group, brand and collection over a period; its
// button has the database bring the goods' promotional prices in line
// (ATUALIZA_PROMOCOES).
#include "frames/FormCadastro.h"

class TIBQuery;
class TIBSQL;

class TFormPromocoes : public TFormCadastro {
public:
  explicit TFormPromocoes(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormPromocoes"); }

  TDBEdit* EditCodigo;
  TDBEdit* EditDescricao;
  TJvDBCalcEdit* JvDBCalcEdit3;  // PERC_DESC
  TJvDBCalcEdit* JvDBCalcEdit1;  // PERC_DESC2
  TDBEdit *EditGrupo, *EditMarca, *EditColecao;
  TJvDBLookupCombo *ComboGrupo, *ComboMarca, *ComboColecao;
  TJvDBDateEdit* EditDatCus;     // DATINI
  TJvDBDateEdit* JvDBDateEdit1;  // DATFIM
  TBitBtn* BitBtn1;
  TIBQuery *IBQueryGrEst, *IBQueryMarcas, *IBQueryColecoes;
  TIBTransaction* IBTransactionTrab;

  void FormCreate(TObject* Sender) override;
  void BitBtn1Click(TObject* Sender);

private:
  TIBQuery* lista(const QString& nome, const QString& tabela, TDataSource*& fonte);
};
