/*
 * Binds a table to a form. DadosTabela owns a data set and its source, builds the data-aware
 * controls for the chosen columns and records each column it writes. Abre builds the statements
 * for exactly those columns, once, before the first open. Posting and deleting commit at once
 * through CommitRetaining. AvisaConflitos turns a row that another station changed or deleted into
 * a warning that repeats what the user typed, gathered from the owner's controls bound to the
 * conflicting columns.
 */
#include "frames/DadosTabela.h"
#include "frames/LayoutCampos.h"
#include "ibx/IBX.h"
#include "jvcl/JvDBCombobox.h"
#include "jvcl/JvDBControls.h"
#include "jvcl/JvDBLookup.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitDataModule1.h"
#include "vcl/DBCtrls.h"
#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

// For a table T with key CODIGO and columns CODIGO and NOME, this builds the insert "insert into T
// (CODIGO, NOME) values (:CODIGO, :NOME)", the delete "delete from T where CODIGO = :OLD_CODIGO
// and NOME is not distinct from :OLD_NOME" and the refresh "select * from T where CODIGO =
// :CODIGO".
void MontaComandosTabela(TIBDataSet* ds, const DefinicaoTabela& d, const QStringList& colunas) {
  QStringList parametros, onde, ondeNovo, comoLido;
  for (const QString& c : colunas) parametros << QLatin1Char(':') + c;
  for (const QString& k : d.chaves) {
    onde << QStringLiteral("%1 = :OLD_%1").arg(k);
    ondeNovo << QStringLiteral("%1 = :%1").arg(k);
  }
  // The delete condition starts from the key and adds every other written column, so a row changed
  // elsewhere since it was read matches nothing.
  comoLido = onde;
  // "is not distinct from" treats two nulls as equal, which '=' would not.
  for (const QString& c : colunas)
    if (!d.chaves.contains(c)) comoLido << QStringLiteral("%1 is not distinct from :OLD_%1").arg(c);
  // All five statements are cleared so that none keeps text from an earlier build; the modify
  // statement stays empty, its work done by ChangedColumnsUpdate.
  ds->SelectSQL()->Clear();
  ds->InsertSQL()->Clear();
  ds->ModifySQL()->Clear();
  ds->DeleteSQL()->Clear();
  ds->RefreshSQL()->Clear();
  ds->SelectSQL()->Add(QStringLiteral("select * from %1").arg(d.tabela));
  if (!d.ordem.isEmpty()) ds->SelectSQL()->Add(QStringLiteral("order by %1").arg(d.ordem));
  ds->InsertSQL()->Add(QStringLiteral("insert into %1 (%2)").arg(d.tabela, colunas.join(QStringLiteral(", "))));
  ds->InsertSQL()->Add(QStringLiteral("values (%1)").arg(parametros.join(QStringLiteral(", "))));
  // An edit writes the columns it changed, onto the row as this window read them.
  ds->ChangedColumnsUpdate = {.Table = d.tabela, .Keys = d.chaves, .Columns = colunas};
  // A row goes only as it was read: another station's change is seen first.
  ds->DeleteSQL()->Add(QStringLiteral("delete from %1").arg(d.tabela));
  ds->DeleteSQL()->Add(QStringLiteral("where ") + comoLido.join(QStringLiteral(" and ")));
  // The refresh finds the row by the key's current values, so a row whose key was just edited is
  // still found.
  ds->RefreshSQL()->Add(QStringLiteral("select * from %1 where %2").arg(d.tabela, ondeNovo.join(QStringLiteral(" and "))));
}

namespace {

// The editable controls of `dono` bound to `coluna` of `ds`.
std::vector<QWidget*> ControlesDaColuna(TComponent* dono, TDataSet* ds, const QString& coluna) {
  std::vector<QWidget*> achados;
  for (int i = 0; i < dono->ComponentCount(); ++i) {
    TComponent* c = dono->Components(i);
    auto* w = dynamic_cast<QWidget*>(c);
    // Disabled and read-only controls are skipped, since nothing can have been typed into them.
    if (!w || !w->isEnabled() || w->property("readOnly").toBool()) continue;
    TDataSource* fonte = nullptr;
    QString campo;
    if (auto* p = dynamic_cast<TDataFieldProperties*>(c)) {
      fonte = p->DataSource();
      campo = p->DataField();
    } else if (auto* l = dynamic_cast<TJvLookupProperties*>(c)) {
      fonte = l->DataSource();
      campo = l->DataField();
    }
    // A read-only data check box is skipped as well.
    if (auto* k = dynamic_cast<TDBCheckBox*>(c); k && k->ReadOnly()) continue;
    // A control matches when it uses this data set and this column name, in any letter case.
    if (fonte && fonte->DataSet() == ds && campo.compare(coluna, Qt::CaseInsensitive) == 0) achados.push_back(w);
  }
  return achados;
}

// What a control shows, as the user typed or chose it.
QString TextoDoControle(QWidget* w) {
  // A check box reads "marcado" or "desmarcado"; any control kind not listed gives an empty text.
  if (auto* k = qobject_cast<QAbstractButton*>(w)) return k->isChecked() ? QStringLiteral("marcado") : QStringLiteral("desmarcado");
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text().trimmed();
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText().trimmed();
  if (auto* m = qobject_cast<QPlainTextEdit*>(w)) return m->toPlainText().trimmed();
  return {};
}

// "Observações: PAGAR DIA 20", one line per column typed into; columns the
// program set (stamps, defaults) have no control and are left out.
QString Digitado(TComponent* dono, TDataSet* ds, const QStringList& colunas) {
  QStringList linhas;
  for (const QString& coluna : colunas) {
    const std::vector<QWidget*> controles = ControlesDaColuna(dono, ds, coluna);
    if (controles.empty()) continue;
    QString rotulo;
    QStringList textos;
    for (QWidget* w : controles) {
      // The label comes from the first control that has one in the layout, or else from a button's
      // own text.
      if (rotulo.isEmpty()) rotulo = LayoutCampos::Rotulo(w);
      if (rotulo.isEmpty())
        if (auto* k = qobject_cast<QAbstractButton*>(w)) rotulo = k->text();
      const QString t = TextoDoControle(w);
      // Blank texts and repeats are dropped, so two controls showing the same value give it once.
      if (!t.isEmpty() && !textos.contains(t)) textos << t;
    }
    if (rotulo.isEmpty()) rotulo = coluna;
    // "Nome" becomes "Nome:", while a label ending in '?' keeps that ending.
    if (!rotulo.endsWith(QLatin1Char(':')) && !rotulo.endsWith(QLatin1Char('?'))) rotulo += QLatin1Char(':');
    linhas << rotulo + QLatin1Char(' ') + textos.join(QLatin1Char(' '));
  }
  // A column with controls but no text still gives its label with nothing after it.
  return linhas.join(QLatin1Char('\n'));
}

}  // namespace

void AvisaConflitos(TIBDataSet* ds, TComponent* dono) {
  ds->OnPostError = [dono](TDataSet* d, Exception& erro, TDataAction& acao) {
    auto* conflito = dynamic_cast<EIBRowChanged*>(&erro);
    // Errors other than a changed or deleted row are left to the default handling.
    if (!conflito) return;
    // The typed text is read before Cancel, which would put the stored values back into the
    // controls.
    const QString digitado = Digitado(dono, d, conflito->Columns);
    QString texto = conflito->Gone ? QStringLiteral("Outra estação excluiu este registro depois que esta janela o leu. ")
                                   : QStringLiteral("Outra estação alterou este registro depois que esta janela o leu. ");
    texto += QStringLiteral("Nada do que foi digitado aqui foi gravado.");
    if (!conflito->Gone) texto += QStringLiteral("\n\nA janela mostra agora o registro como ele está gravado.");
    if (!digitado.isEmpty())
      texto += QStringLiteral("\n\nO que foi digitado, para digitar de novo se ainda for o caso:\n") + digitado;
    // Cancel drops the edit and Refresh rereads the row, both before the message is shown.
    d->Cancel();
    d->Refresh();
    Mensagem(texto, MB_OK + MB_ICONWARNING);
    // daAbort ends the post quietly, so the warning above is the only message shown.
    acao = TDataAction::daAbort;
  };
  ds->OnDeleteError = [](TDataSet* d, Exception& erro, TDataAction& acao) {
    auto* conflito = dynamic_cast<EIBRowChanged*>(&erro);
    if (!conflito) return;
    d->Refresh();
    Mensagem(conflito->Gone ? QStringLiteral("Outra estação já excluiu este registro.")
                            : QStringLiteral("Outra estação alterou este registro depois que esta janela o leu, e ele "
                                             "não foi excluído.\n\nA janela mostra agora o registro como ele está "
                                             "gravado; exclua-o de novo se ainda for o caso."),
             MB_OK + MB_ICONWARNING);
    acao = TDataAction::daAbort;
  };
}

DadosTabela::DadosTabela(TComponent* dono, const QString& nome, TIBTransaction* transacao,
                         const DefinicaoTabela& definicao)
    : dono_(dono), nome_(nome), transacao_(transacao), def_(definicao) {
  dataSet_ = new TIBDataSet(dono);
  dataSet_->Name = QStringLiteral("IBDataSet") + nome;
  // Without DataModule1, the database is not set here.
  if (DataModule1) dataSet_->SetDatabase(DataModule1->IBDatabase1);
  dataSet_->SetTransaction(transacao);
  AvisaConflitos(dataSet_, dono);
  source_ = CriaFonte(dono, QStringLiteral("DataSource") + nome, dataSet_);
  // The key columns are always written and compared, whatever controls are made.
  colunas_ = definicao.chaves;
  dataSet_->AfterPost = [this](TDataSet* ds) {
    // The commit after each post keeps the transaction open for the data set; AposGravar runs
    // after the commit.
    transacao_->CommitRetaining();
    if (AposGravar) AposGravar(ds);
  };
  // A deletion is in the database as soon as it is confirmed.
  dataSet_->AfterDelete = [this](TDataSet*) { transacao_->CommitRetaining(); };
}

// Adds each column once, in the order first seen; calls made after the first Abre no longer change
// the statements.
void DadosTabela::Escreve(const QStringList& colunas) {
  for (const QString& c : colunas)
    if (!colunas_.contains(c)) colunas_ << c;
}

QWidget* DadosTabela::Controle(const CampoTabela& c) {
  using T = CampoTabela::Tipo;
  Escreve({c.coluna});
  // The default name is "DB" + this object's name + the column, e.g. "DBClientesNOME" for the name
  // Clientes and the column NOME.
  const QString nome = c.nome.isEmpty() ? QStringLiteral("DB") + nome_ + c.coluna : c.nome;
  auto liga = [&](auto* controle, int largura) {
    controle->Name = nome;
    controle->SetDataSource(source_);
    controle->SetDataField(c.coluna);
    // A positive `caracteres` overrides the type's width; a check box has 0, so it gets no width
    // unless one is given.
    const int l = c.caracteres > 0 ? c.caracteres : largura;
    if (l > 0) LayoutCampos::Largura(controle, l);
    return controle;
  };
  switch (c.tipo) {
    case T::Texto: return liga(new TDBEdit(dono_), 30);
    case T::Maiusculas: {
      auto* e = liga(new TDBEdit(dono_), 30);
      e->SetCharCase(ecUpperCase);
      return e;
    }
    case T::Numero: return liga(new TDBEdit(dono_), 8);
    case T::Valor: {
      auto* e = liga(new TJvDBCalcEdit(dono_), 10);
      e->SetDisplayFormat(QStringLiteral("0.00"));
      e->SetDecimalPlaces(2);
      return e;
    }
    case T::Data: return liga(new TJvDBDateEdit(dono_), 10);
    case T::Memo: return liga(new TDBMemo(dono_), 40);
    case T::Check: {
      auto* k = liga(new TDBCheckBox(dono_), 0);
      k->SetText(c.rotulo);
      // The column holds "S" when checked and "N" when not.
      k->ValueChecked = QStringLiteral("S");
      k->ValueUnchecked = QStringLiteral("N");
      return k;
    }
    case T::Combo: {
      auto* k = liga(new TJvDBComboBox(dono_), 36);
      // Each entry shows its text and stores its value in the column.
      for (const auto& [texto, valor] : c.valores) {
        k->Items()->Add(texto);
        k->Values()->Add(valor);
      }
      return k;
    }
  }
  return nullptr;
}

std::vector<QWidget*> DadosTabela::Campos(LayoutCampos& layout, const std::vector<CampoTabela>& campos) {
  std::vector<QWidget*> feitos;
  for (const CampoTabela& c : campos) {
    QWidget* w = Controle(c);
    // A check box gets no row label, because its label is its own text.
    layout.Linha(c.tipo == CampoTabela::Tipo::Check ? QString() : c.rotulo, w);
    feitos.push_back(w);
  }
  return feitos;
}

void DadosTabela::Abre() {
  // The statements are built on the first call only, from the columns written by then.
  if (!montado_) {
    MontaComandosTabela(dataSet_, def_, colunas_);
    montado_ = true;
  }
  // Once the data set is open, a later call does nothing more.
  if (!dataSet_->Active()) dataSet_->Open();
}
