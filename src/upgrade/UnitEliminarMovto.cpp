#include "upgrade/UnitEliminarMovto.h"

#include "ibx/IBX.h"
#include "frames/LayoutCampos.h"
#include "jvcl/JvToolEdit.h"
#include "shared/UnitBibHelpers.h"
#include "shared/UnitDataModule1Helpers.h"
#include "shell/CriaComponentes.h"
#include "upgrade/Manutencao.h"
#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Graphics.h"
#include "vcl/StdCtrls.h"

#include <QVBoxLayout>

TFormEliminarMovto::TFormEliminarMovto(TComponent* Owner) : TFormBase(Owner) {
  Name = QStringLiteral("FormEliminarMovto");
  SetText(QStringLiteral("Eliminar Movimento Antigo"));

  auto* tudo = new QVBoxLayout(this);
  Panel1 = CriaAvisoIrreversivel(this, QStringLiteral("Panel1"),
                                 QStringLiteral("Atenção!  Esta operação é irreversível!"));
  tudo->addWidget(Panel1);
  Memo1 = CriaExplicacao(this, tudo,
                         {QStringLiteral("Esta rotina elimina todas as vendas a vista ou já totalmente quitadas, "),
                          QStringLiteral("que tenham sido efetuadas até a data abaixo informada, incluindo seus"),
                          QStringLiteral("respectivos registros de pagamentos e de mercadorias vendidas."),
                          QStringLiteral("Uma vez eliminadas, tais vendas deixarão de constar nos "),
                          QStringLiteral("relatórios e estatísticas do sistema, incluindo fechamentos de caixa,"),
                          QStringLiteral("totalização de vendas, de comissões, etc.")});

  EditDatFim = CriaData(this, QStringLiteral("EditDatFim"));
  LayoutCampos::Largura(EditDatFim, 12);
  EditCodCli = CriaEdit(this, QStringLiteral("EditCodCli"), {.Largura = 8});
  CheckBox1 = CriaCaixaMarcar(this, QStringLiteral("CheckBox1"),
                              QStringLiteral("Eliminar também as vendas em aberto? CUIDADO!"));
  LayoutCampos campos(this);
  campos.Linha(QStringLiteral("Eliminar vendas efetuadas até:"), EditDatFim).Nota(QStringLiteral("(obrigatório)"));
  campos.Linha(QStringLiteral("Somente do cliente código:"), EditCodCli).Nota(QStringLiteral("(em branco = todos clientes)"));
  campos.Linha(QString(), CheckBox1);
  tudo->addLayout(campos.Layout());

  auto* obs = new TPanel(this);
  obs->Name = QStringLiteral("Panel2");
  obs->SetText(QStringLiteral("Obs: O registro de recebimentos não é zerado."));
  obs->SetColor(clOlive);
  obs->Font()->SetColor(clWhite);
  obs->Font()->SetStyle({fsBold});
  obs->setMinimumHeight(26);
  tudo->addWidget(obs);

  BitBtn1 = CriaBitBtn(this, QStringLiteral("BitBtn1"), QStringLiteral("Eliminar Movimento!"));
  tudo->addLayout(LinhaDeBotoes({BitBtn1}));

  IBTransactionTrab = CriaTransacaoTrab(this);
  IBSQLTrab = CriaSQLTrab(this, IBTransactionTrab);

  BitBtn1->OnClick = [this](TObject* s) { BitBtn1Click(s); };
}

void TFormEliminarMovto::FormBaseCreate(TObject*) {
  EditDatFim->SetText(DataTresAnosAtras());
  CheckBox1->SetChecked(false);
  CheckBox1->SetVisible(
      LeParametro(QStringLiteral("PERMITIR VENDAS EM ABERTO NA EXCLUSÃO DE MOVIMENTO")) == QLatin1String("SIM"));
  verificaGatilho();
}

void TFormEliminarMovto::BitBtn1Click(TObject*) {
  // The inputs are checked before anything runs: an empty date would delete
  // nothing and still report success, and the customer code goes into the
  // statement, so it must be a number.
  const QString data = Trim(EditDatFim->Text());
  if (data.isEmpty() || data == QLatin1String("/  /")) {
    Mensagem(QStringLiteral("É obrigatório informar a data!"), 48);
    return;
  }
  const QString dataSql = DataSql(data);  // raises for a text that is not a date
  const QString cliente = Trim(EditCodCli->Text());
  int codcli = 0;
  if (!cliente.isEmpty() && !LeNumeroInteiro(cliente, codcli)) {
    Mensagem(QStringLiteral("Código de cliente inválido!"), 48);
    return;
  }

  QString operacao = QStringLiteral("Elimina vendas até ") + EditDatFim->Text();
  if (!cliente.isEmpty()) operacao += QStringLiteral(" do cliente ") + cliente;
  operacao += QStringLiteral("!");
  if (!AutorizaOperacaoIrreversivel(operacao)) return;

  QString delecao = QStringLiteral("DELETE FROM VENDAS WHERE DATA <= ") + dataSql + QStringLiteral("\n");
  if (!cliente.isEmpty()) delecao += QStringLiteral("AND CODCLI = ") + QString::number(codcli) + QStringLiteral("\n");
  if (!CheckBox1->Checked()) delecao += QStringLiteral("AND QTDPAR = QTDPARQ\n");
  verificaGatilho();
  EliminaVendas(IBTransactionTrab, IBSQLTrab, delecao);
  Mensagem(QStringLiteral("Movimento Eliminado OK!"), 48);
  Close();
}

// The removal marks its own transaction, and the payments' trigger does
// nothing inside it (the instalments go with their sales): the trigger is
// never switched off, so no failure, killed program or dropped connection
// can leave the database without it.
void EliminaVendas(TIBTransaction* transacao, TIBSQL* sql, const QString& delecao) {
  try {
    transacao->StartTransaction();
    sql->Close();
    sql->SQL()->Clear();
    sql->SQL()->Add(QStringLiteral("select rdb$set_context('USER_TRANSACTION', 'K7_ELIMINA_VENDAS', 'S') "
                                   "from rdb$database"));
    sql->ExecQuery();
    sql->Close();
    sql->SQL()->Clear();
    sql->SQL()->Add(delecao);
    sql->ExecQuery();
    sql->Close();
    transacao->Commit();
  } catch (...) {
    if (transacao->InTransaction()) transacao->Rollback();
    throw;
  }
}

bool ReativaGatilhoPagamentos(TIBTransaction* transacao, TIBSQL* sql) {
  bool inativo = false;
  try {
    transacao->StartTransaction();
    sql->Close();
    sql->SQL()->Clear();
    sql->SQL()->Add(QStringLiteral("select coalesce(rdb$trigger_inactive, 0) from rdb$triggers "
                                   "where rdb$trigger_name = 'PAGTVEND_BD0'"));
    sql->ExecQuery();
    inativo = !sql->Eof() && sql->Fields(0)->AsInteger() != 0;
    sql->Close();
    transacao->Commit();
  } catch (...) {
    if (transacao->InTransaction()) transacao->Rollback();
    throw;
  }
  if (inativo) ExecutaEmTransacao(transacao, sql, QStringLiteral("alter trigger pagtvend_bd0 active"));
  return inativo;
}

void TFormEliminarMovto::verificaGatilho() {
  if (ReativaGatilhoPagamentos(IBTransactionTrab, IBSQLTrab))
    Mensagem(QStringLiteral("O gatilho PAGTVEND_BD0 dos pagamentos estava desativado e foi reativado!\n\n"
                            "Pagamentos excluídos enquanto ele esteve desativado não reabriram suas parcelas."),
             48);
}
