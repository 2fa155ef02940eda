// The table of the main menu's entries and the forms they open, and the
// registry of the forms' factories that each subsystem fills at start-up.
#include "shell/MenuFormularios.h"
#include "rtl/SysUtils.h"
#include "vcl/Forms.h"
#include <QHash>

namespace {

QHash<QString, TFabricaFormulario>& registro() {
  static QHash<QString, TFabricaFormulario> r;
  return r;
}

std::vector<TEntradaMenuFormulario> criaTabela() {
  return {
      // Vendas
      {"Vendedores", "TFormVended"},
      {"EmpresasDeCartao", "TFormEmpCartao"},
      {"EmpresasdeConvenios", "TFormEmpConven"},
      {"CondPagto", "TFormCondPagto"},
      {"EmpCredTerc", "TFormEmpCredTerc"},
      {"MovtoCaixa", "TFormMovtoCaixa"},
      {"MovtoPorLoja", "TFormMovtoPorLoja"},
      {"DiferCaixa", "TFormDiferCaixa"},
      {"ResumodeRecebimentos1", "TFormResumoMovto"},
      {"CrediarioAberto1", "TFormContasReceber"},
      {"ClientesSemConta", "TFormClientesSemConta"},
      {"ClientesComContaemDia1", "TFormClientesComConta"},
      {"ResumoContasReceber", "TFormResumoContasReceber"},
      {"MenuRelatVendasCT", "TFormRelatVendasCT"},
      {"MenuRelatRecebCT", "TFormRelatRecebCT"},
      {"PrevisaoRecebimentos", "TFormRelatPrevRecebCT"},
      {"Aniversariantes1", "TFormAniversariantes"},
      {"MaisCompraram1", "TFormClientesMaisCompraram"},
      {"AoConsumidor", "TFormAoConsumidor"},
      {"MercVend", "TFormMercadVendidas"},
      {"Comissoes", "TFormComissoesGrupo"},
      {"Comissoes", "TFormComissoes"},
      {"EstatClientes", "TFormEstatClientes"},
      {"EstatFaixaValor", "TFormEstatFaixaValor"},
      {"ComprasFuncionario", "TFormComprasFunc"},
      {"FaturamPorLoja", "TFormFaturamPorLoja"},
      {"FechaConvenio", "TFormFechaConven"},
      {"ChequesEmAberto1", "TFormChePreEmAberto"},
      {"VendasporLoja1", "TFormVendasPorLoja"},
      {"VendasporVendedor1", "TFormVendasPorVendedora"},
      {"HistoricoConsignacoes", "TFormConsigHistor"},
      {"VendasporVendedoreCondPagto1", "TFormVendasPorVendedora2"},
      {"VendasDiariasLoja", "TFormVendasDiariasPorLoja"},
      {"VendasPorDiaFormaPagto", "TFormVendasPorDiaFormaPagto"},
      {"VendasMercadForpag", "TFormVendasMercadForpag"},
      {"TotMercPorVendedor", "TFormTotMercPorVendedor"},
      {"MercadoriasMaisVendidas1", "TFormMercadoriasMaisVendidas"},
      {"RelatOrdensServico1", "TFormRelatOrdSer"},
      {"QtdeVendasporLoja1", "TFormQtdeVendasPorLoja"},
      {"GraficoVendas1", "TFormGraficoVendas1"},
      {"Vendas21", "TFormGraficoVendas2"},
      {"GraficoVendasMes", "TFormGraficoVendas4"},
      {"VendasporHora1", "TFormGraficoVendasHora"},
      {"Vendas23", "TFormGraficoVendas3"},
      {"Clientes1", "TFormGraficoClientes"},
      {"GraficoCrediario", "TFormGraficoCrediario"},
      {"GerInadimplentes", "TFormGerInadimplentes"},
      {"ConsigAberto", "TFormConsigAberto"},
      {"CarteiraCobranca", "TFormCarteiraCobranca"},
      {"RelRecCred", "TFormRelRecCred"},
      {"CartasCobranca", "TFormCartasCobranca"},
      {"EstatInadimp", "TFormEstatInadimp"},
      {"ClientesABaixar", "TFormClientesABaixar"},
      {"ConferenciaCartao", "TFormConferCartoes"},
      {"EmailsClientes", "TFormEmailsClientes"},
      // Estoque
      {"Mercadorias", "TFormMercadorias"},
      {"Grupos", "TFormGrEst"},
      {"Setores1", "TFormSetEst"},
      {"Departamentos1", "TFormDepEst"},
      {"Marcas", "TFormMarcas"},
      {"Tamanhos", "TFormTabTam"},
      {"Promocoes", "TFormPromocoes"},
      {"Colecoes", "TFormColecoes"},
      {"Entrada1", "TFormMovimEstoque"},
      {"EntradaAvulsa1", "TFormEntradaEstoque"},
      {"EntradaporLote1", "TFormBalancoLote"},
      {"MenuSaida1", "TFormSaidaEstoque"},
      {"Transferncia1", "TFormTransferEstoque"},
      {"ConferTransfer", "TFormConferTransfer"},
      {"AjustedeEstoque1", "TFormAjusteEstoque"},
      {"CodigodeBarras", "TFormEtiquetas"},
      {"PosicaoEstoque", "TFormConsultaEstoque"},
      {"GiroEstoque", "TFormGiroEstoque"},
      {"RelatGiroEstoque4", "TFormGiroEstoque4"},
      {"RelatGiroEstoque4b", "TFormGiroEstoque4b"},
      {"RelatGiroEstoque", "TFormGiroEstoque2"},
      {"RelatGiroEstoque3", "TFormGiroEstoque3"},
      {"RelatGiroEstoquePorTamanho", "TFormGiroPorTamanho"},
      {"RelatGiroEstoquePorGrade", "TFormRelatGiroGrade"},
      {"GirodoEstoqueporReferncia1", "TFormGiroEstoque5"},
      {"RelatMovimEstoque", "TFormRelatMovimEstoque"},
      {"MenuConcTransf", "TFormRelatConcTransf"},
      {"TotalizacaoEntradas", "TFormRelatTotalEntradas"},
      {"RelatSugestaoCompra", "TFormRelatSugestaoCompra"},
      {"ListagemMercadorias", "TFormListagemMercadorias"},
      {"ListagemNcm", "TFormListagemNcm"},
      {"ValordoEstoque1", "TFormGraficoValorEstoque"},
      {"MovimentodeEstoque1", "TFormGraficoMovimEstoque"},
      {"RelatInventarioRetro", "TFormInventarioRetroativo"},
      {"ZeraEstoque", "TFormZeraEstoque"},
      {"GravarPosicaoEstoque", "TFormGravaEstoque"},
      {"DiferencasBalanco", "TFormDiferencaEstoque"},
      {"ZeraEstoqueParcial", "TFormZeraEstoqueParcial"},
      {"RelatInventario", "TFormInventario"},
      {"RelatInventario2", "TFormInventarioB"},
      {"RelatInventario2", "TFormInventario2"},
      {"ImportaNcm", "TFormImportaNcm"},
      {"AtualPrecos", "TFormAtualPrecos"},
      {"AtualNcm", "TFormAtualNcm"},
      {"AtualizaodeTributao1", "TFormAtualTrib"},
      {"ManutMovimEstoque", "TFormManutMovimEstoque"},
      {"ManutMercadorias", "TFormManutMercadorias"},
      {"VisualizaNFe", "TFormVisualizaNFe"},
      // Compras
      {"Fornecedores", "TFormFornec"},
      {"ContasPagar", "TFormConpag"},
      {"NFsEntrada", "TFormNFsEntrada"},
      {"GruposdeDespesas1", "TFormGrDes"},
      {"GraficoPagar1", "TFormGraficoPagar1"},
      {"MenuNFsDevolucao", "TFormNFsDevolucao"},
      // Geral
      {"Feriados1", "TFormFeriados"},
      {"DomingosTrabalhados1", "TFormDomingos"},
      {"Funcionarios1", "TFormFuncion"},
      {"Bancos1", "TFormBancos"},
      {"Tecnicos1", "TFormTecnicos"},
      // Administração
      {"SistemaConfiguracao", "TFormConfigSistema"},
      {"LogSupervisor", "TFormLogSupervisor"},
      {"EliminarMovimentoAntigo1", "TFormEliminarMovto"},
      {"ExclusaoMercadorias1", "TFormExclusaoMercadorias"},
      {"BaixarCrediario1", "TFormBaixarCrediario"},
      {"AtualizarCustoMedio1", "TFormAtualizarCustoMedio"},
      // Operacional
      {"MenuBackup", "TFormBackup"},
      {"ExportaSiscobra", "TFormExportaSiscobra"},
      {"AtualizaConsig", "TFormAtualizaConsig"},
      {"ImportaodeDadosdeColetordeDados1", "TFormImportaDadosColetorDados"},
      {"ExportaodeDadosparaSite1", "TFormExportaDadosSite"},
      {"ExporaodeDadosparaTidas1", "TFormExportaTidas"},
      {"ExportaodeDadosCSV1", "TFormExportaDadosCSV"},
      {"MenuImportaIbge", "TFormImportaIbge"},
      // Diversos
      {"AlteracaoDeSenha", "TFormAlteracaoDeSenha"},
      {"AlteracaoData", "TFormDataSistema"},
      // Atualização
      {"AtualizacaoK7", "TFormAtualizaK7"},
      {"AtualizacaoWixo", "TFormAtualizaWixo"},
      // top-level entries
      {"SuporteRemoto1", "TFormSuporteRemoto"},
  };
}

std::vector<TEntradaMenuFormulario>& tabela() {
  static std::vector<TEntradaMenuFormulario> t = criaTabela();
  return t;
}

}  // namespace

const std::vector<TEntradaMenuFormulario>& TabelaMenuFormularios() { return tabela(); }

void RegistraFormulario(const QString& classe, TFabricaFormulario fabrica) { registro().insert(classe, std::move(fabrica)); }

TFabricaFormulario FabricaRegistrada(const QString& classe) { return registro().value(classe); }

QStringList ClassesRegistradas() {
  QStringList classes = registro().keys();
  classes.sort();
  return classes;
}

TForm* CriaFormulario(const QString& classe, TComponent* Owner) {
  const TFabricaFormulario fabrica = FabricaRegistrada(classe);
  if (!fabrica) throw Exception(QStringLiteral("Formulário não disponível: ") + classe);
  return fabrica(Owner);
}

TFabricaFormulario FabricaDoMenu(const QString& item, const QString& classe) {
  for (const auto& e : TabelaMenuFormularios()) {
    if (item.compare(QLatin1String(e.Item), Qt::CaseInsensitive) != 0) continue;
    if (!classe.isEmpty() && classe != QLatin1String(e.Classe)) continue;
    return FabricaRegistrada(QLatin1String(e.Classe));
  }
  return {};
}

bool EntradaMenuDisponivel(const QString& item) {
  bool achou = false;
  for (const auto& e : TabelaMenuFormularios()) {
    if (item.compare(QLatin1String(e.Item), Qt::CaseInsensitive) != 0) continue;
    achou = true;
    if (!FabricaRegistrada(QLatin1String(e.Classe))) return false;
  }
  return achou;
}

TFabricaFormulario TrocaFabricaDoMenu(const QString& item, const QString& classe, TFabricaFormulario fabrica) {
  for (const auto& e : tabela()) {
    if (item == QLatin1String(e.Item) && classe == QLatin1String(e.Classe)) {
      TFabricaFormulario anterior = registro().take(classe);
      if (fabrica) registro().insert(classe, std::move(fabrica));
      return anterior;
    }
  }
  throw Exception(QStringLiteral("Entrada de menu desconhecida: ") + item + QLatin1Char('/') + classe);
}
