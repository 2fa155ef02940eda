#pragma once
// The configuration-file chooser: lists the workstation configuration files
// "K7-<name>.ini" of the current directory by name and leaves the chosen
// file's path in FormBib->ArquivoIni (empty when the user leaves).
#include "shell/UnitBase.h"

class TListBox;
class TButton;

class TFormSelecionaIni : public TFormBase {
public:
  explicit TFormSelecionaIni(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormSelecionaIni"); }

  TListBox* ListBox1;
  TButton* Button1;  // "Selecionar"
  TButton* Button2;  // "Sair"

  // Its own creation handler, in place of the base form's.
  void FormBaseCreate(TObject* Sender) override;
  void Button1Click(TObject* Sender);
  void Button2Click(TObject* Sender);
  void ListBox1KeyPress(TObject* Sender, QChar& Key);
  void ListBox1DblClick(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action) override;
};

// The names the chooser lists: the configuration files "K7-*.ini" of a
// folder, without "K7-" and ".ini". Entries that are neither plain files nor
// folders (devices, sockets, broken links) are left out.
QStringList ArquivosIniDaPasta(const QString& pasta);
