#include "stock/UnitMovimEstoque.h"
#include "frames/LayoutCampos.h"
#include "frames/ParPesquisa.h"
#include "ibx/IBX.h"
#include "jvcl/JvBaseEdits.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvMaskEdit.h"
#include "jvcl/JvToolEdit.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "shell/UnitDataModule1.h"
#include "shell/UnitPesqMercad.h"
#include "stock/FormMovimItem.h"
#include "stock/GradeRecebimento.h"
#include "stock/MovimEstoqueDados.h"
#include "stock/RepasseNFe.h"
#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>
#include "shared/FiltrosRelatorio.h"

namespace {

QString Texto(TIBQuery* q, const QString& campo) {
  TField* f = q->FieldByName(campo);
  return f->IsNull() ? QString() : f->AsString().trimmed();
}

}  // namespace

void TFormMovimEstoque::FormCreate(TObject* Sender) {
  FormBaseCreate(Sender);
  OpcoesRomaneio = LeOpcoesRomaneio();
  PanelDados->SetVisible(false);
  PanelCompFil->SetVisible(false);
  BitBtnMercadoria->SetVisible(false);
  PanelQtdes->SetVisible(false);
  LabelOperMercad->SetText(QString());
  EditMarca->SetText(QString());
  ComboMarca->SetItemIndex(-1);
  EditFornec->SetText(QString());
  ComboFornec->SetItemIndex(-1);
  EditUnid->SetText(QStringLiteral("PC"));
  EditCodTri->SetText(QStringLiteral("17"));
  EditCest->SetText(QStringLiteral("00.000.00"));
  EditCodNcm->SetText(QStringLiteral("00000000"));
  EditUsaEti->SetText(QStringLiteral("S"));
  ComboTipMov->Items()->Clear();
  ComboTipMov->Items()->Add(QStringLiteral("Recebimento de Mercadorias"));
  ComboTipMov->Items()->Add(QStringLiteral("Outras Entradas"));
  ComboTipMov->SetItemIndex(0);
  SetActiveControl(EditMarca);
}

void TFormMovimEstoque::FormKeyDown(TObject*, WORD& Key, TShiftState) {
  if (Key == VK_ESCAPE && Mensagem(QStringLiteral("Deseja fechar a janela?"), 36) == IDYES) Close();
}

int TFormMovimEstoque::TipoMovimento() const { return ComboTipMov->ItemIndex() == 1 ? 19 : 11; }

// ---------------------------------------------------------------------------
// Panels: entering an earlier step hides the later ones.

void TFormMovimEstoque::PanelPesqEnter(TObject*) {
  PanelDados->SetVisible(false);
  PanelCompFil->SetVisible(false);
  BitBtnMercadoria->SetVisible(false);
  PanelQtdes->SetVisible(false);
}

void TFormMovimEstoque::PanelDadosEnter(TObject*) {
  PanelCompFil->SetVisible(false);
  BitBtnMercadoria->SetVisible(false);
  PanelQtdes->SetVisible(false);
}

void TFormMovimEstoque::PanelCompFilEnter(TObject*) { PanelQtdes->SetVisible(false); }

// ---------------------------------------------------------------------------
// Brand and reference

QString TFormMovimEstoque::nomeMarca() const {
  if (!IBQueryMarcas->Active() || IBQueryMarcas->IsEmpty()) return {};
  return IBQueryMarcas->FieldByName(QStringLiteral("DESCRI"))->AsString().trimmed();
}

bool TFormMovimEstoque::abreMercadoria() {
  IBQueryMercad->Close();
  IBQueryMercad->ParamByName(QStringLiteral("refer"))->SetAsString(EditRefer->Text());
  IBQueryMercad->ParamByName(QStringLiteral("marca"))->SetAsInteger(EditMarca->Text().trimmed().toInt());
  IBQueryMercad->Open();
  return !IBQueryMercad->IsEmpty();
}

void TFormMovimEstoque::BitBtnPesqOKClick(TObject*) {
  bool marcaNumero = false;
  EditMarca->Text().trimmed().toInt(&marcaNumero);
  if (!marcaNumero || EditRefer->Text().trimmed().isEmpty()) {
    Mensagem(QStringLiteral("Por favor informe Marca e Referência"), 48);
    EditMarca->SetFocus();
    return;
  }
  if (EditRefer->Text().startsWith(QLatin1Char(' '))) {
    Mensagem(QStringLiteral("A referência não pode começar por espaço"), 48);
    EditRefer->SetFocus();
    return;
  }
  if (abreMercadoria()) {
    mostraMercadoriaEncontrada();
    return;
  }
  if (Mensagem(QStringLiteral("Marca/Referência Não Encontrada!\nDeseja Cadastrar Esta Mercadoria?"), 36) == IDYES) {
    preparaNovaMercadoria();
  } else {
    PanelDados->SetVisible(false);
    EditMarca->SetFocus();
  }
}

void TFormMovimEstoque::mostraMercadoriaEncontrada() {
  PanelDados->SetVisible(true);
  NovaMercadoria = false;
  CodMer = IBQueryMercad->FieldByName(QStringLiteral("CODMER"))->AsInteger();
  LabelOperMercad->SetText(QString());
  LabelOperMercad->Font()->SetColor(clNavy);
  EditDescri->SetText(Texto(IBQueryMercad, QStringLiteral("DESCRI")));
  EditGrEst->SetText(Texto(IBQueryMercad, QStringLiteral("GRUPO")));
  EditTabTam->SetText(Texto(IBQueryMercad, QStringLiteral("TABTAM")));
  EditColecao->SetText(Texto(IBQueryMercad, QStringLiteral("COLECAO")));
  EditUnid->SetText(Texto(IBQueryMercad, QStringLiteral("UNID")));
  EditCodTri->SetText(Texto(IBQueryMercad, QStringLiteral("CODTRI")));
  EditCest->SetText(Texto(IBQueryMercad, QStringLiteral("CEST")));
  EditCodNcm->SetText(Texto(IBQueryMercad, QStringLiteral("CODNCM")));
  EditUsaEti->SetText(Texto(IBQueryMercad, QStringLiteral("USAETI")));
  const double custo = IBQueryMercad->FieldByName(QStringLiteral("PRECUS"))->AsFloat();
  const double venda = IBQueryMercad->FieldByName(QStringLiteral("PREVEN"))->AsFloat();
  EditPreCus->SetValue(custo);
  EditPreVen->SetValue(venda);
  EditPreCusAnt->SetValue(custo);
  EditPreVenAnt->SetValue(venda);
  if (const auto margem = MargemDosPrecos(custo, venda)) EditMargemAnt->SetValue(*margem);
  MostraUltimosRecebimentos();
  EditPreCus->SetFocus();
}

void TFormMovimEstoque::preparaNovaMercadoria() {
  PanelDados->SetVisible(true);
  NovaMercadoria = true;
  CodMer = 0;
  LabelOperMercad->SetText(QStringLiteral("Nova Mercadoria"));
  LabelOperMercad->Font()->SetColor(clMaroon);
  for (TJvCalcEdit* e : {EditPreCus, EditPreVen, EditPreCusAnt, EditPreVenAnt}) e->SetValue(0);
  EditInfUltRec->SetText(QString());
  EditInfRecAnt->SetText(QString());
  EditDescri->SetText(QString());
  // The user types the goods' own description in front of these.
  if (LeParametro(QStringLiteral("INCLUI MARCA NA DESCR MERCADORIA")) == QLatin1String("SIM"))
    EditDescri->SetText(AcrescentaDescricao(EditDescri->Text(), nomeMarca()));
  if (LeParametro(QStringLiteral("INCLUI REF NA DESCR MERCADORIA")) == QLatin1String("SIM"))
    EditDescri->SetText(AcrescentaDescricao(EditDescri->Text(), EditRefer->Text().trimmed()));
  EditDescri->SetFocus();
  EditDescri->SetSelStart(0);
  EditDescri->SetSelLength(0);
}

// ---------------------------------------------------------------------------
// Brand and description

void TFormMovimEstoque::EditPesqDescrKeyPress(TObject*, QChar& Key) {
  if (Key != QChar(13)) return;
  Key = QChar(0);
  BitBtnPesqDescrClick(BitBtnPesqDescr);
}

std::optional<int> TFormMovimEstoque::marcaObrigatoria() {
  bool marcaNumero = false;
  const int marca = EditMarca->Text().trimmed().toInt(&marcaNumero);
  if (marcaNumero) return marca;
  Mensagem(QStringLiteral("É obrigatório informar a Marca!"), 64);
  EditMarca->SetFocus();
  return std::nullopt;
}

TIBQuery* TFormMovimEstoque::preparaPesquisa(const QStringList& filtro) {
  TIBQuery* q = DataModule1->IBQueryPesqMercad;
  q->Close();
  q->SQL()->Clear();
  q->SQL()->Add(QStringLiteral("select marca, m.descri descri_marca, x.descri, refer"));
  q->SQL()->Add(QStringLiteral(" from mercad x"));
  q->SQL()->Add(QStringLiteral(" left join marcas m on m.codigo = x.marca"));
  for (const QString& linha : filtro) q->SQL()->Add(linha);
  q->SQL()->Add(QStringLiteral(" order by x.descri"));
  return q;
}

bool TFormMovimEstoque::escolheNaPesquisa() {
  TIBQuery* q = DataModule1->IBQueryPesqMercad;
  q->Open();
  if (q->IsEmpty()) {
    Mensagem(QStringLiteral("Descrição Não Encontrada!"), 64);
    return false;
  }
  QPointer<TFormPesqMercad> pesquisa = NewForm<TFormPesqMercad>(this);
  pesquisa->ShowModal();
  const bool escolheu = pesquisa && pesquisa->Tag == 1;
  if (pesquisa) pesquisa->Release();
  return escolheu;
}

void TFormMovimEstoque::BitBtnPesqDescrClick(TObject*) {
  const auto marca = marcaObrigatoria();
  if (!marca) return;
  if (EditPesqDescr->Text().trimmed().isEmpty()) return;
  TIBQuery* q = preparaPesquisa(
      {QStringLiteral(" where marca = :marca"), QStringLiteral(" and upper(x.descri) like upper(:descri) escape '\\'")});
  q->ParamByName(QStringLiteral("marca"))->SetAsInteger(*marca);
  q->ParamByName(QStringLiteral("descri"))
      ->SetAsString(PadraoContem(TextoDoFiltro(EditPesqDescr->Text(), QString::fromUtf8("Descrição"))));
  if (!escolheNaPesquisa()) return;
  EditRefer->SetText(q->FieldByName(QStringLiteral("REFER"))->AsString());
  q->Close();
  BitBtnPesqOKClick(BitBtnPesqOK);
}

// ---------------------------------------------------------------------------
// Last receipts

void TFormMovimEstoque::MostraUltimosRecebimentos() {
  const bool temLinha = IBQueryMercad->Active() && !IBQueryMercad->IsEmpty();
  const TUltimosRecebimentos u = temLinha ? UltimosRecebimentos(IBQueryMercad) : TUltimosRecebimentos{};
  EditInfUltRec->SetText(u.Ultimo);
  EditInfRecAnt->SetText(u.Anterior);
}
