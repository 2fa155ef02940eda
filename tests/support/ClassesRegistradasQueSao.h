#pragma once
// The registered forms of one type (the report forms, the posting windows),
// found as the menu creates them: a walk over them takes a new form by its
// registration alone, without a row of its own. A form that greets with a
// message as it is created is let through (the scripted boxes shown so far
// are cleared).
#include "ScriptedDialogs.h"
#include "session_fixture.h"
#include "shell/MenuFormularios.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include <QStringList>

template <class T>
QStringList ClassesRegistradasQueSao() {
  auto* dialogos = dynamic_cast<ScriptedDialogs*>(DialogHost());
  const bool inesperadas = dialogos && dialogos->AllowUnexpected;
  if (dialogos) dialogos->AllowUnexpected = true;
  QStringList classes;
  for (const QString& classe : ClassesRegistradas()) {
    TForm* f = CriaFormulario(classe, Application);
    if (dynamic_cast<T*>(f)) classes << classe;
    delete f;
  }
  LiberaFormularios();
  if (dialogos) {
    dialogos->Clear();
    dialogos->AllowUnexpected = inesperadas;
  }
  return classes;
}
