/*
 * Sets up a classification register form over any table keyed by CODIGO and listed by descri, with
 * the code drawn from `gerador`. Definicao puts CODIGO and DESCRI before the caller's extra
 * columns. The constructor adds the grid columns, the disabled code field and the 20-character
 * name field where the focus starts. For a stock-hierarchy level it also puts a line naming the
 * levels above everything else. Each new row gets its DESCRI cleared by the after-insert handler.
 */
#include "catalogue/CadastroClassificacao.h"
#include "ibx/DB.h"
#include "shell/CriaComponentes.h"
#include "vcl/DBCtrls.h"
#include "vcl/StdCtrls.h"
#include <QVBoxLayout>

namespace {

// The column list always starts with CODIGO and DESCRI. For example, extras {"X", "Y"} give
// CODIGO, DESCRI, X, Y.
DefinicaoCadastro Definicao(const QString& tabela, const QString& gerador, const QStringList& colunas) {
  return {.tabela = tabela, .chave = QStringLiteral("CODIGO"), .ordem = QStringLiteral("descri"), .gerador = gerador,
          .colunas = QStringList{QStringLiteral("CODIGO"), QStringLiteral("DESCRI")} + colunas};
}

}  // namespace

TFormClassificacao::TFormClassificacao(TComponent* Owner, const QString& tabela, const QString& gerador,
                                       const QStringList& colunas, bool hierarquia)
    : TFormCadastro(Owner, Definicao(tabela, gerador, colunas)) {
  if (hierarquia) {
    Label1 = CriaLabel(this, QStringLiteral("Label1"),
                       QStringLiteral("Hierarquia do Estoque:  1.Departamento / 2.Setor / 3.Grupo"));
    // Index 0 puts the hierarchy line above every other widget of the main column.
    Principal()->insertWidget(0, Label1);
  }
  Coluna(QStringLiteral("CODIGO"), QStringLiteral("Código"), 60);
  Coluna(QStringLiteral("DESCRI"), QStringLiteral("Descrição"), 200);
  EditCodigo = Edit(QStringLiteral("EditCodigo"), QStringLiteral("CODIGO"), 8);
  // The code is drawn from the generator, so the user never types it. The field only shows it.
  EditCodigo->SetEnabled(false);
  EditDescri = Edit(QStringLiteral("EditDescri"), QStringLiteral("DESCRI"), 20);
  // The edit box is 20 characters wide and takes at most 20.
  EditDescri->SetMaxLength(20);
  Campos()
      .Linha(QStringLiteral("LabelCodigo"), QStringLiteral("Código:"), {EditCodigo})
      .Linha(QStringLiteral("LabelDescri"), QStringLiteral("Descrição:"), {EditDescri});
  PrimeiroCampo = EditDescri;
}

void TFormClassificacao::IBDataSet1AfterInsert(TDataSet* DataSet) {
  // Runs on each new row, so the name starts blank whatever the dataset gave it.
  DataSet->FieldByName(QStringLiteral("DESCRI"))->SetAsString(QString());
}
