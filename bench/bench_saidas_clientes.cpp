// Customer outputs and collection on the chain database: the customer
// selection for labels and lists (bought in the last twelve months, every
// branch), the customers' CSV file (written, as the window writes it) and
// the defaulters' list of the last twelve months' due dates; each against
// its statement in isql and the floor, with the rows the program handed on
// beside the floor's.
#include "Bancada.h"
#include "shared/Consulta.h"
#include "credit/SelecaoClientes.h"
#include "credit/UnitGerInadimplentes.h"
#include "exports/UnitExportaDadosCSV.h"
#include "ibx/IBX.h"
#include "shared/ArquivoTexto.h"
#include <QCoreApplication>
#include <QTemporaryDir>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  auto db = bancada::Conecta(bancada::BancoCadeia());
  const QDate hoje = QDate::currentDate();
  const QDate fimMes = hoje.addDays(-hoje.day());
  const QDate inicioAno = fimMes.addDays(1).addMonths(-12);

  QTemporaryDir pasta;
  TFiltroSelecaoClientes selecao;
  selecao.Opcao = TOpcaoSelecao::CompraDesde;
  selecao.DataBase = inicioAno;
  bancada::ComparaLinhas(
      QStringLiteral("seleção de clientes, compra em 12 meses"),
      [&] {
        long n = 0;
        SelecionaClientes(db.get(), selecao, [&](const TClienteSelecionado&) { ++n; });
        return n;
      },
      bancada::DoPrograma(SqlSelecaoClientes(selecao), {{QStringLiteral("DATA_BASE"), inicioAno}}),
      db->DatabaseName);

  bancada::ComparaLinhas(
      QStringLiteral("arquivo CSV de clientes"),
      [&] {
        // written into a file as the window writes it
        long n = -1;  // the heading is not a row
        TArquivoTexto arquivo(pasta.filePath(NomeArquivoCsv(TArquivoCsv::Clientes)));
        ExportaCsv(db.get(), TArquivoCsv::Clientes, [&](const QString& l) {
          arquivo.Linha(l);
          ++n;
        });
        arquivo.Conclui();
        return n;
      },
      SqlCsv(TArquivoCsv::Clientes) + QLatin1Char(';'), db->DatabaseName);

  TFiltroInadimplentes inadimplentes;
  inadimplentes.DataIni = inicioAno;
  inadimplentes.DataFim = fimMes;
  inadimplentes.Referencia = fimMes.addDays(1);
  bancada::ComparaLinhas(
      QStringLiteral("inadimplentes, vencimentos de 12 meses"),
      [&] {
        long n = 0;
        ConsultaInadimplentes(db.get(), inadimplentes, [&](const TLinhaInadimplente&) { ++n; });
        return n;
      },
      bancada::DoPrograma(SqlInadimplentes(inadimplentes)),
      db->DatabaseName);
  return 0;
}
