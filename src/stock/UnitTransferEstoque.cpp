/*
 * Moves goods between branches in send, receive or send-and-receive mode, chosen on the mode
 * panel. The user works through four panels: mode and packing-list number, branches and lookup,
 * complement and size, then quantity. Each confirmed quantity becomes a line in
 * TLinhasTransferencia, and TLancamentoTransferencia posts the lines together. A successful
 * posting prints the packing list and resets the window. codOrigem_ and codDestino_ are kept in
 * step with the branch edits through filiais_. The branch edits lock while any line exists, and
 * postando_ stops the mode panel from offering a cancellation while a posting runs.
 */
#include "stock/UnitTransferEstoque.h"
#include <algorithm>
#include "frames/LayoutCampos.h"
#include "frames/ParPesquisa.h"
#include "ibx/IBX.h"
#include "jvcl/JvBaseEdits.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/Dinheiro.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "shell/UnitDataModule1.h"
#include "stock/ConsultasTransferencia.h"
#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Grids.h"
#include "vcl/StdCtrls.h"
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <climits>

namespace {
// A price as the form shows it ("#0.00"), read exactly.
Currency PrecoMostrado(const TEdit* e) { return NumeroExato(e->Text(), 2).value_or(Currency()); }
}  // namespace

TFormTransferEstoque::TFormTransferEstoque(TComponent* Owner) : TFormBase(Owner) {
  Name = QStringLiteral("FormTransferEstoque");
  SetText(QStringLiteral("Transferência Entre Filiais"));
  // Room for every step, so the window keeps its size.
  SetClientWidth(770);
  SetClientHeight(600);
  KeyPreview = true;

  modo_ = std::make_unique<TPainelModoTransferencia>(this);
  // These are the mode panel's own controls, given the names the rest of this form uses.
  PanelTipo = modo_->Painel;
  RadioButtonEnvio = modo_->Envio;
  RadioButtonReceb = modo_->Recebimento;
  RadioButtonEnvioReceb = modo_->EnvioRecebimento;
  LabelNrRomaneio = modo_->RotuloNumero;
  EditNrRomaneio = modo_->Numero;
  BitBtn1 = modo_->Ok;
  CriaPesquisa();
  CriaItem();
  CriaLancamento();

  linhas_ = std::make_unique<TLinhasTransferencia>(this);
  StringGrid1 = linhas_->Grade();
  StringGrid2 = linhas_->Detalhes();
  LabelQtdeTotal = linhas_->Total();
  BitBtnConfTransf = CriaBitBtn(this, QStringLiteral("BitBtnConfTransf"), QStringLiteral("CONFIRMAR TRANSFERÊNCIA"));
  BitBtnCancLancto =
      CriaBitBtn(this, QStringLiteral("BitBtnCancLancto"), QStringLiteral("Eliminar Lançamento Selecionado"));

  // IBSQLPesq serves every lookup in this form. The posting object receives both commands.
  const ComandosMovim comandos = CriaComandosMovim(this);
  IBSQLPesq = comandos.Pesq;
  IBSQLTrab = comandos.Trab;
  lancamento_ = std::make_unique<TLancamentoTransferencia>(IBSQLPesq, IBSQLTrab);

  auto* esquerda = new QVBoxLayout;
  // The steps are stacked in order on the left, with the lines grid on the right stretching to the
  // remaining height. The columns share the width 3 to 2.
  for (TPanel* p : {PanelTipo, PanelPesq, PanelCompTam, PanelLancamento}) esquerda->addWidget(p);
  esquerda->addStretch();
  auto* direita = new QVBoxLayout;
  direita->addWidget(StringGrid1, 1);
  direita->addWidget(LabelQtdeTotal);
  direita->addWidget(BitBtnConfTransf);
  direita->addWidget(BitBtnCancLancto);
  auto* principal = new QHBoxLayout(this);
  principal->addLayout(esquerda, 3);
  principal->addLayout(direita, 2);
  LigaEventos();
}

void TFormTransferEstoque::CriaPesquisa() {
  PanelPesq = CriaPainel(this, QStringLiteral("PanelPesq"));
  EditLojaOrigem = CriaEdit(this, QStringLiteral("EditLojaOrigem"), {.Largura = 6, .Maximo = DigitosFilial});
  EditNomeOrigem = CriaEdit(this, QStringLiteral("EditNomeOrigem"),
                            {.Largura = 30, .SomenteLeitura = true, .ForaDaOrdem = true});
  EditLojaDestino = CriaEdit(this, QStringLiteral("EditLojaDestino"), {.Largura = 6, .Maximo = DigitosFilial});
  EditNomeDestino = CriaEdit(this, QStringLiteral("EditNomeDestino"),
                             {.Largura = 30, .SomenteLeitura = true, .ForaDaOrdem = true});
  EditTranspPor = CriaEdit(this, QStringLiteral("EditTranspPor"), {.Largura = 40, .Maximo = 40});
  EditSolicPor = CriaEdit(this, QStringLiteral("EditSolicPor"), {.Largura = 40, .Maximo = 40});
  EditCodBar = CriaEdit(this, QStringLiteral("EditCodBar"), {.Largura = 15, .Maximo = 14});
  EditCodBar->Tag = 1;
  BitBtn2 = CriaBitBtn(this, QStringLiteral("BitBtn2"), QStringLiteral("Pesquisar pelo Código de Barras / GTIN"));
  const ParPesquisa marcas = CriaPesquisaMarca(this);
  IBQueryMarcas = marcas.Query;
  DataSourceMarcas = marcas.DataSource;
  EditMarca = marcas.Edit;
  ComboMarca = marcas.Combo;
  EditRefer = CriaEdit(this, QStringLiteral("EditRefer"), {.Largura = 20, .Maximo = 20, .Maiusculas = true});
  BitBtnConfirmaMercad =
      CriaBitBtn(this, QStringLiteral("BitBtnConfirmaMercad"), QStringLiteral("Pesquisar pela Marca e Referência"));
  LayoutCampos pesq(this);
  pesq.Linha(QStringLiteral("LabelLojaOrigem"), QStringLiteral("Filial de Origem:"), {EditLojaOrigem, EditNomeOrigem})
      .Linha(QStringLiteral("LabelLojaDestino"), QStringLiteral("Filial de Destino:"), {EditLojaDestino, EditNomeDestino})
      .Linha(QStringLiteral("LabelTranspPor"), QStringLiteral("Transportado por:"), {EditTranspPor});
  // The last label is kept so BitBtn1Click can recaption it for receipts. The "Solicitado por"
  // label is kept so it can be hidden in receive mode.
  LabelTranspPor = pesq.UltimoRotulo();
  pesq.Linha(QStringLiteral("LabelSolicPor"), QStringLiteral("Solicitado por:"), {EditSolicPor});
  LabelSolicPor = pesq.UltimoRotulo();
  pesq.Linha(QStringLiteral("LabelCodBar"), QStringLiteral("Cód.Barras/GTIN:"), {EditCodBar, BitBtn2})
      .Linha(QStringLiteral("LabelMarca"), QStringLiteral("Marca:"), {EditMarca, ComboMarca})
      .Linha(QStringLiteral("LabelRefer"), QStringLiteral("Referência:"), {EditRefer, BitBtnConfirmaMercad});
  PanelPesq->setLayout(pesq.Layout());
}

void TFormTransferEstoque::CriaItem() {
  PanelCompTam = CriaPainel(this, QStringLiteral("PanelCompTam"));
  EditDescri = CriaEdit(this, QStringLiteral("EditDescri"),
                        {.Largura = 40, .SomenteLeitura = true, .ForaDaOrdem = true});
  EditPrecoCusto = CriaEdit(this, QStringLiteral("EditPrecoCusto"),
                            {.Largura = 10, .SomenteLeitura = true, .ForaDaOrdem = true});
  EditPrecoVenda = CriaEdit(this, QStringLiteral("EditPrecoVenda"),
                            {.Largura = 10, .SomenteLeitura = true, .ForaDaOrdem = true});
  ComboComple = CriaLista(this, QStringLiteral("ComboComple"), {}, -1, {.Editavel = true, .Maximo = 20, .Largura = 22});
  EditTam = CriaEdit(this, QStringLiteral("EditTam"), {.Largura = 5, .Maximo = 4, .Maiusculas = true});
  BitBtnConfirmaItem = CriaBitBtn(this, QStringLiteral("BitBtnConfirmaItem"), QStringLiteral("Confirmar Item"));
  LayoutCampos item(this);
  item.Linha(QStringLiteral("LabelDescri"), QStringLiteral("Descrição:"), {EditDescri})
      .Linha(QStringLiteral("LabelPrecoCusto"), QStringLiteral("Preço de Custo:"), {EditPrecoCusto})
      .Linha(QStringLiteral("LabelPrecoVenda"), QStringLiteral("Preço de Venda:"), {EditPrecoVenda})
      .Linha(QStringLiteral("LabelComple"), QStringLiteral("Complemento:"), {ComboComple})
      .Linha(QStringLiteral("LabelTam"), QStringLiteral("Tamanho:"), {EditTam, BitBtnConfirmaItem});
  PanelCompTam->setLayout(item.Layout());
}

void TFormTransferEstoque::CriaLancamento() {
  PanelLancamento = CriaPainel(this, QStringLiteral("PanelLancamento"));
  // With three decimals, quantities can be fractional.
  EditQtde = CriaNumero(this, QStringLiteral("EditQtde"), {.Decimais = 3, .Largura = 10, .ZeroVazio = true});
  // No transfer takes a negative quantity: the minus sign is not typed.
  EditQtde->SetHasMinValue(true);
  EditQtde->SetMinValue(0);
  EditQtdeOrigem = CriaEdit(this, QStringLiteral("EditQtdeOrigem"),
                            {.Largura = 10, .SomenteLeitura = true, .ForaDaOrdem = true});
  EditQtdeDestino = CriaEdit(this, QStringLiteral("EditQtdeDestino"),
                             {.Largura = 10, .SomenteLeitura = true, .ForaDaOrdem = true});
  BitBtnConfirmaSaida = CriaBitBtn(this, QStringLiteral("BitBtnConfirmaSaida"), QStringLiteral("Confirmar Lançamento"));
  LayoutCampos lancamento(this);
  lancamento.Linha(QStringLiteral("LabelQtde"), QStringLiteral("Quantidade:"), {EditQtde})
      .Linha(QStringLiteral("LabelQtdeOrigem"), QStringLiteral("Qtde Origem:"), {EditQtdeOrigem})
      .Linha(QStringLiteral("LabelQtdeDestino"), QStringLiteral("Qtde Destino:"), {EditQtdeDestino})
      .Linha(QString(), BitBtnConfirmaSaida);
  PanelLancamento->setLayout(lancamento.Layout());
}

void TFormTransferEstoque::LigaEventos() {
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { FormKeyDown(s, k, sh); };
  BitBtn1->OnClick = [this](TObject* s) { BitBtn1Click(s); };
  PanelTipo->OnEnter = [this](TObject* s) { PanelTipoEnter(s); };
  PanelPesq->OnEnter = [this](TObject* s) { PanelPesqEnter(s); };
  PanelCompTam->OnEnter = [this](TObject* s) { PanelCompTamEnter(s); };
  EditLojaOrigem->OnChange = [this](TObject* s) { EditLojaOrigemChange(s); };
  EditLojaDestino->OnChange = [this](TObject* s) { EditLojaDestinoChange(s); };
  // The branch edits select all their text on click and accept digits only, so typing replaces the
  // previous code.
  for (TEdit* e : {EditLojaOrigem, EditLojaDestino}) {
    e->OnClick = [e](TObject*) { e->SelectAll(); };
    e->OnKeyPress = [](TObject*, QChar& k) { TeclaSoDigito(k); };
  }
  BitBtn2->OnClick = [this](TObject* s) { BitBtn2Click(s); };
  EditCodBar->OnKeyPress = [this](TObject* s, QChar& k) { EditCodBarKeyPress(s, k); };
  BitBtnConfirmaMercad->OnClick = [this](TObject* s) { BitBtnConfirmaMercadClick(s); };
  // A complement or size changed by hand is no longer the scanned barcode's.
  ComboComple->OnChange = [this](TObject*) { EditCodBar->SetText(QString()); };
  EditTam->OnChange = [this](TObject*) { EditCodBar->SetText(QString()); };
  BitBtnConfirmaItem->OnClick = [this](TObject* s) { BitBtnConfirmaItemClick(s); };
  BitBtnConfirmaSaida->OnClick = [this](TObject* s) { BitBtnConfirmaSaidaClick(s); };
  BitBtnCancLancto->OnClick = [this](TObject* s) { BitBtnCancLanctoClick(s); };
  BitBtnConfTransf->OnClick = [this](TObject* s) { BitBtnConfTransfClick(s); };
}

void TFormTransferEstoque::FormCreate(TObject* Sender) {
  FormBaseCreate(Sender);
  // Without DataModule1 the map stays empty. LocalizaFilial then finds no branch, the codes stay
  // 0, and ConfereFiliais refuses with "Inexistente".
  filiais_.clear();
  if (DataModule1) filiais_ = NomesDasFiliais(IBSQLPesq);
  romaneio_.LeVias();

  ParPesquisa{IBQueryMarcas, DataSourceMarcas, EditMarca, ComboMarca}.Limpa();
  ComboMarca->SetItemIndex(-1);

  EscondePaineisDeTrabalho();
  // When the setting is "1", the quantity is fixed at 1 and cannot be edited.
  if (FormBib && FormBib->Altqtdtra == QLatin1String("1")) {
    EditQtde->SetValue(1);
    EditQtde->SetEnabled(false);
  }
  modo_->Reinicia(Showing());
}

void TFormTransferEstoque::FormKeyDown(TObject*, WORD& Key, TShiftState) {
  if (Key == VK_ESCAPE && Mensagem(QStringLiteral("Deseja fechar a janela?"), 36) == IDYES) Close();
}

void TFormTransferEstoque::BitBtn1Click(TObject*) {
  const DesabilitaDurante ocupado(PanelTipo);

  // Sending starts from this branch as the origin and asks for the destination. Receiving needs
  // the send packing list's number, and its branches come from that list.
  if (Modo() != TModoTransferencia::Recebimento) {
    LabelSolicPor->SetVisible(true);
    EditSolicPor->SetVisible(true);
    LabelTranspPor->SetText(QStringLiteral("Transportado por:"));
    EditNrRomaneio->SetText(QString());
    EditLojaOrigem->SetEnabled(true);
    EditLojaOrigem->SetText(FormBib ? FormBib->Filial : QString());
    EditLojaDestino->SetEnabled(true);
    EditLojaDestino->SetText(QString());
    PanelPesq->SetVisible(true);
    EditLojaDestino->SetFocus();
    return;
  }
  LabelSolicPor->SetVisible(false);
  EditSolicPor->SetVisible(false);
  LabelTranspPor->SetText(QStringLiteral("Recebido por:"));
  if (EditNrRomaneio->Text().trimmed().isEmpty()) {
    Mensagem(QStringLiteral("Informe o Nr do Romaneio de Envio!"), 48);
    EditNrRomaneio->SetFocus();
    return;
  }
  // Text that is not a number converts to 0, which ConfereRecebimento reports as not found.
  if (!ConfereRecebimento(EditNrRomaneio->Text().trimmed().toLongLong())) {
    EditNrRomaneio->SetFocus();
    return;
  }
  PanelPesq->SetVisible(true);
  EditCodBar->SetFocus();
}

// The send packing list a receipt is made against: found, for this branch,
// and with something still in transit; its branches shown.
bool TFormTransferEstoque::ConfereRecebimento(qint64 numero) {
  // A number beyond the packing lists' range names no packing list.
  const auto filiais =
      numero > 0 && numero <= INT_MAX ? FiliaisDoRomaneio(IBSQLPesq, static_cast<int>(numero)) : std::nullopt;
  // A number of 0 or less, or one above INT_MAX, gives no branches and is reported as not found.
  // For example, 3000000000 exceeds INT_MAX.
  if (!filiais) {
    Mensagem(QStringLiteral("Romaneio de Envio Não Encontrado!"), 48);
    return false;
  }
  // The branches are filled and disabled before the destination check. A refusal below therefore
  // leaves them disabled until BitBtn1Click's sending path enables them again.
  EditLojaOrigem->SetText(filiais->Origem);
  EditLojaDestino->SetText(filiais->Destino);
  EditLojaOrigem->SetEnabled(false);
  EditLojaDestino->SetEnabled(false);
  // Another branch's list is received by that branch only: receiving it here
  // would raise that branch's stock and leave its own receipt refused.
  if (FormBib && EditLojaDestino->Text().trimmed() != FormBib->Filial.trimmed()) {
    Mensagem(QStringLiteral("Romaneio não é para esta filial!"), 48);
    return false;
  }
  const QList<TItemEnviado> itens = ItensDoRomaneio(IBSQLPesq, numero, false);
  // The list is accepted only if at least one item is still in transit. An empty item list is
  // reported as already received.
  if (std::none_of(itens.begin(), itens.end(), [](const TItemEnviado& i) { return i.EmTransito() > 0; })) {
    Mensagem(QStringLiteral("Romaneio %1 já recebido!").arg(numero), 48);
    return false;
  }
  return true;
}

void TFormTransferEstoque::PanelTipoEnter(TObject*) {
  // While a posting runs, entering this panel asks nothing. Declining returns to the barcode and
  // leaves the panels shown. Accepting drops the lines, unlocks the branches and resets the mode
  // panel.
  if (!postando_ && QtdeLinhas() > 0) {
    if (Mensagem(QStringLiteral("Deseja cancelar a transferência atual?"), 36) != IDYES) {
      EditCodBar->SetFocus();
      return;
    }
    LimpaLinhas();
    TravaFiliais(false);
    modo_->Reinicia(Showing());
  }
  EscondePaineisDeTrabalho();
}

// Going back to the lookup starts a new item. The barcode is cleared and the item and quantity
// panels hide.
void TFormTransferEstoque::PanelPesqEnter(TObject*) {
  EditCodBar->SetText(QString());
  PanelCompTam->SetVisible(false);
  PanelLancamento->SetVisible(false);
}

void TFormTransferEstoque::PanelCompTamEnter(TObject*) { PanelLancamento->SetVisible(false); }

// The code stays 0 unless the text parses and names a known branch. For example, "007" parses to 7
// and shows branch 7's name, while "7a" leaves the code at 0 and the name empty.
void TFormTransferEstoque::LocalizaFilial(TEdit* edit, TEdit* nome, int& codigo) {
  nome->SetText(QString());
  codigo = 0;
  bool ok = false;
  const int typed = edit->Text().trimmed().toInt(&ok);
  if (ok && filiais_.contains(typed)) {
    codigo = typed;
    nome->SetText(filiais_.value(typed));
  }
}

void TFormTransferEstoque::EditLojaOrigemChange(TObject*) { LocalizaFilial(EditLojaOrigem, EditNomeOrigem, codOrigem_); }
void TFormTransferEstoque::EditLojaDestinoChange(TObject*) {
  LocalizaFilial(EditLojaDestino, EditNomeDestino, codDestino_);
}

// This always returns false, so callers can write return RecusaFilial(...). It calls
// PanelPesqEnter itself so the barcode is cleared and later panels hidden whatever the focus
// change does.
bool TFormTransferEstoque::RecusaFilial(const QString& texto) {
  Mensagem(texto, 48);
  PanelPesq->SetFocus();
  PanelPesqEnter(PanelPesq);
  return false;
}

// The branch checks of adding a line and of posting (posting looks the
// branches up before refusing 999).
bool TFormTransferEstoque::ConfereFiliais(TOrdemChecagem ordem) {
  // Branches are compared as numbers: "01" and "001" are branch 1.
  const QString origem = EditLojaOrigem->Text().trimmed(), destino = EditLojaDestino->Text().trimmed();
  // Equality is tested before presence. Two empty edits therefore get the "must differ" message,
  // and "01" against "1" is refused because both read as 1.
  const int numOrigem = TextoParaInteiro(origem), numDestino = TextoParaInteiro(destino);
  if (origem == destino || (numOrigem > 0 && numOrigem == numDestino))
    return RecusaFilial(QStringLiteral("Filial de Destino deve ser diferente da Filial de Origem"));
  if (numOrigem < 1 || numDestino < 1)
    return RecusaFilial(QStringLiteral("Por favor informe as Filiais de Origem e de Destino"));
  // The FilialTransito refusal is skipped entirely when the mode panel is automatic. Adding a line
  // tests it before the existence checks, and posting tests it after them.
  const auto recusa999 = [&] {
    return !TPainelModoTransferencia::Automatica() && (numOrigem == FilialTransito || numDestino == FilialTransito);
  };
  if (ordem == TOrdemChecagem::Lancamento && recusa999())
    return RecusaFilial(QStringLiteral("Filial 999 é reservada para o sistema"));
  if (codOrigem_ == 0) return RecusaFilial(QStringLiteral("Filial de Origem Inexistente"));
  if (codDestino_ == 0) return RecusaFilial(QStringLiteral("Filial de Destino Inexistente"));
  if (ordem == TOrdemChecagem::Postagem && recusa999())
    return RecusaFilial(QStringLiteral("Filial 999 é reservada para o sistema"));
  return true;
}

void TFormTransferEstoque::EditCodBarKeyPress(TObject*, QChar& Key) {
  // A key that TeclaEnterOuDigito accepts searches at once, without a button click.
  if (TeclaEnterOuDigito(Key)) BitBtn2Click(BitBtn2);
}

void TFormTransferEstoque::MostraMercadoria(const TMercadoriaEncontrada& m, const QString& mascara) {
  EditDescri->SetText(m.Descri);
  // The two callers pass different masks: the barcode path uses "#####0.00" and the
  // brand/reference path uses "#0.00". The text is trimmed because PrecoMostrado later reads these
  // prices back with two decimals.
  EditPrecoCusto->SetText(FormataValor(mascara, Currency::FromDouble(m.PreCus)).trimmed());
  EditPrecoVenda->SetText(FormataValor(mascara, Currency::FromDouble(m.PreVen)).trimmed());
}

void TFormTransferEstoque::BitBtn2Click(TObject*) {
  QString codigo;
  try {
    // NormalizaCodigoBarras may throw EConvertError. In that case the raw trimmed text is kept,
    // and the search below simply fails.
    codigo = NormalizaCodigoBarras(EditCodBar->Text()).trimmed();
  } catch (const EConvertError&) {
    codigo = EditCodBar->Text().trimmed();  // pasted text that is no number: not found below
  }
  EditCodBar->SetText(codigo);
  // An empty code does nothing and shows no message.
  if (codigo.isEmpty()) return;
  const auto m = ProcuraCodigoBarras(IBSQLPesq, codigo);
  if (!m) {
    Mensagem(QStringLiteral("Código de Barras Não Encontrado!"), 48);
    EditCodBar->SetFocus();
    return;
  }
  // Filling the complement and size empties the barcode edit; it is put back.
  CodMer = m->CodMer;
  PanelCompTam->SetVisible(true);
  // The complements are loaded before the combo's text is set, so the found complement is among
  // the choices.
  CarregaComplementos();
  EditMarca->SetText(QString::number(m->Marca));
  EditRefer->SetText(m->Refer);
  MostraMercadoria(*m, QStringLiteral("#####0.00"));
  ComboComple->SetText(m->Comple);
  EditTam->SetText(m->Tam.trimmed());
  EditCodBar->SetText(codigo);
  BitBtnConfirmaItem->SetFocus();
  // The item is confirmed straight away, so a scan leads directly to the quantity panel.
  BitBtnConfirmaItem->Click();
}

void TFormTransferEstoque::BitBtnConfirmaMercadClick(TObject*) {
  // Any refusal message comes from the search through this callback. An empty result just stops.
  const auto m =
      PesquisaMarcaReferencia(IBSQLPesq, EditMarca, EditRefer, [](const QString& texto) { Mensagem(texto, 48); });
  if (!m) return;
  MostraMercadoria(*m, QStringLiteral("#0.00"));
  CodMer = m->CodMer;
  PanelCompTam->SetVisible(true);
  CarregaComplementos();
  ComboComple->SetFocus();
}

void TFormTransferEstoque::CarregaComplementos() {
  // Itens is replaced for each goods. ItemDaLinha resolves the chosen complement, size and barcode
  // against it.
  Itens = CarregaItens(IBSQLPesq, CodMer);
  MostraComplementos(ComboComple, Itens);
}

// A null result stops the callers without any further message from this form.
const TItemMercadoria* TFormTransferEstoque::ItemDaLinha() {
  return ::ItemDaLinha(Itens, ComboComple, EditTam, EditCodBar);
}

void TFormTransferEstoque::MostraEstoques(int codite) {
  // Stocks are looked up by the branch edits' trimmed text. A branch missing from the map shows an
  // empty edit, not zero.
  const QMap<QString, Currency> estoques = EstoquesDoItem(IBSQLPesq, codite);
  const auto mostra = [&](TEdit* edit, const QString& loja) {
    edit->SetText(estoques.contains(loja) ? CurrToStr(estoques.value(loja)) : QString());
  };
  mostra(EditQtdeOrigem, EditLojaOrigem->Text().trimmed());
  mostra(EditQtdeDestino, EditLojaDestino->Text().trimmed());
}

void TFormTransferEstoque::BitBtnConfirmaItemClick(TObject*) {
  if (!ConfereFiliais(TOrdemChecagem::Lancamento)) return;
  const TItemMercadoria* item = ItemDaLinha();
  if (!item) return;
  // In receive mode, unless the parameter says SIM, only items on the send packing list are
  // accepted.
  if (Modo() == TModoTransferencia::Recebimento &&
      LeParametro(QStringLiteral("ACEITA ITEM INEXIST RECEB TRANSFER RETAGUARDA")) != QLatin1String("SIM") &&
      !ItemNoRomaneio(IBSQLPesq, EditNrRomaneio->Text().trimmed().toInt(), item->CodIte)) {
    Mensagem(QStringLiteral("Item inexistente no Romaneio de Envio!"), 48);
    EditCodBar->SetFocus();
    return;
  }
  // Each confirmed item starts with quantity 1.
  EditQtde->SetValue(1);
  MostraEstoques(item->CodIte);
  PanelLancamento->SetVisible(true);
  BitBtnConfirmaSaida->SetFocus();
}

// Receipts follow the receiving quantity rule. Both sending modes follow the sending rule.
TPostagemEstoque TFormTransferEstoque::PostagemDaQuantidade() const {
  return Modo() == TModoTransferencia::Recebimento ? TPostagemEstoque::RecebimentoTransferencia
                                                   : TPostagemEstoque::EnvioTransferencia;
}

void TFormTransferEstoque::BitBtnConfirmaSaidaClick(TObject*) {
  if (!ConfereFiliais(TOrdemChecagem::Lancamento)) return;
  // The order of checks is branches, quantity, list full, item, barcode for the list, then
  // availability. Each refusal returns without adding a line.
  if (!ConfereQuantidadeLinha(EditQtde, PostagemDaQuantidade())) return;
  const Currency qtde = EditQtde->ValorExato();
  if (linhas_->Cheia()) {
    Mensagem(QStringLiteral("No máximo 50 itens por tranferência!"), 48);
    return;
  }
  const TItemMercadoria* item = ItemDaLinha();
  if (!item) return;
  const auto codbar = CodigoBarrasParaLista(IBSQLTrab, item->CodIte);
  if (!codbar) {
    EditCodBar->SetFocus();
    return;
  }
  // Availability is checked against ComLinhasDoItem's result for this barcode and quantity, taken
  // together with the whole transfer, not against the quantity alone.
  if (!lancamento_->ConfereDisponivel(Transferencia(), item->CodIte, linhas_->ComLinhasDoItem(*codbar, qtde))) return;
  AcrescentaLinha(*codbar, qtde);
}

void TFormTransferEstoque::TravaFiliais(bool trava) {
  for (TEdit* e : {EditLojaOrigem, EditLojaDestino}) {
    e->SetReadOnly(trava);
    e->SetColor(trava ? clBtnFace : clWindow);
  }
}

void TFormTransferEstoque::AcrescentaLinha(qint64 codbar, Currency qtde) {
  // The first line locks both branches, so every line shares one origin and destination.
  // Cancelling or finishing unlocks them.
  if (QtdeLinhas() == 0) TravaFiliais(true);
  // The prices are read back from the shown text with two decimals. Text that fails to parse gives
  // a zero Currency.
  linhas_->Acrescenta(codbar, qtde,
                      {EditDescri->Text(), ComboComple->Text(), EditTam->Text(), PrecoMostrado(EditPrecoCusto),
                       PrecoMostrado(EditPrecoVenda)});
  EditCodBar->SetFocus();
}

void TFormTransferEstoque::BitBtnCancLanctoClick(TObject*) { linhas_->RemoveSelecionada(); }

void TFormTransferEstoque::LimpaLinhas() {
  linhas_->Esvazia();
  lancamento_->Reinicia();
}

void TFormTransferEstoque::EscondePaineisDeTrabalho() {
  PanelPesq->SetVisible(false);
  PanelCompTam->SetVisible(false);
  PanelLancamento->SetVisible(false);
}

// In send modes the packing-list number is usually empty and converts to 0. When FormBib is
// missing, Data and Usuario keep their defaults.
TTransferencia TFormTransferEstoque::Transferencia() const {
  TTransferencia t;
  t.Modo = Modo();
  t.NrRomaneio = EditNrRomaneio->Text().trimmed().toLongLong();
  t.Origem = codOrigem_;
  t.Destino = codDestino_;
  t.Linhas = linhas_->Lista();
  if (FormBib) {
    t.Data = FormBib->DataSistema;
    t.Usuario = FormBib->Sigla;
  }
  return t;
}

void TFormTransferEstoque::BitBtnConfTransfClick(TObject*) {
  if (!ConfereFiliais(TOrdemChecagem::Postagem)) return;
  if (QtdeLinhas() == 0) {
    Mensagem(QString::fromUtf8(MensagemListaVazia), 48);
    EditCodBar->SetFocus();
    return;
  }
  // The transfer is taken before the lock so it reflects the lines and branches as they were when
  // the button was clicked.
  const TTransferencia t = Transferencia();

  // The button stays locked under a refusal's message too.
  BitBtnConfTransf->SetEnabled(false);
  postando_ = true;
  // This guard re-enables the button and clears postando_ on every way out, including Falhou, any
  // other unfinished situation and exceptions.
  struct Encerra {
    TFormTransferEstoque* f;
    ~Encerra() {
      f->BitBtnConfTransf->SetEnabled(true);
      f->postando_ = false;
    }
  } encerra{this};

  const TFimTransferencia fim = lancamento_->Posta(t);
  if (fim.Situacao == TFimTransferencia::Falhou) {
    // Nothing was stored; the lines stay for another try.
    EditLojaDestino->SetFocus();
    return;
  }
  // Any situation other than Falhou or Feita returns with the lines kept and focus untouched.
  if (fim.Situacao != TFimTransferencia::Feita) return;

  // Both sending modes show the number the posting assigned. A receipt keeps the typed number.
  // This must happen before ImprimeRomaneio, which reads the edit.
  if (t.Modo != TModoTransferencia::Recebimento) EditNrRomaneio->SetText(QString::number(fim.NrRomaneio));
  // The button is enabled before the message box, not only when the guard ends.
  BitBtnConfTransf->SetEnabled(true);
  Application->MessageBox(QStringLiteral("Operação Efetuada OK!"), QStringLiteral("Aviso do Sistema"), MB_ICONINFORMATION);
  // Printing comes before EncerraTransferencia because the print reads the lines and branch edits
  // that the reset clears.
  ImprimeRomaneio();
  EncerraTransferencia();
}

void TFormTransferEstoque::ImprimeRomaneio() {
  TRomaneioTransferencia r;
  r.Numero = EditNrRomaneio->Text();
  r.Origem = EditLojaOrigem->Text();
  r.Destino = EditLojaDestino->Text();
  r.Modo = Modo();
  r.DigitadoPor = FormBib ? FormBib->Sigla : QString();
  r.RotuloTransporte = LabelTranspPor->Text();
  r.TransportadoPor = EditTranspPor->Text();
  r.SolicitadoPor = EditSolicPor->Text();
  r.Linhas = linhas_->ParaRomaneio();
  romaneio_.Imprime(this, r);
}

// After a posting, the window is as it opened.
void TFormTransferEstoque::EncerraTransferencia() {
  // LimpaLinhas also resets the posting object, so the next transfer starts from a clean state.
  LimpaLinhas();
  TravaFiliais(false);
  modo_->Reinicia(Showing());
  EscondePaineisDeTrabalho();
}
