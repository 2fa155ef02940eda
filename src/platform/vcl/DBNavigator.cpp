/*
 * Builds a row of tool buttons, one per navigator action, and hands each press first to the
 * navigator data link, if one is set, and then to OnClick. The link also decides, through
 * UpdateButtons, which buttons are enabled. A button's hint comes from the form's list at the same
 * position, falling back to the built-in one, and is shown only while ShowHint is on. An event
 * filter on every button tracks which one has focus and makes Space press it.
 */
#include "vcl/DBNavigator.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QToolButton>

namespace {
// What each button shows, and the hint it has until a form gives its own.
struct ButtonLook {
  const char* glyph;
  const char* hint;
};
// Entry i belongs to the button whose TNavigateBtn value is i, both for its glyph and for its
// fallback hint.
const ButtonLook looks[NavigatorButtonCount] = {
    {"|\u25C0", "Primeiro"}, {"\u25C0", "Anterior"}, {"\u25B6", "Próximo"}, {"\u25B6|", "Último"},
    {"+", "Inserir"},       {"\u2212", "Excluir"},  {"\u270E", "Editar"},  {"\u2714", "Gravar"},
    {"\u2716", "Cancelar"}, {"\u21BB", "Atualizar"},
};
}  // namespace

TDBNavigator::TDBNavigator(TComponent* owner) : QWidget(ParentWidgetFor(owner)), TWinControl(owner, this) {
  auto* lay = new QHBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);
  for (int i = 0; i < NavigatorButtonCount; ++i) {
    auto* b = new QToolButton(this);
    b->setText(QString::fromUtf8(looks[i].glyph));
    b->setFocusPolicy(Qt::StrongFocus);
    b->setMinimumSize(25, 25);
    b->installEventFilter(this);
    const auto kind = static_cast<TNavigateBtn>(i);
    // An exception from the link or from OnClick goes to HandleEventException instead of leaving
    // the signal handler.
    QObject::connect(b, &QToolButton::clicked, this, [this, kind] {
      try {
        BtnClick(kind);
      } catch (...) {
        HandleEventException();
      }
    });
    lay->addWidget(b);
    buttons_[static_cast<size_t>(i)] = b;
  }
  applyHints();
}

TDBNavigator::~TDBNavigator() = default;

// Button i is shown exactly when the set contains value i.
void TDBNavigator::SetVisibleButtons(TButtonSet b) {
  visible_ = b;
  for (int i = 0; i < NavigatorButtonCount; ++i) buttons_[static_cast<size_t>(i)]->setVisible(b.Contains(static_cast<TNavigateBtn>(i)));
}

void TDBNavigator::SetHints(const TStringList& hints) {
  hints_.Clear();
  for (int i = 0; i < hints.Count(); ++i) hints_.Add(hints[i]);
  applyHints();
}

// A missing or empty entry falls back: a list of three hints changes only the first three buttons.
QString TDBNavigator::ButtonHint(TNavigateBtn b) const {
  const int i = static_cast<int>(b);
  if (i < hints_.Count() && !hints_[i].isEmpty()) return hints_[i];
  return QString::fromUtf8(looks[i].hint);
}

void TDBNavigator::SetShowHint(bool s) {
  TControl::SetShowHint(s);
  applyHints();
}

void TDBNavigator::applyHints() {
  for (int i = 0; i < NavigatorButtonCount; ++i)
    buttons_[static_cast<size_t>(i)]->setToolTip(ShowHint() ? ButtonHint(static_cast<TNavigateBtn>(i)) : QString());
}

// The link acts before OnClick, so the handler sees the dataset after the action.
void TDBNavigator::BtnClick(TNavigateBtn b) {
  if (link_) link_->Execute(b);
  if (OnClick) OnClick(this, b);
}

void TDBNavigator::SetDataLink(std::unique_ptr<TNavigatorDataLink> link) {
  link_ = std::move(link);
  UpdateButtons();
}

// Without a link, every button is enabled.
void TDBNavigator::UpdateButtons() {
  for (int i = 0; i < NavigatorButtonCount; ++i)
    buttons_[static_cast<size_t>(i)]->setEnabled(!link_ || link_->ButtonEnabled(static_cast<TNavigateBtn>(i)));
}

// Only events on the buttons are looked at. Space is consumed on both press and release, so the
// button's own Space handling never adds a second click. An auto-repeated press, or a press on a
// disabled button, does nothing.
bool TDBNavigator::eventFilter(QObject* watched, QEvent* e) {
  int index = -1;
  for (int i = 0; i < NavigatorButtonCount; ++i)
    if (buttons_[static_cast<size_t>(i)] == watched) index = i;
  if (index < 0) return false;
  switch (e->type()) {
    case QEvent::FocusIn: focusedButton_ = static_cast<TNavigateBtn>(index); break;
    case QEvent::KeyPress: {
      auto* ke = static_cast<QKeyEvent*>(e);
      if (ke->key() == Qt::Key_Space) {
        // Space presses the focused button.
        if (!ke->isAutoRepeat() && buttons_[static_cast<size_t>(index)]->isEnabled()) {
          try {
            BtnClick(static_cast<TNavigateBtn>(index));
          } catch (...) {
            HandleEventException();
          }
        }
        return true;
      }
      break;
    }
    case QEvent::KeyRelease:
      if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space) return true;
      break;
    default: break;
  }
  return false;
}
