/*
 * Factory functions that each create a control owned by `dono`, name it and set its text. Most
 * options reach a setter only when they differ from their defaults, so a default-built option
 * struct leaves the control's own settings in place. Widths given in characters all pass through
 * LarguraEmCaracteres, which reads the control's font at that moment, so a font set later does not
 * change the width. The work query and statement bind to DataModule1's database only while the
 * data module exists. The layout helpers return layouts without a parent, for the caller to
 * install.
 */
#include "shell/CriaComponentes.h"

#include "ibx/IBX.h"
#include "jvcl/JvBaseEdits.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shell/UnitDataModule1.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBNavigator.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Grids.h"
#include "vcl/StdCtrls.h"
#include "shared/Transacao.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

void LarguraEmCaracteres(QWidget* controle, int caracteres) {
  const QFontMetrics fm(controle->font());
  // Averages the widest letter and the average letter, plus a fixed 12 pixels. With 'M' 10 px,
  // average 6 px and 20 characters: 10*20/2 + 6*20/2 + 12 = 172 pixels. Each half divides in
  // integers, so an odd count loses part of a pixel.
  controle->setFixedWidth(fm.horizontalAdvance(QLatin1Char('M')) * caracteres / 2 + fm.averageCharWidth() * caracteres / 2 + 12);
}

TLabel* CriaLabel(TComponent* dono, const QString& nome, const QString& texto, const TOpcoesLabel& opcoes) {
  auto* l = new TLabel(dono);
  if (!nome.isEmpty()) l->Name = nome;
  l->SetText(texto);
  if (opcoes.Tamanho > 0) l->Font()->SetSize(opcoes.Tamanho);
  // SetStyle replaces the whole style set with bold alone.
  if (opcoes.Negrito) l->Font()->SetStyle({fsBold});
  if (opcoes.Cor != clNone) l->Font()->SetColor(opcoes.Cor);
  if (opcoes.Alinhamento != taLeftJustify) l->SetAlignment(opcoes.Alinhamento);
  if (opcoes.Quebra) l->SetWordWrap(true);
  return l;
}

TLabel* CriaTitulo(TComponent* dono, const QString& nome, const QString& texto, int tamanho) {
  // The designated initializers leave colour and wrapping at their defaults.
  return CriaLabel(dono, nome, texto, {.Tamanho = tamanho, .Negrito = true, .Alinhamento = taCenter});
}

TBitBtn* CriaBitBtn(TComponent* dono, const QString& nome, const QString& texto) {
  auto* b = new TBitBtn(dono);
  b->Name = nome;
  b->SetText(texto);
  return b;
}

TButton* CriaBotao(TComponent* dono, const QString& nome, const QString& texto) {
  auto* b = new TButton(dono);
  b->Name = nome;
  b->SetText(texto);
  return b;
}

TBitBtn* CriaBitBtn(TComponent* dono, const QString& nome, const QString& texto, std::function<void()> acao) {
  TBitBtn* b = CriaBitBtn(dono, nome, texto);
  // The function moves into the handler, which ignores the sender and only runs the action.
  b->OnClick = [acao = std::move(acao)](TObject*) { acao(); };
  return b;
}

TEdit* CriaEdit(TComponent* dono, const QString& nome, const TOpcoesEdit& opcoes) {
  auto* e = new TEdit(dono);
  e->Name = nome;
  if (opcoes.Maiusculas) e->SetCharCase(ecUpperCase);
  if (opcoes.Maximo > 0) e->SetMaxLength(opcoes.Maximo);
  if (opcoes.SomenteLeitura) e->SetReadOnly(true);
  if (opcoes.ForaDaOrdem) e->SetTabStop(false);
  if (opcoes.Alinhamento != taLeftJustify) e->SetAlignment(opcoes.Alinhamento);
  if (opcoes.Largura > 0) LarguraEmCaracteres(e, opcoes.Largura);
  return e;
}

TJvValidateEdit* CriaNumero(TComponent* dono, const QString& nome, const TOpcoesNumero& opcoes) {
  auto* e = new TJvValidateEdit(dono);
  e->Name = nome;
  // Decimais 0 or less gives a whole-number edit; Decimais 2 shows two decimal places.
  if (opcoes.Decimais > 0) {
    e->SetDisplayFormat(dfFloat);
    e->SetDecimalPlaces(opcoes.Decimais);
  } else {
    e->SetDisplayFormat(dfInteger);
  }
  // ZeroVazio wins when both flags are set. The text is cleared right after, so the edit starts
  // blank. With neither flag set, ZeroEmpty keeps the component's default.
  if (opcoes.ZeroVazio) {
    e->SetZeroEmpty(true);
    e->SetText(QString());
  } else if (opcoes.MostraZero) {
    e->SetZeroEmpty(false);
  }
  if (opcoes.Maximo > 0) e->SetMaxLength(opcoes.Maximo);
  if (opcoes.SomenteLeitura) e->SetReadOnly(true);
  if (opcoes.ForaDaOrdem) e->SetTabStop(false);
  if (opcoes.Largura > 0) LarguraEmCaracteres(e, opcoes.Largura);
  return e;
}

TJvCalcEdit* CriaCalc(TComponent* dono, const QString& nome, const TOpcoesCalc& opcoes) {
  auto* e = new TJvCalcEdit(dono);
  e->Name = nome;
  e->SetDisplayFormat(opcoes.Formato);
  // The default of -1 keeps the edit's own decimal places; 0 is applied and gives whole numbers.
  if (opcoes.Decimais >= 0) e->SetDecimalPlaces(opcoes.Decimais);
  if (opcoes.SomenteLeitura) e->SetReadOnly(true);
  if (opcoes.Largura > 0) LarguraEmCaracteres(e, opcoes.Largura);
  return e;
}

TJvDateEdit* CriaData(TComponent* dono, const QString& nome, int largura) {
  auto* e = new TJvDateEdit(dono);
  e->Name = nome;
  if (largura > 0) LarguraEmCaracteres(e, largura);
  return e;
}

TComboBox* CriaLista(TComponent* dono, const QString& nome, const QStringList& itens, int indice,
                     const TOpcoesLista& opcoes) {
  auto* c = new TComboBox(dono);
  c->Name = nome;
  // csDropDownList takes only listed items; csDropDown also lets text be typed.
  c->SetStyle(opcoes.Editavel ? csDropDown : csDropDownList);
  for (const QString& i : itens) c->Items()->Add(i);
  // The index is set after the items are added, since before that there is nothing to select.
  if (indice >= 0) c->SetItemIndex(indice);
  if (opcoes.Maximo > 0) c->SetMaxLength(opcoes.Maximo);
  if (opcoes.Maiusculas) c->SetCharCase(ecUpperCase);
  if (opcoes.Largura > 0) LarguraEmCaracteres(c, opcoes.Largura);
  return c;
}

TCheckBox* CriaCaixaMarcar(TComponent* dono, const QString& nome, const QString& texto, bool marcada) {
  auto* c = new TCheckBox(dono);
  c->Name = nome;
  c->SetText(texto);
  if (marcada) c->SetChecked(true);
  return c;
}

TMemo* CriaMemo(TComponent* dono, const QString& nome, const TOpcoesMemo& opcoes) {
  auto* m = new TMemo(dono);
  m->Name = nome;
  if (!opcoes.Texto.isEmpty()) m->SetText(opcoes.Texto);
  if (opcoes.SomenteLeitura) m->SetReadOnly(true);
  if (!opcoes.Quebra) m->SetWordWrap(false);
  if (opcoes.Maximo > 0) m->MaxLength = opcoes.Maximo;
  if (opcoes.Barras) m->SetScrollBars(ssBoth);
  if (opcoes.Inativo) m->SetEnabled(false);
  return m;
}

TGroupBox* CriaGrupo(TComponent* dono, const QString& nome, const QString& titulo) {
  auto* g = new TGroupBox(dono);
  if (!nome.isEmpty()) g->Name = nome;
  if (!titulo.isEmpty()) g->SetText(titulo);
  return g;
}

TPageControl* CriaPaginas(TComponent* dono, const QString& nome) {
  auto* p = new TPageControl(dono);
  p->Name = nome;
  return p;
}

TTabSheet* CriaPagina(TComponent* dono, TPageControl* paginas, const QString& nome, const QString& titulo) {
  auto* t = new TTabSheet(dono);
  if (!nome.isEmpty()) t->Name = nome;
  t->SetText(titulo);
  t->SetPageControl(paginas);
  return t;
}

TStringGrid* CriaGradeTexto(TComponent* dono, const QString& nome, const TOpcoesGradeTexto& opcoes) {
  auto* g = new TStringGrid(dono);
  g->Name = nome;
  // The column count comes before the fixed columns. With three titles and ColunasFixas 1, the
  // grid has three columns and the first is fixed. The titles then fill row 0, and SetRowCount(1)
  // leaves that single row.
  if (!opcoes.Titulos.isEmpty()) g->SetColCount(static_cast<int>(opcoes.Titulos.size()));
  // The setter is called only when the requested count differs from the grid's current one.
  if (opcoes.ColunasFixas != g->FixedCols()) g->SetFixedCols(opcoes.ColunasFixas);
  if (!opcoes.Titulos.isEmpty()) {
    g->SetRowCount(1);
    for (int c = 0; c < opcoes.Titulos.size(); ++c) g->SetCells(c, 0, opcoes.Titulos[c]);
  }
  // This replaces the whole option set with grid lines, editing in the cells and Tab between
  // cells; any option not listed is dropped.
  if (opcoes.Edicao)
    g->SetOptions(TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goEditing, goTabs});
  return g;
}

TDataSource* CriaFonte(TComponent* dono, const QString& nome, TDataSet* dados) {
  auto* f = new TDataSource(dono);
  if (!nome.isEmpty()) f->Name = nome;
  f->SetDataSet(dados);
  return f;
}

TDBGrid* CriaGradeDB(TComponent* dono, const QString& nome, TDataSource* fonte, TColunasGrade colunas,
                     TDBGridOptions opcoes) {
  auto* g = new TDBGrid(dono);
  g->Name = nome;
  g->SetDataSource(fonte);
  // Every grid made here is read-only whatever `opcoes` holds, even kGradeEditavel with dgEditing;
  // a caller wanting edits must clear this afterwards.
  g->SetReadOnly(true);
  g->SetOptions(opcoes);
  AdicionaColunas(g, colunas);
  return g;
}

void AdicionaColunas(TDBGrid* grade, std::span<const TColunaGrade> colunas) {
  for (const TColunaGrade& k : colunas) {
    TColumn* c = grade->Columns()->Add();
    // Field and title are UTF-8 C strings, so accented titles must be written in UTF-8.
    c->SetFieldName(QString::fromUtf8(k.Campo));
    c->Title()->SetCaption(QString::fromUtf8(k.Titulo));
    if (k.TituloCentrado) c->Title()->SetAlignment(taCenter);
    if (k.Centrada) c->SetAlignment(taCenter);
    if (k.Largura > 0) c->SetWidth(k.Largura);
  }
}

void LarguraDasColunas(TDBGrid* grade) {
  // Starts from both frame borders and the scroll bar's preferred width, counted even while the
  // bar is hidden. The indicator is added when shown, then every column. With frame 1, bar 16,
  // indicator 12 and columns 100 and 80: 2 + 16 + (12 + 4) + 180 = 214.
  int largura = 2 * grade->frameWidth() + grade->verticalScrollBar()->sizeHint().width();
  // isVisibleTo asks about the grid itself, so the indicator counts even before the form is shown.
  if (grade->verticalHeader()->isVisibleTo(grade))
    largura += std::max(grade->verticalHeader()->sizeHint().width(), grade->verticalHeader()->minimumWidth()) + 4;
  for (int i = 0; i < grade->Columns()->Count(); ++i) largura += grade->Columns()->Items(i)->Width();
  // Only a minimum, so the grid can still grow in its layout; columns added or resized later need
  // another call.
  grade->setMinimumWidth(largura);
}

TDBEdit* CriaEditDB(TComponent* dono, const QString& nome, TDataSource* fonte, const QString& campo,
                    const TOpcoesEditDB& opcoes) {
  auto* e = new TDBEdit(dono);
  e->Name = nome;
  e->SetDataSource(fonte);
  e->SetDataField(campo);
  if (opcoes.SomenteLeitura) e->SetReadOnly(true);
  if (opcoes.ForaDaOrdem) e->SetTabStop(false);
  if (opcoes.Largura > 0) LarguraEmCaracteres(e, opcoes.Largura);
  return e;
}

TDBNavigator* CriaNavegador(TComponent* dono, const QString& nome, TDataSource* fonte) {
  auto* n = new TDBNavigator(dono);
  n->Name = nome;
  n->SetDataSource(fonte);
  return n;
}

TDBNavigator* CriaNavegador(TComponent* dono, const QString& nome, TDataSource* fonte, TButtonSet botoes) {
  TDBNavigator* n = CriaNavegador(dono, nome, fonte);
  n->SetVisibleButtons(botoes);
  return n;
}

TPanel* CriaPainel(TComponent* dono, const QString& nome, const TOpcoesPainel& opcoes) {
  auto* p = new TPanel(dono);
  if (!nome.isEmpty()) p->Name = nome;
  if (!opcoes.Texto.isEmpty()) p->SetText(opcoes.Texto);
  if (opcoes.Rebaixado) p->SetBevelOuter(bvLowered);
  if (!opcoes.Titulo.isEmpty())
    (new QVBoxLayout(p))->addWidget(CriaLabel(dono, QStringLiteral("Label") + nome, opcoes.Titulo, {.Negrito = true}));
  return p;
}

TPanel* CriaAvisoIrreversivel(TComponent* dono, const QString& nome, const QString& texto,
                              const TAparenciaAviso& aparencia) {
  TPanel* painel = CriaPainel(dono, nome, {.Texto = texto});
  painel->SetColor(aparencia.Fundo);
  painel->Font()->SetColor(aparencia.Letra);
  painel->Font()->SetStyle({fsBold});
  if (!aparencia.Moldura) painel->SetBevelOuter(bvNone);
  // Altura defaults to 30; 0 falls back to the font's line height plus 4, e.g. 16 + 4 = 20. It is
  // only a minimum, so the layout may make the panel taller.
  painel->setMinimumHeight(aparencia.Altura > 0 ? aparencia.Altura : QFontMetrics(painel->font()).height() + 4);
  return painel;
}

TIBQuery* CriaQueryTrab(TComponent* dono) {
  auto* q = new TIBQuery(dono);
  q->Name = QStringLiteral("IBQueryTrab");
  // Without a data module, the query stays unbound until the caller gives it a database and
  // transaction.
  if (DataModule1) {
    q->SetDatabase(DataModule1->IBDatabase1);
    q->SetTransaction(DataModule1->IBTransaction1);
  }
  return q;
}

TIBTransaction* CriaTransacaoTrab(TComponent* dono) {
  auto* t = new TIBTransaction(dono);
  t->Name = QStringLiteral("IBTransactionTrab");
  // The isolation options are set while the transaction is new and not yet started.
  DefineOpcoes(t, kLeituraConfirmada);
  if (DataModule1) t->SetDefaultDatabase(DataModule1->IBDatabase1);
  return t;
}

TIBSQL* CriaSQLTrab(TComponent* dono, TIBTransaction* transacao) {
  auto* s = new TIBSQL(dono);
  s->Name = QStringLiteral("IBSQLTrab");
  if (DataModule1) s->SetDatabase(DataModule1->IBDatabase1);
  // The given transaction is set whether or not the data module exists.
  s->SetTransaction(transacao);
  return s;
}

QGridLayout* GradeDeCampos(std::initializer_list<std::pair<QWidget*, QWidget*>> linhas) {
  // Created without a parent; whatever it is installed in takes ownership.
  auto* grade = new QGridLayout;
  int linha = 0;
  // Rows number from 0 in the order the pairs are given.
  for (const auto& [rotulo, campo] : linhas) {
    grade->addWidget(rotulo, linha, 0);
    grade->addWidget(campo, linha, 1);
    ++linha;
  }
  return grade;
}

QHBoxLayout* LinhaDeBotoes(std::initializer_list<QWidget*> botoes) {
  auto* linha = new QHBoxLayout;
  // Equal stretches on both sides keep the buttons together in the middle as the row widens.
  linha->addStretch();
  for (QWidget* b : botoes) linha->addWidget(b);
  linha->addStretch();
  return linha;
}
