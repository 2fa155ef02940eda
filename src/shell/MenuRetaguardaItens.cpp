#include "shell/MenuRetaguardaItens.h"

#include "shell/MenuFormularios.h"
#include "shell/UnitMenuRetaguarda.h"
#include "vcl/Menus.h"

namespace {

using I = TItensMenuRetaguarda;
using F = TFormMenuRetaguarda;
using TClique = void (F::*)(TObject*);

struct TEntradaMenu {
  TMenuItem* I::*item;
  TMenuItem* I::*pai;  // nullptr: on the menu bar
  const char* nome;
  const char* texto;
  TClique clique;  // nullptr: a submenu
};

}  // namespace

void TFormMenuRetaguarda::CriaMenu() {
  // An entry with no rule of its own opens its row of the form table by name.
  constexpr TClique kAbre = &F::AbreEntradaDoItem;
  // The entries in display order, each after its parent.
  static const TEntradaMenu kEntradas[] = {
      {&I::MenuVendas, nullptr, "MenuVendas", "Vendas", nullptr},
      {&I::CadastrosVendas, &I::MenuVendas, "CadastrosVendas", "Cadastros", nullptr},
      {&I::Vendedores, &I::CadastrosVendas, "Vendedores", "Vendedores", kAbre},
      {&I::EmpresasDeCartao, &I::CadastrosVendas, "EmpresasDeCartao", "Empresas de Cartão", kAbre},
      {&I::EmpresasdeConvenios, &I::CadastrosVendas, "EmpresasdeConvenios", "Empresas de Convênios", kAbre},
      {&I::CondPagto, &I::CadastrosVendas, "CondPagto", "Condições de Pagamento", kAbre},
      {&I::EmpCredTerc, &I::CadastrosVendas, "EmpCredTerc", "Empresas de Crediário Terceirizado", kAbre},
      {&I::RelatoriosVendas, &I::MenuVendas, "RelatoriosVendas", "Relatórios", nullptr},
      {&I::Caixa1, &I::RelatoriosVendas, "Caixa1", "Caixa", nullptr},
      {&I::MovtoCaixa, &I::Caixa1, "MovtoCaixa", "Movimento de Caixa", kAbre},
      {&I::MovtoPorLoja, &I::Caixa1, "MovtoPorLoja", "Movimento por Loja", kAbre},
      {&I::DiferCaixa, &I::Caixa1, "DiferCaixa", "Diferenças de Caixa", kAbre},
      {&I::Credirio1, &I::RelatoriosVendas, "Credirio1", "Crediário", nullptr},
      {&I::ResumodeRecebimentos1, &I::Credirio1, "ResumodeRecebimentos1", "Resumo de Recebimentos", kAbre},
      {&I::CrediarioAberto1, &I::Credirio1, "CrediarioAberto1", "Crediário em Aberto", kAbre},
      {&I::ClientesSemConta, &I::Credirio1, "ClientesSemConta", "Clientes Sem Conta em Aberto", kAbre},
      {&I::ClientesComContaemDia1, &I::Credirio1, "ClientesComContaemDia1", "Clientes Com Conta em Dia", kAbre},
      {&I::ResumoContasReceber, &I::Credirio1, "ResumoContasReceber", "Resumo de Contas a Receber", kAbre},
      {&I::MenuCredTerc, &I::RelatoriosVendas, "MenuCredTerc", "Crediário Terc.", nullptr},
      {&I::MenuRelatVendasCT, &I::MenuCredTerc, "MenuRelatVendasCT", "Relatório de Vendas", kAbre},
      {&I::MenuRelatRecebCT, &I::MenuCredTerc, "MenuRelatRecebCT", "Relatório de Recebimentos", kAbre},
      {&I::PrevisaoRecebimentos, &I::MenuCredTerc, "PrevisaoRecebimentos", "Previsão de Recebimentos", kAbre},
      {&I::Clientes2, &I::RelatoriosVendas, "Clientes2", "Clientes", nullptr},
      {&I::Aniversariantes1, &I::Clientes2, "Aniversariantes1", "Aniversariantes", kAbre},
      {&I::MaisCompraram1, &I::Clientes2, "MaisCompraram1", "Mais Compraram", kAbre},
      {&I::AoConsumidor, &I::Clientes2, "AoConsumidor", "Ao Consumidor", kAbre},
      {&I::Vendas1, &I::RelatoriosVendas, "Vendas1", "Diversos", nullptr},
      {&I::MercVend, &I::Vendas1, "MercVend", "Mercadorias Vendidas", kAbre},
      {&I::Comissoes, &I::Vendas1, "Comissoes", "Comissões", &F::ComissoesClick},
      {&I::EstatClientes, &I::Vendas1, "EstatClientes", "Estatísticas de Clientes e Vendas", kAbre},
      {&I::EstatFaixaValor, &I::Vendas1, "EstatFaixaValor", "Estatística por Faixa de Valor", kAbre},
      {&I::ComprasFuncionario, &I::Vendas1, "ComprasFuncionario", "Compras por Funcionário", kAbre},
      {&I::FaturamPorLoja, &I::Vendas1, "FaturamPorLoja", "Faturamento por Loja", kAbre},
      {&I::FechaConvenio, &I::Vendas1, "FechaConvenio", "Fechamento Mensal de Convênios", kAbre},
      {&I::ChequesEmAberto1, &I::Vendas1, "ChequesEmAberto1", "Cheques Predatados em Aberto", kAbre},
      {&I::VendasporLoja1, &I::Vendas1, "VendasporLoja1", "Vendas por Loja", kAbre},
      {&I::VendasporVendedor1, &I::Vendas1, "VendasporVendedor1", "Vendas por Vendedor", kAbre},
      {&I::HistoricoConsignacoes, &I::Vendas1, "HistoricoConsignacoes", "Histórico de Consignações", kAbre},
      {&I::VendasporVendedoreCondPagto1, &I::Vendas1, "VendasporVendedoreCondPagto1",
       "Vendas por Vendedor e Forma de Pagamento", kAbre},
      {&I::VendasDiariasLoja, &I::Vendas1, "VendasDiariasLoja", "Vendas Diárias por Loja", kAbre},
      {&I::VendasPorDiaFormaPagto, &I::Vendas1, "VendasPorDiaFormaPagto", "Vendas por Dia e Forma de Pagamento", kAbre},
      {&I::VendasMercadForpag, &I::Vendas1, "VendasMercadForpag", "Vendas com Mercadorias e Forrmas de Pagamento",
       kAbre},
      {&I::TotMercPorVendedor, &I::Vendas1, "TotMercPorVendedor", "Totalização de Mercadorias Vendidas por Vendedor",
       kAbre},
      {&I::MercadoriasMaisVendidas1, &I::Vendas1, "MercadoriasMaisVendidas1", "Mercadorias Mais Vendidas", kAbre},
      {&I::RelatOrdensServico1, &I::Vendas1, "RelatOrdensServico1", "Ordens de Serviço", kAbre},
      {&I::QtdeVendasporLoja1, &I::Vendas1, "QtdeVendasporLoja1", "Contagem de Vendas por Loja", kAbre},
      {&I::GraficosVenda, &I::MenuVendas, "GraficosVenda", "Gráficos", nullptr},
      {&I::GraficoVendas1, &I::GraficosVenda, "GraficoVendas1", "Vendas e Lucratividade", kAbre},
      {&I::Vendas21, &I::GraficosVenda, "Vendas21", "Vendas por Dia", kAbre},
      {&I::GraficoVendasMes, &I::GraficosVenda, "GraficoVendasMes", "Vendas por Mês", kAbre},
      {&I::VendasporHora1, &I::GraficosVenda, "VendasporHora1", "Vendas por Hora", kAbre},
      {&I::Vendas23, &I::GraficosVenda, "Vendas23", "Formas de Pagamento", kAbre},
      {&I::Clientes1, &I::GraficosVenda, "Clientes1", "Clientes", kAbre},
      {&I::GraficoCrediario, &I::GraficosVenda, "GraficoCrediario", "Crediário em Aberto por Loja", kAbre},
      {&I::Cobranca, &I::MenuVendas, "Cobranca", "Cobrança", nullptr},
      {&I::GerInadimplentes, &I::Cobranca, "GerInadimplentes", "Gerência de Inadimplentes", kAbre},
      {&I::ConsigAberto, &I::Cobranca, "ConsigAberto", "Consignações em Aberto", kAbre},
      {&I::CarteiraCobranca, &I::Cobranca, "CarteiraCobranca", "Análise da Carteira de Cobrança", kAbre},
      {&I::RelRecCred, &I::Cobranca, "RelRecCred", "Relatório de Recebimentos do Crediário", kAbre},
      {&I::CartasCobranca, &I::Cobranca, "CartasCobranca", "Emissão de Cartas de Cobrança", kAbre},
      {&I::EstatInadimp, &I::Cobranca, "EstatInadimp", "Estatística de Inadimplência", kAbre},
      {&I::ClientesABaixar, &I::Cobranca, "ClientesABaixar", "Clientes a Baixar do SPC/Assessoria", kAbre},
      {&I::Diversos2, &I::MenuVendas, "Diversos2", "Diversos", nullptr},
      {&I::ConferenciaCartao, &I::Diversos2, "ConferenciaCartao", "Conferência de Vendas com Cartão", kAbre},
      {&I::EmailsClientes, &I::Diversos2, "EmailsClientes", "Geração de Arquivos/Relatórios de Clientes", kAbre},
      {&I::MenuEstoque, nullptr, "MenuEstoque", "Estoque", nullptr},
      {&I::CadastrosEstoque, &I::MenuEstoque, "CadastrosEstoque", "Cadastros", nullptr},
      {&I::Mercadorias, &I::CadastrosEstoque, "Mercadorias", "Mercadorias", kAbre},
      {&I::Grupos, &I::CadastrosEstoque, "Grupos", "Grupos de Mercadorias", kAbre},
      {&I::Setores1, &I::CadastrosEstoque, "Setores1", "Setores", kAbre},
      {&I::Departamentos1, &I::CadastrosEstoque, "Departamentos1", "Departamentos", kAbre},
      {&I::Marcas, &I::CadastrosEstoque, "Marcas", "Marcas", kAbre},
      {&I::Tamanhos, &I::CadastrosEstoque, "Tamanhos", "Tabelas de Tamanhos", kAbre},
      {&I::Promocoes, &I::CadastrosEstoque, "Promocoes", "Promoções", kAbre},
      {&I::Colecoes, &I::CadastrosEstoque, "Colecoes", "Coleções", kAbre},
      {&I::MovimEstoque, &I::MenuEstoque, "MovimEstoque", "Movimentação", nullptr},
      {&I::Entrada1, &I::MovimEstoque, "Entrada1", "Recebimento de Mercadorias", kAbre},
      {&I::EntradaAvulsa1, &I::MovimEstoque, "EntradaAvulsa1", "Entrada Avulsa", kAbre},
      {&I::EntradaporLote1, &I::MovimEstoque, "EntradaporLote1", "Entrada por Lote", kAbre},
      {&I::MenuSaida1, &I::MovimEstoque, "MenuSaida1", "Saída", kAbre},
      {&I::Transferncia1, &I::MovimEstoque, "Transferncia1", "Transferência", kAbre},
      {&I::ConferTransfer, &I::MovimEstoque, "ConferTransfer", "Conferência de Transferência", kAbre},
      {&I::AjustedeEstoque1, &I::MovimEstoque, "AjustedeEstoque1", "Ajuste de Estoque", kAbre},
      {&I::Etiquetas, &I::MenuEstoque, "Etiquetas", "Etiquetas", nullptr},
      {&I::CodigodeBarras, &I::Etiquetas, "CodigodeBarras", "Código de Barras", kAbre},
      {&I::RelatoriosEstoque, &I::MenuEstoque, "RelatoriosEstoque", "Relatórios", nullptr},
      {&I::PosicaoEstoque, &I::RelatoriosEstoque, "PosicaoEstoque", "Posição do Estoque", kAbre},
      {&I::GiroEstoque, &I::RelatoriosEstoque, "GiroEstoque", "Consulta Giro do Estoque", kAbre},
      {&I::RelatGiroEstoque4, &I::RelatoriosEstoque, "RelatGiroEstoque4", "Consulta Giro do Estoque por Período",
       kAbre},
      {&I::RelatGiroEstoque4b, &I::RelatoriosEstoque, "RelatGiroEstoque4b",
       "Consulta Giro do Estoque por Período - com Markup", kAbre},
      {&I::RelatGiroEstoque, &I::RelatoriosEstoque, "RelatGiroEstoque", "Relatório de Giro do Estoque", kAbre},
      {&I::RelatGiroEstoque3, &I::RelatoriosEstoque, "RelatGiroEstoque3", "Relatório de Giro do Estoque por Filial",
       kAbre},
      {&I::RelatGiroEstoquePorTamanho, &I::RelatoriosEstoque, "RelatGiroEstoquePorTamanho",
       "Giro do Estoque por Tamanho", kAbre},
      {&I::RelatGiroEstoquePorGrade, &I::RelatoriosEstoque, "RelatGiroEstoquePorGrade", "Giro do Estoque por Grade",
       kAbre},
      {&I::GirodoEstoqueporReferncia1, &I::RelatoriosEstoque, "GirodoEstoqueporReferncia1",
       "Giro do Estoque por Referência", kAbre},
      {&I::RelatMovimEstoque, &I::RelatoriosEstoque, "RelatMovimEstoque", "Movimentação de Estoque ", kAbre},
      {&I::MenuConcTransf, &I::RelatoriosEstoque, "MenuConcTransf", "Conciliação de Transferências", kAbre},
      {&I::TotalizacaoEntradas, &I::RelatoriosEstoque, "TotalizacaoEntradas",
       "Totalização de Recebimentos de Mercadorias", kAbre},
      {&I::RelatSugestaoCompra, &I::RelatoriosEstoque, "RelatSugestaoCompra", "Relatório de Estoque Abaixo do Mínimo",
       kAbre},
      {&I::ListagemMercadorias, &I::RelatoriosEstoque, "ListagemMercadorias", "Listagem de Mercadorias", kAbre},
      {&I::ListagemNcm, &I::RelatoriosEstoque, "ListagemNcm", "Listagem da Tabela NCM-IBPT", kAbre},
      {&I::GraficosEstoque, &I::MenuEstoque, "GraficosEstoque", "Gráficos", nullptr},
      {&I::ValordoEstoque1, &I::GraficosEstoque, "ValordoEstoque1", "Valor do Estoque", kAbre},
      {&I::MovimentodeEstoque1, &I::GraficosEstoque, "MovimentodeEstoque1", "Totalização de Compras", kAbre},
      {&I::EstoqueBalanco, &I::MenuEstoque, "EstoqueBalanco", "Balanço", nullptr},
      {&I::RelatInventarioRetro, &I::EstoqueBalanco, "RelatInventarioRetro", "Relatório de Inventário", kAbre},
      {&I::ZeraEstoque, &I::EstoqueBalanco, "ZeraEstoque", "Zeramento do Estoque - Antes do Balanço", kAbre},
      {&I::GravarPosicaoEstoque, &I::EstoqueBalanco, "GravarPosicaoEstoque",
       "Gravar Posição do Estoque - Após o Balanço", kAbre},
      {&I::DiferencasBalanco, &I::EstoqueBalanco, "DiferencasBalanco", "Relatório de Diferenças", kAbre},
      {&I::ZeraEstoqueParcial, &I::EstoqueBalanco, "ZeraEstoqueParcial", "Zeramento Parcial do Estoque", kAbre},
      {&I::RelatInventario, &I::EstoqueBalanco, "RelatInventario", "Antigo Relatório de Inventário", kAbre},
      {&I::RelatInventario2, &I::EstoqueBalanco, "RelatInventario2", "Antigo Livro Registro de Inventário",
       &F::RelatInventario2Click},
      {&I::Importacoes1, &I::MenuEstoque, "Importacoes1", "Importações", nullptr},
      {&I::ImportaNcm, &I::Importacoes1, "ImportaNcm", "Download da Tabela NCM-IBPT", kAbre},
      {&I::EstoqueAtualizacoes, &I::MenuEstoque, "EstoqueAtualizacoes", "Atualizações", nullptr},
      {&I::AtualPrecos, &I::EstoqueAtualizacoes, "AtualPrecos", "Atualização de Preços", kAbre},
      {&I::AtualNcm, &I::EstoqueAtualizacoes, "AtualNcm", "Atualização de NCM", kAbre},
      {&I::AtualizaodeTributao1, &I::EstoqueAtualizacoes, "AtualizaodeTributao1", "Atualização de Tributação", kAbre},
      {&I::ManutencaoEstoque, &I::MenuEstoque, "ManutencaoEstoque", "Manutenção", nullptr},
      {&I::ManutMovimEstoque, &I::ManutencaoEstoque, "ManutMovimEstoque", "Movimentos", kAbre},
      {&I::ManutMercadorias, &I::ManutencaoEstoque, "ManutMercadorias", "Mercadorias", kAbre},
      {&I::VisualizaNFe, &I::MenuEstoque, "VisualizaNFe", "Visualização de NFe", kAbre},
      {&I::MenuCompras, nullptr, "MenuCompras", "Compras", nullptr},
      {&I::CadastrosContasPagar, &I::MenuCompras, "CadastrosContasPagar", "Cadastros", nullptr},
      {&I::Fornecedores, &I::CadastrosContasPagar, "Fornecedores", "Fornecedores", kAbre},
      {&I::ContasPagar, &I::CadastrosContasPagar, "ContasPagar", "Contas a Pagar", kAbre},
      {&I::NFsEntrada, &I::CadastrosContasPagar, "NFsEntrada", "NFs de Entrada", kAbre},
      {&I::GruposdeDespesas1, &I::CadastrosContasPagar, "GruposdeDespesas1", "Grupos de Despesas", kAbre},
      {&I::GraficosPagar, &I::MenuCompras, "GraficosPagar", "Gráficos", nullptr},
      {&I::GraficoPagar1, &I::GraficosPagar, "GraficoPagar1", "Contas a Pagar e Pagas", kAbre},
      {&I::MenuNFsDevolucao, &I::MenuCompras, "MenuNFsDevolucao", "NFs de Devolução", kAbre},
      {&I::MenuGeral, nullptr, "MenuGeral", "Geral", nullptr},
      {&I::Cadastros1, &I::MenuGeral, "Cadastros1", "Cadastros", nullptr},
      {&I::Feriados1, &I::Cadastros1, "Feriados1", "Feriados", kAbre},
      {&I::DomingosTrabalhados1, &I::Cadastros1, "DomingosTrabalhados1", "Domingos Trabalhados", kAbre},
      {&I::Funcionarios1, &I::Cadastros1, "Funcionarios1", "Funcionários", kAbre},
      {&I::Bancos1, &I::Cadastros1, "Bancos1", "Bancos", kAbre},
      {&I::Tecnicos1, &I::Cadastros1, "Tecnicos1", "Técnicos", kAbre},
      {&I::MenuAdmin, nullptr, "MenuAdmin", "Administração", nullptr},
      {&I::SistemaConfiguracao, &I::MenuAdmin, "SistemaConfiguracao", "Configuração", kAbre},
      {&I::Supervisao, &I::MenuAdmin, "Supervisao", "Supervisão", nullptr},
      {&I::LogSupervisor, &I::Supervisao, "LogSupervisor", "Log de Uso de Senha de Supervisor", kAbre},
      {&I::Manutencao, &I::MenuAdmin, "Manutencao", "Manutenção", nullptr},
      {&I::EliminarMovimentoAntigo1, &I::Manutencao, "EliminarMovimentoAntigo1", "Eliminar Movimento Antigo",
       &F::EliminarMovimentoAntigo1Click},
      {&I::ExclusaoMercadorias1, &I::Manutencao, "ExclusaoMercadorias1", "Exclusão Geral de Mercadorias",
       &F::ExclusaoMercadorias1Click},
      {&I::BaixarCrediario1, &I::Manutencao, "BaixarCrediario1", "Baixar Crediário em Aberto",
       &F::BaixarCrediario1Click},
      {&I::AtualizarCustoMedio1, &I::Manutencao, "AtualizarCustoMedio1", "Atualizar Custo Médio", kAbre},
      {&I::MenuOperacional, nullptr, "MenuOperacional", "Operacional", nullptr},
      {&I::MenuBackup, &I::MenuOperacional, "MenuBackup", "Backup e Restore", kAbre},
      {&I::ExportaSiscobra, &I::MenuOperacional, "ExportaSiscobra", "Exportação de Dados para Siscobra", kAbre},
      {&I::AtualizaConsig, &I::MenuOperacional, "AtualizaConsig", "Atualização de Saldos de Consignações", kAbre},
      {&I::ImportaodeDadosdeColetordeDados1, &I::MenuOperacional, "ImportaodeDadosdeColetordeDados1",
       "Importação de Dados de Coletor de Dados", kAbre},
      {&I::ExportaodeDadosparaSite1, &I::MenuOperacional, "ExportaodeDadosparaSite1", "Exportação de Dados para Site",
       kAbre},
      {&I::ExporaodeDadosparaTidas1, &I::MenuOperacional, "ExporaodeDadosparaTidas1", "Exportação de Dados para Tidas",
       kAbre},
      {&I::ExportaodeDadosCSV1, &I::MenuOperacional, "ExportaodeDadosCSV1", "Exportação de Dados CSV", kAbre},
      {&I::MenuImportaIbge, &I::MenuOperacional, "MenuImportaIbge", "Importação da Tabela de Municípios do IBGE",
       kAbre},
      {&I::MenuDiversos, nullptr, "MenuDiversos", "Diversos", nullptr},
      {&I::AlteracaoDeSenha, &I::MenuDiversos, "AlteracaoDeSenha", "Alteração de Senha", kAbre},
      {&I::AlteracaoData, &I::MenuDiversos, "AlteracaoData", "Alteração da Data do Sistema", kAbre},
      {&I::Atualizao1, nullptr, "Atualizao1", "Atualização", nullptr},
      {&I::AtualizacaoK7, &I::Atualizao1, "AtualizacaoK7", "Atualização do K7", kAbre},
      {&I::AtualizacaoWixo, &I::Atualizao1, "AtualizacaoWixo", "Atualização do WIXO", kAbre},
      {&I::SuporteRemoto1, nullptr, "SuporteRemoto1", "Suporte Remoto", kAbre},
      {&I::Sair1, nullptr, "Sair1", "Sair", &F::Sair1Click},
  };

  MainMenu1 = new TMainMenu(this);
  MainMenu1->Name = QStringLiteral("MainMenu1");
  for (const TEntradaMenu& e : kEntradas) {
    auto* item = new TMenuItem(this);
    this->*e.item = item;
    item->Name = QString::fromUtf8(e.nome);
    item->SetCaption(QString::fromUtf8(e.texto));
    if (const TClique clique = e.clique) {
      item->OnClick = [this, clique](TObject* s) { (this->*clique)(s); };
      // An entry whose form is not part of the program yet is shown disabled.
      if (clique != &F::Sair1Click && !EntradaMenuDisponivel(item->Name)) item->SetEnabled(false);
    }
    (e.pai ? this->*e.pai : MainMenu1->Items())->Add(item);
  }
  SetMenu(MainMenu1);
}
