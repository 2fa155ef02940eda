// The goods listing (rows of each filter, and its page byte for byte) and
// the maintenance grid (filters, title-click sort, row count), on a small
// goods register.
#include "PaginaEsperada.h"
#include "catalogue/UnitListagemMercadorias.h"
#include "catalogue/UnitListagemNcm.h"
#include "catalogue/UnitManutMercadorias.h"
#include "fixture_mercadorias.h"
#include "ibx/IBX.h"
#include "jvcl/JvDBSearchEdit.h"
#include "os/Paths.h"
#include "shared/FiltrosRelatorio.h"
#include "vcl/DBGrids.h"
#include "Interacao.h"
#include <QFile>

using namespace mercadorias;

namespace {

class ListagemMercadorias : public ::testing::Test {
protected:
  void SetUp() override {
    PreencheCadastro(l);
    FormBib->ComandoVisualHtml = QStringLiteral("B");
  }
  void TearDown() override { LiberaFormularios(); }

  // The rows of a filter, collected as the query hands them over.
  static std::vector<TLinhaListagemMercadorias> Linhas(const TFiltroListagemMercadorias& f) {
    std::vector<TLinhaListagemMercadorias> r;
    ConsultaListagemMercadorias(DataModule1->IBDatabase1, f, [&r](const TLinhaListagemMercadorias& l) { r.push_back(l); });
    return r;
  }
  // The barcodes listed for a filter.
  QStringList Codigos(const TFiltroListagemMercadorias& f) {
    QStringList r;
    for (const auto& linha : Linhas(f)) r << linha.CodBarras;
    return r;
  }
  QString Pagina() const { return l.ProgramDir() + QStringLiteral("/html/ListagemMercadorias.htm"); }

  AmbienteLogin l;
  ScriptedDialogs dialogos;
};

TEST_F(ListagemMercadorias, EachFilterNarrowsTheItems) {
  struct Caso {
    const char* nome;
    TFiltroListagemMercadorias filtro;
    QStringList codigos;
  };
  const Caso casos[] = {
      {"none: every item with a barcode", {}, {"1001", "1002", "2001", "3001", "4001"}},
      {"department (through the group's sector)", {.Departamento = "1"}, {"1001", "1002", "2001"}},
      {"sector", {.Setor = "20"}, {"3001"}},
      {"group", {.Grupo = "100"}, {"1001", "1002", "2001"}},
      {"brand", {.Marca = "7"}, {"2001", "4001"}},
      {"collection", {.Colecao = "3"}, {"1001", "1002", "3001"}},
      {"description, any case", {.Descricao = "camisa"}, {"1001", "1002", "2001"}},
      {"description's trailing blank is part of it", {.Descricao = "CAMISA "}, {"1001", "1002", "2001"}},
      {"description's trailing blank is part of it", {.Descricao = "POLO "}, {}},
      {"a quote is only text", {.Descricao = "A'B"}, {}},
      {"one reference", {.Referencia = "200"}, {"2001"}},
      {"reference range", {.Referencia = "100", .Referencia2 = "200"}, {"1001", "1002", "2001"}},
      {"only the second reference: from the empty text", {.Referencia2 = "200"}, {"1001", "1002", "2001", "4001"}},
      {"barcode", {.CodBarras = "3001"}, {"3001"}},
      {"filters together", {.Grupo = "100", .Marca = "5"}, {"1001", "1002"}},
  };
  for (const Caso& c : casos) EXPECT_EQ(Codigos(c.filtro), c.codigos) << c.nome;
}

// What is typed is taken literally: '%' and '_' are characters like any
// other, codes are read as numbers before the statement, and a control
// character or a code that is not a number is a Portuguese sentence.
TEST_F(ListagemMercadorias, TypedTextsAreLiteralAndBadCodesAreSentences) {
  l.Sql(QStringLiteral("update MERCAD set DESCRI = 'CAMISA 100% ALGODAO' where CODMER = "
                       "(select CODMER from ITENS where CODBAR = 1001)"));
  EXPECT_EQ(Codigos({.Descricao = "%"}), (QStringList{"1001", "1002"}));  // one goods, two items
  EXPECT_EQ(Codigos({.Descricao = "100%"}), (QStringList{"1001", "1002"}));
  EXPECT_EQ(Codigos({.Descricao = "_"}), QStringList{});
  struct Recusa {
    TFiltroListagemMercadorias filtro;
    const char* mensagem;
  };
  const Recusa recusas[] = {
      {{.Grupo = "1a"}, "Grupo inválido(a): 1a"},
      {{.Marca = "7 or 1=1"}, "Marca inválido(a): 7 or 1=1"},
      {{.CodBarras = "12x"}, "Código de Barras inválido(a): 12x"},
      {{.Descricao = QStringLiteral("CAMISA") + QChar(0) + QStringLiteral("X")},
       "Descrição: o texto contém caracteres de controle."},
  };
  for (const Recusa& r : recusas) {
    try {
      Codigos(r.filtro);
      ADD_FAILURE() << r.mensagem;
    } catch (const EFiltroInvalido& e) {
      EXPECT_EQ(e.Message, QString::fromUtf8(r.mensagem));
    }
  }
}

TEST_F(ListagemMercadorias, RowsCarryTheClassificationAndExactPrices) {
  const auto linhas = Linhas({.Marca = "7"});
  ASSERT_EQ(linhas.size(), 2u);
  EXPECT_EQ(linhas[0].Grupo, "100-CAMISAS");
  EXPECT_EQ(linhas[0].Setor, "10-ROUPAS");
  EXPECT_EQ(linhas[0].Departamento, "1-FEMININO");
  EXPECT_EQ(linhas[0].Colecao, "-");  // no collection
  EXPECT_EQ(linhas[0].PrecoVenda, Currency::FromRaw(12899000));
  EXPECT_EQ(linhas[1].Setor, "-");  // a group without a sector has no sector nor department
  EXPECT_EQ(linhas[1].Departamento, "-");
}

// The page for one brand, byte for byte; leaving the barcode box normalises it.
TEST_F(ListagemMercadorias, ThePageIsTheExpectedFile) {
  FormBib->Nomfan = QString::fromUtf8("Loja & Cia São José");
  FormBib->DataSistema = QStringLiteral("05/03/24");
  auto* f = NewForm<TFormListagemMercadorias>(Application);
  ShowAndActivate(f);
  Redigita(f->EditCodBarPesq, "0004001");
  PressKey(VK_TAB);
  EXPECT_EQ(f->EditCodBarPesq->Text(), "4001");
  Redigita(f->EditCodBarPesq, QString());
  Redigita(f->EditMarcaPesq, "7");
  ClicaBotao(f->BitBtn1);
  ASSERT_EQ(l.Abertos().size(), 1u);
  EXPECT_EQ(l.Abertos()[0], Pagina());
  EXPECT_TRUE(PaginaIgualEsperada(Pagina(), "tests/catalogue/esperado/ListagemMercadorias.htm"));
  EXPECT_TRUE(f->BitBtn1->Enabled());
}

// Both listings write "ListagemMercadorias": a failed NCM listing leaves no
// file, so the goods page of an earlier run is never shown for it.
TEST_F(ListagemMercadorias, AFailedNcmListingNeverLeavesTheGoodsPage) {
  auto* f = NewForm<TFormListagemMercadorias>(Application);
  ClicaBotao(f->BitBtn1);
  ASSERT_TRUE(QFile::exists(Pagina()));
  TIBDatabase desligado;  // never connected: the NCM query fails
  auto* ncm = NewForm<TFormListagemNcm>(Application, &desligado);
  dialogos.AllowUnexpected = true;  // the database's message
  ClicaBotao(ncm->BitBtn1);
  EXPECT_FALSE(QFile::exists(Pagina()));
  EXPECT_EQ(l.Abertos().size(), 1u);
  delete ncm;
}

class ManutMercadorias : public ListagemMercadorias {
protected:
  void SetUp() override {
    ListagemMercadorias::SetUp();
    f = NewForm<TFormManutMercadorias>(Application);
  }
  // "DESCRI" of the rows in the grid's order.
  QStringList Descricoes() {
    QStringList r;
    for (f->IBDataSet1->First(); !f->IBDataSet1->Eof(); f->IBDataSet1->Next())
      r << f->IBDataSet1->FieldByName("DESCRI")->AsString().trimmed();
    f->IBDataSet1->First();
    return r;
  }
  // A click on the title of the column showing `campo`.
  void ClicaTituloDe(const QString& campo) {
    for (int i = 0, mostrada = 0; i < f->DBGrid1->Columns()->Count(); ++i) {
      TColumn* c = f->DBGrid1->Columns()->Items(i);
      if (!c->Visible()) continue;
      if (c->FieldName() == campo) return ClicaTitulo(f->DBGrid1, mostrada);
      ++mostrada;
    }
    ADD_FAILURE() << campo.toStdString();
  }
  TFormManutMercadorias* f = nullptr;
};

TEST_F(ManutMercadorias, TitleClickSortsAndTheCountFollowsTheFilters) {
  const QString pergunta = QString::fromUtf8("Deseja pesquisar todo o Cadastro de Mercadorias?\n\n(essa pesquisa pode ser um pouco demorada)");
  dialogos.Answer(pergunta, IDNO);
  ClicaBotao(f->Button1);
  EXPECT_FALSE(f->IBDataSet1->Active());

  dialogos.Answer(pergunta, IDYES);
  ClicaBotao(f->Button1);
  EXPECT_EQ(f->LabelQtdeReg->Text(), "4 Registros");

  ClicaTituloDe("PREVEN");  // no question
  EXPECT_EQ(Descricoes(), (QStringList{"BONE <AZUL>", "CAMISA POLO", "TENIS CORRIDA", "CAMISA SOCIAL"}));
  ClicaTituloDe("DESCRI");
  EXPECT_EQ(Descricoes(), (QStringList{"BONE <AZUL>", "CAMISA POLO", "CAMISA SOCIAL", "TENIS CORRIDA"}));
  EXPECT_EQ(f->IBDataSet1->FieldByName("PREVEN")->DisplayText(), "19,90");

  Redigita(f->EditDescriPesq, "camisa");
  ClicaTituloDe("PRECUS");
  EXPECT_EQ(Descricoes(), (QStringList{"CAMISA POLO", "CAMISA SOCIAL"}));
  MarcaCaixa(f->CheckBoxParteDescr, false);  // the whole description
  ClicaBotao(f->Button1);
  EXPECT_EQ(f->LabelQtdeReg->Text(), "0 Registros");
  EXPECT_TRUE(f->CampoOrdem.isEmpty());
  Redigita(f->EditDescriPesq, "camisa polo");
  ClicaBotao(f->Button1);
  EXPECT_EQ(Descricoes(), QStringList{"CAMISA POLO"});

  Redigita(f->EditDescriPesq, QString());
  MarcaCaixa(f->CheckBoxParteDescr, true);
  Redigita(f->EditMarcaPesq, "5");
  Redigita(f->EditGrupoPesq, "200");
  ClicaBotao(f->Button1);
  EXPECT_EQ(Descricoes(), QStringList{"TENIS CORRIDA"});
  EXPECT_EQ(f->LabelQtdeReg->Text(), "1 Registros");
  EXPECT_TRUE(f->Button1->Enabled());
}

}  // namespace
