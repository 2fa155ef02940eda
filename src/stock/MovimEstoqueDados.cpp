/*
 * Builds the parameterised statements (TSql) for the goods row and the lookups, and runs the
 * writes inside a TTransacao over the caller's statement. Insert and update bind the same data
 * columns through ParametrosDados. ExecutaComRetorno leaves the returned row on the statement, so
 * GravaMercadoria and NovaReferencia read their field after executing and before committing. The
 * barcode, GTIN, CNPJ and NCM lookups open their own TConsulta on the database. The rest are plain
 * helpers for the fiscal rules, the margin and the description of new goods.
 */
#include "stock/MovimEstoqueDados.h"
#include "ibx/IBX.h"
#include "shared/Transacao.h"
#include "shared/UnitBibHelpers.h"
#include "stock/ComandosEstoque.h"
#include <cstdlib>

namespace {

// The system date arrives as text; it is trimmed and converted so the DATA parameter is bound as a
// date.
QDate DataDoSistema(const QString& data) { return StrToDate(data.trimmed()); }

// The columns both the insert and the update write.
void ParametrosDados(TSql& sql, const TDadosMercadoria& d) {
  // The insert and update texts must both keep these eleven placeholders. A column added to one
  // text also needs its name bound here.
  sql.Param(QStringLiteral("DESCRI"), d.Descri)
      .Param(QStringLiteral("GRUPO"), d.Grupo)
      .Param(QStringLiteral("COLECAO"), d.Colecao)
      .Param(QStringLiteral("TABTAM"), d.TabTam)
      .Param(QStringLiteral("UNID"), d.Unid)
      .Param(QStringLiteral("CODTRI"), d.CodTri)
      .Param(QStringLiteral("CEST"), d.Cest)
      .Param(QStringLiteral("CODNCM"), d.CodNcm)
      .Param(QStringLiteral("USAETI"), d.UsaEti)
      .Param(QStringLiteral("PRECUS"), d.PreCus)
      .Param(QStringLiteral("PREVEN"), d.PreVen);
}

TSql InsertMercadoria(const TDadosMercadoria& d) {
  // "returning codmer" hands back the new code as a row, which GravaMercadoria reads. USUARIO and
  // DATA fill usucad and datcad and are bound later by GravaMercadoria.
  TSql sql{QStringLiteral("insert into mercad (descri,grupo,colecao,tabtam,unid,codtri,cest,codncm,usaeti,precus,preven,"
                          "marca,refer,usucad,datcad)"),
           QStringLiteral("values (:DESCRI,:GRUPO,:COLECAO,:TABTAM,:UNID,:CODTRI,:CEST,:CODNCM,:USAETI,:PRECUS,:PREVEN,"
                          ":MARCA,:REFER,:USUARIO,:DATA)"),
           QStringLiteral("returning codmer")};
  ParametrosDados(sql, d);
  return sql.Param(QStringLiteral("MARCA"), d.Marca).Param(QStringLiteral("REFER"), d.Refer);
}

// The update leaves marca and refer untouched. USUARIO and DATA go to usualt and datalt.
TSql UpdateMercadoria(const TDadosMercadoria& d, int codmer) {
  TSql sql{QStringLiteral("update mercad set descri = :DESCRI,grupo = :GRUPO,colecao = :COLECAO,tabtam = :TABTAM,"
                          "unid = :UNID,codtri = :CODTRI,cest = :CEST,codncm = :CODNCM,usaeti = :USAETI,"
                          "precus = :PRECUS,preven = :PREVEN,usualt = :USUARIO,datalt = :DATA"),
           QStringLiteral(" where codmer = :CODMER")};
  ParametrosDados(sql, d);
  return sql.Param(QStringLiteral("CODMER"), codmer);
}

// Runs a statement that returns one row, which stays on the statement.
void ExecutaComRetorno(TIBSQL* q, const TSql& sql) {
  // Prepare, bind, execute, in that order. The caller must read the returned row before the
  // statement is reused.
  PreparaSql(q, sql.Texto());
  sql.Liga(q->Params());
  q->ExecQuery();
}

// The lookup's select over the goods with their brand's name.
TSql SelectPesquisa() {
  return TSql{QStringLiteral("select marca, m.descri descri_marca, x.descri, refer"), QStringLiteral(" from mercad x"),
              QStringLiteral(" left join marcas m on m.codigo = x.marca")};
}

}  // namespace

// Rounds the magnitude and then restores the sign, so halves go away from zero. With p raw units
// per cent, a raw value of −(3p + p/2) becomes −4 cents.
Currency PrecoEmCentavos(Currency preco) {
  constexpr qint64 porCentavo = Currency::Scale / 100;
  const qint64 bruto = preco.Raw();
  // A remainder of at least half a cent (remainder × 2 ≥ p) adds one cent.
  const qint64 centavos = std::abs(bruto) / porCentavo + (std::abs(bruto) % porCentavo * 2 >= porCentavo ? 1 : 0);
  return Currency::FromRaw((bruto < 0 ? -centavos : centavos) * porCentavo);
}

// codmer 0 chooses the insert; any other value updates that row. The code is read from the
// returned row before Commit.
int GravaMercadoria(TIBSQL* sql, const TDadosMercadoria& d, int codmer, const QString& usuario, const QString& data) {
  TTransacao t(sql->Transaction());
  TSql comando = codmer == 0 ? InsertMercadoria(d) : UpdateMercadoria(d, codmer);
  // User and date are bound after the text is chosen, so insert and update take the same values.
  comando.Param(QStringLiteral("USUARIO"), usuario).Param(QStringLiteral("DATA"), DataDoSistema(data));
  ExecutaComRetorno(sql, comando);
  // An update returns the codmer it was given; only the insert reads CODMER.
  const int gravada = codmer == 0 ? sql->FieldByName(QStringLiteral("CODMER"))->AsInteger() : codmer;
  t.Commit();
  return gravada;
}

// Runs in its own transaction after the goods row is already committed. A failure here leaves the
// saved goods in place.
void GravaHistoricoCusto(TIBSQL* sql, int codmer, Currency custo, const QString& usuario, const QString& data) {
  TTransacao t(sql->Transaction());
  ExecutaSql(sql, TSql{QStringLiteral("execute procedure atualiza_precus(:CODMER, :CUSTO, :USUARIO, :DATA)")}
                      .Param(QStringLiteral("CODMER"), codmer)
                      .Param(QStringLiteral("CUSTO"), custo)
                      .Param(QStringLiteral("USUARIO"), usuario)
                      .Param(QStringLiteral("DATA"), DataDoSistema(data)));
  t.Commit();
}

// FormatFloat's "00000" pads the procedure's number to five digits, so 42 becomes "00042".
QString NovaReferencia(TIBSQL* sql, int marca) {
  TTransacao t(sql->Transaction());
  ExecutaComRetorno(sql, TSql{QStringLiteral("select novrefer from nova_refer(:MARCA)")}.Param(QStringLiteral("MARCA"), marca));
  const QString referencia = FormatFloat(QStringLiteral("00000"), sql->FieldByName(QStringLiteral("NOVREFER"))->AsInteger());
  t.Commit();
  return referencia;
}

TSql SqlMercadoria(int marca, const QString& refer) {
  return TSql{QStringLiteral("select * from mercad"), QStringLiteral(" where refer = :REFER"),
              QStringLiteral(" and marca = :MARCA")}
      .Param(QStringLiteral("REFER"), refer)
      .Param(QStringLiteral("MARCA"), marca);
}

// Adds the brand filter and a contains-filter on x.descri, then sorts by description.
TSql SqlPesquisaDescricao(int marca, const QString& descricao) {
  TSql sql = SelectPesquisa();
  sql.Linha(QStringLiteral(" where marca = :MARCA"), QStringLiteral("MARCA"), marca).Contem(QStringLiteral("x.descri"), descricao);
  return sql << QStringLiteral(" order by x.descri");
}

// Matches the sale price exactly, bound as Currency, and sorts by description.
TSql SqlPesquisaPreco(Currency preco) {
  TSql sql = SelectPesquisa();
  sql.Linha(QStringLiteral(" where preven = :PREVEN"), QStringLiteral("PREVEN"), preco);
  return sql << QStringLiteral(" order by x.descri");
}

// Text that is not a number binds −1 to CODBAR, so only the GTIN comparison can match. Only the
// first row found is used.
std::optional<TMarcaReferencia> MercadoriaDoCodigoBarras(TIBDatabase* banco, const QString& codigo) {
  // The text is compared as the barcode (a number) and as the GTIN (a text).
  bool numero = false;
  const qint64 codbar = codigo.trimmed().toLongLong(&numero);
  TConsulta q(banco, QStringLiteral("select me.refer, me.marca\n"
                                    "from itens it\n"
                                    "left join mercad me on me.codmer = it.codmer\n"
                                    "where it.codbar = :CODBAR\n"
                                    "or it.gtin = :GTIN\n"));
  // The number is parsed from the trimmed text, but GTIN is compared with the text exactly as
  // given.
  q.Param(QStringLiteral("CODBAR"), numero ? codbar : qint64(-1)).Param(QStringLiteral("GTIN"), codigo);
  const int marca = q.Coluna(QStringLiteral("MARCA")), refer = q.Coluna(QStringLiteral("REFER"));
  q.Abre();
  if (q.Fim()) return std::nullopt;
  return TMarcaReferencia{q.Texto(marca), q.Texto(refer)};
}

// Uses an inner join, so items without a goods row add no brand. Each brand is trimmed.
QStringList MarcasDoGtin(TIBDatabase* banco, const QString& gtin) {
  bool numero = false;
  const qint64 codbar = gtin.toLongLong(&numero);
  TConsulta q(banco, QStringLiteral("select distinct me.marca\n"
                                    "from itens it\n"
                                    "join mercad me on me.codmer = it.codmer\n"
                                    "where it.codbar = :CODBAR\n"
                                    "or it.gtin = :GTIN\n"));
  q.Param("CODBAR", numero ? codbar : qint64(-1)).Param("GTIN", gtin);
  const int marca = q.Coluna("MARCA");
  QStringList marcas;
  for (q.Abre(); !q.Fim(); q.Proxima()) marcas << q.Texto(marca).trimmed();
  return marcas;
}

std::optional<int> FilialDoCnpj(TIBDatabase* banco, const QString& cnpj) {
  // Branch codes of 0 or below are skipped. When several branches share the CNPJ, the lowest code
  // wins.
  TConsulta q(banco, QStringLiteral("select first 1 codigo from filiais where cnpj = :CNPJ and codigo > 0 order by codigo"));
  q.Param("CNPJ", cnpj);
  q.Abre();
  if (q.Fim()) return std::nullopt;
  return q.Inteiro(0);
}

bool NcmCadastrado(TIBDatabase* banco, const QString& ncm) {
  // Exact match, so the NCM must be passed in the form the table keeps it.
  TConsulta q(banco, QStringLiteral("select codigo from tabncmibpt\nwhere codigo = :CODIGO"));
  q.Param(QStringLiteral("CODIGO"), ncm);
  q.Abre();
  return !q.Fim();
}

// Text shorter than `tamanho` is not padded: "12.3" with 9 stays "12.3".
QString CompletaComZeros(const QString& texto, int tamanho) {
  QString r = texto.left(tamanho);
  for (QChar& c : r)
    if (c == QLatin1Char(' ')) c = QLatin1Char('0');
  return r;
}

// Only the first rule broken is reported, and the CEST rules come before the NCM rule. Code "F"
// with CEST "00.000.00" gives the first message; code "17" with CEST "12.345.67" gives the second.
QString RegraFiscal(const QString& codtri, const QString& cest, const QString& ncm) {
  const bool substituicao = codtri.trimmed() == QLatin1String("F");
  const bool semCest = cest.trimmed() == QLatin1String("00.000.00");
  if (substituicao && semCest) return QStringLiteral("O código é CEST obrigatório quando o Cód. Tributação = F!");
  if (!substituicao && !semCest)
    return QStringLiteral("O código é CEST só pode ser informado quando o Cód. Tributação = F!");
  if (ncm.trimmed() == QLatin1String("00000000")) return QStringLiteral("O código NCM é obrigatório!");
  return {};
}

std::optional<double> MargemDosPrecos(double custo, double venda) {
  // The zero check also avoids dividing by a zero cost. Cost 50 and sale 80 give (1.6 − 1) × 100 =
  // 60.00.
  if (custo == 0 || venda == 0) return std::nullopt;
  return Arredonda((venda / custo - 1) * 100, -2);
}

// The inverse of the margin: cost 50 with margin 60 gives 80.00. Margin 0 returns the cost itself.
double PrecoDaMargem(double custo, double margem) { return Arredonda(custo * (1 + margem / 100), -2); }

QString AcrescentaDescricao(const QString& descricao, const QString& texto) {
  // The text is fitted to 40 characters by AlinhaEsquerda, then trailing blanks are chopped one at
  // a time.
  QString r = AlinhaEsquerda(descricao + QLatin1Char(' ') + texto, 40);
  while (r.endsWith(QLatin1Char(' '))) r.chop(1);
  return r;
}
