#pragma once
// Service orders by branch, opening and delivery dates, status and
// technician, with their value and labour cost ("RelatOrdSer").
#include "frames/FormRelatorio.h"
#include "sales_reports/ConsultasVendas.h"
#include "shared/RelatorioHtml.h"

struct TFiltroOrdSer {
  std::optional<int> Filial;
  QList<int> FiliaisGrupo;  // with no branch: the user's branches (empty: all)
  QDate EntradaIni, EntradaFim, SaidaIni, SaidaFim;  // each optional
  int Situacao = 0;                                  // 1 to 9; 0: any
  std::optional<int> Tecnico;
};

struct TLinhaOrdSer {
  TTipoLinha Tipo = TTipoLinha::Dados;  // Dados, Total
  int Filial = 0, NrOs = 0;
  QString Situacao;                     // the status text
  QString Cliente, Tecnico;             // "code-name"
  QString Entrada, Saida;               // dd/mm/yy, empty when not set
  Currency Valor, Custo;
};

// The status text of a service order; a status the list does not know shows its number.
QString TextoSituacaoOS(int situacao, bool nula);

void ConsultaOrdSer(TIBDatabase* banco, const TFiltroOrdSer& f, const TSaida<TLinhaOrdSer>& saida);

class TComboBox;
class TJvDateEdit;
class TJvDBSearchEdit;
class TJvDBSearchComboBox;

class TFormRelatOrdSer : public TFormRelatorio {
public:
  explicit TFormRelatOrdSer(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormRelatOrdSer"); }
  void FormCreate(TObject* Sender) override;

  TJvDateEdit *EditDatIniEntrada = nullptr, *EditDatFimEntrada = nullptr, *EditDatIniSaida = nullptr,
              *EditDatFimSaida = nullptr;
  TComboBox* ComboSituacao = nullptr;
  TJvDBSearchEdit* EditTecnicoPesq = nullptr;
  TJvDBSearchComboBox* ComboTecnicoPesq = nullptr;

private:
  TJvDateEdit* Data(const QString& nome);
  void Escreve(TRelatorioHtml& r);
  ParPesquisa tecnico_{};
};
