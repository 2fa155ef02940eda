#include "cash/ConsultasCartoes.h"
#include "cash/ConsultaSql.h"
#include <QMap>
#include <algorithm>
#include <type_traits>

using sqlcaixa::Consulta;

namespace {

QString N(int n) { return QString::number(n); }
QString ColunaN(const char* prefixo, int n, const char* sufixo = "X") {
  return QLatin1String(prefixo) + N(n) + QLatin1String(sufixo);
}

// Fees and terms read from a row of EMPCARTAO or RESVENCAR (same names).
TaxasCartao LeTaxas(const Consulta& c) {
  TaxasCartao t;
  t.taxdeb = c.Valor("TAXDEB");
  t.pradeb = c.Int("PRADEB");
  for (int n = 1; n <= MaxParcelasCartao; ++n) {
    t.taxcre[n - 1] = c.Valor(ColunaN("TAXCRE", n));
    t.pracre[n - 1] = c.Int(ColunaN("PRACRE", n));
    if (n > 1) t.pracred[n - 1] = c.Int(ColunaN("PRACRE", n, "XD"));
  }
  return t;
}

// Runs `trabalho` as one transaction of `tr`: committed when it ends,
// rolled back whole when anything raises.
template <typename F>
auto EmTransacao(TIBTransaction* tr, F&& trabalho) {
  if (tr->InTransaction()) tr->Rollback();
  tr->StartTransaction();
  try {
    if constexpr (std::is_void_v<decltype(trabalho())>) {
      trabalho();
      tr->Commit();
    } else {
      auto r = trabalho();
      tr->Commit();
      return r;
    }
  } catch (...) {
    if (tr->InTransaction()) tr->Rollback();
    throw;
  }
}

}  // namespace

QList<EmpresaCartao> LeEmpresasCartao(TIBDatabase* banco, TIBTransaction* tr) {
  QList<EmpresaCartao> lista;
  Consulta c(banco, tr, QStringLiteral("select * from EMPCARTAO order by CODIGO"));
  for (c.Abre(); !c.Fim(); c.Proxima()) {
    EmpresaCartao e;
    e.codigo = c.Int("CODIGO");
    e.nomfan = c.Aparado("NOMFAN");
    e.maxpar = c.Int("MAXPAR");
    e.taxas = LeTaxas(c);
    lista.append(e);
  }
  return lista;
}

ResumoCartao CarregaResumoCartao(TIBDatabase* banco, TIBTransaction* tr, int filial, const QDate& dia,
                                 const EmpresaCartao& empresa, bool* existe) {
  ResumoCartao r;
  r.filial = filial;
  r.data = dia;
  r.empcartao = empresa.codigo;
  Consulta c(banco, tr,
             QStringLiteral("select * from RESVENCAR where DATA = :DATA and FILIAL = :FILIAL and EMPCARTAO = :EMP"));
  c.Data("DATA", dia).Inteiro("FILIAL", filial).Inteiro("EMP", empresa.codigo).Abre();
  if (existe) *existe = !c.Fim();
  if (c.Fim()) {
    r.taxas = empresa.taxas;
    return r;
  }
  r.valdeb = c.Valor("VALDEB");
  for (int n = 1; n <= MaxParcelasCartao; ++n) r.valcre[n - 1] = c.Valor(ColunaN("VALCRE", n));
  r.taxas = LeTaxas(c);
  return r;
}

void GravaResumoCartao(TIBDatabase* banco, TIBTransaction* tr, const ResumoCartao& r) {
  QStringList colunas{"FILIAL", "DATA", "EMPCARTAO", "VALDEB", "TAXDEB", "PRADEB"};
  for (int n = 1; n <= MaxParcelasCartao; ++n) {
    colunas << ColunaN("VALCRE", n) << ColunaN("TAXCRE", n) << ColunaN("PRACRE", n);
    if (n > 1) colunas << ColunaN("PRACRE", n, "XD");
  }
  QStringList params;
  for (const QString& col : colunas) params << QLatin1Char(':') + col;
  const QString sql = QStringLiteral("update or insert into RESVENCAR (") + colunas.join(QStringLiteral(", ")) +
                      QStringLiteral(") values (") + params.join(QStringLiteral(", ")) +
                      QStringLiteral(") matching (FILIAL, DATA, EMPCARTAO)");
  EmTransacao(tr, [&] {
    Consulta c(banco, tr, sql);
    c.Inteiro("FILIAL", r.filial).Data("DATA", r.data).Inteiro("EMPCARTAO", r.empcartao);
    c.Dinheiro("VALDEB", r.valdeb).Dinheiro("TAXDEB", r.taxas.taxdeb).Inteiro("PRADEB", r.taxas.pradeb);
    for (int n = 1; n <= MaxParcelasCartao; ++n) {
      const QByteArray v = ColunaN("VALCRE", n).toLatin1(), t = ColunaN("TAXCRE", n).toLatin1(),
                       p = ColunaN("PRACRE", n).toLatin1(), d = ColunaN("PRACRE", n, "XD").toLatin1();
      c.Dinheiro(v.constData(), r.valcre[n - 1]).Dinheiro(t.constData(), r.taxas.taxcre[n - 1]);
      c.Inteiro(p.constData(), r.taxas.pracre[n - 1]);
      if (n > 1) c.Inteiro(d.constData(), r.taxas.pracred[n - 1]);
    }
    c.Abre();
  });
}

Currency SistemaCartao::Total() const {
  Currency t = Debito();
  for (const Currency& v : credito) t += v;
  return t;
}

int SistemaCartao::QtdTotal() const {
  int t = qtdVendasDeb;
  for (int q : qtdCredito) t += q;
  return t;
}

SistemaCartao ConsultaSistemaCartao(TIBDatabase* banco, TIBTransaction* tr, int filial, const QDate& dia,
                                    int empcartao) {
  SistemaCartao s;
  {
    Consulta c(banco, tr,
               QStringLiteral("select EMPCARDEB, EMPCARDEB2, EMPCARCRE, EMPCARCRE2, PAGCARDEB, PAGCARDEB2, "
                              "PAGCARCRE, PAGCARCRE2, QTDPARCC, QTDPARCC2 from VENDAS "
                              "where DATA = :DATA and SITUAC is null and FILIAL = :FILIAL"));
    c.Data("DATA", dia).Inteiro("FILIAL", filial);
    for (c.Abre(); !c.Fim(); c.Proxima()) {
      // Each sale has two debit and two credit card slots.
      for (const bool segundo : {false, true}) {
        if (c.Int(segundo ? "EMPCARDEB2" : "EMPCARDEB") == empcartao) {
          s.debVendas += c.Valor(segundo ? "PAGCARDEB2" : "PAGCARDEB");
          ++s.qtdVendasDeb;
        }
      }
      for (const bool segundo : {false, true}) {
        const int n = c.Int(segundo ? "QTDPARCC2" : "QTDPARCC");
        if (c.Int(segundo ? "EMPCARCRE2" : "EMPCARCRE") == empcartao && n >= 1 && n <= MaxParcelasCartao) {
          s.credito[n - 1] += c.Valor(segundo ? "PAGCARCRE2" : "PAGCARCRE");
          ++s.qtdCredito[n - 1];
        }
      }
    }
  }
  Consulta r(banco, tr,
             QStringLiteral("select sum(PAGCARDEB) SOMA1, count(EMPCARDEB) CONT1 from RECPRE "
                            "where DATREC = :DATA and FILREC = :FILIAL and EMPCARDEB = :EMP"));
  r.Data("DATA", dia).Inteiro("FILIAL", filial).Inteiro("EMP", empcartao).Abre();
  s.debRecebimentos = r.Valor("SOMA1");
  s.qtdRecebimentosDeb = r.Int("CONT1");
  return s;
}

ComparacaoCartao ComparaResumo(const ResumoCartao& resumo, const SistemaCartao& sistema, int maxpar) {
  ComparacaoCartao c;
  c.difDebito = resumo.valdeb - sistema.Debito();
  c.resumoTotal = resumo.valdeb;
  for (int n = 1; n <= MaxParcelasCartao; ++n) {
    if (n > maxpar) continue;
    c.difCredito[n - 1] = resumo.valcre[n - 1] - sistema.credito[n - 1];
    c.resumoTotal += resumo.valcre[n - 1];
  }
  c.difTotal = c.resumoTotal - sistema.Total();
  return c;
}

QList<LancamentoCartao> ConsultaLancamentosCartao(TIBDatabase* banco, TIBTransaction* tr, int filial,
                                                  const QDate& dia, int empcartao) {
  QList<LancamentoCartao> lista;
  Consulta c(banco, tr,
             QStringLiteral("select lc.HORA, lc.VALOR, lc.TIPO, lc.VEZES, cl.NOME NOMCLI from LANCTOS_CARTAO lc "
                            "left join CLIENTES cl on cl.CODIGO = lc.CODCLI "
                            "where lc.DATA = :DATA and lc.FILIAL = :FILIAL and lc.EMPCARTAO = :EMP "
                            "order by lc.HORA, lc.TIPO, lc.VALOR"));
  c.Data("DATA", dia).Inteiro("FILIAL", filial).Inteiro("EMP", empcartao);
  for (c.Abre(); !c.Fim(); c.Proxima())
    lista.append({c.Txt("HORA"), c.Aparado("NOMCLI"), c.Aparado("TIPO"), c.Valor("VALOR"), c.Int("VEZES")});
  return lista;
}

ListaCreditosCartao ConsultaCreditosCartao(TIBDatabase* banco, TIBTransaction* tr, const FiltroCreditosCartao& f) {
  QString sql = QStringLiteral(
      "select crc.*, coc.CONFERIDO, ec.NOMFAN from CREDITOS_CARTAO crc "
      "left join CONFER_CARTOES coc on crc.FILIAL = coc.FILIAL and crc.EMPCARTAO = coc.EMPCARTAO "
      "and crc.DATRES = coc.DATRES and crc.TIPO = coc.TIPO and crc.PP = coc.PARCELA "
      "left join EMPCARTAO ec on ec.CODIGO = crc.EMPCARTAO "
      "where crc.DATCRE between :INICIO and :FIM and crc.FILIAL = :FILIAL ");
  if (!f.todasEmpresas) sql += QStringLiteral("and crc.EMPCARTAO = :EMP ");
  if (f.tipo == TipoCredito::Debito) sql += QStringLiteral("and crc.TIPO = 'DB' ");
  if (f.tipo == TipoCredito::Credito) sql += QStringLiteral("and crc.TIPO = 'CR' ");
  if (f.situacao == SituacaoConferencia::AConferir) sql += QStringLiteral("and coalesce(coc.CONFERIDO, 'N') <> 'S' ");
  if (f.situacao == SituacaoConferencia::Conferidos) sql += QStringLiteral("and coc.CONFERIDO = 'S' ");
  sql += QStringLiteral("order by crc.DATCRE, crc.EMPCARTAO, crc.DATRES, crc.TIPO desc, crc.QP, crc.PP");
  Consulta c(banco, tr, sql);
  c.Data("INICIO", f.inicio).Data("FIM", f.fim).Inteiro("FILIAL", f.filial);
  if (!f.todasEmpresas) c.Inteiro("EMP", f.empcartao);
  ListaCreditosCartao l;
  for (c.Abre(); !c.Fim(); c.Proxima()) {
    CreditoCartao k;
    k.filial = c.Int("FILIAL");
    k.empcartao = c.Int("EMPCARTAO");
    k.pp = c.Int("PP");
    k.qp = c.Int("QP");
    k.datres = c.Dia("DATRES");
    k.datcre = c.Dia("DATCRE");
    k.nomfan = c.Aparado("NOMFAN");
    k.tipo = c.Aparado("TIPO");
    k.conferido = c.Txt("CONFERIDO");
    k.valres = c.Valor("VALRES");
    k.valcre = c.Valor("VALCRE");
    l.total += k.valcre;
    l.creditos.append(k);
  }
  return l;
}

QString AlternaConferido(TIBDatabase* banco, TIBTransaction* tr, CreditoCartao& k) {
  const QString nova = k.conferido.trimmed() == QLatin1String("S") ? QStringLiteral(" ") : QStringLiteral("S");
  EmTransacao(tr, [&] {
    Consulta c(banco, tr,
               QStringLiteral("execute procedure ATUALIZA_CONFER_CARTOES(:FILIAL, :EMP, :DATRES, :TIPO, :PP, :MARCA)"));
    c.Inteiro("FILIAL", k.filial).Inteiro("EMP", k.empcartao).Data("DATRES", k.datres).Texto("TIPO", k.tipo);
    c.Inteiro("PP", k.pp).Texto("MARCA", nova).Abre();
  });
  k.conferido = nova;
  return nova;
}

Currency TotalizacaoCartao::SistemaTotal() const {
  Currency t = debVendas + debRecebimentos;
  for (const Currency& v : sistemaCredito) t += v;
  return t;
}

Currency TotalizacaoCartao::ResumoTotal() const {
  Currency t = resumoDebito;
  for (const Currency& v : resumoCredito) t += v;
  return t;
}

TotalizacaoCartao ConsultaTotalizacaoCartao(TIBDatabase* banco, TIBTransaction* tr,
                                            const FiltroTotalizacaoCartao& f) {
  TotalizacaoCartao t;
  const int emp = f.empresa.codigo;
  const int maxpar = std::min(std::max(f.empresa.maxpar, 0), MaxParcelasCartao);
  auto periodo = [&](Consulta& c) { c.Data("INICIO", f.inicio).Data("FIM", f.fim).Inteiro("FILIAL", f.filial); };
  {
    Consulta c(banco, tr,
               QStringLiteral("select "
                              "(select sum(PAGCARDEB) from VENDAS where DATA between :INICIO and :FIM and SITUAC is null "
                              "and FILIAL = :FILIAL and EMPCARDEB = :EMP) D1, "
                              "(select sum(PAGCARDEB2) from VENDAS where DATA between :INICIO and :FIM and SITUAC is null "
                              "and FILIAL = :FILIAL and EMPCARDEB2 = :EMP) D2, "
                              "(select sum(PAGCARDEB) from RECPRE where DATREC between :INICIO and :FIM "
                              "and FILREC = :FILIAL and EMPCARDEB = :EMP) DR from RDB$DATABASE"));
    periodo(c);
    c.Inteiro("EMP", emp).Abre();
    t.debVendas = c.Valor("D1") + c.Valor("D2");
    t.debRecebimentos = c.Valor("DR");
  }
  QString somas = QStringLiteral("sum(VALDEB) TOTDEB");
  for (int n = 1; n <= MaxParcelasCartao; ++n)
    somas += QStringLiteral(", sum(VALCRE%1X) TOTCRE%1X").arg(n);
  Consulta r(banco, tr,
             QStringLiteral("select ") + somas +
                 QStringLiteral(" from RESVENCAR where DATA between :INICIO and :FIM and FILIAL = :FILIAL "
                                "and EMPCARTAO = :EMP"));
  periodo(r);
  r.Inteiro("EMP", emp).Abre();
  t.resumoDebito = r.Valor("TOTDEB");
  Consulta s(banco, tr,
             QStringLiteral("select N, sum(V) V from ("
                            "select QTDPARCC N, PAGCARCRE V from VENDAS where DATA between :INICIO and :FIM "
                            "and SITUAC is null and FILIAL = :FILIAL and EMPCARCRE = :EMP "
                            "union all select QTDPARCC2, PAGCARCRE2 from VENDAS where DATA between :INICIO and :FIM "
                            "and SITUAC is null and FILIAL = :FILIAL and EMPCARCRE2 = :EMP) t group by N"));
  periodo(s);
  s.Inteiro("EMP", emp).Abre();
  std::array<Currency, MaxParcelasCartao> vendas{};
  for (; !s.Fim(); s.Proxima()) {
    const int n = s.Int("N");
    if (n >= 1 && n <= MaxParcelasCartao) vendas[n - 1] = s.Valor("V");
  }
  for (int n = 1; n <= maxpar; ++n) {
    t.sistemaCredito.append(vendas[n - 1]);
    t.resumoCredito.append(r.Valor(QStringLiteral("TOTCRE%1X").arg(n)));
  }
  return t;
}

int ReconstroiResumosCartao(TIBDatabase* banco, TIBTransaction* tr, const QDate& inicio, const QDate& fim,
                            const std::function<void(const ProgressoReconstrucao&)>& progresso) {
  return EmTransacao(tr, [&] {
    QMap<int, EmpresaCartao> empresas;
    for (const EmpresaCartao& e : LeEmpresasCartao(banco, tr)) empresas.insert(e.codigo, e);
    {
      Consulta d(banco, tr, QStringLiteral("delete from RESVENCAR where DATA between :INICIO and :FIM"));
      d.Data("INICIO", inicio).Data("FIM", fim).Abre();
    }
    int escritos = 0;
    // Debit: the two debit payments of the valid sales and the debit receipts.
    Consulta g(banco, tr,
               QStringLiteral(
                   "select DATA, FILIAL, EMP, sum(V) V from ("
                   "select DATA, FILIAL, EMPCARDEB EMP, PAGCARDEB V from VENDAS where SITUAC is null "
                   "and PAGCARDEB <> 0 and DATA between :INICIO and :FIM "
                   "union all select DATREC, FILREC, EMPCARDEB, PAGCARDEB from RECPRE "
                   "where PAGCARDEB <> 0 and DATREC between :INICIO and :FIM "
                   "union all select DATA, FILIAL, EMPCARDEB2, PAGCARDEB2 from VENDAS where SITUAC is null "
                   "and PAGCARDEB2 <> 0 and DATA between :INICIO and :FIM) t "
                   "group by DATA, FILIAL, EMP order by DATA, FILIAL, EMP"));
    g.Data("INICIO", inicio).Data("FIM", fim);
    for (g.Abre(); !g.Fim(); g.Proxima()) {
      const auto e = empresas.constFind(g.Int("EMP"));
      if (e == empresas.constEnd()) continue;
      ProgressoReconstrucao p{false, g.Dia("DATA"), g.Int("FILIAL"), e->codigo, 0};
      if (progresso) progresso(p);
      Consulta u(banco, tr,
                 QStringLiteral("update or insert into RESVENCAR (FILIAL, DATA, EMPCARTAO, VALDEB, TAXDEB, PRADEB) "
                                "values (:FILIAL, :DATA, :EMP, :VALOR, :TAXA, :PRAZO) matching (FILIAL, DATA, EMPCARTAO)"));
      u.Inteiro("FILIAL", p.filial).Data("DATA", p.dia).Inteiro("EMP", p.empcartao).Dinheiro("VALOR", g.Valor("V"));
      u.Dinheiro("TAXA", e->taxas.taxdeb).Inteiro("PRAZO", e->taxas.pradeb).Abre();
      ++escritos;
    }
    // Credit: both credit payments by instalment count; above 24 they add up
    // in the 24x column.
    Consulta k(banco, tr,
               QStringLiteral(
                   "select DATA, FILIAL, EMP, N, sum(V) V from ("
                   "select DATA, FILIAL, EMPCARCRE EMP, minvalue(QTDPARCC, 24) N, PAGCARCRE V from VENDAS "
                   "where SITUAC is null and PAGCARCRE <> 0 and DATA between :INICIO and :FIM "
                   "union all select DATA, FILIAL, EMPCARCRE2, minvalue(QTDPARCC2, 24), PAGCARCRE2 from VENDAS "
                   "where SITUAC is null and PAGCARCRE2 <> 0 and DATA between :INICIO and :FIM) t "
                   "where N >= 1 group by DATA, FILIAL, EMP, N order by DATA, FILIAL, EMP, N"));
    k.Data("INICIO", inicio).Data("FIM", fim);
    for (k.Abre(); !k.Fim(); k.Proxima()) {
      const auto e = empresas.constFind(k.Int("EMP"));
      if (e == empresas.constEnd()) continue;
      const int n = k.Int("N");
      ProgressoReconstrucao p{true, k.Dia("DATA"), k.Int("FILIAL"), e->codigo, n};
      if (progresso) progresso(p);
      QString colunas = ColunaN("VALCRE", n) + QStringLiteral(", ") + ColunaN("TAXCRE", n) + QStringLiteral(", ") +
                        ColunaN("PRACRE", n);
      QString valores = QStringLiteral(":VALOR, :TAXA, :PRAZO");
      if (n > 1) {
        colunas += QStringLiteral(", ") + ColunaN("PRACRE", n, "XD");
        valores += QStringLiteral(", :PRAZO2");
      }
      Consulta u(banco, tr,
                 QStringLiteral("update or insert into RESVENCAR (FILIAL, DATA, EMPCARTAO, ") + colunas +
                     QStringLiteral(") values (:FILIAL, :DATA, :EMP, ") + valores +
                     QStringLiteral(") matching (FILIAL, DATA, EMPCARTAO)"));
      u.Inteiro("FILIAL", p.filial).Data("DATA", p.dia).Inteiro("EMP", p.empcartao).Dinheiro("VALOR", k.Valor("V"));
      u.Dinheiro("TAXA", e->taxas.taxcre[n - 1]).Inteiro("PRAZO", e->taxas.pracre[n - 1]);
      if (n > 1) u.Inteiro("PRAZO2", e->taxas.pracred[n - 1]);
      u.Abre();
      ++escritos;
    }
    return escritos;
  });
}
