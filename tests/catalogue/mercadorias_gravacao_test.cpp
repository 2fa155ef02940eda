// The goods register when a goods record is posted or deleted: the checks
// and their messages, the codes' stored form, the supervised cost change with
// its history, the full deletion (all or nothing); and the goods fields'
// lookups, the barcode copy and the cost price's entry.
#include "login_fixture.h"
#include "SqlTeste.h"
#include "catalogue/UnitMercadorias.h"
#include "ibx/IBX.h"
#include "jvcl/JvDBControls.h"
#include "jvcl/JvDBLookup.h"
#include "jvcl/JvDBSearchEdit.h"
#include "shared/ServicoEtiquetas.h"
#include "shell/MenuFormularios.h"
#include "shell/UnitValidaSupervisor.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBNavigator.h"
#include "vcl/StdCtrls.h"
#include "Interacao.h"
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPointer>

namespace {

// The stored CEST always has 9 characters and the NCM 8. Blanks become zeros and short input is
// padded on the right: "1 .3  .  " gives "10.300.00", while "12.34" is padded without the mask,
// giving "12.340000". Longer input is cut: "610910001" gives "61091000".
TEST(CodigosMercadoria, CestAndNcmInTheirStoredForm) {
  struct Caso {
    const char *digitado, *esperado;
  } cests[] = {
      {"", "00.000.00"},          {"         ", "00.000.00"}, {"  .   .  ", "00.000.00"},
      {"12.345.67", "12.345.67"}, {"12.345.6 ", "12.345.60"}, {"1 .3  .  ", "10.300.00"},
      {"12.34", "12.340000"},     {"12.345.6789", "12.345.67"},
  };
  for (const Caso& c : cests) EXPECT_EQ(NormalizaCest(c.digitado), c.esperado) << "CEST [" << c.digitado << "]";
  Caso ncms[] = {{"", "00000000"}, {"        ", "00000000"}, {"6109 0  ", "61090000"}, {"6109", "61090000"},
                 {"61091000", "61091000"}, {"610910001", "61091000"}};
  for (const Caso& c : ncms) EXPECT_EQ(NormalizaNcm(c.digitado), c.esperado) << "NCM [" << c.digitado << "]";
}

// The description is checked before the reference. The CEST rule comes before the NCM rule, "F "
// counts as F, and "00.000.00" counts as no CEST; with a valid CEST under F, a zero NCM still
// fails.
TEST(ChecagemMercadoria, TextsThenFiscalRulesInTheirOrder) {
  EXPECT_EQ(ErroMercadoria(" CAMISA", " AB"), QStringLiteral("A descrição não pode começar por espaço"));
  EXPECT_EQ(ErroMercadoria("CAMISA", " AB"), QStringLiteral("A referência não pode começar por espaço"));
  EXPECT_EQ(ErroMercadoria("CAMISA  AZUL", "AB 1"), QString());
  EXPECT_EQ(ErroMercadoria("", ""), QString()) << "left to the database";
  struct Caso {
    const char *codtri, *cest, *ncm, *erro;
  } casos[] = {
      {"F ", "00.000.00", "61091000", "O código é CEST obrigatório quando o Cód. Tributação = F!"},
      {"T", "12.345.67", "61091000", "O código é CEST só pode ser informado quando o Cód. Tributação = F!"},
      {"F", "12.345.67", "00000000", "O código NCM é obrigatório!"},
      {"T", "00.000.00", "00000000", "O código NCM é obrigatório!"},
      {"F", "12.345.67", "61091000", ""},
      {"T", "00.000.00", "61091000", ""},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(ErroFiscalMercadoria(c.codtri, c.cest, c.ncm), QString::fromUtf8(c.erro)) << c.codtri << "|" << c.cest;
}

// SetUp seeds supervisor CHEFE, goods 9001 with two items, stock, limits, cost history and a file,
// plus goods 9002 with one item. A PEDCOM file under key 9001 belongs to another owner. The
// register is then opened through the menu's factory.
class GravacaoMercadorias : public ::testing::Test {
protected:
  void SetUp() override {
    l.Sql(SqlUsuario(QStringLiteral("CHEFE"), QStringLiteral("XYZ9"), QStringLiteral("supervisor = 'S'")));
    l.Sql(QStringLiteral(
        "insert into GREST (CODIGO, DESCRI, TIPETI) values (71, 'CAMISAS', 3);"
        "insert into MARCAS (CODIGO, DESCRI) values (72, 'MARCA X');"
        "insert into MARCAS (CODIGO, DESCRI) values (73, 'MARCA Y');"
        "insert into COLECOES (CODIGO, DESCRI) values (74, 'VERAO');"
        "insert into TABNCMIBPT (CODIGO, DESCRI) values ('61091000', 'CAMISETAS');"
        "insert into MERCAD (CODMER, DESCRI, GRUPO, MARCA, REFER, TABTAM, UNID, CODTRI, CODNCM, CEST, PRECUS, PREVEN) "
        "values (9001, 'CAMISA AZUL', 71, 72, 'AB', 1, 'UN', 'T', '61091000', '00.000.00', 50, 100);"
        "insert into MERCAD (CODMER, DESCRI, GRUPO, MARCA, REFER, TABTAM, UNID, CODTRI, PRECUS, PREVEN) "
        "values (9002, 'CAMISA VERDE', 1, 73, 'CD', 1, 'UN', 'T', 10, 20);"
        "insert into ITENS (CODITE, CODMER, COMPLE, TAM, CODBAR) values (90011, 9001, 'AZUL', 'P', 7890000000011);"
        "insert into ITENS (CODITE, CODMER, COMPLE, TAM, CODBAR) values (90012, 9001, 'AZUL', 'M', 7890000000028);"
        "insert into ITENS (CODITE, CODMER, COMPLE, TAM, CODBAR) values (90021, 9002, '', 'U', 7890000000035);"
        "insert into MOVEST (CODITE, FILIAL, QTDE, TIPMOV, DATA) values (90011, 1, 5, 11, current_date);"
        "insert into MOVEST (CODITE, FILIAL, QTDE, TIPMOV, DATA) values (90021, 1, 2, 11, current_date);"
        "insert into ESTMIN (CODITE, LOJA, ESTMIN, ESTMAX) values (90012, 1, 1, 9);"
        "insert into HISPRECUS (NRSEQ, CODMER, DATA, DIGITA, PRECUS) values (-1, 9001, current_date, 'ANA', 40);"
        "insert into DOCUMENTOS (GRUPO_DOC, CHAVE_DOC, NOME_ARQ, TIPO_ARQ) values ('MERCAD', '9001', 'foto', 'JPG');"
        "insert into DOCUMENTOS (GRUPO_DOC, CHAVE_DOC, NOME_ARQ, TIPO_ARQ) values ('MERCAD', '9002', 'foto', 'JPG');"
        "insert into DOCUMENTOS (GRUPO_DOC, CHAVE_DOC, NOME_ARQ, TIPO_ARQ) values ('PEDCOM', '9001', 'pedido', 'PDF')"));
    // By default no supervisor is needed for cost changes, the cost history is kept and full
    // deletion is allowed. The parameters are reloaded before the form opens.
    Parametros("NAO", "SIM", "SIM");
    FormBib->Sigla = QStringLiteral("MARIA");
    l.RecarregaParametros();
    const TFabricaFormulario fabrica = FabricaDoMenu(QStringLiteral("Mercadorias"), QStringLiteral("TFormMercadorias"));
    ASSERT_TRUE(fabrica);
    m = dynamic_cast<TFormMercadorias*>(fabrica(Application));
    ASSERT_TRUE(m);
    ShowAndActivate(m);
  }
  void TearDown() override {
    // m is a QPointer, so this delete receives null if the form is already gone.
    delete m.data();
    LiberaFormularios();
  }

  void Parametros(const char* supervisor, const char* historico, const char* exclusao) {
    l.Parametro(QStringLiteral("SENHA SUPERVISOR NA ALTERACAO PRECO CUSTO"), QLatin1String(supervisor));
    l.Parametro(QStringLiteral("HISTORICO DE PRECOS DE CUSTO"), QLatin1String(historico));
    l.Parametro(QStringLiteral("PERMITE EXCLUSAO MERCADORIA"), QLatin1String(exclusao));
  }
  // Lists one goods record by its internal item code.
  void Procura(const char* codite) {
    Redigita(m->EditCodItePesq, QLatin1String(codite));
    ClicaBotao(m->BitBtnPesquisa);
    ASSERT_FALSE(m->IBDataSetMercad->IsEmpty());
  }
  TField* Campo(const char* nome) { return m->IBDataSetMercad->FieldByName(QLatin1String(nome)); }
  // The supervisor signs (or cancels) the next authorisation; its text is kept.
  void Supervisor(bool assina) {
    // The handler serves the next TFormValidaSupervisor. Its LabelMens text is kept in operacao
    // before it signs or cancels.
    l.a.dialogos.OnModal(QStringLiteral("TFormValidaSupervisor"), [this, assina](TForm& form) {
      auto& v = static_cast<TFormValidaSupervisor&>(form);
      operacao = v.LabelMens->Text();
      if (assina) Digita(v, QStringLiteral("CHEFE"), QStringLiteral("XYZ9"));
      else ClicaBotao(v.BitBtnCancelar);
    });
  }
  // Reads through a connection of its own, so the tests see the database rather than the form's
  // dataset.
  QString Valor(const QString& sql) { return SqlTeste(l.a.Banco().Connect()).Valor(sql); }
  QStringList Caixas() const { return l.a.dialogos.Texts(); }

  AmbienteLogin l;
  QPointer<TFormMercadorias> m;
  QString operacao;
};

// Each check refuses the post with its message and leaves the record in edit
// with what was typed, CEST and NCM already in their stored form.
TEST_F(GravacaoMercadorias, EachCheckBeforePostIsRefusedWithItsMessage) {
  Procura("90011");
  struct Caso {
    const char *campo, *valor, *codtri, *erro;
  } casos[] = {
      {"DESCRI", " CAMISA", "T", "A descrição não pode começar por espaço"},
      {"REFER", " AB", "T", "A referência não pode começar por espaço"},
      {"CEST", "", "F", "O código é CEST obrigatório quando o Cód. Tributação = F!"},
      {"CEST", "12.345.67", "T", "O código é CEST só pode ser informado quando o Cód. Tributação = F!"},
      {"CODNCM", "", "T", "O código NCM é obrigatório!"},
  };
  // CODTRI is set before the checked field because the fiscal rules depend on it. Each case
  // expects exactly one box and the record still in edit, and Cancel restores it before the next
  // case.
  for (const Caso& c : casos) {
    l.a.dialogos.Clear();
    m->IBDataSetMercad->Edit();
    Campo("CODTRI")->SetAsString(QLatin1String(c.codtri));
    Campo(c.campo)->SetAsString(QString::fromUtf8(c.valor));
    l.a.dialogos.Answer(QString::fromUtf8(c.erro), IDOK);
    EXPECT_THROW(m->IBDataSetMercad->Post(), EAbort) << c.erro;
    EXPECT_EQ(Caixas().size(), 1) << c.erro;
    EXPECT_EQ(m->IBDataSetMercad->State(), TDataSetState::dsEdit) << c.erro;
    m->IBDataSetMercad->Cancel();
  }
  m->IBDataSetMercad->Edit();
  Campo("CODTRI")->SetAsString(QStringLiteral("F"));
  Campo("CEST")->SetAsString(QStringLiteral("  .   .  "));
  l.a.dialogos.Answer(IDOK);
  EXPECT_THROW(m->IBDataSetMercad->Post(), EAbort);
  // The blank CEST was normalised to zeros first, which is why CODTRI F was refused for a missing
  // CEST.
  EXPECT_EQ(Campo("CEST")->AsString(), QStringLiteral("00.000.00")) << "normalised before the rules";
  m->IBDataSetMercad->Cancel();
  // Nothing was written; CODTRI comes back padded as "T ".
  EXPECT_EQ(Valor("select descri || '|' || refer || '|' || codtri || '|' || cest from mercad where codmer = 9001"),
            QStringLiteral("CAMISA AZUL|AB|T |00.000.00"));
}

TEST_F(GravacaoMercadorias, UnknownNcmIsAskedAndCodesAreStoredNormalised) {
  Procura("90011");
  m->IBDataSetMercad->Edit();
  Campo("CODTRI")->SetAsString(QStringLiteral("F"));
  Campo("CEST")->SetAsString(QStringLiteral("12.345.6 "));
  Campo("CODNCM")->SetAsString(QStringLiteral("6109 2  "));
  // 61090200, the normalised form of "6109 2  ", is not in TABNCMIBPT (only 61091000 is), so the
  // question is asked; No aborts and leaves the record in edit.
  l.a.dialogos.Answer(QStringLiteral("Código NCM inexistente no WIXO!\nCadastra assim mesmo?"), IDNO);
  EXPECT_THROW(m->IBDataSetMercad->Post(), EAbort);
  EXPECT_EQ(m->IBDataSetMercad->State(), TDataSetState::dsEdit);
  l.a.dialogos.Answer(IDYES);
  m->IBDataSetMercad->Post();
  EXPECT_EQ(Valor("select codtri || '|' || cest || '|' || codncm from mercad where codmer = 9001"),
            QStringLiteral("F |12.345.60|61090200"));

  // Without the fiscal integration nothing is refused, but the codes are
  // still stored in their form.
  FormBib->IntegracaoFiscal = QStringLiteral("NAO");
  m->IBDataSetMercad->Edit();
  Campo("CODTRI")->SetAsString(QStringLiteral("T"));
  Campo("CEST")->SetAsString(QStringLiteral("1"));
  Campo("CODNCM")->SetAsString(QString());
  m->IBDataSetMercad->Post();
  // "1" is padded to 9 characters without the mask, and the empty NCM becomes eight zeros.
  EXPECT_EQ(Valor("select cest || '|' || codncm from mercad where codmer = 9001"), QStringLiteral("100000000|00000000"));
  // The two boxes are the NCM question answered No and then Yes; the post without fiscal
  // integration shows none.
  EXPECT_EQ(Caixas().size(), 2);
}

// A changed cost needs the supervisor; its history row is written with it,
// and a refusal or a failing history writes neither.
TEST_F(GravacaoMercadorias, SupervisedCostChangeWritesItsHistoryWithIt) {
  Parametros("SIM", "SIM", "SIM");
  Procura("90011");
  const QString historico = QStringLiteral("select count(*) from hisprecus where codmer = 9001");

  m->IBDataSetMercad->Edit();
  Campo("PRECUS")->SetAsFloat(62.5);
  Supervisor(false);
  EXPECT_THROW(m->IBDataSetMercad->Post(), EAbort);
  // The text carries the reference, the brand code, and the old and new cost in reais with a
  // decimal comma.
  EXPECT_EQ(operacao, QStringLiteral("Alteração Pr.Custo Ref.AB Marca 72 de R$ 50,00 para 62,50"));
  EXPECT_EQ(m->IBDataSetMercad->State(), TDataSetState::dsEdit);
  // The single history row is the seeded one.
  EXPECT_EQ(Valor(historico), "1");
  EXPECT_EQ(Valor("select precus from mercad where codmer = 9001"), "50");

  // The history cannot be written: the cost stays as it was, the record
  // goes back into edit with the typed cost, and the failure is shown.
  l.a.dialogos.Clear();
  l.Sql(QStringLiteral("create exception TESTE_HISTORICO 'historico fora do ar'"));
  // The trigger refuses only a history row with cost 61, so the failure happens while the cost
  // change itself is being saved.
  l.a.Sql({QStringLiteral("create trigger TESTE_HISPRECUS for HISPRECUS before insert as begin "
                       "if (new.PRECUS = 61) then exception TESTE_HISTORICO; end")});
  Campo("PRECUS")->SetAsFloat(61);
  Supervisor(true);
  l.a.dialogos.Answer(IDOK);
  EXPECT_THROW(m->IBDataSetMercad->Post(), EAbort);
  ASSERT_EQ(Caixas().size(), 1);
  EXPECT_TRUE(Caixas()[0].contains("historico fora do ar")) << Caixas()[0].toStdString();
  EXPECT_EQ(m->IBDataSetMercad->State(), TDataSetState::dsEdit);
  EXPECT_EQ(Campo("PRECUS")->AsFloat(), 61);
  // The goods' cost is still 50, so the refused history row also kept the cost change from being
  // stored.
  EXPECT_EQ(Valor("select precus from mercad where codmer = 9001"), "50");
  EXPECT_EQ(Valor(historico), "1");

  Campo("PRECUS")->SetAsFloat(62.5);
  Supervisor(true);
  m->IBDataSetMercad->Post();
  EXPECT_EQ(operacao, QStringLiteral("Alteração Pr.Custo Ref.AB Marca 72 de R$ 50,00 para 62,50"));
  EXPECT_EQ(Valor("select precus from mercad where codmer = 9001"), "62.5");
  // The history row records FormBib->Sigla as the one who typed it, and the current date.
  EXPECT_EQ(Valor("select count(*) from hisprecus where codmer = 9001 and precus = 62.5 and digita = 'MARIA' "
                  "and data = current_date"),
            "1");

  // The same cost again, another field changed, a new goods: no signature.
  m->IBDataSetMercad->Edit();
  Campo("DESCRI")->SetAsString(QStringLiteral("CAMISA AZUL ROYAL"));
  m->IBDataSetMercad->Post();
  m->IBDataSetMercad->Append();
  for (auto [c, v] : {std::pair{"DESCRI", "BONE"}, {"GRUPO", "71"}, {"MARCA", "72"}, {"REFER", "EF"}, {"TABTAM", "1"},
                      {"UNID", "UN"}, {"CODTRI", "T"}, {"CODNCM", "61091000"}, {"PRECUS", "9"}})
    Campo(c)->SetAsString(QLatin1String(v));
  m->IBDataSetMercad->Post();
  // dialogos.Clear above emptied the log, so the count covers only the failed and the saved
  // signatures; the description change and the new goods asked for none.
  EXPECT_EQ(l.a.dialogos.ModalForms().size(), 2) << "the failed and the saved change";
  // The seeded row and the 62,50 row: the new goods with cost 9 wrote no history.
  EXPECT_EQ(Valor("select count(*) from hisprecus"), "2");
}

// Everything of the goods goes in one transaction: a failure in the middle
// leaves it all; other goods and other owners' files are never touched.
TEST_F(GravacaoMercadorias, FullDeletionRemovesEverythingOrNothing) {
  Procura("90011");
  const QString resto = QStringLiteral(
      "select (select count(*) from mercad where codmer = 9001) || '|' || "
      "(select count(*) from itens where codmer = 9001) || '|' || "
      "(select count(*) from qtest where codite in (90011, 90012)) || '|' || "
      "(select count(*) from movest where codite in (90011, 90012)) || '|' || "
      "(select count(*) from estmin where codite = 90012) || '|' || "
      "(select count(*) from hisprecus where codmer = 9001) || '|' || "
      "(select count(*) from documentos where grupo_doc = 'MERCAD' and chave_doc = '9001') from rdb$database");
  // The seven counts are goods, items, stock rows, movements, limits, cost history and MERCAD
  // files.
  ASSERT_EQ(Valor(resto), "1|2|1|1|1|1|1");
  const QString confirma = QStringLiteral(
      "TODOS ITENS, MOVIMENTOS E SALDOS DE ESTOQUE DA MERCADORIA SELECIONADA SERÃO ELIMINADOS DEFINITIVAMENTE!!!\n\n"
      "ESTA OPERAÇÃO É IRREVERSÍVEL!!!\n\nCONFIRMA EXCLUSÃO?");

  l.a.dialogos.Answer(confirma, IDNO);
  // Answering No to the confirmation aborts before the supervisor is asked.
  EXPECT_THROW(m->IBDataSetMercad->Delete(), EAbort);
  l.a.dialogos.Answer(confirma, IDYES);
  Supervisor(false);
  EXPECT_THROW(m->IBDataSetMercad->Delete(), EAbort);
  EXPECT_EQ(operacao, QStringLiteral("Exclusão da Mercadoria Ref.AB Marca 72"));
  EXPECT_EQ(Valor(resto), "1|2|1|1|1|1|1");

  // The stock rows refuse to go, after the files and movements went.
  l.Sql(QStringLiteral("create exception TESTE_ESTOQUE 'estoque travado'"));
  // The trigger refuses deleting the stock row with ESTATU 5, which belongs to item 90011 (it is
  // set to 4 below).
  l.a.Sql({QStringLiteral("create trigger TESTE_QTEST for QTEST before delete as begin "
                       "if (old.ESTATU = 5) then exception TESTE_ESTOQUE; end")});
  l.a.dialogos.Answer(confirma, IDYES);
  Supervisor(true);
  QString erro;
  try {
    m->IBDataSetMercad->Delete();
  } catch (const Exception& e) {
    erro = e.Message;
  }
  EXPECT_TRUE(erro.contains("estoque travado")) << erro.toStdString();
  // Every count is unchanged, so the files and movements deleted before the stock rows were put
  // back as well.
  EXPECT_EQ(Valor(resto), "1|2|1|1|1|1|1");
  EXPECT_EQ(m->IBDataSetMercad->FieldByName("CODMER")->AsInteger(), 9001) << "still listed";

  l.Sql(QStringLiteral("update qtest set estatu = 4 where codite = 90011"));
  l.a.dialogos.Answer(confirma, IDYES);
  Supervisor(true);
  m->IBDataSetMercad->Delete();
  EXPECT_EQ(Valor(resto), "0|0|0|0|0|0|0");
  // The remaining files are 9002's MERCAD file and the PEDCOM file with key 9001.
  EXPECT_EQ(Valor("select count(*) from documentos"), "2") << "other goods' and other owners' files stay";
  EXPECT_EQ(Valor("select count(*) from itens where codmer = 9002"), "1");
}

// Without the full deletion only goods without items may go (the row alone).
TEST_F(GravacaoMercadorias, PlainDeletionLeavesNoItemWithoutItsGoods) {
  // Full deletion is off; 9002 still has item 90021, so the deletion is refused with a message.
  Parametros("NAO", "SIM", "NAO");
  Procura("90021");
  l.a.dialogos.Answer(QStringLiteral("Esta mercadoria possui itens cadastrados e não pode ser excluída!"), IDOK);
  EXPECT_THROW(m->IBDataSetMercad->Delete(), EAbort);
  EXPECT_EQ(Valor("select count(*) from mercad where codmer = 9002"), "1");

  // Once its stock, movements and item are gone, the goods row alone can be deleted.
  l.Sql(QStringLiteral("delete from qtest where codite = 90021; delete from movest where codite = 90021; "
                       "delete from itens where codite = 90021"));
  m->IBDataSetMercad->Delete();
  EXPECT_EQ(Valor("select count(*) from mercad where codmer = 9002"), "0");
  EXPECT_TRUE(l.a.dialogos.ModalForms().isEmpty()) << "no supervisor for the plain deletion";
}

// A new goods record has no item list until it is posted; then its code
// comes from the generator and items can be added. A new reference that the
// database refuses leaves the record as it was, with the database's message.
TEST_F(GravacaoMercadorias, NewGoodsGetsItsItemsAfterPostAndAFailedReferenceChangesNothing) {
  Procura("90011");
  m->IBDataSetMercad->Append();
  // Before the post the new goods has no code, and its item list stays closed.
  EXPECT_FALSE(m->Itens->IBDataSetItens->Active());
  for (auto [c, v] : {std::pair{"DESCRI", "BONE"}, {"GRUPO", "71"}, {"MARCA", "72"}, {"REFER", "EF"}, {"TABTAM", "1"},
                      {"UNID", "UN"}, {"CODTRI", "T"}, {"CODNCM", "61091000"}})
    Campo(c)->SetAsString(QLatin1String(v));
  m->IBDataSetMercad->Post();
  const QString codmer = Campo("CODMER")->AsString();
  // gen_id with increment 0 reads the generator's current value without advancing it, so CODMER is
  // the value last generated.
  EXPECT_EQ(codmer, Valor("select gen_id(GEN_MERCAD_ID, 0) from rdb$database"));
  ASSERT_TRUE(m->Itens->IBDataSetItens->Active());
  EXPECT_TRUE(m->Itens->IBDataSetItens->IsEmpty());
  m->Itens->IBDataSetItens->Append();
  m->Itens->IBDataSetItens->FieldByName("TAM")->SetAsString(QStringLiteral("U"));
  m->Itens->IBDataSetItens->FieldByName("CODBAR")->SetAsInteger(0);
  m->Itens->IBDataSetItens->Post();
  EXPECT_EQ(Valor(QStringLiteral("select tam from itens where codmer = %1").arg(codmer)), "U");

  // The trigger refuses every brand update, and generating a reference updates the brand row.
  l.a.Sql({QStringLiteral("create exception TESTE_REFER 'referencias bloqueadas'"),
           QStringLiteral("create trigger TESTE_MARCAS for MARCAS before update as begin exception TESTE_REFER; end")});
  l.a.dialogos.Answer(IDOK);
  ClicaBotao(m->BitBtnGeraRefer);
  ASSERT_EQ(Caixas().size(), 1);
  EXPECT_TRUE(Caixas()[0].contains("referencias bloqueadas")) << Caixas()[0].toStdString();
  EXPECT_EQ(m->IBDataSetMercad->State(), TDataSetState::dsBrowse);
  EXPECT_EQ(Campo("REFER")->AsString(), QStringLiteral("EF"));
  // The record stays in browse with reference EF, and the auxiliary transaction is not left open.
  EXPECT_FALSE(m->IBTransactionAux->InTransaction());
}

TEST_F(GravacaoMercadorias, LookupCombosSetTheCodesAndFollowTheGoods) {
  Procura("90011");
  EXPECT_EQ(m->ComboMarca->Text(), QStringLiteral("MARCA X"));
  EXPECT_EQ(m->ComboGrupo->Text(), QStringLiteral("CAMISAS"));
  EXPECT_EQ(m->IBQueryMarcas->FieldByName("DESCRI")->AsString().trimmed(), QStringLiteral("MARCA X"));
  // The lists sit on the goods' brand and group rows; group 71 has label type 3.
  EXPECT_EQ(m->IBQueryGrEst->FieldByName("TIPETI")->AsInteger(), 3);

  struct Caso {
    TJvDBLookupCombo* combo;
    const char *texto, *campo, *codigo;
  } casos[] = {{m->ComboMarca, "MARCA Y", "MARCA", "73"},
               {m->ComboGrupo, "CAMISAS", "GRUPO", "71"},
               {m->ComboColecao, "VERAO", "COLECAO", "74"}};
  // Choosing a name in each combo writes that row's code into the goods field.
  for (const Caso& c : casos) {
    MostraAbaDe(c.combo);
    EscolheNaLista(c.combo, QLatin1String(c.texto));
    EXPECT_EQ(Campo(c.campo)->AsString(), QLatin1String(c.codigo)) << c.campo;
  }
  EXPECT_EQ(m->EditMarca->Text(), QStringLiteral("73"));
  EXPECT_EQ(m->IBQueryMarcas->FieldByName("CODIGO")->AsInteger(), 73) << "the brand shown is the list's row";
  m->IBDataSetMercad->Post();
  EXPECT_EQ(Valor("select marca || '|' || grupo || '|' || colecao from mercad where codmer = 9001"),
            QStringLiteral("73|71|74"));

  // Typing a code shows its name; another goods moves the lists.
  m->IBDataSetMercad->Edit();
  Campo("MARCA")->SetAsInteger(72);
  EXPECT_EQ(m->ComboMarca->Text(), QStringLiteral("MARCA X"));
  m->IBDataSetMercad->Cancel();
  Procura("90021");
  EXPECT_EQ(m->IBQueryMarcas->FieldByName("CODIGO")->AsInteger(), 73);
  EXPECT_EQ(m->IBQueryGrEst->FieldByName("CODIGO")->AsInteger(), 1);
  // Tag is 1 only while the list is open, so Enter picks in the list instead of moving on.
  m->ComboMarca->OnDropDown(m->ComboMarca);
  EXPECT_EQ(m->ComboMarca->Tag, 1) << "Enter picks in the open list";
  m->ComboMarca->OnCloseUp(m->ComboMarca);
  EXPECT_EQ(m->ComboMarca->Tag, 0);
}

TEST_F(GravacaoMercadorias, ClickIntoTheCostPriceLandsAsEnterDoesAndTheBarcodeIsCopied) {
  Procura("90012");
  MostraAbaDe(m->EditPreCus);
  Clica(m->EditPreCus);
  Application->ProcessMessages();
  EXPECT_EQ(QApplication::focusWidget(), m->EditPreCus);
  // A click lands the same way as Enter: focus in the edit with its whole text selected.
  EXPECT_EQ(m->EditPreCus->selectedText(), m->EditPreCus->text()) << "all selected, as entered with Enter";
  EXPECT_FALSE(m->EditPreCus->text().isEmpty());
  Clica(m->EditPreVen);
  Clica(m->EditPreCus);
  Application->ProcessMessages();
  EXPECT_EQ(QApplication::focusWidget(), m->EditPreCus) << "the trick works every time";

  QApplication::clipboard()->clear();
  // The barcode copied is that of item 90012, the one listed.
  ClicaBotao(m->Itens->BitBtnCopiaCPF);
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("7890000000028"));
}

// The office's whole round through the window: a new goods typed in and saved
// with the navigator, an item added with its barcode from the database, the
// goods found again by reference, its price changed, a price tag asked for,
// and the goods deleted with everything of it.
TEST_F(GravacaoMercadorias, NewGoodsCreatedFoundChangedLabelledAndDeletedFromTheWindow) {
  const TServicoEtiquetas anterior = ServicoEtiquetas();
  QStringList etiquetas;
  // The engine is replaced for this test only, to record description, complement, reference, size,
  // barcode and sale price; it is restored at the end.
  ServicoEtiquetas().ImprimeEtiquetaMercadoria = [&](const QString& descricao, const QString&, const QString& comple,
                                                     const QString& refer, const QString& tam, const QString& codbar,
                                                     Currency venda, int, int, Currency) {
    etiquetas << QStringList{descricao, comple, refer.trimmed(), tam.trimmed(), codbar, CurrToStr(venda)}.join('|');
    return true;
  };
  ServicoEtiquetas().EnviaEtiquetasArgox = [] {};

  // The register opens with nothing listed: the search comes first, here
  // finding nothing under the new reference.
  EXPECT_FALSE(m->DBNavigator1->Button(nbInsert)->isEnabled());
  Redigita(m->EditReferPesq, QStringLiteral("BC1"));
  ClicaBotao(m->BitBtnPesquisa);
  ClicaNavegador(m->DBNavigator1, nbInsert);
  for (auto [campo, texto] : {std::pair<QWidget*, const char*>{m->EditGrupo, "71"}, {m->EditMarca, "72"},
                              {m->EditDescri, "BERMUDA CARGO"}, {m->EditTabTam, "1"}, {m->EditRefer, "BC1"},
                              {m->EditUnid, "UN"}, {m->EditCodTri, "T"}, {m->EditPreVen, "49,90"}})
    Redigita(campo, QLatin1String(texto));
  // The NCM edit is on another tab, which has to be shown before typing.
  m->PageControl1->setCurrentWidget(m->TabInfAdicionais);
  Redigita(m->EditCodNcm, QStringLiteral("61091000"));
  ClicaNavegador(m->DBNavigator1, nbPost);
  ASSERT_EQ(m->IBDataSetMercad->State(), TDataSetState::dsBrowse) << Caixas().join('/').toStdString();
  const QString codmer = Campo("CODMER")->AsString();
  // "49,90" is stored as 49.90, and USUCAD is FormBib->Sigla.
  EXPECT_EQ(Valor("select descri || '|' || marca || '|' || refer || '|' || preven || '|' || codncm || '|' || usucad "
                  "from mercad where codmer = " + codmer),
            QStringLiteral("BERMUDA CARGO|72|BC1|49.90|61091000|MARIA"));

  ClicaNavegador(m->Itens->DBNavigator2, nbInsert);
  Redigita(m->Itens->EditComple, QStringLiteral("caqui"));
  Redigita(m->Itens->EditTam, QStringLiteral("m"));
  // The barcode is generated from the database and must not stay 0; the complement and size come
  // back in upper case.
  ClicaBotao(m->Itens->BitBtnGeraCodBar);
  ClicaNavegador(m->Itens->DBNavigator2, nbPost);
  const QString codbar = Valor("select codbar from itens where codmer = " + codmer);
  EXPECT_NE(codbar, QStringLiteral("0"));
  EXPECT_EQ(Valor("select comple || '|' || tam from itens where codmer = " + codmer), QStringLiteral("CAQUI|M"));

  // Found again among other goods, by its reference.
  Redigita(m->EditReferPesq, QString());
  // Another goods record is listed first, so finding BC1 again has to move the form away from
  // 9002.
  Procura("90021");
  Redigita(m->EditCodItePesq, QString());
  Redigita(m->EditReferPesq, QStringLiteral("BC1"));
  ClicaBotao(m->BitBtnPesquisa);
  ASSERT_EQ(Campo("CODMER")->AsString(), codmer);
  EXPECT_EQ(m->Itens->IBDataSetItens->FieldByName("CODBAR")->AsString(), codbar);

  ClicaNavegador(m->DBNavigator1, nbEdit);
  MostraAbaDe(m->EditPreVen);
  Redigita(m->EditPreVen, QStringLiteral("59,90"));
  ClicaNavegador(m->DBNavigator1, nbPost);
  // The edit stores the new price and records Sigla in USUALT.
  EXPECT_EQ(Valor("select preven || '|' || usualt from mercad where codmer = " + codmer), QStringLiteral("59.90|MARIA"));

  Redigita(m->Itens->EditEtiquetas, QStringLiteral("2"));
  ClicaBotao(m->Itens->BitBtnEtiqAvulsa);
  EXPECT_EQ(etiquetas, QStringList(2, QStringLiteral("BERMUDA CARGO|CAQUI|BC1|M|") + codbar + QStringLiteral("|59,9")));

  // The navigator's delete asks its own question first, then the full-deletion confirmation, and
  // then the supervisor.
  l.a.dialogos.Answer(QStringLiteral("Excluir registro?"), IDOK);
  l.a.dialogos.Answer(QStringLiteral(
      "TODOS ITENS, MOVIMENTOS E SALDOS DE ESTOQUE DA MERCADORIA SELECIONADA SERÃO ELIMINADOS DEFINITIVAMENTE!!!\n\n"
      "ESTA OPERAÇÃO É IRREVERSÍVEL!!!\n\nCONFIRMA EXCLUSÃO?"), IDYES);
  Supervisor(true);
  ClicaNavegador(m->DBNavigator1, nbDelete);
  EXPECT_EQ(Valor("select (select count(*) from mercad where codmer = " + codmer +
                  ") || '|' || (select count(*) from itens where codmer = " + codmer + ") from rdb$database"),
            QStringLiteral("0|0"));
  ServicoEtiquetas() = anterior;
}

}  // namespace
