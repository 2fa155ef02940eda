#pragma once
// The consignment rows of every status, with when each was taken out and
// closed and by which users, filtered by status, withdrawal period, branch,
// customer, brand, reference and seller, with the totals
// ("ConsignacoesEmAberto", the open consignments' report name).
#include "credit/UnitConsigAberto.h"

class TComboBox;

struct TFiltroConsigHistor {
  int Situacao = 0;  // 0: every status
  QDate DataIni{}, DataFim{};  // withdrawal; an invalid date is no bound
  std::optional<int> Filial{}, Cliente{}, Marca{};
  QList<int> FiliaisGrupo{};  // the user's branches; empty: every branch
  QString Vendedor{}, Referencia{};  // empty: no filter; the reference ignores case
  TInsercoesDescricao Insercoes{};
};

struct TLinhaConsigHistor {
  TTipoLinha Tipo = TTipoLinha::Dados;  // the Total row ends the report, also when empty
  QDate DatRet{}, DatDev{};
  QTime HorRet{}, HorDev{};
  int Situacao = 0, CodCli = 0;
  QString Nome{}, Descricao{}, Comple{}, Tam{}, CodBar{}, Vended{}, UsuRet{}, UsuDev{};
  Currency Qtde{}, PreUni{};
  Currency Valor{};  // rounded to the cent; the total adds the rounded values
};

// "Pendente", "Devolvida", "Vendida", "Orçamento/PV", "?".
QString TextoSituacaoConsignacao(int situacao);

// By withdrawal date and customer, then the Total row.
void ConsultaConsigHistor(TIBDatabase* banco, const TFiltroConsigHistor& f, const TSaida<TLinhaConsigHistor>& saida);

class TFormConsigHistor : public TFormRelatorio {
public:
  explicit TFormConsigHistor(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormConsigHistor"); }
  void FormCreate(TObject* Sender) override;

  // EditFilial, EditDatIni, EditDatFim and BitBtn1 "Pesquisar" come from the frame.
  TComboBox* ComboBox1;  // status
  TCheckBox* CheckBox2;  // colour and size columns
  TCheckBox* CheckBox1;  // barcode
  TJvValidateEdit* EditCodCli;
  TEdit* EditReferPesq;
  TJvDBSearchEdit* EditVendedPesq2;
  TJvDBSearchComboBox* ComboVendedPesq2;

private:
  ParPesquisa vendedor_;
  void Escreve(TRelatorioHtml& r);
};
