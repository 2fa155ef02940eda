/*
 * Builds the customer-selection statement and runs it. CondicaoOpcao turns the chosen option into
 * one condition, and FiltrosGerais adds the general filters. SqlSelecaoClientes joins the two and
 * adds the ordering. SelecionaClientes runs that text and binds exactly the parameters that the
 * two builders wrote under the same tests. TLeitorCliente then turns each row into a
 * TClienteSelecionado. SqlOpcaoSelecaoComValores produces a readable copy with the values written
 * in place of the parameters, and EtiquetaDoCliente picks the address a label uses.
 */
#include "credit/SelecaoClientes.h"
#include "credit/EtiquetasEndereco.h"
#include "shared/FiltrosRelatorio.h"
#include <QMap>
#include <QRegularExpression>

namespace {

// Returns an empty string for option 1, so the statement keeps only the base WHERE. Each other
// option adds one condition. Only CompraDesde can add further parameters, and only for the sale
// filters that are set.
QString CondicaoOpcao(const TFiltroSelecaoClientes& f) {
  switch (f.Opcao) {
    case TOpcaoSelecao::Todos: return {};
    case TOpcaoSelecao::CompraDesde: {
      // These tests go inside the subquery, so the maximum date is taken only over the valid sales
      // that match the vendor, reason and branch. A customer whose latest such sale is on or after
      // DATA_BASE passes.
      QString vendas = QStringLiteral(" and v.situac is null");
      if (!f.VendedorVenda.isEmpty()) vendas += QStringLiteral(" and v.vended = :VENDED_VENDA");
      if (!f.Motivo.isEmpty()) vendas += QStringLiteral(" and v.motivo = :MOTIVO");
      if (f.FilialVenda) vendas += QStringLiteral(" and coalesce(v.filial,0) = :FILIAL_VENDA");
      return QStringLiteral("and (select max(v.data) from vendas v where v.codcli = c.codigo") + vendas +
             QStringLiteral(") >= :DATA_BASE\n");
    }
    case TOpcaoSelecao::CadastradoDesde: return QStringLiteral("and c.datcad >= :DATA_BASE\n");
    case TOpcaoSelecao::SemCompraDesde:
      return QStringLiteral("and (select max(v.data) from vendas v where v.codcli = c.codigo and v.situac is null) "
                            "< :DATA_BASE\n");
    case TOpcaoSelecao::ComPontos: return QStringLiteral("and c.pontos > 0\n");
    case TOpcaoSelecao::SemCpfCnpj:
      // AND binds tighter than OR here, so this reads as (person and CPF blank) or (company and
      // CNPJ blank). A NULL document becomes ' ', so NULL and text starting with a space both
      // count as missing. A NULL FISJUR counts as a person.
      return QStringLiteral("and ((coalesce(c.fisjur,'F') = 'F') and (substr(coalesce(c.cpf,' '),1,1) = ' ') or\n"
                            "     (coalesce(c.fisjur,'F') = 'J') and (substr(coalesce(c.cnpj,' '),1,1) = ' '))\n");
    case TOpcaoSelecao::ConsignacaoNoPeriodo:
      return QStringLiteral("and exists (select 1 from consig co where co.tipo = 'C' and co.codcli = c.codigo "
                            "and co.datret >= :DATA_INI and co.datret <= :DATA_FIM)\n");
    case TOpcaoSelecao::CadastradoNoPeriodo:
      return QStringLiteral("and c.datcad >= :DATA_INI and c.datcad <= :DATA_FIM\n");
    case TOpcaoSelecao::SemCompraNoPeriodo:
      return QStringLiteral("and not exists (select 1 from vendas v where v.codcli = c.codigo and v.situac is null "
                            "and v.data >= :DATA_INI and v.data <= :DATA_FIM)\n");
  }
  // Reached only for a value outside the enumerators; it adds no condition.
  return {};
}

QString FiltrosGerais(const TFiltroSelecaoClientes& f) {
  QString s;
  if (f.Sexo == QLatin1Char('M') || f.Sexo == QLatin1Char('F')) s += QStringLiteral("and c.sexo = :SEXO\n");
  if (f.Spc == TSituacaoFiltro::Fora) s += QStringLiteral("and coalesce(c.regspc,'N') <> 'S'\n");
  if (f.Spc == TSituacaoFiltro::Dentro) s += QStringLiteral("and coalesce(c.regspc,'N') = 'S'\n");
  // Outside an agency means either no agency code (NULL counts as 0) or an agency with DEVASSCOB
  // 'S'. Dentro, below, is the reverse: DEVASSCOB 'N' with a nonzero code, or with the given code.
  if (f.Assessoria == TSituacaoFiltro::Fora)
    s += QStringLiteral("and (coalesce(c.codasscob,0) = 0 or coalesce(c.devasscob,'N') = 'S')\n");
  if (f.Assessoria == TSituacaoFiltro::Dentro)
    s += f.CodAssessoria ? QStringLiteral("and (coalesce(c.codasscob,0) = :ASSESSORIA and coalesce(c.devasscob,'N') = 'N')\n")
                         : QStringLiteral("and (coalesce(c.codasscob,0) <> 0 and coalesce(c.devasscob,'N') = 'N')\n");
  if (f.FilialCadastro) s += QStringLiteral("and (coalesce(c.lojcad,0) = :FILIAL_CADASTRO)\n");
  if (!f.FiliaisGrupo.isEmpty()) s += CondicaoFiliais(QStringLiteral("c.lojcad"), f.FiliaisGrupo) + QLatin1Char('\n');
  // In SQL a NULL e-mail makes this comparison unknown, not true, so customers with a NULL e-mail
  // are dropped along with empty ones.
  if (f.SoComEmail) s += QStringLiteral("and c.email != ''\n");
  if (!f.Bairro.isEmpty()) s += QStringLiteral("and upper(c.bairro) = upper(cast(:BAIRRO as varchar(60)))\n");
  if (!f.VendedorCadastro.isEmpty()) s += QStringLiteral("and c.vended = :VENDED_CADASTRO\n");
  return s;
}

}  // namespace

QString SqlOpcaoSelecao(const TFiltroSelecaoClientes& f) {
  // The base statement every option extends. Each condition from CondicaoOpcao begins with "and",
  // so it attaches to this WHERE.
  return QStringLiteral("select c.*\nfrom clientes c\nwhere c.codigo > 1\n") + CondicaoOpcao(f);
}

// Each :NAME in the option's text is replaced by its value from the map. Dates appear as
// 'dd.MM.yyyy', or null when invalid. Texts are quoted with inner quotes doubled, so a'b becomes
// 'a''b'. A name missing from the map is left as written, because the lookup falls back to the
// whole match.
QString SqlOpcaoSelecaoComValores(const TFiltroSelecaoClientes& f) {
  auto data = [](const QDate& d) {
    return d.isValid() ? QLatin1Char('\'') + d.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('\'') : QStringLiteral("null");
  };
  auto texto = [](QString t) { return QLatin1Char('\'') + t.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''); };
  const QMap<QString, QString> valores{
      {QStringLiteral("DATA_BASE"), data(f.DataBase)},
      {QStringLiteral("DATA_INI"), data(f.DataIni)},
      {QStringLiteral("DATA_FIM"), data(f.DataFim)},
      {QStringLiteral("VENDED_VENDA"), texto(f.VendedorVenda)},
      {QStringLiteral("MOTIVO"), texto(f.Motivo)},
      {QStringLiteral("FILIAL_VENDA"), f.FilialVenda ? QString::number(*f.FilialVenda) : QStringLiteral("null")}};
  const QString sql = SqlOpcaoSelecao(f);
  static const QRegularExpression parametro(QStringLiteral(":([A-Z_]+)"));
  QString r;
  qsizetype desde = 0;
  // The text from the end of the last match up to this match is copied, then the value. After the
  // loop, the tail after the last parameter is appended.
  for (auto it = parametro.globalMatch(sql); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    r += sql.mid(desde, m.capturedStart() - desde) + valores.value(m.captured(1), m.captured(0));
    desde = m.capturedEnd();
  }
  return r + sql.mid(desde);
}

// Sorting by code after the name keeps the order stable among customers with the same name.
QString SqlSelecaoClientes(const TFiltroSelecaoClientes& f) {
  return SqlOpcaoSelecao(f) + FiltrosGerais(f) + QStringLiteral("order by c.nome, c.codigo\n");
}

void SelecionaClientes(TIBDatabase* banco, const TFiltroSelecaoClientes& f, const TSaida<TClienteSelecionado>& saida) {
  TConsulta q(banco, SqlSelecaoClientes(f));
  // The cases mirror CondicaoOpcao. CompraDesde binds its optional sale filters and then falls
  // through to bind DATA_BASE, which it shares with options 3 and 4. The options with a period
  // bind both ends. Options 1, 5 and 6 bind nothing.
  switch (f.Opcao) {
    case TOpcaoSelecao::CompraDesde:
      if (!f.VendedorVenda.isEmpty()) q.Param(QStringLiteral("VENDED_VENDA"), f.VendedorVenda);
      if (!f.Motivo.isEmpty()) q.Param(QStringLiteral("MOTIVO"), f.Motivo);
      if (f.FilialVenda) q.Param(QStringLiteral("FILIAL_VENDA"), *f.FilialVenda);
      [[fallthrough]];
    case TOpcaoSelecao::CadastradoDesde:
    case TOpcaoSelecao::SemCompraDesde: q.Param(QStringLiteral("DATA_BASE"), f.DataBase); break;
    case TOpcaoSelecao::ConsignacaoNoPeriodo:
    case TOpcaoSelecao::CadastradoNoPeriodo:
    case TOpcaoSelecao::SemCompraNoPeriodo:
      q.Param(QStringLiteral("DATA_INI"), f.DataIni).Param(QStringLiteral("DATA_FIM"), f.DataFim);
      break;
    default: break;
  }
  if (f.Sexo == QLatin1Char('M') || f.Sexo == QLatin1Char('F')) q.Param(QStringLiteral("SEXO"), QString(f.Sexo));
  if (f.Assessoria == TSituacaoFiltro::Dentro && f.CodAssessoria) q.Param(QStringLiteral("ASSESSORIA"), *f.CodAssessoria);
  if (f.FilialCadastro) q.Param(QStringLiteral("FILIAL_CADASTRO"), *f.FilialCadastro);
  if (!f.Bairro.isEmpty()) q.Param(QStringLiteral("BAIRRO"), f.Bairro);
  if (!f.VendedorCadastro.isEmpty()) q.Param(QStringLiteral("VENDED_CADASTRO"), f.VendedorCadastro);
  // The reader finds the column positions once, here. Each Le inside the loop then reads whichever
  // row the query is on.
  const TLeitorCliente leitor(q);
  for (q.Abre(); !q.Fim(); q.Proxima()) saida(leitor.Le());
}

// The reader keeps a reference to q, so it must not outlive the query. The statement must return
// all 24 names below, which SELECT c.* or * over CLIENTES supplies.
TLeitorCliente::TLeitorCliente(TConsulta& q) : q_(q) {
  const char* nomes[] = {"CODIGO", "NOME",    "FONES",  "CELULAR", "FONTRAB", "DATNAS",  "OBSPRI", "OBSPRI2",
                         "NR_MANEQUIM", "NR_CALCADO", "ENDER", "BAIRRO", "CIDADE", "ESTADO", "CEP", "PONTOREF",
                         "ENDTRAB", "BAITRAB", "CIDTRAB", "ESTTRAB", "CEPTRAB", "LOC_CORREIO", "SEXO", "EMAIL"};
  for (int i = 0; i < 24; ++i) c_[i] = q.Coluna(QLatin1String(nomes[i]));
}

TClienteSelecionado TLeitorCliente::Le() const {
  auto t = [this](int i) { return q_.Texto(c_[i]); };
  TClienteSelecionado c;
  c.Codigo = q_.Inteiro(c_[0]);
  c.Nome = t(1), c.Fones = t(2), c.Celular = t(3), c.FonTrab = t(4);
  c.DatNas = q_.Data(c_[5]);
  c.ObsPri = t(6), c.ObsPri2 = t(7), c.NrManequim = t(8), c.NrCalcado = t(9);
  c.Ender = t(10), c.Bairro = t(11), c.Cidade = t(12), c.Estado = t(13), c.Cep = t(14), c.PontoRef = t(15);
  c.EndTrab = t(16), c.BaiTrab = t(17), c.CidTrab = t(18), c.EstTrab = t(19), c.CepTrab = t(20);
  // A NULL LOC_CORREIO becomes an empty string. Any other value becomes its integer as text, so 1
  // reads as "1", which is the value EtiquetaDoCliente compares.
  c.LocCorreio = q_.Nulo(c_[21]) ? QString() : QString::number(q_.Inteiro(c_[21]));
  c.Sexo = t(22), c.Email = t(23);
  return c;
}

// The name is passed apart from the customer, so a caller can print another name, such as a
// spouse's, at the customer's address. Every field is trimmed before it goes on the label.
TEtiquetaEndereco EtiquetaDoCliente(const TClienteSelecionado& c, const QString& nome, const QString& extra) {
  if (c.LocCorreio == QLatin1String("1"))
    return {nome.trimmed(), c.EndTrab.trimmed(), c.BaiTrab.trimmed(), QString(), c.CepTrab.trimmed(),
            c.CidTrab.trimmed(), c.EstTrab.trimmed(), extra};
  return {nome.trimmed(), c.Ender.trimmed(), c.Bairro.trimmed(), c.PontoRef.trimmed(), c.Cep.trimmed(),
          c.Cidade.trimmed(), c.Estado.trimmed(), extra};
}

QString DataCurta(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yy")) : QString(); }

void ClientesComEmail(TIBDatabase* banco, const TSaida<TClienteSelecionado>& saida) {
  TConsulta q(banco, QStringLiteral("select * from clientes where email != '' order by nome, codigo"));
  const TLeitorCliente leitor(q);
  for (q.Abre(); !q.Fim(); q.Proxima()) saida(leitor.Le());
}

void ClientesCartaoFidelidade(TIBDatabase* banco, const QDate& inicio, const QDate& fim,
                              const TSaida<TClienteSelecionado>& saida) {
  // BETWEEN includes both ends. Unlike SelecionaClientes, this query doesn't leave out code 1.
  TConsulta q(banco, QStringLiteral("select * from clientes where data_cartao_fidelidade between :INI and :FIM order by codigo"));
  q.Param(QStringLiteral("INI"), inicio).Param(QStringLiteral("FIM"), fim);
  const TLeitorCliente leitor(q);
  for (q.Abre(); !q.Fim(); q.Proxima()) saida(leitor.Le());
}
