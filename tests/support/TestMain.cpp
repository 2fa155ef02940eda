// Every test program runs with a QApplication (headless under ctest), whose
// toolkit dialogs and menus speak Portuguese as the program's do.
#include "RegistroFormularios.h"
#include "TestDatabase.h"
#include "vcl/Forms.h"
#include "vcl/Idioma.h"
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  IniciaToolkitEmPortugues();
  RegistraTodosOsFormularios();
  ::testing::InitGoogleTest(&argc, argv);
  const int r = RUN_ALL_TESTS();
  TestDatabase::DropShared();  // before the application goes
  return r;
}
