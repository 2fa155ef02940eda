/*
 * Records, for the session's branch, counts of what arrived under a transfer packing list, and
 * prints them. kSelectContagens is the one select behind both the form's grid and the report
 * query, so both list the same CONFTRAN rows in barcode order. "OK" looks up the typed number
 * against the session branch, sets Romaneio and opens its counts. Each "ARQUIVAR LANÇAMENTO"
 * stores a count through ArquivaContagem and reloads the grid on that item. Deleting removes the
 * row under the grid cursor. "FINALIZAR CONFERÊNCIA" writes the report from
 * ConsultaConferenciaRomaneio with EscreveConferenciaRomaneio. Romaneio being 0 marks that no list
 * is open and stops counting and printing.
 */
#include "shared/Dinheiro.h"
#include "stock/UnitConferTransfer.h"
#include "frames/LayoutCampos.h"
#include "ibx/IBX.h"
#include "shared/Consulta.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/RelatorioHtml.h"
#include "shared/ExecutaBotao.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "shell/UnitDataModule1.h"
#include "vcl/Buttons.h"
#include "vcl/DBGrids.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Left joins keep a count listed even when its item or product row is missing; its description,
// barcode, size and complement then come back null.
const char* const kSelectContagens =
    "select ctr.*, me.descri, it.codbar, it.tam, it.comple\n"
    "from conftran ctr\n"
    "left join itens it on it.codite = ctr.codite\n"
    "left join mercad me on me.codmer = it.codmer\n"
    "where ctr.nr_romaneio = :romaneio\n"
    "order by it.codbar\n";

// The counts of a packing list: the grid's select (its text fixed) with its value.
TSql ContagensDoRomaneio(int romaneio) {
  // The only parameter is the packing list number; the grid binds it through Liga and the report
  // through TConsulta.
  return TSql{QString::fromLatin1(kSelectContagens)}.Param("romaneio", romaneio);
}

}  // namespace

std::vector<TLinhaConferencia> ConsultaConferenciaRomaneio(TIBDatabase* banco, int romaneio) {
  TConsulta q(banco, ContagensDoRomaneio(romaneio));
  // Column positions are looked up once by name, before the loop, and used for every row.
  const int codbar = q.Coluna("CODBAR"), qtde = q.Coluna("QTDE"), descri = q.Coluna("DESCRI"), comple = q.Coluna("COMPLE"),
            tam = q.Coluna("TAM");
  // The texts as stored (a description keeps its blanks).
  const auto texto = [&q](int c) { return q.Sql()->Fields(c)->AsString(); };
  std::vector<TLinhaConferencia> linhas;
  for (q.Abre(); !q.Fim(); q.Proxima())
    linhas.push_back({texto(codbar), q.Quantidade(qtde), texto(descri), texto(comple), q.Texto(tam).trimmed()});
  return linhas;
}

void EscreveConferenciaRomaneio(TRelatorioHtml& r, const TCabecalhoConferencia& c,
                                const std::vector<TLinhaConferencia>& linhas) {
  // Without FormBib the title row holds an empty store name.
  const QString nomfan = FormBib ? FormBib->Nomfan : QString();
  r.InicioSimples();
  r.AbreTitulos();
  // The store name passes through TextoHtml before the bold tags are added, and the THtml cell
  // carries that markup into the title.
  r.LinhaNaCor(QStringLiteral("C0E0C0"), {THtml{QStringLiteral("<b>") + TextoHtml(nomfan) + QStringLiteral("</b>")}});
  r.LinhaNaCor(QString(), {TCelula::Negrito(QStringLiteral("Conferência do Romaneio de Transferência Nr ") + QString::number(c.Romaneio))});
  r.FechaTabela();
  r.AbreTitulos(QStringLiteral("class=p10c"));
  r.LinhaNaCor(QString(), {QStringLiteral("Filial de Recebimento:"), TCelula(c.Filial, QStringLiteral("width=70%"))});
  r.LinhaNaCor(QString(), {QStringLiteral("Digitado por:"), c.Usuario});
  r.FechaTabela();
  const QString p3c = QStringLiteral("p3c");
  TTabela tabela;
  tabela.Atributos = QStringLiteral("class=p10c");
  tabela.Colunas = {{QStringLiteral("Código de Barras"), p3c},
                    {QStringLiteral("Quantidade"), p3c},
                    {QStringLiteral("Descrição"), p3c},
                    {QStringLiteral("Complemento"), p3c},
                    {QStringLiteral("Tamanho"), p3c}};
  tabela.CorCabecalho = QStringLiteral("E0F0C0");
  tabela.Zebrada = true;
  r.AbreTabela(tabela);
  for (const TLinhaConferencia& l : linhas)
    r.Linha({l.CodBar, FormataQuantidadeOuVazio(l.Qtde), l.Descri, l.Comple, l.Tam});
  r.FechaTabela();
  r.Fim();
}

TFormConferTransfer::TFormConferTransfer(TComponent* Owner) : TFormMovimItem(Owner) {
  Name = QStringLiteral("FormConferTransfer");
  SetText(QStringLiteral("Conferência de Transferências"));
  SetClientHeight(640);  // every step with several counts still in view
  // Barcode search here uses barcodes only, which is why the search button's text drops "GTIN".
  AceitaGtin = false;
  Postagem = TPostagemEstoque::RecebimentoTransferencia;
  // This class declares its own BitBtn1 for "OK", hiding the base one, so the base barcode search
  // button is reached by qualifying it and renamed BitBtn2.
  BitBtn2 = TFormMovimItem::BitBtn1;
  BitBtn2->Name = QStringLiteral("BitBtn2");
  BitBtn2->SetText(QStringLiteral("Pesquisar pelo Código de Barras"));
  BitBtnConfirmaSaida = BitBtnConfirma;
  BitBtnConfirmaSaida->Name = QStringLiteral("BitBtnConfirmaSaida");
  BitBtnConfirmaSaida->SetText(QStringLiteral("ARQUIVAR LANÇAMENTO"));
  CampoItem(QStringLiteral("Quantidade:"), EditQtde);

  PanelTipo = CriaPainel(this, QStringLiteral("PanelTipo"));
  // The edit is 15 wide and takes at most 14 characters.
  EditNrRomaneio = CriaEdit(this, QStringLiteral("EditNrRomaneio"), {.Largura = 15, .Maximo = 14});
  BitBtn1 = CriaBitBtn(this, QStringLiteral("BitBtn1"), QStringLiteral("OK"));
  LayoutCampos numero(this);
  numero.Linha(QStringLiteral("LabelNrRomaneio"), QStringLiteral("Nr. Romaneio:"), {EditNrRomaneio, BitBtn1});
  PanelTipo->setLayout(numero.Layout());
  // Inserted at index 0, the number panel sits above everything the base form lays out.
  Principal()->insertWidget(0, PanelTipo);

  IBDataSet1 = new TIBDataSet(this);
  IBDataSet1->Name = QStringLiteral("IBDataSet1");
  // The dataset is bound to the shared database and transaction only when DataModule1 exists.
  if (DataModule1) {
    IBDataSet1->SetDatabase(DataModule1->IBDatabase1);
    IBDataSet1->SetTransaction(DataModule1->IBTransaction1);
  }
  IBDataSet1->SelectSQL()->SetText(QString::fromLatin1(kSelectContagens));
  DataSource1 = CriaFonte(this, QStringLiteral("DataSource1"), IBDataSet1);
  // Only barcode and quantity are shown, but the rows keep NR_ROMANEIO and CODITE, which the
  // delete button reads from the current row.
  DBGrid1 = CriaGradeDB(this, QStringLiteral("DBGrid1"), DataSource1, {{"CODBAR", "Cód.Barras", 110}, {"QTDE", "Qtde", 70}},
                        kGradeFixa);
  BitBtnConfTransf = CriaBitBtn(this, QStringLiteral("BitBtnConfTransf"), QStringLiteral("FINALIZAR CONFERÊNCIA"));
  BitBtnCancLancto =
      CriaBitBtn(this, QStringLiteral("BitBtnCancLancto"), QStringLiteral("Eliminar Lançamento Selecionado"));
  auto* botoes = new QVBoxLayout;
  botoes->addWidget(BitBtnConfTransf);
  botoes->addWidget(BitBtnCancLancto);
  botoes->addStretch();
  auto* lancamentos = new QHBoxLayout;
  lancamentos->addWidget(DBGrid1, 1);
  lancamentos->addLayout(botoes);
  Principal()->addLayout(lancamentos, 1);

  // When TeclaEnterOuDigito accepts the key, the typed number is looked up as if "OK" were
  // pressed.
  EditNrRomaneio->OnKeyPress = [this](TObject*, QChar& Key) {
    if (TeclaEnterOuDigito(Key)) BitBtn1Click(BitBtn1);
  };
  BitBtn1->OnClick = [this](TObject* Sender) { BitBtn1Click(Sender); };
  BitBtnConfirmaSaida->OnClick = [this](TObject* Sender) { BitBtnConfirmaSaidaClick(Sender); };
  BitBtnCancLancto->OnClick = [this](TObject* Sender) { BitBtnCancLanctoClick(Sender); };
  BitBtnConfTransf->OnClick = [this](TObject* Sender) { BitBtnConfTransfClick(Sender); };
}

void TFormConferTransfer::FormCreate(TObject* Sender) {
  TFormMovimItem::FormCreate(Sender);
  // The count is the session's branch's: the base's branch header stays hidden.
  PanelPesq->SetVisible(false);
  PanelCodBar->SetVisible(false);
  PanelMarca->SetVisible(false);
  // With Altqtdtra "1" every count is one piece and the quantity cannot be edited.
  if (FormBib && FormBib->Altqtdtra == QLatin1String("1")) {
    EditQtde->SetValue(1);
    EditQtde->SetEnabled(false);
  }
  SetActiveControl(EditNrRomaneio);
}

// The branch text is trimmed and read as a number; without FormBib, or with text that is not a
// number, QString::toInt gives 0.
int TFormConferTransfer::filialSessao() const { return FormBib ? FormBib->Filial.trimmed().toInt() : 0; }

// Clearing Romaneio makes archiving return at once and printing ask for a number until a list is
// found again.
void TFormConferTransfer::fechaRomaneio() {
  Romaneio = 0;
  IBDataSet1->Close();
  PanelCodBar->SetVisible(false);
  PanelMarca->SetVisible(false);
  PanelCompTam->SetVisible(false);
}

void TFormConferTransfer::abreContagens(int codite) {
  IBDataSet1->Close();
  // The parameter is bound again on each reopening, so the grid always shows the list in Romaneio.
  ContagensDoRomaneio(Romaneio).Liga(IBDataSet1->Params());
  IBDataSet1->Open();
  // After a count the cursor is moved to the item just stored; with codite 0 it stays on the first
  // row.
  if (codite) IBDataSet1->Locate(QStringLiteral("CODITE"), codite);
}

void TFormConferTransfer::BitBtn1Click(TObject*) {
  if (EditNrRomaneio->Text().trimmed().isEmpty()) {
    Mensagem(QStringLiteral("Informe o Nr do Romaneio de Envio!"), 48);
    EditNrRomaneio->SetFocus();
    return;
  }
  // The previous list is closed before the lookup, so a refused number leaves no list open and the
  // item panels hidden.
  fechaRomaneio();
  const auto numero = NumeroRomaneio(EditNrRomaneio->Text());
  const TRomaneioConferencia situacao =
      numero ? ProcuraRomaneioConferencia(IBSQLPesq, *numero, filialSessao()) : TRomaneioConferencia::NaoEncontrado;
  if (situacao != TRomaneioConferencia::Encontrado) {
    Mensagem(situacao == TRomaneioConferencia::OutraFilial ? QStringLiteral("Romaneio não é para esta filial!")
                                                           : QStringLiteral("Romaneio Não Encontrado!"),
             48);
    EditNrRomaneio->SetFocus();
    return;
  }
  Romaneio = *numero;
  abreContagens();
  PanelCodBar->SetVisible(true);
  PanelMarca->SetVisible(true);
  EditCodBar->SetFocus();
}

void TFormConferTransfer::BitBtn2Click(TObject* Sender) { TFormMovimItem::BitBtn1Click(Sender); }

// After a scan with the quantity fixed at 1 the focus goes straight to archiving; otherwise 1 is
// proposed in the quantity edit to be changed.
void TFormConferTransfer::MercadoriaEncontrada(bool porCodigoBarras) {
  if (!porCodigoBarras) {
    ComboComple->SetFocus();
  } else if (FormBib && FormBib->Altqtdtra == QLatin1String("1")) {
    BitBtnConfirmaSaida->SetFocus();
  } else {
    EditQtde->SetValue(1);
    EditQtde->SetFocus();
  }
}

void TFormConferTransfer::BitBtnConfirmaSaidaClick(TObject*) {
  // Without an open list the click is ignored without a message.
  if (!Romaneio || !ConfereQuantidadeLinha(EditQtde, Postagem)) return;
  const TItemMercadoria* item = ItemDaLinha(Itens, ComboComple, EditTam, EditCodBar);
  if (!item) return;
  const TContagemRomaneio c{Romaneio, item->CodIte, filialSessao(), EditQtde->ValorExato().ToDouble(), FormBib->DataSistema, FormBib->Sigla};
  // Focus returns to the barcode before storing, so it is there whatever the outcome.
  EditCodBar->SetFocus();
  std::optional<TContagemAlheia> alheia;
  // If storing fails the grid is not reloaded.
  if (!ExecutaBotao(nullptr, [&] { alheia = ArquivaContagem(IBSQLTrab, c); })) return;
  // alheia describes a count of the same item stored with another branch, date or user; the
  // message shows it beside the current one.
  if (alheia)
    Mensagem(QStringLiteral("Já existe recebimento com outra filial/data/usuário!\n\nFilial: ") + alheia->Filial +
                 QStringLiteral("\nData: ") + alheia->Data + QStringLiteral("\nUsuário: ") + alheia->Usuario +
                 QStringLiteral("\n\nRecebimento Atual:\n\nFilial: ") + QString::number(c.Filial) +
                 QStringLiteral("\nData: ") + c.Data + QStringLiteral("\nUsuário: ") + c.Usuario,
             48);
  // The grid is reloaded even after the warning, positioned on the item just counted.
  ExecutaBotao(nullptr, [&] { abreContagens(c.CodIte); });
}

void TFormConferTransfer::BitBtnCancLanctoClick(TObject*) {
  if (!IBDataSet1->Active() || IBDataSet1->IsEmpty()) {
    Mensagem(QStringLiteral("Nenhum lançamento a excluir!"), 48);
    return;
  }
  ExecutaBotao(nullptr, [&] {
    // The key comes from the row under the grid cursor, and the grid is reloaded in the same
    // ExecutaBotao call, so the deleted row disappears at once.
    ExcluiContagem(IBSQLTrab, IBDataSet1->FieldByName(QStringLiteral("NR_ROMANEIO"))->AsInteger(),
                   IBDataSet1->FieldByName(QStringLiteral("CODITE"))->AsInteger());
    abreContagens();
  });
}

void TFormConferTransfer::BitBtnConfTransfClick(TObject*) { ImprimeConferenciaRomaneio(); }

void TFormConferTransfer::ImprimeConferenciaRomaneio() {
  if (!Romaneio) {
    Mensagem(QStringLiteral("Informe o Nr do Romaneio de Envio!"), 48);
    EditNrRomaneio->SetFocus();
    return;
  }
  const TCabecalhoConferencia c{Romaneio, FormBib->Filial, FormBib->Sigla};
  // The report reads its rows through DataModule1's database, independently of the grid's dataset.
  ExecutaRelatorio(
      BitBtnConfTransf, QStringLiteral("ConferenciaDeRomaneio"),
      [&](TRelatorioHtml& r) {
        EscreveConferenciaRomaneio(r, c, ConsultaConferenciaRomaneio(DataModule1->IBDatabase1, Romaneio));
      },
      this);
  // Reloaded after printing, so the grid shows any counts stored elsewhere in the meantime.
  abreContagens();
}
