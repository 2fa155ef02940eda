/* The floor of a benchmark: runs statements through the client library and
 * does nothing with what comes back. Each statement is prepared, executed and,
 * when it returns rows, fetched to the last row into one reused buffer; no
 * value is converted or copied. What this costs is the server's and the
 * wire's share, which no program reading the same rows can go below.
 *
 *   k7piso <database> <file.sql> <runs>
 *
 * The file holds statements ended by ";". A statement's parameters ("?")
 * are given after its text, before the ";", one line each in their order:
 *
 *   select ... where DATA between ? and ? and FILIAL = ?
 *   --: data 2026-11-01
 *   --: data 2026-11-30
 *   --: inteiro 3
 *   ;
 *
 * (also "real", "hora HH:MM:SS.mmm", "datahora YYYY-MM-DD HH:MM:SS.mmm",
 * "texto <WIN1252 bytes in hexadecimal>", "nulo"), bound with the types the
 * program binds them with: BIGINT, DOUBLE PRECISION, DATE, TIME, TIMESTAMP,
 * CHAR of the text's length. Every run is one transaction,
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

/* A statement's text and its parameter lines, apart. */
typedef struct {
  char* texto;
  char** valores; /* the lines' contents after "--: " */
  int n;
} Comando;

static Comando divide(char* sql) {
  Comando c = {sql, NULL, 0};
  char* p = strstr(sql, "\n--: ");
  if (!p) return c;
  *p = 0; /* the text ends where the first parameter line starts */
  int maximo = 1;
  for (const char* q = p + 1; *q; ++q) maximo += *q == '\n';
  c.valores = malloc(sizeof(char*) * maximo);
  for (char* linha = p + 1; linha && *linha;) {
    char* fim = strchr(linha, '\n');
    if (fim) *fim = 0;
    if (strncmp(linha, "--: ", 4) == 0) c.valores[c.n++] = linha + 4;
    linha = fim ? fim + 1 : NULL;
  }
  return c;
}

static void dataHora(const char* s, struct tm* t, int* decimos) {
  int ms = 0;
  memset(t, 0, sizeof *t);
  if (sscanf(s, "%d-%d-%d %d:%d:%d.%d", &t->tm_year, &t->tm_mon, &t->tm_mday, &t->tm_hour, &t->tm_min, &t->tm_sec,
             &ms) < 3) {
    fprintf(stderr, "data inválida: %s\n", s);
    exit(1);
  }
  t->tm_year -= 1900;
  t->tm_mon -= 1;
  *decimos = ms * 10; /* ISC_TIME counts tenths of a millisecond */
}

static void hora(const char* s, struct tm* t, int* decimos) {
  int ms = 0;
  memset(t, 0, sizeof *t);
  sscanf(s, "%d:%d:%d.%d", &t->tm_hour, &t->tm_min, &t->tm_sec, &ms);
  *decimos = ms * 10;
}

/* A bound parameter's value: its buffer, its type (nullable) and length. */
static void defineParametro(XSQLVAR* v, void* dados, short tipo, size_t tamanho) {
  v->sqldata = (char*)dados;
  v->sqltype = tipo | 1;
  v->sqllen = (short)tamanho;
}

/* Binds each value as the program does: its own type, whatever the server
 * described for the parameter. */
static XSQLDA* liga(ISC_STATUS* st, isc_stmt_handle* comando, const Comando* c) {
  XSQLDA* entrada = malloc(XSQLDA_LENGTH(c->n > 0 ? c->n : 1));
  entrada->version = SQLDA_VERSION1;
  entrada->sqln = (short)(c->n > 0 ? c->n : 1);
  if (isc_dsql_describe_bind(st, comando, SQL_DIALECT_V6, entrada)) falha(st, "describe_bind");
  if (entrada->sqld != c->n) {
    fprintf(stderr, "o comando pede %d parâmetros, dados %d:\n%s\n", entrada->sqld, c->n, c->texto);
    exit(1);
  }
  for (int i = 0; i < c->n; ++i) {
    XSQLVAR* v = &entrada->sqlvar[i];
    const char* valor = c->valores[i];
    const char* resto = strchr(valor, ' ');
    resto = resto ? resto + 1 : "";
    v->sqlind = malloc(sizeof(short));
    *v->sqlind = 0;
    v->sqlscale = 0;
    struct tm t;
    int decimos = 0;
    if (strncmp(valor, "nulo", 4) == 0) {
      *v->sqlind = -1;
      v->sqldata = calloc(1, v->sqllen + 2);
      v->sqltype |= 1;
    } else if (strncmp(valor, "inteiro ", 8) == 0) {
      ISC_INT64* x = malloc(sizeof *x);
      *x = strtoll(resto, NULL, 10);
      defineParametro(v, x, SQL_INT64, sizeof *x);
    } else if (strncmp(valor, "real ", 5) == 0) {
      double* x = malloc(sizeof *x);
      *x = strtod(resto, NULL);
      defineParametro(v, x, SQL_DOUBLE, sizeof *x);
    } else if (strncmp(valor, "data ", 5) == 0) {
      ISC_DATE* x = malloc(sizeof *x);
      dataHora(resto, &t, &decimos);
      isc_encode_sql_date(&t, x);
      defineParametro(v, x, SQL_TYPE_DATE, sizeof *x);
    } else if (strncmp(valor, "hora ", 5) == 0) {
      ISC_TIME* x = malloc(sizeof *x);
      hora(resto, &t, &decimos);
      isc_encode_sql_time(&t, x);
      *x += decimos;
      defineParametro(v, x, SQL_TYPE_TIME, sizeof *x);
    } else if (strncmp(valor, "datahora ", 9) == 0) {
      ISC_TIMESTAMP* x = malloc(sizeof *x);
      dataHora(resto, &t, &decimos);
      isc_encode_timestamp(&t, x);
      x->timestamp_time += decimos;
      defineParametro(v, x, SQL_TIMESTAMP, sizeof *x);
    } else if (strncmp(valor, "texto", 5) == 0) {
      const size_t n = strlen(resto) / 2;
      char* x = malloc(n + 1);
      for (size_t k = 0; k < n; ++k) sscanf(resto + 2 * k, "%2hhx", (unsigned char*)&x[k]);
      v->sqldata = x;
      v->sqltype = SQL_TEXT | 1;
      v->sqlsubtype = 0;
      v->sqllen = (short)n;
    } else {
      fprintf(stderr, "parâmetro desconhecido: %s\n", valor);
      exit(1);
    }
  }
  return entrada;
}

static void libera(XSQLDA* da) {
  if (!da) return;
  for (int i = 0; i < da->sqld; ++i) {
    free(da->sqlvar[i].sqldata);
    free(da->sqlvar[i].sqlind);
  }
  free(da);
}

static long executa(ISC_STATUS* st, isc_db_handle* banco, isc_tr_handle* tr, const Comando* c) {
  isc_stmt_handle comando = 0;
  long linhas = 0;
  XSQLDA* saida = malloc(XSQLDA_LENGTH(1));
  saida->version = SQLDA_VERSION1;
  saida->sqln = 1;
  if (isc_dsql_allocate_statement(st, banco, &comando)) falha(st, "allocate");
  if (isc_dsql_prepare(st, tr, &comando, 0, c->texto, SQL_DIALECT_V6, saida)) falha(st, c->texto);
  saida = descreve(st, &comando, saida);
  XSQLDA* entrada = c->n > 0 ? liga(st, &comando, c) : NULL;
  const int tipo = tipoDoComando(st, &comando);
  if (tipo == isc_info_sql_stmt_select || tipo == isc_info_sql_stmt_select_for_upd) {
    if (isc_dsql_execute(st, tr, &comando, SQL_DIALECT_V6, entrada)) falha(st, c->texto);
    ISC_STATUS r;
    while ((r = isc_dsql_fetch(st, &comando, SQL_DIALECT_V6, saida)) == 0) ++linhas;
    if (r != 100) falha(st, "fetch");
  } else if (saida->sqld > 0) {
    if (isc_dsql_execute2(st, tr, &comando, SQL_DIALECT_V6, entrada, saida)) falha(st, c->texto);
    linhas = 1;
  } else {
    if (isc_dsql_execute(st, tr, &comando, SQL_DIALECT_V6, entrada)) falha(st, c->texto);
  }
  if (isc_dsql_free_statement(st, &comando, DSQL_drop)) falha(st, "free");
  libera(saida);
  libera(entrada);
  return linhas;
}

int main(int argc, char** argv) {
  if (argc != 4) {
    fprintf(stderr, "uso: %s <banco> <arquivo.sql> <vezes>\n", argv[0]);
    return 2;
  }
  char** comandos = NULL;
  const int n = separa(leArquivo(argv[2]), &comandos);
  Comando* divididos = malloc(sizeof(Comando) * (n > 0 ? n : 1));
  for (int i = 0; i < n; ++i) divididos[i] = divide(comandos[i]);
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
      linhas += executa(st, &banco, &tr, &divididos[i]);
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
