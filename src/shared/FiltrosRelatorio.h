#pragma once
// What a typed filter becomes before it reaches SQL. Every report, search and
// posting that takes a code, a date or a text from an edit passes it through
// one of these, so a user sees a Portuguese sentence instead of the
// database's conversion error, and nothing typed ever changes the statement:
// the values go in as parameters.
//
// The rule for a typed code: blank means "no filter" (nullopt); a whole
// number is the code; anything else is refused with
// "<Rótulo> inválido(a): <texto>" (EFiltroInvalido, an Exception) before any
// statement runs.
#include "rtl/SysUtils.h"
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class EFiltroInvalido : public Exception {
public:
  using Exception::Exception;
};

// The goods classifications chosen in a report's filters (unset: no filter).
struct TFiltroClassificacao {
  std::optional<int> Grupo, Marca, Setor, Departamento, Colecao, Fornecedor, TabelaTamanhos, TipoMovimento;
};

// A typed code: nullopt when blank; raises EFiltroInvalido when it is not a
// whole number (the message names the field by `rotulo`, "Filial").
std::optional<int> CodigoDoFiltro(const QString& texto, const QString& rotulo);
// The same for a code that must be given.
int CodigoObrigatorio(const QString& texto, const QString& rotulo);
// A typed number with the decimal comma ("1.234,5" or "1234.5"): nullopt when
// blank; raises EFiltroInvalido otherwise.
std::optional<double> NumeroDoFiltro(const QString& texto, const QString& rotulo);

// A period date as typed: blank (or the empty mask) is an invalid date, which
// the queries pass as NULL; any other text that is not a date raises
// EConvertError.
QDate DataDoFiltro(const QString& texto);

// A free text typed into a filter: trimmed; control characters (a NUL, a line
// break) are refused with EFiltroInvalido.
QString TextoDoFiltro(const QString& texto, const QString& rotulo);
// The text as a LIKE pattern that matches it literally: '%', '_' and the
// escape character itself are escaped with '\' (use "like :P escape '\'").
QString EscapaLike(const QString& texto);
// "%texto%" and "texto%", escaped, for "containing"/"starting with" filters.
QString PadraoContem(const QString& texto);
QString PadraoComeca(const QString& texto);

// Company groups: the branches of group `empresa` (the comma-separated
// `filiaisEmpresa`) as numbers (empty for a user without a group, 0; a group
// without branches gives {-1}, which reaches none).
QList<int> FiliaisDoGrupo(int empresa, const QString& filiaisEmpresa);
// The branches a user may report on, one rule for both rights the office
// sets: a user bound to a branch (`filialUsuario`, USUARIOS.FILIAL) is a group
// of that one branch; otherwise his company group's branches (FiliaisDoGrupo).
// Empty: every branch. Both rights hold: a binding that is not a branch code,
// or a branch outside the user's group, reaches none.
QList<int> FiliaisDoUsuario(const QString& filialUsuario, int empresa, const QString& filiaisEmpresa);
// "and <coluna> in (1,2,3)" for a user's branches (FiliaisDoUsuario),
// empty for an empty list. The list is made of parsed numbers only, so it is
// safe in the statement's text. A statement built with TSql takes it with
// TSql::Filiais. `ligacao` is the word before it: "where" for a statement's
// first condition.
QString CondicaoFiliais(const QString& coluna, const QList<int>& filiais, const QString& ligacao = QStringLiteral("and"));
// The same with a leading space (" and ..."), to follow a condition on the
// same line.
QString RestricaoGrupoSql(const QString& coluna, const QList<int>& filiais);
