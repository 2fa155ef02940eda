/*
 * Points the shared dates form at table FERIADOS and titles the window.
 */
#include "catalogue/UnitFeriados.h"

TFormFeriados::TFormFeriados(TComponent* Owner) : TFormCadastroDatas(Owner, QStringLiteral("FERIADOS")) {
  Name = QStringLiteral("FormFeriados");
  SetText(QStringLiteral("Feriados"));
}
