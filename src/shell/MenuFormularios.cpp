// The main menu's entries and the forms they open (read from the menu's
// table), and the registry of the forms' factories that each subsystem fills
// at start-up.
#include "shell/MenuFormularios.h"
#include "shell/MenuRetaguardaItens.h"
#include "rtl/SysUtils.h"
#include "vcl/Forms.h"
#include <QHash>

namespace {

// Function-local static, built on first use, so subsystems can register at start-up regardless of
// the order in which files are initialised.
QHash<QString, TFabricaFormulario>& registro() {
  static QHash<QString, TFabricaFormulario> r;
  return r;
}

// The rows of the menu's table that open a form, one per form.
std::vector<TEntradaMenuFormulario> criaTabela() {
  std::vector<TEntradaMenuFormulario> t;
  for (const TEntradaMenu& e : TabelaMenuRetaguarda()) {
    // A menu row yields one row per form it names, so a submenu gives none and an entry with two
    // forms gives two.
    if (e.Formulario) t.push_back({e.Nome, e.Formulario});
    if (e.OutroFormulario) t.push_back({e.Nome, e.OutroFormulario});
  }
  return t;
}

std::vector<TEntradaMenuFormulario>& tabela() {
  // Built once, on the first call; later changes to the menu table are not seen.
  static std::vector<TEntradaMenuFormulario> t = criaTabela();
  return t;
}

}  // namespace

const std::vector<TEntradaMenuFormulario>& TabelaMenuFormularios() { return tabela(); }

// QHash::insert replaces any factory already under the same class.
void RegistraFormulario(const QString& classe, TFabricaFormulario fabrica) { registro().insert(classe, std::move(fabrica)); }

// value() returns an empty std::function when the class is absent, which callers test with
// !fabrica.
TFabricaFormulario FabricaRegistrada(const QString& classe) { return registro().value(classe); }

QStringList ClassesRegistradas() {
  QStringList classes = registro().keys();
  classes.sort();
  return classes;
}

TForm* CriaFormulario(const QString& classe, TComponent* Owner) {
  const TFabricaFormulario fabrica = FabricaRegistrada(classe);
  if (!fabrica) throw Exception(QStringLiteral("Formulário não disponível: ") + classe);
  return fabrica(Owner);
}

TFabricaFormulario FabricaDoMenu(const QString& item, const QString& classe) {
  for (const auto& e : TabelaMenuFormularios()) {
    // Items match case-insensitively; classes below match exactly.
    if (item.compare(QLatin1String(e.Item), Qt::CaseInsensitive) != 0) continue;
    // With an empty classe, the first row of the item wins.
    if (!classe.isEmpty() && classe != QLatin1String(e.Classe)) continue;
    return FabricaRegistrada(QLatin1String(e.Classe));
  }
  return {};
}

bool EntradaMenuDisponivel(const QString& item) {
  bool achou = false;
  for (const auto& e : TabelaMenuFormularios()) {
    if (item.compare(QLatin1String(e.Item), Qt::CaseInsensitive) != 0) continue;
    achou = true;
    // One missing form is enough to report the entry unavailable; an item with no rows is also
    // false.
    if (!FabricaRegistrada(QLatin1String(e.Classe))) return false;
  }
  return achou;
}

TFabricaFormulario TrocaFabricaDoMenu(const QString& item, const QString& classe, TFabricaFormulario fabrica) {
  for (const auto& e : tabela()) {
    // Matches item and class exactly, unlike FabricaDoMenu; a class shared by two rows changes for
    // both.
    if (item == QLatin1String(e.Item) && classe == QLatin1String(e.Classe)) {
      TFabricaFormulario anterior = registro().take(classe);
      // An empty factory leaves the class unregistered, which disables its entries.
      if (fabrica) registro().insert(classe, std::move(fabrica));
      return anterior;
    }
  }
  throw Exception(QStringLiteral("Entrada de menu desconhecida: ") + item + QLatin1Char('/') + classe);
}
