/*
 * Points the shared dates form at table DOMINGOS and titles the window.
 */
#include "catalogue/UnitDomingos.h"

TFormDomingos::TFormDomingos(TComponent* Owner) : TFormCadastroDatas(Owner, QStringLiteral("DOMINGOS")) {
  Name = QStringLiteral("FormDomingos");
  SetText(QStringLiteral("Domingos Trabalhados"));
}
