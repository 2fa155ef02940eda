/*
 * Builds the window for a partial zeroing of one branch's stock and gathers its restrictions into
 * a TZeramentoParcial. The constructor makes the group and brand search pairs, three restriction
 * boxes and two date edits, and lays them out in labelled rows. FormCreate empties the pairs and
 * disables the dates; the second and third boxes switch the dates on. The click validates branch,
 * codes and dates, asks for confirmation (once more when no group and no brand were typed), gets a
 * supervisor's signature, then passes the filled record to ZeraEstoqueParcial through Executa.
 */
#include "stock/UnitZeraEstoqueParcial.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvToolEdit.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "shell/UnitValidaSupervisor.h"
#include "stock/PostagensEstoque.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"
#include "frames/LayoutCampos.h"
#include <QVBoxLayout>

TFormZeraEstoqueParcial::TFormZeraEstoqueParcial(TComponent* Owner) : TFormFilialBalanco(Owner) {
  Name = QStringLiteral("FormZeraEstoqueParcial");
  SetText(QStringLiteral("Zeramento Parcial do Estoque"));
  BitBtn1->SetText(QStringLiteral("Efetuar Zeramento!"));
  BitBtn1->SetTabStop(false);
  grupos_ = CriaParPesquisa(this, QStringLiteral("GrEst"),
                            DefinicaoClassificacao(TClassificacao::Grupo));
  marcas_ = CriaParPesquisa(this, QStringLiteral("Marca"),
                            DefinicaoClassificacao(TClassificacao::Marca));
  // The public edit and combo fields point at the controls held in the pairs, so code using either
  // name reaches the same widgets.
  EditGrEstPesq = grupos_.Edit;
  ComboGrEstPesq = grupos_.Combo;
  EditMarcaPesq = marcas_.Edit;
  ComboMarcaPesq = marcas_.Combo;
  const auto caixa = [this](const QString& nome, const QString& texto) {
    return CriaCaixaMarcar(this, nome, texto);
  };
  CheckBox1 = caixa(QStringLiteral("CheckBox1"), QStringLiteral("Zerar somente mercadorias com estoque negativo"));
  CheckBox2 = caixa(QStringLiteral("CheckBox2"), QStringLiteral("Zerar somente mercadorias sem movimento desde:"));
  CheckBox3 = caixa(QStringLiteral("CheckBox3"), QStringLiteral("Zerar somente mercadorias cadastradas antes de:"));
  EditDatMov = CriaData(this, QStringLiteral("EditDatMov"));
  EditDatCad = CriaData(this, QStringLiteral("EditDatCad"));

  LayoutCampos::Largura(EditFilial, 4);
  LayoutCampos::Largura(EditGrEstPesq, 6);
  LayoutCampos::Largura(EditMarcaPesq, 6);
  LayoutCampos campos(this);
  campos.Linha(QStringLiteral("Loja:"), EditFilial)
      .Linha(QStringLiteral("Grupo:"), {EditGrEstPesq, ComboGrEstPesq})
      .Linha(QStringLiteral("Marca:"), {EditMarcaPesq, ComboMarcaPesq})
      .Linha(QString(), CheckBox1)
      .Linha(QString(), {CheckBox2, EditDatMov})
      .Linha(QString(), {CheckBox3, EditDatCad})
      .Linha(QString(), CriaLabel(this, QStringLiteral("Label4"),
                                  QStringLiteral("Executar esta rotina antes de iniciar um balanço parcial.")))
      .Linha(QString(), CriaLabel(this, QStringLiteral("Label5"), QStringLiteral("Permanecerá o saldo de peças em consignação.")));
  QVBoxLayout* l = Principal();
  l->addLayout(campos.Layout());
  l->addWidget(BitBtn1, 0, Qt::AlignCenter);

  BitBtn1->OnClick = [this](TObject* Sender) { BitBtn1Click(Sender); };
  CheckBox2->OnClick = [this](TObject* Sender) { CheckBox2Click(Sender); };
  CheckBox3->OnClick = [this](TObject* Sender) { CheckBox3Click(Sender); };
}

void TFormZeraEstoqueParcial::FormCreate(TObject* Sender) {
  TFormFilialBalanco::FormCreate(Sender);
  // Both pairs start with nothing chosen, the names included.
  for (const ParPesquisa& p : {grupos_, marcas_}) {
    p.Limpa();
    p.Combo->SetItemIndex(-1);
  }
  // The date edits stay disabled until their boxes are checked. CheckBox2Click and CheckBox3Click
  // keep each edit's enabled state equal to its box.
  EditDatMov->SetEnabled(false);
  EditDatCad->SetEnabled(false);
}

void TFormZeraEstoqueParcial::CheckBox2Click(TObject*) { EditDatMov->SetEnabled(CheckBox2->Checked()); }
void TFormZeraEstoqueParcial::CheckBox3Click(TObject*) { EditDatCad->SetEnabled(CheckBox3->Checked()); }

namespace {

// A typed group or brand code: empty is every one (0); anything but a whole
// number is refused.
bool Codigo(const QString& texto, const QString& mensagem, int& codigo) {
  // Empty or blank text gives 0 with ok left true; otherwise toInt decides. For " 12 " the result
  // is 12 and true. For "abc" ok is false, and for "-3" the code is negative; both show the
  // message and are refused. The out-parameter is written even when refused.
  bool ok = true;
  codigo = texto.trimmed().isEmpty() ? 0 : texto.trimmed().toInt(&ok);
  if (!ok || codigo < 0) Mensagem(mensagem, 48);
  return ok && codigo >= 0;
}

}  // namespace

void TFormZeraEstoqueParcial::BitBtn1Click(TObject*) {
  const auto filial = FilialDoBalanco(IBSQLPesq, EditFilial->Text(), QStringLiteral("É obrigatório informar a loja!"));
  if (!filial) return;
  TZeramentoParcial z;
  z.Filial = *filial;
  if (!Codigo(EditGrEstPesq->Text(), QStringLiteral("Grupo Inválido!"), z.Grupo)) return;
  if (!Codigo(EditMarcaPesq->Text(), QStringLiteral("Marca Inválida!"), z.Marca)) return;
  // A checked box needs a valid date in its edit. The message quotes the box's own caption, and
  // focus moves to that date.
  for (auto [caixa, data] : {std::pair{CheckBox2, EditDatMov}, std::pair{CheckBox3, EditDatCad}}) {
    if (caixa->Checked() && !data->Date().isValid()) {
      Mensagem(QStringLiteral("Informe a data de \"") + caixa->Text() + QStringLiteral("\"!"), 48);
      data->SetFocus();
      return;
    }
  }
  // Blank group and brand mean every one (both codes 0), so this extra question comes before the
  // general one. The && order asks it only when both texts are blank.
  if (EditGrEstPesq->Text().trimmed().isEmpty() && EditMarcaPesq->Text().trimmed().isEmpty() &&
      Mensagem(QStringLiteral("Tem certeza de que deseja efetuar o\n\nzeramento de todos os grupos e todas as marcas?"), 36) !=
          IDYES)
    return;
  if (Mensagem(QStringLiteral("Tem certeza de que deseja efetuar o\n\nzeramento selecionado?"), 36) != IDYES) return;
  if (!AutorizacaoSupervisor(QStringLiteral("Zeramento parcial do estoque da filial ") + QString::number(*filial))) return;
  // The filters are filled only after every check and signature passed. Each date text goes in
  // whenever its date is valid, even with its box unchecked; the So* flags carry the box states on
  // their own.
  z.SoNegativo = CheckBox1->Checked();
  z.SoSemMovto = CheckBox2->Checked();
  z.DataMovto = EditDatMov->Date().isValid() ? EditDatMov->Text() : QString();
  z.SoCadastroAntes = CheckBox3->Checked();
  z.DataCadastro = EditDatCad->Date().isValid() ? EditDatCad->Text() : QString();
  Executa([&] { ZeraEstoqueParcial(IBSQLTrab, z, FormBib->Sigla); }, QStringLiteral("Zeramento Efetuado OK!"));
}
