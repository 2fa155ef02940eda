#pragma once
// A register of the catalogue opened the way the main menu opens it, typed
// into with real keys, and the committed rows as another connection sees
// them.
#include "session_fixture.h"
#include "SqlTeste.h"
#include "frames/FormCadastro.h"
#include "shared/SessaoHelpers.h"
#include "shell/MenuFormularios.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "Interacao.h"
#include <QPointer>
#include <QToolButton>

class CadastroCatalogo : public ::testing::Test {
protected:
  void SetUp() override { a.Conecta(); }
  void TearDown() override {
    delete f.data();
    Application->ProcessMessages();
    LimpaSessaoHelpers();
  }

  // Opens the form of a menu entry (the entry's class named).
  template <class T = TFormCadastro>
  T* Abre(const QString& item, const QString& classe) {
    const TFabricaFormulario fabrica = FabricaDoMenu(item, classe);
    EXPECT_TRUE(fabrica) << item.toStdString();
    if (!fabrica) return nullptr;
    f = dynamic_cast<TFormCadastro*>(fabrica(Application));
    EXPECT_TRUE(f) << classe.toStdString();
    ShowAndActivate(f);
    return dynamic_cast<T*>(f.data());
  }

  // The committed rows: columns joined by '|', texts trimmed.
  QStringList Linhas(const QString& sql) {
    QStringList r;
    for (QStringList campos : LinhasConfirmadas(a.Banco(), sql)) {
      for (QString& c : campos) c = c.trimmed();
      r << campos.join(QLatin1Char('|'));
    }
    return r;
  }
  QString Linha(const QString& sql) {
    const QStringList r = Linhas(sql);
    return r.isEmpty() ? QString() : r.first();
  }
  qint64 Gerador(const QString& nome) {
    return Linha(QStringLiteral("select gen_id(%1, 0) from rdb$database").arg(nome)).toLongLong();
  }

  QWidget* Controle(const QString& nome) {
    auto* c = dynamic_cast<QWidget*>(f->FindComponent(nome));
    EXPECT_TRUE(c) << nome.toStdString();
    return c;
  }
  TDataSetState Estado() const { return f->IBDataSet1->State(); }
  QString Campo(const QString& nome) const { return f->IBDataSet1->FieldByName(nome)->AsString().trimmed(); }

  AmbienteSessao a;
  QPointer<TFormCadastro> f;
};
