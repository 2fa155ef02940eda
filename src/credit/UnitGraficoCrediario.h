#pragma once
// Pie of the open store-credit balance of the instalments falling due in a
// period, one slice per branch of the sale, largest first, with the total in
// the title; report "CrediarioPorLoja".
#include "frames/FormGrafico.h"
#include <QDate>

struct TFiltroGraficoCrediario {
  QDate DataIni{}, DataFim{};  // due dates; an invalid date selects nothing
  QList<int> FiliaisGrupo{};  // the user's branches (empty: every branch)
};

// One point per branch with open instalments of valid store-credit sales.
std::vector<TPontoGrafico> ConsultaGraficoCrediario(TIBDatabase* banco, const TFiltroGraficoCrediario& f);

class TFormGraficoCrediario : public TFormGrafico {
public:
  explicit TFormGraficoCrediario(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormGraficoCrediario"); }
  // EditDatIni, EditDatFim, DBChart1, Series1 and the three buttons come from the frame.

protected:
  TPreparo Prepara() override;
  QString NomeRelatorio() const override { return QStringLiteral("CrediarioPor") + Agrupamento; }
  void EscreveRelatorio(TRelatorioHtml& r) override;

private:
  QString periodo_;  // as it was typed when the chart was prepared
};
