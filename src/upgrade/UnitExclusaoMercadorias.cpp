/*
 * Builds the window that removes goods with no stock, received up to a date, through the
 * exclusao_geral_mercadorias procedure. The constructor lays out a warning, an explanation, the
 * date field, the brand field and one button. The creation handler sets the initial date. The
 * click handler checks the date and the brand, asks for authorization, then runs the procedure in
 * one committed transaction and closes the window.
 */
#include "upgrade/UnitExclusaoMercadorias.h"

#include "frames/LayoutCampos.h"
#include "ibx/IBX.h"
#include "jvcl/JvToolEdit.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "vcl/ExtCtrls.h"
#include "upgrade/Manutencao.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"
#include "shared/Consulta.h"
#include "shared/Transacao.h"

#include <QVBoxLayout>

TFormExclusaoMercadorias::TFormExclusaoMercadorias(TComponent* Owner) : TFormBase(Owner) {
  Name = QStringLiteral("FormExclusaoMercadorias");
  SetText(QStringLiteral("Exclusão Geral de Mercadorias"));

  auto* tudo = new QVBoxLayout(this);
  Panel1 = CriaAvisoIrreversivel(this, QStringLiteral("Panel1"),
                                 QStringLiteral("Atenção!  Esta operação é irreversível!"));
  tudo->addWidget(Panel1);
  Memo1 = CriaExplicacao(this, tudo,
                         {QStringLiteral("Esta rotina elimina todas as mercadorias do sistema, que não possuam"),
                          QStringLiteral("estoque e com data do último recebimento até a data abaixo informada."),
                          QStringLiteral("São excluídos definitivamente todo registros de movimentação de estoques "),
                          QStringLiteral("das mercadorias excluídas."),
                          QStringLiteral("Uma vez eliminadas, tais mercadorias deixarão de constar em todos os "),
                          QStringLiteral("relatórios e estatísticas do sistema, incluindo fechamentos de caixa, "),
                          QStringLiteral("totalização de vendas, de comissões, etc.")});

  EditDatFim = CriaData(this, QStringLiteral("EditDatFim"));
  LayoutCampos::Largura(EditDatFim, 12);
  EditMarca = CriaEdit(this, QStringLiteral("EditMarca"), {.Largura = 8});
  LayoutCampos campos(this);
  campos.Linha(QStringLiteral("Eliminar mercadorias com último recebimento até:"), EditDatFim)
      .Nota(QStringLiteral("(obrigatório)"));
  campos.Linha(QStringLiteral("Somente da marca código:"), EditMarca).Nota(QStringLiteral("(em branco = todas)"));
  tudo->addLayout(campos.Layout());

  BitBtn1 = CriaBitBtn(this, QStringLiteral("BitBtn1"), QStringLiteral("Eliminar Mercadorias!"));
  tudo->addLayout(LinhaDeBotoes({BitBtn1}));

  IBTransactionTrab = CriaTransacaoTrab(this);
  BitBtn1->OnClick = [this](TObject* s) { BitBtn1Click(s); };
}

// The date always starts at the value DataTresAnosAtras gives. The brand field keeps whatever the
// constructor left.
void TFormExclusaoMercadorias::FormBaseCreate(TObject*) { EditDatFim->SetText(DataTresAnosAtras()); }

void TFormExclusaoMercadorias::BitBtn1Click(TObject*) {
  // Checked before anything runs: an empty date would delete nothing and
  // still report success; the brand must be a whole number.
  const QString data = Trim(EditDatFim->Text());
  // The text "/  /" is treated as empty, the same as a blank text.
  if (data.isEmpty() || data == QLatin1String("/  /")) {
    Mensagem(QStringLiteral("É obrigatório informar a data!"), 48);
    return;
  }
  const QDate ate = StrToDate(data);  // raises for a text that is not a date
  const QString marca = Trim(EditMarca->Text());
  int codigo = 0;
  // An empty brand is accepted. codigo then stays 0 and is sent as MARCA 0, so the procedure alone
  // decides what a zero brand selects.
  if (!marca.isEmpty() && !LeNumeroInteiro(marca, codigo)) {
    Mensagem(QStringLiteral("Código de marca inválido!"), 48);
    return;
  }
  // The question names only the date as typed. A brand given in the field does not appear in it.
  if (!AutorizaOperacaoIrreversivel(QStringLiteral("Elimina mercadorias recebidas até ") + EditDatFim->Text() +
                                    QStringLiteral("!")))
    return;
  {
    // The commit is explicit at the end of the block. If Executa raises, the block is left without
    // t.Commit having run.
    TTransacao t(IBTransactionTrab);
    TConsulta(IBTransactionTrab->DefaultDatabase(), QStringLiteral("execute procedure exclusao_geral_mercadorias(:DATA, :MARCA)"),
              IBTransactionTrab)
        .Param("DATA", ate)
        .Param("MARCA", codigo)
        .Executa();
    t.Commit();
  }
  // This is reached only after the commit. The window then closes.
  Mensagem(QStringLiteral("Mercadorias Eliminadas OK!"), 48);
  Close();
}
