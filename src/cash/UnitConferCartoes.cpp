/*
 * A form for checking card sales. The first tab loads one day's card summary for a branch and
 * company, compares it with the system's values, and stores corrections. The second tab lists card
 * credits, lets the user toggle each one's checked mark, prints it, and prints a totalization over
 * a period. A separate button rebuilds every summary of a period from the system's values. The
 * loaded Resumo, Sistema, Comparacao and Creditos members persist between clicks. Every read
 * through IBTransactionTrab is committed afterwards, and the three company combos always show one
 * shared choice.
 */
#include "cash/UnitConferCartoes.h"
#include "shared/Dinheiro.h"

#include "cash/ConsultasCaixa.h"
#include "cash/RelatoriosCaixaHtml.h"
#include "frames/FormRelatorio.h"
#include "frames/LayoutCampos.h"
#include "ibx/IBX.h"
#include "jvcl/JvBaseEdits.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/ExecutaBotao.h"
#include "shared/RelatorioHtml.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Grids.h"
#include "vcl/StdCtrls.h"

#include <QGridLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

namespace {

// What an edit shows, read exactly: its two decimals.
Currency Centavos(const TJvCalcEdit* e) { return e->AsCurrency(); }
// The value is shown through a double because SetValue takes one. Centavos reads it back through
// AsCurrency.
void Mostra(TJvCalcEdit* e, Currency v) { e->SetValue(v.ToDouble()); }

// The amount mask for grid cells; each formatted value is trimmed before it is placed in a cell.
const QString mascara = QStringLiteral("###,###,##0.00");

}  // namespace

// The event wiring below dereferences the form's widgets, so it must run after montaAbas.
TFormConferCartoes::TFormConferCartoes(TComponent* Owner) : TFormBase(Owner) {
  Name = QStringLiteral("FormConferCartoes");
  SetText(QStringLiteral("Conferência de Vendas com Cartão"));
  IBTransactionTrab = CriaTransacaoTrab(this);

  montaAbas();

  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  Panel1->OnEnter = [this](TObject* s) { Panel1Enter(s); };
  Panel2->OnEnter = [this](TObject* s) { Panel2Enter(s); };
  BitBtnOK->OnClick = [this](TObject* s) { BitBtnOKClick(s); };
  BitBtnTaxasPadrao->OnClick = [this](TObject* s) { BitBtnTaxasPadraoClick(s); };
  BitBtnSistemaResumo->OnClick = [this](TObject* s) { BitBtnSistemaResumoClick(s); };
  BitBtnConfirmaResumo->OnClick = [this](TObject* s) { BitBtnConfirmaResumoClick(s); };
  // BitBtn1 confirms the summary exactly as BitBtnConfirmaResumo does.
  BitBtn1->OnClick = [this](TObject* s) { BitBtnConfirmaResumoClick(s); };
  BitBtnImprimirResumo->OnClick = [this](TObject* s) { BitBtnImprimirResumoClick(s); };
  PageControl2->OnChange = [this](TObject* s) { PageControl2Change(s); };
  PageControl1->OnChange = [this](TObject* s) { PageControl1Change(s); };
  CheckBoxTodos->OnClick = [this](TObject* s) { CheckBoxTodosClick(s); };
  BitBtn2->OnClick = [this](TObject* s) { BitBtn2Click(s); };
  GridCreditos->OnClick = [this](TObject* s) { GridCreditosClick(s); };
  BitBtnImprimirConferencia->OnClick = [this](TObject* s) { BitBtnImprimirConferenciaClick(s); };
  BitBtnRelTotVen->OnClick = [this](TObject* s) { BitBtnRelTotVenClick(s); };
  BitBtnConfAuto->OnClick = [this](TObject* s) { BitBtnConfAutoClick(s); };
  // Each combo passes its own new index, captured by `c`, so a change in any of the three selects
  // the same company in all of them.
  for (TComboBox* c : {ComboEmpCartaoPesq, ComboCartaoCre, EditTotVenCar})
    c->OnChange = [this, c](TObject*) { EscolheEmpresa(c->ItemIndex()); };
}

TFormConferCartoes::~TFormConferCartoes() = default;

void TFormConferCartoes::FormCreate(TObject*) {
  // The form's own creation: no navigator hints nor top-edge rule.
  PageControl1->SetActivePageIndex(0);
  PageControl2->SetActivePageIndex(0);
  // All three combos get the companies in the same order, so an index names the same company in
  // each.
  Empresas = LeEmpresasCartao(IBTransactionTrab->DefaultDatabase(), IBTransactionTrab);
  for (TComboBox* c : {ComboEmpCartaoPesq, ComboCartaoCre, EditTotVenCar})
    for (const EmpresaCartao& e : Empresas) c->Items()->Add(e.nomfan);
  // With no company, index -1 leaves all three combos without a selection.
  EscolheEmpresa(Empresas.isEmpty() ? -1 : 0);
  for (TJvValidateEdit* e : {EditFilial, EditFilialCre, EditTotVenFil}) {
    e->SetText(FormBib->Filial);
    // Each branch edit starts at the user's branch before TravaFilialDoUsuario is applied to it.
    TravaFilialDoUsuario(e);
  }
  for (TJvDateEdit* e : {EditDataResumo, EditDataCre1, EditDataCre2, EditDatTotVen1, EditDatTotVen2,
                         EditDatIniConfAuto, EditDatFimConfAuto})
    e->SetText(FormBib->DataSistema);
  ComboBoxTipo->SetItemIndex(0);
  ComboBoxConfer->SetItemIndex(0);
  // The result panels stay hidden until a query fills them; other handlers test PageControl2's
  // visibility to know whether a summary is loaded.
  PageControl2->SetVisible(false);
  PageControl3->SetVisible(false);
  LabelMsg1->SetVisible(false);
}

void TFormConferCartoes::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }

// The three company combos are one choice.
void TFormConferCartoes::EscolheEmpresa(int indice) {
  // Setting the other combos' indexes can re-enter through their OnChange handlers; the flag makes
  // those nested calls return at once.
  if (sincronizando_) return;
  sincronizando_ = true;
  for (TComboBox* c : {ComboEmpCartaoPesq, ComboCartaoCre, EditTotVenCar})
    if (c->ItemIndex() != indice) c->SetItemIndex(indice);
  sincronizando_ = false;
}

const EmpresaCartao* TFormConferCartoes::EmpresaEscolhida() const {
  const int i = ComboEmpCartaoPesq->ItemIndex();
  // Returns null for -1 or any index past the list, so every caller checks for null.
  return i >= 0 && i < Empresas.size() ? &Empresas[i] : nullptr;
}

// A branch below 1 finds nothing; any other outside the user's branches is refused.
bool TFormConferCartoes::filialPermitida(TJvValidateEdit* edit) {
  // A number below 1 passes here so that the caller can report it as invalid data rather than as a
  // refused branch.
  const int filial = TextoParaInteiro(edit->Text());
  return filial < 1 || FilialAcessivel(filial, edit);
}

void TFormConferCartoes::Panel1Enter(TObject*) {
  PageControl2->SetActivePageIndex(0);
  PageControl2->SetVisible(false);
}

void TFormConferCartoes::BitBtnOKClick(TObject*) {
  if (!filialPermitida(EditFilial)) return;
  const EmpresaCartao* e = EmpresaEscolhida();
  CodigoCartao = e ? e->codigo : 0;
  MaxParcelas = e ? e->maxpar : 0;
  const int filial = TextoParaInteiro(EditFilial->Text());
  const QDate dia = DataDoFiltro(EditDataResumo->Text());
  // CodigoCartao is at least 1 only when a company was chosen, so `*e` below is never null.
  if (filial < 1 || CodigoCartao < 1 || !dia.isValid()) {
    Mensagem(QStringLiteral("Dados Inválidos!"), 16);
    EditDataResumo->SetFocus();
    return;
  }
  TIBDatabase* banco = IBTransactionTrab->DefaultDatabase();
  Resumo = CarregaResumoCartao(banco, IBTransactionTrab, filial, dia, *e);
  Sistema = ConsultaSistemaCartao(banco, IBTransactionTrab, filial, dia, CodigoCartao);
  // Both reads are committed together, so the working transaction is not left open while the user
  // edits.
  if (IBTransactionTrab->InTransaction()) IBTransactionTrab->Commit();
  PageControl2->SetActivePageIndex(0);
  PageControl2->SetVisible(true);
  // The edits are filled before AtualizaDiferencas, which compares the summary as loaded with the
  // system values.
  MostraResumo();
  MostraTaxas();
  MostraSistema();
  AtualizaDiferencas();
  EditResDeb->SetFocus();
}

void TFormConferCartoes::MostraResumo() {
  Mostra(EditResDeb, Resumo.valdeb);
  // Edit arrays are zero-based, while installments are counted from 1.
  for (int n = 1; n <= MaxParcelasCartao; ++n) Mostra(EditResCred[n - 1], Resumo.valcre[n - 1]);
}

void TFormConferCartoes::MostraTaxas() {
  Mostra(EditTaxDeb, Resumo.taxas.taxdeb);
  EditPraDeb->SetAsInteger(Resumo.taxas.pradeb);
  for (int n = 1; n <= MaxParcelasCartao; ++n) {
    Mostra(EditTaxCred[n - 1], Resumo.taxas.taxcre[n - 1]);
    EditPraCred[n - 1]->SetAsInteger(Resumo.taxas.pracre[n - 1]);
    // The second credit term exists only from two installments up, so EditPraCredD[0] is never
    // written.
    if (n > 1) EditPraCredD[n - 1]->SetAsInteger(Resumo.taxas.pracred[n - 1]);
  }
}

// The inverse of MostraResumo and MostraTaxas; the fields it reads must stay in step with the
// fields they write.
void TFormConferCartoes::LeResumoDosEdits() {
  Resumo.valdeb = Centavos(EditResDeb);
  Resumo.taxas.taxdeb = Centavos(EditTaxDeb);
  Resumo.taxas.pradeb = EditPraDeb->AsInteger();
  for (int n = 1; n <= MaxParcelasCartao; ++n) {
    Resumo.valcre[n - 1] = Centavos(EditResCred[n - 1]);
    Resumo.taxas.taxcre[n - 1] = Centavos(EditTaxCred[n - 1]);
    Resumo.taxas.pracre[n - 1] = EditPraCred[n - 1]->AsInteger();
    if (n > 1) Resumo.taxas.pracred[n - 1] = EditPraCredD[n - 1]->AsInteger();
  }
}

void TFormConferCartoes::MostraSistema() {
  Mostra(EditSistDebVen, Sistema.debVendas);
  Mostra(EditSistDebRec, Sistema.debRecebimentos);
  Mostra(EditSistDeb, Sistema.Debito());
  EditQVDeb->SetAsInteger(Sistema.qtdVendasDeb);
  EditQPDeb->SetAsInteger(Sistema.qtdRecebimentosDeb);
  for (int n = 1; n <= MaxParcelasCartao; ++n) {
    Mostra(EditSistCred[n - 1], Sistema.credito[n - 1]);
    EditQVCred[n - 1]->SetAsInteger(Sistema.qtdCredito[n - 1]);
  }
  Mostra(EditSistTot, Sistema.Total());
  EditQVTot->SetAsInteger(Sistema.QtdTotal());
}

void TFormConferCartoes::BitBtnTaxasPadraoClick(TObject*) {
  const EmpresaCartao* e = EmpresaEscolhida();
  if (!e || !PageControl2->Visible()) return;
  // The typed summary values are read first, so replacing the taxes with the company's defaults
  // does not discard them.
  LeResumoDosEdits();
  Resumo.taxas = e->taxas;
  MostraTaxas();
}

void TFormConferCartoes::BitBtnSistemaResumoClick(TObject*) {
  // Only the edits change. Resumo takes these values when the summary is confirmed or printed.
  Mostra(EditResDeb, Sistema.Debito());
  for (int n = 1; n <= MaxParcelasCartao; ++n) Mostra(EditResCred[n - 1], Sistema.credito[n - 1]);
}

void TFormConferCartoes::AtualizaDiferencas() {
  // MaxParcelas comes from the company chosen at the last load, not from the current combo
  // selection.
  Comparacao = ComparaResumo(Resumo, Sistema, MaxParcelas);
  MostraComparacao();
}

void TFormConferCartoes::MostraComparacao() {
  Mostra(EditDifDeb, Comparacao.difDebito);
  for (int n = 1; n <= MaxParcelasCartao; ++n) Mostra(EditDifCred[n - 1], Comparacao.difCredito[n - 1]);
  Mostra(EditResTot, Comparacao.resumoTotal);
  Mostra(EditDifTot, Comparacao.difTotal);
}

void TFormConferCartoes::BitBtnConfirmaResumoClick(TObject*) {
  if (!PageControl2->Visible()) return;
  // The edits are read, stored and then compared, so the differences shown match what was just
  // saved.
  LeResumoDosEdits();
  GravaResumoCartao(IBTransactionTrab->DefaultDatabase(), IBTransactionTrab, Resumo);
  AtualizaDiferencas();
}

void TFormConferCartoes::BitBtnImprimirResumoClick(TObject*) {
  const CabecalhoCartoes cab{ComboEmpCartaoPesq->Text(), EditDataResumo->Text(), QString(), EditFilial->Text(), {}, {}};
  ExecutaRelatorio(
      BitBtnImprimirResumo, QStringLiteral("ResumoCartoes"),
      [&](TRelatorioHtml& r) {
        // The grid as shown: the Resumo column as typed, the rest as last computed.
        ResumoCartao mostrado = Resumo;
        mostrado.valdeb = Centavos(EditResDeb);
        for (int n = 1; n <= MaxParcelasCartao; ++n) mostrado.valcre[n - 1] = Centavos(EditResCred[n - 1]);
        EscreveResumoCartoes(r, cab, mostrado, Sistema, Comparacao);
      },
      this);
}

void TFormConferCartoes::PageControl2Change(TObject*) {
  // Only the detail tab, at index 2, triggers a query. It uses the branch and date of the last
  // loaded summary, not the current edits.
  if (PageControl2->ActivePageIndex() != 2) return;
  const auto lancamentos =
      ConsultaLancamentosCartao(IBTransactionTrab->DefaultDatabase(), IBTransactionTrab, Resumo.filial, Resumo.data,
                                CodigoCartao);
  if (IBTransactionTrab->InTransaction()) IBTransactionTrab->Commit();
  // At least one data row is kept below the header, and row 1 is cleared, so an empty result shows
  // a blank line.
  GridDetalhamento->SetRowCount(1 + std::max<int>(1, lancamentos.size()));
  for (int c = 0; c < 5; ++c) GridDetalhamento->SetCells(c, 1, QString());
  int linha = 1;
  for (const LancamentoCartao& l : lancamentos) {
    GridDetalhamento->SetCells(0, linha, l.hora);
    GridDetalhamento->SetCells(1, linha, l.cliente);
    GridDetalhamento->SetCells(2, linha, FormataValor(mascara, l.valor).trimmed());
    GridDetalhamento->SetCells(3, linha, l.tipo);
    GridDetalhamento->SetCells(4, linha, QString::number(l.vezes));
    ++linha;
  }
}

void TFormConferCartoes::PageControl1Change(TObject*) {
  if (PageControl1->ActivePageIndex() != 1) return;
  ComboBoxTipo->SetItemIndex(0);
  ComboBoxConfer->SetItemIndex(0);
  PageControl3->SetVisible(false);
  EditDataCre1->SetFocus();
}

void TFormConferCartoes::Panel2Enter(TObject*) {
  PageControl3->SetActivePageIndex(0);
  PageControl3->SetVisible(false);
}

void TFormConferCartoes::CheckBoxTodosClick(TObject*) { ComboCartaoCre->SetEnabled(!CheckBoxTodos->Checked()); }

void TFormConferCartoes::BitBtn2Click(TObject*) {
  if (!filialPermitida(EditFilialCre)) return;
  FiltroCreditosCartao f;
  f.inicio = DataDoFiltro(EditDataCre1->Text());
  f.fim = DataDoFiltro(EditDataCre2->Text());
  f.filial = TextoParaInteiro(EditFilialCre->Text());
  f.todasEmpresas = CheckBoxTodos->Checked();
  const EmpresaCartao* e = EmpresaEscolhida();
  f.empcartao = e ? e->codigo : 0;
  // An index of -1 becomes 0, so with no selection the first choice is used.
  f.tipo = static_cast<TipoCredito>(std::max(0, ComboBoxTipo->ItemIndex()));
  f.situacao = static_cast<SituacaoConferencia>(std::max(0, ComboBoxConfer->ItemIndex()));
  PageControl3->SetVisible(false);
  Creditos = ConsultaCreditosCartao(IBTransactionTrab->DefaultDatabase(), IBTransactionTrab, f);
  if (IBTransactionTrab->InTransaction()) IBTransactionTrab->Commit();
  GridCreditos->SetRowCount(1 + std::max<int>(1, Creditos.creditos.size()));
  // Row 1 is cleared for the empty case, as in the detail grid.
  for (int c = 0; c < 9; ++c) GridCreditos->SetCells(c, 1, QString());
  const QString formato = QStringLiteral("dd/MM/yy");
  int linha = 1;
  for (const CreditoCartao& k : Creditos.creditos) {
    const QStringList celulas{k.datres.toString(formato), k.nomfan, FormataValor(mascara, k.valres).trimmed(), k.tipo,
                              QString::number(k.pp), QString::number(k.qp), k.datcre.toString(formato),
                              FormataValor(mascara, k.valcre).trimmed(), k.conferido};
    for (int c = 0; c < celulas.size(); ++c) GridCreditos->SetCells(c, linha, celulas[c]);
    ++linha;
  }
  Mostra(EditTotalX, Creditos.total);
  PageControl3->SetActivePageIndex(0);
  PageControl3->SetVisible(true);
  GridCreditos->SetCol(0);
  GridCreditos->SetFocus();
}

// A click on a credit's "Conferido" cell turns its mark over and stores it.
void TFormConferCartoes::GridCreditosClick(TObject*) {
  // Grid row 1 is credit 0; the header row maps to -1 and is ignored. Column 8 is the ninth cell
  // filled in BitBtn2Click, the mark.
  const int i = GridCreditos->Row() - 1;
  if (GridCreditos->Col() != 8 || i < 0 || i >= Creditos.creditos.size()) return;
  CreditoCartao& k = Creditos.creditos[i];
  // AlternaConferido updates `k` itself, so the cell is refreshed from the stored credit.
  AlternaConferido(IBTransactionTrab->DefaultDatabase(), IBTransactionTrab, k);
  GridCreditos->SetCells(8, i + 1, k.conferido);
  GridCreditos->SetCol(0);  // so that a second click on the mark turns it again
}

void TFormConferCartoes::BitBtnImprimirConferenciaClick(TObject*) {
  // Prints the last queried Creditos with the filters as currently typed; these may differ if the
  // edits changed after the query.
  const CabecalhoCartoes cab{ComboCartaoCre->Text(), EditDataCre1->Text(), EditDataCre2->Text(),
                             EditFilialCre->Text(), ComboBoxTipo->Text(), ComboBoxConfer->Text()};
  ExecutaRelatorio(
      BitBtnImprimirConferencia, QStringLiteral("ConferenciaCartoes"),
      [&](TRelatorioHtml& r) { EscreveConferenciaCartoes(r, cab, Creditos); }, this);
}

void TFormConferCartoes::BitBtnRelTotVenClick(TObject*) {
  if (!filialPermitida(EditTotVenFil)) return;
  const CabecalhoCartoes cab{EditTotVenCar->Text(), EditDatTotVen1->Text(), EditDatTotVen2->Text(),
                             EditTotVenFil->Text(), {}, {}};
  ExecutaRelatorio(
      BitBtnRelTotVen, QStringLiteral("TotalizacaoResumosCartoes"),
      [&](TRelatorioHtml& r) {
        const EmpresaCartao* e = EmpresaEscolhida();
        // Because the check runs inside the report callback, a missing company raises the
        // Exception from within ExecutaRelatorio.
        if (!e) throw Exception(QStringLiteral("Escolha o cartão!"));
        FiltroTotalizacaoCartao f{DataDoFiltro(EditDatTotVen1->Text()), DataDoFiltro(EditDatTotVen2->Text()),
                                  TextoParaInteiro(EditTotVenFil->Text()), *e};
        const TotalizacaoCartao t = ConsultaTotalizacaoCartao(IBTransactionTrab->DefaultDatabase(), IBTransactionTrab, f);
        if (IBTransactionTrab->InTransaction()) IBTransactionTrab->Commit();
        // CheckBox1 decides whether the page also includes the summaries.
        EscreveTotalizacaoCartoes(r, cab, t, CheckBox1->Checked());
      },
      this);
}

void TFormConferCartoes::BitBtnConfAutoClick(TObject*) {
  const QDate inicio = DataDoFiltro(EditDatIniConfAuto->Text());
  const QDate fim = DataDoFiltro(EditDatFimConfAuto->Text());
  // Example: an end date before the start date is refused before any question is asked.
  if (!inicio.isValid() || !fim.isValid() || fim < inicio) {
    Mensagem(QStringLiteral("Período Inválido!"), 16);
    EditDatIniConfAuto->SetFocus();
    return;
  }
  if (Mensagem(QStringLiteral("Os resumos de todas as filiais e cartões de ") + EditDatIniConfAuto->Text() +
                   QStringLiteral(" a ") + EditDatFimConfAuto->Text() +
                   QStringLiteral(" serão substituídos pelos valores do sistema. Confirma?"),
               36) != 6)
    return;
  LabelMsg1->SetText(QStringLiteral("Eliminando dados antigos..."));
  LabelMsg1->SetVisible(true);
  const QString formato = QStringLiteral("dd/MM/yy");
  // The label is hidden afterwards whether or not the rebuild completes; the success message
  // appears only when ExecutaBotao reports completion.
  const bool concluida = ExecutaBotao(BitBtnConfAuto, [&] {
    ReconstroiResumosCartao(IBTransactionTrab->DefaultDatabase(), IBTransactionTrab, inicio, fim,
                            [&](const ProgressoReconstrucao& p) {
                              QString msg = (p.credito ? QStringLiteral("Atualizando Cartões de Crédito. Data = ")
                                                       : QStringLiteral("Atualizando Cartões de Débito. Data = ")) +
                                            p.dia.toString(formato) + QStringLiteral(", Filial = ") +
                                            QString::number(p.filial) + QStringLiteral(", Cartão = ") +
                                            QString::number(p.empcartao);
                              // Credit steps also show their installment count; debit steps have
                              // none.
                              if (p.credito) msg += QStringLiteral(", Qt.Parcela = ") + QString::number(p.parcelas);
                              LabelMsg1->SetText(msg + QStringLiteral("..."));
                              // Lets the label repaint between steps of the long rebuild.
                              Application->ProcessMessages();
                            });
  });
  LabelMsg1->SetVisible(false);
  if (concluida) Mensagem(QStringLiteral("Rotina Concluída OK!"), 64);
}
