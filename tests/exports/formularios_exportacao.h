#pragma once
// The export forms as the user drives them, on a copy of the template holding
// the exports' fixture (committed), with the session of a logged-in user.
#include "login_fixture.h"
#include "ScriptedDialogs.h"
#include "fixture_exportacoes.h"
#include "os/Paths.h"
#include "vcl/StdCtrls.h"
#include "Interacao.h"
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
  static QByteArray Conteudo(const QString& caminhoWindows) {
    QFile f(os::LocalPath(caminhoWindows));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  static bool Existe(const QString& caminhoWindows) { return QFile::exists(os::LocalPath(caminhoWindows)); }

  AmbienteLogin l;
  ScriptedDialogs dialogos;
  QDate hoje;
};
