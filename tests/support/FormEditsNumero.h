#pragma once
// A window holding one number edit of each kind the program uses, and a
// text edit after them for Tab to reach: a price (calculator edit with the
// money format), money, a quantity with three decimals and a percentage.
#include "jvcl/JVCL.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include <QLineEdit>
#include <QList>
#include <QVBoxLayout>

struct FormEditsNumero {
  TForm f{nullptr};
  TJvCalcEdit* preco = new TJvCalcEdit(&f);
  TJvValidateEdit* dinheiro = new TJvValidateEdit(&f);
  TJvValidateEdit* qtde = new TJvValidateEdit(&f);
  TJvValidateEdit* perc = new TJvValidateEdit(&f);
  TEdit* saida = new TEdit(&f);

  FormEditsNumero() {
    f.SetText(QStringLiteral("Números"));
    preco->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
    dinheiro->SetDisplayFormat(dfCurrency);
    qtde->SetDisplayFormat(dfFloat);
    qtde->SetDecimalPlaces(3);
    perc->SetDisplayFormat(dfPercent);
    perc->SetDecimalPlaces(2);
    auto* lay = new QVBoxLayout(&f);
    for (QWidget* w : std::initializer_list<QWidget*>{preco, dinheiro, qtde, perc, saida}) lay->addWidget(w);
    f.resize(300, 220);
  }
  QList<QLineEdit*> Numeros() const { return {preco, dinheiro, qtde, perc}; }
};
