#include "ApagaFormularios.h"
#include "vcl/Forms.h"

void ApagaFormularios(const std::function<bool(TForm*)>& escolhe) {
  // From the last: deleting a form takes it out of the screen's list.
  for (int i = Screen->FormCount() - 1; i >= 0; --i)
    if (i < Screen->FormCount() && escolhe(Screen->Forms(i))) delete Screen->Forms(i);
}

void ApagaFormularios(const QStringList& classes) {
  ApagaFormularios([&classes](TForm* f) { return classes.contains(f->ClassName()); });
}
