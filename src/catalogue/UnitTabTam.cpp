/*
 * Defines the size tables' columns and builds their form. A two-digit slot number names each of
 * the 13 size columns, their grid headings and their edits alike, so slot i is TAMi everywhere.
 * The code comes from the generator, so typing starts on the description, and the row coded 1 is
 * kept from changes.
 */
#include "catalogue/UnitTabTam.h"
#include "ibx/DB.h"
#include "vcl/DBCtrls.h"

namespace {

// Zero-padded to two digits: 3 gives "03", so the columns run from TAM01 to TAM13.
QString Slot(int i) { return QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')); }

// The key, the description, the 13 size labels and the stamps (written back
// as they were read).
DefinicaoCadastro DefinicaoTabTam() {
  DefinicaoCadastro d{.tabela = QStringLiteral("TABTAM"), .chave = QStringLiteral("CODIGO"),
                      .ordem = QStringLiteral("descri"), .gerador = QStringLiteral("GEN_TABTAM_ID"),
                      .colunas = {QStringLiteral("CODIGO"), QStringLiteral("DESCRI")}};
  for (int i = 1; i <= 13; ++i) d.colunas << QStringLiteral("TAM") + Slot(i);
  d.colunas << QStringLiteral("DATCAD") << QStringLiteral("USUCAD") << QStringLiteral("DATALT") << QStringLiteral("USUALT");
  return d;
}

}  // namespace

TFormTabTam::TFormTabTam(TComponent* Owner) : TFormCadastro(Owner, DefinicaoTabTam()) {
  Name = QStringLiteral("FormTabTam");
  SetText(QStringLiteral("Tabela de Tamanhos"));

  Coluna(QStringLiteral("CODIGO"), QStringLiteral("Código"), 48);
  Coluna(QStringLiteral("DESCRI"), QStringLiteral("Descrição"), 200);
  for (int i = 1; i <= 13; ++i) Coluna(QStringLiteral("TAM") + Slot(i), Slot(i), 32);

  EditCodigo = Edit(QStringLiteral("EditCodigo"), QStringLiteral("CODIGO"), 8);
  EditCodigo->SetEnabled(false);
  EditDescri = Edit(QStringLiteral("EditDescri"), QStringLiteral("DESCRI"));
  // Holds the members' addresses, so the loop below fills each named field. The order must match
  // EditsTamanho and the grid columns.
  TDBEdit** tam[13] = {&EditTam01, &EditTam02, &EditTam03, &EditTam04, &EditTam05, &EditTam06, &EditTam07,
                       &EditTam08, &EditTam09, &EditTam10, &EditTam11, &EditTam12, &EditTam13};
  for (int i = 0; i < 13; ++i) *tam[i] = Edit(QStringLiteral("EditTam") + Slot(i + 1), QStringLiteral("TAM") + Slot(i + 1), 4);

  Campos().Linha(QStringLiteral("Código:"), EditCodigo);
  // Each label is taken right after its row is laid out, while it is still the last one made.
  Label1 = Campos().UltimoRotulo();
  Campos().Linha(QStringLiteral("Descrição:"), EditDescri);
  Label2 = Campos().UltimoRotulo();
  Campos().Linha(QStringLiteral("Tamanhos:"), {EditTam01, EditTam02, EditTam03, EditTam04, EditTam05, EditTam06, EditTam07,
                                              EditTam08, EditTam09, EditTam10, EditTam11, EditTam12, EditTam13});
  Label3 = Campos().UltimoRotulo();
  PrimeiroCampo = EditDescri;
  resize(760, 420);
}

std::array<TDBEdit*, 13> TFormTabTam::EditsTamanho() const {
  return {EditTam01, EditTam02, EditTam03, EditTam04, EditTam05, EditTam06, EditTam07,
          EditTam08, EditTam09, EditTam10, EditTam11, EditTam12, EditTam13};
}

bool TFormTabTam::LinhaProtegida(TDataSet* DataSet) {
  // True only for code 1. Any other code, read as an integer, leaves the row open to changes.
  return DataSet->FieldByName(QStringLiteral("codigo"))->AsInteger() == 1;
}

void TFormTabTam::IBDataSet1AfterInsert(TDataSet*) { EditDescri->SetFocus(); }
