// The upgrade engine against the real server: the whole list from the base
// database, the resume after a failed step, the refusals, and the NCM code
// file of the early steps.
#include "schema/AtualizacaoBanco.h"
#include "upgrade_support.h"
#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <cstdio>

using namespace upg;

namespace {
// One run of the engine, with what it showed.
struct Execucao {
  // Each version the engine reports through OnPasso, in the order it starts them; the tests count
  // these to see how many steps ran and where a run stopped.
  QStringList passos;
  // Text and numeric flag of every message shown through OnMensagem, kept as pairs so a test can
  // compare the whole sequence at once.
  QList<QPair<QString, int>> mensagens;
  // Message of every exception passed to OnErro; a clean run leaves this empty.
  QStringList erros;
  // Version the engine holds in VersaoBd after the run, compared with the PAREMP row to show the
  // two agree.
  QString versao;
  // Starts false, so a run that never sets BdAtualizado reads as not upgraded.
  bool atualizado = false;
  // Falha as the engine leaves it; the resume test expects it to equal the single OnErro message.
  QString falha;
};

// Runs the engine once on db and returns what its callbacks and final properties showed; ajusta,
// when given, runs after the callbacks are wired and before the run, so a test can replace the
// step list or change LockTimeout.
Execucao executa(TIBDatabase* db, const std::function<void(TAtualizacaoBanco&)>& ajusta = {}) {
  Execucao e;
  TAtualizacaoBanco a(db);
  // The callbacks append into e by reference; the engine object a lives only inside this function,
  // so they cannot outlive e.
  a.OnPasso = [&](const QString& v) { e.passos << v; };
  a.OnMensagem = [&](const QString& t, int f) { e.mensagens.append({t, f}); };
  a.OnErro = [&](const Exception& x) { e.erros << x.Message; };
  if (ajusta) ajusta(a);
  // Blocks until the whole step list has run or a step failed; the results are read only after it
  // returns.
  a.ExecutaAtualizacaoBanco();
  e.versao = a.VersaoBd;
  e.atualizado = a.BdAtualizado;
  e.falha = a.Falha;
  return e;
}

// Returns a table's column names ordered by position, trimmed because the system table pads names
// with blanks; the table name is spliced into the SQL, so it must be an upper-case name with no
// quote in it.
QStringList colunas(Sql& s, const QString& tabela) {
  QStringList c;
  for (const QStringList& l : s.Linhas("select trim(rdb$field_name) from rdb$relation_fields where rdb$relation_name = '" +
                                       tabela + "' order by rdb$field_position"))
    c << l[0];
  // An unknown table gives an empty list rather than an error.
  return c;
}

// True when a count(*) query returns more than zero; used for the presence checks on the system
// tables.
bool existe(Sql& s, const QString& sqlContagem) { return s.Inteiro(sqlContagem) > 0; }

// A database's own objects, one line each: columns with their types, domains,
// keys and indexes, views, procedures and their parameters, triggers,
// generators and exceptions, with their texts. Names the server gives
// (RDB$n domains) are left out; what they stand for is in the line.
QStringList esquema(Sql& s) {
  // One text made of every attribute of a field definition (type, length, scale, subtype, charset,
  // collation, not-null, default, check, computed), joined with slashes; coalesce turns each null
  // into an empty part so a single null does not make the whole concatenation null.
  const QString tipo = QStringLiteral(
      "coalesce(f.rdb$field_type, '') || '/' || coalesce(f.rdb$field_length, '') || '/' || "
      "coalesce(f.rdb$field_scale, '') || '/' || coalesce(f.rdb$field_sub_type, '') || '/' || "
      "coalesce(f.rdb$character_set_id, '') || '/' || coalesce(f.rdb$collation_id, '') || '/' || "
      "coalesce(f.rdb$null_flag, 0) || '/' || coalesce(cast(f.rdb$default_source as varchar(500)), '') || '/' || "
      "coalesce(cast(f.rdb$validation_source as varchar(2000)), '') || '/' || "
      "coalesce(cast(f.rdb$computed_source as varchar(2000)), '')");
  // Each query yields rows whose only column is a whole line prefixed with its kind; system
  // objects are left out by their system flag, and the constraint query by the RDB$, MON$ and SEC$
  // prefixes of the table name.
  const QString consultas[] = {
      "select 'coluna ' || trim(rf.rdb$relation_name) || '.' || trim(rf.rdb$field_name) || ' ' || "
      "rf.rdb$field_position || ' ' || iif(rf.rdb$field_source starting with 'RDB$', '', trim(rf.rdb$field_source)) || "
      "' ' || coalesce(rf.rdb$null_flag, 0) || ' ' || coalesce(rf.rdb$collation_id, '') || ' ' || "
      "coalesce(cast(rf.rdb$default_source as varchar(500)), '') || ' ' || " + tipo +
          " from rdb$relation_fields rf join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
          "where coalesce(rf.rdb$system_flag, 0) = 0",
      "select 'dominio ' || trim(f.rdb$field_name) || ' ' || " + tipo +
          " from rdb$fields f where coalesce(f.rdb$system_flag, 0) = 0 and f.rdb$field_name not starting with 'RDB$'",
      "select 'tabela ' || trim(rdb$relation_name) || ' ' || coalesce(rdb$relation_type, 0) || ' ' || "
      "coalesce(rdb$view_source, '') from rdb$relations where coalesce(rdb$system_flag, 0) = 0",
      "select 'restricao ' || trim(c.rdb$constraint_name) || ' ' || trim(c.rdb$constraint_type) || ' ' || "
      "trim(c.rdb$relation_name) || ' ' || coalesce(trim(c.rdb$index_name), '') || ' ' || "
      "coalesce(trim(r.rdb$const_name_uq), '') || ' ' || coalesce(trim(r.rdb$update_rule), '') || ' ' || "
      "coalesce(trim(r.rdb$delete_rule), '') from rdb$relation_constraints c "
      "left join rdb$ref_constraints r on r.rdb$constraint_name = c.rdb$constraint_name "
      "where c.rdb$relation_name not starting with 'RDB$' and c.rdb$relation_name not starting with 'MON$' "
      "and c.rdb$relation_name not starting with 'SEC$'",
      "select 'indice ' || trim(i.rdb$index_name) || ' ' || trim(i.rdb$relation_name) || ' ' || "
      "coalesce(i.rdb$unique_flag, 0) || ' ' || coalesce(i.rdb$index_type, 0) || ' ' || "
      "coalesce(i.rdb$index_inactive, 0) || ' ' || coalesce(trim(i.rdb$foreign_key), '') || ' ' || "
      "coalesce(cast(i.rdb$expression_source as varchar(2000)), '') from rdb$indices i "
      "where coalesce(i.rdb$system_flag, 0) = 0",
      "select 'segmento ' || trim(g.rdb$index_name) || ' ' || g.rdb$field_position || ' ' || trim(g.rdb$field_name) "
      "from rdb$index_segments g join rdb$indices i on i.rdb$index_name = g.rdb$index_name "
      "where coalesce(i.rdb$system_flag, 0) = 0",
      "select 'procedimento ' || trim(rdb$procedure_name) || ' ' || coalesce(rdb$procedure_source, '') "
      "from rdb$procedures where coalesce(rdb$system_flag, 0) = 0",
      "select 'parametro ' || trim(p.rdb$procedure_name) || '.' || trim(p.rdb$parameter_name) || ' ' || "
      "p.rdb$parameter_type || ' ' || p.rdb$parameter_number || ' ' || "
      "iif(p.rdb$field_source starting with 'RDB$', '', trim(p.rdb$field_source)) || ' ' || " + tipo +
          " from rdb$procedure_parameters p join rdb$fields f on f.rdb$field_name = p.rdb$field_source "
          "where coalesce(p.rdb$system_flag, 0) = 0",
      "select 'gatilho ' || trim(rdb$trigger_name) || ' ' || coalesce(trim(rdb$relation_name), '') || ' ' || "
      "rdb$trigger_type || ' ' || coalesce(rdb$trigger_sequence, 0) || ' ' || coalesce(rdb$trigger_inactive, 0) || "
      "' ' || coalesce(rdb$trigger_source, '') from rdb$triggers where coalesce(rdb$system_flag, 0) = 0",
      "select 'gerador ' || trim(rdb$generator_name) from rdb$generators where coalesce(rdb$system_flag, 0) = 0",
      "select 'excecao ' || trim(rdb$exception_name) || ' ' || coalesce(rdb$message, '') from rdb$exceptions "
      "where coalesce(rdb$system_flag, 0) = 0"};
  // Lines of all kinds go into one list, so any object or attribute present on one side only shows
  // up as a line of its own.
  QStringList linhas;
  for (const QString& c : consultas)
    for (const QStringList& l : s.Linhas(c)) linhas << l.value(0);
  // The sort makes the list independent of the order in which the server returns rows, so two
  // databases can be compared line by line.
  linhas.sort();
  return linhas;
}
}  // namespace

// The base database upgrades in one run to the required version, with every
// created object in place and the seeded rows and data fixes applied; its
// schema is then the template's.
TEST(UpgradeRun, BaseDatabaseUpgradesInOneRunTo1_9_082) {
  // Works on a copy of the base database file, so the base itself stays at its old version for the
  // next run.
  CopiaBanco copia(CaminhoBancoBase());
  // Kept alive for the whole test, since the steps that download files run inside executa below.
  AmbienteDownload download;
  auto db = copia.Conecta();
  Sql s(db.get());
  // Precondition: the base is at 1.7.018, so the run must start at 1.7.019 and walk the full list.
  ASSERT_EQ(s.Valor("select trim(versao_bd) from paremp"), "1.7.018");
  // Rows for the data fixes: two users, four sales.
  s.Exec("insert into USUARIOS (SIGLA, NOME, ACERELGRA) values ('UPGN', 'Sem relatorios', 'N')");
  // UPGN has ACERELGRA 'N' and UPGS 'S'; the data-fix check below expects their access flags to
  // come out as NNNNNNNN and SSSSSNNN.
  s.Exec("insert into USUARIOS (SIGLA, NOME, ACERELGRA) values ('UPGS', 'Com relatorios', 'S')");
  // Sets the generator to a known value before the run.
  s.Exec("set generator GEN_FLAG_INTEGRIDADE to 0");
  // Each tuple follows the column list of the insert; the expected VALLIQ below is VALBRU minus
  // both discounts plus VALACR, a null discount counting as zero, e.g. 900001 gives 100 - 10 - 0 +
  // (-5) = 85.00 and 900004 gives 100 - 10 + 0 = 90.00, with FATOR = VALLIQ / VALBRU, 0.8500 and
  // 0.9000.
  const char* vendas[] = {"(900001, 1, 1, 1, 100, 10, 0, -5, 0)", "(900002, 1, 1, 1, 100, 10, 0, 5, 0)",
                          "(900003, 1, 1, 1, 0, 0, 0, 0, 7)", "(900004, 1, 1, 1, 100, 10, null, 0, 0)"};
  for (const char* v : vendas)
    s.Exec(QString("insert into VENDAS (NRSEQ, FILIAL, CAIXA, CODCLI, VALBRU, VALDES1, VALDES2, VALACR, VALLIQ) values ") + v);
  // FATOR is preset on the sale with VALBRU 0, where no ratio can be taken; the check below
  // expects it to stay 0.5000.
  s.Exec("update VENDAS set FATOR = 0.5 where NRSEQ = 900003");

  // The engine reconnects before each step. Alone on the file, every
  // reconnect would make the server close and reopen the database (a tenth
  // of a second, two thirds of the run); an idle second attachment, as a
  // station left open elsewhere, keeps it open. The template itself is
  // upgraded alone, so both ways are run.
  auto estacaoOciosa = copia.Conecta();
  // The timer covers only the engine run, not the seeding above or the checks below.
  QElapsedTimer tempo;
  tempo.start();
  const Execucao e = executa(db.get());
  // The duration is printed, not asserted; it is no pass condition.
  std::printf("[ upgrade ] 1.7.018 -> 1.9.086 in %.2f s (%lld steps)\n", tempo.elapsed() / 1000.0,
              static_cast<long long>(e.passos.size()));
  // RecordProperty puts the duration in the test report under upgrade_seconds.
  RecordProperty("upgrade_seconds", QString::number(tempo.elapsed() / 1000.0).toStdString());

  // ASSERT: after a failed run the schema checks below would only repeat the failure, so the test
  // stops here with Falha as the message.
  ASSERT_TRUE(e.atualizado) << e.falha.toStdString();
  EXPECT_TRUE(e.erros.isEmpty()) << e.erros.join('\n').toStdString();
  EXPECT_EQ(e.versao, "1.9.086");
  EXPECT_EQ(s.Valor("select versao_bd from paremp"), "1.9.086");
  // ASSERT because first() and last() below need a non-empty list.
  ASSERT_EQ(e.passos.size(), 192);
  EXPECT_EQ(e.passos.first(), "1.7.019");
  EXPECT_EQ(e.passos.last(), "1.9.086");
  // The view drops warn first (two steps of ITENS_MERCAD, two of the report views).
  const QPair<QString, int> aviso{MensagemSairDoK7, 16};
  // Exactly four identical warnings, MensagemSairDoK7 with flag 16, and no other message.
  EXPECT_EQ(e.mensagens, (QList<QPair<QString, int>>{aviso, aviso, aviso, aviso}));

  // Domains.
  for (const char* d : {"DESCRI200", "CEST", "CODIGO_MUNICIPIO", "DESCRI60", "NOME_MUNICIPIO_IBGE", "XML",
                        "DADOS_ARQUIVO", "NOME2_MUNICIPIO_IBGE"})
    EXPECT_TRUE(existe(s, QString("select count(*) from rdb$fields where rdb$field_name = '%1'").arg(d))) << d;
  // Reads the XML domain's charset and subtype as one string.
  EXPECT_EQ(s.Valor("select rdb$character_set_id || '/' || rdb$field_sub_type from rdb$fields where rdb$field_name = 'XML'"),
            "4/1");  // UTF8 text
  // Tables with their final columns, in order.
  EXPECT_EQ(colunas(s, "MUNICIPIOS"), (QStringList{"CODIGO", "UF", "NOME"}));
  // Joins the column to its domain and then to the collation by both id and charset, since a
  // collation id is only unique within a character set.
  EXPECT_EQ(s.Valor("select trim(c.rdb$collation_name) from rdb$relation_fields r join rdb$fields f on "
                    "f.rdb$field_name = r.rdb$field_source join rdb$collations c on c.rdb$collation_id = "
                    "f.rdb$collation_id and c.rdb$character_set_id = f.rdb$character_set_id where "
                    "r.rdb$relation_name = 'MUNICIPIOS' and r.rdb$field_name = 'NOME'"),
            "PXW_INTL850");
  EXPECT_EQ(colunas(s, "TABNCMIBPT"), (QStringList{"CODIGO", "DESCRI"}));
  EXPECT_EQ(colunas(s, "BLOBT"), (QStringList{"BLOBF"}));
  EXPECT_EQ(colunas(s, "TAB_WORK1"), (QStringList{"CODIGO", "DESCRI"}));
  EXPECT_EQ(colunas(s, "UFS"), (QStringList{"SIGLA", "CODIGO_IBGE"}));
  EXPECT_EQ(colunas(s, "NFS"), (QStringList{"CNPJ_EMIT", "SERIE", "NR_NF", "DATEMI", "CNPJ_DEST", "XML_BASE",
                                            "XML_ASSINADO", "CPF_DEST", "STATUS_SEFAZ", "XML_FINAL_SEFAZ",
                                            "HORA_ENVIO", "ID_LOTE_NF", "ID_SEQ_NF", "NR_LOTE_RETORNO_UNINFE",
                                            "NR_PROTOCOLO_SEFAZ", "NR_CHAVE"}));
  EXPECT_EQ(colunas(s, "TECNICOS"), (QStringList{"CODIGO", "NOME", "APELIDO"}));
  EXPECT_EQ(colunas(s, "DOCUMENTOS"), (QStringList{"ID_DOC", "GRUPO_DOC", "CHAVE_DOC", "DATA_GRAV", "HORA_GRAV",
                                                   "USUCAD", "NOME_ARQ", "TIPO_ARQ", "DADOS_ARQ"}));
  // ORDSER is checked by its column count and by its last eight columns.
  const QStringList ordser = colunas(s, "ORDSER");
  EXPECT_EQ(ordser.size(), 40);
  // mid(32) takes the columns at positions 33 to 40 of the 40.
  EXPECT_EQ(ordser.mid(32), (QStringList{"PECAS_SUBSTITUIDAS", "SERVICOS_EXECUTADOS", "INFORMACOES_AO_CLIENTE",
                                         "AP_TIPO", "VENDEDOR", "VALOR_CUSTO_MAO_DE_OBRA", "NRSEQ_VENDA", "GARANTIA"}));
  // Columns added to the base tables, with their domains.
  struct Col { const char* tabela; const char* coluna; const char* dominio; };
  // Each row names a table, a column the upgrade adds to it and the domain that column must be
  // based on, compared with the trimmed RDB$FIELD_SOURCE.
  const Col adicionadas[] = {
      {"VENDAS", "TIPO", "DESCRI40"}, {"VENDAS", "VALPAGPIX", "VALOR"}, {"VENDAS", "OBSOPEBAN", "OBS"},
      {"VENDAS", "OBSVENDA", "TEXTO"}, {"RECPRE", "VALPAGBANOUT", "VALOR"}, {"FILIAIS", "ESTACAO_BLOCO_X", "INTEIRO"},
      {"FILIAIS", "NOMARQ_CERT", "DESCRI200"}, {"FILIAIS", "DADOS_CERT", "DADOS_ARQUIVO"},
      {"FILIAIS", "SEQUENCIAL_NF", "INTEIRO"}, {"ESTACOES", "BLOCO_X", "BYTE"},
      {"ESTACOES", "TEMP_ETIQ_TEXTURIZADA", "INTEIRO"}, {"ESTACOES", "TIPO_RECIBO2", "BYTE"},
      {"PAREMP", "CX_BANCOS", "BYTE"}, {"MERCAD", "CEST", "CEST"}, {"MERCAD", "DESCRI2", "TEXTO"},
      {"ITENS", "GTIN", "DESCRI20"}, {"EMPCARTAO", "PRACRE24XD", "INTEIRO"}, {"RESVENCAR", "VALCRE13X", "VALOR"},
      {"RESVENCAR", "TAXCRE24X", "PERCENTUAL"}, {"VALECOMPRAS", "USUULTIMP", "SIGLA"},
      {"USUARIOS", "ACEBALANCO", "BYTE"}, {"USUARIOS", "ACESSO_OS_OUTRAS_FILIAIS", "BYTE"},
      {"TABNCMG", "DESCRI", "DESCRI200"}, {"PARAMETROS", "CONTEUDO", "DESCRI200"}};
  for (const Col& c : adicionadas)
    EXPECT_EQ(s.Valor(QString("select trim(rdb$field_source) from rdb$relation_fields where rdb$relation_name = '%1' "
                              "and rdb$field_name = '%2'").arg(c.tabela, c.coluna)),
              c.dominio) << c.tabela << "." << c.coluna;
  // Counts the EMPCARTAO instalment columns from 13 to 24: characters 7 and 8 of the name hold the
  // number, e.g. TAXCRE13X and PRACRE24XD; twelve numbers in two families give 24.
  EXPECT_EQ(s.Inteiro("select count(*) from rdb$relation_fields where rdb$relation_name = 'EMPCARTAO' and "
                      "(rdb$field_name like 'TAXCRE__X' or rdb$field_name like 'PRACRE__X%') and "
                      "rdb$field_name >= 'P' and substring(rdb$field_name from 7 for 2) between '13' and '24'"),
            24);
  // Keys and indexes.
  const char* indices[] = {"PK_MUNICIPIOS", "MUNICIPIOS_IDX3", "PK_UFS", "UFS_IDX1", "PK_NFS", "PK_TECNICOS",
                           "PK_ORDSER", "ORDSER_IDX1", "ORDSER_IDX4", "PK_DOCUMENTOS", "DOCUMENTOS_IDX1",
                           "DOCUMENTOS_IDX2", "TABNCMIBPT_IDX1", "ITENS_IDX3", "VENDAS_IDX4", "VENDAS_IDX5"};
  // Keys and indexes the upgrade creates must all be present.
  for (const char* i : indices)
    EXPECT_TRUE(existe(s, QString("select count(*) from rdb$indices where rdb$index_name = '%1'").arg(i))) << i;
  // Indexes the upgrade drops must be gone.
  for (const char* i : {"MUNICIPIOS_IDX1", "MUNICIPIOS_IDX2"})
    EXPECT_FALSE(existe(s, QString("select count(*) from rdb$indices where rdb$index_name = '%1'").arg(i))) << i;
  // UFS_IDX1 must be unique; TABNCMIBPT_IDX1 must not, a null flag being read as 0.
  EXPECT_EQ(s.Valor("select rdb$unique_flag from rdb$indices where rdb$index_name = 'UFS_IDX1'"), "1");
  EXPECT_EQ(s.Valor("select coalesce(rdb$unique_flag, 0) from rdb$indices where rdb$index_name = 'TABNCMIBPT_IDX1'"), "0");
  // Generators, exception, procedures, triggers, view.
  for (const char* g : {"GEN_TECNICOS_ID", "GEN_ORDSER_ID", "GEN_DOCUMENTOS_ID"})
    EXPECT_TRUE(existe(s, QString("select count(*) from rdb$generators where rdb$generator_name = '%1'").arg(g))) << g;
  // The message is compared as text, accents included.
  EXPECT_EQ(s.Valor("select rdb$message from rdb$exceptions where rdb$exception_name = 'GTIN_EXISTENTE'"),
            "Código GTIN Já Existente!");
  for (const char* p : {"ALTERA_PARTE_TABNCMG", "ZERA_ESTOQUE_PARCIAL2", "IMPORTA_NCM", "ENTRADA_ESTOQUE_2_TAM",
                        "ENTRADA_ESTOQUE_2", "ARRUMA_NCM"})
    EXPECT_TRUE(existe(s, QString("select count(*) from rdb$procedures where rdb$procedure_name = '%1'").arg(p))) << p;
  for (const char* t : {"TECNICOS_BI", "ORDSER_BI", "ORDSER_BIU0", "ORDSER_BU0", "DOCUMENTOS_BI"})
    EXPECT_TRUE(existe(s, QString("select count(*) from rdb$triggers where rdb$trigger_name = '%1'").arg(t))) << t;
  // The view comes back after its drops with the GTIN column.
  EXPECT_TRUE(colunas(s, "ITENS_MERCAD").contains("GTIN"));

  // Seeded rows.
  EXPECT_EQ(s.Inteiro("select count(*) from PARAMETROS where CHAVE in ("
                      "'CONSIDERA LIM CREDITO CLIENTE ACIMA LIM GERAL', 'ACEITA MOTIVO VENDA EM BRANCO', "
                      "'EMAIL CLIENTE OBRIGATORIO', 'TIPOS DE VENDA', 'USA NCM PADRAO', "
                      "'ATIVA FORMAS PAGTO OPER.BANCARIAS', 'COLECAO OBRIGATORIA', 'CONTROLE DE SACOLAS', "
                      "'INTEGRACAO FISCAL', 'GERA ETIQUETAS AUTOMATICAMENTE AO MUDAR PRECO', 'CODIGO NCM PADRAO', "
                      "'USA ORDENS DE SERVICO', 'PERMITE ENTRADA/SAIDA MANUAL DE TRANSFERENCIA', "
                      "'VIAS ROMANEIO DE VENDA', 'INTEGRA OS COM VENDA', 'PERMITE VALE TROCA AO CONSUMIDOR', "
                      "'ATUALIZA VENDEDOR DO CLIENTE NA VENDA', 'PERMITE VENDA PARA CLIENTE NAO CADASTRADO', "
                      "'PERMITE VENDA PARA CLIENTE SEM CELULAR', 'BLOQUEIA DESCONTO GERAL NA VENDA', "
                      "'EXIGE NOME E SOBRENOME DO CLIENTE', 'EXIGE SENHA SUPERV PARA CELULAR CLIENTE IGUAL', "
                      "'HABILITA SAIDAS DE ESTOQUE - CONSUMO POR SETOR', 'HABILITA RELATORIO ANTIGO DE INVENTARIO', "
                      "'HABILITA LIVRO REGISTRO DE INVENTARIO', 'HABILITA MODELO 2 DO RELATORIO DE INVENTARIO', "
                      "'HABILITA MODELO 3 DO RELATORIO DE INVENTARIO')"),
            27);
  // Seeded keys whose value the upgrade also sets, beyond the row existing.
  EXPECT_EQ(s.Valor("select CONTEUDO from PARAMETROS where CHAVE = 'USA NCM PADRAO'"), "SIM");
  EXPECT_EQ(s.Valor("select CONTEUDO from PARAMETROS where CHAVE = 'ATIVA FORMAS PAGTO OPER.BANCARIAS'"), "SIM");
  // CONTEUDO is an empty string, not null, since the helper shows a null as <null>, as it does for
  // ULTALT.
  EXPECT_EQ(s.Linhas("select CONTEUDO, OBS, ULTALT from PARAMETROS where CHAVE = 'TIPOS DE VENDA'").value(0),
            (QStringList{"", "MAXIMO 40 CARACTERES SEPARADOS POR ^", "<null>"}));
  // Compared as text, so the code's leading digits and length must match exactly.
  EXPECT_EQ(s.Valor("select CONTEUDO from PARAMETROS where CHAVE = 'CODIGO NCM PADRAO'"), "61041920");
  EXPECT_EQ(s.Valor("select CX_BANCOS from PAREMP"), "S");
  // Rows compare as text, so the numeric codes come back as strings.
  EXPECT_EQ(s.Linhas("select CODIGO, DESCRI from TIPMOVEST where CODIGO in (27, 28, 41, 42) order by CODIGO"),
            (QList<QStringList>{{"27", "Defeito Sem Garantia"}, {"28", "Uso Interno"},
                                {"41", "Consumo Setor Masculino"}, {"42", "Consumo Setor Feminino"}}));
  // Checked by count and by three samples of their IBGE codes.
  EXPECT_EQ(s.Inteiro("select count(*) from UFS"), 27);
  EXPECT_EQ(s.Linhas("select SIGLA, CODIGO_IBGE from UFS where SIGLA in ('RO', 'SP', 'DF') order by CODIGO_IBGE"),
            (QList<QStringList>{{"RO", "11"}, {"SP", "35"}, {"DF", "53"}}));

  // Data fixes.
  EXPECT_EQ(s.Linhas("select ACERELVEN || ACEGRAVEN || ACERELEST || ACEGRAEST || ACEBALANCO || ACESSO_OS || "
                     "ACESSO_OS_EXCLUSAO || ACESSO_OS_OUTRAS_FILIAIS from USUARIOS where SIGLA in ('UPGN', 'UPGS') "
                     "order by SIGLA"),
            (QList<QStringList>{{"NNNNNNNN"}, {"SSSSSNNN"}}));
  // The casts fix the text form, two decimals for VALLIQ and four for FATOR, so the rows compare
  // exactly.
  EXPECT_EQ(s.Linhas("select cast(VALLIQ as varchar(20)), cast(cast(FATOR as numeric(9,4)) as varchar(20)) from VENDAS "
                     "where NRSEQ >= 900001 order by NRSEQ"),
            (QList<QStringList>{{"85.00", "0.8500"}, {"95.00", "0.9500"}, {"0.00", "0.5000"}, {"90.00", "0.9000"}}));
  // The new VENDAS columns must be filled on every row, including the sales inserted before the
  // run.
  EXPECT_EQ(s.Inteiro("select count(*) from VENDAS where VALPAGPIX is null or OBSOPEBAN is null"), 0);

  // The downloaded tables: the code list, the IBPT table (one row per code)
  // and the municipalities with their states, names upper-cased by 1.8.030.
  EXPECT_EQ(s.Inteiro("select count(*) from TABNCMG"), 224);
  // Equal counts mean no code appears twice.
  EXPECT_EQ(s.Inteiro("select count(*) from TABNCMIBPT"), s.Inteiro("select count(distinct CODIGO) from TABNCMIBPT"));
  EXPECT_EQ(s.Inteiro("select count(*) from TABNCMIBPT"), 226);
  // Only municipalities whose UF was filled in are counted.
  EXPECT_EQ(s.Inteiro("select count(*) from MUNICIPIOS where UF is not null"), 5571);
  EXPECT_EQ(s.Linhas("select UF, NOME from MUNICIPIOS where CODIGO = '1100015'").value(0),
            (QStringList{"RO", "ALTA FLORESTA D'OESTE"}));

  // And the whole of it is the template's schema, object for object.
  TestDatabase modelo;
  TIBDatabase dbModelo;
  modelo.Configure(dbModelo);
  dbModelo.Open();
  Sql m(&dbModelo);
  // Both schemas are read with the same queries, so equal objects give equal lines.
  const QStringList aqui = esquema(s), noModelo = esquema(m);
  QStringList soAqui, soNoModelo;
  // Lines of the copy missing from the template, then the reverse; both lists go into the failure
  // message.
  for (const QString& l : aqui)
    if (!noModelo.contains(l)) soAqui << l;
  for (const QString& l : noModelo)
    if (!aqui.contains(l)) soNoModelo << l;
  EXPECT_TRUE(soAqui.isEmpty() && soNoModelo.isEmpty())
      << "only in the upgraded copy:\n" << soAqui.join('\n').toStdString() << "\nonly in the template:\n"
      << soNoModelo.join('\n').toStdString();
  // Guards against both lists being empty or tiny, which would make the comparison above pass with
  // nothing compared.
  EXPECT_GT(aqui.size(), 1000);
}

// A database at the required version runs no step; one stored at 1.9.057
// runs 1.9.060 next; a failed step leaves the previous one committed and the
// next run resumes there.
class UpgradeResume : public TesteBancoDownload {
protected:
  // Opens the second attachment when the fixture is built, before any test body runs the engine.
  UpgradeResume() {
    banco.Configure(estacaoOciosa);
    estacaoOciosa.Open();
  }
  // Keeps the file open across the engine's reconnects (see UpgradeRun).
  TIBDatabase estacaoOciosa;
};

// The fixture's database is at the required version, so the engine must run no step, show nothing
// and still report success.
TEST_F(UpgradeResume, AtTheRequiredVersionNothingRuns) {
  const Execucao e = executa(db.get());
  EXPECT_TRUE(e.atualizado);
  EXPECT_TRUE(e.passos.isEmpty());
  EXPECT_TRUE(e.mensagens.isEmpty());
  EXPECT_EQ(e.versao, "1.9.086");
}

TEST_F(UpgradeResume, From1_9_057ItRunsOn_AFailedStepStopsAndTheNextRunResumes) {
  // Back to the schema of 1.9.057: the objects of the later steps go away.
  s.Exec("alter table FILIAIS drop NOMARQ_CERT, drop DATVAL_CERT, drop DADOS_CERT, drop SENHA_CERT, "
         "drop SIMPLES_NACIONAL, drop NOMARQ_QRCODEPIX, drop DADOS_QRCODEPIX, drop INTEGRACAO_NFE, drop SEQUENCIAL_NF");
  // NR_CHAVE stays: step 1.9.078, which adds it, will fail.
  s.Exec("alter table NFS drop XML_BASE, drop XML_ASSINADO, drop CPF_DEST, drop STATUS_SEFAZ, drop XML_FINAL_SEFAZ, "
         "drop HORA_ENVIO, drop ID_LOTE_NF, drop ID_SEQ_NF, drop NR_LOTE_RETORNO_UNINFE, drop NR_PROTOCOLO_SEFAZ, "
         "add XML_NF XML");
  // Columns added after 1.9.057 are dropped, so their steps can add them again without failing.
  s.Exec("alter table PAREMP drop VE_IMPRECIBO2, drop TIPO_RECIBO2");
  s.Exec("alter table ESTACOES drop VE_IMPRECIBO2, drop TIPO_RECIBO2");
  // Indexes later steps create are removed for the same reason.
  s.Exec("drop index VENDAS_IDX5");
  s.Exec("drop index MOVEST_IDX6");
  // Removes the inventory parameters later steps seed; after the second run two HABILITA MODELO
  // rows must be back.
  s.Exec("delete from PARAMETROS where CHAVE starting with 'HABILITA MODELO' or CHAVE in "
         "('HABILITA RELATORIO ANTIGO DE INVENTARIO', 'HABILITA LIVRO REGISTRO DE INVENTARIO')");
  // Stored with a trailing blank; the engine must still read it as 1.9.057 and start at the next
  // listed step, 1.9.060.
  s.Exec("update PAREMP set VERSAO_BD = '1.9.057 '");

  // First run: the steps up to 1.9.077 succeed and 1.9.078 fails on the NR_CHAVE column left in
  // place; the failed step is also reported through OnPasso.
  Execucao e = executa(db.get());
  EXPECT_FALSE(e.atualizado);
  ASSERT_FALSE(e.passos.isEmpty());
  EXPECT_EQ(e.passos.first(), "1.9.060");
  EXPECT_EQ(e.passos.last(), "1.9.078");
  EXPECT_EQ(e.passos.size(), 19);
  // The version stays at the last step that committed.
  EXPECT_EQ(e.versao, "1.9.077");
  EXPECT_EQ(s.Valor("select VERSAO_BD from PAREMP"), "1.9.077");
  ASSERT_EQ(e.erros.size(), 1);
  EXPECT_TRUE(e.erros[0].contains("NR_CHAVE")) << e.erros[0].toStdString();
  // Falha carries the same text as the only error.
  EXPECT_EQ(e.falha, e.erros[0]);
  // 1.9.077 is in; nothing of 1.9.078 is.
  EXPECT_EQ(s.Inteiro("select count(*) from rdb$relation_fields where rdb$relation_name = 'FILIAIS' and "
                      "rdb$field_name = 'INTEGRACAO_NFE'"), 1);
  EXPECT_EQ(s.Inteiro("select count(*) from rdb$relation_fields where rdb$relation_name = 'NFS' and "
                      "rdb$field_name = 'ID_LOTE_NF'"), 0);

  // With the cause gone, the next run must start again at the failed step.
  s.Exec("alter table NFS drop NR_CHAVE");
  e = executa(db.get());
  EXPECT_TRUE(e.atualizado) << e.falha.toStdString();
  // Resumes exactly at 1.9.078 and repeats no earlier step.
  EXPECT_EQ(e.passos, (QStringList{"1.9.078", "1.9.079", "1.9.080", "1.9.081", "1.9.082", "1.9.083", "1.9.084", "1.9.085", "1.9.086"}));
  EXPECT_EQ(s.Valor("select VERSAO_BD from PAREMP"), "1.9.086");
  EXPECT_EQ(s.Inteiro("select count(*) from PARAMETROS where CHAVE starting with 'HABILITA MODELO'"), 2);
}

TEST_F(UpgradeResume, VersionsBelowTheOldestAreRefusedWithoutChange) {
  // Each value is spliced into the SQL as it stands: a version from before the list, an empty
  // string, null, and the version just below the base's 1.7.018.
  for (const char* valor : {"'1.6.999'", "''", "null", "'1.7.017'"}) {
    s.Exec(QString("update PAREMP set VERSAO_BD = %1").arg(valor));
    // coalesce turns null into a marker, so a null version can also be compared before and after.
    const QString antes = s.Valor("select coalesce(VERSAO_BD, '<nulo>') from PAREMP");
    const Execucao e = executa(db.get());
    EXPECT_FALSE(e.atualizado) << valor;
    EXPECT_TRUE(e.passos.isEmpty()) << valor;
    // Exactly one MensagemVersaoAntiga with flag 16 and nothing else, and the stored version
    // unchanged.
    EXPECT_EQ(e.mensagens, (QList<QPair<QString, int>>{{MensagemVersaoAntiga, 16}})) << valor;
    EXPECT_EQ(s.Valor("select coalesce(VERSAO_BD, '<nulo>') from PAREMP"), antes) << valor;
  }
}

// A view in use by another station makes its drop fail after the lock wait,
// instead of hanging; the step is left for the next run.
TEST_F(UpgradeResume, ADropOfAViewInUseFailsTheStepInsteadOfHanging) {
  // From 1.9.079 the one step set below is due.
  s.Exec("update PAREMP set VERSAO_BD = '1.9.079'");
  // A second attachment to the fixture's database, standing for another station.
  TestDatabase* outro = &banco;
  TIBDatabase estacao;
  outro->Configure(estacao);
  estacao.Open();
  TIBTransaction tr;
  tr.SetDefaultDatabase(&estacao);
  TIBSQL q;
  q.SetDatabase(&estacao);
  q.SetTransaction(&tr);
  // This transaction, having read the view, keeps it in use until the Rollback at the end; closing
  // the query does not end the transaction.
  tr.StartTransaction();
  q.SQL()->Add("select count(*) from ITENS_MERCAD");
  q.ExecQuery();
  q.Close();

  QElapsedTimer tempo;
  tempo.start();
  // LockTimeout of 2 bounds the wait for the view; the step list is replaced by one step that
  // warns and then drops the view in use.
  const Execucao e = executa(db.get(), [](TAtualizacaoBanco& a) {
    a.LockTimeout = 2;
    a.Passos = {{"1.9.080", {{TipoAcaoAtualizacao::AvisoSaidaK7, {}},
                             {TipoAcaoAtualizacao::Sql, "drop view ITENS_MERCAD"}}}};
  });
  // A wide bound: the run must end, not hang on the lock.
  EXPECT_LT(tempo.elapsed(), 60000);
  EXPECT_FALSE(e.atualizado);
  EXPECT_EQ(e.mensagens.value(0).first, MensagemSairDoK7);
  ASSERT_EQ(e.erros.size(), 1);
  // The server's message about the object in use must reach OnErro.
  EXPECT_TRUE(e.erros[0].contains("in use")) << e.erros[0].toStdString();
  // The failed step leaves the version at 1.9.079.
  EXPECT_EQ(s.Valor("select VERSAO_BD from PAREMP"), "1.9.079");
  // Ends the reader's transaction so the view is free again before the fixture closes.
  tr.Rollback();
}

// The NCM code file of steps 1.7.039 to 1.7.041: downloaded, split into
// batches and loaded into TABNCMG; a failed download is shown and the copy
// already on disk is used.
TEST_F(UpgradeResume, TheNcmCodeFileFillsTabncmgFromTheServedFile) {
  QByteArray arquivo;
  // 9001 codes from 10000000 to 10009000, each with a description.
  for (int i = 0; i < 9001; ++i) arquivo += QByteArray::number(10000000 + i) + ";x\r\n";
  arquivo += "\r\n";  // a blank line is an empty code
  download.Servidor.Serve("/ncm2.csv", arquivo);

  // Calls the two actions directly, outside ExecutaAtualizacaoBanco, so the test must start and
  // commit the work transaction around them.
  TAtualizacaoBanco a(db.get());
  QStringList erros;
  a.OnErro = [&](const Exception& x) { erros << x.Message; };
  a.IBTransactionTrab->StartTransaction();
  // BaixaArquivo saves the served file on disk; ImportaArquivoNcm then reads that copy.
  a.BaixaArquivo("ncm2.csv");
  a.ImportaArquivoNcm("ncm2.csv");
  a.IBTransactionTrab->Commit();
  EXPECT_TRUE(erros.isEmpty());
  // 9001 codes plus the empty one from the blank line.
  EXPECT_EQ(s.Inteiro("select count(*) from TABNCMG"), 9002);
  EXPECT_EQ(s.Inteiro("select count(*) from TABNCMG where CODIGO = ''"), 1);
  // The last code is 10000000 + 9000, from the last loop value.
  EXPECT_EQ(s.Valor("select max(CODIGO) from TABNCMG"), "10009000");

  // The server fails: the message is shown and the earlier copy is imported.
  download.Servidor.Fail("/ncm2.csv", 404);
  // A new transaction for the second attempt.
  a.IBTransactionTrab->StartTransaction();
  a.BaixaArquivo("ncm2.csv");
  // The failed download is reported through OnErro, not thrown, so the import after it still runs.
  ASSERT_EQ(erros.size(), 1);
  EXPECT_TRUE(erros[0].contains("404"));
  a.ImportaArquivoNcm("ncm2.csv");
  a.IBTransactionTrab->Commit();
  // Still 9002 after importing the kept copy again, so a second import leaves no duplicates.
  EXPECT_EQ(s.Inteiro("select count(*) from TABNCMG"), 9002);

  // Without any copy the import fails (and the step with it).
  QFile::remove(download.Arquivo("ncm2.csv"));
  a.IBTransactionTrab->StartTransaction();
  // With no copy on disk the import throws rather than reporting through OnErro.
  EXPECT_THROW(a.ImportaArquivoNcm("ncm2.csv"), Exception);
  // The rollback leaves the rows of the earlier commits.
  a.IBTransactionTrab->Rollback();
  EXPECT_EQ(s.Inteiro("select count(*) from TABNCMG"), 9002);
}

// A bad NCM code file (here a web server's error page, then a list cut short)
// fails its step before TABNCMG is touched: the rows stay, the version is not
// recorded, and the message names the file and the line.
TEST_F(UpgradeResume, ABadNcmCodeFileFailsItsStepAndKeepsTheRows) {
  // Only the replacement step 1.9.080 set below is due from this version.
  s.Exec("update PAREMP set VERSAO_BD = '1.9.079'");
  s.Exec("delete from TABNCMG");
  // Ten known rows whose count after each run shows the table was not touched.
  for (int i = 0; i < 10; ++i) s.Exec(QString("insert into TABNCMG (CODIGO) values ('%1')").arg(61000000 + i));
  // An HTML error page, then a list with a single line.
  const QByteArray arquivos[] = {"<!DOCTYPE html>\r\n<html><body>Erro</body></html>\r\n", "61011000;Sobretudos\r\n"};
  // Text each case's message must contain, paired by index with arquivos.
  const char* linhas[] = {"linha 1", "tem 1 registros"};
  for (int i = 0; i < 2; ++i) {
    download.Servidor.Serve("/ncm2.csv", arquivos[i]);
    // Each run is a fresh engine with one step that downloads the file and imports it.
    const Execucao e = executa(db.get(), [](TAtualizacaoBanco& a) {
      a.Passos = {{"1.9.080", {{TipoAcaoAtualizacao::BaixaArquivo, "ncm2.csv"},
                               {TipoAcaoAtualizacao::ImportaArquivoNcm, "ncm2.csv"}}}};
    });
    EXPECT_FALSE(e.atualizado);
    ASSERT_EQ(e.erros.size(), 1);
    EXPECT_TRUE(e.erros[0].contains("ncm2.csv") && e.erros[0].contains(linhas[i])) << e.erros[0].toStdString();
    // Still the ten rows put in before the runs.
    EXPECT_EQ(s.Inteiro("select count(*) from TABNCMG"), 10);
    // The version is not recorded for the failed step.
    EXPECT_EQ(s.Valor("select trim(VERSAO_BD) from PAREMP"), "1.9.079");
  }
}
