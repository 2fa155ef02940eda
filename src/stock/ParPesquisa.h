#pragma once
// A code search edit and a name search combo over "select CODIGO, DESCRI
// from <table> order by DESCRI", kept in step by the session store's
// SincronizaEditPesquisa / SincronizaComboPesquisa (code typed, name chosen
// or left). The query is on the program's connection and opened by Abre().
#include <QString>

class TComponent;
class TIBQuery;
class TDataSource;
class TJvDBSearchEdit;
class TJvDBSearchComboBox;

struct TParPesquisa {
  TIBQuery* Query = nullptr;
  TDataSource* DataSource = nullptr;
  TJvDBSearchEdit* Edit = nullptr;
  TJvDBSearchComboBox* Combo = nullptr;
  // Opens the list and leaves both empty.
  void Abre() const;
};

TParPesquisa CriaParPesquisa(TComponent* dono, const QString& tabela, const QString& nomeEdit, const QString& nomeCombo);
