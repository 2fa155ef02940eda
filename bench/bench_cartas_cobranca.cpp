// Collection letters on the chain database, every branch, deadlines of 30,
// 60 and 90 days: what "Atualizar Relação" and "Imprimir Cartas" do, from
// the marking procedure (PREP_CARTAS_COBRANCA) and the list of the customers
// it marked to every letter written with its statement (one statement of
// instalments per customer) to the letter printer's port, a file here. isql
// and the floor run the same statements: the procedure, the list and one
// statement per customer marked; all three roll the marks back.
#include "Bancada.h"
#include "credit/CartasModelo.h"
#include "credit/EtiquetasEndereco.h"
#include "credit/UnitCartasCobranca.h"
#include "ibx/IBX.h"
#include "os/PrinterPort.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

namespace {

const char* const kModelo =
    "<DATA>\n\nPrezado(a) Sr(a). <NOME> (cliente <CODIGO>),\n\n"
    "Não identificamos o pagamento das parcelas abaixo. Caso já tenha pago, desconsidere este aviso.\n\n"
    "<EXTRATO>\n\nAtenciosamente,\n\nDepartamento de Crédito\n";

const char* const kExtrato =
    "select cr.*, pg.valpagp+pg.valpagj valpag, pg.datpag, coalesce(pg.seqpag,0) seqpag\n"
    "from crediario_em_aberto2 cr\n"
    "left join pagtvend pg on pg.nrseq = cr.venda and pg.parcela = cr.parcela\n"
    "where cr.codcli = %1 and cr.datven < %2\n"
    "order by cr.venda, cr.parcela, pg.seqpag;\n";

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  auto db = bancada::Conecta(bancada::BancoCadeia());
  QTemporaryDir pasta;
  os::SetPortDir(pasta.path());
  const QDate hoje = QDate::currentDate();
  const QString data = hoje.toString(QStringLiteral("dd/MM/yy"));
  const QString prepara = QStringLiteral("execute procedure PREP_CARTAS_COBRANCA(0, 30, 60, 90)");
  const QString lista = QStringLiteral("select c.codigo, c.nome, c.loc_correio,\n") + ColunasEnderecoCorreio() +
                        QStringLiteral(",\nc.datavi1, c.datavi2, c.datavi3, c.precar1, c.precar2, c.precar3\n"
                                       "from clientes c\nwhere c.precar1 = 'S' or c.precar2 = 'S' or c.precar3 = 'S'\n"
                                       "order by c.nome");
  auto desfaz = [&] {
    db->DefaultTransaction->Rollback();
    db->DefaultTransaction->StartTransaction();
  };
  auto marca = [&] {
    TIBSQL p;
    p.SetDatabase(db.get());
    p.SetTransaction(db->DefaultTransaction);
    p.SQL()->Add(prepara);
    p.ExecQuery();
  };

  // The customers the procedure marks, for isql's and the floor's statements.
  QString sql = prepara + QStringLiteral(";\n") + lista + QStringLiteral(";\n");
  int clientes = 0;
  {
    marca();
    TIBSQL q;
    q.SetDatabase(db.get());
    q.SetTransaction(db->DefaultTransaction);
    q.SQL()->Add(lista);
    for (q.ExecQuery(); !q.Eof(); q.Next(), ++clientes)
      sql += QString::fromLatin1(kExtrato).arg(q.Fields(0)->AsInteger()).arg(bancada::Literal(hoje));
    q.Close();
    desfaz();
  }

  int cartas = 0;
  bancada::Compara(QStringLiteral("cartas de cobrança, todas as filiais"), [&] {
    marca();
    TIBQuery q;
    q.SetDatabase(db.get());
    q.SetTransaction(db->DefaultTransaction);
    q.SQL()->Add(lista);
    q.Open();
    TSaidaCartas s(QStringLiteral("cartas.txt"));
    const QString modelo = QString::fromUtf8(kModelo);
    for (; !q.Eof(); q.Next()) {
      TExtrato extrato;
      const int codigo = q.FieldByName(QStringLiteral("CODIGO"))->AsInteger();
      MontaExtrato(db.get(), codigo, hoje, extrato);
      const TDadosCarta dados{data, q.FieldByName(QStringLiteral("NOME"))->AsString().trimmed(), QString::number(codigo),
                              &extrato};
      for (int i = 1; i <= 3; ++i)
        if (q.FieldByName(QStringLiteral("PRECAR%1").arg(i))->AsString() == QLatin1String("S")) s.Carta(modelo, dados);
    }
    s.Conclui();
    cartas = s.Cartas();
  }, sql, db->DatabaseName, 5, desfaz);
  std::printf("  (%d clientes, %d cartas, %.0f KB)\n", clientes, cartas,
              QFileInfo(os::PortPath(QStringLiteral("cartas.txt"))).size() / 1024.0);
  return 0;
}
