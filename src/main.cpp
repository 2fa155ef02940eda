// K7 Retaguarda: program entry. Creates the main window, the session store
// and the data module, in this order; the data module's creation runs the
// whole start-up (configuration, connection, version check, session, login).
// The toolkit speaks and formats Brazilian Portuguese from the start.
// The message loop then shows the main window until it closes or the program
// is ended.
#include "RegistroFormularios.h"
#include "rtl/SysUtils.h"
#include "shared/UnitBibHelpers.h"
#include "shell/UnitBib.h"
#include "shell/UnitDataModule1.h"
#include "shell/UnitMenuRetaguarda.h"
#include "os/Paths.h"
#include "vcl/Forms.h"
#include "vcl/Idioma.h"
#include <QApplication>

namespace {

// The program ends: free every form and component the application owns
// while the Qt application still exists.
void LiberaComponentes() {
  while (Application->ComponentCount() > 0) delete Application->Components(Application->ComponentCount() - 1);
}

}  // namespace

int main(int argc, char** argv) {
  os::RestrictNewFileModes();
  QApplication app(argc, argv);
  IniciaToolkitEmPortugues();
  int resultado = 0;
  try {
    RegistraTodosOsFormularios();
    Application->SetTitle(QStringLiteral("K7 Retaguarda"));
    Application->SetHelpFile(QStringLiteral("K7.HLP"));
    // The report folder beside the program must exist before the first report.
    PreparaPastaRelatorios();
    Application->CreateForm(FormMenuRetaguarda);
    new TFormBib(Application);
    (new TDataModule1(Application))->AfterConstruction();
    resultado = Application->Run();
  } catch (const Exception& e) {
    Application->ShowException(e);
  } catch (...) {
    Application->ShowException(Exception());
  }
  LiberaComponentes();
  return resultado;
}
