/* The floor of a benchmark: runs statements through the client library and
 * does nothing with what comes back. Each statement is prepared, executed and,
 * when it returns rows, fetched to the last row into one reused buffer; no
 * value is converted or copied. What this costs is the server's and the
 * wire's share, which no program reading the same rows can go below.
 *
 *   k7piso <database> <file.sql> <runs>
 *
 * The file holds statements ended by ";". Every run is one transaction,
 * rolled back at its end (postings stay as they were), and prints one line:
 * the seconds its statements took, from prepare to the last row. A last line
 * "# linhas N" gives the rows fetched by one run. The login comes from
 * ISC_USER / ISC_PASSWORD; the connection's character set is WIN1252, as the
 * program's. */
#include <ibase.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static void falha(const ISC_STATUS* status, const char* onde) {
  char texto[1024];
  const ISC_STATUS* v = status;
  fprintf(stderr, "%s:\n", onde);
  while (fb_interpret(texto, sizeof texto, &v)) fprintf(stderr, "  %s\n", texto);
  exit(1);
}

static double agora(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

static char* leArquivo(const char* caminho) {
  FILE* f = fopen(caminho, "rb");
  if (!f) {
    perror(caminho);
    exit(1);
  }
  fseek(f, 0, SEEK_END);
  const long n = ftell(f);
  fseek(f, 0, SEEK_SET);
  char* s = malloc(n + 1);
  if (!s || fread(s, 1, n, f) != (size_t)n) {
    fprintf(stderr, "%s: leitura falhou\n", caminho);
    exit(1);
  }
  s[n] = 0;
  fclose(f);
  return s;
}

/* Splits the text at the semicolons that stand outside quotes; returns the
 * number of statements, each a NUL-ended string inside `texto`, in `*comandos`
 * (as many as the text holds: a month's postings run to thousands). */
static int separa(char* texto, char*** comandos) {
  int n = 0, aspas = 0, maximo = 1;
  for (const char* p = texto; *p; ++p) maximo += *p == ';';
  *comandos = malloc(sizeof(char*) * maximo);
  if (!*comandos) {
    fprintf(stderr, "sem memória\n");
    exit(1);
  }
  char* inicio = texto;
  for (char* p = texto; *p; ++p) {
    if (*p == '\'') aspas = !aspas;
    if (*p != ';' || aspas) continue;
    *p = 0;
    while (*inicio == ' ' || *inicio == '\n' || *inicio == '\r' || *inicio == '\t') ++inicio;
    if (*inicio) (*comandos)[n++] = inicio;
    inicio = p + 1;
  }
  return n;
}

static void acrescentaDpb(char* dpb, short* tamanho, char item, const char* valor) {
  const size_t n = strlen(valor);
  dpb[(*tamanho)++] = item;
  dpb[(*tamanho)++] = (char)n;
  memcpy(dpb + *tamanho, valor, n);
  *tamanho += (short)n;
}

/* Room for every output column, allocated once per statement. */
static XSQLDA* descreve(ISC_STATUS* st, isc_stmt_handle* comando, XSQLDA* saida) {
  if (saida->sqld > saida->sqln) {
    const short n = saida->sqld;
    free(saida);
    saida = malloc(XSQLDA_LENGTH(n));
    saida->version = SQLDA_VERSION1;
    saida->sqln = n;
    if (isc_dsql_describe(st, comando, SQL_DIALECT_V6, saida)) falha(st, "describe");
  }
  for (int i = 0; i < saida->sqld; ++i) {
    XSQLVAR* v = &saida->sqlvar[i];
    v->sqldata = malloc(v->sqllen + 2);
    v->sqlind = malloc(sizeof(short));
  }
  return saida;
}

static int tipoDoComando(ISC_STATUS* st, isc_stmt_handle* comando) {
  char pedido[] = {isc_info_sql_stmt_type};
  char resposta[16];
  if (isc_dsql_sql_info(st, comando, sizeof pedido, pedido, sizeof resposta, resposta)) falha(st, "sql_info");
  const short n = (short)isc_vax_integer(resposta + 1, 2);
  return (int)isc_vax_integer(resposta + 3, n);
}

static long executa(ISC_STATUS* st, isc_db_handle* banco, isc_tr_handle* tr, const char* sql) {
  isc_stmt_handle comando = 0;
  long linhas = 0;
  XSQLDA* saida = malloc(XSQLDA_LENGTH(1));
  saida->version = SQLDA_VERSION1;
  saida->sqln = 1;
  if (isc_dsql_allocate_statement(st, banco, &comando)) falha(st, "allocate");
  if (isc_dsql_prepare(st, tr, &comando, 0, sql, SQL_DIALECT_V6, saida)) falha(st, sql);
  saida = descreve(st, &comando, saida);
  const int tipo = tipoDoComando(st, &comando);
  if (tipo == isc_info_sql_stmt_select || tipo == isc_info_sql_stmt_select_for_upd) {
    if (isc_dsql_execute(st, tr, &comando, SQL_DIALECT_V6, NULL)) falha(st, sql);
    ISC_STATUS r;
    while ((r = isc_dsql_fetch(st, &comando, SQL_DIALECT_V6, saida)) == 0) ++linhas;
    if (r != 100) falha(st, "fetch");
  } else if (saida->sqld > 0) {
    if (isc_dsql_execute2(st, tr, &comando, SQL_DIALECT_V6, NULL, saida)) falha(st, sql);
    linhas = 1;
  } else {
    if (isc_dsql_execute(st, tr, &comando, SQL_DIALECT_V6, NULL)) falha(st, sql);
  }
  if (isc_dsql_free_statement(st, &comando, DSQL_drop)) falha(st, "free");
  for (int i = 0; i < saida->sqld; ++i) {
    free(saida->sqlvar[i].sqldata);
    free(saida->sqlvar[i].sqlind);
  }
  free(saida);
  return linhas;
}

int main(int argc, char** argv) {
  if (argc != 4) {
    fprintf(stderr, "uso: %s <banco> <arquivo.sql> <vezes>\n", argv[0]);
    return 2;
  }
  char** comandos = NULL;
  const int n = separa(leArquivo(argv[2]), &comandos);
  const int vezes = atoi(argv[3]);
  const char* usuario = getenv("ISC_USER");
  const char* senha = getenv("ISC_PASSWORD");

  char dpb[512];
  short tamanho = 0;
  dpb[tamanho++] = isc_dpb_version1;
  if (usuario) acrescentaDpb(dpb, &tamanho, isc_dpb_user_name, usuario);
  if (senha) acrescentaDpb(dpb, &tamanho, isc_dpb_password, senha);
  acrescentaDpb(dpb, &tamanho, isc_dpb_lc_ctype, "WIN1252");

  ISC_STATUS_ARRAY st;
  isc_db_handle banco = 0;
  if (isc_attach_database(st, 0, argv[1], &banco, tamanho, dpb)) falha(st, "attach");
  long linhas = 0;
  for (int v = 0; v < vezes; ++v) {
    isc_tr_handle tr = 0;
    if (isc_start_transaction(st, &tr, 1, &banco, 0, NULL)) falha(st, "start");
    double total = 0;
    linhas = 0;
    for (int i = 0; i < n; ++i) {
      const double t0 = agora();
      linhas += executa(st, &banco, &tr, comandos[i]);
      total += agora() - t0;
    }
    if (isc_rollback_transaction(st, &tr)) falha(st, "rollback");
    printf("%.6f\n", total);
    fflush(stdout);
  }
  printf("# linhas %ld\n", linhas);
  isc_detach_database(st, &banco);
  return 0;
}
