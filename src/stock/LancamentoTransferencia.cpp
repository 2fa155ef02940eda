/*
 * Applies the company's negative-stock letter for transfers (FormBib->Estoqnegtr) in the transfer
 * window. ConfereDisponivel checks each added line against the giving branch's stock. Posta runs
 * PostaTransferencia inside ExecutaBotao and turns its result into a TFimTransferencia, and
 * MostraRecusa puts refusals into words. The set faltaAceita_ is shared by the line check and the
 * posting, so an item whose shortage was accepted while adding lines is not asked about again when
 * posting; Reinicia empties it for a new transfer.
 */
#include "stock/LancamentoTransferencia.h"
#include "shared/ExecutaBotao.h"
#include "shared/UnitBibHelpers.h"
#include "shell/UnitBib.h"
#include "shell/UnitValidaSupervisor.h"

// An item already in the set passes without a question. Otherwise the Pergunta letter asks yes/no
// (292) and any other letter asks the supervisor. Only a yes is remembered, so a declined item is
// asked about again next time.
bool TLancamentoTransferencia::AutorizaFalta(int codite) {
  if (faltaAceita_.contains(codite)) return true;
  bool aceita = false;
  if (AcaoEstoqueNegativo(FormBib->Estoqnegtr) == TAcaoEstoqueNegativo::Pergunta)
    aceita = Mensagem(QStringLiteral("Atenção: Quantidade inexistente no estoque!\n\nConfirma esta quantidade?"), 292) ==
             IDYES;
  else
    aceita = AutorizacaoSupervisor(QStringLiteral("Transferência sem saldo em estoque"));
  if (aceita) faltaAceita_.insert(codite);
  return aceita;
}

// Returns true without reading stock when the letter turns checking off, or when the total in
// thousandths fits within what the giving branch has.
bool TLancamentoTransferencia::ConfereDisponivel(const TTransferencia& t, int codite, Currency total) {
  const TAcaoEstoqueNegativo acao = AcaoEstoqueNegativo(FormBib->Estoqnegtr);
  if (acao == TAcaoEstoqueNegativo::SemVerificacao) return true;
  if (QuantidadeMilesimos(total) <= EstoqueDisponivel(leitura_, codite, FilialQueEntrega(t), false)) return true;
  if (acao == TAcaoEstoqueNegativo::Recusa) {
    Mensagem(QStringLiteral("Impossível transferir quantidade inexistente!"), 48);
    return false;
  }
  faltaAceita_.remove(codite);  // this shortage is asked about anew
  // Only the Pergunta and Supervisor letters ask; any other letter lets the shortage through
  // without a question.
  if (acao == TAcaoEstoqueNegativo::Pergunta || acao == TAcaoEstoqueNegativo::Supervisor) return AutorizaFalta(codite);
  return true;
}

TFimTransferencia TLancamentoTransferencia::Posta(const TTransferencia& t) {
  TResultadoTransferencia r;
  // ExecutaBotao returns false when the posting raised; the result is then Falhou and r is never
  // read.
  if (!ExecutaBotao(nullptr, [&] {
        r = PostaTransferencia(
            trabalho_, t, FormBib->Estoqnegtr,
            [this](int codite, const QString&, double) { return AutorizaFalta(codite); },
            [&](const QList<TFaltaRomaneio>& faltas) {
              return Mensagem(PerguntaFaltasRomaneio(t.NrRomaneio, faltas), 292) == IDYES;
            });
      }))
    return {TFimTransferencia::Falhou};
  // Every situation other than Postada ends as Recusada, with nothing stored. MostraRecusa puts
  // only its four cases into words and shows nothing for any other.
  if (r.Situacao != TResultadoTransferencia::Postada) {
    MostraRecusa(t, r);
    return {TFimTransferencia::Recusada};
  }
  return {TFimTransferencia::Feita, r.NrRomaneio};
}

void TLancamentoTransferencia::MostraRecusa(const TTransferencia& t, const TResultadoTransferencia& r) const {
  if (r.Situacao == TResultadoTransferencia::Recusada)
    Mensagem(QStringLiteral("Impossível transferir quantidade inexistente!\n\nCód.Barras %1: disponível %2")
                 .arg(r.CodBar, CurrToStr(r.Disponivel)),
             48);
  else if (r.Situacao == TResultadoTransferencia::JaRecebido)
    Mensagem(QStringLiteral("Romaneio %1 já recebido!").arg(t.NrRomaneio), 48);
  else if (r.Situacao == TResultadoTransferencia::AcimaDoEnviado)
    Mensagem(QStringLiteral("Quantidade acima da enviada no romaneio %1!\n\nCód.Barras %2: em trânsito %3")
                 .arg(t.NrRomaneio)
                 .arg(r.CodBar, CurrToStr(r.Disponivel)),
             48);
  else if (r.Situacao == TResultadoTransferencia::DeOutroRomaneio)
    Mensagem(QStringLiteral("Cód.Barras %1 não consta do romaneio %2: está em trânsito pelo romaneio %3 e deve ser "
                            "recebido por ele.\n\nFora de romaneio em trânsito: %4")
                 .arg(r.CodBar)
                 .arg(t.NrRomaneio)
                 .arg(r.OutroRomaneio)
                 .arg(CurrToStr(r.Disponivel)),
             48);
}
