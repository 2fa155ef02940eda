/*
 * Builds the technicians form (code, name and nickname). Before a new row is posted without a
 * code, it moves the generator up to the highest code already stored.
 */
#include "catalogue/UnitTecnicos.h"
#include "ibx/IBX.h"
#include "shell/UnitDataModule1.h"
#include "vcl/DBCtrls.h"

namespace {

// Runs one single-value statement in the given transaction and returns its first column as a
// 64-bit integer. A select of gen_id through it also moves the generator.
qint64 Valor(TIBTransaction* transacao, const QString& sql) {
  TIBSQL q;
  q.SetDatabase(transacao->DefaultDatabase());
  q.SetTransaction(transacao);
  q.SQL()->Add(sql);
  q.ExecQuery();
  const qint64 v = q.Fields(0)->AsInt64();
  q.Close();
  return v;
}

}  // namespace

TFormTecnicos::TFormTecnicos(TComponent* Owner)
    : TFormCadastro(Owner, {.tabela = "TECNICOS", .chave = "CODIGO", .ordem = "nome", .gerador = "GEN_TECNICOS_ID",
                            .colunas = {"CODIGO", "NOME", "APELIDO"}}) {
  Name = QStringLiteral("FormTecnicos");
  SetText(QStringLiteral("Cadastro de Técnicos"));
  EditCodigo = Edit(QStringLiteral("EditCodigo"), QStringLiteral("CODIGO"), 8);
  // The code is not typed; it comes from the generator, so the first field reached is the name.
  EditCodigo->SetEnabled(false);
  EditNome = Edit(QStringLiteral("EditNome"), QStringLiteral("NOME"), 40);
  EditNome->SetMaxLength(40);
  EditApelido = Edit(QStringLiteral("EditApelido"), QStringLiteral("APELIDO"), 16);
  EditApelido->SetMaxLength(16);
  Campos().Linha(QStringLiteral("Código:"), EditCodigo).Linha(QStringLiteral("Nome:"), EditNome).Linha(QStringLiteral("Apelido:"), EditApelido);
  Coluna(QStringLiteral("CODIGO"), QStringLiteral("Código"), 60);
  Coluna(QStringLiteral("NOME"), QStringLiteral("Nome"), 250);
  Coluna(QStringLiteral("APELIDO"), QStringLiteral("Apelido"), 120);
  PrimeiroCampo = EditNome;
  resize(480, 420);
}

void TFormTecnicos::IBDataSet1AfterInsert(TDataSet* DataSet) {
  DataSet->FieldByName(QStringLiteral("NOME"))->SetAsString(QString());
}

// Technicians entered before they had a generator of their own were numbered
// from the employees' one: the generator first moves past the highest code
// in use, so a new technician never lands on an existing one.
void TFormTecnicos::IBDataSet1BeforePost(TDataSet* DataSet) {
  TFormCadastro::IBDataSet1BeforePost(DataSet);
  // Goes on only for an insert whose code is still null. Edits, and rows already given a code,
  // leave the generator as it is.
  if (DataSet->State() != TDataSetState::dsInsert || !DataSet->FieldByName(QStringLiteral("CODIGO"))->IsNull()) return;
  const qint64 maior = Valor(Transacao, QStringLiteral("select coalesce(max(CODIGO), 0) from TECNICOS"));
  const qint64 atual = Valor(Transacao, QStringLiteral("select gen_id(GEN_TECNICOS_ID, 0) from rdb$database"));
  // gen_id with a step of 0 reads the value, and with a positive step adds to it. With a highest
  // code of 57 and a generator at 40, it adds 17, so the generator stands at 57.
  if (maior > atual)
    Valor(Transacao, QStringLiteral("select gen_id(GEN_TECNICOS_ID, %1) from rdb$database").arg(maior - atual));
}
