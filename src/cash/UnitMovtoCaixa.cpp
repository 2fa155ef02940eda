/*
 * Builds the cash-movement form and runs its two modes. In daily mode, "OK" (BitBtn2Click) reads
 * the filters and loads the day's opening, current and change balances into the balances panel. It
 * also records which branch, register and day they belong to, and whether the user may edit them.
 * BitBtn1 then stores those balances, when allowed, and writes the report. In period mode, BitBtn3
 * writes the report alone, with the balances zeroed. Entering any filter hides the panel and
 * BitBtn1, so confirming always refers to balances loaded for the filters on screen.
 */
#include "cash/UnitMovtoCaixa.h"

#include "cash/RelatoriosCaixaHtml.h"
#include "cash/SaldosCaixa.h"
#include "ibx/IBX.h"
#include "jvcl/JvBaseEdits.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/ExecutaBotao.h"
#include "shared/RelatorioHtml.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

#include <QVBoxLayout>

TFormMovtoCaixa::TFormMovtoCaixa(TComponent* Owner)
    : TFormRelatorio(Owner, QStringLiteral("FormMovtoCaixa"), QStringLiteral("Consulta Movimento de Caixa")) {
  Filial();
  Caixa();
  ComboBox1 = CriaLista(this, QStringLiteral("ComboBox1"),
                        {QStringLiteral("Movimento Diário"), QStringLiteral("Movimento de Período")});
  Campos().Linha(QString(), ComboBox1);
  Periodo();
  // LabelA is not created here but fetched by name from the components already on the form; the
  // cast gives null if no TLabel has that name.
  LabelA = dynamic_cast<TLabel*>(FindComponent(QStringLiteral("LabelA")));
  ComboBoxTipo = CriaLista(this, QStringLiteral("ComboBoxTipo"),
                           {QStringLiteral("Completo"), QStringLiteral("Resumido"), QStringLiteral("Somente Saídas de Caixa"),
                            QStringLiteral("Somente as Totalizações"), QStringLiteral("Somente as Vendas")});
  ComboBox2 = CriaLista(this, QStringLiteral("ComboBox2"),
                        {QStringLiteral("Todas as Vendas"),
                         QStringLiteral("Somente Vendas com Forma de Pagamento Crediário")});
  ComboBoxOrdem = CriaLista(this, QStringLiteral("ComboBoxOrdem"),
                            {QStringLiteral("De Digitação"), QStringLiteral("De Código do Cliente")});
  Campos()
      .Linha(QStringLiteral("Tipo Relatório:"), ComboBoxTipo)
      .Linha(QStringLiteral("Filtro de Vendas:"), ComboBox2)
      .Linha(QStringLiteral("Ordenação:"), ComboBoxOrdem);
  // The seller search pairs an edit and a combo over VENDED, keyed by SIGLA and showing APELIDO;
  // its query, source, edit and combo are copied into the form's members.
  const ParPesquisa vendedor =
      Par(QStringLiteral("Vended2"), QStringLiteral("Vendedor(a):"),
          {.tabela = QStringLiteral("VENDED"), .chave = QStringLiteral("SIGLA"), .mostrado = QStringLiteral("APELIDO"),
           .maiusculas = false, .inicioDoCodigo = true});
  IBQueryPesqVended2 = vendedor.Query;
  DataSourcePesqVended2 = vendedor.DataSource;
  EditVendedPesq2 = vendedor.Edit;
  EditVendedPesq2->Name = QStringLiteral("EditVendedPesq2");
  EditVendedPesq2->SetCharCase(ecUpperCase);
  EditVendedPesq2->SetHint(QStringLiteral("Informe o vendedor que atendeu o cliente."));
  ComboVendedPesq2 = vendedor.Combo;
  ComboVendedPesq2->Name = QStringLiteral("ComboVendedPesq2");
  CheckBoxTelefones = CriaCaixaMarcar(this, QStringLiteral("CheckBoxTelefones"),
                                      QStringLiteral("Mostrar Telefones dos Clientes"));
  Campos().Linha(QString(), CheckBoxTelefones);

  // The day's balances, below the filters; their button sits with the others.
  EditSaldoInic = CriaCalc(this, QStringLiteral("EditSaldoInic"));
  EditSaldoAtual = CriaCalc(this, QStringLiteral("EditSaldoAtual"));
  EditTroco = CriaCalc(this, QStringLiteral("EditTroco"));
  LayoutCampos saldos(this);
  saldos.Linha(QStringLiteral("Saldo Inicial:"), EditSaldoInic)
      .Linha(QStringLiteral("Saldo Atual:"), EditSaldoAtual)
      .Linha(QStringLiteral("Troco Dia Seguinte:"), EditTroco);
  Panel1 = CriaPainel(this, QStringLiteral("Panel1"));
  (new QVBoxLayout(Panel1))->addLayout(saldos.Layout());
  Corpo()->addWidget(Panel1);

  // Both report buttons run the same Escreve; which one the user sees follows the mode, and
  // Escreve itself decides by Diario whether balances are stored.
  const auto escreve = [this](TRelatorioHtml& r) { Escreve(r); };
  BotaoRelatorio(QStringLiteral("BitBtn1"), QStringLiteral("Confirmar Saldos e Consultar Movimento"),
                 QStringLiteral("MovimentoCaixa"), escreve);
  BitBtn2 = Botao(QStringLiteral("BitBtn2"), QStringLiteral("OK"));
  BitBtn3 = BotaoRelatorio(QStringLiteral("BitBtn3"), QStringLiteral("Consultar Movimento"),
                           QStringLiteral("MovimentoCaixa"), escreve);

  IBQueryTrab = CriaQueryTrab(this);
  IBTransactionTrab = CriaTransacaoTrab(this);

  // Going back to any filter hides the balances loaded for the old ones.
  for (TWinControl* c : std::initializer_list<TWinControl*>{EditFilial, EditCaixa, ComboBox1, EditDatIni, EditDatFim,
                                                            ComboBoxTipo, ComboBox2, ComboBoxOrdem, EditVendedPesq2,
                                                            ComboVendedPesq2, CheckBoxTelefones}) {
    // The handler already set on the control is kept and called after hiding the balances, so
    // earlier OnEnter behaviour still runs.
    TNotifyEvent antes = c->OnEnter;
    c->OnEnter = [this, antes](TObject* s) {
      MostraSaldos(false);
      if (antes) antes(s);
    };
  }
  ComboBox1->OnClick = [this](TObject* s) { ComboBox1Click(s); };
  BitBtn2->OnClick = [this](TObject* s) { BitBtn2Click(s); };
}

// Starts in daily mode with the first entry of each list chosen, the end date, period button and
// balances hidden, the seller query open and no seller chosen.
void TFormMovtoCaixa::FormCreate(TObject* Sender) {
  TFormRelatorio::FormCreate(Sender);
  ComboBox2->SetItemIndex(0);
  ComboBoxTipo->SetItemIndex(0);
  ComboBoxOrdem->SetItemIndex(0);
  LabelA->SetVisible(false);
  EditDatFim->SetVisible(false);
  BitBtn3->SetVisible(false);
  MostraSaldos(false);
  ComboBox1->SetItemIndex(0);
  if (!IBQueryPesqVended2->Active()) IBQueryPesqVended2->Open();
  ComboVendedPesq2->SetItemIndex(-1);
  EditVendedPesq2->SetText(QString());
}

// Any index other than 1, including -1 for no selection, counts as daily.
bool TFormMovtoCaixa::Diario() const { return ComboBox1->ItemIndex() != 1; }

void TFormMovtoCaixa::MostraSaldos(bool mostra) {
  Panel1->SetVisible(mostra);
  BitBtn1->SetVisible(mostra);
}

// Shows the end date and the period button in period mode, and the "OK" balance loader only in
// daily mode.
void TFormMovtoCaixa::ComboBox1Click(TObject*) {
  const bool periodo = !Diario();
  LabelA->SetVisible(periodo);
  EditDatFim->SetVisible(periodo);
  BitBtn3->SetVisible(periodo);
  BitBtn2->SetVisible(!periodo);
}

// With carregando true (the "OK" load), only the start date must be valid; the report (false) also
// requires a valid end date, which in daily mode is the start date itself.
bool TFormMovtoCaixa::LeFiltro(FiltroMovtoCaixa& f, bool carregando) {
  const QString vendedor = EditVendedPesq2->Text().trimmed();
  // With no type selected, index -1 is lifted to 0, the first type.
  f.tipo = static_cast<TipoMovtoCaixa>(qMax(0, ComboBoxTipo->ItemIndex()));
  f.diario = Diario();
  // A seller filter is refused unless the type is tmVendas and the mode is period; both checks run
  // before the required-field check.
  if (!vendedor.isEmpty() && f.tipo != tmVendas) {
    Mensagem(QStringLiteral("Filtro por vendedor apenas no relatório do tipo somente vendas!"), 64);
    return false;
  }
  if (!vendedor.isEmpty() && f.diario) {
    Mensagem(QStringLiteral("Filtro por vendedor apenas no relatório por período!"), 64);
    return false;
  }
  // In daily mode the end equals the start, so the query covers exactly one day.
  const QDate inicio = DataIni(), fim = f.diario ? inicio : DataFim();
  const std::optional<int> caixa = CaixaEscolhido();
  if (EditFilial->Text().trimmed().isEmpty() || !caixa || !inicio.isValid() || (!carregando && !fim.isValid())) {
    Mensagem(carregando ? QStringLiteral("Obrigatório informar Filial, Caixa e Data!")
                        : QStringLiteral("Obrigatório informar Filial, Caixa e Datas!"),
             64);
    return false;
  }
  f.filial = *FilialEscolhida();
  f.caixa = *caixa;
  f.inicio = inicio;
  f.fim = fim;
  f.vendedor = vendedor;
  // Index 1 of each list selects the non-default choice: only crediário sales, and ordering by
  // customer code.
  f.somenteCrediario = ComboBox2->ItemIndex() == 1;
  f.ordemCliente = ComboBoxOrdem->ItemIndex() == 1;
  return true;
}

void TFormMovtoCaixa::BitBtn2Click(TObject*) {
  // Abort inside the reader ends it after its message; an empty result then ends the click with
  // nothing loaded.
  const std::optional<FiltroMovtoCaixa> lido = LeFiltros([this] {
    FiltroMovtoCaixa f;
    if (!LeFiltro(f, true)) Abort();  // already announced
    return f;
  });
  if (!lido) return;
  const FiltroMovtoCaixa& f = *lido;
  CargaSaldosCaixa c;
  // On failure ExecutaBotao returns false and the panel, flags and carregado_ stay as they were.
  // The last argument is true unless the session's AtualTrocoCaixa setting is "N".
  if (!ExecutaBotao(BitBtn2, [&] {
        c = CarregaSaldosCaixa(IBQueryTrab->Database(), IBQueryTrab->Transaction(), f.filial, f.caixa, f.inicio,
                               FormBib->AtualTrocoCaixa.trimmed() != QLatin1String("N"));
      }))
    return;
  EditSaldoInic->SetValue(c.saldos.inicial.ToDouble());
  EditSaldoAtual->SetValue(c.saldos.atual.ToDouble());
  EditTroco->SetValue(c.saldos.troco.ToDouble());
  // Remembers the carried-forward flag and the exact day loaded; Escreve stores balances only when
  // its filters match carregado_.
  inicialTransportado_ = c.inicialTransportado;
  carregado_ = {f.filial, f.caixa, f.inicio};
  // Whether the balances are editable depends on the day against the system date and on
  // AceSaiCxAnt being "S".
  podeAlterar_ = PodeAlterarSaldos(f.inicio, StrToDate(FormBib->DataSistema), FormBib->AceSaiCxAnt == QLatin1String("S"));
  MostraSaldos(true);
  EditSaldoAtual->SetEnabled(podeAlterar_);
  EditTroco->SetEnabled(podeAlterar_);
  // A carried-forward opening balance stays locked even for a user who may edit the others.
  EditSaldoInic->SetEnabled(podeAlterar_ && !inicialTransportado_);
  // Focus goes to the first editable balance, or to the confirm button when none is editable.
  if (!podeAlterar_)
    BitBtn1->SetFocus();
  else if (inicialTransportado_)
    EditSaldoAtual->SetFocus();
  else
    EditSaldoInic->SetFocus();
}

void TFormMovtoCaixa::Escreve(TRelatorioHtml& relatorio) {
  FiltroMovtoCaixa f;
  // Unlike the load, a refusal here aborts the whole report run.
  if (!LeFiltro(f, false)) Abort();
  // Period reports carry no balances, so the edits are cleared.
  if (!f.diario) {
    EditSaldoInic->SetValue(0);
    EditSaldoAtual->SetValue(0);
    EditTroco->SetValue(0);
  } else {
    // The end-date edit is set to the start so the header shows the single day.
    EditDatFim->SetText(EditDatIni->Text());
    f.saldos = {EditSaldoInic->AsCurrency(), EditSaldoAtual->AsCurrency(), EditTroco->AsCurrency()};
  }
  const ConfigMovtoCaixa config = ConfigMovtoCaixa::DaSessao();
  const CabecalhoMovtoCaixa cab{FormBib->Nomfan, QString::number(f.filial), QString::number(f.caixa), EditDatIni->Text(),
                                EditDatFim->Text(), f.vendedor, CheckBoxTelefones->Checked()};
  // Only a user who may change the day's balances stores them, and only
  // those loaded for this very day; anyone else sees the day with the
  // balances as loaded, and nothing is written.
  const DiaCarregado dia{f.filial, f.caixa, f.inicio};
  // Example: after "OK" for branch 1, register 2, day D, a daily report for day D stores the
  // balances, while one for another day gives a different dia and writes nothing.
  if (f.diario && podeAlterar_ && dia == carregado_) {
    // The balances returned by GravaSaldosCaixa go to the report, and the returned opening balance
    // is written back into its edit.
    f.saldos = GravaSaldosCaixa(IBTransactionTrab->DefaultDatabase(), IBTransactionTrab, f.filial, f.caixa, f.inicio,
                                f.saldos, inicialTransportado_);
    EditSaldoInic->SetValue(f.saldos.inicial.ToDouble());
  }
  // The rows come from ConsultaMovtoCaixa with the same filter and session configuration as the
  // header.
  EscreveMovtoCaixa(relatorio, cab, config, [&](const TSaida<LinhaMovtoCaixa>& saida) {
    ConsultaMovtoCaixa(IBQueryTrab->Database(), IBQueryTrab->Transaction(), f, config, saida);
  });
}
