/*
 * Gathers up to MaximoLinhas counted items for one branch and posts them together as an entry.
 * Each "Confirmar Lançamento" checks the branch, the quantity and the line limit, finds the item
 * and its barcode, and appends a line to linhas_, which feeds both the visible grid and the hidden
 * complement and size grid. "CONFIRMAR ENTRADA DO LOTE" builds a TEntradaLote from the header
 * fields and linhas_.Lista() and posts it through PostaEntradaLote. Success clears the lines;
 * failure keeps them. Postando blocks a second posting while one is running.
 */
#include "stock/UnitBalancoLote.h"
#include "ibx/IBX.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/ExecutaBotao.h"
#include "shared/Dinheiro.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Grids.h"
#include "vcl/StdCtrls.h"
#include <QHBoxLayout>
#include <QVBoxLayout>

TFormBalancoLote::TFormBalancoLote(TComponent* Owner) : TFormMovimItem(Owner) {
  Name = QStringLiteral("FormBalancoLote");
  SetText(QStringLiteral("Entrada de Estoque por Lote"));
  // Room for every step with several lines still in view, and for the
  // description column beside the buttons.
  SetClientWidth(640);
  SetClientHeight(660);
  EditFilEnt = EditFilial;
  EditFilEnt->Name = QStringLiteral("EditFilEnt");
  // An empty branch is asked for at "Confirmar Lançamento", not as it is left.
  FilialVaziaAoSair = TFilialVazia::Passa;
  Postagem = TPostagemEstoque::Lote;
  // The label is found by name and is left as it is when no such label exists.
  if (auto* rotulo = dynamic_cast<TLabel*>(FindComponent(QStringLiteral("LabelFilial"))))
    rotulo->SetText(QStringLiteral("Entrada na Filial:"));
  CamposTipoEHistorico(QStringLiteral("Tipo de Entrada:"), ComboTipMov, EditHistor);
  BitBtn1->SetText(QStringLiteral("Pesquisar pelo Código de Barras / GTIN"));
  CheckBox1 = CriaCaixaMarcar(this, QStringLiteral("CheckBox1"), QStringLiteral("Confirmação Automática"));
  // The automatic confirmation box sits in the barcode row, beside the field it acts on.
  CampoCodigoBarras(QString(), CheckBox1);

  EditPrecoVenda = CriaEdit(this, QStringLiteral("EditPrecoVenda"), {.SomenteLeitura = true, .ForaDaOrdem = true});
  CampoItem(QStringLiteral("Pr.Venda:"), EditPrecoVenda);
  CampoItem(QStringLiteral("Quantidade:"), EditQtde);
  BitBtnConfirmaSaida = BitBtnConfirma;
  BitBtnConfirmaSaida->Name = QStringLiteral("BitBtnConfirmaSaida");
  BitBtnConfirmaSaida->SetText(QStringLiteral("Confirmar Lançamento"));

  // StringGrid1 and StringGrid2 are views owned by linhas_; lines are only added or removed
  // through linhas_ so the two grids and the total stay in step.
  linhas_ = GradeLinhas(this, {{"", 30}, {"Cód.Barras", 100}, {"Qtde", 40}, {"Descrição", 200}}, 3);
  StringGrid1 = linhas_.Grade();
  StringGrid1->SetOptions(TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRowSelect});
  StringGrid2 = linhas_.Detalhes();
  LabelTotal = CriaLabel(this, QStringLiteral("LabelTotal"), QString());
  BitBtnConfTransf = CriaBitBtn(this, QStringLiteral("BitBtnConfTransf"), QStringLiteral("CONFIRMAR ENTRADA DO LOTE"));
  ConferemFilial << BitBtnConfTransf;
  BitBtnCancLancto =
      CriaBitBtn(this, QStringLiteral("BitBtnCancLancto"), QStringLiteral("Eliminar Lançamento Selecionado"));
  auto* grade = new QVBoxLayout;
  grade->addWidget(StringGrid1, 1);
  grade->addWidget(LabelTotal);
  auto* botoes = new QVBoxLayout;
  botoes->addWidget(BitBtnConfTransf);
  botoes->addWidget(BitBtnCancLancto);
  botoes->addStretch();
  auto* linhas = new QHBoxLayout;
  linhas->addLayout(grade, 1);
  linhas->addLayout(botoes);
  Principal()->addLayout(linhas, 1);
  Principal()->addWidget(StringGrid2);

  BitBtnConfirmaSaida->OnClick = [this](TObject* Sender) { BitBtnConfirmaSaidaClick(Sender); };
  BitBtnCancLancto->OnClick = [this](TObject* Sender) { BitBtnCancLanctoClick(Sender); };
  BitBtnConfTransf->OnClick = [this](TObject* Sender) { BitBtnConfTransfClick(Sender); };
}

void TFormBalancoLote::FormCreate(TObject* Sender) {
  TFormMovimItem::FormCreate(Sender);
  ComboTipMov->Items()->Clear();
  ComboTipMov->Items()->Add(QStringLiteral("19-Outras Entradas"));
  ComboTipMov->SetItemIndex(0);
  CheckBox1->SetChecked(false);
  // With Altqtdtra "1" each line is one piece: the quantity is fixed at 1 and cannot be edited.
  if (FormBib && FormBib->Altqtdtra == QLatin1String("1")) {
    EditQtde->SetValue(1);
    EditQtde->SetEnabled(false);
  }
  // Shows the total of the still empty list at once.
  AtualizaQtdeTotal();
}

int TFormBalancoLote::Linhas() const { return linhas_.Linhas(); }

void TFormBalancoLote::AtualizaQtdeTotal() { LabelTotal->SetText(linhas_.TotalPecas()); }

void TFormBalancoLote::MercadoriaEncontrada(bool porCodigoBarras) {
  // The sale price is formatted with two decimals and trimmed; for example 12.5 shows as "12.50".
  EditPrecoVenda->SetText(FormataValor(QStringLiteral("#####0.00"), Currency::FromDouble(PreVen)).trimmed());
  if (!porCodigoBarras) {
    ComboComple->SetFocus();
    return;
  }
  // A scan always proposes one piece; with "Confirmação Automática" checked the line is added at
  // once, so each scan becomes its own line.
  EditQtde->SetValue(1);
  BitBtnConfirmaSaida->SetFocus();
  if (CheckBox1->Checked()) BitBtnConfirmaSaida->Click();
}

std::optional<int> TFormBalancoLote::filialEntrada() {
  // A typed branch still goes through FilialConferida, which may refuse it; only an empty one gets
  // the message here.
  if (!EditFilEnt->Text().trimmed().isEmpty()) return FilialConferida();
  Mensagem(QStringLiteral("Por favor informe a Filial de Entrada"), 48);
  EditFilEnt->SetFocus();
  return std::nullopt;
}

void TFormBalancoLote::BitBtnConfirmaSaidaClick(TObject*) {
  if (!filialEntrada() || !ConfereQuantidadeLinha(EditQtde, Postagem)) return;
  // Checked before adding: with 49 lines a 50th is accepted, with 50 the click is refused.
  if (Linhas() >= MaximoLinhas) {
    Mensagem(QStringLiteral("No máximo 50 itens por tranferência!"), 48);
    return;
  }
  const TItemMercadoria* item = ItemDaLinha(Itens, ComboComple, EditTam, EditCodBar);
  if (!item) return;
  std::optional<qint64> codbar;
  // A failure inside the lookup also leaves codbar empty, and the line is not added.
  ExecutaBotao(nullptr, [&] { codbar = CodigoBarrasParaLista(IBSQLTrab, item->CodIte); });
  if (!codbar) {
    EditCodBar->SetFocus();
    return;
  }
  adicionaLinha(*codbar);
  FocaCodigoBarras();
}

void TFormBalancoLote::adicionaLinha(qint64 codbar) {
  // The visible line holds barcode, quantity and description; the hidden one keeps the complement
  // and size that were chosen.
  linhas_.Acrescenta({QString::number(codbar), CurrToStr(QuantidadeDigitadaEm(EditQtde)), DescriMercadoria},
                     {ComboComple->Text(), EditTam->Text()});
  AtualizaQtdeTotal();
}

void TFormBalancoLote::BitBtnCancLanctoClick(TObject*) {
  if (Linhas() == 0) return;
  const int linha = StringGrid1->Row();
  // Row 0 is the heading, so a cursor resting there removes nothing.
  if (linha < 1) return;
  linhas_.Remove(linha);
  AtualizaQtdeTotal();
}

void TFormBalancoLote::limpaLinhas() {
  linhas_.Esvazia();
  AtualizaQtdeTotal();
}

void TFormBalancoLote::BitBtnConfTransfClick(TObject*) {
  const auto filial = filialEntrada();
  // Postando is true only while PostaEntradaLote runs, so a click arriving during the posting
  // returns here.
  if (!filial || Postando) return;
  if (Linhas() == 0) {
    Mensagem(QString::fromUtf8(MensagemListaVazia), 48);
    EditCodBar->SetFocus();
    return;
  }
  TEntradaLote lote;
  lote.Filial = *filial;
  // The type is the number before the dash: "19-Outras Entradas" gives 19.
  lote.TipMov = ComboTipMov->Text().left(2).toInt();
  lote.Histor = EditHistor->Text();
  lote.Linhas = linhas_.Lista();
  lote.Data = FormBib->DataSistema;
  lote.Usuario = FormBib->Sigla;

  Postando = true;
  const bool postado = ExecutaBotao(BitBtnConfTransf, [&] { PostaEntradaLote(IBSQLTrab, lote); });
  // Cleared whatever the outcome, so a failed posting can be retried.
  Postando = false;
  if (!postado) {
    // Nothing was posted: the lines stay for the user to correct and post again.
    EditFilEnt->SetFocus();
    return;
  }
  Application->MessageBox(QStringLiteral("Operação Efetuada OK!"), QStringLiteral("Aviso do Sistema"), 64);
  // The lines are cleared only after success, so nothing is entered twice by a repeated
  // confirmation.
  limpaLinhas();
  EditCodBar->SetFocus();
}
