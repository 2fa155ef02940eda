// The return from an incoming invoice's XML: the reading and its refusals,
// the branch found by CNPJ, the certificate check, the choice of lines and
// quantities (with the partial-return dialog).
#include "formularios_nfe.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "purchasing/UnitDialogo.h"
#include "purchasing/UnitEmissaoNFDevolucao.h"
#include "purchasing/UnitNFDevolucaoXML.h"
#include "shell/UnitBib.h"
#include "shell/UnitDataModule1.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/StdCtrls.h"

namespace {

// Each test gets a branch from SqlFilial and two CNPJs in the certificate list. One of them is the
// branch's own, so the sample invoice passes the certificate check.
class NFDevolucaoXML : public FormulariosNFe {
protected:
  void SetUp() override {
    l.Sql(nfe::SqlFilial(5, QStringLiteral("2")));
    FormBib->MemoCertificados.Add(QStringLiteral("99888777000166"));
    FormBib->MemoCertificados.Add(nfe::CnpjFilial);
  }
  // Opens the form and picks the file through the import button, as a user would. The form is kept
  // in f for the other helpers.
  TFormNFDevolucaoXML* Abre(const QString& arquivo) {
    f = NewForm<TFormNFDevolucaoXML>(Application);
    ShowAndActivate(f);
    Seleciona(f->BitBtnImporta, arquivo);
    return f;
  }
  // Row 0 is the title row, so rows start at 1. Column 9 holds the quantity chosen for return, for
  // example "2,500", and is empty while a line is not chosen.
  QStringList Coluna9() const {
    QStringList c;
    for (int r = 1; r < f->StringGrid1->RowCount(); ++r) c << f->StringGrid1->Cells(9, r);
    return c;
  }
  // Selects a row with the keyboard, as the user moves in the grid.
  void VaiPara(int row) {
    // The grid takes focus first so that the arrow keys reach it. Without that, Row() would never
    // change and the loops would not end.
    f->StringGrid1->setFocus(Qt::MouseFocusReason);
    while (f->StringGrid1->Row() < row) PressKey(f->StringGrid1, VK_DOWN);
    while (f->StringGrid1->Row() > row) PressKey(f->StringGrid1, VK_UP);
  }
  // The partial-return dialog run with the text typed and confirmed (or
  // closed without confirming when `confirma` is false).
  void Parcial(const QString& texto, bool confirma = true) {
    // The handler must be registered before F6 opens the modal dialog, because it runs inside the
    // dialog's modal loop. It types the text into the quantity field and either confirms or
    // closes.
    l.a.dialogos.OnModal(QStringLiteral("TFormDialogo"), [texto, confirma](TForm& d) {
      auto& dialogo = dynamic_cast<TFormDialogo&>(d);
      ShowAndActivate(&dialogo);
      dialogo.EditQtde->setFocus(Qt::MouseFocusReason);
      TypeText(texto);
      if (confirma)
        ClicaBotao(dialogo.BitBtnConfirmaSaida);
      else
        dialogo.Close();
    });
    // F6 opens the partial-return dialog for the grid's current row.
    PressKey(f->StringGrid1, VK_F6);
  }

  // The invoice with its third line repeated up to 1,000 lines.
  QString MilLinhas() const {
    const QByteArray x = nfe::Conteudo(QStringLiteral("nfe400_proc.xml"));
    // The block from the third <det> up to <total> is one line. 997 copies of it go back in before
    // <total>, so 3 + 997 = 1000 lines, above the 990 limit. Each copy keeps nItem="3".
    const int ini = x.indexOf("<det nItem=\"3\">"), fim = x.indexOf("<total>");
    return nfe::Grava(pasta, QStringLiteral("mil_linhas.xml"),
                      AssinaCompra(QString::fromUtf8(x.left(fim) + x.mid(ini, fim - ini).repeated(997) + x.mid(fim))).toUtf8());
  }

  // The form under test, set by Abre or directly by a test.
  TFormNFDevolucaoXML* f = nullptr;
};

TEST_F(NFDevolucaoXML, LeANotaEEscolheAsLinhasEQuantidades) {
  Abre(nfe::Arquivo(QStringLiteral("nfe400_proc.xml")));
  // A valid file opens with no message box at all.
  EXPECT_TRUE(l.a.dialogos.Boxes().empty());
  EXPECT_TRUE(f->PageControl1->Visible());
  EXPECT_TRUE(f->BitBtnProsseguir->Visible());
  EXPECT_EQ(f->PageControl1->ActivePage(), f->TabSheetProdutos);
  EXPECT_EQ(TitulosCortados(f->StringGrid1), QStringList());
  // The invoice's number, date and recipient CNPJ are also copied into FormBib's fields.
  EXPECT_EQ(QStringList({f->EditNfeChave->Text(), f->EditNfeNr->Text(), f->EditNfeData->Text(), FormBib->NfeNrNf,
                         FormBib->NfeDataNf, FormBib->NfeCnpjDestNf}),
            (QStringList{nfe::Chave, "4512", "12/03/24", "4512", "12/03/24", nfe::CnpjFilialFormatado}));
  EXPECT_EQ(QStringList({f->EditForNomFan->Text(), f->EditForLograd->Text(), f->EditForNumero->Text(),
                         f->EditForComple->Text(), f->EditForCodMunIbge->Text(), f->EditForCep->Text(),
                         f->EditForCnpj->Text(), f->EditForIe->Text()}),
            (QStringList{"AURORA MALHAS", "RUA DAS TECELÃS", "120", "GALPÃO 3", "4106902", "81000123", nfe::CnpjFornecedor,
                         "9012345678"}));
  EXPECT_EQ(QStringList({f->EditDestNomFan->Text(), f->EditDestRazSoc->Text(), f->EditDestCidade->Text(),
                         f->EditDestCnpj->Text(), f->EditDestIe->Text()}),
            (QStringList{"LOJA 1", "LOJA MODELO COMÉRCIO DE ROUPAS LTDA", "SÃO PAULO", nfe::CnpjFilial, "110042490114"}))
      << "the recipient without a trade name takes the current branch's";
  // Column 7 shows the unit price with two decimals ("89,91"). The last column keeps the file's
  // own value, "89,905".
  EXPECT_EQ(Linha(f->StringGrid1, 2, 16), (QStringList{"2", "CAL-002", "CALÇA JEANS", "UN", "", "62034200", "89,91",
                                                       "7890000000017", "3,000", "", "10,00", "2", "259,72", "12,00",
                                                       "12,34", "89,905"}));
  // On opening, the first row is selected and its details fill the edits. Moving to row 2
  // refreshes them.
  EXPECT_EQ(f->EditDescri->Text(), "CAMISETA MALHA ALGODÃO");
  VaiPara(2);
  EXPECT_EQ(QStringList({f->EditDescri->Text(), f->EditDesc->Text(), f->EditOrig->Text(), f->EditBcIcms->Text(),
                         f->EditPercIcms->Text(), f->EditValorIpi->Text()}),
            (QStringList{"CALÇA JEANS", "10,00", "2", "259,72", "12,00", "12,34"}));

  // The whole invoice, then line 2 left out with F7; F5 with Ctrl does nothing.
  ClicaBotao(f->BitBtnDevolTodaNota);
  // The whole invoice puts each line's received quantity into column 9.
  EXPECT_EQ(Coluna9(), (QStringList{"2,500", "3,000", "12,000"}));
  VaiPara(2);
  // F7 clears the current row's choice, and Ctrl+F5 is ignored. Focus stays in the grid
  // afterwards.
  PressKey(f->StringGrid1, VK_F7);
  PressKey(f->StringGrid1, VK_F5, {ssCtrl});
  EXPECT_EQ(Coluna9(), (QStringList{"2,500", "", "12,000"}));
  EXPECT_TRUE(f->StringGrid1->hasFocus());
  // Restarting the selection clears every row.
  ClicaBotao(f->BitBtnReiniciaSelecao);
  EXPECT_EQ(Coluna9(), (QStringList{"", "", ""}));

  // Partial returns of line 3 (12 received).
  VaiPara(3);
  Parcial(QStringLiteral("12"));
  EXPECT_EQ(Coluna9(), (QStringList{"", "", "12,000"})) << "all that was received is accepted";
  // The answer to the refusal box is registered before the entry that raises it. A point typed in
  // the dialog becomes a comma, so 12,001 is above the 12 received.
  l.a.dialogos.Answer(QStringLiteral("Qtde Inválida!"), IDOK);
  Parcial(QStringLiteral("12.001"));
  EXPECT_EQ(Coluna9(), (QStringList{"", "", "12,000"})) << "more than received is refused";
  l.a.dialogos.Answer(QStringLiteral("Qtde Inválida!"), IDOK);
  // An empty confirmation is refused with the same message.
  Parcial(QString());
  Parcial(QStringLiteral("4,5"), false);
  EXPECT_EQ(Coluna9(), (QStringList{"", "", "12,000"})) << "closing the dialog changes nothing";
  EXPECT_TRUE(FormBib->QtdeDialogo.isEmpty());
  // "4.5" is stored by the dialog as "4,5" and shown in the grid with three decimals.
  Parcial(QStringLiteral("4.5"));
  EXPECT_EQ(Coluna9(), (QStringList{"", "", "4,500"}));
  EXPECT_EQ(FormBib->QtdeDialogo, "4,5");

  // F5 while another tab is shown does nothing.
  f->PageControl1->SetActivePage(f->TabSheetEmitente);
  VaiPara(1);
  PressKey(f->StringGrid1, VK_F5);
  EXPECT_EQ(Coluna9(), (QStringList{"", "", "4,500"}));
}

// Each refusal names what is wrong, shows nothing of the file and leaves the
// select button ready.
// A GTIN-14 and an EAN-13 read whole in their column, the quantities still
// inside the grid.
TEST_F(NFDevolucaoXML, CodigoDeBarrasInteiro) {
  // The same check runs here on the reading grid and, in the next test, on the emission grid.
  Abre(ComGtin14());
  ConfereCodigosInteiros(f->StringGrid1);
}

// The emission shows the lines it was given with their codes as whole as
// the window that chose them.
TEST_F(NFDevolucaoXML, CodigoDeBarrasInteiroNaEmissao) {
  Abre(ComGtin14());
  // Choose every line, then go on to the emission form. LiberaFormularios lets the forms closed by
  // that step actually go before the search. The emission form opens on its items tab.
  ClicaBotao(f->BitBtnDevolTodaNota);
  ClicaBotao(f->BitBtnProsseguir);
  LiberaFormularios();
  auto* e = Aberto<TFormEmissaoNFDevolucao>(QStringLiteral("TFormEmissaoNFDevolucao"));
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(e->PageControl1->ActivePage(), e->TabSheet3);
  ConfereCodigosInteiros(e->StringGrid1);
}

TEST_F(NFDevolucaoXML, RecusasDaLeitura) {
  // Branch 6 has the web-service flag set. It is used at the end to show that such a branch skips
  // the certificate check.
  l.Sql(QStringLiteral("update or insert into filiais (codigo, nomfan, cnpj, integracao_nfe) "
                       "values (6, 'LOJA WS', '33.444.555/0001-66', '1') matching (codigo)"));
  const QString base = QStringLiteral("nfe400_proc.xml");
  // The recipient's CNPJ in the base file. Replacing it points the invoice at another branch, or
  // at none.
  const QString cnpjDest = QStringLiteral("<CNPJ>44555666000199</CNPJ>");
  struct Caso {
    QString arquivo, mensagem;
  } casos[] = {
      {nfe::Arquivo(QStringLiteral("nfe310.xml")), "Somente NFe Versão 4.00!\n\nVersão do arquivo: 3.10"},
      {nfe::Variante(pasta, base, "cpf_emit.xml",
                     {{"<CNPJ>11222333000181</CNPJ>", "<CPF>12345678909</CPF>"}, {nfe::Chave, nfe::ChaveCom(6, "00012345678909")}}),
       "Emitente da NF não é PJ!"},
      {nfe::Variante(pasta, base, "cpf_dest.xml", {{cnpjDest, "<CPF>12345678909</CPF>"}}), "Destinatário da NF não é PJ!"},
      {nfe::Variante(pasta, base, "outra.xml", {{cnpjDest, "<CNPJ>44555666000198</CNPJ>"}}),
       "Não encontrada filial com CNPJ = 44.555.666/0001-98"},
      {nfe::Variante(pasta, base, "sem_itens.xml", {{"<det nItem=", "<detalhe nItem="}, {"</det>", "</detalhe>"}}),
       "Não encontrada nenhuma mercadoria na NF!"},
      {nfe::Variante(pasta, base, "sem_ie.xml", {{"<IE>110042490114</IE>", ""}}),
       "Formato de Arquivo Desconhecido!\n\nFalta o elemento <dest/IE> da NF-e."},
      {nfe::Variante(pasta, base, "dv.xml", {{nfe::Chave + "\"", "41240311222333000181550010000045121000045126\""}}),
       "Chave de acesso inválida: 41240311222333000181550010000045121000045126\n\nO dígito verificador da chave é 6; "
       "pelos 43 dígitos anteriores deveria ser 0."},
      {nfe::Variante(pasta, base, "letra.xml", {{nfe::Chave + "\"", "4124031122233300018155001000004512100004512O\""}}),
       "Chave de acesso inválida: \"NFe4124031122233300018155001000004512100004512O\"\n\nO atributo Id de <infNFe> deve "
       "ser \"NFe\" seguido dos 44 dígitos da chave."},
      {nfe::Aninhado(pasta),
       "Arquivo XML inválido (linha 1, coluna 99): elementos aninhados em mais de 32 níveis; uma NF-e tem bem menos"},
      // Well-formed purchases that could never make a valid return: refused at
      // reading, naming the line and the field.
      {nfe::Variante(pasta, base, "preco_negativo.xml", {{"<vUnCom>89.905</vUnCom>", "<vUnCom>-89.905</vUnCom>"}}),
       "Item 2: Preço unitário com valor negativo (\"-89.905\" em <det/prod/vUnCom>): uma NF-e não leva valores negativos."},
      {nfe::Variante(pasta, base, "desconto_negativo.xml", {{"<vDesc>10.00</vDesc>", "<vDesc>-12.34</vDesc>"}}),
       "Item 2: Desconto com valor negativo (\"-12.34\" em <det/prod/vDesc>): uma NF-e não leva valores negativos."},
      {nfe::Variante(pasta, base, "qtde_grande.xml", {{"<qCom>3</qCom>", "<qCom>123456789012</qCom>"}}),
       "Item 2: Quantidade com mais de 11 dígitos inteiros (\"123456789012\" em <det/prod/qCom>): uma NF-e não "
       "comporta esse valor."},
      {nfe::Variante(pasta, base, "base_grande.xml", {{"<vBC>186.00</vBC>", "<vBC>12345678901234.00</vBC>"}}),
       "Item 3: Base de cálculo do ICMS com mais de 13 dígitos inteiros (\"12345678901234.00\" em "
       "<det/imposto/ICMS/ICMS00/vBC>): uma NF-e não comporta esse valor."},
      {nfe::Variante(pasta, base, "sem_dest.xml", {{"<dest>", "<destino>"}, {"</dest>", "</destino>"}}),
       "Formato de Arquivo Desconhecido!\n\nFalta o elemento <dest> da NF-e."},
      {MilLinhas(), "A NF tem mais de 990 itens (<det>): uma NF-e comporta no máximo 990."},
  };
  f = NewForm<TFormNFDevolucaoXML>(Application);
  ShowAndActivate(f);
  // For every refusal: the box is answered with OK, nothing of the file is shown, the proceed
  // button stays hidden, the import button stays enabled and the cursor is back to default.
  for (const Caso& c : casos) {
    l.a.dialogos.Answer(c.mensagem, IDOK);
    Seleciona(f->BitBtnImporta, c.arquivo);
    // Compares the low 16 bits of the last box's flags.
    EXPECT_EQ(l.a.dialogos.Boxes().back().flags & 0xFFFF, 64) << c.mensagem.toStdString();
    EXPECT_FALSE(f->PageControl1->Visible()) << c.mensagem.toStdString();
    EXPECT_FALSE(f->BitBtnProsseguir->Visible()) << c.mensagem.toStdString();
    EXPECT_TRUE(f->BitBtnImporta->Enabled()) << c.mensagem.toStdString();
    EXPECT_EQ(Screen->Cursor(), crDefault);
  }

  // The certificate must be one of the list's lines, whole: a longer CNPJ
  // that contains it does not count.
  FormBib->MemoCertificados.Clear();
  // The list holds the branch CNPJ with a digit added on each side. The recipient's CNPJ is
  // contained in that line but is not equal to it, so no certificate is found.
  FormBib->MemoCertificados.Add(QStringLiteral("1") + nfe::CnpjFilial + QStringLiteral("0"));
  l.a.dialogos.Answer(QStringLiteral("Não encontrado o Certificado Digital do CNPJ 44.555.666/0001-99"), IDOK);
  Seleciona(f->BitBtnImporta, nfe::Arquivo(base));
  EXPECT_FALSE(f->PageControl1->Visible());
  // A branch issuing through the web service needs no certificate.
  const QString ws = nfe::Variante(pasta, base, "ws.xml", {{cnpjDest, "<CNPJ>33444555000166</CNPJ>"}});
  Seleciona(f->BitBtnImporta, ws);
  EXPECT_TRUE(f->PageControl1->Visible());
  EXPECT_EQ(Coluna9(), (QStringList{"", "", ""}));
}

TEST_F(NFDevolucaoXML, CursorDeEsperaDuranteALeitura) {
  f = NewForm<TFormNFDevolucaoXML>(Application);
  ShowAndActivate(f);
  // The wait cursor is shown while the file is read, and the default cursor returns when reading
  // ends.
  EXPECT_EQ(CursorDuranteALeitura(f->BitBtnImporta), crSQLWait);
  EXPECT_EQ(Screen->Cursor(), crDefault);
  EXPECT_TRUE(f->BitBtnProsseguir->Visible()) << "the invoice was read";
}

// Lines under another ICMS group are listed but cannot be chosen.
TEST_F(NFDevolucaoXML, LinhasDeOutroGrupoDoIcmsNaoSaoDevolvidas) {
  // The message listing items 2 and 3 as outside this routine's ICMS groups must be registered
  // before opening, since it appears during the reading.
  l.a.dialogos.Answer(QStringLiteral("Itens que não podem ser devolvidos por esta rotina:\n\n"
                                     "Item 2: tributado no grupo <ICMS20> do ICMS\n"
                                     "Item 3: tributado no grupo <ICMSSN102> do ICMS"),
                      IDOK);
  Abre(nfe::Arquivo(QStringLiteral("icms_outros.xml")));
  EXPECT_TRUE(f->PageControl1->Visible());
  ClicaBotao(f->BitBtnDevolTodaNota);
  // Returning the whole invoice chooses only item 1, the one whose ICMS group is accepted.
  EXPECT_EQ(Coluna9(), (QStringList{"2,500", "", ""}));
  VaiPara(2);
  // F5 and F6 on item 2 each raise their own refusal, so one answer is registered before each key.
  // The row still becomes current, as the ICMS base of 200,00 in the edit shows.
  l.a.dialogos.Answer(QStringLiteral("O item 2 não pode ser devolvido: tributado no grupo <ICMS20> do ICMS."), IDOK);
  PressKey(f->StringGrid1, VK_F5);
  l.a.dialogos.Answer(QStringLiteral("O item 2 não pode ser devolvido: tributado no grupo <ICMS20> do ICMS."), IDOK);
  PressKey(f->StringGrid1, VK_F6);
  EXPECT_EQ(Coluna9(), (QStringList{"2,500", "", ""}));
  EXPECT_EQ(f->EditBcIcms->Text(), "200,00");
}

TEST_F(NFDevolucaoXML, NenhumItemEscolhidoNaoPassaAdiante) {
  Abre(nfe::Arquivo(QStringLiteral("nfe400_proc.xml")));
  // Going on with no line chosen gives a message. The emission form does not open and this form
  // stays open.
  l.a.dialogos.Answer(QStringLiteral("Nenhum item selecionado!"), IDOK);
  ClicaBotao(f->BitBtnProsseguir);
  EXPECT_EQ(Aberto<TForm>(QStringLiteral("TFormEmissaoNFDevolucao")), nullptr);
  EXPECT_EQ(Aberto<TFormNFDevolucaoXML>(QStringLiteral("TFormNFDevolucaoXML")), f);
  // Escape asks before closing.
  l.a.dialogos.Answer(QStringLiteral("Deseja fechar a janela de vendas?"), IDNO);
  PressKey(VK_ESCAPE);
  LiberaFormularios();
  ASSERT_EQ(Aberto<TFormNFDevolucaoXML>(QStringLiteral("TFormNFDevolucaoXML")), f);
  l.a.dialogos.Answer(QStringLiteral("Deseja fechar a janela de vendas?"), IDYES);
  PressKey(VK_ESCAPE);
  LiberaFormularios();
  EXPECT_EQ(Aberto<TFormNFDevolucaoXML>(QStringLiteral("TFormNFDevolucaoXML")), nullptr);
}

// The dialog: up to 100 without a question; above it a No keeps the dialog
// open on the field; letters are not typed and the point key gives the comma.
TEST_F(FormulariosNFe, DialogoDeQuantidadeParcial) {
  // QtdeDialogo is set to "anterior" first, so each check proves the run overwrote it. Each answer
  // in respostas is registered before one click on confirm. After any answer other than Yes, the
  // dialog must stay open with focus back on the field. With no answers, a single click confirms.
  const auto executa = [this](const QString& texto, std::vector<int> respostas) {
    FormBib->QtdeDialogo = QStringLiteral("anterior");
    int resultado = 0;
    l.a.dialogos.OnModal(QStringLiteral("TFormDialogo"), [&](TForm& d) {
      auto& dialogo = dynamic_cast<TFormDialogo&>(d);
      EXPECT_EQ(dialogo.Text(), "Devolução Parcial de Item");
      ShowAndActivate(&dialogo);
      dialogo.EditQtde->setFocus(Qt::MouseFocusReason);
      TypeText(texto);
      for (int r : respostas) {
        l.a.dialogos.Answer(QStringLiteral("Quantidade acima de 100!\n\nConfirma esta quantidade?"), r);
        ClicaBotao(dialogo.BitBtnConfirmaSaida);
        if (r != IDYES) {
          EXPECT_TRUE(dialogo.EditQtde->hasFocus());
          EXPECT_EQ(dialogo.ModalResult(), mrNone);
        }
      }
      if (respostas.empty()) ClicaBotao(dialogo.BitBtnConfirmaSaida);
    });
    // The dialog runs modally, and its result is what executa returns.
    QPointer<TFormDialogo> d = new TFormDialogo(Application);
    resultado = d->ShowModal();
    return resultado;
  };
  // 100 is confirmed without a question.
  EXPECT_EQ(executa(QStringLiteral("100"), {}), mrOk);
  EXPECT_EQ(FormBib->QtdeDialogo, "100");
  // 100.5 is above 100: the first confirm is answered No, the second Yes, and "100,5" is stored.
  EXPECT_EQ(executa(QStringLiteral("100.5"), {IDNO, IDYES}), mrOk);
  EXPECT_EQ(FormBib->QtdeDialogo, "100,5");
  EXPECT_EQ(l.a.dialogos.Boxes().back().flags & 0xFFFF, 292);
  // The letters are not typed into the field, so "2x,5a" leaves "2,5".
  EXPECT_EQ(executa(QStringLiteral("2x,5a"), {}), mrOk);
  EXPECT_EQ(FormBib->QtdeDialogo, "2,5");
  EXPECT_EQ(executa(QString(), {}), mrOk);
  EXPECT_EQ(FormBib->QtdeDialogo, "") << "an empty confirmation stores an empty text";
}

}  // namespace

namespace {

// The chosen lines go to the issuing form with the branch as issuer and the
// supplier as recipient; the rows keep this form's line counter.
TEST_F(NFDevolucaoXML, PassaAsLinhasEscolhidasParaAEmissao) {
  Abre(nfe::Arquivo(QStringLiteral("nfe400_proc.xml")));
  ClicaBotao(f->BitBtnDevolTodaNota);
  VaiPara(2);
  PressKey(f->StringGrid1, VK_F7);
  VaiPara(3);
  Parcial(QStringLiteral("4,5"));
  const int esquerda = f->Left(), topo = f->Top();
  ClicaBotao(f->BitBtnProsseguir);
  LiberaFormularios();
  EXPECT_EQ(Aberto<TFormNFDevolucaoXML>(QStringLiteral("TFormNFDevolucaoXML")), nullptr) << "this form closes";
  auto* e = Aberto<TFormEmissaoNFDevolucao>(QStringLiteral("TFormEmissaoNFDevolucao"));
  ASSERT_NE(e, nullptr);
  // The emission form opens 20 pixels right of and below this form.
  EXPECT_EQ(QPoint(e->Left(), e->Top()), QPoint(esquerda + 20, topo + 20));
  EXPECT_EQ(QStringList({e->EditNfRefNr->Text(), e->EditNfRefData->Text(), e->EditNfRefChave->Text()}),
            (QStringList{"4512", "12/03/24", nfe::Chave}));
  EXPECT_EQ(QStringList({e->EditEmitNomFan->Text(), e->EditEmitRazSoc->Text(), e->EditEmitLograd->Text(),
                         e->EditEmitCodMunIbge->Text(), e->EditEmitCep->Text(), e->EditEmitCnpj->Text(),
                         e->EditEmitIe->Text()}),
            (QStringList{"LOJA 1", "LOJA MODELO COMÉRCIO DE ROUPAS LTDA", "AVENIDA CENTRAL", "3550308", "01002000",
                         nfe::CnpjFilial, "110042490114"}));
  EXPECT_EQ(QStringList({e->EditDestNomFan->Text(), e->EditDestComple->Text(), e->EditDestBairro->Text(),
                         e->EditDestUf->Text(), e->EditDestCnpj->Text(), e->EditDestIe->Text()}),
            (QStringList{"AURORA MALHAS", "GALPÃO 3", "DISTRITO INDUSTRIAL", "PR", nfe::CnpjFornecedor, "9012345678"}));
  TStringGrid* g = e->StringGrid1;
  // One title row plus the two chosen lines. Column 0 keeps the invoice's item numbers 1 and 3.
  // Column 8 is the received quantity and column 9 the quantity returned.
  ASSERT_EQ(g->RowCount(), 3);
  EXPECT_EQ(g->Row(), 1);
  EXPECT_EQ(Linha(g, 1, 16), (QStringList{"1", "CAM-001", "CAMISETA MALHA ALGODÃO", "PC", "2803800", "61091000", "10,13",
                                          "7891234567895", "2,500", "2,500", "0,00", "0", "25,32", "18,00", "0,00",
                                          "10,129"}));
  EXPECT_EQ(Linha(g, 2, 16), (QStringList{"3", "BON-003", "BONÉ ABA CURVA", "UN", "", "65050090", "15,50", "SEM GTIN",
                                          "12,000", "4,500", "0,00", "0", "186,00", "7,00", "0,00", "15,5"}));
  // The emission form opens on its fourth page, with the first line's details shown.
  EXPECT_EQ(e->PageControl1->ActivePageIndex(), 3);
  EXPECT_EQ(e->EditDescri->Text(), "CAMISETA MALHA ALGODÃO");
  EXPECT_EQ(e->EditBcIcms->Text(), "25,32");
}

}  // namespace

namespace {

// Giving back the whole invoice is worth what was bought, line by line to the
// cent: each line's value comes from the file's unit price, not from the two
// decimals the grid shows (2,5 x 10,129 is 25,32; 2,5 x 10,13 would be 25,33).
TEST_F(NFDevolucaoXML, DevolucaoTotalValeONotaAteOCentavo) {
  Abre(nfe::Arquivo(QStringLiteral("nfe400_proc.xml")));
  ClicaBotao(f->BitBtnDevolTodaNota);
  ClicaBotao(f->BitBtnProsseguir);
  LiberaFormularios();
  auto* e = Aberto<TFormEmissaoNFDevolucao>(QStringLiteral("TFormEmissaoNFDevolucao"));
  ASSERT_NE(e, nullptr);
  // Unit price 10,129 from the file is shown as 10,13.
  EXPECT_EQ(e->StringGrid1->Cells(TFormEmissaoNFDevolucao::ColPrecoCusto, 1), "10,13") << "the grid still shows two decimals";
  const TNotaDevolucao nota = e->NotaDaTela();
  // Worked from the file: 2,5 × 10,129 = 25,3225, giving 25,32; 3 × 89,905 = 269,715, giving
  // 269,72; 12 × 15,5 = 186,00.
  const double vProd[] = {25.32, 269.72, 186.00};  // the file's lines
  ASSERT_EQ(nota.Itens.size(), 3u);
  for (size_t k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(ValoresItem(nota.Itens[k]).Valor, vProd[k]) << "line " << k + 1;
  const TTotaisNFe t = TotaisNota(nota);
  EXPECT_EQ(FormatCurr(QStringLiteral("#0.00"), t.Produtos), "481,04");
  EXPECT_EQ(FormatCurr(QStringLiteral("#0.00"), t.Nota), "471,04") << "less the 10,00 of discount";
}

}  // namespace
