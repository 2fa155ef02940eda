/*
 * Builds the window that deletes old sales, and holds the two free functions it relies on.
 * EliminaVendas runs the DELETE in a transaction marked through a transaction-scoped context
 * variable. ReativaGatilhoPagamentos turns the PAGTVEND_BD0 trigger back on when it finds it
 * inactive. The creation handler sets the date, shows the open-sales box only when a parameter
 * allows it, and checks the trigger. The click handler validates the date and the customer, asks
 * for authorization, checks the trigger again, then deletes and closes.
 */
#include "upgrade/UnitEliminarMovto.h"

#include "ibx/IBX.h"
#include "frames/LayoutCampos.h"
#include "jvcl/JvToolEdit.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "upgrade/Manutencao.h"
#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Graphics.h"
#include "vcl/StdCtrls.h"
#include "shared/Consulta.h"
#include "shared/Transacao.h"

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

  TPanel* obs = CriaAvisoIrreversivel(this, QStringLiteral("Panel2"),
                                      QStringLiteral("Obs: O registro de recebimentos não é zerado."),
                                      {.Fundo = clOlive, .Letra = clWhite, .Altura = 26});
  tudo->addWidget(obs);

  BitBtn1 = CriaBitBtn(this, QStringLiteral("BitBtn1"), QStringLiteral("Eliminar Movimento!"));
  tudo->addLayout(LinhaDeBotoes({BitBtn1}));

  IBTransactionTrab = CriaTransacaoTrab(this);

  BitBtn1->OnClick = [this](TObject* s) { BitBtn1Click(s); };
}

void TFormEliminarMovto::FormBaseCreate(TObject*) {
  // The box always starts unticked, so open sales are included only when someone ticks it.
  EditDatFim->SetText(DataTresAnosAtras());
  CheckBox1->SetChecked(false);
  // The box is shown only when the parameter's value is exactly "SIM". When it is hidden, it keeps
  // the unticked state set above, so comAbertas is false.
  CheckBox1->SetVisible(
      LeParametro(QStringLiteral("PERMITIR VENDAS EM ABERTO NA EXCLUSÃO DE MOVIMENTO")) == QLatin1String("SIM"));
  // Checking when the window opens reports a trigger left off earlier, before any deletion is
  // asked for.
  verificaGatilho();
}

void TFormEliminarMovto::BitBtn1Click(TObject*) {
  // The inputs are checked before anything runs: an empty date would delete
  // nothing and still report success, and the customer code goes into the
  // statement, so it must be a number.
  const QString data = Trim(EditDatFim->Text());
  // The text "/  /" is treated as empty, the same as a blank text.
  if (data.isEmpty() || data == QLatin1String("/  /")) {
    Mensagem(QStringLiteral("É obrigatório informar a data!"), 48);
    return;
  }
  const QDate ate = StrToDate(data);  // raises for a text that is not a date
  const QString cliente = Trim(EditCodCli->Text());
  int codcli = 0;
  // An empty customer means all customers. codcli then stays 0 but is never sent, because the call
  // below passes nullopt for an empty code.
  if (!cliente.isEmpty() && !LeNumeroInteiro(cliente, codcli)) {
    Mensagem(QStringLiteral("Código de cliente inválido!"), 48);
    return;
  }

  // The question shows the date untrimmed, as typed. It adds the customer only when one was given,
  // for example "Elimina vendas até <data> do cliente 15!".
  QString operacao = QStringLiteral("Elimina vendas até ") + EditDatFim->Text();
  if (!cliente.isEmpty()) operacao += QStringLiteral(" do cliente ") + cliente;
  operacao += QStringLiteral("!");
  if (!AutorizaOperacaoIrreversivel(operacao)) return;

  // The trigger is checked again just before the deletion, in case it was switched off after the
  // window opened. Any report appears before the deletion runs.
  verificaGatilho();
  EliminaVendas(IBTransactionTrab, ate, cliente.isEmpty() ? std::nullopt : std::optional<int>(codcli),
                CheckBox1->Checked());
  Mensagem(QStringLiteral("Movimento Eliminado OK!"), 48);
  Close();
}

// The removal marks its own transaction, and the payments' trigger does
// nothing inside it (the instalments go with their sales): the trigger is
// never switched off, so no failure, killed program or dropped connection
// can leave the database without it.
void EliminaVendas(TIBTransaction* transacao, const QDate& ate, std::optional<int> cliente, bool comAbertas) {
  // The date is always bound as a parameter. Each optional condition is appended with AND.
  TSql delecao{QStringLiteral("DELETE FROM VENDAS WHERE DATA <= :ATE")};
  delecao.Param("ATE", ate);
  // The customer filter is added only when a code was given, and it is bound as CODCLI rather than
  // written into the text.
  if (cliente) delecao.Linha(QStringLiteral("AND CODCLI = :CODCLI"), QStringLiteral("CODCLI"), *cliente);
  // Without comAbertas, only sales whose QTDPAR equals QTDPARQ are removed; the window's text
  // calls these fully paid.
  if (!comAbertas) delecao << QStringLiteral("AND QTDPAR = QTDPARQ");
  TIBDatabase* banco = transacao->DefaultDatabase();
  TTransacao t(transacao);
  // Firebird keeps a USER_TRANSACTION context variable only for the life of this transaction. The
  // mark therefore ends with the commit or rollback and is never seen by other transactions. It
  // must be set before the DELETE, so that the trigger sees it.
  TConsulta(banco,
            QStringLiteral("select rdb$set_context('USER_TRANSACTION', 'K7_ELIMINA_VENDAS', 'S') from rdb$database"),
            transacao)
      .Executa();
  // This runs in the same transaction as the mark. The payments' trigger, fired for the payments
  // the database removes with the sales, therefore finds it set.
  TConsulta(banco, delecao, transacao).Executa();
  // One commit covers both the mark and the deletion. If either Executa raises, nothing is
  // committed.
  t.Commit();
}

bool ReativaGatilhoPagamentos(TIBTransaction* transacao) {
  TIBDatabase* banco = transacao->DefaultDatabase();
  bool inativo = false;
  {
    TTransacao t(transacao);
    TConsulta q(banco,
                QStringLiteral("select coalesce(rdb$trigger_inactive, 0) from rdb$triggers "
                               "where rdb$trigger_name = 'PAGTVEND_BD0'"),
                transacao);
    q.Abre();
    // A missing trigger row (Fim) or a null flag (coalesced to 0) counts as active, so a missing
    // trigger is never altered.
    inativo = !q.Fim() && q.Inteiro(0) != 0;
    // The read is committed before the ALTER, which runs in a transaction of its own.
    t.Commit();
  }
  if (inativo) {
    TTransacao t(transacao);
    TConsulta(banco, QStringLiteral("alter trigger pagtvend_bd0 active"), transacao).Executa();
    t.Commit();
  }
  // Returns true only when the trigger was found inactive and the ALTER committed. An exception
  // from Executa leaves the function instead.
  return inativo;
}

void TFormEliminarMovto::verificaGatilho() {
  // The message appears only when the trigger had to be reactivated. It warns that payments
  // deleted meanwhile did not reopen their instalments.
  if (ReativaGatilhoPagamentos(IBTransactionTrab))
    Mensagem(QStringLiteral("O gatilho PAGTVEND_BD0 dos pagamentos estava desativado e foi reativado!\n\n"
                            "Pagamentos excluídos enquanto ele esteve desativado não reabriram suas parcelas."),
             48);
}
