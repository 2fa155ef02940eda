/*
 * Builds the window that shows an incoming NF-e file and fills it from the XML the user picks. The
 * constructor lays out the header, a supplier tab and a goods grid, and wires the events;
 * FormCreate hides the pages and sets up the grid's columns. A click on the import button picks a
 * file, and LeXmlNFeVisualiza parses it, fills the supplier fields and one grid row per item, and
 * stores the number, date and recipient's CNPJ in FormBib. Each selected grid row is then copied
 * by CopiaItemNFe into FormBib's Nfe* fields, where a negative quantity is dropped.
 */
#include "purchasing/UnitVisualizaNFe.h"
#include "frames/LayoutCampos.h"
#include "jvcl/JvToolEdit.h"
#include "purchasing/GradeNFe.h"
#include "purchasing/NFeEntrada.h"
#include "purchasing/NumeracaoNFe.h"
#include "shared/Dinheiro.h"
#include "shared/ExecutaBotao.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/Grids.h"
#include "vcl/StdCtrls.h"
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Cuts first and trims after, so the result can be shorter than n: Corta("ABC  DEF", 4) takes "ABC
// " and returns "ABC".
QString Corta(const QString& t, int n) { return t.left(n).trimmed(); }

}  // namespace

TFormVisualizaNFe::TFormVisualizaNFe(TComponent* Owner) : TFormBase(Owner) {
  Name = QStringLiteral("FormVisualizaNFe");
  SetText(QStringLiteral("Visualização de NFe de Entrada"));

  BitBtnImporta = CriaBitBtn(this, QStringLiteral("BitBtnImporta"), QStringLiteral("Selecionar Arquivo XML"));
  EditNfeNr = CriaEdit(this, QStringLiteral("EditNfeNr"), {.Largura = 12, .SomenteLeitura = true});
  EditNfeData = CriaData(this, QStringLiteral("EditNfeData"));
  EditNfeData->SetReadOnly(true);
  EditNfeData->SetShowButton(false);
  LayoutCampos::Largura(EditNfeData, 10);
  EditForRazSoc = CriaEdit(this, QStringLiteral("EditForRazSoc"), {.Largura = 60, .SomenteLeitura = true});

  PageControl1 = CriaPaginas(this, QStringLiteral("PageControl1"));
  TabSheetFornecedor = CriaPagina(this, PageControl1, QStringLiteral("TabSheetFornecedor"),
                                  QStringLiteral("Fornecedor"));
  TabSheetProdutos = CriaPagina(this, PageControl1, QStringLiteral("TabSheetProdutos"), QStringLiteral("Produtos"));

  EditForNomFan = CriaEdit(this, QStringLiteral("EditForNomFan"),
                           {.Largura = 30, .SomenteLeitura = true, .ForaDaOrdem = true});
  EditForEnder = CriaEdit(this, QStringLiteral("EditForEnder"),
                          {.Largura = 40, .SomenteLeitura = true, .ForaDaOrdem = true});
  EditForBairro = CriaEdit(this, QStringLiteral("EditForBairro"),
                           {.Largura = 20, .SomenteLeitura = true, .ForaDaOrdem = true});
  EditForCidade = CriaEdit(this, QStringLiteral("EditForCidade"),
                           {.Largura = 20, .SomenteLeitura = true, .ForaDaOrdem = true});
  EditForCep = CriaEdit(this, QStringLiteral("EditForCep"),
                        {.Largura = 9, .SomenteLeitura = true, .ForaDaOrdem = true});
  EditForUf = CriaEdit(this, QStringLiteral("EditForUf"), {.Largura = 2, .SomenteLeitura = true, .ForaDaOrdem = true});
  EditForFones = CriaEdit(this, QStringLiteral("EditForFones"),
                          {.Largura = 30, .SomenteLeitura = true, .ForaDaOrdem = true});
  EditForCnpj = CriaEdit(this, QStringLiteral("EditForCnpj"),
                         {.Largura = 18, .SomenteLeitura = true, .ForaDaOrdem = true});
  EditForIe = CriaEdit(this, QStringLiteral("EditForIe"), {.Largura = 18, .SomenteLeitura = true, .ForaDaOrdem = true});
  LayoutCampos fornecedor(this);
  fornecedor.Linha(QStringLiteral("Nome Fantasia:"), EditForNomFan)
      .Linha(QStringLiteral("Endereço:"), EditForEnder)
      .Linha(QStringLiteral("Bairro:"), EditForBairro)
      .Linha(QStringLiteral("Cidade:"), EditForCidade)
      .Linha(QStringLiteral("Cep:"), EditForCep)
      .Linha(QStringLiteral("Estado:"), EditForUf)
      .Linha(QStringLiteral("Fones:"), EditForFones)
      .Linha(QStringLiteral("CNPJ:"), EditForCnpj)
      .Linha(QStringLiteral("Inscr. Estadual:"), EditForIe);
  // The stretch below the rows keeps the supplier fields packed at the top of the tab.
  auto* pf = new QVBoxLayout(TabSheetFornecedor);
  pf->addLayout(fornecedor.Layout());
  pf->addStretch(1);

  StringGrid1 = CriaGradeTexto(this, QStringLiteral("StringGrid1"));
  (new QVBoxLayout(TabSheetProdutos))->addWidget(StringGrid1);

  LayoutCampos cabecalho(this);
  cabecalho.Linha(QString(), BitBtnImporta)
      .Linha(QStringLiteral("Nr da NF:"), EditNfeNr)
      .Junto(QStringLiteral("Data da NF:"), EditNfeData)
      .Linha(QStringLiteral("Razão Social:"), EditForRazSoc);
  auto* principal = new QVBoxLayout(this);
  principal->addLayout(cabecalho.Layout());
  principal->addWidget(PageControl1, 1);
  resize(920, 560);

  // Events are routed through lambdas to the member handlers, so the handlers can also be called
  // directly.
  OnCreate = [this](TObject* s) { FormCreate(s); };
  BitBtnImporta->OnClick = [this](TObject* s) { BitBtnImportaClick(s); };
  StringGrid1->OnSelectCell = [this](TObject* s, int c, int r, bool& pode) { StringGrid1SelectCell(s, c, r, pode); };
}

// The pages and grid stay hidden until a file has been read. The grid has nine columns: column 0
// holds the row number, and columns 1 to 8 are what CopiaItemNFe copies, in this order.
void TFormVisualizaNFe::FormCreate(TObject* Sender) {
  FormBaseCreate(Sender);
  PageControl1->SetVisible(false);
  ArquivoXml.clear();
  MontaGradeNFe(StringGrid1, {{QString(), 30},
                              {QStringLiteral("Referência"), 120, TAlinhamento::Esquerda},
                              {QStringLiteral("Descrição"), 305, TAlinhamento::Esquerda},  // every column inside the window
                              {QStringLiteral("Unid."), 40},
                              {QStringLiteral("Cód.CEST"), 65},
                              {QStringLiteral("Cód.NCM"), 60},
                              {QStringLiteral("Pr.Custo"), 60, TAlinhamento::Direita},
                              {QStringLiteral("Cód.Barras"), LarguraCodigoBarras(StringGrid1)},
                              {QStringLiteral("Qtde"), 60, TAlinhamento::Direita}});
  StringGrid1->SetVisible(false);
}

// A cancelled dialog returns before ArquivoXml is touched, so the form keeps whatever it showed.
void TFormVisualizaNFe::BitBtnImportaClick(TObject*) {
  TOpenDialog dialogo(this);
  dialogo.Filter = QStringLiteral("Arquivos XML|*.xml|Todos|*.*");
  dialogo.Title = QStringLiteral("Selecione o Arquivo XML");
  if (!dialogo.Execute()) return;
  ArquivoXml = dialogo.FileName;
  PageControl1->SetActivePage(TabSheetFornecedor);
  LeXmlNFeVisualiza();
}

void TFormVisualizaNFe::LeXmlNFeVisualiza() {
  PageControl1->SetVisible(true);
  // The whole file is read before any field changes: a refused file leaves
  // the form and the session as they were.
  TNFeEntrada nf;
  try {
    {
      // The inner block limits espera's lifetime to the parse alone.
      const TCursorEspera espera;
      nf = LeNFeEntrada(ArquivoXml);
    }
    // A file whose issuer has no CNPJ is rejected with the same exception type as a parse failure,
    // so one catch reports both.
    if (!nf.Emitente.PessoaJuridica)
      throw ENFeEntrada(TFalhaNFe::Elemento, MsgFormatoDesconhecido + QStringLiteral("\n\nFalta o elemento <emit/CNPJ> da NF-e."));
  } catch (const ENFeEntrada& e) {
    Mensagem(e.Message, 64);
    Abort();
  }

  EditNfeNr->SetText(nf.Numero);
  EditNfeData->SetDate(nf.Emissao);
  // FormBib receives the edits' texts, so the date is handed over as the date edit formats it.
  FormBib->NfeNrNf = EditNfeNr->Text();
  FormBib->NfeDataNf = EditNfeData->Text();
  FormBib->NfeCnpjDestNf = CnpjDestinatario(nf);

  const TParticipanteNFe& f = nf.Emitente;
  const TEnderecoNFe& e = f.Endereco;
  // Gives e.g. "Rua X, 10 Sala 2", upper-cased and cut at 40 characters; the complement is added
  // only when present.
  QString endereco = e.Logradouro + QStringLiteral(", ") + e.Numero;
  if (!e.Complemento.isEmpty()) endereco += QLatin1Char(' ') + e.Complemento;
  EditForNomFan->SetText(Corta(f.Fantasia, 30));
  EditForRazSoc->SetText(f.Nome.trimmed());  // the whole name, as the NF-e gives it (up to 60)
  EditForEnder->SetText(endereco.left(40).toUpper());
  EditForBairro->SetText(Corta(e.Bairro, 20));
  EditForCidade->SetText(Corta(e.Municipio, 20));
  // A CEP "12345678" becomes "12345-678"; a value of five characters or fewer gives e.g. "1234-",
  // because mid past the end is empty.
  EditForCep->SetText(e.Cep.left(5) + QLatin1Char('-') + e.Cep.mid(5, 3));
  EditForUf->SetText(Corta(e.Uf, 2));
  EditForFones->SetText(Corta(e.Fone, 30));
  // Only a 14-character CNPJ is formatted; any other length is shown exactly as the file gives it.
  EditForCnpj->SetText(f.Cnpj.size() == 14 ? CnpjFormatado(f.Cnpj) : f.Cnpj);
  EditForIe->SetText(Corta(f.Ie, 18));

  BitBtnImporta->SetEnabled(false);
  // Rows from a previously read file are cleared, and the grid stays hidden while it is refilled.
  // n counts the items and is also each item's row, since row 0 is the header.
  LimpaGradeNFe(StringGrid1);
  StringGrid1->SetVisible(false);
  int n = 0;
  for (const TItemNFe& i : nf.Itens) {
    ++n;
    // Rows grow one at a time: with RowCount 3 and the third item (n = 3), the count becomes 4.
    if (StringGrid1->RowCount() - 1 < n) StringGrid1->SetRowCount(n + 1);
    const QStringList linha{QString::number(n), i.Referencia, i.Descricao, i.Unidade, i.Cest,
                            i.Ncm, TextoValor(i.PrecoUnitario), i.CodBarras,
                            // pieces read "3", not "3,000"
                            FormataQuantidade(QStringLiteral("#0.###"), i.Quantidade).trimmed()};
    for (int c = 0; c < linha.size(); ++c) StringGrid1->SetCells(c, n, linha[c]);
  }
  BitBtnImporta->SetEnabled(true);
  // With no items, the grid stays hidden and no goods line is copied, though the header, supplier
  // fields and FormBib's number, date and CNPJ are already set.
  if (n == 0) {
    Mensagem(QStringLiteral("Não encontrada nenhuma mercadoria na NF!"), 64);
    return;
  }
  StringGrid1->SetVisible(true);
  // The first item is selected and copied, so FormBib holds a goods line even if the user never
  // clicks the grid.
  StringGrid1->SetRow(1);
  StringGrid1->viewport()->update();
  CopiaItemNFe(1);
}

// Only the row matters: any cell of a row copies that whole line.
void TFormVisualizaNFe::StringGrid1SelectCell(TObject*, int, int ARow, bool&) { CopiaItemNFe(ARow); }

void TFormVisualizaNFe::CopiaItemNFe(int row) {
  // The pointers follow grid columns 1 to 8 (reference to quantity); column 0, the row number, is
  // not copied.
  QString* campos[] = {&FormBib->NfeRefer, &FormBib->NfeDescri, &FormBib->NfeUnid,   &FormBib->NfeCest,
                       &FormBib->NfeNcm,   &FormBib->NfePreCus, &FormBib->NfeCodBar, &FormBib->NfeQtde};
  for (int c = 1; c <= 8; ++c) *campos[c - 1] = StringGrid1->Cells(c, row);
  // A quantity below zero (a bad file) is never handed over to receiving.
  if (FormBib->NfeQtde.trimmed().startsWith(QLatin1Char('-'))) {
    FormBib->NfeQtde.clear();
    Mensagem(QStringLiteral("Quantidade negativa na linha %1 da NF-e: não será repassada ao recebimento!").arg(row), 48);
  }
}
