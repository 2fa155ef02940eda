#pragma once
// The program's main window: the menu bar through which every feature is
// reached, the pictures and version labels of its client area, and the
// post-login set-up that places it and restricts the menu to the user's
// rights. Created first at start-up, disabled and hidden until the login
// succeeds; closing it ends the program.
#include "shell/UnitBaseMenu.h"
#include <QString>

class TMainMenu;
class TMenuItem;
class TImage;
class TPanel;
class TMemo;
class TLabel;
class TIdHTTP;

class TFormMenuRetaguarda : public TFormBaseMenu {
public:
  explicit TFormMenuRetaguarda(TComponent* Owner);
  ~TFormMenuRetaguarda() override;
  QString ClassName() const override { return QStringLiteral("TFormMenuRetaguarda"); }

  // Client area.
  TImage* Image3;        // downloaded picture, centred in the window
  TPanel* Panel2;        // white panel near the bottom
  TImage* Image2;        // the workstation's logo (left)
  TImage* Image1;        // fixed picture (right)
  TMemo* Memo3;          // "K7 - Sistema de Automação Comercial" / "Módulo de Retaguarda"
  TLabel* LabelVersao;   // "K7 v." + program version
  TLabel* LabelVersaoBD; // "Banco de Dados v." + database version
  TIdHTTP* IdHTTP1;      // downloads the picture after the login

  // Menu bar, in display order. Each entry that opens a form is wired
  // through the table of MenuFormularios.h; an entry whose form is not in
  // the table yet stays visible but disabled.
  TMainMenu* MainMenu1;
  TMenuItem* MenuVendas;                    // Vendas
  TMenuItem* CadastrosVendas;               // Vendas / Cadastros
  TMenuItem* Vendedores;                    // Vendas / Cadastros / Vendedores
  TMenuItem* EmpresasDeCartao;              // Vendas / Cadastros / Empresas de Cartão
  TMenuItem* EmpresasdeConvenios;           // Vendas / Cadastros / Empresas de Convênios
  TMenuItem* CondPagto;                     // Vendas / Cadastros / Condições de Pagamento
  TMenuItem* EmpCredTerc;                   // Vendas / Cadastros / Empresas de Crediário Terceirizado
  TMenuItem* RelatoriosVendas;              // Vendas / Relatórios
  TMenuItem* Caixa1;                        // Vendas / Relatórios / Caixa
  TMenuItem* MovtoCaixa;                    // Vendas / Relatórios / Caixa / Movimento de Caixa
  TMenuItem* MovtoPorLoja;                  // Vendas / Relatórios / Caixa / Movimento por Loja
  TMenuItem* DiferCaixa;                    // Vendas / Relatórios / Caixa / Diferenças de Caixa
  TMenuItem* Credirio1;                     // Vendas / Relatórios / Crediário
  TMenuItem* ResumodeRecebimentos1;         // Vendas / Relatórios / Crediário / Resumo de Recebimentos
  TMenuItem* CrediarioAberto1;              // Vendas / Relatórios / Crediário / Crediário em Aberto
  TMenuItem* ClientesSemConta;              // Vendas / Relatórios / Crediário / Clientes Sem Conta em Aberto
  TMenuItem* ClientesComContaemDia1;        // Vendas / Relatórios / Crediário / Clientes Com Conta em Dia
  TMenuItem* ResumoContasReceber;           // Vendas / Relatórios / Crediário / Resumo de Contas a Receber
  TMenuItem* MenuCredTerc;                  // Vendas / Relatórios / Crediário Terc.
  TMenuItem* MenuRelatVendasCT;             // Vendas / Relatórios / Crediário Terc. / Relatório de Vendas
  TMenuItem* MenuRelatRecebCT;              // Vendas / Relatórios / Crediário Terc. / Relatório de Recebimentos
  TMenuItem* PrevisaoRecebimentos;          // Vendas / Relatórios / Crediário Terc. / Previsão de Recebimentos
  TMenuItem* Clientes2;                     // Vendas / Relatórios / Clientes
  TMenuItem* Aniversariantes1;              // Vendas / Relatórios / Clientes / Aniversariantes
  TMenuItem* MaisCompraram1;                // Vendas / Relatórios / Clientes / Mais Compraram
  TMenuItem* AoConsumidor;                  // Vendas / Relatórios / Clientes / Ao Consumidor
  TMenuItem* Vendas1;                       // Vendas / Relatórios / Diversos
  TMenuItem* MercVend;                      // Vendas / Relatórios / Diversos / Mercadorias Vendidas
  TMenuItem* Comissoes;                     // Vendas / Relatórios / Diversos / Comissões
  TMenuItem* EstatClientes;                 // Vendas / Relatórios / Diversos / Estatísticas de Clientes e Vendas
  TMenuItem* EstatFaixaValor;               // Vendas / Relatórios / Diversos / Estatística por Faixa de Valor
  TMenuItem* ComprasFuncionario;            // Vendas / Relatórios / Diversos / Compras por Funcionário
  TMenuItem* FaturamPorLoja;                // Vendas / Relatórios / Diversos / Faturamento por Loja
  TMenuItem* FechaConvenio;                 // Vendas / Relatórios / Diversos / Fechamento Mensal de Convênios
  TMenuItem* ChequesEmAberto1;              // Vendas / Relatórios / Diversos / Cheques Predatados em Aberto
  TMenuItem* VendasporLoja1;                // Vendas / Relatórios / Diversos / Vendas por Loja
  TMenuItem* VendasporVendedor1;            // Vendas / Relatórios / Diversos / Vendas por Vendedor
  TMenuItem* HistoricoConsignacoes;         // Vendas / Relatórios / Diversos / Histórico de Consignações
  TMenuItem* VendasporVendedoreCondPagto1;  // Vendas / Relatórios / Diversos / Vendas por Vendedor e Forma de Pagamento
  TMenuItem* VendasDiariasLoja;             // Vendas / Relatórios / Diversos / Vendas Diárias por Loja
  TMenuItem* VendasPorDiaFormaPagto;        // Vendas / Relatórios / Diversos / Vendas por Dia e Forma de Pagamento
  TMenuItem* VendasMercadForpag;            // Vendas / Relatórios / Diversos / Vendas com Mercadorias e Forrmas de Pagamento
  TMenuItem* TotMercPorVendedor;            // Vendas / Relatórios / Diversos / Totalização de Mercadorias Vendidas por Vendedor
  TMenuItem* MercadoriasMaisVendidas1;      // Vendas / Relatórios / Diversos / Mercadorias Mais Vendidas
  TMenuItem* RelatOrdensServico1;           // Vendas / Relatórios / Diversos / Ordens de Serviço
  TMenuItem* QtdeVendasporLoja1;            // Vendas / Relatórios / Diversos / Contagem de Vendas por Loja
  TMenuItem* GraficosVenda;                 // Vendas / Gráficos
  TMenuItem* GraficoVendas1;                // Vendas / Gráficos / Vendas e Lucratividade
  TMenuItem* Vendas21;                      // Vendas / Gráficos / Vendas por Dia
  TMenuItem* GraficoVendasMes;              // Vendas / Gráficos / Vendas por Mês
  TMenuItem* VendasporHora1;                // Vendas / Gráficos / Vendas por Hora
  TMenuItem* Vendas23;                      // Vendas / Gráficos / Formas de Pagamento
  TMenuItem* Clientes1;                     // Vendas / Gráficos / Clientes
  TMenuItem* GraficoCrediario;              // Vendas / Gráficos / Crediário em Aberto por Loja
  TMenuItem* Cobranca;                      // Vendas / Cobrança
  TMenuItem* GerInadimplentes;              // Vendas / Cobrança / Gerência de Inadimplentes
  TMenuItem* ConsigAberto;                  // Vendas / Cobrança / Consignações em Aberto
  TMenuItem* CarteiraCobranca;              // Vendas / Cobrança / Análise da Carteira de Cobrança
  TMenuItem* RelRecCred;                    // Vendas / Cobrança / Relatório de Recebimentos do Crediário
  TMenuItem* CartasCobranca;                // Vendas / Cobrança / Emissão de Cartas de Cobrança
  TMenuItem* EstatInadimp;                  // Vendas / Cobrança / Estatística de Inadimplência
  TMenuItem* ClientesABaixar;               // Vendas / Cobrança / Clientes a Baixar do SPC/Assessoria
  TMenuItem* Diversos2;                     // Vendas / Diversos
  TMenuItem* ConferenciaCartao;             // Vendas / Diversos / Conferência de Vendas com Cartão
  TMenuItem* EmailsClientes;                // Vendas / Diversos / Geração de Arquivos/Relatórios de Clientes
  TMenuItem* MenuEstoque;                   // Estoque
  TMenuItem* CadastrosEstoque;              // Estoque / Cadastros
  TMenuItem* Mercadorias;                   // Estoque / Cadastros / Mercadorias
  TMenuItem* Grupos;                        // Estoque / Cadastros / Grupos de Mercadorias
  TMenuItem* Setores1;                      // Estoque / Cadastros / Setores
  TMenuItem* Departamentos1;                // Estoque / Cadastros / Departamentos
  TMenuItem* Marcas;                        // Estoque / Cadastros / Marcas
  TMenuItem* Tamanhos;                      // Estoque / Cadastros / Tabelas de Tamanhos
  TMenuItem* Promocoes;                     // Estoque / Cadastros / Promoções
  TMenuItem* Colecoes;                      // Estoque / Cadastros / Coleções
  TMenuItem* MovimEstoque;                  // Estoque / Movimentação
  TMenuItem* Entrada1;                      // Estoque / Movimentação / Recebimento de Mercadorias
  TMenuItem* EntradaAvulsa1;                // Estoque / Movimentação / Entrada Avulsa
  TMenuItem* EntradaporLote1;               // Estoque / Movimentação / Entrada por Lote
  TMenuItem* MenuSaida1;                    // Estoque / Movimentação / Saída
  TMenuItem* Transferncia1;                 // Estoque / Movimentação / Transferência
  TMenuItem* ConferTransfer;                // Estoque / Movimentação / Conferência de Transferência
  TMenuItem* AjustedeEstoque1;              // Estoque / Movimentação / Ajuste de Estoque
  TMenuItem* Etiquetas;                     // Estoque / Etiquetas
  TMenuItem* CodigodeBarras;                // Estoque / Etiquetas / Código de Barras
  TMenuItem* RelatoriosEstoque;             // Estoque / Relatórios
  TMenuItem* PosicaoEstoque;                // Estoque / Relatórios / Posição do Estoque
  TMenuItem* GiroEstoque;                   // Estoque / Relatórios / Consulta Giro do Estoque
  TMenuItem* RelatGiroEstoque4;             // Estoque / Relatórios / Consulta Giro do Estoque por Período
  TMenuItem* RelatGiroEstoque4b;            // Estoque / Relatórios / Consulta Giro do Estoque por Período - com Markup
  TMenuItem* RelatGiroEstoque;              // Estoque / Relatórios / Relatório de Giro do Estoque
  TMenuItem* RelatGiroEstoque3;             // Estoque / Relatórios / Relatório de Giro do Estoque por Filial
  TMenuItem* RelatGiroEstoquePorTamanho;    // Estoque / Relatórios / Giro do Estoque por Tamanho
  TMenuItem* RelatGiroEstoquePorGrade;      // Estoque / Relatórios / Giro do Estoque por Grade
  TMenuItem* GirodoEstoqueporReferncia1;    // Estoque / Relatórios / Giro do Estoque por Referência
  TMenuItem* RelatMovimEstoque;             // Estoque / Relatórios / Movimentação de Estoque 
  TMenuItem* MenuConcTransf;                // Estoque / Relatórios / Conciliação de Transferências
  TMenuItem* TotalizacaoEntradas;           // Estoque / Relatórios / Totalização de Recebimentos de Mercadorias
  TMenuItem* RelatSugestaoCompra;           // Estoque / Relatórios / Relatório de Estoque Abaixo do Mínimo
  TMenuItem* ListagemMercadorias;           // Estoque / Relatórios / Listagem de Mercadorias
  TMenuItem* ListagemNcm;                   // Estoque / Relatórios / Listagem da Tabela NCM-IBPT
  TMenuItem* GraficosEstoque;               // Estoque / Gráficos
  TMenuItem* ValordoEstoque1;               // Estoque / Gráficos / Valor do Estoque
  TMenuItem* MovimentodeEstoque1;           // Estoque / Gráficos / Totalização de Compras
  TMenuItem* EstoqueBalanco;                // Estoque / Balanço
  TMenuItem* RelatInventarioRetro;          // Estoque / Balanço / Relatório de Inventário
  TMenuItem* ZeraEstoque;                   // Estoque / Balanço / Zeramento do Estoque - Antes do Balanço
  TMenuItem* GravarPosicaoEstoque;          // Estoque / Balanço / Gravar Posição do Estoque - Após o Balanço
  TMenuItem* DiferencasBalanco;             // Estoque / Balanço / Relatório de Diferenças
  TMenuItem* ZeraEstoqueParcial;            // Estoque / Balanço / Zeramento Parcial do Estoque
  TMenuItem* RelatInventario;               // Estoque / Balanço / Antigo Relatório de Inventário
  TMenuItem* RelatInventario2;              // Estoque / Balanço / Antigo Livro Registro de Inventário
  TMenuItem* Importacoes1;                  // Estoque / Importações
  TMenuItem* ImportaNcm;                    // Estoque / Importações / Download da Tabela NCM-IBPT
  TMenuItem* EstoqueAtualizacoes;           // Estoque / Atualizações
  TMenuItem* AtualPrecos;                   // Estoque / Atualizações / Atualização de Preços
  TMenuItem* AtualNcm;                      // Estoque / Atualizações / Atualização de NCM
  TMenuItem* AtualizaodeTributao1;          // Estoque / Atualizações / Atualização de Tributação
  TMenuItem* ManutencaoEstoque;             // Estoque / Manutenção
  TMenuItem* ManutMovimEstoque;             // Estoque / Manutenção / Movimentos
  TMenuItem* ManutMercadorias;              // Estoque / Manutenção / Mercadorias
  TMenuItem* VisualizaNFe;                  // Estoque / Visualização de NFe
  TMenuItem* MenuCompras;                   // Compras
  TMenuItem* CadastrosContasPagar;          // Compras / Cadastros
  TMenuItem* Fornecedores;                  // Compras / Cadastros / Fornecedores
  TMenuItem* ContasPagar;                   // Compras / Cadastros / Contas a Pagar
  TMenuItem* NFsEntrada;                    // Compras / Cadastros / NFs de Entrada
  TMenuItem* GruposdeDespesas1;             // Compras / Cadastros / Grupos de Despesas
  TMenuItem* GraficosPagar;                 // Compras / Gráficos
  TMenuItem* GraficoPagar1;                 // Compras / Gráficos / Contas a Pagar e Pagas
  TMenuItem* MenuNFsDevolucao;              // Compras / NFs de Devolução
  TMenuItem* MenuGeral;                     // Geral
  TMenuItem* Cadastros1;                    // Geral / Cadastros
  TMenuItem* Feriados1;                     // Geral / Cadastros / Feriados
  TMenuItem* DomingosTrabalhados1;          // Geral / Cadastros / Domingos Trabalhados
  TMenuItem* Funcionarios1;                 // Geral / Cadastros / Funcionários
  TMenuItem* Bancos1;                       // Geral / Cadastros / Bancos
  TMenuItem* Tecnicos1;                     // Geral / Cadastros / Técnicos
  TMenuItem* MenuAdmin;                     // Administração
  TMenuItem* SistemaConfiguracao;           // Administração / Configuração
  TMenuItem* Supervisao;                    // Administração / Supervisão
  TMenuItem* LogSupervisor;                 // Administração / Supervisão / Log de Uso de Senha de Supervisor
  TMenuItem* Manutencao;                    // Administração / Manutenção
  TMenuItem* EliminarMovimentoAntigo1;      // Administração / Manutenção / Eliminar Movimento Antigo
  TMenuItem* ExclusaoMercadorias1;          // Administração / Manutenção / Exclusão Geral de Mercadorias
  TMenuItem* BaixarCrediario1;              // Administração / Manutenção / Baixar Crediário em Aberto
  TMenuItem* AtualizarCustoMedio1;          // Administração / Manutenção / Atualizar Custo Médio
  TMenuItem* MenuOperacional;               // Operacional
  TMenuItem* MenuBackup;                    // Operacional / Backup e Restore
  TMenuItem* ExportaSiscobra;               // Operacional / Exportação de Dados para Siscobra
  TMenuItem* AtualizaConsig;                // Operacional / Atualização de Saldos de Consignações
  TMenuItem* ImportaodeDadosdeColetordeDados1;// Operacional / Importação de Dados de Coletor de Dados
  TMenuItem* ExportaodeDadosparaSite1;      // Operacional / Exportação de Dados para Site
  TMenuItem* ExporaodeDadosparaTidas1;      // Operacional / Exportação de Dados para Tidas
  TMenuItem* ExportaodeDadosCSV1;           // Operacional / Exportação de Dados CSV
  TMenuItem* MenuImportaIbge;               // Operacional / Importação da Tabela de Municípios do IBGE
  TMenuItem* MenuDiversos;                  // Diversos
  TMenuItem* AlteracaoDeSenha;              // Diversos / Alteração de Senha
  TMenuItem* AlteracaoData;                 // Diversos / Alteração da Data do Sistema
  TMenuItem* Atualizao1;                    // Atualização
  TMenuItem* AtualizacaoK7;                 // Atualização / Atualização do K7
  TMenuItem* AtualizacaoWixo;               // Atualização / Atualização do WIXO
  TMenuItem* SuporteRemoto1;                // Suporte Remoto
  TMenuItem* Sair1;                         // Sair

  // Set once the menu has been restricted for the logged-in user, so the
  // rights and parameter gates are applied once per run.
  bool MenuConfigurado = false;

  // Handlers.
  void FormCreate(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void Sair1Click(TObject* Sender);
  void ComissoesClick(TObject* Sender);
  void RelatInventario2Click(TObject* Sender);
  void EliminarMovimentoAntigo1Click(TObject* Sender);
  void ExclusaoMercadorias1Click(TObject* Sender);
  void BaixarCrediario1Click(TObject* Sender);

  // Post-login set-up: placement, pictures, caption, colour, version labels,
  // parameter gates and the user's rights.
  void PreparaJanelaPrincipal();
  void ConfiguraMenuPrincipal();
  void AplicaDireitosMenu();

  // Database version check, run by the start-up sequence; defined with the
  // start-up code (not in this unit).
  void VerificaVersao();
  void AtualizaVersaoBanco();

  // Every menu item by its name (nullptr when there is none).
  TMenuItem* ItemMenu(const QString& nome) const;

  // Where the downloaded picture is kept between runs (a Windows path of the
  // program, mapped to the local folders).
  static QString ArquivoImagemBaixada();
  // Address of the picture on the download server.
  static QString EnderecoImagem();

private:
  bool saidaConfirmada_ = false;
  void CriaMenu();
  void CriaAreaCliente();
  // Opens the form registered for a menu entry (class name given when the
  // entry has more than one form).
  void AbreEntrada(const QString& item, const QString& classe = QString());
  // The click of an entry with no rule of its own: opens its row of the
  // menu's form table, found by the entry's name.
  void AbreEntradaDoItem(TObject* Sender);
};

// The main window; the program entry creates it first.
extern TFormMenuRetaguarda* FormMenuRetaguarda;
