/*
 * Describes the configuration form's pages as data and turns them into tabs. The value lists and
 * the Impressao builder feed PaginasEmpresa, PaginasFilial and PaginasEstacao. Each of these
 * returns a fresh vector of pages, and each page's CampoTabela rows give a column, a label, a kind
 * and, for combos, the text/value pairs offered. MontaPaginas walks such a vector: it creates one
 * tab per page, has the table's DadosTabela build bound controls into a LayoutCampos, and places
 * that layout in a scroll area through PoeLayout. The users' rights are static tables returned by
 * reference, so their storage lasts as long as the program.
 */
#include "config/PaginasConfiguracao.h"
#include "frames/LayoutCampos.h"
#include "shell/CriaComponentes.h"
#include "vcl/ComCtrls.h"
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace {

using T = CampoTabela::Tipo;

// Value lists (text shown = value stored).
const ListaValores kSimNao{{"Sim", "S"}, {"Não", "N"}};
// The four-level block choices stored as N, A, P, B. kBloq4c differs only in the text shown for
// "A", so both lists write the same codes.
const ListaValores kBloq4{{"Não Bloquear", "N"}, {"Avisar", "A"}, {"Pedir Senha do Supervisor", "P"}, {"Bloquear Totalmente", "B"}};
const ListaValores kBloq4c{{"Não Bloquear", "N"}, {"Avisar e Confirmar", "A"}, {"Pedir Senha do Supervisor", "P"}, {"Bloquear Totalmente", "B"}};
// The three-level block without the warning step: N, P, B.
const ListaValores kBloq3{{"Não Bloquear", "N"}, {"Pedir Senha do Supervisor", "P"}, {"Bloquear Totalmente", "B"}};
// The same three choices as kBloq3, but "Bloquear Totalmente" is stored as "S" instead of "B". A
// column already holding values of one list cannot be switched to the other without its stored
// codes changing meaning.
const ListaValores kBloq3s{{"Não Bloquear", "N"}, {"Pedir Senha do Supervisor", "P"}, {"Bloquear Totalmente", "S"}};
// The choices for accepting negative stock: S, A, U, N. U is the supervisor-password level, so P
// is not reused here.
const ListaValores kEstNeg{{"Sim", "S"}, {"Sim, mas Avisa", "A"}, {"Sim, com Senha do Supervisor", "U"}, {"Não", "N"}};
// How HTML reports are opened. The codes A to D follow the order shown.
const ListaValores kVisual{{"Abrir o Arquivo pelo Windows Explorer", "A"}, {"Abrir o Arquivo pelo Windows", "B"},
                           {"Abrir o Arquivo pelo Windows Explorer Mais Rápido", "C"}, {"Abrir o Arquivo pelo Internet Explorer", "D"}};
// The print modes shared by every print row of Impressao. The codes mix letters and digits ("2",
// "5", "Q", "Z"), so they are compared as strings, never as numbers.
const ListaValores kImpressao{{"Não Gerar", "N"}, {"Visualizar em HTML", "S"}, {"Imprimir em HTML", "I"},
                              {"Imprimir em Rolo 40 col.", "R"}, {"Imprimir em Formulário 80 col.", "F"},
                              {"Imprimir em Formulário 80 col. 2 Partes", "X"}, {"Imprimir em Rolo 40 col. 2 Cópias", "2"},
                              {"Imprimir em Rolo 40 col. Pedir Qtde de Cópias", "Q"}, {"Imprimir em Rolo 45 col.", "5"},
                              {"Imprimir em HTML 2 Cópias por Folha", "Z"}};
// The document sets for credit sales. The codes are not in alphabetical order of their texts.
const ListaValores kDocsCred{{"Contrato e Carnê", "C"}, {"Romaneio, Contrato e Carnê", "X"}, {"Romaneio e Carnê", "R"}, {"Somente Carnê", "E"}};
// The other sale types offer only the sales slip or nothing.
const ListaValores kDocsDemais{{"Romaneio", "R"}, {"Não Imprimir Nada", "N"}};

// Builds the model list from "Modelo A" up to the letter given. Modelos('E') gives five entries
// (A, B, C, D, E); Modelos('U') gives twenty-one. A and B carry descriptive texts, while C onward
// are named by letter only.
ListaValores Modelos(QChar ultima) {
  ListaValores l{{"Modelo A - Normal", "A"}, {"Modelo B - Compacto", "B"}};
  // The loop steps one code point at a time from 'C'. When ultima is 'B' or lower it does not run,
  // leaving only A and B.
  for (QChar c = QLatin1Char('C'); c <= ultima; c = QChar(c.unicode() + 1))
    l.push_back({QStringLiteral("Modelo ") + c, QString(c)});
  // The list is returned by value, so each call builds a new list that callers may change freely.
  return l;
}
// The station's lists start with the empty value: the company's setting applies.
ListaValores ComVazio(ListaValores l) {
  // The blank pair goes in at index 0 so it is the first choice shown. The parameter is taken by
  // value, so the namespace's constant lists are never altered.
  l.insert(l.begin(), {QString(), QString()});
  return l;
}

// The print preferences, shared by the company and the stations.
std::vector<CampoTabela> Impressao(bool estacao) {
  // The company gets each list as defined; the station gets it with the blank choice first. The
  // argument is moved into ComVazio to spare a second copy.
  auto l = [estacao](ListaValores v) { return estacao ? ComVazio(std::move(v)) : v; };
  // Rows come in pairs: a print mode, then its model list with an empty label so it sits on the
  // same line. The second receipt pair (VE_IMPRECIBO2/TIPO_RECIBO2) always gets the blank choice,
  // for the company too. The customer statement's column name depends on the table: VE_IMPEXTRATO
  // for stations, IMPEXTCLI for the company.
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
  // Only the company's page ends with the vertical adjustment for address labels, a plain number
  // row.
  if (!estacao) c.push_back({"AJUSTE_ETIQUETAY2", "Ajuste Vertical das Etiquetas Endereçamento:", T::Numero});
  return c;
}

// The point-of-sale rights, four pages whose order is the tab order in the users' tab. Each entry
// names a USUARIOS column and its check box text. The strings are literals, so the const char*
// pointers stay valid.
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
// The back-office rights fit one page, shown on the "Retaguarda" tab itself rather than in a page
// control of their own.
const PaginaDireitos kDireitosRet{
    "Principal",
    {{"ACERT_VENDAS", "Menu de Vendas"}, {"ACERELVEN", "Menu de Relatório de Vendas"}, {"ACEGRAVEN", "Menu de Gráficos de Vendas"},
     {"ACERT_ESTOQUE", "Menu de Estoque"}, {"ACERELEST", "Menu de Relatórios de Estoque"}, {"ACEGRAEST", "Menu de Gráficos de Estoque"},
     {"ACERT_EST_BAL", "Menu Gerencial de Balanço de Estoque"}, {"ACERT_EST_AJU", "Ajustes de Estoque"},
     {"ACERT_EST_SAI", "Saídas Avulsas de Estoque"}, {"ACERT_COMPRAS", "Menu de Compras"}, {"ACECONFSIS", "Menu de Administração"},
     {"ACERT_BACKUP", "Backup e Restore"}}};
// ACEFCREL02, ACERT_MERVEN2 and ACEFCREL04 also appear on the point of sale's "Relatórios" page.
// Each place gets its own check box bound to the same column, because the control names built in
// montaUsuarios include the page title.
const PaginaDireitos kDireitosComp{
    "Compartilhados",
    {{"ACEFCREL02", "Mercadorias Vendidas Dia Atual"}, {"ACERT_MERVEN2", "Mercadorias Vendidas Dias Anteriores"},
     {"ACEFCREL04", "Comissões"}, {"ACERT_EST_ENT", "Entradas Avulsas de Estoque"}, {"ACEFC_ALTSEN", "Alteração da Própria Senha"},
     {"ACEFC_ALTDAT", "Alteração da Data do Sistema"}, {"ACESSO_OS", "Ordens de Serviços"}, {"ACESSO_OS_EXCLUSAO", "Exclusão de OS"},
     {"ACESSO_OS_OUTRAS_FILIAIS", "Manutenção de OS de Outras Filiais"}}};

}  // namespace

// Builds the company's fourteen pages in tab order. Two pages start empty and are filled after the
// initializer with rows generated in loops, because their rows repeat with numbered column names.
std::vector<PaginaConfiguracao> PaginasEmpresa() {
  std::vector<PaginaConfiguracao> p{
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
  // Finds a page by its exact title and returns a reference to its rows, so what is pushed through
  // it lands in p. The titles passed must match those in the initializer character for character,
  // accents included.
  auto pagina = [&p](const char* titulo) -> std::vector<CampoTabela>& {
    return std::find_if(p.begin(), p.end(), [&](const PaginaConfiguracao& x) { return x.titulo == titulo; })->campos;
  };
  auto& pontos = pagina("Pontuação de Clientes");
  // Five pairs of rows. For i = 1 they are PONTOS_POR_COMPRA1 (points) and VALOR1_COMPRA (base
  // value), and so on up to i = 5: ten rows in all, before the fixed ones.
  for (int i = 1; i <= 5; ++i) {
    pontos.push_back({QStringLiteral("PONTOS_POR_COMPRA%1").arg(i), QStringLiteral("Pontos Recebidos por Compra %1:").arg(i), T::Numero});
    pontos.push_back({QStringLiteral("VALOR%1_COMPRA").arg(i), QStringLiteral("Valor Base:"), T::Valor});
  }
  // The fixed scoring rows follow the ten generated ones. The last binds COMISSAO_VALECOMPRA a
  // second time, already on "Parâmetros Gerais", and gives that control its own explicit object
  // name so the two controls do not share one.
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
  // Label models 1 to 19, with text and stored value both the number as a string.
  ListaValores modelosEtiqueta;
  for (int i = 1; i <= 19; ++i) modelosEtiqueta.push_back({QString::number(i), QString::number(i)});
  // The fixed label rows come first, then the per-instalment grid.
  etiq.insert(etiq.end(),
              {{"ES_TIPETI", "Modelo de Etiqueta:", T::Combo, modelosEtiqueta},
               {"ORDEM_ETIQUETA_MERCADORIA", "Ordem de Impressão:", T::Combo,
                {{"Por Marca e Descrição da Mercadoria", "0"}, {"Por Marca e Referência da Mercadoria", "1"}, {"Por Código de Barras (Ordem de Cadastro)", "2"}}},
               {"AJUSTE_ETIQUETA", "Ajuste Horizontal das Etiquetas:", T::Numero},
               {"AJUSTE_ETIQUETAY", "Ajuste Vertical das Etiquetas:", T::Numero}});
  // Twelve instalment counts, three rows each (use, minimum value, percentage): 36 rows.
  for (int i = 1; i <= 12; ++i) {
    // Pads to two digits: i = 3 gives "03", so the columns are ETIPAR_USA03, ETIPAR_VAL03 and
    // ETIPAR_PER03.
    const QString n = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    // Only i = 1 takes the singular label "01 Parcela"; the others read "NN Parcelas".
    etiq.push_back({"ETIPAR_USA" + n, i == 1 ? QStringLiteral("01 Parcela") : n + QStringLiteral(" Parcelas"), T::Check});
    etiq.push_back({"ETIPAR_VAL" + n, QStringLiteral("Valor Mínimo:"), T::Valor});
    etiq.push_back({"ETIPAR_PER" + n, QStringLiteral("% Desc./Acrésc."), T::Valor});
  }
  // The cash-discount row and the choice of total price close the page after the grid.
  etiq.push_back({"ETIPAR_PERAV", "% Desconto A Vista:", T::Valor});
  etiq.push_back({"ETIPAR_VISPRA", "Qual Preço Total:", T::Combo, {{"A Vista", "V"}, {"A Prazo", "P"}}});
  return p;
}

// The branch pages, without the fiscal one. The CODIGO row is given the object name EditFilCodigo
// so the form can find it and focus it when a branch is inserted.
std::vector<PaginaConfiguracao> PaginasFilial() {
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

// The station pages. FILIAL carries the object name EditEstFilial so the navigator handler can
// focus it. The print page uses Impressao(true), so every list there starts with the blank choice.
std::vector<PaginaConfiguracao> PaginasEstacao() {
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

// These three hand out references to namespace-scope constants, valid for the program's whole run;
// callers must not keep copies expecting updates.
const std::vector<PaginaDireitos>& DireitosFrenteCaixa() { return kDireitosK7; }
const PaginaDireitos& DireitosRetaguarda() { return kDireitosRet; }
const PaginaDireitos& DireitosCompartilhados() { return kDireitosComp; }

// The page must not have a layout yet: the last line installs one on it.
void PoeLayout(QWidget* pagina, LayoutCampos& campos) {
  auto* area = new QScrollArea(pagina);
  auto* corpo = new QWidget;
  // The body holds the rows, and the stretch after them keeps the rows at the top when the page is
  // taller than they are.
  auto* v = new QVBoxLayout(corpo);
  v->addLayout(campos.Layout());
  v->addStretch();
  // setWidget hands the body to the scroll area. setWidgetResizable lets the body follow the
  // area's width, so rows do not keep a fixed width and scroll sideways.
  area->setWidget(corpo);
  area->setWidgetResizable(true);
  (new QVBoxLayout(pagina))->addWidget(area);
}

// Each page gets an unnamed tab in pc in vector order. Its rows are built by dados, so the
// controls bind to that table's columns, and they are then placed with PoeLayout.
void MontaPaginas(TComponent* dono, DadosTabela& dados, TPageControl* pc, const std::vector<PaginaConfiguracao>& paginas) {
  for (const PaginaConfiguracao& p : paginas) {
    TTabSheet* t = CriaPagina(dono, pc, QString(), p.titulo);
    // A fresh LayoutCampos per page, so each tab's rows start from an empty layout.
    LayoutCampos campos(dono);
    dados.Campos(campos, p.campos);
    PoeLayout(t, campos);
  }
}
