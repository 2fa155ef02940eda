#pragma once
// Money to text. Money reaches text only from its Currency: the picture (as
// FormatFloat's) rounds the exact four decimals half away from zero, so
// 1,005 shows 1,01 where its nearest double would show 1,00. Measures that
// are not money (percentages, ratios, weights) have FormataNumero in
// UnitBibHelpers.h.
#include "rtl/Currency.h"
#include <QString>

// Padded with blanks in front up to the picture's length; never cut.
QString FormataValor(const QString& mascara, Currency valor);
// Trimmed, every comma turned into a point.
QString FormataValorPonto(const QString& mascara, Currency valor);
// A quantity, kept exact as money is (TConsulta::Quantidade), by the same
// picture rules: FormataQuantidade("#0.###", q) gives "3" for three pieces and
// "2,5" for two and a half metres.
QString FormataQuantidade(const QString& mascara, Currency quantidade);
// A double is not money: it would reach Currency(int) cut to its whole part.
// Measures go through FormataNumero (shared/UnitBibHelpers.h).
QString FormataValor(const QString& mascara, double valor) = delete;
QString FormataValorPonto(const QString& mascara, double valor) = delete;
