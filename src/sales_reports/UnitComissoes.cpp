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
  auto percentual = [this](const QString& nome, const QString& rotulo) {
    TJvCalcEdit* e = CriaCalc(this, nome);
    Campos().Linha(rotulo, e);
    return e;
  };
  EditPerc1 = percentual(QStringLiteral("EditPerc1"), QStringLiteral("% Sobre Vendas a Vista:"));
  EditPerc2 = percentual(QStringLiteral("EditPerc2"), QStringLiteral("% Sobre Vendas a Prazo:"));
  vendedor_ = Par(QStringLiteral("Vended2"), QStringLiteral("Vendedor(a):"),
                  {.tabela = QStringLiteral("VENDED"), .chave = QStringLiteral("SIGLA"), .mostrado = QStringLiteral("APELIDO"), .inicioDoCodigo = true});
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
  if (!FormBib->VendedoresUsuario.trimmed().isEmpty()) {
    LabelVended->SetEnabled(false);
    EditVendedPesq2->SetEnabled(false);
    ComboVendedPesq2->SetEnabled(false);
    EditVendedPesq2->SetColor(Color());
    ComboVendedPesq2->SetColor(Color());
  }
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
  r.Html(QStringLiteral("<tr><td><table class=p2c>"));
  r.Html(QStringLiteral("<tr bgcolor=#E0F0C0><td class=p3c>Vendedor(a)<td class=p3c>Data<td class=p3c>Hora<td class=p3c>Filial"
                        "<td class=p3c>Caixa<td class=p3c>Cliente<td class=p3>Vendas<br>a Vista<td class=p3>Vendas<br>a Prazo"
                        "<td class=p3>Total de<br>Vendas<td class=p3>Valor da<br>Comissão"));
  r.ReiniciaAlternancia();
  auto valores = [](const TLinhaComissao& l, const QString& inicio) {
    return inicio + TextoComissao(l.Vista) + inicio + TextoComissao(l.Prazo) + inicio + TextoComissao(l.Total) + inicio +
           TextoComissao(l.Comissao);
  };
  const QString td = QStringLiteral("<td class=p3>");
  ConsultaComissoes(Banco(), f, [&](const TLinhaComissao& l) {
    switch (l.Tipo) {
      case TTipoLinha::Dados: {
        // Every item takes its turn in the alternation, shown or not.
        const QString inicio = r.AbreLinhaAlternada();
        if (itens)
          r.Html(inicio + QStringLiteral("<td class=p3c>") + TextoHtml(l.Vendedor) + QStringLiteral("<td class=p3c>") + l.Data +
                 QStringLiteral("<td class=p3c>") + l.Hora + QStringLiteral("<td class=p3c>") + l.Filial +
                 QStringLiteral("<td class=p3c>") + l.Caixa + QStringLiteral("<td class=p3c>") + l.CodCli + QLatin1Char('-') +
                 TextoHtml(l.NomeCli) + valores(l, td));
        break;
      }
      case TTipoLinha::Subtotal: {
        const QString vendedor = TextoHtml(l.Vendedor);
        if (l.Nivel == 2 && dias) {
          const QString fonte = QStringLiteral("<font color=#C03000>");
          r.Html(r.AbreLinhaAlternada() + QStringLiteral("<td class=p3c>") + fonte + vendedor + QStringLiteral("<td class=p3c>") +
                 fonte + l.Periodo + QStringLiteral("<td colspan=4 class=p3c>") + fonte +
                 QStringLiteral("totais do vendedor no dia") + valores(l, td + fonte));
        } else if (l.Nivel == 1 && meses) {
          const QString fonte = QStringLiteral("<font color=#309000>");
          r.Html(r.AbreLinhaAlternada() + QStringLiteral("<td class=p3c>") + fonte + vendedor + QStringLiteral("<td class=p3c>") +
                 fonte + l.Periodo + QStringLiteral("<td colspan=4 class=p3c>") + fonte +
                 QStringLiteral("totais do vendedor no mês") + valores(l, td + fonte));
        } else if (l.Nivel == 0 && dias && !l.Vendedor.isEmpty()) {
          const QString fonte = QStringLiteral("<font color=#3000C0>");
          r.Html(r.AbreLinhaAlternada() + QStringLiteral("<td class=p3c>") + fonte + vendedor +
                 QStringLiteral("<td colspan=5 class=p3c>") + fonte + QStringLiteral("totais do vendedor") +
                 valores(l, td + fonte));
        }
        break;
      }
      default:
        r.Html(r.AbreLinhaAlternada() + QStringLiteral("<td colspan=6 class=p3c>Totais Gerais:") + valores(l, td));
    }
  });
  r.FechaTabela();
  r.Fim();
}
