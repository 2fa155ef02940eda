/*
 * Writes the store-credit book as three ';'-terminated text files from one query. The query walks
 * every customer, its valid store-credit sales since a date, their instalments and each
 * instalment's payments. ExportaTidas turns the ordered rows into one customer line per customer,
 * one sale line per sale and one instalment line on each instalment's last payment row. On that
 * last row it also checks the stored balance against the instalment's value less its payments. The
 * form reads the start date and defaults it to five years back; the three files form one set that
 * takes the folder's place only once Conclui is reached.
 */
#include "exports/UnitExportaTidas.h"
#include "credit/CondicoesCrediario.h"
#include "shared/Exportacao.h"
#include "jvcl/JvToolEdit.h"
#include "shared/ArquivoTexto.h"
#include "shared/Consulta.h"
#include "shared/Dinheiro.h"
#include "shared/ExecutaBotao.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/UnitBibHelpers.h"
#include "shell/UnitBib.h"
#include "vcl/Buttons.h"
#include "vcl/Forms.h"
#include "os/Paths.h"
#include <QCoreApplication>
#include <QDir>
#include <QMap>

namespace {

const char* const kColunasCliente[] = {"CODIGO", "NOME", "FISJUR", "CPF", "CNPJ", "CEP", "ENDER", "PONTOREF", "BAIRRO",
                                       "CIDADE", "ESTADO", "FONES", "CELULAR", "NATURALIDADE", "SEXO", "DATNAS",
                                       "NOMPAI", "NOMMAE", "EMAIL", "ESTCIV", "NOME_CJ", "LOCTRAB", "FONTRAB", "CARGO",
                                       "SALARIO", "IDENT"};

// Customers are the left side of the joins, so a customer with no matching sale still gives one
// row, with the sale, instalment and payment fields coalesced to 0. ULTPAG and PRIPAG are the
// highest and lowest payment sequence of the row's instalment, and 0 when it has none. Customer
// codes 0 and 1 are left out.
QString Sql() {
  QString colunas;
  for (const char* c : kColunasCliente) colunas += QStringLiteral("cl.") + QLatin1String(c) + QStringLiteral(", ");
  // Every registered customer; the sales joined are the valid sales since the
  // date that took store credit.
  return QStringLiteral("select ") + colunas +
         QStringLiteral(
             "coalesce(v.nrseq, 0) as nrseq, coalesce(pv.parcela, 0) as parcela, coalesce(pgv.seqpag, 0) as seqpag, "
             "coalesce(v.valliq, 0) as valliq, coalesce(pv.valpre, 0) as valpre, coalesce(pgv.valpagp, 0) as valpagp, "
             "coalesce(pv.saldop, 0) as saldop, v.data, pv.datven, pgv.datpag, "
             "coalesce((select max(p.seqpag) from pagtvend p where p.nrseq = pv.nrseq and p.parcela = pv.parcela), 0) as ultpag, "
             "coalesce((select min(p.seqpag) from pagtvend p where p.nrseq = pv.nrseq and p.parcela = pv.parcela), 0) as pripag "
             "from clientes cl "
             "left join vendas v on v.codcli = cl.codigo and v.data >= :DESDE and v.situac is null and ") +
         VendaComCrediario() +
         QStringLiteral(" "
             "left join parcvend pv on pv.nrseq = v.nrseq "
             "left join pagtvend pgv on pgv.nrseq = pv.nrseq and pgv.parcela = pv.parcela "
             "where cl.codigo > 1 order by cl.codigo, v.nrseq, pv.parcela, pgv.seqpag");
}

// A null date gives an empty field.
QString Data(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yy")) : QString(); }

QString EstadoCivil(const QString& v) {
  static const QMap<QString, QString> m{{QStringLiteral("1"), QStringLiteral("1")}, {QStringLiteral("2"), QStringLiteral("2")},
                                        {QStringLiteral("3"), QStringLiteral("4")}, {QStringLiteral("4"), QStringLiteral("3")}};
  // Codes 3 and 4 swap places and 1 and 2 stay; any other value gives an empty field.
  return m.value(v.trimmed());
}

// Fields each followed by ';'.
QString Campos(const QStringList& campos) { return campos.join(QLatin1Char(';')) + QLatin1Char(';'); }

// Builds the customer line in a fixed field order, with empty fields in fixed places. The document
// is the CNPJ for "J" and the CPF otherwise, digits only.
QString LinhaCliente(TConsulta& q, const QMap<QString, int>& col) {
  auto t = [&](const char* c) { return TextoDelimitado(q.Texto(col.value(QLatin1String(c)))); };
  const bool juridica = q.Texto(col.value(QStringLiteral("FISJUR"))).trimmed() == QLatin1String("J");
  const QString cep = q.Texto(col.value(QStringLiteral("CEP")));
  // A CEP of "12345-678" becomes "12345678", then "012345678" at nine wide.
  return Campos({QString::number(q.Inteiro(col.value(QStringLiteral("CODIGO")))), t("NOME"),
                 SoDigitos(q.Texto(col.value(juridica ? QStringLiteral("CNPJ") : QStringLiteral("CPF")))),
                 PreencheEsquerda(TextoDelimitado(cep.mid(0, 5) + cep.mid(6, 3)), 9, QStringLiteral("0")), t("ENDER"), QString(),
                 t("PONTOREF"), t("BAIRRO"), t("CIDADE"), t("ESTADO"), t("FONES"), t("CELULAR"), QString(),
                 t("NATURALIDADE"), t("SEXO"), Data(q.Data(col.value(QStringLiteral("DATNAS")))), t("NOMPAI"), t("NOMMAE"),
                 t("EMAIL"), EstadoCivil(q.Texto(col.value(QStringLiteral("ESTCIV")))), t("NOME_CJ"), t("LOCTRAB"),
                 QString(), t("FONTRAB"), t("CARGO"), QString(),
                 ValorDelimitado(q.Dinheiro(col.value(QStringLiteral("SALARIO")))), t("IDENT"), QString()});
}

}  // namespace

Currency ExportaTidas(TIBDatabase* banco, const QDate& desde, const TLinhasTidas& saida) {
  TConsulta q(banco, Sql());
  q.Param("DESDE", desde);
  QMap<QString, int> col;
  for (const char* c : kColunasCliente) col.insert(QLatin1String(c), q.Coluna(QLatin1String(c)));
  const int cNrseq = q.Coluna("NRSEQ"), cParcela = q.Coluna("PARCELA"), cSeqpag = q.Coluna("SEQPAG"),
            cValliq = q.Coluna("VALLIQ"), cValpre = q.Coluna("VALPRE"), cValpagp = q.Coluna("VALPAGP"),
            cSaldop = q.Coluna("SALDOP"), cData = q.Coluna("DATA"), cDatven = q.Coluna("DATVEN"),
            cDatpag = q.Coluna("DATPAG"), cUltpag = q.Coluna("ULTPAG"), cPripag = q.Coluna("PRIPAG");
  int clienteAnterior = 0, vendaAnterior = 0;
  // `capital` sums the open balances; saldoGuardado and saldoCalculado carry one instalment's
  // balances across its payment rows.
  Currency capital, saldoGuardado, saldoCalculado;
  for (q.Abre(); !q.Fim(); q.Proxima()) {
    const int cliente = q.Inteiro(col.value(QStringLiteral("CODIGO"))), venda = q.Inteiro(cNrseq),
              parcela = q.Inteiro(cParcela), seqpag = q.Inteiro(cSeqpag);
    const Currency saldop = q.Dinheiro(cSaldop), valpre = q.Dinheiro(cValpre);
    // Rows come grouped by customer, so the customer line is written once, on the customer's first
    // row.
    if (cliente != clienteAnterior) {
      saida.Cliente(LinhaCliente(q, col));
      vendaAnterior = 0;
    }
    // Sale 0 stands for a customer without sales in range, and gets no sale line.
    if (venda != vendaAnterior && venda != 0)
      saida.Venda(Campos({QString::number(venda), QString::number(cliente), Data(q.Data(cData)),
                          ValorDelimitado(q.Dinheiro(cValliq))}));
    // Parcela 0 means the row has no instalment; its balance must then be zero, or the export
    // stops.
    if (parcela == 0) {
      if (saldop != Currency())
        throw Exception(QStringLiteral("SaldoP ") + ValorDelimitado(saldop) + QStringLiteral(" inváldio no NRSEQ ") +
                        QString::number(venda));
    } else {
      // The first payment row of an instalment starts both balances. With no payments, SEQPAG,
      // PRIPAG and ULTPAG are all 0, so that single row is both first and last.
      if (seqpag == q.Inteiro(cPripag)) {
        saldoGuardado = saldop;
        saldoCalculado = valpre;
      }
      // For example, VALPRE 100 with payments of 30 and 20 leaves 50, which must match SALDOP 50.
      saldoCalculado -= q.Dinheiro(cValpagp);
      if (seqpag == q.Inteiro(cUltpag)) {
        // Written on the last payment row, so DATPAG is that of the highest payment sequence. The
        // paid amount is VALPRE less SALDOP, and the last field is "1" when nothing is owed.
        saida.Parcela(Campos({QString::number(venda), QString::number(parcela), Data(q.Data(cDatven)),
                              ValorDelimitado(valpre), Data(q.Data(cDatpag)), ValorDelimitado(valpre - saldop),
                              saldop == Currency() ? QStringLiteral("1") : QStringLiteral("0")}));
        capital += saldop;
        // The two balances are compared as formatted text, so they must agree as ValorDelimitado
        // writes them.
        const QString guardado = ValorDelimitado(saldoGuardado), calculado = ValorDelimitado(saldoCalculado);
        // The exception leaves ExportaTidas before Exporta reaches Conclui, so no file of the set
        // takes the folder's place.
        if (guardado != calculado)
          throw Exception(QStringLiteral("Erro no NRSEQ ") + QString::number(venda) + QStringLiteral(" parcela ") +
                          QString::number(parcela) + QStringLiteral("\n\nSaldoP  = ") + guardado +
                          QStringLiteral("\n\nSaldoP2  = ") + calculado +
                          QStringLiteral("\n\nNenhum arquivo foi gerado."));
      }
    }
    clienteAnterior = cliente;
    vendaAnterior = venda;
  }
  return capital;
}

TFormExportaTidas::TFormExportaTidas(TComponent* Owner)
    : TFormRelatorio(Owner, QStringLiteral("FormExportaTidas"), QStringLiteral("Exportação de Dados para Sistema Tidas")) {
  DataInicial(QStringLiteral("Vendas desde:"));
  Campos().Nota(QStringLiteral("Normalmente dos últimos 5 anos."));
  BitBtnExporta = Botao(QStringLiteral("BitBtnExporta"), QStringLiteral("Iniciar exportação"));
  BitBtnExporta->OnClick = [this](TObject* s) { BitBtnExportaClick(s); };
}

void TFormExportaTidas::FormCreate(TObject* Sender) {
  TFormRelatorio::FormCreate(Sender);
  // Five years back; 29 February becomes 28 February.
  const QDate hoje = StrToDate(FormBib->DataSistema);
  // For example, a system date of 29/02/2024 gives 28/02/2019, since February 2019 has 28 days.
  EditDatIni->SetDate(QDate(hoje.year() - 5, hoje.month(), qMin(hoje.day(), QDate(hoje.year() - 5, hoje.month(), 1).daysInMonth())));
}

void TFormExportaTidas::BitBtnExportaClick(TObject*) {
  // A filter error shows its message and puts the focus back on the date; then no export runs.
  const std::optional<QDate> desde = LeFiltros([this] { return DataDasVendas(); }, [this](const Exception& e) {
    Mensagem(e.Message, 16);
    EditDatIni->SetFocus();
  });
  if (!desde) return;
  TExportado feito;
  // A failed export returns here without the summary.
  if (!ExecutaExportacao(BitBtnExporta, [&] { feito = Exporta(*desde); })) return;
  Mensagem(QStringLiteral("Exportação concluída OK!\n\nArquivos TXT gerados na pasta ") + QDir::toNativeSeparators(feito.Pasta) +
               QStringLiteral("\n\nTotal de Capital em Aberto: ") + FormataValor(QStringLiteral("#,##0.00"), feito.Capital).trimmed(),
           64);
}

QDate TFormExportaTidas::DataDasVendas() {
  const QDate desde = DataIni();
  if (!desde.isValid()) throw EFiltroInvalido(QStringLiteral("Informe a data inicial das vendas!"));
  return desde;
}

TFormExportaTidas::TExportado TFormExportaTidas::Exporta(const QDate& desde) {
  // The three files are one set: they take the set folder's place together,
  // only after the whole export has gone through.
  TConjuntoArquivos conjunto(os::LocalPath(Pasta()));
  TArquivoTexto& clientes = conjunto.Arquivo(QStringLiteral("Clientes.txt"));
  TArquivoTexto& vendas = conjunto.Arquivo(QStringLiteral("Vendas.txt"));
  TArquivoTexto& parcelas = conjunto.Arquivo(QStringLiteral("Parcelas.txt"));
  // Lets the window repaint before the long query, without taking the user's input.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  const Currency capital = ExportaTidas(Banco(), desde, {[&](const QString& l) { clientes.Linha(l); },
                                                         [&](const QString& l) { vendas.Linha(l); },
                                                         [&](const QString& l) { parcelas.Linha(l); }});
  // Conclui gives the folder where the set now is, which the summary shows.
  return {conjunto.Conclui(), capital};
}
