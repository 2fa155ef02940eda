// The collection agency's file: every record's fields at their positions, the
// whole file against its expected bytes, the customers left out, and the
// refusals (amounts the layout cannot hold, a stopped export, the form's
// checks).
#include "arquivo_esperado.h"
#include "shared/Exportacao.h"
#include "exports/UnitExportaSiscobra.h"
#include "fixture_exportacoes.h"
#include "formularios_exportacao.h"
#include "shared/ArquivoTexto.h"
#include "jvcl/JvToolEdit.h"
#include "vcl/Buttons.h"
#include "Interacao.h"
#include <QTemporaryDir>

using namespace exportacoes;

namespace {

// Each test starts from the common test database filled with the exports fixture, counted from the
// credit tests' reference day.
class Siscobra : public TesteNoBancoComum<> {
protected:
  // The base SetUp runs first, then the fixture's rows are inserted on top of it.
  void SetUp() override {
    TesteNoBancoComum<>::SetUp();
    PreencheExportacoes(*this, Dia);
  }
  // The period is Dia-200 .. Dia, as in the fixture's comment, so IVO (assigned at -400) falls
  // outside it. The system date is fixed at 20/07/2024, and the header's date field is expected as
  // "20072024".
  TFiltroSiscobra Filtro() const {
    return {.Empresa = agencia, .Inicio = inicioCobranca, .Fim = Dia, .Hoje = Dia, .DataSistema = QDate(2024, 7, 20)};
  }
  // The lines are collected in the order ExportaSiscobra emits them. Totals and warnings are
  // optional outputs; when avisos is null, the warnings are dropped.
  QStringList Linhas(const TFiltroSiscobra& f, TTotaisSiscobra* totais = nullptr, QStringList* avisos = nullptr) {
    QStringList r;
    const TTotaisSiscobra t = ExportaSiscobra(Banco(), f, [&](const QString& l) { r << l; },
                                              [&](const QString& a) { if (avisos) *avisos << a; });
    if (totais) *totais = t;
    return r;
  }
  // The record of a type and customer (by its code in 563-582 of "01").
  static QString Campo(const QString& registro, int inicio, int largura) { return registro.mid(inicio - 1, largura); }
};

// This checks the record order, the counts and which customers are left out.
TEST_F(Siscobra, OrdemDosRegistrosContagensEClientesDeixadosDeFora) {
  TTotaisSiscobra t;
  QStringList avisos;
  const QStringList l = Linhas(Filtro(), &t, &avisos);
  QStringList tipos;
  for (const QString& r : l) {
    // Every record is 600 characters wide. The failure message shows the record's first four
    // characters.
    EXPECT_EQ(r.size(), 600) << r.left(4).toStdString();
    // "0594" records keep four characters as their type and all others keep two, so the relative
    // and reference records stand apart in the sequence.
    tipos << (r.startsWith(QLatin1String("0594")) ? r.left(4) : r.left(2));
  }
  // EDUARDA (relative + 4 filled references), FABIO, GIL (bare CPF), then the
  // company with its two sales kept together.
  const QString esperado = QStringLiteral(
      "00 01 02 03 0594 0594 0594 0594 0594 04 06 "
      "01 02 03 0594 04 06 "
      "01 02 03 0594 04 06 "
      "01 02 03 0594 04 06 06 06 04 06 06 "
      "99");
  // The sequence has 35 records: the header, EDUARDA's eleven, six each for FABIO and GIL, eleven
  // for the company, then the trailer.
  EXPECT_EQ(tipos.join(QLatin1Char(' ')), esperado);
  // HELENA (three-digit CPF) and IVO (outside the period) are not counted, which leaves EDUARDA,
  // FABIO, GIL and the company.
  EXPECT_EQ(t.Clientes, 4);
  // There are five sales: one each for EDUARDA, FABIO and GIL, and the company's two.
  EXPECT_EQ(t.Vendas, 5);
  // Overdue: 33,33 + 80,00 + 1.234,56 + 50,00; not yet due: 20,00 + 1.000,00 + 1.000,00 + 50,00.
  EXPECT_EQ(t.Vencido, Reais(3333 + 8000 + 123456 + 5000));
  EXPECT_EQ(t.AVencer, Reais(2000 + 100000 + 100000 + 5000));
  // The warning is raised only for the bad CPF of customer 603. IVO, outside the period, is
  // dropped without a warning.
  EXPECT_EQ(avisos, QStringList{QStringLiteral("CPF 123 Inválido para o Cliente código 603!")});
}

// A sale of a customer at the agency paid partly by card goes with its open
// store-credit instalments.
TEST_F(Siscobra, VendaComCartaoECrediarioVaiComAsParcelasEmAberto) {
  // EDUARDA is already exported, so the mixed sale adds a sale but no customer.
  PostaVendaMista(*this, crediario::cAssessoria, Dia);
  TTotaisSiscobra t;
  Linhas(Filtro(), &t);
  EXPECT_EQ(t.Clientes, 4);
  // The sale count goes from 5 to 6.
  EXPECT_EQ(t.Vendas, 6);
  // Only the 150,00 of store credit counts: its 75,00 instalment due 10 days ago is overdue and
  // the other 75,00 is still to fall due. The 50,00 on the card appears in neither total.
  EXPECT_EQ(t.Vencido, Reais(3333 + 8000 + 123456 + 5000 + 7500));
  EXPECT_EQ(t.AVencer, Reais(2000 + 100000 + 100000 + 5000 + 7500));
}

// Layout positions are 1-based and inclusive. Campo turns them into QString::mid offsets.
TEST_F(Siscobra, CamposNasPosicoesDoLeiaute) {
  const QStringList l = Linhas(Filtro());
  // There are 35 records, the same sequence as in the order test.
  ASSERT_EQ(l.size(), 35);
  // Each case gives a zero-based record index, a start position, a width and the expected text.
  // For example, trailer positions 23-36 hold the overdue total in cents: 3333 + 8000 + 123456 +
  // 5000 = 139789.
  const struct {
    int linha, inicio, largura;
    const char* valor;
  } casos[] = {
      {0, 1, 2, "00"}, {0, 3, 8, "20072024"}, {0, 11, 590, ""},
      // EDUARDA: customer
      {1, 3, 18, "000000011122250400"}, {1, 21, 40, "EDUARDA ASSESSORIA"}, {1, 61, 1, "F"}, {1, 62, 1, "F"},
      {1, 67, 40, "RUA 504, 10"}, {1, 142, 25, "CENTRO"}, {1, 167, 25, "PELOTAS"}, {1, 192, 2, "RS"},
      {1, 194, 9, "096000000"}, {1, 203, 40, "PERTO DA PRACA"}, {1, 247, 20, "3333-504"}, {1, 289, 20, "9999-504"},
      {1, 309, 18, "1234567890"}, {1, 342, 8, "04031965"}, {1, 350, 1, "C"}, {1, 351, 30, "PELOTAS"},
      {1, 383, 45, "MARIA ASSESSORIA"}, {1, 428, 45, "JOSE ASSESSORIA"}, {1, 473, 20, "PROPRIA"}, {1, 563, 20, "504"},
      // employment
      {2, 1, 2, "02"}, {2, 3, 45, "LOJA DO PORTO"}, {2, 72, 40, "AV TRABALHO, 500"}, {2, 143, 25, "FRAGATA"},
      {2, 168, 25, "RIO GRANDE"}, {2, 193, 2, "RS"}, {2, 195, 9, "096200000"}, {2, 208, 20, "3232-0000"},
      {2, 250, 30, "GERENTE"}, {2, 288, 11, "00000150050"},
      // spouse
      {3, 1, 2, "03"}, {3, 3, 45, "PAULO CONJUGE"}, {3, 48, 15, "000099988877766"}, {3, 63, 8, "01121970"},
      {3, 71, 45, "OFICINA"}, {3, 116, 45, "RUA B, 2"}, {3, 261, 20, "3232-1111"}, {3, 281, 30, "MECANICO"},
      // relative
      {4, 1, 4, "0594"}, {4, 5, 45, "TIA ROSA"}, {4, 54, 40, "RUA C, 3"}, {4, 190, 18, "3232-2222"},
      {4, 226, 45, "ESCOLA"}, {4, 297, 60, "Fone Com: 3232-3333"},
      // references: blank REFER2 skipped, leading blanks kept
      {5, 5, 45, "VIZINHA ANA"}, {5, 297, 60, "Ref. 1"}, {6, 5, 45, "  LOJA DO ZE"}, {6, 297, 60, "Ref.Com. 1"},
      {7, 5, 45, "BANCO DO SUL AG 0001 CONTA 12345-6"}, {7, 297, 60, "Ref.Banc. 1"},
      {8, 5, 45, "PAGA NO DIA 10"}, {8, 297, 60, "Obs. 6"},
      // sale and instalment
      {9, 1, 2, "04"}, {9, 3, 20, "9004"}, {9, 26, 5, "00002"}, {9, 31, 3, "001"}, {9, 56, 11, "00000003333"},
      {9, 67, 11, "00000000000"}, {10, 1, 2, "06"}, {10, 3, 3, "001"}, {10, 6, 11, "00000003333"},
      {10, 17, 8, "15042024"},
      // FABIO: no spouse, not his own home, no marital status
      {11, 350, 1, "X"}, {11, 473, 20, "NAO PROPRIA"}, {12, 288, 11, "00000000000"},
      {13, 3, 45, ""}, {13, 48, 15, "000000000000000"}, {13, 63, 8, "00000000"}, {14, 297, 60, "Fone Com: "},
      // GIL: a bare CPF is found
      {17, 3, 18, "000000011122260200"},
      // the company: CNPJ, first sale with 1.234,56 overdue and two not yet due
      {23, 3, 18, "000012345678000190"}, {23, 61, 1, "J"}, {27, 3, 20, "9101"}, {27, 31, 3, "003"},
      {27, 56, 11, "00000123456"}, {27, 67, 11, "00000200000"}, {28, 6, 11, "00000123456"},
      {30, 17, 8, "14082024"}, {31, 3, 20, "9102"}, {31, 31, 3, "002"}, {31, 56, 11, "00000005000"},
      {31, 67, 11, "00000005000"},
      // trailer
      {34, 1, 2, "99"}, {34, 3, 10, "0000000004"}, {34, 13, 10, "0000000005"}, {34, 23, 14, "00000000139789"},
      {34, 37, 14, "00000000207000"}, {34, 51, 550, ""},
  };
  // Each expected value is padded with blanks to the field's width, so "" means the whole field is
  // blank; {0, 11, 590, ""} checks that positions 11-600 of the header are spaces.
  for (const auto& c : casos)
    EXPECT_EQ(Campo(l[c.linha], c.inicio, c.largura), QString::fromUtf8(c.valor).leftJustified(c.largura, QLatin1Char(' ')))
        << "line " << c.linha + 1 << " positions " << c.inicio << "-" << c.inicio + c.largura - 1;
}

// The whole file is compared byte for byte with the stored expected file.
TEST_F(Siscobra, ArquivoIgualAoEsperado) {
  QTemporaryDir pasta;
  const QString caminho = pasta.path() + QStringLiteral("/siscobra.txt");
  TArquivoTexto arquivo(caminho);
  ExportaSiscobra(Banco(), Filtro(), [&](const QString& l) { arquivo.Linha(l); });
  // Conclui comes after the last line. The failure test below shows that a TArquivoTexto abandoned
  // before Conclui leaves an earlier file untouched.
  arquivo.Conclui();
  EXPECT_TRUE(ArquivoIgualEsperado(caminho, QStringLiteral("tests/exports/esperado/siscobra.txt")));
}

// Agency 77 has no customers, so only the header and the trailer remain.
TEST_F(Siscobra, NadaNoPeriodoDaSoCabecalhoETrailerZerados) {
  TFiltroSiscobra f = Filtro();
  f.Empresa = 77;
  const QStringList l = Linhas(f);
  ASSERT_EQ(l.size(), 2);
  // The trailer's counts (10 + 10 digits) and totals (14 + 14) all become zeros: "99" plus 48
  // zeros reaches position 50, and blanks fill the rest to 600.
  EXPECT_EQ(l[1], QStringLiteral("99").leftJustified(50, QLatin1Char('0')).leftJustified(600, QLatin1Char(' ')));
}

TEST_F(Siscobra, ValorNegativoOuGrandeDemaisInterrompe) {
  // Each case breaks one value of GIL (602) or of his sale 9103. 1000000000 reais is twelve digits
  // of cents, one more than the layout's eleven.
  const struct {
    const char* caso;
    const char* sql;
    const char* mensagem;
  } casos[] = {
      {"negative open balance", "update parcvend set saldop = -10 where nrseq = 9103",
       "Valor negativo em venda 9103 do cliente 602"},
      {"negative salary", "update clientes set salario = -1 where codigo = 602", "Valor negativo em salário do cliente 602"},
      {"more than eleven digits of cents", "update parcvend set saldop = 1000000000 where nrseq = 9103",
       "Valor grande demais para o arquivo em venda 9103 do cliente 602"},
  };
  for (const auto& c : casos) {
    Executa(QString::fromUtf8(c.sql));
    try {
      Linhas(Filtro());
      // Reaching this line means the export did not throw.
      ADD_FAILURE() << c.caso;
    } catch (const Exception& e) {
      // Only the start of the message is checked, so any details after it are allowed.
      EXPECT_TRUE(e.Message.startsWith(QString::fromUtf8(c.mensagem))) << c.caso << ": " << e.Message.toStdString();
    }
    // The fixture's values are restored (20,00 open, no salary) so each case sees only its own
    // fault.
    Executa(QStringLiteral("update parcvend set saldop = 20 where nrseq = 9103"));
    Executa(QStringLiteral("update clientes set salario = null where codigo = 602"));
  }
}

TEST_F(Siscobra, FalhaNoMeioNaoDeixaArquivoEConservaOAnterior) {
  QTemporaryDir pasta;
  const QString caminho = pasta.path() + QStringLiteral("/siscobra.txt");
  {
    // An earlier file with known content sits where the export will write.
    QFile anterior(caminho);
    ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
    anterior.write("anterior\r\n");
  }
  EXPECT_THROW(
      {
        TArquivoTexto arquivo(caminho);
        int n = 0;
        ExportaSiscobra(Banco(), Filtro(), [&](const QString& l) {
          // The twelfth line is one past EDUARDA's eleven records, so the failure comes in the
          // middle of the export, before Conclui.
          if (++n == 12) throw Exception(QStringLiteral("falha simulada"));
          arquivo.Linha(l);
        });
        arquivo.Conclui();
      },
      Exception);
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The earlier file still holds its earlier content.
  EXPECT_EQ(f.readAll(), QByteArray("anterior\r\n"));
  // No temporary or partial file is left beside it.
  EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("siscobra.txt")});
}

}  // namespace

namespace {

// The form is driven on the committed fixture, counted from the server's date.
class FormSiscobra : public FormulariosExportacao {
protected:
  void SetUp() override {
    Prepara();
    f = NewForm<TFormExportaSiscobra>(Application);
    f->Show();
    // The dates are typed as ddMMyy, giving the same period, hoje-200 .. hoje, as inicioCobranca.
    Redigita(f->EditDatIni, hoje.addDays(-200).toString(QStringLiteral("ddMMyy")));
    Redigita(f->EditDatFim, hoje.toString(QStringLiteral("ddMMyy")));
  }
  TFormExportaSiscobra* f = nullptr;
};

TEST_F(FormSiscobra, ExportaEAvisaOsCpfsInvalidosQuandoPedido) {
  Redigita(f->EditCodAssCob, QStringLiteral("3"));
  f->CheckBox1->setFocus(Qt::MouseFocusReason);
  // Space ticks CheckBox1. The dialogs are then answered in order: the CPF warning, then the
  // completion message naming the file.
  PressKey(f->CheckBox1, VK_SPACE);
  dialogos.Answer(QStringLiteral("CPF 123 Inválido para o Cliente código 603!"), IDOK)
      .Answer(QStringLiteral("Exportação concluída OK!\n\nGerado arquivo: ") + os::LocalPath(TFormExportaSiscobra::Arquivo()),
              IDOK);
  ClicaBotao(f->BitBtnExporta);
  const QByteArray arquivo = Conteudo(TFormExportaSiscobra::Arquivo());
  const QList<QByteArray> linhas = arquivo.split('\n');
  // Splitting on '\n' leaves an empty piece after the final CR LF.
  ASSERT_EQ(linhas.size(), 36);  // 35 records and the empty rest after the last CR LF
  // Each piece is 600 characters plus the CR.
  for (int i = 0; i < 35; ++i) EXPECT_EQ(linhas[i].size(), 601) << i;
  // The header carries hoje, because Prepara made it the system date.
  EXPECT_TRUE(linhas[0].startsWith("00" + hoje.toString(QStringLiteral("ddMMyyyy")).toLatin1()));
  // The trailer counts four customers and five sales.
  EXPECT_TRUE(linhas[34].startsWith("9900000000040000000005"));
  // The company's second sale is written last, so its third instalment, at hoje+29, is the last
  // due date written, even though the first sale's falls at hoje+30.
  EXPECT_EQ(f->Text(), hoje.addDays(29).toString(QStringLiteral("dd/MM/yy"))) << "the last due date written";
}

// Each case must be refused before the export starts.
TEST_F(FormSiscobra, RecusasAntesDeTocarNoArquivo) {
  const struct {
    const char* caso;
    const char* codigo;
    bool limpaData;
    const char* mensagem;
  } casos[] = {
      {"blank company", "", false, "Informe a empresa de cobrança!"},
      {"company code that is not a number", "3 or 1=1", false, "Empresa de cobrança inválido(a): 3 or 1=1."},
      {"blank start date", "3", true, "Informe o período de envio à cobrança!"},
  };
  for (const auto& c : casos) {
    // The code is retyped for every case, so a case does not inherit the previous one's code.
    Redigita(f->EditCodAssCob, QString::fromUtf8(c.codigo));
    // The start date is selected and deleted to leave it blank.
    if (c.limpaData) {
      f->EditDatIni->setFocus(Qt::MouseFocusReason);
      f->EditDatIni->SelectAll();
      PressKey(f->EditDatIni, VK_DELETE);
    }
    dialogos.Answer(QString::fromUtf8(c.mensagem), IDOK);
    ClicaBotao(f->BitBtnExporta);
    // No file is written, and the button is enabled again for the next attempt.
    EXPECT_FALSE(Existe(TFormExportaSiscobra::Arquivo())) << c.caso;
    EXPECT_TRUE(f->BitBtnExporta->isEnabled()) << c.caso;
  }
}

}  // namespace
