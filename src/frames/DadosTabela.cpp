#include "frames/DadosTabela.h"
#include "frames/LayoutCampos.h"
#include "ibx/IBX.h"
#include "jvcl/JvDBCombobox.h"
#include "jvcl/JvDBControls.h"
#include "shell/UnitDataModule1.h"
#include "vcl/DBCtrls.h"

void MontaComandosTabela(TIBDataSet* ds, const DefinicaoTabela& d, const QStringList& colunas) {
  QStringList parametros, atribuicoes, onde, ondeNovo;
  for (const QString& c : colunas) {
    parametros << QLatin1Char(':') + c;
    atribuicoes << c + QStringLiteral(" = :") + c;
  }
  for (const QString& k : d.chaves) {
    onde << QStringLiteral("%1 = :OLD_%1").arg(k);
    ondeNovo << QStringLiteral("%1 = :%1").arg(k);
  }
  ds->SelectSQL()->Clear();
  ds->InsertSQL()->Clear();
  ds->ModifySQL()->Clear();
  ds->DeleteSQL()->Clear();
  ds->RefreshSQL()->Clear();
  ds->SelectSQL()->Add(QStringLiteral("select * from %1").arg(d.tabela));
  if (!d.ordem.isEmpty()) ds->SelectSQL()->Add(QStringLiteral("order by %1").arg(d.ordem));
  ds->InsertSQL()->Add(QStringLiteral("insert into %1 (%2)").arg(d.tabela, colunas.join(QStringLiteral(", "))));
  ds->InsertSQL()->Add(QStringLiteral("values (%1)").arg(parametros.join(QStringLiteral(", "))));
  ds->ModifySQL()->Add(QStringLiteral("update %1 set %2").arg(d.tabela, atribuicoes.join(QStringLiteral(", "))));
  ds->ModifySQL()->Add(QStringLiteral("where ") + onde.join(QStringLiteral(" and ")));
  ds->DeleteSQL()->Add(QStringLiteral("delete from %1 where %2").arg(d.tabela, onde.join(QStringLiteral(" and "))));
  ds->RefreshSQL()->Add(QStringLiteral("select * from %1 where %2").arg(d.tabela, ondeNovo.join(QStringLiteral(" and "))));
}

DadosTabela::DadosTabela(TComponent* dono, const QString& nome, TIBTransaction* transacao,
                         const DefinicaoTabela& definicao)
    : dono_(dono), nome_(nome), transacao_(transacao), def_(definicao) {
  dataSet_ = new TIBDataSet(dono);
  dataSet_->Name = QStringLiteral("IBDataSet") + nome;
  if (DataModule1) dataSet_->SetDatabase(DataModule1->IBDatabase1);
  dataSet_->SetTransaction(transacao);
  source_ = new TDataSource(dono);
  source_->Name = QStringLiteral("DataSource") + nome;
  source_->SetDataSet(dataSet_);
  colunas_ = definicao.chaves;
  dataSet_->AfterPost = [this](TDataSet* ds) {
    transacao_->CommitRetaining();
    if (AposGravar) AposGravar(ds);
  };
  // A deletion is in the database as soon as it is confirmed.
  dataSet_->AfterDelete = [this](TDataSet*) { transacao_->CommitRetaining(); };
}

void DadosTabela::Escreve(const QStringList& colunas) {
  for (const QString& c : colunas)
    if (!colunas_.contains(c)) colunas_ << c;
}

QWidget* DadosTabela::Controle(const CampoTabela& c) {
  using T = CampoTabela::Tipo;
  Escreve({c.coluna});
  const QString nome = c.nome.isEmpty() ? QStringLiteral("DB") + nome_ + c.coluna : c.nome;
  auto liga = [&](auto* controle, int largura) {
    controle->Name = nome;
    controle->SetDataSource(source_);
    controle->SetDataField(c.coluna);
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
      k->ValueChecked = QStringLiteral("S");
      k->ValueUnchecked = QStringLiteral("N");
      return k;
    }
    case T::Combo: {
      auto* k = liga(new TJvDBComboBox(dono_), 36);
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
    layout.Linha(c.tipo == CampoTabela::Tipo::Check ? QString() : c.rotulo, w);
    feitos.push_back(w);
  }
  return feitos;
}

void DadosTabela::Abre() {
  if (!montado_) {
    MontaComandosTabela(dataSet_, def_, colunas_);
    montado_ = true;
  }
  if (!dataSet_->Active()) dataSet_->Open();
}
