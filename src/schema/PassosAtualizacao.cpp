/*
 * Builds the ordered table of schema upgrade steps and serves the SQL texts of procedures,
 * triggers and views that are compiled into the program as Qt resources. Small factory helpers
 * turn a statement, a carried text name, a file name or a bare action kind into an
 * AcaoAtualizacao. montaPassos lists the steps by version, each with its actions in the order they
 * run. PassosAtualizacao builds that table once and hands the same vector to every caller. The
 * text functions register the resource bundle before touching the ':/schema/sql/' folder, where a
 * name maps to '<name>.sql', and ObjetoDoTextoCarregado strips a version suffix to get the object
 * a text defines.
 */
#include "schema/PassosAtualizacao.h"
#include "rtl/SysUtils.h"
#include <QDir>
#include <QFile>
#include <QRegularExpression>

// The carried texts are compiled into the library as resources; a static
// library needs its resources registered explicitly.
static void registraRecursos() {
  // A function-local static is initialised once, and C++11 makes that initialisation thread-safe,
  // so the bundle is registered on the first call and every later call only passes over the
  // finished static. Q_INIT_RESOURCE cannot be used inside a namespace, which is why this function
  // stands outside the anonymous namespace below.
  static const bool feito = [] {
    // The argument is the base name of the resource collection that holds the sql folder; the
    // macro refers to a function generated for that collection, so a name that matches none fails
    // at link time.
    Q_INIT_RESOURCE(k7_schema_sql);
    // The value is never read; it exists only so the registration can run as the static's
    // initialiser.
    return true;
  }();
  (void)feito;
}

namespace {
using T = TipoAcaoAtualizacao;

// Statements are decoded from UTF-8 because some carry accented text, such as the exception
// message of step 1.7.051; the name-based helpers below use Latin-1, which is enough for the plain
// object and file names they receive.
AcaoAtualizacao sql(const char* texto) { return {T::Sql, QString::fromUtf8(texto)}; }
AcaoAtualizacao cria(const char* nome) { return {T::CriaObjeto, QString::fromLatin1(nome)}; }
AcaoAtualizacao substitui(const char* nome) { return {T::SubstituiObjeto, QString::fromLatin1(nome)}; }
// baixa and importaNcm both carry just the file name, so a download and a later import refer to
// the same file by that name, as 'ncm2.csv' does in steps 1.7.039 to 1.7.041.
AcaoAtualizacao baixa(const char* arquivo) { return {T::BaixaArquivo, QString::fromLatin1(arquivo)}; }
AcaoAtualizacao importaNcm(const char* arquivo) { return {T::ImportaArquivoNcm, QString::fromLatin1(arquivo)}; }
// The notice and the two form actions carry an empty Texto: the action kind alone tells the engine
// what to do.
AcaoAtualizacao aviso() { return {T::AvisoSaidaK7, {}}; }
AcaoAtualizacao formImportaNcm() { return {T::ImportaTabelaNcm, {}}; }
AcaoAtualizacao formImportaIbge() { return {T::ImportaMunicipios, {}}; }

// A parameter seeded with its default value (ULTALT and DIGALT stay NULL).
AcaoAtualizacao parametro(const char* chave, const char* conteudo, const char* obs) {
  // Each value is placed between single quotes exactly as given, with no escaping, so callers pass
  // texts free of quotes; the multi-argument arg fills all three placeholders in one pass, so a
  // '%2' inside a value is not replaced again. parametro("USA NCM PADRAO", "SIM", "SIM/NAO")
  // yields insert into PARAMETROS (CHAVE, CONTEUDO, OBS) values ('USA NCM PADRAO', 'SIM',
  // 'SIM/NAO').
  return {T::Sql, QStringLiteral("insert into PARAMETROS (CHAVE, CONTEUDO, OBS) values ('%1', '%2', '%3')")
                      .arg(QString::fromUtf8(chave), QString::fromUtf8(conteudo), QString::fromUtf8(obs))};
}

AcaoAtualizacao tipoMovimento(int codigo, const char* descri) {
  // The code goes in unquoted as a number and the description quoted; the first arg fills %1 and
  // the second then fills %2, so tipoMovimento(27, "Defeito Sem Garantia") gives insert into
  // TIPMOVEST (CODIGO, DESCRI) values (27, 'Defeito Sem Garantia').
  return {T::Sql, QStringLiteral("insert into TIPMOVEST (CODIGO, DESCRI) values (%1, '%2')")
                      .arg(codigo)
                      .arg(QString::fromUtf8(descri))};
}

AcaoAtualizacao uf(const char* sigla, int codigoIbge) {
  // uf("RO", 11) gives insert into UFS (SIGLA, CODIGO_IBGE) values ('RO', 11). Step 1.8.023
  // inserts one row per state this way, after step 1.8.022 created UFS with SIGLA as primary key
  // and a unique index on CODIGO_IBGE, so a repeated sigla or code in that list would fail the
  // step.
  return {T::Sql, QStringLiteral("insert into UFS (SIGLA, CODIGO_IBGE) values ('%1', %2)")
                      .arg(QString::fromLatin1(sigla))
                      .arg(codigoIbge)};
}

// Credit columns for 13 to 24 instalments, grouped by instalment count:
// card companies keep fee and terms, the card sales summary the total too.
AcaoAtualizacao colunasCredito13a24(const char* tabela, bool comValor) {
  // Every clause is gathered here and joined into one alter table statement, so a step adds the
  // whole group of columns as a single action.
  QStringList adds;
  for (int n = 13; n <= 24; ++n) {
    // The value column comes first in each group and only when comValor is set, so each of the 12
    // counts adds 3 columns for card companies (36 in all) and 4 for the sales summary (48 in
    // all).
    if (comValor) adds << QStringLiteral("add VALCRE%1X VALOR").arg(n);
    adds << QStringLiteral("add TAXCRE%1X PERCENTUAL").arg(n)
         << QStringLiteral("add PRACRE%1X INTEIRO").arg(n)
         << QStringLiteral("add PRACRE%1XD INTEIRO").arg(n);
  }
  // With tabela "EMPCARTAO" and comValor false the text begins alter table EMPCARTAO add TAXCRE13X
  // PERCENTUAL, add PRACRE13X INTEIRO, add PRACRE13XD INTEIRO, add TAXCRE14X PERCENTUAL and ends
  // with the three columns for 24.
  return {T::Sql, QStringLiteral("alter table %1 ").arg(QString::fromLatin1(tabela)) + adds.join(QStringLiteral(", "))};
}

// The vector's order is the run order, and the versions rise along it; a step with no actions
// still counts, since it moves the recorded version forward. Within a step the actions run in the
// listed order, and several steps depend on that.
std::vector<PassoAtualizacao> montaPassos() {
  // Several steps depend on the order of their actions. Steps 1.7.047 and 1.8.009 warn the
  // stations before dropping a view that the next step recreates; 1.7.044 creates its tables
  // before installing the IMPORTA_NCM text; 1.8.028 builds the new index before dropping the old
  // index and column. Steps 1.8.025 to 1.8.029 change a column's domain by adding a column of the
  // new domain, copying the rows, dropping the old column and renaming the new one to the old
  // name; 1.9.052 to 1.9.057 repeat that pattern.
  return {
      {"1.7.019", {substitui("VENDA_1.7.019")}},
      {"1.7.020", {substitui("ZERA_ESTOQUE_PARCIAL")}},
      {"1.7.021", {}},
      {"1.7.022", {}},
      {"1.7.023", {}},
      {"1.7.024", {}},
      {"1.7.025", {}},
      {"1.7.026", {parametro("CONSIDERA LIM CREDITO CLIENTE ACIMA LIM GERAL", "NAO", "SIM/NAO")}},
      {"1.7.027", {parametro("ACEITA MOTIVO VENDA EM BRANCO", "SIM", "SIM/NAO/SUP")}},
      {"1.7.028", {sql("alter table VENDAS add TIPO DESCRI40")}},
      {"1.7.029", {substitui("VENDA_1.7.029")}},
      {"1.7.030", {parametro("EMAIL CLIENTE OBRIGATORIO", "NAO", "SIM/NAO/SUP")}},
      {"1.7.031", {parametro("TIPOS DE VENDA", "", "MAXIMO 40 CARACTERES SEPARADOS POR ^")}},
      {"1.7.032", {sql("create domain DESCRI200 as varchar(200) character set WIN1252 collate PXW_INTL850")}},
      // Firebird 3 keeps the system tables read-only: the column moves to the
      // new domain through the equivalent DDL, which keeps the rows.
      {"1.7.033", {sql("alter table PARAMETROS alter column CONTEUDO type DESCRI200")}},
      {"1.7.034", {substitui("VENDA_1.7.034")}},
      {"1.7.035", {sql("alter table FILIAIS add ESTACAO_BLOCO_X INTEIRO")}},
      {"1.7.036", {sql("create domain CEST as char(9) character set WIN1252 collate PXW_INTL850")}},
      {"1.7.037", {sql("alter table MERCAD add CEST CEST")}},
      {"1.7.038", {parametro("USA NCM PADRAO", "SIM", "SIM/NAO")}},
      // The import runs before its procedure exists: its batches fail and are
      // dropped, leaving TABNCMG empty until 1.7.041 imports the file again.
      {"1.7.039", {baixa("ncm2.csv"), importaNcm("ncm2.csv"), cria("ALTERA_PARTE_TABNCMG")}},
      {"1.7.040", {baixa("ncm2.csv")}},
      {"1.7.041", {importaNcm("ncm2.csv")}},
      {"1.7.042", {cria("ZERA_ESTOQUE_PARCIAL2")}},
      {"1.7.043", {sql("alter table TABNCMG add DESCRI DESCRI200")}},
      {"1.7.044",
       {sql("create table TABNCMIBPT (CODIGO CODIGO_NCM not null, DESCRI DESCRI200)"),
        sql("create index TABNCMIBPT_IDX1 on TABNCMIBPT (CODIGO)"),
        sql("create table BLOBT (BLOBF TEXTO)"),
        cria("IMPORTA_NCM"),
        sql("update PARAMETROS set CONTEUDO = 'NAO' where CHAVE = 'USA NCM PADRAO'")}},
      {"1.7.045", {sql("alter table ESTACOES add BLOCO_X BYTE")}},
      {"1.7.046", {sql("update ESTACOES set BLOCO_X = 'N'")}},
      {"1.7.047", {aviso(), sql("drop view ITENS_MERCAD")}},
      {"1.7.048", {cria("ITENS_MERCAD_1.7.048")}},
      {"1.7.049", {formImportaNcm()}},
      {"1.7.050", {sql("alter table ITENS add GTIN DESCRI20")}},
      {"1.7.051", {sql("create exception GTIN_EXISTENTE 'Código GTIN Já Existente!'")}},
      {"1.7.052", {substitui("ITENS_BU0_1.7.052")}},
      {"1.7.053", {sql("create index ITENS_IDX3 on ITENS (GTIN)")}},
      {"1.7.054", {cria("ENTRADA_ESTOQUE_2_TAM")}},
      {"1.7.055", {cria("ENTRADA_ESTOQUE_2")}},
      {"1.7.056", {}},
      {"1.7.057", {}},
      {"1.7.058", {}},
      {"1.7.059", {}},
      {"1.7.060",
       {sql("create table TAB_WORK1 (CODIGO CODIGO_NCM not null, DESCRI DESCRI200)"),
        cria("ARRUMA_NCM")}},
      {"1.7.061", {sql("execute procedure ARRUMA_NCM;")}},
      {"1.7.062", {}},
      {"1.7.063", {parametro("ATIVA FORMAS PAGTO OPER.BANCARIAS", "NAO", "SIM/NAO")}},
      {"1.7.064",
       {sql("alter table VENDAS add VALPAGDEP VALOR, add VALPAGDOC VALOR, add VALPAGTED VALOR, "
            "add VALPAGTRA VALOR, add VALPAGPIX VALOR, add VALPAGBOL VALOR, add VALPAGBANOUT VALOR, "
            "add OBSOPEBAN OBS"),
        sql("alter table RECPRE add VALPAGDEP VALOR, add VALPAGDOC VALOR, add VALPAGTED VALOR, "
            "add VALPAGTRA VALOR, add VALPAGPIX VALOR, add VALPAGBOL VALOR, add VALPAGBANOUT VALOR, "
            "add OBSOPEBAN OBS")}},
      {"1.7.065", {substitui("REGISTRA_PAGAMENTOS")}},
      {"1.7.066", {substitui("VENDA_1.7.066")}},
      {"1.7.067",
       {sql("update VENDAS set VALPAGDEP = coalesce(VALPAGDEP, 0), VALPAGDOC = coalesce(VALPAGDOC, 0), "
            "VALPAGTED = coalesce(VALPAGTED, 0), VALPAGTRA = coalesce(VALPAGTRA, 0), "
            "VALPAGPIX = coalesce(VALPAGPIX, 0), VALPAGBOL = coalesce(VALPAGBOL, 0), "
            "VALPAGBANOUT = coalesce(VALPAGBANOUT, 0), OBSOPEBAN = coalesce(OBSOPEBAN, '')"),
        sql("update RECPRE set VALPAGDEP = coalesce(VALPAGDEP, 0), VALPAGDOC = coalesce(VALPAGDOC, 0), "
            "VALPAGTED = coalesce(VALPAGTED, 0), VALPAGTRA = coalesce(VALPAGTRA, 0), "
            "VALPAGPIX = coalesce(VALPAGPIX, 0), VALPAGBOL = coalesce(VALPAGBOL, 0), "
            "VALPAGBANOUT = coalesce(VALPAGBANOUT, 0), OBSOPEBAN = coalesce(OBSOPEBAN, '')")}},
      {"1.7.068", {sql("alter table PAREMP add CX_BANCOS BYTE")}},
      {"1.7.069", {sql("update PAREMP set CX_BANCOS = 'N'")}},
      {"1.7.070",
       {sql("update PAREMP set CX_BANCOS = 'S'"),
        sql("update PARAMETROS set CONTEUDO = 'SIM' where CHAVE = 'ATIVA FORMAS PAGTO OPER.BANCARIAS'")}},
      {"1.7.071", {}},
      {"1.7.072", {colunasCredito13a24("EMPCARTAO", false)}},
      {"1.7.073", {colunasCredito13a24("RESVENCAR", true)}},
      {"1.7.074", {substitui("CREDITOS_CARTAO")}},
      {"1.7.075",
       {sql("alter table ESTACOES add TEMP_ETIQ_COMUM INTEIRO"),
        sql("alter table ESTACOES add TEMP_ETIQ_TEXTURIZADA INTEIRO")}},
      {"1.7.076", {parametro("COLECAO OBRIGATORIA", "NAO", "SIM/NAO")}},

      {"1.8.001", {}},
      {"1.8.002", {parametro("CONTROLE DE SACOLAS", "NAO", "SIM/NAO")}},
      {"1.8.003", {sql("alter table VALECOMPRAS add ULTIMP DATA, add USUULTIMP SIGLA")}},
      {"1.8.004", {}},
      {"1.8.005", {}},
      {"1.8.006", {}},
      {"1.8.007", {}},
      {"1.8.008", {parametro("INTEGRACAO FISCAL", "SIM", "SIM/NAO")}},
      {"1.8.009", {aviso(), sql("drop view ITENS_MERCAD")}},
      {"1.8.010", {cria("ITENS_MERCAD")}},
      {"1.8.011", {substitui("ITENS_BU0")}},
      {"1.8.012", {substitui("ITENS_BI")}},
      {"1.8.013", {sql("alter table MERCAD add DESCRI2 TEXTO")}},
      {"1.8.014", {sql("alter table VENDAS add OBSVENDA TEXTO")}},
      {"1.8.015", {parametro("GERA ETIQUETAS AUTOMATICAMENTE AO MUDAR PRECO", "SIM", "SIM/NAO")}},
      {"1.8.016", {substitui("MERCAD_AU0")}},
      {"1.8.017", {}},
      {"1.8.018", {}},
      {"1.8.019",
       {sql("create domain CODIGO_MUNICIPIO as varchar(7) character set WIN1252 collate PXW_INTL850"),
        sql("create domain DESCRI60 as varchar(60) character set WIN1252 collate PXW_INTL850")}},
      {"1.8.020",
       {sql("create table MUNICIPIOS (CODIGO CODIGO_MUNICIPIO not null, NOME DESCRI60, UF CHAR2)"),
        sql("alter table MUNICIPIOS add constraint PK_MUNICIPIOS primary key (CODIGO)")}},
      {"1.8.021", {sql("create index MUNICIPIOS_IDX1 on MUNICIPIOS (NOME)")}},
      {"1.8.022",
       {sql("create table UFS (SIGLA CHAR2 not null, CODIGO_IBGE INTEIRO)"),
        sql("alter table UFS add constraint PK_UFS primary key (SIGLA)"),
        sql("create unique index UFS_IDX1 on UFS (CODIGO_IBGE)")}},
      {"1.8.023",
       {uf("RO", 11), uf("AC", 12), uf("AM", 13), uf("RR", 14), uf("PA", 15), uf("AP", 16),
        uf("TO", 17), uf("MA", 21), uf("PI", 22), uf("CE", 23), uf("RN", 24), uf("PB", 25),
        uf("PE", 26), uf("AL", 27), uf("SE", 28), uf("BA", 29), uf("MG", 31), uf("ES", 32),
        uf("RJ", 33), uf("SP", 35), uf("PR", 41), uf("SC", 42), uf("RS", 43), uf("MS", 50),
        uf("MT", 51), uf("GO", 52), uf("DF", 53)}},
      {"1.8.024", {formImportaIbge()}},
      {"1.8.025", {sql("create domain NOME_MUNICIPIO_IBGE as varchar(32) character set WIN1252")}},
      {"1.8.026", {sql("alter table MUNICIPIOS add NOME32 NOME_MUNICIPIO_IBGE")}},
      {"1.8.027", {sql("update MUNICIPIOS set NOME32 = NOME")}},
      {"1.8.028",
       {sql("create index MUNICIPIOS_IDX2 on MUNICIPIOS (NOME32)"),
        sql("drop index MUNICIPIOS_IDX1"),
        sql("alter table MUNICIPIOS drop NOME")}},
      {"1.8.029", {sql("alter table MUNICIPIOS alter column NOME32 to NOME")}},
      {"1.8.030", {sql("update MUNICIPIOS set NOME = upper(NOME)")}},
      {"1.8.031", {sql("update PARAMETROS set CONTEUDO = 'SIM' where CHAVE = 'USA NCM PADRAO'")}},
      {"1.8.032", {sql("alter table ESTACOES add EMITE_NF BYTE")}},
      {"1.8.033", {}},
      {"1.8.034", {parametro("CODIGO NCM PADRAO", "61041920", "")}},
      {"1.8.035",
       {sql("create domain XML as blob sub_type 1 segment size 80 character set UTF8"),
        sql("alter table FILIAIS add SERIE_NF INTEIRO, add NR_ULT_NF INTEIRO")}},
      {"1.8.036",
       {sql("create table NFS (CNPJ_EMIT CNPJ not null, SERIE INTEIRO not null, NR_NF INTEIRO not null, "
            "DATEMI DATA, CNPJ_DEST CNPJ, XML_NF XML)"),
        sql("alter table NFS add constraint PK_NFS primary key (CNPJ_EMIT, SERIE, NR_NF)")}},
      {"1.8.037",
       {sql("alter table FILIAIS add SERIE_NF_HOMOL INTEIRO, add NR_ULT_NF_HOMOL INTEIRO, "
            "add AMBIENTE_NFE BYTE")}},
      {"1.8.038", {}},
      {"1.8.039", {}},
      {"1.8.040", {}},
      {"1.8.041", {}},
      {"1.8.042", {}},
      {"1.8.043", {}},
      {"1.8.044", {}},
      {"1.8.045", {}},
      {"1.8.046", {parametro("USA ORDENS DE SERVICO", "NAO", "SIM/NAO")}},
      {"1.8.047", {}},
      {"1.8.048",
       {parametro("PERMITE ENTRADA/SAIDA MANUAL DE TRANSFERENCIA", "NAO", "SIM/NAO"),
        tipoMovimento(27, "Defeito Sem Garantia")}},
      {"1.8.049",
       {sql("create generator GEN_TECNICOS_ID"),
        sql("create table TECNICOS (CODIGO CODIGO not null, NOME NOME, APELIDO APELIDO)"),
        sql("alter table TECNICOS add constraint PK_TECNICOS primary key (CODIGO)"),
        cria("TECNICOS_BI")}},
      {"1.8.050",
       {sql("create generator GEN_ORDSER_ID"),
        sql("create table ORDSER (NROS INTEIRO not null, CODCLI CODIGO, "
            "DATA_ABERTURA DATA, DATA_CONCLUSAO DATA, DATA_ENTREGA DATA, DATA_GARANTIA DATA, "
            "SITUACAO INTEIRO, VALOR_ADIANTAMENTO VALOR, VALOR_MAO_DE_OBRA VALOR, VALOR_PECAS VALOR, "
            "VALOR_SERV_TERC VALOR, VALOR_OUTROS VALOR, VALOR_TOTAL VALOR, TECNICO_RESPONSAVEL CODIGO, "
            "PRIORIDADE INTEIRO, OBS_LAUDO TEXTO, AP_MODELO DESCRI60, AP_MARCA DESCRI60, "
            "AP_IMEI DESCRI60, AP_SERIAL DESCRI60, AP_SENHA DESCRI60, AP_ACESSORIOS TEXTO, "
            "OBSERVACOES TEXTO, DESCRICAO_DEFEITO TEXTO, MO_OBS_INTERNAS TEXTO, FILIAL CODIGO, "
            "DATCAD DATA, HORCAD HORA, USUCAD USUARIO, DATALT DATA, HORALT HORA, USUALT USUARIO)"),
        sql("alter table ORDSER add constraint PK_ORDSER primary key (NROS)"),
        sql("create index ORDSER_IDX1 on ORDSER (CODCLI)"),
        sql("create index ORDSER_IDX2 on ORDSER (DATA_ABERTURA)"),
        sql("create index ORDSER_IDX3 on ORDSER (DATA_CONCLUSAO)"),
        sql("create index ORDSER_IDX4 on ORDSER (SITUACAO)"),
        cria("ORDSER_BI_1.8.050"),
        cria("ORDSER_BIU0_1.8.050")}},

      {"1.9.001",
       {sql("alter table ORDSER add PECAS_SUBSTITUIDAS TEXTO, add SERVICOS_EXECUTADOS TEXTO, "
            "add INFORMACOES_AO_CLIENTE TEXTO")}},
      {"1.9.002", {sql("alter table ORDSER add AP_TIPO DESCRI60")}},
      {"1.9.003", {sql("alter table USUARIOS add ACESSO_OS BYTE")}},
      {"1.9.004", {sql("update USUARIOS set ACESSO_OS = 'N'")}},
      {"1.9.005", {substitui("ORDSER_BI"), cria("ORDSER_BU0")}},
      {"1.9.006",
       {sql("alter table ORDSER add VENDEDOR USUARIO"),
        sql("alter table USUARIOS add ACESSO_OS_EXCLUSAO BYTE, add ACESSO_OS_OUTRAS_FILIAIS BYTE")}},
      {"1.9.007", {sql("update USUARIOS set ACESSO_OS_EXCLUSAO = 'N', ACESSO_OS_OUTRAS_FILIAIS = 'N'")}},
      {"1.9.008", {substitui("MERCAD_BI"), substitui("MERCAD_BU0")}},
      {"1.9.009", {}},
      {"1.9.010", {}},
      {"1.9.011", {}},
      {"1.9.012", {parametro("VIAS ROMANEIO DE VENDA", "2", "1-N")}},
      {"1.9.013", {parametro("INTEGRA OS COM VENDA", "NAO", "SIM/NAO")}},
      {"1.9.014", {tipoMovimento(28, "Uso Interno")}},
      {"1.9.015", {sql("alter table ORDSER add VALOR_CUSTO_MAO_DE_OBRA VALOR, add NRSEQ_VENDA INTEIRO")}},
      {"1.9.016", {sql("alter table ORDSER add GARANTIA BYTE")}},
      {"1.9.017", {sql("update ORDSER set GARANTIA = 'N'")}},
      {"1.9.018", {}},
      {"1.9.019", {}},
      {"1.9.020", {}},
      {"1.9.021", {}},
      {"1.9.022", {}},
      {"1.9.023", {substitui("ORDSER_BIU0")}},
      {"1.9.024", {}},
      {"1.9.025", {parametro("PERMITE VALE TROCA AO CONSUMIDOR", "SIM", "SIM/NAO")}},
      {"1.9.026", {parametro("ATUALIZA VENDEDOR DO CLIENTE NA VENDA", "NAO", "SIM/NAO")}},
      {"1.9.027",
       {parametro("PERMITE VENDA PARA CLIENTE NAO CADASTRADO", "SIM", "SIM/NAO"),
        parametro("PERMITE VENDA PARA CLIENTE SEM CELULAR", "SIM", "SIM/NAO")}},
      {"1.9.028", {substitui("VENDA_1.9.028")}},
      {"1.9.029",
       {sql("alter table USUARIOS add ACERELVEN BYTE, add ACEGRAVEN BYTE, add ACERELEST BYTE, "
            "add ACEGRAEST BYTE, add ACEBALANCO BYTE"),
        parametro("BLOQUEIA DESCONTO GERAL NA VENDA", "NAO", "SIM/NAO/SUP")}},
      {"1.9.030",
       {sql("update USUARIOS set ACERELVEN = ACERELGRA, ACEGRAVEN = ACERELGRA, ACERELEST = ACERELGRA, "
            "ACEGRAEST = ACERELGRA, ACEBALANCO = ACERELGRA")}},
      {"1.9.031", {}},
      {"1.9.032", {parametro("EXIGE NOME E SOBRENOME DO CLIENTE", "NAO", "SIM/NAO")}},
      {"1.9.033", {parametro("EXIGE SENHA SUPERV PARA CELULAR CLIENTE IGUAL", "NAO", "SIM/NAO")}},
      {"1.9.034", {substitui("VENDA_1.9.034")}},
      {"1.9.035", {substitui("VENDAS_BI")}},
      // A missing discount or addition counts as 0: a NULL part would
      // otherwise wipe the sale's net value. A sale without a gross value
      // keeps the net value it has.
      {"1.9.036",
       {sql("update VENDAS set VALLIQ = VALBRU - (coalesce(VALDES1, 0) + coalesce(VALDES2, 0) - "
            "coalesce(VALACR, 0)) where VALBRU is not null")}},
      {"1.9.037", {sql("update VENDAS set FATOR = 1.000000000 * VALLIQ / VALBRU where VALBRU <> 0")}},
      {"1.9.038", {substitui("VENDA")}},
      {"1.9.039", {sql("create domain DADOS_ARQUIVO as blob sub_type 0 segment size 80")}},
      {"1.9.040",
       {sql("create generator GEN_DOCUMENTOS_ID"),
        sql("create table DOCUMENTOS (ID_DOC CODIGO not null, GRUPO_DOC DESCRI30, CHAVE_DOC DESCRI30, "
            "DATA_GRAV DATA, HORA_GRAV HORA, USUCAD SIGLA, NOME_ARQ DESCRI60, TIPO_ARQ DESCRI20, "
            "DADOS_ARQ DADOS_ARQUIVO)"),
        sql("alter table DOCUMENTOS add constraint PK_DOCUMENTOS primary key (ID_DOC)"),
        sql("create index DOCUMENTOS_IDX1 on DOCUMENTOS (GRUPO_DOC, CHAVE_DOC, DATA_GRAV, HORA_GRAV)"),
        sql("create index DOCUMENTOS_IDX2 on DOCUMENTOS (DATA_GRAV, HORA_GRAV)"),
        cria("DOCUMENTOS_BI_1.9.040")}},
      {"1.9.041", {substitui("DOCUMENTOS_BI")}},
      {"1.9.042", {}},
      {"1.9.043", {}},
      {"1.9.044", {}},
      {"1.9.045", {}},
      {"1.9.046", {}},
      {"1.9.047", {tipoMovimento(41, "Consumo Setor Masculino"), tipoMovimento(42, "Consumo Setor Feminino")}},
      {"1.9.048", {parametro("HABILITA SAIDAS DE ESTOQUE - CONSUMO POR SETOR", "NAO", "SIM/NAO")}},
      {"1.9.049", {}},
      {"1.9.050", {sql("create index VENDAS_IDX4 on VENDAS (FILIAL, CAIXA, DATA)")}},
      {"1.9.051", {}},
      {"1.9.052",
       {sql("create domain NOME2_MUNICIPIO_IBGE as varchar(32) character set WIN1252 collate PXW_INTL850")}},
      {"1.9.053", {sql("alter table MUNICIPIOS add NOME2 NOME2_MUNICIPIO_IBGE")}},
      {"1.9.054", {sql("update MUNICIPIOS set NOME2 = NOME")}},
      {"1.9.055", {sql("drop index MUNICIPIOS_IDX2"), sql("alter table MUNICIPIOS drop NOME")}},
      {"1.9.056", {sql("alter table MUNICIPIOS alter column NOME2 to NOME")}},
      {"1.9.057", {sql("create index MUNICIPIOS_IDX3 on MUNICIPIOS (NOME)")}},
      {"1.9.060", {}},
      {"1.9.061", {}},
      {"1.9.062",
       {sql("alter table FILIAIS add NOMARQ_CERT DESCRI60, add DATVAL_CERT DATA, add DADOS_CERT DADOS_ARQUIVO")}},
      {"1.9.063", {sql("alter table FILIAIS add SENHA_CERT DESCRI60")}},
      {"1.9.064", {sql("alter table FILIAIS alter column NOMARQ_CERT type DESCRI200")}},
      {"1.9.065", {sql("alter table FILIAIS add SIMPLES_NACIONAL BYTE")}},
      {"1.9.066", {sql("update FILIAIS set SIMPLES_NACIONAL = 'S'")}},
      {"1.9.067",
       {sql("alter table NFS drop XML_NF"),
        sql("alter table NFS add XML_BASE XML, add XML_ASSINADO XML, add CPF_DEST CPF, add STATUS_SEFAZ BYTE")}},
      {"1.9.068", {sql("alter table NFS add XML_FINAL_SEFAZ XML, add HORA_ENVIO HORA")}},
      {"1.9.069",
       {sql("alter table PAREMP add VE_IMPRECIBO2 BYTE, add TIPO_RECIBO2 BYTE"),
        sql("alter table ESTACOES add VE_IMPRECIBO2 BYTE, add TIPO_RECIBO2 BYTE")}},
      {"1.9.070",
       {sql("alter table FILIAIS add NOMARQ_QRCODEPIX DESCRI200, add DADOS_QRCODEPIX DADOS_ARQUIVO")}},
      {"1.9.071", {}},
      {"1.9.072", {}},
      {"1.9.073", {}},
      {"1.9.074",
       {parametro("HABILITA RELATORIO ANTIGO DE INVENTARIO", "NAO", "SIM/NAO"),
        parametro("HABILITA LIVRO REGISTRO DE INVENTARIO", "NAO", "SIM/NAO")}},
      {"1.9.075",
       {parametro("HABILITA MODELO 2 DO RELATORIO DE INVENTARIO", "NAO", "SIM/NAO"),
        parametro("HABILITA MODELO 3 DO RELATORIO DE INVENTARIO", "NAO", "SIM/NAO")}},
      {"1.9.076", {substitui("QTEST_RETRO")}},
      {"1.9.077", {sql("alter table FILIAIS add INTEGRACAO_NFE BYTE")}},
      {"1.9.078",
       {sql("alter table NFS add ID_LOTE_NF DESCRI200, add ID_SEQ_NF DESCRI200, "
            "add NR_LOTE_RETORNO_UNINFE INTEIRO, add NR_PROTOCOLO_SEFAZ DESCRI200, add NR_CHAVE DESCRI200")}},
      {"1.9.079", {sql("alter table FILIAIS add SEQUENCIAL_NF INTEIRO")}},
      {"1.9.080", {}},
      {"1.9.081", {substitui("PAGTVEND_BD0")}},
      // The selectivity of every index taken again from the rows the tables
      // hold now: the server keeps the figure of when the index was made (an
      // empty table, for most), and with it plans a year's report by reading
      // whole tables.
      {"1.9.082",
       {sql("execute block as declare variable n varchar(63); begin "
            "for select trim(RDB$INDEX_NAME) from RDB$INDICES where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
            "and coalesce(RDB$INDEX_INACTIVE, 0) = 0 into n do "
            "execute statement 'set statistics index \"' || replace(n, '\"', '\"\"') || '\"'; end")}},
      {"1.9.083",
       {aviso(), sql("drop view CHEQUES_PREDATADOS"), cria("CHEQUES_PREDATADOS"),
        sql("drop view CREDIARIO_ABERTO_GERAL"), cria("CREDIARIO_ABERTO_GERAL_1.9.083"), sql("drop view TAMANHOS"),
        cria("TAMANHOS")}},
      // Sales by seller over a period read one seller's sales of the period
      // instead of every branch's sales of every day of it.
      {"1.9.084", {sql("create index VENDAS_IDX5 on VENDAS (VENDED, DATA)")}},
      // A sale paid partly by card keeps the card as its payment form: the
      // open store credit and the collection letters tell a store-credit sale
      // by the store credit it took as well.
      {"1.9.085",
       {aviso(), sql("drop view CREDIARIO_ABERTO_GERAL"), cria("CREDIARIO_ABERTO_GERAL"),
        substitui("PREP_CARTAS_COBRANCA")}},
      // A group's stock movements over a period read each of its items'
      // movements of the period instead of every branch's movements of it.
      {"1.9.086", {sql("create index MOVEST_IDX6 on MOVEST (CODITE, DATA)")}},
  };
}

// Every carried text is the file <name>.sql under this resource folder, so "VENDA_1.7.019" is read
// from ":/schema/sql/VENDA_1.7.019.sql".
const QString kPastaTextos = QStringLiteral(":/schema/sql/");
}  // namespace

// The table is built on the first call, which C++11 makes thread-safe, and the same vector is
// returned afterwards; being static, the referenced vector stays valid until the program ends.
const std::vector<PassoAtualizacao>& PassosAtualizacao() {
  static const std::vector<PassoAtualizacao> passos = montaPassos();
  return passos;
}

// Registration comes first: until the bundle is registered the resource folder lists nothing, and
// the result would be an empty list.
QStringList TextosCarregados() {
  registraRecursos();
  QStringList nomes;
  // Only regular files matching *.sql are listed, sorted by name, and chopped(4) drops the four
  // characters of ".sql", so "ITENS_MERCAD.sql" becomes "ITENS_MERCAD", the same name the other
  // functions take.
  for (const QString& f : QDir(kPastaTextos).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
    nomes << f.chopped(4);
  return nomes;
}

bool ExisteTextoCarregado(const QString& nome) {
  registraRecursos();
  // Checks presence only, without reading, using the same path rule as TextoCarregado, so a name
  // reported here as present is one TextoCarregado can open.
  return QFile::exists(kPastaTextos + nome + QStringLiteral(".sql"));
}

QString TextoCarregado(const QString& nome) {
  registraRecursos();
  // The name is used as given to build the path; it is not checked against TextosCarregados first.
  QFile f(kPastaTextos + nome + QStringLiteral(".sql"));
  // A name without a file fails to open, and the call throws with that name rather than returning
  // an empty text, so a missing carried text stops the caller instead of letting it run nothing.
  if (!f.open(QIODevice::ReadOnly))
    throw Exception(QStringLiteral("Texto SQL \"%1\" não encontrado no programa.").arg(nome));
  // The whole file is read at once and decoded from UTF-8, so accented characters in the texts
  // come through intact.
  return QString::fromUtf8(f.readAll());
}

// Pure string work: it neither registers nor reads the resources, so it answers for names that
// have no file as well.
QString ObjetoDoTextoCarregado(const QString& nome) {
  // The pattern matches an underscore and three dot-separated digit groups at the very end of the
  // name, and is static so it is compiled once. "ORDSER_BI_1.8.050" loses "_1.8.050" and becomes
  // "ORDSER_BI"; "ITENS_BU0" has no such suffix and comes back unchanged.
  static const QRegularExpression versao(QStringLiteral("_\\d+\\.\\d+\\.\\d+$"));
  QString objeto = nome;
  // remove drops every match, but the end anchor lets at most one match exist, so a name keeps any
  // version-like text that is not at its end.
  objeto.remove(versao);
  return objeto;
}
