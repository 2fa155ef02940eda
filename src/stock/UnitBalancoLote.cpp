#include "stock/UnitBalancoLote.h"
#include "ibx/IBX.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Grids.h"
#include "vcl/StdCtrls.h"
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

TStringGrid* Grade(TComponent* dono, const QString& nome, std::initializer_list<std::pair<const char*, int>> colunas) {
  auto* g = new TStringGrid(dono);
  g->Name = nome;
  g->SetColCount(static_cast<int>(colunas.size()));
  g->SetRowCount(2);
  g->SetFixedRows(1);
  g->SetFixedCols(1);
  g->SetOptions(TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRowSelect});
  int c = 0;
  for (const auto& [titulo, largura] : colunas) {
    g->SetCells(c, 0, QString::fromUtf8(titulo));
    g->SetColWidths(c++, largura);
  }
  return g;
}

// Empties a grid down to its heading and one empty row.
void Esvazia(TStringGrid* g) {
  g->SetRowCount(2);
  for (int c = 0; c < g->ColCount(); ++c) g->SetCells(c, 1, QString());
}

// Removes row `linha`, moving the rows below it up (a single row is emptied).
void RemoveLinha(TStringGrid* g, int linha) {
  if (g->RowCount() <= 2) {
    Esvazia(g);
    return;
  }
  for (int r = linha; r < g->RowCount() - 1; ++r)
    for (int c = 1; c < g->ColCount(); ++c) g->SetCells(c, r, g->Cells(c, r + 1));
  g->SetRowCount(g->RowCount() - 1);
  for (int r = 1; r < g->RowCount(); ++r) g->SetCells(0, r, QString::number(r));
}

}  // namespace

TFormBalancoLote::TFormBalancoLote(TComponent* Owner) : TFormMovimItem(Owner) {
  Name = QStringLiteral("FormBalancoLote");
  SetText(QStringLiteral("Entrada de Estoque por Lote"));
  EditFilEnt = EditFilial;
  EditFilEnt->Name = QStringLiteral("EditFilEnt");
  if (auto* rotulo = dynamic_cast<TLabel*>(FindComponent(QStringLiteral("LabelFilial"))))
    rotulo->SetText(QStringLiteral("Entrada na Filial:"));
  CamposTipoEHistorico(QStringLiteral("Tipo de Entrada:"), ComboTipMov, EditHistor);
  BitBtn1->SetText(QStringLiteral("Pesquisar pelo Código de Barras / GTIN"));
  CheckBox1 = new TCheckBox(this);
  CheckBox1->Name = QStringLiteral("CheckBox1");
  CheckBox1->SetText(QStringLiteral("Confirmação Automática"));
  CampoCodigoBarras(QString(), CheckBox1);

  EditPrecoVenda = new TEdit(this);
  EditPrecoVenda->Name = QStringLiteral("EditPrecoVenda");
  EditPrecoVenda->SetReadOnly(true);
  EditPrecoVenda->SetTabStop(false);
  CampoItem(QStringLiteral("Pr.Venda:"), EditPrecoVenda);
  CampoItem(QStringLiteral("Quantidade:"), EditQtde);
  BitBtnConfirmaSaida = BitBtnConfirma;
  BitBtnConfirmaSaida->Name = QStringLiteral("BitBtnConfirmaSaida");
  BitBtnConfirmaSaida->SetText(QStringLiteral("Confirmar Lançamento"));

  StringGrid1 = Grade(this, QStringLiteral("StringGrid1"), {{"", 30}, {"Cód.Barras", 100}, {"Qtde", 40}, {"Descrição", 200}});
  StringGrid2 = Grade(this, QStringLiteral("StringGrid2"), {{"", 30}, {"", 100}, {"", 40}});
  StringGrid2->SetVisible(false);
  LabelTotal = CriaLabel(this, QStringLiteral("LabelTotal"), QString());
  BitBtnConfTransf = CriaBitBtn(this, QStringLiteral("BitBtnConfTransf"), QStringLiteral("CONFIRMAR ENTRADA DO LOTE"));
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
  if (FormBib && FormBib->Altqtdtra == QLatin1String("1")) {
    EditQtde->SetValue(1);
    EditQtde->SetEnabled(false);
  }
  AtualizaQtdeTotal();
}

int TFormBalancoLote::Linhas() const {
  const int linhas = StringGrid1->RowCount() - 1;
  return linhas == 1 && StringGrid1->Cells(1, 1).isEmpty() ? 0 : linhas;
}

void TFormBalancoLote::AtualizaQtdeTotal() {
  double total = 0;
  for (int r = 1; r <= Linhas(); ++r) total += TextoParaValor(StringGrid1->Cells(2, r));
  LabelTotal->SetText(FloatToStr(total) + QStringLiteral(" Peças"));
}

void TFormBalancoLote::MercadoriaEncontrada(bool porCodigoBarras) {
  EditPrecoVenda->SetText(FormatFloat(QStringLiteral("#####0.00"), PreVen));
  if (!porCodigoBarras) {
    ComboComple->SetFocus();
    return;
  }
  EditQtde->SetValue(1);
  BitBtnConfirmaSaida->SetFocus();
  if (CheckBox1->Checked()) BitBtnConfirmaSaida->Click();
}

std::optional<int> TFormBalancoLote::filialEntrada() {
  if (EditFilEnt->Text().trimmed().isEmpty()) {
    Mensagem(QStringLiteral("Por favor informe a Filial de Entrada"), 48);
  } else if (const auto filial = Filial()) {
    return filial;
  } else {
    Mensagem(MensagemFilialRecusada(EditFilEnt->Text()), 48);
  }
  EditFilEnt->SetFocus();
  return std::nullopt;
}

void TFormBalancoLote::BitBtnConfirmaSaidaClick(TObject*) {
  if (!filialEntrada()) return;
  if (EditQtde->Value() <= 0) {
    Mensagem(QStringLiteral("Quantidade Inválida!"), 48);
    EditQtde->SetFocus();
    return;
  }
  if (!ConfirmaQuantidade(EditQtde->Value())) {
    EditQtde->SetFocus();
    return;
  }
  if (Linhas() >= MaximoLinhas) {
    Mensagem(QStringLiteral("No máximo 50 itens por tranferência!"), 48);
    return;
  }
  const TItemMercadoria* item = ItemDoComplementoTamanho(Itens, ComboComple->Text(), EditTam->Text());
  if (!item) {
    Mensagem(QStringLiteral("Item Não Encontrado!"), 48);
    EditCodBar->SetFocus();
    return;
  }
  std::optional<qint64> codbar;
  try {
    codbar = CodigoBarrasParaLista(IBSQLTrab, item->CodIte);
  } catch (const Exception& e) {
    Application->ShowException(e);
  }
  if (!codbar) {
    EditCodBar->SetFocus();
    return;
  }
  adicionaLinha(*codbar);
  FocaCodigoBarras();
}

void TFormBalancoLote::adicionaLinha(qint64 codbar) {
  const int linha = Linhas() + 1;
  if (linha > 1) {
    StringGrid1->SetRowCount(linha + 1);
    StringGrid2->SetRowCount(linha + 1);
  }
  const QString numero = QString::number(linha);
  StringGrid1->SetCells(0, linha, numero);
  StringGrid1->SetCells(1, linha, QString::number(codbar));
  StringGrid1->SetCells(2, linha, FloatToStr(EditQtde->Value()));
  StringGrid1->SetCells(3, linha, DescriMercadoria);
  StringGrid2->SetCells(0, linha, numero);
  StringGrid2->SetCells(1, linha, ComboComple->Text());
  StringGrid2->SetCells(2, linha, EditTam->Text());
  AtualizaQtdeTotal();
  StringGrid1->SetRow(linha);
}

void TFormBalancoLote::BitBtnCancLanctoClick(TObject*) {
  if (Linhas() == 0) return;
  const int linha = StringGrid1->Row();
  if (linha < 1) return;
  RemoveLinha(StringGrid1, linha);
  RemoveLinha(StringGrid2, linha);
  AtualizaQtdeTotal();
}

void TFormBalancoLote::limpaLinhas() {
  Esvazia(StringGrid1);
  Esvazia(StringGrid2);
  AtualizaQtdeTotal();
}

void TFormBalancoLote::BitBtnConfTransfClick(TObject*) {
  const auto filial = filialEntrada();
  if (!filial || Postando) return;
  if (Linhas() == 0) {
    Mensagem(QString::fromUtf8(MensagemListaVazia), 48);
    EditCodBar->SetFocus();
    return;
  }
  TEntradaLote lote;
  lote.Filial = *filial;
  lote.TipMov = ComboTipMov->Text().left(2).toInt();
  lote.Histor = EditHistor->Text();
  for (int r = 1; r <= Linhas(); ++r) lote.Linhas.append({StringGrid1->Cells(1, r), StringGrid1->Cells(2, r)});
  lote.Data = FormBib->DataSistema;
  lote.Usuario = FormBib->Sigla;

  Screen->SetCursor(crHourGlass);
  BitBtnConfTransf->SetEnabled(false);
  Postando = true;
  try {
    PostaEntradaLote(IBSQLTrab, lote);
  } catch (const Exception& e) {
    // Nothing was posted: the lines stay for the user to correct and post again.
    BitBtnConfTransf->SetEnabled(true);
    Postando = false;
    Screen->SetCursor(crDefault);
    Application->ShowException(e);
    EditFilEnt->SetFocus();
    return;
  }
  BitBtnConfTransf->SetEnabled(true);
  Postando = false;
  Screen->SetCursor(crDefault);
  Application->MessageBox(QStringLiteral("Operação Efetuada OK!"), QStringLiteral("Aviso do Sistema"), 64);
  limpaLinhas();
  EditCodBar->SetFocus();
}
