#pragma once
// One run of a cash report button: busy cursor and the button disabled while
// it runs; the rows are read before the report file is touched, then the page
// is written and shown. Any error closes the file, restores the cursor and
// the button, and is raised again for the error box; the viewer opens only
// for a page written whole.
#include "shared/UnitBibHelpers.h"
#include <QDate>
#include <functional>

class TForm;
class TControl;

void ExecutaRelatorioCaixa(TForm* janela, TControl* botao, const QString& nome, const std::function<void()>& consulta,
                           const std::function<void(const TArquivo&)>& escreve);

// A period date as typed: blank (or the empty mask) is an invalid date, which
// the queries pass as NULL; any other text that is not a date raises
// EConvertError.
QDate DataDoFiltro(const QString& texto);
