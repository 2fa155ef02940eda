// The branch rule of the report forms, over every report form registered:
// where the branch starts, what a user bound to a branch and a user bound to
// a company group may ask for.
#include "login_fixture.h"
#include "Interacao.h"
#include "ScriptedDialogs.h"
#include "frames/FormGrafico.h"
#include "jvcl/JvValidateEdit.h"
#include "shell/MenuFormularios.h"
#include "vcl/Buttons.h"
#include <QFile>
#include <QPointer>
#include <map>

namespace {

// Where the branch edit starts for a user bound to nothing.
enum class Inicio { Estacao, Vazia };

class FilialRelatorios : public ::testing::Test {
protected:
  void TearDown() override {
    FormBib->FilialUsuario.clear();
    FormBib->Empresa = 0;
    FormBib->FiliaisEmpresa.clear();
    LiberaFormularios();
  }
  // The report forms among the registered ones, created as the menu creates them.
  std::map<QString, QPointer<TFormRelatorio>> Relatorios() {
    std::map<QString, QPointer<TFormRelatorio>> r;
    for (const QString& classe : ClassesRegistradas()) {
      TForm* f = CriaFormulario(classe, Application);
      if (auto* rel = dynamic_cast<TFormRelatorio*>(f))
        r[classe] = rel;
      else
        delete f;
    }
    return r;
  }
  static void Fecha(std::map<QString, QPointer<TFormRelatorio>>& forms) {
    for (auto& [classe, f] : forms) delete f.data();
    LiberaFormularios();
  }
  AmbienteLogin l;
  ScriptedDialogs dialogos;
};

TEST_F(FilialRelatorios, ListaDosFormularios) {
  auto forms = Relatorios();
  for (auto& [classe, f] : forms)
    std::printf("%s %s %s\n", qPrintable(classe), f->EditFilial ? "FILIAL" : "-",
                f->EditFilial ? (f->EditFilial->Text().isEmpty() ? "vazia" : "estacao") : "");
  Fecha(forms);
}

}  // namespace
