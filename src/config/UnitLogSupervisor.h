#pragma once
// Report of the supervisor signatures (rows of LOG) of a period, optionally
// for one branch and one customer, written as the HTML report "LogSupervisor".
#include "frames/FormRelatorio.h"
#include "shared/Consulta.h"
#include <optional>

class TJvValidateEdit;

struct TFiltroLogSupervisor {
  QDate Inicio, Fim;  // an invalid date selects nothing
  std::optional<int> Filial, Cliente;  // nullopt: any
  QList<int> FiliaisGrupo;             // with no branch: the user's company group (empty: all)
};

struct TLinhaLogSupervisor {
  QString DataHora;  // "dd/mm/yy hh:mm:ss", each part empty when missing
  QString Filial, Estacao, UsuarioLogin, Supervisor;
  QString Descricao;  // the operation, and the customer when there is one
};

// The supervisor signatures (LOG rows of type 1) of the filter, handed to
// `saida` in the order the database returns them.
void ConsultaLogSupervisor(TIBDatabase* banco, const TFiltroLogSupervisor& filtro,
                           const TSaida<TLinhaLogSupervisor>& saida);

class TFormLogSupervisor : public TFormRelatorio {
public:
  explicit TFormLogSupervisor(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormLogSupervisor"); }

  // EditDatIni, EditDatFim, EditFilial and BitBtn1 ("Gerar Relatório") come
  // from the frame.
  TJvValidateEdit* EditCodCli;  // empty when zero

  TFiltroLogSupervisor Filtro() const;

private:
  void Escreve(TRelatorioHtml& r);
};
