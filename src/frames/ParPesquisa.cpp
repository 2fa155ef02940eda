#include "frames/ParPesquisa.h"
#include "ibx/IBX.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "shell/UnitBib.h"
#include "shell/UnitDataModule1.h"
#include <functional>
#include <memory>

ParPesquisa CriaParPesquisa(TComponent* dono, const QString& nome, const DefinicaoPar& d) {
  ParPesquisa p{};
  p.Query = new TIBQuery(dono);
  p.Query->Name = QStringLiteral("IBQueryPesq") + nome;
  if (DataModule1) {
    p.Query->SetDatabase(DataModule1->IBDatabase1);
    p.Query->SetTransaction(DataModule1->IBTransaction1);
  }
  p.Query->SQL()->Add(QStringLiteral("select %1, %2 from %3").arg(d.chave, d.mostrado, d.tabela));
  if (!d.filtro.isEmpty()) p.Query->SQL()->Add(QStringLiteral("where ") + d.filtro);
  p.Query->SQL()->Add(QStringLiteral("order by %1").arg(d.ordem.isEmpty() ? d.mostrado : d.ordem));
  for (auto it = d.parametros.cbegin(); it != d.parametros.cend(); ++it) p.Query->ParamByName(it.key())->SetValue(it.value());

  p.DataSource = new TDataSource(dono);
  p.DataSource->Name = QStringLiteral("DataSourcePesq") + nome;
  p.DataSource->SetDataSet(p.Query);

  // The code edit starts detached and empty: nothing chosen.
  p.Edit = new TJvDBSearchEdit(dono);
  p.Edit->Name = QStringLiteral("Edit%1Pesq").arg(nome);
  p.Edit->SetDataField(d.chave);
  p.Edit->SearchOptions = d.inicioDoCodigo ? loCaseInsensitive | loPartialKey : loCaseInsensitive;
  p.Combo = new TJvDBSearchComboBox(dono);
  p.Combo->Name = QStringLiteral("Combo%1Pesq").arg(nome);
  p.Combo->SetDataSource(p.DataSource);
  p.Combo->SetDataField(d.mostrado);
  if (d.maiusculas) p.Combo->SetCharCase(ecUpperCase);

  // Keeping the pair in step changes its controls, whose events come back
  // here; that echo is not followed again (over an empty list it would never
  // end).
  auto ocupado = std::make_shared<bool>(false);
  auto umaVez = [ocupado](const std::function<void()>& sincroniza) {
    if (*ocupado) return;
    *ocupado = true;
    try {
      sincroniza();
    } catch (...) {
      *ocupado = false;
      throw;
    }
    *ocupado = false;
  };
  p.Edit->OnChange = [p, umaVez](TObject*) {
    umaVez([&] { FormBib->SincronizaEditPesquisa(p.Edit, p.Combo, p.DataSource); });
  };
  p.Combo->OnSelect = [p, umaVez](TObject*) {
    umaVez([&] { FormBib->SincronizaComboPesquisa(p.Edit, p.Combo, p.DataSource); });
  };
  if (DataModule1 && DataModule1->IBDatabase1->Connected()) {
    p.Query->Open();
    // The open list puts its first row in the combo; nothing is chosen yet.
    if (FormBib) FormBib->SincronizaEditPesquisa(p.Edit, p.Combo, p.DataSource);
  }
  return p;
}

QString ParPesquisa::Codigo() const { return Edit->DataSource() ? Edit->Text().trimmed() : QString(); }

void ParPesquisa::Limpa() const { Edit->SetText(QString()); }
