#pragma once
// Search pairs in one line: a narrow code edit and a wide name combo over one
// lookup query, kept in step:
// - a code is typed key by key: while it is typed the combo shows the name of
//   the code typed so far (none when it is no code yet), and nothing typed is
//   ever cleared; when the edit is left (Tab, Enter, a click elsewhere) the
//   code is looked up, and an unknown code empties both;
// - a code set by the program is looked up at once;
// - a name chosen in the list, or typed and left, fills the code (a typed
//   name takes the first name it begins); an empty name empties both;
// - emptying either side, or Limpa(), leaves neither code nor name shown.
//
//   ParPesquisa marca = CriaParPesquisa(this, "Marca", {.tabela = "MARCAS", .chave = "CODIGO", .mostrado = "DESCRI"});
//   EditMarcaPesq = marca.Edit;    // named "EditMarcaPesq"
//   ComboMarcaPesq = marca.Combo;  // named "ComboMarcaPesq"
//   campos.Linha("Marca:", {marca.Edit, marca.Combo});
//   ... marca.Codigo()  // "" when nothing is chosen
//
// The filter is a fixed condition of the program's own; any value it needs,
// and above all anything typed, goes in as a parameter (":ATIVO" in the
// filter, {"ATIVO", "S"} in parametros).
#include "shared/Consulta.h"
#include <QString>
#include <utility>

class TComponent;
class TIBQuery;
class TDataSource;
class TJvDBSearchEdit;
class TJvDBSearchComboBox;

struct DefinicaoPar {
  QString tabela;       // "MARCAS"
  QString chave;        // the code column, "CODIGO"
  QString mostrado;     // the name column, also the list's order, "DESCRI"
  QString filtro = {};  // what follows "where"; empty: every row
  QList<std::pair<QString, TValorSql>> parametros = {};
  bool maiusculas = true;  // the combo types in upper case
  // The typed code finds the first code it begins: for codes kept as
  // fixed-width texts (CHAR), whose stored value carries trailing blanks.
  bool inicioDoCodigo = false;
  // The list's order when it is not the name column ("CODIGO").
  QString ordem = {};
};

// The tables goods are classified by, as search pairs list them.
enum class TClassificacao { Grupo, Marca, Setor, Departamento, Colecao, TabelaTamanhos, TipoMovimento, Fornecedor };
// The pair's list: code and description (a supplier's trade name; the stock
// movement types in the order of their codes).
DefinicaoPar DefinicaoClassificacao(TClassificacao c);

struct ParPesquisa {
  TIBQuery* Query;            // "IBQueryPesq<nome>"
  TDataSource* DataSource;    // "DataSourcePesq<nome>"
  TJvDBSearchEdit* Edit;      // "Edit<nome>Pesq"
  TJvDBSearchComboBox* Combo; // "Combo<nome>Pesq"
  // The chosen code ("" when none). A code still being typed is looked up
  // first.
  QString Codigo() const;
  // Back to "nothing chosen".
  void Limpa() const;
};

// Creates the pair's four components on `dono`'s data module connection and
// opens the list (when connected).
ParPesquisa CriaParPesquisa(TComponent* dono, const QString& nome, const DefinicaoPar& definicao);
