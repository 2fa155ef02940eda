#pragma once
// Pie of the goods received in a period (stock movements of type 11) by
// branch, group, brand or supplier, as a value or a quantity; report
// "ComprasPor" + the grouping word.
#include "frames/FormGrafico.h"
#include "frames/ParPesquisa.h"
#include <QDate>
#include <optional>

class TComboBox;
class TMemo;

enum class TAgrupamentoCompras { Loja, Grupo, Marca, Fornecedor };

struct TFiltroGraficoCompras {
  TAgrupamentoCompras Agrupamento = TAgrupamentoCompras::Loja;
  bool Quantidade = false;
  QDate DataIni, DataFim;
  std::optional<int> Filial, Fornecedor, Grupo, Marca, Colecao;
  QList<int> FiliaisGrupo;  // the user's branches (empty: every branch)
};

// One point per grouping value, largest first (two suppliers of one trade
// name are two points).
std::vector<TPontoGrafico> ConsultaGraficoCompras(TIBDatabase* banco, const TFiltroGraficoCompras& f);

class TFormGraficoMovimEstoque : public TFormGrafico {
public:
  explicit TFormGraficoMovimEstoque(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormGraficoMovimEstoque"); }

  TComboBox* ComboBox2;  // grouping
  TComboBox* ComboBox3;  // measure
  TMemo* Memo1;
  TJvValidateEdit* EditLoja;
  ParPesquisa Fornec, GrEst, Marca, Colecao;

  QString TituloTotal;

protected:
  TPreparo Prepara() override;
  QString NomeRelatorio() const override { return QStringLiteral("ComprasPor") + Agrupamento; }
  void EscreveRelatorio(TRelatorioHtml& r) override;

private:
  struct {
    QString Periodo, Loja, Fornecedor, Grupo, Marca, Colecao;
  } preparado_;
};
