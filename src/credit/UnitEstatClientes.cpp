/*
 * Works out the customer and sales statistics for the form and writes the customer-group report.
 * ConsultaEstatClientes reads ESTAT_CLIENTES for one branch. For a company group's user asking for
 * every branch, it sums that procedure branch by branch and works out the average sale with its
 * own query; it then derives the ratios from the figures. The detail button must run
 * ExecutaGruposClientes before the report, because ConsultaGruposClientes only reads the groups
 * last stored in CLIENTES.ESTAT. It passes each customer row, then a Total row, to the report
 * writer. The constructor builds the period fields, the two result tabs, and the work transaction
 * and SQL that the procedure run uses.
 */
#include "credit/UnitEstatClientes.h"
#include "ibx/IBX.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/ExecutaBotao.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"
#include "vcl/StdCtrls.h"
#include "shared/Consulta.h"
#include "shared/Dinheiro.h"
#include "shared/Transacao.h"
#include <QGridLayout>

namespace {
double Parte(int parte, int todo) { return todo == 0 ? 0 : parte * 100.0 / todo; }
// Money with a thousands separator and two decimals, with the blanks around it removed for the
// read-only text boxes.
QString EmReais(Currency c) { return FormataValor(QStringLiteral("#,##0.00"), c).trimmed(); }
}  // namespace

namespace {
// ESTAT_CLIENTES for one branch (0: every branch), the shares left to work out.
TEstatClientes EstatFilial(TIBDatabase* banco, int filial, const TFiltroEstatClientes& f) {
  // The procedure is read as a single row; column indexes are looked up once by name and each
  // field is then read by index.
  TConsulta q(banco, QStringLiteral("select * from estat_clientes(:FILIAL, :INI, :FIM)"));
  q.Param(QStringLiteral("FILIAL"), filial).Param(QStringLiteral("INI"), f.DataIni).Param(QStringLiteral("FIM"), f.DataFim);
  auto c = [&q](const char* n) { return q.Coluna(QLatin1String(n)); };
  const int medio = c("VALOR_MEDIO_VENDA"), menor = c("VALOR_MENOR_VENDA"), maior = c("VALOR_MAIOR_VENDA"),
            vendas = c("QTDE_VENDAS"), vendida = c("QTDE_VENDIDA"), clientes = c("QTDE_CLIENTES"),
            conta1 = c("QTDE_COM_CONTA1"), conta2 = c("QTDE_COM_CONTA2"), sem = c("QTDE_SEM_CONTA"),
            novos = c("CLIENTES_NOVOS");
  TEstatClientes e;
  q.Abre();
  // With no row, every count stays 0 and every value stays a default Currency, which the callers
  // show as no sales.
  if (q.Fim()) return e;
  e.ValorMedioVenda = q.Dinheiro(medio);
  e.ValorMenorVenda = q.Dinheiro(menor);
  e.ValorMaiorVenda = q.Dinheiro(maior);
  e.QtdeVendas = q.Inteiro(vendas);
  e.QtdeVendida = q.Inteiro(vendida);
  e.QtdeClientes = q.Inteiro(clientes);
  e.ComConta1 = q.Inteiro(conta1);
  e.ComConta2 = q.Inteiro(conta2);
  e.SemConta = q.Inteiro(sem);
  e.ClientesNovos = q.Inteiro(novos);
  return e;
}

// The figures of a company group's branches: ESTAT_CLIENTES, which the point
// of sale shares, takes one branch or all, so it runs once per branch and the
// counts are added; the smallest and largest sale are those of the branches
// that sold, and the average sale is worked out over the group's sales as the
// procedure works it out over a branch's.
TEstatClientes EstatGrupo(TIBDatabase* banco, const TFiltroEstatClientes& f) {
  TEstatClientes g;
  // Each branch of the group is a separate procedure call, so the time grows with the number of
  // branches.
  for (int filial : f.FiliaisGrupo) {
    const TEstatClientes e = EstatFilial(banco, filial, f);
    // Only branches that sold take part in the smallest and largest sale; otherwise a branch with
    // no sales would bring a zero smallest sale. While g.QtdeVendas is still 0, the first branch
    // that sold sets both values. For example, branches with smallest sales of 10 and 7, plus one
    // with no sales, give 7.
    if (e.QtdeVendas > 0) {
      if (g.QtdeVendas == 0 || e.ValorMenorVenda < g.ValorMenorVenda) g.ValorMenorVenda = e.ValorMenorVenda;
      if (g.QtdeVendas == 0 || e.ValorMaiorVenda > g.ValorMaiorVenda) g.ValorMaiorVenda = e.ValorMaiorVenda;
    }
    // The counts are plain sums of the per-branch figures, added after the min/max test so that
    // test still sees whether an earlier branch sold.
    g.QtdeVendas += e.QtdeVendas;
    g.QtdeVendida += e.QtdeVendida;
    g.QtdeClientes += e.QtdeClientes;
    g.ComConta1 += e.ComConta1;
    g.ComConta2 += e.ComConta2;
    g.SemConta += e.SemConta;
    g.ClientesNovos += e.ClientesNovos;
  }
  // The average cannot be built from the branch averages alone, so it is taken again over the
  // group's sales. The query counts sales whose situac is null and whose customer code is above 1,
  // rounds to two decimals and gives 0 when there is none.
  TSql media{QStringLiteral("select coalesce(round(avg(cast(v.valliq as numeric(18,4))), 2), 0) from vendas v"),
             QStringLiteral("join clientes c on c.codigo = v.codcli"),
             QStringLiteral("where v.data between :INI and :FIM and v.situac is null and v.codcli > 1")};
  media.Param(QStringLiteral("INI"), f.DataIni).Param(QStringLiteral("FIM"), f.DataFim);
  // This limits the query by the customer's registration branch (c.lojcad), not by the branch of
  // the sale.
  media.Filiais(QStringLiteral("c.lojcad"), f.FiliaisGrupo);
  TConsulta q(banco, media);
  q.Abre();
  if (!q.Fim()) g.ValorMedioVenda = q.Dinheiro(0);
  return g;
}
}  // namespace

TEstatClientes ConsultaEstatClientes(TIBDatabase* banco, const TFiltroEstatClientes& f) {
  // The group path is taken only when every branch is asked for and the user has a branch list. A
  // chosen branch, or a user without a list, makes one call with that branch or 0.
  TEstatClientes e = f.Filial == 0 && !f.FiliaisGrupo.isEmpty() ? EstatGrupo(banco, f) : EstatFilial(banco, f.Filial, f);
  // For example, 150 goods over 60 sales gives 2.5; no sales gives 0.
  e.MercPorVenda = e.QtdeVendas == 0 ? 0 : double(e.QtdeVendida) / e.QtdeVendas;
  // The shares are taken after the sums, so a group's percentages weigh each branch by its number
  // of customers.
  e.ComConta1Perc = Parte(e.ComConta1, e.QtdeClientes);
  e.ComConta2Perc = Parte(e.ComConta2, e.QtdeClientes);
  e.SemContaPerc = Parte(e.SemConta, e.QtdeClientes);
  return e;
}

// The procedure stores each customer's group in CLIENTES.ESTAT; it must run before
// ConsultaGruposClientes for the report to reflect this filter's branch and period.
void ExecutaGruposClientes(TIBSQL* sql, const TFiltroEstatClientes& f) {
  TSql grupos{QStringLiteral("execute procedure estat3_clientes(:FILIAL, :INI, :FIM)")};
  grupos.Param(QStringLiteral("FILIAL"), f.Filial).Param(QStringLiteral("INI"), f.DataIni).Param(QStringLiteral("FIM"), f.DataFim);
  TTransacao t(sql->Transaction(), TTransacao::Inicio::Continua);
  // Only `sql`'s database and transaction are used; the statement is built by TConsulta, and the
  // commit on the next line is reached only if Executa returns.
  TConsulta(sql->Database(), grupos, sql->Transaction()).Executa();
  t.Commit();
}

void ConsultaGruposClientes(TIBDatabase* banco, const QList<int>& filiaisGrupo,
                            const TSaida<TLinhaGrupoClientes>& saida) {
  // Customers whose group is a blank are left out; ordering by group and then name keeps each
  // group's rows together.
  TSql clientes{QStringLiteral("select estat, codigo, nome, fones, celular, fontrab from clientes"),
                QStringLiteral("where estat != ' '")};
  clientes.Filiais(QStringLiteral("lojcad"), filiaisGrupo);
  TConsulta q(banco, clientes << QStringLiteral("order by estat, nome"));
  auto c = [&q](const char* n) { return q.Coluna(QLatin1String(n)); };
  const int estat = c("ESTAT"), codigo = c("CODIGO"), nome = c("NOME"), fones = c("FONES"), celular = c("CELULAR"),
            fontrab = c("FONTRAB");
  // The Total row counts only the codes 1, 2, 3 and N, so a customer with any other non-blank code
  // is listed but counted in no group.
  TLinhaGrupoClientes total{.Tipo = TTipoLinha::Total};
  for (q.Abre(); !q.Fim(); q.Proxima()) {
    TLinhaGrupoClientes l{.Estat = q.Texto(estat), .Codigo = q.Inteiro(codigo), .Nome = q.Texto(nome),
                          .Fones = q.Texto(fones), .Celular = q.Texto(celular), .FonTrab = q.Texto(fontrab)};
    if (l.Estat == QLatin1String("1")) ++total.Grupo1;
    if (l.Estat == QLatin1String("2")) ++total.Grupo2;
    if (l.Estat == QLatin1String("3")) ++total.Grupo3;
    if (l.Estat == QLatin1String("N")) ++total.GrupoN;
    // Each customer row goes out as it is read; the Total row follows even when no customer was
    // found, with all counts at 0.
    saida(l);
  }
  saida(total);
}

// ---------------------------------------------------------------------------

TFormEstatClientes::TFormEstatClientes(TComponent* Owner)
    : TFormRelatorio(Owner, QStringLiteral("FormEstatClientes"), QStringLiteral("Estatísticas de Clientes e Vendas")) {
  FilialDaEstacao = false;
  Filial();
  Campos().Nota(QStringLiteral("(Opcional)"));
  // The dark red warning tells the user that the figures follow the customer's registration
  // branch.
  auto* aviso = CriaLabel(this, QStringLiteral("Label5"), QStringLiteral("Atenção! É considerada a loja de CADASTRO do cliente."));
  aviso->Font()->SetColor(clMaroon);
  Campos().Linha(QString(), aviso);
  EditDatIni = CriaData(this, QStringLiteral("EditDatIni"));
  EditDatFim = CriaData(this, QStringLiteral("EditDatFim"));
  Campos().Linha(QStringLiteral("Período de:"), {EditDatIni, CriaLabel(this, QStringLiteral("LabelE"), QStringLiteral("e")), EditDatFim});

  BitBtn1 = Botao(QStringLiteral("BitBtn1"), QStringLiteral("Gerar Estatísticas"));
  BitBtn1->OnClick = [this](TObject* s) { BitBtn1Click(s); };
  BitBtn3 = Botao(QStringLiteral("BitBtn3"), QStringLiteral("Relatório Detalhado por Cliente"));
  BitBtn3->SetTabStop(false);
  // The period and branch of the filter reach only the procedure. The report then lists the stored
  // groups of the user's permitted branches, and a failed procedure run shows the error and writes
  // no report.
  BitBtn3->OnClick = [this](TObject*) {
    const auto mostra = [](const Exception& e) { Mensagem(e.Message, 16); };
    const std::optional<TFiltroEstatClientes> f = LeFiltros([this] { return Filtro(); }, mostra);
    if (!f) return;
    if (Mensagem(QStringLiteral("Esta rotina pode demorar alguns minutos, confirma execução?"), 36) != IDYES) return;
    if (!ExecutaBotao(nullptr, [&] { ExecutaGruposClientes(IBSQLTrab, *f); }, mostra)) return;
    Executa(BitBtn3, QStringLiteral("EstatisticaClientes"), [this](TRelatorioHtml& r) { EscreveRelatorio(r); });
  };

  PageControl1 = CriaPaginas(this, QStringLiteral("PageControl1"));
  auto aba = [this](const char* nome, const char* texto) {
    TTabSheet* t = CriaPagina(this, PageControl1, QLatin1String(nome), QLatin1String(texto));
    auto* g = new QGridLayout(t);
    // Column 3 takes the spare width, so the label, value and percent columns keep their sizes.
    g->setColumnStretch(3, 1);
    return std::pair{t, g};
  };
  // Read-only boxes that show zero; only dfFloat gets decimals, so an integer field has none
  // whatever `decimais` says.
  auto resultado = [this](const char* nome, TJvValidateEditDisplayFormat formato, int decimais) {
    return CriaNumero(this, QLatin1String(nome),
                      {.Decimais = formato == dfFloat ? decimais : 0, .MostraZero = true, .SomenteLeitura = true,
                       .ForaDaOrdem = true});
  };
  auto [clientes, gc] = aba("TabSheetClientes", "Clientes");
  TabSheetClientes = clientes;
  // The "%" heading sits in row 0 over the percent column, which is why the customer rows start at
  // row 1.
  gc->addWidget(CriaLabel(this, QStringLiteral("LabelPerc"), QStringLiteral("%")), 0, 2);
  int linha = 1;
  // Each call adds a label, a value box and an optional percent box on row `linha`, then moves
  // `linha` to the next row.
  auto linhaClientes = [&, gc = gc](const char* rotulo, TJvValidateEdit*& edit, const char* nome, TJvValidateEdit** perc,
                                    const char* nomePerc) {
    edit = resultado(nome, dfInteger, 0);
    gc->addWidget(CriaLabel(this, QStringLiteral("Label") + QLatin1String(nome), QString::fromUtf8(rotulo)), linha, 0);
    gc->addWidget(edit, linha, 1);
    if (perc) {
      *perc = resultado(nomePerc, dfFloat, 1);
      gc->addWidget(*perc, linha, 2);
    }
    ++linha;
  };
  linhaClientes("Quantidade de Clientes:", EditQtdeClientes, "EditQtdeClientes", &EditQtdeClientesPerc, "EditQtdeClientesPerc");
  linhaClientes("Com Conta em Aberto Normal:", EditComConta1, "EditComConta1", &EditComConta1Perc, "EditComConta1Perc");
  linhaClientes("Com Conta em Aberto SPC/Ass:", EditComConta2, "EditComConta2", &EditComConta2Perc, "EditComConta2Perc");
  linhaClientes("Sem Conta em Aberto:", EditSemConta, "EditSemConta", &EditSemContaPerc, "EditSemContaPerc");
  // New customers get no percent box, so Mostra sets no share for them.
  linhaClientes("Clientes Novos:", EditQtdeClientesNovos, "EditQtdeClientesNovos", nullptr, nullptr);
  gc->addWidget(CriaLabel(this, QStringLiteral("Label6"), QStringLiteral("Estatísticas com base na loja de cadastro do cliente.")),
                linha, 0, 1, 3);

  auto [vendas, gv] = aba("TabSheetVendas", "Vendas");
  TabSheetVendas = vendas;
  // The sales tab has no heading row, so its rows start at 0.
  linha = 0;
  auto linhaVendas = [&, gv = gv](const char* rotulo, TJvValidateEdit*& edit, const char* nome,
                                  TJvValidateEditDisplayFormat formato, int decimais) {
    edit = resultado(nome, formato, decimais);
    gv->addWidget(CriaLabel(this, QStringLiteral("Label") + QLatin1String(nome), QString::fromUtf8(rotulo)), linha, 0);
    gv->addWidget(edit, linha++, 1);
  };
  // Money uses a right-aligned read-only text box filled by EmReais instead of a numeric box, and
  // starts with a formatted zero.
  auto linhaDinheiro = [&, gv = gv](const char* rotulo, TEdit*& edit, const char* nome) {
    edit = CriaEdit(this, QLatin1String(nome),
                    {.SomenteLeitura = true, .ForaDaOrdem = true, .Alinhamento = taRightJustify});
    edit->SetText(EmReais(Currency()));
    gv->addWidget(CriaLabel(this, QStringLiteral("Label") + QLatin1String(nome), QString::fromUtf8(rotulo)), linha, 0);
    gv->addWidget(edit, linha++, 1);
  };
  linhaDinheiro("Valor Médio de Cada Venda:", EditValorMedioVenda, "EditValorMedioVenda");
  linhaDinheiro("Valor da Menor Venda:", EditValorMenorVenda, "EditValorMenorVenda");
  linhaDinheiro("Valor da Maior Venda:", EditValorMaiorVenda, "EditValorMaiorVenda");
  linhaVendas("Quantidade de Vendas:", EditQtdeVendas, "EditQtdeVendas", dfInteger, 0);
  linhaVendas("Qtde de Mercadorias Vendidas:", EditQtdeVendida, "EditQtdeVendida", dfInteger, 0);
  linhaVendas("Média de Mercadorias / Venda:", EditMercPorVenda, "EditMercPorVenda", dfFloat, 1);
  Corpo()->addWidget(PageControl1, 1);

  // This transaction and SQL are handed to ExecutaGruposClientes by the detail button.
  IBTransactionTrab = CriaTransacaoTrab(this);
  IBSQLTrab = CriaSQLTrab(this, IBTransactionTrab);
}

void TFormEstatClientes::FormCreate(TObject* Sender) {
  TFormRelatorio::FormCreate(Sender);
  // The month so far: from its first day to the system date the frame put in both ends.
  const QDate hoje = DataFim();
  if (hoje.isValid()) EditDatIni->SetDate(QDate(hoje.year(), hoje.month(), 1));
  PageControl1->SetActivePage(TabSheetClientes);
}

TFiltroEstatClientes TFormEstatClientes::Filtro() {
  // No chosen branch becomes 0 (every branch); the permitted branches decide whether
  // ConsultaEstatClientes takes the group path.
  return {FilialEscolhida().value_or(0), DataIni(), DataFim(), FiliaisPermitidas()};
}

void TFormEstatClientes::BitBtn1Click(TObject*) {
  const auto mostra = [](const Exception& ex) { Mensagem(ex.Message, 16); };
  const std::optional<TFiltroEstatClientes> f = LeFiltros([this] { return Filtro(); }, mostra);
  if (!f) return;
  TEstatClientes e;
  // If the query fails, the error is shown and the boxes keep the figures of the previous run.
  if (!ExecutaBotao(nullptr, [&] { e = ConsultaEstatClientes(Banco(), *f); }, mostra)) return;
  Mostra(e);
}

void TFormEstatClientes::Mostra(const TEstatClientes& e) {
  EditValorMedioVenda->SetText(EmReais(e.ValorMedioVenda));
  EditValorMenorVenda->SetText(EmReais(e.ValorMenorVenda));
  EditValorMaiorVenda->SetText(EmReais(e.ValorMaiorVenda));
  EditQtdeVendas->SetAsInteger(e.QtdeVendas);
  EditQtdeVendida->SetAsInteger(e.QtdeVendida);
  EditMercPorVenda->SetValue(e.MercPorVenda);
  EditQtdeClientes->SetAsInteger(e.QtdeClientes);
  // The customer total is always 100% of itself.
  EditQtdeClientesPerc->SetValue(100);
  EditComConta1->SetAsInteger(e.ComConta1);
  EditComConta2->SetAsInteger(e.ComConta2);
  EditSemConta->SetAsInteger(e.SemConta);
  EditQtdeClientesNovos->SetAsInteger(e.ClientesNovos);
  EditComConta1Perc->SetValue(e.ComConta1Perc);
  EditComConta2Perc->SetValue(e.ComConta2Perc);
  EditSemContaPerc->SetValue(e.SemContaPerc);
}

void TFormEstatClientes::EscreveRelatorio(TRelatorioHtml& r) {
  r.AbreCabecalhoPagina(QStringLiteral("Estatística de Clientes"), {.Corpo = TRelatorioHtml::kCorpoSemMargem});
  // The period in the header is the text of the date boxes as they stand.
  r.Filtro(QStringLiteral("No período de "), EditDatIni->Text() + QStringLiteral(" a ") + EditDatFim->Text(),
           QStringLiteral("class=p5 width=70%"));
  r.FechaTabela();
  r.AbreTabela({.Atributos = QStringLiteral("class=p10c"),
                .Colunas = {{QStringLiteral("Grupo"), QStringLiteral("p3c")},
                            {QStringLiteral("Cód."), QStringLiteral("p3c")},
                            {QStringLiteral("Nome do Cliente"), QStringLiteral("p3l")},
                            {QStringLiteral("Fone Res."), QStringLiteral("p3l")},
                            {QStringLiteral("Fone Celular"), QStringLiteral("p3l")},
                            {QStringLiteral("Fone Com."), QStringLiteral("p3l")}},
                .CorCabecalho = QStringLiteral("E0F0C0"),
                .Alternada = true});
  // Data rows go into the open table until the Total row comes. That row closes the table and
  // writes the group counts as titles, so it must arrive last.
  ConsultaGruposClientes(Banco(), FiliaisPermitidas(), [&](const TLinhaGrupoClientes& l) {
    if (l.Tipo == TTipoLinha::Dados) {
      r.Linha({l.Estat, QString::number(l.Codigo), l.Nome, l.Fones, l.Celular, l.FonTrab});
      return;
    }
    r.FechaTabela();
    r.AbreTitulos();
    r.LinhaNaCor(QString(), {TCelula::Negrito(QStringLiteral("Totalização:")).Classe(QStringLiteral("p5"))});
    const std::pair<int, const char*> grupos[] = {
        {l.Grupo1, " Clientes que pagaram a última prestação e compraram (Grupo 1)"},
        {l.Grupo2, " Clientes que pagaram a última prestação e não compraram (Grupo 2)"},
        {l.Grupo3, " Clientes sem conta em aberto que compraram (Grupo 3)"},
        {l.GrupoN, " Clientes novos que compraram (Grupo N)"}};
    for (const auto& [n, texto] : grupos)
      r.LinhaTitulo(QString::number(n) + QString::fromUtf8(texto));
  });
  r.FechaTabela();
  r.Fim();
}
