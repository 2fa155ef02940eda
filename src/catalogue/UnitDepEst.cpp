/*
 * The classification frame builds the whole departments register from its table, generator and
 * audit columns; only the caption and size are set here.
 */
#include "catalogue/UnitDepEst.h"

TFormDepEst::TFormDepEst(TComponent* Owner)
    : TFormClassificacao(Owner, QStringLiteral("DEPEST"), QStringLiteral("GEN_DEPEST_ID"),
                         {"DATCAD", "USUCAD", "DATALT", "USUALT"}, true) {
  Name = QStringLiteral("FormDepEst");
  SetText(QStringLiteral("Departamentos do Estoque"));
  resize(480, 420);
}
