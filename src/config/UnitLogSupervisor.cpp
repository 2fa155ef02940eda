/*
 * Runs the supervisor-log query and writes its rows into an HTML report table. The constructor
 * sets up the period, branch and customer-code fields and binds the report button to Escreve.
 * Escreve reads the filter from those fields, writes the heading and column layout, and then
 * streams each row from ConsultaLogSupervisor straight into the table through the TSaida callback,
 * so no rows are collected in memory. ConsultaLogSupervisor adds a SQL condition only for the
 * branch, group or customer that the filter sets, and binds the matching parameters.
 */
#include "config/UnitLogSupervisor.h"

#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/RelatorioHtml.h"

namespace {

// A period date that cannot be read selects nothing, as an empty one does:
// the report is still written, with its headings and an empty table.
QDate DataOuNula(const QString& texto) {
  try {
    return DataDoFiltro(texto);
  } catch (const EConvertError&) {
    return {};
  }
}

// A null column gives an empty cell rather than "0".
QString Numero(const TConsulta& q, int c) { return q.Nulo(c) ? QString() : QString::number(q.Inteiro64(c)); }

}  // namespace

void ConsultaLogSupervisor(TIBDatabase* banco, const TFiltroLogSupervisor& filtro,
                           const TSaida<TLinhaLogSupervisor>& saida) {
  // The left join keeps a log row whose customer code has no match in clientes; its name is then
  // null.
  QString sql = QStringLiteral(
      "select l.data, l.hora, l.filial, l.estacao, l.usulog, l.ususup, l.operac, l.operac2, l.codcli, c.nome\n"
      "from log l\nleft join clientes c on c.codigo = l.codcli\n"
      "where l.data >= :INI\nand l.data <= :FIM\nand l.tipope = 1\n");
  // A chosen branch takes precedence over the group list. The group restricts only when no branch
  // is chosen, and an empty group adds no condition, so every branch is read.
  if (filtro.Filial) sql += QStringLiteral("and l.filial = :FILIAL\n");
  else if (!filtro.FiliaisGrupo.isEmpty()) sql += CondicaoFiliais(QStringLiteral("l.filial"), filtro.FiliaisGrupo) + QLatin1Char('\n');
  if (filtro.Cliente) sql += QStringLiteral("and l.codcli = :CODCLI\n");
  TConsulta q(banco, sql);
  q.Param("INI", filtro.Inicio).Param("FIM", filtro.Fim);
  // FILIAL and CODCLI are bound under the same tests that added them to the SQL, so every
  // parameter in the text has a value and none is bound that the text lacks.
  if (filtro.Filial) q.Param("FILIAL", *filtro.Filial);
  if (filtro.Cliente) q.Param("CODCLI", *filtro.Cliente);
  const int data = q.Coluna("DATA"), hora = q.Coluna("HORA"), filial = q.Coluna("FILIAL"),
            estacao = q.Coluna("ESTACAO"), usuario = q.Coluna("USULOG"), supervisor = q.Coluna("USUSUP"),
            operacao = q.Coluna("OPERAC"), operacao2 = q.Coluna("OPERAC2"), cliente = q.Coluna("CODCLI"),
            nome = q.Coluna("NOME");
  // One row object is reused for every record, and all six fields are overwritten each time, so
  // nothing carries over from the previous row.
  TLinhaLogSupervisor l;
  for (q.Abre(); !q.Fim(); q.Proxima()) {
    const QDate d = q.Data(data);
    const QTime h = q.Hora(hora);
    // With a valid date and a null time, the text is the date followed by one space; with both
    // missing, it is a lone space.
    l.DataHora = (d.isValid() ? DateToStr(d) : QString()) + QLatin1Char(' ') + (h.isValid() ? TimeToStr(h) : QString());
    l.Filial = Numero(q, filial);
    l.Estacao = Numero(q, estacao);
    l.UsuarioLogin = q.Texto(usuario);
    l.Supervisor = q.Texto(supervisor);
    // The operation was cut at 50 characters into two columns: a blank at
    // the cut belongs to the text, so the halves are joined untrimmed.
    l.Descricao = (q.Valor(operacao).toString() + q.Valor(operacao2).toString()).trimmed();
    // A code of 0 adds nothing; code 42 with name "LOJA" appends " / Cliente: 42-LOJA".
    if (const int codigo = q.Inteiro(cliente); codigo != 0)
      l.Descricao += QStringLiteral(" / Cliente: ") + QString::number(codigo) + QLatin1Char('-') + q.Texto(nome);
    saida(l);
  }
}

TFormLogSupervisor::TFormLogSupervisor(TComponent* Owner)
    : TFormRelatorio(Owner, QStringLiteral("FormLogSupervisor"), QStringLiteral("Log de Supervisor")) {
  Periodo();
  Filial();
  FilialDaEstacao = false;  // any branch, or all of them when empty
  EditCodCli = Numero(QStringLiteral("EditCodCli"), QStringLiteral("Cod.Cliente:"));
  BotaoRelatorio(QStringLiteral("BitBtn1"), QStringLiteral("Gerar Relatório"), QStringLiteral("LogSupervisor"),
                 [this](TRelatorioHtml& r) { Escreve(r); });
}

TFiltroLogSupervisor TFormLogSupervisor::Filtro() const {
  // An unreadable period date becomes an invalid QDate instead of raising; the group from
  // FiliaisPermitidas is used only when no branch is given.
  return {DataOuNula(EditDatIni->Text()), DataOuNula(EditDatFim->Text()),
          CodigoDoFiltro(EditFilial->Text(), QStringLiteral("Filial")),
          CodigoDoFiltro(EditCodCli->Text(), QStringLiteral("Cliente")), FiliaisPermitidas()};
}

void TFormLogSupervisor::Escreve(TRelatorioHtml& r) {
  const TFiltroLogSupervisor filtro = Filtro();
  r.AbreCabecalhoPagina(QStringLiteral("Log de Uso de Senha de Supervisor"));
  r.Filtro(QStringLiteral("Período:"), TextoPeriodo());
  r.FechaTabela();
  const QString c = QStringLiteral("p3c");
  TTabela tabela;
  tabela.Atributos = QStringLiteral("class=p11c");
  // The columns are in the same order as the six cells passed to r.Linha below; only the
  // description is left-aligned (p3l).
  tabela.Colunas = {{QStringLiteral("Data/Hora"), c}, {QStringLiteral("Filial"), c}, {QStringLiteral("Estação"), c},
                    {QStringLiteral("Usuário Login"), c}, {QStringLiteral("Supervisor"), c},
                    {QStringLiteral("Descrição da Operação"), QStringLiteral("p3l")}};
  tabela.CorCabecalho = QStringLiteral("E0F0C0");
  tabela.Zebrada = true;
  r.AbreTabela(tabela);
  // The callback is called synchronously for each row, between AbreTabela and FechaTabela, so
  // capturing r by reference is enough.
  ConsultaLogSupervisor(Banco(), filtro, [&r](const TLinhaLogSupervisor& l) {
    r.Linha({l.DataHora, l.Filial, l.Estacao, l.UsuarioLogin, l.Supervisor, l.Descricao});
  });
  r.FechaTabela();
  r.Fim();
}
