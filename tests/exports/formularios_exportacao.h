#pragma once
// The export forms as the user drives them, on a copy of the template holding
// the exports' fixture (committed), with the session of a logged-in user.
#include "login_fixture.h"
#include "ScriptedDialogs.h"
#include "fixture_exportacoes.h"
#include "os/Paths.h"
#include "vcl/StdCtrls.h"
#include <QAbstractButton>
#include <QFile>

class FormulariosExportacao : public ::testing::Test {
protected:
  // The fixture counted back from the server's date, which also becomes the system date.
  void Prepara() {
    SqlTeste s(l.a.Banco().Connect());
    hoje = QDate::fromString(s.Hoje(), QStringLiteral("yyyy-MM-dd"));
    exportacoes::PreencheExportacoes(s, hoje);
    s.Transacao()->Commit();
    l.RecarregaParametros();
    FormBib->DataSistema = hoje.toString(QStringLiteral("dd/MM/yy"));
  }
  void TearDown() override { LiberaFormularios(); }
  // Types into a control as the user does: focus, the old text selected, key by key.
  static void Digita(QWidget* c, const QString& texto) {
    if (auto* f = dynamic_cast<TForm*>(c->window())) ShowAndActivate(f);
    c->setFocus(Qt::MouseFocusReason);
    if (auto* e = dynamic_cast<TCustomEdit*>(c)) e->SelectAll();
    TypeText(texto);
  }
  // A click on a button: the focus moves to it, then it is pressed.
  static void Clica(QAbstractButton* b) {
    if (auto* f = dynamic_cast<TForm*>(b->window())) ShowAndActivate(f);
    b->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    b->click();
  }
  static QByteArray Conteudo(const QString& caminhoWindows) {
    QFile f(os::LocalPath(caminhoWindows));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  static bool Existe(const QString& caminhoWindows) { return QFile::exists(os::LocalPath(caminhoWindows)); }

  AmbienteLogin l;
  ScriptedDialogs dialogos;
  QDate hoje;
};
