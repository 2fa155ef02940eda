#pragma once
// What the shared helpers read from the session.
//
// The helpers of UnitBibHelpers.h are free
// functions that every form calls; the few session values they need reach
// them through this small interface instead of through the session store
// itself, so that they can be used (and tested) without it.
//
// The session store fills it at start-up, binding each entry to its own
// field so that later changes (the system-date form changing DataSistema)
// are seen at once:
//
//   TSessaoHelpers& s = SessaoHelpers();
//   s.VersaoPrograma    = [this] { return VersaoPrograma; };
//   s.DataSistema       = [this] { return DataSistema; };
//   s.ComandoVisualHtml = [this] { return ComandoVisualHtml; };
//   s.NomeFantasia      = [this] { return Nomfan; };
//   s.UsarMbSystemModal = [this] { return UsarMbSystemModal; };
//   s.QueryTrabalho     = [this] { return IBQueryTrab; };
//
// and clears it (LimpaSessaoHelpers()) when it is destroyed. An entry left
// unbound reads as empty / false / no query.
//
// The parameter rows: the data module copies the rows of its query
// IBQueryParametros ("select * from PARAMETROS") into the helpers each time
// it opens that query — at start-up and again when the configuration form
// closes — for instance with
//
//   IBQueryParametros->AfterOpen = [](TDataSet* ds) { CarregaParametros(ds); };
//
// LeParametro reads only that copy, so a value changed in the database is
// seen after the next reload, and nothing else.
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

class TDataSet;
class TIBQuery;

struct TSessaoHelpers {
  // Program version shown in report footers ("4.5.161").
  std::function<QString()> VersaoPrograma;
  // Working date of the session, dd/mm/yy.
  std::function<QString()> DataSistema;
  // The station's report viewer letter ("A" to "D"; anything else shows nothing).
  std::function<QString()> ComandoVisualHtml;
  // The branch's trade name, heading every report.
  std::function<QString()> NomeFantasia;
  // "USAR MB_SYSTEMMODAL" was "SIM" when the session was loaded.
  std::function<bool()> UsarMbSystemModal;
  // The session store's work query on the program's connection (used for the
  // server time of report footers).
  std::function<TIBQuery*()> QueryTrabalho;
};

// The one process-wide instance.
TSessaoHelpers& SessaoHelpers();
// Unbinds every entry and forgets the parameter rows.
void LimpaSessaoHelpers();

// Replaces the parameter rows LeParametro reads: (CHAVE, CONTEUDO) pairs in
// the query's order.
void CarregaParametros(const QList<QPair<QString, QString>>& linhas);
// The same, from an open dataset with the columns CHAVE and CONTEUDO (all of
// its rows; the cursor is left on the first row).
void CarregaParametros(TDataSet* parametros);
