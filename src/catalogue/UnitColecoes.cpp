/*
 * Builds the collections register on the classification frame. Both posting and editing stop with
 * a silent abort while the current row's DESCRI is blank.
 */
#include "catalogue/UnitColecoes.h"
#include "ibx/DB.h"
#include "rtl/SysUtils.h"

namespace {

// Trimmed first, so a DESCRI of only spaces counts as no name.
bool SemNome(TDataSet* DataSet) { return DataSet->FieldByName(QStringLiteral("DESCRI"))->AsString().trimmed().isEmpty(); }

}  // namespace

TFormColecoes::TFormColecoes(TComponent* Owner)
    : TFormClassificacao(Owner, QStringLiteral("COLECOES"), QStringLiteral("GEN_COLECOES_ID"),
                         {"DATCAD", "USUCAD", "DATALT", "USUALT"}, false) {
  Name = QStringLiteral("FormColecoes");
  SetText(QStringLiteral("Coleções do Estoque"));
  resize(480, 420);
}

void TFormColecoes::IBDataSet1BeforePost(TDataSet* DataSet) {
  if (SemNome(DataSet)) Abort();
}

void TFormColecoes::IBDataSet1BeforeEdit(TDataSet* DataSet) {
  if (SemNome(DataSet)) Abort();
}
