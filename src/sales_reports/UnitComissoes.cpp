/*
 * Lays out the commission form and writes its two reports. The constructor stacks a title, the
 * branch filter, cash and term percentage fields, a seller lookup, the period and four option
 * boxes. It wires the button to the detailed report when any of the item, day or month boxes is
 * ticked, and to the ranking otherwise. FormCreate resets the seller, locks it for users bound to
 * sellers and loads the default percentages. Filtro gathers everything, and the detailed report
 * takes lines from ConsultaComissoes, deciding for each line whether and how to show it.
 */
#include "sales_reports/UnitComissoes.h"
#include "sales_reports/ConsultasVendas.h"
#include "jvcl/JvBaseEdits.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "vcl/StdCtrls.h"

TFormComissoes::TFormComissoes(TComponent* Owner)
    : TFormComissoesBase(Owner, QStringLiteral("FormComissoes"), QStringLiteral("Cálculo de Comissões")) {
  TLabel* cabecalho = CriaTitulo(this, QStringLiteral("LabelTitulo"), QStringLiteral("COMISSÃO SOBRE AS VENDAS"), 12);
  Campos().Linha(QString(), cabecalho);
  FiltroFilial();
  // Each percentage field gets its own captioned line and is returned so the constructor can keep
  // it in a member.
  auto percentual = [this](const QString& nome, const QString& rotulo) {
    TJvCalcEdit* e = CriaCalc(this, nome);
    Campos().Linha(rotulo, e);
    return e;
  };
  EditPerc1 = percentual(QStringLiteral("EditPerc1"), QStringLiteral("% Sobre Vendas a Vista:"));
  EditPerc2 = percentual(QStringLiteral("EditPerc2"), QStringLiteral("% Sobre Vendas a Prazo:"));
  vendedor_ = Par(QStringLiteral("Vended2"), QStringLiteral("Vendedor(a):"),
                  {.tabela = QStringLiteral("VENDED"), .chave = QStringLiteral("SIGLA"), .mostrado = QStringLiteral("APELIDO"), .inicioDoCodigo = true});
  // Read right after Par, so this is the seller line's caption; FormCreate disables it along with
  // the pair.
  LabelVended = Campos().UltimoRotulo();
  LabelVended->Name = QStringLiteral("LabelVended");
  EditVendedPesq2 = vendedor_.Edit;
  ComboVendedPesq2 = vendedor_.Combo;
  EditVendedPesq2->SetCharCase(ecUpperCase);
  EditVendedPesq2->SetHint(QStringLiteral("Informe o vendedor que atendeu o cliente."));
  MantemVendedorDigitado(vendedor_);
  FiltroPeriodo();
  CheckBox1 = Opcao(QStringLiteral("CheckBox1"), QStringLiteral("Detalhamento venda a venda."));
  CheckBox2 = Opcao(QStringLiteral("CheckBox2"), QStringLiteral("Totalização dia a dia."));
  CheckBox5 = Opcao(QStringLiteral("CheckBox5"), QStringLiteral("Totalização mês a mês"));
  CheckBox3 = Opcao(QStringLiteral("CheckBox3"), QStringLiteral("Mostrar apelido do vendedor."));
  // Filtro() repeats this three-box test to pick the mode, so the two must change together for the
  // mode to match the report written; CheckBox3 affects only the ranking.
  BotaoComissoes(QStringLiteral("Comissoes"), [this](TRelatorioHtml& r) {
    if (CheckBox5->Checked() || CheckBox2->Checked() || CheckBox1->Checked())
      RelatorioComissoesDetalhado(r);
    else
      RelatorioComissoes(r);
  });
}

void TFormComissoes::FormCreate(TObject* Sender) {
  TFormComissoesBase::FormCreate(Sender);
  vendedor_.Limpa();
  // Users bound to sellers get the seller line greyed and painted in the form's colour; Filtro()
  // reads the pair only when the filter's VendedoresUsuario is empty.
  if (!FormBib->VendedoresUsuario.trimmed().isEmpty()) {
    LabelVended->SetEnabled(false);
    EditVendedPesq2->SetEnabled(false);
    ComboVendedPesq2->SetEnabled(false);
    EditVendedPesq2->SetColor(Color());
    ComboVendedPesq2->SetColor(Color());
  }
  // Defaults come from FormBib on each creation: Percom for cash sales, Percom2 for term sales.
  EditPerc1->SetValue(FormBib->Percom);
  EditPerc2->SetValue(FormBib->Percom2);
}

TFiltroComissoes TFormComissoes::Filtro() const {
  const bool detalhado = CheckBox5->Checked() || CheckBox2->Checked() || CheckBox1->Checked();
  TFiltroComissoes f = FiltroBase(detalhado ? TModoComissoes::Detalhado : TModoComissoes::Resumo);
  if (f.VendedoresUsuario.isEmpty()) f.Vendedor = VendedorDoFiltro(vendedor_);
  f.PercVista = EditPerc1->AsCurrency();
  f.PercPrazo = EditPerc2->AsCurrency();
  return f;
}

void TFormComissoes::RelatorioComissoes(TRelatorioHtml& r) { EscreveRanking(r, Filtro(), CheckBox3->Checked()); }

void TFormComissoes::RelatorioComissoesDetalhado(TRelatorioHtml& r) {
  const TFiltroComissoes f = Filtro();
  const bool itens = CheckBox1->Checked(), dias = CheckBox2->Checked(), meses = CheckBox5->Checked();
  EscreveTitulo(r);
  QList<TColuna> colunas;
  // Ten columns: six centred text columns, then the four figures that valores fills.
  for (const char* t : {"Vendedor(a)", "Data", "Hora", "Filial", "Caixa", "Cliente"})
    colunas << TColuna{QString::fromUtf8(t), QStringLiteral("p3c")};
  for (const char* t : {"Vendas<br>a Vista", "Vendas<br>a Prazo", "Total de<br>Vendas", "Valor da<br>Comissão"})
    colunas << TColuna{QString::fromUtf8(t), QStringLiteral("p3")};
  r.AbreTabela({.Atributos = QStringLiteral("class=p2c"),
                .Colunas = colunas,
                .CorCabecalho = QStringLiteral("E0F0C0"),
                .Zebrada = false,
                .CorSecao = {},
                .CorTotal = {},
                .Alternada = true});
  // The figures of a row, in the colour of its level when it has one.
  auto valores = [](const TLinhaComissao& l, const QString& fonte = {}) {
    QList<TCelula> v;
    // The font prefix is added outside TextoHtml, so it stays markup while only the figure is
    // escaped; an empty prefix gives plain figures.
    for (const Currency c : {l.Vista, l.Prazo, l.Total, l.Comissao}) v << THtml{fonte + TextoHtml(TextoComissao(c))};
    return v;
  };
  ConsultaComissoes(Banco(), f, [&](const TLinhaComissao& l) {
    switch (l.Tipo) {
      case TTipoLinha::Dados:
        // Every item takes its turn in the alternation, shown or not.
        if (itens)
          r.Linha(
              QList<TCelula>{l.Vendedor, l.Data, l.Hora, l.Filial, l.Caixa, l.CodCli + QLatin1Char('-') + l.NomeCli} +
                  valores(l),
              l.Tipo);
        else
          r.CorAlternada();
        break;
      case TTipoLinha::Subtotal: {
        const auto subtotal = [&](const QString& fonte, const QString& rotulo, bool periodo) {
          QList<TCelula> c{THtml{fonte + TextoHtml(l.Vendedor)}};
          if (periodo) c << THtml{fonte + TextoHtml(l.Periodo)};
          // The widths add up to the six text columns: seller, period and a label spanning 4
          // (1+1+4), or seller and a label spanning 5 (1+5).
          c << TCelula(THtml{fonte + rotulo}).Com(QStringLiteral("class=p3c")).Abrange(periodo ? 4 : 5).Classe({});
          r.Linha(c + valores(l, fonte), l.Tipo);
        };
        // Level 2 is shown only with day totals, level 1 only with month totals, and level 0 only
        // with day totals and a seller name; any other subtotal writes nothing.
        if (l.Nivel == 2 && dias)
          subtotal(QStringLiteral("<font color=#C03000>"), QStringLiteral("totais do vendedor no dia"), true);
        else if (l.Nivel == 1 && meses)
          subtotal(QStringLiteral("<font color=#309000>"), QStringLiteral("totais do vendedor no mês"), true);
        else if (l.Nivel == 0 && dias && !l.Vendedor.isEmpty())
          subtotal(QStringLiteral("<font color=#3000C0>"), QStringLiteral("totais do vendedor"), false);
        break;
      }
      // Any other line type becomes the grand-total row, its label spanning the six text columns.
      default:
        r.Linha(QList<TCelula>{TCelula(QStringLiteral("Totais Gerais:"), QStringLiteral("class=p3c"))
                                   .Abrange(6)
                                   .Classe({})} +
                    valores(l),
                l.Tipo);
    }
  });
  r.FechaTabela();
  r.Fim();
}
