#include "frames/LayoutCampos.h"
#include "shell/CriaComponentes.h"
#include "vcl/StdCtrls.h"
#include <QGridLayout>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <vector>

namespace {

// Keeps a row's label shown only while one of its controls is: a form that
// hides a field hides the words that name it too.
class RotuloDosCampos : public QObject {
public:
  RotuloDosCampos(QLabel* rotulo, std::initializer_list<QWidget*> campos) : QObject(rotulo), rotulo_(rotulo) {
    for (QWidget* c : campos) {
      c->installEventFilter(this);
      campos_.emplace_back(c);
    }
    ajusta();
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent) ajusta();
    return false;
  }

private:
  // Hidden on purpose (not merely not shown yet with its window).
  static bool oculto(const QWidget* w) { return w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide); }
  void ajusta() {
    if (!rotulo_->parentWidget()) return;
    bool algum = false;
    for (const QPointer<QWidget>& c : campos_) algum = algum || (c && !oculto(c));
    if (oculto(rotulo_) == algum) rotulo_->setVisible(algum);
  }
  QLabel* rotulo_;
  std::vector<QPointer<QWidget>> campos_;
};

const char* const kRotulo = "rotuloDoCampo";

// The first words that name a control are its own.
void Nomeia(std::initializer_list<QWidget*> controles, const QString& texto) {
  if (texto.trimmed().isEmpty()) return;
  for (QWidget* c : controles)
    if (!c->property(kRotulo).isValid()) c->setProperty(kRotulo, texto.trimmed());
}

}  // namespace

QString LayoutCampos::Rotulo(const QWidget* controle) { return controle->property(kRotulo).toString(); }

LayoutCampos::LayoutCampos(TComponent* dono) : LayoutCampos(dono, std::make_shared<int>(0), nullptr) {}

LayoutCampos::LayoutCampos(TComponent* dono, std::shared_ptr<int> contador, TGroupBox* caixa)
    : dono_(dono), contador_(std::move(contador)), grade_(new QGridLayout), caixa_(caixa) {
  grade_->setColumnStretch(1, 1);
  if (caixa_) caixa_->setLayout(grade_);
}

LayoutCampos::~LayoutCampos() {
  if (!grade_->parent()) delete grade_;
}

TLabel* LayoutCampos::rotulo(const QString& nome, const QString& texto) {
  ++*contador_;
  return CriaLabel(dono_, nome.isEmpty() ? QStringLiteral("Label%1").arg(*contador_) : nome, texto);
}

LayoutCampos& LayoutCampos::Linha(const QString& rotulo, std::initializer_list<QWidget*> controles) {
  return Linha(QString(), rotulo, controles);
}

LayoutCampos& LayoutCampos::Linha(const QString& nomeRotulo, const QString& texto,
                                  std::initializer_list<QWidget*> controles) {
  ultimo_ = nullptr;
  if (!texto.isEmpty()) {
    ultimo_ = rotulo(nomeRotulo, texto);
    grade_->addWidget(ultimo_, linhas_, 0);
  }
  auto* linha = new QHBoxLayout;
  bool todosLimitados = true;
  for (QWidget* c : controles) {
    linha->addWidget(c);
    todosLimitados = todosLimitados && c->maximumWidth() < QWIDGETSIZE_MAX;
  }
  // Controls of a fixed width keep to the left; a single free one takes the row.
  if (todosLimitados) linha->addStretch();
  grade_->addLayout(linha, linhas_, 1);
  if (ultimo_) new RotuloDosCampos(ultimo_, controles);
  Nomeia(controles, texto);
  ++linhas_;
  return *this;
}

QHBoxLayout* LayoutCampos::ultimaLinha() const {
  return static_cast<QHBoxLayout*>(grade_->itemAtPosition(linhas_ - 1, 1)->layout());
}

// Appends to the last row, before its closing stretch when it has one.
void LayoutCampos::acrescenta(QWidget* w) {
  QHBoxLayout* linha = ultimaLinha();
  const bool temMola = linha->count() > 0 && linha->itemAt(linha->count() - 1)->spacerItem();
  linha->insertWidget(temMola ? linha->count() - 1 : linha->count(), w);
}

LayoutCampos& LayoutCampos::Nota(const QString& texto) {
  acrescenta(rotulo(QString(), texto));
  return *this;
}

LayoutCampos& LayoutCampos::Junto(const QString& texto, std::initializer_list<QWidget*> controles) {
  ultimo_ = rotulo(QString(), texto);
  // A little apart from the field before it.
  ultimo_->setContentsMargins(12, 0, 0, 0);
  acrescenta(ultimo_);
  // An empty label only spaces the row: it names nothing to follow.
  if (!texto.isEmpty()) new RotuloDosCampos(ultimo_, controles);
  Nomeia(controles, texto);
  bool todosLimitados = true;
  for (QWidget* c : controles) {
    acrescenta(c);
    todosLimitados = todosLimitados && c->maximumWidth() < QWIDGETSIZE_MAX;
  }
  // A free control takes the rest of the row, as in a row of its own.
  QHBoxLayout* linha = ultimaLinha();
  if (!todosLimitados && linha->itemAt(linha->count() - 1)->spacerItem())
    delete linha->takeAt(linha->count() - 1);
  return *this;
}

LayoutCampos& LayoutCampos::Grupo(const QString& titulo, const QString& nome) {
  TGroupBox* caixa = CriaGrupo(dono_, nome, titulo);
  grade_->addWidget(caixa, linhas_++, 0, 1, 2);
  grupos_.push_back(std::unique_ptr<LayoutCampos>(new LayoutCampos(dono_, contador_, caixa)));
  return *grupos_.back();
}


void LayoutCampos::Largura(QWidget* controle, int caracteres) { LarguraEmCaracteres(controle, caracteres); }
