/*
 * Message boxes, modal form runs and file choices all go through the installed dialog host, which
 * falls back to a built-in Qt host when none is installed. The Qt host builds a QMessageBox from
 * the style flags: the low four bits pick the buttons, the next four the icon, and bits 8 to 11
 * the index of the default button. It runs a form modally in a local event loop that the form
 * wakes, and turns the pipe-separated filter into a QFileDialog. TOpenDialog copies its fields
 * into a request and copies them back only when a file was chosen.
 */
#include "vcl/Dialogs.h"

#include "vcl/Forms.h"
#include "vcl/Idioma.h"
#include "vcl/Internal.h"
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace {
TGuiDialogHost guiHost;
// Null means the GUI host is in use.
TDialogHost* currentHost = nullptr;

// Every dialog is made a child of the window active when it opens, so that
// the window manager stacks it in front of that window (a dialog without a
// parent belongs to the program's hidden leader window, below every window
// that stays on top).
QWidget* janelaDoDialogo() { return vcl_internal::JanelaDeOrigem(nullptr); }
bool ficaNoTopo(const QWidget* janela) { return janela && (janela->windowFlags() & Qt::WindowStaysOnTopHint); }
}  // namespace

TDialogHost* DialogHost() { return currentHost ? currentHost : &guiHost; }

TDialogHost* SetDialogHost(TDialogHost* host) {
  TDialogHost* prev = DialogHost();
  currentHost = host;
  // The GUI host is returned as nullptr, so handing the result back to SetDialogHost restores
  // whatever was there before. For example, installing a test host over the GUI host returns
  // nullptr, and SetDialogHost(nullptr) later brings the GUI host back.
  return prev == &guiHost ? nullptr : prev;
}

QList<int> MessageBoxAnswers(int flags) {
  // Any value of the low four bits not listed here gives a single OK button.
  switch (flags & 0xF) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
  }
}

int MessageBoxDefaultAnswer(int flags) {
  const QList<int> answers = MessageBoxAnswers(flags);
  const int index = (flags >> 8) & 0xF;
  // An index past the end falls back to the first answer. With a yes/no set, 1 in bits 8 to 11
  // gives IDNO, while 3 there gives IDYES.
  return index < answers.size() ? answers.at(index) : answers.first();
}

int TGuiDialogHost::MessageBox(const QString& text, const QString& caption, int flags) {
  // On the heap: a window freed during the run takes its child box along.
  QPointer<QMessageBox> caixa = new QMessageBox(janelaDoDialogo());
  QMessageBox& box = *caixa;
  box.setWindowTitle(caption);
  box.setText(text);
  switch (flags & 0xF0) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
  }
  box.setWindowModality(Qt::ApplicationModal);
  struct Btn {
    int answer;
    QString text;
    QMessageBox::ButtonRole role;
  };
  static const QList<Btn> known = {
      {IDOK, QStringLiteral("OK"), QMessageBox::AcceptRole},
      {IDCANCEL, QStringLiteral("Cancelar"), QMessageBox::RejectRole},
      {IDABORT, QStringLiteral("Anular"), QMessageBox::RejectRole},
      {IDRETRY, QStringLiteral("Repetir"), QMessageBox::AcceptRole},
      {IDIGNORE, QStringLiteral("Ignorar"), QMessageBox::AcceptRole},
      {IDYES, QStringLiteral("Sim"), QMessageBox::YesRole},
      {IDNO, QStringLiteral("Não"), QMessageBox::NoRole},
  };
  // Maps each added push button back to its answer, so that clickedButton() can be translated
  // after the run.
  QHash<QAbstractButton*, int> answerOf;
  const int def = MessageBoxDefaultAnswer(flags);
  for (int a : MessageBoxAnswers(flags)) {
    for (const Btn& b : known) {
      if (b.answer != a) continue;
      QPushButton* pb = box.addButton(b.text, b.role);
      answerOf.insert(pb, a);
      if (a == def) box.setDefaultButton(pb);
      // Escape gives Cancel when that button exists, or OK when it is the only button. A yes/no
      // box or an abort/retry/ignore box gets no escape button.
      if (a == IDCANCEL || (a == IDOK && MessageBoxAnswers(flags).size() == 1)) box.setEscapeButton(pb);
    }
  }
  // Above the program's stay-on-top forms, as the box must never hide
  // behind them; a title and a close button, nothing to minimise or maximise.
  box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                     Qt::WindowStaysOnTopHint);
  box.exec();
  // The box was freed along with its parent during the run.
  if (!caixa) return IDCANCEL;
  auto it = answerOf.constFind(box.clickedButton());
  // A box closed without a button mapped in answerOf counts as Cancel.
  const int resposta = it != answerOf.constEnd() ? it.value() : IDCANCEL;
  delete caixa.data();
  return resposta;
}

void TGuiDialogHost::RunModal(TForm& form) {
  QEventLoop loop;
  QPointer<TForm> guard(&form);
  // The waker only stops the current loop pass. The loop is entered again until ModalRunEnded
  // agrees, because OnCloseQuery or OnClose can refuse and keep the form open.
  form.SetModalWaker([&loop] { loop.quit(); });
  form.ShowAsModalWindow();
  while (guard && !guard->ModalRunEnded()) loop.exec(QEventLoop::DialogExec);
  // If the form was freed during the run, the waker is not touched.
  if (guard) guard->SetModalWaker(nullptr);
}

namespace {
QString qtFilter(const QString& filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    out << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
  }
  return out.join(QStringLiteral(";;"));
}
}  // namespace

bool TGuiDialogHost::ChooseFile(TFileDialogRequest& r) {
  const QString filter = qtFilter(r.filter);
  const QStringList filters = filter.split(QStringLiteral(";;"));
  // filterIndex is 1-based. Zero or a value past the number of filters selects no filter.
  QString selected = (r.filterIndex >= 1 && r.filterIndex <= filters.size()) ? filters[r.filterIndex - 1] : QString();
  QString start = r.initialDir;
  // A relative proposed name is joined to the initial directory. An absolute name replaces the
  // directory.
  if (!r.fileName.isEmpty()) start = QFileInfo(r.fileName).isAbsolute() ? r.fileName : start + QLatin1Char('/') + r.fileName;
  // The toolkit's own dialog, not the desktop's: a dialog of another process
  // cannot be kept in front of a window that stays on top.
  QWidget* janela = janelaDoDialogo();
  QPointer<QFileDialog> dialogo = new QFileDialog(janela, r.title, start, filter);
  dialogo->setOption(QFileDialog::DontUseNativeDialog);
  ListaNaLocalidadeDoPrograma(dialogo);
  dialogo->setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialogo->setFileMode(r.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (!selected.isEmpty()) dialogo->selectNameFilter(selected);
  if (ficaNoTopo(janela)) dialogo->setWindowFlag(Qt::WindowStaysOnTopHint);
  const bool aceito = dialogo->exec() == QDialog::Accepted;
  // The dialog was freed with its parent window during exec.
  if (!dialogo) return false;
  QString chosen = aceito ? dialogo->selectedFiles().value(0) : QString();
  selected = dialogo->selectedNameFilter();
  delete dialogo.data();
  if (chosen.isEmpty()) return false;
  // The default extension is added only when the chosen name has no suffix, so "notas" with "txt"
  // becomes "notas.txt".
  if (!r.defaultExt.isEmpty() && QFileInfo(chosen).suffix().isEmpty()) chosen += QLatin1Char('.') + r.defaultExt;
  r.fileName = chosen;
  const int idx = static_cast<int>(filters.indexOf(selected));
  // The filter the user ended on is stored back as a 1-based index. It stays unchanged if that
  // filter is not in the list.
  if (idx >= 0) r.filterIndex = idx + 1;
  return true;
}

int MessageBox(const QString& text, const QString& caption, int flags) {
  return DialogHost()->MessageBox(text, caption, flags);
}

// Goes through Application, so the caption is the application's title.
void ShowMessage(const QString& text) { Application->MessageBox(text, Application->Title(), MB_OK); }

bool TOpenDialog::Execute() {
  TFileDialogRequest r;
  r.save = save_;
  r.title = Title;
  r.filter = Filter;
  r.filterIndex = FilterIndex;
  r.initialDir = InitialDir;
  r.defaultExt = DefaultExt;
  r.fileName = FileName;
  // On cancel, FileName and FilterIndex keep their earlier values.
  if (!DialogHost()->ChooseFile(r)) return false;
  FileName = r.fileName;
  FilterIndex = r.filterIndex;
  return true;
}
