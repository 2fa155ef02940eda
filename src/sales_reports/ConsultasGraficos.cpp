/*
 * Builds the bold maroon "!" label whose hint carries a chart form's warning.
 */
#include "sales_reports/ConsultasGraficos.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "shared/Consulta.h"
#include "shell/CriaComponentes.h"
#include "vcl/StdCtrls.h"

TLabel* Aviso(TComponent* dono, const QString& nome, const QString& hint) {
  TLabel* l = CriaLabel(dono, nome, QStringLiteral("!"));
  l->Font()->SetColor(clMaroon);
  l->Font()->SetStyle(TFontStyles{fsBold});
  l->SetHint(hint);
  return l;
}
