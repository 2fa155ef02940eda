/*
 * Gives the payables and incoming-invoice forms one way to format money and dates, and one way to
 * build the read-only totals under their lists.
 */
#include "purchasing/TextosCompras.h"
#include "shared/Dinheiro.h"
#include "shell/CriaComponentes.h"
#include "vcl/StdCtrls.h"

// The mask pads short values on the left, and trimmed() drops that padding.
QString TextoValorCompras(Currency valor) { return FormataValor(QStringLiteral("###,###,##0.00"), valor).trimmed(); }

QString TextoDataCompras(const QDate& data) { return data.isValid() ? data.toString(QStringLiteral("dd/MM/yy")) : QString(); }

TEdit* EditTotalCompras(TComponent* dono, const QString& nome, int largura) {
  TEdit* e = CriaEdit(dono, nome, {.Largura = largura, .SomenteLeitura = true});
  e->SetText(QStringLiteral("0,00"));
  return e;
}
