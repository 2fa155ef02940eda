// Checking a transfer's packing list: the list opened, the counts stored in
// CONFTRAN (added up, refused for another branch, day or user, never two rows
// of one item), and the check report's page.
#include "PaginaEsperada.h"
#include "estoque_fixture.h"
#include "formularios_fixture.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shell/MenuFormularios.h"
#include "stock/UnitConferTransfer.h"
#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "Interacao.h"

namespace {

// List 77 was sent from branch 2 to this branch (1), list 78 from branch 1
// to branch 2; each with its send and transit rows as the transfer writes them.
class Conferencia : public FormularioEstoque {
protected:
  void SetUp() override {
    FormularioEstoque::SetUp();
    l.Sql(
        "insert into MOVEST (CODITE, FILIAL, QTDE, TIPMOV, DATA, DIGITA, NR_ROMANEIO, FILAUX, TIPROM) "
        "values (601, 2, -3, 30, '4-3-2024', 'ANA', 77, 1, 1);"
        "insert into MOVEST (CODITE, FILIAL, QTDE, TIPMOV, DATA, DIGITA, NR_ROMANEIO, FILAUX, TIPROM) "
        "values (601, 999, 3, 30, '4-3-2024', 'ANA', null, 2, 2);"
        "insert into MOVEST (CODITE, FILIAL, QTDE, TIPMOV, DATA, DIGITA, NR_ROMANEIO, FILAUX, TIPROM) "
        "values (602, 1, -1, 30, '4-3-2024', 'ANA', 78, 2, 1)");
  }
  TFormConferTransfer* AbreRomaneio(const QString& numero) {
    TFormConferTransfer* f = Abre<TFormConferTransfer>();
    Redigita(f->EditNrRomaneio, numero);
    ClicaBotao(f->BitBtn1);
    return f;
  }
  void Procura(TFormConferTransfer* f, const QString& codbar) {
    Redigita(f->EditCodBar, codbar);
    ClicaBotao(f->BitBtn2);
  }
  void Conta(TFormConferTransfer* f, const QString& codbar, const QString& qtde) {
    Procura(f, codbar);
    Redigita(f->EditQtde, qtde);
    ClicaBotao(f->BitBtnConfirmaSaida);
  }
  // Brand and reference searched, then the colour and size typed with the quantity.
  void Item(TFormConferTransfer* f, const QString& cor, const QString& tam, const QString& qtde) {
    Redigita(f->ComboComple, cor);
    Redigita(f->EditTam, tam);
    Redigita(f->EditQtde, qtde);
  }
  QList<QStringList> Contagens() {
    return Linhas("select NR_ROMANEIO, CODITE, FILREC, QTDE, DATA, DIGITA from CONFTRAN order by NR_ROMANEIO, CODITE");
  }
};

TEST_F(Conferencia, OnlyAListOfThisBranchIsOpened) {
  QPointer<TFormConferTransfer> f = Abre<TFormConferTransfer>();
  EXPECT_TRUE(f->EditNrRomaneio->Focused());
  EXPECT_FALSE(f->PanelCodBar->Visible());
  EXPECT_FALSE(f->PanelPesq->Visible()) << "the count is the session's branch's";
  const struct {
    const char* numero;
    const char* mensagem;
  } recusas[] = {
      {" ", "Informe o Nr do Romaneio de Envio!"},
      {"424242", "Romaneio Não Encontrado!"},
      {"99999999999999", "Romaneio Não Encontrado!"},  // beyond any list number, refused before any SQL
      {"78", "Romaneio não é para esta filial!"},
  };
  for (const auto& r : recusas) {
    Redigita(f->EditNrRomaneio, r.numero);
    l.a.dialogos.Answer(r.mensagem, IDOK);
    ClicaBotao(f->BitBtn1);
    EXPECT_FALSE(f->PanelCodBar->Visible()) << r.numero;
    EXPECT_EQ(f->Romaneio, 0) << r.numero;
    EXPECT_TRUE(f->EditNrRomaneio->Focused()) << r.numero;
  }
  Redigita(f->EditNrRomaneio, "77");
  ClicaBotao(f->BitBtn1);
  EXPECT_EQ(f->Romaneio, 77);
  EXPECT_TRUE(f->PanelCodBar->Visible());
  EXPECT_TRUE(f->EditCodBar->Focused());

  // Another number refused afterwards closes the list that was open.
  Redigita(f->EditNrRomaneio, "78");
  l.a.dialogos.Answer("Romaneio não é para esta filial!", IDOK);
  ClicaBotao(f->BitBtn1);
  EXPECT_EQ(f->Romaneio, 0);
  EXPECT_FALSE(f->IBDataSet1->Active());
  f->Close();
}

TEST_F(Conferencia, CountsAddUpUnderTheListOpenedAndArePrinted) {
  FormBib->Nomfan = "MODA & CIA";
  FormBib->ComandoVisualHtml = "B";
  l.Sql("update MERCAD set DESCRI = 'BLUSA <LISA>' where CODMER = 501");
  QPointer<TFormConferTransfer> f = AbreRomaneio("77");
  Procura(f, "0001001");
  EXPECT_TRUE(f->PanelCompTam->Visible());
  EXPECT_EQ(f->EditDescri->Text(), "BLUSA <LISA>");
  EXPECT_EQ(f->EditQtde->Value(), 1);
  EXPECT_TRUE(f->EditQtde->Focused());
  Redigita(f->EditQtde, "2");
  // The number field changed without "OK": the count is still list 77's.
  Redigita(f->EditNrRomaneio, "78");
  ClicaBotao(f->BitBtnConfirmaSaida);
  EXPECT_TRUE(f->EditCodBar->Focused());
  EXPECT_FALSE(f->PanelCompTam->Visible());
  Conta(f, "1001", "1,5");
  EXPECT_EQ(Contagens(), (QList<QStringList>{{"77", "601", "1", "3.5", "2024-03-05", "BIA"}}));

  // The GTIN is not a barcode here; brand and reference find the other items.
  l.a.dialogos.Answer("Código de Barras Não Encontrado!", IDOK);
  Procura(f, "7891234567895");
  Redigita(f->EditMarca, "1");
  Redigita(f->EditRefer, "B100");
  ClicaBotao(f->BitBtnConfirmaMercad);
  EXPECT_TRUE(f->ComboComple->Focused());
  Item(f, "ROSA", "P", "1");
  l.a.dialogos.Answer("Item Não Encontrado!", IDOK);
  ClicaBotao(f->BitBtnConfirmaSaida);
  ClicaBotao(f->BitBtnConfirmaMercad);
  Item(f, "VERDE", "P", "120");
  l.a.dialogos.Answer("Quantidade acima de 100!\n\nConfirma esta quantidade?", IDNO);
  ClicaBotao(f->BitBtnConfirmaSaida);
  EXPECT_EQ(Contagens().size(), 1);
  Redigita(f->EditQtde, "1");
  ClicaBotao(f->BitBtnConfirmaSaida);
  EXPECT_EQ(f->IBDataSet1->RecordCount(), 2);
  EXPECT_EQ(f->IBDataSet1->FieldByName("CODBAR")->AsString(), "1003") << "the row just counted is selected";

  ClicaBotao(f->BitBtnConfTransf);
  EXPECT_TRUE(PaginaIgualEsperada(l.ProgramDir() + "/html/ConferenciaDeRomaneio.htm",
                                  "tests/stock/esperado/ConferenciaDeRomaneio.htm"));
  ASSERT_EQ(l.Abertos().size(), 1u);

  // The selected count (the grid starts again at the first) is removed at once.
  ClicaBotao(f->BitBtnCancLancto);
  EXPECT_EQ(Contagens(), (QList<QStringList>{{"77", "603", "1", "1", "2024-03-05", "BIA"}}));
  ClicaBotao(f->BitBtnCancLancto);
  l.a.dialogos.Answer("Nenhum lançamento a excluir!", IDOK);
  ClicaBotao(f->BitBtnCancLancto);
  EXPECT_TRUE(Contagens().isEmpty());
  f->Close();
}

// What another station stored after this one opened the list counts too:
// the same branch, day and user add to it, anyone else's row is refused.
TEST_F(Conferencia, ACountStoredMeanwhileIsAddedToOrRefusedNeverDoubled) {
  QPointer<TFormConferTransfer> f = AbreRomaneio("77");
  l.Sql("insert into CONFTRAN (NR_ROMANEIO, CODITE, FILREC, QTDE, DATA, DIGITA) values (77, 601, 1, 2, '2024-03-05', 'BIA');"
        "insert into CONFTRAN (NR_ROMANEIO, CODITE, FILREC, QTDE, DATA, DIGITA) values (77, 602, 1, 4, '2024-03-04', 'ANA')");
  EXPECT_TRUE(f->IBDataSet1->IsEmpty());
  Conta(f, "1001", "1");
  l.a.dialogos.Answer(
      "Já existe recebimento com outra filial/data/usuário!\n\nFilial: 1\nData: 04/03/24\nUsuário: ANA"
      "\n\nRecebimento Atual:\n\nFilial: 1\nData: 05/03/24\nUsuário: BIA",
      IDOK);
  Conta(f, "1002", "1");
  EXPECT_EQ(Contagens(), (QList<QStringList>{{"77", "601", "1", "3", "2024-03-05", "BIA"},
                                            {"77", "602", "1", "4", "2024-03-04", "ANA"}}));
  EXPECT_EQ(f->IBDataSet1->RecordCount(), 2) << "the grid shows what is stored";
  f->Close();
}

TEST_F(Conferencia, WithFixedQuantityAScanGoesStraightToArchiving) {
  FormBib->Altqtdtra = "1";
  QPointer<TFormConferTransfer> f = AbreRomaneio("77");
  EXPECT_FALSE(f->EditQtde->Enabled());
  Procura(f, "1002");
  EXPECT_TRUE(f->BitBtnConfirmaSaida->Focused());
  PressKey(VK_RETURN);
  EXPECT_EQ(Contagens(), (QList<QStringList>{{"77", "602", "1", "1", "2024-03-05", "BIA"}}));
  f->Close();
}

TEST(MenuEstoque, TransferCheckingOpensFromItsEntry) { EXPECT_TRUE(EntradaMenuDisponivel("ConferTransfer")); }

// Two stations counting the first piece of one item at the same moment: the
// second waits for the first's row (here, without waiting, it is told so)
// and then adds to it; the list never holds two rows of the item.
using ContagemConcorrente = EstoqueTeste;

TEST_F(ContagemConcorrente, SecondStationNeverInsertsASecondRow) {
  Estacao a{db}, b{db};
  const TContagemRomaneio c{5, itemP, 1, 2, "05/03/24", "BIA"};
  TIBSQL insere;
  insere.SetDatabase(a.conn.get());
  insere.SetTransaction(a.tr.get());
  a.tr->StartTransaction();
  insere.SQL()->Add(QStringLiteral("insert into CONFTRAN (NR_ROMANEIO, CODITE, FILREC, QTDE, DATA, DIGITA) "
                                   "values (5, %1, 1, 1, '2024-03-05', 'BIA')")
                        .arg(itemP));
  insere.ExecQuery();
  EXPECT_THROW(ArquivaContagem(b.sql.get(), c), EIBError);
  a.tr->Commit();
  EXPECT_FALSE(ArquivaContagem(b.sql.get(), c));
  EXPECT_EQ(Linhas("select QTDE from CONFTRAN"), (QList<QStringList>{{"3"}}));
}

TEST(NumeroRomaneio, OnlyWholeNumbersTheColumnHolds) {
  const struct {
    const char* texto;
    std::optional<int> numero;
  } casos[] = {{"12", 12},       {" 007 ", 7},           {"2147483647", 2147483647}, {"2147483648", std::nullopt},
               {"0", std::nullopt}, {"99999999999999", std::nullopt}, {"", std::nullopt},   {"1 2", std::nullopt}};
  for (const auto& c : casos) EXPECT_EQ(NumeroRomaneio(c.texto), c.numero) << c.texto;
}

}  // namespace
