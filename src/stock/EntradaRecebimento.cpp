/*
 * Runs the colour-and-branch and quantity steps of a merchandise receipt. The constructor builds a
 * panel for colour, hidden size and destination branch, plus a quantities panel hosting a
 * TGradeRecebimento that reads through IBQueryCBs. Abre loads the merchandise's colours and shows
 * the first panel. ConfirmaCorFilial passes code, sizes, colour and branch to the grid and reveals
 * the quantities. ConfirmaMovimento gathers the receipt from the search, merchandise and invoice
 * parts and hands it to ConfirmaEntrada, with callbacks for refocusing a refused field, adding to
 * packing lists, reloading colours and finishing.
 */
#include "stock/EntradaRecebimento.h"
#include "frames/LayoutCampos.h"
#include "ibx/IBX.h"
#include "jvcl/JvBaseEdits.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "shell/UnitDataModule1.h"
#include "stock/GradeRecebimento.h"
#include "stock/LancamentoRecebimento.h"
#include "stock/MovimEstoqueDados.h"
#include "stock/MercadoriaRecebimento.h"
#include "stock/NotaRecebimento.h"
#include "stock/PecasMovim.h"
#include "stock/PesquisaRecebimento.h"
#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include <QGridLayout>
#include <QVBoxLayout>

TEntradaRecebimento::TEntradaRecebimento(TComponent* dono, const TPesquisaRecebimento& pesquisa,
                                         const TMercadoriaRecebimento& mercadoria, TNotaRecebimento& nota,
                                         TIBSQL* trab)
    : pesquisa_(pesquisa), mercadoria_(mercadoria), nota_(nota), trab_(trab) {
  PanelCompFil = CriaPainel(dono, QStringLiteral("PanelCompFil"));
  ComboComple = CriaLista(dono, QStringLiteral("ComboComple"), {}, -1,
                          {.Editavel = true, .Maximo = 20, .Maiusculas = true, .Largura = 22});
  EditFilDes = CriaEdit(dono, QStringLiteral("EditFilDes"), {.Largura = 4, .Maximo = 3, .Maiusculas = true});
  BitBtnItemOK = CriaBitBtn(dono, QStringLiteral("BitBtnItemOK"), QStringLiteral("OK"));
  LabelTam = CriaLabel(dono, QStringLiteral("LabelTam"), QStringLiteral("Tamanho:"));
  ComboTam = CriaLista(dono, QStringLiteral("ComboTam"), {}, -1, {.Editavel = true});
  // The size label and list start hidden, and Abre hides them again each time it opens.
  LabelTam->SetVisible(false);
  ComboTam->SetVisible(false);
  LayoutCampos campos(dono);
  campos.Linha(QStringLiteral("Complemento/Cor:"), {ComboComple, LabelTam, ComboTam})
      .Linha(QStringLiteral("Filial de Destino:"), {EditFilDes, BitBtnItemOK});
  PanelCompFil->setLayout(campos.Layout());

  PanelQtdes = CriaPainel(dono, QStringLiteral("PanelQtdes"));
  auto* layout = new QVBoxLayout(PanelQtdes);
  layout->setContentsMargins(0, 0, 0, 0);
  // IBQueryCBs runs on the data module's transaction, or on none when there is no data module.
  IBQueryCBs = CriaSQLTrab(dono, DataModule1 ? DataModule1->IBTransaction1 : nullptr);
  IBQueryCBs->Name = QStringLiteral("IBQueryCBs");
  Grade = std::make_unique<TGradeRecebimento>(dono, PanelQtdes, IBQueryCBs);

  // Clicking into these selects their whole text.
  ComboComple->OnClick = [this](TObject*) { ComboComple->SelectAll(); };
  EditFilDes->OnClick = [this](TObject*) { EditFilDes->SelectAll(); };
  // Leaving the branch field checks the typed branch, passing the two buttons that ConferemFilial
  // lists.
  EditFilDes->OnExit = [this](TObject*) { ConfereFilialDigitada(EditFilDes, IBQueryCBs, ConferemFilial()); };
  BitBtnItemOK->OnClick = [this](TObject*) { ConfirmaCorFilial(); };
  Grade->BitBtnConfirmaMovimento->OnClick = [this](TObject*) { ConfirmaMovimento(); };
}

TEntradaRecebimento::~TEntradaRecebimento() = default;

QList<QWidget*> TEntradaRecebimento::ConferemFilial() const { return {BitBtnItemOK, Grade->BitBtnConfirmaMovimento}; }

// The packing-list options read here are what OfereceRomaneios later passes on.
void TEntradaRecebimento::Inicia() { OpcoesRomaneio = LeOpcoesRomaneio(); }

void TEntradaRecebimento::carregaComplementos() {
  Grade->SetCodMer(mercadoria_.CodMer);
  MostraComplementos(ComboComple, Grade->CarregaComplementos());
}

void TEntradaRecebimento::Abre() {
  carregaComplementos();
  // The parameter "SIM" leaves the branch empty to be typed. Any other value fills in the
  // station's own branch.
  EditFilDes->SetText(LeParametro(QStringLiteral("ENTRADA POR GRADE - LIMPA FILIAL")) == QLatin1String("SIM")
                          ? QString()
                          : FormBib->Filial);
  LabelTam->SetVisible(false);
  ComboTam->SetVisible(false);
  PanelCompFil->SetVisible(true);
  ComboComple->SetFocus();
}

void TEntradaRecebimento::ConfirmaCorFilial() {
  Grade->SetCodMer(mercadoria_.CodMer);
  // The size table is taken from EditTabTam, where text that is not a number becomes table 0.
  Grade->SetTamanhos(TamanhosDaTabela(IBQueryCBs, mercadoria_.EditTabTam->Text().trimmed().toInt()));
  Grade->SetComplemento(ComboComple->Text());
  Grade->SetFilialDestino(EditFilDes->Text());
  // When the grid refuses, focus returns to the colour and the quantities panel is not shown.
  if (!Grade->ConfirmaCorFilial()) {
    ComboComple->SetFocus();
    return;
  }
  PanelQtdes->SetVisible(true);
  Grade->EditQtde[0]->SetFocus();
}

// ---------------------------------------------------------------------------
// Posting

void TEntradaRecebimento::ConfirmaMovimento() {
  // A parameter counts as set only when it is exactly "SIM".
  const auto sim = [](const char* chave) { return LeParametro(QString::fromLatin1(chave)) == QLatin1String("SIM"); };
  TRecebimento r;
  r.CodMer = mercadoria_.CodMer;
  r.Comple = ComboComple->Text();
  r.FilDes = EditFilDes->Text();
  r.PreCus = PrecoEmCentavos(mercadoria_.EditPreCus->AsCurrency());
  r.NfeNr = nota_.EditNfeNr->Text();
  r.NfeData = nota_.EditNfeData->Text();
  r.NfeFilial = nota_.EditNfeFilial->Text();
  r.Fornec = nota_.EditFornec->Text();
  r.Usuario = FormBib->Sigla;
  r.Data = FormBib->DataSistema;
  r.CalculaCustoMedio = sim("CALCULA CUSTO MEDIO");
  r.TipMov = pesquisa_.TipoMovimento();
  TPassosEntrada passos;
  passos.NfObrigatoria = sim("NR DA NF RECEBIMENTO OBRIG.");
  passos.DataObrigatoria = sim("DATA DA NF RECEBIMENTO OBRIG.");
  // Any field not named in the tests, including the invoice date, sends focus to the invoice date
  // edit.
  passos.FocaRecusa = [this](TCampoRecebimento campo) {
    if (campo == TCampoRecebimento::Filial)
      EditFilDes->SetFocus();
    else if (campo == TCampoRecebimento::Custo)
      mercadoria_.EditPreCus->SetFocus();
    else if (campo == TCampoRecebimento::NrNf)
      nota_.EditNfeNr->SetFocus();
    else if (campo == TCampoRecebimento::FilialNf)
      nota_.EditNfeFilial->SetFocus();
    else
      nota_.EditNfeData->SetFocus();
  };
  passos.IncluiRomaneio = [this](const QList<TLinhaRecebida>& linhas) { incluiRomaneio(linhas); };
  passos.RecarregaCores = [this](const QStringList& cores) { MostraComplementos(ComboComple, cores); };
  // The owner's Finaliza may be unset, so it is called only when assigned.
  passos.Finaliza = [this] {
    if (Finaliza) Finaliza();
  };
  ConfirmaEntrada(*Grade, trab_, r, passos);
}

// The posted lines, with the stock and barcodes as they stand after the
// receipt, join the destination branch's packing list.
void TEntradaRecebimento::incluiRomaneio(const QList<TLinhaRecebida>& linhas) {
  // One description, made from the merchandise and search fields, is shared by every line.
  const QString descricao = DescricaoRomaneio({mercadoria_.EditDescri->Text(), pesquisa_.ComboMarca->Text(),
                                               pesquisa_.EditMarca->Text(), pesquisa_.EditRefer->Text()});
  std::vector<TItemRomaneio> itens;
  for (const TLinhaRecebida& l : linhas)
    itens.push_back({l.CodBar, l.Gtin, descricao, ComboComple->Text(), l.Tam, l.Qtde, l.Saldo.ToDouble(),
                     mercadoria_.EditPreCus->Value(), mercadoria_.EditPreVen->Value()});
  // A branch text that FilialManual cannot read is filed under branch 0.
  Romaneios.Inclui(FilialManual(EditFilDes->Text()).value_or(0), itens);
}

// Asks whether to print the packing lists gathered by incluiRomaneio, using the options read by
// Inicia.
void TEntradaRecebimento::OfereceRomaneios(TObject* janela, const QString& observacoes) const {
  PerguntaImprimirRomaneios(janela, Romaneios, OpcoesRomaneio, observacoes);
}
