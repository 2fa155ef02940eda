#pragma once
// The monthly closing of agreement sales: for one agreement company, every
// instalment of its valid agreement sales that falls due in a period, with
// the total to charge it ("FechamentoConvenio").
#include "frames/FormRelatorio.h"
#include "rtl/Currency.h"
#include "shared/Consulta.h"
#include "shared/RelatorioHtml.h"
#include <optional>

struct TFiltroFechaConven {
  int Empresa = 0;                // agreement company
  QDate DataIni, DataFim;         // due dates; an invalid end selects nothing
  std::optional<int> Filial;      // branch of the sale
  QList<int> FiliaisGrupo;        // the user's branches; empty: every branch
};

struct TLinhaFechaConven {
  TTipoLinha Tipo = TTipoLinha::Dados;
  int Filial = 0;
  QDate Data;                     // the sale's date
  int Parcela = 0, QtdParcelas = 0;
  QString Autorizacao, Matricula, Associado;
  Currency ValorConvenio, ValorParcela;  // the total row: the instalments' sum in ValorParcela
};

// The sales by date, each instalment due in the period (the first on the
// sale's date, the next ones a month apart), then the total row.
void ConsultaFechaConven(TIBDatabase* banco, const TFiltroFechaConven& filtro, const TSaida<TLinhaFechaConven>& saida);

class TFormFechaConven : public TFormRelatorio {
public:
  explicit TFormFechaConven(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormFechaConven"); }
  void FormCreate(TObject* Sender) override;

  // EditFilial, EditDatIni, EditDatFim and BitBtn1 "Exibir Relatório" come from the frame.
  TJvDBSearchEdit* EditEmpConvenPesq;
  TJvDBSearchComboBox* ComboEmpConvenPesq;
  TIBQuery* IBQueryPesqEmpConven;

private:
  ParPesquisa empresa_;
  void Escreve(TRelatorioHtml& r);
};
