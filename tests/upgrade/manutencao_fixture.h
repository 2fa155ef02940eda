#pragma once
// The world of the maintenance windows: the logged-in session of the menu's
// tests on the test's own database, a supervisor "CHEFE" who signs when
// asked, and rows read as another station sees them (committed only).
#include "login_fixture.h"
#include "SqlTeste.h"
#include "shell/UnitValidaSupervisor.h"
#include "vcl/Buttons.h"
#include "Interacao.h"

class Manutencao : public ::testing::Test {
protected:
  void SetUp() override {
    l.Sql(SqlUsuario(QStringLiteral("CHEFE"), QStringLiteral("XYZ9"), QStringLiteral("supervisor = 'S'")));
    FormBib->Sigla = QStringLiteral("MARIA");
  }
  // Rows of a select, committed work only, columns joined by '|'.
  QStringList Linhas(const QString& sql) {
    QStringList r;
    for (const QStringList& linha : LinhasConfirmadas(l.a.Banco(), sql)) {
      QStringList c;
      for (const QString& v : linha) c << v.trimmed();
      r << c.join(QLatin1Char('|'));
    }
    return r;
  }
  QString Valor(const QString& sql) { return Linhas(sql).value(0); }
  // The question answered Yes and the supervisor signing.
  void Autoriza() {
    l.a.dialogos.Answer(QStringLiteral("Você tem certeza ABSOLUTA do que está fazendo?"), IDYES);
    l.a.dialogos.OnModal(QStringLiteral("TFormValidaSupervisor"), [](TForm& f) {
      Digita(static_cast<TFormValidaSupervisor&>(f), QStringLiteral("CHEFE"), QStringLiteral("XYZ9"));
    });
  }
  // The operation texts logged by supervisors' signatures.
  QStringList OperacoesLogadas() {
    QStringList r;
    for (const QString& linha : l.LinhasLog()) r << linha.section(QLatin1Char('|'), 4, 5).remove(QLatin1Char('|'));
    return r;
  }

  AmbienteLogin l;
};

// The three refusals of a guarded operation, each leaving the database as it
// was: the question answered No, the supervisor's form cancelled.
enum class Recusa { Pergunta, Supervisor };
inline void PreparaRecusa(ScriptedDialogs& d, Recusa r) {
  if (r == Recusa::Pergunta) {
    d.Answer(QStringLiteral("Você tem certeza ABSOLUTA do que está fazendo?"), IDNO);
  } else {
    d.Answer(QStringLiteral("Você tem certeza ABSOLUTA do que está fazendo?"), IDYES);
    d.OnModal(QStringLiteral("TFormValidaSupervisor"),
              [](TForm& f) { ClicaBotao(static_cast<TFormValidaSupervisor&>(f).BitBtnCancelar); });
  }
}
