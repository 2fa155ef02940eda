// The return NF-e on the chain database: the whole return of a goods receipt
// of the head office (the lines of its largest receipt of the history, each
// given back whole) issued as "Finalizar Devolução" issues it before handing
// it to the web service or the signing program: the branch's settings, the
// state's code, the checks, the number, the document and its NFS row,
// committed. Issuing commits a number, so the chain is not touched: a
// scratch copy of it gets the head office's NF-e settings and takes the
// numbers. A return of 10 lines against the same statements in isql and the
// floor (the document as a literal of the insert; they roll back, the
// program commits); one of 990 lines, the most an NF-e holds, the program's
// alone (its 700 KB document can be no literal): the document by itself and
// the whole issue.
#include "Bancada.h"
#include "ibx/IBX.h"
#include "rtl/SysUtils.h"
#include "purchasing/NFeDevolucao.h"
#include "purchasing/NumeracaoNFe.h"
#include "shared/Transacao.h"
#include <QCoreApplication>
#include <QLocale>
#include <optional>
#include <cstdio>

namespace {

const QString kCnpj = QStringLiteral("12345678000195");

TPessoaNFe Emitente() {
  return {kCnpj, QStringLiteral("110042490114"), QStringLiteral("LOJA MATRIZ"), QStringLiteral("MODAS MATRIZ LTDA"),
          QStringLiteral("RUA DAS FLORES"), QStringLiteral("100"), QString(), QStringLiteral("CENTRO"),
          QStringLiteral("3550308"), QStringLiteral("SAO PAULO"), QStringLiteral("01001000"), QStringLiteral("SP")};
}

// The return of the first `linhas` lines of the head office's largest receipt.
// A line's barcode is what a supplier's invoice carries: the item's GTIN, or
// "SEM GTIN" (the shop's own barcodes are no GTIN and the layout refuses them).
TNotaDevolucao Devolucao(TIBDatabase* db, int linhas) {
  TNotaDevolucao n;
  n.Emitente = Emitente();
  TIBSQL q;
  q.SetDatabase(db);
  q.SetTransaction(db->DefaultTransaction);
  q.SQL()->Add(QStringLiteral("select first 1 m.NFE_NR, m.CODFOR, m.DATA, coalesce(f.RAZSOC, 'FORNECEDOR ' || m.CODFOR)\n"
                              "from MOVEST m left join FORNEC f on f.CODIGO = m.CODFOR\n"
                              "where m.TIPMOV = 11 and m.FILIAL = 1 and m.NFE_NR is not null\n"
                              "group by 1, 2, 3, 4 order by count(*) desc"));
  q.ExecQuery();
  const QString nota = q.Fields(0)->AsString(), fornecedor = q.Fields(1)->AsString();
  const QDate data = q.Fields(2)->AsDate();
  n.Destinatario = {QStringLiteral("98765432000110"), QStringLiteral("223344556677"), q.Fields(3)->AsString().trimmed(),
                    q.Fields(3)->AsString().trimmed(), QStringLiteral("AV. DA INDUSTRIA"), QStringLiteral("2000"),
                    QString(), QStringLiteral("DISTRITO INDUSTRIAL"), QStringLiteral("4106902"),
                    QStringLiteral("CURITIBA"), QStringLiteral("81000000"), QStringLiteral("PR")};
  n.ChaveReferenciada = ChaveAcessoNFe(QStringLiteral("41"), data, n.Destinatario.Cnpj, 1, nota.toInt(),
                                       QStringLiteral("31415926"));
  q.Close();
  q.SQL()->SetText(QStringLiteral(
      "select first %1 m.QTDE, m.VALUNI, coalesce(nullif(trim(i.GTIN), ''), 'SEM GTIN'), me.REFER, me.DESCRI, coalesce(me.UNID, 'PC'), me.CODNCM\n"
      "from MOVEST m join ITENS i on i.CODITE = m.CODITE join MERCAD me on me.CODMER = i.CODMER\n"
      "where m.TIPMOV = 11 and m.FILIAL = 1 and m.NFE_NR = %2 and m.CODFOR = %3 and m.DATA = %4\n"
      "order by m.NRSEQ")
                       .arg(linhas)
                       .arg(nota, fornecedor, bancada::Literal(data)));
  const QLocale br(QLocale::Portuguese, QLocale::Brazil);
  auto numero = [&](double v, int casas) {
    QString s = br.toString(v, 'f', casas);
    return s.remove(br.groupSeparator());
  };
  int item = 0;
  for (q.ExecQuery(); !q.Eof(); q.Next()) {
    const QString qtde = numero(q.Fields(0)->AsFloat(), 3);
    n.Itens.push_back({QString::number(++item), q.Fields(3)->AsString().trimmed(), q.Fields(4)->AsString().trimmed(),
                       q.Fields(5)->AsString().trimmed(), QString(), q.Fields(6)->AsString().trimmed(),
                       numero(q.Fields(1)->AsFloat(), 4), q.Fields(2)->AsString().trimmed(), qtde, qtde,
                       QStringLiteral("0,00"), QStringLiteral("0"), QStringLiteral("0,00"), QStringLiteral("0,00"),
                       QStringLiteral("0,00")});
  }
  q.Close();
  return n;
}

QString Literal(const QString& texto) {
  return QLatin1Char('\'') + QString(texto).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

int Roda() {
  const bancada::CopiaDeTrabalho copia(bancada::BancoCadeia());
  auto db = bancada::Conecta(copia.Arquivo());
  {
    TIBSQL q;
    q.SetDatabase(db.get());
    q.SetTransaction(db->DefaultTransaction);
    q.SQL()->Add(QStringLiteral("update FILIAIS set CNPJ = '%1', ESTADO = 'SP', SERIE_NF = 1, NR_ULT_NF = 0, "
                                "SERIE_NF_HOMOL = 1, NR_ULT_NF_HOMOL = 0, AMBIENTE_NFE = 'H', INTEGRACAO_NFE = '2' "
                                "where CODIGO = 1")
                     .arg(CnpjFormatado(kCnpj)));
    q.ExecQuery();
    db->DefaultTransaction->Commit();
    db->DefaultTransaction->StartTransaction();
  }
  TIBTransaction trabalho;
  trabalho.SetDefaultDatabase(db.get());
  DefineOpcoes(&trabalho, kTransacaoTrabalho);

  // What "Finalizar Devolução" does before the transmission.
  auto emite = [&](const TNotaDevolucao& nota) {
    const std::optional<TFilialNFe> filial = LeFilialNFe(db.get(), CnpjFormatado(kCnpj));
    const QString uf = CodigoUfIbge(db.get(), nota.Emitente.Uf);
    if (!filial || uf.isEmpty()) throw Exception(QStringLiteral("filial 1 sem NF-e ou UF sem código"));
    ValidaNotaDevolucao(nota);
    return NumeraEGravaNFe(&trabalho, *filial, nota, uf);
  };

  const TNotaDevolucao dez = Devolucao(db.get(), 10);
  const TNFeNumerada exemplo = emite(dez);
  const QString sql =
      QStringLiteral("select coalesce(codigo, 0) codigo, serie_nf, nr_ult_nf, serie_nf_homol, nr_ult_nf_homol, "
                     "ambiente_nfe, integracao_nfe from filiais where cnpj = '%1';\n"
                     "select codigo_ibge from ufs where sigla = 'SP';\n"
                     "update filiais set sequencial_nf = coalesce(sequencial_nf, 0) + 1 where codigo = 1;\n"
                     "select serie_nf, nr_ult_nf, serie_nf_homol, nr_ult_nf_homol from filiais where codigo = 1;\n"
                     "select max(nr_nf) maior from nfs where cnpj_emit = '%2' and serie = 1;\n")
          .arg(CnpjFormatado(kCnpj), kCnpj) +
      QStringLiteral("insert into nfs (cnpj_emit, serie, nr_nf, datemi, hora_envio, xml_base, cnpj_dest, cpf_dest, "
                     "status_sefaz) values ('%1', 1, 999999, %2, current_time, %3, '%4', null, '0');\n")
          .arg(kCnpj, bancada::Literal(exemplo.Data), Literal(exemplo.Xml), dez.Destinatario.Cnpj);
  bancada::Compara(QStringLiteral("NF-e de devolução, %1 itens (documento e NFS)").arg(dez.Itens.size()),
                   [&] { emite(dez); }, sql, db->DatabaseName);

  const TNotaDevolucao grande = Devolucao(db.get(), 990);
  QString xml;
  const bancada::Medida documento = bancada::Mede([&] { xml = XmlNFeDevolucao(grande, exemplo.Id); });
  std::printf("%-44s  programa %8.1f / %8.1f ms   %zu itens   %.0f KB   pico %6.1f MB   (sem instrução)\n",
              qPrintable(QStringLiteral("NF-e de devolução, %1 itens: só o documento").arg(grande.Itens.size())),
              documento.Minimo * 1e3, documento.Mediana * 1e3, grande.Itens.size(), xml.toUtf8().size() / 1024.0,
              bancada::PicoMemoriaMb());
  std::fflush(stdout);
  const bancada::Medida inteira = bancada::Mede([&] { emite(grande); });
  std::printf("%-44s  programa %8.1f / %8.1f ms   %zu itens   pico %6.1f MB   (documento grande demais para o isql)\n",
              qPrintable(QStringLiteral("NF-e de devolução, %1 itens (documento e NFS)").arg(grande.Itens.size())),
              inteira.Minimo * 1e3, inteira.Mediana * 1e3, grande.Itens.size(), bancada::PicoMemoriaMb());
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return bancada::Executa(argc, argv, Roda); }
