// The two base forms: what every form inherits (navigator hints, placement,
// freeing itself) and the main window's status bar.
#include "ScriptedDialogs.h"
#include "shell/UnitBaseMenu.h"
#include "shell/UnitBib.h"
#include "vcl/VCL.h"
#include <QApplication>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Navigators at several depths: on the form (level 1), in a group box on a
// tab sheet of a page control (level 4), on a panel, and one level too deep.
class FormNavegadores : public TFormBase {
public:
  // Every control is owned by the form, so all are freed with it. SetParent alone decides each
  // navigator's depth. The five navigators sit at known places in the tree.
  explicit FormNavegadores(TComponent* owner) : TFormBase(owner) {
    auto* lay = new QVBoxLayout(this);
    NavForm = new TDBNavigator(this);
    lay->addWidget(NavForm);
    PageControl1 = new TPageControl(this);
    lay->addWidget(PageControl1);
    TabSheet1 = new TTabSheet(this);
    TabSheet1->SetPageControl(PageControl1);
    GroupBox1 = new TGroupBox(this);
    GroupBox1->SetParent(TabSheet1);
    NavFundo = new TDBNavigator(this);
    NavFundo->SetParent(GroupBox1);
    // Level 5 holds a group box whose navigator would be level 6.
    auto* g2 = new TGroupBox(this);
    g2->SetParent(GroupBox1);
    auto* g3 = new TGroupBox(this);
    g3->SetParent(g2);
    NavNivel5 = new TDBNavigator(this);
    NavNivel5->SetParent(g2);
    NavNivel6 = new TDBNavigator(this);
    NavNivel6->SetParent(g3);
    Panel1 = new TPanel(this);
    lay->addWidget(Panel1);
    NavPainel = new TDBNavigator(this);
    NavPainel->SetParent(Panel1);
  }
  TDBNavigator *NavForm, *NavFundo, *NavNivel5, *NavNivel6, *NavPainel;
  TPageControl* PageControl1;
  TTabSheet* TabSheet1;
  TGroupBox* GroupBox1;
  TPanel* Panel1;
};

// A form with a creation handler of its own under the base handler's name.
class FormCriacaoPropria : public FormNavegadores {
public:
  using FormNavegadores::FormNavegadores;
  // Overriding under the same name replaces the base handler: the counter reaches 1 and no hints
  // are given out.
  void FormBaseCreate(TObject*) override { ++criacoes; }
  int criacoes = 0;
};

// Compares each button's hint with the shared list by index, which relies on TNavigateBtn
// following the list's order. ShowHint must also be on.
bool hasBaseHints(TDBNavigator* nav) {
  const TStringList& h = NavigatorHints();
  for (int i = 0; i < NavigatorButtonCount; ++i)
    if (nav->ButtonHint(static_cast<TNavigateBtn>(i)) != h[i]) return false;
  return nav->ShowHint();
}

// The panel's navigator is only one level deep, yet gets no hints. The level-6 navigator gets none
// either.
TEST(BaseForm, NavigatorsGetTheHintsDownToFiveLevelsButNotOnPanels) {
  ScriptedDialogs dialogs;
  std::unique_ptr<FormNavegadores> f(NewForm<FormNavegadores>(nullptr));
  EXPECT_TRUE(hasBaseHints(f->NavForm));
  EXPECT_TRUE(hasBaseHints(f->NavFundo));
  EXPECT_TRUE(hasBaseHints(f->NavNivel5));
  EXPECT_FALSE(hasBaseHints(f->NavNivel6));
  EXPECT_FALSE(hasBaseHints(f->NavPainel));
  EXPECT_EQ(f->NavFundo->ButtonHint(nbFirst), QStringLiteral("Ir para o Primeiro Registro"));
  EXPECT_EQ(f->NavFundo->ButtonHint(nbRefresh), QStringLiteral("Efetuar Refresh do Registro"));
  // The hint is also the button's tooltip.
  EXPECT_EQ(f->NavFundo->Button(nbLast)->toolTip(), QStringLiteral("Ir para o Último Registro"));
}

TEST(BaseForm, AFormsOwnFormBaseCreateTakesTheBaseHandlersPlace) {
  ScriptedDialogs dialogs;
  std::unique_ptr<FormCriacaoPropria> f(NewForm<FormCriacaoPropria>(nullptr));
  EXPECT_EQ(f->criacoes, 1);
  EXPECT_FALSE(hasBaseHints(f->NavForm));
}

// The form frees itself, so it is held by QPointer, not unique_ptr. Close hides it and posts its
// deletion, which only happens when sendPostedEvents delivers DeferredDelete, leaving the pointer
// null.
TEST(BaseForm, OpensOnTopCentredAndVisibleAndFreesItselfWhenClosed) {
  ScriptedDialogs dialogs;
  QPointer<FormNavegadores> f = new FormNavegadores(nullptr);
  f->SetTop(10);
  f->AfterConstruction();
  EXPECT_TRUE(f->Visible());
  EXPECT_TRUE(f->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(f->KeyPreview);
  EXPECT_EQ(f->HelpContext, 1010);
  // Centred on the work area.
  const TRect area = Screen->WorkAreaRect();
  // A tolerance of 1 allows for halving odd widths with integer division.
  EXPECT_NEAR(f->Left() + f->Width() / 2, area.Left + area.Width() / 2, 1);

  f->Close();
  EXPECT_FALSE(f->isVisible());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(f.isNull());
}

// VisibleAtCreation false keeps the form hidden. Top 10 is moved down to 44, while a second
// creation pass leaves Top 100 alone.
TEST(BaseForm, ATopAbove44MovesDownTo44) {
  ScriptedDialogs dialogs;
  std::unique_ptr<FormNavegadores> f(new FormNavegadores(nullptr));
  f->VisibleAtCreation = false;
  f->SetTop(10);
  f->AfterConstruction();
  EXPECT_EQ(f->Top(), 44);
  f->SetTop(100);
  f->FormBaseCreate(nullptr);
  EXPECT_EQ(f->Top(), 100);
}

TEST(BaseForm, EscapeConventionAsksBeforeClosing) {
  // The convention of the forms' own key handlers, through the dialog host.
  ScriptedDialogs dialogs;
  QPointer<FormNavegadores> f = NewForm<FormNavegadores>(nullptr);
  // Closes only when the box answers IDYES; any other answer leaves the form open.
  f->OnKeyDown = [&](TObject*, WORD& key, TShiftState) {
    if (key == VK_ESCAPE && Application->MessageBox(QStringLiteral("Deseja fechar a janela?"), QStringLiteral("K7 - Aviso do Sistema"), 36) == IDYES)
      f->Close();
  };
  ShowAndActivate(f);
  // Focus sits on a child button, so Escape reaches the form's handler only because KeyPreview is
  // on.
  f->NavForm->Button(nbFirst)->setFocus();
  dialogs.Answer(QStringLiteral("Deseja fechar a janela?"), IDNO);
  PressKey(VK_ESCAPE);
  EXPECT_TRUE(f->isVisible());
  dialogs.Answer(QStringLiteral("Deseja fechar a janela?"), IDYES);
  PressKey(VK_ESCAPE);
  // The close after IDYES posts the deletion; this delivers it.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(f.isNull());
  // One box per Escape, two in all.
  EXPECT_EQ(dialogs.Boxes().size(), 2u);
}

// ---- main window frame ----

class MainWindowFrame : public ::testing::Test {
protected:
  // The session values are filled first. CreateForm sets menu through its argument, which starts
  // out null, and makes it the main form.
  void SetUp() override {
    bib = std::make_unique<TFormBib>();
    bib->Filial = QStringLiteral("3");
    bib->Estacao = QStringLiteral("2");
    bib->Caixa = QStringLiteral("5");
    bib->Sigla = QStringLiteral("ANA");
    bib->Paf = QStringLiteral("2");
    bib->DataSistema = QStringLiteral("10/03/25");
    bib->DataServidor = QStringLiteral("10/03/25");
    bib->HoraServidor = QStringLiteral("14:35:07");
    Application->CreateForm(menu);
    menu->resize(1000, 300);
    ShowAndActivate(menu);
  }
  void TearDown() override {
    // The main form is cleared after deletion so Application holds no pointer to the deleted
    // window.
    delete menu;
    Application->SetMainForm(nullptr);
  }
  QString panel(int i) { return menu->StatusBar1->Panels()->Items(i)->Text(); }
  // Colour in the middle of the working-date panel, left of its text.
  QColor datePanelColour() {
    // Samples 4 pixels inside the left edge of panel 4, at its vertical middle, where the
    // background shows and the text does not.
    const QImage img = menu->StatusBar1->Snapshot();
    const TRect r = menu->StatusBar1->PanelRect(4);
    return img.pixelColor(r.Left + 4, r.Top + r.Height() / 2);
  }
  ScriptedDialogs dialogs;
  std::unique_ptr<TFormBib> bib;
  TFormBaseMenu* menu = nullptr;
};

TEST_F(MainWindowFrame, StatusBarPanelsFromTheSession) {
  ASSERT_EQ(menu->StatusBar1->Panels()->Count(), 9);
  const int widths[9] = {60, 80, 70, 110, 140, 140, 120, 70, 50};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(menu->StatusBar1->Panels()->Items(i)->Width(), widths[i]) << i;

  // Fills the identity panels and leaves panel 4 empty until the dates are updated. Panel 7
  // follows Paf: "2" gives NFCe, "1" gives ECF, "N" gives nothing.
  AtualizaBarraStatus();
  EXPECT_EQ(panel(0), QStringLiteral("Filial 3"));
  EXPECT_EQ(panel(1), QStringLiteral("Estação 2"));
  EXPECT_EQ(panel(2), QStringLiteral("Caixa 5"));
  EXPECT_EQ(panel(3), QStringLiteral("Usuário ANA"));
  EXPECT_EQ(panel(4), QString());
  EXPECT_EQ(panel(7), QStringLiteral("WIXO NFCe"));
  for (auto [paf, text] : {std::pair{"1", "WIXO ECF"}, std::pair{"N", ""}}) {
    bib->Paf = QString::fromLatin1(paf);
    AtualizaBarraStatus();
    EXPECT_EQ(panel(7), QString::fromLatin1(text));
  }

  // The server time drops its seconds: 14:35:07 shows as 14:35.
  AtualizaBarraStatusDatas();
  EXPECT_EQ(panel(4), QStringLiteral("Data Sistema: 10/03/25"));
  EXPECT_EQ(panel(5), QStringLiteral("Data Servidor: 10/03/25"));
  EXPECT_EQ(panel(6), QStringLiteral("Hora Servidor: 14:35"));
}

TEST_F(MainWindowFrame, TheWorkingDatePanelTurnsWhiteOnRedWhileItDiffersFromTheServers) {
  AtualizaBarraStatusDatas();
  EXPECT_NE(datePanelColour(), QColor(Qt::red));

  // When the dates differ, the label is also written in capitals.
  bib->DataSistema = QStringLiteral("05/03/25");
  AtualizaBarraStatusDatas();
  EXPECT_EQ(panel(4), QStringLiteral("DATA SISTEMA: 05/03/25"));
  EXPECT_EQ(datePanelColour(), QColor(Qt::red));

  bib->DataSistema = QStringLiteral("10/03/25");
  AtualizaBarraStatusDatas();
  EXPECT_NE(datePanelColour(), QColor(Qt::red));

  // Past midnight the server's date moves on alone.
  bib->DataServidor = QStringLiteral("11/03/25");
  // System date 10/03/25 against server date 11/03/25 differ, so the panel is red again.
  AtualizaBarraStatusDatas();
  EXPECT_EQ(datePanelColour(), QColor(Qt::red));
}

TEST_F(MainWindowFrame, OnTheMainWindowAFieldWithTagOneGetsItsKeysUnchanged) {
  auto* lay = static_cast<QVBoxLayout*>(menu->layout());
  auto* e1 = new TEdit(menu);
  auto* e2 = new TEdit(menu);
  lay->insertWidget(0, e1);
  lay->insertWidget(1, e2);
  e1->SetFocus();
  // Events are processed so the focus change takes effect before the key is pressed.
  QApplication::processEvents();
  PressKey(VK_RETURN);
  EXPECT_TRUE(e2->Focused()) << "Enter moves on, as in the other forms";

  QList<WORD> seen;
  e1->Tag = 1;
  e1->OnKeyDown = [&](TObject*, WORD& key, TShiftState) { seen << key; };
  e1->SetFocus();
  QApplication::processEvents();
  // With Tag 1, Enter no longer moves the focus and reaches the field's own handler unchanged.
  PressKey(VK_RETURN);
  EXPECT_TRUE(e1->Focused());
  PressKey(VK_TAB);
  EXPECT_TRUE(e2->Focused()) << "a Tab stays a Tab";
  // Only Return reached the handler; the Tab was used for moving focus.
  EXPECT_EQ(seen, (QList<WORD>{VK_RETURN}));
}

}  // namespace
