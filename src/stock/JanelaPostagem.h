#pragma once
// What a stock posting window shows of itself to the rules its fields share:
// the branch the clerk types and the rule of the quantity typed. Every
// posting window derives from it beside its form base, so that walking the
// registered forms finds them all, as the report forms are found by their
// frame: a new posting window joins the branch and quantity rules' tests by
// deriving from it and being registered (stock/RegistroFormularios.cpp).
#include "stock/FerramentasEstoque.h"
#include <QList>
#include <optional>

class TEdit;
class TIBSQL;
class QWidget;

class TJanelaPostagem {
public:
  virtual ~TJanelaPostagem() = default;
  // The branch edit the clerk types, checked by the one branch rule as it is
  // left (ConfereFilialAoSair); none when the branch comes otherwise (the
  // session's, or the transfer's pair of branches, checked at its buttons).
  virtual TEdit* FilialDigitada() const = 0;
  // The buttons that check the branch themselves: leaving the edit for one
  // of them checks nothing, so that one click shows one box.
  virtual QList<QWidget*> BotoesQueConferemFilial() const = 0;
  // What leaving the edit empty does.
  virtual TFilialVazia FilialVazia() const = 0;
  // The rule of the quantity the clerk types; none when the window takes no
  // typed quantity (a zeroing, the collector's file).
  virtual std::optional<TPostagemEstoque> QuantidadeDigitada() const = 0;

protected:
  // The branch edit's exit: ConfereFilialDigitada with the window's own
  // buttons and empty rule. False when the branch was refused.
  bool ConfereFilialAoSair(TIBSQL* leitura) const {
    TEdit* edit = FilialDigitada();
    return !edit || ConfereFilialDigitada(edit, leitura, BotoesQueConferemFilial(), FilialVazia());
  }
};
