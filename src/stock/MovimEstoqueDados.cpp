#include "stock/MovimEstoqueDados.h"
#include "ibx/IBX.h"
#include "shared/UnitBibHelpers.h"
#include "shared/Consulta.h"
#include "shared/Transacao.h"

namespace {

void Prepara(TIBSQL* sql, const QString& texto) {
  sql->Close();
  sql->SQL()->Clear();
  sql->SQL()->Add(texto);
}

QDate DataDoSistema(const QString& data) { return StrToDate(data.trimmed()); }

void ParametrosDados(TIBSQL* sql, const TDadosMercadoria& d) {
  sql->ParamByName(QStringLiteral("descri"))->SetAsString(d.Descri);
  sql->ParamByName(QStringLiteral("grupo"))->SetAsInteger(d.Grupo);
  sql->ParamByName(QStringLiteral("colecao"))->SetAsInteger(d.Colecao);
  sql->ParamByName(QStringLiteral("tabtam"))->SetAsInteger(d.TabTam);
  sql->ParamByName(QStringLiteral("unid"))->SetAsString(d.Unid);
  sql->ParamByName(QStringLiteral("codtri"))->SetAsString(d.CodTri);
  sql->ParamByName(QStringLiteral("cest"))->SetAsString(d.Cest);
  sql->ParamByName(QStringLiteral("codncm"))->SetAsString(d.CodNcm);
  sql->ParamByName(QStringLiteral("usaeti"))->SetAsString(d.UsaEti);
  sql->ParamByName(QStringLiteral("precus"))->SetAsFloat(Arredonda(d.PreCus, -2));
  sql->ParamByName(QStringLiteral("preven"))->SetAsFloat(Arredonda(d.PreVen, -2));
}

}  // namespace

int GravaMercadoria(TIBSQL* sql, const TDadosMercadoria& d, int codmer, const QString& usuario, const QString& data) {
  TTransacao t(sql->Transaction());
  {
    if (codmer == 0) {
      Prepara(sql, QStringLiteral(
                       "insert into mercad (descri,grupo,colecao,tabtam,unid,codtri,cest,codncm,usaeti,precus,preven,"
                       "marca,refer,usucad,datcad)\n"
                       "values (:descri,:grupo,:colecao,:tabtam,:unid,:codtri,:cest,:codncm,:usaeti,:precus,:preven,"
                       ":marca,:refer,:usuario,:data)\n"
                       "returning codmer"));
      sql->ParamByName(QStringLiteral("marca"))->SetAsInteger(d.Marca);
      sql->ParamByName(QStringLiteral("refer"))->SetAsString(d.Refer);
    } else {
      Prepara(sql, QStringLiteral(
                       "update mercad set descri = :descri,grupo = :grupo,colecao = :colecao,tabtam = :tabtam,"
                       "unid = :unid,codtri = :codtri,cest = :cest,codncm = :codncm,usaeti = :usaeti,"
                       "precus = :precus,preven = :preven,usualt = :usuario,datalt = :data\n"
                       " where codmer = :codmer"));
      sql->ParamByName(QStringLiteral("codmer"))->SetAsInteger(codmer);
    }
    ParametrosDados(sql, d);
    sql->ParamByName(QStringLiteral("usuario"))->SetAsString(usuario);
    sql->ParamByName(QStringLiteral("data"))->SetAsDate(DataDoSistema(data));
    sql->ExecQuery();
  }
  const int gravada = codmer == 0 ? sql->FieldByName(QStringLiteral("CODMER"))->AsInteger() : codmer;
  t.Commit();
  return gravada;
}

void GravaHistoricoCusto(TIBSQL* sql, int codmer, double custo, const QString& usuario, const QString& data) {
  TTransacao t(sql->Transaction());
  {
    Prepara(sql, QStringLiteral("execute procedure atualiza_precus(:codmer, :custo, :usuario, :data)"));
    sql->ParamByName(QStringLiteral("codmer"))->SetAsInteger(codmer);
    sql->ParamByName(QStringLiteral("custo"))->SetAsFloat(Arredonda(custo, -2));
    sql->ParamByName(QStringLiteral("usuario"))->SetAsString(usuario);
    sql->ParamByName(QStringLiteral("data"))->SetAsDate(DataDoSistema(data));
    sql->ExecQuery();
  }
  t.Commit();
}

QString NovaReferencia(TIBSQL* sql, int marca) {
  TTransacao t(sql->Transaction());
  Prepara(sql, QStringLiteral("select novrefer from nova_refer(:marca)"));
  sql->ParamByName(QStringLiteral("marca"))->SetAsInteger(marca);
  sql->ExecQuery();
  const QString referencia = FormatFloat(QStringLiteral("00000"), sql->FieldByName(QStringLiteral("NOVREFER"))->AsInteger());
  t.Commit();
  return referencia;
}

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

QString CompletaComZeros(const QString& texto, int tamanho) {
  QString r = texto.left(tamanho);
  for (QChar& c : r)
    if (c == QLatin1Char(' ')) c = QLatin1Char('0');
  return r;
}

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
  if (custo == 0 || venda == 0) return std::nullopt;
  return Arredonda((venda / custo - 1) * 100, -2);
}

double PrecoDaMargem(double custo, double margem) { return Arredonda(custo * (1 + margem / 100), -2); }

QString AcrescentaDescricao(const QString& descricao, const QString& texto) {
  QString r = AlinhaEsquerda(descricao + QLatin1Char(' ') + texto, 40);
  while (r.endsWith(QLatin1Char(' '))) r.chop(1);
  return r;
}
