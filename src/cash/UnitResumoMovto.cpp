#include "cash/UnitResumoMovto.h"
#include "cash/ConsultasCaixa.h"
#include "cash/RelatoriosCaixaHtml.h"
#include "ibx/IBX.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shell/CriaComponentes.h"

// Its own file name: the movement per branch keeps "MovtoPorLoja", so
// neither form can ever show the other's page. Like the movement per branch
// it shows any branch, or every branch with the branch empty, whatever
// branch or company group the user is bound to.
TFormResumoMovto::TFormResumoMovto(TComponent* Owner)
    : TFormRelatorio(Owner, QStringLiteral("FormResumoMovto"), QStringLiteral("Resumo de Recebimentos")) {
  Filial();
  FiliaisDoUsuarioRestringem = false;
  Periodo();
  IBQueryTrab = CriaQueryTrab(this);
  BotaoRelatorio(QStringLiteral("BitBtn1"), QStringLiteral("Consultar Movimento"), QStringLiteral("ResumoRecebimentos"),
                 [this](TRelatorioHtml& relatorio) {
                   FiltroResumoMovto f;
                   const std::optional<int> filial = CodigoDoFiltro(EditFilial->Text(), QStringLiteral("Filial"));
                   f.inicio = DataIni();
                   f.fim = DataFim();
                   f.todasFiliais = !filial;
                   f.filial = filial.value_or(0);
                   EscreveResumoMovto(relatorio, EditDatIni->Text(), EditDatFim->Text(),
                                      [&](const TSaida<LinhaResumoMovto>& saida) {
                                        ConsultaResumoMovto(IBQueryTrab->Database(), IBQueryTrab->Transaction(), f,
                                                            saida);
                                      });
                 });
}
