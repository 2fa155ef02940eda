#pragma once
// Shared by the window layer's own sources; not for the program's code.
#include "vcl/Controls.h"
#include <QString>
class QWidget;
class QKeyEvent;
class TForm;
class TControl;

namespace vcl_internal {
// The rows a grid always has room for below its heading.
constexpr int kLinhasMinimasDaGrade = 5;
// Installs, once, the application-wide event filter (message hooks, key
// events of forms and controls) and the focus tracking.
void EnsureHook();
// The form a widget lies on (its window, when that is a form).
TForm* FormOfWidget(const QWidget* w);
// Every form alive, in creation order.
void RegisterForm(TForm* f);
void UnregisterForm(TForm* f);
const QList<TForm*>& AllForms();
// The window a dialog opened now belongs to: the modal window in its run,
// the active window, or else a shown window that stays on top (which would
// otherwise hide the dialog); null when there is none. `dialogo` itself is
// never the answer.
QWidget* JanelaDeOrigem(const QWidget* dialogo);
// A text in the case an edit or combo box keeps its text in.
QString ApplyCharCase(const QString& s, TEditCharCase c);
}  // namespace vcl_internal
