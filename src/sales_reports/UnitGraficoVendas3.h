#pragma once
// Pie of the valid sales of a period by means of payment: one slice for each
// of nineteen payment sums, largest first; report "FormasPagamento".
#include "frames/FormGrafico.h"
#include <QDate>
#include <optional>

class TLabel;

struct TFiltroGraficoVendas3 {
  QDate DataIni, DataFim;
  std::optional<int> Filial;
  QList<int> FiliaisGrupo;  // the user's branches (empty: every branch)
};

// The nineteen sums in the report's order, each labelled as the report
// shows it ("Cartão de Débito").
std::vector<TPontoGrafico> ConsultaGraficoVendas3(TIBDatabase* banco, const TFiltroGraficoVendas3& f);
// The slice label of each of the nineteen ("CARTAO_DEBITO"), in the same order.
const QStringList& ColunasFormasPagamento();

class TFormGraficoVendas3 : public TFormGrafico {
public:
  explicit TFormGraficoVendas3(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormGraficoVendas3"); }

  TJvValidateEdit* EditLoja;
  TLabel* Label2;
  TLabel* Label3;

protected:
  TPreparo Prepara() override;
  QString NomeRelatorio() const override { return QStringLiteral("FormasPagamento"); }
  void EscreveRelatorio(TRelatorioHtml& r) override;
  // Slices labelled by column, largest first.
  void DesenhaPontos() override;

private:
  struct {
    QString Periodo, Loja;
  } preparado_;
};
