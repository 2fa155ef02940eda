#include "shell/UnitBase.h"
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "jvcl/JVCL.h"
#include "jvcl/JvDBLookup.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "vcl/DBCtrls.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBNavigator.h"
#include "vcl/Grids.h"
#include "vcl/StdCtrls.h"

namespace {

// The room a window manager takes above a window (its title bar) and at
// each of its other sides (its border).
constexpr int kBarraDeTitulo = 30;
constexpr int kBorda = 4;

template <class... Kinds>
bool isA(const TControl* c) {
  return ((dynamic_cast<const Kinds*>(c) != nullptr) || ...);
}

// Controls where Enter moves to the next field (a subclass of one of them
// follows the same rules; the data-aware and JVCL edits derive from these).
bool isEditLike(const TControl* c) {
  return isA<TEdit, TCheckBox, TComboBox, TDBEdit, TJvMaskEdit, TJvDateEdit, TJvCalcEdit, TJvComboEdit,
             TJvValidateEdit>(c);
}

// Controls where the period key types the decimal comma.
bool isDecimalKeyControl(TControl* c) {
  if (isA<TJvCalcEdit, TStringGrid>(c)) return true;
  if (auto* v = dynamic_cast<TJvValidateEdit*>(c)) return v->DisplayFormat() == dfFloat;
  return false;
}

bool isNavigatorContainer(const TControl* c) { return isA<TGroupBox, TPageControl, TTabSheet>(c); }

void visitForNavigators(TWinControl* parent, int level) {
  for (TControl* child : parent->ChildControls()) {
    if (auto* nav = dynamic_cast<TDBNavigator*>(child)) {
      nav->SetHints(NavigatorHints());
      nav->SetShowHint(true);
    } else if (level < 5 && isNavigatorContainer(child)) {
      if (auto* w = dynamic_cast<TWinControl*>(child)) visitForNavigators(w, level + 1);
    }
  }
}

}  // namespace

const TStringList& NavigatorHints() {
  static const TStringList hints = [] {
    TStringList l;
    l.Add(QStringLiteral("Ir para o Primeiro Registro"));
    l.Add(QStringLiteral("Ir para o Registro Anterior"));
    l.Add(QStringLiteral("Ir para o Registro Seguinte"));
    l.Add(QStringLiteral("Ir para o Último Registro"));
    l.Add(QStringLiteral("Inserir Novo Registro"));
    l.Add(QStringLiteral("Excluir o Registro Atual"));
    l.Add(QStringLiteral("Iniciar Edição do Registro Atual"));
    l.Add(QStringLiteral("Salvar o Registro Atual"));
    l.Add(QStringLiteral("Cancelar a Edição do Registro Atual"));
    l.Add(QStringLiteral("Efetuar Refresh do Registro"));
    return l;
  }();
  return hints;
}

void SetNavigatorHints(TWinControl* form) { visitForNavigators(form, 1); }

void ApplyKeyboardRules(TMsg& Msg, TTagOneRule tagOne) {
  // The wheel acts as the arrow keys: away from the user Up, towards Down.
  if (Msg.message == WM_MOUSEWHEEL) {
    const qint32 word = static_cast<qint32>(static_cast<quint32>(Msg.wParam));
    Msg.message = WM_KEYDOWN;
    Msg.wParam = word > 0 ? VK_UP : VK_DOWN;
    Msg.lParam = 0;
  }
  if (Msg.message != WM_KEYDOWN) return;
  TWinControl* focused = Screen->ActiveControl();
  if (!focused) return;

  // The main keyboard's period types the decimal comma in number fields,
  // whatever their Tag (the keypad's decimal key is left alone).
  if (Msg.wParam == VK_OEM_PERIOD && isDecimalKeyControl(focused)) Msg.wParam = VK_OEM_COMMA;

  if (focused->Tag == 1) {
    // The field handles Enter itself; on a form, Tab reaches it as Enter too.
    if (tagOne == TTagOneRule::TabBecomesEnter && isEditLike(focused) && Msg.wParam == VK_TAB) Msg.wParam = VK_RETURN;
    return;
  }

  if (isEditLike(focused)) {
    if (Msg.wParam == VK_RETURN) {
      Msg.wParam = VK_TAB;
    } else if (Msg.wParam == VK_F5) {
      if (isA<TJvDBSearchComboBox, TJvDBLookupCombo>(focused)) focused->ReopenListSource();
    } else if (Msg.wParam == VK_F6) {
      if (isA<TJvDBSearchEdit>(focused)) focused->SetText(QString());
    }
  }
  // Enter presses the focused navigator button.
  if (isA<TDBNavigator>(focused) && Msg.wParam == VK_RETURN) Msg.wParam = VK_SPACE;
}

TFormBase::TFormBase(TComponent* Owner) : TForm(Owner) {
  SetFormStyle(fsStayOnTop);
  SetPosition(poScreenCenter);
  SetBorderStyle(bsSingle);
  SetBorderIcons({biSystemMenu, biMinimize});
  KeyPreview = true;
  VisibleAtCreation = true;
  HelpContext = 1010;

  ApplicationEvents1 = new TApplicationEvents(this);
  ApplicationEvents1->Name = QStringLiteral("ApplicationEvents1");
  ApplicationEvents1->OnMessage = [this](TMsg& Msg, bool& Handled) { ApplicationEvents1Message(Msg, Handled); };

  OnCreate = [this](TObject* Sender) { FormBaseCreate(Sender); };
  OnClose = [this](TObject* Sender, TCloseAction& Action) { FormClose(Sender, Action); };
}

void TFormBase::FormBaseCreate(TObject* /*Sender*/) {
  SetNavigatorHints(this);
  // Never above the main window's menu bar.
  if (Top() < 44) SetTop(44);
}

void TFormBase::ApplicationEvents1Message(TMsg& Msg, bool& /*Handled*/) { ApplyKeyboardRules(Msg, TTagOneRule::TabBecomesEnter); }

void TFormBase::FormClose(TObject* /*Sender*/, TCloseAction& Action) { Action = caFree; }

// Every window fits the screen, with room for the window manager's title
// bar: a window larger than that is made smaller, and one whose content
// cannot be (its rows or columns need more) gets that content in a scroll
// area.
void TFormBase::cabeNaTela() {
  if (isMaximized()) return;
  QLayout* conteudo = layout();
  const QSize tela(Screen->WorkAreaWidth(), Screen->WorkAreaHeight() - kBarraDeTitulo);
  if (!conteudo || tela.width() <= 0 || tela.height() <= 0) return;
  const bool fixa = minimumSize() == maximumSize();
  const QSize minimo = conteudo->totalMinimumSize();
  if (minimo.width() > tela.width() || minimo.height() > tela.height()) {
    auto* corpo = new QWidget;
    corpo->setLayout(conteudo);  // taken from the window
    auto* area = new QScrollArea;
    area->setWidget(corpo);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    auto* janela = new QVBoxLayout(this);
    janela->setContentsMargins(0, 0, 0, 0);
    janela->addWidget(area);
  }
  const QSize tamanho = size().boundedTo(tela);
  if (tamanho == size()) return;
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  if (fixa) setFixedSize(tamanho);
  else resize(tamanho);
  const TRect area = Screen->WorkAreaRect();
  move(area.Left + std::max(0, (area.Width() - tamanho.width()) / 2),
       area.Top + kBarraDeTitulo + std::max(0, (area.Height() - kBarraDeTitulo - tamanho.height()) / 2));
}

// A window's position is that of its frame: the window manager's border
// around it and its title bar above.
void TFormBase::PoeAoLado(TForm* janela, int passo) const {
  const TRect area = Screen->WorkAreaRect();
  const QSize moldura = janela->size() + QSize(2 * kBorda, kBarraDeTitulo + kBorda);
  const int direita = area.Left + area.Width() - moldura.width();
  const int baixo = area.Top + area.Height() - moldura.height();
  janela->SetLeft(std::max(area.Left, std::min(Left() + passo, direita)));
  janela->SetTop(std::max(area.Top, std::min(Top() + passo, baixo)));
}

void TFormBase::showEvent(QShowEvent* e) {
  if (!ajustadaATela_) {
    ajustadaATela_ = true;
    cabeNaTela();
  }
  TForm::showEvent(e);
}
