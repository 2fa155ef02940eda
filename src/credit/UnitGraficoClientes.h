#pragma once
// Pie of the customer register (every customer, the anonymous consumer
// included) counted by district, workplace, job title or sex, largest group
// first; customers without the grouping's value form one slice of their own.
#include "frames/FormGrafico.h"

class TComboBox;

// The groupings in the order of ComboBox2.
enum class TAgrupamentoClientes { Bairro, Empresa, Cargo, Sexo };

// The slice of the customers whose grouping column is empty or NULL.
QString RotuloNaoInformado();
// One point per group: label (RotuloNaoInformado() for the empty one) and
// number of customers, largest first, equal counts by label.
// `filiaisGrupo`: the user's branches (the customers'
// registration branch); empty for a user without a group.
std::vector<TPontoGrafico> ConsultaGraficoClientes(TIBDatabase* banco, TAgrupamentoClientes agrupamento,
                                                   const QList<int>& filiaisGrupo = {});
// The chart's first title line of a grouping.
QString TituloGraficoClientes(TAgrupamentoClientes agrupamento);

class TFormGraficoClientes : public TFormGrafico {
public:
  explicit TFormGraficoClientes(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormGraficoClientes"); }

  TComboBox* ComboBox2;  // the grouping

protected:
  TPreparo Prepara() override;
};
