// The menu bar's table: every entry in one row, and the window's menu built
// from it.
#include "shell/MenuRetaguardaItens.h"

#include "shell/MenuFormularios.h"
#include "shell/UnitBib.h"
#include "shell/UnitMenuRetaguarda.h"
#include "vcl/Menus.h"

namespace {

using I = TItensMenuRetaguarda;
using F = TFormMenuRetaguarda;
using TClique = void (F::*)(TObject*);

// The entries whose click has a rule of its own (a parameter read at click
// time, a choice between two forms, the exit); every other entry with a form
// opens it.
struct TCliqueProprio {
  // Member of TItensMenuRetaguarda holding the entry's TMenuItem; matched against the table row's
  // own member pointer, so identity, not the name string, selects the handler.
  TMenuItem* I::*item;
  // Handler of TFormMenuRetaguarda, later called on the menu's own form.
  TClique clique;
};
// A row listed here gets its own handler even when it names a form. Comissoes and RelatInventario2
// name a second form in the table, and Sair1 names none. A pointer that matches no table row is
// never used.
const TCliqueProprio kCliquesProprios[] = {
    {&I::Comissoes, &F::ComissoesClick},
    {&I::RelatInventario2, &F::RelatInventario2Click},
    {&I::EliminarMovimentoAntigo1, &F::EliminarMovimentoAntigo1Click},
    {&I::ExclusaoMercadorias1, &F::ExclusaoMercadorias1Click},
    {&I::BaixarCrediario1, &F::BaixarCrediario1Click},
    {&I::Sair1, &F::Sair1Click},
};

// Linear search over the six handlers, run once per table row while the menu is built. Rows
// without a member pointer never match, so they fall back to the caller's default.
TClique CliqueProprio(const TEntradaMenu& e) {
  for (const TCliqueProprio& c : kCliquesProprios)
    if (e.Item && c.item == e.Item) return c.clique;
  // No handler of its own; CriaMenu then opens the row's form, if it has one.
  return nullptr;
}

}  // namespace

// Each row gives, in order: the form's member for the item, its parent's member (nullptr for the
// bar), the item's name, its caption (UTF-8), the class it opens, a TFormBib member, and a second
// class. The name is also the key MenuFormularios matches, since criaTabela copies it as the item.
// The parent must come first: CriaMenu reads the parent's member when adding a child. For example,
// MenuVendas goes on the bar, CadastrosVendas under it, then Vendedores under CadastrosVendas.
// Built once, on the first call, and kept for the rest of the program.
const std::vector<TEntradaMenu>& TabelaMenuRetaguarda() {
  // In display order, each entry after the one it sits under.
  static const std::vector<TEntradaMenu> kEntradas = {
      {&I::MenuVendas, nullptr, "MenuVendas", "Vendas", nullptr, &TFormBib::AceRT_Vendas},
      {&I::CadastrosVendas, &I::MenuVendas, "CadastrosVendas", "Cadastros"},
      {&I::Vendedores, &I::CadastrosVendas, "Vendedores", "Vendedores", "TFormVended"},
      {&I::EmpresasDeCartao, &I::CadastrosVendas, "EmpresasDeCartao", "Empresas de Cartão", "TFormEmpCartao"},
      {&I::EmpresasdeConvenios, &I::CadastrosVendas, "EmpresasdeConvenios", "Empresas de Convênios", "TFormEmpConven"},
      {&I::CondPagto, &I::CadastrosVendas, "CondPagto", "Condições de Pagamento", "TFormCondPagto"},
      {&I::EmpCredTerc, &I::CadastrosVendas, "EmpCredTerc", "Empresas de Crediário Terceirizado", "TFormEmpCredTerc"},
      {&I::RelatoriosVendas, &I::MenuVendas, "RelatoriosVendas", "Relatórios", nullptr, &TFormBib::AceRelVen},
      {&I::Caixa1, &I::RelatoriosVendas, "Caixa1", "Caixa"},
      {&I::MovtoCaixa, &I::Caixa1, "MovtoCaixa", "Movimento de Caixa", "TFormMovtoCaixa"},
      {&I::MovtoPorLoja, &I::Caixa1, "MovtoPorLoja", "Movimento por Loja", "TFormMovtoPorLoja"},
      {&I::DiferCaixa, &I::Caixa1, "DiferCaixa", "Diferenças de Caixa", "TFormDiferCaixa"},
      {&I::Credirio1, &I::RelatoriosVendas, "Credirio1", "Crediário"},
      {&I::ResumodeRecebimentos1, &I::Credirio1, "ResumodeRecebimentos1", "Resumo de Recebimentos", "TFormResumoMovto"},
      {&I::CrediarioAberto1, &I::Credirio1, "CrediarioAberto1", "Crediário em Aberto", "TFormContasReceber"},
      {&I::ClientesSemConta, &I::Credirio1, "ClientesSemConta",
       "Clientes Sem Conta em Aberto", "TFormClientesSemConta"},
      {&I::ClientesComContaemDia1, &I::Credirio1, "ClientesComContaemDia1",
       "Clientes Com Conta em Dia", "TFormClientesComConta"},
      {&I::ResumoContasReceber, &I::Credirio1, "ResumoContasReceber",
       "Resumo de Contas a Receber", "TFormResumoContasReceber"},
      {&I::MenuCredTerc, &I::RelatoriosVendas, "MenuCredTerc", "Crediário Terc."},
      {&I::MenuRelatVendasCT, &I::MenuCredTerc, "MenuRelatVendasCT", "Relatório de Vendas", "TFormRelatVendasCT"},
      {&I::MenuRelatRecebCT, &I::MenuCredTerc, "MenuRelatRecebCT", "Relatório de Recebimentos", "TFormRelatRecebCT"},
      {&I::PrevisaoRecebimentos, &I::MenuCredTerc, "PrevisaoRecebimentos",
       "Previsão de Recebimentos", "TFormRelatPrevRecebCT"},
      {&I::Clientes2, &I::RelatoriosVendas, "Clientes2", "Clientes"},
      {&I::Aniversariantes1, &I::Clientes2, "Aniversariantes1", "Aniversariantes", "TFormAniversariantes"},
      {&I::MaisCompraram1, &I::Clientes2, "MaisCompraram1", "Mais Compraram", "TFormClientesMaisCompraram"},
      {&I::AoConsumidor, &I::Clientes2, "AoConsumidor", "Ao Consumidor", "TFormAoConsumidor"},
      {&I::Vendas1, &I::RelatoriosVendas, "Vendas1", "Diversos"},
      {&I::MercVend, &I::Vendas1, "MercVend", "Mercadorias Vendidas", "TFormMercadVendidas", &TFormBib::AceFcRel02},
      {&I::Comissoes, &I::Vendas1, "Comissoes",
       "Comissões", "TFormComissoesGrupo", &TFormBib::AceFcRel04, "TFormComissoes"},
      {&I::EstatClientes, &I::Vendas1, "EstatClientes", "Estatísticas de Clientes e Vendas", "TFormEstatClientes"},
      {&I::EstatFaixaValor, &I::Vendas1, "EstatFaixaValor", "Estatística por Faixa de Valor", "TFormEstatFaixaValor"},
      {&I::ComprasFuncionario, &I::Vendas1, "ComprasFuncionario", "Compras por Funcionário", "TFormComprasFunc"},
      {&I::FaturamPorLoja, &I::Vendas1, "FaturamPorLoja", "Faturamento por Loja", "TFormFaturamPorLoja"},
      {&I::FechaConvenio, &I::Vendas1, "FechaConvenio", "Fechamento Mensal de Convênios", "TFormFechaConven"},
      {&I::ChequesEmAberto1, &I::Vendas1, "ChequesEmAberto1", "Cheques Predatados em Aberto", "TFormChePreEmAberto"},
      {&I::VendasporLoja1, &I::Vendas1, "VendasporLoja1", "Vendas por Loja", "TFormVendasPorLoja"},
      {&I::VendasporVendedor1, &I::Vendas1, "VendasporVendedor1", "Vendas por Vendedor", "TFormVendasPorVendedora"},
      {&I::HistoricoConsignacoes, &I::Vendas1, "HistoricoConsignacoes",
       "Histórico de Consignações", "TFormConsigHistor"},
      {&I::VendasporVendedoreCondPagto1, &I::Vendas1, "VendasporVendedoreCondPagto1",
       "Vendas por Vendedor e Forma de Pagamento", "TFormVendasPorVendedora2"},
      {&I::VendasDiariasLoja, &I::Vendas1, "VendasDiariasLoja", "Vendas Diárias por Loja", "TFormVendasDiariasPorLoja"},
      {&I::VendasPorDiaFormaPagto, &I::Vendas1, "VendasPorDiaFormaPagto",
       "Vendas por Dia e Forma de Pagamento", "TFormVendasPorDiaFormaPagto"},
      {&I::VendasMercadForpag, &I::Vendas1, "VendasMercadForpag",
       "Vendas com Mercadorias e Forrmas de Pagamento", "TFormVendasMercadForpag"},
      {&I::TotMercPorVendedor, &I::Vendas1, "TotMercPorVendedor",
       "Totalização de Mercadorias Vendidas por Vendedor", "TFormTotMercPorVendedor"},
      {&I::MercadoriasMaisVendidas1, &I::Vendas1, "MercadoriasMaisVendidas1",
       "Mercadorias Mais Vendidas", "TFormMercadoriasMaisVendidas"},
      {&I::RelatOrdensServico1, &I::Vendas1, "RelatOrdensServico1", "Ordens de Serviço", "TFormRelatOrdSer"},
      {&I::QtdeVendasporLoja1, &I::Vendas1, "QtdeVendasporLoja1",
       "Contagem de Vendas por Loja", "TFormQtdeVendasPorLoja"},
      {&I::GraficosVenda, &I::MenuVendas, "GraficosVenda", "Gráficos", nullptr, &TFormBib::AceGraVen},
      {&I::GraficoVendas1, &I::GraficosVenda, "GraficoVendas1", "Vendas e Lucratividade", "TFormGraficoVendas1"},
      {&I::Vendas21, &I::GraficosVenda, "Vendas21", "Vendas por Dia", "TFormGraficoVendas2"},
      {&I::GraficoVendasMes, &I::GraficosVenda, "GraficoVendasMes", "Vendas por Mês", "TFormGraficoVendas4"},
      {&I::VendasporHora1, &I::GraficosVenda, "VendasporHora1", "Vendas por Hora", "TFormGraficoVendasHora"},
      {&I::Vendas23, &I::GraficosVenda, "Vendas23", "Formas de Pagamento", "TFormGraficoVendas3"},
      {&I::Clientes1, &I::GraficosVenda, "Clientes1", "Clientes", "TFormGraficoClientes"},
      {&I::GraficoCrediario, &I::GraficosVenda, "GraficoCrediario",
       "Crediário em Aberto por Loja", "TFormGraficoCrediario"},
      {&I::Cobranca, &I::MenuVendas, "Cobranca", "Cobrança"},
      {&I::GerInadimplentes, &I::Cobranca, "GerInadimplentes", "Gerência de Inadimplentes", "TFormGerInadimplentes"},
      {&I::ConsigAberto, &I::Cobranca, "ConsigAberto", "Consignações em Aberto", "TFormConsigAberto"},
      {&I::CarteiraCobranca, &I::Cobranca, "CarteiraCobranca",
       "Análise da Carteira de Cobrança", "TFormCarteiraCobranca"},
      {&I::RelRecCred, &I::Cobranca, "RelRecCred", "Relatório de Recebimentos do Crediário", "TFormRelRecCred"},
      {&I::CartasCobranca, &I::Cobranca, "CartasCobranca", "Emissão de Cartas de Cobrança", "TFormCartasCobranca"},
      {&I::EstatInadimp, &I::Cobranca, "EstatInadimp", "Estatística de Inadimplência", "TFormEstatInadimp"},
      {&I::ClientesABaixar, &I::Cobranca, "ClientesABaixar",
       "Clientes a Baixar do SPC/Assessoria", "TFormClientesABaixar"},
      {&I::Diversos2, &I::MenuVendas, "Diversos2", "Diversos"},
      {&I::ConferenciaCartao, &I::Diversos2, "ConferenciaCartao",
       "Conferência de Vendas com Cartão", "TFormConferCartoes"},
      {&I::EmailsClientes, &I::Diversos2, "EmailsClientes",
       "Geração de Arquivos/Relatórios de Clientes", "TFormEmailsClientes"},
      {&I::MenuEstoque, nullptr, "MenuEstoque", "Estoque"},
      {&I::CadastrosEstoque, &I::MenuEstoque, "CadastrosEstoque", "Cadastros"},
      {&I::Mercadorias, &I::CadastrosEstoque, "Mercadorias", "Mercadorias", "TFormMercadorias"},
      {&I::Grupos, &I::CadastrosEstoque, "Grupos", "Grupos de Mercadorias", "TFormGrEst"},
      {&I::Setores1, &I::CadastrosEstoque, "Setores1", "Setores", "TFormSetEst"},
      {&I::Departamentos1, &I::CadastrosEstoque, "Departamentos1", "Departamentos", "TFormDepEst"},
      {&I::Marcas, &I::CadastrosEstoque, "Marcas", "Marcas", "TFormMarcas"},
      {&I::Tamanhos, &I::CadastrosEstoque, "Tamanhos", "Tabelas de Tamanhos", "TFormTabTam"},
      {&I::Promocoes, &I::CadastrosEstoque, "Promocoes", "Promoções", "TFormPromocoes"},
      {&I::Colecoes, &I::CadastrosEstoque, "Colecoes", "Coleções", "TFormColecoes"},
      {&I::MovimEstoque, &I::MenuEstoque, "MovimEstoque", "Movimentação"},
      {&I::Entrada1, &I::MovimEstoque, "Entrada1", "Recebimento de Mercadorias", "TFormMovimEstoque"},
      {&I::EntradaAvulsa1, &I::MovimEstoque, "EntradaAvulsa1",
       "Entrada Avulsa", "TFormEntradaEstoque", &TFormBib::AceRT_Est_Ent},
      {&I::EntradaporLote1, &I::MovimEstoque, "EntradaporLote1",
       "Entrada por Lote", "TFormBalancoLote", &TFormBib::AceRT_Est_Ent},
      {&I::MenuSaida1, &I::MovimEstoque, "MenuSaida1", "Saída", "TFormSaidaEstoque", &TFormBib::AceRT_Est_Sai},
      {&I::Transferncia1, &I::MovimEstoque, "Transferncia1", "Transferência", "TFormTransferEstoque"},
      {&I::ConferTransfer, &I::MovimEstoque, "ConferTransfer", "Conferência de Transferência", "TFormConferTransfer"},
      {&I::AjustedeEstoque1, &I::MovimEstoque, "AjustedeEstoque1",
       "Ajuste de Estoque", "TFormAjusteEstoque", &TFormBib::AceRT_Est_Aju},
      {&I::Etiquetas, &I::MenuEstoque, "Etiquetas", "Etiquetas"},
      {&I::CodigodeBarras, &I::Etiquetas, "CodigodeBarras", "Código de Barras", "TFormEtiquetas"},
      {&I::RelatoriosEstoque, &I::MenuEstoque, "RelatoriosEstoque", "Relatórios", nullptr, &TFormBib::AceRelEst},
      {&I::PosicaoEstoque, &I::RelatoriosEstoque, "PosicaoEstoque", "Posição do Estoque", "TFormConsultaEstoque"},
      {&I::GiroEstoque, &I::RelatoriosEstoque, "GiroEstoque", "Consulta Giro do Estoque", "TFormGiroEstoque"},
      {&I::RelatGiroEstoque4, &I::RelatoriosEstoque, "RelatGiroEstoque4",
       "Consulta Giro do Estoque por Período", "TFormGiroEstoque4"},
      {&I::RelatGiroEstoque4b, &I::RelatoriosEstoque, "RelatGiroEstoque4b",
       "Consulta Giro do Estoque por Período - com Markup", "TFormGiroEstoque4b"},
      {&I::RelatGiroEstoque, &I::RelatoriosEstoque, "RelatGiroEstoque",
       "Relatório de Giro do Estoque", "TFormGiroEstoque2"},
      {&I::RelatGiroEstoque3, &I::RelatoriosEstoque, "RelatGiroEstoque3",
       "Relatório de Giro do Estoque por Filial", "TFormGiroEstoque3"},
      {&I::RelatGiroEstoquePorTamanho, &I::RelatoriosEstoque, "RelatGiroEstoquePorTamanho",
       "Giro do Estoque por Tamanho", "TFormGiroPorTamanho"},
      {&I::RelatGiroEstoquePorGrade, &I::RelatoriosEstoque, "RelatGiroEstoquePorGrade",
       "Giro do Estoque por Grade", "TFormRelatGiroGrade"},
      {&I::GirodoEstoqueporReferncia1, &I::RelatoriosEstoque, "GirodoEstoqueporReferncia1",
       "Giro do Estoque por Referência", "TFormGiroEstoque5"},
      {&I::RelatMovimEstoque, &I::RelatoriosEstoque, "RelatMovimEstoque",
       "Movimentação de Estoque ", "TFormRelatMovimEstoque"},
      {&I::MenuConcTransf, &I::RelatoriosEstoque, "MenuConcTransf",
       "Conciliação de Transferências", "TFormRelatConcTransf"},
      {&I::TotalizacaoEntradas, &I::RelatoriosEstoque, "TotalizacaoEntradas",
       "Totalização de Recebimentos de Mercadorias", "TFormRelatTotalEntradas"},
      {&I::RelatSugestaoCompra, &I::RelatoriosEstoque, "RelatSugestaoCompra",
       "Relatório de Estoque Abaixo do Mínimo", "TFormRelatSugestaoCompra"},
      {&I::ListagemMercadorias, &I::RelatoriosEstoque, "ListagemMercadorias",
       "Listagem de Mercadorias", "TFormListagemMercadorias"},
      {&I::ListagemNcm, &I::RelatoriosEstoque, "ListagemNcm", "Listagem da Tabela NCM-IBPT", "TFormListagemNcm"},
      {&I::GraficosEstoque, &I::MenuEstoque, "GraficosEstoque", "Gráficos", nullptr, &TFormBib::AceGraEst},
      {&I::ValordoEstoque1, &I::GraficosEstoque, "ValordoEstoque1", "Valor do Estoque", "TFormGraficoValorEstoque"},
      {&I::MovimentodeEstoque1, &I::GraficosEstoque, "MovimentodeEstoque1",
       "Totalização de Compras", "TFormGraficoMovimEstoque"},
      {&I::EstoqueBalanco, &I::MenuEstoque, "EstoqueBalanco", "Balanço", nullptr, &TFormBib::AceRT_Est_Bal},
      {&I::RelatInventarioRetro, &I::EstoqueBalanco, "RelatInventarioRetro",
       "Relatório de Inventário", "TFormInventarioRetroativo"},
      {&I::ZeraEstoque, &I::EstoqueBalanco, "ZeraEstoque",
       "Zeramento do Estoque - Antes do Balanço", "TFormZeraEstoque"},
      {&I::GravarPosicaoEstoque, &I::EstoqueBalanco, "GravarPosicaoEstoque",
       "Gravar Posição do Estoque - Após o Balanço", "TFormGravaEstoque"},
      {&I::DiferencasBalanco, &I::EstoqueBalanco, "DiferencasBalanco",
       "Relatório de Diferenças", "TFormDiferencaEstoque"},
      {&I::ZeraEstoqueParcial, &I::EstoqueBalanco, "ZeraEstoqueParcial",
       "Zeramento Parcial do Estoque", "TFormZeraEstoqueParcial"},
      {&I::RelatInventario, &I::EstoqueBalanco, "RelatInventario", "Antigo Relatório de Inventário", "TFormInventario"},
      {&I::RelatInventario2, &I::EstoqueBalanco, "RelatInventario2",
       "Antigo Livro Registro de Inventário", "TFormInventarioB", nullptr, "TFormInventario2"},
      {&I::Importacoes1, &I::MenuEstoque, "Importacoes1", "Importações"},
      {&I::ImportaNcm, &I::Importacoes1, "ImportaNcm", "Download da Tabela NCM-IBPT", "TFormImportaNcm"},
      {&I::EstoqueAtualizacoes, &I::MenuEstoque, "EstoqueAtualizacoes", "Atualizações"},
      {&I::AtualPrecos, &I::EstoqueAtualizacoes, "AtualPrecos", "Atualização de Preços", "TFormAtualPrecos"},
      {&I::AtualNcm, &I::EstoqueAtualizacoes, "AtualNcm", "Atualização de NCM", "TFormAtualNcm"},
      {&I::AtualizaodeTributao1, &I::EstoqueAtualizacoes, "AtualizaodeTributao1",
       "Atualização de Tributação", "TFormAtualTrib"},
      {&I::ManutencaoEstoque, &I::MenuEstoque, "ManutencaoEstoque", "Manutenção"},
      {&I::ManutMovimEstoque, &I::ManutencaoEstoque, "ManutMovimEstoque", "Movimentos", "TFormManutMovimEstoque"},
      {&I::ManutMercadorias, &I::ManutencaoEstoque, "ManutMercadorias", "Mercadorias", "TFormManutMercadorias"},
      {&I::VisualizaNFe, &I::MenuEstoque, "VisualizaNFe", "Visualização de NFe", "TFormVisualizaNFe"},
      {&I::MenuCompras, nullptr, "MenuCompras", "Compras"},
      {&I::CadastrosContasPagar, &I::MenuCompras, "CadastrosContasPagar", "Cadastros"},
      {&I::Fornecedores, &I::CadastrosContasPagar, "Fornecedores", "Fornecedores", "TFormFornec"},
      {&I::ContasPagar, &I::CadastrosContasPagar, "ContasPagar", "Contas a Pagar", "TFormConpag"},
      {&I::NFsEntrada, &I::CadastrosContasPagar, "NFsEntrada", "NFs de Entrada", "TFormNFsEntrada"},
      {&I::GruposdeDespesas1, &I::CadastrosContasPagar, "GruposdeDespesas1", "Grupos de Despesas", "TFormGrDes"},
      {&I::GraficosPagar, &I::MenuCompras, "GraficosPagar", "Gráficos"},
      {&I::GraficoPagar1, &I::GraficosPagar, "GraficoPagar1", "Contas a Pagar e Pagas", "TFormGraficoPagar1"},
      {&I::MenuNFsDevolucao, &I::MenuCompras, "MenuNFsDevolucao", "NFs de Devolução", "TFormNFsDevolucao"},
      {&I::MenuGeral, nullptr, "MenuGeral", "Geral"},
      {&I::Cadastros1, &I::MenuGeral, "Cadastros1", "Cadastros"},
      {&I::Feriados1, &I::Cadastros1, "Feriados1", "Feriados", "TFormFeriados"},
      {&I::DomingosTrabalhados1, &I::Cadastros1, "DomingosTrabalhados1", "Domingos Trabalhados", "TFormDomingos"},
      {&I::Funcionarios1, &I::Cadastros1, "Funcionarios1", "Funcionários", "TFormFuncion"},
      {&I::Bancos1, &I::Cadastros1, "Bancos1", "Bancos", "TFormBancos"},
      {&I::Tecnicos1, &I::Cadastros1, "Tecnicos1", "Técnicos", "TFormTecnicos"},
      {&I::MenuAdmin, nullptr, "MenuAdmin", "Administração"},
      {&I::SistemaConfiguracao, &I::MenuAdmin, "SistemaConfiguracao", "Configuração", "TFormConfigSistema"},
      {&I::Supervisao, &I::MenuAdmin, "Supervisao", "Supervisão"},
      {&I::LogSupervisor, &I::Supervisao, "LogSupervisor", "Log de Uso de Senha de Supervisor", "TFormLogSupervisor"},
      {&I::Manutencao, &I::MenuAdmin, "Manutencao", "Manutenção"},
      {&I::EliminarMovimentoAntigo1, &I::Manutencao, "EliminarMovimentoAntigo1",
       "Eliminar Movimento Antigo", "TFormEliminarMovto"},
      {&I::ExclusaoMercadorias1, &I::Manutencao, "ExclusaoMercadorias1",
       "Exclusão Geral de Mercadorias", "TFormExclusaoMercadorias"},
      {&I::BaixarCrediario1, &I::Manutencao, "BaixarCrediario1", "Baixar Crediário em Aberto", "TFormBaixarCrediario"},
      {&I::AtualizarCustoMedio1, &I::Manutencao, "AtualizarCustoMedio1",
       "Atualizar Custo Médio", "TFormAtualizarCustoMedio"},
      {&I::MenuOperacional, nullptr, "MenuOperacional", "Operacional"},
      {&I::MenuBackup, &I::MenuOperacional, "MenuBackup", "Backup e Restore", "TFormBackup", &TFormBib::AceRT_Backup},
      {&I::ExportaSiscobra, &I::MenuOperacional, "ExportaSiscobra",
       "Exportação de Dados para Siscobra", "TFormExportaSiscobra"},
      {&I::AtualizaConsig, &I::MenuOperacional, "AtualizaConsig",
       "Atualização de Saldos de Consignações", "TFormAtualizaConsig"},
      {&I::ImportaodeDadosdeColetordeDados1, &I::MenuOperacional, "ImportaodeDadosdeColetordeDados1",
       "Importação de Dados de Coletor de Dados", "TFormImportaDadosColetorDados"},
      {&I::ExportaodeDadosparaSite1, &I::MenuOperacional, "ExportaodeDadosparaSite1",
       "Exportação de Dados para Site", "TFormExportaDadosSite"},
      {&I::ExporaodeDadosparaTidas1, &I::MenuOperacional, "ExporaodeDadosparaTidas1",
       "Exportação de Dados para Tidas", "TFormExportaTidas"},
      {&I::ExportaodeDadosCSV1, &I::MenuOperacional, "ExportaodeDadosCSV1",
       "Exportação de Dados CSV", "TFormExportaDadosCSV"},
      {&I::MenuImportaIbge, &I::MenuOperacional, "MenuImportaIbge",
       "Importação da Tabela de Municípios do IBGE", "TFormImportaIbge"},
      {&I::MenuDiversos, nullptr, "MenuDiversos", "Diversos"},
      {&I::AlteracaoDeSenha, &I::MenuDiversos, "AlteracaoDeSenha",
       "Alteração de Senha", "TFormAlteracaoDeSenha", &TFormBib::AceFc_AltSen},
      {&I::AlteracaoData, &I::MenuDiversos, "AlteracaoData",
       "Alteração da Data do Sistema", "TFormDataSistema", &TFormBib::AceFc_AltDat},
      {&I::Atualizao1, nullptr, "Atualizao1", "Atualização"},
      {&I::AtualizacaoK7, &I::Atualizao1, "AtualizacaoK7", "Atualização do K7", "TFormAtualizaK7"},
      {&I::AtualizacaoWixo, &I::Atualizao1, "AtualizacaoWixo", "Atualização do WIXO", "TFormAtualizaWixo"},
      {&I::SuporteRemoto1, nullptr, "SuporteRemoto1", "Suporte Remoto", "TFormSuporteRemoto"},
      {&I::Sair1, nullptr, "Sair1", "Sair"},
  };
  // Shared by CriaMenu and by MenuFormularios' criaTabela, so the items and the list of forms they
  // open come from the same rows. Comissoes, for instance, yields two rows there,
  // TFormComissoesGrupo and TFormComissoes, and is enabled only when both are registered.
  return kEntradas;
}

// Builds one TMenuItem per table row, in table order, attaching each under its parent, then
// installs the bar. Each item gets its own handler, the generic form opener, or no click at all,
// and is disabled when any form it may open is unregistered.
void TFormMenuRetaguarda::CriaMenu() {
  // Owned by the form, like every item below, so they are freed with it.
  MainMenu1 = new TMainMenu(this);
  MainMenu1->Name = QStringLiteral("MainMenu1");
  for (const TEntradaMenu& e : TabelaMenuRetaguarda()) {
    auto* item = new TMenuItem(this);
    // Stores the item in the form's member, where later child rows and the click handlers reach
    // it. A row without a member pointer is still created but not stored.
    if (e.Item) this->*e.Item = item;
    // Name comes from the table, so EntradaMenuDisponivel and AbreEntradaDoItem's lookups see the
    // same text as the menu rows.
    item->Name = QString::fromUtf8(e.Nome);
    // Captions are UTF-8 in the table because they carry accented letters.
    item->SetCaption(QString::fromUtf8(e.Texto));
    // Order of choice: the row's own handler, then the form opener, then nothing. Vendedores opens
    // TFormVended via AbreEntradaDoItem; Comissoes uses ComissoesClick although it has a form;
    // Sair1 has no form and uses Sair1Click; MenuVendas, a submenu, gets no click.
    TClique clique = CliqueProprio(e);
    if (!clique && e.Formulario) clique = &F::AbreEntradaDoItem;
    // The lambda copies the handler pointer and the form pointer, so it stays valid after the loop
    // moves on.
    if (clique) item->OnClick = [this, clique](TObject* s) { (this->*clique)(s); };
    // An entry whose form is not part of the program yet is shown disabled.
    if (e.Formulario && !EntradaMenuDisponivel(item->Name)) item->SetEnabled(false);
    (e.Pai ? this->*e.Pai : MainMenu1->Items())->Add(item);
  }
  // Installed only after every item is attached, so the window receives the finished bar.
  SetMenu(MainMenu1);
}
