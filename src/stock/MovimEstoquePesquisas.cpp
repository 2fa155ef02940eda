// The receiving form's quick ways to its goods and fields: the pickers, the
// barcode/GTIN and sale-price searches, the goods register and the margin
// display.
#include "catalogue/UnitMercadorias.h"
#include "ibx/IBX.h"
#include "jvcl/JvBaseEdits.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvMaskEdit.h"
#include "shared/UnitBibHelpers.h"
#include "shell/UnitBib.h"
#include "shell/UnitDataModule1.h"
#include "stock/FormMovimItem.h"
#include "stock/MovimEstoqueDados.h"
#include "stock/UnitMovimEstoque.h"
#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

// Each handler below forwards to the member of the same name, so those members can also be called
// directly, as EditPesqCodBarKeyDown does with the search button's click.
void TFormMovimEstoque::ligaPesquisas() {
  // Clicking into these selects their whole text.
  for (TCustomEdit* e : std::initializer_list<TCustomEdit*>{
           EditRefer, EditMarca, EditGrEst, EditTabTam, EditColecao, EditFornec, EditPreCus, EditPreVen, EditMargem,
           EditFilDes, EditUsaEti, EditCodTri, EditUnid})
    e->OnClick = [e](TObject*) { e->SelectAll(); };
  // ComboComple is not a TCustomEdit, so it gets its own select-all handler outside the loop.
  ComboComple->OnClick = [this](TObject*) { ComboComple->SelectAll(); };
  // Leaving a name list keeps its pair in step as choosing in it does.
  for (TJvDBSearchComboBox* c : {ComboMarca, ComboGrEst, ComboTabTam, ComboColecao, ComboFornec}) c->OnExit = c->OnSelect;

  EditPreVen->OnExit = [this](TObject* Sender) { EditPreVenExit(Sender); };
  BitBtnPesqCodBar->OnClick = [this](TObject* Sender) { BitBtnPesqCodBarClick(Sender); };
  // The barcode edit takes three handlers: KeyPress drops non-digit keys, KeyDown runs the search
  // on Enter, and Exit rewrites the text through NormalizaCodigoBarras.
  EditPesqCodBar->OnKeyDown = [this](TObject* Sender, WORD& Key, TShiftState Shift) {
    EditPesqCodBarKeyDown(Sender, Key, Shift);
  };
  EditPesqCodBar->OnKeyPress = [this](TObject* Sender, QChar& Key) { EditPesqCodBarKeyPress(Sender, Key); };
  EditPesqCodBar->OnExit = [this](TObject* Sender) { EditPesqCodBarExit(Sender); };
  BitBtnPesqPreVen->OnClick = [this](TObject* Sender) { BitBtnPesqPreVenClick(Sender); };
  BitBtnMercadoria->OnClick = [this](TObject* Sender) { BitBtnMercadoriaClick(Sender); };
}

void TFormMovimEstoque::EditPreVenExit(TObject*) {
  // The margin is recomputed from cost and sale price whenever the sale price is left; when
  // MargemDosPrecos gives no value, EditMargem2 keeps what it last showed.
  if (const auto margem = MargemDosPrecos(EditPreCus->Value(), EditPreVen->Value())) EditMargem2->SetValue(*margem);
}

// ---------------------------------------------------------------------------
// Barcode or GTIN

void TFormMovimEstoque::EditPesqCodBarKeyPress(TObject*, QChar& Key) { TeclaSoDigito(Key); }

void TFormMovimEstoque::EditPesqCodBarKeyDown(TObject*, WORD& Key, TShiftState) {
  if (Key != VK_RETURN) return;
  // Zeroing Key marks the Enter as handled before the search runs.
  Key = 0;
  BitBtnPesqCodBarClick(BitBtnPesqCodBar);
}

void TFormMovimEstoque::EditPesqCodBarExit(TObject*) {
  EditPesqCodBar->SetText(NormalizaCodigoBarras(EditPesqCodBar->Text()));
}

void TFormMovimEstoque::BitBtnPesqCodBarClick(TObject*) {
  const QString codigo = EditPesqCodBar->Text();
  // Blank or all-space text does nothing.
  if (codigo.trimmed().isEmpty()) return;
  // The text is compared as the barcode (a number) and as the GTIN (a text).
  bool numero = false;
  // For text that is not a whole number, e.g. "78A9", toLongLong leaves numero false and -1 is
  // bound for codbar instead of the 0 it returns; the GTIN is bound exactly as typed, untrimmed.
  const qint64 codbar = codigo.trimmed().toLongLong(&numero);
  // IBQueryTrab is a shared work query: it is closed and its SQL replaced before each use, and
  // closed again once its values are read.
  IBQueryTrab->Close();
  IBQueryTrab->SQL()->Clear();
  IBQueryTrab->SQL()->Add(QStringLiteral("select it.codbar, it.gtin, me.refer, me.marca\n"
                                         "from itens it\n"
                                         "left join mercad me on me.codmer = it.codmer\n"
                                         "where it.codbar = :codbar\n"
                                         "or it.gtin = :gtin\n"));
  IBQueryTrab->ParamByName(QStringLiteral("codbar"))->SetAsInt64(numero ? codbar : -1);
  IBQueryTrab->ParamByName(QStringLiteral("gtin"))->SetAsString(codigo);
  IBQueryTrab->Open();
  if (IBQueryTrab->IsEmpty()) {
    IBQueryTrab->Close();
    Mensagem(QStringLiteral("Código de Barras Não Encontrado!"), 64);
    return;
  }
  // Only the first returned row is read; when several items match, the others are ignored.
  const QString marca = IBQueryTrab->FieldByName(QStringLiteral("MARCA"))->AsString().trimmed();
  const QString refer = IBQueryTrab->FieldByName(QStringLiteral("REFER"))->AsString();
  IBQueryTrab->Close();
  // The found brand is trimmed but the typed one is not, so an EditMarca with trailing spaces
  // counts as different; an empty EditMarca is filled without asking, and a filled one only after
  // a yes.
  if (marca != EditMarca->Text()) {
    if (!EditMarca->Text().trimmed().isEmpty() &&
        Mensagem(QStringLiteral("Mercadoria de outra marca, OK?"), 36) != IDYES)
      return;
    EditMarca->SetText(marca);
  }
  EditRefer->SetText(refer);
  // With brand and reference set, the search continues as if Pesquisar had been clicked.
  BitBtnPesqOKClick(BitBtnPesqOK);
}

// The brand handed over from an NF-e line: that of the goods already holding
// the line's GTIN (as barcode or GTIN), when they are of one brand only.
void TFormMovimEstoque::marcaDoGtin(const QString& gtin) {
  // In both failure cases EditMarca keeps its text and only a message is shown.
  const QStringList marcas = MarcasDoGtin(IBQueryTrab->Database(), gtin);
  if (marcas.isEmpty()) {
    Mensagem(QStringLiteral("Nenhuma mercadoria com o GTIN %1: a Marca não foi importada!").arg(gtin), MB_ICONEXCLAMATION);
    return;
  }
  if (marcas.size() > 1) {
    Mensagem(QStringLiteral("Mercadorias de mais de uma marca com o GTIN %1: a Marca não foi importada!").arg(gtin),
             MB_ICONEXCLAMATION);
    return;
  }
  EditMarca->SetText(marcas.first());
}

// ---------------------------------------------------------------------------
// Sale price

void TFormMovimEstoque::BitBtnPesqPreVenClick(TObject*) {
  const double preco = EditPesqPreVen->Value();
  if (preco == 0) return;
  // The query from preparaPesquisa is read only when escolheNaPesquisa returns true, on the row it
  // is left on, and is closed once brand and reference are copied.
  TIBQuery* q = preparaPesquisa({QStringLiteral(" where preven = :preven")});
  q->ParamByName(QStringLiteral("preven"))->SetAsFloat(Arredonda(preco, -2));
  if (!escolheNaPesquisa()) return;
  EditMarca->SetText(q->FieldByName(QStringLiteral("MARCA"))->AsString().trimmed());
  EditRefer->SetText(q->FieldByName(QStringLiteral("REFER"))->AsString());
  q->Close();
  BitBtnPesqOKClick(BitBtnPesqOK);
}

// ---------------------------------------------------------------------------
// The goods register, already on the goods being received

void TFormMovimEstoque::BitBtnMercadoriaClick(TObject*) {
  // The register form is owned by Application and shown modeless, offset 10 pixels from this
  // window; its search runs with this form's brand and reference before it is shown, even when
  // they are empty.
  TFormMercadorias* f = NewForm<TFormMercadorias>(Application);
  f->EditMarcaPesq->SetText(EditMarca->Text());
  f->EditReferPesq->SetText(EditRefer->Text());
  f->BitBtnPesquisa->Click();
  f->SetLeft(Left() + 10);
  f->SetTop(Top() + 10);
  f->Show();
}
