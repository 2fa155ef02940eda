// The supplier register: the search by code or name, the stamps, deleting a
// supplier with its purchase-order files in one transaction, the forms it
// opens for the current supplier, and its report.
#include "fixture_compras.h"
#include "catalogue/UnitDocumentos.h"
#include "ibx/IBX.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "purchasing/UnitConpag.h"
#include "purchasing/UnitFornec.h"
#include "purchasing/UnitNFsEntrada.h"
#include "shell/MenuFormularios.h"
#include "vcl/Buttons.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/StdCtrls.h"
#include "Interacao.h"

using namespace compras;

namespace {

// Checks the supplier query against the database alone, without any window.
class FornecedoresBanco : public TesteNoBancoComum<> {
protected:
  void SetUp() override {
    TesteNoBancoComum<>::SetUp();
    PreencheCompras(*this);
    // Supplier 4 has only a CNPJ and no names, to show that the empty search leaves it out.
    Executa("insert into fornec (codigo, cnpj) values (4, '44.444.444/0001-44')");  // without names
  }
  // Collects the codes in the order in which ConsultaFornecedores calls back for each row.
  QList<int> Codigos(const TFiltroFornecedores& f) {
    QList<int> l;
    ConsultaFornecedores(Banco(), f, [&](const TLinhaFornecedor& x) { l << x.Codigo; });
    return l;
  }
};

TEST_F(FornecedoresBanco, PesquisaPorCodigoOuNome) {
  struct Caso {
    TFiltroFornecedores filtro;
    QList<int> esperados;
  };
  // Each filter is a code and a name; code 0 means that no code is given.
  const std::vector<Caso> casos = {
      {{0, ""}, {fAlfa, fBeta, fGama}},            // by corporate name; one without names is not listed
      {{0, "tec"}, {fAlfa}},                       // anywhere in the corporate name, any case
      {{0, "bEtA"}, {fBeta}},                      // or in the trade name
      {{0, "& f"}, {fGama}},
      {{0, "%"}, {}},                              // a wildcard typed is only a character
      {{2, "alfa"}, {fBeta}},                      // a code wins over a name
      {{99, ""}, {}},
  };
  for (const Caso& c : casos) EXPECT_EQ(Codigos(c.filtro), c.esperados) << c.filtro.Codigo << " " << c.filtro.Nome.toStdString();
}

class FormFornec : public FormulariosCompras {
protected:
  TFormFornec* f = nullptr;
  void SetUp() override {
    FormulariosCompras::SetUp();
    f = Abre<TFormFornec>();
  }
};

TEST_F(FormFornec, CarimbosDeCadastroEAlteracao) {
  // Three suppliers are listed on opening; supplier 4, which has no names, is not among them.
  EXPECT_EQ(f->DBGrid1->RowCountShown(), 3) << "every supplier, by corporate name";
  ClicaNavegador(f->DBNavigator1, nbInsert);
  // Insert puts the focus on the trade name, so TypeText fills it.
  EXPECT_TRUE(f->EditNomFan->hasFocus());
  TypeText("DELTA");
  Redigita(f->EditRazSoc, "Delta Aviamentos");
  ClicaNavegador(f->DBNavigator1, nbPost);
  const int codigo = f->IBDataSet1->FieldByName("CODIGO")->AsInteger();
  // The new code comes after fGama, the highest code the list shows.
  EXPECT_GT(codigo, fGama);
  EXPECT_EQ(Confirmado(QStringLiteral("select nomfan, usucad, datcad, usualt from fornec where codigo = %1").arg(codigo)),
            "DELTA|TST|15/07/24|");

  ASSERT_TRUE(f->IBDataSet1->Locate("CODIGO", fBeta));
  Redigita(f->EditFones, "3333-0000");
  ClicaNavegador(f->DBNavigator1, nbPost);
  // fBeta had no creator, so this change writes TST and the system date as its creation stamp and
  // leaves usualt empty.
  EXPECT_EQ(Confirmado("select usucad, datcad, usualt from fornec where codigo = 2"), "TST|15/07/24|")
      << "a supplier written elsewhere without its creator gets the creation stamp first";
  ASSERT_TRUE(f->IBDataSet1->Locate("CODIGO", fAlfa));
  Redigita(f->EditFones, "1111-0000");
  ClicaNavegador(f->DBNavigator1, nbPost);
  // fAlfa keeps its creator ANA, and the change stamps TST as the changer.
  EXPECT_EQ(Confirmado("select usucad, datcad, usualt, datalt from fornec where codigo = 1"), "ANA|02/01/24|TST|15/07/24");
}

TEST_F(FormFornec, NomeDigitadoDepoisDoCodigoValePelaPesquisa) {
  // A name typed after a code clears the code field, so the search is made by name.
  Redigita(f->EditPesqCodigo, "2");
  PressKey(f->EditPesqCodigo, VK_TAB);
  Redigita(f->EditPesqNome, "alfa");
  PressKey(f->EditPesqNome, VK_TAB);
  EXPECT_EQ(f->EditPesqCodigo->Text(), "");
  ClicaBotao(f->BitBtnPesquisa);
  ASSERT_EQ(f->DBGrid1->RowCountShown(), 1);
  EXPECT_EQ(f->IBDataSet1->FieldByName("CODIGO")->AsInteger(), fAlfa);
}

// Whatever the search edit takes can be searched: a supplier registered
// with a corporate name that fills its 50 characters is found by it whole
// or by a part longer than the trade name's 30, wildcard characters included.
TEST_F(FormFornec, PesquisaAceitaTudoQueOCampoAceita) {
  // The 50-character name contains '%' and '_', which the search has to treat as plain characters.
  const QString razao = QStringLiteral("CONFECCOES 100% ALGODAO_SUL E AVIAMENTOS DO BRASIL");
  ASSERT_EQ(razao.size(), 50);
  ClicaNavegador(f->DBNavigator1, nbInsert);
  TypeText("DELTA");
  Redigita(f->EditRazSoc, razao);
  ClicaNavegador(f->DBNavigator1, nbPost);
  const int codigo = f->IBDataSet1->FieldByName("CODIGO")->AsInteger();
  // The cases are the whole name, parts shorter and longer than 30 characters, a part from the
  // middle, fifty '%' signs, and the name with its last character changed.
  const struct {
    QString texto;
    int linhas;
  } casos[] = {
      {razao, 1},
      {razao.left(29), 1},
      {razao.left(31), 1},
      {razao.mid(11, 36), 1},
      {QString(50, QLatin1Char('%')), 0},
      {razao.left(49) + QLatin1Char('X'), 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto.toStdString());
    Redigita(f->EditPesqNome, c.texto);
    EXPECT_EQ(f->EditPesqNome->Text(), c.texto) << "the edit takes it whole";
    PressKey(f->EditPesqNome, VK_TAB);
    ClicaBotao(f->BitBtnPesquisa);
    ASSERT_EQ(f->DBGrid1->RowCountShown(), c.linhas);
    if (c.linhas) {
      EXPECT_EQ(f->IBDataSet1->FieldByName("CODIGO")->AsInteger(), codigo);
    }
  }
}

TEST_F(FormFornec, ExclusaoLevaOsPedidosJuntoOuNada) {
  // A trigger refuses to delete supplier 1, to show that its files are kept when the deletion
  // fails.
  l.a.Sql({"create exception E_TESTE 'fornecedor em uso'",
           "create trigger FORNEC_TESTE for FORNEC active before delete as begin if (old.codigo = 1) then exception E_TESTE; end"});
  ASSERT_TRUE(f->IBDataSet1->Locate("CODIGO", fAlfa));
  dialogos.Answer(SDeleteRecordQuestion, IDOK);
  // The database's refusal box has no text known beforehand, so unexpected boxes are allowed for
  // this step.
  dialogos.AllowUnexpected = true;  // the database's refusal
  ClicaNavegador(f->DBNavigator1, nbDelete);
  EXPECT_TRUE(dialogos.Texts().join("\n").contains("fornecedor em uso"));
  EXPECT_EQ(Confirmado("select count(*) from fornec where codigo = 1"), "1");
  // Supplier 1 has three files keyed '1' before and after the refused deletion.
  EXPECT_EQ(Confirmado("select count(*) from documentos where chave_doc = '1'"), "3") << "a refused deletion keeps the files";

  l.a.Sql({"drop trigger FORNEC_TESTE"});
  dialogos.Clear();
  dialogos.AllowUnexpected = false;
  dialogos.Answer(SDeleteRecordQuestion, IDOK);
  ASSERT_TRUE(f->IBDataSet1->Locate("CODIGO", fAlfa));
  ClicaNavegador(f->DBNavigator1, nbDelete);
  EXPECT_EQ(Confirmado("select count(*) from fornec where codigo = 1"), "0");
  // Only the MERCAD file is left; the purchase-order files, group PEDCOM, went with the supplier.
  EXPECT_EQ(Confirmado("select grupo_doc from documentos where chave_doc = '1'"), "MERCAD") << "only the purchase orders";
  EXPECT_FALSE(f->IBDataSet1->Locate("CODIGO", fAlfa));
}

TEST_F(FormFornec, AbreContasNotasEPedidosDoFornecedor) {
  ASSERT_TRUE(f->IBDataSet1->Locate("CODIGO", fAlfa));
  // Each button opens a form filtered by the current supplier's code.
  ClicaBotao(f->BitBtnContasPagar);
  auto* contas = Aberto<TFormConpag>("TFormConpag");
  ASSERT_NE(contas, nullptr);
  EXPECT_EQ(contas->EditPesqFornec->Text(), "1");
  EXPECT_EQ(contas->DBGrid1->RowCountShown(), 2) << "its open payables";

  ClicaBotao(f->BitBtnNFsEntrada);
  auto* notas = Aberto<TFormNFsEntrada>("TFormNFsEntrada");
  ASSERT_NE(notas, nullptr);
  EXPECT_EQ(notas->EditPesqFornec->Text(), "1");

  ClicaBotao(f->BitBtnPedCompra);
  auto* docs = Aberto<TFormDocumentos>("TFormDocumentos");
  ASSERT_NE(docs, nullptr);
  EXPECT_EQ(docs->Text(), "Pedidos de Compra");
  EXPECT_EQ(docs->Label1->Text(), "Fornecedor 1 - ALFA - Alfa Tecidos Ltda");
  EXPECT_EQ(docs->GrupoDoc, "PEDCOM");
  EXPECT_EQ(docs->IBDataSet1->RecordCount(), 2);

  // Code 9 matches no supplier, so no supplier is current and the orders button refuses with a
  // box.
  Redigita(f->EditPesqCodigo, "9");
  ClicaBotao(f->BitBtnPesquisa);
  dialogos.Answer("Selecione um Fornecedor Primeiro!", IDOK);
  ClicaBotao(f->BitBtnPedCompra);
}

TEST_F(FormFornec, RelatorioDeFornecedores) {
  // The report runs with the name filter "a", and the grid still lists three suppliers afterwards.
  Redigita(f->EditPesqNome, "a");
  ClicaBotao(f->BitBtnRelatorio);
  EXPECT_TRUE(PaginaIgualEsperada(Pagina("Fornecedores"), "tests/purchasing/esperado/Fornecedores.htm"));
  EXPECT_EQ(f->DBGrid1->RowCountShown(), 3);
}

}  // namespace
