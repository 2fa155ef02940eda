#pragma once
// The open post-dated cheques that fall due in a period, with their total
// ("ChequePreEmAberto"): the cheques still to be deposited, as the database's
// view CHEQUES_PREDATADOS gives them, in the period and, for a company group's
// user, received at the group's branches.
#include "frames/FormRelatorio.h"
#include "rtl/Currency.h"
#include "shared/Consulta.h"
#include "shared/RelatorioHtml.h"

struct TFiltroChePreEmAberto {
  QDate DataIni, DataFim;  // due dates; an invalid date selects nothing
  QList<int> FiliaisGrupo{};  // the user's branches (receiving the cheque); empty: every branch
};

struct TLinhaChePreEmAberto {
  TTipoLinha Tipo = TTipoLinha::Dados;
  QDate DatEmi, DatVen;
  Currency ValChe;  // the total row: the sum
  QString Cpf, Emitente, Agencia, Conta;
  int CodCli = 0, Banco = 0, NrCheq = 0;
};

// The cheques by due date, then the total row.
void ConsultaChePreEmAberto(TIBDatabase* banco, const TFiltroChePreEmAberto& filtro,
                            const TSaida<TLinhaChePreEmAberto>& saida);

class TFormChePreEmAberto : public TFormRelatorio {
public:
  explicit TFormChePreEmAberto(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormChePreEmAberto"); }
  // EditDatIni, EditDatFim and BitBtn1 come from the frame.

private:
  void Escreve(TRelatorioHtml& r);
};
