#include "config/UnitConfigSistema.h"
#include "frames/LayoutCampos.h"
#include "ibx/IBX.h"
#include "jvcl/JvToolEdit.h"
#include "os/Paths.h"
#include "shared/ExecutaBotao.h"
#include "shared/ServicoEtiquetas.h"
#include "shared/UnitBibHelpers.h"
#include "shell/ContaBloqueada.h"
#include "shell/UnitBib.h"
#include "shell/UnitDataModule1.h"
#include "shell/UnitValidaSupervisor.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include <QFile>
#include <algorithm>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QThread>
#include <QVBoxLayout>

namespace {

using T = CampoTabela::Tipo;

// Value lists (text shown = value stored).
const ListaValores kSimNao{{"Sim", "S"}, {"Não", "N"}};
const ListaValores kBloq4{{"Não Bloquear", "N"}, {"Avisar", "A"}, {"Pedir Senha do Supervisor", "P"}, {"Bloquear Totalmente", "B"}};
const ListaValores kBloq4c{{"Não Bloquear", "N"}, {"Avisar e Confirmar", "A"}, {"Pedir Senha do Supervisor", "P"}, {"Bloquear Totalmente", "B"}};
const ListaValores kBloq3{{"Não Bloquear", "N"}, {"Pedir Senha do Supervisor", "P"}, {"Bloquear Totalmente", "B"}};
const ListaValores kBloq3s{{"Não Bloquear", "N"}, {"Pedir Senha do Supervisor", "P"}, {"Bloquear Totalmente", "S"}};
const ListaValores kEstNeg{{"Sim", "S"}, {"Sim, mas Avisa", "A"}, {"Sim, com Senha do Supervisor", "U"}, {"Não", "N"}};
const ListaValores kVisual{{"Abrir o Arquivo pelo Windows Explorer", "A"}, {"Abrir o Arquivo pelo Windows", "B"},
                           {"Abrir o Arquivo pelo Windows Explorer Mais Rápido", "C"}, {"Abrir o Arquivo pelo Internet Explorer", "D"}};
const ListaValores kImpressao{{"Não Gerar", "N"}, {"Visualizar em HTML", "S"}, {"Imprimir em HTML", "I"},
                              {"Imprimir em Rolo 40 col.", "R"}, {"Imprimir em Formulário 80 col.", "F"},
                              {"Imprimir em Formulário 80 col. 2 Partes", "X"}, {"Imprimir em Rolo 40 col. 2 Cópias", "2"},
                              {"Imprimir em Rolo 40 col. Pedir Qtde de Cópias", "Q"}, {"Imprimir em Rolo 45 col.", "5"},
                              {"Imprimir em HTML 2 Cópias por Folha", "Z"}};
const ListaValores kDocsCred{{"Contrato e Carnê", "C"}, {"Romaneio, Contrato e Carnê", "X"}, {"Romaneio e Carnê", "R"}, {"Somente Carnê", "E"}};
const ListaValores kDocsDemais{{"Romaneio", "R"}, {"Não Imprimir Nada", "N"}};

ListaValores Modelos(QChar ultima) {
  ListaValores l{{"Modelo A - Normal", "A"}, {"Modelo B - Compacto", "B"}};
  for (QChar c = QLatin1Char('C'); c <= ultima; c = QChar(c.unicode() + 1))
    l.push_back({QStringLiteral("Modelo ") + c, QString(c)});
  return l;
}
// The station's lists start with the empty value: the company's setting applies.
ListaValores ComVazio(ListaValores l) {
  l.insert(l.begin(), {QString(), QString()});
  return l;
}

struct Pagina {
  QString titulo;
  std::vector<CampoTabela> campos;
};

// The print preferences, shared by the company and the stations.
std::vector<CampoTabela> Impressao(bool estacao) {
  auto l = [estacao](ListaValores v) { return estacao ? ComVazio(std::move(v)) : v; };
  std::vector<CampoTabela> c{
      {"VE_IMPBORVEN", "Romaneio:", T::Combo, l(kImpressao)}, {"MODELO_ROMANEIO", "", T::Combo, l(Modelos('E'))},
      {"VE_IMPCONCRE", "Contrato de Crediário:", T::Combo, l(kImpressao)}, {"MODELO_CONTRATO", "", T::Combo, l(Modelos('E'))},
      {"VE_IMPCARCRE", "Carnê de Crediário:", T::Combo, l(kImpressao)}, {"TIPO_CARNE", "", T::Combo, l(Modelos('U'))},
      {"VE_IMPRECIBO", "Recibo/Extrato Crediário: 1>", T::Combo, l(kImpressao)}, {"TIPO_RECIBO", "", T::Combo, l(Modelos('E'))},
      {"VE_IMPRECIBO2", "2>", T::Combo, ComVazio(kImpressao)}, {"TIPO_RECIBO2", "", T::Combo, ComVazio(Modelos('E'))},
      {"VE_IMPBORCON", "Consignação:", T::Combo, l(kImpressao)}, {"TIPO_ROMCON", "", T::Combo, l(Modelos('E'))},
      {"VE_IMPBORPRE", "Pré-Venda:", T::Combo, l(kImpressao)}, {"TIPO_ROMPRE", "", T::Combo, l(Modelos('E'))},
      {"VE_IMPVALCOM", "Vales Compras:", T::Combo, l(kImpressao)}, {"TIPO_VALCOM", "", T::Combo, l(Modelos('E'))},
      {estacao ? "VE_IMPEXTRATO" : "IMPEXTCLI", "Conta Corrente Cliente:", T::Combo, l(kImpressao)},
      {"DOCS_CREDIARIO", "Documentos a imprimir nas vendas por crediário:", T::Combo, l(kDocsCred)},
      {"DOCS_DEMAISVENDAS", "Documentos a imprimir nos demais tipos de venda:", T::Combo, l(kDocsDemais)},
      {"COMANDO_VISUAL_HTML", "Forma de Exibição de Relatórios HTML:", T::Combo, l(kVisual)}};
  if (!estacao) c.push_back({"AJUSTE_ETIQUETAY2", "Ajuste Vertical das Etiquetas Endereçamento:", T::Numero});
  return c;
}

std::vector<Pagina> PaginasEmpresa() {
  std::vector<Pagina> p{
      {"Dados da Empresa", {{"NOMFAN", "Nome Fantasia:"}, {"CONTATO", "Contato:"}, {"FONES", "Fones:"}, {"EMAIL", "Email:"}, {"WEBSITE", "Website:"}}},
      {"Parâmetros Gerais",
       {{"PRAZO_DEV_CHEQUE", "Prazo para Compensação de Cheques:", T::Numero}, {"PERCOM", "% de Comissão a Vista:", T::Valor},
        {"PERCOM2", "% de Comissão a Prazo:", T::Valor}, {"COMISSAO_VALECOMPRA", "Paga Comissão sobre Vales Compras:", T::Combo, kSimNao},
        {"COMISSAO_VENFUN", "Paga Comissão sobre Venda p/ Func.:", T::Combo, kSimNao},
        {"COMISSAO_DEBFOL", "Paga Comissão sobre Débito em Folha:", T::Combo, kSimNao}}},
      {"Vendas",
       {{"CR_MAXPAR", "Máximo de Parcelas no Crediário:", T::Numero}, {"CR_MAXPARSS", "Sem senha supervisor:", T::Numero},
        {"CR_MAXCHE", "Máximo de Parcelas em Cheques:", T::Numero}, {"CR_MAXCHESS", "Sem senha supervisor:", T::Numero},
        {"CR_ALTPARC", "Alt. Venctos e Valores de Crediário e Cheques Pré, durante a venda:", T::Combo, kBloq3},
        {"VE_ARREDPARC", "Arredondamento Automático das Parcelas:", T::Combo, kSimNao},
        {"VE_ALTDES", "Alteração de % de Desconto:", T::Combo, kBloq3s},
        {"VE_ALTACR", "Alteração de % de Acréscimo:", T::Combo, {{"Não Bloquear", "N"}, {"Pedir Senha do Supervisor", "P"}}},
        {"VE_USA_PREVENDA", "Utiliza Orçamentos / Pré-Vendas:", T::Combo, kSimNao},
        {"MENUVENDAS", "Estilo do Menu de Vendas:", T::Combo, {{"Vendas + Clientes", "A"}, {"Só Clientes", "B"}}},
        {"DESC_LIMITE", "Desconto acima de %:", T::Valor}, {"ACAO_DESC_ACIMA_LIMITE", "", T::Combo, kBloq3s},
        {"VE_PARC_MIN_CREDIA", "Valor Mínimo de Parcela: Crediário:", T::Valor}, {"VE_PARC_MIN_CHEPRE", "Cheque Pré:", T::Valor},
        {"VE_PARC_MIN_CARCRE", "Cartão de Crédito:", T::Valor}}},
      {"Bloqueios de Vendas",
       {{"BLCR_LIMGEN", "Crediário - Bloqueio por Valor Limite em Aberto:", T::Combo, kBloq4c}, {"BLCR_LIMGEN_VLR", "Valor Limite:", T::Valor},
        {"BLCR_LIMREN", "Bloqueio por Comprometimento de Renda ou limite individual por cliente:", T::Combo, kBloq4},
        {"BLCR_LIMREN_PERC", "% do Salário do Cliente:", T::Valor}, {"BLCR_LIMREN_PERC2", "% do Salário do Cônjuge:", T::Valor},
        {"BLCR_ATRPAG", "Bloqueio por Atraso no Pagamento:", T::Combo, kBloq4}, {"BLCR_ATRPAG_DIAS", "Dias de Prazo:", T::Numero},
        {"BLCP_LIMGEN", "Cheques Pré Datados - Bloqueio por Saldo em Aberto:", T::Combo, kBloq4}, {"BLCP_LIMGEN_VLR", "Valor Limite:", T::Valor},
        {"CONOVA_ACAO", "Cheques em Geral - Bloqueio por Conta Recente:", T::Combo, kBloq4}, {"CONOVA_VALMAX", "Valor Limite:", T::Valor},
        {"CONOVA_PRAMIN", "Tempo mínimo da conta corrente:", T::Numero}}},
      {"Vendas 2",
       {{"CR_CANVEN", "Cancelamento de Venda:", T::Combo,
         {{"Não Bloquear", "N"}, {"Pedir Senha do Supervisor", "P"}, {"Bloquear Totalmente", "B"}, {"Pedir Senha do Supervisor para Vendas de Dias Passados", "A"}}},
        {"CR_CANREC", "Cancelamento de Recebimento:", T::Combo, kBloq3},
        {"CR_ALTVENPRE", "Alterar Data de Prestação Arquivada:", T::Combo, kBloq3},
        {"CR_ALTVENDED", "Alterar Vendedor em Venda Arquivada:", T::Combo, kBloq3},
        {"CR_ALTVALPRE", "Alterar Valor de Prestação Arquivada:", T::Combo, kBloq3},
        {"CL_ALTOBS", "Permissão para Colocar/Tirar do SPC:", T::Combo, {{"Pedir Senha do Supervisor", "P"}, {"Livre", "L"}}},
        {"CR_AVIANIVER", "Avisar ao acessar clientes e cônjuges que fazem aniversário:", T::Check},
        {"CR_AVIANIVER1", "Inclusive quem já fez aniversário até a ... dias atrás:", T::Numero},
        {"CR_AVIANIVER2", "Inclusive quem vai fazer aniversário até daqui a ... dias:", T::Numero}}},
      {"Recebimento de Prestações",
       {{"RP_DINHEI", "Dinheiro", T::Check}, {"RP_CHEQUE", "Cheque a Vista", T::Check}, {"RP_CHEPRE", "Cheque a Prazo", T::Check},
        {"RP_CARDEB", "Cartão de Débito", T::Check}, {"RP_CARENC", "Dias de Carência para Multa/Juros:", T::Numero},
        {"RP_MULTA", "% Multa Atraso Pagto:", T::Valor}, {"RP_JUROS", "% Juros/Mes Atraso Pagto:", T::Valor},
        {"RP_DESC_ANTEC", "% Desconto/Mes Antec. Pagto:", T::Valor}, {"RP_CARENC_ANTEC", "Dias de Carência para Desconto:", T::Numero},
        {"RP_LIMITE_ANTEC", "% Limite de Desconto Antec.:", T::Valor},
        {"PARCOB", "Acesso aos Parâmetros:", T::Combo, {{"Permitir Livre Alteração", "A"}, {"Alteração Somente Com Senha do Supervisor", "S"}}},
        {"ELIMINAR_SALDO", "Acesso a Eliminar Saldo:", T::Combo, {{"Permitir Livre Utilização", "A"}, {"Utilização Somente Com Senha do Supervisor", "S"}}},
        {"RP_LIMITE_DESC_PERC", "Limite de Desconto sem senha - Em percentual:", T::Valor},
        {"RP_LIMITE_DESC_VALOR", "e em valor:", T::Valor},
        {"SELAUTOPARCELABAIXA", "Seleção automática para baixa, da parcela selecionada na C/C do cliente. (Não Usar)", T::Check}}},
      {"Fechamento de Caixa",
       {{"CX_DINHEI", "Dinheiro", T::Check}, {"CX_CHEQUE", "Cheque a Vista", T::Check}, {"CX_CHEPRE", "Cheque a Prazo", T::Check},
        {"CX_CARDEB", "Cartão de Débito", T::Check}, {"CX_CARCRE", "Cartão de Crédito", T::Check}, {"CX_FOLHA", "Débito em Folha", T::Check},
        {"CX_VALES", "Vales Compras", T::Check}, {"CX_CONVEN", "Convênios", T::Check}, {"CX_BANCOS", "Bancos", T::Check},
        {"ATUAL_TROCO_CAIXA", "Atualização automática do troco:", T::Combo,
         {{"Não Atualiza Automaticamente. Permite Digitação do Troco Inicial", "N"}, {"Atualiza Automaticamente. Não Permite Digitação do Troco Inicial", "S"}}}}},
      {"Pré-Vendas",
       {{"VE_VENDA_PREVENDA", "Confirmação em Venda:", T::Combo, kSimNao}, {"VE_DEVOLUCAO_PREVENDA", "Cancelamento:", T::Combo, kSimNao},
        {"VE_DIGITACAO_PREVENDA", "Digitação:", T::Combo, kSimNao}, {"VE_ESTORNO_PREVENDA", "Estorno de Canc./Confirmação:", T::Combo, kSimNao}}},
      {"Consignação",
       {{"VE_VENDA_CONSIG", "Confirmação em Venda:", T::Combo, kSimNao}, {"VE_PREVENDA_CONSIG", "Confirmação em Pré-Venda:", T::Combo, kSimNao},
        {"VE_DEVOLUCAO_CONSIG", "Devolução:", T::Combo, kSimNao}, {"VE_ESTORNO_CONSIG", "Estorno de Dev./Confirmação:", T::Combo, kSimNao},
        {"VE_DIGITACAO_CONSIG", "Digitação:", T::Combo, kSimNao}}},
      {"Pontuação de Clientes", {}},
      {"Vales Trocas",
       {{"PERMITE_VALE_TROCA", "Permite Emissão de Vale Troca:", T::Combo, kSimNao}, {"PRAVALTRO", "Prazo de validade em dias:", T::Numero},
        {"BLOVALTRO", "Bloqueio após prazo de validade:", T::Combo, kBloq4}}},
      {"Preferências de Impressão", Impressao(false)},
      {"Estoque",
       {{"ESTOQNEG", "Aceita Estoque Negativo na Venda:", T::Combo, kEstNeg}, {"ESTOQNEGTR", "Aceita Estoque Negativo na Transferência:", T::Combo, kEstNeg},
        {"ESTOQNEGCSG", "Aceita Estoque Negativo na Consignação:", T::Combo, kEstNeg}, {"ESTOQNEGSAI", "Aceita Estoque Negativo na Saída Avulsa:", T::Combo, kEstNeg},
        {"ALTQTDTRA", "Quantidade na Transferência:", T::Combo, {{"Permite Livre Alteração", "L"}, {"Alteração com Senha de Supervisor (futuro)", "S"}, {"Sempre 1", "1"}}},
        {"ALTFILTRA", "Permite Alterar Filial de Origem na Transferência:", T::Combo, {{"Sim", "S"}, {"Sim, com Senha do Supervisor (futuro)", "U"}, {"Não", "N"}}},
        {"CPODIGAPOSENTGRADE", "Campo a digitar após entrada por grade:", T::Combo, {{"Complemento", "C"}, {"Filial", "F"}, {"Referência", "R"}, {"Zerar Tudo", "Z"}}}}},
      {"Etiquetas de Mercadorias", {}}};
  auto pagina = [&p](const char* titulo) -> std::vector<CampoTabela>& {
    return std::find_if(p.begin(), p.end(), [&](const Pagina& x) { return x.titulo == titulo; })->campos;
  };
  auto& pontos = pagina("Pontuação de Clientes");
  for (int i = 1; i <= 5; ++i) {
    pontos.push_back({QStringLiteral("PONTOS_POR_COMPRA%1").arg(i), QStringLiteral("Pontos Recebidos por Compra %1:").arg(i), T::Numero});
    pontos.push_back({QStringLiteral("VALOR%1_COMPRA").arg(i), QStringLiteral("Valor Base:"), T::Valor});
  }
  pontos.insert(pontos.end(),
                {{"MODO_DE_EFETIVACAO", "Modo de Recebimento dos Pontos:", T::Combo,
                  {{"Sem Registro de Pontuação", "0"}, {"Recebe Pontuação no Pagto da 1ª Prestação", "1"},
                   {"Recebe Pontuação no Pagto da 2ª Prestação", "2"}, {"Recebe Pontuação no Pagto da Última Prestação", "3"}}},
                 {"MODO_PONT_CHEPRE", "Modo de Pontuação de Cheques Pre:", T::Combo, {{"Na Venda", "1"}, {"Na Compensação", "2"}}},
                 {"PONTOS_POR_PONTUALIDADE", "Pontos Recebidos por Pontualidade:", T::Numero},
                 {"ATRASO_MAXIMO_PONTUALIDADE", "Atraso Máximo para Pontualidade:", T::Numero},
                 {"PONTOS_POR_FREQUENCIA", "Pontos Recebidos por Frequencia:", T::Numero},
                 {"PRAZO_MAXIMO_FREQUENCIA", "Prazo Máximo para Frequencia:", T::Numero},
                 {"PONTOS_VALE_COMPRA", "Pontos para receber Vale Compra:", T::Numero},
                 {"VALOR_VALE_COMPRA", "Valor do Vale Compra:", T::Valor},
                 {"VALECOMPRA_MULTIPLO", "Gera valor múltiplo da pontuação:", T::Combo, kSimNao},
                 {"SOMENTE1VALE", "Bloqueia a concessão de novos pontos se o cliente já possuir um Vale Compras em Aberto:", T::Combo, kSimNao},
                 {"PRAVALCOM", "Prazo de validade em dias:", T::Numero},
                 {"BLOVALCOM", "Bloqueio após prazo de validade:", T::Combo, kBloq4},
                 {"COMISSAO_VALECOMPRA", "Paga Comissão sobre Vales Compras:", T::Combo, kSimNao, 0, "DBParEmpCOMISSAO_VALECOMPRA2"}});
  auto& etiq = pagina("Etiquetas de Mercadorias");
  ListaValores modelosEtiqueta;
  for (int i = 1; i <= 19; ++i) modelosEtiqueta.push_back({QString::number(i), QString::number(i)});
  etiq.insert(etiq.end(),
              {{"ES_TIPETI", "Modelo de Etiqueta:", T::Combo, modelosEtiqueta},
               {"ORDEM_ETIQUETA_MERCADORIA", "Ordem de Impressão:", T::Combo,
                {{"Por Marca e Descrição da Mercadoria", "0"}, {"Por Marca e Referência da Mercadoria", "1"}, {"Por Código de Barras (Ordem de Cadastro)", "2"}}},
               {"AJUSTE_ETIQUETA", "Ajuste Horizontal das Etiquetas:", T::Numero},
               {"AJUSTE_ETIQUETAY", "Ajuste Vertical das Etiquetas:", T::Numero}});
  for (int i = 1; i <= 12; ++i) {
    const QString n = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    etiq.push_back({"ETIPAR_USA" + n, i == 1 ? QStringLiteral("01 Parcela") : n + QStringLiteral(" Parcelas"), T::Check});
    etiq.push_back({"ETIPAR_VAL" + n, QStringLiteral("Valor Mínimo:"), T::Valor});
    etiq.push_back({"ETIPAR_PER" + n, QStringLiteral("% Desc./Acrésc."), T::Valor});
  }
  etiq.push_back({"ETIPAR_PERAV", "% Desconto A Vista:", T::Valor});
  etiq.push_back({"ETIPAR_VISPRA", "Qual Preço Total:", T::Combo, {{"A Vista", "V"}, {"A Prazo", "P"}}});
  return p;
}

std::vector<Pagina> PaginasFilial() {
  return {{"Dados Principais",
           {{"CODIGO", "Código:", T::Numero, {}, 0, "EditFilCodigo"}, {"NOMFAN", "Nome Fantasia:"}, {"RAZSOC", "Razão Social:"},
            {"ENDER", "Endereço:"}, {"BAIRRO", "Bairro:"}, {"CIDADE", "Cidade:"}, {"ESTADO", "Estado:", T::Maiusculas, {}, 3},
            {"CEP", "Cep:", T::Texto, {}, 10}, {"EMPRESA", "Empresa Vinculada:", T::Numero},
            {"ESTACAO_BLOCO_X", "Estação Estoque Bloco X:", T::Numero}}},
          {"Dados Adicionais",
           {{"NOMETI", "Nome na Etiqueta:"}, {"FONES", "Fones:"}, {"EMAIL", "Email:"}, {"WEBSITE", "Website:"}, {"CNPJ", "C.N.P.J.:"},
            {"INSEST", "Inscr. Estadual:"}, {"CONTATO", "Contato:"}, {"COMARCA", "Comarca:"}}},
          {"Configurações",
           {{"ACEITA_CODIGO1", "Aceita Mercadoria Digitada na Venda:", T::Combo, {{"Não Bloquear", "N"}, {"Pedir Senha do Supervisor", "P"}}},
            {"PERMITE_ALTPRECO", "Permite Alteração de Preço da Mercadoria na Venda:", T::Combo, kBloq3s},
            {"USA_CONDPAG", "Utiliza Cadastros de Condições de Pagamento e Preços Promocionais", T::Check},
            {"BLCR_LIMGEN", "Bloqueio por Valor Limite em Aberto:", T::Combo, kBloq4c},
            {"BLCR_LIMGEN_VLR", "Valor Limite:", T::Valor}}},
          {"Inventário",
           {{"REGJUNCOM", "Reg. Junta Comerc.:"}, {"DATREGJUNCOM", "Data Reg.Junta:", T::Data}, {"TEXREGJUNCOM", "Texto Inventário:", T::Memo}}}};
}

struct Direito {
  const char* coluna;
  const char* texto;
};
struct PaginaDireitos {
  const char* titulo;
  std::vector<Direito> direitos;
};

const std::vector<PaginaDireitos> kDireitosK7{
    {"Principal",
     {{"ACEFC_CLIENTES2", "Visualização de Dados de Clientes"}, {"ACEFC_CLIENTES", "Cadastro de Clientes"},
      {"ACEFC_VENDAS", "Cadastramento de Novas Vendas"}, {"ACEVENCRE", "Cadastramento de Vendas pelo Crediário"},
      {"ACEVE_PREVEN", "Cadastro de Orçamentos / Pré-Vendas"}, {"ACEVE_CONSIG", "Cadastro de Consignações"},
      {"ACEVE_RECEB", "Recebimento de Prestações de Crediário"}, {"ACFC_F3VENDAS", "Acesso a Janela de Vendas do Cliente (F3)"}}},
    {"Relatórios",
     {{"ACEFCREL01", "Movimento de Caixa"}, {"ACEFCREL02", "Mercadorias Vendidas Dia Atual"},
      {"ACERT_MERVEN2", "Mercadorias Vendidas Dias Anteriores"}, {"ACEFCREL03", "Resumo de Recebimentos"},
      {"ACEFCREL04", "Comissões"}, {"ACEFCREL05", "Aniversariantes"}, {"ACEFCREL06", "Clientes Sem Conta em Aberto"},
      {"ACEFCREL07", "Gerência de Inadimplentes / Cartas Cobrança"}, {"ACEFCREL08", "Consignações em Aberto"},
      {"ACEFCREL09", "Posição do Estoque"}, {"ACEFCREL16", "Recebimento de Prestações do Crediário"},
      {"ACEFCREL18", "Movimentação de Estoques"}, {"ACEFCREL19", "Vendas por Loja"}, {"ACEFCREL20", "Vendas por Vendedor"},
      {"ACEFCREL22", "Clientes que Mais Compraram"}, {"ACEFCREL23", "Vendas Diárias Por Loja (da loja atual)"}}},
    {"Diversos",
     {{"ACESAICXANT", "Movimentação de Caixa de Dias Retroativos"}, {"ACEFC_ENTCAI", "Entradas de Caixa"},
      {"ACEFC_SAICAI", "Saídas de Caixa"}, {"ACEFC_TRAEST", "Transferências de Estoque"}, {"ACEFC_ECF", "Rotinas do ECF"},
      {"ACEFC_MANVEN", "Manutenção de Vendas"}, {"ACEFC_MANCHE", "Manutenção de Cheque Predatados"},
      {"ACERENEGDIV", "Renegociação de Dívidas"}}},
    {"Supervisão",
     {{"SUPERVISOR", "Usuário de Nível Supervisor"}, {"BLSU_ATRPAG", "BLOQUEAR: Liberação de Venda com Pagto em Atraso"},
      {"BLSU_LIMREN", "BLOQUEAR: Liberaração de Venda se Acima do Limite"},
      {"LISU_INSTR_RENEG", "LIBERAR: Alteração de Instruções de Renegociação *"},
      {"LISU_BLOQ1", "LIBERAR: Bloqueio e Desbloqueio de Clientes 1 *"}, {"LISU_BLOQ2", "LIBERAR: Bloqueio e Desbloqueio de Clientes 2 *"},
      {"BLSU_SOMENTE_LIMITE_GERAL", "SOMENTE: Liberação de Venda Acima do Limite Geral"}}}};
const PaginaDireitos kDireitosRet{
    "Principal",
    {{"ACERT_VENDAS", "Menu de Vendas"}, {"ACERELVEN", "Menu de Relatório de Vendas"}, {"ACEGRAVEN", "Menu de Gráficos de Vendas"},
     {"ACERT_ESTOQUE", "Menu de Estoque"}, {"ACERELEST", "Menu de Relatórios de Estoque"}, {"ACEGRAEST", "Menu de Gráficos de Estoque"},
     {"ACERT_EST_BAL", "Menu Gerencial de Balanço de Estoque"}, {"ACERT_EST_AJU", "Ajustes de Estoque"},
     {"ACERT_EST_SAI", "Saídas Avulsas de Estoque"}, {"ACERT_COMPRAS", "Menu de Compras"}, {"ACECONFSIS", "Menu de Administração"},
     {"ACERT_BACKUP", "Backup e Restore"}}};
const PaginaDireitos kDireitosComp{
    "Compartilhados",
    {{"ACEFCREL02", "Mercadorias Vendidas Dia Atual"}, {"ACERT_MERVEN2", "Mercadorias Vendidas Dias Anteriores"},
     {"ACEFCREL04", "Comissões"}, {"ACERT_EST_ENT", "Entradas Avulsas de Estoque"}, {"ACEFC_ALTSEN", "Alteração da Própria Senha"},
     {"ACEFC_ALTDAT", "Alteração da Data do Sistema"}, {"ACESSO_OS", "Ordens de Serviços"}, {"ACESSO_OS_EXCLUSAO", "Exclusão de OS"},
     {"ACESSO_OS_OUTRAS_FILIAIS", "Manutenção de OS de Outras Filiais"}}};

const ListaValores kPortaNota{};

std::vector<Pagina> PaginasEstacao() {
  return {{"Identificação",
           {{"FILIAL", "Filial:", T::Numero, {}, 0, "EditEstFilial"}, {"CODIGO", "Estação:", T::Numero}, {"NOME", "Nome:"},
            {"CAIXA", "Caixa:", T::Numero}, {"OBS", "Observações:"}}},
          {"Acesso",
           {{"PER_VENDAS", "Permite efetuar vendas:", T::Combo, kSimNao}, {"PER_RECEB", "Permite efetuar recebimentos:", T::Combo, kSimNao},
            {"MOSTRA_STATUS_CLIENTE", "Mostra Status do Cliente:", T::Combo, kSimNao},
            {"PER_TRANSF", "Permite Alterar Filial de Origem na Transferência:", T::Combo, kSimNao}}},
          {"Impressoras",
           {{"PTAIMPCARNE", "Porta Impr. Carnê:"}, {"PTAIMPRECIBO", "Porta Impr. Recibo:"}, {"PTAIMPROMAN", "Porta Impr. Roman.:"},
            {"PTAIMPVALE", "Porta Impr. Vales:"}, {"PTAIMPCARTA", "Porta Impr. Cartas:"}, {"PTAIMPTXT", "Porta Impr. Texto:"},
            {"MODIMPCARTA", "Mod.Impr. Cartas:", T::Combo,
             {{"001 - Matricial Padrão Epson ESC/P", "1"}, {"002 - Jato de Tinta Padrão HP PCL 5", "2"}, {"003 - HTML", "3"}}},
            {"IMPTXT", "Mod.Impr. Texto:", T::Combo, {{"1 - Genérica", "1"}, {"2 - Bematech MP 4000 TH", "2"}}},
            {"AVANCOROLO", "Avanço do Rolo:", T::Numero}, {"OFFSET_115X210", "Ajuste Horizontal nos Relatórios 115x210mm:", T::Numero}}},
          {"Preferências de Impressão", Impressao(true)},
          {"Código de Barras",
           {{"MODLEICB", "Mod.Leitor C.Barras:"}, {"PTAIMPCB", "Porta Impr. C.Barras:"},
            {"MODIMPCB", "Mod.Impr. C.Barras:", T::Combo,
             {{"000 - Sem Impressora de Código de Barras", "0"}, {"001 - Argox OS-214 TT - Arquivo por Fileira", "1"},
              {"002 - Argox OS-214 TT - Arquivo Único", "2"}}},
            {"TEMP_ETIQ_COMUM", "Temp.Eitq. Comum:", T::Numero}, {"TEMP_ETIQ_TEXTURIZADA", "Temp.Etiq. Texturizada:", T::Numero}}},
          {"Fiscal",
           {{"MODECF", "Modêlo ECF:", T::Combo,
             {{"000 - Sem ECF", "0"}, {"001 - Padrão AFRAC", "1"}, {"002 - Bematech", "2"}, {"003 - ZPM Urano/Elgin", "3"},
              {"004 - Daruma", "4"}, {"005- Sweda", "5"}, {"006 - Epson", "6"}}},
            {"NRECF", "Nr do ECF:", T::Numero}, {"FILIAL_PAF", "Filial do ECF:", T::Numero}, {"PATH_PAF", "Caminho PAF-ECF:"},
            {"PAF", "Padrão PAF-ECF:", T::Combo, {{"Sim", "S"}, {"Não", "N"}, {"Via Sistema WIXO", "1"}, {"Via NFCe WIXO", "2"}}},
            {"CONEXAO_ECF", "Conexão ECF:", T::Combo,
             {{"", ""}, {"DLL do Fabricante", "1"}, {"ABCr Monitor", "2"}, {"Componente VCL ABCr", "3"}}},
            {"EMITE_NF", "Permite emissão de NFe:", T::Combo, kSimNao}}}};
}

TTabSheet* NovaPagina(TComponent* dono, TPageControl* pc, const QString& titulo, const QString& nome = {}) {
  auto* t = new TTabSheet(dono);
  if (!nome.isEmpty()) t->Name = nome;
  t->SetText(titulo);
  t->SetPageControl(pc);
  return t;
}

// A page whose rows may be more than the window holds.
void PoeLayout(TTabSheet* pagina, LayoutCampos& campos) {
  auto* area = new QScrollArea(pagina);
  auto* corpo = new QWidget;
  auto* v = new QVBoxLayout(corpo);
  v->addLayout(campos.Layout());
  v->addStretch();
  area->setWidget(corpo);
  area->setWidgetResizable(true);
  (new QVBoxLayout(pagina))->addWidget(area);
}

// Builds the pages of a table into a page control.
void MontaPaginas(TComponent* dono, DadosTabela& dados, TPageControl* pc, const std::vector<Pagina>& paginas) {
  for (const Pagina& p : paginas) {
    TTabSheet* t = NovaPagina(dono, pc, p.titulo);
    LayoutCampos campos(dono);
    dados.Campos(campos, p.campos);
    PoeLayout(t, campos);
  }
}

TDBGrid* Grade(TComponent* dono, TDataSource* ds, const QString& nome,
               std::initializer_list<std::tuple<const char*, const char*, int>> colunas) {
  auto* g = new TDBGrid(dono);
  g->Name = nome;
  g->SetDataSource(ds);
  g->SetReadOnly(true);
  g->SetOptions(TDBGridOptions{dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgRowSelect, dgAlwaysShowSelection});
  for (const auto& [campo, titulo, largura] : colunas) {
    TColumn* c = g->Columns()->Add();
    c->SetFieldName(campo);
    c->Title()->SetCaption(titulo);
    c->SetWidth(largura);
  }
  return g;
}

TDBNavigator* Navegador(TComponent* dono, TDataSource* ds, const QString& nome) {
  auto* n = new TDBNavigator(dono);
  n->Name = nome;
  n->SetDataSource(ds);
  return n;
}

TBitBtn* Botao(TComponent* dono, const QString& nome, const QString& texto, std::function<void()> acao) {
  auto* b = new TBitBtn(dono);
  b->Name = nome;
  b->SetText(texto);
  b->OnClick = [acao = std::move(acao)](TObject*) { acao(); };
  return b;
}

}  // namespace

TFormConfigSistema::TFormConfigSistema(TComponent* Owner) : TFormBase(Owner) {
  Name = QStringLiteral("FormConfigSistema");
  SetText(QStringLiteral("Configuração do Sistema"));
  KeyPreview = true;

  IBTransaction1 = new TIBTransaction(this);
  IBTransaction1->Name = QStringLiteral("IBTransaction1");
  for (const char* p : {"read_committed", "rec_version", "nowait"}) IBTransaction1->Params()->Add(p);
  IBTransactionTrab = new TIBTransaction(this);
  IBTransactionTrab->Name = QStringLiteral("IBTransactionTrab");
  for (const char* p : {"read_committed", "rec_version", "nowait"}) IBTransactionTrab->Params()->Add(p);
  IBSQL1 = new TIBSQL(this);
  IBSQLTrab = new TIBSQL(this);
  IBQuery2 = new TIBQuery(this);
  if (DataModule1) {
    IBTransaction1->SetDefaultDatabase(DataModule1->IBDatabase1);
    IBTransactionTrab->SetDefaultDatabase(DataModule1->IBDatabase1);
    IBSQL1->SetDatabase(DataModule1->IBDatabase1);
    IBSQLTrab->SetDatabase(DataModule1->IBDatabase1);
    IBQuery2->SetDatabase(DataModule1->IBDatabase1);
  }
  IBSQL1->SetTransaction(IBTransaction1);
  IBSQLTrab->SetTransaction(IBTransactionTrab);
  IBQuery2->SetTransaction(IBTransaction1);

  ParEmp = std::make_unique<DadosTabela>(this, "ParEmp", IBTransaction1, DefinicaoTabela{"PAREMP", {"CODIGO"}, {}});
  Filiais = std::make_unique<DadosTabela>(this, "Filiais", IBTransaction1, DefinicaoTabela{"FILIAIS", {"CODIGO"}, "codigo"});
  Usuarios = std::make_unique<DadosTabela>(this, "Usuarios", IBTransaction1, DefinicaoTabela{"USUARIOS", {"SIGLA"}, "sigla"});
  Estacoes = std::make_unique<DadosTabela>(this, "Estacoes", IBTransaction1,
                                           DefinicaoTabela{"ESTACOES", {"FILIAL", "CODIGO"}, "filial,codigo"});
  IBDataSetParEmp = ParEmp->DataSet();
  IBDataSetFiliais = Filiais->DataSet();
  IBDataSetUsuarios = Usuarios->DataSet();
  IBDataSetEstacoes = Estacoes->DataSet();

  auto* janela = new QVBoxLayout(this);
  auto* banner = new TMemo(this);
  banner->Name = QStringLiteral("MemoAtencao");
  banner->Lines()->Add(QStringLiteral("ATENÇÃO: Cuidado! Consulte sempre o suporte técnico antes "));
  banner->Lines()->Add(QStringLiteral("de efetuar qualquer alteração nos parâmetros abaixo!"));
  banner->Lines()->Add(QStringLiteral("Algumas alterações somente terão validade após sair e entrar novamente no sistema."));
  banner->setReadOnly(true);
  banner->setStyleSheet(QStringLiteral("background: olive; color: yellow; font-weight: bold;"));
  banner->setMaximumHeight(64);
  janela->addWidget(banner);
  PageControl1 = new TPageControl(this);
  PageControl1->Name = QStringLiteral("PageControl1");
  janela->addWidget(PageControl1, 1);
  TabSheetEmpresa = NovaPagina(this, PageControl1, QStringLiteral("Empresa"), QStringLiteral("TabSheetEmpresa"));
  TabSheetFiliais = NovaPagina(this, PageControl1, QStringLiteral("Filiais"), QStringLiteral("TabSheetFiliais"));
  TabSheetUsuarios = NovaPagina(this, PageControl1, QStringLiteral("Usuários"), QStringLiteral("TabSheetUsuarios"));
  TabSheetEstacoes = NovaPagina(this, PageControl1, QStringLiteral("Estações"), QStringLiteral("TabSheetEstacoes"));
  TabSheet27 = NovaPagina(this, PageControl1, QStringLiteral("Geral"), QStringLiteral("TabSheet27"));

  montaEmpresa();
  montaFiliais();
  montaUsuarios();
  montaEstacoes();
  montaParametros();

  // Each tab opens its table the first time it is shown.
  PageControl1->OnChange = [this](TObject*) {
    TTabSheet* t = PageControl1->ActivePage();
    if (t == TabSheetEmpresa) ParEmp->Abre();
    else if (t == TabSheetFiliais) Filiais->Abre();
    else if (t == TabSheetUsuarios) Usuarios->Abre();
    else if (t == TabSheetEstacoes) Estacoes->Abre();
    else if (t == TabSheet27 && !IBDataSetParametros->Active()) IBDataSetParametros->Open();
  };
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { FormKeyDown(s, k, sh); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
}

TFormConfigSistema::~TFormConfigSistema() = default;

void TFormConfigSistema::montaEmpresa() {
  auto* v = new QVBoxLayout(TabSheetEmpresa);
  PageControl2 = new TPageControl(this);
  PageControl2->Name = QStringLiteral("PageControl2");
  v->addWidget(PageControl2, 1);
  MontaPaginas(this, *ParEmp, PageControl2, PaginasEmpresa());
  // Columns kept on hidden controls.
  ParEmp->Escreve({"ETIPAR_USA", "ETIMER_CB3"});
  DBNavigatorParEmp = Navegador(this, ParEmp->Source(), QStringLiteral("DBNavigatorParEmp"));
  DBNavigatorParEmp->SetVisibleButtons(TButtonSet{nbPost, nbCancel, nbRefresh});
  v->addWidget(DBNavigatorParEmp);
  IBDataSetParEmp->AfterScroll = [this](TDataSet* d) { IBDataSetParEmpAfterScroll(d); };
}

void TFormConfigSistema::montaFiliais() {
  auto* h = new QHBoxLayout(TabSheetFiliais);
  auto* esq = new QVBoxLayout;
  DBGridFiliais = Grade(this, Filiais->Source(), QStringLiteral("DBGridFiliais"), {{"CODIGO", "Código", 50}, {"NOMFAN", "Nome Fantasia", 160}});
  esq->addWidget(DBGridFiliais, 1);
  DBNavigatorFiliais = Navegador(this, Filiais->Source(), QStringLiteral("DBNavigatorFiliais"));
  DBNavigatorFiliais->OnClick = [this](TObject* s, TNavigateBtn b) { DBNavigatorFiliaisClick(s, b); };
  esq->addWidget(DBNavigatorFiliais);
  auto* linha = new QHBoxLayout;
  auto* rotulo = new TLabel(this);
  rotulo->SetText(QStringLiteral("Qtde de Etiquetas:"));
  EditQtdeEtiq = new TEdit(this);
  EditQtdeEtiq->Name = QStringLiteral("EditQtdeEtiq");
  LayoutCampos::Largura(EditQtdeEtiq, 4);
  BitBtnImprimirEtiqueta = Botao(this, QStringLiteral("BitBtnImprimirEtiqueta"), QStringLiteral("Imprimir Etiquetas"),
                                 [this] { BitBtnImprimirEtiquetaClick(this); });
  linha->addWidget(rotulo);
  linha->addWidget(EditQtdeEtiq);
  linha->addWidget(BitBtnImprimirEtiqueta);
  esq->addLayout(linha);
  h->addLayout(esq);

  PageControl3 = new TPageControl(this);
  PageControl3->Name = QStringLiteral("PageControl3");
  h->addWidget(PageControl3, 1);
  MontaPaginas(this, *Filiais, PageControl3, PaginasFilial());
  EditFilCodigo = findChild<QWidget*>(QStringLiteral("EditFilCodigo"));
  Filiais->Escreve({});  // the columns without a control are left to the database
  montaFiscal(NovaPagina(this, PageControl3, QStringLiteral("Fiscal")));
  IBDataSetFiliais->AfterScroll = [this](TDataSet* d) { IBDataSetFiliaisAfterScroll(d); };
}

void TFormConfigSistema::montaUsuarios() {
  auto* h = new QHBoxLayout(TabSheetUsuarios);
  auto* esq = new QVBoxLayout;
  DBGridUsuarios = Grade(this, Usuarios->Source(), QStringLiteral("DBGridUsuarios"),
                         {{"SIGLA", "Sigla", 50}, {"APELIDO", "Apelido", 100}, {"ACESSOK7", "K7", 30},
                          {"ACESSOK7RET", "K7Ret", 40}, {"FILIAL", "Filial", 40}});
  esq->addWidget(DBGridUsuarios, 1);
  DBNavigatorUsuarios = Navegador(this, Usuarios->Source(), QStringLiteral("DBNavigatorUsuarios"));
  DBNavigatorUsuarios->OnClick = [this](TObject* s, TNavigateBtn b) { DBNavigatorUsuariosClick(s, b); };
  esq->addWidget(DBNavigatorUsuarios);
  BitBtn1 = Botao(this, QStringLiteral("BitBtn1"), QStringLiteral("Criar Cópia"), [this] { BitBtn1Click(this); });
  esq->addWidget(BitBtn1);
  h->addLayout(esq);

  auto* dir = new QVBoxLayout;
  LayoutCampos campos(this);
  Usuarios->Campos(campos, {{"SIGLA", "Sigla:", T::Maiusculas, {}, 8, "EditUsuSigla"}, {"APELIDO", "Apelido:"},
                            {"NOME", "Nome Completo:"}, {"FUNCAO", "Função:"}, {"DATNAS", "Data Nasc.:", T::Data},
                            {"VENDEDORES", "Ac. Vendedores:", T::Maiusculas}, {"EMPRESA", "Acesso Empr. Nr:", T::Numero},
                            {"FILIAL", "Acesso Filial Nr:", T::Numero}});
  EditUsuSigla = findChild<QWidget*>(QStringLiteral("EditUsuSigla"));
  EditSenha = new TEdit(this);
  EditSenha->Name = QStringLiteral("EditSenha");
  EditSenha->SetCharCase(ecUpperCase);
  EditSenha->SetMaxLength(6);
  EditSenha->SetPasswordChar(QLatin1Char('*'));
  LayoutCampos::Largura(EditSenha, 8);
  campos.Linha(QStringLiteral("Senha:"), EditSenha);
  // Written by the code, not by a control: the password and the right the
  // point-of-sale box clears.
  Usuarios->Escreve({"SENHA", "ACECANCVEN"});
  EditSenha->OnChange = [this](TObject* s) { EditSenhaChange(s); };
  dir->addLayout(campos.Layout());

  CheckBoxAcessoK7 = Usuarios->Controle({"ACESSOK7", "Acesso ao Módulo de Frente de Caixa", T::Check, {}, 0, "CheckBoxAcessoK7"});
  CheckBoxAcessoK7Ret = Usuarios->Controle({"ACESSOK7RET", "Acesso ao Módulo de Retaguarda", T::Check, {}, 0, "CheckBoxAcessoK7Ret"});
  // Only the user's click clears rights; the box following the row does not.
  QObject::connect(qobject_cast<QCheckBox*>(CheckBoxAcessoK7),
                   &QCheckBox::clicked, [this] { CheckBoxAcessoK7Click(this); });
  QObject::connect(qobject_cast<QCheckBox*>(CheckBoxAcessoK7Ret),
                   &QCheckBox::clicked, [this] { CheckBoxAcessoK7RetClick(this); });
  PageControlAcesso = new TPageControl(this);
  PageControlAcesso->Name = QStringLiteral("PageControlAcesso");
  TabSheetAcessoK7 = NovaPagina(this, PageControlAcesso, QStringLiteral("Frente de Caixa"), QStringLiteral("TabSheetAcessoK7"));
  TabSheetAcessoK7Ret = NovaPagina(this, PageControlAcesso, QStringLiteral("Retaguarda"), QStringLiteral("TabSheetAcessoK7Ret"));
  auto direitos = [this](QWidget* onde, const PaginaDireitos& p) {
    LayoutCampos l(this);
    for (const Direito& d : p.direitos) {
      QWidget* c = Usuarios->Controle({d.coluna, d.texto, T::Check, {}, 0,
                                       QStringLiteral("CheckBox%1%2").arg(p.titulo, d.coluna).remove(QLatin1Char(' '))});
      l.Linha(QString(), c);
    }
    // The lists of rights are longer than the window: they scroll.
    auto* area = new QScrollArea(onde);
    auto* corpo = new QWidget;
    auto* v = new QVBoxLayout(corpo);
    v->addLayout(l.Layout());
    v->addStretch();
    area->setWidget(corpo);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    (new QVBoxLayout(onde))->addWidget(area);
  };
  auto* pcK7 = new TPageControl(this);
  pcK7->Name = QStringLiteral("PageControlAcessoFC");
  for (const PaginaDireitos& p : kDireitosK7) direitos(NovaPagina(this, pcK7, p.titulo), p);
  (new QVBoxLayout(TabSheetAcessoK7))->addWidget(pcK7);
  direitos(TabSheetAcessoK7Ret, kDireitosRet);
  direitos(NovaPagina(this, PageControlAcesso, kDireitosComp.titulo), kDireitosComp);
  dir->addWidget(CheckBoxAcessoK7);
  dir->addWidget(CheckBoxAcessoK7Ret);
  dir->addWidget(PageControlAcesso, 1);
  h->addLayout(dir, 1);
  IBDataSetUsuarios->AfterScroll = [this](TDataSet* d) { IBDataSetUsuariosAfterScroll(d); };
  IBDataSetUsuarios->AfterCancel = [this](TDataSet*) { LimpaSenha(); };
  Usuarios->AposGravar = [this](TDataSet* d) {
    LimpaSenha();
    senhaGravada_ = d->FieldByName(QStringLiteral("SENHA"))->AsString();
  };
  // A new user stays locked until the supervisor types its password.
  IBDataSetUsuarios->OnNewRecord = [](TDataSet* d) {
    d->FieldByName(QStringLiteral("SENHA"))->SetAsString(SenhaContaBloqueada());
  };
}

void TFormConfigSistema::montaEstacoes() {
  auto* h = new QHBoxLayout(TabSheetEstacoes);
  auto* esq = new QVBoxLayout;
  DBGridEstacoes = Grade(this, Estacoes->Source(), QStringLiteral("DBGridEstacoes"),
                         {{"FILIAL", "Filial", 40}, {"CODIGO", "Estação", 50}, {"NOME", "Nome", 140}});
  esq->addWidget(DBGridEstacoes, 1);
  DBNavigatorEstacoes = Navegador(this, Estacoes->Source(), QStringLiteral("DBNavigatorEstacoes"));
  DBNavigatorEstacoes->OnClick = [this](TObject* s, TNavigateBtn b) { DBNavigatorEstacoesClick(s, b); };
  esq->addWidget(DBNavigatorEstacoes);
  h->addLayout(esq);
  PageControlEst = new TPageControl(this);
  PageControlEst->Name = QStringLiteral("PageControlEst");
  h->addWidget(PageControlEst, 1);
  MontaPaginas(this, *Estacoes, PageControlEst, PaginasEstacao());
  // Hidden on the fiscal page; written so that a new row keeps its default.
  Estacoes->Escreve({"BLOCO_X", "MODTEF"});
  EditEstFilial = findChild<QWidget*>(QStringLiteral("EditEstFilial"));
  IBDataSetEstacoes->OnNewRecord = [this](TDataSet* d) { IBDataSetEstacoesNewRecord(d); };
}

void TFormConfigSistema::montaParametros() {
  IBDataSetParametros = new TIBDataSet(this);
  IBDataSetParametros->Name = QStringLiteral("IBDataSetParametros");
  if (DataModule1) IBDataSetParametros->SetDatabase(DataModule1->IBDatabase1);
  IBDataSetParametros->SetTransaction(IBTransaction1);
  IBDataSetParametros->SelectSQL()->Add(QStringLiteral("select * from PARAMETROS order by CHAVE"));
  IBDataSetParametros->ModifySQL()->Add(QStringLiteral(
      "update PARAMETROS set CHAVE = :CHAVE, ULTALT = :ULTALT, DIGALT = :DIGALT, CONTEUDO = :CONTEUDO, OBS = :OBS "
      "where CHAVE = :OLD_CHAVE"));
  IBDataSetParametros->RefreshSQL()->Add(QStringLiteral("select * from PARAMETROS where CHAVE = :CHAVE"));
  IBDataSetParametros->SetFiltered(true);
  IBDataSetParametros->OnFilterRecord = [this](TDataSet* d, bool& a) { IBDataSetParametrosFilterRecord(d, a); };
  IBDataSetParametros->BeforeInsert = [](TDataSet*) { Abort(); };
  IBDataSetParametros->AfterEdit = [this](TDataSet* d) { IBDataSetParametrosAfterEdit(d); };
  IBDataSetParametros->BeforePost = [this](TDataSet* d) { IBDataSetParametrosBeforePost(d); };
  IBDataSetParametros->AfterPost = [this](TDataSet*) { IBTransaction1->CommitRetaining(); };
  DataSourceParametros = new TDataSource(this);
  DataSourceParametros->Name = QStringLiteral("DataSourceParametros");
  DataSourceParametros->SetDataSet(IBDataSetParametros);

  auto* v = new QVBoxLayout(TabSheet27);
  LayoutCampos filtro(this);
  EditChaveParam = new TEdit(this);
  EditChaveParam->Name = QStringLiteral("EditChaveParam");
  EditChaveParam->SetCharCase(ecUpperCase);
  EditChaveParam->OnChange = [this](TObject* s) { EditChaveParamChange(s); };
  filtro.Linha(QStringLiteral("Filtro Chave:"), EditChaveParam);
  v->addLayout(filtro.Layout());
  DBGridParametros = Grade(this, DataSourceParametros, QStringLiteral("DBGridParametros"),
                           {{"CHAVE", "Chave", 250}, {"CONTEUDO", "Conteúdo", 300}});
  DBGridParametros->SetReadOnly(false);
  DBGridParametros->SetOptions(TDBGridOptions{dgEditing, dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs});
  DBGridParametros->Columns()->Items(0)->ReadOnly = true;
  v->addWidget(DBGridParametros, 1);
  LayoutCampos campos(this);
  auto somenteLeitura = [this](const char* nome, const char* campo, int largura) {
    auto* e = new TDBEdit(this);
    e->Name = nome;
    e->SetDataSource(DataSourceParametros);
    e->SetDataField(campo);
    e->SetReadOnly(true);
    LayoutCampos::Largura(e, largura);
    return e;
  };
  campos.Linha(QStringLiteral("Observações:"), somenteLeitura("DBEditParObs", "OBS", 50))
      .Linha(QStringLiteral("Alterado por:"), {somenteLeitura("DBEditParDigalt", "DIGALT", 8)})
      .Linha(QStringLiteral("em:"), somenteLeitura("DBEditParUltalt", "ULTALT", 10));
  v->addLayout(campos.Layout());
  DBNavigatorParametros = Navegador(this, DataSourceParametros, QStringLiteral("DBNavigatorParametros"));
  DBNavigatorParametros->SetVisibleButtons(TButtonSet{nbPost, nbCancel, nbRefresh});
  v->addWidget(DBNavigatorParametros);
}

// ---- Fiscal pages, certificate and Pix picture of the branch ----

void TFormConfigSistema::montaFiscal(QWidget* fiscal) {
  auto* v = new QVBoxLayout(fiscal);
  auto* nota = new TLabel(this);
  nota->SetText(QStringLiteral("ATENÇÃO: As informações abaixo somente devem ser alteradas sob estrita \n"
                               "supervisão do suporte técnico do sistema!"));
  v->addWidget(nota);
  PageControlFiscal = new TPageControl(this);
  PageControlFiscal->Name = QStringLiteral("PageControlFiscal");
  v->addWidget(PageControlFiscal, 1);
  auto combo = [this](const char* nome, QStringList itens) {
    auto* c = new TComboBox(this);
    c->Name = nome;
    c->SetStyle(csDropDownList);
    for (const QString& i : itens) c->Items()->Add(i);
    return c;
  };
  auto numero = [this](const char* nome, int digitos) {
    auto* e = new TEdit(this);
    e->Name = nome;
    e->SetMaxLength(digitos);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), e));
    LayoutCampos::Largura(e, digitos + 2);
    return e;
  };
  ComboSimplesNacional = combo("ComboSimplesNacional", {"Sim", "Não"});
  EditNrDav = numero("EditNrDav", 9);
  ComboAmbienteNf = combo("ComboAmbienteNf", {"Não Configurado", "Homologação", "Produção"});
  ComboIntegracaoNf = combo("ComboIntegracaoNf", {"0 - Não Configurado", "1 - Zorvek Webservice", "2 - UniNFe Local"});
  EditSerieNfHom = numero("EditSerieNfHom", 3);
  EditNrUltNfHom = numero("EditNrUltNfHom", 9);
  EditSerieNf = numero("EditSerieNf", 3);
  EditNrUltNf = numero("EditNrUltNf", 9);
  struct Linha { QString rotulo; QWidget* controle; };
  const std::vector<std::pair<QString, std::vector<Linha>>> paginas{
      {"Parâmetros Básicos", {{"Empresa no Simples Nacional:", ComboSimplesNacional}}},
      {"Cupom Fiscal", {{"Nr Último DAV:", EditNrDav}}},
      {"NFe Parâmetros", {{"Ambiente da NFe:", ComboAmbienteNf}, {"Forma de Integração Nfe:", ComboIntegracaoNf}}},
      {"NFe Homologação", {{"Série da NFe - Homlogação:", EditSerieNfHom}, {"Nr Última NFe - Homlogação:", EditNrUltNfHom}}},
      {"NFe Produção", {{"Série da NFe:", EditSerieNf}, {"Nr Última NFe:", EditNrUltNf}}}};
  for (int i = 0; i < 5; ++i) {
    TTabSheet* t = NovaPagina(this, PageControlFiscal, paginas[i].first);
    LayoutCampos l(this);
    std::vector<QWidget*> controles;
    for (const Linha& x : paginas[i].second) {
      l.Linha(x.rotulo, x.controle);
      controles.push_back(x.controle);
    }
    fiscais_.push_back(controles);
    BitBtnEditarFiscal[i] = Botao(this, QStringLiteral("BitBtnEditarFiscal%1").arg(i + 1), QStringLiteral("Editar Dados"),
                                  [this, i] { BitBtnEditarFiscalClick(i + 1); });
    BitBtnConfirmarFiscal[i] = Botao(this, QStringLiteral("BitBtnConfirmarFiscal%1").arg(i + 1),
                                     QStringLiteral("Confirmar Edição"), [this, i] { BitBtnConfirmarFiscalClick(i + 1); });
    l.Linha(QString(), {BitBtnEditarFiscal[i], BitBtnConfirmarFiscal[i]});
    PoeLayout(t, l);
  }

  // Certificate.
  TTabSheet* cert = NovaPagina(this, PageControl3, QStringLiteral("Certificado"));
  EditCertNomArq = new TEdit(this);
  EditCertNomArq->Name = QStringLiteral("EditCertNomArq");
  EditCertNomArq->SetReadOnly(true);
  EditCertDatVal = new TJvDateEdit(this);
  EditCertDatVal->Name = QStringLiteral("EditCertDatVal");
  EditCertSenha = new TEdit(this);
  EditCertSenha->Name = QStringLiteral("EditCertSenha");
  EditCertSenha->SetPasswordChar(QLatin1Char('*'));
  CheckBoxMostraSenha = new TCheckBox(this);
  CheckBoxMostraSenha->Name = QStringLiteral("CheckBoxMostraSenha");
  CheckBoxMostraSenha->SetText(QStringLiteral("Mostrar"));
  // The certificate's password is shown only to a supervisor's signature.
  CheckBoxMostraSenha->OnClick = [this](TObject*) {
    if (CheckBoxMostraSenha->Checked() &&
        !AutorizacaoSupervisor(QStringLiteral("Mostra a senha do certificado da filial ") +
                               QString::number(codigoFilial()))) {
      CheckBoxMostraSenha->SetChecked(false);
    }
    EditCertSenha->SetPasswordChar(CheckBoxMostraSenha->Checked() ? QChar() : QLatin1Char('*'));
  };
  BitBtnEditarDadosCertificado = Botao(this, "BitBtnEditarDadosCertificado", "Editar Dados", [this] { BitBtnEditarDadosCertificadoClick(this); });
  BitBtnConfirmarDadosCertificado = Botao(this, "BitBtnConfirmarDadosCertificado", "Confirmar Edição", [this] { BitBtnConfirmarDadosCertificadoClick(this); });
  BitBtnSelecionaArquivoCertificado = Botao(this, "BitBtnSelecionaArquivoCertificado", "Selecionar Arquivo", [this] { BitBtnSelecionaArquivoCertificadoClick(this); });
  BitBtnBaixaArquivoCertificado = Botao(this, "BitBtnBaixaArquivoCertificado", "Baixar Arquivo", [this] { BitBtnBaixaArquivoCertificadoClick(this); });
  BitBtnEliminaCertificado = Botao(this, "BitBtnEliminaCertificado", "Eliminar Certificado", [this] { BitBtnEliminaCertificadoClick(this); });
  LayoutCampos lc(this);
  lc.Linha(QStringLiteral("Nome do Arquivo:"), EditCertNomArq)
      .Linha(QString(), {BitBtnSelecionaArquivoCertificado, BitBtnBaixaArquivoCertificado, BitBtnEliminaCertificado})
      .Linha(QStringLiteral("Data de Validade:"), EditCertDatVal)
      .Linha(QStringLiteral("Senha:"), {EditCertSenha, CheckBoxMostraSenha})
      .Linha(QString(), {BitBtnEditarDadosCertificado, BitBtnConfirmarDadosCertificado});
  PoeLayout(cert, lc);

  // Pix QR code.
  TTabSheet* pix = NovaPagina(this, PageControl3, QStringLiteral("QR Code Pix"));
  EditQrCodePixNomArq = new TEdit(this);
  EditQrCodePixNomArq->Name = QStringLiteral("EditQrCodePixNomArq");
  EditQrCodePixNomArq->SetReadOnly(true);
  Image1 = new TImage(this);
  Image1->Name = QStringLiteral("Image1");
  Image1->SetStretch(true);
  Image1->SetProportional(true);
  Image1->SetCenter(true);
  Image1->setFixedSize(200, 200);
  BitBtnSelecionaArquivoQrCodePix = Botao(this, "BitBtnSelecionaArquivoQrCodePix", "Selecionar Arquivo JPG", [this] { BitBtnSelecionaArquivoQrCodePixClick(this); });
  BitBtnBaixaArquivoQrCodePix = Botao(this, "BitBtnBaixaArquivoQrCodePix", "Baixar Arquivo", [this] { BitBtnBaixaArquivoQrCodePixClick(this); });
  BitBtnEliminaQrCodePix = Botao(this, "BitBtnEliminaQrCodePix", "Eliminar QR Code", [this] { BitBtnEliminaQrCodePixClick(this); });
  LayoutCampos lp(this);
  lp.Linha(QStringLiteral("Nome do Arquivo:"), EditQrCodePixNomArq)
      .Linha(QString(), {BitBtnSelecionaArquivoQrCodePix, BitBtnBaixaArquivoQrCodePix, BitBtnEliminaQrCodePix})
      .Linha(QString(), Image1);
  PoeLayout(pix, lp);

  OpenDialog1 = new TOpenDialog(this);
  OpenDialog1->Title = QStringLiteral("Selecione o Certificado A1");
  OpenDialog1->Filter = QStringLiteral("Arquivos PFX|*.pfx|Todos|*.*");
  OpenDialog2 = new TOpenDialog(this);
  OpenDialog2->Title = QStringLiteral("Selecione o QR Code Pix");
  OpenDialog2->Filter = QStringLiteral("Arquivos JPG|*.jpg|Todos|*.*");
  SaveDialog1 = new TSaveDialog(this);
}

// ---- Handlers ----

void TFormConfigSistema::FormCreate(TObject* Sender) {
  FormBaseCreate(Sender);
  EditQtdeEtiq->SetText(QStringLiteral("1"));
  for (TPageControl* pc : findChildren<TPageControl*>()) pc->SetActivePageIndex(0);
  ParEmp->Abre();
}

void TFormConfigSistema::FormKeyDown(TObject*, WORD& Key, TShiftState) {
  if (Key == VK_ESCAPE && Mensagem(QStringLiteral("Deseja fechar a janela?"), 36) == 6) Close();
}

void TFormConfigSistema::FormClose(TObject*, TCloseAction& Action) {
  if (DataModule1 && DataModule1->IBQueryParametros->Active()) {
    DataModule1->IBQueryParametros->Close();
    DataModule1->IBQueryParametros->Open();
  }
  Action = caFree;
}

void TFormConfigSistema::IBDataSetParEmpAfterScroll(TDataSet* DataSet) {
  if (DataSet->IsEmpty()) return;
  if (DataSet->FieldByName(QStringLiteral("ATUAL_TROCO_CAIXA"))->AsString() != QStringLiteral("N")) {
    DataSet->Edit();
    DataSet->FieldByName(QStringLiteral("ATUAL_TROCO_CAIXA"))->SetAsString(QStringLiteral("S"));
    DataSet->Post();
  }
}

// The stored password is never shown: the edit starts empty on every row
// and only what is typed into it is written.
void TFormConfigSistema::LimpaSenha() {
  const QSignalBlocker bloqueio(EditSenha);
  EditSenha->Clear();
}

void TFormConfigSistema::IBDataSetUsuariosAfterScroll(TDataSet* DataSet) {
  LimpaSenha();
  senhaGravada_ = DataSet->FieldByName(QStringLiteral("SENHA"))->AsString();
  TabSheetAcessoK7->setEnabled(DataSet->FieldByName(QStringLiteral("ACESSOK7"))->AsString() == QStringLiteral("S"));
  TabSheetAcessoK7Ret->setEnabled(DataSet->FieldByName(QStringLiteral("ACESSOK7RET"))->AsString() == QStringLiteral("S"));
}

void TFormConfigSistema::EditSenhaChange(TObject*) {
  if (!IBDataSetUsuarios->Active() || EditSenha->signalsBlocked()) return;
  if (IBDataSetUsuarios->State() == TDataSetState::dsBrowse) IBDataSetUsuarios->Edit();
  // An emptied edit gives nothing: the row keeps what it had (a new row, its
  // lock), never a blank password anyone could claim at the login.
  QString senha = EditSenha->Text();
  if (Trim(senha).isEmpty())
    senha = IBDataSetUsuarios->State() == TDataSetState::dsInsert ? SenhaContaBloqueada() : senhaGravada_;
  IBDataSetUsuarios->FieldByName(QStringLiteral("SENHA"))->SetAsString(senha);
}

namespace {
void ApagaDireitos(TDataSet* ds, std::initializer_list<const char*> colunas) {
  if (ds->State() == TDataSetState::dsBrowse) ds->Edit();
  for (const char* c : colunas) ds->FieldByName(c)->SetAsString(QStringLiteral("N"));
}
}  // namespace

void TFormConfigSistema::CheckBoxAcessoK7Click(TObject*) {
  if (!IBDataSetUsuarios->Active()) return;
  const bool marcado = qobject_cast<QCheckBox*>(CheckBoxAcessoK7)->isChecked();
  TabSheetAcessoK7->setEnabled(marcado);
  if (!marcado) ApagaDireitos(IBDataSetUsuarios, {"ACESAICXANT", "ACECANCVEN"});
}

void TFormConfigSistema::CheckBoxAcessoK7RetClick(TObject*) {
  if (!IBDataSetUsuarios->Active()) return;
  const bool marcado = qobject_cast<QCheckBox*>(CheckBoxAcessoK7Ret)->isChecked();
  TabSheetAcessoK7Ret->setEnabled(marcado);
  if (!marcado) ApagaDireitos(IBDataSetUsuarios, {"ACECONFSIS"});
}

void TFormConfigSistema::DBNavigatorFiliaisClick(TObject*, TNavigateBtn Button) {
  if (Button != nbInsert) return;
  PageControl3->SetActivePageIndex(0);
  if (EditFilCodigo) EditFilCodigo->setFocus();
}

void TFormConfigSistema::DBNavigatorUsuariosClick(TObject*, TNavigateBtn) {
  if (IBDataSetUsuarios->Active() && EditUsuSigla) EditUsuSigla->setFocus();
}

void TFormConfigSistema::DBNavigatorEstacoesClick(TObject*, TNavigateBtn) {
  PageControlEst->SetActivePageIndex(0);
  if (EditEstFilial) EditEstFilial->setFocus();
}

void TFormConfigSistema::IBDataSetEstacoesNewRecord(TDataSet* DataSet) {
  for (const char* c : {"BLOCO_X", "EMITE_NF", "PER_VENDAS", "PER_RECEB"}) DataSet->FieldByName(c)->SetAsString(QStringLiteral("N"));
  DataSet->FieldByName(QStringLiteral("MOSTRA_STATUS_CLIENTE"))->SetAsString(QStringLiteral("S"));
}

void TFormConfigSistema::IBDataSetParametrosAfterEdit(TDataSet* DataSet) {
  DataSet->FieldByName(QStringLiteral("ULTALT"))->SetAsDate(StrToDate(FormBib->DataSistema));
  DataSet->FieldByName(QStringLiteral("DIGALT"))->SetAsString(FormBib->Sigla);
}

namespace {
// A parameter naming a folder or file ("PATH DO FIREBIRD"). Windows-style
// values resolve whatever their case (the path mapping finds the spelling on
// disk), but a local path such as "/opt/firebird" would not: these keep the
// case they were typed in.
bool ParametroDeCaminho(const QString& chave) {
  const QString c = chave.trimmed();
  return c.startsWith(QStringLiteral("PATH")) || c.contains(QStringLiteral("CAMINHO")) ||
         c.contains(QStringLiteral("PASTA")) || c.contains(QStringLiteral("ARQUIVO"));
}
}  // namespace

void TFormConfigSistema::IBDataSetParametrosBeforePost(TDataSet* DataSet) {
  TField* conteudo = DataSet->FieldByName(QStringLiteral("CONTEUDO"));
  if (!ParametroDeCaminho(DataSet->FieldByName(QStringLiteral("CHAVE"))->AsString()))
    conteudo->SetAsString(conteudo->AsString().toUpper());
  const QString operacao = QStringLiteral("Alt. Parâmetro ") + DataSet->FieldByName(QStringLiteral("CHAVE"))->AsString().trimmed() +
                           QStringLiteral(" para ") + conteudo->AsString().trimmed();
  if (!AutorizacaoSupervisor(operacao)) {
    Mensagem(QStringLiteral("Operação Bloqueada!"), 16);
    Abort();
  }
}

void TFormConfigSistema::IBDataSetParametrosFilterRecord(TDataSet* DataSet, bool& Accept) {
  const QString filtro = EditChaveParam->Text().trimmed();
  Accept = filtro.isEmpty() || DataSet->FieldByName(QStringLiteral("CHAVE"))->AsString().contains(filtro);
}

void TFormConfigSistema::EditChaveParamChange(TObject*) {
  if (IBDataSetParametros->Active()) IBDataSetParametros->Refresh();
}

void TFormConfigSistema::BitBtnImprimirEtiquetaClick(TObject*) {
  if (!IBDataSetFiliais->Active() || IBDataSetFiliais->FieldByName(QStringLiteral("CODIGO"))->AsString().isEmpty()) {
    Mensagem(QStringLiteral("Primeiro selecione uma filial!"), 48);
    return;
  }
  auto campo = [this](const char* c) { return IBDataSetFiliais->FieldByName(c)->AsString(); };
  ExecutaBotao(BitBtnImprimirEtiqueta, [&] {
    for (int i = 1; i <= StrToInt(EditQtdeEtiq->Text()); ++i) {
      ServicoEtiquetas().ImprimeEtiquetaEndereco(campo("NOMFAN"), campo("ENDER"), campo("BAIRRO"), QString(), campo("CEP"),
                                                campo("CIDADE"), campo("ESTADO"), QString());
      QThread::msleep(200);
    }
  });
}

void TFormConfigSistema::BitBtn1Click(TObject*) {
  // The copy takes every column of the stored row, whatever the table holds.
  QStringList colunas;
  for (int i = 0; i < IBDataSetUsuarios->FieldCount(); ++i) colunas << IBDataSetUsuarios->Fields(i)->FieldName();
  // The copy starts locked: it logs in once the supervisor types its password.
  colunas.removeAll(QStringLiteral("SIGLA"));
  colunas.removeAll(QStringLiteral("SENHA"));
  IBSQL1->Close();
  IBSQL1->SQL()->Clear();
  IBSQL1->SQL()->Add(QStringLiteral("insert into usuarios (SIGLA, SENHA, %1) select '.COPIA', :senha, %1 from usuarios where sigla = :sigla")
                         .arg(colunas.join(QStringLiteral(", "))));
  IBSQL1->ParamByName(QStringLiteral("senha"))->SetAsString(SenhaContaBloqueada());
  IBSQL1->ParamByName(QStringLiteral("sigla"))->SetAsString(IBDataSetUsuarios->FieldByName(QStringLiteral("SIGLA"))->AsString());
  IBSQL1->ExecQuery();
  IBTransaction1->CommitRetaining();
  Mensagem(QStringLiteral("Criado usuário idêntico, com a sigla '.COPIA'!"), 64);
  IBDataSetUsuarios->Close();
  IBDataSetUsuarios->Open();
}

// ---- Fiscal data of the branch ----

int TFormConfigSistema::codigoFilial() const {
  if (!IBDataSetFiliais->Active() || IBDataSetFiliais->IsEmpty()) return 0;
  return IBDataSetFiliais->FieldByName(QStringLiteral("CODIGO"))->AsInteger();
}

void TFormConfigSistema::editavel(QWidget* controle, bool sim) {
  if (auto* e = qobject_cast<QLineEdit*>(controle)) e->setReadOnly(!sim);
  else controle->setEnabled(sim);
  controle->setStyleSheet(sim ? QStringLiteral("background: white;") : QString());
}

// Back on the branch that was edited, its pages read again.
void TFormConfigSistema::reabreFiliais(int codigo) {
  IBDataSetFiliais->Close();
  IBDataSetFiliais->Open();
  if (codigo > 0) IBDataSetFiliais->Locate(QStringLiteral("CODIGO"), codigo);
}

void TFormConfigSistema::IBDataSetFiliaisAfterScroll(TDataSet*) {
  for (auto& pagina : fiscais_)
    for (QWidget* c : pagina) editavel(c, false);
  editavel(EditCertDatVal, false);
  editavel(EditCertSenha, false);
  // Another branch's password is hidden again.
  CheckBoxMostraSenha->SetChecked(false);
  EditCertSenha->SetPasswordChar(QLatin1Char('*'));
  for (int i = 0; i < 5; ++i) {
    BitBtnEditarFiscal[i]->SetEnabled(true);
    BitBtnConfirmarFiscal[i]->SetEnabled(false);
  }
  BitBtnEditarDadosCertificado->SetEnabled(true);
  BitBtnConfirmarDadosCertificado->SetEnabled(false);
  const int n = codigoFilial();
  if (n <= 0) return;
  IBQuery2->Close();
  IBQuery2->SQL()->Clear();
  IBQuery2->SQL()->Add(QStringLiteral(
      "select serie_nf, nr_ult_nf, nrdav, serie_nf_homol, nr_ult_nf_homol, simples_nacional, ambiente_nfe, "
      "integracao_nfe, nomarq_cert, datval_cert, senha_cert, nomarq_qrcodepix from filiais where codigo = :codigo"));
  IBQuery2->ParamByName(QStringLiteral("codigo"))->SetAsInteger(n);
  IBQuery2->Open();
  auto texto = [this](const char* c) { return IBQuery2->FieldByName(c)->AsString(); };
  auto seleciona = [](TComboBox* combo, const QString& valor, const QString& letras) {
    combo->SetItemIndex(valor.isEmpty() ? -1 : letras.indexOf(valor.left(1)));
  };
  seleciona(ComboSimplesNacional, texto("SIMPLES_NACIONAL"), QStringLiteral("SN"));
  seleciona(ComboAmbienteNf, texto("AMBIENTE_NFE"), QStringLiteral("NHP"));
  seleciona(ComboIntegracaoNf, texto("INTEGRACAO_NFE"), QStringLiteral("012"));
  EditNrDav->SetText(texto("NRDAV"));
  EditSerieNfHom->SetText(texto("SERIE_NF_HOMOL"));
  EditNrUltNfHom->SetText(texto("NR_ULT_NF_HOMOL"));
  EditSerieNf->SetText(texto("SERIE_NF"));
  EditNrUltNf->SetText(texto("NR_ULT_NF"));
  EditCertNomArq->SetText(texto("NOMARQ_CERT"));
  const QDate validade = IBQuery2->FieldByName(QStringLiteral("DATVAL_CERT"))->AsDateTime().date();
  EditCertDatVal->SetDate(validade);
  EditCertSenha->SetText(texto("SENHA_CERT"));
  EditQrCodePixNomArq->SetText(texto("NOMARQ_QRCODEPIX"));
  IBQuery2->Close();
  MostraQrCodePix();
}

void TFormConfigSistema::BitBtnEditarFiscalClick(int pagina) {
  for (QWidget* c : fiscais_[pagina - 1]) editavel(c, true);
  BitBtnEditarFiscal[pagina - 1]->SetEnabled(false);
  BitBtnConfirmarFiscal[pagina - 1]->SetEnabled(true);
}

namespace {
QString Letra(TComboBox* c) { return c->Text().left(1); }
qlonglong Inteiro(TEdit* e) { return e->Text().trimmed().toLongLong(); }  // digits only; empty is 0
// The masked date edit with nothing typed ("  /  /  ").
bool DataEmBranco(const QString& texto) {
  return std::none_of(texto.begin(), texto.end(), [](QChar c) { return c.isDigit(); });
}
}  // namespace

void TFormConfigSistema::BitBtnConfirmarFiscalClick(int pagina) {
  const int n = codigoFilial();
  if (n <= 0) return;
  static const char* const kComandos[] = {
      "update filiais set simples_nacional = :a where codigo = :codigo",
      "update filiais set nrdav = :a where codigo = :codigo",
      "update filiais set ambiente_nfe = :a, integracao_nfe = :b where codigo = :codigo",
      "update filiais set serie_nf_homol = :a, nr_ult_nf_homol = :b where codigo = :codigo",
      "update filiais set serie_nf = :a, nr_ult_nf = :b where codigo = :codigo"};
  IBSQL1->Close();
  IBSQL1->SQL()->Clear();
  IBSQL1->SQL()->Add(kComandos[pagina - 1]);
  switch (pagina) {
    case 1: IBSQL1->ParamByName("a")->SetAsString(Letra(ComboSimplesNacional)); break;
    case 2: IBSQL1->ParamByName("a")->SetValue(Inteiro(EditNrDav)); break;
    case 3:
      IBSQL1->ParamByName("a")->SetAsString(Letra(ComboAmbienteNf));
      IBSQL1->ParamByName("b")->SetAsString(Letra(ComboIntegracaoNf));
      break;
    case 4:
      IBSQL1->ParamByName("a")->SetValue(Inteiro(EditSerieNfHom));
      IBSQL1->ParamByName("b")->SetValue(Inteiro(EditNrUltNfHom));
      break;
    case 5:
      IBSQL1->ParamByName("a")->SetValue(Inteiro(EditSerieNf));
      IBSQL1->ParamByName("b")->SetValue(Inteiro(EditNrUltNf));
      break;
  }
  IBSQL1->ParamByName("codigo")->SetAsInteger(n);
  IBSQL1->ExecQuery();
  IBTransaction1->CommitRetaining();
  Mensagem(QStringLiteral("Dados Alterados!"), 64);
  reabreFiliais(n);
}

void TFormConfigSistema::BitBtnEditarDadosCertificadoClick(TObject*) {
  editavel(EditCertDatVal, true);
  editavel(EditCertSenha, true);
  BitBtnEditarDadosCertificado->SetEnabled(false);
  BitBtnConfirmarDadosCertificado->SetEnabled(true);
}

void TFormConfigSistema::BitBtnConfirmarDadosCertificadoClick(TObject*) {
  const int n = codigoFilial();
  if (n <= 0) return;
  // A blank date clears the stored one; a date that does not exist is refused.
  const QDate validade = EditCertDatVal->Date();
  if (!validade.isValid() && !DataEmBranco(EditCertDatVal->Text())) {
    Mensagem(QStringLiteral("Data de Validade inválida!"), 16);
    EditCertDatVal->SetFocus();
    return;
  }
  IBSQL1->Close();
  IBSQL1->SQL()->Clear();
  IBSQL1->SQL()->Add(QStringLiteral("update filiais set datval_cert = :datval, senha_cert = :senha where codigo = :codigo"));
  IBSQL1->ParamByName("datval")->SetValue(validade.isValid() ? QVariant(validade) : QVariant());
  IBSQL1->ParamByName("senha")->SetAsString(EditCertSenha->Text().trimmed());
  IBSQL1->ParamByName("codigo")->SetAsInteger(n);
  IBSQL1->ExecQuery();
  IBTransaction1->CommitRetaining();
  Mensagem(QStringLiteral("Dados Alterados!"), 64);
  reabreFiliais(n);
}

// Stores a chosen file's name and bytes in the branch's row.
void TFormConfigSistema::gravaArquivo(const QString& colunaNome, const QString& colunaDados, TOpenDialog* dialogo,
                                      const QString& mensagem) {
  const int n = codigoFilial();
  if (n <= 0 || !dialogo->Execute()) return;
  try {
    QFile f(dialogo->FileName);
    if (!f.open(QIODevice::ReadOnly)) throw Exception(QStringLiteral("Não foi possível ler o arquivo ") + dialogo->FileName);
    const QByteArray dados = f.readAll();
    IBTransactionTrab->StartTransaction();
    IBSQLTrab->Close();
    IBSQLTrab->SQL()->Clear();
    IBSQLTrab->SQL()->Add(QStringLiteral("update filiais set %1 = :nome, %2 = :dados where codigo = :codigo").arg(colunaNome, colunaDados));
    IBSQLTrab->ParamByName("nome")->SetAsString(QFileInfo(dialogo->FileName).fileName().trimmed());
    IBSQLTrab->ParamByName("dados")->SetAsBlob(dados);
    IBSQLTrab->ParamByName("codigo")->SetAsInteger(n);
    IBSQLTrab->ExecQuery();
    IBTransactionTrab->Commit();
    Mensagem(mensagem, 64);
  } catch (const Exception& e) {
    if (IBTransactionTrab->InTransaction()) IBTransactionTrab->Rollback();
    Application->ShowException(e);
  }
  reabreFiliais(n);
}

void TFormConfigSistema::eliminaArquivo(const QString& colunaNome, const QString& colunaDados, const QString& pergunta,
                                        const QString& mensagem, const QString& tambem) {
  const int n = codigoFilial();
  if (n <= 0 || Mensagem(pergunta, 36) != 6) return;
  try {
    IBTransactionTrab->StartTransaction();
    IBSQLTrab->Close();
    IBSQLTrab->SQL()->Clear();
    IBSQLTrab->SQL()->Add(QStringLiteral("update filiais set %1 = '', %2 = NULL%3 where codigo = :codigo")
                              .arg(colunaNome, colunaDados, tambem));
    IBSQLTrab->ParamByName("codigo")->SetAsInteger(n);
    IBSQLTrab->ExecQuery();
    IBTransactionTrab->Commit();
    Mensagem(mensagem, 64);
  } catch (const Exception& e) {
    if (IBTransactionTrab->InTransaction()) IBTransactionTrab->Rollback();
    Application->ShowException(e);
  }
  reabreFiliais(n);
}

// Saves the branch's stored file where the user chooses; the proposed name
// is the work folder's, but the bytes go straight to the chosen file.
void TFormConfigSistema::baixaArquivo(const QString& colunaNome, const QString& colunaDados) {
  const int n = codigoFilial();
  if (n <= 0) return;
  try {
    IBQuery2->Close();
    IBQuery2->SQL()->Clear();
    IBQuery2->SQL()->Add(QStringLiteral("select %1, %2 from filiais where codigo = :codigo").arg(colunaNome, colunaDados));
    IBQuery2->ParamByName(QStringLiteral("codigo"))->SetAsInteger(n);
    IBQuery2->Open();
    const QString nome = IBQuery2->FieldByName(colunaNome)->AsString().trimmed();
    const QByteArray dados = IBQuery2->FieldByName(colunaDados)->AsBytes();
    IBQuery2->Close();
    // Only the stored name's last part: a stored path never leads elsewhere.
    SaveDialog1->FileName = QStringLiteral("c:\\zorvek\\") + os::LastComponent(nome);
    if (!SaveDialog1->Execute()) return;
    const QString destino = os::LocalPath(SaveDialog1->FileName);
    QFile f(destino);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(dados) != dados.size() || !f.flush())
      throw Exception(QStringLiteral("Não foi possível gravar ") + SaveDialog1->FileName);
    f.close();
    Mensagem(QStringLiteral("Arquivo salvo em ") + SaveDialog1->FileName, 64);
  } catch (const Exception& e) {
    ShowMessage(QStringLiteral("Erro: ") + e.Message);
  }
}

void TFormConfigSistema::BitBtnSelecionaArquivoCertificadoClick(TObject*) {
  gravaArquivo(QStringLiteral("nomarq_cert"), QStringLiteral("dados_cert"), OpenDialog1, QStringLiteral("Certificado Atualizado!"));
}
void TFormConfigSistema::BitBtnBaixaArquivoCertificadoClick(TObject*) {
  baixaArquivo(QStringLiteral("nomarq_cert"), QStringLiteral("dados_cert"));
}
void TFormConfigSistema::BitBtnEliminaCertificadoClick(TObject*) {
  // Its password goes with it.
  eliminaArquivo(QStringLiteral("nomarq_cert"), QStringLiteral("dados_cert"), QStringLiteral("Confirma eliminação do Certificado?"),
                 QStringLiteral("Certificado Eliminado!"), QStringLiteral(", senha_cert = NULL"));
}
void TFormConfigSistema::BitBtnSelecionaArquivoQrCodePixClick(TObject*) {
  gravaArquivo(QStringLiteral("nomarq_qrcodepix"), QStringLiteral("dados_qrcodepix"), OpenDialog2,
               QStringLiteral("QR Code Pix Atualizado!"));
}
void TFormConfigSistema::BitBtnBaixaArquivoQrCodePixClick(TObject*) {
  baixaArquivo(QStringLiteral("nomarq_qrcodepix"), QStringLiteral("dados_qrcodepix"));
}
void TFormConfigSistema::BitBtnEliminaQrCodePixClick(TObject*) {
  eliminaArquivo(QStringLiteral("nomarq_qrcodepix"), QStringLiteral("dados_qrcodepix"),
                 QStringLiteral("Confirma eliminação do QR Code Pix?"), QStringLiteral("QR Code Pix Eliminado!"));
}

// The picture is read from the row's bytes; no work copy is left behind.
void TFormConfigSistema::MostraQrCodePix() {
  const int n = codigoFilial();
  Image1->Picture()->Clear();
  if (n <= 0) return;
  try {
    IBQuery2->Close();
    IBQuery2->SQL()->Clear();
    IBQuery2->SQL()->Add(QStringLiteral("SELECT nomarq_qrcodepix, dados_qrcodepix FROM filiais WHERE codigo = :codigo"));
    IBQuery2->ParamByName(QStringLiteral("codigo"))->SetAsInteger(n);
    IBQuery2->Open();
    const QByteArray dados = IBQuery2->FieldByName(QStringLiteral("DADOS_QRCODEPIX"))->AsBytes();
    IBQuery2->Close();
    if (dados.trimmed().isEmpty()) return;
    QImage imagem;
    if (!imagem.loadFromData(dados)) throw Exception(QStringLiteral("Imagem inválida"));
    Image1->Picture()->Assign(imagem);
  } catch (const Exception& e) {
    ShowMessage(QStringLiteral("Erro: ") + e.Message);
  }
}
