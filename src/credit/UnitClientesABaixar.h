#pragma once
// Store-credit payments received in a period from customers the shop still
// keeps registered with the credit-protection service SPC or at a collection
// agency, one line per means of payment ("ClientesABaixar").
#include "frames/FormRelatorio.h"
#include "rtl/Currency.h"
#include "shared/Consulta.h"
#include <QTime>
#include <vector>

struct TFiltroClientesABaixar {
  QDate DataIni, DataFim;  // receipt dates
  QList<int> FiliaisGrupo{};  // the user's branches (receiving the payment); empty: every branch
};

struct TPagamentoABaixar {
  QString Meio;  // "Dinheiro", "Cheque a Vista", "Cheque Predatado", "Cartão de Débito", "Bancos"
  Currency Valor;
};

// One listed receipt, with its means of payment of non-zero amount in order.
struct TLinhaClientesABaixar {
  QDate DatRec;
  QString Hora;
  int FilRec = 0, CaiRec = 0;
  QString Usuario;
  int CodCli = 0;
  QString Nome;
  bool Assessoria = false, Spc = false, Fidelidade = false;
  std::vector<TPagamentoABaixar> Pagamentos;
};

// Receipts of customers at an agency and not returned, or registered with SPC
// by the shop, ordered by name and receipt. The bank amount adds the seven
// bank columns, a NULL column counting as zero.
void ConsultaClientesABaixar(TIBDatabase* banco, const TFiltroClientesABaixar& filtro,
                             const TSaida<TLinhaClientesABaixar>& saida);

class TFormClientesABaixar : public TFormRelatorio {
public:
  explicit TFormClientesABaixar(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormClientesABaixar"); }
  // EditDatIni, EditDatFim come from the frame.
  TBitBtn* BitBtn3;  // "Consultar Movimento"

private:
  void Escreve(TRelatorioHtml& r);
  bool alterna_ = false;  // the row colours run on from one report to the next
};
