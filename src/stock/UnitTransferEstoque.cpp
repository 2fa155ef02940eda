#include "stock/UnitTransferEstoque.h"
#include "frames/LayoutCampos.h"
#include "frames/ParPesquisa.h"
#include "ibx/IBX.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/RelatorioHtml.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "shell/UnitDataModule1.h"
#include "shell/UnitValidaSupervisor.h"
#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Grids.h"
#include "vcl/StdCtrls.h"
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <climits>

namespace {

constexpr int MaximoLinhas = 50;
const QString Sim = QStringLiteral("SIM");

TRadioButton* Radio(TComponent* dono, const QString& nome, const QString& texto) {
  auto* r = new TRadioButton(dono);
  r->Name = nome;
  r->SetText(texto);
  return r;
}

}  // namespace

// ---------------------------------------------------------------------------
// Packing list

int ViasRomaneioTransferencia() {
  // A missing or zero setting prints one copy: a transfer is never left
  // without its packing list.
  return std::max(1, TextoParaInteiro(LeParametro(QStringLiteral("VIAS ROMANEIO TRANSFERENCIA MERCADORIAS"))));
}

void EscreveRomaneioTransferencia(TRelatorioHtml& r, const TRomaneioTransferencia& romaneio) {
  static const QMap<TModoTransferencia, QString> modos{
      {TModoTransferencia::Envio, QStringLiteral(" - Somente Envio")},
      {TModoTransferencia::Recebimento, QStringLiteral(" - Somente Recebimento")},
      {TModoTransferencia::EnvioRecebimento, QStringLiteral(" - Envio e Recebimento")}};
  const QString p3c = QStringLiteral("p3c");
  TTabela tabela{QStringLiteral("class=p10c"), {}, QStringLiteral("E0F0C0"), true};
  if (romaneio.ColunaCodBar) tabela.Colunas << TColuna{QStringLiteral("Código de Barras"), p3c};
  tabela.Colunas << TColuna{QStringLiteral("Quantidade"), p3c} << TColuna{QStringLiteral("Descrição"), p3c}
                 << TColuna{QStringLiteral("Complemento"), p3c} << TColuna{QStringLiteral("Tamanho"), p3c};
  if (romaneio.ColunaCusto) tabela.Colunas << TColuna{QStringLiteral("Pr.Custo"), p3c};
  if (romaneio.ColunaVenda) tabela.Colunas << TColuna{QStringLiteral("Pr.Venda"), p3c};
  const QString vazio = QStringLiteral("<td>&nbsp;");

  r.Inicio();
  for (int via = 1; via <= romaneio.Vias; ++via) {
    if (via > 1) r.Html(QStringLiteral("<tr><td><p>"));
    r.AbreCabecalho();
    r.Html(QStringLiteral("<tr><td><b>Romaneio de Transferência Nr ") + TextoHtml(romaneio.Numero) +
           QStringLiteral(" - Da Loja ") + TextoHtml(romaneio.Origem) + QStringLiteral(" para a Loja ") +
           TextoHtml(romaneio.Destino) + QStringLiteral("</b>"));
    r.Html(modos.value(romaneio.Modo));
    r.FechaTabela();
    r.Html(QStringLiteral("<tr><td><table class=p10c>"));
    r.Html(QStringLiteral("<tr><td>Digitado por: ") + TextoHtml(romaneio.DigitadoPor));
    r.Html(QStringLiteral("<td>") + TextoHtml(romaneio.RotuloTransporte) + QLatin1Char(' ') +
           TextoHtml(romaneio.TransportadoPor));
    if (romaneio.Modo != TModoTransferencia::Recebimento)
      r.Html(QStringLiteral("<td>Solicitado por: ") + TextoHtml(romaneio.SolicitadoPor));
    r.FechaTabela();
    r.AbreTabela(tabela);
    double total = 0;
    for (const TLinhaRomaneio& l : romaneio.Linhas) {
      QList<TCelula> celulas;
      if (romaneio.ColunaCodBar) celulas << l.CodBar;
      celulas << FormataQuantidadeOuVazio(static_cast<float>(l.Qtde)) << l.Descri << l.Comple << l.Tam;
      if (romaneio.ColunaCusto) celulas << FormatFloat(QStringLiteral("#0.00"), l.PreCus);
      if (romaneio.ColunaVenda) celulas << FormatFloat(QStringLiteral("#0.00"), l.PreVen);
      r.Linha(celulas);
      total += l.Qtde;
    }
    r.FechaTabela();
    r.Html(QStringLiteral("<tr><td><table class=p2c>"));
    r.Html(QStringLiteral("<tr>") + (romaneio.ColunaCodBar ? vazio : QString()) +
           QStringLiteral("<td colspan=4>Qtde Total: ") + FormataQuantidadeOuVazio(static_cast<float>(total)) +
           (romaneio.ColunaCusto ? vazio : QString()) + (romaneio.ColunaVenda ? vazio : QString()));
    r.Rodape();
    r.FechaTabela();
  }
  r.Html(QStringLiteral("</table>"));
  r.Encerra();
}

// ---------------------------------------------------------------------------
// The window

TFormTransferEstoque::TFormTransferEstoque(TComponent* Owner) : TFormBase(Owner) {
  Name = QStringLiteral("FormTransferEstoque");
  SetText(QStringLiteral("Transferência Entre Filiais"));
  // Room for every step, so the window keeps its size.
  SetClientWidth(770);
  SetClientHeight(600);
  KeyPreview = true;

  PanelTipo = CriaPainelMovim(this, QStringLiteral("PanelTipo"));
  RadioButtonEnvio = Radio(this, QStringLiteral("RadioButtonEnvio"), QStringLiteral("Envio"));
  RadioButtonReceb = Radio(this, QStringLiteral("RadioButtonReceb"), QStringLiteral("Recebimento"));
  RadioButtonEnvioReceb = Radio(this, QStringLiteral("RadioButtonEnvioReceb"), QStringLiteral("Envio e Recebimento"));
  EditNrRomaneio = CriaEditMovim(this, QStringLiteral("EditNrRomaneio"), 14, 15);
  BitBtn1 = CriaBitBtn(this, QStringLiteral("BitBtn1"), QStringLiteral("OK"));
  LayoutCampos tipo(this);
  tipo.Linha(QString(), {RadioButtonEnvio, RadioButtonReceb, RadioButtonEnvioReceb})
      .Linha(QStringLiteral("LabelNrRomaneio"), QStringLiteral("Nr. Romaneio:"), {EditNrRomaneio, BitBtn1});
  LabelNrRomaneio = tipo.UltimoRotulo();
  PanelTipo->setLayout(tipo.Layout());

  PanelPesq = CriaPainelMovim(this, QStringLiteral("PanelPesq"));
  EditLojaOrigem = CriaEditMovim(this, QStringLiteral("EditLojaOrigem"), DigitosFilial, 6);
  EditNomeOrigem = CriaEditInformativo(this, QStringLiteral("EditNomeOrigem"), 30);
  EditLojaDestino = CriaEditMovim(this, QStringLiteral("EditLojaDestino"), DigitosFilial, 6);
  EditNomeDestino = CriaEditInformativo(this, QStringLiteral("EditNomeDestino"), 30);
  EditTranspPor = CriaEditMovim(this, QStringLiteral("EditTranspPor"), 40, 40);
  EditSolicPor = CriaEditMovim(this, QStringLiteral("EditSolicPor"), 40, 40);
  EditCodBar = CriaEditMovim(this, QStringLiteral("EditCodBar"), 14, 15);
  EditCodBar->Tag = 1;
  BitBtn2 = CriaBitBtn(this, QStringLiteral("BitBtn2"), QStringLiteral("Pesquisar pelo Código de Barras / GTIN"));
  const ParPesquisa marcas = CriaPesquisaMarca(this);
  IBQueryMarcas = marcas.Query;
  DataSourceMarcas = marcas.DataSource;
  EditMarca = marcas.Edit;
  ComboMarca = marcas.Combo;
  EditRefer = CriaEditMovim(this, QStringLiteral("EditRefer"), 20, 20, true);
  BitBtnConfirmaMercad =
      CriaBitBtn(this, QStringLiteral("BitBtnConfirmaMercad"), QStringLiteral("Pesquisar pela Marca e Referência"));
  LayoutCampos pesq(this);
  pesq.Linha(QStringLiteral("LabelLojaOrigem"), QStringLiteral("Filial de Origem:"), {EditLojaOrigem, EditNomeOrigem})
      .Linha(QStringLiteral("LabelLojaDestino"), QStringLiteral("Filial de Destino:"), {EditLojaDestino, EditNomeDestino})
      .Linha(QStringLiteral("LabelTranspPor"), QStringLiteral("Transportado por:"), {EditTranspPor});
  LabelTranspPor = pesq.UltimoRotulo();
  pesq.Linha(QStringLiteral("LabelSolicPor"), QStringLiteral("Solicitado por:"), {EditSolicPor});
  LabelSolicPor = pesq.UltimoRotulo();
  pesq.Linha(QStringLiteral("LabelCodBar"), QStringLiteral("Cód.Barras/GTIN:"), {EditCodBar, BitBtn2})
      .Linha(QStringLiteral("LabelMarca"), QStringLiteral("Marca:"), {EditMarca, ComboMarca})
      .Linha(QStringLiteral("LabelRefer"), QStringLiteral("Referência:"), {EditRefer, BitBtnConfirmaMercad});
  PanelPesq->setLayout(pesq.Layout());

  PanelCompTam = CriaPainelMovim(this, QStringLiteral("PanelCompTam"));
  EditDescri = CriaEditInformativo(this, QStringLiteral("EditDescri"), 40);
  EditPrecoCusto = CriaEditInformativo(this, QStringLiteral("EditPrecoCusto"), 10);
  EditPrecoVenda = CriaEditInformativo(this, QStringLiteral("EditPrecoVenda"), 10);
  ComboComple = new TComboBox(this);
  ComboComple->Name = QStringLiteral("ComboComple");
  ComboComple->SetStyle(csDropDown);
  ComboComple->SetMaxLength(20);
  LayoutCampos::Largura(ComboComple, 22);
  EditTam = CriaEditMovim(this, QStringLiteral("EditTam"), 4, 5, true);
  BitBtnConfirmaItem = CriaBitBtn(this, QStringLiteral("BitBtnConfirmaItem"), QStringLiteral("Confirmar Item"));
  LayoutCampos item(this);
  item.Linha(QStringLiteral("LabelDescri"), QStringLiteral("Descrição:"), {EditDescri})
      .Linha(QStringLiteral("LabelPrecoCusto"), QStringLiteral("Preço de Custo:"), {EditPrecoCusto})
      .Linha(QStringLiteral("LabelPrecoVenda"), QStringLiteral("Preço de Venda:"), {EditPrecoVenda})
      .Linha(QStringLiteral("LabelComple"), QStringLiteral("Complemento:"), {ComboComple})
      .Linha(QStringLiteral("LabelTam"), QStringLiteral("Tamanho:"), {EditTam, BitBtnConfirmaItem});
  PanelCompTam->setLayout(item.Layout());

  PanelLancamento = CriaPainelMovim(this, QStringLiteral("PanelLancamento"));
  EditQtde = CriaEditQtde(this);
  EditQtdeOrigem = CriaEditInformativo(this, QStringLiteral("EditQtdeOrigem"), 10);
  EditQtdeDestino = CriaEditInformativo(this, QStringLiteral("EditQtdeDestino"), 10);
  BitBtnConfirmaSaida = CriaBitBtn(this, QStringLiteral("BitBtnConfirmaSaida"), QStringLiteral("Confirmar Lançamento"));
  LayoutCampos lancamento(this);
  lancamento.Linha(QStringLiteral("LabelQtde"), QStringLiteral("Quantidade:"), {EditQtde})
      .Linha(QStringLiteral("LabelQtdeOrigem"), QStringLiteral("Qtde Origem:"), {EditQtdeOrigem})
      .Linha(QStringLiteral("LabelQtdeDestino"), QStringLiteral("Qtde Destino:"), {EditQtdeDestino})
      .Linha(QString(), BitBtnConfirmaSaida);
  PanelLancamento->setLayout(lancamento.Layout());

  linhas_ = GradeLinhas(this, {{"", 30}, {"Cód.Barras", 100}, {"Qtde", 60}}, 6);
  StringGrid1 = linhas_.Grade();
  StringGrid2 = linhas_.Detalhes();
  LabelQtdeTotal = new TLabel(this);
  LabelQtdeTotal->Name = QStringLiteral("LabelQtdeTotal");
  BitBtnConfTransf = CriaBitBtn(this, QStringLiteral("BitBtnConfTransf"), QStringLiteral("CONFIRMAR TRANSFERÊNCIA"));
  BitBtnCancLancto =
      CriaBitBtn(this, QStringLiteral("BitBtnCancLancto"), QStringLiteral("Eliminar Lançamento Selecionado"));

  const ComandosMovim comandos = CriaComandosMovim(this);
  IBSQLPesq = comandos.Pesq;
  IBTransactionTrab = comandos.Transacao;
  IBSQLTrab = comandos.Trab;

  auto* esquerda = new QVBoxLayout;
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

  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { FormKeyDown(s, k, sh); };
  BitBtn1->OnClick = [this](TObject* s) { BitBtn1Click(s); };
  RadioButtonEnvio->OnClick = [this](TObject* s) { RadioButtonEnvioClick(s); };
  RadioButtonReceb->OnClick = [this](TObject* s) { RadioButtonRecebClick(s); };
  RadioButtonEnvioReceb->OnClick = [this](TObject* s) { RadioButtonEnvioRecebClick(s); };
  PanelTipo->OnEnter = [this](TObject* s) { PanelTipoEnter(s); };
  PanelPesq->OnEnter = [this](TObject* s) { PanelPesqEnter(s); };
  PanelCompTam->OnEnter = [this](TObject* s) { PanelCompTamEnter(s); };
  EditLojaOrigem->OnChange = [this](TObject* s) { EditLojaOrigemChange(s); };
  EditLojaDestino->OnChange = [this](TObject* s) { EditLojaDestinoChange(s); };
  EditLojaOrigem->OnClick = [this](TObject* s) { EditLojaOrigemClick(s); };
  EditLojaDestino->OnClick = [this](TObject* s) { EditLojaDestinoClick(s); };
  for (TEdit* e : {EditLojaOrigem, EditLojaDestino, EditNrRomaneio})
    e->OnKeyPress = [](TObject*, QChar& k) { TeclaSoDigito(k); };
  BitBtn2->OnClick = [this](TObject* s) { BitBtn2Click(s); };
  EditCodBar->OnKeyPress = [this](TObject* s, QChar& k) { EditCodBarKeyPress(s, k); };
  BitBtnConfirmaMercad->OnClick = [this](TObject* s) { BitBtnConfirmaMercadClick(s); };
  ComboComple->OnChange = [this](TObject* s) { ComboCompleChange(s); };
  EditTam->OnChange = [this](TObject* s) { EditTamChange(s); };
  BitBtnConfirmaItem->OnClick = [this](TObject* s) { BitBtnConfirmaItemClick(s); };
  BitBtnConfirmaSaida->OnClick = [this](TObject* s) { BitBtnConfirmaSaidaClick(s); };
  BitBtnCancLancto->OnClick = [this](TObject* s) { BitBtnCancLanctoClick(s); };
  BitBtnConfTransf->OnClick = [this](TObject* s) { BitBtnConfTransfClick(s); };
}

void TFormTransferEstoque::FormCreate(TObject* Sender) {
  FormBaseCreate(Sender);
  filiais_.clear();
  if (DataModule1) {
    IBSQLPesq->Close();
    IBSQLPesq->SQL()->SetText(QStringLiteral("select codigo, nomfan from filiais"));
    for (IBSQLPesq->ExecQuery(); !IBSQLPesq->Eof(); IBSQLPesq->Next())
      filiais_.insert(IBSQLPesq->FieldByName(QStringLiteral("CODIGO"))->AsInteger(),
                      IBSQLPesq->FieldByName(QStringLiteral("NOMFAN"))->AsString());
    IBSQLPesq->Close();
  }
  ViasRomaneio = ViasRomaneioTransferencia();

  ParPesquisa{IBQueryMarcas, DataSourceMarcas, EditMarca, ComboMarca}.Limpa();
  ComboMarca->SetItemIndex(-1);
  AtualizaQtdeTotal();

  EscondePaineisDeTrabalho();
  if (FormBib && FormBib->Altqtdtra == QLatin1String("1")) {
    EditQtde->SetValue(1);
    EditQtde->SetEnabled(false);
  }
  ReiniciaModo();
}

void TFormTransferEstoque::FormKeyDown(TObject*, WORD& Key, TShiftState) {
  if (Key == VK_ESCAPE && Mensagem(QStringLiteral("Deseja fechar a janela?"), 36) == IDYES) Close();
}

bool TFormTransferEstoque::TransferenciaAutomatica() const {
  return LeParametro(QStringLiteral("TRANSFERENCIA AUTOMATICA")) == Sim;
}

TModoTransferencia TFormTransferEstoque::Modo() const {
  if (RadioButtonReceb->Checked()) return TModoTransferencia::Recebimento;
  if (RadioButtonEnvioReceb->Checked()) return TModoTransferencia::EnvioRecebimento;
  return TModoTransferencia::Envio;
}

// The mode buttons as when the window opens: only "Envio e Recebimento" with
// automatic transfers, otherwise "Envio" and "Recebimento".
void TFormTransferEstoque::ReiniciaModo() {
  const bool automatica = TransferenciaAutomatica();
  RadioButtonEnvio->SetEnabled(!automatica);
  RadioButtonReceb->SetEnabled(!automatica);
  RadioButtonEnvioReceb->SetEnabled(automatica);
  TRadioButton* padrao = automatica ? RadioButtonEnvioReceb : RadioButtonEnvio;
  padrao->SetChecked(true);
  RadioButtonEnvioClick(padrao);
  if (Showing()) padrao->SetFocus();
}

void TFormTransferEstoque::EscondePaineisDeTrabalho() {
  PanelPesq->SetVisible(false);
  PanelCompTam->SetVisible(false);
  PanelLancamento->SetVisible(false);
}

void TFormTransferEstoque::RadioButtonEnvioClick(TObject*) {
  EditNrRomaneio->SetText(QString());
  EditNrRomaneio->SetVisible(false);
  LabelNrRomaneio->SetVisible(false);
}

void TFormTransferEstoque::RadioButtonEnvioRecebClick(TObject* Sender) { RadioButtonEnvioClick(Sender); }

void TFormTransferEstoque::RadioButtonRecebClick(TObject*) {
  EditNrRomaneio->SetText(QString());
  EditNrRomaneio->SetVisible(true);
  LabelNrRomaneio->SetVisible(true);
  if (Showing()) EditNrRomaneio->SetFocus();
}

void TFormTransferEstoque::BitBtn1Click(TObject*) {
  const DesabilitaDurante ocupado(PanelTipo);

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
  // A number beyond the packing lists' range names no packing list.
  bool ok = false;
  const qint64 numero = EditNrRomaneio->Text().trimmed().toLongLong(&ok);
  bool achou = false;
  if (ok && numero > 0 && numero <= INT_MAX) {
    IBSQLPesq->Close();
    IBSQLPesq->SQL()->SetText(
        QStringLiteral("select filial, filaux from movest where nr_romaneio = :nr and tiprom = 1 and filial != 999"));
    IBSQLPesq->ParamByName(QStringLiteral("nr"))->SetAsInteger(static_cast<int>(numero));
    IBSQLPesq->ExecQuery();
    achou = !IBSQLPesq->Eof();
    if (achou) {
      EditLojaOrigem->SetText(IBSQLPesq->FieldByName(QStringLiteral("FILIAL"))->AsString());
      EditLojaDestino->SetText(IBSQLPesq->FieldByName(QStringLiteral("FILAUX"))->AsString().trimmed());
    }
    IBSQLPesq->Close();
  }
  if (!achou) {
    Mensagem(QStringLiteral("Romaneio de Envio Não Encontrado!"), 48);
    EditNrRomaneio->SetFocus();
    return;
  }
  EditLojaOrigem->SetEnabled(false);
  EditLojaDestino->SetEnabled(false);
  // Another branch's list is received by that branch only: receiving it here
  // would raise that branch's stock and leave its own receipt refused.
  if (FormBib && EditLojaDestino->Text().trimmed() != FormBib->Filial.trimmed()) {
    Mensagem(QStringLiteral("Romaneio não é para esta filial!"), 48);
    EditNrRomaneio->SetFocus();
    return;
  }
  PanelPesq->SetVisible(true);
  EditCodBar->SetFocus();
}

void TFormTransferEstoque::PanelTipoEnter(TObject*) {
  if (!postando_ && QtdeLinhas() > 0) {
    if (Mensagem(QStringLiteral("Deseja cancelar a transferência atual?"), 36) != IDYES) {
      EditCodBar->SetFocus();
      return;
    }
    LimpaLinhas();
    TravaFiliais(false);
    ReiniciaModo();
  }
  EscondePaineisDeTrabalho();
}

void TFormTransferEstoque::PanelPesqEnter(TObject*) {
  EditCodBar->SetText(QString());
  PanelCompTam->SetVisible(false);
  PanelLancamento->SetVisible(false);
}

void TFormTransferEstoque::PanelCompTamEnter(TObject*) { PanelLancamento->SetVisible(false); }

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
void TFormTransferEstoque::EditLojaOrigemClick(TObject*) { EditLojaOrigem->SelectAll(); }
void TFormTransferEstoque::EditLojaDestinoClick(TObject*) { EditLojaDestino->SelectAll(); }

bool TFormTransferEstoque::RecusaFilial(const QString& texto) {
  Mensagem(texto, 48);
  PanelPesq->SetFocus();
  PanelPesqEnter(PanelPesq);
  return false;
}

// The branch checks of adding a line and of posting (posting looks the
// branches up before refusing 999).
bool TFormTransferEstoque::ConfereFiliais(TOrdemChecagem ordem) {
  const QString origem = EditLojaOrigem->Text().trimmed(), destino = EditLojaDestino->Text().trimmed();
  if (origem == destino) return RecusaFilial(QStringLiteral("Filial de Destino deve ser diferente da Filial de Origem"));
  if (TextoParaInteiro(origem) < 1 || TextoParaInteiro(destino) < 1)
    return RecusaFilial(QStringLiteral("Por favor informe as Filiais de Origem e de Destino"));
  const auto recusa999 = [&] {
    return !TransferenciaAutomatica() && (origem == QLatin1String("999") || destino == QLatin1String("999"));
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
  if (TeclaEnterOuDigito(Key)) BitBtn2Click(BitBtn2);
}

void TFormTransferEstoque::BitBtn2Click(TObject*) {
  QString codigo;
  try {
    codigo = NormalizaCodigoBarras(EditCodBar->Text()).trimmed();
  } catch (const EConvertError&) {
    codigo = EditCodBar->Text().trimmed();  // pasted text that is no number: not found below
  }
  EditCodBar->SetText(codigo);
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
  CarregaComplementos();
  EditMarca->SetText(QString::number(m->Marca));
  EditRefer->SetText(m->Refer);
  EditDescri->SetText(m->Descri);
  EditPrecoCusto->SetText(FormatFloat(QStringLiteral("#####0.00"), m->PreCus));
  EditPrecoVenda->SetText(FormatFloat(QStringLiteral("#####0.00"), m->PreVen));
  ComboComple->SetText(m->Comple);
  EditTam->SetText(m->Tam.trimmed());
  EditCodBar->SetText(codigo);
  BitBtnConfirmaItem->SetFocus();
  BitBtnConfirmaItem->Click();
}

void TFormTransferEstoque::BitBtnConfirmaMercadClick(TObject*) {
  const auto m =
      PesquisaMarcaReferencia(IBSQLPesq, EditMarca, EditRefer, [](const QString& texto) { Mensagem(texto, 48); });
  if (!m) return;
  EditDescri->SetText(m->Descri);
  EditPrecoCusto->SetText(FormatFloat(QStringLiteral("#0.00"), m->PreCus));
  EditPrecoVenda->SetText(FormatFloat(QStringLiteral("#0.00"), m->PreVen));
  CodMer = m->CodMer;
  PanelCompTam->SetVisible(true);
  CarregaComplementos();
  ComboComple->SetFocus();
}

void TFormTransferEstoque::CarregaComplementos() {
  Itens = CarregaItens(IBSQLPesq, CodMer);
  MostraComplementos(ComboComple, Itens);
}

void TFormTransferEstoque::ComboCompleChange(TObject*) { EditCodBar->SetText(QString()); }
void TFormTransferEstoque::EditTamChange(TObject*) { EditCodBar->SetText(QString()); }

const TItemMercadoria* TFormTransferEstoque::ItemDaLinha() {
  return ::ItemDaLinha(Itens, ComboComple, EditTam, EditCodBar);
}

void TFormTransferEstoque::MostraEstoques(int codite) {
  EditQtdeOrigem->SetText(QString());
  EditQtdeDestino->SetText(QString());
  IBSQLPesq->Close();
  IBSQLPesq->SQL()->SetText(QStringLiteral("select loja, estatu from qtest where codite = :codite"));
  IBSQLPesq->ParamByName(QStringLiteral("codite"))->SetAsInteger(codite);
  const QString origem = EditLojaOrigem->Text().trimmed(), destino = EditLojaDestino->Text().trimmed();
  for (IBSQLPesq->ExecQuery(); !IBSQLPesq->Eof(); IBSQLPesq->Next()) {
    const QString loja = IBSQLPesq->FieldByName(QStringLiteral("LOJA"))->AsString();
    const QString estoque = FloatToStr(IBSQLPesq->FieldByName(QStringLiteral("ESTATU"))->AsFloat());
    if (loja == origem)
      EditQtdeOrigem->SetText(estoque);
    else if (loja == destino)
      EditQtdeDestino->SetText(estoque);
  }
  IBSQLPesq->Close();
}

void TFormTransferEstoque::BitBtnConfirmaItemClick(TObject*) {
  if (!ConfereFiliais(TOrdemChecagem::Lancamento)) return;
  const TItemMercadoria* item = ItemDaLinha();
  if (!item) return;
  if (Modo() == TModoTransferencia::Recebimento &&
      LeParametro(QStringLiteral("ACEITA ITEM INEXIST RECEB TRANSFER RETAGUARDA")) != Sim) {
    IBSQLPesq->Close();
    IBSQLPesq->SQL()->SetText(QStringLiteral(
        "select first 1 codite from movest where nr_romaneio = :nr and tiprom = 1 and codite = :codite and filial != 999"));
    IBSQLPesq->ParamByName(QStringLiteral("nr"))->SetAsInteger(EditNrRomaneio->Text().trimmed().toInt());
    IBSQLPesq->ParamByName(QStringLiteral("codite"))->SetAsInteger(item->CodIte);
    IBSQLPesq->ExecQuery();
    const bool noRomaneio = !IBSQLPesq->Eof();
    IBSQLPesq->Close();
    if (!noRomaneio) {
      Mensagem(QStringLiteral("Item inexistente no Romaneio de Envio!"), 48);
      EditCodBar->SetFocus();
      return;
    }
  }
  EditQtde->SetValue(1);
  MostraEstoques(item->CodIte);
  PanelLancamento->SetVisible(true);
  BitBtnConfirmaSaida->SetFocus();
}

bool TFormTransferEstoque::AutorizaFalta(int codite) {
  if (faltaAceita_.contains(codite)) return true;
  bool aceita = false;
  if (AcaoEstoqueNegativo(FormBib->Estoqnegtr) == TAcaoEstoqueNegativo::Pergunta)
    aceita = Mensagem(QStringLiteral("Atenção: Quantidade inexistente no estoque!\n\nConfirma esta quantidade?"), 292) ==
             IDYES;
  else
    aceita = AutorizacaoSupervisor(QStringLiteral("Transferência sem saldo em estoque"));
  if (aceita) faltaAceita_.insert(codite);
  return aceita;
}

// The company's negative-stock letter for transfers, for the item's lines
// summed with this one, at the branch that gives the goods.
bool TFormTransferEstoque::ConfereDisponivel(const TItemMercadoria& item, double qtde) {
  const TAcaoEstoqueNegativo acao = AcaoEstoqueNegativo(FormBib->Estoqnegtr);
  if (acao == TAcaoEstoqueNegativo::SemVerificacao) return true;
  const QString codbar = QString::number(item.CodBar);
  double total = qtde;
  for (const TLinhaLista& l : linhas_.Lista())
    if (l.CodBar == codbar) total += TextoParaValor(l.Qtde);
  TTransferencia t;
  t.Modo = Modo();
  t.Origem = codOrigem_;
  const double disponivel = EstoqueDisponivel(IBSQLPesq, item.CodIte, FilialQueEntrega(t), false);
  if (total <= disponivel) return true;
  if (acao == TAcaoEstoqueNegativo::Recusa) {
    Mensagem(QStringLiteral("Impossível transferir quantidade inexistente!"), 48);
    return false;
  }
  faltaAceita_.remove(item.CodIte);  // this shortage is asked about anew
  if (acao == TAcaoEstoqueNegativo::Pergunta || acao == TAcaoEstoqueNegativo::Supervisor) return AutorizaFalta(item.CodIte);
  return true;
}

void TFormTransferEstoque::BitBtnConfirmaSaidaClick(TObject*) {
  if (!ConfereFiliais(TOrdemChecagem::Lancamento)) return;
  if (!ConfereQuantidadeLinha(EditQtde)) return;
  const double qtde = EditQtde->Value();
  if (QtdeLinhas() >= MaximoLinhas) {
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
  TItemMercadoria comCodigo = *item;
  comCodigo.CodBar = *codbar;
  if (!ConfereDisponivel(comCodigo, qtde)) return;
  AcrescentaLinha(*codbar, qtde);
}

void TFormTransferEstoque::TravaFiliais(bool trava) {
  for (TEdit* e : {EditLojaOrigem, EditLojaDestino}) {
    e->SetReadOnly(trava);
    e->SetColor(trava ? clBtnFace : clWindow);
  }
}

int TFormTransferEstoque::QtdeLinhas() const { return linhas_.Linhas(); }

void TFormTransferEstoque::AcrescentaLinha(qint64 codbar, double qtde) {
  if (QtdeLinhas() == 0) TravaFiliais(true);
  linhas_.Acrescenta({QString::number(codbar), FloatToStr(qtde)},
                     {EditDescri->Text(), ComboComple->Text(), EditTam->Text(),
                      FloatToStr(TextoParaValor(EditPrecoCusto->Text())), FloatToStr(TextoParaValor(EditPrecoVenda->Text()))});
  AtualizaQtdeTotal();
  EditCodBar->SetFocus();
}

void TFormTransferEstoque::BitBtnCancLanctoClick(TObject*) {
  linhas_.Remove(std::max(1, StringGrid1->Row()));
  AtualizaQtdeTotal();
}

void TFormTransferEstoque::LimpaLinhas() {
  linhas_.Esvazia();
  faltaAceita_.clear();
  AtualizaQtdeTotal();
}

void TFormTransferEstoque::AtualizaQtdeTotal() { LabelQtdeTotal->SetText(linhas_.TotalPecas()); }

void TFormTransferEstoque::BitBtnConfTransfClick(TObject*) {
  if (!ConfereFiliais(TOrdemChecagem::Postagem)) return;
  if (QtdeLinhas() == 0) {
    Mensagem(QString::fromUtf8(MensagemListaVazia), 48);
    EditCodBar->SetFocus();
    return;
  }
  TTransferencia t;
  t.Modo = Modo();
  t.NrRomaneio = EditNrRomaneio->Text().trimmed().toLongLong();
  t.Origem = codOrigem_;
  t.Destino = codDestino_;
  t.Linhas = linhas_.Lista();
  t.Data = FormBib->DataSistema;
  t.Usuario = FormBib->Sigla;

  Screen->SetCursor(crHourGlass);
  BitBtnConfTransf->SetEnabled(false);
  postando_ = true;
  struct Encerra {
    TFormTransferEstoque* f;
    ~Encerra() {
      Screen->SetCursor(crDefault);
      f->BitBtnConfTransf->SetEnabled(true);
      f->postando_ = false;
    }
  } encerra{this};

  TResultadoTransferencia r;
  try {
    r = PostaTransferencia(IBSQLTrab, t, FormBib->Estoqnegtr,
                           [this](int codite, const QString&, double) { return AutorizaFalta(codite); });
  } catch (const Exception& e) {
    // Nothing was stored; the lines stay for another try.
    Screen->SetCursor(crDefault);
    Application->ShowException(e);
    EditLojaDestino->SetFocus();
    return;
  }
  if (r.Situacao == TResultadoTransferencia::Recusada) {
    Screen->SetCursor(crDefault);
    Mensagem(QStringLiteral("Impossível transferir quantidade inexistente!\n\nCód.Barras %1: disponível %2")
                 .arg(r.CodBar, FloatToStr(r.Disponivel)),
             48);
    return;
  }
  if (r.Situacao == TResultadoTransferencia::Desistiu) return;

  if (t.Modo != TModoTransferencia::Recebimento) EditNrRomaneio->SetText(QString::number(r.NrRomaneio));
  Screen->SetCursor(crDefault);
  BitBtnConfTransf->SetEnabled(true);
  Application->MessageBox(QStringLiteral("Operação Efetuada OK!"), QStringLiteral("Aviso do Sistema"), MB_ICONINFORMATION);
  ImprimeRomaneioTransferencia();
  LimpaLinhas();
  TravaFiliais(false);
  ReiniciaModo();
  EscondePaineisDeTrabalho();
}

TRomaneioTransferencia TFormTransferEstoque::Romaneio() const {
  TRomaneioTransferencia r;
  r.Numero = EditNrRomaneio->Text();
  r.Origem = EditLojaOrigem->Text();
  r.Destino = EditLojaDestino->Text();
  r.Modo = Modo();
  r.DigitadoPor = FormBib ? FormBib->Sigla : QString();
  r.RotuloTransporte = LabelTranspPor->Text();
  r.TransportadoPor = EditTranspPor->Text();
  r.SolicitadoPor = EditSolicPor->Text();
  r.Vias = ViasRomaneio;
  r.ColunaCodBar = r.Modo == TModoTransferencia::EnvioRecebimento ||
                   LeParametro(QStringLiteral("COD.BARRAS NA TRANSF.SOM.ENVIO")) == Sim;
  r.ColunaCusto = LeParametro(QStringLiteral("IMPRIME PR.CUSTO NO ROM.TRANSFERENCIA")) == Sim;
  r.ColunaVenda = LeParametro(QStringLiteral("IMPRIME PR.VENDA NO ROM.TRANSFERENCIA")) == Sim;
  for (int l = 1; l < StringGrid1->RowCount(); ++l)
    r.Linhas << TLinhaRomaneio{StringGrid1->Cells(1, l),           TextoParaValor(StringGrid1->Cells(2, l)),
                               StringGrid2->Cells(1, l),           StringGrid2->Cells(2, l),
                               StringGrid2->Cells(3, l),           TextoParaValor(StringGrid2->Cells(4, l)),
                               TextoParaValor(StringGrid2->Cells(5, l))};
  return r;
}

void TFormTransferEstoque::ImprimeRomaneioTransferencia() {
  const TRomaneioTransferencia romaneio = Romaneio();
  ExecutaRelatorio(nullptr, QStringLiteral("RomaneioDeTransferencia"),
                   [&](TRelatorioHtml& r) { EscreveRomaneioTransferencia(r, romaneio); }, this);
}
