/*
 * Builds the window that settles one branch's open store-credit instalments through the
 * BAIXAR_CREDIARIO procedure. The constructor lays out a warning, an explanation, the branch field
 * and one button. The creation handler empties the field and hands it to TravaFilialDoUsuario. The
 * click handler checks the branch text, its number, its access and the authorization, in that
 * order, before any database work. Only then does it run the procedure in one committed
 * transaction and close the window.
 */
#include "upgrade/UnitBaixarCrediario.h"

#include "frames/FormRelatorio.h"
#include "frames/LayoutCampos.h"
#include "ibx/IBX.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "vcl/ExtCtrls.h"
#include "upgrade/Manutencao.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"
#include "shared/Consulta.h"
#include "shared/Transacao.h"

#include <QVBoxLayout>

TFormBaixarCrediario::TFormBaixarCrediario(TComponent* Owner) : TFormBase(Owner) {
  Name = QStringLiteral("FormBaixarCrediario");
  SetText(QStringLiteral("Baixa Automática de Todo Crediário em Aberto"));

  auto* tudo = new QVBoxLayout(this);
  Panel1 = CriaAvisoIrreversivel(this, QStringLiteral("Panel1"),
                                 QStringLiteral("Atenção!  Esta operação é irreversível!"));
  tudo->addWidget(Panel1);
  Memo1 = CriaExplicacao(this, tudo,
                         {QStringLiteral("Esta rotina baixa automaticamente todas prestações de crediário"),
                          QStringLiteral("em aberto referente vendas efetuadas na loja abaixo informada."),
                          QStringLiteral("As referidas parcelas em aberto serão baixadas com a data atual do"),
                          QStringLiteral("sistema e com valor de pagamento zero, de modo a não interferir"),
                          QStringLiteral("nos relatórios de totalização de valores recebidos.")});

  EditFilialVenda = CriaEdit(this, QStringLiteral("EditFilialVenda"), {.Largura = 6});
  LayoutCampos campos(this);
  campos.Linha(QStringLiteral("Somente vendas efetuadas na filial:"), EditFilialVenda)
      .Nota(QStringLiteral("(Campo Obrigatório)"));
  tudo->addLayout(campos.Layout());

  BitBtn1 = CriaBitBtn(this, QStringLiteral("BitBtn1"), QStringLiteral("Efetuar Baixa Automática!"));
  tudo->addLayout(LinhaDeBotoes({BitBtn1}));

  IBTransactionTrab = CriaTransacaoTrab(this);
  BitBtn1->OnClick = [this](TObject* s) { BitBtn1Click(s); };
}

void TFormBaixarCrediario::FormBaseCreate(TObject*) {
  // The field is emptied before TravaFilialDoUsuario receives it, so the field holds only what
  // that call leaves there.
  EditFilialVenda->SetText(QString());
  TravaFilialDoUsuario(EditFilialVenda);
}

void TFormBaixarCrediario::BitBtn1Click(TObject*) {
  const QString filial = Trim(EditFilialVenda->Text());
  // Trim makes a field holding only spaces count as empty, so it stops here as well.
  if (filial.isEmpty()) {
    Mensagem(QStringLiteral("É obrigatório informar a filial!"), 48);
    return;
  }
  // The branch goes into the statement as a number, never as typed text.
  int codigo = 0;
  // A text that LeNumeroInteiro does not accept stops before the question and before any database
  // work. On that path codigo is never used.
  if (!LeNumeroInteiro(filial, codigo)) {
    Mensagem(QStringLiteral("Filial inválida!"), 48);
    return;
  }
  // FilialAcessivel receives both the parsed code and the field. When it returns false, the
  // handler leaves without a message of its own.
  if (!FilialAcessivel(codigo, EditFilialVenda)) return;
  // The question names the branch as typed and trimmed, for example "Efetuar baixa automática do
  // crediário da loja 3!". A refusal ends the handler with nothing changed.
  if (!AutorizaOperacaoIrreversivel(QStringLiteral("Efetuar baixa automática do crediário da loja ") + filial +
                                    QStringLiteral("!")))
    return;
  {
    // The commit is explicit at the end of the block. If Executa raises, the block is left without
    // t.Commit having run.
    TTransacao t(IBTransactionTrab);
    TConsulta(IBTransactionTrab->DefaultDatabase(), QStringLiteral("EXECUTE PROCEDURE BAIXAR_CREDIARIO(:FILIAL)"),
              IBTransactionTrab)
        .Param("FILIAL", codigo)
        .Executa();
    t.Commit();
  }
  // This is reached only after the commit. The window then closes.
  Mensagem(QStringLiteral("Rotina Concluída OK!"), 48);
  Close();
}
