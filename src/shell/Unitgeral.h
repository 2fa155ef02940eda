#pragma once
// Bridge functions through which the session store's start-up reaches the
// main window, the login and the schema upgrade without depending on their
// units. The login's own entry, MostraLogin(), is declared in
// UnitValidaUsuario.h.
#include <QString>

// Sets the program's version and the database version it requires.
void DefineVersoes();
// Hides / enables the main window (FormMenuRetaguarda).
void EscondeJanelaPrincipal();
void HabilitaJanelaPrincipal();
// The main window's post-login set-up.
void PreparaJanelaPrincipal();
// Compares the database's version with the required one: an older database
// is upgraded through the modal upgrade form, a newer one
// ends the program (both through the main window's VerificaVersao).
void VerificaVersao();

// Versions compared as texts, character by character (so version texts keep
// fields of fixed width): <0, 0 or >0 as a is smaller, equal or greater.
int ComparaVersoes(const QString& a, const QString& b);

// Ends the program during start-up: asks the application to terminate and
// leaves the start-up sequence (raises EAbort, which the data module's
// creation handler absorbs, so nothing further of start-up runs).
[[noreturn]] void EncerraInicio();
