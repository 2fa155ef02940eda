#include "Cadeia.h"
#include "../../db/tool/CredenciaisAdministrador.h"
#include "ibx/IBX.h"
#include "rtl/SysUtils.h"
#include "rtl/Win1252.h"
#include <QCryptographicHash>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace bancada {

namespace {

QString Fonte() { return QStringLiteral(K7_SOURCE_DIR); }

QString PastaDados() {
  const QString d = qEnvironmentVariable("K7_CADEIA_DIR");
  if (!d.isEmpty()) return d;
  return QStringLiteral("/var/lib/firebird/3.0/data/k7retaguarda/cadeia");
}

QString Ferramenta(const QString& nome) {
  for (const QString& n : {nome + QStringLiteral("-fb"), nome}) {
    const QString p = QStandardPaths::findExecutable(n);
    if (!p.isEmpty()) return p;
  }
  return QStringLiteral("/usr/lib/firebird/3.0/bin/") + nome;
}

QProcessEnvironment Ambiente() {
  const CredenciaisBanco c = LeCredenciaisAdministrador();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("ISC_USER"), c.Usuario);
  env.insert(QStringLiteral("ISC_PASSWORD"), c.Senha);
  return env;
}

void Roda(const QString& programa, const QStringList& args, const QString& erro) {
  QProcess p;
  p.setProcessEnvironment(Ambiente());
  p.start(programa, args);
  p.closeWriteChannel();
  if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
    throw Exception(erro + QStringLiteral(":\n") + QString::fromLocal8Bit(p.readAllStandardError()) +
                    QString::fromLocal8Bit(p.readAllStandardOutput()));
  const QString saida = win1252::decode(p.readAllStandardError());
  if (saida.contains(QStringLiteral("Statement failed")) || saida.contains(QStringLiteral("SQLSTATE")))
    throw Exception(erro + QStringLiteral(":\n") + saida);
}

void Isql(const QString& script, const QString& banco) {
  QTemporaryFile f(QDir::tempPath() + QStringLiteral("/k7cadeia-XXXXXX.sql"));
  if (!f.open()) throw Exception(QStringLiteral("Não foi possível criar o script temporário."));
  f.write(win1252::encode(QStringLiteral("set bail on;\n") + script));
  f.flush();
  Roda(Ferramenta(QStringLiteral("isql")),
       {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-ch"), QStringLiteral("WIN1252"),
        QStringLiteral("-i"), f.fileName(), banco},
       QStringLiteral("Falha no script da base da rede"));
}

QDate Fim(const ParametrosCadeia& p) {
  if (p.Fim.isValid()) return p.Fim;
  const QDate hoje = QDate::currentDate();
  return QDate(hoje.year(), hoje.month(), 1);
}

QString Script(const QString& nome, const ParametrosCadeia& p, int diaIni = 0, int diaFim = 0) {
  QFile f(Fonte() + QStringLiteral("/bench/cadeia/") + nome);
  if (!f.open(QIODevice::ReadOnly)) throw Exception(QStringLiteral("Não foi possível ler %1").arg(f.fileName()));
  QString s = QString::fromUtf8(f.readAll());
  const QDate fim = Fim(p);
  // Sales per branch and day on an average day: the scripts weigh branches,
  // months and weekdays around 1.
  const double porDia = double(p.Vendas) / (double(p.Dias) * p.Filiais);
  s.replace(QStringLiteral("@FILIAIS@"), QString::number(p.Filiais));
  s.replace(QStringLiteral("@MERCADORIAS@"), QString::number(p.Mercadorias));
  s.replace(QStringLiteral("@CLIENTES@"), QString::number(p.Clientes));
  s.replace(QStringLiteral("@VENDAS_DIA@"), QString::number(porDia, 'f', 4));
  s.replace(QStringLiteral("@SEMENTE@"), QString::number(p.Semente));
  s.replace(QStringLiteral("@FIM@"), fim.toString(Qt::ISODate));
  s.replace(QStringLiteral("@INICIO@"), fim.addDays(-p.Dias).toString(Qt::ISODate));
  s.replace(QStringLiteral("@DIA_INI@"), QString::number(diaIni));
  s.replace(QStringLiteral("@DIA_FIM@"), QString::number(diaFim));
  return s;
}

// Everything that shapes the database: the parameters, the generator's
// scripts, the base scripts and the schema upgrade.
QString Chave(const ParametrosCadeia& p) {
  QCryptographicHash h(QCryptographicHash::Sha1);
  h.addData(QStringLiteral("%1/%2/%3/%4/%5/%6/%7")
                .arg(p.Filiais).arg(p.Mercadorias).arg(p.Clientes).arg(p.Vendas).arg(p.Dias).arg(p.Semente)
                .arg(Fim(p).toString(Qt::ISODate)).toUtf8());
  for (const QString& pasta : {QStringLiteral("/bench/cadeia"), QStringLiteral("/db/base"), QStringLiteral("/src/schema")}) {
    QStringList arquivos;
    QDirIterator it(Fonte() + pasta, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString a = it.next();
      // Build files shape nothing in the database.
      if (!a.endsWith(QStringLiteral("CMakeLists.txt")) && !a.endsWith(QStringLiteral(".md"))) arquivos << a;
    }
    arquivos.sort();
    for (const QString& a : arquivos) {
      QFile f(a);
      if (f.open(QIODevice::ReadOnly)) h.addData(f.readAll());
    }
  }
  return QString::fromLatin1(h.result().toHex().left(12));
}

}  // namespace

QString PastaCadeia() {
  const QString pasta = PastaDados();
  QDir().mkpath(pasta);
  AbreAoServidor(pasta);
  return pasta;
}

QString ServidorCaminho(const QString& arquivo) { return QStringLiteral("127.0.0.1:") + QFileInfo(arquivo).absoluteFilePath(); }

void ConstroiCadeia(const ParametrosCadeia& p, const QString& destino, const std::function<void(const QString&)>& log) {
  auto registra = [&](const QString& s) {
    if (log) log(s);
  };
  QElapsedTimer passo;
  passo.start();
  const QString pasta = QFileInfo(destino).absolutePath();
  QDir().mkpath(pasta);
  AbreAoServidor(pasta);
  QFile::remove(destino);
  if (!p.Modelo.isEmpty()) {
    if (!QFile::copy(p.Modelo, destino))
      throw Exception(QStringLiteral("Não foi possível copiar o modelo %1").arg(p.Modelo));
    AbreAoServidor(destino);
  } else {
    // The upgraded template, made by k7db in a folder of its own (it leaves
    // the base database beside it).
    const QString molde = destino + QStringLiteral(".molde");
    QDir().mkpath(molde);
    AbreAoServidor(molde);
    Roda(QStringLiteral(K7_K7DB_PATH), {QStringLiteral("template"), molde + QStringLiteral("/template.fdb")},
         QStringLiteral("k7db template falhou"));
    if (!QFile::rename(molde + QStringLiteral("/template.fdb"), destino))
      throw Exception(QStringLiteral("Não foi possível mover o modelo para %1").arg(destino));
    QDir(molde).removeRecursively();
  }
  registra(QStringLiteral("modelo atualizado: %1 s").arg(passo.restart() / 1000.0, 0, 'f', 1));

  const QString banco = ServidorCaminho(destino);
  const QString gfix = Ferramenta(QStringLiteral("gfix"));
  Roda(gfix, {QStringLiteral("-write"), QStringLiteral("async"), banco}, QStringLiteral("gfix falhou"));
  Isql(Script(QStringLiteral("01_cadastros.sql"), p), banco);
  registra(QStringLiteral("cadastros: %1 s").arg(passo.restart() / 1000.0, 0, 'f', 1));
  Isql(Script(QStringLiteral("02_mercadorias.sql"), p), banco);
  registra(QStringLiteral("mercadorias: %1 s").arg(passo.restart() / 1000.0, 0, 'f', 1));
  // A quarter of sales per transaction.
  for (int d = 0; d < p.Dias; d += 91) {
    Isql(Script(QStringLiteral("03_vendas.sql"), p, d, std::min(d + 91, p.Dias)), banco);
    registra(QStringLiteral("vendas, dias %1 a %2: %3 s").arg(d).arg(std::min(d + 91, p.Dias)).arg(passo.restart() / 1000.0, 0, 'f', 1));
  }
  Isql(Script(QStringLiteral("04_crediario.sql"), p), banco);
  registra(QStringLiteral("crediario: %1 s").arg(passo.restart() / 1000.0, 0, 'f', 1));
  for (const char* etapa : {"05_estoque", "06_movimentos", "07_saldos"}) {
    Isql(Script(QString::fromLatin1(etapa) + QStringLiteral(".sql"), p), banco);
    registra(QStringLiteral("%1: %2 s").arg(QString::fromLatin1(etapa).mid(3)).arg(passo.restart() / 1000.0, 0, 'f', 1));
  }
  Roda(gfix, {QStringLiteral("-write"), QStringLiteral("sync"), banco}, QStringLiteral("gfix falhou"));
  AbreAoServidor(destino);
}

QString BancoCadeia(const ParametrosCadeia& p, const std::function<void(const QString&)>& log) {
  const QString outro = qEnvironmentVariable("K7_CADEIA_BANCO");
  if (!outro.isEmpty()) return outro;
  const QString arquivo = PastaDados() + QStringLiteral("/cadeia-%1.fdb").arg(Chave(p));
  if (QFileInfo::exists(arquivo)) return arquivo;
  // Built under another name and renamed: an interrupted build leaves no
  // half-made database under the name that is reused. The name is this
  // process's own, so two builds of the same key at once do not remove each
  // other's file; the one that ends second keeps the first one's database.
  const QString obra = arquivo + QStringLiteral(".obra-%1").arg(QCoreApplication::applicationPid());
  ConstroiCadeia(p, obra, log);
  if (!QFile::rename(obra, arquivo)) {
    if (!QFileInfo::exists(arquivo)) throw Exception(QStringLiteral("Não foi possível renomear %1").arg(obra));
    QFile::remove(obra);
  }
  return arquivo;
}

QStringList VerificaCadeia(TIBDatabase* banco) {
  struct Verificacao {
    const char* nome;
    const char* sql;  // counts the rows that break the rule
  };
  static const Verificacao kVerificacoes[] = {
      {"estoque diferente da soma dos movimentos",
       "select count(*) from QTEST q left join (select CODITE, FILIAL, sum(QTDE) Q from MOVEST group by 1, 2) m "
       "on m.CODITE = q.CODITE and m.FILIAL = q.LOJA where q.ESTATU <> coalesce(m.Q, 0)"},
      {"movimento sem linha de estoque",
       "select count(*) from (select distinct CODITE, FILIAL from MOVEST) m where not exists "
       "(select 1 from QTEST q where q.CODITE = m.CODITE and q.LOJA = m.FILIAL)"},
      {"item sem estoque em alguma filial",
       "select (select count(*) from ITENS) * (select count(*) from FILIAIS) - (select count(*) from QTEST q "
       "where exists (select 1 from FILIAIS f where f.CODIGO = q.LOJA)) from RDB$DATABASE"},
      {"movimento com estoque anterior/posterior incoerente",
       "select count(*) from MOVEST where ESTPOS <> ESTANT + QTDE"},
      {"último movimento diferente do estoque",
       "select count(*) from (select CODITE, FILIAL, max(NRSEQ) N from MOVEST group by 1, 2) x "
       "join MOVEST m on m.NRSEQ = x.N join QTEST q on q.CODITE = m.CODITE and q.LOJA = m.FILIAL "
       "where m.ESTPOS <> q.ESTATU"},
      {"primeiro movimento sem partir do zero",
       "select count(*) from (select min(NRSEQ) N from MOVEST group by CODITE, FILIAL) x "
       "join MOVEST m on m.NRSEQ = x.N where m.ESTANT <> 0"},
      {"trânsito (999) com saldo", "select count(*) from QTEST where LOJA = 999 and ESTATU <> 0"},
      {"venda com total diferente dos itens",
       "select count(*) from VENDAS v where v.VALBRU <> (select sum(m.PRETOT) from MERCVEND m where m.NRSEQ = v.NRSEQ) "
       "or v.QTDITE <> (select count(*) from MERCVEND m where m.NRSEQ = v.NRSEQ)"},
      {"venda com líquido diferente do bruto menos o desconto",
       "select count(*) from VENDAS where VALLIQ <> VALBRU - VALDES1 - VALDES2 + VALACR"},
      {"venda com pagamentos diferentes do líquido",
       "select count(*) from VENDAS where VALLIQ <> PAGDINHEI + PAGCHEQUE + PAGCHEPRE + PAGCREDIA + PAGCARDEB "
       "+ PAGCARDEB2 + PAGCARCRE + PAGCARCRE2 + PAGFOLHA + PAGCONVEN + PAGCRETER + PAGFINANC + PAGVALCOM "
       "+ PAGVALTRO + PAGVALPRE + PAGVALBRI + VALPAGDEP + VALPAGDOC + VALPAGTED + VALPAGTRA + VALPAGPIX "
       "+ VALPAGBOL + VALPAGBANOUT"},
      {"crediário com parcelas diferentes do valor",
       "select count(*) from VENDAS v where v.FORPAG in ('Credia', 'ChePre') and v.VALLIQ <> "
       "(select sum(p.VALPRE) from PARCVEND p where p.NRSEQ = v.NRSEQ)"},
      {"parcela quitada sem pagamento ou saldo incoerente",
       "select count(*) from PARCVEND p where (p.DATQUI is not null and not exists (select 1 from PAGTVEND g "
       "where g.NRSEQ = p.NRSEQ and g.PARCELA = p.PARCELA)) or (p.DATQUI is null and exists (select 1 from PAGTVEND g "
       "where g.NRSEQ = p.NRSEQ and g.PARCELA = p.PARCELA)) or (p.SALDOP <> p.VALPRE - coalesce((select sum(g.VALPAGP) "
       "from PAGTVEND g where g.NRSEQ = p.NRSEQ and g.PARCELA = p.PARCELA), 0) "
       // cheques settle their instalment and leave its balance as it was
       "and exists (select 1 from VENDAS v where v.NRSEQ = p.NRSEQ and v.FORPAG = 'Credia'))"},
      {"pagamento sem recibo ou com recibo de outro valor",
       "select count(*) from PAGTVEND g left join RECPRE r on r.NRSEQ = g.NRSEQREC where r.NRSEQ is null or "
       "r.PAGDINHEI + r.PAGCHEQUE + r.PAGCHEPRE + r.PAGCARDEB <> g.VALPAGP + g.VALPAGJ"},
      {"parcelas quitadas da venda diferentes da contagem",
       "select count(*) from VENDAS v where v.FORPAG = 'Credia' and v.QTDPARQ <> "
       "(select count(*) from PARCVEND p where p.NRSEQ = v.NRSEQ and p.DATQUI is not null)"},
      {"movimento de venda diferente dos itens vendidos",
       "select count(*) from MERCVEND i where not exists (select 1 from MOVEST m where m.NRDSL1 = i.NRSEQ "
       "and m.TIPMOV = 20 and m.CODITE = i.CODITE and m.QTDE = -i.QTDE)"},
      {"movimentos de venda a mais",
       "select (select count(*) from MOVEST where TIPMOV = 20) - (select count(*) from MERCVEND where QTDE <> 0) "
       "from RDB$DATABASE"},
      {"código de barras repetido",
       "select count(*) from (select CODBAR from ITENS group by CODBAR having count(*) > 1)"},
  };
  QStringList falhas;
  for (const Verificacao& v : kVerificacoes) {
    TIBSQL q;
    q.SetDatabase(banco);
    q.SQL()->Add(QString::fromUtf8(v.sql));
    q.ExecQuery();
    const qint64 n = q.Fields(0)->AsInteger();
    q.Close();
    if (n != 0) falhas << QStringLiteral("%1: %2").arg(QString::fromUtf8(v.nome)).arg(n);
  }
  return falhas;
}

}  // namespace bancada
