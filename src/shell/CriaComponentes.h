#pragma once
// Components that several forms create alike: named labels, buttons, edits of
// text, numbers, money and dates, fixed lists, check boxes, memos, group
// boxes, page controls and their pages, grids of data and of texts, data
// sources and navigators; the work query on the program's connection, the own
// write transaction with its statement, and the usual grid of fields and row
// of buttons. A form makes its controls with these and sets only what is its own.
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <span>
#include <tuple>
#include <utility>

#include "vcl/DBGrids.h"
#include "vcl/DBNavigator.h"
#include "vcl/Graphics.h"

class QGridLayout;
class QHBoxLayout;
class QWidget;
class TComponent;
class TCheckBox;
class TComboBox;
class TDataSet;
class TDataSource;
class TDBEdit;
class TDBNavigator;
class TEdit;
class TJvCalcEdit;
class TJvDateEdit;
class TJvValidateEdit;
class TGroupBox;
class TLabel;
class TMemo;
class TBitBtn;
class TButton;
class TPageControl;
class TPanel;
class TStringGrid;
class TTabSheet;
class TIBQuery;
class TIBSQL;
class TIBTransaction;

// Fixes a control's width to hold about `caracteres` characters of its font.
void LarguraEmCaracteres(QWidget* controle, int caracteres);

// A label with its name and text; `Tamanho` in points (0: the form's),
// `Cor` clNone for the form's, `Quebra`: long texts wrap.
struct TOpcoesLabel {
  int Tamanho = 0;
  bool Negrito = false;
  TColor Cor = clNone;
  TAlignment Alinhamento = taLeftJustify;
  bool Quebra = false;
};
TLabel* CriaLabel(TComponent* dono, const QString& nome, const QString& texto, const TOpcoesLabel& opcoes = {});
// A dialog's heading: bold and centred, in the given point size.
TLabel* CriaTitulo(TComponent* dono, const QString& nome, const QString& texto, int tamanho);
TBitBtn* CriaBitBtn(TComponent* dono, const QString& nome, const QString& texto);
// A plain push button.
TButton* CriaBotao(TComponent* dono, const QString& nome, const QString& texto);
// The same, running `acao` when clicked.
TBitBtn* CriaBitBtn(TComponent* dono, const QString& nome, const QString& texto, std::function<void()> acao);

// A text edit. `Largura` in characters (0: the style's width), `Maximo` the
// characters it takes (0: no limit); `ForaDaOrdem`: Tab passes it by.
struct TOpcoesEdit {
  int Largura = 0;
  int Maximo = 0;
  bool Maiusculas = false;
  bool SomenteLeitura = false;
  bool ForaDaOrdem = false;
  TAlignment Alinhamento = taLeftJustify;
};
TEdit* CriaEdit(TComponent* dono, const QString& nome, const TOpcoesEdit& opcoes = {});
// A number edit that takes only a number: whole with no `Decimais`, else
// with that many decimals. `ZeroVazio`: zero shows as an empty edit, and the
// edit starts empty; else `MostraZero`: it starts showing zero (not empty).
// `Maximo` the characters it takes (0: no limit).
struct TOpcoesNumero {
  int Decimais = 0;
  int Largura = 0;
  bool ZeroVazio = false;
  bool MostraZero = false;
  int Maximo = 0;
  bool SomenteLeitura = false;
  bool ForaDaOrdem = false;
};
TJvValidateEdit* CriaNumero(TComponent* dono, const QString& nome, const TOpcoesNumero& opcoes = {});
// A number edit with its calculator, shown with `Formato` ("0.00": money,
// "0": a count). `Decimais` < 0 leaves the edit's own.
struct TOpcoesCalc {
  QString Formato = QStringLiteral("0.00");
  int Decimais = -1;
  int Largura = 0;
  bool SomenteLeitura = false;
};
TJvCalcEdit* CriaCalc(TComponent* dono, const QString& nome, const TOpcoesCalc& opcoes = {});
// A date edit (dd/mm/yyyy with its calendar button); `largura` in characters.
TJvDateEdit* CriaData(TComponent* dono, const QString& nome, int largura = 0);
// A drop-down list of fixed items, on item `indice` (-1: none chosen).
// `Editavel`: a text may be typed too (of at most `Maximo` characters);
// `Largura` in characters.
struct TOpcoesLista {
  bool Editavel = false;
  int Maximo = 0;
  bool Maiusculas = false;
  int Largura = 0;
};
TComboBox* CriaLista(TComponent* dono, const QString& nome, const QStringList& itens, int indice = -1,
                     const TOpcoesLista& opcoes = {});
TCheckBox* CriaCaixaMarcar(TComponent* dono, const QString& nome, const QString& texto, bool marcada = false);
// A memo showing `Texto` (lines parted by "\n"). `Quebra`: long lines wrap,
// else they run on under a scroll bar; `Maximo` the characters it takes (0: no
// limit); `Barras`: both scroll bars always shown; `Inativo`: greyed, a note
// to read rather than an input.
struct TOpcoesMemo {
  QString Texto = {};
  bool SomenteLeitura = false;
  bool Quebra = true;
  int Maximo = 0;
  bool Barras = false;
  bool Inativo = false;
};
TMemo* CriaMemo(TComponent* dono, const QString& nome, const TOpcoesMemo& opcoes = {});
// A group box with its title; an empty name leaves it unnamed.
TGroupBox* CriaGrupo(TComponent* dono, const QString& nome, const QString& titulo = {});
// A page control; its pages come from CriaPagina.
TPageControl* CriaPaginas(TComponent* dono, const QString& nome);
// A page of the page control; an empty name leaves it unnamed.
TTabSheet* CriaPagina(TComponent* dono, TPageControl* paginas, const QString& nome, const QString& titulo);

// A grid of texts. With `Titulos`: one column for each, the titles on the
// one fixed row and no other row yet. `ColunasFixas` at the left;
// `Edicao`: the cells are typed in and Tab walks them.
struct TOpcoesGradeTexto {
  QStringList Titulos = {};
  int ColunasFixas = 1;
  bool Edicao = false;
};
TStringGrid* CriaGradeTexto(TComponent* dono, const QString& nome, const TOpcoesGradeTexto& opcoes = {});

// The data source of the dataset; an empty name leaves it unnamed.
TDataSource* CriaFonte(TComponent* dono, const QString& nome, TDataSet* dados);

// A column of a data grid: its field and title, its width (0: the grid's),
// `Centrada`: its cells centred (else numbers right, texts left),
// `TituloCentrado`: its title too.
struct TColunaGrade {
  const char* Campo;
  const char* Titulo;
  int Largura = 0;
  bool Centrada = false;
  bool TituloCentrado = false;
};
using TColunasGrade = std::initializer_list<TColunaGrade>;
// A read-only grid of the data source, the whole row selected; kGradeFixa:
// its columns keep their widths; kGradeCelulas: the current cell selected,
// not the row; kGradeEditavel: a grid the user types into (a new grid's own
// options).
inline const TDBGridOptions kGradeLeitura{dgTitles, dgIndicator, dgColumnResize, dgColLines,
                                          dgRowLines, dgRowSelect, dgAlwaysShowSelection};
inline const TDBGridOptions kGradeFixa{dgTitles, dgIndicator, dgColLines, dgRowLines, dgRowSelect, dgAlwaysShowSelection};
inline const TDBGridOptions kGradeCelulas{dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines};
inline const TDBGridOptions kGradeEditavel{dgEditing, dgTitles, dgIndicator, dgColumnResize, dgColLines,
                                           dgRowLines, dgTabs, dgConfirmDelete, dgCancelOnExit};
TDBGrid* CriaGradeDB(TComponent* dono, const QString& nome, TDataSource* fonte, TColunasGrade colunas,
                     TDBGridOptions opcoes = kGradeLeitura);
// Adds the columns after the grid's others.
void AdicionaColunas(TDBGrid* grade, std::span<const TColunaGrade> colunas);
// The grid never narrower than its columns side by side, its indicator and
// vertical scroll bar beside them: none is cut or scrolled to.
void LarguraDasColunas(TDBGrid* grade);
inline void AdicionaColunas(TDBGrid* grade, TColunasGrade colunas) {
  AdicionaColunas(grade, std::span<const TColunaGrade>(colunas.begin(), colunas.size()));
}
// An edit of a field of the data source's current row. `Largura` in
// characters; `SomenteLeitura`: it only shows the field; `ForaDaOrdem`: Tab
// passes it by.
struct TOpcoesEditDB {
  int Largura = 0;
  bool SomenteLeitura = false;
  bool ForaDaOrdem = false;
};
TDBEdit* CriaEditDB(TComponent* dono, const QString& nome, TDataSource* fonte, const QString& campo,
                    const TOpcoesEditDB& opcoes = {});
// A navigator of the data source showing all its buttons, or only `botoes`.
TDBNavigator* CriaNavegador(TComponent* dono, const QString& nome, TDataSource* fonte);
TDBNavigator* CriaNavegador(TComponent* dono, const QString& nome, TDataSource* fonte, TButtonSet botoes);

// A panel with its name; `Texto` shown in it, `Rebaixado`: sunk into the
// form (a lowered bevel). `Titulo` goes on a bold label ("Label" and the
// panel's name) at the top of the panel's vertical layout, where the panel's
// rows follow (its own text would be drawn across its middle).
struct TOpcoesPainel {
  QString Texto = {};
  bool Rebaixado = false;
  QString Titulo = {};
};
TPanel* CriaPainel(TComponent* dono, const QString& nome, const TOpcoesPainel& opcoes = {});

// The warning above an operation that cannot be undone: bold, centred, in
// the colours given; `Moldura` raises it as a panel, `Altura` 0 is the
// text's own height.
struct TAparenciaAviso {
  TColor Fundo = clWhite, Letra = clRed;
  bool Moldura = true;
  int Altura = 30;
};
TPanel* CriaAvisoIrreversivel(TComponent* dono, const QString& nome, const QString& texto,
                              const TAparenciaAviso& aparencia = {});

// "IBQueryTrab" on the program's connection and its default transaction
// (unbound while there is no data module).
TIBQuery* CriaQueryTrab(TComponent* dono);
// "IBTransactionTrab": read committed, record versions, on the program's
// connection. What it writes is committed apart from the default
// transaction, so it stays when the caller's work is rolled back.
TIBTransaction* CriaTransacaoTrab(TComponent* dono);
// "IBSQLTrab" on the program's connection, in the given transaction.
TIBSQL* CriaSQLTrab(TComponent* dono, TIBTransaction* transacao);

// One row per pair: the caption in the first column, the field in the second.
QGridLayout* GradeDeCampos(std::initializer_list<std::pair<QWidget*, QWidget*>> linhas);
// The buttons side by side, centred.
QHBoxLayout* LinhaDeBotoes(std::initializer_list<QWidget*> botoes);
