// The goods register's attached documents: photos and files of the current
// goods, kept under the group "MERCAD" and the goods code.
#include "catalogue/UnitDocumentos.h"
#include "catalogue/UnitMercadorias.h"
#include "ibx/IBX.h"
#include "shared/UnitBibHelpers.h"
#include "vcl/Buttons.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

void TFormMercadorias::montaDocumentos() {
  BitBtnPedCompra = BotaoExtra(QStringLiteral("BitBtnPedCompra"), QStringLiteral("Gerenciar Fotos/Arquivos"));
  BitBtnPedCompra->OnClick = [this](TObject* s) { BitBtnPedCompraClick(s); };
}

void TFormMercadorias::BitBtnPedCompraClick(TObject*) {
  const bool temMercadoria = IBDataSetMercad->Active() && !IBDataSetMercad->IsEmpty();
  auto campo = [this](const char* nome) { return IBDataSetMercad->FieldByName(QLatin1String(nome))->AsString().trimmed(); };
  const QString codmer = temMercadoria ? campo("CODMER") : QString();
  if (codmer.isEmpty()) {
    Mensagem(QStringLiteral("Selecione uma Mercadoria Primeiro!"), MB_ICONERROR);
    return;
  }
  const QString refer = campo("REFER"), marca = campo("MARCA");
  const QString nomeMarca =
      consultaAux(TSql{QStringLiteral("select coalesce((select descri from marcas where codigo = :MARCA), '') from rdb$database")}
                      .Param("MARCA", marca.isEmpty() ? TValorSql() : TValorSql(marca.toLongLong())))
          .toString()
          .trimmed();
  AbreDocumentos(Application, QStringLiteral("MERCAD"), codmer, QStringLiteral("Fotos/Arquivos de Mercadorias"),
                 QStringLiteral("Mercadoria Ref. ") + refer + QStringLiteral(" da Marca ") + nomeMarca +
                     QStringLiteral(" (") + marca + QStringLiteral(")"));
}
