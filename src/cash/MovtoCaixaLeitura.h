#pragma once
// The pieces of the cash movement that read its sales and store-credit
// receipts (cash/MovtoCaixaVendas.cpp), for the movement's reader.
#include "cash/ConsultasCaixa.h"

namespace movtocaixa {

LinhaMovtoCaixa Linha(SecaoMovtoCaixa secao, TTipoLinha tipo = TTipoLinha::Dados);
// A labelled total row of the sales or receipts.
LinhaMovtoCaixa Total(SecaoMovtoCaixa secao, const QString& rotulo, Currency valor);

// Sales: one payment row per means used; valid sales counted in every type.
void LeVendas(TIBDatabase* banco, TIBTransaction* tr, const FiltroMovtoCaixa& f, const ConfigMovtoCaixa& cfg,
              TotaisMovimentoCaixa& t, const TSaida<LinhaMovtoCaixa>& saida);
void LeRecebimentos(TIBDatabase* banco, TIBTransaction* tr, const FiltroMovtoCaixa& f, TotaisMovimentoCaixa& t,
                    const TSaida<LinhaMovtoCaixa>& saida);

}  // namespace movtocaixa
