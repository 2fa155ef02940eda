#include "cash/UnitMovtoPorLoja.h"
#include "cash/ConsultasCaixa.h"
#include "cash/RelatoriosCaixaHtml.h"
#include "ibx/IBX.h"
#include "jvcl/JvToolEdit.h"
#include "shell/CriaComponentes.h"

// Every branch of the company is listed, whatever branch or company group
// the user is bound to: who may see it is the menu's right.
TFormMovtoPorLoja::TFormMovtoPorLoja(TComponent* Owner)
    : TFormRelatorio(Owner, QStringLiteral("FormMovtoPorLoja"), QStringLiteral("Movimento Por Loja")) {
  Periodo();
  IBQueryTrab = CriaQueryTrab(this);
  BotaoRelatorio(QStringLiteral("BitBtn1"), QStringLiteral("Consultar Movimento"), QStringLiteral("MovtoPorLoja"),
                 [this](TRelatorioHtml& relatorio) {
                   const FiltroPeriodo f{DataIni(), DataFim()};
                   EscreveMovtoPorLoja(relatorio, EditDatIni->Text(), EditDatFim->Text(),
                                       [&](const TSaida<LinhaMovtoLoja>& saida) {
                                         ConsultaMovtoPorLoja(IBQueryTrab->Database(), IBQueryTrab->Transaction(), f,
                                                              saida);
                                       });
                 });
}
