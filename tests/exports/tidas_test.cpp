// The outside store-credit files: the three files against their expected
// bytes, the fields of each line, the balance check that stops the export
// with no file written, and the form's refusal of a blank date.
#include "arquivo_esperado.h"
#include "shared/Exportacao.h"
#include "exports/UnitExportaTidas.h"
#include "fixture_exportacoes.h"
#include "formularios_exportacao.h"
#include "jvcl/JvToolEdit.h"
#include "shared/ArquivoTexto.h"
#include "vcl/Buttons.h"
#include "Interacao.h"
#include <QTemporaryDir>

using namespace exportacoes;

namespace {

// Makes every instalment of the fixture agree with its payments (the
// company's first instalment carries interest in its balance, and its
// settled one has no payment row).
const char* const kSaldosCoerentes =
    "update parcvend set saldop = 1000 where nrseq = 9101 and parcela = 1;"
    "insert into pagtvend (nrseq, parcela, seqpag, datpag, valpagp, valpagj) values (9102, 1, 1, '2024-05-16', 50, 0)";

// Each test starts from the exports fixture on the common database. GIL and customer 505 are
// changed to cover the separator and marital-status cases.
class Tidas : public TesteNoBancoComum<> {
protected:
  void SetUp() override {
    TesteNoBancoComum<>::SetUp();
    PreencheExportacoes(*this, Dia);
    // A semicolon in the address would add a field, so the export must drop it (checked in
    // gil[4]).
    Executa(QStringLiteral("update clientes set ender = 'RUA A; FUNDOS', estciv = 3 where codigo = 602"));
    Executa(QStringLiteral("update clientes set estciv = 4, email = 'fabio@exemplo.com' where codigo = 505"));
  }
  // Splitting on ';' works because the statements in kSaldosCoerentes hold no semicolons inside
  // their values.
  void Coerente() {
    for (const QString& s : QString::fromUtf8(kSaldosCoerentes).split(QLatin1Char(';'))) Executa(s);
  }
  // The sinks receive the customer, sale and instalment files in that order. The return value is
  // the open capital.
  Currency Exporta(QStringList& c, QStringList& v, QStringList& p) {
    return ExportaTidas(Banco(), Dia.addDays(-100), {[&](const QString& l) { c << l; }, [&](const QString& l) { v << l; },
                                                    [&](const QString& l) { p << l; }});
  }
  // The first line starting with the prefix is returned, split into fields, or an empty list when
  // none matches. Prefixes end in ';' so that "9003;" cannot match "90031".
  static QStringList De(const QStringList& linhas, const QString& inicio) {
    for (const QString& l : linhas)
      if (l.startsWith(inicio)) return l.split(QLatin1Char(';'));
    return {};
  }
};

TEST_F(Tidas, ArquivosIguaisAosEsperados) {
  Coerente();
  QTemporaryDir pasta;
  TArquivoTexto c(pasta.filePath(QStringLiteral("Clientes.txt"))), v(pasta.filePath(QStringLiteral("Vendas.txt"))),
      p(pasta.filePath(QStringLiteral("Parcelas.txt")));
  // Each sink writes its own file, and Conclui is called for all three after the export.
  ExportaTidas(Banco(), Dia.addDays(-100), {[&](const QString& l) { c.Linha(l); }, [&](const QString& l) { v.Linha(l); },
                                           [&](const QString& l) { p.Linha(l); }});
  c.Conclui();
  v.Conclui();
  p.Conclui();
  for (const char* nome : {"Clientes.txt", "Vendas.txt", "Parcelas.txt"})
    EXPECT_TRUE(ArquivoIgualEsperado(pasta.filePath(QLatin1String(nome)), QStringLiteral("tests/exports/esperado/") + QLatin1String(nome)));
}

TEST_F(Tidas, CamposDasLinhasETotalEmAberto) {
  Coerente();
  QStringList c, v, p;
  const Currency capital = Exporta(c, v, p);
  // 100,00 + 120,50 + 100,00 + 150,00 + 80,00 + 3 x 1.000,00 + 0 + 50,00 + 50,00 + 20,00 + 25,00 + 26,00
  EXPECT_EQ(capital, Reais(372150));
  // Lines have 30, 5 and 8 fields; the expected lists below show each line ending in ';', so its
  // last field is empty.
  for (const QString& l : c) EXPECT_EQ(l.count(QLatin1Char(';')), 29) << l.toStdString();
  for (const QString& l : v) EXPECT_EQ(l.count(QLatin1Char(';')), 4) << l.toStdString();
  for (const QString& l : p) EXPECT_EQ(l.count(QLatin1Char(';')), 7) << l.toStdString();

  // A customer whose only sale is older than the date is still a customer of the book; the anonymous one is not.
  EXPECT_FALSE(De(c, QStringLiteral("504;")).isEmpty());
  EXPECT_TRUE(De(v, QStringLiteral("9004;")).isEmpty());
  EXPECT_TRUE(De(c, QStringLiteral("1;")).isEmpty());
  // Neither a cancelled sale nor a cheque sale.
  EXPECT_TRUE(De(v, QStringLiteral("9006;")).isEmpty());
  EXPECT_TRUE(De(v, QStringLiteral("9007;")).isEmpty());

  // GIL's CPF stays as its eleven bare digits, and the semicolon is removed from his address.
  const QStringList gil = De(c, QStringLiteral("602;"));
  EXPECT_EQ(gil[2], QStringLiteral("11122260200"));
  EXPECT_EQ(gil[4], QStringLiteral("RUA A FUNDOS"));
  EXPECT_EQ(gil[19], QStringLiteral("4")) << "marital status 3 is written 4";
  EXPECT_EQ(De(c, QStringLiteral("505;"))[19], QStringLiteral("3")) << "and 4 is written 3";
  EXPECT_EQ(De(c, QStringLiteral("505;"))[18], QStringLiteral("fabio@exemplo.com"));
  EXPECT_EQ(De(c, QStringLiteral("503;"))[19], QString()) << "none: empty";
  const QStringList eduarda = De(c, QStringLiteral("504;"));
  // The CEP is written as nine digits, zero-padded on the left.
  EXPECT_EQ(eduarda[3], QStringLiteral("096000000"));
  EXPECT_EQ(eduarda[15], QStringLiteral("04/03/65"));
  EXPECT_EQ(eduarda[26], QStringLiteral("1500,50"));
  // The company's CNPJ keeps its digits only.
  EXPECT_EQ(De(c, QStringLiteral("601;"))[2], QStringLiteral("12345678000190"));

  EXPECT_EQ(De(v, QStringLiteral("9003;")), (QStringList{"9003", "503", Dia.addDays(-61).toString("dd/MM/yy"), "300,00", ""}));
  // Two payments: the last one's date, paid = value - open balance; open: flag 0.
  EXPECT_EQ(De(p, QStringLiteral("9003;1;")),
            (QStringList{"9003", "1", Dia.addDays(-31).toString("dd/MM/yy"), "150,00", Dia.addDays(-10).toString("dd/MM/yy"),
                         "50,00", "0", ""}));
  // No payment: empty date, 0,00 paid.
  EXPECT_EQ(De(p, QStringLiteral("9003;2;")),
            (QStringList{"9003", "2", Dia.addDays(-1).toString("dd/MM/yy"), "150,00", "", "0,00", "0", ""}));
  // Settled: flag 1.
  EXPECT_EQ(De(p, QStringLiteral("9102;1;")).value(6), QStringLiteral("1"));
}

// A sale paid partly by card is in the book with its store-credit instalments.
TEST_F(Tidas, VendaComCartaoECrediarioEntraComAsParcelas) {
  Coerente();
  // The mixed sale goes to customer 503.
  const QString venda = PostaVendaMista(*this, crediario::cSpc, Dia);
  QStringList c, v, p;
  // Only the 150,00 of store credit adds to the capital; the 50,00 on the card does not.
  EXPECT_EQ(Exporta(c, v, p), Reais(372150 + 15000));
  EXPECT_EQ(De(v, venda + QLatin1Char(';')),
            (QStringList{venda, "503", Dia.addDays(-20).toString("dd/MM/yy"), "200,00", ""}));
  EXPECT_EQ(De(p, venda + QStringLiteral(";1;")).value(3), QStringLiteral("75,00"));
  EXPECT_EQ(De(p, venda + QStringLiteral(";2;")).value(3), QStringLiteral("75,00"));
}

// Without Coerente, instalment 9101/1 holds 1.234,56 against 1.000,00 with no payments.
TEST_F(Tidas, SaldoQueNaoConfereInterrompeNomeandoAParcela) {
  QStringList c, v, p;
  try {
    Exporta(c, v, p);
    FAIL() << "the company's first instalment carries 1.234,56 against 1.000,00 without payments";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message, QStringLiteral("Erro no NRSEQ 9101 parcela 1\n\nSaldoP  = 1234,56\n\nSaldoP2  = 1000,00\n\n"
                                        "Nenhum arquivo foi gerado."));
  }
}

class FormTidas : public FormulariosExportacao {
protected:
  void SetUp() override {
    Prepara();
    f = NewForm<TFormExportaTidas>(Application);
    f->Show();
  }
  // The Windows path is joined with a backslash; LocalPath maps it when the file is read.
  static QString Arquivo(const char* nome) { return TFormExportaTidas::Pasta() + QLatin1Char('\\') + QLatin1String(nome); }
  bool AlgumArquivo() const {
    return Existe(Arquivo("Clientes.txt")) || Existe(Arquivo("Vendas.txt")) || Existe(Arquivo("Parcelas.txt"));
  }
  TFormExportaTidas* f = nullptr;
};

// The form opens with the start date five years before hoje.
TEST_F(FormTidas, AbreCincoAnosAntesEExportaOsTresArquivos) {
  const QDate cinco = hoje.addYears(-5);
  EXPECT_EQ(f->EditDatIni->Text(), cinco.toString(QStringLiteral("dd/MM/yy")));
  // The coherence statements run through the session, with the payment dated current_date.
  l.Sql(QString::fromUtf8(kSaldosCoerentes).replace(QStringLiteral("'2024-05-16'"), QStringLiteral("current_date")));
  dialogos.Answer(QStringLiteral("Exportação concluída OK!\n\nArquivos TXT gerados na pasta ") +
                      os::LocalPath(TFormExportaTidas::Pasta()) + QStringLiteral("\n\nTotal de Capital em Aberto: 3.754,83"),
                  IDOK);
  ClicaBotao(f->BitBtnExporta);
  EXPECT_TRUE(Conteudo(Arquivo("Clientes.txt")).contains("504;EDUARDA ASSESSORIA;11122250400;096000000;"));
  EXPECT_TRUE(Conteudo(Arquivo("Vendas.txt")).startsWith("9001;501;"));
  EXPECT_TRUE(Conteudo(Arquivo("Parcelas.txt")).endsWith(";\r\n"));
}

// Without coherent balances, the error box appears and none of the three files exists.
TEST_F(FormTidas, SaldoQueNaoConfereNaoDeixaNenhumArquivo) {
  dialogos.Answer(QStringLiteral("Erro no NRSEQ 9101 parcela 1\n\nSaldoP  = 1234,56\n\nSaldoP2  = 1000,00\n\n"
                                 "Nenhum arquivo foi gerado."),
                  IDOK);
  ClicaBotao(f->BitBtnExporta);
  EXPECT_FALSE(AlgumArquivo());
}

// Something of the user's where the set's folder goes: a file, or a folder
// holding more than the set's files. The export refuses, naming it, and
// leaves it as it was; a folder holding only the set's files is replaced.
TEST_F(FormTidas, SoAPastaDaExportacaoEhSubstituida) {
  l.Sql(QString::fromUtf8(kSaldosCoerentes).replace(QStringLiteral("'2024-05-16'"), QStringLiteral("current_date")));
  // zorvek is the folder holding the set's folder; the check at the end looks there for leftovers.
  const QString pasta = os::LocalPath(TFormExportaTidas::Pasta());
  const QString zorvek = QFileInfo(pasta).absolutePath(), notas = pasta + QStringLiteral("/notas.txt");
  // Parent folders are created first, so a file can be placed at any depth.
  auto grava = [](const QString& caminho) {
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("do usuário");
  };
  const struct {
    const char* caso;
    QString doUsuario;  // what the user keeps there ("" for nothing)
    QString recusa;
  } casos[] = {
      {"a file at the folder's name", pasta,
       QStringLiteral("Já existe o arquivo %1 no lugar da pasta desta exportação, que grava seus arquivos numa pasta "
                      "com este nome. Mova ou renomeie esse arquivo e tente de novo.")
           .arg(pasta)},
      {"a file of the user's among the set's", notas,
       QStringLiteral("A pasta %1 guarda %2, que não é desta exportação; a exportação substitui a pasta inteira. Mova "
                      "esse item para outra pasta e tente de novo.")
           .arg(pasta, notas)},
      {"only the set's files", {}, {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // Each case starts from a folder holding only the set's Clientes.txt.
    os::RemoveFolder(pasta);
    grava(pasta + QStringLiteral("/Clientes.txt"));
    if (!c.doUsuario.isEmpty()) {
      // For a file at the folder's name, the folder is removed and a plain file is written at its
      // path.
      if (c.doUsuario == pasta) os::RemoveFolder(pasta);
      grava(c.doUsuario);
    }
    dialogos.Clear();
    // One OK answers whichever box the export shows.
    dialogos.Answer(IDOK);
    ClicaBotao(f->BitBtnExporta);
    // Exactly one box appears: either the completion message or the refusal.
    ASSERT_EQ(dialogos.Boxes().size(), 1u);
    if (c.recusa.isEmpty()) {
      EXPECT_TRUE(dialogos.Boxes()[0].text.startsWith(QStringLiteral("Exportação concluída OK!")));
      EXPECT_TRUE(Conteudo(Arquivo("Clientes.txt")).contains("504;EDUARDA ASSESSORIA;"));
    } else {
      EXPECT_EQ(dialogos.Boxes()[0].text, c.recusa);
      EXPECT_EQ(Conteudo(c.doUsuario), QByteArray("do usuário"));
    }
    // Hidden and system entries count too, so no ".Tidas" working folder may remain beside the
    // set's folder.
    EXPECT_EQ(QDir(zorvek).entryList({QStringLiteral(".Tidas*")}, QDir::AllEntries | QDir::Hidden | QDir::System),
              QStringList()) << "no new folder left beside it";
  }
}

// A blank start date is refused and no file is written.
TEST_F(FormTidas, DataEmBrancoRecusada) {
  f->EditDatIni->setFocus(Qt::MouseFocusReason);
  f->EditDatIni->SelectAll();
  PressKey(f->EditDatIni, VK_DELETE);
  dialogos.Answer(QStringLiteral("Informe a data inicial das vendas!"), IDOK);
  ClicaBotao(f->BitBtnExporta);
  EXPECT_FALSE(AlgumArquivo());
}

}  // namespace
