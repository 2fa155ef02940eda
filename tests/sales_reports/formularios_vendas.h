#pragma once
// The sales report forms as the user drives them: the program's session on
// a database of its own holding the sales fixture (committed), the system
// date on the last day of the period, the pages compared with the expected
// files of tests/sales_reports/esperado.
#include "ApagaFormularios.h"
#include "login_fixture.h"
#include "PaginaEsperada.h"
#include "ScriptedDialogs.h"
#include "fixture_vendas.h"
#include "vcl/StdCtrls.h"
#include "Interacao.h"
#include <QFile>
#include <QApplication>
#include <QMouseEvent>

namespace vendas {

class FormulariosVendas : public ::testing::Test {
protected:
  void SetUp() override {
    {
      SqlTeste s(l.a.Banco().Connect());
      PreencheVendas(s);
      s.Transacao()->Commit();
    }
    l.RecarregaParametros();
    FormBib->DataSistema = periodoFim;
    FormBib->ComandoVisualHtml = QStringLiteral("B");
  }
  void TearDown() override {
    LiberaFormularios();
    ApagaFormularios([](TForm* f) { return f != FormMenuRetaguarda; });
    FormBib->FilialUsuario.clear();
    FormBib->Empresa = 0;
    FormBib->FiliaisEmpresa.clear();
  }

  QString Pagina(const QString& nome) const { return l.ProgramDir() + QStringLiteral("/html/") + nome + QStringLiteral(".htm"); }
  ::testing::AssertionResult IgualEsperada(const QString& relatorio, const QString& esperado) {
    return PaginaIgualEsperada(Pagina(relatorio), QStringLiteral("tests/sales_reports/esperado/") + esperado);
  }
  // Shows the form as the menu does, so that focus and clicks reach it.
  template <class F>
  F* Abre() {
    F* f = NewForm<F>(Application);
    ShowAndActivate(f);
    return f;
  }

  AmbienteLogin l;
  ScriptedDialogs dialogos;
};

}  // namespace vendas
