/*
 * Splits an incoming invoice's value into instalments and keeps its payables (CONPAG rows linked
 * by NFENT) in step with the invoice; it also runs the invoice search. MontaParcelasNF builds the
 * instalments through DivideValorNF and VencimentoParcela. ConfereParcelasNF checks them before
 * GravaParcelasNF inserts one row each in the caller's transaction. AtualizaParcelasNF and
 * ExcluiParcelasNF first ask SituacaoParcelasNF and refuse when a payable is paid. DadosGravadosNF
 * reads the stored invoice columns that a caller can compare through AtualizaParcelasNF.
 * ConsultaNFsEntrada joins kSelecaoNFsEntrada, CondicaoNFsEntrada and OrdemNFsEntrada into one
 * query, streams its rows and ends with a total row.
 */
#include "purchasing/NotasEntrada.h"
#include "shared/Dinheiro.h"
#include "ibx/IBX.h"
#include "shared/UnitBibHelpers.h"

const char* const kMsgNFComParcelaPaga = "NF com parcela já paga não pode ser alterada nem excluída!";
const char* const kMsgValorNFComParcelas =
    "O valor de uma NF com parcelas lançadas não pode ser alterado!\n\nExclua a NF e registre-a de novo.";
// The left join keeps an invoice listed when its supplier code matches no FORNEC row; its trade
// name is then null.
const char* const kSelecaoNFsEntrada = "select ne.*, f.nomfan from nfent ne\nleft join fornec f on f.codigo = ne.codfor";

namespace {

// Value / n in units of `passo` (1 cent = 100 raw units): rounded half away
// from zero, or down.
qint64 Quociente(qint64 valor, int n, qint64 passo, bool arredonda) {
  // Works in raw units and returns a multiple of `passo`. Example: 10,00 (100000 raw) in 3 with
  // passo 100 gives den 300, q 333 and r 100. Since 200 < 300 there is no rounding up, and the
  // result is 33300 (3,33).
  const qint64 den = static_cast<qint64>(n) * passo;
  qint64 q = valor / den;
  const qint64 r = valor % den;
  if (arredonda && 2 * r >= den) ++q;  // values here are never negative
  return q * passo;
}

std::vector<Currency> Divide(qint64 valor, int n, qint64 passo) {
  qint64 p = Quociente(valor, n, passo, true);
  // The regular part p is repeated n-1 times and the last part takes valor - p*(n-1), so the parts
  // add up to valor. Rounding up can make p*(n-1) exceed valor, which would leave the last part
  // negative; p is then rounded down instead. Example: 100000 raw in 12 with passo 10000 rounds to
  // 10000, and 110000 > 100000, so p falls to 0.
  if (p * (n - 1) > valor) p = Quociente(valor, n, passo, false);
  std::vector<Currency> v(static_cast<size_t>(n), Currency::FromRaw(p));
  v.back() = Currency::FromRaw(valor - p * (n - 1));
  return v;
}

// An absent or null variant is bound as SQL NULL; any other value is bound through toInt, so these
// columns take only integers.
void ParamVariante(TConsulta& q, const QString& nome, const QVariant& v) {
  if (v.isNull() || !v.isValid()) q.ParamNulo(nome);
  else q.Param(nome, v.toInt());
}

}  // namespace

std::vector<Currency> DivideValorNF(Currency valor, int n, bool arredondar) {
  // A count below 1 gives no parts, so MontaParcelasNF with a quantity of 0 builds no instalments.
  if (n < 1) return {};
  if (n == 1) return {valor};
  if (valor < Currency()) {  // split as the positive value, every part negated
    std::vector<Currency> r = DivideValorNF(-valor, n, arredondar);
    for (Currency& c : r) c = -c;
    return r;
  }
  constexpr qint64 centavo = Currency::Scale / 100;
  // Sub-cent raw units (1 cent = 100 raw units) are cut off here and added back to the last part
  // below, so the sum stays exact.
  const qint64 v = valor.Raw() - valor.Raw() % centavo;  // the value in whole cents
  // The whole-unit split is kept only when its regular part is above zero. Example: 100,00 in 3
  // gives 33,00, 33,00 and 34,00. 10,00 in 12 gives a regular part of 0, so it falls through to
  // the cents split: 0,83 eleven times and 0,87 last.
  if (arredondar) {
    const std::vector<Currency> inteiras = Divide(v, n, Currency::Scale);
    if (inteiras.front() > Currency()) {
      std::vector<Currency> r = inteiras;
      r.back() += Currency::FromRaw(valor.Raw() - v);
      return r;
    }
  }
  std::vector<Currency> r = Divide(v, n, centavo);
  r.back() += Currency::FromRaw(valor.Raw() - v);
  return r;
}

QDate VencimentoParcela(const QDate& emissao, int k, bool diaFixo, int prazo) {
  // With diaFixo, k counts months; without it, k plays no part and the given prazo alone counts
  // the days (MontaParcelasNF passes Prazos[k-1]).
  return diaFixo ? emissao.addMonths(k) : emissao.addDays(prazo);
}

std::vector<TParcelaNF> MontaParcelasNF(const TEntradaParcelas& e) {
  // Quantities above kMaxParcelasNF are cut to it, which also keeps k-1 inside Prazos.
  const int n = std::min(e.Quantidade, kMaxParcelasNF);
  std::vector<TParcelaNF> parcelas;
  const std::vector<Currency> valores = DivideValorNF(e.Valor, n, e.Arredondar);
  // NrDoc is the trimmed invoice number plus the instalment's place ("4512" gives "4512-1",
  // "4512-2"...). With an invalid issue date every due date stays invalid, which ConfereParcelasNF
  // refuses.
  for (int k = 1; k <= n; ++k)
    parcelas.push_back({e.NrNf.trimmed() + QLatin1Char('-') + QString::number(k),
                        e.Emissao.isValid() ? VencimentoParcela(e.Emissao, k, e.DiaFixo, e.Prazos[static_cast<size_t>(k - 1)]) : QDate(),
                        valores[static_cast<size_t>(k - 1)], QString()});
  return parcelas;
}

void ConfereParcelasNF(const std::vector<TParcelaNF>& parcelas, Currency valor) {
  // An empty list passes whatever the value.
  if (parcelas.empty()) return;
  Currency soma;
  for (size_t i = 0; i < parcelas.size(); ++i) {
    const TParcelaNF& p = parcelas[i];
    if (!p.Vencimento.isValid())
      throw Exception(QStringLiteral("Data de vencimento inválida na parcela %1!").arg(i + 1));
    if (p.Valor < Currency()) throw Exception(QStringLiteral("Valor negativo na parcela %1!").arg(i + 1));
    soma += p.Valor;
  }
  // The sum must match to the raw unit, so instalments that DivideValorNF built from this same
  // value pass this test.
  if (soma != valor)
    throw Exception(QStringLiteral("A soma das parcelas (%1) difere do valor da NF (%2)!")
                        .arg(FormataValor(QStringLiteral("###,###,##0.00"), soma).trimmed(),
                             FormataValor(QStringLiteral("###,###,##0.00"), valor).trimmed()));
}

void GravaParcelasNF(TIBDatabase* banco, TIBTransaction* tr, const TDadosParcelas& d, const std::vector<TParcelaNF>& parcelas) {
  // Each instalment is inserted as it comes. When one fails (a cheque number that is no integer,
  // say), the rows before it are already written in `tr`.
  for (const TParcelaNF& p : parcelas) {
    TConsulta q(banco,
                QStringLiteral("insert into CONPAG\n(NFENT, CODFOR, NRDOC, DATEMI, DATREC, DATVEN, VALOR, DDA,\nGRUDES, FILFAT, "
                               "DATDIG, USUDIG, OBS, TIPO, NRNF,\nBANCO, AGENCIA, CONTA, NRCHEQ, CLASSE, EMPRESA) values\n"
                               "(:NFENT, :CODFOR, :NRDOC, :DATEMI, :DATREC, :DATVEN, :VALOR, :DDA,\n:GRUDES, :FILFAT, :DATDIG, "
                               ":USUDIG, :OBS, 1, :NRNF,\n:BANCO, :AGENCIA, :CONTA, :NRCHEQ, :CLASSE, :EMPRESA)"),
                tr);
    q.Param(QStringLiteral("NFENT"), d.NFEnt).Param(QStringLiteral("CODFOR"), d.CodFor);
    q.Param(QStringLiteral("NRDOC"), p.NrDoc).Param(QStringLiteral("DATEMI"), d.Emissao);
    q.Param(QStringLiteral("DATREC"), d.Recebimento).Param(QStringLiteral("DATVEN"), p.Vencimento);
    q.Param(QStringLiteral("VALOR"), p.Valor).Param(QStringLiteral("DDA"), d.Dda ? "S" : "N");
    ParamVariante(q, QStringLiteral("GRUDES"), d.GruDes);
    ParamVariante(q, QStringLiteral("FILFAT"), d.FilFat);
    ParamVariante(q, QStringLiteral("CLASSE"), d.Classe);
    ParamVariante(q, QStringLiteral("EMPRESA"), d.Empresa);
    q.Param(QStringLiteral("DATDIG"), d.DataDig).Param(QStringLiteral("USUDIG"), d.UsuDig);
    q.Param(QStringLiteral("OBS"), d.Obs).Param(QStringLiteral("NRNF"), d.NrNf);
    // Bank, agency, account and cheque number are bound only for payment by cheque; otherwise all
    // four are NULL.
    if (d.Cheques) {
      ParamVariante(q, QStringLiteral("BANCO"), d.Banco);
      q.Param(QStringLiteral("AGENCIA"), d.Agencia).Param(QStringLiteral("CONTA"), d.Conta);
      // A blank cheque number is stored as NULL. Any other must parse as an int, or the call stops
      // with an Exception that names it.
      const QString cheque = p.NrCheque.trimmed();
      if (cheque.isEmpty()) q.ParamNulo(QStringLiteral("NRCHEQ"));
      else {
        bool ok = false;
        const int n = cheque.toInt(&ok);
        if (!ok) throw Exception(QStringLiteral("Nr do cheque inválido: %1").arg(cheque));
        q.Param(QStringLiteral("NRCHEQ"), n);
      }
    } else {
      for (const char* c : {"BANCO", "AGENCIA", "CONTA", "NRCHEQ"}) q.ParamNulo(QLatin1String(c));
    }
    q.Executa();
  }
}

TSituacaoParcelas SituacaoParcelasNF(TIBDatabase* banco, TIBTransaction* tr, int nfent) {
  // count(datpag) counts only rows that have a payment date, so Pagas is the number paid and Total
  // is every payable of the invoice.
  TConsulta q(banco, QStringLiteral("select count(*), count(datpag) from conpag where nfent = :N"), tr);
  q.Param(QStringLiteral("N"), nfent);
  q.Abre();
  return {q.Inteiro(0), q.Inteiro(1)};
}

void AtualizaParcelasNF(TIBDatabase* banco, TIBTransaction* tr, const TDadosParcelas& antes, const TDadosParcelas& depois,
                        const QString& sigla, const QDate& data) {
  // The refusal comes before anything is built, so a paid row is never rewritten.
  if (SituacaoParcelasNF(banco, tr, depois.NFEnt).Pagas > 0) throw Exception(QString::fromUtf8(kMsgNFComParcelaPaga));
  struct Coluna {
    const char* nome;
    QVariant antes, depois;
  };
  // An invalid date becomes a null variant, so two invalid dates compare equal and a cleared date
  // is written as NULL.
  auto quando = [](const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); };
  // Numbers and notes are compared trimmed, so a change in whitespace alone is no change.
  const Coluna colunas[] = {
      {"CODFOR", antes.CodFor, depois.CodFor},
      {"NRNF", antes.NrNf.trimmed(), depois.NrNf.trimmed()},
      {"DATEMI", quando(antes.Emissao), quando(depois.Emissao)},
      {"GRUDES", antes.GruDes, depois.GruDes},
      {"FILFAT", antes.FilFat, depois.FilFat},
      {"CLASSE", antes.Classe, depois.Classe},
      {"EMPRESA", antes.Empresa, depois.Empresa},
      {"OBS", antes.Obs.trimmed(), depois.Obs.trimmed()},
  };
  QStringList sets;
  QList<const Coluna*> mudadas;
  for (const Coluna& c : colunas) {
    // Two values are the same when both are null, or when neither is null and they compare equal;
    // null against a value counts as a change.
    const bool igual = c.antes.isNull() == c.depois.isNull() && (c.antes.isNull() || c.antes == c.depois);
    if (igual) continue;
    // mudadas points into colunas, which lives to the end of the function. Example: when only the
    // note changed, the statement is "update conpag set OBS = :OBS, usualt = :USU, datalt = :DATA
    // where nfent = :N".
    sets << QStringLiteral("%1 = :%1").arg(QLatin1String(c.nome));
    mudadas << &c;
  }
  if (mudadas.isEmpty()) return;
  TConsulta q(banco,
              QStringLiteral("update conpag set ") + sets.join(QStringLiteral(", ")) +
                  QStringLiteral(", usualt = :USU, datalt = :DATA where nfent = :N"),
              tr);
  // Each changed column is bound by the type its variant holds: NULL, then date, then text, and
  // otherwise integer.
  for (const Coluna* c : mudadas) {
    const QString nome = QLatin1String(c->nome);
    const QVariant& v = c->depois;
    if (v.isNull()) q.ParamNulo(nome);
    else if (v.typeId() == QMetaType::QDate) q.Param(nome, v.toDate());
    else if (v.typeId() == QMetaType::QString) q.Param(nome, v.toString());
    else q.Param(nome, v.toInt());
  }
  q.Param(QStringLiteral("USU"), sigla).Param(QStringLiteral("DATA"), data).Param(QStringLiteral("N"), depois.NFEnt);
  q.Executa();
}

TDadosParcelas DadosGravadosNF(TIBDatabase* banco, TIBTransaction* tr, int nfent) {
  TConsulta q(banco,
              QStringLiteral("select nrseq, codfor, nrnf, datemi, grudes, filfat, classe, empresa, obs from nfent where nrseq = :N"),
              tr);
  q.Param(QStringLiteral("N"), nfent);
  q.Abre();
  TDadosParcelas d;
  // No row gives the default TDadosParcelas, and callers tell a missing invoice by its NFEnt of 0.
  if (q.Fim()) return d;
  // Nullable integer columns become a null QVariant, the same "no value" that AtualizaParcelasNF
  // compares with.
  auto inteiro = [&](int coluna) { return q.Nulo(coluna) ? QVariant() : QVariant(q.Inteiro(coluna)); };
  d.NFEnt = q.Inteiro(0);
  d.CodFor = q.Inteiro(1);
  d.NrNf = q.Texto(2).trimmed();
  // A NULL issue date leaves Emissao invalid.
  if (!q.Nulo(3)) d.Emissao = q.Data(3);
  d.GruDes = inteiro(4);
  d.FilFat = inteiro(5);
  d.Classe = inteiro(6);
  d.Empresa = inteiro(7);
  d.Obs = q.Texto(8).trimmed();
  return d;
}

void ExcluiParcelasNF(TIBDatabase* banco, TIBTransaction* tr, int nfent) {
  // The same paid-payable check as the update: nothing is deleted when one is paid.
  if (SituacaoParcelasNF(banco, tr, nfent).Pagas > 0) throw Exception(QString::fromUtf8(kMsgNFComParcelaPaga));
  TConsulta q(banco, QStringLiteral("delete from conpag where nfent = :N"), tr);
  q.Param(QStringLiteral("N"), nfent);
  q.Executa();
}

TSql CondicaoNFsEntrada(const TFiltroNFsEntrada& f) {
  // Starts with a condition that every row with a positive NRSEQ meets, so each filter below can
  // open with "and".
  TSql c{QStringLiteral("ne.nrseq > 0")};
  auto e = [&](const QString& sql, const QString& nome, const TValorSql& v) { c.Linha(QStringLiteral("and ") + sql, nome, v); };
  if (f.Fornecedor) e(QStringLiteral("ne.codfor = :CODFOR"), QStringLiteral("CODFOR"), *f.Fornecedor);
  if (!f.NrNf.isEmpty()) e(QStringLiteral("ne.nrnf = :NRNF"), QStringLiteral("NRNF"), f.NrNf);
  if (f.Grupo) e(QStringLiteral("ne.grudes = :GRUDES"), QStringLiteral("GRUDES"), *f.Grupo);
  if (f.EmissaoIni.isValid()) e(QStringLiteral("ne.datemi >= :EMIINI"), QStringLiteral("EMIINI"), f.EmissaoIni);
  if (f.EmissaoFim.isValid()) e(QStringLiteral("ne.datemi <= :EMIFIM"), QStringLiteral("EMIFIM"), f.EmissaoFim);
  // A class of 0 means no class filter; with a class, rows whose class is NULL never match.
  if (f.Classe > 0) e(QStringLiteral("coalesce(ne.classe,0) = :CLASSE"), QStringLiteral("CLASSE"), f.Classe);
  if (f.RecebIni.isValid()) e(QStringLiteral("ne.datrec >= :RECINI"), QStringLiteral("RECINI"), f.RecebIni);
  if (f.RecebFim.isValid()) e(QStringLiteral("ne.datrec <= :RECFIM"), QStringLiteral("RECFIM"), f.RecebFim);
  if (f.Filial) e(QStringLiteral("ne.filfat = :FILIAL"), QStringLiteral("FILIAL"), *f.Filial);
  if (f.Empresa) e(QStringLiteral("ne.empresa = :EMPRESA"), QStringLiteral("EMPRESA"), *f.Empresa);
  return c;
}

QString OrdemNFsEntrada(TOrdemNF ordem) {
  switch (ordem) {
    // ne.nrseq breaks ties, so rows with the same date or name come in a fixed order.
    case TOrdemNF::Emissao: return QStringLiteral("ne.datemi, ne.nrseq");
    case TOrdemNF::Recebimento: return QStringLiteral("ne.datrec, ne.nrseq");
    case TOrdemNF::Fornecedor: return QStringLiteral("f.nomfan, ne.nrseq");
  }
  // Reached only for a value outside the enum.
  return {};
}

void ConsultaNFsEntrada(TIBDatabase* banco, const TFiltroNFsEntrada& f, const TSaida<TLinhaNFEntrada>& saida) {
  // The select is followed by "where", then the condition lines, then the order.
  TSql sql{QString::fromLatin1(kSelecaoNFsEntrada), QStringLiteral("where")};
  sql << CondicaoNFsEntrada(f) << QStringLiteral("order by ") + OrdemNFsEntrada(f.Ordem);
  TConsulta q(banco, sql);
  // Column positions are looked up once, before the query is opened, and reused for every row.
  const int filfat = q.Coluna(QStringLiteral("FILFAT")), nomfan = q.Coluna(QStringLiteral("NOMFAN")),
            nrnf = q.Coluna(QStringLiteral("NRNF")), datemi = q.Coluna(QStringLiteral("DATEMI")),
            datrec = q.Coluna(QStringLiteral("DATREC")), valor = q.Coluna(QStringLiteral("VALOR")),
            valicm = q.Coluna(QStringLiteral("VALICM")), obs = q.Coluna(QStringLiteral("OBS"));
  TLinhaNFEntrada total;
  total.Tipo = TTipoLinha::Total;
  // Rows go to `saida` as they are read. The total row comes last even when no invoice matched,
  // and then carries value and ICMS 0.
  for (q.Abre(); !q.Fim(); q.Proxima()) {
    const TLinhaNFEntrada l{.Filial = q.Inteiro(filfat), .Fornecedor = q.Texto(nomfan).trimmed(), .NrNf = q.Texto(nrnf).trimmed(),
                            .Obs = q.Texto(obs).trimmed(), .Emissao = q.Data(datemi), .Recebimento = q.Data(datrec),
                            .Valor = q.Dinheiro(valor), .Icms = q.Dinheiro(valicm)};
    total.Valor += l.Valor;
    total.Icms += l.Icms;
    saida(l);
  }
  saida(total);
}
