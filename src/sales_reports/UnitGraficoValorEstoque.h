#pragma once
// Pie of the stock on hand (current, or at the end of a past day) by branch,
// group or brand, at the sale price, the cost price, the average cost or in
// units; report "EstoquePor" + the grouping word.
#include "frames/FormGrafico.h"
#include "frames/ParPesquisa.h"
#include <QDate>
#include <optional>

class TCheckBox;
class TComboBox;
class TLabel;

enum class TAgrupamentoEstoque { Loja, Grupo, Marca };
enum class TMedidaEstoque { PrecoVenda, PrecoCusto, Quantidade, CustoMedio };

// The branch of goods in transit between branches.
constexpr int kFilialEmTransito = 999;

struct TFiltroValorEstoque {
  TAgrupamentoEstoque Agrupamento = TAgrupamentoEstoque::Loja;
  TMedidaEstoque Medida = TMedidaEstoque::PrecoVenda;
  bool Retroativo = false;
  QDate DataBase;  // the retroactive stock's day (invalid: as the procedure takes a NULL day)
  std::optional<int> Filial, Grupo, Marca, Colecao;
  QList<int> FiliaisGrupo;  // the user's branches; empty: every branch
};

// One point per grouping value, largest first; in the grouping by branch the
// goods in transit are labelled as such.
std::vector<TPontoGrafico> ConsultaValorEstoque(TIBDatabase* banco, const TFiltroValorEstoque& f);

class TFormGraficoValorEstoque : public TFormGrafico {
public:
  explicit TFormGraficoValorEstoque(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormGraficoValorEstoque"); }

  TComboBox* ComboBox2;  // grouping
  TComboBox* ComboBox3;  // measure
  TJvValidateEdit* EditLoja;
  ParPesquisa GrEst, Marca, Colecao;
  TCheckBox* CheckBox1;
  TLabel* LabelDataBase;
  TJvDateEdit* EditDatRef;
  TLabel* Label6;

  void FormCreate(TObject* Sender) override;
  void CheckBox1Click(TObject* Sender);

protected:
  TPreparo Prepara() override;
  QString NomeRelatorio() const override { return QStringLiteral("EstoquePor") + Agrupamento; }
  void EscreveRelatorio(TRelatorioHtml& r) override;

private:
  struct {
    QString Loja, Grupo, Marca, Colecao, DataBase;
  } preparado_;
};
