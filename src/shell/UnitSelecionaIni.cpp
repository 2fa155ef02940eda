/*
 * Lets the user pick a workstation configuration file at start-up. ArquivosIniDaPasta scans a
 * folder for "K7-*.ini", drops special entries by their attribute bits and strips the prefix and
 * suffix. The creation handler fills the list with those names and selects the first, or ends the
 * program when there are none. Selecionar, Enter or a double-click rebuild ".\K7-<name>.ini" into
 * FormBib->ArquivoIni, and Sair clears it; both close the form, which frees itself.
 */
#include "shell/UnitSelecionaIni.h"

#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "shell/Unitgeral.h"
#include "vcl/StdCtrls.h"
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// File attributes as the directory search reports them: read-only 0x01,
// hidden 0x02, system 0x04, volume label 0x08, directory 0x10, archive 0x20.
// Anything that is not a plain file or a folder gets a bit outside those.
int AtributosArquivo(const QFileInfo& fi) {
  int atributos = 0;
  if (fi.isDir()) atributos |= 0x10;
  else if (fi.isFile()) atributos |= 0x20;
  else atributos |= 0x1000;
  // The read-only bit comes from whether the current user can write the entry.
  if (!fi.isWritable()) atributos |= 0x01;
  if (fi.isHidden()) atributos |= 0x02;
  return atributos;
}

void FonteNegrito10(TControl* c) {
  c->Font()->SetSize(10);
  c->Font()->SetStyle(TFontStyles{fsBold});
}

}  // namespace

QStringList ArquivosIniDaPasta(const QString& pasta) {
  QDir dir(pasta);
  dir.setNameFilters({QStringLiteral("K7-*.ini")});
  dir.setFilter(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot | QDir::CaseSensitive);
  // Sorted by name, as the file systems of the shops list them.
  dir.setSorting(QDir::Name | QDir::IgnoreCase);
  QStringList nomes;
  for (const QFileInfo& fi : dir.entryInfoList()) {
    // Any bit above 0x3F drops the entry; only the 0x1000 "special entry" bit can be set here.
    if (AtributosArquivo(fi) & ~0x3F) continue;
    const QString nome = fi.fileName();
    // Strips 3 characters in front and 7 in total. For example, "K7-Loja1.ini" has 12 characters,
    // so mid(3, 5) gives "Loja1".
    nomes << nome.mid(3, nome.length() - 7);
  }
  return nomes;
}

TFormSelecionaIni::TFormSelecionaIni(TComponent* Owner) : TFormBase(Owner) {
  Name = QStringLiteral("FormSelecionaIni");
  SetText(QStringLiteral("K7 - Seleção de Acesso"));
  SetBorderIcons(TBorderIcons{});
  SetFormStyle(fsNormal);
  VisibleAtCreation = false;
  SetColor(TColor(11050374));
  resize(300, 260);

  ListBox1 = new TListBox(this);
  ListBox1->Name = QStringLiteral("ListBox1");
  FonteNegrito10(ListBox1);
  Button1 = CriaBotao(this, QStringLiteral("Button1"), QStringLiteral("Selecionar"));
  FonteNegrito10(Button1);
  Button2 = CriaBotao(this, QStringLiteral("Button2"), QStringLiteral("Sair"));
  Button2->SetTabStop(false);
  FonteNegrito10(Button2);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ListBox1);
  auto* botoes = new QHBoxLayout();
  botoes->addWidget(Button1);
  botoes->addWidget(Button2);
  layout->addLayout(botoes);

  Button1->OnClick = [this](TObject* s) { Button1Click(s); };
  Button2->OnClick = [this](TObject* s) { Button2Click(s); };
  ListBox1->OnKeyPress = [this](TObject* s, QChar& k) { ListBox1KeyPress(s, k); };
  ListBox1->OnDblClick = [this](TObject* s) { ListBox1DblClick(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
}

void TFormSelecionaIni::FormBaseCreate(TObject*) {
  // While the user chooses, the main window is hidden and the session is marked as being in the
  // start-up dialog with nobody logged in.
  EscondeJanelaPrincipal();
  FormBib->DialogoInicialAtivo = true;
  FormBib->UsuarioLogado = false;

  ListBox1->Clear();
  for (const QString& nome : ArquivosIniDaPasta(QStringLiteral(".")))
    ListBox1->Items()->Add(nome);
  if (ListBox1->Count() > 0) {
    ListBox1->SetItemIndex(0);
  } else {
    // With no file the list stays empty and the program is told to end after the message.
    Mensagem(QStringLiteral("Nenhum arquivo INI encontrado!"), 16);
    Application->Terminate();
  }
}

void TFormSelecionaIni::Button1Click(TObject*) {
  const int i = ListBox1->ItemIndex();
  // Without a selection nothing happens and the form stays open.
  if (i < 0) return;
  // The path is rebuilt from the listed name, relative to the current directory and with a
  // backslash separator.
  FormBib->ArquivoIni = QStringLiteral(".\\K7-") + ListBox1->Items()->Strings(i) + QStringLiteral(".ini");
  Close();
}

void TFormSelecionaIni::Button2Click(TObject*) {
  // An empty ArquivoIni tells the caller that the user left without choosing.
  FormBib->ArquivoIni.clear();
  Close();
}

void TFormSelecionaIni::ListBox1KeyPress(TObject* Sender, QChar& Key) {
  // Enter in the list behaves like the Selecionar button.
  if (Key == QChar(13)) Button1Click(Sender);
}

void TFormSelecionaIni::ListBox1DblClick(TObject* Sender) { Button1Click(Sender); }

void TFormSelecionaIni::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }
