#pragma once
// The steps that bring a shop's database from schema version "1.7.018" to
// "1.9.085": an ordered table of versions, each with the actions its one
// transaction performs. The engine (AtualizacaoBanco.h) runs them.
#include <QString>
#include <QStringList>
#include <vector>

enum class TipoAcaoAtualizacao {
  Sql,                // one statement, executed as it stands
  CriaObjeto,         // a procedure, trigger or view text that must not exist yet
  SubstituiObjeto,    // a new text for a procedure or trigger that must exist
  AvisoSaidaK7,       // every station must leave the program (before a view is dropped)
  BaixaArquivo,       // download from the maker's file server; a failure is shown and the step goes on
  ImportaArquivoNcm,  // the downloaded NCM code list into TABNCMG
  ImportaTabelaNcm,   // the NCM/IBPT import form, pressed by the step
  ImportaMunicipios,  // the IBGE municipality import form, pressed by the step
};

struct AcaoAtualizacao {
  TipoAcaoAtualizacao Tipo;
  // The statement; the name of a carried text (file sql/<Texto>.sql); or the
  // name of the downloaded file.
  QString Texto;
};

struct PassoAtualizacao {
  QString Versao;
  std::vector<AcaoAtualizacao> Acoes;  // empty: the step only records its version
};

// The oldest version the upgrade accepts and the one the program requires.
inline const QString VersaoBdMinima = QStringLiteral("1.7.018");
inline const QString VersaoBdRequerida = QStringLiteral("1.9.085");

// The whole list, in version order.
const std::vector<PassoAtualizacao>& PassosAtualizacao();

// Carried texts of procedures, triggers and views, embedded in the program:
// "VENDA" is the last text of the procedure VENDA, "VENDA_1.7.019" the text
// installed by step 1.7.019.
bool ExisteTextoCarregado(const QString& nome);
// The file's text as written; throws Exception when there is none.
QString TextoCarregado(const QString& nome);
// The database object a carried text defines ("VENDA_1.7.019" -> "VENDA").
QString ObjetoDoTextoCarregado(const QString& nome);
// The names of every embedded text.
QStringList TextosCarregados();
