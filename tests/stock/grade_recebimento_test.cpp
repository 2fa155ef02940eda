// The size grid of the goods receipt on the small shop: slots from a size
// table with gaps, existing and new items of a colour, the destination
// branch's stock, the colour and branch checks, and quantity entry with
// decimals.
#include "ScriptedDialogs.h"
#include "estoque_fixture.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/SessaoHelpers.h"
#include "stock/FerramentasEstoque.h"
#include "stock/GradeRecebimento.h"
#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"
#include "Interacao.h"

namespace {

// A slot's text read as the number edits read a typed figure: three
// decimals, the rest rounded in decimal halves away from zero.
TEST(ValoresDaGrade, QuantityTexts) {
  const struct {
    const char* texto;
    const char* lido;
  } casos[] = {{"", "0"},          {"2,125", "2,125"},   {"1.000", "1000"},  // a thousands dot
               {"0,5005", "0,501"}, {"1,0005", "1,001"}, {"2,0004", "2"}};
  for (const auto& c : casos) EXPECT_EQ(CurrToStr(QuantidadeDoTexto(c.texto).value_or(-1)), c.lido) << c.texto;
  EXPECT_FALSE(QuantidadeDoTexto("1,5x"));
  // Decimals add up; nothing raises for a text that is not a number.
  EXPECT_EQ(SomaQuantidades({"1,5", "2", "", "0,125", "abc", "0,5005"}), StrToCurr("4,126"));
}

class GradeRecebimento : public EstoqueTeste {
protected:
  void SetUp() override {
    EstoqueTeste::SetUp();
    // Sizes P, M, (gap), G; an item in a size the table does not have.
    Sql("insert into TABTAM (CODIGO, DESCRI, TAM01, TAM02, TAM03, TAM04) values (77, 'P M G', 'P', ' M', '', 'G')");
    NovoItem("AZUL", "GG", 1009);
    Confirma();
    painel = new TPanel(&form);
    grade = std::make_unique<TGradeRecebimento>(&form, painel, a.sql.get());
    grade->SetCodMer(codmer);
    grade->SetTamanhos(TamanhosDaTabela(a.sql.get(), 77));
    ShowAndActivate(&form);
  }
  void TearDown() override { CarregaParametros(QList<QPair<QString, QString>>{}); }

  bool Ok(const QString& cor, const QString& filial) {
    grade->SetComplemento(cor);
    grade->SetFilialDestino(filial);
    return grade->ConfirmaCorFilial();
  }
  // "size|barcode|saldo|gtin|CodIte|Excb|barcode read-only" of the visible slots.
  QStringList Visiveis() {
    QStringList r;
    for (int i = 0; i < SlotsGrade; ++i) {
      if (!grade->EditTam[i]->Visible()) continue;
      r << QStringList{grade->EditTam[i]->Text(), grade->EditCodBar[i]->Text(), grade->EditSaldo[i]->Text(),
                       grade->EditGtin[i]->Text(), QString::number(grade->CodIte[i]),
                       QString::number(grade->Excb[i]), grade->EditCodBar[i]->ReadOnly() ? "ro" : "rw"}
               .join('|');
    }
    return r;
  }

  Estacao a{db};
  TForm form{nullptr};
  TPanel* painel = nullptr;
  std::unique_ptr<TGradeRecebimento> grade;
};

TEST_F(GradeRecebimento, SlotsFollowTheSizeTableAndTheColoursItems) {
  EXPECT_EQ(grade->Tamanhos(), (QStringList{"P", "M", "", "G", "", "", "", "", "", "", "", "", ""}));
  EXPECT_EQ(grade->CarregaComplementos(), (QStringList{"AZUL", "VERDE"}));

  ASSERT_TRUE(Ok("AZUL", "1"));
  const QString p = QString::number(itemP), m = QString::number(itemM);
  EXPECT_EQ(Visiveis(), (QStringList{"P|1001|5||" + p + "|1|ro", "M|1002|||" + m + "|1|ro", "G||||0|0|rw"}))
      << "slot 3 hidden by its gap, GG never shown";
  EXPECT_FALSE(grade->BitBtnAddTam[2]->Visible());
  EXPECT_TRUE(grade->BitBtnImportaGtin[3]->Visible());
  EXPECT_EQ(grade->EditCodBar[0]->Color(), clCream);
  EXPECT_FALSE(grade->EditCodBar[0]->TabStop());
  EXPECT_TRUE(grade->EditCodBar[3]->TabStop());
  // Every control is also found by its own name.
  EXPECT_EQ(form.FindComponent("EditQtde04"), grade->EditQtde[3]);
  EXPECT_EQ(grade->ControleDoSlot("BitBtnImportaCodBar", 12), grade->BitBtnImportaCodBar[12]);

  // Another colour, another branch: the GTIN, no stock row there.
  ASSERT_TRUE(Ok("VERDE", "2"));
  EXPECT_EQ(Visiveis(), (QStringList{"P|1003||7891234567895|" + QString::number(itemVerde) + "|1|ro", "M||||0|0|rw",
                                     "G||||0|0|rw"}));
  // A colour the goods does not have yet: every slot new and editable.
  ASSERT_TRUE(Ok("ROSA", "2"));
  EXPECT_EQ(Visiveis(), (QStringList{"P||||0|0|rw", "M||||0|0|rw", "G||||0|0|rw"}));
}

TEST_F(GradeRecebimento, RefreshKeepsTypedCodesAndFillsEmptyOnes) {
  ASSERT_TRUE(Ok("AZUL", "1"));
  Redigita(grade->EditCodBar[3], "4242");
  Redigita(grade->EditGtin[3], "789");
  // Slot 0's barcode is read-only to the user: emptied here as a refresh
  // finds it when the item's code was not read.
  grade->EditCodBar[0]->SetText(QString());
  Redigita(grade->EditGtin[0], "111");
  grade->CarregaGradeTamanhos();
  EXPECT_EQ(grade->EditCodBar[3]->Text(), "4242");
  EXPECT_EQ(grade->EditGtin[3]->Text(), "789");
  EXPECT_EQ(grade->EditCodBar[0]->Text(), "1001");
  EXPECT_EQ(grade->EditGtin[0]->Text(), "111");

  const auto lista = grade->Slots();
  EXPECT_EQ(lista[3].CodBar, "4242");
  EXPECT_EQ(lista[0].CodIte, itemP);
  EXPECT_EQ(lista[0].Excb, 1);
  EXPECT_EQ(lista[2].Tam, "");
}

TEST_F(GradeRecebimento, ColourAndBranchChecks) {
  ScriptedDialogs d;
  struct Caso {
    const char* cor;
    const char* filial;
    const char* mensagem;
  };
  const Caso recusas[] = {{"AZUL", "0", "Filial Inválida!"},
                          {"AZUL", "1000", "Filial Inválida!"},
                          {"AZUL", "x1", "Filial Inválida!"},
                          {"AZUL", "", "Filial Inválida!"},
                          {" AZUL", "1", "O Complemento/cor não pode começar por espaço"}};
  for (const Caso& c : recusas) {
    d.Clear();
    d.Answer(QString::fromUtf8(c.mensagem), IDOK);
    EXPECT_FALSE(Ok(c.cor, c.filial)) << c.cor << "/" << c.filial;
    ASSERT_EQ(d.Boxes().size(), 1u);
    EXPECT_EQ(d.Boxes()[0].flags & 0xFFFF, 48);
  }
  d.Clear();
  EXPECT_TRUE(Ok("", "1")) << "an empty colour is accepted";
  EXPECT_TRUE(d.Boxes().empty());

  CarregaParametros({{"ENTRADA POR GRADE - CONFIRMA FILIAL", "SIM"}});
  d.Answer(QStringLiteral("Confirma entrada na filial informada?"), IDNO);
  EXPECT_FALSE(Ok("AZUL", "2"));
  d.Answer(QStringLiteral("Confirma entrada na filial informada?"), IDYES);
  EXPECT_TRUE(Ok("AZUL", "2"));
  EXPECT_EQ(d.Boxes().back().flags & 0xFFFF, 36);
}

TEST_F(GradeRecebimento, QuantitiesWithDecimalsAddUpWithoutErrors) {
  ScriptedDialogs d;
  ASSERT_TRUE(Ok("AZUL", "1"));
  Redigita(grade->EditQtde[0], "1,5");
  Redigita(grade->EditQtde[1], "2");
  EXPECT_EQ(grade->EditQtdeTotal->Value(), 3.5);
  ClicaBotao(grade->BitBtnAddTam[0]);
  EXPECT_EQ(grade->EditQtde[0]->Value(), 2.5);
  ClicaBotao(grade->BitBtnAddTam[3]);
  ClicaBotao(grade->BitBtnAddTam[3]);
  EXPECT_EQ(grade->EditQtde[3]->Value(), 2);
  EXPECT_EQ(grade->EditQtdeTotal->Value(), 6.5);
  EXPECT_FALSE(grade->SemQuantidades());
  EXPECT_TRUE(d.Boxes().empty()) << "no conversion error along the way";

  // Leaving a quantity above 100 asks; 100 passes silently.
  Redigita(grade->EditQtde[1], "100");
  PressKey(VK_TAB);
  EXPECT_TRUE(d.Boxes().empty());
  Redigita(grade->EditQtde[1], "100,5");
  d.Answer(QStringLiteral("Quantidade acima de 100!\n\nConfirma esta quantidade?"), IDNO);
  PressKey(VK_TAB);
  EXPECT_EQ(grade->EditQtdeAtual, grade->EditQtde[1]);
  EXPECT_EQ(grade->EditQtde[1]->Value(), 100.5) << "the quantity stays as typed";

  grade->LimpaQuantidades();
  EXPECT_TRUE(grade->SemQuantidades());
  EXPECT_EQ(grade->EditQtdeTotal->Value(), 0);
}

}  // namespace
