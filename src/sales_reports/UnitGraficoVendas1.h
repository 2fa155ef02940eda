#pragma once
// Pie of the goods sold in a period (sales value, gross profit, quantity or
// cost), totalled by branch, group, brand, item seller, reason or sale type;
// report "VendasPor" + the grouping word.
#include "frames/FormGrafico.h"
#include "frames/ParPesquisa.h"
#include <QDate>
#include <QList>
#include <optional>

class TComboBox;
class TLabel;

enum class TAgrupamentoGraficoVendas { Loja, Grupo, Marca, Vendedor, Motivo, Tipo };
enum class TMedidaGraficoVendas { Valor, LucroBruto, Quantidade, CustoAtual, CustoNaVenda };

struct TFiltroGraficoVendas1 {
  TAgrupamentoGraficoVendas Agrupamento = TAgrupamentoGraficoVendas::Loja;
  TMedidaGraficoVendas Medida = TMedidaGraficoVendas::Valor;
  QDate DataIni, DataFim;  // invalid: matches no sale
  std::optional<int> Filial, Grupo, Marca, Colecao;
  QString Vendedor;        // the item's seller; empty: every one
  QList<int> FiliaisGrupo;  // the user's branches (empty: every branch)
};

// One point per grouping value, largest first.
std::vector<TPontoGrafico> ConsultaGraficoVendas1(TIBDatabase* banco, const TFiltroGraficoVendas1& f);
// "Loja", "Grupo"... and " por Loja", " por Grupo"...
QString PalavraAgrupamentoGraficoVendas(TAgrupamentoGraficoVendas a);
// "Total das Vendas", "Total do Lucro Bruto"...
QString TituloMedidaGraficoVendas(TMedidaGraficoVendas m);

class TFormGraficoVendas1 : public TFormGrafico {
public:
  explicit TFormGraficoVendas1(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormGraficoVendas1"); }

  TComboBox* ComboBox2;  // grouping
  TComboBox* ComboBox3;  // measure
  TLabel* Label6;
  TLabel* Label7;
  TJvValidateEdit* EditLoja;
  ParPesquisa Vendedor, GrEst, Marca, Colecao;

  // The measure's title of the last prepare.
  QString TituloTotal;

protected:
  TPreparo Prepara() override;
  QString NomeRelatorio() const override { return QStringLiteral("VendasPor") + Agrupamento; }
  void EscreveRelatorio(TRelatorioHtml& r) override;

private:
  // The filters as they were when the chart was prepared, for the report.
  struct {
    QString Periodo, Loja, Vendedor, Grupo, Marca, Colecao;
  } preparado_;
};
