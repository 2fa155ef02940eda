/*
 * Builds and drives the size grid of a goods entry. It has one row per size slot of a size table,
 * each with quantity, system barcode, balance and GTIN edits and their small buttons, plus a
 * running total and the confirm button. Free functions read a size table, the items of a goods,
 * their distinct complements and a sum of quantity texts. With goods, branch and complement set,
 * ConfirmaCorFilial validates them, re-reads the items, configures every slot and loads barcodes,
 * GTINs and balances. Slots hands the typed rows on. Controls are created on the owner form and
 * found again by their slot names.
 */
#include "stock/GradeRecebimento.h"
#include "ibx/IBX.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "stock/ComandosEstoque.h"
#include "stock/FerramentasEstoque.h"
#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Graphics.h"
#include "vcl/StdCtrls.h"
#include <QBoxLayout>
#include <QGridLayout>
#include <cmath>

namespace {

// Slot numbers are one-based with two digits: slot 0 with "TAM" gives "TAM01", and slot 11 gives
// "TAM12". Both the table columns and the control names follow this form.
QString NomeSlot(const QString& prefixo, int slot) {
  return prefixo + QStringLiteral("%1").arg(slot + 1, 2, 10, QLatin1Char('0'));
}

// A barcode column as the grid shows it: its digits, empty for none.
QString TextoCodBar(TIBSQL* q) {
  TField* f = q->FieldByName(QStringLiteral("CODBAR"));
  // A null barcode and a zero barcode both show as empty.
  if (f->IsNull() || f->AsInt64() == 0) return QString();
  return QString::number(f->AsInt64());
}

// Slot 01's barcode and GTIN take digits only.
void SoDigitos(TObject*, QChar& key) {
  // Characters below space, such as backspace, pass through. Any other non-digit is swallowed by
  // turning the key into character 0.
  if (key >= QChar(32) && !key.isDigit()) key = QChar(0);
}

}  // namespace

QStringList TamanhosDaTabela(TIBSQL* leitura, int tabtam) {
  QStringList tamanhos;
  AbreSql(leitura, TSql{QStringLiteral("select * from tabtam where codigo = :codigo")}.Param("codigo", tabtam));
  // A size table that is not found still yields SlotsGrade entries, all empty, so callers can
  // index every slot.
  for (int i = 0; i < SlotsGrade; ++i)
    tamanhos << (leitura->Eof() ? QString()
                                : leitura->FieldByName(NomeSlot(QStringLiteral("TAM"), i))->AsString().trimmed());
  leitura->Close();
  return tamanhos;
}

QList<TItemGrade> ItensDaMercadoria(TIBSQL* leitura, int codmer) {
  QList<TItemGrade> itens;
  // The items are ordered by complement and then size, which CoresDosItens relies on.
  for (AbreSql(leitura, TSql{QStringLiteral("select * from itens"), QStringLiteral("where codmer = :codmer"),
                             QStringLiteral("order by comple,tam")}
                            .Param("codmer", codmer));
       !leitura->Eof(); leitura->Next()) {
    TItemGrade it;
    it.CodIte = leitura->FieldByName(QStringLiteral("CODITE"))->AsInteger();
    it.Comple = leitura->FieldByName(QStringLiteral("COMPLE"))->AsString();
    it.Tam = leitura->FieldByName(QStringLiteral("TAM"))->AsString();
    it.CodBar = TextoCodBar(leitura);
    it.Gtin = leitura->FieldByName(QStringLiteral("GTIN"))->AsString();
    itens.append(it);
  }
  leitura->Close();
  return itens;
}

QStringList CoresDosItens(const QList<TItemGrade>& itens) {
  QStringList cores;
  // A complement is kept only when it differs from the previous one. In the sorted list "AZUL",
  // "AZUL", "PRETO", this gives "AZUL", "PRETO".
  for (const TItemGrade& it : itens)
    if (cores.isEmpty() || cores.last() != it.Comple) cores.append(it.Comple);
  return cores;
}

Currency SomaQuantidades(const QStringList& textos) {
  Currency soma;
  // A text that QuantidadeDoTexto cannot read, such as an empty one, adds zero.
  for (const QString& t : textos) soma += QuantidadeDoTexto(t).value_or(Currency());
  return soma;
}

// ---------------------------------------------------------------------------

TGradeRecebimento::TGradeRecebimento(TComponent* dono, TPanel* painel, TIBSQL* leitura)
    : dono_(dono), painel_(painel), leitura_(leitura) {
  // tamanhos_ holds one entry per slot from the start, so any slot can be read before SetTamanhos
  // is called.
  for (int i = 0; i < SlotsGrade; ++i) tamanhos_ << QString();
  auto* grade = new QGridLayout;
  grade->setHorizontalSpacing(4);
  grade->setVerticalSpacing(2);
  const QStringList titulos{QStringLiteral("Tam"), QStringLiteral("Qtde"), QStringLiteral("CB Sistema"),
                            QStringLiteral("Saldo"), QStringLiteral("GTIN")};
  // The titles skip columns 2, 3, 5 and 8, which hold the small buttons of each row.
  const int colunas[] = {0, 1, 4, 6, 7};
  for (int c = 0; c < titulos.size(); ++c)
    grade->addWidget(CriaLabel(dono, QStringLiteral("LabelColuna%1").arg(c + 1), titulos[c]), 0, colunas[c]);
  for (int i = 0; i < SlotsGrade; ++i) criaSlot(i, grade);

  EditQtdeTotal = CriaNumero(dono, QStringLiteral("EditQtdeTotal"),
                             {.Decimais = 3, .SomenteLeitura = true, .ForaDaOrdem = true});
  EditQtdeTotal->SetValue(0);
  BitBtnConfirmaMovimento = CriaBitBtn(dono, QStringLiteral("BitBtnConfirmaMovimento"), QStringLiteral("CONFIRMAR ENTRADA"));
  // Row 0 holds the titles and rows 1 to SlotsGrade hold the slots, so the total goes on the row
  // after the last slot. The confirm button spans columns 4 to 8.
  const int linhaTotal = SlotsGrade + 1;
  grade->addWidget(CriaLabel(dono, QStringLiteral("LabelTotal"), QStringLiteral("Total:")), linhaTotal, 0);
  grade->addWidget(EditQtdeTotal, linhaTotal, 1);
  grade->addWidget(BitBtnConfirmaMovimento, linhaTotal, 4, 1, 5);

  // If the panel already has a box layout, the grid is appended to it; otherwise the grid becomes
  // the panel's layout.
  if (auto* caixa = qobject_cast<QBoxLayout*>(painel->layout()))
    caixa->addLayout(grade);
  else
    painel->setLayout(grade);
}

void TGradeRecebimento::criaSlot(int i, QGridLayout* grade) {
  // Each helper creates its control on the owner under the slot's name, which ControleDoSlot finds
  // again later.
  const auto edit = [&](const QString& prefixo, int largura) {
    TEdit* e = CriaEdit(dono_, NomeSlot(prefixo, i));
    e->setFixedWidth(largura);
    return e;
  };
  const auto valor = [&](const QString& prefixo) {
    TJvValidateEdit* e = CriaNumero(dono_, NomeSlot(prefixo, i), {.Decimais = 3, .ZeroVazio = true});
    e->setFixedWidth(70);
    return e;
  };
  const auto botao = [&](const QString& prefixo, const QString& texto, const QString& dica) {
    TBitBtn* b = CriaBitBtn(dono_, NomeSlot(prefixo, i), texto);
    b->SetHint(dica);
    b->SetShowHint(true);
    b->SetTabStop(false);
    b->setFixedWidth(26);
    return b;
  };

  EditTam[i] = edit(QStringLiteral("EditTam"), 44);
  EditTam[i]->SetReadOnly(true);
  EditTam[i]->SetTabStop(false);
  EditQtde[i] = valor(QStringLiteral("EditQtde"));
  EditQtde[i]->SetHasMinValue(true);  // digits and the decimal comma: never below 0
  EditQtde[i]->SetMinValue(0);
  EditCodBar[i] = edit(QStringLiteral("EditCodBar"), 110);
  EditSaldo[i] = valor(QStringLiteral("EditSaldo"));
  EditSaldo[i]->SetReadOnly(true);
  EditSaldo[i]->SetTabStop(false);
  EditGtin[i] = edit(QStringLiteral("EditGtin"), 130);
  // Only slot 01's barcode and GTIN are limited to 13 characters and to digits.
  if (i == 0) {
    for (TEdit* e : {EditCodBar[i], EditGtin[i]}) {
      e->SetMaxLength(13);
      e->OnKeyPress = SoDigitos;
    }
  }
  for (TEdit* e : {EditCodBar[i], EditGtin[i]}) e->SetAlignment(taCenter);
  BitBtnAddTam[i] = botao(QStringLiteral("BitBtnAddTam"), QStringLiteral("+"), QStringLiteral("Mais uma peça"));
  BitBtnImportaQtde[i] = botao(QStringLiteral("BitBtnImportaQtde"), QString(), QStringLiteral("Importa Qtde"));
  BitBtnImportaCodBar[i] =
      botao(QStringLiteral("BitBtnImportaCodBar"), QStringLiteral("2"), QStringLiteral("Importa CB Sistema e GTIN"));
  BitBtnImportaGtin[i] = botao(QStringLiteral("BitBtnImportaGtin"), QString(), QStringLiteral("Importa GTIN"));

  const int linha = i + 1;
  grade->addWidget(EditTam[i], linha, 0);
  grade->addWidget(EditQtde[i], linha, 1);
  grade->addWidget(BitBtnAddTam[i], linha, 2);
  grade->addWidget(BitBtnImportaQtde[i], linha, 3);
  grade->addWidget(EditCodBar[i], linha, 4);
  grade->addWidget(BitBtnImportaCodBar[i], linha, 5);
  grade->addWidget(EditSaldo[i], linha, 6);
  grade->addWidget(EditGtin[i], linha, 7);
  grade->addWidget(BitBtnImportaGtin[i], linha, 8);

  // Every change recomputes the total. Entering an edit records it as the current one, so that its
  // exit asks for confirmation of that edit.
  EditQtde[i]->OnChange = [this](TObject*) { AtualizaTotalQuantidades(); };
  EditQtde[i]->OnEnter = [this, i](TObject*) { entraQtde(i); };
  EditQtde[i]->OnExit = [this](TObject*) { saiQtde(); };
  BitBtnAddTam[i]->OnClick = [this, i](TObject*) { AdicionaUm(i); };
}

void TGradeRecebimento::SetTamanhos(const QStringList& tamanhos) {
  tamanhos_.clear();
  for (int i = 0; i < SlotsGrade; ++i) tamanhos_ << tamanhos.value(i).trimmed();
}

QStringList TGradeRecebimento::CarregaComplementos() {
  itens_ = ItensDaMercadoria(leitura_, codmer_);
  return CoresDosItens(itens_);
}

bool TGradeRecebimento::ConfirmaCorFilial() {
  if (const QString recusa = RecusaFilial(leitura_, filial_); !recusa.isEmpty()) {
    Mensagem(recusa, 48);
    return false;
  }
  // A complement whose text starts with a space is refused. An empty or all-space complement
  // passes this check.
  if (!comple_.trimmed().isEmpty() && comple_.startsWith(QLatin1Char(' '))) {
    Mensagem(QStringLiteral("O Complemento/cor não pode começar por espaço"), 48);
    return false;
  }
  // The extra yes/no question is asked only when the parameter reads exactly "SIM".
  if (LeParametro(QStringLiteral("ENTRADA POR GRADE - CONFIRMA FILIAL")) == QLatin1String("SIM") &&
      Mensagem(QStringLiteral("Confirma entrada na filial informada?"), 36) != IDYES)
    return false;
  // Read anew, so that items another station created since are found.
  itens_ = ItensDaMercadoria(leitura_, codmer_);
  // Every slot is configured first, because CarregaGradeTamanhos fills barcode and GTIN only into
  // edits that are still empty.
  for (int i = 0; i < SlotsGrade; ++i) ConfiguraTamanhoGrade(i);
  CarregaGradeTamanhos();
  return true;
}

void TGradeRecebimento::ConfiguraTamanhoGrade(int slot) {
  const QString tam = tamanhos_.value(slot).trimmed();
  EditTam[slot]->SetText(tam);
  // Quantity and balance are cleared each time, so a new branch or complement starts with an empty
  // grid.
  EditQtde[slot]->SetText(QString());
  EditSaldo[slot]->SetText(QString());
  const bool visivel = !tam.isEmpty();
  for (const QString& prefixo : {QStringLiteral("EditTam"), QStringLiteral("EditQtde"), QStringLiteral("EditCodBar"),
                                 QStringLiteral("EditSaldo"), QStringLiteral("EditGtin"),
                                 QStringLiteral("BitBtnImportaQtde"), QStringLiteral("BitBtnAddTam"),
                                 QStringLiteral("BitBtnImportaCodBar"), QStringLiteral("BitBtnImportaGtin")})
    if (auto* c = dynamic_cast<TControl*>(ControleDoSlot(prefixo, slot))) c->SetVisible(visivel);

  const TItemGrade* item = nullptr;
  // For example, with comple_ "AZUL" and slot size "M", the item whose complement is exactly
  // "AZUL" and whose trimmed size is "M" supplies the CodIte, barcode and GTIN. The complement is
  // compared untrimmed.
  if (visivel)
    for (const TItemGrade& it : itens_)
      if (it.Comple == comple_ && it.Tam.trimmed() == tam) {
        item = &it;
        break;
      }
  TEdit* codbar = EditCodBar[slot];
  codbar->SetText(item ? item->CodBar : QString());
  EditGtin[slot]->SetText(item ? item->Gtin : QString());
  CodIte[slot] = item ? item->CodIte : 0;
  // Excb is 1 for a slot matched to an existing item and 0 otherwise. A matched barcode becomes
  // read-only, cream and out of the tab order; an unmatched one stays editable.
  Excb[slot] = item ? 1 : 0;
  codbar->SetReadOnly(item != nullptr);
  codbar->SetColor(item ? clCream : clWindow);
  codbar->SetTabStop(item == nullptr);
}

void TGradeRecebimento::CarregaGradeTamanhos() {
  TSql consulta{QStringLiteral("select it.tam, it.codbar, it.gtin, qt.estatu from itens it"),
                QStringLiteral("left join qtest qt on qt.codite = it.codite and qt.loja = :loja"),
                QStringLiteral("where it.codmer = :codmer"), QStringLiteral("and it.comple = :comple")};
  // A branch that FilialManual refuses is queried as loja 0. The left join keeps items that have
  // no stock row in that branch, with a null ESTATU.
  consulta.Param("loja", FilialManual(filial_).value_or(0)).Param("codmer", codmer_).Param("comple", comple_);
  for (AbreSql(leitura_, consulta); !leitura_->Eof(); leitura_->Next()) {
    const QString tam = leitura_->FieldByName(QStringLiteral("TAM"))->AsString().trimmed();
    for (int i = 0; i < SlotsGrade; ++i) {
      // A database row fills every slot of the same size. Barcode and GTIN fill only empty edits,
      // so the values from ConfiguraTamanhoGrade are kept, while the balance is always
      // overwritten.
      if (tamanhos_[i].isEmpty() || tamanhos_[i] != tam) continue;
      if (EditCodBar[i]->Text().isEmpty()) EditCodBar[i]->SetText(TextoCodBar(leitura_));
      EditSaldo[i]->SetText(QuantidadeNaTela(leitura_->FieldByName(QStringLiteral("ESTATU"))->AsCurrency()));
      if (EditGtin[i]->Text().isEmpty())
        EditGtin[i]->SetText(leitura_->FieldByName(QStringLiteral("GTIN"))->AsString());
    }
  }
  leitura_->Close();
}

// The rows are copied as the edits' text, so quantities are still unparsed here.
std::array<TSlotRecebimento, SlotsGrade> TGradeRecebimento::Slots() const {
  std::array<TSlotRecebimento, SlotsGrade> lista;
  for (int i = 0; i < SlotsGrade; ++i) {
    lista[i].Tam = EditTam[i]->Text();
    lista[i].Qtde = EditQtde[i]->Text();
    lista[i].CodBar = EditCodBar[i]->Text();
    lista[i].Gtin = EditGtin[i]->Text();
    lista[i].CodIte = CodIte[i];
    lista[i].Excb = Excb[i];
  }
  return lista;
}

bool TGradeRecebimento::SemQuantidades() const {
  // A quantity made only of spaces counts as empty.
  for (const TJvValidateEdit* e : EditQtde)
    if (!e->Text().trimmed().isEmpty()) return false;
  return true;
}

void TGradeRecebimento::LimpaQuantidades() {
  for (TJvValidateEdit* e : EditQtde) e->SetText(QString());
}

void TGradeRecebimento::AtualizaTotalQuantidades() {
  QStringList textos;
  for (const TJvValidateEdit* e : EditQtde) textos << e->Text();
  EditQtdeTotal->SetValue(SomaQuantidades(textos).ToDouble());
}

void TGradeRecebimento::AdicionaUm(int slot) {
  // Adds one to the value read by QuantidadeDigitadaEm; for example, 2 becomes 3.
  EditQtde[slot]->SetValue((QuantidadeDigitadaEm(EditQtde[slot]) + 1).ToDouble());
}

TComponent* TGradeRecebimento::ControleDoSlot(const QString& prefixo, int slot) const {
  // Returns whatever component the owner holds under that slot name. ConfiguraTamanhoGrade casts
  // the result to TControl before using it.
  return dono_->FindComponent(NomeSlot(prefixo, slot));
}

void TGradeRecebimento::entraQtde(int i) { EditQtdeAtual = EditQtde[i]; }

void TGradeRecebimento::saiQtde() {
  TJvValidateEdit* atual = EditQtdeAtual;
  // With no quantity edit entered yet, nothing is asked.
  if (!atual) return;
  if (!ConfirmaQuantidade(QuantidadeDigitadaEm(atual))) atual->SetFocus();
}
