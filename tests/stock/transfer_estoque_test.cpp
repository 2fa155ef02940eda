// The transfer window: sending and receiving through the transit branch,
// both at once, the negative-stock letters (also at posting), a posting that
// fails, and the packing list it prints.
#include "PaginaEsperada.h"
#include "formularios_fixture.h"
#include "ibx/IBX.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/RelatorioHtml.h"
#include "stock/UnitTransferEstoque.h"
#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Grids.h"
#include "vcl/StdCtrls.h"
#include "Interacao.h"
#include <QApplication>
#include <QClipboard>
#include <QFile>

namespace {

class JanelaTransferencia : public FormularioEstoque {
protected:
  void SetUp() override {
    FormularioEstoque::SetUp();
    FormBib->Filial = QStringLiteral("1");
    FormBib->Estoqnegtr = QStringLiteral("N");
    FormBib->Nomfan = QStringLiteral("MODA & CIA");
    FormBib->ComandoVisualHtml = QStringLiteral("B");
  }
  // A new window on "OK" of the given mode (the number typed when receiving).
  TFormTransferEstoque* Inicia(TRadioButton* (TFormTransferEstoque::*modo), const QString& romaneio = {}) {
    TFormTransferEstoque* f = Abre<TFormTransferEstoque>();
    ClicaBotao(f->*modo);
    if (!romaneio.isEmpty()) Redigita(f->EditNrRomaneio, romaneio);
    ClicaBotao(f->BitBtn1);
    return f;
  }
  // The destination branch typed after "OK" of a send.
  TFormTransferEstoque* Envia(const QString& destino) {
    TFormTransferEstoque* f = Inicia(&TFormTransferEstoque::RadioButtonEnvio);
    Redigita(f->EditLojaDestino, destino);
    return f;
  }
  // Types a barcode, searches it, types the quantity and adds the line.
  void Lanca(TFormTransferEstoque* f, const QString& codbar, double qtde) {
    Redigita(f->EditCodBar, codbar);
    ClicaBotao(f->BitBtn2);
    ASSERT_TRUE(f->PanelLancamento->Visible()) << codbar.toStdString();
    Redigita(f->EditQtde, QString::number(qtde).replace(QLatin1Char('.'), QLatin1Char(',')));
    ClicaBotao(f->BitBtnConfirmaSaida);
  }
  // A barcode scanned into the field and searched.
  void Procura(TFormTransferEstoque* f, const QString& codbar) {
    Redigita(f->EditCodBar, codbar);
    ClicaBotao(f->BitBtn2);
  }
  // A text that does not come from the keys (a paste).
  void Cola(QWidget* campo, const QString& texto) {
    QApplication::clipboard()->setText(texto);
    Clica(campo);
    PressKey('A', {ssCtrl});
    PressKey('V', {ssCtrl});
  }
  QStringList Grade(TFormTransferEstoque* f) {
    QStringList linhas;
    for (int r = 1; r <= f->QtdeLinhas(); ++r)
      linhas << f->StringGrid1->Cells(1, r) + QLatin1Char('|') + f->StringGrid1->Cells(2, r);
    return linhas;
  }
  void Confirma(TFormTransferEstoque* f) {
    l.a.dialogos.Answer(QStringLiteral("Operação Efetuada OK!"), IDOK);
    ClicaBotao(f->BitBtnConfTransf);
  }
  // Every transfer row: "TIPROM|FILIAL|CODITE|QTDE|NR_ROMANEIO|FILAUX|DIGITA".
  QStringList Transferidos() {
    QStringList r;
    for (const QStringList& c : Linhas("select TIPROM, FILIAL, CODITE, QTDE, NR_ROMANEIO, FILAUX, DIGITA from MOVEST "
                                       "where TIPMOV = 30 order by NRSEQ"))
      r << c.join(QLatin1Char('|'));
    return r;
  }
  QString Pagina() {
    QFile feito(l.ProgramDir() + "/html/RomaneioDeTransferencia.htm");
    return feito.open(QIODevice::ReadOnly) ? QString::fromLatin1(feito.readAll()) : QString();
  }
};

TEST_F(JanelaTransferencia, SendThenReceiveThroughTheTransitBranch) {
  QPointer<TFormTransferEstoque> f = Inicia(&TFormTransferEstoque::RadioButtonEnvio);
  EXPECT_FALSE(f->RadioButtonEnvioReceb->Enabled());
  EXPECT_EQ(f->EditLojaOrigem->Text(), "1");
  Redigita(f->EditLojaDestino, "2");
  EXPECT_EQ(f->EditNomeDestino->Text(), "LOJA DOIS");
  Redigita(f->EditTranspPor, "JOSE");
  Lanca(f, "1001", 2);
  Lanca(f, "1001", 1);
  EXPECT_EQ(Grade(f), (QStringList{"1001|2", "1001|1"}));
  EXPECT_TRUE(f->EditLojaOrigem->ReadOnly()) << "the branches lock with the first line";
  EXPECT_EQ(f->LabelQtdeTotal->Text(), "3 Peças");
  Confirma(f);
  EXPECT_EQ(f->QtdeLinhas(), 0);
  EXPECT_FALSE(f->EditLojaOrigem->ReadOnly());
  EXPECT_FALSE(f->PanelPesq->Visible());
  EXPECT_EQ(Estoque(601, 1), "2");
  EXPECT_EQ(Estoque(601, 999), "3");
  ASSERT_EQ(l.Abertos().size(), 1u);
  EXPECT_TRUE(Pagina().contains("Nr 1 - Da Loja 1 para a Loja 2"));
  EXPECT_TRUE(Pagina().contains("Transportado por: JOSE"));
  f->Close();

  // The receiving branch finds the send by its number.
  FormBib->Filial = QStringLiteral("2");
  FormBib->Sigla = QStringLiteral("RECEBE");
  f = Inicia(&TFormTransferEstoque::RadioButtonReceb, "1");
  EXPECT_EQ(f->EditLojaOrigem->Text(), "1");
  EXPECT_EQ(f->EditLojaDestino->Text(), "2");
  EXPECT_FALSE(f->EditLojaOrigem->Enabled());
  EXPECT_FALSE(f->EditSolicPor->Visible());
  EXPECT_EQ(f->LabelTranspPor->Text(), "Recebido por:");
  l.a.dialogos.Answer(QStringLiteral("Item inexistente no Romaneio de Envio!"), IDOK);
  Procura(f, "1002");
  EXPECT_FALSE(f->PanelLancamento->Visible());
  Lanca(f, "1001", 3);
  Confirma(f);
  EXPECT_EQ(Estoque(601, 999), "0");
  EXPECT_EQ(Estoque(601, 2), "3");
  EXPECT_EQ(Transferidos(), (QStringList{"1|1|601|-2|1|2|BIA", "2|999|601|2|<null>|1|BIA", "1|1|601|-1|1|2|BIA",
                                         "2|999|601|1|<null>|1|BIA", "3|999|601|-3|<null>|2|RECEBE",
                                         "4|2|601|3|1|1|BIA"}));
  EXPECT_TRUE(Pagina().contains("Recebido por: "));
  EXPECT_FALSE(Pagina().contains("Solicitado por:"));
  f->Close();

  // Not twice (said in words at "OK"), and not a number that names no send.
  FormBib->Estoqnegtr = QStringLiteral("S");
  l.a.dialogos.Answer(QStringLiteral("Romaneio 1 já recebido!"), IDOK);
  f = Inicia(&TFormTransferEstoque::RadioButtonReceb, "1");
  EXPECT_FALSE(f->PanelPesq->Visible());
  EXPECT_TRUE(f->EditNrRomaneio->Focused()) << NomeDoFoco().toStdString();
  f->Close();
  l.a.dialogos.Answer(QStringLiteral("Romaneio de Envio Não Encontrado!"), IDOK);
  f = Inicia(&TFormTransferEstoque::RadioButtonReceb, "99999999999999");
  EXPECT_FALSE(f->PanelPesq->Visible());
  f->Close();
  EXPECT_EQ(Estoque(601, 2), "3");
}

// Two lists in transit to branch 2 (list 1: A x2, B x3; list 2: A x2),
// received through the window: four of A on list 1 are refused by what the
// list sent, B left out is asked about item by item, and what stayed in
// transit is received later on the same list.
TEST_F(JanelaTransferencia, AReceiptIsHeldToItsPackingList) {
  l.Sql(QStringLiteral("insert into MOVEST (CODITE, FILIAL, QTDE, TIPMOV, DATA, DIGITA) values (602, 1, 3, 11, '2-1-2024', 'ANA')"));
  for (const QList<std::pair<QString, double>>& lista :
       {QList<std::pair<QString, double>>{{"1001", 2}, {"1002", 3}}, QList<std::pair<QString, double>>{{"1001", 2}}}) {
    QPointer<TFormTransferEstoque> f = Envia("2");
    for (const auto& [codbar, qtde] : lista) Lanca(f, codbar, qtde);
    Confirma(f);
    f->Close();
  }
  FormBib->Filial = QStringLiteral("2");
  FormBib->Estoqnegtr = QStringLiteral("S");
  QPointer<TFormTransferEstoque> f = Inicia(&TFormTransferEstoque::RadioButtonReceb, "1");
  Lanca(f, "1001", 4);
  l.a.dialogos.Answer(QStringLiteral("Quantidade acima da enviada no romaneio 1!\n\nCód.Barras 1001: em trânsito 2"), IDOK);
  ClicaBotao(f->BitBtnConfTransf);
  EXPECT_EQ(Grade(f), QStringList{"1001|4"}) << "the lines stay for the correction";
  EXPECT_EQ(Estoque(601, 999), "4");
  f->Close();
  f = Inicia(&TFormTransferEstoque::RadioButtonReceb, "1");
  Lanca(f, "1001", 2);
  const QString pergunta = QStringLiteral(
      "Romaneio 1 recebido com falta:\n\nCód.Barras 1002: enviado 3, recebendo 0, fica em trânsito 3\n\n"
      "O que falta fica em trânsito: pode ser recebido depois ou baixado pelo supervisor na Conciliação de "
      "Transferências.\n\nConfirma o recebimento?");
  l.a.dialogos.Answer(pergunta, IDNO);
  ClicaBotao(f->BitBtnConfTransf);
  EXPECT_EQ(Estoque(601, 2), "<none>");
  l.a.dialogos.Answer(pergunta, IDYES);
  Confirma(f);
  EXPECT_EQ(Estoque(601, 2), "2");
  EXPECT_EQ(Estoque(602, 999), "3");
  f->Close();

  f = Inicia(&TFormTransferEstoque::RadioButtonReceb, "2");
  Lanca(f, "1001", 2);
  Confirma(f);
  f->Close();
  f = Inicia(&TFormTransferEstoque::RadioButtonReceb, "1");
  ASSERT_TRUE(f->PanelPesq->Visible()) << "B is still in transit on list 1";
  Lanca(f, "1002", 3);
  Confirma(f);
  f->Close();
  EXPECT_EQ(Estoque(601, 2), "4");
  EXPECT_EQ(Estoque(602, 2), "3");
  EXPECT_EQ(Estoque(601, 999), "0");
  EXPECT_EQ(Estoque(602, 999), "0");
}

// Typed and clicked: a send of a quantity with three decimals, a packing list
// addressed to another branch that this branch cannot receive, and its
// receipt at the branch it is for.
TEST_F(JanelaTransferencia, APackingListIsReceivedOnlyByTheBranchItIsFor) {
  QPointer<TFormTransferEstoque> f = Abre<TFormTransferEstoque>();
  ClicaBotao(f->RadioButtonEnvio);
  ClicaBotao(f->BitBtn1);
  EXPECT_TRUE(f->EditLojaDestino->Focused()) << NomeDoFoco().toStdString();
  TypeText("2");
  EXPECT_EQ(f->EditNomeDestino->Text(), "LOJA DOIS");
  Redigita(f->EditCodBar, "1001");
  ClicaBotao(f->BitBtn2);
  ASSERT_TRUE(f->PanelLancamento->Visible());
  Redigita(f->EditQtde, "1,257");
  ClicaBotao(f->BitBtnConfirmaSaida);
  EXPECT_EQ(Grade(f), QStringList{"1001|1,257"});
  l.a.dialogos.Answer(QStringLiteral("Operação Efetuada OK!"), IDOK);
  ClicaBotao(f->BitBtnConfTransf);
  EXPECT_EQ(Estoque(601, 999), "1.257") << "three decimals travel in the packed list";
  f->Close();

  // Branch 1 asks for the list it sent to branch 2: refused, nothing to scan.
  f = Abre<TFormTransferEstoque>();
  ClicaBotao(f->RadioButtonReceb);
  Redigita(f->EditNrRomaneio, "1");
  l.a.dialogos.Answer(QStringLiteral("Romaneio não é para esta filial!"), IDOK);
  ClicaBotao(f->BitBtn1);
  EXPECT_FALSE(f->PanelPesq->Visible()) << "the receipt stops at the message";
  EXPECT_TRUE(f->EditNrRomaneio->Focused()) << NomeDoFoco().toStdString();
  f->Close();
  EXPECT_EQ(Estoque(601, 2), "<none>");

  FormBib->Filial = QStringLiteral("2");
  f = Abre<TFormTransferEstoque>();
  ClicaBotao(f->RadioButtonReceb);
  Redigita(f->EditNrRomaneio, "1");
  ClicaBotao(f->BitBtn1);
  ASSERT_TRUE(f->PanelPesq->Visible());
  Redigita(f->EditCodBar, "1001");
  ClicaBotao(f->BitBtn2);
  Redigita(f->EditQtde, "1,257");
  ClicaBotao(f->BitBtnConfirmaSaida);
  l.a.dialogos.Answer(QStringLiteral("Operação Efetuada OK!"), IDOK);
  ClicaBotao(f->BitBtnConfTransf);
  EXPECT_EQ(Estoque(601, 2), "1.257");
  EXPECT_EQ(Estoque(601, 999), "0");
  f->Close();
}

TEST_F(JanelaTransferencia, SendAndReceiveAtOnceWithAutomaticTransfers) {
  l.Parametro("TRANSFERENCIA AUTOMATICA", "SIM");
  QPointer<TFormTransferEstoque> f = Abre<TFormTransferEstoque>();
  EXPECT_TRUE(f->RadioButtonEnvioReceb->Checked());
  EXPECT_FALSE(f->RadioButtonEnvio->Enabled());
  EXPECT_FALSE(f->RadioButtonReceb->Enabled());
  ClicaBotao(f->BitBtn1);
  Redigita(f->EditLojaDestino, "2");
  Lanca(f, "1001", 1.5);
  Confirma(f);
  EXPECT_TRUE(Pagina().contains("Nr 1 - Da Loja 1 para a Loja 2"));
  EXPECT_TRUE(f->RadioButtonEnvioReceb->Checked());
  EXPECT_EQ(Estoque(601, 1), "3.5");
  EXPECT_EQ(Estoque(601, 999), "0");
  EXPECT_EQ(Estoque(601, 2), "1.5");
  // The positive rows of the packing list are its entry at the destination.
  EXPECT_EQ(Linhas("select FILIAL, FILAUX, QTDE, DIGITA, DATA from MOVEST where NR_ROMANEIO = 1 and QTDE > 0"),
            (QList<QStringList>{{"2", "1", "1.5", "BIA", "2024-03-05"}}));
  f->Close();
}

// The branch checks of a line, in their order; 999 only with automatic transfers.
TEST_F(JanelaTransferencia, BranchChecksRefuseTheLine) {
  struct Caso {
    const char *origem, *destino, *mensagem;
  };
  const Caso casos[]{
      {"", "", "Filial de Destino deve ser diferente da Filial de Origem"},
      {"1", "1", "Filial de Destino deve ser diferente da Filial de Origem"},
      {"1", "", "Por favor informe as Filiais de Origem e de Destino"},
      {"1", "999", "Filial 999 é reservada para o sistema"},
      {"1", "7", "Filial de Destino Inexistente"},
      {"7", "2", "Filial de Origem Inexistente"},
  };
  QPointer<TFormTransferEstoque> f = Inicia(&TFormTransferEstoque::RadioButtonEnvio);
  for (const Caso& c : casos) {
    Redigita(f->EditLojaOrigem, QLatin1String(c.origem));
    Redigita(f->EditLojaDestino, QLatin1String(c.destino));
    l.a.dialogos.Answer(QString::fromUtf8(c.mensagem), IDOK);
    Procura(f, "1001");
    EXPECT_FALSE(f->PanelLancamento->Visible()) << c.mensagem;
  }
  Procura(f, "0");  // barcode 0 names no item: nothing is searched
  l.a.dialogos.Answer(QStringLiteral("Código de Barras Não Encontrado!"), IDOK);
  Cola(f->EditCodBar, "12a");
  ClicaBotao(f->BitBtn2);
  EXPECT_EQ(f->QtdeLinhas(), 0);
  f->Close();
}

// Branch 1 holds 5 of 601. Lines of 3 and then 3 more are checked as 6.
TEST_F(JanelaTransferencia, NegativeStockLettersWhenAddingALine) {
  const QString pergunta = QStringLiteral("Atenção: Quantidade inexistente no estoque!\n\nConfirma esta quantidade?");
  struct CasoPolitica {
    const char* letra;
    std::function<void()> responde;  // to the shortage of the second line
    bool segundaLinha;               // whether it was added
  };
  const std::vector<CasoPolitica> casos{
      {"N", [this] { l.a.dialogos.Answer("Impossível transferir quantidade inexistente!", IDOK); }, false},
      {"A", [&, this] { l.a.dialogos.Answer(pergunta, IDNO); }, false},
      {"A", [&, this] { l.a.dialogos.Answer(pergunta, IDYES); }, true},
      {"U", [this] { Supervisor(false); }, false},
      {"U", [this] { Supervisor(true); }, true},
      {"S", [] {}, true},
  };
  for (const CasoPolitica& c : casos) {
    SCOPED_TRACE(c.letra);
    FormBib->Estoqnegtr = QLatin1String(c.letra);
    QPointer<TFormTransferEstoque> f = Envia("2");
    Lanca(f, "1001", 3);
    c.responde();
    Lanca(f, "1001", 3);
    EXPECT_EQ(f->QtdeLinhas(), c.segundaLinha ? 2 : 1);
    l.a.dialogos.Clear();
    f->Close();
  }
  // Receiving checks what stands in transit, not the origin's stock.
  l.Sql("insert into MOVEST (CODITE, FILIAL, QTDE, TIPMOV, NR_ROMANEIO, TIPROM, FILAUX, DATA, DIGITA) "
        "values (602, 1, -1, 30, 7, 1, 2, '2024-03-04', 'ANA');"
        "insert into MOVEST (CODITE, FILIAL, QTDE, TIPMOV, DATA, DIGITA) values (602, 999, 1, 30, '2024-03-04', 'ANA')");
  FormBib->Estoqnegtr = QStringLiteral("N");
  FormBib->Filial = QStringLiteral("2");
  QPointer<TFormTransferEstoque> f = Inicia(&TFormTransferEstoque::RadioButtonReceb, "7");
  Lanca(f, "1002", 1);
  l.a.dialogos.Answer("Impossível transferir quantidade inexistente!", IDOK);
  Lanca(f, "1002", 1);
  EXPECT_EQ(Grade(f), QStringList{"1002|1"});
  f->Close();
}

// Another station takes stock between the line and the posting: the
// posting checks again, in its own transaction, and keeps the lines.
TEST_F(JanelaTransferencia, AvailabilityIsCheckedAgainWhenPosting) {
  for (const char* letra : {"N", "A"}) {
    SCOPED_TRACE(letra);
    FormBib->Estoqnegtr = QLatin1String(letra);
    QPointer<TFormTransferEstoque> f = Envia("2");
    Lanca(f, "1001", 4);
    l.Sql("insert into MOVEST (CODITE, FILIAL, QTDE, TIPMOV, DATA, DIGITA) values (601, 1, -2, 29, '2024-03-05', 'OUTRA')");
    if (QLatin1String(letra) == QLatin1String("N"))
      l.a.dialogos.Answer("Impossível transferir quantidade inexistente!\n\nCód.Barras 1001: disponível 3", IDOK);
    else
      l.a.dialogos.Answer("Atenção: Quantidade inexistente no estoque!\n\nConfirma esta quantidade?", IDNO);
    ClicaBotao(f->BitBtnConfTransf);
    EXPECT_EQ(Grade(f), QStringList{"1001|4"});
    EXPECT_TRUE(f->BitBtnConfTransf->Enabled());
    EXPECT_TRUE(Transferidos().isEmpty());
    l.Sql("insert into MOVEST (CODITE, FILIAL, QTDE, TIPMOV, DATA, DIGITA) values (601, 1, 2, 19, '2024-03-05', 'OUTRA')");
    f->Close();
  }
  // A shortage accepted when the line was added is not asked again.
  FormBib->Estoqnegtr = QStringLiteral("A");
  QPointer<TFormTransferEstoque> f = Envia("2");
  l.a.dialogos.Answer("Atenção: Quantidade inexistente no estoque!\n\nConfirma esta quantidade?", IDYES);
  Lanca(f, "1001", 6);
  Confirma(f);
  EXPECT_EQ(Estoque(601, 1), "-1");
  f->Close();
}

// Tenths of a piece add up exactly: 0,1 and 0,2 sent out of 0,3 in stock is
// all of it, not a shortage (summed as doubles they came to a hair more).
TEST_F(JanelaTransferencia, FractionsOfAPieceAddUpExactly) {
  l.Sql("execute procedure AJUSTE_ESTOQUE(601, 0.3, 1, '2024-03-05', 'OUTRA')");
  QPointer<TFormTransferEstoque> f = Envia("2");
  Lanca(f, "1001", 0.1);
  Lanca(f, "1001", 0.2);
  Confirma(f);
  EXPECT_EQ(Estoque(601, 1), "0");
  EXPECT_EQ(Estoque(601, 999), "0.3");
  f->Close();
}

TEST_F(JanelaTransferencia, AFailedPostingStoresNothingAndKeepsTheLines) {
  FormBib->Estoqnegtr = QStringLiteral("S");
  QPointer<TFormTransferEstoque> f = Envia("2");
  l.a.dialogos.Answer(QStringLiteral("Nenhum item lançado!"), IDOK);
  ClicaBotao(f->BitBtnConfTransf);
  EXPECT_TRUE(Transferidos().isEmpty()) << "an empty list is not sent";

  Lanca(f, "1001", 1);
  Lanca(f, "1002", 2);
  // The second line's entry in transit fails while the parameter exists.
  {
    auto conn = l.a.Banco().Connect();
    ExecutaDdl(conn.get(), "create trigger FALHA_TESTE for MOVEST before insert as begin "
                           "if (new.TIPROM = 2 and new.CODITE = 602 and exists(select 1 from PARAMETROS "
                           "where CHAVE = 'FALHA TESTE')) then exception TRANSFERENCIA_INVALIDA 'Disco cheio'; end");
  }
  l.Parametro("FALHA TESTE", "SIM");
  l.a.dialogos.AllowUnexpected = true;
  ClicaBotao(f->BitBtnConfTransf);
  l.a.dialogos.AllowUnexpected = false;
  EXPECT_TRUE(l.a.dialogos.Texts().join("/").contains("Disco cheio"));
  EXPECT_TRUE(Transferidos().isEmpty());
  EXPECT_EQ(Estoque(601, 1), "5");
  EXPECT_EQ(Grade(f), (QStringList{"1001|1", "1002|2"}));
  EXPECT_TRUE(f->EditLojaDestino->ReadOnly());
  EXPECT_TRUE(f->BitBtnConfTransf->Enabled());
  EXPECT_EQ(Screen->Cursor(), crDefault);
  EXPECT_TRUE(l.Abertos().empty()) << "no packing list for a transfer not made";

  l.Sql("delete from PARAMETROS where CHAVE = 'FALHA TESTE'");
  l.a.dialogos.Clear();
  Confirma(f);
  EXPECT_EQ(Estoque(602, 999), "2");
  f->Close();
}

TEST_F(JanelaTransferencia, FiftyLinesPostAndAFiftyFirstIsRefused) {
  FormBib->Estoqnegtr = QStringLiteral("S");
  QPointer<TFormTransferEstoque> f = Envia("2");
  for (int i = 0; i < 50; ++i) Lanca(f, i % 2 ? "1002" : "1001", 1);
  l.a.dialogos.Answer(QStringLiteral("No máximo 50 itens por tranferência!"), IDOK);
  Lanca(f, "1003", 1);
  EXPECT_EQ(f->QtdeLinhas(), 50);
  EXPECT_EQ(f->LabelQtdeTotal->Text(), "50 Peças");
  Confirma(f);
  EXPECT_EQ(Valor("select count(*) from MOVEST where TIPROM = 1 and NR_ROMANEIO = 1"), "50");
  EXPECT_EQ(Estoque(602, 999), "25");
  f->Close();
}

TEST_F(JanelaTransferencia, PackingListInTwoCopiesMatchesItsExpectedPage) {
  for (const auto& [valor, vias] : std::vector<std::pair<QString, int>>{{"", 1}, {"0", 1}, {"3", 3}}) {
    l.Parametro("VIAS ROMANEIO TRANSFERENCIA MERCADORIAS", valor);
    EXPECT_EQ(ViasRomaneioTransferencia(), vias) << valor.toStdString();
  }
  l.Parametro("VIAS ROMANEIO TRANSFERENCIA MERCADORIAS", "2");
  l.Parametro("IMPRIME PR.VENDA NO ROM.TRANSFERENCIA", "SIM");
  l.Sql("update MERCAD set DESCRI = 'BLUSA <LISA>' where CODMER = 501");
  FormBib->Estoqnegtr = QStringLiteral("S");
  QPointer<TFormTransferEstoque> f = Envia("2");
  Redigita(f->EditTranspPor, "JOSE & FILHO");
  Redigita(f->EditSolicPor, "ANA");
  Lanca(f, "1001", 1.5);
  Lanca(f, "1003", 2);
  Lanca(f, "1002", 1);
  ClicaLinhaGrade(f->StringGrid1, 2, 1);
  ClicaBotao(f->BitBtnCancLancto);  // the middle line goes, the others keep their details
  Confirma(f);
  EXPECT_TRUE(PaginaIgualEsperada(l.ProgramDir() + "/html/RomaneioDeTransferencia.htm",
                                  "tests/stock/esperado/RomaneioDeTransferencia.htm"));
  f->Close();
}

}  // namespace
