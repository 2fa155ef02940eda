#pragma once
// TFormCadastro: the one-table register. A form declares its table (key,
// generator, order, the columns written) and then its grid columns and
// bound controls; the frame builds the rest:
//
//  - IBDataSet1 over the table: "select * from T order by ...", an insert of
//    every column, an update of the columns the edit changed for the row of
//    the old key (":OLD_<key>") while it still holds what was read for them, a
//    delete of the row as it was read and a refresh by the key; on the form's
//    own transaction (see below) and the data module's connection. A row
//    another station changed or deleted meanwhile is never written over: the
//    user is told, and the window shows the row as it is now (AvisaConflitos);
//  - DataSource1, the read-only DBGrid1 (row selection, titled columns) and
//    DBNavigator1 (all ten buttons, the delete confirmed, Portuguese hints);
//  - the commit after every post and delete, the dataset opened when the form
//    is created, Escape asking "Deseja fechar a janela?" before closing.
//
// Each register commits on a transaction of its own (Transacao), read
// committed like the data module's: committing one register never carries
// what another open form has posted but not yet committed.
//
// Example (a register whose code comes from a generator):
//
//   TFormTecnicos::TFormTecnicos(TComponent* Owner)
//       : TFormCadastro(Owner, {.tabela = "TECNICOS", .chave = "CODIGO", .ordem = "nome",
//                               .gerador = "GEN_TECNICOS_ID", .colunas = {"CODIGO", "NOME", "APELIDO"}}) {
//     Name = "FormTecnicos";
//     SetText("Cadastro de Técnicos");
//     EditCodigo = Edit("EditCodigo", "CODIGO", 8);
//     EditCodigo->SetEnabled(false);
//     EditNome = Edit("EditNome", "NOME", 40);
//     EditApelido = Edit("EditApelido", "APELIDO", 16);
//     Campos().Linha("Código:", EditCodigo).Linha("Nome:", EditNome).Linha("Apelido:", EditApelido);
//     Coluna("CODIGO", "Código", 60);
//     Coluna("NOME", "Nome", 250);
//     Coluna("APELIDO", "Apelido", 120);
//     PrimeiroCampo = EditNome;
//   }
//
// What a form adds goes in the virtual handlers below, which keep the names
// the dataset and navigator events have (IBDataSet1AfterInsert...), or in the
// two small hooks LinhaProtegida and ValoresNovaLinha.
#include "frames/LayoutCampos.h"
#include "shared/Consulta.h"
#include "shell/UnitBase.h"
#include "vcl/DBNavigator.h"
#include <QVariantMap>
#include <array>

class TIBDataSet;
class TIBTransaction;
class TIBQuery;
class TDataSet;
class TDataSource;
class TDBGrid;
class TColumn;
class TDBEdit;
class TDBCheckBox;
class TJvDBCalcEdit;
class TJvDBDateEdit;
class TJvDBLookupCombo;
class TJvDBComboBox;
class TBitBtn;
class QVBoxLayout;
class QHBoxLayout;

// Who made and who last changed a row, and when (the system date), stamped
// as the row is posted. `novoQuandoVazio`: a row whose creator is blank (written
// elsewhere) gets the creation stamp at its first change instead.
struct CarimbosCadastro {
  QString usuarioNovo, dataNovo;             // "USUDIG", "DATDIG"
  QString usuarioAlteracao, dataAlteracao;   // "USUALT", "DATALT"
  bool novoQuandoVazio = false;
};

struct DefinicaoCadastro {
  QString tabela;        // "TABTAM"
  QString chave;         // the key column, "CODIGO"
  QString ordem;         // what follows "order by" ("descri")
  QString gerador;       // drawn into the key when a new row is posted; empty: the key is typed
  QStringList colunas;   // every column the insert writes and an edit may change, the key included
  // A select with joined, read-only columns ("select cp.*, f.nomfan from conpag
  // cp left join fornec f on ..."), with the table's alias; empty: "select *
  // from <tabela>". The refresh reads the row through it too.
  QString selecao = {};
  QString apelido = {};
  // The list when the form opens ("cp.nrseq < 0": empty until a search).
  QString condicao = {};
  CarimbosCadastro carimbos = {};
};

class TFormCadastro : public TFormBase {
public:
  TFormCadastro(TComponent* Owner, const DefinicaoCadastro& definicao);
  QString ClassName() const override { return QStringLiteral("TFormCadastro"); }

  TIBTransaction* Transacao;
  TIBDataSet* IBDataSet1;
  TDataSource* DataSource1;
  TDBGrid* DBGrid1;
  TDBNavigator* DBNavigator1;
  // Where the navigator puts the focus (and the insert's new row starts).
  QWidget* PrimeiroCampo = nullptr;

  // --- Building (constructor of the form) ---
  // A grid column: field, title, width in pixels.
  TColumn* Coluna(const QString& campo, const QString& titulo, int largura);
  // Bound controls on DataSource1, named as given. `caracteres` limits the
  // width to about that many characters (0: the control takes its row).
  TDBEdit* Edit(const QString& nome, const QString& campo, int caracteres = 0);
  // Calculator edit with a display format ("0.00", ",0.00", "0"); no button.
  TJvDBCalcEdit* Calc(const QString& nome, const QString& campo, const QString& formato, int caracteres = 10);
  // Check box storing 'S' when checked and 'N' when not.
  TDBCheckBox* Check(const QString& nome, const QString& campo, const QString& texto);
  TJvDBDateEdit* Data(const QString& nome, const QString& campo);
  // Combo storing `campoChave` of the chosen row of `lista`, showing `campoMostrado`.
  TJvDBLookupCombo* Lookup(const QString& nome, const QString& campo, TDataSource* lista, const QString& campoChave,
                           const QString& campoMostrado, int caracteres = 30);
  // Combo of fixed items; `valores` are what is stored (same position; empty:
  // the item's text is stored).
  TJvDBComboBox* Combo(const QString& nome, const QString& campo, const QStringList& itens,
                       const QStringList& valores = {}, int caracteres = 40);
  // The stamps' row, after the rows declared so far: "Cadastrado  por:" user
  // and date, "Alterado por:" user and date, read-only on the columns of
  // `.carimbos`. The edits (creator, creation date, changer, change date) are
  // named as given.
  void LinhaCarimbos(const std::array<TDBEdit**, 4>& edits, const std::array<QString, 4>& nomes);
  // A button beside the navigator.
  TBitBtn* BotaoExtra(const QString& nome, const QString& texto);
  // A read-only list for a lookup combo: the query "IBQuery<nome>" with the
  // data source "DataSource<nome>", on the form's transaction, opened with
  // the form (and not read again while it is open).
  TDataSource* Lista(const QString& nome, const QString& sql);
  // The rows of labels and controls, between the grid and the navigator.
  LayoutCampos& Campos() { return campos_; }
  // The form's main column (grid, fields, navigator row), for forms that
  // arrange their parts otherwise.
  QVBoxLayout* Principal() const { return principal_; }
  QHBoxLayout* LinhaNavegador() const { return linhaNavegador_; }
  // Room to the right of the main column, filled left to right (made on
  // first use).
  QHBoxLayout* Lateral();
  // The search panel above the grid (made on first use).
  LayoutCampos& Pesquisa();
  // Stamps a changed row with the user and the date (see CarimbosCadastro);
  // cleared while the form writes something that is no user's change.
  bool RegistraAlteracao = true;

  // Reads the list again as "select * from <table> [where <condicao>] order
  // by <ordem>" (an empty ordem keeps the declared one); anything typed goes
  // in the condition's parameters, never into its text. The select stays in
  // force until the next call. A row being edited is posted first.
  void Seleciona(const TSql& condicao = {}, const QString& ordem = {});

  // --- Hooks ---
  // True for a row that may be neither edited nor deleted (refused silently).
  virtual bool LinhaProtegida(TDataSet* DataSet);
  // The defaults the navigator's insert sets on the new row.
  virtual void ValoresNovaLinha(TDataSet* DataSet);

  // --- Handlers (each wired to its event; override to add, calling the frame's) ---
  virtual void FormCreate(TObject* Sender);  // FormBaseCreate, then opens IBDataSet1 and the lists
  virtual void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  // After the navigator carried out a button: the focus goes to the first
  // field; after insert, ValoresNovaLinha fills the new row the navigator
  // started.
  virtual void DBNavigator1Click(TObject* Sender, TNavigateBtn Button);
  virtual void IBDataSet1AfterInsert(TDataSet* DataSet);
  virtual void IBDataSet1NewRecord(TDataSet* DataSet);
  virtual void IBDataSet1BeforeEdit(TDataSet* DataSet);    // aborts on a protected row
  virtual void IBDataSet1BeforeDelete(TDataSet* DataSet);  // aborts on a protected row
  virtual void IBDataSet1BeforePost(TDataSet* DataSet);    // checks before the row is written
  virtual void IBDataSet1AfterPost(TDataSet* DataSet);     // commits
  virtual void IBDataSet1AfterDelete(TDataSet* DataSet);   // commits

private:
  void carimba(TDataSet* DataSet);
  template <class T> T* liga(T* controle, const QString& nome, const QString& campo, int caracteres);
  QString tabela_, ordem_, selecao_, apelido_;
  CarimbosCadastro carimbos_;
  LayoutCampos* pesquisa_ = nullptr;
  QList<TIBQuery*> listas_;
  LayoutCampos campos_;
  QHBoxLayout* janela_;
  QVBoxLayout* principal_;
  QHBoxLayout* linhaNavegador_;
  QHBoxLayout* lateral_ = nullptr;
};
