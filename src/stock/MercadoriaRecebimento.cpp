/*
 * Builds and drives the goods panel of a receipt. The constructor creates the controls and layout,
 * then wires their events. MostraEncontrada fills the panel from the search's current goods row,
 * and PreparaNova empties it for new goods. Confirma checks the typed data and saves it.
 * NovaMercadoria and CodMer are the state these share: they decide whether GravaMercadoria creates
 * goods or updates the shown ones. The "Ant" fields hold the prices last saved, which grava
 * compares against to decide whether cost history is written.
 */
#include "stock/MercadoriaRecebimento.h"
#include "frames/LayoutCampos.h"
#include "frames/ParPesquisa.h"
#include "ibx/IBX.h"
#include "jvcl/JvBaseEdits.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvMaskEdit.h"
#include "shared/ExecutaBotao.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "shell/UnitDataModule1.h"
#include "stock/MovimEstoqueDados.h"
#include "stock/PesquisaRecebimento.h"
#include "stock/RepasseNFe.h"
#include "stock/RomaneiosRecebimento.h"
#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include <QGridLayout>
#include <tuple>

namespace {

// A masked edit (CEST, NCM); no other window has one, so it has no builder.
TJvMaskEdit* CriaMascara(TComponent* dono, const QString& nome, const QString& mascara) {
  // The widths given to LayoutCampos are in the same units as the other fields' Largura options.
  auto* e = new TJvMaskEdit(dono);
  e->Name = nome;
  e->SetEditMask(mascara);
  LayoutCampos::Largura(e, 12);
  return e;
}

// A code typed in a search pair's edit; 0 when it is not a whole number.
int CodigoDoPar(const TEdit* e) { return e->Text().trimmed().toInt(); }

}  // namespace

// monta must run first, because liga attaches handlers to the controls that monta creates.
TMercadoriaRecebimento::TMercadoriaRecebimento(TComponent* dono, TPesquisaRecebimento& pesquisa, TIBSQL* trab)
    : dono_(dono), pesquisa_(pesquisa), trab_(trab) {
  monta();
  liga();
}

void TMercadoriaRecebimento::monta() {
  // The lists of code and description, the names as stored.
  const auto lista = [](const char* tabela) {
    // Search pairs here key on CODIGO and show DESCRI, without forcing upper case.
    return DefinicaoPar{.tabela = QString::fromLatin1(tabela), .chave = QStringLiteral("CODIGO"),
                        .mostrado = QStringLiteral("DESCRI"), .maiusculas = false};
  };
  // The "anterior" options make read-only calc edits for the values last saved or computed from
  // them.
  const TOpcoesCalc preco{.Largura = 10}, anterior{.Largura = 10, .SomenteLeitura = true};

  PanelDados = CriaPainel(dono_, QStringLiteral("PanelDados"));
  EditDescri = CriaEdit(dono_, QStringLiteral("EditDescri"), {.Largura = 40, .Maximo = 40, .Maiusculas = true});
  BitBtnImportaDescri = CriaBitBtn(dono_, NomeBotaoRepasse(TBotaoRepasse::Descri), QString());
  const ParPesquisa grupo = CriaParPesquisa(dono_, QStringLiteral("GrEst"), lista("GREST"));
  const ParPesquisa tabela = CriaParPesquisa(dono_, QStringLiteral("TabTam"), lista("TABTAM"));
  // The whole row, so that the size grid reads the sizes of the current one.
  tabela.Query->Close();
  // The pair's query is replaced so that it selects every column of TABTAM, ordered by
  // description.
  tabela.Query->SQL()->Clear();
  tabela.Query->SQL()->Add(QStringLiteral("select * from TABTAM"));
  tabela.Query->SQL()->Add(QStringLiteral("order by DESCRI"));
  // The query is opened only when the database is connected; otherwise it stays closed.
  if (DataModule1 && DataModule1->IBDatabase1->Connected()) tabela.Query->Open();
  const ParPesquisa colecao = CriaParPesquisa(dono_, QStringLiteral("Colecao"), lista("COLECOES"));
  // Codes in the three pairs take at most 5 characters.
  for (const ParPesquisa& p : {grupo, tabela, colecao}) {
    p.Edit->SetMaxLength(5);
    LayoutCampos::Largura(p.Edit, 6);
    LayoutCampos::Largura(p.Combo, 22);
  }
  // The pairs' parts are kept in the named members that the rest of the class uses.
  std::tie(EditGrEst, ComboGrEst, IBQueryGrEst, DataSourceGrEst) =
      std::tuple(grupo.Edit, grupo.Combo, grupo.Query, grupo.DataSource);
  std::tie(EditTabTam, ComboTabTam, IBQueryTabTam, DataSourceTabTam) =
      std::tuple(tabela.Edit, tabela.Combo, tabela.Query, tabela.DataSource);
  std::tie(EditColecao, ComboColecao, IBQueryColecao, DataSourceColecao) =
      std::tuple(colecao.Edit, colecao.Combo, colecao.Query, colecao.DataSource);
  EditUnid = CriaEdit(dono_, QStringLiteral("EditUnid"), {.Largura = 4, .Maximo = 3, .Maiusculas = true});
  BitBtnImportaUnid = CriaBitBtn(dono_, NomeBotaoRepasse(TBotaoRepasse::Unid), QString());
  EditCodTri = CriaEdit(dono_, QStringLiteral("EditCodTri"), {.Largura = 3, .Maximo = 2, .Maiusculas = true});
  // The CEST mask keeps its literal dots in the text, while the NCM mask keeps only digits;
  // confereDados pads them to 9 and 8 characters to match.
  EditCest = CriaMascara(dono_, QStringLiteral("EditCest"), QStringLiteral("99.999.99;1;_"));
  BitBtnImportaCest = CriaBitBtn(dono_, NomeBotaoRepasse(TBotaoRepasse::Cest), QString());
  EditCodNcm = CriaMascara(dono_, QStringLiteral("EditCodNcm"), QStringLiteral("99.99.99.99;0;_"));
  BitBtnImportaNcm = CriaBitBtn(dono_, NomeBotaoRepasse(TBotaoRepasse::Ncm), QString());
  EditUsaEti = CriaEdit(dono_, QStringLiteral("EditUsaEti"), {.Largura = 2, .Maximo = 1, .Maiusculas = true});
  EditPreCus = CriaCalc(dono_, QStringLiteral("EditPreCus"), preco);
  BitBtnImportaPreCus = CriaBitBtn(dono_, NomeBotaoRepasse(TBotaoRepasse::PreCus), QString());
  EditPreCusAnt = CriaCalc(dono_, QStringLiteral("EditPreCusAnt"), anterior);
  EditMargem = CriaCalc(dono_, QStringLiteral("EditMargem"), preco);
  EditMargem2 = CriaCalc(dono_, QStringLiteral("EditMargem2"), anterior);
  EditMargemAnt = CriaCalc(dono_, QStringLiteral("EditMargemAnt"), anterior);
  EditPreVen = CriaCalc(dono_, QStringLiteral("EditPreVen"), preco);
  EditPreVenAnt = CriaCalc(dono_, QStringLiteral("EditPreVenAnt"), anterior);
  // What was saved or implied is shown, never typed: Tab passes it by.
  for (TJvCalcEdit* e : {EditPreCusAnt, EditMargem2, EditMargemAnt, EditPreVenAnt}) e->SetTabStop(false);
  // Read-only and outside the tab order, these show what MostraUltimosRecebimentos writes.
  EditInfUltRec = CriaEdit(dono_, QStringLiteral("EditInfUltRec"), {.Largura = 44, .SomenteLeitura = true, .ForaDaOrdem = true});
  EditInfRecAnt = CriaEdit(dono_, QStringLiteral("EditInfRecAnt"), {.Largura = 44, .SomenteLeitura = true, .ForaDaOrdem = true});
  LabelOperMercad = CriaLabel(dono_, QStringLiteral("LabelOperMercad"), QString());
  BitBtnMercadOK = CriaBitBtn(dono_, QStringLiteral("BitBtnMercadOK"), QStringLiteral("Confirmar Dados"));

  // One labelled row per field, in the order the user fills them; the last row holds the operation
  // label and the confirm button.
  LayoutCampos campos(dono_);
  campos.Linha(QStringLiteral("Descrição:"), {EditDescri, BitBtnImportaDescri})
      .Linha(QStringLiteral("Grupo:"), {EditGrEst, ComboGrEst})
      .Linha(QStringLiteral("Tab.Tam.:"), {EditTabTam, ComboTabTam})
      .Linha(QStringLiteral("Coleção:"), {EditColecao, ComboColecao})
      .Linha(QStringLiteral("Unidade:"), {EditUnid, BitBtnImportaUnid})
      .Linha(QStringLiteral("Cód.Tributação:"), EditCodTri)
      .Linha(QStringLiteral("Código CEST:"), {EditCest, BitBtnImportaCest})
      .Linha(QStringLiteral("Código NCM:"), {EditCodNcm, BitBtnImportaNcm})
      .Linha(QStringLiteral("Usa Etiquetas:"), EditUsaEti)
      .Linha(QStringLiteral("Preço de Custo:"), {EditPreCus, BitBtnImportaPreCus, EditPreCusAnt})
      .Linha(QStringLiteral("Margem Lucro (%):"), {EditMargem, EditMargem2, EditMargemAnt})
      .Linha(QStringLiteral("Preço de Venda:"), {EditPreVen, EditPreVenAnt})
      .Linha(QStringLiteral("Últimos Recebimentos:"), EditInfUltRec)
      .Linha(QString(), EditInfRecAnt)
      .Linha(QString(), {LabelOperMercad, BitBtnMercadOK});
  PanelDados->setLayout(campos.Layout());
}

void TMercadoriaRecebimento::liga() {
  // Clicking into these selects their whole text.
  for (TCustomEdit* e : std::initializer_list<TCustomEdit*>{EditGrEst, EditTabTam, EditColecao, EditPreCus, EditPreVen,
                                                            EditMargem, EditUsaEti, EditCodTri, EditUnid})
    e->OnClick = [e](TObject*) { e->SelectAll(); };
  // Leaving a name list keeps its pair in step as choosing in it does.
  for (TJvDBSearchComboBox* c : {ComboGrEst, ComboTabTam, ComboColecao}) c->OnExit = c->OnSelect;
  // A margin typed gives the sale price; the prices typed give the margin shown beside it.
  EditMargem->OnExit = [this](TObject*) {
    // A margin of 0 leaves the sale price as it is.
    if (EditMargem->Value() != 0) EditPreVen->SetValue(PrecoDaMargem(EditPreCus->Value(), EditMargem->Value()));
  };
  EditPreVen->OnExit = [this](TObject*) {
    // When MargemDosPrecos gives no value, the margin shown beside the field keeps its old value.
    if (const auto margem = MargemDosPrecos(EditPreCus->Value(), EditPreVen->Value())) EditMargem2->SetValue(*margem);
  };
}

// Sets the defaults for a fresh form; the goods fields that Zera clears are left untouched here.
void TMercadoriaRecebimento::Inicia() {
  LabelOperMercad->SetText(QString());
  EditUnid->SetText(QStringLiteral("PC"));
  EditCodTri->SetText(QStringLiteral("17"));
  EditCest->SetText(QStringLiteral("00.000.00"));
  EditCodNcm->SetText(QStringLiteral("00000000"));
  EditUsaEti->SetText(QStringLiteral("S"));
}

// Uses the same defaults as Inicia, and also empties the search pairs, the description and the
// three prices. ItemIndex -1 leaves each list with nothing chosen. The operation label and the
// "Ant" fields are not touched.
void TMercadoriaRecebimento::Zera() {
  for (TJvDBSearchEdit* e : {EditColecao, EditGrEst, EditTabTam}) e->SetText(QString());
  for (TJvDBSearchComboBox* c : {ComboColecao, ComboGrEst, ComboTabTam}) c->SetItemIndex(-1);
  EditDescri->SetText(QString());
  EditUnid->SetText(QStringLiteral("PC"));
  EditCodTri->SetText(QStringLiteral("17"));
  EditCest->SetText(QStringLiteral("00.000.00"));
  EditCodNcm->SetText(QStringLiteral("00000000"));
  EditUsaEti->SetText(QStringLiteral("S"));
  for (TJvCalcEdit* e : {EditPreCus, EditMargem, EditPreVen}) e->SetValue(0);
}

// ---------------------------------------------------------------------------
// Goods found or new

void TMercadoriaRecebimento::MostraEncontrada() {
  // A null column is shown as empty text; others are trimmed.
  TIBQuery* q = pesquisa_.IBQueryMercad;
  const auto texto = [q](const char* campo) {
    TField* f = q->FieldByName(QString::fromLatin1(campo));
    return f->IsNull() ? QString() : f->AsString().trimmed();
  };
  PanelDados->SetVisible(true);
  // Clearing the flag and taking the row's CODMER makes grava update these goods rather than
  // create new ones.
  NovaMercadoria = false;
  CodMer = q->FieldByName(QStringLiteral("CODMER"))->AsInteger();
  LabelOperMercad->SetText(QString());
  LabelOperMercad->Font()->SetColor(clNavy);
  EditDescri->SetText(texto("DESCRI"));
  EditGrEst->SetText(texto("GRUPO"));
  EditTabTam->SetText(texto("TABTAM"));
  EditColecao->SetText(texto("COLECAO"));
  EditUnid->SetText(texto("UNID"));
  EditCodTri->SetText(texto("CODTRI"));
  EditCest->SetText(texto("CEST"));
  EditCodNcm->SetText(texto("CODNCM"));
  EditUsaEti->SetText(texto("USAETI"));
  // Cost and sale price also go into the "Ant" fields. grava later compares the typed cost against
  // these to decide on a cost-history row.
  const double custo = q->FieldByName(QStringLiteral("PRECUS"))->AsFloat();
  const double venda = q->FieldByName(QStringLiteral("PREVEN"))->AsFloat();
  EditPreCus->SetValue(custo);
  EditPreVen->SetValue(venda);
  EditPreCusAnt->SetValue(custo);
  EditPreVenAnt->SetValue(venda);
  // When MargemDosPrecos gives no value, the previous margin field keeps what it had.
  if (const auto margem = MargemDosPrecos(custo, venda)) EditMargemAnt->SetValue(*margem);
  MostraUltimosRecebimentos();
  EditPreCus->SetFocus();
}

void TMercadoriaRecebimento::PreparaNova() {
  PanelDados->SetVisible(true);
  NovaMercadoria = true;
  // A CodMer of 0 with the flag set makes grava create the goods.
  CodMer = 0;
  LabelOperMercad->SetText(QStringLiteral("Nova Mercadoria"));
  LabelOperMercad->Font()->SetColor(clMaroon);
  for (TJvCalcEdit* e : {EditPreCus, EditPreVen, EditPreCusAnt, EditPreVenAnt}) e->SetValue(0);
  EditInfUltRec->SetText(QString());
  EditInfRecAnt->SetText(QString());
  EditDescri->SetText(QString());
  // The user types the goods' own description in front of these.
  if (LeParametro(QStringLiteral("INCLUI MARCA NA DESCR MERCADORIA")) == QLatin1String("SIM"))
    EditDescri->SetText(AcrescentaDescricao(EditDescri->Text(), pesquisa_.NomeMarca()));
  // Each parameter set to "SIM" adds its text to the description through AcrescentaDescricao, the
  // brand before the reference.
  if (LeParametro(QStringLiteral("INCLUI REF NA DESCR MERCADORIA")) == QLatin1String("SIM"))
    EditDescri->SetText(AcrescentaDescricao(EditDescri->Text(), pesquisa_.EditRefer->Text().trimmed()));
  // The caret goes to the start with nothing selected, so the text the user types comes before the
  // added brand and reference.
  EditDescri->SetFocus();
  EditDescri->SetSelStart(0);
  EditDescri->SetSelLength(0);
}

void TMercadoriaRecebimento::MostraUltimosRecebimentos() {
  TIBQuery* q = pesquisa_.IBQueryMercad;
  // Without an open, non-empty goods row, the empty struct clears both edits.
  const bool temLinha = q->Active() && !q->IsEmpty();
  const TUltimosRecebimentos u = temLinha ? UltimosRecebimentos(q) : TUltimosRecebimentos{};
  EditInfUltRec->SetText(u.Ultimo);
  EditInfRecAnt->SetText(u.Anterior);
}

// ---------------------------------------------------------------------------
// "Confirmar Dados"

bool TMercadoriaRecebimento::Confirma() { return confereDados() && grava(); }

// A code that is not a whole number becomes 0. Prices are taken as whole cents through
// PrecoEmCentavos.
TDadosMercadoria TMercadoriaRecebimento::dadosDigitados() const {
  TDadosMercadoria d;
  d.Descri = EditDescri->Text();
  d.Grupo = CodigoDoPar(EditGrEst);
  d.Colecao = CodigoDoPar(EditColecao);
  d.TabTam = CodigoDoPar(EditTabTam);
  d.Unid = EditUnid->Text();
  d.CodTri = EditCodTri->Text();
  d.Cest = EditCest->Text();
  d.CodNcm = EditCodNcm->Text();
  d.UsaEti = EditUsaEti->Text();
  d.PreCus = PrecoEmCentavos(EditPreCus->AsCurrency());
  d.PreVen = PrecoEmCentavos(EditPreVen->AsCurrency());
  // Brand and reference come from the search panel, not from this one.
  d.Marca = CodigoDoPar(pesquisa_.EditMarca);
  d.Refer = pesquisa_.EditRefer->Text();
  return d;
}

// The checks of the typed data, each refusal with its message; the CEST and
// NCM are completed with zeros on the way.
bool TMercadoriaRecebimento::confereDados() {
  // Each refusal shows its message with the warning icon (48), moves the focus and returns false,
  // so every check can end in a single return.
  auto recusa = [](const QString& texto, TWinControl* foco) {
    Mensagem(texto, 48);
    foco->SetFocus();
    return false;
  };
  // Cost may be 0, but a sale price of 0 counts as missing data. Any missing field focuses the
  // description, whichever one it was.
  const bool vazio = EditDescri->Text().trimmed().isEmpty() || CodigoDoPar(EditGrEst) <= 0 ||
                     CodigoDoPar(EditTabTam) <= 0 || EditUnid->Text().trimmed().isEmpty() ||
                     EditCodTri->Text().trimmed().isEmpty() || EditUsaEti->Text().trimmed().isEmpty() ||
                     EditPreVen->Value() == 0;
  if (vazio) return recusa(QStringLiteral("Dados Insuficientes!"), EditDescri);
  // A price is never negative, typed or pasted.
  if (EditPreCus->AsCurrency() < Currency()) return recusa(QStringLiteral("O preço de custo não pode ser negativo!"), EditPreCus);
  // These checks run only after the emptiness check has passed, so a zero price is already refused
  // there.
  if (EditPreVen->AsCurrency() < Currency()) return recusa(QStringLiteral("O preço de venda não pode ser negativo!"), EditPreVen);
  // Only an exact "S" or "N" passes; the edit forces capitals as the user types.
  if (EditUsaEti->Text() != QLatin1String("S") && EditUsaEti->Text() != QLatin1String("N"))
    return recusa(QStringLiteral("Informe S ou N no campo 'Usa Etiquetas'"), EditDescri);
  if (EditDescri->Text().startsWith(QLatin1Char(' ')))
    return recusa(QStringLiteral("A descrição não pode começar por espaço"), EditDescri);
  // Goods always belong to a collection: without one the row cannot be
  // written, whatever "COLECAO OBRIGATORIA" says.
  if (CodigoDoPar(EditColecao) <= 0) return recusa(QStringLiteral("Coleção é Obrigatória!"), EditColecao);
  // Padding happens here, before the fiscal check and the save, so both read the completed codes.
  EditCest->SetText(CompletaComZeros(EditCest->Text(), 9));
  EditCodNcm->SetText(CompletaComZeros(EditCodNcm->Text(), 8));
  return confereFiscal();
}

// Applies only when FormBib exists and its fiscal integration is "SIM". A non-empty text from
// RegraFiscal refuses with that text. An NCM that NcmCadastrado does not find is asked about (36),
// and only a yes lets the save go on.
bool TMercadoriaRecebimento::confereFiscal() {
  if (!FormBib || FormBib->IntegracaoFiscal != QLatin1String("SIM")) return true;
  const QString regra = RegraFiscal(EditCodTri->Text(), EditCest->Text(), EditCodNcm->Text());
  if (!regra.isEmpty()) {
    Mensagem(regra, 48);
    EditDescri->SetFocus();
    return false;
  }
  if (!NcmCadastrado(DataModule1->IBDatabase1, EditCodNcm->Text().trimmed()) &&
      Mensagem(QStringLiteral("Código NCM inexistente no WIXO!\nCadastra assim mesmo?"), 36) != IDYES) {
    EditDescri->SetFocus();
    return false;
  }
  return true;
}

// Saves the goods and, when the company keeps it, the cost history. A
// failure is shown and the panel stays as it was.
bool TMercadoriaRecebimento::grava() {
  // The data is read once before the save, so the write, the history comparison and the "Ant"
  // update all use the same figures.
  const TDadosMercadoria dados = dadosDigitados();
  // When ExecutaBotao returns false the save raised: nothing below runs, and the "Ant" fields keep
  // their old prices.
  if (!ExecutaBotao(nullptr, [&] {
        // 0 asks GravaMercadoria for new goods; otherwise the shown goods are updated. The
        // returned code is used only for new goods.
        const int codigo =
            GravaMercadoria(trab_, dados, NovaMercadoria ? 0 : CodMer, FormBib->Sigla, FormBib->DataSistema);
        // For new goods the search's goods query is reopened, and the flag and code are switched.
        // The next Confirma then updates these goods, and the history row below is written under
        // the new code.
        if (NovaMercadoria) {
          pesquisa_.AbreMercadoria();
          NovaMercadoria = false;
          CodMer = codigo;
        }
        // History is written only when the company asks for it and the cost in cents differs from
        // the last saved cost. For example, with a saved cost of 10.00 and a typed cost of 12.50
        // one row is written; confirming again with 12.50 writes none.
        if (LeParametro(QStringLiteral("HISTORICO DE PRECOS DE CUSTO")) == QLatin1String("SIM") &&
            dados.PreCus != PrecoEmCentavos(EditPreCusAnt->AsCurrency()))
          GravaHistoricoCusto(trab_, CodMer, dados.PreCus, FormBib->Sigla, FormBib->DataSistema);
      }))
    return false;
  // After success the "Ant" fields take the saved prices, so they match what is stored.
  EditPreCusAnt->SetValue(dados.PreCus.ToDouble());
  EditPreVenAnt->SetValue(dados.PreVen.ToDouble());
  return true;
}
