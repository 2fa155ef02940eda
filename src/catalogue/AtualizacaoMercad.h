#pragma once
// What the bulk updates of the goods register share: the goods chosen by
// group, brand, collection and description, the statement built with every
// value as a parameter, and its run in the form's own transaction, all or
// nothing.
#include "vcl/ExtCtrls.h"
#include "shared/Consulta.h"
#include <QString>

class TIBSQL;
class TIBTransaction;

// The goods an update reaches. Codes are the search pairs' texts ("" when
// not chosen); the description is searched as a part of DESCRI or as the
// whole of it, in any case.
struct TFiltroMercad {
  QString Grupo;
  QString Marca;
  QString Colecao;
  QString Descricao;
  bool ParteDescricao = true;
};

// Appends "and <coluna> = :<param>" lines for the filters in use (trimmed
// text not empty), in the order collection, brand, group, description;
// `alias` ("mer.") goes before each column.
void AcrescentaFiltroMercad(TSql& comando, const TFiltroMercad& filtro, const QString& alias = {});

// Runs the update in `transacao` (started here, committed; on any failure
// rolled back, nothing of it stays) and reports it: "Processo Concluído OK!"
// with the count of goods changed on success; on failure the database's
// message in the standard error box. Returns true when it ran.
bool AtualizaEAvisa(TIBTransaction* transacao, const TSql& comando);

class TComponent;
// The warning above a bulk update: " CUIDADO: Esta atualização é
// irreversível! " in bold yellow on maroon.
TPanel* CriaAvisoAtualizacao(TComponent* dono);

class LayoutCampos;
class TCheckBox;
class TEdit;
class TJvDBSearchComboBox;
class TJvDBSearchEdit;

// The goods filters of the NCM and tax-code updates and of the maintenance
// grid: the group and brand search pairs, the description (upper case) and
// "pesq. parte" (checked: the text is a part of the description).
struct TFiltrosMercad {
  TJvDBSearchEdit* EditGrupoPesq = nullptr;
  TJvDBSearchComboBox* ComboGrupoPesq = nullptr;
  TJvDBSearchEdit* EditMarcaPesq = nullptr;
  TJvDBSearchComboBox* ComboMarcaPesq = nullptr;
  TEdit* EditDescriPesq = nullptr;
  TCheckBox* CheckBoxParteDescr = nullptr;

  TFiltroMercad Filtro() const;
  bool GrupoOuMarca() const;  // a group or a brand chosen
  // "Grupo:", "Marca:" and "Descrição:" rows.
  void Linhas(LayoutCampos& campos) const;
};
TFiltrosMercad CriaFiltrosMercad(TComponent* dono);
