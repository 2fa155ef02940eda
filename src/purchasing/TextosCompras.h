#pragma once
// What the payables and the incoming invoices forms share: their money and
// dates as text, and the read-only totals under their lists.
#include "rtl/Currency.h"
#include <QDate>
#include <QString>

class TComponent;
class TEdit;

// Money in the totals and the lists: "###,###,##0.00" without the padding ("1.234,50").
QString TextoValorCompras(Currency valor);
// A date as "dd/MM/yy"; no date is an empty text.
QString TextoDataCompras(const QDate& data);
// A total shown read-only, `largura` characters wide, from "0,00".
TEdit* EditTotalCompras(TComponent* dono, const QString& nome, int largura);
