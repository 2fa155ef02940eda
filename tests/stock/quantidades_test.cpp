// The one quantity rule of the stock postings: the rule as a table over
// every posting, then the value a clerk types into each window, refused with
// its message or posted, the stock read back on another connection.
#include "formularios_fixture.h"
#include "SegundaEstacao.h"
#include "jvcl/JvValidateEdit.h"
#include "stock/FerramentasEstoque.h"
#include "shell/MenuFormularios.h"
#include "stock/ImportacaoColetor.h"
#include "stock/UnitAjusteEstoque.h"
#include "stock/UnitBalancoLote.h"
#include "stock/UnitEntradaEstoque.h"
#include "stock/UnitSaidaEstoque.h"
#include "stock/UnitTransferEstoque.h"
#include "stock/UnitZeraEstoque.h"
#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "Interacao.h"
#include <map>

namespace {

TEST(RegraQuantidade, CadaPostagemTomaSoOQueSuaRegraAceita) {
  const char* valores[] = {"-3", "-0,001", "0", "0,001", "1,5", "2", "150"};
  // One character per value above: 'S' taken, '.' refused with "Quantidade Inválida!".
  const struct {
    TPostagemEstoque postagem;
    const char* aceitos;
  } casos[] = {
      {TPostagemEstoque::Entrada, "...SSSS"},
      {TPostagemEstoque::Saida, "...SSSS"},
      {TPostagemEstoque::GradeRecebimento, "...SSSS"},
      {TPostagemEstoque::RepasseNFe, "...SSSS"},
      {TPostagemEstoque::Lote, "...SSSS"},
      {TPostagemEstoque::EnvioTransferencia, "...SSSS"},
      {TPostagemEstoque::RecebimentoTransferencia, "...SSSS"},
      {TPostagemEstoque::Ajuste, "..SSSSS"},           // a count of zero is what was found
      {TPostagemEstoque::ContagemColetor, ".....SS"},  // whole pieces
  };
  for (const auto& c : casos) {
    QString obtido;
    for (const char* v : valores) {
      const QString recusa = RecusaQuantidade(c.postagem, StrToCurr(v));
      EXPECT_TRUE(recusa.isEmpty() || recusa == "Quantidade Inválida!") << recusa.toStdString();
      obtido += recusa.isEmpty() ? 'S' : '.';
    }
    EXPECT_EQ(obtido, QString::fromLatin1(c.aceitos)) << static_cast<int>(c.postagem);
    EXPECT_THROW(ExigeQuantidade(c.postagem, -3), Exception);
  }
  // The collector file reads its lines through the same rule.
  EXPECT_EQ(AnalisaLinhaColetor("1001;0").Situacao, TLinhaColetor::QuantidadeInvalida);
  EXPECT_EQ(AnalisaLinhaColetor("1001;-2").Situacao, TLinhaColetor::QuantidadeInvalida);
  EXPECT_EQ(AnalisaLinhaColetor("1001;2").Situacao, TLinhaColetor::Valida);
}

class QuantidadeDigitada : public FormularioEstoque {
protected:
  // The item AZUL P found by its barcode, typed and entered.
  void Procura(TFormMovimItem* f) {
    Clica(f->EditCodBar);
    TypeText("1001");
    PressKey(VK_RETURN);
    ASSERT_TRUE(f->PanelCompTam->Visible());
  }
};

// The posting windows whose quantity is typed otherwise, and the test that
// types it.
const std::map<QString, const char*> kQuantidadeNoutroTeste = {
    {"TFormConferTransfer", "the count of a packing list read first: confer_transfer_test"},
    {"TFormMovimEstoque", "the size grid of the goods received: movim_estoque_test"},
    {"TFormTransferEstoque", "the lines of a transfer: LinhasDeUmaLista below"},
};

// Every registered posting window that takes a typed quantity for its item:
// a minus is never typed; a negative that arrives by a paste, and a zero
// where the window's rule needs pieces, are refused with "Quantidade
// Inválida!", the focus back on the quantity, nothing posted.
TEST_F(QuantidadeDigitada, CadaJanelaRecusaOQueSuaRegraRecusa) {
  FormBib->Filial = QStringLiteral("1");
  for (const QString& classe : ClassesRegistradasQueSao<TJanelaPostagem>()) {
    QPointer<TForm> form = CriaFormulario(classe, Application);
    ShowAndActivate(form);
    const auto* janela = dynamic_cast<TJanelaPostagem*>(form.data());
    ASSERT_TRUE(janela) << classe.toStdString();
    const std::optional<TPostagemEstoque> regra = janela->QuantidadeDigitada();
    if (!regra || kQuantidadeNoutroTeste.count(classe)) {
      form->Close();
      continue;
    }
    auto* f = dynamic_cast<TFormMovimItem*>(form.data());
    ASSERT_TRUE(f) << classe.toStdString() << ": its steps go in kQuantidadeNoutroTeste";
    Procura(f);
    Redigita(f->EditQtde, "-3");
    EXPECT_EQ(f->EditQtde->Text(), "3") << classe.toStdString();
    QStringList recusados{"-3"};
    if (!RecusaQuantidade(*regra, 0).isEmpty()) recusados << "0";
    for (const QString& valor : recusados) {
      Cola(f->EditQtde, valor);
      ASSERT_EQ(f->EditQtde->Text(), valor) << classe.toStdString();
      l.a.dialogos.Answer("Quantidade Inválida!", IDOK);
      ClicaBotao(f->BitBtnConfirma);
      EXPECT_TRUE(f->EditQtde->Focused()) << classe.toStdString() << " " << NomeDoFoco().toStdString();
      EXPECT_TRUE(Movimentos().isEmpty()) << classe.toStdString() << " " << valor.toStdString();
      EXPECT_EQ(Estoque(601), "5") << classe.toStdString();
    }
    f->Close();
  }
}

// The count adjustment takes zero, which is what was found.
TEST_F(QuantidadeDigitada, AContagemZeroEAjustada) {
  QPointer<TFormAjusteEstoque> f = Abre<TFormAjusteEstoque>();
  Procura(f);
  Redigita(f->EditQtde, "0");
  l.a.dialogos.Answer("Ajuste Efetuado OK!", IDOK);
  ClicaBotao(f->BitBtnConfirmaEntrada);
  EXPECT_EQ(Movimentos(), QStringList{"1|601|-5|29"});
  EXPECT_EQ(Estoque(601), "0");
  f->Close();
}

// The windows that add lines to a list (batch entry, transfer send and
// receipt) refuse a line of zero or a pasted negative with "Quantidade
// Inválida!", the focus back on the quantity and no line added.
TEST_F(QuantidadeDigitada, LinhasDeUmaLista) {
  FormBib->Filial = QStringLiteral("1");
  FormBib->Estoqnegtr = QStringLiteral("S");
  {
    QPointer<TFormBalancoLote> f = Abre<TFormBalancoLote>();
    Redigita(f->EditFilEnt, "1");
    Procura(f);
    for (const QString& valor : {QStringLiteral("0"), QStringLiteral("-2")}) {
      Cola(f->EditQtde, valor);
      l.a.dialogos.Answer("Quantidade Inválida!", IDOK);
      ClicaBotao(f->BitBtnConfirmaSaida);
      EXPECT_TRUE(f->EditQtde->Focused()) << NomeDoFoco().toStdString();
    }
    EXPECT_EQ(f->Linhas(), 0);
    f->Close();
  }
  QPointer<TFormTransferEstoque> f = Abre<TFormTransferEstoque>();
  ClicaBotao(f->RadioButtonEnvio);
  ClicaBotao(f->BitBtn1);
  Redigita(f->EditLojaDestino, "2");
  Redigita(f->EditCodBar, "1001");
  ClicaBotao(f->BitBtn2);
  ASSERT_TRUE(f->PanelLancamento->Visible());
  for (const QString& valor : {QStringLiteral("0"), QStringLiteral("-2")}) {
    Cola(f->EditQtde, valor);
    l.a.dialogos.Answer("Quantidade Inválida!", IDOK);
    ClicaBotao(f->BitBtnConfirmaSaida);
  }
  EXPECT_EQ(f->QtdeLinhas(), 0);
  f->Close();
  EXPECT_TRUE(Movimentos().isEmpty());
}

// A quantity past what the stock keeps is refused with its own message,
// never wrapped into another figure: the largest that fits, one more, 16 and
// 20 digits, typed into the entry and the count adjustment (Yes at the
// question above 100), the stock and movements read back.
TEST_F(QuantidadeDigitada, AcimaDoLimiteRecusada) {
  const QString limite = "Quantidade acima do limite de 99.999.999.999,999!";
  const QString pergunta = "Quantidade acima de 100!\n\nConfirma esta quantidade?";
  const struct {
    const char* digitado;
    QStringList entrada, ajuste;  // the boxes each window shows, in order
  } casos[] = {
      // The largest fits, but an entry onto 5 pieces would leave more than the limit.
      {"99999999999,999",
       {pergunta, "O estoque da filial 1 ficaria em 100.000.000.004,999, acima do limite de 99.999.999.999,999!"},
       {pergunta, "Ajuste Efetuado OK!"}},
      {"100000000000", {limite}, {limite}},
      {"1234567890123456", {limite}, {limite}},
      {"12345678901234567890", {limite}, {limite}},
  };
  for (const auto& c : casos) {
    for (const bool ajuste : {false, true}) {
      QPointer<TFormMovimItem> f = ajuste ? static_cast<TFormMovimItem*>(Abre<TFormAjusteEstoque>())
                                          : static_cast<TFormMovimItem*>(Abre<TFormEntradaEstoque>());
      Procura(f);
      Cola(f->EditQtde, c.digitado);
      for (const QString& caixa : ajuste ? c.ajuste : c.entrada) l.a.dialogos.Answer(caixa, caixa == pergunta ? IDYES : IDOK);
      ClicaBotao(ajuste ? static_cast<TFormAjusteEstoque*>(f.data())->BitBtnConfirmaEntrada
                        : static_cast<TFormEntradaEstoque*>(f.data())->BitBtnConfirmaEntrada);
      f->Close();
    }
    EXPECT_EQ(Estoque(601), "99999999999.999") << c.digitado;
  }
  // One movement, the count's, and nothing wrapped into a negative figure.
  EXPECT_EQ(Movimentos(), QStringList{"1|601|99999999994.999|19"});
}

// The largest quantity a line takes, typed into the batch entry onto the 5
// pieces branch 1 holds: the stock after it would pass the limit, so the
// batch is refused whole, its line kept; another station finds nothing posted.
TEST_F(QuantidadeDigitada, LoteQueDeixariaOEstoqueAcimaDoLimite) {
  SegundaEstacao outra(l.a.Banco());
  QPointer<TFormBalancoLote> f = Abre<TFormBalancoLote>();
  Redigita(f->EditFilEnt, "1");
  Procura(f);
  Redigita(f->EditQtde, "99999999999,999");
  l.a.dialogos.Answer("Quantidade acima de 100!\n\nConfirma esta quantidade?", IDYES);
  ClicaBotao(f->BitBtnConfirmaSaida);
  ASSERT_EQ(f->Linhas(), 1);
  l.a.dialogos.Answer(
      "O estoque da filial 1 ficaria em 100.000.000.004,999, acima do limite de 99.999.999.999,999!", IDOK);
  ClicaBotao(f->BitBtnConfTransf);
  EXPECT_EQ(f->Linhas(), 1);
  EXPECT_EQ(outra.Linhas("select count(*) from MOVEST where DIGITA = 'BIA'"), QList<QStringList>{{"0"}});
  EXPECT_EQ(outra.Linhas("select ESTATU from QTEST where CODITE = 601 and LOJA = 1"), QList<QStringList>{{"5"}});
  f->Close();
}

// Branch 999 typed for a zeroing: one click, one message.
TEST_F(QuantidadeDigitada, ZeramentoDaFilial999MostraUmaMensagem) {
  QPointer<TFormZeraEstoque> f = Abre<TFormZeraEstoque>();
  Redigita(f->EditFilial, "999");
  l.a.dialogos.Answer("Filial 999 é reservada para o sistema", IDOK);
  Clica(f->BitBtn1);
  EXPECT_EQ(l.a.dialogos.Boxes().size(), 1u);
  EXPECT_EQ(Estoque(601), "5");
  f->Close();
}

}  // namespace
