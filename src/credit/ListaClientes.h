#pragma once
// The customer lists of the credit menu (customers without an open account,
// customers up to date): a list loaded by "Atualizar Relação" into a grid,
// the register data of the selected customer below it, and the list written
// as a report from the filters it was loaded with.
#include "frames/FormRelatorio.h"
#include "shared/Consulta.h"
#include <QDate>
#include <QList>
#include <QPair>
#include <QVariant>

class TDataSource;
class TDBGrid;
class TIBQuery;

// One customer of a list, as its report shows it.
struct TLinhaListaClientes {
  int Codigo = 0;
  QString Nome, Fones, Celular, FonTrab;
  QDate DatNas, UltVen;  // UltVen: the list's ULTVEN column, when it has one
};

// Runs a list statement over CLIENTES c and hands each customer to `saida`;
// `ultimaVenda`: the statement returns ULTVEN.
void ConsultaLista(TIBDatabase* banco, const TSql& lista, bool ultimaVenda, const TSaida<TLinhaListaClientes>& saida);

class TFormListaClientes : public TFormRelatorio {
public:
  TFormListaClientes(TComponent* Owner, const QString& nome, const QString& titulo);
  void FormCreate(TObject* Sender) override;
  void FormKeyDown(TObject*, WORD&, TShiftState) override {}

  TIBQuery* IBQueryTrab;
  TDataSource* DataSource1;
  TDBGrid* DBGrid1;
  TBitBtn* BitBtn2 = nullptr;  // "Gerar Relatório", enabled once a list is loaded

  void BitBtn1Click(TObject* Sender);
  bool ListaCarregada() const;

protected:
  // The grid, the customer's detail and the two buttons, after the filters;
  // `ultimaVenda`: the list and its report show the column ULTVEN.
  void MontaLista(bool ultimaVenda, const QString& relatorio, const QString& tituloRelatorio);
  // The statement of the filters on screen (raise to refuse them).
  virtual TSql LeFiltro() = 0;
  // Called when a list has been loaded (the form enables its own buttons).
  virtual void ListaAtualizada() {}

private:
  void EscreveRelatorio(TRelatorioHtml& r);
  bool ultimaVenda_ = false;
  QString titulo_;
};
