#pragma once
// Customer and sales statistics of a period for the customers of one
// registration branch (or all): sales figures and the customers by account
// situation, read from the database's ESTAT_CLIENTES; and the customers of
// four groups (stored in CLIENTES.ESTAT by a run of ESTAT3_CLIENTES) written
// as the report "EstatisticaClientes".
#include "frames/FormRelatorio.h"
#include "rtl/Currency.h"
#include "shared/Consulta.h"
#include "shared/RelatorioHtml.h"

class TIBSQL;
class TIBTransaction;
class TPageControl;
class TTabSheet;

struct TFiltroEstatClientes {
  int Filial = 0;  // 0: every branch (of the company group, for a group's user)
  QDate DataIni, DataFim;
  QList<int> FiliaisGrupo{};  // the user's branches; empty: every branch
};

struct TEstatClientes {
  Currency ValorMedioVenda, ValorMenorVenda, ValorMaiorVenda;
  int QtdeVendas = 0, QtdeVendida = 0;
  int QtdeClientes = 0, ComConta1 = 0, ComConta2 = 0, SemConta = 0, ClientesNovos = 0;
  // Goods per sale and the three shares of the customers in percent; 0 when
  // there is no sale or no customer to divide by.
  double MercPorVenda = 0, ComConta1Perc = 0, ComConta2Perc = 0, SemContaPerc = 0;
};

TEstatClientes ConsultaEstatClientes(TIBDatabase* banco, const TFiltroEstatClientes& f);

// Runs ESTAT3_CLIENTES on `sql`'s transaction and commits it; on an error the
// transaction is rolled back (so the next run can start it) and the error
// raised again.
void ExecutaGruposClientes(TIBSQL* sql, const TFiltroEstatClientes& f);

// A customer of the four groups, then a Total row with the count of each group.
struct TLinhaGrupoClientes {
  TTipoLinha Tipo = TTipoLinha::Dados;
  QString Estat;
  int Codigo = 0;
  QString Nome, Fones, Celular, FonTrab;
  int Grupo1 = 0, Grupo2 = 0, Grupo3 = 0, GrupoN = 0;
};
// The customers whose group is not blank, by group and name, as last stored;
// for a company group's user (`filiaisGrupo` not empty), those registered at
// the group's branches. ESTAT3_CLIENTES groups each customer by his own
// sales alone, so a run over every branch groups the group's customers as a
// run per branch would.
void ConsultaGruposClientes(TIBDatabase* banco, const QList<int>& filiaisGrupo,
                            const TSaida<TLinhaGrupoClientes>& saida);

class TFormEstatClientes : public TFormRelatorio {
public:
  explicit TFormEstatClientes(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormEstatClientes"); }
  void FormCreate(TObject* Sender) override;
  void FormKeyDown(TObject*, WORD&, TShiftState) override {}

  TBitBtn* BitBtn3;  // "Relatório Detalhado por Cliente"
  TPageControl* PageControl1;
  TTabSheet *TabSheetClientes, *TabSheetVendas;
  TJvValidateEdit *EditQtdeClientes, *EditQtdeClientesPerc, *EditComConta1, *EditComConta1Perc, *EditComConta2,
      *EditComConta2Perc, *EditSemConta, *EditSemContaPerc, *EditQtdeClientesNovos;
  // Money, with its two decimals.
  TEdit *EditValorMedioVenda, *EditValorMenorVenda, *EditValorMaiorVenda;
  TJvValidateEdit *EditQtdeVendas, *EditQtdeVendida, *EditMercPorVenda;
  TIBTransaction* IBTransactionTrab;
  TIBSQL* IBSQLTrab;

  void BitBtn1Click(TObject* Sender);

private:
  TFiltroEstatClientes Filtro();
  void Mostra(const TEstatClientes& e);
  void EscreveRelatorio(TRelatorioHtml& r);
};
