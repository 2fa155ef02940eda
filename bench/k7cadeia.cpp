// k7cadeia: the chain database of the benchmarks.
//
//   k7cadeia [--filiais N] [--mercadorias N] [--clientes N] [--vendas N] [--dias N]
//            [--semente N] [--modelo TEMPLATE.fdb] [--pequena] [--verifica] [--descarta]
//
// Prints the path of the database for these parameters, building it first
// when no database was built from the same inputs (see bench/README.md).
// --pequena: three branches (one supplied by transfers), 500 goods, a year (the size the tests check);
// --verifica: runs the consistency checks and fails when one fails;
// --modelo: starts from a copy of this upgraded template instead of making one;
// --descarta: builds a fresh database in a scratch file and removes it at the end.
#include "Cadeia.h"
#include "ibx/IBX.h"
#include "rtl/SysUtils.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  bancada::ParametrosCadeia p;
  bool verifica = false, descarta = false;
  const QStringList a = app.arguments();
  for (int i = 1; i < a.size(); ++i) {
    auto valor = [&] { return i + 1 < a.size() ? a.at(++i).toLongLong() : 0; };
    if (a[i] == "--filiais") p.Filiais = int(valor());
    else if (a[i] == "--mercadorias") p.Mercadorias = int(valor());
    else if (a[i] == "--clientes") p.Clientes = int(valor());
    else if (a[i] == "--vendas") p.Vendas = int(valor());
    else if (a[i] == "--dias") p.Dias = int(valor());
    else if (a[i] == "--semente") p.Semente = valor();
    else if (a[i] == "--modelo") p.Modelo = i + 1 < a.size() ? a.at(++i) : QString();
    else if (a[i] == "--pequena") {
      p.Filiais = 3;
      p.Mercadorias = 500;
      p.Clientes = 300;
      p.Vendas = 3000;
      p.Dias = 365;
    } else if (a[i] == "--verifica") verifica = true;
    else if (a[i] == "--descarta") descarta = true;
    else {
      std::fprintf(stderr, "opção desconhecida: %s\n", a[i].toLocal8Bit().constData());
      return 2;
    }
  }
  auto log = [](const QString& s) {
    std::fprintf(stderr, "  %s\n", s.toUtf8().constData());
    std::fflush(stderr);
  };
  QString arquivo;
  try {
    QElapsedTimer t;
    t.start();
    if (descarta) {
      arquivo = QStringLiteral("/var/lib/firebird/3.0/data/k7retaguarda/cadeia/descartavel-%1.fdb")
                    .arg(QCoreApplication::applicationPid());
      bancada::ConstroiCadeia(p, arquivo, log);
      std::fprintf(stderr, "construída em %.1f s\n", t.elapsed() / 1000.0);
    } else {
      arquivo = bancada::BancoCadeia(p, log);
    }
    std::printf("%s\n", arquivo.toUtf8().constData());
    int falhou = 0;
    if (verifica) {
      TIBDatabase db;
      db.DatabaseName = bancada::ServidorCaminho(arquivo);
      const CredenciaisBanco c = LeCredenciaisBanco();
      db.Params()->Add(QStringLiteral("user_name=") + c.Usuario);
      db.Params()->Add(QStringLiteral("password=") + c.Senha);
      db.Params()->Add(QStringLiteral("lc_ctype=WIN1252"));
      db.Open();
      TIBTransaction tr;
      tr.SetDefaultDatabase(&db);
      db.DefaultTransaction = &tr;
      tr.StartTransaction();
      const QStringList falhas = bancada::VerificaCadeia(&db);
      tr.Rollback();
      db.Close();
      for (const QString& f : falhas) std::fprintf(stderr, "FALHA: %s\n", f.toUtf8().constData());
      falhou = falhas.isEmpty() ? 0 : 1;
      if (!falhou) std::fprintf(stderr, "verificações: todas corretas\n");
    }
    if (descarta) QFile::remove(arquivo);
    return falhou;
  } catch (const Exception& e) {
    std::fprintf(stderr, "k7cadeia: %s\n", e.Message.toUtf8().constData());
    if (descarta && !arquivo.isEmpty()) QFile::remove(arquivo);
    return 1;
  }
}
