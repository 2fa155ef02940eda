#pragma once
// The differences between two saved stock positions of a branch: every item
// of the catalogue with its quantity in each snapshot (0 when absent), the
// rows whose quantity differs, and the totals before, after and of the
// differences, valued at the goods' current cost or sale price.
//
// The two snapshots are copied into the work tables QTESTESP1 and QTESTESP2
// and read back in the transaction given, which is committed when the last
// row has been handed on (rolled back on an error), so no station keeps the
// work tables locked after its report.
#include "rtl/Currency.h"
#include "shared/Consulta.h"
#include "shared/RelatorioHtml.h"
#include <QDate>
#include <QString>
#include <QTime>

class TIBDatabase;
class TIBTransaction;

struct TPosicaoGravada {
  QDate Data;
  QTime Hora;  // to the second
};

struct TFiltroDiferencas {
  int Filial = 0;
  TPosicaoGravada Inicio, Termino;
  bool PrecoVenda = false;  // else the cost price
};

// A listed item (Dados), or the closing Total row, whose quantities and
// values are those of the whole catalogue: before (Qtde1, ValorAntes), after
// (Qtde2, ValorDepois) and of the differences (Diferenca, Valor).
struct TLinhaDiferenca {
  TTipoLinha Tipo = TTipoLinha::Dados;
  QString Descri, Refer, Comple, Tam, CodBar;
  Currency Qtde1, Qtde2, Diferenca;  // quantities, exact to their three decimals
  Currency Preco, Valor;
  Currency ValorAntes, ValorDepois;
};

// The items whose quantity differs, in description order, then the Total
// row, handed to `saida` as they are read.
void ConsultaDiferencas(TIBDatabase* banco, TIBTransaction* tr, const TFiltroDiferencas& filtro,
                        const TSaida<TLinhaDiferenca>& saida);
// The page: heading with the shop name, the rows and the totals.
void EscreveRelatorioDiferencas(TRelatorioHtml& relatorio, TIBDatabase* banco, TIBTransaction* tr,
                                const TFiltroDiferencas& filtro);
