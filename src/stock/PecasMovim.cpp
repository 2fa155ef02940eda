/*
 * Shared pieces of the stock movement windows: the brand search pair, the SQL commands and their
 * transaction, and a guard that blocks a control's input for as long as it lives. It also holds
 * key filters, lookups that report a failure and move the focus, and GradeLinhas, a numbered list
 * grid with a hidden detail grid whose rows stay aligned with it.
 */
#include "stock/PecasMovim.h"
#include "frames/LayoutCampos.h"
#include "frames/ParPesquisa.h"
#include "ibx/IBX.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "shell/UnitDataModule1.h"
#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Grids.h"
#include "vcl/StdCtrls.h"
#include <QApplication>
#include <QEvent>
#include <QVBoxLayout>

ParPesquisa CriaPesquisaMarca(TComponent* dono) {
  const ParPesquisa marcas =
      CriaParPesquisa(dono, QStringLiteral("Marca"),
                      DefinicaoClassificacao(TClassificacao::Marca));
  marcas.Query->Name = QStringLiteral("IBQueryMarcas");
  marcas.Edit->Name = QStringLiteral("EditMarca");
  LayoutCampos::Largura(marcas.Edit, 6);
  marcas.Combo->Name = QStringLiteral("ComboMarca");
  return marcas;
}

ComandosMovim CriaComandosMovim(TComponent* dono) {
  // Pesq runs on the data module's main transaction, or none without a data module; Trab runs on a
  // transaction of its own, created here.
  ComandosMovim c{CriaSQLTrab(dono, DataModule1 ? DataModule1->IBTransaction1 : nullptr), CriaTransacaoTrab(dono),
                  nullptr};
  c.Pesq->Name = QStringLiteral("IBSQLPesq");
  c.Trab = CriaSQLTrab(dono, c.Transacao);
  // A station posting the item another one is posting waits for it a
  // moment, then gets the database's message instead of hanging.
  if (DataModule1) c.Transacao->Params()->Add(QStringLiteral("lock_timeout=10"));
  return c;
}

namespace {
class IgnoraEntrada : public QObject {
protected:
  // Mouse and key events are swallowed; every other event, painting included, passes.
  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
        return true;
      default:
        return false;
    }
  }
};
}  // namespace

DesabilitaDurante::DesabilitaDurante(TControl* controle) : controle_(controle) {
  QWidget* w = controle_->Widget();
  QWidget* foco = QApplication::focusWidget();
  // A control holding the focus is not disabled, since in Qt disabling it would push the focus
  // elsewhere; its mouse and key input is filtered out instead.
  if (foco && (foco == w || w->isAncestorOf(foco))) {
    filtro_ = std::make_unique<IgnoraEntrada>();
    w->installEventFilter(filtro_.get());
    return;
  }
  controle_->SetEnabled(false);
}

// Undoes whichever of the two the constructor did.
DesabilitaDurante::~DesabilitaDurante() {
  if (filtro_)
    controle_->Widget()->removeEventFilter(filtro_.get());
  else
    controle_->SetEnabled(true);
}

void TeclaSoDigito(QChar& Key) {
  // Control characters below 32, such as backspace (8) or Enter (13), pass through; for example,
  // 'a' becomes 0 and is dropped, while '7' stays.
  if (Key >= QChar(32) && !Key.isDigit()) Key = QChar(0);
}

bool TeclaEnterOuDigito(QChar& Key) {
  // Enter is consumed and reported as true; any other key goes through the digit filter and gives
  // false.
  if (Key != QChar(13)) {
    TeclaSoDigito(Key);
    return false;
  }
  Key = QChar(0);
  return true;
}

std::optional<TMercadoriaEncontrada> PesquisaMarcaReferencia(TIBSQL* q, TJvDBSearchEdit* marca, TEdit* refer,
                                                             const std::function<void(const QString&)>& aviso) {
  std::optional<TMercadoriaEncontrada> m;
  // Both fields must be non-blank before the lookup, which then receives the untrimmed text; on
  // either failure the warning is given and the focus returns to the brand.
  if (marca->Text().trimmed().isEmpty() || refer->Text().trimmed().isEmpty()) {
    aviso(QStringLiteral("Por favor informe Marca e Referência"));
  } else if (!(m = ProcuraMarcaReferencia(q, marca->Text(), refer->Text()))) {
    aviso(QStringLiteral("Marca/Referência Não Encontrada!"));
  }
  if (!m) marca->SetFocus();
  return m;
}

void MostraComplementos(TComboBox* combo, const QList<TItemMercadoria>& itens) {
  MostraComplementos(combo, Complementos(itens));
}

void MostraComplementos(TComboBox* combo, const QStringList& complementos) {
  combo->Items()->Clear();
  for (const QString& c : complementos) combo->Items()->Add(c);
  // The first complement is preselected; an empty list leaves the combo with no items.
  if (!complementos.isEmpty()) combo->SetItemIndex(0);
}

bool ConfereQuantidadeLinha(TJvValidateEdit* qtde, TPostagemEstoque postagem) {
  const bool aceita = ConfereQuantidade(postagem, QuantidadeDigitadaEm(qtde));
  // A refused quantity keeps the focus on its edit.
  if (!aceita) qtde->SetFocus();
  return aceita;
}

const TItemMercadoria* ItemDaLinha(const QList<TItemMercadoria>& itens, TComboBox* comple, TEdit* tam,
                                   TEdit* codBar) {
  const TItemMercadoria* it = ItemDoComplementoTamanho(itens, comple->Text(), tam->Text());
  if (!it) {
    // A missing item shows the message and sends the focus to the barcode edit.
    Mensagem(QStringLiteral("Item Não Encontrado!"), 48);
    codBar->SetFocus();
  }
  return it;
}

// ---------------------------------------------------------------------------
// The lines of a list

namespace {

void EsvaziaGrade(TStringGrid* g) {
  g->SetRowCount(2);
  // Row 0 holds the titles; one blank data row is kept, because Linhas counts a lone row with an
  // empty column 1 as none.
  for (int c = 0; c < g->ColCount(); ++c) g->SetCells(c, 1, QString());
}

void RemoveLinhaDaGrade(TStringGrid* g, int linha) {
  if (g->RowCount() <= 2) {
    EsvaziaGrade(g);
    return;
  }
  // Cells from column 1 on shift up one row and column 0 is renumbered: with rows 1 to 4, removing
  // row 2 moves rows 3 and 4 up, leaves RowCount at 4 and numbers the rows 1 to 3.
  for (int r = linha; r < g->RowCount() - 1; ++r)
    for (int c = 1; c < g->ColCount(); ++c) g->SetCells(c, r, g->Cells(c, r + 1));
  g->SetRowCount(g->RowCount() - 1);
  for (int r = 1; r < g->RowCount(); ++r) g->SetCells(0, r, QString::number(r));
}

}  // namespace

GradeLinhas::GradeLinhas(TComponent* dono, std::initializer_list<Coluna> colunas, int colunasDetalhe)
    : grade_(CriaGradeTexto(dono, QStringLiteral("StringGrid1"))),
      detalhes_(CriaGradeTexto(dono, QStringLiteral("StringGrid2"))) {
  // Each column entry is a title and a width; the detail grid has its own column count, stays
  // hidden and gets no titles.
  grade_->SetColCount(static_cast<int>(colunas.size()));
  detalhes_->SetColCount(colunasDetalhe);
  grade_->SetRowCount(2);
  detalhes_->SetRowCount(2);
  int c = 0;
  for (const auto& [titulo, largura] : colunas) {
    grade_->SetCells(c, 0, QString::fromUtf8(titulo));
    grade_->SetColWidths(c++, largura);
  }
  detalhes_->SetVisible(false);
}

int GradeLinhas::Linhas() const {
  const int linhas = grade_->RowCount() - 1;
  return linhas == 1 && grade_->Cells(1, 1).isEmpty() ? 0 : linhas;
}

QString GradeLinhas::TotalPecas() const {
  double total = 0;
  // Column 2 holds each line's pieces.
  for (int r = 1; r <= Linhas(); ++r) total += TextoParaValor(grade_->Cells(2, r));
  return FloatToStr(total) + QStringLiteral(" Peças");
}

QList<TLinhaLista> GradeLinhas::Lista() const {
  QList<TLinhaLista> lista;
  for (int r = 1; r <= Linhas(); ++r) lista.append({grade_->Cells(1, r), grade_->Cells(2, r)});
  return lista;
}

int GradeLinhas::Acrescenta(const QStringList& celulas, const QStringList& detalhes) {
  const int linha = Linhas() + 1;
  if (linha > 1) {
    grade_->SetRowCount(linha + 1);
    detalhes_->SetRowCount(linha + 1);
  }
  const QString numero = QString::number(linha);
  grade_->SetCells(0, linha, numero);
  for (int c = 0; c < celulas.size(); ++c) grade_->SetCells(c + 1, linha, celulas[c]);
  detalhes_->SetCells(0, linha, numero);
  for (int c = 0; c < detalhes.size(); ++c) detalhes_->SetCells(c + 1, linha, detalhes[c]);
  grade_->SetRow(linha);
  return linha;
}

void GradeLinhas::Remove(int linha) {
  // Both grids lose the same row, so their lines stay aligned.
  RemoveLinhaDaGrade(grade_, linha);
  RemoveLinhaDaGrade(detalhes_, linha);
}

void GradeLinhas::Esvazia() {
  EsvaziaGrade(grade_);
  EsvaziaGrade(detalhes_);
}
