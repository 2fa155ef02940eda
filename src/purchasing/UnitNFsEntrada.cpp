/*
 * Registers incoming invoices (NFENT) through the generic record form, with a search panel,
 * running totals and, while a new invoice is being inserted, a panel that builds its instalments.
 * A search stores the typed filter in filtro_, turns it into the condition and order the list
 * reopens with, and reads the totals from ConsultaNFsEntrada; the report reruns that same search.
 * Saving is split across dataset events: BeforePost validates and captures either the instalments
 * (insert) or the stored data (edit), and AfterPost writes or updates the payables before the base
 * class commits, rolling everything back if that fails. Deletes follow the same before/after pair
 * through excluindo_. montadaDe_ records the inputs the instalment grid was built from, so it is
 * rebuilt only when they change.
 */
#include "purchasing/UnitNFsEntrada.h"
#include "shared/Dinheiro.h"
#include "ibx/IBX.h"
#include "jvcl/JvDBCombobox.h"
#include "jvcl/JvBaseEdits.h"
#include "jvcl/JvDBControls.h"
#include "jvcl/JvDBLookup.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "purchasing/ControlesCompras.h"
#include "purchasing/TextosCompras.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/RelatorioHtml.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "vcl/Buttons.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Forms.h"
#include "vcl/Grids.h"
#include "vcl/StdCtrls.h"
#include <QGridLayout>
#include <QVBoxLayout>

namespace {

// A null column gives an empty QVariant rather than 0, so an optional group, branch, class or
// company stays distinguishable from code zero.
QVariant Inteiro(TDataSet* ds, const char* campo) {
  TField* f = ds->FieldByName(QLatin1String(campo));
  return f->IsNull() ? QVariant() : QVariant(f->AsInteger());
}

// An instalment's value as typed in the grid, read as the number edits read
// a figure ("150.00" and "150,00" alike); blank is none.
Currency ValorDaParcela(const QString& texto, int parcela) {
  if (texto.trimmed().isEmpty()) return Currency();
  const std::optional<Currency> valor = NumeroExato(texto, 2);
  // The message names the instalment and the text as typed: "12,3x" in the second row reads "Valor
  // da parcela 2 inválido(a): 12,3x".
  if (!valor) throw EFiltroInvalido(QStringLiteral("Valor da parcela %1 inválido(a): %2").arg(parcela).arg(texto.trimmed()));
  return *valor;
}

}  // namespace

// The base form starts with the condition ne.nrseq < 0, and condicao_ holds the same text, so the
// list stays on that condition until a search replaces it; reabre always reuses condicao_.
TFormNFsEntrada::TFormNFsEntrada(TComponent* Owner)
    : TFormCadastro(Owner, {.tabela = "NFENT", .chave = "NRSEQ", .ordem = "ne.datemi", .gerador = "GEN_NFENT_ID",
                            .colunas = {"NRSEQ", "CODFOR", "NRNF", "DATEMI", "DATREC", "VALOR", "VALICM", "GRUDES", "FILFAT",
                                        "EMPRESA", "CLASSE", "OBS", "FILREC", "USUDIG", "DATDIG", "USUALT", "DATALT"},
                            .selecao = QString::fromLatin1(kSelecaoNFsEntrada),
                            .apelido = "ne",
                            .condicao = "ne.nrseq < 0",
                            .carimbos = {"USUDIG", "DATDIG", "USUALT", "DATALT"}}),
      condicao_{QStringLiteral("ne.nrseq < 0")} {
  Name = QStringLiteral("FormNFsEntrada");
  SetText(QStringLiteral("Cadastro de NFs de Entrada"));

  // --- Search panel ---
  PesqFornec = CriaParPesquisa(this, QStringLiteral("Fornec"), {.tabela = "FORNEC", .chave = "CODIGO", .mostrado = "NOMFAN"});
  PesqGruDes = CriaParPesquisa(this, QStringLiteral("GruDes"), {.tabela = "GRUDES", .chave = "CODIGO", .mostrado = "DESCRI"});
  EditPesqFornec = PesqFornec.Edit;
  EditPesqFornec->Name = QStringLiteral("EditPesqFornec");
  PesqFornec.Combo->Name = QStringLiteral("ComboPesqFornec");
  EditPesqGruDes = PesqGruDes.Edit;
  EditPesqGruDes->Name = QStringLiteral("EditPesqGruDes");
  PesqGruDes.Combo->Name = QStringLiteral("ComboPesqGruDes");
  EditPesqNrNf = CriaEdit(this, QStringLiteral("EditPesqNrNf"), {.Largura = 20, .Maximo = 20, .Maiusculas = true});
  ComboPesqOrdem = CriaLista(this, QStringLiteral("ComboPesqOrdem"), {"Dt.Emissão", "Dt.Receb.", "Fornecedor"}, 0);
  ComboPesqClasse = CriaLista(this, QStringLiteral("ComboPesqClasse"),
                              {"Todas", "Classe 1", "Classe 2", "Classe 3", "Classe 4"}, 0);
  EditPesqFilial = CriaNumero(this, QStringLiteral("EditPesqFilial"), {.Largura = 6, .ZeroVazio = true});
  EditPesqEmp = CriaNumero(this, QStringLiteral("EditPesqEmp"), {.Largura = 6, .ZeroVazio = true});
  EditPesqEmissaoIni = CriaData(this, QStringLiteral("EditPesqEmissaoIni"), 10);
  EditPesqEmissaoFim = CriaData(this, QStringLiteral("EditPesqEmissaoFim"), 10);
  EditPesqRecebIni = CriaData(this, QStringLiteral("EditPesqRecebIni"), 10);
  EditPesqRecebFim = CriaData(this, QStringLiteral("EditPesqRecebFim"), 10);
  BitBtnPesquisa = CriaBitBtn(this, QStringLiteral("BitBtnPesquisa"), QStringLiteral("Pesquisar"));
  BitBtn1 = CriaBitBtn(this, QStringLiteral("BitBtn1"), QStringLiteral("Limpar Campos"));
  BitBtnImprimir = CriaBitBtn(this, QStringLiteral("BitBtnImprimir"), QStringLiteral("Gerar Relatório"));
  // Linha starts a new row of labelled fields and Junto appends to the current one.
  Pesquisa()
      .Linha(QStringLiteral("Fornecedor:"), {EditPesqFornec, PesqFornec.Combo})
      .Junto(QStringLiteral("Nr.N.Fiscal:"), EditPesqNrNf)
      .Junto(QStringLiteral("Ordem:"), ComboPesqOrdem)
      .Linha(QStringLiteral("Gr.Despesa:"), {EditPesqGruDes, PesqGruDes.Combo})
      .Junto(QStringLiteral("Filial:"), EditPesqFilial)
      .Junto(QStringLiteral("Emp.:"), EditPesqEmp)
      .Junto(QStringLiteral("Classe:"), ComboPesqClasse)
      .Linha(QStringLiteral("Dt.Emissão:"), {EditPesqEmissaoIni, EditPesqEmissaoFim})
      .Junto(QStringLiteral("Dt.Receb.:"), {EditPesqRecebIni, EditPesqRecebFim})
      .Junto(QString(), {BitBtnPesquisa, BitBtn1, BitBtnImprimir});

  // --- The invoice ---
  TDataSource* fornec = Lista(QStringLiteral("Fornec"), QStringLiteral("select CODIGO, NOMFAN from FORNEC order by NOMFAN"));
  TDataSource* grdes = Lista(QStringLiteral("GrDes"), QStringLiteral("select CODIGO, DESCRI from GRUDES order by DESCRI"));
  DBEditNrSeq = Edit(QStringLiteral("DBEditNrSeq"), QStringLiteral("NRSEQ"), 8);
  // NRSEQ cannot be typed; the record form fills it from GEN_NFENT_ID.
  DBEditNrSeq->SetEnabled(false);
  EditCodFor = Edit(QStringLiteral("EditCodFor"), QStringLiteral("CODFOR"), 6);
  ComboFornec = Lookup(QStringLiteral("ComboFornec"), QStringLiteral("CODFOR"), fornec, QStringLiteral("CODIGO"), QStringLiteral("NOMFAN"));
  DBEditNrNf = Edit(QStringLiteral("DBEditNrNf"), QStringLiteral("NRNF"), 20);
  DBEditDatEmi = Data(QStringLiteral("DBEditDatEmi"), QStringLiteral("DATEMI"));
  DBEditDatRec = Data(QStringLiteral("DBEditDatRec"), QStringLiteral("DATREC"));
  DBEditValor = Calc(QStringLiteral("DBEditValor"), QStringLiteral("VALOR"), QStringLiteral("0.00"));
  DBEditValIcm = Calc(QStringLiteral("DBEditValIcm"), QStringLiteral("VALICM"), QStringLiteral("0.00"));
  DBEditGruDes = Edit(QStringLiteral("DBEditGruDes"), QStringLiteral("GRUDES"), 6);
  ComboGruDes = Lookup(QStringLiteral("ComboGruDes"), QStringLiteral("GRUDES"), grdes, QStringLiteral("CODIGO"), QStringLiteral("DESCRI"));
  DBEditFilFat = Edit(QStringLiteral("DBEditFilFat"), QStringLiteral("FILFAT"), 4);
  DBEditEmpresa = Edit(QStringLiteral("DBEditEmpresa"), QStringLiteral("EMPRESA"), 4);
  ComboClasse = Combo(QStringLiteral("ComboClasse"), QStringLiteral("CLASSE"), {"1", "2", "3", "4"}, {}, 4);
  DBEditObs = Edit(QStringLiteral("DBEditObs"), QStringLiteral("OBS"), 40);
  // Invoice number and notes are typed in upper case.
  DBEditNrNf->SetCharCase(ecUpperCase);
  DBEditObs->SetCharCase(ecUpperCase);
  Campos()
      .Linha(QStringLiteral("Nr.Seq.:"), DBEditNrSeq)
      .Junto(QStringLiteral("Fornecedor:"), {EditCodFor, ComboFornec})
      .Linha(QStringLiteral("Nr.Nota Fiscal:"), DBEditNrNf)
      .Junto(QStringLiteral("Dt.Emissão:"), DBEditDatEmi)
      .Junto(QStringLiteral("Dt.Receb.NF:"), DBEditDatRec)
      .Linha(QStringLiteral("Valor NF:"), DBEditValor)
      .Junto(QStringLiteral("Valor ICMS:"), DBEditValIcm)
      .Junto(QStringLiteral("Filial Faturam.:"), DBEditFilFat)
      .Junto(QStringLiteral("Emp.:"), DBEditEmpresa)
      .Linha(QStringLiteral("Grupo Despesa:"), {DBEditGruDes, ComboGruDes})
      .Junto(QStringLiteral("Classe:"), ComboClasse)
      .Linha(QStringLiteral("Observações:"), DBEditObs);
  LinhaCarimbos({&DBEditUsuDig, &DBEditDatDig, &DBEditUsuAlt, &DBEditDatAlt},
                {"DBEditUsuDig", "DBEditDatDig", "DBEditUsuAlt", "DBEditDatAlt"});

  Coluna(QStringLiteral("FILFAT"), QStringLiteral("Filial"), 40);
  Coluna(QStringLiteral("NOMFAN"), QStringLiteral("Fornecedor"), 180);
  Coluna(QStringLiteral("NRNF"), QStringLiteral("Nr.NF"), 100);
  Coluna(QStringLiteral("DATEMI"), QStringLiteral("Dt.Emissão"), 70);
  Coluna(QStringLiteral("DATREC"), QStringLiteral("Dt.Receb."), 70);
  Coluna(QStringLiteral("VALOR"), QStringLiteral("Valor NF"), 90);
  Coluna(QStringLiteral("OBS"), QStringLiteral("OBS"), 200);
  PrimeiroCampo = EditCodFor;

  // The totals row is inserted at index 2 of the main layout, so it sits between the record form's
  // own parts rather than at the bottom.
  EditTotNFs = EditTotalCompras(this, QStringLiteral("EditTotNFs"), 12);
  EditTotIcms = EditTotalCompras(this, QStringLiteral("EditTotIcms"), 12);
  auto* totais = new LayoutCampos(this);
  totais->Linha(QStringLiteral("Valor Total NFs:"), EditTotNFs).Junto(QStringLiteral("Total ICMS:"), EditTotIcms);
  Principal()->insertLayout(2, totais->Layout());

  // --- The instalment panel ---
  PanelParcelas = CriaGrupo(this, QStringLiteral("PanelParcelas"));
  CheckBoxReceb = CriaCaixaMarcar(this, QStringLiteral("CheckBoxReceb"), QStringLiteral("Doctos já recebidos?"));
  CheckBoxDiaFixo = CriaCaixaMarcar(this, QStringLiteral("CheckBoxDiaFixo"),
                                    QStringLiteral("Dia Fixo? (30/60/90/etc)"));
  CheckBoxCheques = CriaCaixaMarcar(this, QStringLiteral("CheckBoxCheques"), QStringLiteral("Cheques?"));
  CheckBoxDDA = CriaCaixaMarcar(this, QStringLiteral("CheckBoxDDA"), QStringLiteral("DDA?"));
  CheckBoxArredondar = CriaCaixaMarcar(this, QStringLiteral("CheckBoxArredondar"), QStringLiteral("Arredondar?"));
  EditQtdeParcelas = CriaNumero(this, QStringLiteral("EditQtdeParcelas"), {.Largura = 6, .ZeroVazio = true});
  // Unlike the other number edits, the instalment count shows 0 instead of blank, and starts at 0
  // so no terms are visible.
  EditQtdeParcelas->SetZeroEmpty(false);
  EditQtdeParcelas->SetAsInteger(0);
  EditBanco = CriaNumero(this, QStringLiteral("EditBanco"), {.Largura = 6, .ZeroVazio = true});
  EditBanco->SetMaxLength(3);
  EditAgencia = CriaEdit(this, QStringLiteral("EditAgencia"), {.Largura = 10, .Maximo = 10, .Maiusculas = true});
  EditConta = CriaEdit(this, QStringLiteral("EditConta"), {.Largura = 10, .Maximo = 10, .Maiusculas = true});
  auto* prazos = new QGridLayout;
  // Creates kMaxParcelasNF term edits and labels, all hidden, six to a grid row: the eighth (k =
  // 7) goes to row 1, columns 2 and 3. Names are zero-padded, e.g. EditPrazo08, and each term
  // change rebuilds the instalment grid.
  for (int k = 0; k < kMaxParcelasNF; ++k) {
    EditPrazo[static_cast<size_t>(k)] = CriaNumero(this, QStringLiteral("EditPrazo%1").arg(k + 1, 2, 10, QLatin1Char('0')),
                                                   {.Largura = 6, .ZeroVazio = true});
    EditPrazo[static_cast<size_t>(k)]->setVisible(false);
    LabelPrazo[static_cast<size_t>(k)] =
        CriaLabel(this, QStringLiteral("LabelPrazo%1").arg(k + 1, 2, 10, QLatin1Char('0')), QStringLiteral("%1ª:").arg(k + 1));
    LabelPrazo[static_cast<size_t>(k)]->setVisible(false);
    prazos->addWidget(LabelPrazo[static_cast<size_t>(k)], k / 6, 2 * (k % 6));
    prazos->addWidget(EditPrazo[static_cast<size_t>(k)], k / 6, 2 * (k % 6) + 1);
    EditPrazo[static_cast<size_t>(k)]->OnValueChanged = [this](TObject*) { MontaParcelas(); };
  }
  sgParcelas = CriaGradeTexto(this, QStringLiteral("sgParcelas"), {.Edicao = true});
  sgParcelas->SetColunaDeFiguras(3);
  // The panel opens under the invoice's fields: on a 1000x700 screen there
  // is no room for five lines in this grid, nor in the list of invoices
  // while the panel is open (the list shows its five when the window opens).
  sgParcelas->setMinimumHeight(sgParcelas->QTableView::minimumSizeHint().height());
  DBGrid1->setMinimumHeight(DBGrid1->QTableView::minimumSizeHint().height());
  auto* painel = new LayoutCampos(this);
  painel->Linha(QString(), {CheckBoxReceb, CheckBoxDiaFixo, CheckBoxCheques, CheckBoxDDA, CheckBoxArredondar})
      .Linha(QStringLiteral("Qtde Parcelas:"), EditQtdeParcelas)
      .Junto(QStringLiteral("Banco:"), EditBanco)
      .Junto(QStringLiteral("Agência:"), EditAgencia)
      .Junto(QStringLiteral("Conta:"), EditConta);
  auto* colunaPainel = new QVBoxLayout(PanelParcelas);
  colunaPainel->addLayout(painel->Layout());
  LabelPrazos = CriaLabel(this, QStringLiteral("LabelPrazos"), QStringLiteral("Prazos:"));
  colunaPainel->addWidget(LabelPrazos);
  colunaPainel->addLayout(prazos);
  colunaPainel->addWidget(sgParcelas, 1);
  // Under the invoice's fields, above the navigator: beside them the window
  // would need far more than the screen's width.
  Principal()->insertWidget(Principal()->count() - 1, PanelParcelas, 1);
  PanelParcelas->setVisible(false);
  LabelPrazos->setVisible(false);
  // Built once with no invoice and quantity 0, so the grid starts hidden and montadaDe_ already
  // holds a value.
  MontaParcelas();

  EditQtdeParcelas->OnValueChanged = [this](TObject* s) { EditQtdeParcelasValueChanged(s); };
  // Fixed day, rounding and DDA all change the built instalments, so each rebuilds the grid; the
  // cheque box only shows or hides the bank fields.
  for (TCheckBox* c : {CheckBoxDiaFixo, CheckBoxArredondar, CheckBoxDDA}) c->OnClick = [this](TObject*) { MontaParcelas(); };
  CheckBoxCheques->OnClick = [this](TObject* s) { CheckBoxChequesClick(s); };
  sgParcelas->OnEnter = [this](TObject*) {
    if (montadaDe_ != entradaAtual()) MontaParcelas();  // only what changed since it was built
  };
  // Entering or leaving insert state shows or hides the instalment panel and resizes the window.
  DataSource1->OnStateChange = [this](TObject* s) { DataSourceNFsEntradaStateChange(s); };
  BitBtnPesquisa->OnClick = [this](TObject* s) { BitBtnPesquisaClick(s); };
  BitBtn1->OnClick = [this](TObject* s) { BitBtn1Click(s); };
  BitBtnImprimir->OnClick = [this](TObject* s) { BitBtnImprimirClick(s); };
}

void TFormNFsEntrada::FormCreate(TObject* Sender) {
  TFormCadastro::FormCreate(Sender);
  // Applies the cheque box's starting state, so the bank fields start hidden while it is
  // unchecked.
  CheckBoxChequesClick(CheckBoxCheques);
  // With a session company, both the filter and the invoice's company field are locked to it;
  // BeforePost writes it into every saved row as well.
  if (FormBib->Empresa != 0) {
    EditPesqEmp->SetAsInteger(FormBib->Empresa);
    EditPesqEmp->SetEnabled(false);
    DBEditEmpresa->SetEnabled(false);
  }
  // Clears the search fields without searching, so the list keeps its starting condition.
  BitBtn1Click(BitBtn1);
}

TFiltroNFsEntrada TFormNFsEntrada::FiltroDigitado() {
  TFiltroNFsEntrada f;
  f.Fornecedor = CodigoDoFiltro(PesqFornec.Codigo(), QStringLiteral("Fornecedor"));
  f.NrNf = TextoDoFiltro(EditPesqNrNf->Text(), QStringLiteral("Nr.N.Fiscal"));
  f.Grupo = CodigoDoFiltro(PesqGruDes.Codigo(), QStringLiteral("Gr.Despesa"));
  f.EmissaoIni = DataDoFiltro(EditPesqEmissaoIni->Text());
  f.EmissaoFim = DataDoFiltro(EditPesqEmissaoFim->Text());
  f.RecebIni = DataDoFiltro(EditPesqRecebIni->Text());
  f.RecebFim = DataDoFiltro(EditPesqRecebFim->Text());
  // A negative index (nothing selected) becomes 0, i.e. "Todas".
  f.Classe = std::max(0, ComboPesqClasse->ItemIndex());
  f.Filial = CodigoDoFiltro(EditPesqFilial->Text(), QStringLiteral("Filial"));
  // The session company, when set, wins over whatever the company edit holds.
  f.Empresa = FormBib->Empresa != 0 ? std::optional<int>(FormBib->Empresa)
                                    : CodigoDoFiltro(EditPesqEmp->Text(), QStringLiteral("Empresa"));
  // The combo's index is the order's value: 0 emission date, 1 receipt date, 2 supplier, in the
  // combo's order.
  f.Ordem = static_cast<TOrdemNF>(std::max(0, ComboPesqOrdem->ItemIndex()));
  return f;
}

void TFormNFsEntrada::reabre() {
  // Remembers the current NRSEQ (0 when the list is closed or empty) so the cursor can return to
  // it; a row that no longer matches the condition is simply not found.
  const int atual = IBDataSet1->Active() && !IBDataSet1->IsEmpty() ? IBDataSet1->FieldByName(QStringLiteral("NRSEQ"))->AsInteger() : 0;
  Seleciona(condicao_, OrdemNFsEntrada(ordem_));
  if (atual) IBDataSet1->Locate(QStringLiteral("NRSEQ"), atual);
}

void TFormNFsEntrada::BitBtnPesquisaClick(TObject*) {
  // filtro_ keeps the typed filter so the totals and the report use exactly this search, not
  // whatever the fields hold later.
  filtro_ = FiltroDigitado();
  condicao_ = CondicaoNFsEntrada(filtro_);
  ordem_ = filtro_.Ordem;
  // Totals are computed only after the first search, since before it there is no filter to total.
  pesquisaFeita_ = true;
  reabre();
  AtualizaTotaisNFs();
}

void TFormNFsEntrada::PesquisaFornecedor(int codigo) {
  // Runs a full search with only the supplier code changed; the other typed filters still apply.
  PesqFornec.Edit->SetText(QString::number(codigo));  // a code set here is looked up at once
  BitBtnPesquisaClick(BitBtnPesquisa);
}

void TFormNFsEntrada::BitBtn1Click(TObject*) {
  PesqFornec.Limpa();
  PesqGruDes.Limpa();
  for (TCustomEdit* e : std::initializer_list<TCustomEdit*>{EditPesqNrNf, EditPesqEmissaoIni, EditPesqEmissaoFim,
                                                          EditPesqRecebIni, EditPesqRecebFim, EditPesqFilial})
    e->SetText(QString());
  // The company filter is cleared only when the user may type it; a locked session company stays.
  if (EditPesqEmp->Enabled()) EditPesqEmp->SetText(QString());
  ComboPesqOrdem->SetItemIndex(0);
  ComboPesqClasse->SetItemIndex(0);
}

void TFormNFsEntrada::AtualizaTotaisNFs() {
  if (!pesquisaFeita_) return;
  // Only the Total line is used; the per-invoice lines the same query yields are ignored here.
  ConsultaNFsEntrada(IBDataSet1->Database(), filtro_, [this](const TLinhaNFEntrada& l) {
    if (l.Tipo != TTipoLinha::Total) return;
    EditTotNFs->SetText(TextoValorCompras(l.Valor));
    EditTotIcms->SetText(TextoValorCompras(l.Icms));
  });
}

// A new row takes the supplier from the search filter when one is set, class 1, and the company
// EmpresaNovoDocumento chooses.
void TFormNFsEntrada::ValoresNovaLinha(TDataSet* ds) {
  const QString fornecedor = PesqFornec.Codigo();
  if (!fornecedor.isEmpty()) ds->FieldByName(QStringLiteral("CODFOR"))->SetAsInteger(fornecedor.toInt());
  ds->FieldByName(QStringLiteral("CLASSE"))->SetAsInteger(1);
  ds->FieldByName(QStringLiteral("EMPRESA"))->SetAsInteger(EmpresaNovoDocumento());
}

void TFormNFsEntrada::DataSourceNFsEntradaStateChange(TObject*) {
  const bool inserindo = IBDataSet1->State() == TDataSetState::dsInsert;
  // Nothing happens when the panel's visibility already matches the insert state, so repeated
  // state changes neither resize nor overwrite the saved size.
  if (PanelParcelas->isVisibleTo(this) == inserindo) return;
  // The size before the panel appears is kept so the window can return to it when the panel hides.
  if (inserindo) tamanhoSemPainel_ = size();
  PanelParcelas->setVisible(inserindo);
  if (!layout()) return;
  // The layout is activated first so totalMinimumSize already counts the panel.
  layout()->activate();
  // The window takes the panel's room now, and gets back the size it had
  // when the panel hides (a window the user cannot resize would keep it).
  const QSize tamanho = inserindo || !tamanhoSemPainel_.isValid() ? size().expandedTo(layout()->totalMinimumSize())
                                                                  : tamanhoSemPainel_.expandedTo(layout()->totalMinimumSize());
  // A window with equal minimum and maximum cannot be resized by resize(), so its fixed size is
  // set again.
  if (minimumSize() == maximumSize()) setFixedSize(tamanho);
  else resize(tamanho);
  mantemNaTela();
}

bool TFormNFsEntrada::event(QEvent* e) {
  // The base class handles the event first; the window is then kept on screen after every layout
  // request.
  const bool r = TFormCadastro::event(e);
  // The panel grows as terms and instalments show: the window grows with it.
  if (e->type() == QEvent::LayoutRequest) mantemNaTela();
  return r;
}

// A window grown by the panel stays on the screen, below room for its title bar.
void TFormNFsEntrada::mantemNaTela() {
  // A hidden window is not moved.
  if (!isVisible()) return;
  constexpr int kBarraDeTitulo = 30;
  const TRect area = Screen->WorkAreaRect();
  const int fundo = area.Top + area.Height(), direita = area.Left + area.Width();
  QPoint p = pos();
  // On a work area from 0 to 700, a window at y 300 and 500 tall would end at 800, so it moves up
  // to y 200. A window 690 tall moves only up to y 30 and keeps room for its title bar; its bottom
  // then passes the edge.
  if (p.y() + height() > fundo) p.setY(std::max(area.Top + kBarraDeTitulo, fundo - height()));
  if (p.x() + width() > direita) p.setX(std::max(area.Left, direita - width()));
  if (p != pos()) move(p);
}

void TFormNFsEntrada::EditQtdeParcelasValueChanged(TObject*) {
  // The count is kept between 0 and kMaxParcelasNF, so a larger number shows only kMaxParcelasNF
  // terms and a negative one shows none.
  const int n = std::clamp(EditQtdeParcelas->AsInteger(), 0, kMaxParcelasNF);
  for (int k = 0; k < kMaxParcelasNF; ++k) {
    EditPrazo[static_cast<size_t>(k)]->setVisible(k < n);
    LabelPrazo[static_cast<size_t>(k)]->setVisible(k < n);
  }
  // The "Prazos:" label shows only while at least one term is visible.
  LabelPrazos->setVisible(n > 0);
  MontaParcelas();
}

void TFormNFsEntrada::CheckBoxChequesClick(TObject*) {
  const bool cheques = CheckBoxCheques->Checked();
  // Their labels follow them (the field layout hides a label with its fields).
  for (QWidget* w : std::initializer_list<QWidget*>{EditBanco, EditAgencia, EditConta}) w->setVisible(cheques);
}

// Serves both to build the grid and as the fingerprint compared with montadaDe_. Invoice fields
// are read only while the dataset is active and inserting or on a row; otherwise number, date and
// value stay at their defaults. Every term edit is read, hidden ones included.
TEntradaParcelas TFormNFsEntrada::entradaAtual() const {
  TEntradaParcelas e;
  // The count is clamped the same way as in EditQtdeParcelasValueChanged, so the grid and the
  // visible terms agree.
  if (IBDataSet1->Active() && (IBDataSet1->State() == TDataSetState::dsInsert || !IBDataSet1->IsEmpty())) {
    e.NrNf = IBDataSet1->FieldByName(QStringLiteral("NRNF"))->AsString();
    TField* emissao = IBDataSet1->FieldByName(QStringLiteral("DATEMI"));
    if (!emissao->IsNull()) e.Emissao = emissao->AsDate();
    e.Valor = IBDataSet1->FieldByName(QStringLiteral("VALOR"))->AsCurrency();
  }
  e.Quantidade = std::clamp(EditQtdeParcelas->AsInteger(), 0, kMaxParcelasNF);
  e.DiaFixo = CheckBoxDiaFixo->Checked();
  e.Arredondar = CheckBoxArredondar->Checked();
  for (int k = 0; k < kMaxParcelasNF; ++k) e.Prazos[static_cast<size_t>(k)] = EditPrazo[static_cast<size_t>(k)]->AsInteger();
  return e;
}

// Rebuilds the whole grid from the current inputs, so any document number, date or value typed in
// the grid is replaced.
void TFormNFsEntrada::MontaParcelas() {
  const TEntradaParcelas e = entradaAtual();
  const int n = e.Quantidade;
  sgParcelas->SetColCount(5);
  // With n = 3 the grid has 4 rows, the header plus instalments 1 to 3; with 0 it keeps 2 rows so
  // the fixed row and column remain valid, and it is hidden instead.
  sgParcelas->SetRowCount(n < 1 ? 2 : n + 1);
  sgParcelas->SetFixedRows(1);
  sgParcelas->SetFixedCols(1);
  const QStringList titulos = {"Parc.", "Nr. Docto", "Data Vencto", "Valor Parcela", "Nr Cheque"};
  const int larguras[] = {30, 80, 80, 80, 65};
  for (int c = 0; c < 5; ++c) {
    sgParcelas->SetCells(c, 0, titulos[c]);
    sgParcelas->SetColWidths(c, larguras[c]);
  }
  sgParcelas->setVisible(n >= 1);
  const std::vector<TParcelaNF> parcelas = MontaParcelasNF(e);
  // Reads one built instalment per row, so MontaParcelasNF must return at least n of them. The
  // cheque column is left for typing.
  for (int k = 1; k <= n; ++k) {
    const TParcelaNF& p = parcelas[static_cast<size_t>(k - 1)];
    sgParcelas->SetCells(0, k, QString::number(k));
    sgParcelas->SetCells(1, k, p.NrDoc);
    sgParcelas->SetCells(2, k, TextoDataCompras(p.Vencimento));
    sgParcelas->SetCells(3, k, FormataValor(QStringLiteral("########0.00"), p.Valor).trimmed());
  }
  // Records what the grid was built from; the grid's focus handler and BeforePost compare this
  // with entradaAtual().
  montadaDe_ = e;
}

std::vector<TParcelaNF> TFormNFsEntrada::ParcelasDaGrade() const {
  std::vector<TParcelaNF> parcelas;
  // The row count comes from montadaDe_, not from the grid's row count, so the blank second row of
  // an empty grid is never read.
  const int n = montadaDe_ ? montadaDe_->Quantidade : 0;
  for (int k = 1; k <= n; ++k) {
    TParcelaNF p;
    p.NrDoc = sgParcelas->Cells(1, k).trimmed();
    QDate d;
    // A date TryStrToDate rejects leaves the instalment without a due date.
    if (TryStrToDate(sgParcelas->Cells(2, k).trimmed(), d)) p.Vencimento = d;
    // A blank value gives a zero Currency; a value that cannot be read throws EFiltroInvalido,
    // which BeforePost shows before aborting the post.
    p.Valor = ValorDaParcela(sgParcelas->Cells(3, k), k);
    p.NrCheque = sgParcelas->Cells(4, k).trimmed();
    parcelas.push_back(p);
  }
  return parcelas;
}

TDadosParcelas TFormNFsEntrada::dadosParcelas(TDataSet* ds) const {
  TDadosParcelas d;
  d.NFEnt = ds->FieldByName(QStringLiteral("NRSEQ"))->AsInteger();
  d.CodFor = ds->FieldByName(QStringLiteral("CODFOR"))->AsInteger();
  d.NrNf = ds->FieldByName(QStringLiteral("NRNF"))->AsString().trimmed();
  TField* emissao = ds->FieldByName(QStringLiteral("DATEMI"));
  if (!emissao->IsNull()) d.Emissao = emissao->AsDate();
  TField* receb = ds->FieldByName(QStringLiteral("DATREC"));
  // The receipt date goes to the payables only when "Doctos já recebidos?" is checked and the
  // invoice has a DATREC.
  if (CheckBoxReceb->Checked() && !receb->IsNull()) d.Recebimento = receb->AsDate();
  d.GruDes = Inteiro(ds, "GRUDES");
  d.FilFat = Inteiro(ds, "FILFAT");
  d.Classe = Inteiro(ds, "CLASSE");
  d.Empresa = Inteiro(ds, "EMPRESA");
  d.Obs = ds->FieldByName(QStringLiteral("OBS"))->AsString().trimmed();
  d.Dda = CheckBoxDDA->Checked();
  d.Cheques = CheckBoxCheques->Checked();
  // The bank code is passed only for cheques with a typed bank; agency and account are copied
  // whatever the cheque box says.
  if (d.Cheques && !EditBanco->Text().trimmed().isEmpty()) d.Banco = EditBanco->AsInteger();
  d.Agencia = EditAgencia->Text().trimmed();
  d.Conta = EditConta->Text().trimmed();
  // The typing date and user are the session's, not the invoice's.
  d.DataDig = StrToDate(FormBib->DataSistema);
  d.UsuDig = FormBib->Sigla;
  return d;
}

void TFormNFsEntrada::IBDataSet1BeforePost(TDataSet* ds) {
  // Abort stops the post before anything is written, so a missing supplier or number leaves the
  // row in edit.
  if (ds->FieldByName(QStringLiteral("CODFOR"))->AsInteger() == 0) {
    Mensagem(QStringLiteral("Falta informar o fornecedor!"), 16);
    Abort();
  }
  if (ds->FieldByName(QStringLiteral("NRNF"))->AsString().trimmed().isEmpty()) {
    Mensagem(QStringLiteral("Falta informar o nr da NF!"), 16);
    Abort();
  }
  if (FormBib->Empresa != 0) ds->FieldByName(QStringLiteral("EMPRESA"))->SetAsInteger(FormBib->Empresa);
  // The state is captured before posting, because by AfterPost the dataset is no longer in insert
  // state.
  inserindo_ = ds->State() == TDataSetState::dsInsert;
  try {
    if (inserindo_) {
      if (montadaDe_ != entradaAtual()) MontaParcelas();  // never written from stale values
      parcelas_ = ParcelasDaGrade();
      // ConfereParcelasNF checks the grid's instalments against the invoice's VALOR; any Exception
      // it throws is shown and the post aborted.
      ConfereParcelasNF(parcelas_, ds->FieldByName(QStringLiteral("VALOR"))->AsCurrency());
    } else {
      const int nrseq = ds->FieldByName(QStringLiteral("NRSEQ"))->AsInteger();
      // An edit is refused once any instalment is paid.
      const TSituacaoParcelas s = SituacaoParcelasNF(IBDataSet1->Database(), Transacao, nrseq);
      if (s.Pagas > 0) throw Exception(QString::fromUtf8(kMsgNFComParcelaPaga));
      antes_ = DadosGravadosNF(IBDataSet1->Database(), Transacao, nrseq);  // what the edit changes
      TConsulta antes(IBDataSet1->Database(), QStringLiteral("select valor from nfent where nrseq = :N"), Transacao);
      antes.Param(QStringLiteral("N"), nrseq);
      antes.Abre();
      // An invoice with instalments cannot change its value: stored 1000.00 edited to 1200.00 is
      // refused with kMsgValorNFComParcelas. Without instalments, or with no stored row, the value
      // may change.
      if (s.Total > 0 && !antes.Fim() && antes.Dinheiro(0) != ds->FieldByName(QStringLiteral("VALOR"))->AsCurrency())
        throw Exception(QString::fromUtf8(kMsgValorNFComParcelas));
    }
  } catch (const EAbort&) {
    // EAbort from the checks above is passed on unchanged, so it is not shown a second time as an
    // error.
    throw;
  } catch (const Exception& e) {
    // Any other Exception is shown with flag 16 and turned into Abort, so the row stays in edit.
    Mensagem(e.Message, 16);
    Abort();
  }
}

void TFormNFsEntrada::desfaz() {
  // The invoice row the dataset wrote goes with the failed payables.
  Transacao->RollbackRetaining();
  // Reopening resyncs the list with what the database holds after the rollback.
  reabre();
}

void TFormNFsEntrada::IBDataSet1AfterPost(TDataSet* ds) {
  try {
    // The payables are written in the same transaction as the invoice row the dataset just posted.
    if (inserindo_) GravaParcelasNF(IBDataSet1->Database(), Transacao, dadosParcelas(ds), parcelas_);
    else
      AtualizaParcelasNF(IBDataSet1->Database(), Transacao, antes_, dadosParcelas(ds), FormBib->Sigla,
                         StrToDate(FormBib->DataSistema));
  } catch (...) {
    // On any failure the transaction is rolled back and the error rethrown, so the base AfterPost,
    // and with it the commit, never runs.
    desfaz();
    throw;
  }
  TFormCadastro::IBDataSet1AfterPost(ds);  // the invoice and its payables committed together
  AtualizaTotaisNFs();
  // The confirmation appears only for a new invoice; inserindo_ is then reset for the next post.
  if (inserindo_) Mensagem(QStringLiteral("NF Registrada OK!"), 64);
  inserindo_ = false;
}

void TFormNFsEntrada::IBDataSet1BeforeDelete(TDataSet* ds) {
  TFormCadastro::IBDataSet1BeforeDelete(ds);
  // The sequence number is saved before deletion, because AfterDelete no longer has the row to
  // read it from.
  excluindo_ = ds->FieldByName(QStringLiteral("NRSEQ"))->AsInteger();
  // A deletion is refused once any instalment is paid.
  if (SituacaoParcelasNF(IBDataSet1->Database(), Transacao, excluindo_).Pagas > 0) {
    Mensagem(QString::fromUtf8(kMsgNFComParcelaPaga), 16);
    Abort();
  }
}

void TFormNFsEntrada::IBDataSet1AfterDelete(TDataSet* ds) {
  try {
    // Deleting the payables in the same transaction means a failure undoes the invoice's deletion
    // too.
    ExcluiParcelasNF(IBDataSet1->Database(), Transacao, excluindo_);
  } catch (...) {
    desfaz();
    throw;
  }
  TFormCadastro::IBDataSet1AfterDelete(ds);
  AtualizaTotaisNFs();
}

void TFormNFsEntrada::BitBtnImprimirClick(TObject*) {
  ExecutaRelatorio(BitBtnImprimir, QStringLiteral("NFsEntrada"), [this](TRelatorioHtml& r) {
    // The search is rerun inside the report so the page lists exactly what the screen lists, using
    // the fields as typed now.
    BitBtnPesquisaClick(BitBtnPesquisa);  // the page lists what the screen lists
    escreveRelatorio(r, filtro_);
  }, this);
}

void TFormNFsEntrada::escreveRelatorio(TRelatorioHtml& r, const TFiltroNFsEntrada& f) {
  const QString p3l = QStringLiteral("p3l");
  // Writes one row of label and value under the first cell, which spans the parameter rows.
  auto parametro = [&](const QString& rotulo, const QString& valor) {
    r.LinhaNaCor(QString(), {TCelula(THtml{rotulo}).Classe(p3l), TCelula(valor, QStringLiteral("width=60%")).Classe(p3l)});
  };
  r.AbreCabecalhoPagina(QStringLiteral("Relatório de NFs de Entrada"),
                        {.Corpo = TRelatorioHtml::kCorpoSemMargem, .Titulos = QStringLiteral("class=p10c")});
  r.LinhaNaCor(QString(), {TCelula(QStringLiteral("Parâmetros de Pesquisa:"), QStringLiteral("rowspan=5")).Classe(p3l),
                           TCelula(QStringLiteral("Ordem:")).Classe(p3l),
                           TCelula(ComboPesqOrdem->Text(), QStringLiteral("width=60%")).Classe(p3l)});
  parametro(QStringLiteral("Classe:"), ComboPesqClasse->Text());
  // Optional filters appear only when typed or selected; order and class are always listed.
  if (!EditPesqEmp->Text().trimmed().isEmpty()) parametro(QStringLiteral("Empresa:"), EditPesqEmp->Text().trimmed());
  if (!EditPesqFilial->Text().trimmed().isEmpty()) parametro(QStringLiteral("Filial:"), EditPesqFilial->Text().trimmed());
  if (f.EmissaoIni.isValid() || f.EmissaoFim.isValid())
    parametro(QStringLiteral("Com emissão entre:"), TextoDataCompras(f.EmissaoIni) + QStringLiteral(" e ") + TextoDataCompras(f.EmissaoFim));
  if (f.RecebIni.isValid() || f.RecebFim.isValid())
    parametro(QStringLiteral("Com recebimento entre:"), TextoDataCompras(f.RecebIni) + QStringLiteral(" e ") + TextoDataCompras(f.RecebFim));
  if (!PesqFornec.Combo->Text().trimmed().isEmpty()) parametro(QStringLiteral("Fornecedor:"), PesqFornec.Combo->Text().trimmed());
  if (!PesqGruDes.Combo->Text().trimmed().isEmpty()) parametro(QStringLiteral("Grupo de Despesa:"), PesqGruDes.Combo->Text().trimmed());
  r.FechaTabela();
  TTabela t;
  t.Atributos = QStringLiteral("class=p10c width=100%");
  t.Colunas = {{"Lj.", "p3c"}, {"Fornecedor", "p3l"}, {"Nr.NF", "p3l"}, {"Dt.Emissão", "p3c"},
               {"Dt.Receb.", "p3c"}, {"Vlr.NF", "p3"}, {"Obs.", "p3l"}};
  t.CorCabecalho = QStringLiteral("E0F0C0");
  t.Alternada = true;
  r.AbreTabela(t);
  ConsultaNFsEntrada(IBDataSet1->Database(), f, [&](const TLinhaNFEntrada& l) {
    // The Total line closes the invoice table and prints both totals in bold in a separate table;
    // every other line becomes one table row.
    if (l.Tipo == TTipoLinha::Total) {
      r.FechaTabela();
      r.AbreTitulos();
      r.LinhaNaCor(QString(), {TCelula::Negrito(QStringLiteral("Valor Total NFs: R$ ") + TextoValorCompras(l.Valor)).Classe(QStringLiteral("p4")),
                               TCelula::Negrito(QStringLiteral("Total Icms: R$ ") + TextoValorCompras(l.Icms)).Classe(QStringLiteral("p4"))});
      r.FechaTabela();
      return;
    }
    r.Linha({QString::number(l.Filial), l.Fornecedor, l.NrNf, TextoDataCompras(l.Emissao), TextoDataCompras(l.Recebimento), TextoValorCompras(l.Valor), l.Obs});
  });
  r.Fim();
}
