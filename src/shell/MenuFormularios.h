#pragma once
// The main menu's entries and the forms they open (menu item name -> class
// name, from the menu's table in shell/MenuRetaguardaItens.cpp), and the
// registry of form factories (class name -> factory). The shell knows no subsystem's forms: each
// subsystem registers its own from its RegistroFormularios.cpp, which
// main.cpp calls once at start-up. An entry whose form is not registered
// stays visible but disabled.
#include "vcl/Forms.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TComponent;
class TForm;

using TFabricaFormulario = std::function<TForm*(TComponent* Owner)>;

struct TEntradaMenuFormulario {
  const char* Item;    // menu item name ("Vendedores")
  const char* Classe;  // form class it opens ("TFormVended")
};

// Creates a form of class T owned by Owner and completes its creation (a
// form that is visible at creation shows itself).
template <class T>
TFabricaFormulario Fabrica() {
  return [](TComponent* Owner) -> TForm* { return NewForm<T>(Owner); };
}

// Registers the factory of a form class, replacing an earlier one:
//   RegistraFormulario(QStringLiteral("TFormTabTam"), Fabrica<TFormTabTam>());
void RegistraFormulario(const QString& classe, TFabricaFormulario fabrica);
// The registered factory of a class; empty when there is none.
TFabricaFormulario FabricaRegistrada(const QString& classe);
// The registered classes, sorted.
QStringList ClassesRegistradas();
// A new form of a registered class; raises Exception for a class that is not.
TForm* CriaFormulario(const QString& classe, TComponent* Owner);

// Every entry that opens a form, in menu order. Entries whose form depends on
// a parameter have one row per form.
const std::vector<TEntradaMenuFormulario>& TabelaMenuFormularios();

// The factory for an entry and class (the entry's only form when classe is
// empty); empty when the form does not exist.
TFabricaFormulario FabricaDoMenu(const QString& item, const QString& classe = QString());
// True when every form the entry may open exists.
bool EntradaMenuDisponivel(const QString& item);
// Replaces the registered factory of one row's class (an empty one removes
// it) and returns the one it had (tests put a
// stand-in form behind an entry whose form does not exist yet, so that the
// entry's rules can be seen). Raises Exception for an unknown row.
TFabricaFormulario TrocaFabricaDoMenu(const QString& item, const QString& classe, TFabricaFormulario fabrica);
