// The single entry, exit and adjustment windows: what a scan or a brand and
// reference search shows, what confirming posts, and each refusal with its
// message.
#include "formularios_fixture.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shell/MenuFormularios.h"
#include "stock/UnitAjusteEstoque.h"
#include "stock/UnitEntradaEstoque.h"
#include "stock/UnitSaidaEstoque.h"
#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

namespace {

using Entrada = FormularioEstoque;
using Saida = FormularioEstoque;
using Ajuste = FormularioEstoque;

TEST_F(Entrada, ScanAndConfirmPostsOnePieceAndShowsEntradaOk) {
  l.Parametro("TIPO PADRAO NA ENTRADA AVULSA DE ESTOQUE", "11");
  QPointer<TFormEntradaEstoque> f = Abre<TFormEntradaEstoque>();
  EXPECT_EQ(f->ComboTipMov->Items()->Count(), 2);
  EXPECT_EQ(f->ComboTipMov->Text(), "11-Recebimento de Mercadorias");
  EXPECT_FALSE(f->PanelCompTam->Visible());
  EXPECT_EQ(f->ComboMarca->Text(), "");

  f->EditCodBar->SetText("0001002");
  f->BitBtn1Click(f->BitBtn1);
  EXPECT_TRUE(f->PanelCompTam->Visible());
  EXPECT_EQ(f->EditDescri->Text(), "BLUSA LISA");
  EXPECT_EQ(f->EditMarca->Text(), "1");
  EXPECT_EQ(f->ComboComple->Text(), "AZUL");
  EXPECT_EQ(f->EditTam->Text(), "M");
  EXPECT_EQ(f->EditQtde->Value(), 1);
  EXPECT_TRUE(f->BitBtnConfirmaEntrada->Focused()) << "a second Enter posts the piece";

  f->EditHistor->SetText("NOTA 12");
  f->BitBtnConfirmaEntrada->Click();
  EXPECT_EQ(Movimentos(), QStringList{"1|602|1|11"});
  EXPECT_EQ(Linhas("select DESCRI, DATA, VALUNI, CODFOR from MOVEST where DIGITA = 'BIA'"),
            (QList<QStringList>{{"NOTA 12", "2024-03-05", "10", "0"}}));
  EXPECT_EQ(Valor("select QTDREC from MERCAD where CODMER = 501"), "1");
  EXPECT_TRUE(f->Panel1->Visible());
  EXPECT_TRUE(f->TimerEntradaOk->Enabled());
  EXPECT_GE(f->TimerEntradaOk->Interval(), 1000) << "long enough to be read";
  f->TimerEntradaOkTimer(f->TimerEntradaOk);
  EXPECT_FALSE(f->Panel1->Visible());
  EXPECT_TRUE(f->EditCodBar->Text().isEmpty());
  EXPECT_TRUE(f->EditCodBar->Focused());
  EXPECT_TRUE(l.a.dialogos.Boxes().empty());
  f->Close();
}

TEST_F(Entrada, AScanAndEnterTwicePostsOnePieceAndWaitsForTheNextScan) {
  QPointer<TFormEntradaEstoque> f = Abre<TFormEntradaEstoque>();
  EXPECT_TRUE(f->EditCodBar->Focused());
  TypeText("00010a01");
  EXPECT_EQ(f->EditCodBar->Text(), "0001001") << "digits only";
  PressKey(VK_RETURN);
  PressKey(VK_RETURN);
  EXPECT_EQ(Movimentos(), QStringList{"1|601|1|19"});
  EXPECT_TRUE(f->EditCodBar->Focused());
  TypeText("1003");
  PressKey(VK_TAB);  // a scanner ending with Tab searches too
  EXPECT_EQ(f->ComboComple->Text(), "VERDE");
  EXPECT_TRUE(l.a.dialogos.Boxes().empty());
  l.a.dialogos.Answer("Deseja fechar a janela?", IDYES);
  PressKey(VK_ESCAPE);
  LiberaFormularios();
  EXPECT_TRUE(f.isNull());
}

TEST_F(Entrada, BrandAndReferenceSearchAndTheRefusals) {
  l.Parametro("PERMITE ENTRADA/SAIDA MANUAL DE TRANSFERENCIA", "SIM");
  QPointer<TFormEntradaEstoque> f = Abre<TFormEntradaEstoque>();
  EXPECT_EQ(f->ComboTipMov->Items()->Count(), 3);
  EXPECT_EQ(f->ComboTipMov->Text(), "19-Outras Entradas");

  l.a.dialogos.Answer("Por favor informe Marca e Referência", IDOK);
  f->BitBtnConfirmaMercad->Click();
  f->EditMarca->SetText("1");
  f->EditRefer->SetText("B999");
  l.a.dialogos.Answer("Marca/Referência Não Encontrada!", IDOK);
  f->BitBtnConfirmaMercad->Click();
  f->EditRefer->SetText("B100");
  f->BitBtnConfirmaMercad->Click();
  EXPECT_EQ(f->ComboComple->Items()->lines(), (QStringList{"AZUL", "VERDE"}));

  f->ComboComple->SetText("VERDE ");
  f->EditTam->SetText("M");
  l.a.dialogos.Answer("Complemento/Tamanho Não Encontrado!", IDOK);
  f->BitBtnConfirmaEntrada->Click();
  f->EditTam->SetText("P");
  l.a.dialogos.Answer("Quantidade Inválida!", IDOK);
  f->BitBtnConfirmaEntrada->Click();

  // Branch 999 is the transit branch's, never a manual entry's.
  f->EditQtde->SetValue(2.125);
  f->EditFilEnt->SetText("999");
  l.a.dialogos.Answer("Filial 999 é reservada para o sistema", IDOK);
  f->BitBtnConfirmaEntrada->Click();
  EXPECT_TRUE(Movimentos().isEmpty());

  f->EditFilEnt->SetText("2");
  f->BitBtnConfirmaEntrada->Click();
  EXPECT_EQ(Movimentos(), QStringList{"2|603|2.125|19"}) << "three decimals kept";
  EXPECT_EQ(Valor("select QTDREC from MERCAD where CODMER = 501"), "<null>");
  EXPECT_TRUE(f->BitBtnConfirmaEntrada->Enabled());
  f->Close();
}

TEST_F(Entrada, BranchThatIsNotANumberIsRefusedInItsField) {
  QPointer<TFormEntradaEstoque> f = Abre<TFormEntradaEstoque>();
  EXPECT_EQ(f->EditFilEnt->Text(), "1");
  for (const char* texto : {"1 o", "0", "abc", ""}) {
    f->EditFilEnt->SetText(texto);
    l.a.dialogos.Answer("Filial Inválida!", IDOK);
    f->EditFilialExit(f->EditFilEnt);
    EXPECT_TRUE(f->EditFilEnt->Text().isEmpty()) << texto;
  }
  f->EditFilEnt->SetText("998");
  f->EditQtde->SetValue(150);
  l.a.dialogos.Answer("Quantidade acima de 100!\n\nConfirma esta quantidade?", IDNO);
  f->EditQtdeExit(f->EditQtde);
  EXPECT_EQ(f->EditQtde->Value(), 150) << "the quantity stays for the user to correct";
  f->Close();
}

TEST_F(Saida, ExitOfTheAvailablePiecesAndTheNegativeStockRefusal) {
  l.Parametro("PERMITE ENTRADA/SAIDA MANUAL DE TRANSFERENCIA", "SIM");
  l.Parametro("HABILITA SAIDAS DE ESTOQUE - CONSUMO POR SETOR", "SIM");
  QPointer<TFormSaidaEstoque> f = Abre<TFormSaidaEstoque>();
  EXPECT_EQ(f->ComboTipMov->Items()->Count(), 12);
  EXPECT_EQ(f->ComboTipMov->Text(), "29-Outras Saídas");

  f->EditCodBar->SetText("1001");
  f->BitBtn1Click(f->BitBtn1);
  EXPECT_TRUE(f->EditQtde->Focused());
  f->EditQtde->SetValue(6);
  l.a.dialogos.Answer("Impossível, quantidade inexistente!", IDOK);
  f->BitBtnConfirmaSaida->Click();
  EXPECT_TRUE(Movimentos().isEmpty());

  f->ComboTipMov->SetItemIndex(5);  // 26-Estorno de Recebimento
  f->EditQtde->SetValue(2.5);
  l.a.dialogos.Answer("Saída Efetuada OK!", IDOK);
  f->BitBtnConfirmaSaida->Click();
  EXPECT_EQ(Movimentos(), QStringList{"1|601|-2.5|26"});
  EXPECT_EQ(Estoque(601), "2.5");
  EXPECT_EQ(Valor("select QTDREC from MERCAD where CODMER = 501"), "-2.5");
  EXPECT_TRUE(f->EditCodBar->Text().isEmpty());
  EXPECT_TRUE(f->PanelCompTam->Visible()) << "the same exit can be repeated at once";
  f->Close();
}

TEST_F(Saida, SupervisorSignsEveryExitWhenAskedAndAnAskingLetterQuestions) {
  l.Parametro("SENHA SUPERVISOR SAIDA ESTOQUE", "SIM");
  FormBib->Estoqnegsai = "A";
  QPointer<TFormSaidaEstoque> f = Abre<TFormSaidaEstoque>();
  f->EditCodBar->SetText("1001");
  f->BitBtn1Click(f->BitBtn1);

  Supervisor(false);
  f->BitBtnConfirmaSaida->Click();
  EXPECT_TRUE(Movimentos().isEmpty());

  f->EditQtde->SetValue(7);
  Supervisor(true);
  l.a.dialogos.Answer("Atenção: Quantidade inexistente no estoque!\n\nConfirma esta quantidade?", IDNO);
  f->BitBtnConfirmaSaida->Click();
  EXPECT_TRUE(Movimentos().isEmpty());

  Supervisor(true);
  l.a.dialogos.Answer("Atenção: Quantidade inexistente no estoque!\n\nConfirma esta quantidade?", IDYES);
  l.a.dialogos.Answer("Saída Efetuada OK!", IDOK);
  f->BitBtnConfirmaSaida->Click();
  EXPECT_EQ(Movimentos(), QStringList{"1|601|-7|29"});
  EXPECT_EQ(Estoque(601), "-2");
  EXPECT_EQ(Valor("select OPERAC from LOG order by NRSEQ desc"), "Saída manual do estoque: BLUSA LISA");
  f->Close();
}

TEST_F(Ajuste, CountBelowTheStockAsksTheSupervisorAndPostsTheDifference) {
  l.Parametro("SENHA SUPERVISOR SAIDA ESTOQUE", "SIM");
  QPointer<TFormAjusteEstoque> f = Abre<TFormAjusteEstoque>();
  f->EditMarca->SetText("1");
  f->EditRefer->SetText("B100");
  f->BitBtnConfirmaMercad->Click();
  f->EditTam->SetText("P");
  f->EditTamValueChanged(f->EditTam);
  EXPECT_EQ(f->EditQtdeAtual->Text(), "5");
  EXPECT_EQ(f->EditQtde->Value(), 5);

  // 8 is above the stock: no signature.
  f->EditQtde->SetValue(8);
  l.a.dialogos.Answer("Ajuste Efetuado OK!", IDOK);
  f->BitBtnConfirmaEntrada->Click();
  EXPECT_EQ(Estoque(601), "8");
  EXPECT_EQ(l.a.dialogos.Boxes().back().caption, "Aviso do Sistema");

  // The window still shows 5; the count of 6 is below the 8 on hand now.
  f->EditQtde->SetValue(6);
  Supervisor(false);
  f->BitBtnConfirmaEntrada->Click();
  EXPECT_EQ(Estoque(601), "8");
  Supervisor(true);
  l.a.dialogos.Answer("Ajuste Efetuado OK!", IDOK);
  f->BitBtnConfirmaEntrada->Click();
  EXPECT_EQ(Estoque(601), "6");
  EXPECT_EQ(Movimentos(), (QStringList{"1|601|3|19", "1|601|-2|29"}));
  f->Close();
}

TEST_F(Ajuste, AnItemWithoutStockShowsZeroAndTheCountIsPosted) {
  QPointer<TFormAjusteEstoque> f = Abre<TFormAjusteEstoque>();
  f->EditCodBar->SetText("7891234567895");
  f->BitBtn1Click(f->BitBtn1);
  EXPECT_EQ(f->ComboComple->Text(), "VERDE");
  EXPECT_EQ(f->EditQtdeAtual->Text(), "0");
  EXPECT_TRUE(f->EditQtde->Text().isEmpty());
  f->EditQtde->SetValue(150);
  l.a.dialogos.Answer("Quantidade acima de 100!\n\nConfirma esta quantidade?", IDNO);
  f->BitBtnConfirmaEntrada->Click();
  EXPECT_EQ(Estoque(603), "<none>");
  l.a.dialogos.Answer("Quantidade acima de 100!\n\nConfirma esta quantidade?", IDYES);
  l.a.dialogos.Answer("Ajuste Efetuado OK!", IDOK);
  f->BitBtnConfirmaEntrada->Click();
  EXPECT_EQ(Estoque(603), "150");
  f->Close();
}

TEST(MenuEstoque, EveryStockFormOfTheseEntriesOpensFromTheMenu) {
  for (const char* item : {"EntradaAvulsa1", "MenuSaida1", "AjustedeEstoque1", "ZeraEstoque", "GravarPosicaoEstoque",
                           "DiferencasBalanco", "ZeraEstoqueParcial", "ManutMovimEstoque",
                           "ImportaodeDadosdeColetordeDados1"})
    EXPECT_TRUE(EntradaMenuDisponivel(item)) << item;
}

}  // namespace
