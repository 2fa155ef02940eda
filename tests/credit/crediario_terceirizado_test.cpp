// Outsourced credit: the sales a company financed, the instalments received
// at the registers, and the forecast of instalments derived from each
// contract; the three forms driven from their menu entries.
#include "credit/UnitPrevRelatRecebCT.h"
#include "credit/UnitRelatRecebCT.h"
#include "credit/UnitRelatVendasCT.h"
#include "formularios_credito.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "vcl/Buttons.h"
#include "Interacao.h"
#include <numeric>

using namespace crediario;

namespace {

// July 2024 bounds shared by most cases.
const QDate jul1(2024, 7, 1), jul31(2024, 7, 31);

// Adds the outsourced-credit contracts on top of the store credit data. The three queries are
// called directly with a filter and a row callback.
class ConsultaCrediarioTerceirizado : public TesteNoBancoComum<> {
protected:
  void SetUp() override {
    TesteNoBancoComum::SetUp();
    PreencheCrediario(*this, Dia);
    PreencheCrediarioTerceirizado(*this);
  }
  // Branch and register default to empty, which the queries treat as no filter, as the "every
  // branch and register" case shows.
  static TFiltroCT Filtro(int empresa, QDate ini, QDate fim, std::optional<int> filial = {}, std::optional<int> caixa = {}) {
    TFiltroCT f;
    f.Empresa = empresa;
    f.DataIni = ini;
    f.DataFim = fim;
    f.Filial = filial;
    f.Caixa = caixa;
    return f;
  }
};

TEST_F(ConsultaCrediarioTerceirizado, VendasDaEmpresaNoPeriodo) {
  struct Caso {
    const char* nome;
    TFiltroCT filtro;
    QStringList contratos;
    Currency total;
  };
  // Reais takes centavos: Reais(39000) is 390,00. That total is CT-002's 250,00 plus CT-003's
  // 80,00 plus 60,00 for CT-005.
  const Caso casos[] = {
      {"every branch and register; the cancelled sale left out", Filtro(ctBoa, jul1, jul31),
       {"CT-002", "CT-003", "CT-005"}, Reais(39000)},
      {"branch and register", Filtro(ctBoa, jul1, jul31, 1, 2), {"CT-002"}, Reais(25000)},
      {"one day", Filtro(ctBoa, QDate(2024, 7, 12), QDate(2024, 7, 12)), {"CT-003"}, Reais(8000)},
      {"the other company", Filtro(ctOutra, jul1, jul31), {"OF-1"}, Reais(7000)},
      {"no date: nothing", Filtro(ctBoa, QDate(), jul31), {}, Currency()},
  };
  // The callback sends the total row to total and every other row to contratos. In the no-date
  // case both must stay empty and zero.
  for (const Caso& c : casos) {
    QStringList contratos;
    Currency total;
    ConsultaVendasCT(Banco(), c.filtro, [&](const TLinhaVendasCT& l) {
      if (l.Tipo == TTipoLinha::Total) total = l.Valor;
      else contratos << l.Contrato;
    });
    EXPECT_EQ(contratos, c.contratos) << c.nome;
    EXPECT_EQ(total, c.total) << c.nome;
  }
}

TEST_F(ConsultaCrediarioTerceirizado, RecebimentosSomamAsTresFormas) {
  struct Caso {
    const char* nome;
    TFiltroCT filtro;
    // Each entry is made with CurrToStr, so values use a decimal comma and drop trailing zeros
    // ("80").
    QStringList entradas;  // contract, instalment and value
    Currency total;
  };
  // 16,67 + 33,33 + 80 gives the 130,00 total. The 30/06 case returns CT-001, so a receipt counts
  // on its own date, not on the sale's date.
  const Caso casos[] = {
      {"cash and cheques added; a NULL column counts 0", Filtro(ctBoa, jul1, jul31),
       {"CT-001 1 16,67", "CT-002 1 33,33", "CT-003 1 80"}, Reais(13000)},
      {"register", Filtro(ctBoa, jul1, jul31, 1, 2), {"CT-002 1 33,33"}, Reais(3333)},
      {"branch", Filtro(ctBoa, jul1, jul31, 2), {"CT-003 1 80"}, Reais(8000)},
      {"the day before", Filtro(ctBoa, QDate(2024, 6, 30), QDate(2024, 6, 30)), {"CT-001 1 16,67"}, Reais(1667)},
      {"nothing", Filtro(ctOutra, jul1, QDate(2024, 7, 19)), {}, Currency()},
  };
  for (const Caso& c : casos) {
    QStringList entradas;
    Currency total;
    ConsultaRecebCT(Banco(), c.filtro, [&](const TLinhaRecebCT& l) {
      if (l.Tipo == TTipoLinha::Total) total = l.Valor;
      else entradas << l.Contrato + QLatin1Char(' ') + l.Parcela + QLatin1Char(' ') + CurrToStr(l.Valor);
    });
    EXPECT_EQ(entradas, c.entradas) << c.nome;
    EXPECT_EQ(total, c.total) << c.nome;
  }
}

// The instalments of a contract add up to its value: the last takes what
// rounding the others left.
TEST(ParcelaCrediarioTerceirizado, ParcelasSomamOValorDoContrato) {
  // ParcelaCrediarioTerceirizado(value, n, k) returns the k-th of n instalments. For 10000 over 6,
  // each of the first five is 10000/6 rounded to 1667, and the last is 10000 - 5*1667 = 1665. For
  // 10050 over 4, 2512,5 rounds up to 2513, and the last is 10050 - 3*2513 = 2511.
  const struct {
    qint64 centavos;
    int n;
    std::vector<qint64> parcelas;
  } casos[] = {
      {10000, 6, {1667, 1667, 1667, 1667, 1667, 1665}},
      {10000, 3, {3333, 3333, 3334}},
      {25000, 3, {8333, 8333, 8334}},
      {5, 3, {2, 2, 1}},
      {1, 3, {0, 0, 1}},
      {8000, 1, {8000}},
      {8000, 0, {8000}},  // no count: one instalment
      {10050, 4, {2513, 2513, 2513, 2511}},
  };
  for (const auto& c : casos) {
    std::vector<qint64> parcelas;
    Currency soma;
    // With n = 0 the loop still asks once, for k = 1, so a missing count yields a single
    // instalment of the whole value.
    for (int k = 1; k <= std::max(c.n, 1); ++k) {
      const Currency p = ParcelaCrediarioTerceirizado(Reais(c.centavos), c.n, k);
      // Raw() counts hundredths of a centavo, so dividing by 100 gives centavos comparable with
      // the table.
      parcelas.push_back(p.Raw() / 100);
      soma += p;
    }
    EXPECT_EQ(parcelas, c.parcelas) << c.centavos << " / " << c.n;
    // In every case the instalments add back exactly to the contract value.
    EXPECT_EQ(soma, Reais(c.centavos)) << c.centavos << " / " << c.n;
  }
}

TEST_F(ConsultaCrediarioTerceirizado, PrevisaoDasParcelasNoPeriodo) {
  struct Caso {
    const char* nome;
    TFiltroCT filtro;
    QStringList parcelas;  // contract, due date, k/n, value
    Currency total;
    int vendas;
  };
  // Due dates step monthly from the sale date; a sale on 31/05 falls on 30/06, 31/07 and so on.
  // The first total, 456,66, is 66,66 for CT-001's last four instalments + 250 + 80 + 60. Vendas
  // counts the sales read, so it is still 4 when the period is reversed and nothing falls due.
  const Caso casos[] = {
      {"months counted from the sale; 31/05 falls on the month's last day",
       Filtro(ctBoa, QDate(2024, 8, 1), QDate(2024, 11, 30)),
       {"CT-001 31/08/24 3/6 16,67", "CT-001 30/09/24 4/6 16,67", "CT-001 31/10/24 5/6 16,67",
        "CT-001 30/11/24 6/6 16,65", "CT-002 10/08/24 1/3 83,33", "CT-002 10/09/24 2/3 83,33",
        "CT-002 10/10/24 3/3 83,34", "CT-003 12/08/24 1/1 80", "CT-005 31/08/24 1/2 30", "CT-005 30/09/24 2/2 30"},
       Reais(45666), 4},
      {"a sale on the end day is not read", Filtro(ctBoa, QDate(2024, 6, 1), jul31),
       {"CT-001 30/06/24 1/6 16,67", "CT-001 31/07/24 2/6 16,67"}, Reais(3334), 3},
      {"branch", Filtro(ctBoa, QDate(2024, 8, 1), QDate(2024, 8, 31), 2), {"CT-003 12/08/24 1/1 80"}, Reais(8000), 1},
      {"end before start: sales read, nothing due", Filtro(ctBoa, QDate(2024, 8, 31), QDate(2024, 8, 1)), {},
       Currency(), 4},
      {"no sale before the end", Filtro(ctBoa, QDate(2024, 1, 1), QDate(2024, 1, 31)), {}, Currency(), 0},
  };
  for (const Caso& c : casos) {
    QStringList parcelas;
    // Stays default-constructed if no total row arrives, so its value and count then compare as
    // zero.
    TLinhaPrevRecebCT total;
    ConsultaPrevRecebCT(Banco(), c.filtro, [&](const TLinhaPrevRecebCT& l) {
      if (l.Tipo == TTipoLinha::Total) total = l;
      else
        parcelas << QStringLiteral("%1 %2 %3/%4 %5")
                        .arg(l.Contrato, l.Vencimento.toString(QStringLiteral("dd/MM/yy")))
                        .arg(l.Parcela)
                        .arg(l.Parcelas)
                        .arg(CurrToStr(l.ValorParcela));
    });
    EXPECT_EQ(parcelas, c.parcelas) << c.nome;
    EXPECT_EQ(total.ValorParcela, c.total) << c.nome;
    EXPECT_EQ(total.Vendas, c.vendas) << c.nome;
  }
}

class FormulariosCrediarioTerceirizado : public FormulariosCredito {
protected:
  // The contracts are committed over a separate connection before the window is created, so the
  // forms read them when they open.
  void SetUp() override {
    Prepara(Dia);
    {
      // The block ends the statement object right after the commit, before CriaJanela.
      SqlTeste s(l.a.Banco().Connect());
      PreencheCrediarioTerceirizado(s);
      s.Transacao()->Commit();
    }
    FormBib->ComandoVisualHtml = QStringLiteral("B");
    l.CriaJanela();
  }
  template <class F>
  F* AbrePeloMenu(const char* item, const char* classe) {
    EscolheNoMenu(l.Item(QLatin1String(item)));
    return Aberto<F>(QLatin1String(classe));
  }
  // The company typed by its code, the period, and branch and register cleared.
  void Filtros(TFormRelatorioCT* f, const QString& ini, const QString& fim) {
    Redigita(f->EditEmpCredPesq, QString::number(ctBoa));
    // Tab leaves the company field before the dates are typed.
    PressKey(VK_TAB);
    Redigita(f->EditDatIni, ini);
    Redigita(f->EditDatFim, fim);
    // The forecast form has no register field (EditCaixa is null), so null edits are skipped.
    for (TJvValidateEdit* e : {f->EditFilial, f->EditCaixa}) {
      if (!e) continue;
      Redigita(e, QString());
      // Retyping with an empty text and then pressing Delete leaves the field empty.
      PressKey(VK_DELETE);
    }
  }
};

// Each of the three reports is opened from its own menu entry, filtered and compared with its
// stored page.
TEST_F(FormulariosCrediarioTerceirizado, TresRelatoriosPeloMenu) {
  auto* v = AbrePeloMenu<TFormRelatVendasCT>("MenuRelatVendasCT", "TFormRelatVendasCT");
  ASSERT_TRUE(v);
  EXPECT_EQ(v->EditEmpCredPesq->Text(), QString::number(ctBoa));  // the lowest code to begin with
  EXPECT_EQ(v->EditFilial->Text(), QStringLiteral("1"));
  EXPECT_EQ(v->EditDatIni->Text(), QStringLiteral("15/07/24"));
  Filtros(v, QStringLiteral("010724"), QStringLiteral("310724"));
  ClicaBotao(v->BitBtn1);
  ComparaComEsperado(QStringLiteral("RelatVendasCT"), QStringLiteral("RelatVendasCT.htm"));

  auto* r = AbrePeloMenu<TFormRelatRecebCT>("MenuRelatRecebCT", "TFormRelatRecebCT");
  ASSERT_TRUE(r);
  Filtros(r, QStringLiteral("010724"), QStringLiteral("310724"));
  ClicaBotao(r->BitBtn1);
  ComparaComEsperado(QStringLiteral("RelatRecebCT"), QStringLiteral("RelatRecebCT.htm"));

  auto* p = AbrePeloMenu<TFormRelatPrevRecebCT>("PrevisaoRecebimentos", "TFormRelatPrevRecebCT");
  ASSERT_TRUE(p);
  // The forecast form has no register filter at all.
  EXPECT_EQ(p->EditCaixa, nullptr);
  Filtros(p, QStringLiteral("010824"), QStringLiteral("301124"));
  ClicaBotao(p->BitBtn1);
  ComparaComEsperado(QStringLiteral("RelatPrevRecebCT"), QStringLiteral("RelatPrevRecebCT.htm"));
}

// A missing company or start date only shows a message; no page is written for either report.
TEST_F(FormulariosCrediarioTerceirizado, EmpresaEDataInicialSaoExigidas) {
  auto* v = AbrePeloMenu<TFormRelatVendasCT>("MenuRelatVendasCT", "TFormRelatVendasCT");
  ASSERT_TRUE(v);
  Redigita(v->EditEmpCredPesq, QString());
  PressKey(VK_DELETE);
  PressKey(VK_TAB);
  // The answer is registered before the click that raises the message.
  dialogos.Answer(QStringLiteral("Empresa não informado(a)!"), IDOK);
  ClicaBotao(v->BitBtn1);
  EXPECT_FALSE(QFile::exists(Pagina(QStringLiteral("RelatVendasCT"))));

  auto* p = AbrePeloMenu<TFormRelatPrevRecebCT>("PrevisaoRecebimentos", "TFormRelatPrevRecebCT");
  ASSERT_TRUE(p);
  Redigita(p->EditDatIni, QString());
  PressKey(VK_DELETE);
  dialogos.Answer(QStringLiteral("Informe a data inicial do período!"), IDOK);
  ClicaBotao(p->BitBtn1);
  EXPECT_FALSE(QFile::exists(Pagina(QStringLiteral("RelatPrevRecebCT"))));
  // After the message, focus goes back to the start-date field.
  EXPECT_TRUE(p->EditDatIni->Focused());
  // Exactly two boxes in the whole test: one for each form.
  EXPECT_EQ(dialogos.Boxes().size(), 2u);
}

}  // namespace
