#pragma once
// Registers this folder's forms in the menu's form registry; main.cpp calls
// it once at start-up.
#include <QStringList>

void RegistraFormulariosStock();

// The stock posting windows among them (each a TJanelaPostagem of
// stock/JanelaPostagem.h), in the order registered: the tests of the branch
// and quantity rules walk these. A new posting window is registered with
// RegistraPostagem in RegistroFormularios.cpp, which puts it here too.
const QStringList& JanelasPostagem();
