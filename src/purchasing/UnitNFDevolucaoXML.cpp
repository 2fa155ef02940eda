/*
 * Reads the XML of an incoming NF-e and shows its identification, issuer, recipient and items. The
 * user marks per-item quantities to return, and the selection goes to the return-invoice form with
 * the parties swapped. The flow is BitBtnImportaClick, then LeXmlNFeDevolucao, which validates the
 * file, fills the grid and impedimentos_. The selection buttons or F5–F7 then write the "Qtde a
 * Devolver" column, and BitBtnProsseguirClick hands off through passaParaEmissao. impedimentos_
 * holds one refusal reason per grid row, empty when the item may be returned. recusa shows a
 * message and leaves through Abort(), so nothing after a refusal runs.
 */
#include "purchasing/UnitNFDevolucaoXML.h"
#include "frames/LayoutCampos.h"
#include "jvcl/JvToolEdit.h"
#include "purchasing/GradeNFe.h"
#include "purchasing/NFeEntrada.h"
#include "purchasing/UnitDialogo.h"
#include "purchasing/NumeracaoNFe.h"
#include "purchasing/UnitEmissaoNFDevolucao.h"
#include "shared/ExecutaBotao.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "shell/UnitDataModule1.h"
#include "stock/FerramentasEstoque.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Grids.h"
#include "vcl/StdCtrls.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// The twelve fields of the issuer ("For") or the recipient ("Dest") tab.
struct CamposParte {
  TEdit *NomFan, *RazSoc, *Lograd, *Numero, *Comple, *Bairro, *CodMunIbge, *Cidade, *Cep, *Uf, *Cnpj, *Ie;
};

// Creates the twelve read-only edits named prefix plus field, in the member order of CamposParte,
// which the braced list keeps. It lays them out one labelled line each on the tab, with a stretch
// below that keeps them at the top.
CamposParte CriaParte(TComponent* dono, const QString& prefixo, TTabSheet* pagina) {
  const auto e = [&](const char* nome, int largura) {
    return CriaEdit(dono, prefixo + QLatin1String(nome), {.Largura = largura, .SomenteLeitura = true, .ForaDaOrdem = true});
  };
  CamposParte c{e("NomFan", 40), e("RazSoc", 60), e("Lograd", 60), e("Numero", 10), e("Comple", 40), e("Bairro", 40),
                e("CodMunIbge", 8),  e("Cidade", 40), e("Cep", 9),     e("Uf", 2),      e("Cnpj", 14),   e("Ie", 18)};
  LayoutCampos campos(dono);
  campos.Linha(QStringLiteral("Nome Fantasia:"), c.NomFan)
      .Linha(QStringLiteral("Razão Social:"), c.RazSoc)
      .Linha(QStringLiteral("Logradouro:"), c.Lograd)
      .Linha(QStringLiteral("Número:"), c.Numero)
      .Linha(QStringLiteral("Complemento:"), c.Comple)
      .Linha(QStringLiteral("Bairro:"), c.Bairro)
      .Linha(QStringLiteral("Cód. Munic. IBGE:"), c.CodMunIbge)
      .Linha(QStringLiteral("Cidade:"), c.Cidade)
      .Linha(QStringLiteral("Cep:"), c.Cep)
      .Linha(QStringLiteral("Estado:"), c.Uf)
      .Linha(QStringLiteral("CNPJ:"), c.Cnpj)
      .Linha(QStringLiteral("Inscr. Estadual:"), c.Ie);
  auto* l = new QVBoxLayout(pagina);
  l->addLayout(campos.Layout());
  l->addStretch(1);
  return c;
}

// The trade name comes separately because the recipient's may be replaced when the XML has none.
void EscreveParte(const CamposParte& c, const TParticipanteNFe& p, const QString& fantasia) {
  const TEnderecoNFe& e = p.Endereco;
  const std::pair<TEdit*, QString> valores[] = {
      {c.NomFan, fantasia}, {c.RazSoc, p.Nome},          {c.Lograd, e.Logradouro}, {c.Numero, e.Numero},
      {c.Comple, e.Complemento}, {c.Bairro, e.Bairro}, {c.CodMunIbge, e.CodMunicipio}, {c.Cidade, e.Municipio},
      {c.Cep, e.Cep},       {c.Uf, e.Uf},              {c.Cnpj, p.Cnpj},         {c.Ie, p.Ie}};
  for (const auto& [edit, valor] : valores) edit->SetText(valor);
}

}  // namespace

TFormNFDevolucaoXML::TFormNFDevolucaoXML(TComponent* Owner) : TFormBase(Owner) {
  Name = QStringLiteral("FormNFDevolucaoXML");
  SetText(QStringLiteral("Emissão de NF de Devolução a partir do Arquivo XML da NF de Entrada"));

  BitBtnImporta = CriaBitBtn(this, QStringLiteral("BitBtnImporta"), QStringLiteral("Selecionar Arquivo XML da NF de Entrada"));
  BitBtnProsseguir = CriaBitBtn(this, QStringLiteral("BitBtnProsseguir"), QStringLiteral("Prosseguir com a Devolução"));

  PageControl1 = CriaPaginas(this, QStringLiteral("PageControl1"));
  TabSheetIdentificacao = CriaPagina(this, PageControl1, QStringLiteral("TabSheetIdentificacao"),
                                     QStringLiteral("Identificação"));
  TabSheetEmitente = CriaPagina(this, PageControl1, QStringLiteral("TabSheetEmitente"), QStringLiteral("Emitente"));
  TabSheetDestinatario = CriaPagina(this, PageControl1, QStringLiteral("TabSheetDestinatario"),
                                    QStringLiteral("Destinatário"));
  TabSheetProdutos = CriaPagina(this, PageControl1, QStringLiteral("TabSheetProdutos"), QStringLiteral("Produtos"));

  EditNfeChave = CriaEdit(this, QStringLiteral("EditNfeChave"),
                          {.Largura = 46, .SomenteLeitura = true, .ForaDaOrdem = true});
  EditNfeNr = CriaEdit(this, QStringLiteral("EditNfeNr"), {.Largura = 12, .SomenteLeitura = true, .ForaDaOrdem = true});
  EditNfeData = CriaData(this, QStringLiteral("EditNfeData"));
  EditNfeData->SetReadOnly(true);
  EditNfeData->SetShowButton(false);
  EditNfeData->SetTabStop(false);
  LayoutCampos::Largura(EditNfeData, 10);
  LayoutCampos ident(this);
  ident.Linha(QStringLiteral("Chave NFe:"), EditNfeChave)
      .Linha(QStringLiteral("Nr da NF:"), EditNfeNr)
      .Linha(QStringLiteral("Data da NF:"), EditNfeData);
  auto* pi = new QVBoxLayout(TabSheetIdentificacao);
  pi->addLayout(ident.Layout());
  pi->addStretch(1);

  // The same builder serves both tabs; only the name prefix and the page differ.
  const CamposParte f = CriaParte(this, QStringLiteral("EditFor"), TabSheetEmitente);
  EditForNomFan = f.NomFan, EditForRazSoc = f.RazSoc, EditForLograd = f.Lograd, EditForNumero = f.Numero;
  EditForComple = f.Comple, EditForBairro = f.Bairro, EditForCodMunIbge = f.CodMunIbge, EditForCidade = f.Cidade;
  EditForCep = f.Cep, EditForUf = f.Uf, EditForCnpj = f.Cnpj, EditForIe = f.Ie;
  const CamposParte d = CriaParte(this, QStringLiteral("EditDest"), TabSheetDestinatario);
  EditDestNomFan = d.NomFan, EditDestRazSoc = d.RazSoc, EditDestLograd = d.Lograd, EditDestNumero = d.Numero;
  EditDestComple = d.Comple, EditDestBairro = d.Bairro, EditDestCodMunIbge = d.CodMunIbge, EditDestCidade = d.Cidade;
  EditDestCep = d.Cep, EditDestUf = d.Uf, EditDestCnpj = d.Cnpj, EditDestIe = d.Ie;

  BitBtnDevolTodaNota = CriaBitBtn(this, QStringLiteral("BitBtnDevolTodaNota"), QStringLiteral("Devolver TODA A NOTA"));
  BitBtnReiniciaSelecao = CriaBitBtn(this, QStringLiteral("BitBtnReiniciaSelecao"),
                                     QStringLiteral("Reiniciar Seleção"));
  BitBtnDevolTotalItem = CriaBitBtn(this, QStringLiteral("BitBtnDevolTotalItem"),
                                    QStringLiteral("F5 - Devolver Item - TOTAL"));
  BitBtnDevolParcialItem =
      CriaBitBtn(this, QStringLiteral("BitBtnDevolParcialItem"), QStringLiteral("F6 - Devolver Item - PARCIAL"));
  BitBtnNaoDevolItem = CriaBitBtn(this, QStringLiteral("BitBtnNaoDevolItem"), QStringLiteral("F7 - Não Devolver Item"));
  // The selection is made with the keys: Tab passes the buttons by.
  for (TBitBtn* b : {BitBtnDevolTodaNota, BitBtnReiniciaSelecao, BitBtnDevolTotalItem, BitBtnDevolParcialItem, BitBtnNaoDevolItem})
    b->SetTabStop(false);
  StringGrid1 = CriaGradeTexto(this, QStringLiteral("StringGrid1"));

  GroupBoxInfo = CriaGrupo(this, QStringLiteral("GroupBoxInfo"), QStringLiteral("INFORMAÇÕES DO ITEM:"));
  EditDescri = CriaEdit(this, QStringLiteral("EditDescri"),
                        {.Largura = 60, .SomenteLeitura = true, .ForaDaOrdem = true});
  EditDesc = CriaEdit(this, QStringLiteral("EditDesc"), {.Largura = 12, .SomenteLeitura = true, .ForaDaOrdem = true});
  EditOrig = CriaEdit(this, QStringLiteral("EditOrig"), {.Largura = 4, .SomenteLeitura = true, .ForaDaOrdem = true});
  EditBcIcms = CriaEdit(this, QStringLiteral("EditBcIcms"),
                        {.Largura = 12, .SomenteLeitura = true, .ForaDaOrdem = true});
  EditPercIcms = CriaEdit(this, QStringLiteral("EditPercIcms"),
                          {.Largura = 8, .SomenteLeitura = true, .ForaDaOrdem = true});
  EditValorIpi = CriaEdit(this, QStringLiteral("EditValorIpi"),
                          {.Largura = 12, .SomenteLeitura = true, .ForaDaOrdem = true});
  // The item details are read-only, shown in the button face colour.
  for (TEdit* e : {EditDescri, EditDesc, EditOrig, EditBcIcms, EditPercIcms, EditValorIpi}) e->SetColor(clBtnFace);
  LayoutCampos info(this);
  info.Linha(QStringLiteral("Descrição do Produto:"), EditDescri)
      .Linha(QStringLiteral("Valor do Desconto:"), EditDesc)
      .Junto(QStringLiteral("Origem da Mercadoria:"), EditOrig)
      .Linha(QStringLiteral("Base de Cálculo do ICMS:"), EditBcIcms)
      .Junto(QStringLiteral("Percentual de ICMS:"), EditPercIcms)
      .Junto(QStringLiteral("Valor do IPI:"), EditValorIpi);
  GroupBoxInfo->setLayout(info.Layout());

  auto* pp = new QVBoxLayout(TabSheetProdutos);
  pp->addLayout(LinhaDeBotoes({BitBtnDevolTodaNota, BitBtnReiniciaSelecao, BitBtnDevolTotalItem, BitBtnDevolParcialItem,
                               BitBtnNaoDevolItem}));
  pp->addWidget(StringGrid1, 1);
  pp->addWidget(GroupBoxInfo);

  auto* principal = new QVBoxLayout(this);
  principal->addLayout(LinhaDeBotoes({BitBtnImporta}));
  principal->addWidget(PageControl1, 1);
  principal->addLayout(LinhaDeBotoes({BitBtnProsseguir}));
  resize(1000, 620);

  // All handlers are bound here; the buttons do nothing until then.
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { FormKeyDown(s, k, sh); };
  BitBtnImporta->OnClick = [this](TObject* s) { BitBtnImportaClick(s); };
  BitBtnProsseguir->OnClick = [this](TObject* s) { BitBtnProsseguirClick(s); };
  BitBtnDevolTodaNota->OnClick = [this](TObject* s) { BitBtnDevolTodaNotaClick(s); };
  BitBtnReiniciaSelecao->OnClick = [this](TObject* s) { BitBtnReiniciaSelecaoClick(s); };
  BitBtnDevolTotalItem->OnClick = [this](TObject* s) { BitBtnDevolTotalItemClick(s); };
  BitBtnDevolParcialItem->OnClick = [this](TObject* s) { BitBtnDevolParcialItemClick(s); };
  BitBtnNaoDevolItem->OnClick = [this](TObject* s) { BitBtnNaoDevolItemClick(s); };
  StringGrid1->OnClick = [this](TObject* s) { StringGrid1Click(s); };
}

// Until a file is read, the pages and the proceed button stay hidden.
void TFormNFDevolucaoXML::FormCreate(TObject* Sender) {
  FormBaseCreate(Sender);
  PageControl1->SetVisible(false);
  BitBtnProsseguir->SetVisible(false);
  ArquivoXml.clear();
  const auto oculta = [](const QString& titulo) { return TColunaNFe{titulo, -1}; };
  // What the barcode needs past its old 90 pixels comes out of the description,
  // so that the quantities stay inside the grid.
  const int barras = LarguraCodigoBarras(StringGrid1);
  // Sixteen columns: ten visible, then six with width -1 that carry the item's tax data and exact
  // unit price. The Col* indexes, the row built in LeXmlNFeDevolucao and the emission grid, which
  // copies columns by index, all depend on this order. For a barcode width of 120, the description
  // gets 262 − 30 = 232.
  MontaGradeNFe(StringGrid1, {{QString(), 30},
                              {QStringLiteral("Referência"), 120, TAlinhamento::Esquerda},
                              {QStringLiteral("Descrição"), 262 - (barras - 90), TAlinhamento::Esquerda},
                              {QStringLiteral("Unid."), 40},
                              {QStringLiteral("Cód.CEST"), 65},
                              {QStringLiteral("Cód.NCM"), 60},
                              {QStringLiteral("Pr.Custo"), 60, TAlinhamento::Direita},
                              {QStringLiteral("Cód.Barras"), barras},
                              {QStringLiteral("Qtde Recebida"), 96, TAlinhamento::Direita},
                              {QStringLiteral("Qtde a Devolver"), 106, TAlinhamento::Direita},
                              oculta(QStringLiteral("Desconto")), oculta(QStringLiteral("Origem")),
                              oculta(QStringLiteral("Base ICMS")), oculta(QStringLiteral("% ICMS")),
                              oculta(QStringLiteral("Valor IPI")), oculta(QStringLiteral("Pr.Unitário"))});
}

void TFormNFDevolucaoXML::BitBtnImportaClick(TObject*) {
  TOpenDialog dialogo(this);
  dialogo.Filter = QStringLiteral("Arquivos XML|*.xml|Todos|*.*");
  dialogo.Title = QStringLiteral("Selecione o Arquivo XML");
  // Cancelling keeps the previous file and screen as they were.
  if (!dialogo.Execute()) return;
  ArquivoXml = dialogo.FileName;
  PageControl1->SetActivePage(TabSheetProdutos);
  LeXmlNFeDevolucao();
}

void TFormNFDevolucaoXML::recusa(const QString& mensagem) {
  Mensagem(mensagem, 64);
  Abort();
}

// Hides the result first, so a refused file leaves nothing of the previous one on view.
void TFormNFDevolucaoXML::LeXmlNFeDevolucao() {
  PageControl1->SetVisible(false);
  BitBtnProsseguir->SetVisible(false);
  BitBtnImporta->SetEnabled(false);
  // Whatever ends the reading, the button comes back.
  struct Restaura {
    TFormNFDevolucaoXML* f;
    ~Restaura() { f->BitBtnImporta->SetEnabled(true); }
  } restaura{this};

  TNFeEntrada nf;
  try {
    const TCursorEspera espera;
    // The wait cursor lasts only for the parse. A parse error is shown with its own message and
    // ends the reading.
    nf = LeNFeEntrada(ArquivoXml);
  } catch (const ENFeEntrada& e) {
    recusa(e.Message);
  }
  EditNfeChave->SetText(nf.Chave);
  EditNfeNr->SetText(nf.Numero);
  EditNfeData->SetDate(nf.Emissao);
  // These are stored before the parties are checked, so they are set even for a file that is then
  // refused.
  FormBib->NfeNrNf = EditNfeNr->Text();
  FormBib->NfeDataNf = EditNfeData->Text();
  FormBib->NfeCnpjDestNf = CnpjDestinatario(nf);

  // Checked before the issuer tab is filled.
  if (!nf.Emitente.PessoaJuridica) recusa(QStringLiteral("Emitente da NF não é PJ!"));
  EscreveParte({EditForNomFan, EditForRazSoc, EditForLograd, EditForNumero, EditForComple, EditForBairro,
                EditForCodMunIbge, EditForCidade, EditForCep, EditForUf, EditForCnpj, EditForIe},
               nf.Emitente, nf.Emitente.Fantasia);

  const TParticipanteNFe& dest = nf.Destinatario;
  // A file without the recipient is named as such, not as a recipient that is no firm.
  if (dest.Faltando.contains(QStringLiteral("dest")))
    recusa(MsgFormatoDesconhecido + QStringLiteral("\n\nFalta o elemento <dest> da NF-e."));
  if (!dest.PessoaJuridica) recusa(QStringLiteral("Destinatário da NF não é PJ!"));
  // Any other element missing from the recipient refuses the file, naming the first one.
  if (!dest.Faltando.isEmpty())
    recusa(MsgFormatoDesconhecido + QStringLiteral("\n\nFalta o elemento <%1> da NF-e.").arg(dest.Faltando.first()));
  // Without the recipient's trade name, the user's own trade name is used, trimmed and uppercased.
  const QString fantasia = dest.Fantasia.isEmpty() ? FormBib->Nomfan.trimmed().toUpper() : dest.Fantasia;
  EscreveParte({EditDestNomFan, EditDestRazSoc, EditDestLograd, EditDestNumero, EditDestComple, EditDestBairro,
                EditDestCodMunIbge, EditDestCidade, EditDestCep, EditDestUf, EditDestCnpj, EditDestIe},
               dest, fantasia);

  LimpaGradeNFe(StringGrid1);
  // Entry 0 stands for the header row, so the index of each reason is its grid row.
  impedimentos_ = {QString()};
  int n = 0;
  for (const TItemNFe& i : nf.Itens) {
    ++n;
    // The grid only grows; row count is items plus the header.
    if (StringGrid1->RowCount() - 1 < n) StringGrid1->SetRowCount(n + 1);
    // Built in the column order of MontaGradeNFe. "Qtde a Devolver" starts empty, so nothing is
    // selected, and the exact unit price rides in the last hidden column.
    const QStringList linha{QString::number(n),         i.Referencia,          i.Descricao,
                            i.Unidade,                  i.Cest,                i.Ncm,
                            TextoValor(i.PrecoUnitario), i.CodBarras,          TextoQuantidade(i.Quantidade),
                            QString(),                  TextoValor(i.Desconto), i.Origem,
                            TextoValor(i.BaseIcms),     TextoValor(i.AliquotaIcms), TextoValor(i.ValorIpi),
                            i.PrecoUnitarioExato};
    for (int c = 0; c < linha.size(); ++c) StringGrid1->SetCells(c, n, linha[c]);
    // Only items in group ICMS00 may be returned. An item in ICMS60, for example, gets "tributado
    // no grupo <ICMS60> do ICMS".
    impedimentos_ << (i.GrupoIcms == QLatin1String("ICMS00") ? QString()
                      : i.GrupoIcms.isEmpty()                ? QStringLiteral("sem grupo do ICMS")
                                                             : QStringLiteral("tributado no grupo <%1> do ICMS").arg(i.GrupoIcms));
  }

  // The branch is looked up by the recipient's CNPJ in formatted form.
  const QString cnpj = CnpjFormatado(EditDestCnpj->Text());
  std::optional<TFilialNFe> filial;
  {
    const TCursorEspera espera;
    filial = LeFilialNFe(DataModule1->IBDatabase1, cnpj);
  }
  // These checks come after the grid is filled, but the pages are still hidden, so a refusal shows
  // nothing.
  if (!filial) recusa(QStringLiteral("Não encontrada filial com CNPJ = ") + cnpj);
  if (n == 0) recusa(QStringLiteral("Não encontrada nenhuma mercadoria na NF!"));
  // The certificate list holds one CNPJ per line: the branch's must be one of them, whole.
  if (filial->Integracao == QLatin1String("2") &&
      !FormBib->MemoCertificados.lines().contains(EditDestCnpj->Text()))
    recusa(QStringLiteral("Não encontrado o Certificado Digital do CNPJ ") + cnpj);

  PageControl1->SetVisible(true);
  // The first item is selected and its details shown, so the info box is never blank after a read.
  StringGrid1->SetRow(1);
  StringGrid1->viewport()->update();
  MostraInfoItem();
  BitBtnProsseguir->SetVisible(true);

  // Items that cannot be returned are listed once, as information; the file is still accepted and
  // the other items can be selected.
  QStringList fora;
  for (int row = 1; row <= n; ++row)
    if (!Impedimento(row).isEmpty()) fora << QStringLiteral("Item %1: %2").arg(row).arg(Impedimento(row));
  if (!fora.isEmpty())
    Mensagem(QStringLiteral("Itens que não podem ser devolvidos por esta rotina:\n\n") + fora.join(QLatin1Char('\n')), 64);
}

QString TFormNFDevolucaoXML::Impedimento(int row) const {
  // Rows outside the list, the header included, yield an empty reason.
  return row > 0 && row < impedimentos_.size() ? impedimentos_[row] : QString();
}

// Shows the reason, with the item number from the grid, and returns false when the row cannot be
// returned.
bool TFormNFDevolucaoXML::podeDevolver(int row) {
  const QString motivo = Impedimento(row);
  if (motivo.isEmpty()) return true;
  Mensagem(QStringLiteral("O item %1 não pode ser devolvido: %2.").arg(StringGrid1->Cells(ColItem, row), motivo), 48);
  return false;
}

void TFormNFDevolucaoXML::StringGrid1Click(TObject*) { MostraInfoItem(); }

void TFormNFDevolucaoXML::MostraInfoItem() {
  const int r = StringGrid1->Row();
  EditDescri->SetText(StringGrid1->Cells(ColDescricao, r));
  EditDesc->SetText(StringGrid1->Cells(ColDesconto, r));
  EditOrig->SetText(StringGrid1->Cells(ColOrigem, r));
  EditBcIcms->SetText(StringGrid1->Cells(ColBaseIcms, r));
  EditPercIcms->SetText(StringGrid1->Cells(ColPercIcms, r));
  EditValorIpi->SetText(StringGrid1->Cells(ColValorIpi, r));
}

// Rows with a reason keep whatever they had; every other row gets its whole received quantity.
void TFormNFDevolucaoXML::BitBtnDevolTodaNotaClick(TObject*) {
  for (int r = 1; r < StringGrid1->RowCount(); ++r)
    if (Impedimento(r).isEmpty()) StringGrid1->SetCells(ColQtdeDevolver, r, StringGrid1->Cells(ColQtdeRecebida, r));
}

void TFormNFDevolucaoXML::BitBtnReiniciaSelecaoClick(TObject*) {
  for (int r = 1; r < StringGrid1->RowCount(); ++r) StringGrid1->SetCells(ColQtdeDevolver, r, QString());
}

void TFormNFDevolucaoXML::BitBtnDevolTotalItemClick(TObject*) {
  const int r = StringGrid1->Row();
  if (podeDevolver(r)) StringGrid1->SetCells(ColQtdeDevolver, r, StringGrid1->Cells(ColQtdeRecebida, r));
}

// Clearing needs no check, so an impeded row can always be cleared.
void TFormNFDevolucaoXML::BitBtnNaoDevolItemClick(TObject*) { StringGrid1->SetCells(ColQtdeDevolver, StringGrid1->Row(), QString()); }

void TFormNFDevolucaoXML::BitBtnDevolParcialItemClick(TObject*) {
  const int r = StringGrid1->Row();
  if (!podeDevolver(r)) return;
  // A received quantity that does not parse counts as zero, so every typed quantity is then
  // refused.
  const Currency recebida = QuantidadeDoTexto(StringGrid1->Cells(ColQtdeRecebida, r)).value_or(Currency());
  // Only a quantity confirmed in this dialog counts.
  FormBib->QtdeDialogo.clear();
  // The dialog's answer comes back through FormBib->QtdeDialogo, read only after an OK.
  QPointer<TFormDialogo> dialogo = new TFormDialogo(this);
  PoeAoLado(dialogo, 20);
  const int resposta = dialogo->ShowModal();
  // The focus goes back to the grid before the answer is checked, so it is there on cancel and on
  // refusal alike.
  if (StringGrid1->isVisible()) StringGrid1->SetFocus();
  if (resposta != mrOk) return;
  const std::optional<Currency> q = QuantidadeDoTexto(FormBib->QtdeDialogo);
  // The quantity must parse, be above zero and not exceed the received one. For example, with 10
  // received, 0 or 12 gives "Qtde Inválida!", while 4 is written.
  if (!q || *q <= Currency() || *q > recebida) {
    Mensagem(QStringLiteral("Qtde Inválida!"), 48);
    Abort();
  }
  StringGrid1->SetCells(ColQtdeDevolver, r, TextoQuantidade(*q));
}

void TFormNFDevolucaoXML::FormKeyDown(TObject*, WORD& Key, TShiftState Shift) {
  // Keys with Shift, Ctrl or Alt are left to the focused control.
  if (Shift.Contains(ssShift) || Shift.Contains(ssCtrl) || Shift.Contains(ssAlt)) return;
  if (Key == VK_ESCAPE) {
    if (Mensagem(QStringLiteral("Deseja fechar a janela de vendas?"), 36) == IDYES) Close();
    return;
  }
  TBitBtn* botao = Key == VK_F5 ? BitBtnDevolTotalItem : Key == VK_F6 ? BitBtnDevolParcialItem : Key == VK_F7 ? BitBtnNaoDevolItem : nullptr;
  // F5–F7 act only while an invoice is shown on the products tab. Key is then cleared, so the grid
  // does not handle it too.
  if (!botao || !PageControl1->Visible() || PageControl1->ActivePage() != TabSheetProdutos) return;
  Key = 0;
  // The grid gets the focus first, so it has it also after a refused choice.
  StringGrid1->SetFocus();
  botao->Click();
}

void TFormNFDevolucaoXML::BitBtnProsseguirClick(TObject*) {
  bool algum = false;
  // Stops at the first row with a quantity to return.
  for (int r = 1; r < StringGrid1->RowCount() && !algum; ++r) algum = !StringGrid1->Cells(ColQtdeDevolver, r).isEmpty();
  if (!algum) recusa(QStringLiteral("Nenhum item selecionado!"));
  passaParaEmissao();
}

// Creates the emission form owned by Application, so it outlives this window, which closes at the
// end. The form gets the reference invoice, the parties swapped, and the chosen rows.
void TFormNFDevolucaoXML::passaParaEmissao() {
  auto* e = NewForm<TFormEmissaoNFDevolucao>(Application);
  PoeAoLado(e, 20);
  e->EditNfRefNr->SetText(EditNfeNr->Text());
  e->EditNfRefData->SetText(EditNfeData->Text());
  e->EditNfRefChave->SetText(EditNfeChave->Text());
  // The branch that received the invoice issues the return; the supplier receives it.
  const std::pair<TEdit*, TEdit*> campos[] = {
      {e->EditEmitNomFan, EditDestNomFan},         {e->EditEmitRazSoc, EditDestRazSoc},
      {e->EditEmitLograd, EditDestLograd},         {e->EditEmitNumero, EditDestNumero},
      {e->EditEmitComple, EditDestComple},         {e->EditEmitBairro, EditDestBairro},
      {e->EditEmitCodMunIbge, EditDestCodMunIbge}, {e->EditEmitCidade, EditDestCidade},
      {e->EditEmitUf, EditDestUf},                 {e->EditEmitCep, EditDestCep},
      {e->EditEmitCnpj, EditDestCnpj},             {e->EditEmitIe, EditDestIe},
      {e->EditDestNomFan, EditForNomFan},          {e->EditDestRazSoc, EditForRazSoc},
      {e->EditDestLograd, EditForLograd},          {e->EditDestNumero, EditForNumero},
      {e->EditDestComple, EditForComple},          {e->EditDestBairro, EditForBairro},
      {e->EditDestCodMunIbge, EditForCodMunIbge},  {e->EditDestCidade, EditForCidade},
      {e->EditDestUf, EditForUf},                  {e->EditDestCep, EditForCep},
      {e->EditDestCnpj, EditForCnpj},              {e->EditDestIe, EditForIe}};
  for (const auto& [destino, origem] : campos) destino->SetText(origem->Text());

  std::vector<int> escolhidas;
  for (int r = 1; r < StringGrid1->RowCount(); ++r)
    if (!StringGrid1->Cells(ColQtdeDevolver, r).isEmpty()) escolhidas.push_back(r);
  TStringGrid* g = e->StringGrid1;
  // Only the chosen rows go, packed from row 1. Rows 2 and 5, for example, become rows 1 and 2.
  // All NumeroColunas columns are copied, the hidden tax columns included.
  g->SetRowCount(static_cast<int>(escolhidas.size()) + 1);
  int k = 0;
  for (int r : escolhidas) {
    ++k;
    for (int c = 0; c < NumeroColunas; ++c) g->SetCells(c, k, StringGrid1->Cells(c, r));
  }
  g->SetRow(1);

  // The form is shown before its page is chosen and its grid takes the focus.
  e->Show();
  e->PageControl1->SetActivePageIndex(3);
  g->SetFocus();
  e->MostraInfoItem();
  Close();
}
