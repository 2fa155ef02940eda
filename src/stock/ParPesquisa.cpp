/*
 * Creates a code edit and a name combo over one table's CODIGO/DESCRI list. It ties them through
 * FormBib, so typing a code, choosing a name or leaving the combo brings the other control in
 * step. Abre opens the list and clears both controls.
 */
#include "stock/ParPesquisa.h"
#include "ibx/IBX.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"

TParPesquisa CriaParPesquisa(TComponent* dono, const QString& tabela, const QString& nomeEdit, const QString& nomeCombo) {
  TParPesquisa p;
  p.Query = CriaQueryTrab(dono);
  p.Query->Name = QStringLiteral("IBQuery") + tabela;
  p.Query->SQL()->Add(QStringLiteral("select CODIGO, DESCRI from %1").arg(tabela));
  p.Query->SQL()->Add(QStringLiteral("order by DESCRI"));
  p.DataSource = new TDataSource(dono);
  p.DataSource->Name = QStringLiteral("DataSource") + tabela;
  p.DataSource->SetDataSet(p.Query);
  p.Edit = new TJvDBSearchEdit(dono);
  p.Edit->Name = nomeEdit;
  p.Edit->SetDataField(QStringLiteral("CODIGO"));
  p.Edit->SearchOptions = loCaseInsensitive;
  p.Combo = new TJvDBSearchComboBox(dono);
  p.Combo->Name = nomeCombo;
  p.Combo->SetDataSource(p.DataSource);
  p.Combo->SetDataField(QStringLiteral("DESCRI"));
  p.Combo->SetCharCase(ecUpperCase);
  // The lambdas capture a copy of the four pointers, not the local p.
  const TParPesquisa par = p;
  p.Edit->OnChange = [par](TObject*) { FormBib->SincronizaEditPesquisa(par.Edit, par.Combo, par.DataSource); };
  const auto escolhido = [par](TObject*) { FormBib->SincronizaComboPesquisa(par.Edit, par.Combo, par.DataSource); };
  p.Combo->OnSelect = escolhido;
  p.Combo->OnExit = escolhido;
  return p;
}

void TParPesquisa::Abre() const {
  // The query opens only when it has a database; the two fields are cleared either way.
  if (Query->Database()) Query->Open();
  Edit->SetText(QString());
  Combo->SetItemIndex(-1);
}
