// Stocktaking windows: full and partial zeroing, saving a snapshot, the
// differences report (compared with its expected page), the movement
// maintenance and the data-collector import window.
#include "PaginaEsperada.h"
#include "SegundaEstacao.h"
#include "formularios_fixture.h"
#include "ibx/IBX.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvToolEdit.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitDataModule1.h"
#include "stock/DiferencasEstoque.h"
#include "stock/PostagensEstoque.h"
#include "stock/UnitDiferencaEstoque.h"
#include "stock/UnitGravaEstoque.h"
#include "stock/UnitImportaDadosColetorDados.h"
#include "stock/UnitManutMovimEstoque.h"
#include "stock/UnitZeraEstoque.h"
#include "stock/UnitZeraEstoqueParcial.h"
#include "vcl/Buttons.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBNavigator.h"
#include "vcl/StdCtrls.h"
#include "Interacao.h"
#include "SemEsperarFifo.h"
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <sys/stat.h>

namespace {

using Zeramento = FormularioEstoque;
using Espelho = FormularioEstoque;
using Manutencao = FormularioEstoque;
using ColetorJanela = FormularioEstoque;

TEST_F(Zeramento, TheBranchIsCheckedAndASupervisorSigns) {
  QPointer<TFormZeraEstoque> f = Abre<TFormZeraEstoque>();
  EXPECT_TRUE(f->CheckBox1->Checked());
  const struct {
    const char* filial;
    const char* mensagem;
  } recusas[] = {{"", "É obrigatório informar a loja a zerar!"},
                 {"7", "Filial não cadastrada!"},
                 {"999", "Filial 999 é reservada para o sistema"},
                 {"1;", "Filial Inválida!"}};
  for (const auto& r : recusas) {
    Redigita(f->EditFilial, r.filial);
    l.a.dialogos.Answer(QString::fromUtf8(r.mensagem), IDOK);
    ClicaBotao(f->BitBtn1);
  }
  Redigita(f->EditFilial, "1");
  const QString pergunta =
      "CUIDADO!!!\n\nUma vez efetuado o zeramento, não será possível desfazê-lo!\n\n"
      "Tem certeza de que deseja efetuar o\n\nzeramento de todo o estoque da loja informada?";
  l.a.dialogos.Answer(pergunta, IDYES);
  Supervisor(false);
  ClicaBotao(f->BitBtn1);
  EXPECT_EQ(Estoque(601), "5");
  EXPECT_TRUE(f->BitBtn1->Enabled());

  l.a.dialogos.Answer(pergunta, IDYES);
  Supervisor(true);
  l.a.dialogos.Answer("Zeramento Efetuado OK!", IDOK);
  ClicaBotao(f->BitBtn1);
  LiberaFormularios();
  EXPECT_TRUE(f.isNull()) << "the window closes after its zeroing";
  EXPECT_EQ(Estoque(601), "0");
  EXPECT_EQ(Movimentos(), QStringList{"1|601|-5|31"});
  EXPECT_EQ(Valor("select count(*) || ' ' || sum(ESTATU) from QTESTESP where LOJA = 1"), "1 5.000");
}

TEST_F(Zeramento, PartialZeroingWithACheckedBoxNeedsItsDate) {
  l.Sql("insert into MOVEST (CODITE, FILIAL, QTDE, TIPMOV) values (602, 1, -2, 20)");
  QPointer<TFormZeraEstoqueParcial> f = Abre<TFormZeraEstoqueParcial>();
  EXPECT_FALSE(f->EditDatMov->Enabled());
  EXPECT_EQ(f->ComboGrEstPesq->Text(), "") << "no group chosen, no name shown";
  EXPECT_EQ(f->ComboMarcaPesq->Text(), "");
  // Typed and clicked as a person does.
  ClicaBotao(f->CheckBox2);
  EXPECT_TRUE(f->EditDatMov->Enabled());
  l.a.dialogos.Answer("Informe a data de \"Zerar somente mercadorias sem movimento desde:\"!", IDOK);
  ClicaBotao(f->BitBtn1);
  ClicaBotao(f->CheckBox2);
  ClicaBotao(f->CheckBox1);
  Clica(f->EditMarcaPesq);
  TypeText("47");
  PressKey(VK_TAB);
  EXPECT_EQ(f->ComboMarcaPesq->Text(), "QUARENTA E SETE") << "typed key by key";
  Redigita(f->EditMarcaPesq, "1");
  l.a.dialogos.Answer("Tem certeza de que deseja efetuar o\n\nzeramento selecionado?", IDYES);
  Supervisor(true);
  l.a.dialogos.Answer("Zeramento Efetuado OK!", IDOK);
  ClicaBotao(f->BitBtn1);
  EXPECT_EQ(Estoque(602), "0");
  EXPECT_EQ(Estoque(601), "5") << "only the negative stock";
}

TEST_F(Espelho, SnapshotIsSavedAndCommitted) {
  QPointer<TFormGravaEstoque> f = Abre<TFormGravaEstoque>();
  l.a.dialogos.Answer("Confirma gravação?", IDNO);
  ClicaBotao(f->BitBtn1);
  EXPECT_EQ(Valor("select count(*) from QTESTESP"), "0");
  l.a.dialogos.Answer("Confirma gravação?", IDYES);
  l.a.dialogos.Answer("Gravação Concluída OK!", IDOK);
  ClicaBotao(f->BitBtn1);
  EXPECT_EQ(Linhas("select LOJA, CODITE, ESTATU from QTESTESP"), (QList<QStringList>{{"1", "601", "5"}}));
}

// Two saved positions of branch 1 (5, -, 1 then 3, 2, -) at sale price.
TEST_F(Espelho, DifferencesReportMatchesItsExpectedPage) {
  l.Sql("insert into QTESTESP (DATA, HORA, LOJA, CODITE, ESTATU) values ('2024-03-01', '08:00:05', 1, 601, 5);"
        "insert into QTESTESP (DATA, HORA, LOJA, CODITE, ESTATU) values ('2024-03-01', '08:00:05', 1, 603, 1);"
        "insert into QTESTESP (DATA, HORA, LOJA, CODITE, ESTATU) values ('2024-03-02', '18:30:00', 1, 601, 3);"
        "insert into QTESTESP (DATA, HORA, LOJA, CODITE, ESTATU) values ('2024-03-02', '18:30:00', 1, 602, 2);"
        "insert into QTESTESP (DATA, HORA, LOJA, CODITE, ESTATU) values ('2024-03-02', '18:30:00', 2, 602, 9);"
        "update MERCAD set DESCRI = 'BLUSA <LISA> & CIA' where CODMER = 501");
  FormBib->Nomfan = "MODA & CIA";
  FormBib->ComandoVisualHtml = "B";
  QPointer<TFormDiferencaEstoque> f = Abre<TFormDiferencaEstoque>();
  Redigita(f->EditFilial, "1");
  l.a.dialogos.Answer("Pesquise as posições gravadas da filial e escolha a de início e a de término do balanço!", IDOK);
  ClicaBotao(f->BitBtn1);

  // The price before the search: leaving the lists of positions closes them.
  EscolheNaLista(f->ComboBox1, 1);
  ClicaBotao(f->BitBtn2);
  ASSERT_TRUE(f->IBQueryPos1->Locate("HORA", QTime(8, 0, 5)));
  ASSERT_TRUE(f->IBQueryPos2->Locate("HORA", QTime(18, 30, 0)));
  ClicaBotao(f->BitBtn1);

  EXPECT_TRUE(PaginaIgualEsperada(l.ProgramDir() + "/html/Inventario.htm", "tests/stock/esperado/Inventario.htm"));
  ASSERT_EQ(l.Abertos().size(), 1u);
  EXPECT_TRUE(l.Abertos().front().endsWith("Inventario.htm"));
  // The work tables are not left to this station.
  EXPECT_EQ(Valor("select count(*) from QTESTESP1"), "2");
}

// The query on its own: the Total row closes the rows, a quantity with
// decimals is valued to the cent, and the order of the snapshots gives the
// sign of every difference.
TEST_F(Espelho, DifferencesReachTheSinkWithTheirTotals) {
  l.Sql("insert into QTESTESP (DATA, HORA, LOJA, CODITE, ESTATU) values ('2024-03-01', '08:00:05', 1, 601, 5);"
        "insert into QTESTESP (DATA, HORA, LOJA, CODITE, ESTATU) values ('2024-03-02', '18:30:00', 1, 601, 3.5);"
        "insert into QTESTESP (DATA, HORA, LOJA, CODITE, ESTATU) values ('2024-03-02', '18:30:00', 1, 602, 2)");
  const TPosicaoGravada antes{QDate(2024, 3, 1), QTime(8, 0, 5)}, depois{QDate(2024, 3, 2), QTime(18, 30, 0)};
  std::unique_ptr<TIBTransaction> tr(CriaTransacaoTrab(nullptr));
  const auto consulta = [&](const TPosicaoGravada& inicio, const TPosicaoGravada& termino) {
    std::vector<TLinhaDiferenca> linhas;
    ConsultaDiferencas(DataModule1->IBDatabase1, tr.get(), {1, inicio, termino, true},
                       [&](const TLinhaDiferenca& x) { linhas.push_back(x); });
    EXPECT_FALSE(tr->InTransaction()) << "committed: the work tables are free";
    return linhas;
  };
  const struct {
    TPosicaoGravada inicio, termino;
    std::vector<std::pair<QString, double>> diferencas;  // barcode and difference
    double qtdeAntes, qtdeDepois;
    qint64 valorAntes, valorDepois, valorDiferenca;  // in cents
  } casos[] = {
      {antes, depois, {{"1002", 2}, {"1001", -1.5}}, 5, 5.5, 12500, 13750, 1250},
      {depois, antes, {{"1002", -2}, {"1001", 1.5}}, 5.5, 5, 13750, 12500, -1250},
      {antes, antes, {}, 5, 5, 12500, 12500, 0},
  };
  for (const auto& c : casos) {
    const std::vector<TLinhaDiferenca> linhas = consulta(c.inicio, c.termino);
    ASSERT_EQ(linhas.size(), c.diferencas.size() + 1);
    for (size_t i = 0; i < c.diferencas.size(); ++i) {
      EXPECT_EQ(linhas[i].Tipo, TTipoLinha::Dados);
      EXPECT_EQ(linhas[i].CodBar, c.diferencas[i].first);
      EXPECT_EQ(linhas[i].Diferenca, Currency::FromDouble(c.diferencas[i].second));
      EXPECT_EQ(linhas[i].Valor, linhas[i].Preco * Currency::FromDouble(c.diferencas[i].second));
    }
    const TLinhaDiferenca& total = linhas.back();
    EXPECT_EQ(total.Tipo, TTipoLinha::Total);
    EXPECT_EQ(total.Qtde1, Currency::FromDouble(c.qtdeAntes));
    EXPECT_EQ(total.Qtde2, Currency::FromDouble(c.qtdeDepois));
    EXPECT_EQ(total.ValorAntes, Currency::FromRaw(c.valorAntes * 100));
    EXPECT_EQ(total.ValorDepois, Currency::FromRaw(c.valorDepois * 100));
    EXPECT_EQ(total.Valor, Currency::FromRaw(c.valorDiferenca * 100));
  }
}

TEST_F(Manutencao, DescriptiveColumnsAreCorrectedAndCommittedRowsNeverAddedOrRemoved) {
  l.Sql("insert into MOVEST (CODITE, FILIAL, QTDE, TIPMOV, DATA, DIGITA, VALUNI) values (602, 1, 4, 11, '3-5-2024', 'BIA', 9)");
  QPointer<TFormManutMovimEstoque> f = Abre<TFormManutMovimEstoque>();
  ASSERT_EQ(f->IBDataSet1->RecordCount(), 1);
  EXPECT_EQ(f->IBDataSet1->FieldByName("CODBAR")->AsString(), "1002");
  Redigita(f->EditValUni, "12,5");
  Redigita(f->EditNfeNr, "4471");
  Redigita(f->EditCodFor, "3");
  ClicaNavegador(f->DBNavigator1, nbPost);
  EXPECT_EQ(Linhas("select VALUNI, NFE_NR, CODFOR, QTDE from MOVEST where DIGITA = 'BIA'"),
            (QList<QStringList>{{"12.5", "4471", "3", "4"}}))
      << "seen by every other station at once";

  EXPECT_THROW(f->IBDataSet1->Insert(), EAbort);
  EXPECT_THROW(f->IBDataSet1->Delete(), EAbort);
  EXPECT_EQ(Movimentos(), QStringList{"1|602|4|11"});
  EXPECT_TRUE(l.a.dialogos.Boxes().empty());
  Redigita(f->EditDatIni, "060324");
  PressKey(VK_TAB);
  EXPECT_EQ(f->IBDataSet1->RecordCount(), 0);
}

// The edits take only what their columns hold: digits for the branch and
// the supplier, twenty characters of invoice number; the post then succeeds.
TEST_F(Manutencao, TypedValuesFitTheirColumns) {
  l.Sql("insert into MOVEST (CODITE, FILIAL, QTDE, TIPMOV, DATA, DIGITA, VALUNI) values (602, 1, 4, 11, '3-5-2024', 'BIA', 9)");
  QPointer<TFormManutMovimEstoque> f = Abre<TFormManutMovimEstoque>();
  ASSERT_EQ(f->IBDataSet1->RecordCount(), 1);
  const struct {
    TDBEdit* edit;
    const char* digitado;
    const char* fica;
  } casos[] = {{f->EditCodFor, "3a7", "37"},
               {f->EditNfeFilial, "x2", "2"},
               {f->EditNfeNr, "1234567890ABCDEFGHIJKLMN", "1234567890ABCDEFGHIJ"}};
  for (const auto& c : casos) {
    Redigita(c.edit, QString::fromLatin1(c.digitado));
    EXPECT_EQ(c.edit->Text(), QString::fromLatin1(c.fica)) << c.edit->Name.toStdString();
  }
  ClicaNavegador(f->DBNavigator1, nbPost);
  EXPECT_TRUE(l.a.dialogos.Boxes().empty());
  EXPECT_EQ(Linhas("select CODFOR, NFE_FILIAL, NFE_NR from MOVEST where DIGITA = 'BIA'"),
            (QList<QStringList>{{"37", "2", "1234567890ABCDEFGHIJ"}}));
}

class ColetorArquivo : public FormularioEstoque {
protected:
  QString Arquivo(const QByteArray& conteudo) {
    const QString caminho = pasta.path() + "/dados.txt";
    QFile a(caminho);
    EXPECT_TRUE(a.open(QIODevice::WriteOnly));
    a.write(conteudo);
    return caminho;
  }
  QTemporaryDir pasta;
};

TEST_F(ColetorArquivo, ImportWritesTheErrorFileAndRefusesTheSameFileAgain) {
  const QString caminho = Arquivo("1001;2\r\n555;1\r\n\r\n1002 , 3\r\ncodigo;quantidade\r\n");
  QPointer<TFormImportaDadosColetorDados> f = Abre<TFormImportaDadosColetorDados>();
  EXPECT_EQ(f->EditFilial->Text(), "1");
  Redigita(f->EditFilial, "2");
  Redigita(f->EditFileName, caminho);
  l.a.dialogos.Answer("Importação Concluída!", IDOK);
  ClicaBotao(f->BitBtnImporta);
  EXPECT_EQ(Movimentos(), (QStringList{"2|601|2|19", "2|602|3|19"}));
  EXPECT_EQ(f->Label1->Text(), "Importação Finalizada. 5 Linhas Importadas.");
  EXPECT_EQ(f->Label2->Text(), "2 Itens Importados sem Erro.");
  EXPECT_EQ(f->Label4->Text(), "3 Erros:");
  EXPECT_EQ(f->Label3->Text(), "Arquivo de Erros Salvo em " + caminho + "_erros.txt");
  QFile erros(caminho + "_erros.txt");
  ASSERT_TRUE(erros.open(QIODevice::ReadOnly));
  EXPECT_EQ(erros.readAll(), QByteArray("C\xf3" "digo de Barras n\xe3" "o encontrado na Linha 2: 555;1\r\n"
                                        "Sem conte\xfa" "do na Linha 3: \r\n"
                                        "Quantidade Inv\xe1" "lida na Linha 5: codigo;quantidade\r\n"));
  EXPECT_TRUE(f->BitBtnImporta->Enabled());

  l.a.dialogos.Answer("Este arquivo já foi importado em 05/03/24 por BIA!\n\nNada foi importado agora.", IDOK);
  ClicaBotao(f->BitBtnImporta);
  EXPECT_EQ(Movimentos().size(), 2);
  EXPECT_EQ(QStringList({f->Label1->Text(), f->Label2->Text(), f->Label4->Text()}),
            (QStringList{"Importação não efetuada: nada foi importado.", "", ""}));
  EXPECT_TRUE(f->BitBtnImporta->Enabled());
}

TEST_F(ColetorArquivo, ABranchThatIsNotANumberImportsNothing) {
  QPointer<TFormImportaDadosColetorDados> f = Abre<TFormImportaDadosColetorDados>();
  Redigita(f->EditFilial, "1,2");
  l.a.dialogos.Answer("Filial Inválida!", IDOK);
  PressKey(VK_TAB);
  EXPECT_TRUE(f->EditFilial->Text().isEmpty()) << "refused in its field";
  Redigita(f->EditFileName, Arquivo("1001;2\r\n"));
  l.a.dialogos.Answer("Filial Inválida!", IDOK);
  ClicaBotao(f->BitBtnImporta);
  EXPECT_TRUE(Movimentos().isEmpty());
  EXPECT_FALSE(QFile::exists(pasta.path() + "/dados.txt_erros.txt"));
}

// A file refused whole is said to be refused in the window as in its box:
// branch 2 counted at the largest stock there is, a file that brings one
// more piece of that item is refused with the limit's message and no
// "Importação Concluída!", the file's other line not kept; a file the
// database refuses on its third line keeps none of the two before it. The
// labels then say that nothing was imported, not the lines and items the
// import went through before it was undone.
TEST_F(ColetorArquivo, ARefusedFileImportsNothingAndSaysSo) {
  SegundaEstacao outra(l.a.Banco(), 2, QStringLiteral("BIA"));
  ASSERT_TRUE(PostaAjuste(outra.Sql(), 601, StrToCurr("99999999999,999"), 2, "05/03/24", "BIA", [](double) { return true; }));
  {
    auto conn = l.a.Banco().Connect();
    ExecutaDdl(conn.get(), QStringLiteral("create exception FALHA_TESTE 'falha provocada'"));
    ExecutaDdl(conn.get(), QStringLiteral("create trigger MOVEST_FALHA for MOVEST before insert position 99 as begin "
                                          "if (new.CODITE = 603) then exception FALHA_TESTE; end"));
  }
  const struct {
    const char* nome;
    QByteArray arquivo;
    const char* mensagem;  // the box's text, or a part of it
  } casos[] = {
      {"the stock limit", "1002;3\r\n1001;1\r\n",
       "O estoque da filial 2 ficaria em 100.000.000.000,999, acima do limite de 99.999.999.999,999!"},
      {"the database", "1001;1\r\n1002;1\r\nabc\r\n1003;1\r\n", "falha provocada"},
  };
  QPointer<TFormImportaDadosColetorDados> f = Abre<TFormImportaDadosColetorDados>();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    l.a.dialogos.Clear();
    Redigita(f->EditFilial, "2");
    Redigita(f->EditFileName, Arquivo(c.arquivo));
    l.a.dialogos.Answer(IDOK);
    ClicaBotao(f->BitBtnImporta);
    ASSERT_EQ(l.a.dialogos.Boxes().size(), 1u);
    EXPECT_TRUE(l.a.dialogos.Boxes()[0].text.contains(QString::fromUtf8(c.mensagem)))
        << l.a.dialogos.Boxes()[0].text.toStdString();
    EXPECT_EQ(Movimentos(), QStringList{"2|601|99999999999.999|19"}) << "the count alone";
    EXPECT_EQ(QStringList({f->Label1->Text(), f->Label2->Text(), f->Label4->Text(), f->Label3->Text()}),
              (QStringList{"Importação não efetuada: nada foi importado.", "", "", ""}));
    EXPECT_TRUE(f->BitBtnImporta->Enabled());
  }
  EXPECT_EQ(Estoque(601, 2), "99999999999.999");
  EXPECT_EQ(Estoque(602, 2), "<none>");
  f->Close();
}

// A file's quantities above 100 are asked once, listing their lines: No
// imports nothing, Yes imports the whole file.
TEST_F(ColetorArquivo, QuantidadesAcimaDe100SaoPerguntadasUmaVezPorArquivo) {
  const QString caminho = Arquivo("1001;150\r\n1002;3\r\n1001;2147483647\r\n1002;100\r\n");
  const QString pergunta = QString::fromUtf8("Quantidade acima de 100!\n\nLinha 1: 1001;150\nLinha 3: 1001;2147483647\n\n"
                                             "Confirma estas quantidades?");
  QPointer<TFormImportaDadosColetorDados> f = Abre<TFormImportaDadosColetorDados>();
  Redigita(f->EditFilial, "2");
  Redigita(f->EditFileName, caminho);
  l.a.dialogos.Answer(pergunta, IDNO);
  ClicaBotao(f->BitBtnImporta);
  EXPECT_EQ(l.a.dialogos.Boxes().size(), 1u);
  EXPECT_EQ(l.a.dialogos.Boxes()[0].flags & 0xFFFF, 292);  // Yes/No, No by default
  EXPECT_TRUE(Movimentos().isEmpty());
  EXPECT_TRUE(f->BitBtnImporta->Enabled());

  l.a.dialogos.Clear();
  l.a.dialogos.Answer(pergunta, IDYES);
  l.a.dialogos.Answer("Importação Concluída!", IDOK);
  ClicaBotao(f->BitBtnImporta);
  EXPECT_EQ(l.a.dialogos.Boxes().size(), 2u);
  EXPECT_EQ(Movimentos(), (QStringList{"2|601|150|19", "2|602|3|19", "2|601|2147483647|19", "2|602|100|19"}));
}

// The error file is created beside its input and never through a link
// planted under its name: the file the link points to stays as it was.
TEST_F(ColetorArquivo, OArquivoDeErrosNaoSegueUmLinkPlantado) {
  const QString caminho = Arquivo("555;1\r\n");
  const QString alheio = pasta.path() + "/documento_do_usuario.txt";
  {
    QFile a(alheio);
    ASSERT_TRUE(a.open(QIODevice::WriteOnly));
    a.write("importante");
  }
  ASSERT_TRUE(QFile::link(alheio, caminho + "_erros.txt"));
  QPointer<TFormImportaDadosColetorDados> f = Abre<TFormImportaDadosColetorDados>();
  Redigita(f->EditFilial, "2");
  Redigita(f->EditFileName, caminho);
  l.a.dialogos.Answer(IDOK);
  ClicaBotao(f->BitBtnImporta);  // as the mouse does: the error reaches its box
  ASSERT_FALSE(l.a.dialogos.Boxes().empty());
  EXPECT_TRUE(l.a.dialogos.Boxes().back().text.contains("link simbólico")) << l.a.dialogos.Boxes().back().text.toStdString();
  QFile a(alheio);
  ASSERT_TRUE(a.open(QIODevice::ReadOnly));
  EXPECT_EQ(a.readAll(), QByteArray("importante"));
}

// A FIFO planted at the error file's name held the window for good, waiting
// for someone to read it: it is refused at once, in Portuguese.
TEST_F(ColetorArquivo, OArquivoDeErrosNaoEsperaPorUmFifo) {
  const QString caminho = Arquivo("555;1\r\n");
  const QByteArray erros = QFile::encodeName(caminho + "_erros.txt");
  ASSERT_EQ(::mkfifo(erros.constData(), 0600), 0);
  QPointer<TFormImportaDadosColetorDados> f = Abre<TFormImportaDadosColetorDados>();
  Redigita(f->EditFilial, "2");
  Redigita(f->EditFileName, caminho);
  l.a.dialogos.Answer(IDOK);
  EXPECT_TRUE(SemEsperarPeloFifo(caminho + "_erros.txt", [&] { ClicaBotao(f->BitBtnImporta); }))
      << "the window waited on the FIFO";
  ASSERT_FALSE(l.a.dialogos.Boxes().empty());
  EXPECT_TRUE(l.a.dialogos.Boxes().back().text.contains("já existe um pipe nomeado (FIFO) com este nome"))
      << l.a.dialogos.Boxes().back().text.toStdString();
}

// The file chosen a FIFO (or a link to one) held the window for good: each is
// refused at once, naming what it is, nothing is posted, and the window
// imports the next file.
TEST_F(ColetorArquivo, OArquivoEscolhidoSoSeEleForUmArquivoComum) {
  const QString caminho = pasta.path() + "/coletor.txt";
  const QString canal = pasta.path() + "/canal";
  ASSERT_EQ(::mkfifo(QFile::encodeName(canal).constData(), 0600), 0);
  const struct {
    const char* caso;
    std::function<void()> planta;
    QString motivo;
  } casos[] = {
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(caminho).constData(), 0600), 0); },
       "é um pipe nomeado (FIFO), e não um arquivo comum; o programa só lê arquivos comuns"},
      {"a link to a FIFO", [&] { ASSERT_TRUE(QFile::link(canal, caminho)); },
       "é um link simbólico que leva a um pipe nomeado (FIFO) (" + canal + "), e não a um arquivo comum; o programa só "
       "lê arquivos comuns"},
  };
  QPointer<TFormImportaDadosColetorDados> f = Abre<TFormImportaDadosColetorDados>();
  Redigita(f->EditFilial, "2");
  Redigita(f->EditFileName, caminho);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    QFile::remove(caminho);
    c.planta();
    l.a.dialogos.Answer(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2.").arg(caminho, c.motivo), IDOK);
    EXPECT_TRUE(SemEsperarPelosFifos([&] { return QStringList{caminho, canal}; }, [&] { ClicaBotao(f->BitBtnImporta); }))
        << "the window waited on the FIFO";
    EXPECT_TRUE(Movimentos().isEmpty());
    EXPECT_TRUE(f->BitBtnImporta->Enabled());
  }
  QFile::remove(caminho);
  Redigita(f->EditFileName, Arquivo("1001;2\r\n"));
  l.a.dialogos.Answer("Importação Concluída!", IDOK);
  ClicaBotao(f->BitBtnImporta);
  EXPECT_EQ(Movimentos(), QStringList{"2|601|2|19"});
}

// A file far larger than any collector's was read whole (one that never
// ends, a link to /dev/zero, grew the program until it died; an 11 MB line
// held the window laying it out): it is refused before a byte is read.
TEST_F(ColetorArquivo, UmArquivoAlemDoLimiteERecusadoSemSerLido) {
  const QString caminho = Arquivo(QByteArray(11 * 1024 * 1024, '1'));
  QPointer<TFormImportaDadosColetorDados> f = Abre<TFormImportaDadosColetorDados>();
  Redigita(f->EditFilial, "2");
  Redigita(f->EditFileName, caminho);
  l.a.dialogos.Answer(QStringLiteral("Não foi possível abrir o arquivo \"%1\": o arquivo tem 11 MB, e o programa lê no "
                                     "máximo 10 MB de um arquivo destes.")
                          .arg(caminho),
                      IDOK);
  ClicaBotao(f->BitBtnImporta);
  EXPECT_TRUE(Movimentos().isEmpty());
  EXPECT_FALSE(QFile::exists(caminho + "_erros.txt"));
  EXPECT_TRUE(f->BitBtnImporta->Enabled());
}

// Typed and clicked: a branch that is not registered imports nothing, and an
// import without errors shows no errors' heading.
TEST_F(ColetorArquivo, AnImportWithoutErrorsShowsNoErrorsHeading) {
  const QString caminho = Arquivo("1001;2\r\n1002;1\r\n");
  QPointer<TFormImportaDadosColetorDados> f = Abre<TFormImportaDadosColetorDados>();
  Redigita(f->EditFileName, caminho);
  Redigita(f->EditFilial, "100");
  l.a.dialogos.Answer("Filial não cadastrada!", IDOK);
  ClicaBotao(f->BitBtnImporta);
  EXPECT_TRUE(Movimentos().isEmpty());

  Redigita(f->EditFilial, "2");
  l.a.dialogos.Answer("Importação Concluída!", IDOK);
  ClicaBotao(f->BitBtnImporta);
  EXPECT_EQ(Movimentos(), (QStringList{"2|601|2|19", "2|602|1|19"}));
  EXPECT_EQ(f->Label2->Text(), "2 Itens Importados sem Erro.");
  EXPECT_EQ(f->Label4->Text(), "") << "no \"0 Erros:\"";
  f->Close();
}

}  // namespace
