// One branch rule over every stock posting window: a branch that does not
// exist or the transit branch 999 is refused where the clerk types it and
// again by the posting itself; a registered branch typed with its leading
// zeros posts. Then the goods receipt's own cases: an invoice received twice
// is asked about, and a procedure's refusal reaches the clerk in its own words.
#include "SegundaEstacao.h"
#include "formularios_fixture.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/Consulta.h"
#include "stock/ComandosEstoque.h"
#include "stock/ContagemEstoque.h"
#include "shell/MenuFormularios.h"
#include "stock/EntradaRecebimento.h"
#include "stock/GradeRecebimento.h"
#include "stock/LancamentoRecebimento.h"
#include "stock/ImportacaoColetor.h"
#include "stock/PostagensEstoque.h"
#include "stock/MercadoriaRecebimento.h"
#include "stock/NotaRecebimento.h"
#include "stock/PesquisaRecebimento.h"
#include "stock/UnitAjusteEstoque.h"
#include "stock/UnitBalancoLote.h"
#include "stock/UnitEntradaEstoque.h"
#include "stock/UnitGravaEstoque.h"
#include "stock/UnitImportaDadosColetorDados.h"
#include "stock/UnitMovimEstoque.h"
#include "stock/UnitSaidaEstoque.h"
#include "stock/UnitTransferEstoque.h"
#include "stock/UnitZeraEstoque.h"
#include "stock/UnitZeraEstoqueParcial.h"
#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "Interacao.h"
#include <QApplication>
#include <map>

namespace {

class FilialPostagem : public FormularioEstoque {
protected:
  // Where Tab takes the focus from `campo`: the next control of its window
  // that takes it.
  static QWidget* ProximoNoTab(QWidget* campo) {
    for (QWidget* w = campo->nextInFocusChain(); w && w != campo; w = w->nextInFocusChain())
      if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() && w->window() == campo->window())
        return w;
    return nullptr;
  }
  // The boxes shown with this text, each one's icon (48: the warning).
  QList<int> Caixas(const QString& texto) {
    QList<int> icones;
    for (const auto& b : l.a.dialogos.Boxes())
      if (b.text == texto) icones << (b.flags & 0xF0);
    return icones;
  }
};

struct Recusa {
  const char* digitado;
  const char* mensagem;
};
const Recusa kRecusas[] = {{"7", "Filial não cadastrada!"},
                           {"999", "Filial 999 é reservada para o sistema"},
                           {"0999", "Filial 999 é reservada para o sistema"},
                           {"1000", "Filial Inválida!"}};

// The windows whose branch field shows only after steps of their own, and
// the test that takes those steps.
const std::map<QString, const char*> kCampoDepoisDePassos = {
    {"TFormMovimEstoque", "TheReceivingGridTakesARealBranchAndAsksBeforeAnInvoiceComesInTwice"},
};

// The windows that leave an empty branch to their button, which asks for it
// in words of its own; every other window refuses it in the field.
const std::map<QString, const char*> kVaziaPedidaNoBotao = {
    {"TFormBalancoLote", "Por favor informe a Filial de Entrada"},
    {"TFormImportaDadosColetorDados", "Filial Inválida!"},
    {"TFormZeraEstoque", "É obrigatório informar a loja a zerar!"},
    {"TFormGravaEstoque", "É obrigatório informar a loja a zerar!"},
    {"TFormZeraEstoqueParcial", "É obrigatório informar a loja!"},
};

// Over every registered posting window with a branch typed by hand: leaving
// the field with Tab shows the refusal once, with the warning icon, and
// empties the field for another try; a registered branch typed with leading
// zeros is taken. An emptied field left with Tab is refused the same way
// where the window refuses an empty branch in its field ("Filial
// Inválida!"), and passes where the window asks for it at its button.
// Leaving for a button that checks the branch itself (the zeroing's one
// field) shows nothing: the click will.
TEST_F(FilialPostagem, EveryWindowRefusesTheBranchWhereItIsTyped) {
  for (const QString& classe : ClassesRegistradasQueSao<TJanelaPostagem>()) {
    QPointer<TForm> f = CriaFormulario(classe, Application);
    ShowAndActivate(f);
    const TJanelaPostagem* janela = dynamic_cast<TJanelaPostagem*>(f.data());
    ASSERT_TRUE(janela) << classe.toStdString();
    TEdit* filial = janela->FilialDigitada();
    if (!filial || kCampoDepoisDePassos.count(classe)) {
      f->Close();
      continue;
    }
    ASSERT_TRUE(filial->isVisible()) << classe.toStdString() << ": its steps go in kCampoDepoisDePassos";
    const auto sai = [&](const QString& mensagem, const char* caso) {
      const qsizetype antes = Caixas(mensagem).size();
      const QString nome = classe + QLatin1Char(' ') + QLatin1String(caso);
      if (janela->BotoesQueConferemFilial().contains(ProximoNoTab(filial))) {
        PressKey(VK_TAB);
        EXPECT_EQ(Caixas(mensagem).size(), antes) << nome.toStdString() << ": its button checks";
        return;
      }
      l.a.dialogos.Answer(mensagem, IDOK);
      PressKey(VK_TAB);
      EXPECT_EQ(Caixas(mensagem).size(), antes + 1) << nome.toStdString();
      EXPECT_EQ(Caixas(mensagem).value(antes), 48) << nome.toStdString();
      EXPECT_TRUE(filial->Text().isEmpty()) << nome.toStdString();
      EXPECT_TRUE(filial->Focused()) << nome.toStdString() << " " << NomeDoFoco().toStdString();
    };
    for (const Recusa& r : kRecusas) {
      Redigita(filial, QLatin1String(r.digitado));
      sai(QString::fromUtf8(r.mensagem), r.digitado);
    }
    // Emptied as a person does: into the field, all of it selected, Delete.
    Clica(filial);
    PressKey('A', {ssCtrl});
    PressKey(VK_DELETE);
    ASSERT_TRUE(filial->Text().isEmpty()) << classe.toStdString();
    if (!kVaziaPedidaNoBotao.count(classe)) {
      sai(QStringLiteral("Filial Inválida!"), "empty");
    } else {
      const size_t caixas = l.a.dialogos.Boxes().size();
      PressKey(VK_TAB);
      EXPECT_EQ(l.a.dialogos.Boxes().size(), caixas) << classe.toStdString() << ": asked for at its button";
    }
    const size_t caixas = l.a.dialogos.Boxes().size();
    Redigita(filial, QStringLiteral("02"));
    PressKey(VK_TAB);
    EXPECT_EQ(l.a.dialogos.Boxes().size(), caixas) << classe.toStdString() << ": branch 2 is taken";
    EXPECT_EQ(filial->Text(), "02") << classe.toStdString();
    f->Close();
  }
}

// The posting itself refuses what its window would have refused, before
// writing anything; branch 2 posts. A transfer may name the transit branch
// (its window refuses it unless the company transfers automatically), so
// its two ends are refused only a branch that does not exist. What was
// posted is read on another connection.
TEST_F(FilialPostagem, EveryPostingRefusesTheBranchAgain) {
  SegundaEstacao outra(l.a.Banco(), 1, QStringLiteral("BIA"));
  TIBSQL* sql = outra.Sql();
  struct Postagem {
    const char* nome;
    std::function<void(int filial)> posta;
    QStringList postado;  // Movimentos() after branch 2 (none, as a zeroing of nothing)
    bool transferencia = false;
  };
  const auto movimento = [](int filial, int tipmov) {
    TMovimentoManual m;
    m.Filial = filial;
    m.CodMer = 501;
    m.CodIte = 601;
    m.Qtde = 1;
    m.TipMov = tipmov;
    m.Data = QStringLiteral("05/03/24");
    m.Usuario = QStringLiteral("BIA");
    return m;
  };
  const auto recebimento = [](int filial) {
    TRecebimento r;
    r.CodMer = 501;
    r.Comple = QStringLiteral("AZUL");
    r.FilDes = QString::number(filial);
    r.Slots[0] = {QStringLiteral("P"), QStringLiteral("1"), QStringLiteral("1001"), QString(), 601, 1};
    r.Usuario = QStringLiteral("BIA");
    r.Data = QStringLiteral("05/03/24");
    return r;
  };
  const auto transferencia = [&](TModoTransferencia modo, qint64 romaneio, int origem, int destino) {
    const TTransferencia t{.Modo = modo, .NrRomaneio = romaneio, .Origem = origem, .Destino = destino,
                           .Linhas = {{"1001", "1"}}, .Data = "05/03/24", .Usuario = "BIA"};
    const TResultadoTransferencia r = PostaTransferencia(sql, t, QStringLiteral("S"), {}, [](const auto&) { return true; });
    EXPECT_EQ(r.Situacao, TResultadoTransferencia::Postada);
    return r.NrRomaneio;
  };
  // A list on its way from branch 1 to branch 2, for the receiving end.
  const qint64 lista = transferencia(TModoTransferencia::Envio, 0, 1, 2);
  const Postagem postagens[] = {
      {"entrada", [&](int filial) { PostaEntrada(sql, movimento(filial, 19)); }, {"2|601|1|19"}},
      {"saída", [&](int filial) { PostaSaida(sql, movimento(filial, 29), QStringLiteral("S"), {}); }, {"2|601|-1|29"}},
      {"ajuste",
       [&](int filial) { PostaAjuste(sql, 601, 3, filial, "05/03/24", "BIA", [](double) { return true; }); },
       {"2|601|3|19"}},
      {"lote",
       [&](int filial) {
         PostaEntradaLote(sql, {.Filial = filial, .TipMov = 19, .Linhas = {{"1002", "2"}}, .Data = "05/03/24",
                                .Usuario = "BIA"});
       },
       {"2|602|2|19"}},
      {"coletor",
       [&](int filial) { ImportaColetor(sql, {QStringLiteral("1003;4")}, QStringLiteral("M1"), filial, "05/03/24", "BIA", {}); },
       {"2|603|4|19"}},
      {"recebimento de mercadorias", [&](int filial) { LancaRecebimento(sql, recebimento(filial)); }, {"2|601|1|11"}},
      {"zeramento", [&](int filial) { ZeraEstoque(sql, filial, "BIA", false); }, {}},
      {"zeramento parcial", [&](int filial) { ZeraEstoqueParcial(sql, {.Filial = filial}, "BIA"); }, {}},
      {"transferência, origem", [&](int filial) { transferencia(TModoTransferencia::Envio, 0, filial, 1); },
       {"2|601|-1|30", "999|601|1|30"}, true},
      {"transferência, destino", [&](int filial) { transferencia(TModoTransferencia::Envio, 0, 1, filial); },
       {"1|601|-1|30", "999|601|1|30"}, true},
      {"transferência, recebimento",
       [&](int filial) { transferencia(TModoTransferencia::Recebimento, lista, 1, filial); },
       {"999|601|-1|30", "2|601|1|30"}, true},
  };
  for (const Postagem& p : postagens) {
    std::vector<std::pair<int, const char*>> recusas{{7, "Filial não cadastrada!"}};
    if (!p.transferencia) recusas.push_back({999, "Filial 999 é reservada para o sistema"});
    for (const auto& [filial, mensagem] : recusas) {
      const QStringList antes = Movimentos();
      try {
        p.posta(filial);
        ADD_FAILURE() << p.nome << " posted into " << filial;
      } catch (const Exception& e) {
        EXPECT_EQ(e.Message, QString::fromUtf8(mensagem)) << p.nome;
      }
      EXPECT_EQ(Movimentos(), antes) << p.nome << " " << filial;
    }
    const QStringList antes = Movimentos();
    p.posta(2);
    if (!p.postado.isEmpty()) {
      EXPECT_EQ(Movimentos().mid(antes.size()), p.postado) << p.nome;
    }
  }
  EXPECT_EQ(Estoque(601, 7), "<none>");
}

// "Entrada por Lote": a branch that does not exist typed, then the button
// clicked: one box, the branch's own refusal.
TEST_F(FilialPostagem, TheBatchEntryShowsOneBoxForOneClick) {
  QPointer<TFormBalancoLote> f = Abre<TFormBalancoLote>();
  Redigita(f->EditFilEnt, QStringLiteral("7"));
  l.a.dialogos.Answer(QStringLiteral("Filial não cadastrada!"), IDOK);
  ClicaBotao(f->BitBtnConfTransf);
  ASSERT_EQ(l.a.dialogos.Boxes().size(), 1u);
  EXPECT_EQ(Caixas(QStringLiteral("Filial não cadastrada!")), QList<int>{48});
  EXPECT_TRUE(f->EditFilEnt->Focused()) << NomeDoFoco().toStdString();
  f->Close();
}

// A transfer to "01" or "001" from branch 1 is a transfer to itself, refused
// by the form; a procedure's refusal reaches the clerk as its own words.
TEST_F(FilialPostagem, TransferBranchesAreComparedAsNumbersAndProcedureTextStaysOut) {
  FormBib->Filial = QStringLiteral("1");
  QPointer<TFormTransferEstoque> f = Abre<TFormTransferEstoque>();
  ClicaBotao(f->RadioButtonEnvio);
  ClicaBotao(f->BitBtn1);
  for (const char* destino : {"01", "001"}) {
    Redigita(f->EditLojaDestino, QLatin1String(destino));
    l.a.dialogos.Answer(QStringLiteral("Filial de Destino deve ser diferente da Filial de Origem"), IDOK);
    Redigita(f->EditCodBar, QStringLiteral("1001"));
    ClicaBotao(f->BitBtn2);
    EXPECT_FALSE(f->PanelLancamento->Visible()) << destino;
  }
  f->Close();

  SegundaEstacao outra(l.a.Banco());
  TSql transferencia{QStringLiteral("select * from transf_estoque(0, 1, 1, '', 1, '1001', '1', current_date, 'BIA', "
                                    "'N', 'S', 1)")};
  try {
    AbreSql(outra.Sql(), transferencia);
    ADD_FAILURE() << "a transfer to its own branch";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message, QStringLiteral("Filiais de origem e destino inválidas!"));
  }
  outra.Transacao()->Rollback();
}

// "Recebimento de Mercadorias": branch 7 and the transit branch refused in
// the field and at "OK" with the warning icon, nothing posted; then the
// invoice 4711 of supplier 1 received twice: the second time is asked about
// (when, how many), No posts nothing, Yes posts it again.
TEST_F(FilialPostagem, TheReceivingGridTakesARealBranchAndAsksBeforeAnInvoiceComesInTwice) {
  l.Sql(QStringLiteral(
      "insert into FORNEC (CODIGO, NOMFAN) values (1, 'CONFECCOES SUL');"
      "insert into COLECOES (CODIGO, DESCRI) values (1, 'VERAO');"
      "insert into TABTAM (CODIGO, DESCRI, TAM01, TAM02, TAM03) values (2, 'P-M-G', 'P', 'M', 'G');"
      "insert into TABNCMIBPT (CODIGO, DESCRI) values ('61091000', 'CAMISETAS');"
      "update MERCAD set COLECAO = 1, TABTAM = 2, CEST = '00.000.00', CODNCM = '61091000' where CODMER = 501"));
  FormBib->IntegracaoFiscal = QString();
  QPointer<TFormMovimEstoque> f = Abre<TFormMovimEstoque>();
  TEntradaRecebimento* entrada = f->Entrada.get();
  Redigita(f->Nota->EditNfeNr, QStringLiteral("4711"));
  Redigita(f->Nota->EditNfeFilial, QStringLiteral("1"));
  Redigita(f->Nota->EditFornec, QStringLiteral("1"));
  Redigita(f->Pesquisa->EditMarca, QStringLiteral("1"));
  Redigita(f->Pesquisa->EditRefer, QStringLiteral("B100"));
  ClicaBotao(f->Pesquisa->BitBtnPesqOK);
  ClicaBotao(f->Mercadoria->BitBtnMercadOK);
  Redigita(entrada->ComboComple, QStringLiteral("AZUL"));
  Redigita(entrada->EditFilDes, QStringLiteral("7"));
  l.a.dialogos.Answer(QStringLiteral("Filial não cadastrada!"), IDOK);
  Clica(entrada->ComboComple);  // Tab would land on "OK", which checks the branch at its click
  EXPECT_TRUE(entrada->EditFilDes->Text().isEmpty());
  Redigita(entrada->EditFilDes, QStringLiteral("999"));
  l.a.dialogos.Answer(QStringLiteral("Filial 999 é reservada para o sistema"), IDOK);
  ClicaBotao(entrada->BitBtnItemOK);
  EXPECT_FALSE(entrada->PanelQtdes->Visible());
  EXPECT_EQ(Caixas(QStringLiteral("Filial não cadastrada!")), QList<int>{48});
  EXPECT_EQ(Caixas(QStringLiteral("Filial 999 é reservada para o sistema")), QList<int>{48});

  Redigita(entrada->EditFilDes, QStringLiteral("02"));
  ClicaBotao(entrada->BitBtnItemOK);
  ASSERT_TRUE(entrada->PanelQtdes->Visible());
  Redigita(entrada->Grade->EditQtde[0], QStringLiteral("2"));
  l.a.dialogos.Answer(QStringLiteral("Movimento Efetuado OK!"), IDOK);
  ClicaBotao(entrada->Grade->BitBtnConfirmaMovimento);
  EXPECT_EQ(Movimentos(), QStringList{"2|601|2|11"});

  const QString pergunta = QStringLiteral(
      "A NF 4711 do fornecedor 1 já deu entrada destas mercadorias (AZUL):\n\nTamanho P: 2 peça(s) em "
      "05/03/2024\n\nReceber estas mercadorias outra vez duplica o estoque.\n\nConfirma a entrada?");
  ClicaBotao(entrada->BitBtnItemOK);
  Redigita(entrada->Grade->EditQtde[0], QStringLiteral("2"));
  l.a.dialogos.Answer(pergunta, IDNO);
  ClicaBotao(entrada->Grade->BitBtnConfirmaMovimento);
  EXPECT_EQ(Movimentos(), QStringList{"2|601|2|11"}) << "No: nothing posted";
  ClicaBotao(entrada->BitBtnItemOK);
  Redigita(entrada->Grade->EditQtde[0], QStringLiteral("2"));
  l.a.dialogos.Answer(pergunta, IDYES);
  l.a.dialogos.Answer(QStringLiteral("Movimento Efetuado OK!"), IDOK);
  ClicaBotao(entrada->Grade->BitBtnConfirmaMovimento);
  EXPECT_EQ(Estoque(601, 2), "4");
  // Another size of the same invoice passes as before.
  ClicaBotao(entrada->BitBtnItemOK);
  Redigita(entrada->Grade->EditQtde[1], QStringLiteral("1"));
  l.a.dialogos.Answer(QStringLiteral("Movimento Efetuado OK!"), IDOK);
  ClicaBotao(entrada->Grade->BitBtnConfirmaMovimento);
  EXPECT_EQ(Estoque(602, 2), "1");
  EXPECT_EQ(Caixas(pergunta).size(), 2);
  l.a.dialogos.Answer(QStringLiteral("Imprimir Romaneios?"), IDNO);
  f->Close();
}

// Two lists from branch 1 to branch 3: list 1 without 1001, list 2 with two
// of it. Receiving list 1 with 1001 x2 (the company accepts items a list did
// not carry) is refused naming list 2, which is then received whole; a
// supervisor's write-off never takes the transit branch below zero.
TEST_F(FilialPostagem, AnItemAListDidNotCarryTakesNoOtherListsGoods) {
  l.Sql(QStringLiteral("insert into FILIAIS (CODIGO, NOMFAN, RAZSOC, NOMETI) values (3, 'LOJA 3', 'LOJA 3 LTDA', 'L3');"
                       "insert into MOVEST (CODITE, FILIAL, QTDE, TIPMOV, DATA, DIGITA) values (602, 1, 5, 11, '2-1-2024', 'ANA')"));
  SegundaEstacao outra(l.a.Banco(), 1, QStringLiteral("BIA"));
  const auto envio = [&](const QList<TLinhaLista>& linhas) {
    TTransferencia t{.Modo = TModoTransferencia::Envio, .Origem = 1, .Destino = 3, .Linhas = linhas,
                     .Data = "05/03/24", .Usuario = "BIA"};
    return PostaTransferencia(outra.Sql(), t, QStringLiteral("N"), {}).NrRomaneio;
  };
  const qint64 lista1 = envio({{"1002", "1"}});
  const qint64 lista2 = envio({{"1001", "2"}});
  const auto recebe = [&](qint64 romaneio, const QList<TLinhaLista>& linhas) {
    TTransferencia t{.Modo = TModoTransferencia::Recebimento, .NrRomaneio = romaneio, .Origem = 1, .Destino = 3,
                     .Linhas = linhas, .Data = "06/03/24", .Usuario = "CAIO"};
    return PostaTransferencia(outra.Sql(), t, QStringLiteral("N"), {}, [](const auto&) { return true; });
  };
  const TResultadoTransferencia r = recebe(lista1, {{"1002", "1"}, {"1001", "2"}});
  EXPECT_EQ(r.Situacao, TResultadoTransferencia::DeOutroRomaneio);
  EXPECT_EQ(r.OutroRomaneio, lista2);
  EXPECT_EQ(r.CodBar, "1001");
  EXPECT_EQ(Estoque(601, 999), "2") << "list 2's pieces stay in transit";
  EXPECT_EQ(recebe(lista1, {{"1002", "1"}}).Situacao, TResultadoTransferencia::Postada);
  EXPECT_EQ(recebe(lista2, {{"1001", "2"}}).Situacao, TResultadoTransferencia::Postada);
  EXPECT_EQ(Estoque(601, 3), "2");
  EXPECT_EQ(Estoque(601, 999), "0");

  // Transit stock lost some other way: the write-off takes only what is there.
  const qint64 lista3 = envio({{"1001", "2"}});
  outra.Grava(QStringLiteral("insert into MOVEST (CODITE, FILIAL, QTDE, TIPMOV, DATA, DIGITA) "
                             "values (601, 999, -1.5, 29, '2024-03-06', 'ANA')"));
  EXPECT_EQ(BaixaTransito(outra.Sql(), lista3, 601, "06/03/24", "CHEFE"), 0.5);
  EXPECT_EQ(Estoque(601, 999), "0");
  EXPECT_THROW(BaixaTransito(outra.Sql(), lista3, 601, "06/03/24", "CHEFE"), Exception);
  EXPECT_EQ(Estoque(601, 999), "0");
}

}  // namespace
