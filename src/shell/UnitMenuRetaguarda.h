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
  void VendedoresClick(TObject* Sender);
  void EmpresasDeCartaoClick(TObject* Sender);
  void EmpresasdeConveniosClick(TObject* Sender);
  void CondPagtoClick(TObject* Sender);
  void EmpCredTercClick(TObject* Sender);
  void MovtoCaixaClick(TObject* Sender);
  void MovtoPorLojaClick(TObject* Sender);
  void DiferCaixaClick(TObject* Sender);
  void ResumodeRecebimentos1Click(TObject* Sender);
  void CrediarioAberto1Click(TObject* Sender);
  void ClientesSemContaClick(TObject* Sender);
  void ClientesComContaemDia1Click(TObject* Sender);
  void ResumoContasReceberClick(TObject* Sender);
  void MenuRelatVendasCTClick(TObject* Sender);
  void MenuRelatRecebCTClick(TObject* Sender);
  void PrevisaoRecebimentosClick(TObject* Sender);
  void Aniversariantes1Click(TObject* Sender);
  void MaisCompraram1Click(TObject* Sender);
  void AoConsumidorClick(TObject* Sender);
  void MercVendClick(TObject* Sender);
  void ComissoesClick(TObject* Sender);
  void EstatClientesClick(TObject* Sender);
  void EstatFaixaValorClick(TObject* Sender);
  void ComprasFuncionarioClick(TObject* Sender);
  void FaturamPorLojaClick(TObject* Sender);
  void FechaConvenioClick(TObject* Sender);
  void ChequesEmAberto1Click(TObject* Sender);
  void VendasporLoja1Click(TObject* Sender);
  void VendasporVendedor1Click(TObject* Sender);
  void HistoricoConsignacoesClick(TObject* Sender);
  void VendasporVendedoreCondPagto1Click(TObject* Sender);
  void VendasDiariasLojaClick(TObject* Sender);
  void VendasPorDiaFormaPagtoClick(TObject* Sender);
  void VendasMercadForpagClick(TObject* Sender);
  void TotMercPorVendedorClick(TObject* Sender);
  void MercadoriasMaisVendidas1Click(TObject* Sender);
  void RelatOrdensServico1Click(TObject* Sender);
  void QtdeVendasporLoja1Click(TObject* Sender);
  void GraficoVendas1Click(TObject* Sender);
  void Vendas21Click(TObject* Sender);
  void GraficoVendasMesClick(TObject* Sender);
  void VendasporHora1Click(TObject* Sender);
  void Vendas23Click(TObject* Sender);
  void Clientes1Click(TObject* Sender);
  void GraficoCrediarioClick(TObject* Sender);
  void GerInadimplentesClick(TObject* Sender);
  void ConsigAbertoClick(TObject* Sender);
  void CarteiraCobrancaClick(TObject* Sender);
  void RelRecCredClick(TObject* Sender);
  void CartasCobrancaClick(TObject* Sender);
  void EstatInadimpClick(TObject* Sender);
  void ClientesABaixarClick(TObject* Sender);
  void ConferenciaCartaoClick(TObject* Sender);
  void EmailsClientesClick(TObject* Sender);
  void MercadoriasClick(TObject* Sender);
  void GruposClick(TObject* Sender);
  void Setores1Click(TObject* Sender);
  void Departamentos1Click(TObject* Sender);
  void MarcasClick(TObject* Sender);
  void TamanhosClick(TObject* Sender);
  void PromocoesClick(TObject* Sender);
  void ColecoesClick(TObject* Sender);
  void Entrada1Click(TObject* Sender);
  void EntradaAvulsa1Click(TObject* Sender);
  void EntradaporLote1Click(TObject* Sender);
  void MenuSaida1Click(TObject* Sender);
  void Transferncia1Click(TObject* Sender);
  void ConferTransferClick(TObject* Sender);
  void AjustedeEstoque1Click(TObject* Sender);
  void CodigodeBarrasClick(TObject* Sender);
  void PosicaoEstoqueClick(TObject* Sender);
  void GiroEstoqueClick(TObject* Sender);
  void RelatGiroEstoque4Click(TObject* Sender);
  void RelatGiroEstoque4bClick(TObject* Sender);
  void RelatGiroEstoqueClick(TObject* Sender);
  void RelatGiroEstoque3Click(TObject* Sender);
  void RelatGiroEstoquePorTamanhoClick(TObject* Sender);
  void RelatGiroEstoquePorGradeClick(TObject* Sender);
  void GirodoEstoqueporReferncia1Click(TObject* Sender);
  void RelatMovimEstoqueClick(TObject* Sender);
  void MenuConcTransfClick(TObject* Sender);
  void TotalizacaoEntradasClick(TObject* Sender);
  void RelatSugestaoCompraClick(TObject* Sender);
  void ListagemMercadoriasClick(TObject* Sender);
  void ListagemNcmClick(TObject* Sender);
  void ValordoEstoque1Click(TObject* Sender);
  void MovimentodeEstoque1Click(TObject* Sender);
  void RelatInventarioRetroClick(TObject* Sender);
  void ZeraEstoqueClick(TObject* Sender);
  void GravarPosicaoEstoqueClick(TObject* Sender);
  void DiferencasBalancoClick(TObject* Sender);
  void ZeraEstoqueParcialClick(TObject* Sender);
  void RelatInventarioClick(TObject* Sender);
  void RelatInventario2Click(TObject* Sender);
  void ImportaNcmClick(TObject* Sender);
  void AtualPrecosClick(TObject* Sender);
  void AtualNcmClick(TObject* Sender);
  void AtualizaodeTributao1Click(TObject* Sender);
  void ManutMovimEstoqueClick(TObject* Sender);
  void ManutMercadoriasClick(TObject* Sender);
  void VisualizaNFeClick(TObject* Sender);
  void FornecedoresClick(TObject* Sender);
  void ContasPagarClick(TObject* Sender);
  void NFsEntradaClick(TObject* Sender);
  void GruposdeDespesas1Click(TObject* Sender);
  void GraficoPagar1Click(TObject* Sender);
  void MenuNFsDevolucaoClick(TObject* Sender);
  void Feriados1Click(TObject* Sender);
  void DomingosTrabalhados1Click(TObject* Sender);
  void Funcionarios1Click(TObject* Sender);
  void Bancos1Click(TObject* Sender);
  void Tecnicos1Click(TObject* Sender);
  void SistemaConfiguracaoClick(TObject* Sender);
  void LogSupervisorClick(TObject* Sender);
  void EliminarMovimentoAntigo1Click(TObject* Sender);
  void ExclusaoMercadorias1Click(TObject* Sender);
  void BaixarCrediario1Click(TObject* Sender);
  void AtualizarCustoMedio1Click(TObject* Sender);
  void MenuBackupClick(TObject* Sender);
  void ExportaSiscobraClick(TObject* Sender);
  void AtualizaConsigClick(TObject* Sender);
  void ImportaodeDadosdeColetordeDados1Click(TObject* Sender);
  void ExportaodeDadosparaSite1Click(TObject* Sender);
  void ExporaodeDadosparaTidas1Click(TObject* Sender);
  void ExportaodeDadosCSV1Click(TObject* Sender);
  void MenuImportaIbgeClick(TObject* Sender);
  void AlteracaoDeSenhaClick(TObject* Sender);
  void AlteracaoDataClick(TObject* Sender);
  void AtualizacaoK7Click(TObject* Sender);
  void AtualizacaoWixoClick(TObject* Sender);
  void SuporteRemoto1Click(TObject* Sender);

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
  void CriaMenu();
  void CriaAreaCliente();
  // Opens the form registered for a menu entry (class name given when the
  // entry has more than one form).
  void AbreEntrada(const QString& item, const QString& classe = QString());
};

// The main window; the program entry creates it first.
extern TFormMenuRetaguarda* FormMenuRetaguarda;
