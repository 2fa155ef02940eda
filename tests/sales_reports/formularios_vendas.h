#pragma once
// The sales report forms as the user drives them: the program's session on
// a database of its own holding the sales fixture (committed), the system
// date on the last day of the period, the pages compared with the expected
// files of tests/sales_reports/esperado.
#include "login_fixture.h"
#include "PaginaEsperada.h"
#include "ScriptedDialogs.h"
#include "fixture_vendas.h"
#include "vcl/StdCtrls.h"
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
    for (int i = Screen->FormCount() - 1; i >= 0; --i)
      if (Screen->Forms(i) != FormMenuRetaguarda) Screen->Forms(i)->Close();
    LiberaFormularios();
    FormBib->FilialUsuario.clear();
    FormBib->Empresa = 0;
    FormBib->FiliaisEmpresa.clear();
  }

  QString Pagina(const QString& nome) const { return l.ProgramDir() + QStringLiteral("/html/") + nome + QStringLiteral(".htm"); }
  ::testing::AssertionResult IgualEsperada(const QString& relatorio, const QString& esperado) {
    return PaginaIgualEsperada(Pagina(relatorio), QStringLiteral("tests/sales_reports/esperado/") + esperado);
  }
  // Types a text into an edit as the user does: focus, select all, keys
  // (an empty text: the selection deleted).
  static void Digita(TCustomEdit* edit, const QString& texto) {
    edit->SetFocus();
    edit->SelectAll();
    if (texto.isEmpty())
      PressKey(VK_DELETE);
    else
      TypeText(texto);
  }
  // A mouse click (which moves the focus, as the user's does).
  static void Clica(QWidget* w) {
    const QPointF centro = QRectF(w->rect()).center();
    const QPointF global = w->mapToGlobal(centro);
    QMouseEvent press(QEvent::MouseButtonPress, centro, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, centro, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
    LiberaFormularios();
  }
  // A mouse click on a check box's square (the middle of a wide box with a
  // short caption is past its text, where a click does nothing).
  static void ClicaCaixa(QWidget* w) {
    const QPointF ponto(6, w->height() / 2.0);
    const QPointF global = w->mapToGlobal(ponto);
    QMouseEvent press(QEvent::MouseButtonPress, ponto, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, ponto, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
    LiberaFormularios();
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
