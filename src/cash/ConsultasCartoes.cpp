/*
 * Reads and writes the card companies' daily summaries in RESVENCAR and checks them against the
 * card payments that VENDAS and RECPRE recorded. Each TConsulta has its column indexes looked up
 * once before it is opened, and rows are then read by index. ColunasTaxas shares the
 * per-instalment fee and term columns between the company reader and the summary loader. The
 * writing functions wrap the caller's transaction in a TTransacao and call Commit only after the
 * statement's scope has closed. Credit figures for n instalments sit at index n - 1.
 */
#include "cash/ConsultasCartoes.h"
#include "shared/Consulta.h"
#include "shared/Transacao.h"
#include <QMap>
#include <algorithm>
#include <array>
#include <memory>
#include <type_traits>

namespace {

QString N(int n) { return QString::number(n); }
// Builds a per-instalment column name: ColunaN("TAXCRE", 3) gives "TAXCRE3X", and
// ColunaN("PRACRE", 3, "XD") gives "PRACRE3XD".
QString ColunaN(const char* prefixo, int n, const char* sufixo = "X") {
  return QLatin1String(prefixo) + N(n) + QLatin1String(sufixo);
}

// The fee and term columns of EMPCARTAO or RESVENCAR (same names), found
// once per statement.
struct ColunasTaxas {
  int taxdeb, pradeb;
  std::array<int, MaxParcelasCartao> taxcre{}, pracre{}, pracred{};
  // Resolves every column before the statement is opened. The second term starts at two
  // instalments, so pracred[0] is set to -1 instead of looking up a PRACRE1XD column; Le never
  // reads that slot.
  explicit ColunasTaxas(TConsulta& c)
      : taxdeb(c.Coluna(QStringLiteral("TAXDEB"))), pradeb(c.Coluna(QStringLiteral("PRADEB"))) {
    for (int n = 1; n <= MaxParcelasCartao; ++n) {
      taxcre[n - 1] = c.Coluna(ColunaN("TAXCRE", n));
      pracre[n - 1] = c.Coluna(ColunaN("PRACRE", n));
      pracred[n - 1] = n > 1 ? c.Coluna(ColunaN("PRACRE", n, "XD")) : -1;
    }
  }
  // Copies the current row's fees and terms. pracred[0] keeps its default of 0 because the loop
  // skips n = 1.
  TaxasCartao Le(const TConsulta& c) const {
    TaxasCartao t;
    t.taxdeb = c.Dinheiro(taxdeb);
    t.pradeb = c.Inteiro(pradeb);
    for (int n = 1; n <= MaxParcelasCartao; ++n) {
      t.taxcre[n - 1] = c.Dinheiro(taxcre[n - 1]);
      t.pracre[n - 1] = c.Inteiro(pracre[n - 1]);
      if (n > 1) t.pracred[n - 1] = c.Inteiro(pracred[n - 1]);
    }
    return t;
  }
};

}  // namespace

QList<EmpresaCartao> LeEmpresasCartao(TIBDatabase* banco, TIBTransaction* tr) {
  QList<EmpresaCartao> lista;
  // select * is what lets ColunasTaxas find the TAXDEB, TAXCREnX and PRACREnX columns here under
  // the same names it uses for RESVENCAR.
  TConsulta c(banco, QStringLiteral("select * from EMPCARTAO order by CODIGO"), tr);
  const int codigo = c.Coluna("CODIGO"), nomfan = c.Coluna("NOMFAN"), maxpar = c.Coluna("MAXPAR");
  const ColunasTaxas taxas(c);
  for (c.Abre(); !c.Fim(); c.Proxima()) {
    EmpresaCartao e;
    e.codigo = c.Inteiro(codigo);
    e.nomfan = c.Texto(nomfan).trimmed();
    e.maxpar = c.Inteiro(maxpar);
    e.taxas = taxas.Le(c);
    lista.append(e);
  }
  return lista;
}

// The key fields are filled before the query. A summary that was not found therefore still carries
// its branch, day and company, and GravaResumoCartao can store it as a new row.
ResumoCartao CarregaResumoCartao(TIBDatabase* banco, TIBTransaction* tr, int filial, const QDate& dia,
                                 const EmpresaCartao& empresa, bool* existe) {
  ResumoCartao r;
  r.filial = filial;
  r.data = dia;
  r.empcartao = empresa.codigo;
  TConsulta c(banco,
              QStringLiteral("select * from RESVENCAR where DATA = :DATA and FILIAL = :FILIAL and EMPCARTAO = :EMP"),
              tr);
  c.Param("DATA", dia).Param("FILIAL", filial).Param("EMP", empresa.codigo);
  const int valdeb = c.Coluna("VALDEB");
  std::array<int, MaxParcelasCartao> valcre{};
  for (int n = 1; n <= MaxParcelasCartao; ++n) valcre[n - 1] = c.Coluna(ColunaN("VALCRE", n));
  const ColunasTaxas taxas(c);
  c.Abre();
  // Set before the early return, so the caller also learns when the summary is new. When rows
  // exist, only the first one is read.
  if (existe) *existe = !c.Fim();
  if (c.Fim()) {
    r.taxas = empresa.taxas;
    return r;
  }
  r.valdeb = c.Dinheiro(valdeb);
  for (int n = 1; n <= MaxParcelasCartao; ++n) r.valcre[n - 1] = c.Dinheiro(valcre[n - 1]);
  r.taxas = taxas.Le(c);
  return r;
}

// Every column is written on each call, so a stored row is replaced whole. With 24 instalments
// that is 6 fixed columns, plus 3 × 24 credit columns, plus 23 second-term columns, 101 in all.
// Each column is bound to a parameter with the same name.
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
  // The inner braces end the statement's lifetime before Commit runs.
  TTransacao t(tr);
  {
    TConsulta c(banco, sql, tr);
    c.Param("FILIAL", r.filial).Param("DATA", r.data).Param("EMPCARTAO", r.empcartao);
    c.Param("VALDEB", r.valdeb).Param("TAXDEB", r.taxas.taxdeb).Param("PRADEB", r.taxas.pradeb);
    for (int n = 1; n <= MaxParcelasCartao; ++n) {
      c.Param(ColunaN("VALCRE", n), r.valcre[n - 1]).Param(ColunaN("TAXCRE", n), r.taxas.taxcre[n - 1]);
      c.Param(ColunaN("PRACRE", n), r.taxas.pracre[n - 1]);
      if (n > 1) c.Param(ColunaN("PRACRE", n, "XD"), r.taxas.pracred[n - 1]);
    }
    c.Executa();
  }
  t.Commit();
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

// Only sales whose SITUAC is null are counted. Each of the two slots is tested on its own, so a
// sale that uses the same company in both debit slots adds two to qtdVendasDeb.
SistemaCartao ConsultaSistemaCartao(TIBDatabase* banco, TIBTransaction* tr, int filial, const QDate& dia,
                                    int empcartao) {
  SistemaCartao s;
  {
    TConsulta c(banco,
                QStringLiteral("select EMPCARDEB, EMPCARDEB2, EMPCARCRE, EMPCARCRE2, PAGCARDEB, PAGCARDEB2, "
                               "PAGCARCRE, PAGCARCRE2, QTDPARCC, QTDPARCC2 from VENDAS "
                               "where DATA = :DATA and SITUAC is null and FILIAL = :FILIAL"),
                tr);
    c.Param("DATA", dia).Param("FILIAL", filial);
    // Each sale has two debit and two credit card slots.
    const int empDeb[] = {c.Coluna("EMPCARDEB"), c.Coluna("EMPCARDEB2")},
              pagDeb[] = {c.Coluna("PAGCARDEB"), c.Coluna("PAGCARDEB2")},
              empCre[] = {c.Coluna("EMPCARCRE"), c.Coluna("EMPCARCRE2")},
              pagCre[] = {c.Coluna("PAGCARCRE"), c.Coluna("PAGCARCRE2")},
              parcelas[] = {c.Coluna("QTDPARCC"), c.Coluna("QTDPARCC2")};
    for (c.Abre(); !c.Fim(); c.Proxima()) {
      for (int i = 0; i < 2; ++i) {
        if (c.Inteiro(empDeb[i]) == empcartao) {
          s.debVendas += c.Dinheiro(pagDeb[i]);
          ++s.qtdVendasDeb;
        }
      }
      for (int i = 0; i < 2; ++i) {
        const int n = c.Inteiro(parcelas[i]);
        // A credit slot counts only when its instalment count is between 1 and 24. A sale keyed
        // with 30 instalments is left out here, whereas ReconstroiResumosCartao adds it to the 24x
        // column.
        if (c.Inteiro(empCre[i]) == empcartao && n >= 1 && n <= MaxParcelasCartao) {
          s.credito[n - 1] += c.Dinheiro(pagCre[i]);
          ++s.qtdCredito[n - 1];
        }
      }
    }
  }
  // An aggregate without group by, so it returns one row whether or not there are receipts. The
  // receipts' debit joins the sales' debit in Debito().
  TConsulta r(banco,
              QStringLiteral("select sum(PAGCARDEB) SOMA1, count(EMPCARDEB) CONT1 from RECPRE "
                             "where DATREC = :DATA and FILREC = :FILIAL and EMPCARDEB = :EMP"),
              tr);
  r.Param("DATA", dia).Param("FILIAL", filial).Param("EMP", empcartao);
  const int soma = r.Coluna("SOMA1"), conta = r.Coluna("CONT1");
  r.Abre();
  s.debRecebimentos = r.Dinheiro(soma);
  s.qtdRecebimentosDeb = r.Inteiro(conta);
  return s;
}

// Example with maxpar 3: the summary has debit 100 and 1x credit 50; the system has debit 90, 1x
// 50 and 6x 20. resumoTotal is 150 and difTotal is 150 - 160 = -10, while difCredito[5] stays 0.
// System credit above maxpar still reaches difTotal through Total().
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
  // The left join keeps postings that have no matching client. Rows are ordered by hour, then
  // type, then value.
  TConsulta c(banco,
              QStringLiteral("select lc.HORA, lc.VALOR, lc.TIPO, lc.VEZES, cl.NOME NOMCLI from LANCTOS_CARTAO lc "
                             "left join CLIENTES cl on cl.CODIGO = lc.CODCLI "
                             "where lc.DATA = :DATA and lc.FILIAL = :FILIAL and lc.EMPCARTAO = :EMP "
                             "order by lc.HORA, lc.TIPO, lc.VALOR"),
              tr);
  c.Param("DATA", dia).Param("FILIAL", filial).Param("EMP", empcartao);
  const int hora = c.Coluna("HORA"), nomcli = c.Coluna("NOMCLI"), tipo = c.Coluna("TIPO"),
            valor = c.Coluna("VALOR"), vezes = c.Coluna("VEZES");
  for (c.Abre(); !c.Fim(); c.Proxima())
    lista.append({c.Texto(hora), c.Texto(nomcli).trimmed(), c.Texto(tipo).trimmed(), c.Dinheiro(valor),
                  c.Inteiro(vezes)});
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
  // The coalesce treats a credit with no CONFER_CARTOES row as not yet checked. Conferidos, by
  // contrast, needs a joined row marked 'S'.
  if (f.situacao == SituacaoConferencia::AConferir) sql += QStringLiteral("and coalesce(coc.CONFERIDO, 'N') <> 'S' ");
  if (f.situacao == SituacaoConferencia::Conferidos) sql += QStringLiteral("and coc.CONFERIDO = 'S' ");
  // TIPO desc puts 'DB' rows ahead of 'CR' rows within the same summary date.
  sql += QStringLiteral("order by crc.DATCRE, crc.EMPCARTAO, crc.DATRES, crc.TIPO desc, crc.QP, crc.PP");
  TConsulta c(banco, sql, tr);
  c.Param("INICIO", f.inicio).Param("FIM", f.fim).Param("FILIAL", f.filial);
  // :EMP is bound only when its condition was added, so the bound parameters match the statement
  // text.
  if (!f.todasEmpresas) c.Param("EMP", f.empcartao);
  const int filial = c.Coluna("FILIAL"), empcartao = c.Coluna("EMPCARTAO"), pp = c.Coluna("PP"), qp = c.Coluna("QP"),
            datres = c.Coluna("DATRES"), datcre = c.Coluna("DATCRE"), nomfan = c.Coluna("NOMFAN"),
            tipo = c.Coluna("TIPO"), conferido = c.Coluna("CONFERIDO"), valres = c.Coluna("VALRES"),
            valcre = c.Coluna("VALCRE");
  ListaCreditosCartao l;
  for (c.Abre(); !c.Fim(); c.Proxima()) {
    CreditoCartao k;
    k.filial = c.Inteiro(filial);
    k.empcartao = c.Inteiro(empcartao);
    k.pp = c.Inteiro(pp);
    k.qp = c.Inteiro(qp);
    k.datres = c.Data(datres);
    k.datcre = c.Data(datcre);
    k.nomfan = c.Texto(nomfan).trimmed();
    k.tipo = c.Texto(tipo).trimmed();
    k.conferido = c.Texto(conferido);
    k.valres = c.Dinheiro(valres);
    k.valcre = c.Dinheiro(valcre);
    // The total adds up VALCRE of exactly the rows listed, so it follows the same filters.
    l.total += k.valcre;
    l.creditos.append(k);
  }
  return l;
}

QString AlternaConferido(TIBDatabase* banco, TIBTransaction* tr, CreditoCartao& k) {
  // The mark is trimmed before comparing, so a stored "S " also counts as checked and turns into a
  // blank.
  const QString nova = k.conferido.trimmed() == QLatin1String("S") ? QStringLiteral(" ") : QStringLiteral("S");
  TTransacao t(tr);
  {
    TConsulta c(banco,
                QStringLiteral("execute procedure ATUALIZA_CONFER_CARTOES(:FILIAL, :EMP, :DATRES, :TIPO, :PP, :MARCA)"),
                tr);
    c.Param("FILIAL", k.filial).Param("EMP", k.empcartao).Param("DATRES", k.datres).Param("TIPO", k.tipo);
    c.Param("PP", k.pp).Param("MARCA", nova).Executa();
  }
  t.Commit();
  // The caller's copy changes only after Commit returns. If an error is raised, the credit keeps
  // its old mark.
  k.conferido = nova;
  return nova;
}

// Unlike SistemaCartao::Total, this adds only the credit rows the totalization listed, which are
// at most maxpar of them.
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
  // Clamps the company's count to 0..24: a MAXPAR of 30 lists 24 rows, and a negative one lists
  // none.
  const int maxpar = std::min(std::max(f.empresa.maxpar, 0), MaxParcelasCartao);
  // Binds the same four parameters to each of the three statements below.
  auto parametros = [&](TConsulta& c) {
    c.Param("INICIO", f.inicio).Param("FIM", f.fim).Param("FILIAL", f.filial).Param("EMP", emp);
  };
  {
    // Three scalar subqueries over the one-row RDB$DATABASE. The two debit slots are summed apart
    // because each is matched on its own company column.
    TConsulta c(banco,
                QStringLiteral("select "
                              "(select sum(PAGCARDEB) from VENDAS where DATA between :INICIO and :FIM and SITUAC is null "
                              "and FILIAL = :FILIAL and EMPCARDEB = :EMP) D1, "
                              "(select sum(PAGCARDEB2) from VENDAS where DATA between :INICIO and :FIM and SITUAC is null "
                              "and FILIAL = :FILIAL and EMPCARDEB2 = :EMP) D2, "
                              "(select sum(PAGCARDEB) from RECPRE where DATREC between :INICIO and :FIM "
                              "and FILREC = :FILIAL and EMPCARDEB = :EMP) DR from RDB$DATABASE"),
                tr);
    parametros(c);
    const int d1 = c.Coluna("D1"), d2 = c.Coluna("D2"), dr = c.Coluna("DR");
    c.Abre();
    t.debVendas = c.Dinheiro(d1) + c.Dinheiro(d2);
    t.debRecebimentos = c.Dinheiro(dr);
  }
  // Builds "sum(VALDEB) TOTDEB, sum(VALCRE1X) TOTCRE1X, ..." through TOTCRE24X, so the period's
  // summaries are totalled in one row.
  QString somas = QStringLiteral("sum(VALDEB) TOTDEB");
  for (int n = 1; n <= MaxParcelasCartao; ++n)
    somas += QStringLiteral(", sum(VALCRE%1X) TOTCRE%1X").arg(n);
  TConsulta r(banco,
              QStringLiteral("select ") + somas +
                  QStringLiteral(" from RESVENCAR where DATA between :INICIO and :FIM and FILIAL = :FILIAL "
                                 "and EMPCARTAO = :EMP"),
              tr);
  parametros(r);
  const int totdeb = r.Coluna("TOTDEB");
  std::array<int, MaxParcelasCartao> totcre{};
  for (int n = 1; n <= MaxParcelasCartao; ++n) totcre[n - 1] = r.Coluna(QStringLiteral("TOTCRE%1X").arg(n));
  // r stays open while s is read; its credit totals are only taken in the final loop.
  r.Abre();
  t.resumoDebito = r.Dinheiro(totdeb);
  // union all keeps both credit slots, including equal values, and groups them by instalment
  // count. Counts outside 1..24 are dropped at the loop below.
  TConsulta s(banco,
              QStringLiteral("select N, sum(V) V from ("
                            "select QTDPARCC N, PAGCARCRE V from VENDAS where DATA between :INICIO and :FIM "
                            "and SITUAC is null and FILIAL = :FILIAL and EMPCARCRE = :EMP "
                            "union all select QTDPARCC2, PAGCARCRE2 from VENDAS where DATA between :INICIO and :FIM "
                            "and SITUAC is null and FILIAL = :FILIAL and EMPCARCRE2 = :EMP) t group by N"),
              tr);
  parametros(s);
  const int parcelas = s.Coluna("N"), valor = s.Coluna("V");
  std::array<Currency, MaxParcelasCartao> vendas{};
  for (s.Abre(); !s.Fim(); s.Proxima()) {
    const int n = s.Inteiro(parcelas);
    if (n >= 1 && n <= MaxParcelasCartao) vendas[n - 1] = s.Dinheiro(valor);
  }
  // Both lists get exactly maxpar entries. A count with no sales contributes 0 from the
  // zero-initialised array.
  for (int n = 1; n <= maxpar; ++n) {
    t.sistemaCredito.append(vendas[n - 1]);
    t.resumoCredito.append(r.Dinheiro(totcre[n - 1]));
  }
  return t;
}

int ReconstroiResumosCartao(TIBDatabase* banco, TIBTransaction* tr, const QDate& inicio, const QDate& fim,
                            const std::function<void(const ProgressoReconstrucao&)>& progresso) {
  TTransacao t(tr);
  // Everything runs inside this lambda, before Commit, so the delete and every upsert belong to
  // the one transaction.
  const int escritos = [&] {
    QMap<int, EmpresaCartao> empresas;
    for (const EmpresaCartao& e : LeEmpresasCartao(banco, tr)) empresas.insert(e.codigo, e);
    {
      // Deleting first means a day that no longer has card payments loses its old summary instead
      // of keeping stale figures.
      TConsulta d(banco, QStringLiteral("delete from RESVENCAR where DATA between :INICIO and :FIM"), tr);
      d.Param("INICIO", inicio).Param("FIM", fim).Executa();
    }
    int escritos = 0;
    // Debit: the two debit payments of the valid sales and the debit receipts.
    TConsulta g(banco,
                QStringLiteral(
                   "select DATA, FILIAL, EMP, sum(V) V from ("
                   "select DATA, FILIAL, EMPCARDEB EMP, PAGCARDEB V from VENDAS where SITUAC is null "
                   "and PAGCARDEB <> 0 and DATA between :INICIO and :FIM "
                   "union all select DATREC, FILREC, EMPCARDEB, PAGCARDEB from RECPRE "
                   "where PAGCARDEB <> 0 and DATREC between :INICIO and :FIM "
                   "union all select DATA, FILIAL, EMPCARDEB2, PAGCARDEB2 from VENDAS where SITUAC is null "
                   "and PAGCARDEB2 <> 0 and DATA between :INICIO and :FIM) t "
                   "group by DATA, FILIAL, EMP order by DATA, FILIAL, EMP"),
                tr);
    g.Param("INICIO", inicio).Param("FIM", fim);
    // One upsert per group, prepared once and run with each group's values.
    TConsulta u(banco,
                QStringLiteral("update or insert into RESVENCAR (FILIAL, DATA, EMPCARTAO, VALDEB, TAXDEB, PRADEB) "
                               "values (:FILIAL, :DATA, :EMP, :VALOR, :TAXA, :PRAZO) matching (FILIAL, DATA, EMPCARTAO)"),
                tr);
    const int gData = g.Coluna("DATA"), gFilial = g.Coluna("FILIAL"), gEmp = g.Coluna("EMP"), gValor = g.Coluna("V");
    for (g.Abre(); !g.Fim(); g.Proxima()) {
      const auto e = empresas.constFind(g.Inteiro(gEmp));
      // Payments of a company missing from EMPCARTAO are skipped: no fees would be known for them.
      if (e == empresas.constEnd()) continue;
      ProgressoReconstrucao p{false, g.Data(gData), g.Inteiro(gFilial), e->codigo, 0};
      if (progresso) progresso(p);
      u.Param("FILIAL", p.filial).Param("DATA", p.dia).Param("EMP", p.empcartao).Param("VALOR", g.Dinheiro(gValor));
      u.Param("TAXA", e->taxas.taxdeb).Param("PRAZO", e->taxas.pradeb).Executa();
      // Counts statements executed, not rows. A day with debit plus credit in 1x and 3x counts 3
      // while leaving a single RESVENCAR row.
      ++escritos;
    }
    // Credit: both credit payments by instalment count; above 24 they add up
    // in the 24x column.
    TConsulta k(banco,
                QStringLiteral(
                   "select DATA, FILIAL, EMP, N, sum(V) V from ("
                   "select DATA, FILIAL, EMPCARCRE EMP, minvalue(QTDPARCC, 24) N, PAGCARCRE V from VENDAS "
                   "where SITUAC is null and PAGCARCRE <> 0 and DATA between :INICIO and :FIM "
                   "union all select DATA, FILIAL, EMPCARCRE2, minvalue(QTDPARCC2, 24), PAGCARCRE2 from VENDAS "
                   "where SITUAC is null and PAGCARCRE2 <> 0 and DATA between :INICIO and :FIM) t "
                   "where N >= 1 group by DATA, FILIAL, EMP, N order by DATA, FILIAL, EMP, N"),
                tr);
    k.Param("INICIO", inicio).Param("FIM", fim);
    // The credit upsert names the instalment count's columns: one statement
    // per count, prepared the first time the count comes up.
    std::array<std::unique_ptr<TConsulta>, MaxParcelasCartao> upserts;
    // At most 24 statements are prepared, one per instalment count and reused across groups. For n
    // = 1 it writes VALCRE1X, TAXCRE1X and PRACRE1X; from n = 2 on it also writes PRACREnXD
    // through :PRAZO2.
    const auto upsert = [&](int n) -> TConsulta& {
      std::unique_ptr<TConsulta>& u = upserts[static_cast<size_t>(n - 1)];
      if (u) return *u;
      QString colunas = ColunaN("VALCRE", n) + QStringLiteral(", ") + ColunaN("TAXCRE", n) + QStringLiteral(", ") +
                        ColunaN("PRACRE", n);
      QString valores = QStringLiteral(":VALOR, :TAXA, :PRAZO");
      if (n > 1) {
        colunas += QStringLiteral(", ") + ColunaN("PRACRE", n, "XD");
        valores += QStringLiteral(", :PRAZO2");
      }
      u = std::make_unique<TConsulta>(banco,
                                      QStringLiteral("update or insert into RESVENCAR (FILIAL, DATA, EMPCARTAO, ") +
                                          colunas + QStringLiteral(") values (:FILIAL, :DATA, :EMP, ") + valores +
                                          QStringLiteral(") matching (FILIAL, DATA, EMPCARTAO)"),
                                      tr);
      return *u;
    };
    const int kData = k.Coluna("DATA"), kFilial = k.Coluna("FILIAL"), kEmp = k.Coluna("EMP"), kN = k.Coluna("N"),
              kValor = k.Coluna("V");
    for (k.Abre(); !k.Fim(); k.Proxima()) {
      const auto e = empresas.constFind(k.Inteiro(kEmp));
      if (e == empresas.constEnd()) continue;
      const int n = k.Inteiro(kN);
      ProgressoReconstrucao p{true, k.Data(kData), k.Inteiro(kFilial), e->codigo, n};
      if (progresso) progresso(p);
      TConsulta& u = upsert(n);
      u.Param("FILIAL", p.filial).Param("DATA", p.dia).Param("EMP", p.empcartao).Param("VALOR", k.Dinheiro(kValor));
      // Fees and terms come from the company's current defaults at index n - 1, not from the
      // summaries that were deleted.
      u.Param("TAXA", e->taxas.taxcre[n - 1]).Param("PRAZO", e->taxas.pracre[n - 1]);
      if (n > 1) u.Param("PRAZO2", e->taxas.pracred[n - 1]);
      u.Executa();
      ++escritos;
    }
    return escritos;
  }();
  t.Commit();
  return escritos;
}
