#pragma once
// The one table that wires the main menu's entries to the forms they open:
// menu item name -> class name -> factory. An entry whose form does not
// exist yet has no factory: it stays visible but disabled. A unit that
// brings a form adds its factory to the table in MenuFormularios.cpp (one
// line: the #include and the Fabrica<TFormX> in its row).
#include "vcl/Forms.h"
#include <QString>
#include <functional>
#include <vector>

class TComponent;
class TForm;

using TFabricaFormulario = std::function<TForm*(TComponent* Owner)>;

struct TEntradaMenuFormulario {
  const char* Item;    // menu item name ("Vendedores")
  const char* Classe;  // form class it opens ("TFormVended")
  TFabricaFormulario Fabrica;  // empty while the form does not exist
};

// Creates a form of class T owned by Owner and completes its creation (a
// form that is visible at creation shows itself).
template <class T>
TFabricaFormulario Fabrica() {
  return [](TComponent* Owner) -> TForm* { return NewForm<T>(Owner); };
}

// Every row of the table, in menu order. Entries whose form depends on a
// parameter have one row per form.
const std::vector<TEntradaMenuFormulario>& TabelaMenuFormularios();

// The factory for an entry and class (the entry's only form when classe is
// empty); empty when the form does not exist.
TFabricaFormulario FabricaDoMenu(const QString& item, const QString& classe = QString());
// True when every form the entry may open exists.
bool EntradaMenuDisponivel(const QString& item);
// Replaces the factory of one row and returns the one it had (tests put a
// stand-in form behind an entry whose form does not exist yet, so that the
// entry's rules can be seen). Raises Exception for an unknown row.
TFabricaFormulario TrocaFabricaDoMenu(const QString& item, const QString& classe, TFabricaFormulario fabrica);
