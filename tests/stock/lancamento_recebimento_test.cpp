// Posting a goods receipt on the small shop: movements, stock, items and
// barcodes created on the way, GTINs, the last-receipt columns and the
// average cost, the refusals before posting, and all-or-nothing when a
// typed value or the database fails.
#include "Interacao.h"
#include "ScriptedDialogs.h"
#include "SegundaEstacao.h"
#include "estoque_fixture.h"
#include "ibx/IBError.h"
#include "jvcl/JvValidateEdit.h"
#include "rtl/SysUtils.h"
#include "stock/LancamentoRecebimento.h"
#include "stock/PostagensEstoque.h"
#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"

namespace {

class LancamentoRecebimento : public EstoqueTeste {
protected:
  // Sizes P, M, G in slots 1 to 3 of a receipt at branch `filial`.
  TRecebimento Recebimento(const QString& cor, const QString& filial) {
    TRecebimento r;
    r.CodMer = codmer;
    r.Comple = cor;
    r.FilDes = filial;
    r.Slots[0].Tam = "P";
    r.Slots[1].Tam = "M";
    r.Slots[2].Tam = "G";
    r.PreCus = 12;
    r.Usuario = "BIA";
    r.Data = "05/03/24";
    return r;
  }
  QString Hoje() { return Valor("select current_date from rdb$database"); }
  QList<QStringList> MovimentosDaBia() {
    return Linhas("select FILIAL, CODITE, QTDE, TIPMOV, DESCRI, DATA, NFE_NR, NFE_DATA, NFE_FILIAL, CODFOR, VALUNI "
                  "from MOVEST where DIGITA = 'BIA' order by NRSEQ");
  }
  QString Recebimentos() {
    return Linhas("select ULTREC, QTDREC, PRECUSREC, PREVENREC, CUSMED from MERCAD where CODMER = " +
                  QString::number(codmer))
        .value(0)
        .join('|');
  }

  // A trigger that refuses a movement of quantity `qtde` while the parameter
  // "FALHA TESTE" exists (a trigger in use by another connection is not
  // dropped at once, a row is).
  void Falha(const QString& qtde) {
    Ddl("create exception FALHA_TESTE 'falha provocada'");
    Ddl("create trigger MOVEST_FALHA for MOVEST active before insert position 99 as begin "
        "if (new.QTDE = " + qtde + " and exists(select 1 from PARAMETROS where CHAVE = 'FALHA TESTE')) "
        "then exception FALHA_TESTE; end");
    Sql("insert into PARAMETROS (CHAVE, CONTEUDO) values ('FALHA TESTE', 'SIM')");
    Confirma();
  }
  void SemFalha() {
    Sql("delete from PARAMETROS where CHAVE = 'FALHA TESTE'");
    Confirma();
  }

  Estacao a{db};
};

TEST_F(LancamentoRecebimento, ReceiptOfTwoColoursAtTwoBranches) {
  // AZUL at branch 1 with an invoice: P exists (5 on hand), G is new with a
  // generated barcode and a GTIN.
  TRecebimento azul = Recebimento("AZUL", "1");
  azul.Slots[0] = {"P", "2,125", "1001", "", itemP, 1};
  azul.Slots[2] = {"G", "1", "", "7890000000017", 0, 0};
  azul.NfeNr = " 4512 ";
  azul.NfeData = "30/04/2024";
  azul.NfeFilial = "3";
  azul.Fornec = " 55";
  azul.CalculaCustoMedio = true;
  const QList<TLinhaRecebida> linhas = LancaRecebimento(a.sql.get(), azul);
  EXPECT_FALSE(a.tr->InTransaction());

  const QString g = Valor(QStringLiteral("select CODITE from ITENS where CODMER = %1 and COMPLE = 'AZUL' and TAM = 'G'")
                              .arg(codmer));
  const QString cbG = Valor("select CODBAR from ITENS where CODITE = " + g);
  EXPECT_NE(cbG, "0");
  EXPECT_EQ(Valor("select GTIN from ITENS where CODITE = " + g), "7890000000017");
  EXPECT_EQ(Valor(QStringLiteral("select CODBAR || '/' || coalesce(GTIN, '') from ITENS where CODITE = %1").arg(itemP)),
            "1001/");
  ASSERT_EQ(linhas.size(), 2);
  EXPECT_EQ(linhas[0].Slot, 0);
  EXPECT_EQ(linhas[0].Qtde, 2.125);
  EXPECT_EQ(CurrToStr(linhas[0].Saldo), "7,125");
  EXPECT_EQ(linhas[0].CodBar, "1001");
  EXPECT_EQ(linhas[1].Slot, 2);
  EXPECT_EQ(QString::number(linhas[1].CodIte), g);
  EXPECT_EQ(linhas[1].CodBar, cbG) << "the generated barcode, for the grid and the packing list";
  EXPECT_EQ(linhas[1].Gtin, "7890000000017");
  EXPECT_EQ(linhas[1].Saldo, 1);

  // A new colour at branch 2 without invoice data: a typed barcode, a
  // colour with an apostrophe, a slot left empty.
  TRecebimento agua = Recebimento("AZUL D'AGUA", "2");
  agua.Slots[1] = {"M", "3", "555001", "", 0, 0};
  LancaRecebimento(a.sql.get(), agua);

  const QString p = QString::number(itemP), aguaM = Valor("select CODITE from ITENS where CODBAR = 555001");
  EXPECT_EQ(MovimentosDaBia(),
            (QList<QStringList>{{"1", p, "2.125", "11", "", "2024-03-05", "4512", "2024-04-30", "3", "55", "10"},
                                {"1", g, "1", "11", "", "2024-03-05", "4512", "2024-04-30", "3", "55", "10"},
                                {"2", aguaM, "3", "11", "", "2024-03-05", "", "<null>", "0", "0", "10"}}));
  EXPECT_EQ(Valor("select COMPLE || '|' || trim(TAM) from ITENS where CODITE = " + aguaM), "AZUL D'AGUA|M");
  EXPECT_EQ(Estoque(itemP), "7.125");
  EXPECT_EQ(Estoque(aguaM.toInt(), 2), "3");
  // Receipts of one server day add up; the average cost weighs the 5 pieces
  // on hand at cost 10 with the 3,125 received at 12 (only the first posting
  // asked for it).
  EXPECT_EQ(Recebimentos(), Hoje() + "|6.125|10|25|10.77");
  EXPECT_EQ(Linhas(QStringLiteral("select DATENT, DIGITA, PRECUSENT, QTDENT, CUSMEDANT, QTDANT, NOVCUSMED, NOVQTD "
                                  "from HISCUSMED where CODMER = %1")
                       .arg(codmer)),
            (QList<QStringList>{{"2024-03-05", "BIA", "12", "3.125", "10", "5", "10.77", "8.125"}}));
}

// A slot's quantity is read as the number edits read a typed figure: three
// decimals, what lies beyond rounded in decimal halves away from zero (the
// nearest double of 0,5005, 0,50049.., rounded to 0,5).
TEST_F(LancamentoRecebimento, SlotQuantitiesAreReadExactly) {
  TRecebimento r = Recebimento("AZUL", "1");
  r.Slots[0] = {"P", "0,5005", "1001", "", itemP, 1};
  r.Slots[1] = {"M", "1,0005", "1002", "", itemM, 1};
  r.CalculaCustoMedio = true;
  LancaRecebimento(a.sql.get(), r);
  EXPECT_EQ(Linhas("select CODITE, QTDE from MOVEST where DIGITA = 'BIA' order by NRSEQ"),
            (QList<QStringList>{{QString::number(itemP), "0.501"}, {QString::number(itemM), "1.001"}}));
  EXPECT_EQ(Valor(QStringLiteral("select QTDENT from HISCUSMED where CODMER = %1").arg(codmer)), "1.502");
}

// Two stations at once near the limit: while this one asks whether to
// receive invoice 4711 again, another posts an entry of the same item and
// commits. The stock this receipt leaves is read after its movements, on the
// row they locked, so it counts the other station's pieces and is refused
// whole; the other's entry stands.
TEST_F(LancamentoRecebimento, TwoStationsAtOnceNeverLeaveAStockPastTheLimit) {
  TRecebimento r = Recebimento("AZUL", "1");
  r.NfeNr = "4711";
  r.NfeData = "04/03/2024";
  r.NfeFilial = "1";
  r.Fornec = "1";
  r.Slots[0] = {"P", "1", "1001", "", itemP, 1};
  LancaRecebimento(a.sql.get(), r);
  ASSERT_EQ(Estoque(itemP), "6");

  SegundaEstacao outra(db, 1, QStringLiteral("CAIO"));
  TMovimentoManual m;
  m.Filial = 1;
  m.CodMer = codmer;
  m.CodIte = itemP;
  m.Qtde = 10;
  m.TipMov = 19;
  m.Data = "05/03/24";
  m.Usuario = "CAIO";
  r.Slots[0].Qtde = "99999999990";
  try {
    LancaRecebimento(a.sql.get(), r, [&](const QList<TEntradaAnterior>&) {
      PostaEntrada(outra.Sql(), m);
      return true;
    });
    ADD_FAILURE() << "a stock past the limit";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message, "O estoque da filial 1 ficaria em 100.000.000.006, acima do limite de 99.999.999.999,999!");
  }
  EXPECT_FALSE(a.tr->InTransaction());
  EXPECT_EQ(outra.Linhas(QStringLiteral("select FILIAL, QTDE, TIPMOV, DIGITA from MOVEST where CODITE = %1 "
                                        "order by NRSEQ")
                             .arg(itemP)),
            (QList<QStringList>{{"1", "5", "11", "ANA"}, {"1", "1", "11", "BIA"}, {"1", "10", "19", "CAIO"}}));
  EXPECT_EQ(Estoque(itemP), "16");
}

TEST_F(LancamentoRecebimento, RefusalsBeforePosting) {
  struct Caso {
    QString nr, data, qtde;
    bool nfObrig, dataObrig;
    const char* mensagem;  // empty: may post
    TCampoRecebimento campo;
    int slot = 12;  // a slot the size table leaves empty, unless a size's
  };
  const Caso casos[] = {
      {"", "", "1", true, false, "Nr da Nf é Obrigatório!", TCampoRecebimento::NrNf},
      {"  ", "", "1", true, true, "Nr da Nf é Obrigatório!", TCampoRecebimento::NrNf},
      {"12", "  /  /    ", "1", true, true, "Data da Nf é Obrigatória!", TCampoRecebimento::DataNf},
      {"12", "01/02/2024", " ", true, true, "Falta informar quantidade(s)!", TCampoRecebimento::PrimeiraQtde},
      {"", "", "", false, false, "Falta informar quantidade(s)!", TCampoRecebimento::PrimeiraQtde},
      {"", "", "1", false, false, "", TCampoRecebimento::NrNf, 0},
      // Nothing to receive: a quantity in a slot without a size, or only zeros.
      {"", "", "1", false, false, "Falta informar quantidade(s)!", TCampoRecebimento::PrimeiraQtde},
      {"", "", "0", false, false, "Falta informar quantidade(s)!", TCampoRecebimento::PrimeiraQtde, 0},
      {"", "", "-3", false, false, "Quantidade Inválida no tamanho P: -3", TCampoRecebimento::Qtde, 0},
      {"", "", "1,5", false, false, "", TCampoRecebimento::NrNf, 0},
  };
  for (const Caso& c : casos) {
    TRecebimento r = Recebimento("AZUL", "1");
    r.NfeNr = c.nr;
    r.NfeData = c.data;
    r.NfeFilial = "1";
    r.Slots[c.slot].Qtde = c.qtde;
    const auto recusa = ConfereRecebimento(r, c.nfObrig, c.dataObrig);
    EXPECT_EQ(recusa ? recusa->Mensagem : QString(), QString::fromUtf8(c.mensagem)) << c.mensagem;
    if (recusa) {
      EXPECT_EQ(recusa->Campo, c.campo) << c.mensagem;
    }
  }

  // An invoice number names its branch: none or 0 is asked for, whether the
  // number is required or not; without a number there is no invoice to name.
  // A text that is no number is left to the posting's own refusal.
  const struct {
    const char *nr, *filial;
    bool recusada;
  } filiais[] = {{"12", "", true}, {"12", " ", true}, {"12", "0", true}, {"12", "000", true},
                 {"12", "2", false}, {"12", "x", false}, {"", "", false}, {" ", "0", false}};
  for (const auto& c : filiais) {
    TRecebimento r = Recebimento("AZUL", "1");
    r.NfeNr = c.nr;
    r.NfeFilial = c.filial;
    r.Slots[0].Qtde = "1";
    const auto recusa = ConfereRecebimento(r, false, false);
    EXPECT_EQ(recusa ? recusa->Mensagem : QString(), c.recusada ? QStringLiteral("Filial da NF é Obrigatória!") : QString())
        << c.nr << "/" << c.filial;
    if (recusa) {
      EXPECT_EQ(recusa->Campo, TCampoRecebimento::FilialNf);
    }
  }

  // A cost below zero is no price, whatever else the receipt holds.
  TRecebimento custoNegativo = Recebimento("AZUL", "1");
  custoNegativo.Slots[0].Qtde = "1";
  custoNegativo.PreCus = -Currency::FromRaw(15000);
  const auto recusaCusto = ConfereRecebimento(custoNegativo, false, false);
  ASSERT_TRUE(recusaCusto);
  EXPECT_EQ(recusaCusto->Mensagem, QStringLiteral("O preço de custo não pode ser negativo!"));
  EXPECT_EQ(recusaCusto->Campo, TCampoRecebimento::Custo);

  struct Foco {
    const char* letra;
    TFocoAposEntrada foco;
  };
  for (const Foco& f : {Foco{"Z", TFocoAposEntrada::ZeraTudo}, Foco{"R", TFocoAposEntrada::Referencia},
                        Foco{"F", TFocoAposEntrada::Filial}, Foco{"C", TFocoAposEntrada::Complemento},
                        Foco{"", TFocoAposEntrada::Complemento}})
    EXPECT_EQ(FocoAposEntrada(f.letra), f.foco) << f.letra;
}

// A typed value that is not what its field holds is refused before anything
// is written, with a message naming it; codes never reach the statement's text.
TEST_F(LancamentoRecebimento, TypedValuesThatAreNotNumbersPostNothing) {
  struct Caso {
    std::function<void(TRecebimento&)> muda;
    const char* mensagem;
  };
  const Caso casos[] = {
      {[](TRecebimento& r) { r.Slots[1] = {"M", "1", "12A", "", 0, 0}; }, "Código de barras inválido no tamanho M: '12A'"},
      {[](TRecebimento& r) { r.Slots[1] = {"M", "1", "12345678901234", "", 0, 0}; },
       "Código de barras inválido no tamanho M: '12345678901234'"},
      {[](TRecebimento& r) { r.NfeData = "31/02/2024"; }, "Data da NF inválida: '31/02/2024'"},
      {[](TRecebimento& r) { r.Fornec = "1 or 1=1"; }, "Fornecedor inválido: '1 or 1=1'"},
      {[](TRecebimento& r) { r.NfeFilial = "2;"; }, "Filial da NF inválido: '2;'"},
      {[](TRecebimento& r) { r.FilDes = "1000"; }, "Filial Inválida!"},
  };
  for (const Caso& c : casos) {
    TRecebimento r = Recebimento("AZUL", "1");
    r.Slots[0] = {"P", "1", "1001", "", itemP, 1};
    r.CalculaCustoMedio = true;
    c.muda(r);
    try {
      LancaRecebimento(a.sql.get(), r);
      ADD_FAILURE() << c.mensagem;
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message, QString::fromUtf8(c.mensagem));
    }
  }
  EXPECT_TRUE(MovimentosDaBia().isEmpty());
  EXPECT_EQ(Valor(QStringLiteral("select count(*) from HISCUSMED where CODMER = %1").arg(codmer)), "0");
  EXPECT_FALSE(a.tr->InTransaction());
}

// The database fails on the second slot, after the average cost, the
// last-receipt columns, a new item and the first movement: none remains.
TEST_F(LancamentoRecebimento, AFailureInTheMiddleLeavesNothing) {
  Falha("7");
  const QString antes = Recebimentos();
  const QString itens = Valor(QStringLiteral("select count(*) from ITENS where CODMER = %1").arg(codmer));
  const int movimentos = Movimentos();

  TRecebimento r = Recebimento("AZUL", "1");
  r.Slots[0] = {"P", "1", "1001", "", itemP, 1};
  r.Slots[2] = {"G", "7", "", "789", 0, 0};
  r.CalculaCustoMedio = true;
  EXPECT_THROW(LancaRecebimento(a.sql.get(), r), EIBError);

  EXPECT_FALSE(a.tr->InTransaction());
  EXPECT_EQ(Movimentos(), movimentos);
  EXPECT_EQ(Estoque(itemP), "5");
  EXPECT_EQ(Recebimentos(), antes);
  EXPECT_EQ(Valor(QStringLiteral("select count(*) from ITENS where CODMER = %1").arg(codmer)), itens);
  EXPECT_EQ(Valor(QStringLiteral("select count(*) from HISCUSMED where CODMER = %1").arg(codmer)), "0");

  // The same station posts again once the database lets it.
  SemFalha();
  EXPECT_EQ(LancaRecebimento(a.sql.get(), r).size(), 2);
  EXPECT_EQ(Estoque(itemP), "6");
}

// The button's whole click over the grid: refusal, success with the grid
// refreshed and the packing list fed, failure keeping the quantities, and
// the form's last steps in both cases.
TEST_F(LancamentoRecebimento, ConfirmButtonOverTheGrid) {
  Sql("insert into TABTAM (CODIGO, DESCRI, TAM01, TAM02, TAM03) values (77, 'P M G', 'P', 'M', 'G')");
  Confirma();
  ScriptedDialogs d;
  TForm form(nullptr);
  auto* painel = new TPanel(&form);
  Estacao leitura{db};
  TGradeRecebimento grade(&form, painel, leitura.sql.get());
  grade.SetCodMer(codmer);
  grade.SetTamanhos(TamanhosDaTabela(leitura.sql.get(), 77));
  grade.SetComplemento("AZUL");
  grade.SetFilialDestino("1");
  ASSERT_TRUE(grade.ConfirmaCorFilial());

  QList<TLinhaRecebida> romaneio;
  QStringList cores;
  int finais = 0;
  TPassosEntrada passos;
  passos.IncluiRomaneio = [&](const QList<TLinhaRecebida>& l) { romaneio += l; };
  passos.RecarregaCores = [&](const QStringList& c) { cores = c; };
  passos.Finaliza = [&] { ++finais; };
  const auto clica = [&] { return ConfirmaEntrada(grade, a.sql.get(), Recebimento("AZUL", "1"), passos); };

  d.Answer(QStringLiteral("Falta informar quantidade(s)!"), IDOK);
  EXPECT_EQ(clica(), TResultadoEntrada::Recusada);
  EXPECT_EQ(finais, 0);

  ShowAndActivate(&form);
  Redigita(grade.EditQtde[0], "2");
  Redigita(grade.EditQtde[2], "1,5");
  grade.BitBtnConfirmaMovimento->Tag = 1;
  EXPECT_EQ(clica(), TResultadoEntrada::EmAndamento) << "a click while posting does nothing";
  grade.BitBtnConfirmaMovimento->Tag = 0;

  // The database refuses the second slot: the quantities stay for another try.
  Falha("1.5");
  d.Answer(IDOK);
  EXPECT_EQ(clica(), TResultadoEntrada::Falhou);
  EXPECT_TRUE(d.Boxes().back().text.contains("falha provocada"));
  EXPECT_EQ(grade.EditQtde[2]->Value(), 1.5);
  EXPECT_TRUE(romaneio.isEmpty());
  EXPECT_EQ(finais, 1);
  EXPECT_EQ(grade.BitBtnConfirmaMovimento->Tag, 0);

  SemFalha();
  d.Answer(QStringLiteral("Movimento Efetuado OK!"), IDOK);
  EXPECT_EQ(clica(), TResultadoEntrada::Lancada);
  EXPECT_EQ(d.Boxes().back().flags & 0xFFFF, 64);
  EXPECT_EQ(finais, 2);
  EXPECT_EQ(grade.BitBtnConfirmaMovimento->Tag, 0);
  EXPECT_TRUE(grade.SemQuantidades());
  EXPECT_EQ(grade.EditSaldo[0]->Value(), 7) << "the new stock";
  const QString cbG =
      Valor(QStringLiteral("select CODBAR from ITENS where CODMER = %1 and TAM = 'G'").arg(codmer));
  EXPECT_EQ(grade.EditCodBar[2]->Text(), cbG) << "the generated barcode";
  EXPECT_EQ(grade.EditSaldo[2]->Value(), 1.5);
  ASSERT_EQ(romaneio.size(), 2);
  EXPECT_EQ(romaneio[1].CodBar, cbG);
  EXPECT_EQ(CurrToStr(romaneio[1].Saldo), "1,5");
  EXPECT_EQ(cores, (QStringList{"AZUL", "VERDE"}));
}

}  // namespace
