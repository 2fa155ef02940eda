#pragma once
// The dialog host: every message box, every modal form run and every file
// choice of the program goes through the one installed host. The program
// uses the GUI host (Qt dialogs); tests install a scripted host that records
// the boxes, answers them from a queue and drives modal forms.
#include "vcl/Controls.h"
#include <QStringList>

class TForm;

struct TFileDialogRequest {
  bool save = false;
  QString title;
  QString filter;  // "Texto|*.txt|Todos|*.*"
  int filterIndex = 1;
  QString initialDir;
  QString defaultExt;
  QString fileName;  // in: the proposed name; out: the chosen file
};

class TDialogHost {
public:
  virtual ~TDialogHost() = default;
  // Shows a box with the Windows style flags and returns IDOK, IDYES...
  virtual int MessageBox(const QString& text, const QString& caption, int flags) = 0;
  // Runs a form modally: returns when form.ModalRunEnded() is true.
  virtual void RunModal(TForm& form) = 0;
  // Asks for a file; true when one was chosen (request.fileName).
  virtual bool ChooseFile(TFileDialogRequest& request) = 0;
};

// The host in use (the GUI host unless one was installed).
TDialogHost* DialogHost();
// Installs a host (nullptr: back to the GUI host); returns the one replaced.
TDialogHost* SetDialogHost(TDialogHost* host);

// Qt dialogs: a QMessageBox with the buttons, icon and default button of the
// flags, kept above the program's stay-on-top forms; a local event loop for
// modal forms; QFileDialog for files.
class TGuiDialogHost : public TDialogHost {
public:
  int MessageBox(const QString& text, const QString& caption, int flags) override;
  void RunModal(TForm& form) override;
  bool ChooseFile(TFileDialogRequest& request) override;
};

// The buttons a message box of these flags offers, as answers (IDOK...), and
// the answer its default button gives.
QList<int> MessageBoxAnswers(int flags);
int MessageBoxDefaultAnswer(int flags);

// A message box through the host.
int MessageBox(const QString& text, const QString& caption, int flags);
// A plain notice captioned with the application's title.
void ShowMessage(const QString& text);

class TOpenDialog : public TComponent {
public:
  explicit TOpenDialog(TComponent* owner) : TComponent(owner) {}
  QString ClassName() const override { return QStringLiteral("TOpenDialog"); }
  // True when the user chose a file (then in FileName).
  bool Execute();
  QString FileName;
  QString Filter;
  int FilterIndex = 1;
  QString InitialDir;
  QString DefaultExt;
  QString Title;

protected:
  bool save_ = false;
};

class TSaveDialog : public TOpenDialog {
public:
  explicit TSaveDialog(TComponent* owner) : TOpenDialog(owner) { save_ = true; }
  QString ClassName() const override { return QStringLiteral("TSaveDialog"); }
};
