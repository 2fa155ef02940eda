#include "shell/UnitMenuRetaguarda.h"

#include "net/IdHTTP.h"
#include "net/ServidorDownload.h"
#include "os/Paths.h"
#include "shell/MenuFormularios.h"
#include "shell/UnitBib.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

#include <QFont>
#include <QHBoxLayout>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTextDocument>
#include <QTextOption>
#include <QVBoxLayout>
#include <vector>

TFormMenuRetaguarda* FormMenuRetaguarda = nullptr;

namespace {

// The window's design colour (blue-green-red ACB8BD).
constexpr TColor kCorProjeto = 11319485;

// The fixed picture on the right of the bottom panel.
QImage imagemFixa() {
  QImage img(240, 120, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, 0, 120);
  g.setColorAt(0, QColor(0xF4, 0xF8, 0xF6));
  g.setColorAt(1, QColor(0xCF, 0xE0, 0xDA));
  p.fillRect(img.rect(), g);
  QFont f(QStringLiteral("Sans Serif"));
  f.setBold(true);
  f.setPixelSize(64);
  p.setFont(f);
  p.setPen(QColor(0x1F, 0x5E, 0x63));
  p.drawText(QRect(0, 0, 240, 86), Qt::AlignCenter, QStringLiteral("K7"));
  f.setPixelSize(18);
  f.setBold(false);
  p.setFont(f);
  p.setPen(QColor(0x3A, 0x46, 0x4A));
  p.drawText(QRect(0, 78, 240, 34), Qt::AlignCenter, QStringLiteral("Retaguarda"));
  return img;
}

// A picture file as the program names it: a bare name lies in the current
// directory, anything else is one of the program's (Windows) paths.
QString caminhoImagem(const QString& nome) {
  if (nome.contains(QLatin1Char('\\')) || nome.contains(QLatin1Char('/'))) return os::LocalPath(nome);
  return nome;
}

}  // namespace

TFormMenuRetaguarda::TFormMenuRetaguarda(TComponent* Owner) : TFormBaseMenu(Owner) {
  Name = QStringLiteral("FormMenuRetaguarda");
  SetText(QStringLiteral("K7 - Retaguarda"));
  SetColor(kCorProjeto);
  CriaMenu();
  CriaAreaCliente();
  IdHTTP1 = new TIdHTTP(this);
  IdHTTP1->Name = QStringLiteral("IdHTTP1");

  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { FormKeyDown(s, k, sh); };
}

TFormMenuRetaguarda::~TFormMenuRetaguarda() {
  if (FormMenuRetaguarda == this) FormMenuRetaguarda = nullptr;
  if (Application && Application->MainForm() == this) Application->SetMainForm(nullptr);
}

void TFormMenuRetaguarda::CriaMenu() {
  MainMenu1 = new TMainMenu(this);
  MainMenu1->Name = QStringLiteral("MainMenu1");
  using THandler = void (TFormMenuRetaguarda::*)(TObject*);
  // An entry with no rule of its own (kAbreEntrada) opens its table row by name.
  const THandler kAbreEntrada = &TFormMenuRetaguarda::AbreEntradaDoItem;
  auto novoItem = [this](TMenuItem* pai, const QString& nome, const QString& texto, THandler handler = nullptr) {
    auto* item = new TMenuItem(this);
    item->Name = nome;
    item->SetCaption(texto);
    if (handler) {
      item->OnClick = [this, handler](TObject* s) { (this->*handler)(s); };
      // An entry whose form is not part of the program yet is shown disabled.
      if (handler != &TFormMenuRetaguarda::Sair1Click && !EntradaMenuDisponivel(nome)) item->SetEnabled(false);
    }
    (pai ? pai : MainMenu1->Items())->Add(item);
    return item;
  };
  MenuVendas = novoItem(nullptr, QStringLiteral("MenuVendas"), QStringLiteral("Vendas"));
  CadastrosVendas = novoItem(MenuVendas, QStringLiteral("CadastrosVendas"), QStringLiteral("Cadastros"));
  Vendedores = novoItem(CadastrosVendas, QStringLiteral("Vendedores"), QStringLiteral("Vendedores"), kAbreEntrada);
  EmpresasDeCartao = novoItem(CadastrosVendas, QStringLiteral("EmpresasDeCartao"), QStringLiteral("Empresas de Cartão"), kAbreEntrada);
  EmpresasdeConvenios = novoItem(CadastrosVendas, QStringLiteral("EmpresasdeConvenios"), QStringLiteral("Empresas de Convênios"), kAbreEntrada);
  CondPagto = novoItem(CadastrosVendas, QStringLiteral("CondPagto"), QStringLiteral("Condições de Pagamento"), kAbreEntrada);
  EmpCredTerc = novoItem(CadastrosVendas, QStringLiteral("EmpCredTerc"), QStringLiteral("Empresas de Crediário Terceirizado"), kAbreEntrada);
  RelatoriosVendas = novoItem(MenuVendas, QStringLiteral("RelatoriosVendas"), QStringLiteral("Relatórios"));
  Caixa1 = novoItem(RelatoriosVendas, QStringLiteral("Caixa1"), QStringLiteral("Caixa"));
  MovtoCaixa = novoItem(Caixa1, QStringLiteral("MovtoCaixa"), QStringLiteral("Movimento de Caixa"), kAbreEntrada);
  MovtoPorLoja = novoItem(Caixa1, QStringLiteral("MovtoPorLoja"), QStringLiteral("Movimento por Loja"), kAbreEntrada);
  DiferCaixa = novoItem(Caixa1, QStringLiteral("DiferCaixa"), QStringLiteral("Diferenças de Caixa"), kAbreEntrada);
  Credirio1 = novoItem(RelatoriosVendas, QStringLiteral("Credirio1"), QStringLiteral("Crediário"));
  ResumodeRecebimentos1 = novoItem(Credirio1, QStringLiteral("ResumodeRecebimentos1"), QStringLiteral("Resumo de Recebimentos"), kAbreEntrada);
  CrediarioAberto1 = novoItem(Credirio1, QStringLiteral("CrediarioAberto1"), QStringLiteral("Crediário em Aberto"), kAbreEntrada);
  ClientesSemConta = novoItem(Credirio1, QStringLiteral("ClientesSemConta"), QStringLiteral("Clientes Sem Conta em Aberto"), kAbreEntrada);
  ClientesComContaemDia1 = novoItem(Credirio1, QStringLiteral("ClientesComContaemDia1"), QStringLiteral("Clientes Com Conta em Dia"), kAbreEntrada);
  ResumoContasReceber = novoItem(Credirio1, QStringLiteral("ResumoContasReceber"), QStringLiteral("Resumo de Contas a Receber"), kAbreEntrada);
  MenuCredTerc = novoItem(RelatoriosVendas, QStringLiteral("MenuCredTerc"), QStringLiteral("Crediário Terc."));
  MenuRelatVendasCT = novoItem(MenuCredTerc, QStringLiteral("MenuRelatVendasCT"), QStringLiteral("Relatório de Vendas"), kAbreEntrada);
  MenuRelatRecebCT = novoItem(MenuCredTerc, QStringLiteral("MenuRelatRecebCT"), QStringLiteral("Relatório de Recebimentos"), kAbreEntrada);
  PrevisaoRecebimentos = novoItem(MenuCredTerc, QStringLiteral("PrevisaoRecebimentos"), QStringLiteral("Previsão de Recebimentos"), kAbreEntrada);
  Clientes2 = novoItem(RelatoriosVendas, QStringLiteral("Clientes2"), QStringLiteral("Clientes"));
  Aniversariantes1 = novoItem(Clientes2, QStringLiteral("Aniversariantes1"), QStringLiteral("Aniversariantes"), kAbreEntrada);
  MaisCompraram1 = novoItem(Clientes2, QStringLiteral("MaisCompraram1"), QStringLiteral("Mais Compraram"), kAbreEntrada);
  AoConsumidor = novoItem(Clientes2, QStringLiteral("AoConsumidor"), QStringLiteral("Ao Consumidor"), kAbreEntrada);
  Vendas1 = novoItem(RelatoriosVendas, QStringLiteral("Vendas1"), QStringLiteral("Diversos"));
  MercVend = novoItem(Vendas1, QStringLiteral("MercVend"), QStringLiteral("Mercadorias Vendidas"), kAbreEntrada);
  Comissoes = novoItem(Vendas1, QStringLiteral("Comissoes"), QStringLiteral("Comissões"), &TFormMenuRetaguarda::ComissoesClick);
  EstatClientes = novoItem(Vendas1, QStringLiteral("EstatClientes"), QStringLiteral("Estatísticas de Clientes e Vendas"), kAbreEntrada);
  EstatFaixaValor = novoItem(Vendas1, QStringLiteral("EstatFaixaValor"), QStringLiteral("Estatística por Faixa de Valor"), kAbreEntrada);
  ComprasFuncionario = novoItem(Vendas1, QStringLiteral("ComprasFuncionario"), QStringLiteral("Compras por Funcionário"), kAbreEntrada);
  FaturamPorLoja = novoItem(Vendas1, QStringLiteral("FaturamPorLoja"), QStringLiteral("Faturamento por Loja"), kAbreEntrada);
  FechaConvenio = novoItem(Vendas1, QStringLiteral("FechaConvenio"), QStringLiteral("Fechamento Mensal de Convênios"), kAbreEntrada);
  ChequesEmAberto1 = novoItem(Vendas1, QStringLiteral("ChequesEmAberto1"), QStringLiteral("Cheques Predatados em Aberto"), kAbreEntrada);
  VendasporLoja1 = novoItem(Vendas1, QStringLiteral("VendasporLoja1"), QStringLiteral("Vendas por Loja"), kAbreEntrada);
  VendasporVendedor1 = novoItem(Vendas1, QStringLiteral("VendasporVendedor1"), QStringLiteral("Vendas por Vendedor"), kAbreEntrada);
  HistoricoConsignacoes = novoItem(Vendas1, QStringLiteral("HistoricoConsignacoes"), QStringLiteral("Histórico de Consignações"), kAbreEntrada);
  VendasporVendedoreCondPagto1 = novoItem(Vendas1, QStringLiteral("VendasporVendedoreCondPagto1"), QStringLiteral("Vendas por Vendedor e Forma de Pagamento"), kAbreEntrada);
  VendasDiariasLoja = novoItem(Vendas1, QStringLiteral("VendasDiariasLoja"), QStringLiteral("Vendas Diárias por Loja"), kAbreEntrada);
  VendasPorDiaFormaPagto = novoItem(Vendas1, QStringLiteral("VendasPorDiaFormaPagto"), QStringLiteral("Vendas por Dia e Forma de Pagamento"), kAbreEntrada);
  VendasMercadForpag = novoItem(Vendas1, QStringLiteral("VendasMercadForpag"), QStringLiteral("Vendas com Mercadorias e Forrmas de Pagamento"), kAbreEntrada);
  TotMercPorVendedor = novoItem(Vendas1, QStringLiteral("TotMercPorVendedor"), QStringLiteral("Totalização de Mercadorias Vendidas por Vendedor"), kAbreEntrada);
  MercadoriasMaisVendidas1 = novoItem(Vendas1, QStringLiteral("MercadoriasMaisVendidas1"), QStringLiteral("Mercadorias Mais Vendidas"), kAbreEntrada);
  RelatOrdensServico1 = novoItem(Vendas1, QStringLiteral("RelatOrdensServico1"), QStringLiteral("Ordens de Serviço"), kAbreEntrada);
  QtdeVendasporLoja1 = novoItem(Vendas1, QStringLiteral("QtdeVendasporLoja1"), QStringLiteral("Contagem de Vendas por Loja"), kAbreEntrada);
  GraficosVenda = novoItem(MenuVendas, QStringLiteral("GraficosVenda"), QStringLiteral("Gráficos"));
  GraficoVendas1 = novoItem(GraficosVenda, QStringLiteral("GraficoVendas1"), QStringLiteral("Vendas e Lucratividade"), kAbreEntrada);
  Vendas21 = novoItem(GraficosVenda, QStringLiteral("Vendas21"), QStringLiteral("Vendas por Dia"), kAbreEntrada);
  GraficoVendasMes = novoItem(GraficosVenda, QStringLiteral("GraficoVendasMes"), QStringLiteral("Vendas por Mês"), kAbreEntrada);
  VendasporHora1 = novoItem(GraficosVenda, QStringLiteral("VendasporHora1"), QStringLiteral("Vendas por Hora"), kAbreEntrada);
  Vendas23 = novoItem(GraficosVenda, QStringLiteral("Vendas23"), QStringLiteral("Formas de Pagamento"), kAbreEntrada);
  Clientes1 = novoItem(GraficosVenda, QStringLiteral("Clientes1"), QStringLiteral("Clientes"), kAbreEntrada);
  GraficoCrediario = novoItem(GraficosVenda, QStringLiteral("GraficoCrediario"), QStringLiteral("Crediário em Aberto por Loja"), kAbreEntrada);
  Cobranca = novoItem(MenuVendas, QStringLiteral("Cobranca"), QStringLiteral("Cobrança"));
  GerInadimplentes = novoItem(Cobranca, QStringLiteral("GerInadimplentes"), QStringLiteral("Gerência de Inadimplentes"), kAbreEntrada);
  ConsigAberto = novoItem(Cobranca, QStringLiteral("ConsigAberto"), QStringLiteral("Consignações em Aberto"), kAbreEntrada);
  CarteiraCobranca = novoItem(Cobranca, QStringLiteral("CarteiraCobranca"), QStringLiteral("Análise da Carteira de Cobrança"), kAbreEntrada);
  RelRecCred = novoItem(Cobranca, QStringLiteral("RelRecCred"), QStringLiteral("Relatório de Recebimentos do Crediário"), kAbreEntrada);
  CartasCobranca = novoItem(Cobranca, QStringLiteral("CartasCobranca"), QStringLiteral("Emissão de Cartas de Cobrança"), kAbreEntrada);
  EstatInadimp = novoItem(Cobranca, QStringLiteral("EstatInadimp"), QStringLiteral("Estatística de Inadimplência"), kAbreEntrada);
  ClientesABaixar = novoItem(Cobranca, QStringLiteral("ClientesABaixar"), QStringLiteral("Clientes a Baixar do SPC/Assessoria"), kAbreEntrada);
  Diversos2 = novoItem(MenuVendas, QStringLiteral("Diversos2"), QStringLiteral("Diversos"));
  ConferenciaCartao = novoItem(Diversos2, QStringLiteral("ConferenciaCartao"), QStringLiteral("Conferência de Vendas com Cartão"), kAbreEntrada);
  EmailsClientes = novoItem(Diversos2, QStringLiteral("EmailsClientes"), QStringLiteral("Geração de Arquivos/Relatórios de Clientes"), kAbreEntrada);
  MenuEstoque = novoItem(nullptr, QStringLiteral("MenuEstoque"), QStringLiteral("Estoque"));
  CadastrosEstoque = novoItem(MenuEstoque, QStringLiteral("CadastrosEstoque"), QStringLiteral("Cadastros"));
  Mercadorias = novoItem(CadastrosEstoque, QStringLiteral("Mercadorias"), QStringLiteral("Mercadorias"), kAbreEntrada);
  Grupos = novoItem(CadastrosEstoque, QStringLiteral("Grupos"), QStringLiteral("Grupos de Mercadorias"), kAbreEntrada);
  Setores1 = novoItem(CadastrosEstoque, QStringLiteral("Setores1"), QStringLiteral("Setores"), kAbreEntrada);
  Departamentos1 = novoItem(CadastrosEstoque, QStringLiteral("Departamentos1"), QStringLiteral("Departamentos"), kAbreEntrada);
  Marcas = novoItem(CadastrosEstoque, QStringLiteral("Marcas"), QStringLiteral("Marcas"), kAbreEntrada);
  Tamanhos = novoItem(CadastrosEstoque, QStringLiteral("Tamanhos"), QStringLiteral("Tabelas de Tamanhos"), kAbreEntrada);
  Promocoes = novoItem(CadastrosEstoque, QStringLiteral("Promocoes"), QStringLiteral("Promoções"), kAbreEntrada);
  Colecoes = novoItem(CadastrosEstoque, QStringLiteral("Colecoes"), QStringLiteral("Coleções"), kAbreEntrada);
  MovimEstoque = novoItem(MenuEstoque, QStringLiteral("MovimEstoque"), QStringLiteral("Movimentação"));
  Entrada1 = novoItem(MovimEstoque, QStringLiteral("Entrada1"), QStringLiteral("Recebimento de Mercadorias"), kAbreEntrada);
  EntradaAvulsa1 = novoItem(MovimEstoque, QStringLiteral("EntradaAvulsa1"), QStringLiteral("Entrada Avulsa"), kAbreEntrada);
  EntradaporLote1 = novoItem(MovimEstoque, QStringLiteral("EntradaporLote1"), QStringLiteral("Entrada por Lote"), kAbreEntrada);
  MenuSaida1 = novoItem(MovimEstoque, QStringLiteral("MenuSaida1"), QStringLiteral("Saída"), kAbreEntrada);
  Transferncia1 = novoItem(MovimEstoque, QStringLiteral("Transferncia1"), QStringLiteral("Transferência"), kAbreEntrada);
  ConferTransfer = novoItem(MovimEstoque, QStringLiteral("ConferTransfer"), QStringLiteral("Conferência de Transferência"), kAbreEntrada);
  AjustedeEstoque1 = novoItem(MovimEstoque, QStringLiteral("AjustedeEstoque1"), QStringLiteral("Ajuste de Estoque"), kAbreEntrada);
  Etiquetas = novoItem(MenuEstoque, QStringLiteral("Etiquetas"), QStringLiteral("Etiquetas"));
  CodigodeBarras = novoItem(Etiquetas, QStringLiteral("CodigodeBarras"), QStringLiteral("Código de Barras"), kAbreEntrada);
  RelatoriosEstoque = novoItem(MenuEstoque, QStringLiteral("RelatoriosEstoque"), QStringLiteral("Relatórios"));
  PosicaoEstoque = novoItem(RelatoriosEstoque, QStringLiteral("PosicaoEstoque"), QStringLiteral("Posição do Estoque"), kAbreEntrada);
  GiroEstoque = novoItem(RelatoriosEstoque, QStringLiteral("GiroEstoque"), QStringLiteral("Consulta Giro do Estoque"), kAbreEntrada);
  RelatGiroEstoque4 = novoItem(RelatoriosEstoque, QStringLiteral("RelatGiroEstoque4"), QStringLiteral("Consulta Giro do Estoque por Período"), kAbreEntrada);
  RelatGiroEstoque4b = novoItem(RelatoriosEstoque, QStringLiteral("RelatGiroEstoque4b"), QStringLiteral("Consulta Giro do Estoque por Período - com Markup"), kAbreEntrada);
  RelatGiroEstoque = novoItem(RelatoriosEstoque, QStringLiteral("RelatGiroEstoque"), QStringLiteral("Relatório de Giro do Estoque"), kAbreEntrada);
  RelatGiroEstoque3 = novoItem(RelatoriosEstoque, QStringLiteral("RelatGiroEstoque3"), QStringLiteral("Relatório de Giro do Estoque por Filial"), kAbreEntrada);
  RelatGiroEstoquePorTamanho = novoItem(RelatoriosEstoque, QStringLiteral("RelatGiroEstoquePorTamanho"), QStringLiteral("Giro do Estoque por Tamanho"), kAbreEntrada);
  RelatGiroEstoquePorGrade = novoItem(RelatoriosEstoque, QStringLiteral("RelatGiroEstoquePorGrade"), QStringLiteral("Giro do Estoque por Grade"), kAbreEntrada);
  GirodoEstoqueporReferncia1 = novoItem(RelatoriosEstoque, QStringLiteral("GirodoEstoqueporReferncia1"), QStringLiteral("Giro do Estoque por Referência"), kAbreEntrada);
  RelatMovimEstoque = novoItem(RelatoriosEstoque, QStringLiteral("RelatMovimEstoque"), QStringLiteral("Movimentação de Estoque "), kAbreEntrada);
  MenuConcTransf = novoItem(RelatoriosEstoque, QStringLiteral("MenuConcTransf"), QStringLiteral("Conciliação de Transferências"), kAbreEntrada);
  TotalizacaoEntradas = novoItem(RelatoriosEstoque, QStringLiteral("TotalizacaoEntradas"), QStringLiteral("Totalização de Recebimentos de Mercadorias"), kAbreEntrada);
  RelatSugestaoCompra = novoItem(RelatoriosEstoque, QStringLiteral("RelatSugestaoCompra"), QStringLiteral("Relatório de Estoque Abaixo do Mínimo"), kAbreEntrada);
  ListagemMercadorias = novoItem(RelatoriosEstoque, QStringLiteral("ListagemMercadorias"), QStringLiteral("Listagem de Mercadorias"), kAbreEntrada);
  ListagemNcm = novoItem(RelatoriosEstoque, QStringLiteral("ListagemNcm"), QStringLiteral("Listagem da Tabela NCM-IBPT"), kAbreEntrada);
  GraficosEstoque = novoItem(MenuEstoque, QStringLiteral("GraficosEstoque"), QStringLiteral("Gráficos"));
  ValordoEstoque1 = novoItem(GraficosEstoque, QStringLiteral("ValordoEstoque1"), QStringLiteral("Valor do Estoque"), kAbreEntrada);
  MovimentodeEstoque1 = novoItem(GraficosEstoque, QStringLiteral("MovimentodeEstoque1"), QStringLiteral("Totalização de Compras"), kAbreEntrada);
  EstoqueBalanco = novoItem(MenuEstoque, QStringLiteral("EstoqueBalanco"), QStringLiteral("Balanço"));
  RelatInventarioRetro = novoItem(EstoqueBalanco, QStringLiteral("RelatInventarioRetro"), QStringLiteral("Relatório de Inventário"), kAbreEntrada);
  ZeraEstoque = novoItem(EstoqueBalanco, QStringLiteral("ZeraEstoque"), QStringLiteral("Zeramento do Estoque - Antes do Balanço"), kAbreEntrada);
  GravarPosicaoEstoque = novoItem(EstoqueBalanco, QStringLiteral("GravarPosicaoEstoque"), QStringLiteral("Gravar Posição do Estoque - Após o Balanço"), kAbreEntrada);
  DiferencasBalanco = novoItem(EstoqueBalanco, QStringLiteral("DiferencasBalanco"), QStringLiteral("Relatório de Diferenças"), kAbreEntrada);
  ZeraEstoqueParcial = novoItem(EstoqueBalanco, QStringLiteral("ZeraEstoqueParcial"), QStringLiteral("Zeramento Parcial do Estoque"), kAbreEntrada);
  RelatInventario = novoItem(EstoqueBalanco, QStringLiteral("RelatInventario"), QStringLiteral("Antigo Relatório de Inventário"), kAbreEntrada);
  RelatInventario2 = novoItem(EstoqueBalanco, QStringLiteral("RelatInventario2"), QStringLiteral("Antigo Livro Registro de Inventário"), &TFormMenuRetaguarda::RelatInventario2Click);
  Importacoes1 = novoItem(MenuEstoque, QStringLiteral("Importacoes1"), QStringLiteral("Importações"));
  ImportaNcm = novoItem(Importacoes1, QStringLiteral("ImportaNcm"), QStringLiteral("Download da Tabela NCM-IBPT"), kAbreEntrada);
  EstoqueAtualizacoes = novoItem(MenuEstoque, QStringLiteral("EstoqueAtualizacoes"), QStringLiteral("Atualizações"));
  AtualPrecos = novoItem(EstoqueAtualizacoes, QStringLiteral("AtualPrecos"), QStringLiteral("Atualização de Preços"), kAbreEntrada);
  AtualNcm = novoItem(EstoqueAtualizacoes, QStringLiteral("AtualNcm"), QStringLiteral("Atualização de NCM"), kAbreEntrada);
  AtualizaodeTributao1 = novoItem(EstoqueAtualizacoes, QStringLiteral("AtualizaodeTributao1"), QStringLiteral("Atualização de Tributação"), kAbreEntrada);
  ManutencaoEstoque = novoItem(MenuEstoque, QStringLiteral("ManutencaoEstoque"), QStringLiteral("Manutenção"));
  ManutMovimEstoque = novoItem(ManutencaoEstoque, QStringLiteral("ManutMovimEstoque"), QStringLiteral("Movimentos"), kAbreEntrada);
  ManutMercadorias = novoItem(ManutencaoEstoque, QStringLiteral("ManutMercadorias"), QStringLiteral("Mercadorias"), kAbreEntrada);
  VisualizaNFe = novoItem(MenuEstoque, QStringLiteral("VisualizaNFe"), QStringLiteral("Visualização de NFe"), kAbreEntrada);
  MenuCompras = novoItem(nullptr, QStringLiteral("MenuCompras"), QStringLiteral("Compras"));
  CadastrosContasPagar = novoItem(MenuCompras, QStringLiteral("CadastrosContasPagar"), QStringLiteral("Cadastros"));
  Fornecedores = novoItem(CadastrosContasPagar, QStringLiteral("Fornecedores"), QStringLiteral("Fornecedores"), kAbreEntrada);
  ContasPagar = novoItem(CadastrosContasPagar, QStringLiteral("ContasPagar"), QStringLiteral("Contas a Pagar"), kAbreEntrada);
  NFsEntrada = novoItem(CadastrosContasPagar, QStringLiteral("NFsEntrada"), QStringLiteral("NFs de Entrada"), kAbreEntrada);
  GruposdeDespesas1 = novoItem(CadastrosContasPagar, QStringLiteral("GruposdeDespesas1"), QStringLiteral("Grupos de Despesas"), kAbreEntrada);
  GraficosPagar = novoItem(MenuCompras, QStringLiteral("GraficosPagar"), QStringLiteral("Gráficos"));
  GraficoPagar1 = novoItem(GraficosPagar, QStringLiteral("GraficoPagar1"), QStringLiteral("Contas a Pagar e Pagas"), kAbreEntrada);
  MenuNFsDevolucao = novoItem(MenuCompras, QStringLiteral("MenuNFsDevolucao"), QStringLiteral("NFs de Devolução"), kAbreEntrada);
  MenuGeral = novoItem(nullptr, QStringLiteral("MenuGeral"), QStringLiteral("Geral"));
  Cadastros1 = novoItem(MenuGeral, QStringLiteral("Cadastros1"), QStringLiteral("Cadastros"));
  Feriados1 = novoItem(Cadastros1, QStringLiteral("Feriados1"), QStringLiteral("Feriados"), kAbreEntrada);
  DomingosTrabalhados1 = novoItem(Cadastros1, QStringLiteral("DomingosTrabalhados1"), QStringLiteral("Domingos Trabalhados"), kAbreEntrada);
  Funcionarios1 = novoItem(Cadastros1, QStringLiteral("Funcionarios1"), QStringLiteral("Funcionários"), kAbreEntrada);
  Bancos1 = novoItem(Cadastros1, QStringLiteral("Bancos1"), QStringLiteral("Bancos"), kAbreEntrada);
  Tecnicos1 = novoItem(Cadastros1, QStringLiteral("Tecnicos1"), QStringLiteral("Técnicos"), kAbreEntrada);
  MenuAdmin = novoItem(nullptr, QStringLiteral("MenuAdmin"), QStringLiteral("Administração"));
  SistemaConfiguracao = novoItem(MenuAdmin, QStringLiteral("SistemaConfiguracao"), QStringLiteral("Configuração"), kAbreEntrada);
  Supervisao = novoItem(MenuAdmin, QStringLiteral("Supervisao"), QStringLiteral("Supervisão"));
  LogSupervisor = novoItem(Supervisao, QStringLiteral("LogSupervisor"), QStringLiteral("Log de Uso de Senha de Supervisor"), kAbreEntrada);
  Manutencao = novoItem(MenuAdmin, QStringLiteral("Manutencao"), QStringLiteral("Manutenção"));
  EliminarMovimentoAntigo1 = novoItem(Manutencao, QStringLiteral("EliminarMovimentoAntigo1"), QStringLiteral("Eliminar Movimento Antigo"), &TFormMenuRetaguarda::EliminarMovimentoAntigo1Click);
  ExclusaoMercadorias1 = novoItem(Manutencao, QStringLiteral("ExclusaoMercadorias1"), QStringLiteral("Exclusão Geral de Mercadorias"), &TFormMenuRetaguarda::ExclusaoMercadorias1Click);
  BaixarCrediario1 = novoItem(Manutencao, QStringLiteral("BaixarCrediario1"), QStringLiteral("Baixar Crediário em Aberto"), &TFormMenuRetaguarda::BaixarCrediario1Click);
  AtualizarCustoMedio1 = novoItem(Manutencao, QStringLiteral("AtualizarCustoMedio1"), QStringLiteral("Atualizar Custo Médio"), kAbreEntrada);
  MenuOperacional = novoItem(nullptr, QStringLiteral("MenuOperacional"), QStringLiteral("Operacional"));
  MenuBackup = novoItem(MenuOperacional, QStringLiteral("MenuBackup"), QStringLiteral("Backup e Restore"), kAbreEntrada);
  ExportaSiscobra = novoItem(MenuOperacional, QStringLiteral("ExportaSiscobra"), QStringLiteral("Exportação de Dados para Siscobra"), kAbreEntrada);
  AtualizaConsig = novoItem(MenuOperacional, QStringLiteral("AtualizaConsig"), QStringLiteral("Atualização de Saldos de Consignações"), kAbreEntrada);
  ImportaodeDadosdeColetordeDados1 = novoItem(MenuOperacional, QStringLiteral("ImportaodeDadosdeColetordeDados1"), QStringLiteral("Importação de Dados de Coletor de Dados"), kAbreEntrada);
  ExportaodeDadosparaSite1 = novoItem(MenuOperacional, QStringLiteral("ExportaodeDadosparaSite1"), QStringLiteral("Exportação de Dados para Site"), kAbreEntrada);
  ExporaodeDadosparaTidas1 = novoItem(MenuOperacional, QStringLiteral("ExporaodeDadosparaTidas1"), QStringLiteral("Exportação de Dados para Tidas"), kAbreEntrada);
  ExportaodeDadosCSV1 = novoItem(MenuOperacional, QStringLiteral("ExportaodeDadosCSV1"), QStringLiteral("Exportação de Dados CSV"), kAbreEntrada);
  MenuImportaIbge = novoItem(MenuOperacional, QStringLiteral("MenuImportaIbge"), QStringLiteral("Importação da Tabela de Municípios do IBGE"), kAbreEntrada);
  MenuDiversos = novoItem(nullptr, QStringLiteral("MenuDiversos"), QStringLiteral("Diversos"));
  AlteracaoDeSenha = novoItem(MenuDiversos, QStringLiteral("AlteracaoDeSenha"), QStringLiteral("Alteração de Senha"), kAbreEntrada);
  AlteracaoData = novoItem(MenuDiversos, QStringLiteral("AlteracaoData"), QStringLiteral("Alteração da Data do Sistema"), kAbreEntrada);
  Atualizao1 = novoItem(nullptr, QStringLiteral("Atualizao1"), QStringLiteral("Atualização"));
  AtualizacaoK7 = novoItem(Atualizao1, QStringLiteral("AtualizacaoK7"), QStringLiteral("Atualização do K7"), kAbreEntrada);
  AtualizacaoWixo = novoItem(Atualizao1, QStringLiteral("AtualizacaoWixo"), QStringLiteral("Atualização do WIXO"), kAbreEntrada);
  SuporteRemoto1 = novoItem(nullptr, QStringLiteral("SuporteRemoto1"), QStringLiteral("Suporte Remoto"), kAbreEntrada);
  Sair1 = novoItem(nullptr, QStringLiteral("Sair1"), QStringLiteral("Sair"), &TFormMenuRetaguarda::Sair1Click);
  SetMenu(MainMenu1);
}

void TFormMenuRetaguarda::CriaAreaCliente() {
  Image3 = new TImage(this);
  Image3->Name = QStringLiteral("Image3");
  Image3->SetAutoSize(true);
  Image3->SetBounds(0, 0, 80, 80);

  Panel2 = new TPanel(this);
  Panel2->Name = QStringLiteral("Panel2");
  Panel2->SetBevelOuter(bvLowered);
  Panel2->SetColor(clWhite);
  Panel2->SetBounds(0, 0, 746, 139);

  Image2 = new TImage(this);
  Image2->Name = QStringLiteral("Image2");
  Image2->SetParent(Panel2);
  Image1 = new TImage(this);
  Image1->Name = QStringLiteral("Image1");
  Image1->SetParent(Panel2);
  for (TImage* img : {Image2, Image1}) {
    img->setFixedSize(240, 120);
    img->SetCenter(true);
    img->SetStretch(true);
    img->SetProportional(true);
  }
  Image1->Picture()->Assign(imagemFixa());

  Memo3 = new TMemo(this);
  Memo3->Name = QStringLiteral("Memo3");
  Memo3->SetParent(Panel2);
  Memo3->SetReadOnly(true);
  Memo3->SetTabStop(false);
  Memo3->SetWordWrap(false);
  Memo3->SetScrollBars(ssNone);
  Memo3->setFrameShape(QFrame::NoFrame);
  Memo3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo3->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QTextOption centrado(Qt::AlignHCenter);
  centrado.setWrapMode(QTextOption::NoWrap);
  Memo3->document()->setDefaultTextOption(centrado);
  Memo3->Lines()->Add(QStringLiteral("K7 - Sistema de Automação Comercial"));
  Memo3->Lines()->Add(QStringLiteral("Módulo de Retaguarda"));
  Memo3->setFixedHeight(2 * Memo3->fontMetrics().lineSpacing() + 12);

  LabelVersao = new TLabel(this);
  LabelVersao->Name = QStringLiteral("LabelVersao");
  LabelVersao->SetParent(Panel2);
  LabelVersao->SetAlignment(taCenter);
  LabelVersaoBD = new TLabel(this);
  LabelVersaoBD->Name = QStringLiteral("LabelVersaoBD");
  LabelVersaoBD->SetParent(Panel2);
  LabelVersaoBD->SetAlignment(taCenter);

  auto* meio = new QVBoxLayout;
  meio->addStretch();
  meio->addWidget(Memo3);
  meio->addWidget(LabelVersao);
  meio->addWidget(LabelVersaoBD);
  meio->addStretch();
  auto* linha = new QHBoxLayout(Panel2);
  linha->setContentsMargins(6, 6, 6, 6);
  linha->addWidget(Image2);
  linha->addLayout(meio, 1);
  linha->addWidget(Image1);
}

TMenuItem* TFormMenuRetaguarda::ItemMenu(const QString& nome) const {
  TComponent* c = FindComponent(nome);
  return dynamic_cast<TMenuItem*>(c);
}

QString TFormMenuRetaguarda::ArquivoImagemBaixada() {
  return os::LocalPath(QStringLiteral("c:\\zorvek\\k7\\k7_img01.jpg"));
}

QString TFormMenuRetaguarda::EnderecoImagem() { return EnderecoDownload(QStringLiteral("k7_img01.jpg")); }

// ---------------------------------------------------------------------------
// Creation and exit

void TFormMenuRetaguarda::FormCreate(TObject* Sender) {
  FormBaseMenuCreate(Sender);
  const int largura = Screen->Width();
  if (largura < 800) {
    Mensagem(QStringLiteral("Resolução Mínima: 800x600 pixels!"), 48);
    Application->Terminate();
  } else if (largura < 1000) {
    Mensagem(QStringLiteral("Resolução Mínima Recomendada: 1000x700 pixels!"), 48);
  }
  SetEnabled(false);
}

// Asked once: the program's end closes the window again.
void TFormMenuRetaguarda::FormClose(TObject*, TCloseAction& Action) {
  if (!saidaConfirmada_) {
    if (Mensagem(QStringLiteral("Deseja realmente sair do K7?"), 36) != IDYES) {
      Action = caNone;
      return;
    }
    saidaConfirmada_ = true;
    LimpaRelatoriosHtml();
    Application->Terminate();
  }
  Action = caFree;
}

void TFormMenuRetaguarda::FormKeyDown(TObject*, WORD& Key, TShiftState) {
  if (Key == VK_ESCAPE) Close();
}

void TFormMenuRetaguarda::Sair1Click(TObject*) { Close(); }

// ---------------------------------------------------------------------------
// Menu entries

void TFormMenuRetaguarda::AbreEntradaDoItem(TObject* Sender) {
  if (auto* item = dynamic_cast<TMenuItem*>(Sender)) AbreEntrada(item->Name);
}

void TFormMenuRetaguarda::AbreEntrada(const QString& item, const QString& classe) {
  TFabricaFormulario fabrica = FabricaDoMenu(item, classe);
  if (!fabrica) return;
  TForm* f = fabrica(Application);
  if (f && !f->VisibleAtCreation) f->Show();
}


void TFormMenuRetaguarda::ComissoesClick(TObject*) {
  if (LeParametro(QStringLiteral("PERCENTUAL DE COMISSAO POR GRUPO")) == QLatin1String("SIM"))
    AbreEntrada(QStringLiteral("Comissoes"), QStringLiteral("TFormComissoesGrupo"));
  else
    AbreEntrada(QStringLiteral("Comissoes"), QStringLiteral("TFormComissoes"));
}

void TFormMenuRetaguarda::RelatInventario2Click(TObject*) {
  if (LeParametro(QStringLiteral("INVENTARIO MODELO B")) == QLatin1String("SIM"))
    AbreEntrada(QStringLiteral("RelatInventario2"), QStringLiteral("TFormInventarioB"));
  else
    AbreEntrada(QStringLiteral("RelatInventario2"), QStringLiteral("TFormInventario2"));
}

void TFormMenuRetaguarda::EliminarMovimentoAntigo1Click(TObject*) {
  if (LeParametro(QStringLiteral("PERMITE LIMPAR MOVIMENTO")) != QLatin1String("SIM")) {
    Mensagem(QStringLiteral("Rotina Bloqueada!"), 16);
    return;
  }
  AbreEntrada(QStringLiteral("EliminarMovimentoAntigo1"));
}

void TFormMenuRetaguarda::BaixarCrediario1Click(TObject*) {
  if (LeParametro(QStringLiteral("PERMITE LIMPAR MOVIMENTO")) != QLatin1String("SIM")) {
    Mensagem(QStringLiteral("Rotina Bloqueada!"), 16);
    return;
  }
  AbreEntrada(QStringLiteral("BaixarCrediario1"));
}

void TFormMenuRetaguarda::ExclusaoMercadorias1Click(TObject*) {
  if (LeParametro(QStringLiteral("HABILITA ROTINA DE EXCLUSÃO GERAL DE MERCADORIAS")) != QLatin1String("SIM")) {
    Mensagem(QStringLiteral("Rotina Bloqueada!"), 16);
    return;
  }
  AbreEntrada(QStringLiteral("ExclusaoMercadorias1"));
}

// ---------------------------------------------------------------------------
// Post-login set-up

void TFormMenuRetaguarda::PreparaJanelaPrincipal() {
  SetBounds(0, 0, Screen->WorkAreaWidth(), Screen->WorkAreaHeight());

  // The picture of the day from the download server; without network the
  // copy saved by an earlier start is shown, or none.
  const QString arquivoImagem = ArquivoImagemBaixada();
  Application->ProcessMessages();
  try {
    const QByteArray imagem = IdHTTP1->Get(EnderecoImagem());
    os::EnsureParentDir(arquivoImagem);
    GravaBytesEmArquivo(imagem, arquivoImagem);
  } catch (...) {
  }
  Application->ProcessMessages();

  try {
    Image3->Picture()->LoadFromFile(arquivoImagem);
  } catch (...) {
    Image3->Picture()->Clear();
  }
  if (!Image3->Picture()->Empty()) Image3->SetBounds(0, 0, Image3->Picture()->Width(), Image3->Picture()->Height());
  Image3->SetLeft((ClientWidth() - Image3->Width()) / 2);
  Image3->SetTop((ClientHeight() - Image3->Height()) / 2);

  try {
    Image2->Picture()->LoadFromFile(caminhoImagem(FormBib->Logo));
  } catch (...) {
    Image2->Picture()->Clear();
  }

  Panel2->SetLeft((ClientWidth() - Panel2->Width()) / 2);
  Panel2->SetTop(ClientHeight() - Panel2->Height() - 35);

  if (!MenuConfigurado) {
    MenuConfigurado = true;
    ConfiguraMenuPrincipal();
    AplicaDireitosMenu();
  }

  SetText(QStringLiteral("K7 Retaguarda - ") + FormBib->Nomfan);
  SetVisible(false);
}

void TFormMenuRetaguarda::ConfiguraMenuPrincipal() {
  const QString cor = LeParametro(QStringLiteral("COR DE FUNDO"));
  if (!cor.isEmpty()) {
    // Six hexadecimal digits in blue-green-red order; a value that is not
    // one keeps the design colour.
    bool ok = false;
    const uint valor = (QStringLiteral("0x00") + cor).toUInt(&ok, 16);
    if (ok && valor <= 0xFFFFFFu) SetColor(TColor(valor));
  }

  LabelVersao->SetText(QStringLiteral("K7 v.") + FormBib->VersaoPrograma);
  LabelVersaoBD->SetText(QStringLiteral("Banco de Dados v.") + FormBib->VersaoBd);

  auto porParametro = [](const char* chave, std::initializer_list<TMenuItem*> itens) {
    const bool sim = LeParametro(QString::fromUtf8(chave)) == QLatin1String("SIM");
    for (TMenuItem* i : itens) i->SetVisible(sim);
  };
  porParametro("CONFERENCIA DE TRANSFERENCIA", {ConferTransfer, MenuConcTransf});
  porParametro("HABILITA RELATORIO ANTIGO DE INVENTARIO", {RelatInventario});
  porParametro("HABILITA LIVRO REGISTRO DE INVENTARIO", {RelatInventario2});

  if (FormBib->IntegracaoFiscal != QLatin1String("SIM")) {
    for (TMenuItem* i : {FaturamPorLoja, ListagemNcm, ImportaNcm, AtualNcm, AtualizaodeTributao1, AtualizacaoWixo})
      i->SetVisible(false);
  }

  const auto naoS = [](const QString& v) { return v != QLatin1String("S"); };
  TFormBib* b = FormBib;
  const struct {
    bool condicao;
    std::vector<TMenuItem*> itens;
  } direitos[] = {
      {naoS(b->AceRT_Est_Bal), {EstoqueBalanco}},
      {naoS(b->AceRT_Est_Sai), {MenuSaida1}},
      {naoS(b->AceRT_Est_Ent), {EntradaAvulsa1, EntradaporLote1}},
      {naoS(b->AceRT_Est_Aju), {AjustedeEstoque1}},
      {naoS(b->AceRT_Backup), {MenuBackup}},
      {naoS(b->AceRT_Vendas), {MenuVendas}},
      {naoS(b->AcessoEstoque) || naoS(b->AceRT_Estoque), {MenuEstoque}},
      {naoS(b->AcessoCompras) || naoS(b->AceRT_Compras), {MenuCompras}},
      {b->AceConfSis == QLatin1String("N"), {MenuAdmin}},
      {b->Empresa != 0, {GraficoPagar1}},
      {naoS(b->AceRelVen), {RelatoriosVendas}},
      {naoS(b->AceGraVen), {GraficosVenda}},
      {naoS(b->AceRelEst), {RelatoriosEstoque}},
      {naoS(b->AceGraEst), {GraficosEstoque}},
  };
  for (const auto& d : direitos)
    if (d.condicao)
      for (TMenuItem* i : d.itens) i->SetEnabled(false);
}

void TFormMenuRetaguarda::AplicaDireitosMenu() {
  TFormBib* b = FormBib;
  const QLatin1String s("S");
  RelatOrdensServico1->SetVisible(b->UsaOrdensDeServico && b->Acesso_OS == s);
  // An entry stays disabled while its form is not part of the program.
  auto habilita = [](TMenuItem* i, bool direito) { i->SetEnabled(direito && EntradaMenuDisponivel(i->Name)); };
  habilita(MercVend, b->AceFcRel02 == s);
  habilita(Comissoes, b->AceFcRel04 == s);
  habilita(AlteracaoDeSenha, b->AceFc_AltSen == s);
  habilita(AlteracaoData, b->AceFc_AltDat == s);
}
