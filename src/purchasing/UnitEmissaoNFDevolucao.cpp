/*
 * Builds and runs the return-invoice window. Its tabs show the referenced invoice, issuer,
 * recipient, a product grid with an item panel, editable transport and volume inputs, the
 * generated XML and the service response. "Finalizar Devolução" reads the screen into a
 * TNotaDevolucao through NotaDaTela. PreparaEmissaoNFe then checks the invoice before any number
 * is taken; NumeraEGravaNFe numbers and records it, and the invoice goes out either through the
 * signer or through the web service, chosen by the branch's Integracao. mostraDesfecho reports the
 * outcome. finalizando_ blocks both a second click and closing the window while this runs.
 */
#include "purchasing/UnitEmissaoNFDevolucao.h"

#include "purchasing/ConfiguracaoNFe.h"
#include "purchasing/GradeNFe.h"
#include "purchasing/NumeracaoNFe.h"
#include "purchasing/TransmissaoNFe.h"
#include "shared/ExecutaBotao.h"

#include "frames/LayoutCampos.h"
#include "ibx/IBX.h"
#include "jvcl/JvBaseEdits.h"
#include "jvcl/JvToolEdit.h"
#include "net/IdHTTP.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Graphics.h"
#include "vcl/StdCtrls.h"
#include "vcl/Windows.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Puts the rows in the panel, below its title if it has one.
void preenchePainel(TPanel* painel, LayoutCampos& campos) {
  // A panel created with a title may already own a vertical layout with the title in it; reusing
  // that layout puts the rows below the title, and only an untitled panel gets a new one.
  auto* v = qobject_cast<QVBoxLayout*>(painel->layout());
  if (!v) v = new QVBoxLayout(painel);
  v->addLayout(campos.Layout());
  v->addStretch();
}

// Stacks the given panels top to bottom in the given order; the trailing stretch keeps them at the
// top of the page.
void preenchePagina(TTabSheet* pagina, std::initializer_list<QWidget*> partes) {
  auto* v = new QVBoxLayout(pagina);
  for (QWidget* w : partes) v->addWidget(w);
  v->addStretch();
}

// The return invoice's lines; the hidden columns carry what the document
// needs. What the barcode needs past its old 90 pixels comes out of the
// description, as in the window that chose the lines.
std::vector<TColunaNFe> ColunasDevolucao(const TStringGrid* grade) {
  // A column with an empty title and width -1 is one of the hidden columns that carry the
  // document's data.
  const auto oculta = [] { return TColunaNFe{QString(), -1}; };
  // The barcode column's width is read from the grid, so the layout follows whatever width that
  // grid reports.
  const int barras = LarguraCodigoBarras(grade);
  // The description gives up exactly what the barcode takes past 90 pixels, so their sum stays
  // 352: a barcode of 90 leaves 262 for the description, and a barcode of 120 leaves 232.
  return {{QString(), 30},
          {QStringLiteral("Referência"), 120, TAlinhamento::Esquerda},
          {QStringLiteral("Descrição"), 262 - (barras - 90), TAlinhamento::Esquerda},
          {QStringLiteral("Unid."), 40},
          {QStringLiteral("Cód.CEST"), 65},
          {QStringLiteral("Cód.NCM"), 60},
          {QStringLiteral("Pr.Custo"), 60, TAlinhamento::Direita},
          {QStringLiteral("Cód.Barras"), barras},
          {QStringLiteral("Qtde Recebida"), 96},
          {QStringLiteral("Qtde a Devolver"), 106, TAlinhamento::Direita},
          oculta(), oculta(), oculta(), oculta(), oculta(), oculta()};
}

}  // namespace

TFormEmissaoNFDevolucao::TFormEmissaoNFDevolucao(TComponent* Owner) : TFormBase(Owner) {
  Name = QStringLiteral("FormEmissaoNFDevolucao");
  SetText(QStringLiteral("Emissão de NF de Devolução"));
  KeyPreview = true;

  // The work transaction is the one later handed to preparation, numbering, the signer's responses
  // and transmission.
  IBTransactionTrab = CriaTransacaoTrab(this);
  IdHTTP1 = new TIdHTTP(this);
  IdHTTP1->Name = QStringLiteral("IdHTTP1");

  PageControl1 = CriaPaginas(this, QStringLiteral("PageControl1"));
  TabSheet2 = CriaPagina(this, PageControl1, QStringLiteral("TabSheet2"), QStringLiteral("Identificação"));
  TabSheet7 = CriaPagina(this, PageControl1, QStringLiteral("TabSheet7"), QStringLiteral("Emitente"));
  TabSheet1 = CriaPagina(this, PageControl1, QStringLiteral("TabSheet1"), QStringLiteral("Destinatário"));
  TabSheet3 = CriaPagina(this, PageControl1, QStringLiteral("TabSheet3"), QStringLiteral("Produtos"));
  TabSheet4 = CriaPagina(this, PageControl1, QStringLiteral("TabSheet4"), QStringLiteral("Totais"));
  TabSheet5 = CriaPagina(this, PageControl1, QStringLiteral("TabSheet5"), QStringLiteral("Transporte"));
  TabSheet6 = CriaPagina(this, PageControl1, QStringLiteral("TabSheet6"), QStringLiteral("Inf. Adicionais"));
  TabSheet8 = CriaPagina(this, PageControl1, QStringLiteral("TabSheet8"), QStringLiteral("XML Base"));
  TabSheet9 = CriaPagina(this, PageControl1, QStringLiteral("TabSheet9"), QStringLiteral("Retorno WS"));

  // "Identificação"
  Panel1 = CriaPainel(this, QStringLiteral("Panel1"), {.Rebaixado = true, .Titulo = QStringLiteral("NF Referenciada:")});
  // The referenced invoice's fields only display data; none can be typed into.
  EditNfRefNr = CriaEdit(this, QStringLiteral("EditNfRefNr"), {.Largura = 20, .Maximo = 20, .SomenteLeitura = true});
  EditNfRefData = CriaData(this, QStringLiteral("EditNfRefData"));
  // The date is read-only and has no picker button, so it looks and behaves like the other
  // read-only fields.
  EditNfRefData->SetReadOnly(true);
  EditNfRefData->SetShowButton(false);
  LayoutCampos::Largura(EditNfRefData, 10);
  EditNfRefChave = CriaEdit(this, QStringLiteral("EditNfRefChave"),
                            {.Largura = 44, .Maximo = 44, .SomenteLeitura = true});
  {
    LayoutCampos c(this);
    c.Linha(QStringLiteral("Nr da NF:"), EditNfRefNr)
        .Linha(QStringLiteral("Data da NF:"), EditNfRefData)
        .Linha(QStringLiteral("Chave da NF:"), EditNfRefChave);
    preenchePainel(Panel1, c);
  }
  Panel2 = CriaPainel(this, QStringLiteral("Panel2"), {.Rebaixado = true, .Titulo = QStringLiteral("Dados da NF:")});
  EditSerieNf = CriaEdit(this, QStringLiteral("EditSerieNf"), {.Largura = 20, .Maximo = 20, .SomenteLeitura = true});
  EditNrNf = CriaEdit(this, QStringLiteral("EditNrNf"), {.Largura = 20, .Maximo = 20, .SomenteLeitura = true});
  EditChaveNf = CriaEdit(this, QStringLiteral("EditChaveNf"), {.Largura = 44, .Maximo = 44, .SomenteLeitura = true});
  {
    LayoutCampos c(this);
    c.Linha(QStringLiteral("Série da NF:"), EditSerieNf)
        .Linha(QStringLiteral("Nr da NF:"), EditNrNf)
        .Linha(QStringLiteral("Chave da NF:"), EditChaveNf);
    preenchePainel(Panel2, c);
  }
  preenchePagina(TabSheet2, {Panel1, Panel2});

  // "Emitente" and "Destinatário": the same twelve inputs.
  auto pessoa = [this](TTabSheet* pagina, const QString& papel, std::array<TEdit**, 12> e) {
    struct Campo {
      const char* nome;
      int caracteres;
      const char* rotulo;
    };
    // Each field's character count serves both as its display width and as its maximum length.
    static const Campo campos[12] = {
        {"Cnpj", 14, "CNPJ:"},          {"Ie", 20, "Inscr. Estadual:"},         {"NomFan", 60, "Nome Fantasia:"},
        {"RazSoc", 60, "Razão Social:"}, {"Lograd", 60, "Logradouro:"},          {"Numero", 60, "Número:"},
        {"Comple", 60, "Complemento:"},  {"Bairro", 60, "Bairro:"},              {"CodMunIbge", 7, "Cód. Munic. IBGE:"},
        {"Cidade", 60, "Município:"},    {"Cep", 8, "Cep:"},                     {"Uf", 2, "UF:"}};
    LayoutCampos c(this);
    for (int i = 0; i < 12; ++i) {
      const Campo& x = campos[i];
      *e[i] = CriaEdit(this, QStringLiteral("Edit") + papel + QLatin1String(x.nome),
                       {.Largura = x.caracteres, .Maximo = x.caracteres, .SomenteLeitura = true});
      c.Linha(QString::fromUtf8(x.rotulo), *e[i]);
    }
    auto* v = new QVBoxLayout(pagina);
    v->addLayout(c.Layout());
    v->addStretch();
  };
  pessoa(TabSheet7, QStringLiteral("Emit"),
         {&EditEmitCnpj, &EditEmitIe, &EditEmitNomFan, &EditEmitRazSoc, &EditEmitLograd, &EditEmitNumero,
          &EditEmitComple, &EditEmitBairro, &EditEmitCodMunIbge, &EditEmitCidade, &EditEmitCep, &EditEmitUf});
  pessoa(TabSheet1, QStringLiteral("Dest"),
         {&EditDestCnpj, &EditDestIe, &EditDestNomFan, &EditDestRazSoc, &EditDestLograd, &EditDestNumero,
          &EditDestComple, &EditDestBairro, &EditDestCodMunIbge, &EditDestCidade, &EditDestCep, &EditDestUf});

  // "Produtos"
  StringGrid1 = CriaGradeTexto(this, QStringLiteral("StringGrid1"));
  Panel3 = CriaPainel(this, QStringLiteral("Panel3"),
                      {.Rebaixado = true, .Titulo = QStringLiteral("INFORMAÇÕES DO ITEM:")});
  // All six item fields share these options: read-only, 60 characters, and ForaDaOrdem.
  const TOpcoesEdit item{.Largura = 60, .Maximo = 60, .SomenteLeitura = true, .ForaDaOrdem = true};
  EditDescri = CriaEdit(this, QStringLiteral("EditDescri"), item);
  EditDesc = CriaEdit(this, QStringLiteral("EditDesc"), item);
  EditOrig = CriaEdit(this, QStringLiteral("EditOrig"), item);
  EditBcIcms = CriaEdit(this, QStringLiteral("EditBcIcms"), item);
  EditPercIcms = CriaEdit(this, QStringLiteral("EditPercIcms"), item);
  EditValorIpi = CriaEdit(this, QStringLiteral("EditValorIpi"), item);
  // The item's data read as text on the panel, not as inputs.
  for (TEdit* e : {EditDescri, EditDesc, EditOrig, EditBcIcms, EditPercIcms, EditValorIpi}) {
    e->setFrame(false);
    e->SetColor(clSilver);
  }
  {
    LayoutCampos c(this);
    c.Linha(QStringLiteral("Descrição do Produto:"), EditDescri)
        .Linha(QStringLiteral("Valor do Desconto:"), EditDesc)
        .Linha(QStringLiteral("Origem da Mercadoria:"), EditOrig)
        .Linha(QStringLiteral("Base de Cálculo do ICMS:"), EditBcIcms)
        .Linha(QStringLiteral("Percentual de ICMS:"), EditPercIcms)
        .Linha(QStringLiteral("Valor do IPI:"), EditValorIpi);
    preenchePainel(Panel3, c);
  }
  {
    auto* v = new QVBoxLayout(TabSheet3);
    // Stretch factor 1 gives the grid all the height the item panel below it does not need.
    v->addWidget(StringGrid1, 1);
    v->addWidget(Panel3);
  }

  // "Transporte"
  ComboBoxTemTransp = CriaLista(this, QStringLiteral("ComboBoxTemTransp"),
                                {QStringLiteral("1=Contratação do Frete por conta do Destinatário (FOB)"),
                                 QStringLiteral("9=Sem Ocorrência de Transporte")});
  // PanelTransp and PanelVolumes are enabled or disabled as a whole by ComboBoxTemTranspChange.
  PanelTransp = CriaPainel(this, QStringLiteral("PanelTransp"), {.Rebaixado = true});
  EditTranspCnpj = CriaEdit(this, QStringLiteral("EditTranspCnpj"), {.Largura = 14, .Maximo = 14, .Maiusculas = true});
  EditTranspIe = CriaEdit(this, QStringLiteral("EditTranspIe"), {.Largura = 14, .Maximo = 14, .Maiusculas = true});
  EditTranspRazSoc = CriaEdit(this, QStringLiteral("EditTranspRazSoc"),
                              {.Largura = 60, .Maximo = 60, .Maiusculas = true});
  EditTranspEnder = CriaEdit(this, QStringLiteral("EditTranspEnder"),
                             {.Largura = 60, .Maximo = 60, .Maiusculas = true});
  EditTranspCidade = CriaEdit(this, QStringLiteral("EditTranspCidade"),
                              {.Largura = 60, .Maximo = 60, .Maiusculas = true});
  EditTranspUf = CriaEdit(this, QStringLiteral("EditTranspUf"), {.Largura = 2, .Maximo = 2, .Maiusculas = true});
  {
    LayoutCampos c(this);
    c.Linha(QStringLiteral("CNPJ:"), EditTranspCnpj)
        .Linha(QStringLiteral("Inscr. Estadual:"), EditTranspIe)
        .Linha(QStringLiteral("Razão Social:"), EditTranspRazSoc)
        .Linha(QStringLiteral("Endereço Completo:"), EditTranspEnder)
        .Linha(QStringLiteral("Município:"), EditTranspCidade)
        .Linha(QStringLiteral("UF:"), EditTranspUf);
    preenchePainel(PanelTransp, c);
  }
  PanelVolumes = CriaPainel(this, QStringLiteral("PanelVolumes"), {.Rebaixado = true});
  EditVolQtde = CriaCalc(this, QStringLiteral("EditVolQtde"),
                         {.Formato = QStringLiteral("0"), .Decimais = 0, .Largura = 12});
  // Limits the number of volumes to three digits, at most 999.
  EditVolQtde->SetMaxLength(3);
  EditVolEspecie = CriaEdit(this, QStringLiteral("EditVolEspecie"), {.Largura = 60, .Maximo = 60, .Maiusculas = true});
  EditVolPesoLiquido = CriaCalc(this, QStringLiteral("EditVolPesoLiquido"),
                                {.Formato = QStringLiteral("0.000"), .Decimais = 3, .Largura = 12});
  EditVolPesoBruto = CriaCalc(this, QStringLiteral("EditVolPesoBruto"),
                              {.Formato = QStringLiteral("0.000"), .Decimais = 3, .Largura = 12});
  {
    LayoutCampos c(this);
    c.Linha(QStringLiteral("Quantidade de Volumes:"), EditVolQtde)
        .Linha(QStringLiteral("Espécie dos Volumes:"), EditVolEspecie)
        .Linha(QStringLiteral("Peso Líquido (kg):"), EditVolPesoLiquido)
        .Linha(QStringLiteral("Peso Bruto (kg):"), EditVolPesoBruto);
    preenchePainel(PanelVolumes, c);
  }
  {
    LayoutCampos c(this);
    c.Linha(QStringLiteral("Modalidade do Frete:"), ComboBoxTemTransp);
    auto* v = new QVBoxLayout(TabSheet5);
    v->addLayout(c.Layout());
    v->addWidget(PanelTransp);
    v->addWidget(PanelVolumes);
    v->addStretch();
  }

  // "XML Base" and "Retorno WS"
  Memo1 = CriaMemo(this, QStringLiteral("Memo1"), {.SomenteLeitura = true, .Barras = true});
  Memo2 = CriaMemo(this, QStringLiteral("Memo2"), {.SomenteLeitura = true, .Barras = true});
  (new QVBoxLayout(TabSheet8))->addWidget(Memo1);
  (new QVBoxLayout(TabSheet9))->addWidget(Memo2);

  // Kept out of the tab order, so moving through the inputs never lands on the button that
  // finishes the invoice.
  BitBtnProsseguir = CriaBitBtn(this, QStringLiteral("BitBtnProsseguir"), QStringLiteral("Finalizar Devolução"));
  BitBtnProsseguir->SetTabStop(false);
  PanelStatus1 = CriaPainel(this, QStringLiteral("PanelStatus1"), {.Texto = QStringLiteral("Status")});
  PanelStatus1->SetAlignment(taLeftJustify);
  PanelStatus1->setMinimumHeight(24);

  auto* principal = new QVBoxLayout(this);
  principal->addWidget(PageControl1, 1);
  auto* rodape = new QHBoxLayout();
  rodape->addWidget(BitBtnProsseguir);
  rodape->addWidget(PanelStatus1, 1);
  principal->addLayout(rodape);
  resize(1000, 600);

  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  // While the invoice is being finished the form stays: its row, files and
  // number are still being decided.
  OnCloseQuery = [this](TObject*, bool& podeFechar) { podeFechar = !finalizando_; };
  // Escape is handled here because KeyPreview is on, so the form sees the key before the focused
  // control.
  OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { FormKeyDown(s, k, sh); };
  StringGrid1->OnClick = [this](TObject* s) { StringGrid1Click(s); };
  ComboBoxTemTransp->OnChange = [this](TObject* s) { ComboBoxTemTranspChange(s); };
  BitBtnProsseguir->OnClick = [this](TObject* s) { BitBtnProsseguirClick(s); };
}

TFormEmissaoNFDevolucao::~TFormEmissaoNFDevolucao() = default;

void TFormEmissaoNFDevolucao::FormCreate(TObject* Sender) {
  FormBaseCreate(Sender);
  // The grid's columns are set on creation, from the widths ColunasDevolucao works out for this
  // grid.
  MontaGradeNFe(StringGrid1, ColunasDevolucao(StringGrid1));

  for (TEdit* e : {EditTranspCnpj, EditTranspIe, EditTranspRazSoc, EditTranspEnder, EditTranspCidade, EditTranspUf})
    e->Clear();
  // Item 1 is "9=Sem Ocorrência de Transporte", so each new window starts with no transport.
  ComboBoxTemTransp->SetItemIndex(1);
  // The handler is called directly so the panels, colours and cleared values match the combo from
  // the start.
  ComboBoxTemTranspChange(ComboBoxTemTransp);
  EditVolQtde->SetValue(0);
  EditVolEspecie->Clear();
  EditVolPesoLiquido->SetValue(0);
  EditVolPesoBruto->SetValue(0);
}

void TFormEmissaoNFDevolucao::FormKeyDown(TObject*, WORD& Key, TShiftState) {
  // Close still goes through OnCloseQuery, so a confirmed Escape while finishing leaves the form
  // open.
  if (Key == VK_ESCAPE && Mensagem(QStringLiteral("Deseja fechar a janela?"), 36) == 6) Close();
}

void TFormEmissaoNFDevolucao::FormClose(TObject* Sender, TCloseAction& Action) {
  TFormBase::FormClose(Sender, Action);
}

void TFormEmissaoNFDevolucao::StringGrid1Click(TObject*) { MostraInfoItem(); }

// Fills the item panel from the selected row's cells, including hidden columns that the grid does
// not display.
void TFormEmissaoNFDevolucao::MostraInfoItem() {
  const int r = StringGrid1->Row();
  EditDescri->SetText(StringGrid1->Cells(ColDescricao, r));
  EditDesc->SetText(StringGrid1->Cells(ColDesconto, r));
  EditOrig->SetText(StringGrid1->Cells(ColOrigem, r));
  EditBcIcms->SetText(StringGrid1->Cells(ColBaseIcms, r));
  EditPercIcms->SetText(StringGrid1->Cells(ColPercIcms, r));
  EditValorIpi->SetText(StringGrid1->Cells(ColValorIpi, r));
}

void TFormEmissaoNFDevolucao::ComboBoxTemTranspChange(TObject*) {
  // Only the first character of the option text decides: "9" means no transport, and anything
  // else, such as "1=…(FOB)", enables both panels.
  const bool semTransporte = ComboBoxTemTransp->Text().startsWith(QLatin1Char('9'));
  PanelTransp->SetEnabled(!semTransporte);
  PanelVolumes->SetEnabled(!semTransporte);
  // Disabled inputs take the panel's own colour so they blend in; enabled ones are white.
  const TColor cor = semTransporte ? PanelTransp->Color() : clWhite;
  for (TEdit* e : {EditTranspCnpj, EditTranspIe, EditTranspRazSoc, EditTranspEnder, EditTranspCidade, EditTranspUf,
                   EditVolEspecie}) {
    e->SetColor(cor);
    // Clearing and zeroing here means NotaDaTela sends no leftover carrier or volume data when
    // there is no transport.
    if (semTransporte) e->Clear();
  }
  for (TJvCalcEdit* e : {EditVolQtde, EditVolPesoLiquido, EditVolPesoBruto}) {
    e->SetColor(cor);
    if (semTransporte) e->SetValue(0);
  }
}

TNotaDevolucao TFormEmissaoNFDevolucao::NotaDaTela() const {
  // The twelve values go into TPessoaNFe in the same order the constructor built the edits: CNPJ
  // first, UF last.
  auto pessoa = [](std::array<const TEdit*, 12> e) {
    return TPessoaNFe{e[0]->Text(), e[1]->Text(), e[2]->Text(), e[3]->Text(), e[4]->Text(),  e[5]->Text(),
                      e[6]->Text(), e[7]->Text(), e[8]->Text(), e[9]->Text(), e[10]->Text(), e[11]->Text()};
  };
  TNotaDevolucao n;
  n.ChaveReferenciada = EditNfRefChave->Text();
  n.Emitente = pessoa({EditEmitCnpj, EditEmitIe, EditEmitNomFan, EditEmitRazSoc, EditEmitLograd, EditEmitNumero,
                       EditEmitComple, EditEmitBairro, EditEmitCodMunIbge, EditEmitCidade, EditEmitCep, EditEmitUf});
  n.Destinatario = pessoa({EditDestCnpj, EditDestIe, EditDestNomFan, EditDestRazSoc, EditDestLograd, EditDestNumero,
                           EditDestComple, EditDestBairro, EditDestCodMunIbge, EditDestCidade, EditDestCep, EditDestUf});
  // Reading starts at row 1. A line whose quantity to return is empty is left out of the invoice
  // entirely.
  for (int r = 1; r < StringGrid1->RowCount(); ++r) {
    auto c = [&](int col) { return StringGrid1->Cells(col, r); };
    if (c(ColQtdeDevolver).isEmpty()) continue;
    // The value of a line is worked out from the file's whole unit price.
    const QString preco = c(ColPrecoUnitario).isEmpty() ? c(ColPrecoCusto) : c(ColPrecoUnitario);
    n.Itens.push_back({c(ColItem), c(ColReferencia), c(ColDescricao), c(ColUnidade), c(ColCest), c(ColNcm),
                       preco, c(ColCodBarras), c(ColQtdeRecebida), c(ColQtdeDevolver), c(ColDesconto),
                       c(ColOrigem), c(ColBaseIcms), c(ColPercIcms), c(ColValorIpi)});
  }
  TTransporteNFe& t = n.Transporte;
  // An empty combo text falls back to '9' (no transport); otherwise the option's first character
  // is used, '1' or '9'.
  t.ModFrete = ComboBoxTemTransp->Text().isEmpty() ? QLatin1Char('9') : ComboBoxTemTransp->Text().at(0);
  t.Cnpj = EditTranspCnpj->Text();
  t.Ie = EditTranspIe->Text();
  t.RazSoc = EditTranspRazSoc->Text();
  t.Ender = EditTranspEnder->Text();
  t.Cidade = EditTranspCidade->Text();
  t.Uf = EditTranspUf->Text();
  t.Volumes = EditVolQtde->AsInteger();
  t.Especie = EditVolEspecie->Text();
  // Read exactly at their three decimals; a double keeps those whole.
  t.PesoLiquido = EditVolPesoLiquido->AsCurrency().ToDouble();
  t.PesoBruto = EditVolPesoBruto->AsCurrency().ToDouble();
  // The responsible party is not on the screen; it comes from the NF-e configuration each time a
  // note is built.
  n.Responsavel = ConfiguracaoNFe().Responsavel;
  return n;
}

// The flag and the disabled button both stop a second run; the flag also blocks closing through
// OnCloseQuery.
void TFormEmissaoNFDevolucao::BitBtnProsseguirClick(TObject*) {
  if (finalizando_) return;
  finalizando_ = true;
  BitBtnProsseguir->SetEnabled(false);
  // Once a number has been taken the window closes, even if sending failed, so this screen cannot
  // number the same return again. When the invoice was refused before numbering, the button is
  // enabled again for another try.
  const bool numerada = finaliza();
  finalizando_ = false;
  if (numerada)
    Close();
  else
    BitBtnProsseguir->SetEnabled(true);
}

// Returns true once a number has been recorded, whatever happened afterwards. Returns false only
// when the invoice was stopped before numbering.
bool TFormEmissaoNFDevolucao::finaliza() {
  const TNotaDevolucao nota = NotaDaTela();
  // Everything that can refuse the invoice is checked before a number is taken.
  TPreparoEmissao preparo;
  // When ExecutaBotao reports a failure during preparation, nothing has been numbered yet, so the
  // caller gets false.
  if (!ExecutaBotao(BitBtnProsseguir, [&] { preparo = PreparaEmissaoNFe(IBTransactionTrab->DefaultDatabase(), nota); }))
    return false;
  // No branch means the preparation refused the invoice; its reason is shown and nothing is
  // numbered.
  if (!preparo.Filial) {
    Mensagem(preparo.Recusa, 64);
    return false;
  }
  const TFilialNFe& filial = *preparo.Filial;
  // Integracao "2" selects the signer path, both for collecting responses and for sending; any
  // other value uses the web service.
  const bool assinador = filial.Integracao == QLatin1String("2");
  if (assinador) {
    QStringList recolhidas;
    // Before a new invoice, responses left by earlier signer submissions for this issuer's trimmed
    // CNPJ are read and listed to the user.
    if (!ExecutaBotao(BitBtnProsseguir, [&] {
          recolhidas = RecolheRespostasAssinador(IBTransactionTrab, nota.Emitente.Cnpj.trimmed());
        }))
      return false;
    if (!recolhidas.isEmpty())
      Mensagem(QStringLiteral("Respostas do UniNFE de NFs anteriores:\n\n") + recolhidas.join(QLatin1Char('\n')), 64);
  }

  bool numerada = false;
  TNFeNumerada nf;
  TResultadoEnvio r;
  // numerada is set right after NumeraEGravaNFe returns, so a failure later in the block still
  // counts as numbered.
  const bool correu = ExecutaBotao(BitBtnProsseguir, [&] {
    // Number, key, document and the NFS row, in one transaction.
    nf = NumeraEGravaNFe(IBTransactionTrab, filial, nota, preparo.CodigoUf);
    numerada = true;
    // The series, number, key and XML are shown before transmission, so they stay visible even if
    // sending fails.
    EditSerieNf->SetText(QString::number(nf.Id.Serie));
    EditNrNf->SetText(QString::number(nf.Id.Numero));
    EditChaveNf->SetText(nf.Id.Chave);
    Memo1->SetText(nf.Xml);
    PanelStatus1->SetText(QStringLiteral("Emitindo NF..."));
    TMeiosEnvio meios;
    meios.Http = IdHTTP1;
    r = assinador ? TransmiteAssinador(IBTransactionTrab, filial, nf, meios)
                  : TransmiteWebService(IBTransactionTrab, filial, nf, meios);
  });
  // When the block failed, finaliza returns whether the failure came after numbering;
  // mostraDesfecho then never runs.
  if (!correu) return numerada;
  mostraDesfecho(r, assinador, nf.Id.Numero);
  return true;
}

void TFormEmissaoNFDevolucao::mostraDesfecho(const TResultadoEnvio& r, bool assinador, int numero) {
  // An empty Situacao leaves "Emitindo NF..." in the status bar.
  if (!r.Situacao.isEmpty()) PanelStatus1->SetText(r.Situacao);
  // The raw service response is shown as UTF-8 text on the "Retorno WS" tab whenever there is one.
  if (r.Resposta) Memo2->SetText(QString::fromUtf8(*r.Resposta));
  switch (r.Desfecho) {
    case TDesfechoEnvio::Enviada:
      Mensagem(QStringLiteral("NF Gerada OK!"), 64);
      break;
    case TDesfechoEnvio::Falhou:
    case TDesfechoEnvio::Rejeitada:
      Mensagem(r.Texto, 16);
      // After a failure or rejection the record is either deleted, which is reported, or the
      // deletion's own error is shown.
      if (r.Excluido)
        Mensagem(QStringLiteral("Registro excluído!"), 64);
      else if (!r.ErroExclusao.isEmpty())
        Mensagem(r.ErroExclusao, 16);
      break;
    case TDesfechoEnvio::Pendente:
      Mensagem(r.Texto, 16);
      // A pending invoice keeps its record on both paths; the message says whether it awaits
      // confirmation from the service or the signer's reply at the branch's next emission.
      Mensagem(!assinador ? QStringLiteral("A NF %1 pode ter chegado ao serviço de NF-e; o registro foi mantido aguardando "
                                           "confirmação e o número %1 não será usado de novo.")
                                .arg(numero)
                          : QStringLiteral("A NF %1 foi entregue e ficou aguardando resposta; o registro foi mantido e a "
                                           "resposta será lida na próxima emissão desta filial.")
                                .arg(numero),
               64);
      break;
    case TDesfechoEnvio::Recusada:
      Mensagem(r.Texto, 16);
      break;
  }
}
