// Data exports on the chain database: the collection agency's file of every
// debtor of the busiest agency (all assignment dates) and the five CSV files,
// each written through the export writer to a temporary folder against its
// statement in isql, with the bytes written per second.
#include "Bancada.h"
#include "shared/Consulta.h"
#include "exports/UnitExportaDadosCSV.h"
#include "exports/UnitExportaSiscobra.h"
#include "ibx/IBX.h"
#include "shared/ArquivoTexto.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Writes the file once more, timed, and prints its size and bytes per second.
void Vazao(const QString& nome, const std::function<void(const std::function<void(const QString&)>&)>& exporta,
           const QString& caminho) {
  QElapsedTimer t;
  t.start();
  TArquivoTexto arquivo(caminho);
  exporta([&](const QString& l) { arquivo.Linha(l); });
  arquivo.Conclui();
  const double s = t.nsecsElapsed() / 1e9;
  const qint64 bytes = QFileInfo(caminho).size();
  std::printf("%-40s %12lld bytes  %8.2f MB/s\n", qPrintable(nome), static_cast<long long>(bytes),
              s > 0 ? bytes / s / 1e6 : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  auto db = bancada::Conecta(bancada::BancoCadeia());
  QTemporaryDir pasta;
  const QString agencia = bancada::Valor(
      db.get(), QStringLiteral("select first 1 codasscob from clientes where codasscob is not null group by codasscob "
                               "order by count(*) desc"));
  const TFiltroSiscobra f{.Empresa = agencia.toInt(), .Inicio = QDate(1900, 1, 1), .Fim = QDate(2100, 12, 31),
                          .Hoje = QDate::currentDate(), .DataSistema = QDate::currentDate()};
  const bancada::Comandos sqlSiscobra =
      bancada::DoPrograma(ExportaSiscobraSql(), {{QStringLiteral("HOJE"), f.Hoje}, {QStringLiteral("EMPRESA"), f.Empresa},
                                                 {QStringLiteral("INI"), f.Inicio}, {QStringLiteral("FIM"), f.Fim}});
  auto siscobra = [&](const std::function<void(const QString&)>& linha) { ExportaSiscobra(db.get(), f, linha); };
  bancada::Compara(QStringLiteral("siscobra, agência %1").arg(agencia),
                   [&] { siscobra([](const QString&) {}); }, sqlSiscobra, db->DatabaseName);
  Vazao(QStringLiteral("siscobra.txt"), siscobra, pasta.filePath(QStringLiteral("siscobra.txt")));

  for (TArquivoCsv qual : {TArquivoCsv::Produtos, TArquivoCsv::Clientes, TArquivoCsv::ContasReceber, TArquivoCsv::Estoque,
                           TArquivoCsv::Vendas}) {
    auto csv = [&](const std::function<void(const QString&)>& linha) { ExportaCsv(db.get(), qual, linha); };
    bancada::Compara(NomeArquivoCsv(qual), [&] { csv([](const QString&) {}); }, SqlCsv(qual) + QLatin1Char(';'),
                     db->DatabaseName);
    Vazao(NomeArquivoCsv(qual), csv, pasta.filePath(NomeArquivoCsv(qual)));
  }
  return 0;
}
