/*
 * Builds the register-difference report form. The frame supplies the branch, register and period
 * fields, and the single report button calls Escreve. Escreve turns those fields into a
 * FiltroDiferCaixa, and EscreveDiferCaixa then pulls its rows through ConsultaDiferCaixa on the
 * form's work query.
 */
#include "cash/UnitDiferCaixa.h"
#include "cash/ConsultasCaixa.h"
#include "cash/RelatoriosCaixaHtml.h"
#include "ibx/IBX.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shell/CriaComponentes.h"

TFormDiferCaixa::TFormDiferCaixa(TComponent* Owner)
    : TFormRelatorio(Owner, QStringLiteral("FormDiferCaixa"), QStringLiteral("Diferenças de Caixa")) {
  Filial();
  Caixa();
  Periodo();
  BotaoRelatorio(QStringLiteral("BitBtn1"), QStringLiteral("Consultar Movimento"), QStringLiteral("DiferCaixa"),
                 [this](TRelatorioHtml& r) { Escreve(r); });
  IBQueryTrab = CriaQueryTrab(this);
}

void TFormDiferCaixa::Escreve(TRelatorioHtml& relatorio) {
  FiltroDiferCaixa f;
  const std::optional<int> filial = FilialEscolhida();
  const std::optional<int> caixa = CaixaEscolhido();
  // An empty branch or register edit yields no value, which sets the matching "all" flag and
  // leaves the number at 0.
  f.todasFiliais = !filial;
  f.filial = filial.value_or(0);
  f.todosCaixas = !caixa;
  f.caixa = caixa.value_or(0);
  f.filiaisPermitidas = FiliaisPermitidas();
  f.meios = ConfigMovtoCaixa::DaSessao();
  f.inicio = DataIni();
  f.fim = DataFim();
  EscreveDiferCaixa(relatorio, EditFilial->Text(), EditCaixa->Text(), EditDatIni->Text(), EditDatFim->Text(),
                    [&](const TSaida<LinhaDiferCaixa>& saida) {
                      ConsultaDiferCaixa(IBQueryTrab->Database(), IBQueryTrab->Transaction(), f, saida);
                    });
}
