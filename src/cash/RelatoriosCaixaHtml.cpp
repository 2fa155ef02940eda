#include "cash/RelatoriosCaixaHtml.h"
#include "shared/Dinheiro.h"
#include "shared/UnitBibHelpers.h"

namespace {

const QString mascara = QStringLiteral("###,###,##0.00");

QString V(Currency c) { return FormataValor(mascara, c); }
QString H(const QString& s) { return TextoHtml(s); }

// The page's lines through the report frame; one row-colour toggle runs
// through every section (white first after a reset).
class Pagina {
public:
  explicit Pagina(TRelatorioHtml& r) : r_(r) {}
  void L(const QString& s) const { r_.Html(s); }
  QString Tr() { return r_.AbreLinhaAlternada(); }
  void Reinicia() { r_.ReiniciaAlternancia(); }

  // "<html><body>" and the shop's heading row.
  void Abre() const {
    r_.Inicio();
    r_.AbreCabecalho();
    r_.FechaTabela();
  }
  TRelatorioHtml& Relatorio() const { return r_; }
  void Periodo(const QString& inicio, const QString& fim) const {
    L(QStringLiteral("<tr><td class=p5>Período:<td class=p5 width=90%>") + H(inicio) + QStringLiteral(" a ") + H(fim));
  }
  void Fecha() const { r_.Fim(); }

private:
  TRelatorioHtml& r_;
};

// ---------------------------------------------------------------------------
// Cash movement

class PaginaMovtoCaixa : public Pagina {
public:
  PaginaMovtoCaixa(TRelatorioHtml& a, const CabecalhoMovtoCaixa& cab, const ConfigMovtoCaixa& cfg)
      : Pagina(a), cab_(cab), cfg_(cfg), vazioVenda_(7 + (cfg.formato2 ? 2 : 0) + (cab.telefones ? 3 : 0)),
        vazioRecebimento_(cab.telefones ? 8 : 5) {}

  void Cabecalho() {
    // The cash movement's heading row is not bold.
    Relatorio().Inicio();
    L(QStringLiteral("<tr><td><table class=p2c>"));
    L(QStringLiteral("<tr bgcolor=#C0E0C0><td class=p6>") + H(cab_.nomfan));
    L(QStringLiteral("</table>"));
    L(QStringLiteral("<tr><td><table class=p2c>"));
    L(QStringLiteral("<tr><td class=p5 colspan=2>Relatório de Movimento de Caixa"));
    L(QStringLiteral(" - Filial: ") + H(cab_.filial));
    L(QStringLiteral(" - Caixa: ") + H(cab_.caixa));
    Periodo(cab_.inicio, cab_.fim);
    if (!cab_.vendedor.isEmpty())
      L(QStringLiteral("<tr><td class=p5>Vendedor(a):<td class=p5>") + H(cab_.vendedor));
    L(QStringLiteral("</table>"));
  }

  // Each row as it comes: a Secao row closes the section before and opens its own.
  void Linha(const LinhaMovtoCaixa& l) {
    if (l.tipo == TTipoLinha::Secao) {
      FechaSecao();
      AbreSecao(l.secao);
      return;
    }
    switch (l.secao) {
      case SecaoMovtoCaixa::Vendas: Venda(l); break;
      case SecaoMovtoCaixa::Recebimentos: Recebimento(l); break;
      case SecaoMovtoCaixa::Entradas:
      case SecaoMovtoCaixa::Saidas: Gaveta(l); break;
      case SecaoMovtoCaixa::Formas: Forma(l); break;
      case SecaoMovtoCaixa::Cartoes: Cartao(l); break;
      case SecaoMovtoCaixa::Fechamento: LinhaFechamentoHtml(l.fechamento); break;
      case SecaoMovtoCaixa::Log: LogSupervisor(l.log); break;
      case SecaoMovtoCaixa::Declaracao: break;
    }
  }

  void Fim() {
    FechaSecao();
    Fecha();
  }

private:
  void FechaSecao() {
    if (aberta_) L(QStringLiteral("</table>"));
    aberta_ = false;
  }

  void AbreSecao(SecaoMovtoCaixa secao) {
    aberta_ = true;
    L(QStringLiteral("<tr><td><table class=p11c>"));
    switch (secao) {
      case SecaoMovtoCaixa::Vendas:
        L(QStringLiteral("<tr bgcolor=#C0E0C0><td colspan=") + QString::number(cab_.telefones ? 15 : 12) +
          QStringLiteral(" class=p3c>VENDAS"));
        L(QStringLiteral("<tr bgcolor=#E0F0C0><td class=p3c>Data / Hora<td class=p3c>Dig.<td colspan=2>Cliente"));
        if (cab_.telefones) L(QStringLiteral("<td>Fone Res<td>Celular<td>Fone Com."));
        L(QStringLiteral("<td class=p3c>&nbsp;<td class=p3>Valor da Venda<td class=p3c>Vend."));
        if (cfg_.formato2) {
          L(QStringLiteral("<td class=p3c>Qt.Peças"));
          L(QStringLiteral("<td class=p3c>Cred.Aberto"));
        }
        L(QStringLiteral("<td>Forma de Pagto<td class=p3>Valor do Pagto<td class=p3c>Sit."));
        if (cfg_.obs) L(QStringLiteral("<td class=p3c>Obs."));
        break;
      case SecaoMovtoCaixa::Recebimentos:
        L(QStringLiteral("<tr bgcolor=#C0E0C0><td colspan=") + QString::number(cab_.telefones ? 12 : 9) +
          QStringLiteral(" class=p3c>RECEBIMENTOS DE CREDIÁRIO"));
        L(QStringLiteral("<tr bgcolor=#E0F0C0><td class=p3c>Data / Hora<td class=p3c>Dig.<td colspan=2>Cliente"));
        if (cab_.telefones) L(QStringLiteral("<td>Fone Res<td>Celular<td>Fone Com."));
        L(QStringLiteral("<td class=p3c>&nbsp;<td>Forma de Pagto<td class=p3>Valor do Pagto"));
        break;
      case SecaoMovtoCaixa::Entradas:
      case SecaoMovtoCaixa::Saidas: {
        const bool entradas = secao == SecaoMovtoCaixa::Entradas;
        L(entradas ? QStringLiteral("<tr bgcolor=#C0E0C0><td colspan=7 class=p3c>ENTRADAS DE CAIXA")
                   : QStringLiteral("<tr bgcolor=#C0E0C0><td colspan=6 class=p3c>SAÍDAS DE CAIXA"));
        L(QStringLiteral("<tr bgcolor=#E0F0C0>"));
        L(QStringLiteral("<td class=p3c>Data / Hora<td>Descrição<td class=p3>Dinheiro<td class=p3>Ch.Vista"
                         "<td class=p3>Ch.Pre") +
          (entradas ? QStringLiteral("<td>Dados Adicionais") : QString()));
        break;
      }
      case SecaoMovtoCaixa::Formas:
        L(QStringLiteral("<tr bgcolor=#C3E3E3>"));
        L(QStringLiteral("<td width=30%>TOTAIS POR FORMA DE PAGAMENTO:<td>Forma de Pagamento<td class=p3>Pag.Ref.Vendas"
                         "<td class=p3>Rec.Crediário<td class=p3>Valor Total"));
        clara_ = false;
        break;
      case SecaoMovtoCaixa::Cartoes:
        L(QStringLiteral("<tr bgcolor=#E0F0C0>"));
        L(QStringLiteral("<td width=30%>TOTAIS POR CARTÃO:<td>Cartão<td class=p3>Débito Venda<td class=p3>Crédito Venda"
                         "<td class=p3>Débito Rec.Prest.<td class=p3>Total Geral"));
        Reinicia();
        break;
      case SecaoMovtoCaixa::Fechamento:
        L(QStringLiteral("<tr bgcolor=#E0F0C0>"));
        L(QStringLiteral("<td width=30%>FECHAMENTO DE CAIXA:<td>DESCRIÇÃO<td class=p3>&nbsp;<td class=p3>VALOR"));
        break;
      case SecaoMovtoCaixa::Log:
        L(QStringLiteral("<tr bgcolor=#E0F0C0><td class=p3c>Data/Hora<td class=p3c>Usuário Login<td class=p3c>Supervisor"
                         "<td class=p3l>Descrição da Operação"));
        Reinicia();
        break;
      case SecaoMovtoCaixa::Declaracao:
        L(QStringLiteral("<tr bgcolor=#E0F0C0><td class=p3>"));
        L(QStringLiteral("<br>Declaro que conferi pessoalmente todos os lançamentos neste movimento de caixa sendo a "
                         "expressão da verdade assino documento abaixo."));
        L(QStringLiteral("<br><br>Assinatura: ___________________________<br>&nbsp;"));
        break;
    }
  }

  // A total row of the sales or receipts: blank cells under the customer's.
  void TotalCliente(const LinhaMovtoCaixa& l, int vazio) {
    L(Tr() + QStringLiteral("<td class=p3 colspan=") + QString::number(vazio) + QStringLiteral(">&nbsp;<td>") +
      l.rotulo + QStringLiteral("<td class=p3>") + V(l.valor));
  }

  void Venda(const LinhaMovtoCaixa& l) {
    if (l.tipo != TTipoLinha::Dados) return TotalCliente(l, vazioVenda_);
    const VendaCaixa& v = l.venda;
    bool primeira = true;
    for (const LinhaPagamento& p : v.pagamentos) {
      QString celulas;
      if (primeira) {
        celulas = Cliente(v) + QStringLiteral("<td class=p3>") + V(v.valliq) + QStringLiteral("<td class=p3c>") +
                  H(v.vendedor);
        if (cfg_.formato2)
          celulas += QStringLiteral("<td class=p3c>") + QString::number(v.pecas) + QStringLiteral("<td class=p3c>") +
                     (v.crediarioAberto ? QStringLiteral("S") : QStringLiteral("N"));
      } else {
        celulas = QStringLiteral("<td colspan=") + QString::number(vazioVenda_) + QLatin1Char('>');
      }
      primeira = false;
      L(Tr() + celulas + QStringLiteral("<td>") + H(p.forma) + QStringLiteral("<td class=p3>") + V(p.valor) +
        QStringLiteral("<td class=p3c>") + H(v.situacao));
      if (cfg_.obs) L(QStringLiteral("<td class=p3c>") + H(v.obs));
    }
  }

  void Recebimento(const LinhaMovtoCaixa& l) {
    if (l.tipo != TTipoLinha::Dados) return TotalCliente(l, vazioRecebimento_);
    bool primeira = true;
    for (const LinhaPagamento& p : l.recebimento.pagamentos) {
      const QString celulas = primeira ? Cliente(l.recebimento)
                                       : QStringLiteral("<td colspan=") + QString::number(vazioRecebimento_) +
                                             QLatin1Char('>');
      primeira = false;
      L(Tr() + celulas + QStringLiteral("<td>") + H(p.forma) + QStringLiteral("<td class=p3>") + V(p.valor));
    }
  }

  void Gaveta(const LinhaMovtoCaixa& l) {
    const MovimentoGaveta& m = l.gaveta;
    if (l.tipo != TTipoLinha::Dados) {
      L(Tr() + QStringLiteral("<td>&nbsp;<td>") + m.descricao + QStringLiteral("<td class=p3>") + V(m.dinheiro) +
        QStringLiteral("<td class=p3>") + V(m.chequeVista) + QStringLiteral("<td class=p3>") + V(m.chequePre));
      return;
    }
    L(Tr() + QStringLiteral("<td class=p3c>") + H(m.dataHora) + QStringLiteral("<td>") + H(m.descricao) +
      QStringLiteral("<td class=p3>") + V(m.dinheiro) + QStringLiteral("<td class=p3>") + V(m.chequeVista) +
      QStringLiteral("<td class=p3>") + V(m.chequePre));
    if (l.secao == SecaoMovtoCaixa::Entradas)
      L(m.dadosAdicionais.isEmpty() ? QStringLiteral("<td>&nbsp;") : QStringLiteral("<td>") + H(m.dadosAdicionais));
  }

  // The payment forms' own two colours, white first.
  void Forma(const LinhaMovtoCaixa& l) {
    const LinhaFormaCaixa& f = l.forma;
    const QString branco = QStringLiteral("<td class=p3>&nbsp;");
    auto valor = [](Currency c) { return QStringLiteral("<td class=p3>") + V(c); };
    QString celulas = valor(f.vendas);
    if (l.tipo != TTipoLinha::Dados)
      celulas += valor(f.recebimentos) + branco;
    else if (f.comRecebimento)
      celulas += valor(f.recebimentos) + valor(f.total);
    else
      celulas += branco + branco;
    clara_ = !clara_;
    L(QStringLiteral("<tr bgcolor=#") + (clara_ ? QStringLiteral("FFFFFF") : QStringLiteral("D9F0F0")) +
      QStringLiteral("><td>&nbsp;<td>") + f.rotulo + celulas);
  }

  void Cartao(const LinhaMovtoCaixa& l) {
    const LinhaCartao& c = l.cartao;
    L(Tr() + QStringLiteral("<td>&nbsp;<td>") + (l.tipo == TTipoLinha::Dados ? H(c.nome) : c.nome) +
      QStringLiteral("<td class=p3>") + V(c.debito) + QStringLiteral("<td class=p3>") + V(c.credito) +
      QStringLiteral("<td class=p3>") + V(c.debitoRec) + QStringLiteral("<td class=p3>") + V(c.Total()));
  }

  void LogSupervisor(const LinhaLogSupervisor& l) {
    L(Tr() + QStringLiteral("<td class=p3c>") + H(l.dataHora) + QStringLiteral("<td class=p3c>") + H(l.usuarioLogin) +
      QStringLiteral("<td class=p3c>") + H(l.supervisor) + QStringLiteral("<td class=p3l>") + H(l.descricao));
  }

  // The first cells of a sale's or receipt's first row.
  QString Cliente(const MovimentoCliente& m) const {
    QString s = QStringLiteral("<td class=p3c>") + H(m.dataHora) + QStringLiteral("<td class=p3c>") + H(m.usuario) +
                QStringLiteral("<td class=p3>") + H(m.codcli) + QStringLiteral("<td>") + H(m.nome);
    if (cab_.telefones)
      s += QStringLiteral("<td>") + H(m.fones) + QStringLiteral("<td>") + H(m.celular) + QStringLiteral("<td>") +
           H(m.fontrab);
    return s + QStringLiteral("<td class=p3c>") + m.marcas;
  }

  void LinhaFechamentoHtml(const LinhaFechamento& l) {
    L(Tr() + QStringLiteral("<td>&nbsp;<td>") + l.rotulo);
    L(QStringLiteral("<td class=p3>&nbsp;"));
    const Currency zero;
    const bool semPartes = l.troco == zero && l.mais == zero && l.menos == zero;
    const bool soMais = l.troco == zero && l.menos == zero && l.mais == l.valor;
    if (!semPartes && !soMais) {
      if (l.troco != zero) L(QStringLiteral("Troco: ") + V(l.troco));
      if (l.mais != zero) L(QStringLiteral(" + ") + V(l.mais));
      if (l.menos != zero) L(QStringLiteral(" - ") + V(l.menos));
      L(QStringLiteral(" ="));
    }
    L(QStringLiteral("<td class=p3>") + V(l.valor));
  }

  const CabecalhoMovtoCaixa& cab_;
  const ConfigMovtoCaixa& cfg_;
  const int vazioVenda_, vazioRecebimento_;
  bool aberta_ = false;
  bool clara_ = false;
};

}  // namespace

void EscreveMovtoCaixa(TRelatorioHtml& relatorio, const CabecalhoMovtoCaixa& cab, const ConfigMovtoCaixa& config,
                       const std::function<void(const TSaida<LinhaMovtoCaixa>&)>& consulta) {
  PaginaMovtoCaixa p(relatorio, cab, config);
  p.Cabecalho();
  consulta([&p](const LinhaMovtoCaixa& l) { p.Linha(l); });
  p.Fim();
}

void EscreveMovtoPorLoja(TRelatorioHtml& relatorio, const QString& inicio, const QString& fim,
                         const std::function<void(const TSaida<LinhaMovtoLoja>&)>& consulta) {
  TRelatorioHtml& r = relatorio;
  r.Cabecalho(QStringLiteral("Movimento Por Loja"), {{QStringLiteral("Período:"), inicio + QStringLiteral(" a ") + fim}});
  QList<TColuna> colunas{{QStringLiteral("Loja"), QStringLiteral("p3c")}};
  for (const char* t : {"Venda", "Recebimento", "Desc. Venda", "Juros Venda", "Desc. Rec.", "Juros Rec.", "Venda+Desc-Juros",
                        "Receb.+Desc-Juros"})
    colunas << TColuna{QString::fromUtf8(t), QStringLiteral("p3")};
  r.AbreTabela({.Atributos = QStringLiteral("class=p2c"), .Colunas = colunas, .CorCabecalho = QStringLiteral("E0F0C0"),
                .Alternada = true});
  auto linha = [&r](const LinhaMovtoLoja& l) {
    QList<TCelula> celulas{l.loja};
    for (Currency c : {l.venda, l.recebimento, l.descVenda, l.jurosVenda, l.descRec, l.jurosRec, l.VendaLiquida(),
                       l.RecebimentoLiquido()})
      celulas << TCelula::Dinheiro(c);
    r.Linha(celulas);
  };
  consulta(linha);
  r.FechaTabela();
  r.Fim();
}

void EscreveResumoMovto(TRelatorioHtml& relatorio, const QString& inicio, const QString& fim,
                        const std::function<void(const TSaida<LinhaResumoMovto>&)>& consulta) {
  Pagina p(relatorio);
  p.Abre();
  p.L(QStringLiteral("<tr><td><table class=p2c>"));
  p.L(QStringLiteral("<tr><td class=p5 colspan=2><b>Resumo de Recebimentos</b>"));
  p.Periodo(inicio, fim);
  p.L(QStringLiteral("</table>"));
  p.L(QStringLiteral("<tr><td><table class=p2c>"));
  p.L(QStringLiteral("<tr bgcolor=#E0F0C0><td class=p3c width=10%>Loja<td class=p3 width=20%>Vendas a Vista"
                     "<td class=p3 width=20%>Entradas a Vista<td class=p3 width=20%>Vendas com Cheque Pré<br>ou Cartão"
                     " de Crédito<td class=p3 width=20%>Recebimentos<br>de Crediário"));
  auto linha = [&p](const LinhaResumoMovto& l) {
    QString s = p.Tr() + QStringLiteral("<td class=p3c>") + H(l.loja);
    for (Currency c : {l.vendaAvista, l.vendaEntradas, l.vendaChecar, l.recebimentos})
      s += QStringLiteral("<td class=p3>") + V(c);
    p.L(s);
  };
  consulta(linha);
  p.L(QStringLiteral("</table>"));
  p.Fecha();
}

void EscreveDiferCaixa(TRelatorioHtml& relatorio, const QString& filial, const QString& caixa,
                       const QString& inicio, const QString& fim,
                       const std::function<void(const TSaida<LinhaDiferCaixa>&)>& consulta) {
  TRelatorioHtml& r = relatorio;
  r.AbreCabecalhoPagina(QStringLiteral("Diferenças de Caixa"));
  r.Html(QStringLiteral(" - Filial: ") + H(filial));  // the title's line goes on
  r.Html(QStringLiteral(" - Caixa: ") + H(caixa));
  r.Filtro(QStringLiteral("Período:"), inicio + QStringLiteral(" a ") + fim);
  r.FechaTabela();
  QList<TColuna> colunas{{QStringLiteral("Data"), QStringLiteral("p3c")}};
  for (const char* t : {"Saldo Inicial", "Receb. Vendas", "Receb. Prest.", "Entr. Caixa", "Saídas Caixa", "Saldo Calculado",
                        "Saldo Real", "Diferença"})
    colunas << TColuna{QString::fromUtf8(t), QStringLiteral("p3")};
  r.AbreTabela({.Atributos = QStringLiteral("class=p2c"), .Colunas = colunas, .CorCabecalho = QStringLiteral("E0F0C0"),
                .Alternada = true});
  auto linha = [&r](const LinhaDiferCaixa& l) {
    QList<TCelula> celulas{l.data};
    for (Currency c : {l.saldoInicial, l.recebVendas, l.recebPrest, l.entradas, l.saidas, l.saldoCalculado,
                       l.saldoReal, l.diferenca})
      celulas << TCelula::Dinheiro(c);
    r.Linha(celulas);
  };
  consulta(linha);
  r.FechaTabela();
  r.Fim();
}

// ---------------------------------------------------------------------------
// Card-sales checking

namespace {

void AbreCartoes(Pagina& p) {
  p.Abre();
  p.L(QStringLiteral("<tr><td><table class=p3c>"));
}

void TabelaCartoes(Pagina& p, const QString& cabecalho) {
  p.L(QStringLiteral("</table>"));
  p.L(QStringLiteral("<tr><td><table class=p11c>"));
  p.L(QStringLiteral("<tr bgcolor=#E0F0C0>") + cabecalho);
  p.Reinicia();
}

QString Q(int n) { return QString::number(n); }

}  // namespace

void EscreveResumoCartoes(TRelatorioHtml& relatorio, const CabecalhoCartoes& cab, const ResumoCartao& resumo,
                          const SistemaCartao& s, const ComparacaoCartao& c) {
  Pagina p(relatorio);
  AbreCartoes(p);
  p.L(QStringLiteral("<tr><td class=p5><b>Conferência do Resumo Diário do Cartão ") + H(cab.cartao) +
      QStringLiteral("</b>"));
  p.L(QStringLiteral("<tr><td class=p5>Resumo do dia ") + H(cab.inicio) + QStringLiteral(" da filial ") + H(cab.filial));
  TabelaCartoes(p, QStringLiteral("<td>&nbsp;<td class=p3>Sistem<td class=p3>Resumo<td class=p3>Diferença"
                                  "<td class=p3>QtVenPP<td class=p3>QtPag"));
  auto linha = [&p](const QString& rotulo, const QList<QString>& celulas) {
    QString l = p.Tr() + QStringLiteral("<td class=p3l>") + rotulo;
    for (const QString& x : celulas) l += QStringLiteral("<td class=p3>") + x;
    p.L(l);
  };
  linha(QStringLiteral("Débito:"),
        {V(s.Debito()), V(resumo.valdeb), V(c.difDebito), Q(s.qtdVendasDeb), Q(s.qtdRecebimentosDeb)});
  for (int n = 1; n <= MaxParcelasCartao; ++n)
    linha(n == 1 ? QStringLiteral("Crédito A Vista:") : QStringLiteral("Crédito em %1x:").arg(n),
          {V(s.credito[n - 1]), V(resumo.valcre[n - 1]), V(c.difCredito[n - 1]), Q(s.qtdCredito[n - 1])});
  linha(QStringLiteral("TOTAIS:"), {V(s.Total()), V(c.resumoTotal), V(c.difTotal), Q(s.QtdTotal())});
  linha(QStringLiteral("Déb.Vendas:"), {V(s.debVendas)});
  linha(QStringLiteral("Déb.Receb.:"), {V(s.debRecebimentos)});
  p.L(QStringLiteral("</table>"));
  p.Fecha();
}

void EscreveConferenciaCartoes(TRelatorioHtml& relatorio, const CabecalhoCartoes& cab,
                               const ListaCreditosCartao& lista) {
  Pagina p(relatorio);
  AbreCartoes(p);
  p.L(QStringLiteral("<tr><td class=p5><b>Relatório de Conferência de Créditos do Cartão ") + H(cab.cartao) +
      QStringLiteral(" (") + H(cab.tipo) + QStringLiteral(")</b>"));
  p.L(QStringLiteral("<tr><td class=p5>No período de ") + H(cab.inicio) + QStringLiteral(" a ") + H(cab.fim) +
      QStringLiteral(" da filial ") + H(cab.filial));
  p.L(QStringLiteral("<tr><td class=p5>Situação de Conferência: ") + H(cab.situacao));
  TabelaCartoes(p, QStringLiteral("<td class=p3c>Dt.Resumo<td class=p3c>Cartão<td class=p3>Vlr.Resumo"
                                  "<td class=p3c>Tipo<td class=p3c>PP<td class=p3c>QP<td class=p3c>Dt.Crédito"
                                  "<td class=p3>Vlr.Crédito<td class=p3c>Conferido"));
  const QString formato = QStringLiteral("dd/MM/yy");
  Currency totalGeral, totalDia;
  QDate diaAnterior;
  auto totalDoDia = [&] {
    if (diaAnterior.isValid())
      p.L(p.Tr() + QStringLiteral("<td class=p3 colspan=7>Total do Dia ") + diaAnterior.toString(formato) +
          QStringLiteral(":<td class=p3>") + V(totalDia));
    totalGeral += totalDia;
    totalDia = Currency();
  };
  for (const CreditoCartao& k : lista.creditos) {
    if (k.datcre != diaAnterior) {
      totalDoDia();
      diaAnterior = k.datcre;
    }
    p.L(p.Tr() + QStringLiteral("<td class=p3c>") + k.datres.toString(formato) + QStringLiteral("<td class=p3c>") +
        H(k.nomfan) + QStringLiteral("<td class=p3>") + V(k.valres) + QStringLiteral("<td class=p3c>") + H(k.tipo) +
        QStringLiteral("<td class=p3c>") + Q(k.pp) + QStringLiteral("<td class=p3c>") + Q(k.qp) +
        QStringLiteral("<td class=p3c>") + k.datcre.toString(formato) + QStringLiteral("<td class=p3>") +
        V(k.valcre) + QStringLiteral("<td class=p3c>") + H(k.conferido));
    totalDia += k.valcre;
  }
  totalDoDia();
  p.L(p.Tr() + QStringLiteral("<td class=p3 colspan=7>&nbsp;"));
  p.L(p.Tr() + QStringLiteral("<td class=p3 colspan=7>Total Geral:<td class=p3>") + V(totalGeral));
  p.L(QStringLiteral("</table>"));
  p.Fecha();
}

void EscreveTotalizacaoCartoes(TRelatorioHtml& relatorio, const CabecalhoCartoes& cab, const TotalizacaoCartao& t,
                               bool incluiResumos) {
  Pagina p(relatorio);
  AbreCartoes(p);
  p.L(QStringLiteral("<tr><td class=p5><b>Totalização de Resumos do Cartão ") + H(cab.cartao) + QStringLiteral("</b>"));
  p.L(QStringLiteral("<tr><td class=p5>No período de ") + H(cab.inicio) + QStringLiteral(" a ") + H(cab.fim) +
      QStringLiteral(" da filial ") + H(cab.filial));
  TabelaCartoes(p, QStringLiteral("<td class=p3l>&nbsp;<td class=p3>Vlr.Sistema"));
  if (incluiResumos) p.L(QStringLiteral("<td class=p3>Vlr.Resumo"));
  auto linha = [&](const QString& rotulo, Currency sistema, Currency resumo) {
    p.L(p.Tr() + QStringLiteral("<td class=p3l>") + rotulo + QStringLiteral("<td class=p3>") + V(sistema));
    if (incluiResumos) p.L(QStringLiteral("<td class=p3>") + V(resumo));
  };
  linha(QStringLiteral("Débito:"), t.debVendas + t.debRecebimentos, t.resumoDebito);
  for (int n = 1; n <= t.sistemaCredito.size(); ++n)
    linha(QStringLiteral("Crédito em %1x:").arg(n), t.sistemaCredito[n - 1], t.resumoCredito[n - 1]);
  const QString vazia = QStringLiteral("<td class=p3l colspan=2>&nbsp;");
  p.L(p.Tr() + vazia);
  linha(QStringLiteral("Total Geral:"), t.SistemaTotal(), t.ResumoTotal());
  p.L(p.Tr() + vazia);
  p.L(p.Tr() + QStringLiteral("<td class=p3l>Total de Débitos ref. Vendas:<td class=p3>") + V(t.debVendas));
  p.L(p.Tr() + QStringLiteral("<td class=p3l>Total de Débitos ref. Recebimentos:<td class=p3>") + V(t.debRecebimentos));
  p.L(QStringLiteral("</table>"));
  p.Fecha();
}
