#pragma once
// The differences between two saved stock positions of a branch: every item
// of the catalogue with its quantity in each snapshot (0 when absent), the
// rows whose quantity differs, and the totals before, after and of the
// differences, valued at the goods' current cost or sale price.
//
// The two snapshots are copied into the work tables QTESTESP1 and QTESTESP2
// and read back in the transaction of the statement given, which is
// committed before returning (rolled back on an error), so no station keeps
// the work tables locked after its report.
#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

class TIBSQL;
class TRelatorioHtml;

struct TPosicaoGravada {
  QDate Data;
  QTime Hora;  // to the second
};

struct TFiltroDiferencas {
  int Filial = 0;
  TPosicaoGravada Inicio, Termino;
  bool PrecoVenda = false;  // else the cost price
};

struct TLinhaDiferenca {
  QString Descri, Refer, Comple, Tam, CodBar;
  double Qtde1 = 0, Qtde2 = 0, Diferenca = 0, Preco = 0, Valor = 0;
};

struct TDiferencasEstoque {
  QList<TLinhaDiferenca> Linhas;  // only the items whose quantity differs
  double ValorAntes = 0, QtdeAntes = 0, ValorDepois = 0, QtdeDepois = 0, ValorDiferenca = 0, QtdeDiferenca = 0;
};

// The snapshots saved for a branch ("select distinct data, hora from qtestesp").
QList<TPosicaoGravada> PosicoesGravadas(TIBSQL* sql, int filial);
TDiferencasEstoque CalculaDiferencas(TIBSQL* sql, const TFiltroDiferencas& filtro);
// The page: heading with the shop name, the rows and the totals.
void EscreveRelatorioDiferencas(TRelatorioHtml& relatorio, bool precoVenda, const TDiferencasEstoque& d);
