// The receiving form's goods data: "Confirmar Dados", the brand's next
// reference and the sale price from a margin.
#include "ibx/IBX.h"
#include "jvcl/JvBaseEdits.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvMaskEdit.h"
#include "shared/ExecutaBotao.h"
#include "shared/UnitBibHelpers.h"
#include "shell/UnitBib.h"
#include "stock/MovimEstoqueDados.h"
#include "stock/UnitMovimEstoque.h"
#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

namespace {

// A code typed in a search pair's edit; 0 when it is not a whole number.
int Codigo(const TEdit* e) { return e->Text().trimmed().toInt(); }

// Same rule as the grid file: only "SIM" means yes.
bool Parametro(const char* chave) { return LeParametro(QString::fromUtf8(chave)) == QLatin1String("SIM"); }

}  // namespace

// Codes that are not whole numbers become 0. Because this runs after confereDados, CEST and NCM
// are read already completed with zeros.
TDadosMercadoria TFormMovimEstoque::dadosDigitados() const {
  TDadosMercadoria d;
  d.Descri = EditDescri->Text();
  d.Grupo = Codigo(EditGrEst);
  d.Colecao = Codigo(EditColecao);
  d.TabTam = Codigo(EditTabTam);
  d.Unid = EditUnid->Text();
  d.CodTri = EditCodTri->Text();
  d.Cest = EditCest->Text();
  d.CodNcm = EditCodNcm->Text();
  d.UsaEti = EditUsaEti->Text();
  d.PreCus = EditPreCus->Value();
  d.PreVen = EditPreVen->Value();
  d.Marca = Codigo(EditMarca);
  d.Refer = EditRefer->Text();
  return d;
}

// The checks of the typed data, each refusal with its message; the CEST and
// NCM are completed with zeros on the way.
bool TFormMovimEstoque::confereDados() {
  // Each refusal shows its message, moves the focus and makes the check return false.
  auto recusa = [this](const QString& texto, TWinControl* foco) {
    Mensagem(texto, 48);
    foco->SetFocus();
    return false;
  };
  // Group and size table must be positive codes and the sale price non-zero; a zero cost is
  // accepted.
  const bool vazio = EditDescri->Text().trimmed().isEmpty() || Codigo(EditGrEst) <= 0 || Codigo(EditTabTam) <= 0 ||
                     EditUnid->Text().trimmed().isEmpty() || EditCodTri->Text().trimmed().isEmpty() ||
                     EditUsaEti->Text().trimmed().isEmpty() || EditPreVen->Value() == 0;
  if (vazio) return recusa(QStringLiteral("Dados Insuficientes!"), EditDescri);
  // The comparison is exact and untrimmed, so " S" or "s" is refused.
  if (EditUsaEti->Text() != QLatin1String("S") && EditUsaEti->Text() != QLatin1String("N"))
    return recusa(QStringLiteral("Informe S ou N no campo 'Usa Etiquetas'"), EditDescri);
  if (EditDescri->Text().startsWith(QLatin1Char(' ')))
    return recusa(QStringLiteral("A descrição não pode começar por espaço"), EditDescri);
  // Goods always belong to a collection: without one the row cannot be
  // written, whatever "COLECAO OBRIGATORIA" says.
  if (Codigo(EditColecao) <= 0) return recusa(QStringLiteral("Coleção é Obrigatória!"), EditColecao);
  // Blanks become zeros before the fiscal rules, so RegraFiscal compares against "00.000.00" and
  // "00000000".
  EditCest->SetText(CompletaComZeros(EditCest->Text(), 9));
  EditCodNcm->SetText(CompletaComZeros(EditCodNcm->Text(), 8));
  return confereFiscal();
}

bool TFormMovimEstoque::confereFiscal() {
  // Without fiscal integration no fiscal rule is checked.
  if (!FormBib || FormBib->IntegracaoFiscal != QLatin1String("SIM")) return true;
  const QString regra = RegraFiscal(EditCodTri->Text(), EditCest->Text(), EditCodNcm->Text());
  if (!regra.isEmpty()) {
    Mensagem(regra, 48);
    EditDescri->SetFocus();
    return false;
  }
  // An NCM missing from the table is only a question: answering yes lets the goods be saved.
  if (!NcmExistente(EditCodNcm->Text().trimmed()) &&
      Mensagem(QStringLiteral("Código NCM inexistente no WIXO!\nCadastra assim mesmo?"), 36) != IDYES) {
    EditDescri->SetFocus();
    return false;
  }
  return true;
}

// Closes IBQueryTrab before and after, so the query is left free for its other uses.
bool TFormMovimEstoque::NcmExistente(const QString& ncm) {
  if (!FormBib || FormBib->IntegracaoFiscal != QLatin1String("SIM")) return true;
  IBQueryTrab->Close();
  IBQueryTrab->SQL()->Clear();
  IBQueryTrab->SQL()->Add(QStringLiteral("select codigo from tabncmibpt\nwhere codigo = :codigo"));
  IBQueryTrab->ParamByName(QStringLiteral("codigo"))->SetAsString(ncm);
  IBQueryTrab->Open();
  const bool existe = !IBQueryTrab->IsEmpty();
  IBQueryTrab->Close();
  return existe;
}

// Saves the goods and, when the company keeps it, the cost history. A
// failure is shown and the form stays where it was.
bool TFormMovimEstoque::gravaMercadoria() {
  // The data is taken once, so the history compares the typed cost with EditPreCusAnt, the last
  // saved cost.
  const TDadosMercadoria dados = dadosDigitados();
  if (!ExecutaBotao(nullptr, [&] {
        const int codigo =
            GravaMercadoria(IBSQLTrab, dados, NovaMercadoria ? 0 : CodMer, FormBib->Sigla, FormBib->DataSistema);
        // New goods take the code returned by the insert, so the history below is written under
        // that code.
        if (NovaMercadoria) {
          abreMercadoria();
          NovaMercadoria = false;
          CodMer = codigo;
        }
        // History is written only when the company keeps it and the cost differs from the last
        // saved cost.
        if (Parametro("HISTORICO DE PRECOS DE CUSTO") && dados.PreCus != EditPreCusAnt->Value())
          GravaHistoricoCusto(IBSQLTrab, CodMer, dados.PreCus, FormBib->Sigla, FormBib->DataSistema);
      }))
    return false;
  // The "previous" prices move only after a successful save.
  EditPreCusAnt->SetValue(dados.PreCus);
  EditPreVenAnt->SetValue(dados.PreVen);
  return true;
}

void TFormMovimEstoque::abrePainelCompFil() {
  CarregaComplementos();
  // The destination branch starts as the user's branch unless the company asks to leave it empty.
  EditFilDes->SetText(Parametro("ENTRADA POR GRADE - LIMPA FILIAL") ? QString() : FormBib->Filial);
  LabelTam->SetVisible(false);
  ComboTam->SetVisible(false);
  PanelCompFil->SetVisible(true);
  BitBtnMercadoria->SetVisible(true);
  ComboComple->SetFocus();
}

// Check, save and open the colour panel, in that order; a refusal or failure stops the sequence.
void TFormMovimEstoque::BitBtnMercadOKClick(TObject*) {
  if (!confereDados()) return;
  if (!gravaMercadoria()) return;
  abrePainelCompFil();
}

void TFormMovimEstoque::BitBtnGeraReferClick(TObject*) {
  const auto marca = marcaObrigatoria();
  if (!marca) return;
  // A failure leaves the reference empty; the lookup then runs either way.
  if (!ExecutaBotao(nullptr, [&] { EditRefer->SetText(NovaReferencia(IBQueryAux, *marca)); }))
    EditRefer->SetText(QString());
  BitBtnPesqOKClick(BitBtnPesqOK);
}

void TFormMovimEstoque::EditMargemExit(TObject*) {
  // A zero margin leaves the sale price as it was.
  if (EditMargem->Value() != 0) EditPreVen->SetValue(PrecoDaMargem(EditPreCus->Value(), EditMargem->Value()));
}
