#pragma once
// Per day and register, the balance the drawer should have held at closing
// beside the balance counted, and their difference ("DiferCaixa").
#include "frames/FormRelatorio.h"

class TIBQuery;

class TFormDiferCaixa : public TFormRelatorio {
public:
  explicit TFormDiferCaixa(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormDiferCaixa"); }

  // EditFilial (empty: every branch), EditCaixa (empty: every register),
  // EditDatIni, EditDatFim and BitBtn1 "Consultar Movimento" come from the frame.
  TIBQuery* IBQueryTrab;

private:
  void Escreve(TRelatorioHtml& relatorio);
};
