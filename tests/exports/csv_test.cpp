// The five CSV files: each against its expected bytes, the quoting of values,
// one goods line per item from its latest receipt, and the form writing the
// file and opening it in the text editor.
#include "arquivo_esperado.h"
#include "exports/UnitExportaDadosCSV.h"
#include "fixture_exportacoes.h"
#include "formularios_exportacao.h"
#include "shared/ArquivoTexto.h"
#include "vcl/Buttons.h"
#include "Interacao.h"
#include <QTemporaryDir>

using namespace exportacoes;

namespace {

// AspasCsv trims blanks from both ends, doubles inner quotes and wraps the result in quotes. For
// example, POLO "SLIM" becomes "POLO ""SLIM""", and blanks alone become "".
TEST(AspasCsv, AspasDobradasEBrancosDasPontasCortados) {
  const struct {
    const char* valor;
    const char* campo;
  } casos[] = {
      {"CAMISA", "\"CAMISA\""},
      {"  CAMISA  ", "\"CAMISA\""},
      {"POLO \"SLIM\"", "\"POLO \"\"SLIM\"\"\""},
      {"\"", "\"\"\"\""},
      {"A, B; C", "\"A, B; C\""},
      {"", "\"\""},
      {"   ", "\"\""},
  };
  // Commas and semicolons stay inside the quotes unchanged.
  for (const auto& c : casos) EXPECT_EQ(AspasCsv(QString::fromUtf8(c.valor)), QString::fromUtf8(c.campo)) << c.valor;
}

class Csv : public TesteNoBancoComum<> {
protected:
  void SetUp() override {
    TesteNoBancoComum<>::SetUp();
    PreencheExportacoes(*this, Dia);
    PreencheMercadorias(*this);
  }
  // Collects the lines in memory, with no file written.
  QStringList Linhas(TArquivoCsv qual) {
    QStringList l;
    ExportaCsv(Banco(), qual, [&](const QString& s) { l << s; });
    return l;
  }
};

TEST_F(Csv, ArquivosIguaisAosEsperados) {
  QTemporaryDir pasta;
  for (TArquivoCsv qual : {TArquivoCsv::Produtos, TArquivoCsv::Clientes, TArquivoCsv::ContasReceber, TArquivoCsv::Estoque,
                           TArquivoCsv::Vendas}) {
    // Each file is written through TArquivoTexto, as the form writes it. When a file differs,
    // ArquivoIgualEsperado keeps it in the output folder.
    const QString caminho = pasta.filePath(NomeArquivoCsv(qual));
    TArquivoTexto arquivo(caminho);
    ExportaCsv(Banco(), qual, [&](const QString& l) { arquivo.Linha(l); });
    arquivo.Conclui();
    EXPECT_TRUE(ArquivoIgualEsperado(caminho, QStringLiteral("tests/exports/esperado/") + NomeArquivoCsv(qual)));
  }
}

TEST_F(Csv, UmaLinhaPorItemComSeuUltimoRecebimento) {
  const QStringList l = Linhas(TArquivoCsv::Produtos);
  ASSERT_FALSE(l.isEmpty());
  // The header line comes first.
  EXPECT_EQ(l[0], CabecalhoCsv(TArquivoCsv::Produtos));
  // Exactly one line for this item, carrying supplier, quantity and date from a receipt.
  EXPECT_EQ(l.filter(QStringLiteral("\"7890000970111\"")),
            QStringList{QStringLiteral("\"7890000970111\",\"CAMISA POLO \"\"SLIM\"\"\",\"CP1\",\"ROUPAS\","
                                       "\"CAMISAS \"\"GOLA\"\"\",\"MARCA & CIA\",\"PC\",\"61051000\",\"T\",\"12,5\",\"30\","
                                       "\"P\",\"AZUL\",\"TECIDOS NORTE\",\"200\",\"05/03/24\"")});
  // An item with no receipt ends in three empty quoted fields.
  EXPECT_TRUE(l.filter(QStringLiteral("\"7890000970122\"")).value(0).endsWith(QStringLiteral(",\"\",\"\",\"\"")))
      << "no receipt: supplier, number and date empty";
  EXPECT_TRUE(l.filter(QStringLiteral("7890000970311")).isEmpty()) << "goods without a description";
  // Every data line has 15 "," separators, meaning 16 quoted fields. The header has none.
  for (const QString& linha : l) EXPECT_EQ(linha.count(QStringLiteral("\",\"")), linha == l[0] ? 0 : 15) << linha.toStdString();
}

TEST_F(Csv, EstoqueZeroForaNegativoDentro) {
  const QStringList l = Linhas(TArquivoCsv::Estoque);
  // This item has two stock lines, and one of them carries -1. Decimal quantities are written with
  // a comma, as in 2,5.
  EXPECT_EQ(l.filter(QStringLiteral("\"7890000970111\",")).size(), 2);
  EXPECT_EQ(l.filter(QStringLiteral("\"7890000970111\",\"2\",\"-1\"")).size(), 1);
  EXPECT_EQ(l.filter(QStringLiteral("\"7890000970211\",\"999\",\"2,5\"")).size(), 1);
}

TEST_F(Csv, CanceladasEQuitadasFora) {
  const QStringList vendas = Linhas(TArquivoCsv::Vendas), conrec = Linhas(TArquivoCsv::ContasReceber);
  // Sale 9006 is absent from both files, while 9001 keeps a single receivables line.
  EXPECT_TRUE(vendas.filter(QStringLiteral("\"9006\"")).isEmpty());
  EXPECT_EQ(vendas.filter(QStringLiteral("\"9007\"")).size(), 1) << "every valid sale, of every payment form";
  EXPECT_TRUE(conrec.filter(QStringLiteral("\"9006\"")).isEmpty());
  EXPECT_EQ(conrec.filter(QStringLiteral("\"9001\"")).size(), 1) << "two of the three instalments settled";
}

class FormCsv : public FormulariosExportacao {};

// Each file is announced by its real path and handed to no viewer.
TEST_F(FormCsv, CadaBotaoGravaSeuArquivoEDizOndeEle) {
  Prepara();
  auto* f = NewForm<TFormExportaDadosCSV>(Application);
  f->Show();
  const struct {
    TBitBtn* botao;
    TArquivoCsv qual;
  } casos[] = {{f->BitBtnExportaProdutos, TArquivoCsv::Produtos}, {f->BitBtnExportaClientes, TArquivoCsv::Clientes},
               {f->BitBtnExportaCReceberr, TArquivoCsv::ContasReceber}, {f->BitBtnExportaInventario, TArquivoCsv::Estoque},
               {f->BitBtnExportaVendas, TArquivoCsv::Vendas}};
  for (const auto& c : casos) {
    const QString local = os::LocalPath(TFormExportaDadosCSV::Arquivo(c.qual));
    // The queued box must show the file's local path, then be answered OK.
    dialogos.Answer(QStringLiteral("Exportação concluída OK!\n\nGerado arquivo: ") + local, IDOK);
    ClicaBotao(c.botao);
    // The file must begin with the header followed by CR LF.
    EXPECT_TRUE(Conteudo(TFormExportaDadosCSV::Arquivo(c.qual)).startsWith(CabecalhoCsv(c.qual).toLatin1() + "\r\n"));
  }
  EXPECT_TRUE(l.Abertos().empty());
}

}  // namespace
