/*
 * Builds the main window's base: a nine-panel status bar along the bottom, an application-wide
 * message hook that applies the keyboard rules, and an owner-draw handler for panel 4. Two free
 * functions fill the bar from the session store FormBib. They find the bar through the
 * application's main form, so they do nothing unless that form is a TFormBaseMenu or derived from
 * it and FormBib exists. AtualizaBarraStatus sets the fixed panels and blanks the date panels.
 * AtualizaBarraStatusDatas then fills the dates and switches panel 4 to owner draw, so the red
 * highlight can only appear after that call.
 */
#include "shell/UnitBaseMenu.h"

#include "shell/UnitBib.h"
#include <QVBoxLayout>

namespace {
// Width of each of the nine panels, from the left.
constexpr int panelWidths[9] = {60, 80, 70, 110, 140, 140, 120, 70, 50};
// The last two are empty: panel 7 gets the fiscal mode text later and panel 8 is not written by
// the code here.
const char* const placeholders[9] = {"Filial", "Estação", "Caixa", "Usuário", "Data Sistema", "Data Servidor", "Hora Servidor", "", ""};

TStatusBar* mainStatusBar() {
  // The cast yields null both when there is no main form and when the main form is of another
  // type, so callers need only the one check.
  auto* f = dynamic_cast<TFormBaseMenu*>(Application->MainForm());
  return f ? f->StatusBar1 : nullptr;
}
}  // namespace

TFormBaseMenu::TFormBaseMenu(TComponent* Owner) : TForm(Owner) {
  SetFormStyle(fsNormal);
  SetBorderStyle(bsSingle);
  SetBorderIcons({biSystemMenu, biMinimize});
  KeyPreview = true;
  HelpContext = 1010;

  ApplicationEvents1 = new TApplicationEvents(this);
  ApplicationEvents1->Name = QStringLiteral("ApplicationEvents1");
  ApplicationEvents1->OnMessage = [this](TMsg& Msg, bool& Handled) { ApplicationEvents1Message(Msg, Handled); };

  StatusBar1 = new TStatusBar(this);
  StatusBar1->Name = QStringLiteral("StatusBar1");
  // The panel widths were laid out for a small 8-point face; keep the texts
  // inside them.
  StatusBar1->Font()->SetSize(7);
  // The index ties each panel to its entry in both tables. Panel 8 is the one not centred and
  // keeps the bar's default alignment.
  for (int i = 0; i < 9; ++i) {
    TStatusPanel* p = StatusBar1->Panels()->Add();
    p->SetWidth(panelWidths[i]);
    if (i < 8) p->SetAlignment(taCenter);
    p->SetText(QString::fromUtf8(placeholders[i]));
  }
  // Only panel 4 is ever switched to psOwnerDraw, and the handler ignores every other index.
  StatusBar1->OnDrawPanel = [this](TStatusBar* bar, TStatusPanel* panel, const TRect& r) { StatusBar1DrawPanel(bar, panel, r); };

  // The status bar along the bottom edge; the window's own content is
  // placed above it.
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);
  // The stretch takes all free height above the bar, which keeps the bar pinned to the bottom
  // edge.
  lay->addStretch(1);
  lay->addWidget(StatusBar1);

  OnCreate = [this](TObject* Sender) { FormBaseMenuCreate(Sender); };
  OnClose = [this](TObject* Sender, TCloseAction& Action) { FormClose(Sender, Action); };
}

void TFormBaseMenu::FormBaseMenuCreate(TObject* /*Sender*/) { SetNavigatorHints(this); }

// Handled is never set here, so the message goes on to its normal dispatch after the rules are
// applied.
void TFormBaseMenu::ApplicationEvents1Message(TMsg& Msg, bool& /*Handled*/) { ApplyKeyboardRules(Msg, TTagOneRule::NothingChanges); }

// caFree makes closing the window destroy the form as well.
void TFormBaseMenu::FormClose(TObject* /*Sender*/, TCloseAction& Action) { Action = caFree; }

void TFormBaseMenu::StatusBar1DrawPanel(TStatusBar* StatusBar, TStatusPanel* Panel, const TRect& Rect) {
  if (Panel->Index() != 4) return;
  TCanvas* canvas = StatusBar->Canvas();
  const QString text = Panel->Text();
  // A working date other than the server's is shown white on red.
  if (text.left(12) == QLatin1String("DATA SISTEMA")) {
    canvas->Font()->SetColor(clWhite);
    canvas->Brush()->SetColor(clRed);
  }
  canvas->FillRect(Rect);
  // The text is centred horizontally: a 140-pixel panel with 100-pixel text starts 20 pixels in,
  // and sits one pixel below the top.
  canvas->TextOut(Rect.Left + (Rect.Width() - canvas->TextWidth(text)) / 2, Rect.Top + 1, text);
}

void AtualizaBarraStatus() {
  TStatusBar* bar = mainStatusBar();
  if (!bar || !FormBib) return;
  TStatusPanels* p = bar->Panels();
  p->Items(0)->SetText(QStringLiteral("Filial ") + FormBib->Filial);
  p->Items(1)->SetText(QStringLiteral("Estação ") + FormBib->Estacao);
  p->Items(2)->SetText(QStringLiteral("Caixa ") + FormBib->Caixa);
  p->Items(3)->SetText(QStringLiteral("Usuário ") + FormBib->Sigla);
  p->Items(4)->SetText(QString());
  p->Items(5)->SetText(QString());
  p->Items(6)->SetText(QString());
  QString modo;
  // Any other value, including the "N" set when fiscal integration is off, leaves panel 7 empty.
  if (FormBib->Paf == QLatin1String("1"))
    modo = QStringLiteral("WIXO ECF");
  else if (FormBib->Paf == QLatin1String("2"))
    modo = QStringLiteral("WIXO NFCe");
  p->Items(7)->SetText(modo);
}

void AtualizaBarraStatusDatas() {
  TStatusBar* bar = mainStatusBar();
  if (!bar || !FormBib) return;
  TStatusPanels* p = bar->Panels();
  p->Items(3)->SetText(QStringLiteral("Usuário ") + FormBib->Sigla);
  p->Items(4)->SetStyle(psOwnerDraw);
  if (FormBib->DataSistema == FormBib->DataServidor)
    p->Items(4)->SetText(QStringLiteral("Data Sistema: ") + FormBib->DataSistema);
  else
    p->Items(4)->SetText(QStringLiteral("DATA SISTEMA: ") + FormBib->DataSistema);
  p->Items(5)->SetText(QStringLiteral("Data Servidor: ") + FormBib->DataServidor);
  // Only the first five characters are kept, so "14:32:07" shows as "14:32".
  p->Items(6)->SetText(QStringLiteral("Hora Servidor: ") + FormBib->HoraServidor.left(5));
  // Forces the redraw so the owner-drawn panel is painted again with its new text and colours.
  bar->Repaint();
}
