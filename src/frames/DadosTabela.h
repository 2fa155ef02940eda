#pragma once
// One table edited on a form that holds several: the dataset with its
// statements, its data source, and the bound controls made from a list of
// field declarations. The insert writes only the columns declared (the key
// included), the update only those the edit changed, so a column the form does
// not show, or did not change, keeps what the database holds, even when another
// station or the upgrade changed it while the form was open; a change another
// station made to the same columns is never written over (AvisaConflitos).
//
//   DadosTabela filiais(this, "Filiais", transacao,
//                       {.tabela = "FILIAIS", .chaves = {"CODIGO"}, .ordem = "codigo"});
//   LayoutCampos campos(this);
//   filiais.Campos(campos, {{"CODIGO", "Código:", Tipo::Numero},
//                           {"ESTADO", "Estado:", Tipo::Maiusculas, {}, 2}});
//
// Every post and every delete is committed at once (commit-retaining).
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

class LayoutCampos;
class QWidget;
class TComponent;
class TDataSet;
class TDataSource;
class TIBDataSet;
class TIBTransaction;

struct DefinicaoTabela {
  QString tabela;       // "FILIAIS"
  QStringList chaves;   // key columns, in the update's and delete's where
  QString ordem;        // what follows "order by"
};

// A list of values a combo offers: text shown, value stored.
using ListaValores = std::vector<std::pair<QString, QString>>;

struct CampoTabela {
  enum class Tipo { Texto, Maiusculas, Numero, Valor, Data, Check, Combo, Memo };
  QString coluna;
  QString rotulo;            // the row's label; for a check box, its text
  Tipo tipo = Tipo::Texto;
  ListaValores valores = {};  // Combo
  int caracteres = 0;         // width; 0: a width for the kind
  QString nome = {};          // component name; empty: "<prefixo><coluna>"
};

class DadosTabela {
public:
  // The dataset "IBDataSet<nome>" and the source "DataSource<nome>", owned by `dono`.
  DadosTabela(TComponent* dono, const QString& nome, TIBTransaction* transacao, const DefinicaoTabela& definicao);

  TIBDataSet* DataSet() const { return dataSet_; }
  TDataSource* Source() const { return source_; }
  // Builds the controls of `campos` into rows of `layout` and declares their
  // columns as written. Returns the controls in the same order.
  std::vector<QWidget*> Campos(LayoutCampos& layout, const std::vector<CampoTabela>& campos);
  // A control bound to a column, without a row (placed by the form).
  QWidget* Controle(const CampoTabela& campo);
  // Declares columns written without a control of their own.
  void Escreve(const QStringList& colunas);
  // Builds the statements from what was declared; opens the dataset when closed.
  void Abre();
  QStringList Colunas() const { return colunas_; }
  // Called after each committed post (the form's after-post handler).
  std::function<void(TDataSet*)> AposGravar;

private:
  void montaComandos();
  TComponent* dono_;
  QString nome_;
  TIBTransaction* transacao_;
  DefinicaoTabela def_;
  TIBDataSet* dataSet_;
  TDataSource* source_;
  QStringList colunas_;
  bool montado_ = false;
};

// The statements of a table for the columns given: the insert of them all;
// the update of those an edit changed, written only while the row still holds
// what was read for them (another station's change to other columns stays);
// the delete of the row only as it was read (key and every column); the
// refresh by the key.
void MontaComandosTabela(TIBDataSet* ds, const DefinicaoTabela& d, const QStringList& colunas);

// When a post or delete of `ds` finds the row changed or deleted by another
// station, nothing is written: the user is told so in Portuguese, the window
// shows the row as it is now, and the message lists what was typed (each
// field by the words that name it on the form, `dono`) so it can be typed
// again. Set up by the frames for their datasets.
void AvisaConflitos(TIBDataSet* ds, TComponent* dono);
