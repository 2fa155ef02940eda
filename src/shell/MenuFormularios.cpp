// The table of the main menu's entries and the forms they open. To wire a
// new form: include its unit below and put Fabrica<TFormX>() in its row.
#include "shell/MenuFormularios.h"
#include "rtl/SysUtils.h"
#include "vcl/Forms.h"

#include "catalogue/UnitImportaIbge.h"
#include "catalogue/UnitImportaNcm.h"
#include "catalogue/UnitListagemNcm.h"
#include "catalogue/UnitTabTam.h"
#include "shell/UnitAlteracaoDeSenha.h"
#include "shell/UnitDataSistema.h"
#include "shell/UnitLogSupervisor.h"

namespace {

std::vector<TEntradaMenuFormulario> criaTabela() {
  return {
      // Vendas
      {"Vendedores", "TFormVended", nullptr},
      {"EmpresasDeCartao", "TFormEmpCartao", nullptr},
      {"EmpresasdeConvenios", "TFormEmpConven", nullptr},
      {"CondPagto", "TFormCondPagto", nullptr},
      {"EmpCredTerc", "TFormEmpCredTerc", nullptr},
      {"MovtoCaixa", "TFormMovtoCaixa", nullptr},
      {"MovtoPorLoja", "TFormMovtoPorLoja", nullptr},
      {"DiferCaixa", "TFormDiferCaixa", nullptr},
      {"ResumodeRecebimentos1", "TFormResumoMovto", nullptr},
      {"CrediarioAberto1", "TFormContasReceber", nullptr},
      {"ClientesSemConta", "TFormClientesSemConta", nullptr},
      {"ClientesComContaemDia1", "TFormClientesComConta", nullptr},
      {"ResumoContasReceber", "TFormResumoContasReceber", nullptr},
      {"MenuRelatVendasCT", "TFormRelatVendasCT", nullptr},
      {"MenuRelatRecebCT", "TFormRelatRecebCT", nullptr},
      {"PrevisaoRecebimentos", "TFormRelatPrevRecebCT", nullptr},
      {"Aniversariantes1", "TFormAniversariantes", nullptr},
      {"MaisCompraram1", "TFormClientesMaisCompraram", nullptr},
      {"AoConsumidor", "TFormAoConsumidor", nullptr},
      {"MercVend", "TFormMercadVendidas", nullptr},
      {"Comissoes", "TFormComissoesGrupo", nullptr},
      {"Comissoes", "TFormComissoes", nullptr},
      {"EstatClientes", "TFormEstatClientes", nullptr},
      {"EstatFaixaValor", "TFormEstatFaixaValor", nullptr},
      {"ComprasFuncionario", "TFormComprasFunc", nullptr},
      {"FaturamPorLoja", "TFormFaturamPorLoja", nullptr},
      {"FechaConvenio", "TFormFechaConven", nullptr},
      {"ChequesEmAberto1", "TFormChePreEmAberto", nullptr},
      {"VendasporLoja1", "TFormVendasPorLoja", nullptr},
      {"VendasporVendedor1", "TFormVendasPorVendedora", nullptr},
      {"HistoricoConsignacoes", "TFormConsigHistor", nullptr},
      {"VendasporVendedoreCondPagto1", "TFormVendasPorVendedora2", nullptr},
      {"VendasDiariasLoja", "TFormVendasDiariasPorLoja", nullptr},
      {"VendasPorDiaFormaPagto", "TFormVendasPorDiaFormaPagto", nullptr},
      {"VendasMercadForpag", "TFormVendasMercadForpag", nullptr},
      {"TotMercPorVendedor", "TFormTotMercPorVendedor", nullptr},
      {"MercadoriasMaisVendidas1", "TFormMercadoriasMaisVendidas", nullptr},
      {"RelatOrdensServico1", "TFormRelatOrdSer", nullptr},
      {"QtdeVendasporLoja1", "TFormQtdeVendasPorLoja", nullptr},
      {"GraficoVendas1", "TFormGraficoVendas1", nullptr},
      {"Vendas21", "TFormGraficoVendas2", nullptr},
      {"GraficoVendasMes", "TFormGraficoVendas4", nullptr},
      {"VendasporHora1", "TFormGraficoVendasHora", nullptr},
      {"Vendas23", "TFormGraficoVendas3", nullptr},
      {"Clientes1", "TFormGraficoClientes", nullptr},
      {"GraficoCrediario", "TFormGraficoCrediario", nullptr},
      {"GerInadimplentes", "TFormGerInadimplentes", nullptr},
      {"ConsigAberto", "TFormConsigAberto", nullptr},
      {"CarteiraCobranca", "TFormCarteiraCobranca", nullptr},
      {"RelRecCred", "TFormRelRecCred", nullptr},
      {"CartasCobranca", "TFormCartasCobranca", nullptr},
      {"EstatInadimp", "TFormEstatInadimp", nullptr},
      {"ClientesABaixar", "TFormClientesABaixar", nullptr},
      {"ConferenciaCartao", "TFormConferCartoes", nullptr},
      {"EmailsClientes", "TFormEmailsClientes", nullptr},
      // Estoque
      {"Mercadorias", "TFormMercadorias", nullptr},
      {"Grupos", "TFormGrEst", nullptr},
      {"Setores1", "TFormSetEst", nullptr},
      {"Departamentos1", "TFormDepEst", nullptr},
      {"Marcas", "TFormMarcas", nullptr},
      {"Tamanhos", "TFormTabTam", Fabrica<TFormTabTam>()},
      {"Promocoes", "TFormPromocoes", nullptr},
      {"Colecoes", "TFormColecoes", nullptr},
      {"Entrada1", "TFormMovimEstoque", nullptr},
      {"EntradaAvulsa1", "TFormEntradaEstoque", nullptr},
      {"EntradaporLote1", "TFormBalancoLote", nullptr},
      {"MenuSaida1", "TFormSaidaEstoque", nullptr},
      {"Transferncia1", "TFormTransferEstoque", nullptr},
      {"ConferTransfer", "TFormConferTransfer", nullptr},
      {"AjustedeEstoque1", "TFormAjusteEstoque", nullptr},
      {"CodigodeBarras", "TFormEtiquetas", nullptr},
      {"PosicaoEstoque", "TFormConsultaEstoque", nullptr},
      {"GiroEstoque", "TFormGiroEstoque", nullptr},
      {"RelatGiroEstoque4", "TFormGiroEstoque4", nullptr},
      {"RelatGiroEstoque4b", "TFormGiroEstoque4b", nullptr},
      {"RelatGiroEstoque", "TFormGiroEstoque2", nullptr},
      {"RelatGiroEstoque3", "TFormGiroEstoque3", nullptr},
      {"RelatGiroEstoquePorTamanho", "TFormGiroPorTamanho", nullptr},
      {"RelatGiroEstoquePorGrade", "TFormRelatGiroGrade", nullptr},
      {"GirodoEstoqueporReferncia1", "TFormGiroEstoque5", nullptr},
      {"RelatMovimEstoque", "TFormRelatMovimEstoque", nullptr},
      {"MenuConcTransf", "TFormRelatConcTransf", nullptr},
      {"TotalizacaoEntradas", "TFormRelatTotalEntradas", nullptr},
      {"RelatSugestaoCompra", "TFormRelatSugestaoCompra", nullptr},
      {"ListagemMercadorias", "TFormListagemMercadorias", nullptr},
      {"ListagemNcm", "TFormListagemNcm", Fabrica<TFormListagemNcm>()},
      {"ValordoEstoque1", "TFormGraficoValorEstoque", nullptr},
      {"MovimentodeEstoque1", "TFormGraficoMovimEstoque", nullptr},
      {"RelatInventarioRetro", "TFormInventarioRetroativo", nullptr},
      {"ZeraEstoque", "TFormZeraEstoque", nullptr},
      {"GravarPosicaoEstoque", "TFormGravaEstoque", nullptr},
      {"DiferencasBalanco", "TFormDiferencaEstoque", nullptr},
      {"ZeraEstoqueParcial", "TFormZeraEstoqueParcial", nullptr},
      {"RelatInventario", "TFormInventario", nullptr},
      {"RelatInventario2", "TFormInventarioB", nullptr},
      {"RelatInventario2", "TFormInventario2", nullptr},
      {"ImportaNcm", "TFormImportaNcm", Fabrica<TFormImportaNcm>()},
      {"AtualPrecos", "TFormAtualPrecos", nullptr},
      {"AtualNcm", "TFormAtualNcm", nullptr},
      {"AtualizaodeTributao1", "TFormAtualTrib", nullptr},
      {"ManutMovimEstoque", "TFormManutMovimEstoque", nullptr},
      {"ManutMercadorias", "TFormManutMercadorias", nullptr},
      {"VisualizaNFe", "TFormVisualizaNFe", nullptr},
      // Compras
      {"Fornecedores", "TFormFornec", nullptr},
      {"ContasPagar", "TFormConpag", nullptr},
      {"NFsEntrada", "TFormNFsEntrada", nullptr},
      {"GruposdeDespesas1", "TFormGrDes", nullptr},
      {"GraficoPagar1", "TFormGraficoPagar1", nullptr},
      {"MenuNFsDevolucao", "TFormNFsDevolucao", nullptr},
      // Geral
      {"Feriados1", "TFormFeriados", nullptr},
      {"DomingosTrabalhados1", "TFormDomingos", nullptr},
      {"Funcionarios1", "TFormFuncion", nullptr},
      {"Bancos1", "TFormBancos", nullptr},
      {"Tecnicos1", "TFormTecnicos", nullptr},
      // Administração
      {"SistemaConfiguracao", "TFormConfigSistema", nullptr},
      {"LogSupervisor", "TFormLogSupervisor", Fabrica<TFormLogSupervisor>()},
      {"EliminarMovimentoAntigo1", "TFormEliminarMovto", nullptr},
      {"ExclusaoMercadorias1", "TFormExclusaoMercadorias", nullptr},
      {"BaixarCrediario1", "TFormBaixarCrediario", nullptr},
      {"AtualizarCustoMedio1", "TFormAtualizarCustoMedio", nullptr},
      // Operacional
      {"MenuBackup", "TFormBackup", nullptr},
      {"ExportaSiscobra", "TFormExportaSiscobra", nullptr},
      {"AtualizaConsig", "TFormAtualizaConsig", nullptr},
      {"ImportaodeDadosdeColetordeDados1", "TFormImportaDadosColetorDados", nullptr},
      {"ExportaodeDadosparaSite1", "TFormExportaDadosSite", nullptr},
      {"ExporaodeDadosparaTidas1", "TFormExportaTidas", nullptr},
      {"ExportaodeDadosCSV1", "TFormExportaDadosCSV", nullptr},
      {"MenuImportaIbge", "TFormImportaIbge", Fabrica<TFormImportaIbge>()},
      // Diversos
      {"AlteracaoDeSenha", "TFormAlteracaoDeSenha", Fabrica<TFormAlteracaoDeSenha>()},
      {"AlteracaoData", "TFormDataSistema", Fabrica<TFormDataSistema>()},
      // Atualização
      {"AtualizacaoK7", "TFormAtualizaK7", nullptr},
      {"AtualizacaoWixo", "TFormAtualizaWixo", nullptr},
      // top-level entries
      {"SuporteRemoto1", "TFormSuporteRemoto", nullptr},
  };
}

std::vector<TEntradaMenuFormulario>& tabela() {
  static std::vector<TEntradaMenuFormulario> t = criaTabela();
  return t;
}

}  // namespace

const std::vector<TEntradaMenuFormulario>& TabelaMenuFormularios() { return tabela(); }

TFabricaFormulario FabricaDoMenu(const QString& item, const QString& classe) {
  for (const auto& e : TabelaMenuFormularios()) {
    if (item.compare(QLatin1String(e.Item), Qt::CaseInsensitive) != 0) continue;
    if (!classe.isEmpty() && classe != QLatin1String(e.Classe)) continue;
    return e.Fabrica;
  }
  return {};
}

bool EntradaMenuDisponivel(const QString& item) {
  bool achou = false;
  for (const auto& e : TabelaMenuFormularios()) {
    if (item.compare(QLatin1String(e.Item), Qt::CaseInsensitive) != 0) continue;
    achou = true;
    if (!e.Fabrica) return false;
  }
  return achou;
}

TFabricaFormulario TrocaFabricaDoMenu(const QString& item, const QString& classe, TFabricaFormulario fabrica) {
  for (auto& e : tabela()) {
    if (item == QLatin1String(e.Item) && classe == QLatin1String(e.Classe)) {
      std::swap(e.Fabrica, fabrica);
      return fabrica;
    }
  }
  throw Exception(QStringLiteral("Entrada de menu desconhecida: ") + item + QLatin1Char('/') + classe);
}
