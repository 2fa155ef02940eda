#include "shell/Unitgeral.h"

#include "rtl/SysUtils.h"
#include "schema/PassosAtualizacao.h"
#include "shell/MenuFormularios.h"
#include "shared/UnitBibHelpers.h"
#include "shell/UnitBib.h"
#include "shell/UnitMenuRetaguarda.h"
#include "vcl/Forms.h"

namespace {

// The version check proper; the main window's VerificaVersao runs it, and so
// does the bridge when there is no main window (a start-up without one).
void atualizaVersaoBanco() {
  // The upgrade window belongs to a folder above the shell (it opens the
  // import windows): it is reached through the form registry.
  CriaFormulario(QStringLiteral("TFormAtualizaVersao"), Application)->ShowModal();
  if (ComparaVersoes(FormBib->VersaoBd, FormBib->VersaoBdRequerida) == 0) {
    Mensagem(QStringLiteral("Banco de Dados Atualizado OK!"), 64);
  } else {
    Mensagem(QStringLiteral("Não foi possível atualizar a versão do banco de dados!"), 16);
    EncerraInicio();
  }
}

void verificaVersao() {
  const int c = ComparaVersoes(FormBib->VersaoBd, FormBib->VersaoBdRequerida);
  if (c > 0) {
    // This copy of the program is older than the database: it must not work
    // on it. The program-update window fetches the new version; whatever
    // the user does there, the program ends when it closes.
    Mensagem(QStringLiteral("Programa Desatualizado, baixe nova versão!"), 16);
    CriaFormulario(QStringLiteral("TFormAtualizaK7"), Application)->ShowModal();
    EncerraInicio();
  } else if (c < 0) {
    if (FormMenuRetaguarda) FormMenuRetaguarda->AtualizaVersaoBanco();
    else atualizaVersaoBanco();
  }
}

}  // namespace

void DefineVersoes() {
  FormBib->VersaoPrograma = QStringLiteral(K7_VERSAO_PROGRAMA);
  FormBib->VersaoBdRequerida = VersaoBdRequerida;
}

void EscondeJanelaPrincipal() {
  if (FormMenuRetaguarda) FormMenuRetaguarda->SetVisible(false);
}

void HabilitaJanelaPrincipal() {
  if (FormMenuRetaguarda) FormMenuRetaguarda->SetEnabled(true);
}

void PreparaJanelaPrincipal() {
  if (FormMenuRetaguarda) FormMenuRetaguarda->PreparaJanelaPrincipal();
}

void VerificaVersao() {
  if (FormMenuRetaguarda) FormMenuRetaguarda->VerificaVersao();
  else verificaVersao();
}

void TFormMenuRetaguarda::VerificaVersao() { verificaVersao(); }

void TFormMenuRetaguarda::AtualizaVersaoBanco() { atualizaVersaoBanco(); }

int ComparaVersoes(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseSensitive); }

void EncerraInicio() {
  Application->Terminate();
  Abort();
}
