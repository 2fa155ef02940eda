/*
 * Turns a TFiltroContasPagar into one SQL condition on conpag and uses it for four jobs: summing
 * totals, listing keys, settling or deleting marked documents, and streaming report rows.
 * TotaisContasPagar, DocumentosDoFiltro and ConsultaContasPagar each put their own select and the
 * word "where" before CondicaoContasPagar, so one filter picks the same documents in all three.
 * Settling and deleting reread each marked row under lock in one TTransacao and commit only after
 * the loop. The report sorts by OrdemContasPagar and groups by ChaveGrupoPagar, and both follow
 * the same TOrdemPagar.
 */
#include "purchasing/ContasPagar.h"
#include "ibx/IBX.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/Transacao.h"
#include "shared/Quebras.h"
#include <memory>

// Columns come out under their own names plus NOMFAN and DESCRI_GRUDES. The left joins keep
// documents whose supplier or group code matches no row, with those two columns null.
const char* const kSelecaoContasPagar =
    "select cp.*, f.nomfan, g.descri descri_grudes from conpag cp\n"
    "left join fornec f on f.codigo = cp.codfor\n"
    "left join grudes g on g.codigo = cp.grudes";

namespace {

void Acrescenta(TSql& c, const QString& sql) { c << QStringLiteral("and ") + sql; }
void Acrescenta(TSql& c, const QString& sql, const QString& nome, const TValorSql& valor) {
  c.Linha(QStringLiteral("and ") + sql, nome, valor);
}

// Each bound is optional, and an invalid date leaves that side open. Column datemi with name EMI
// gives cp.datemi >= :EMIINI and cp.datemi <= :EMIFIM, so the three periods never share a
// parameter name.
void Periodo(TSql& c, const QString& coluna, const QString& nome, const QDate& ini, const QDate& fim) {
  if (ini.isValid()) Acrescenta(c, QStringLiteral("cp.%1 >= :%2INI").arg(coluna, nome), nome + QStringLiteral("INI"), ini);
  if (fim.isValid()) Acrescenta(c, QStringLiteral("cp.%1 <= :%2FIM").arg(coluna, nome), nome + QStringLiteral("FIM"), fim);
}

}  // namespace

// Splits on commas and drops empty and blank parts, so "1, ,3" gives 1 and 3. An empty text gives
// an empty list, which the filter reads as every branch. Each remaining part goes to
// CodigoObrigatorio trimmed.
QList<int> FiliaisDoTexto(const QString& texto) {
  QList<int> filiais;
  for (const QString& parte : texto.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    if (parte.trimmed().isEmpty()) continue;
    filiais << CodigoObrigatorio(parte.trimmed(), QStringLiteral("Filial"));
  }
  return filiais;
}

TSql CondicaoContasPagar(const TFiltroContasPagar& f) {
  // This first term lets every clause below start with "and", whichever filters are set; with none
  // set, only this term restricts the rows.
  TSql c{QStringLiteral("cp.nrseq > 0")};
  if (f.Fornecedor) Acrescenta(c, QStringLiteral("cp.codfor = :CODFOR"), QStringLiteral("CODFOR"), *f.Fornecedor);
  if (!f.NrDoc.isEmpty()) Acrescenta(c, QStringLiteral("cp.nrdoc = :NRDOC"), QStringLiteral("NRDOC"), f.NrDoc);
  if (!f.NrNf.isEmpty()) Acrescenta(c, QStringLiteral("cp.nrnf = :NRNF"), QStringLiteral("NRNF"), f.NrNf);
  // SemGrupo wins over Grupo. The coalesce makes a null group and group 0 both count as no group.
  if (f.SemGrupo) Acrescenta(c, QStringLiteral("coalesce(cp.grudes,0) = 0"));
  else if (f.Grupo) Acrescenta(c, QStringLiteral("cp.grudes = :GRUDES"), QStringLiteral("GRUDES"), *f.Grupo);
  Periodo(c, QStringLiteral("datemi"), QStringLiteral("EMI"), f.EmissaoIni, f.EmissaoFim);
  Periodo(c, QStringLiteral("datven"), QStringLiteral("VEN"), f.VenctoIni, f.VenctoFim);
  Periodo(c, QStringLiteral("datpag"), QStringLiteral("PAG"), f.PagtoIni, f.PagtoFim);
  if (f.ValorIni) Acrescenta(c, QStringLiteral("cp.valor >= :VALINI"), QStringLiteral("VALINI"), *f.ValorIni);
  if (f.ValorFim) Acrescenta(c, QStringLiteral("cp.valor <= :VALFIM"), QStringLiteral("VALFIM"), *f.ValorFim);
  // Todas adds no clause, so paid and open documents both come.
  if (f.Situacao == TSituacaoPagar::APagar) Acrescenta(c, QStringLiteral("cp.datpag is null"));
  if (f.Situacao == TSituacaoPagar::Pagas) Acrescenta(c, QStringLiteral("cp.datpag is not null"));
  // A null cheque number counts as 0, so Cheques 2 also keeps documents with none typed.
  if (f.Cheques == 1) Acrescenta(c, QStringLiteral("coalesce(cp.nrcheq,0) > 0"));
  if (f.Cheques == 2) Acrescenta(c, QStringLiteral("coalesce(cp.nrcheq,0) = 0"));
  if (f.Dda == 1) Acrescenta(c, QStringLiteral("cp.dda = 'S'"));
  if (f.Dda == 2) Acrescenta(c, QStringLiteral("not (cp.dda = 'S')"));
  if (f.Classe > 0) Acrescenta(c, QStringLiteral("coalesce(cp.classe,0) = :CLASSE"), QStringLiteral("CLASSE"), f.Classe);
  // Branch codes go into the text instead of being bound. As ints they render as digits only, so
  // Filiais {1,3} gives cp.filfat in (1,3).
  if (!f.Filiais.isEmpty()) {
    QStringList lista;  // parsed numbers only
    for (int filial : f.Filiais) lista << QString::number(filial);
    Acrescenta(c, QStringLiteral("cp.filfat in (%1)").arg(lista.join(QLatin1Char(','))));
  }
  if (f.Banco) Acrescenta(c, QStringLiteral("cp.banco = :BANCO"), QStringLiteral("BANCO"), *f.Banco);
  if (f.Empresa) Acrescenta(c, QStringLiteral("cp.empresa = :EMPRESA"), QStringLiteral("EMPRESA"), *f.Empresa);
  return c;
}

QString OrdemContasPagar(TOrdemPagar ordem) {
  switch (ordem) {
    case TOrdemPagar::Vencimento: return QStringLiteral("cp.datven, cp.nrseq");
    case TOrdemPagar::Pagamento: return QStringLiteral("cp.datpag, cp.nrseq");
    case TOrdemPagar::Fornecedor: return QStringLiteral("f.nomfan, cp.nrseq");
  }
  return {};
}

TTotaisContasPagar TotaisContasPagar(TIBDatabase* banco, const TFiltroContasPagar& f, const QDate& hoje,
                                     const QSet<int>& marcados) {
  TSql sql{QStringLiteral("select cp.nrseq, cp.valor, cp.valpag, cp.datpag, cp.datven from conpag cp where")};
  TConsulta q(banco, sql << CondicaoContasPagar(f));
  const int nrseq = q.Coluna(QStringLiteral("NRSEQ")), valor = q.Coluna(QStringLiteral("VALOR")),
            valpag = q.Coluna(QStringLiteral("VALPAG")), datpag = q.Coluna(QStringLiteral("DATPAG")),
            datven = q.Coluna(QStringLiteral("DATVEN"));
  TTotaisContasPagar t;
  for (q.Abre(); !q.Fim(); q.Proxima()) {
    const Currency v = q.Dinheiro(valor);
    t.Total += v;
    if (q.Nulo(datpag)) {
      t.Aberto += v;
      // Overdue means open and due strictly before hoje. A document due today counts as open only,
      // and one without a due date is never overdue.
      if (!q.Nulo(datven) && q.Data(datven) < hoje) t.Atraso += v;
    } else {
      // This sums what was paid (valpag), so Pagos can differ from the Total's share of paid
      // documents.
      t.Pagos += q.Dinheiro(valpag);
    }
    // Only rows the filter returns are seen, so marked keys outside the filter add nothing. A row
    // with a null value is left out of the marked count.
    if (marcados.contains(q.Inteiro(nrseq)) && !q.Nulo(valor)) {
      ++t.QtdeMarcados;
      t.Marcados += v;
    }
  }
  return t;
}

QList<int> DocumentosDoFiltro(TIBDatabase* banco, const TFiltroContasPagar& f) {
  TSql sql{QStringLiteral("select cp.nrseq from conpag cp where")};
  TConsulta q(banco, sql << CondicaoContasPagar(f));
  QList<int> chaves;
  q.ParaCada([&](const TConsulta& l) { chaves << l.Inteiro(0); });
  return chaves;
}

int BaixaSelecionados(TIBDatabase* banco, const QList<int>& marcados, const QDate& data, const QString& sigla) {
  int baixados = 0;
  if (marcados.isEmpty()) return 0;
  TTransacao tr(banco, kTransacaoTrabalho);
  {
    for (int nrseq : marcados) {
      // Read again, locked: another station may have settled or changed it.
      TConsulta l(banco, QStringLiteral("select codfor, nrdoc from conpag where nrseq = :N and datpag is null with lock"), tr);
      l.Param(QStringLiteral("N"), nrseq);
      l.Abre();
      // A document already paid or gone returns no row and is skipped without being counted.
      if (l.Fim()) continue;
      // Raising here leaves before tr.Commit, so this call commits none of the batch's earlier
      // updates.
      if (l.Inteiro(0) == 0) throw Exception(QStringLiteral("Falta informar o fornecedor!"));
      if (l.Texto(1).trimmed().isEmpty()) throw Exception(QStringLiteral("Falta informar o nr do docto!"));
      TConsulta u(banco,
                  QStringLiteral("update conpag set datpag = :DATA, valpag = valor,"
                                 " usualt = :USU, datalt = :DATA where nrseq = :N"),
                  tr);
      // valpag = valor overwrites any paid value typed before. DATA stamps both the payment date
      // and datalt.
      u.Param(QStringLiteral("DATA"), data).Param(QStringLiteral("USU"), sigla).Param(QStringLiteral("N"), nrseq);
      u.Executa();
      ++baixados;
    }
  }
  tr.Commit();
  return baixados;
}

int ExcluiSelecionados(TIBDatabase* banco, const QList<int>& marcados, const std::function<bool(int)>& confirmaPagos) {
  int excluidos = 0;
  if (marcados.isEmpty()) return 0;
  TTransacao tr(banco, kTransacaoTrabalho);
  {
    QList<int> abertos, pagos;
    for (int nrseq : marcados) {
      // Every marked row is read and locked first, then sorted into open (datpag null) or paid;
      // rows that no longer exist are dropped.
      TConsulta l(banco, QStringLiteral("select datpag from conpag where nrseq = :N with lock"), tr);
      l.Param(QStringLiteral("N"), nrseq);
      l.Abre();
      if (l.Fim()) continue;
      (l.Nulo(0) ? abertos : pagos) << nrseq;
    }
    QList<int> apagar = abertos;
    // The callback is asked once, with the number of paid documents, and only when there are some.
    // A null callback or a no keeps the paid ones. The locks taken above are still held while it
    // runs.
    if (!pagos.isEmpty() && confirmaPagos && confirmaPagos(pagos.size())) apagar += pagos;
    for (int nrseq : apagar) {
      TConsulta d(banco, QStringLiteral("delete from conpag where nrseq = :N"), tr);
      d.Param(QStringLiteral("N"), nrseq);
      d.Executa();
      ++excluidos;
    }
  }
  tr.Commit();
  return excluidos;
}

// For Vencimento a Saturday moves two days and a Sunday one day, to Monday, so weekend documents,
// which sort just before Monday, join Monday's group. A missing date gives an empty key, shared by
// all undated rows.
QString ChaveGrupoPagar(TOrdemPagar ordem, const QDate& vencimento, const QDate& pagamento, int fornecedor) {
  switch (ordem) {
    case TOrdemPagar::Vencimento: {
      if (!vencimento.isValid()) return {};
      QDate d = vencimento;
      if (d.dayOfWeek() == 6) d = d.addDays(2);
      if (d.dayOfWeek() == 7) d = d.addDays(1);
      return d.toString(QStringLiteral("dd/MM/yy"));
    }
    case TOrdemPagar::Pagamento: return pagamento.isValid() ? pagamento.toString(QStringLiteral("dd/MM/yy")) : QString();
    case TOrdemPagar::Fornecedor: return QString::number(fornecedor);
  }
  return {};
}

void ConsultaContasPagar(TIBDatabase* banco, const TFiltroContasPagar& f, const QDate& hoje,
                         const TSaida<TLinhaContasPagar>& saida) {
  TSql sql{QString::fromLatin1(kSelecaoContasPagar), QStringLiteral("where")};
  sql << CondicaoContasPagar(f) << QStringLiteral("order by ") + OrdemContasPagar(f.Ordem);
  TConsulta q(banco, sql);
  const int filfat = q.Coluna(QStringLiteral("FILFAT")), nomfan = q.Coluna(QStringLiteral("NOMFAN")),
            nrdoc = q.Coluna(QStringLiteral("NRDOC")), datemi = q.Coluna(QStringLiteral("DATEMI")),
            datven = q.Coluna(QStringLiteral("DATVEN")), valor = q.Coluna(QStringLiteral("VALOR")),
            datpag = q.Coluna(QStringLiteral("DATPAG")), valpag = q.Coluna(QStringLiteral("VALPAG")),
            detpag = q.Coluna(QStringLiteral("DETPAG")), bco = q.Coluna(QStringLiteral("BANCO")),
            bcobol = q.Coluna(QStringLiteral("BANCO_BOLETO")), grudes = q.Coluna(QStringLiteral("DESCRI_GRUDES")),
            obs = q.Coluna(QStringLiteral("OBS")), codfor = q.Coluna(QStringLiteral("CODFOR"));
  TLinhaContasPagar total;
  total.Tipo = TTipoLinha::Total;
  // A subtotal per group of the chosen order (due or payment date, supplier),
  // left out when it sums to nothing.
  TQuebras<Currency> quebras(1, [&](int, const QStringList&, const Currency& soma) {
    // A group summing to Currency(), as +50 and -50, gets no Subtotal row.
    if (soma == Currency()) return;
    TLinhaContasPagar subtotal;
    subtotal.Tipo = TTipoLinha::Subtotal;
    subtotal.Valor = soma;
    saida(subtotal);
  });
  for (q.Abre(); !q.Fim(); q.Proxima()) {
    TLinhaContasPagar l{.Filial = q.Inteiro(filfat), .Fornecedor = q.Texto(nomfan).trimmed(), .NrDoc = q.Texto(nrdoc).trimmed(),
                        .Emissao = q.Data(datemi), .Vencimento = q.Data(datven), .Pagamento = q.Data(datpag),
                        .Valor = q.Dinheiro(valor), .ValorPago = q.Dinheiro(valpag), .DetPag = q.Texto(detpag).trimmed(),
                        .Banco = q.Nulo(bco) ? QString() : QString::number(q.Inteiro(bco)),
                        .BancoBoleto = q.Nulo(bcobol) ? QString() : QString::number(q.Inteiro(bcobol)),
                        .GrupoDespesa = q.Texto(grudes).trimmed(), .Obs = q.Texto(obs).trimmed(),
                        .Aberto = {}, .Atraso = {}, .Pagos = {}, .Juros = {}};
    // The row's value is added to its group's sum under the key from ChaveGrupoPagar, and the
    // subtotal callback above receives that sum.
    quebras.Linha({ChaveGrupoPagar(f.Ordem, l.Vencimento, l.Pagamento, q.Inteiro(codfor))},
                  [&](Currency& soma) { soma += l.Valor; });
    saida(l);
    total.Valor += l.Valor;
    if (!l.Pagamento.isValid()) {
      total.Aberto += l.Valor;
      if (l.Vencimento.isValid() && l.Vencimento < hoje) total.Atraso += l.Valor;
    } else {
      // Paid rows add what was paid. A payment of 102.50 on a value of 100.00 also adds 2.50 to
      // Juros, while one of 95.00 adds nothing there.
      total.Pagos += l.ValorPago;
      // Interest is what a payment exceeds the value by (a document not yet
      // paid has paid nothing above it).
      if (l.ValorPago > l.Valor) total.Juros += l.ValorPago - l.Valor;
    }
  }
  quebras.Fim();
  saida(total);
}
