/*
 * Offers only the branch and period filters; its button writes the commission ranking in group
 * mode, passing false where TFormComissoes passes its nickname box.
 */
#include "sales_reports/UnitComissoesGrupo.h"

TFormComissoesGrupo::TFormComissoesGrupo(TComponent* Owner)
    : TFormComissoesBase(Owner, QStringLiteral("FormComissoesGrupo"), QStringLiteral("Cálculo de Comissões por Grupo")) {
  FiltroFilial();
  FiltroPeriodo();
  BotaoComissoes(QStringLiteral("ComissoesGrupo"), [this](TRelatorioHtml& r) { RelatorioComissoesGrupo(r); });
}

void TFormComissoesGrupo::RelatorioComissoesGrupo(TRelatorioHtml& r) {
  EscreveRanking(r, FiltroBase(TModoComissoes::Grupo), false);
}
