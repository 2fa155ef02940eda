#pragma once
// The main window's menu bar: one table row per entry
// (shell/MenuRetaguardaItens.cpp), with its place, caption, form and right,
// and one member per entry that code and tests reach by name.
#include <QString>
#include <vector>

class TMainMenu;
class TMenuItem;
class TFormBib;

struct TItensMenuRetaguarda {
  // Menu bar, in display order. An entry whose form is not registered yet
  // stays visible but disabled.
  TMainMenu* MainMenu1 = nullptr;
  TMenuItem* MenuVendas = nullptr;                   // Vendas
  TMenuItem* CadastrosVendas = nullptr;              // Vendas / Cadastros
  TMenuItem* Vendedores = nullptr;                   // Vendas / Cadastros / Vendedores
  TMenuItem* EmpresasDeCartao = nullptr;             // Vendas / Cadastros / Empresas de Cartão
  TMenuItem* EmpresasdeConvenios = nullptr;          // Vendas / Cadastros / Empresas de Convênios
  TMenuItem* CondPagto = nullptr;                    // Vendas / Cadastros / Condições de Pagamento
  TMenuItem* EmpCredTerc = nullptr;                  // Vendas / Cadastros / Empresas de Crediário Terceirizado
  TMenuItem* RelatoriosVendas = nullptr;             // Vendas / Relatórios
  TMenuItem* Caixa1 = nullptr;                       // Vendas / Relatórios / Caixa
  TMenuItem* MovtoCaixa = nullptr;                   // Vendas / Relatórios / Caixa / Movimento de Caixa
  TMenuItem* MovtoPorLoja = nullptr;                 // Vendas / Relatórios / Caixa / Movimento por Loja
  TMenuItem* DiferCaixa = nullptr;                   // Vendas / Relatórios / Caixa / Diferenças de Caixa
  TMenuItem* Credirio1 = nullptr;                    // Vendas / Relatórios / Crediário
  TMenuItem* ResumodeRecebimentos1 = nullptr;        // Vendas / Relatórios / Crediário / Resumo de Recebimentos
  TMenuItem* CrediarioAberto1 = nullptr;             // Vendas / Relatórios / Crediário / Crediário em Aberto
  TMenuItem* ClientesSemConta = nullptr;             // Vendas / Relatórios / Crediário / Clientes Sem Conta em Aberto
  TMenuItem* ClientesComContaemDia1 = nullptr;       // Vendas / Relatórios / Crediário / Clientes Com Conta em Dia
  TMenuItem* ResumoContasReceber = nullptr;          // Vendas / Relatórios / Crediário / Resumo de Contas a Receber
  TMenuItem* MenuCredTerc = nullptr;                 // Vendas / Relatórios / Crediário Terc.
  TMenuItem* MenuRelatVendasCT = nullptr;            // Vendas / Relatórios / Crediário Terc. / Relatório de Vendas
  TMenuItem* MenuRelatRecebCT = nullptr;             // Vendas / Relatórios / Crediário Terc. / Relatório de Recebimentos
  TMenuItem* PrevisaoRecebimentos = nullptr;         // Vendas / Relatórios / Crediário Terc. / Previsão de Recebimentos
  TMenuItem* Clientes2 = nullptr;                    // Vendas / Relatórios / Clientes
  TMenuItem* Aniversariantes1 = nullptr;             // Vendas / Relatórios / Clientes / Aniversariantes
  TMenuItem* MaisCompraram1 = nullptr;               // Vendas / Relatórios / Clientes / Mais Compraram
  TMenuItem* AoConsumidor = nullptr;                 // Vendas / Relatórios / Clientes / Ao Consumidor
  TMenuItem* Vendas1 = nullptr;                      // Vendas / Relatórios / Diversos
  TMenuItem* MercVend = nullptr;                     // Vendas / Relatórios / Diversos / Mercadorias Vendidas
  TMenuItem* Comissoes = nullptr;                    // Vendas / Relatórios / Diversos / Comissões
  TMenuItem* EstatClientes = nullptr;                // Vendas / Relatórios / Diversos / Estatísticas de Clientes e Vendas
  TMenuItem* EstatFaixaValor = nullptr;              // Vendas / Relatórios / Diversos / Estatística por Faixa de Valor
  TMenuItem* ComprasFuncionario = nullptr;           // Vendas / Relatórios / Diversos / Compras por Funcionário
  TMenuItem* FaturamPorLoja = nullptr;               // Vendas / Relatórios / Diversos / Faturamento por Loja
  TMenuItem* FechaConvenio = nullptr;                // Vendas / Relatórios / Diversos / Fechamento Mensal de Convênios
  TMenuItem* ChequesEmAberto1 = nullptr;             // Vendas / Relatórios / Diversos / Cheques Predatados em Aberto
  TMenuItem* VendasporLoja1 = nullptr;               // Vendas / Relatórios / Diversos / Vendas por Loja
  TMenuItem* VendasporVendedor1 = nullptr;           // Vendas / Relatórios / Diversos / Vendas por Vendedor
  TMenuItem* HistoricoConsignacoes = nullptr;        // Vendas / Relatórios / Diversos / Histórico de Consignações
  TMenuItem* VendasporVendedoreCondPagto1 = nullptr; // Vendas / Relatórios / Diversos / Vendas por Vendedor e Forma de Pagamento
  TMenuItem* VendasDiariasLoja = nullptr;            // Vendas / Relatórios / Diversos / Vendas Diárias por Loja
  TMenuItem* VendasPorDiaFormaPagto = nullptr;       // Vendas / Relatórios / Diversos / Vendas por Dia e Forma de Pagamento
  TMenuItem* VendasMercadForpag = nullptr;           // Vendas / Relatórios / Diversos / Vendas com Mercadorias e Forrmas de Pagamento
  TMenuItem* TotMercPorVendedor = nullptr;           // Vendas / Relatórios / Diversos / Totalização de Mercadorias Vendidas por Vendedor
  TMenuItem* MercadoriasMaisVendidas1 = nullptr;     // Vendas / Relatórios / Diversos / Mercadorias Mais Vendidas
  TMenuItem* RelatOrdensServico1 = nullptr;          // Vendas / Relatórios / Diversos / Ordens de Serviço
  TMenuItem* QtdeVendasporLoja1 = nullptr;           // Vendas / Relatórios / Diversos / Contagem de Vendas por Loja
  TMenuItem* GraficosVenda = nullptr;                // Vendas / Gráficos
  TMenuItem* GraficoVendas1 = nullptr;               // Vendas / Gráficos / Vendas e Lucratividade
  TMenuItem* Vendas21 = nullptr;                     // Vendas / Gráficos / Vendas por Dia
  TMenuItem* GraficoVendasMes = nullptr;             // Vendas / Gráficos / Vendas por Mês
  TMenuItem* VendasporHora1 = nullptr;               // Vendas / Gráficos / Vendas por Hora
  TMenuItem* Vendas23 = nullptr;                     // Vendas / Gráficos / Formas de Pagamento
  TMenuItem* Clientes1 = nullptr;                    // Vendas / Gráficos / Clientes
  TMenuItem* GraficoCrediario = nullptr;             // Vendas / Gráficos / Crediário em Aberto por Loja
  TMenuItem* Cobranca = nullptr;                     // Vendas / Cobrança
  TMenuItem* GerInadimplentes = nullptr;             // Vendas / Cobrança / Gerência de Inadimplentes
  TMenuItem* ConsigAberto = nullptr;                 // Vendas / Cobrança / Consignações em Aberto
  TMenuItem* CarteiraCobranca = nullptr;             // Vendas / Cobrança / Análise da Carteira de Cobrança
  TMenuItem* RelRecCred = nullptr;                   // Vendas / Cobrança / Relatório de Recebimentos do Crediário
  TMenuItem* CartasCobranca = nullptr;               // Vendas / Cobrança / Emissão de Cartas de Cobrança
  TMenuItem* EstatInadimp = nullptr;                 // Vendas / Cobrança / Estatística de Inadimplência
  TMenuItem* ClientesABaixar = nullptr;              // Vendas / Cobrança / Clientes a Baixar do SPC/Assessoria
  TMenuItem* Diversos2 = nullptr;                    // Vendas / Diversos
  TMenuItem* ConferenciaCartao = nullptr;            // Vendas / Diversos / Conferência de Vendas com Cartão
  TMenuItem* EmailsClientes = nullptr;               // Vendas / Diversos / Geração de Arquivos/Relatórios de Clientes
  TMenuItem* MenuEstoque = nullptr;                  // Estoque
  TMenuItem* CadastrosEstoque = nullptr;             // Estoque / Cadastros
  TMenuItem* Mercadorias = nullptr;                  // Estoque / Cadastros / Mercadorias
  TMenuItem* Grupos = nullptr;                       // Estoque / Cadastros / Grupos de Mercadorias
  TMenuItem* Setores1 = nullptr;                     // Estoque / Cadastros / Setores
  TMenuItem* Departamentos1 = nullptr;               // Estoque / Cadastros / Departamentos
  TMenuItem* Marcas = nullptr;                       // Estoque / Cadastros / Marcas
  TMenuItem* Tamanhos = nullptr;                     // Estoque / Cadastros / Tabelas de Tamanhos
  TMenuItem* Promocoes = nullptr;                    // Estoque / Cadastros / Promoções
  TMenuItem* Colecoes = nullptr;                     // Estoque / Cadastros / Coleções
  TMenuItem* MovimEstoque = nullptr;                 // Estoque / Movimentação
  TMenuItem* Entrada1 = nullptr;                     // Estoque / Movimentação / Recebimento de Mercadorias
  TMenuItem* EntradaAvulsa1 = nullptr;               // Estoque / Movimentação / Entrada Avulsa
  TMenuItem* EntradaporLote1 = nullptr;              // Estoque / Movimentação / Entrada por Lote
  TMenuItem* MenuSaida1 = nullptr;                   // Estoque / Movimentação / Saída
  TMenuItem* Transferncia1 = nullptr;                // Estoque / Movimentação / Transferência
  TMenuItem* ConferTransfer = nullptr;               // Estoque / Movimentação / Conferência de Transferência
  TMenuItem* AjustedeEstoque1 = nullptr;             // Estoque / Movimentação / Ajuste de Estoque
  TMenuItem* Etiquetas = nullptr;                    // Estoque / Etiquetas
  TMenuItem* CodigodeBarras = nullptr;               // Estoque / Etiquetas / Código de Barras
  TMenuItem* RelatoriosEstoque = nullptr;            // Estoque / Relatórios
  TMenuItem* PosicaoEstoque = nullptr;               // Estoque / Relatórios / Posição do Estoque
  TMenuItem* GiroEstoque = nullptr;                  // Estoque / Relatórios / Consulta Giro do Estoque
  TMenuItem* RelatGiroEstoque4 = nullptr;            // Estoque / Relatórios / Consulta Giro do Estoque por Período
  TMenuItem* RelatGiroEstoque4b = nullptr;           // Estoque / Relatórios / Consulta Giro do Estoque por Período - com Markup
  TMenuItem* RelatGiroEstoque = nullptr;             // Estoque / Relatórios / Relatório de Giro do Estoque
  TMenuItem* RelatGiroEstoque3 = nullptr;            // Estoque / Relatórios / Relatório de Giro do Estoque por Filial
  TMenuItem* RelatGiroEstoquePorTamanho = nullptr;   // Estoque / Relatórios / Giro do Estoque por Tamanho
  TMenuItem* RelatGiroEstoquePorGrade = nullptr;     // Estoque / Relatórios / Giro do Estoque por Grade
  TMenuItem* GirodoEstoqueporReferncia1 = nullptr;   // Estoque / Relatórios / Giro do Estoque por Referência
  TMenuItem* RelatMovimEstoque = nullptr;            // Estoque / Relatórios / Movimentação de Estoque 
  TMenuItem* MenuConcTransf = nullptr;               // Estoque / Relatórios / Conciliação de Transferências
  TMenuItem* TotalizacaoEntradas = nullptr;          // Estoque / Relatórios / Totalização de Recebimentos de Mercadorias
  TMenuItem* RelatSugestaoCompra = nullptr;          // Estoque / Relatórios / Relatório de Estoque Abaixo do Mínimo
  TMenuItem* ListagemMercadorias = nullptr;          // Estoque / Relatórios / Listagem de Mercadorias
  TMenuItem* ListagemNcm = nullptr;                  // Estoque / Relatórios / Listagem da Tabela NCM-IBPT
  TMenuItem* GraficosEstoque = nullptr;              // Estoque / Gráficos
  TMenuItem* ValordoEstoque1 = nullptr;              // Estoque / Gráficos / Valor do Estoque
  TMenuItem* MovimentodeEstoque1 = nullptr;          // Estoque / Gráficos / Totalização de Compras
  TMenuItem* EstoqueBalanco = nullptr;               // Estoque / Balanço
  TMenuItem* RelatInventarioRetro = nullptr;         // Estoque / Balanço / Relatório de Inventário
  TMenuItem* ZeraEstoque = nullptr;                  // Estoque / Balanço / Zeramento do Estoque - Antes do Balanço
  TMenuItem* GravarPosicaoEstoque = nullptr;         // Estoque / Balanço / Gravar Posição do Estoque - Após o Balanço
  TMenuItem* DiferencasBalanco = nullptr;            // Estoque / Balanço / Relatório de Diferenças
  TMenuItem* ZeraEstoqueParcial = nullptr;           // Estoque / Balanço / Zeramento Parcial do Estoque
  TMenuItem* RelatInventario = nullptr;              // Estoque / Balanço / Antigo Relatório de Inventário
  TMenuItem* RelatInventario2 = nullptr;             // Estoque / Balanço / Antigo Livro Registro de Inventário
  TMenuItem* Importacoes1 = nullptr;                 // Estoque / Importações
  TMenuItem* ImportaNcm = nullptr;                   // Estoque / Importações / Download da Tabela NCM-IBPT
  TMenuItem* EstoqueAtualizacoes = nullptr;          // Estoque / Atualizações
  TMenuItem* AtualPrecos = nullptr;                  // Estoque / Atualizações / Atualização de Preços
  TMenuItem* AtualNcm = nullptr;                     // Estoque / Atualizações / Atualização de NCM
  TMenuItem* AtualizaodeTributao1 = nullptr;         // Estoque / Atualizações / Atualização de Tributação
  TMenuItem* ManutencaoEstoque = nullptr;            // Estoque / Manutenção
  TMenuItem* ManutMovimEstoque = nullptr;            // Estoque / Manutenção / Movimentos
  TMenuItem* ManutMercadorias = nullptr;             // Estoque / Manutenção / Mercadorias
  TMenuItem* VisualizaNFe = nullptr;                 // Estoque / Visualização de NFe
  TMenuItem* MenuCompras = nullptr;                  // Compras
  TMenuItem* CadastrosContasPagar = nullptr;         // Compras / Cadastros
  TMenuItem* Fornecedores = nullptr;                 // Compras / Cadastros / Fornecedores
  TMenuItem* ContasPagar = nullptr;                  // Compras / Cadastros / Contas a Pagar
  TMenuItem* NFsEntrada = nullptr;                   // Compras / Cadastros / NFs de Entrada
  TMenuItem* GruposdeDespesas1 = nullptr;            // Compras / Cadastros / Grupos de Despesas
  TMenuItem* GraficosPagar = nullptr;                // Compras / Gráficos
  TMenuItem* GraficoPagar1 = nullptr;                // Compras / Gráficos / Contas a Pagar e Pagas
  TMenuItem* MenuNFsDevolucao = nullptr;             // Compras / NFs de Devolução
  TMenuItem* MenuGeral = nullptr;                    // Geral
  TMenuItem* Cadastros1 = nullptr;                   // Geral / Cadastros
  TMenuItem* Feriados1 = nullptr;                    // Geral / Cadastros / Feriados
  TMenuItem* DomingosTrabalhados1 = nullptr;         // Geral / Cadastros / Domingos Trabalhados
  TMenuItem* Funcionarios1 = nullptr;                // Geral / Cadastros / Funcionários
  TMenuItem* Bancos1 = nullptr;                      // Geral / Cadastros / Bancos
  TMenuItem* Tecnicos1 = nullptr;                    // Geral / Cadastros / Técnicos
  TMenuItem* MenuAdmin = nullptr;                    // Administração
  TMenuItem* SistemaConfiguracao = nullptr;          // Administração / Configuração
  TMenuItem* Supervisao = nullptr;                   // Administração / Supervisão
  TMenuItem* LogSupervisor = nullptr;                // Administração / Supervisão / Log de Uso de Senha de Supervisor
  TMenuItem* Manutencao = nullptr;                   // Administração / Manutenção
  TMenuItem* EliminarMovimentoAntigo1 = nullptr;     // Administração / Manutenção / Eliminar Movimento Antigo
  TMenuItem* ExclusaoMercadorias1 = nullptr;         // Administração / Manutenção / Exclusão Geral de Mercadorias
  TMenuItem* BaixarCrediario1 = nullptr;             // Administração / Manutenção / Baixar Crediário em Aberto
  TMenuItem* AtualizarCustoMedio1 = nullptr;         // Administração / Manutenção / Atualizar Custo Médio
  TMenuItem* MenuOperacional = nullptr;              // Operacional
  TMenuItem* MenuBackup = nullptr;                   // Operacional / Backup e Restore
  TMenuItem* ExportaSiscobra = nullptr;              // Operacional / Exportação de Dados para Siscobra
  TMenuItem* AtualizaConsig = nullptr;               // Operacional / Atualização de Saldos de Consignações
  TMenuItem* ImportaodeDadosdeColetordeDados1 = nullptr;// Operacional / Importação de Dados de Coletor de Dados
  TMenuItem* ExportaodeDadosparaSite1 = nullptr;     // Operacional / Exportação de Dados para Site
  TMenuItem* ExporaodeDadosparaTidas1 = nullptr;     // Operacional / Exportação de Dados para Tidas
  TMenuItem* ExportaodeDadosCSV1 = nullptr;          // Operacional / Exportação de Dados CSV
  TMenuItem* MenuImportaIbge = nullptr;              // Operacional / Importação da Tabela de Municípios do IBGE
  TMenuItem* MenuDiversos = nullptr;                 // Diversos
  TMenuItem* AlteracaoDeSenha = nullptr;             // Diversos / Alteração de Senha
  TMenuItem* AlteracaoData = nullptr;                // Diversos / Alteração da Data do Sistema
  TMenuItem* Atualizao1 = nullptr;                   // Atualização
  TMenuItem* AtualizacaoK7 = nullptr;                // Atualização / Atualização do K7
  TMenuItem* AtualizacaoWixo = nullptr;              // Atualização / Atualização do WIXO
  TMenuItem* SuporteRemoto1 = nullptr;               // Suporte Remoto
  TMenuItem* Sair1 = nullptr;                        // Sair
};

// One entry of the menu bar. A new entry is one row: where it sits, its
// caption, the form it opens and the right it needs.
struct TEntradaMenu {
  TMenuItem* TItensMenuRetaguarda::*Item;  // its member (nullptr: reached by name, ItemMenu)
  TMenuItem* TItensMenuRetaguarda::*Pai;   // the entry it sits under (nullptr: on the bar)
  const char* Nome;                        // the component's name ("Vendedores")
  const char* Texto;                       // the caption
  const char* Formulario = nullptr;        // the class of the form it opens (nullptr: a submenu)
  QString TFormBib::*Direito = nullptr;    // the user's right it needs, 'S' (nullptr: its parent's)
  const char* OutroFormulario = nullptr;   // the other form of an entry whose click picks one of two
};

// Every entry, in display order, each after the one it sits under.
const std::vector<TEntradaMenu>& TabelaMenuRetaguarda();
