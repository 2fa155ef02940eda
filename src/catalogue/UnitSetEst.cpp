/*
 * Builds the sectors form on the shared classification base, which gets the table, its generator
 * and the extra columns it reads and writes. The department is one field shown twice: as a typed
 * code and as a list of names.
 */
#include "catalogue/UnitSetEst.h"
#include "jvcl/JvDBLookup.h"
#include "vcl/DBCtrls.h"

TFormSetEst::TFormSetEst(TComponent* Owner)
    : TFormClassificacao(Owner, QStringLiteral("SETEST"), QStringLiteral("GEN_SETEST_ID"),
                         {"DEPTO", "DATCAD", "USUCAD", "DATALT", "USUALT"}, true) {
  Name = QStringLiteral("FormSetEst");
  SetText(QStringLiteral("Setores do Estoque"));
  EditDepto = Edit(QStringLiteral("EditDepto"), QStringLiteral("DEPTO"), 6);
  ComboDepto = Lookup(QStringLiteral("ComboDepto"), QStringLiteral("DEPTO"),
                      Lista(QStringLiteral("DepEst"), QStringLiteral("select * from DEPEST\norder by DESCRI")),
                      QStringLiteral("CODIGO"), QStringLiteral("DESCRI"), 25);
  Campos().Linha(QStringLiteral("LabelDepto"), QStringLiteral("Departamento:"), {EditDepto, ComboDepto});
  resize(520, 440);
}
