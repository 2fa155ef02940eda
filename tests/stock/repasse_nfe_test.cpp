// The NF-e hand-over of the receiving form: each button copies its session
// field (as the NF-e viewer leaves it) into the form's field, or answers
// with its message when there is nothing to copy.
#include "login_fixture.h"
#include "shell/UnitBib.h"
#include "stock/RepasseNFe.h"
#include <map>

namespace {

// Each test gets a fresh fixture and so an empty campos, but the Nfe session fields live on
// FormBib, outside the fixture, so TearDown blanks them or one test's invoice would reach the
// next.
class RepasseNFe : public ::testing::Test {
protected:
  void TearDown() override { LimpaSessao(); }
  static void LimpaSessao() {
    // These are the eleven session fields the tests set; with all of them blank, every button has
    // nothing to hand over.
    for (QString* c : {&FormBib->NfeRefer, &FormBib->NfeDescri, &FormBib->NfeUnid, &FormBib->NfeCest, &FormBib->NfeNcm,
                       &FormBib->NfePreCus, &FormBib->NfeCodBar, &FormBib->NfeQtde, &FormBib->NfeNrNf,
                       &FormBib->NfeDataNf, &FormBib->NfeCnpjDestNf})
      c->clear();
  }
  // The form's fields as the setters leave them: "Refer", "Qtde03", "Gtin03"...
  TDestinoRepasseNFe Destino() {
    // A setter built here files its text under the plain name; it keeps the literal's pointer,
    // which outlives the setter.
    auto campo = [this](const char* nome) {
      return [this, nome](const QString& t) { campos[QString::fromLatin1(nome)] = t; };
    };
    auto slot = [this](const char* nome) {
      // A slot setter keys by name and slot padded to two digits: slot 3 gives "Qtde03", slot 13
      // gives "Qtde13".
      return [this, nome](int s, const QString& t) {
        campos[QString::fromLatin1(nome) + QStringLiteral("%1").arg(s, 2, 10, QLatin1Char('0'))] = t;
      };
    };
    // Brace initialisation is positional, so these setters must follow the member order of
    // TDestinoRepasseNFe.
    TDestinoRepasseNFe d{campo("Refer"),  campo("Descri"),  campo("Unid"),   campo("Cest"),
                         campo("CodNcm"), campo("PreCus"),  campo("NfeNr"),  campo("NfeData"),
                         slot("Qtde"),    slot("CodBar"),   slot("Gtin")};
    d.FilialDoCnpj = campo("FilialDoCnpj");
    return d;
  }

  AmbienteLogin l;
  // Holds the last text each setter wrote; a second write to the same key replaces the first.
  std::map<QString, QString> campos;
};

// Eleven buttons, in the same order as the messages of the first test, which pairs them by index.
constexpr TBotaoRepasse todos[] = {TBotaoRepasse::Refer, TBotaoRepasse::Descri, TBotaoRepasse::Unid,
                                   TBotaoRepasse::Cest,  TBotaoRepasse::Ncm,    TBotaoRepasse::PreCus,
                                   TBotaoRepasse::NrNf,  TBotaoRepasse::DataNf, TBotaoRepasse::Qtde,
                                   TBotaoRepasse::CodBar, TBotaoRepasse::Gtin};

TEST_F(RepasseNFe, BeforeAnyInvoiceEveryButtonAnswersWithItsMessage) {
  // CodBar and Gtin share one message, so the last two entries are the same.
  const char* mensagens[] = {"Nenhuma Referência a importar!", "Nenhuma Descrição a importar!",
                             "Nenhuma Unidade a importar!",    "Nenhum código CEST a importar!",
                             "Nenhum código NCM a importar!",  "Nenhum Preço de Custo a importar!",
                             "Nenhum Nr de NF a importar!",    "Nenhuma Data de NF a importar!",
                             "Nenhuma Qtde a importar!",       "Nenhum GTIN a importar!",
                             "Nenhum GTIN a importar!"};
  const auto destino = Destino();
  for (size_t i = 0; i < std::size(todos); ++i) {
    // The answer is queued before each call, because the box appears inside RepassaNFe.
    l.a.dialogos.Answer(QString::fromUtf8(mensagens[i]), IDOK);
    EXPECT_FALSE(RepassaNFe(todos[i], destino, 3)) << i;
  }
  // The low 16 bits hold the button and icon bits; an exact match means OK (zero) with only the
  // exclamation icon.
  for (const auto& b : l.a.dialogos.Boxes()) EXPECT_EQ(b.flags & 0xFFFF, MB_ICONEXCLAMATION);
  EXPECT_TRUE(campos.empty()) << "nothing is written when there is nothing to hand over";
}

TEST_F(RepasseNFe, EachButtonFillsItsFieldAsTheFormHoldsIt) {
  FormBib->NfeRefer = QStringLiteral("ABCDEFGHIJKLMNOP QRS");  // 20: the 17th is a blank, cut and trimmed
  FormBib->NfeDescri = QStringLiteral("CAMISA MALHA PENTEADA MANGA CURTA GOLA V AZUL MARINHO TAM G");
  FormBib->NfeUnid = QStringLiteral("PCT");
  FormBib->NfeCest = QStringLiteral("2803800");
  FormBib->NfeNcm = QStringLiteral("61091000");
  FormBib->NfePreCus = QStringLiteral("59,90");
  // 21 digits, of which the form keeps the first 20: the final 8 is dropped.
  FormBib->NfeNrNf = QStringLiteral("000123456789012345678");
  FormBib->NfeDataNf = QStringLiteral("05/03/2024");
  FormBib->NfeCnpjDestNf = QStringLiteral("12.345.678/0001-90");
  FormBib->NfeQtde = QStringLiteral("12,000");
  FormBib->NfeCodBar = QStringLiteral("7891234567895");
  const auto destino = Destino();
  // Every button goes to slot 3 except Gtin, which goes to 7. CodBar in slot 3 fills both CodBar03
  // and Gtin03, while Gtin fills only Gtin07.
  for (TBotaoRepasse b : todos) EXPECT_TRUE(RepassaNFe(b, destino, b == TBotaoRepasse::Gtin ? 7 : 3));
  // The description is cut to its first 40 characters, and the CEST is masked as 2.3.2 digits.
  const std::map<QString, QString> esperado{
      {"Refer", "ABCDEFGHIJKLMNOP"},
      {"Descri", "CAMISA MALHA PENTEADA MANGA CURTA GOLA V"},
      {"Unid", "PCT"},
      {"Cest", "28.038.00"},
      {"CodNcm", "61091000"},
      {"PreCus", "59,90"},
      {"NfeNr", "00012345678901234567"},
      {"FilialDoCnpj", "12.345.678/0001-90"},  // the number's button looks for the invoice's branch too
      {"NfeData", "05/03/2024"},
      {"Qtde03", "12"},
      {"CodBar03", "7891234567895"},
      {"Gtin03", "7891234567895"},
      {"Gtin07", "7891234567895"},  // the GTIN button fills only the GTIN of its slot
  };
  // The maps are compared whole, so any key written beyond these also fails.
  EXPECT_EQ(campos, esperado);
  EXPECT_TRUE(l.a.dialogos.Boxes().empty());
}

TEST_F(RepasseNFe, QuantityDropsTrailingZerosAndSemGtinIsNothingToHandOver) {
  const auto destino = Destino();
  const struct {
    const char* qtde;
    const char* mostrada;
  } quantidades[] = {{"12,000", "12"}, {"1,500", "1,5"}, {"0,125", "0,125"}, {"10,000", "10"}, {"7", "7"}};
  for (const auto& q : quantidades) {
    FormBib->NfeQtde = QString::fromUtf8(q.qtde);
    // Every pass writes the same key, Qtde13, so each check sees only its own value.
    ASSERT_TRUE(RepassaNFe(TBotaoRepasse::Qtde, destino, 13));
    EXPECT_EQ(campos["Qtde13"], QString::fromUtf8(q.mostrada)) << q.qtde;
  }

  FormBib->NfeCodBar = QStringLiteral("SEM GTIN");
  // Cleared so that the check below sees only the two calls with "SEM GTIN".
  campos.clear();
  for (TBotaoRepasse b : {TBotaoRepasse::CodBar, TBotaoRepasse::Gtin}) {
    l.a.dialogos.Answer(QStringLiteral("Nenhum GTIN a importar!"), IDOK);
    EXPECT_FALSE(RepassaNFe(b, destino, 1));
  }
  EXPECT_TRUE(campos.empty());
  // Only the exact text counts as empty: a blank is handed over as it is.
  FormBib->NfeCest = QStringLiteral(" ");
  // There is no slot argument: the Cest button writes an unslotted field. The single blank goes
  // through the CEST mask and comes out as " ..".
  EXPECT_TRUE(RepassaNFe(TBotaoRepasse::Cest, destino));
  EXPECT_EQ(campos["Cest"], " ..");
}

}  // namespace
