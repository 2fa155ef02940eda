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
// The pages' quantity, exact from the value as read: "###,###,##0" for a
// whole quantity, "###,###,##0.000" otherwise; the OuVazio form gives an
// empty text for 0. A binary figure never reaches them (65.432,1 kept in a
// float would print 65.432,102).
QString FormataQuantidade(Currency quantidade);
QString FormataQuantidadeOuVazio(Currency quantidade);
QString FormataQuantidade(double quantidade) = delete;
QString FormataQuantidadeOuVazio(double quantidade) = delete;
// A double is not money: it would reach Currency(int) cut to its whole part.
// Measures go through FormataNumero (shared/UnitBibHelpers.h).
QString FormataValor(const QString& mascara, double valor) = delete;
QString FormataValorPonto(const QString& mascara, double valor) = delete;
