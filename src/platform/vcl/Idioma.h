#pragma once
// The toolkit speaks Brazilian Portuguese from the program's start, whatever
// the machine's language: what it lays out (dates, sizes, the calendar's
// months and days, the file types of the file dialog) in the Brazilian
// locale, and what it shows (the file dialog, standard buttons, a field's
// context menu) from its own translation, with the few words that
// translation lacks.
#include <QString>

class QFileDialog;

// Start-up work, once the Qt application exists and before any window: the
// locale and the translations (main.cpp and the tests' main call it).
void IniciaToolkitEmPortugues();

// Loads the toolkit's own translation from `pasta` (empty: where the toolkit
// keeps its translations). Without it the program goes on in the toolkit's
// English, with a note on the error output, and this answers false.
bool CarregaTraducaoDoToolkit(const QString& pasta = {});

// The file dialog lays its files' sizes and dates out in the machine's
// locale, not in the program's: its list is shown through the program's.
void ListaNaLocalidadeDoPrograma(QFileDialog* dialogo);
