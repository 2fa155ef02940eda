/*
 * Ranks customers by the total they bought over a period, with optional filters on branch,
 * salesperson, open account, recent purchases and brand. SqlRanking writes the statement, and
 * Parametros binds exactly the parameters that the statement contains. Both feed the full report
 * query and a shorter query for the text-message file. The form collects the filter in Filtro. It
 * then either writes the HTML ranking, with column groups chosen by check boxes, or writes the SMS
 * page of names and mobile numbers.
 */
#include "credit/UnitClientesMaisCompraram.h"
#include "shared/Dinheiro.h"
#include "credit/PaginaSms.h"
#include "jvcl/JvBaseEdits.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "vcl/Buttons.h"
#include "vcl/Graphics.h"
#include "vcl/StdCtrls.h"

namespace {
// This mask is shared by the printed minimum value.
const QString kValor = QStringLiteral("###,###,##0.00");

// The ranking's statement: `sms` selects the text-message page's columns.
// The customers are those registered at the user's branches, and their
// purchases, the last one and the filter on purchases since a day count only
// the sales made there.
QString SqlRanking(const TFiltroClientesMaisCompraram& f, bool sms) {
  // The SMS form selects only code, total, name and mobile. The full form adds the age in years,
  // several profile fields and a subquery for the date of the latest valid sale above zero, taken
  // only from the group's branches.
  QString s = sms ? QStringLiteral("select v.codcli, sum(v.valliq) valor, c.nome, c.celular from vendas v\n")
                  : QStringLiteral(
                        "select v.codcli, sum(v.valliq) valor, c.nome,\n"
                        "DateDiff(Year, c.datnas, Current_Date) idade,\n"
                        "c.cargo, c.bairro, c.nr_manequim, c.nr_calcado,\n"
                        "c.fones, c.celular, c.fontrab,\n"
                        "(select first 1 v4.data from vendas v4 where v4.codcli = v.codcli and v4.valliq > 0 and "
                        "v4.situac is null") +
                        RestricaoGrupoSql(QStringLiteral("v4.filial"), f.FiliaisGrupo) +
                        QStringLiteral(" order by v4.data desc) ultima_compra\nfrom vendas v\n");
  // Every summed sale falls inside the period, belongs to a customer code above 1 and has a NULL
  // situac.
  s += QStringLiteral("left join clientes c on c.codigo = v.codcli\nwhere v.data between :INI and :FIM\n"
                      "and v.codcli > 1\nand v.situac is null\n");
  // A customer with no registration branch is treated as branch 0, both here and in the group
  // restriction.
  if (f.Filial) s += QStringLiteral("and coalesce(c.lojcad,0) = :FILIAL\n");
  // The group restriction is applied twice: to the customer's registration branch and to the
  // branch of each summed sale.
  s += RestricaoGrupoSql(QStringLiteral("coalesce(c.lojcad,0)"), f.FiliaisGrupo) +
       RestricaoGrupoSql(QStringLiteral("v.filial"), f.FiliaisGrupo) + QLatin1Char('\n');
  if (!f.Vendedor.isEmpty()) s += QStringLiteral("and coalesce(c.vended,'') = :VENDED\n");
  // Excludes any customer who still has a valid sale with fewer instalments paid than were agreed.
  if (f.SemConta)
    s += QStringLiteral("and not exists (select v2.nrseq from vendas v2 where v2.codcli = c.codigo and v2.situac is null "
                        "and v2.qtdparq < v2.qtdpar)\n");
  // Excludes any customer with a valid sale at the group's branches on or after that date. An
  // invalid date adds no condition.
  if (f.SemCompraDesde.isValid())
    s += QStringLiteral("and not exists (select v3.nrseq from vendas v3 where v3.codcli = c.codigo and v3.situac is null "
                        "and v3.data >= :SEMDESDE") +
         RestricaoGrupoSql(QStringLiteral("v3.filial"), f.FiliaisGrupo) + QStringLiteral(")\n");
  // With a brand chosen, only sales that contain at least one item of that brand enter the sum.
  if (f.Marca)
    s += QStringLiteral("and exists (select mv.nrseq from mercvend mv\nleft join itens it on it.codite = mv.codite\n"
                        "left join mercad me on me.codmer = it.codmer\nwhere mv.nrseq = v.nrseq and me.marca = :MARCA)\n");
  // The positional list groups by every selected column except the sum in position 2 and the
  // last-purchase subquery. The SMS form names its three columns instead.
  s += sms ? QStringLiteral("group by v.codcli, c.nome, c.celular\n")
           : QStringLiteral("group by 1, 3, 4, 5, 6, 7, 8, 9, 10, 11\n");
  // The minimum is tested against each customer's total. The ranking runs from the largest total
  // down, with ties broken by name and then by code.
  return s + QStringLiteral("having sum(v.valliq) >= :MINIMO\norder by 2 desc, 3, 1\n");
}

// Each optional bind repeats the test that SqlRanking used to add the clause. The period and the
// minimum are always bound.
void Parametros(TConsulta& q, const TFiltroClientesMaisCompraram& f) {
  q.Param(QStringLiteral("INI"), f.DataIni).Param(QStringLiteral("FIM"), f.DataFim);
  q.Param(QStringLiteral("MINIMO"), f.ValorMinimo);
  if (f.Filial) q.Param(QStringLiteral("FILIAL"), *f.Filial);
  if (!f.Vendedor.isEmpty()) q.Param(QStringLiteral("VENDED"), f.Vendedor);
  if (f.SemCompraDesde.isValid()) q.Param(QStringLiteral("SEMDESDE"), f.SemCompraDesde);
  if (f.Marca) q.Param(QStringLiteral("MARCA"), *f.Marca);
}
}  // namespace

void ConsultaClientesMaisCompraram(TIBDatabase* banco, const TFiltroClientesMaisCompraram& f,
                                   const TSaida<TLinhaClientesMaisCompraram>& saida) {
  TConsulta q(banco, SqlRanking(f, false));
  Parametros(q, f);
  auto c = [&q](const char* n) { return q.Coluna(QLatin1String(n)); };
  const int codcli = c("CODCLI"), valor = c("VALOR"), nome = c("NOME"), idade = c("IDADE"), cargo = c("CARGO"),
            bairro = c("BAIRRO"), manequim = c("NR_MANEQUIM"), calcado = c("NR_CALCADO"), fones = c("FONES"),
            celular = c("CELULAR"), fontrab = c("FONTRAB"), ultima = c("ULTIMA_COMPRA");
  // The total row counts the customers and adds up their totals.
  TLinhaClientesMaisCompraram total{.Tipo = TTipoLinha::Total};
  for (q.Abre(); !q.Fim(); q.Proxima()) {
    TLinhaClientesMaisCompraram l;
    l.CodCli = q.Inteiro(codcli);
    l.Nome = q.Texto(nome);
    l.UltimaCompra = q.Data(ultima);
    l.Valor = q.Dinheiro(valor);
    l.Fones = q.Texto(fones);
    l.Celular = q.Texto(celular);
    l.FonTrab = q.Texto(fontrab);
    // The age is left empty when the database returns NULL, so the report prints a blank instead
    // of 0.
    if (!q.Nulo(idade)) l.Idade = q.Inteiro(idade);
    l.Cargo = q.Texto(cargo);
    l.Bairro = q.Texto(bairro);
    l.NrManequim = q.Texto(manequim);
    l.NrCalcado = q.Texto(calcado);
    ++total.Clientes;
    total.Valor += l.Valor;
    saida(l);
  }
  saida(total);
}

// The SMS query sends no total row, only one row per customer with the four fields it needs.
void ConsultaSmsMaisCompraram(TIBDatabase* banco, const TFiltroClientesMaisCompraram& f,
                              const TSaida<TLinhaClientesMaisCompraram>& saida) {
  TConsulta q(banco, SqlRanking(f, true));
  Parametros(q, f);
  const int codcli = q.Coluna(QStringLiteral("CODCLI")), valor = q.Coluna(QStringLiteral("VALOR")),
            nome = q.Coluna(QStringLiteral("NOME")), celular = q.Coluna(QStringLiteral("CELULAR"));
  for (q.Abre(); !q.Fim(); q.Proxima()) {
    TLinhaClientesMaisCompraram l;
    l.CodCli = q.Inteiro(codcli);
    l.Valor = q.Dinheiro(valor);
    l.Nome = q.Texto(nome);
    l.Celular = q.Texto(celular);
    saida(l);
  }
}

// ---------------------------------------------------------------------------

TFormClientesMaisCompraram::TFormClientesMaisCompraram(TComponent* Owner)
    : TFormRelatorio(Owner, QStringLiteral("FormClientesMaisCompraram"), QStringLiteral("Clientes que Mais Compraram")) {
  FilialDaEstacao = false;
  Periodo(QStringLiteral("Clientes com compra no período de:"));
  EditData1 = CriaData(this, QStringLiteral("EditData1"));
  Campos().Linha(QStringLiteral("Somente clientes sem compra desde:"), EditData1);
  EditValorMinimo = CriaCalc(this, QStringLiteral("EditValorMinimo"));
  Campos().Linha(QStringLiteral("Apenas clientes com valor de compras maior ou igual a:"), EditValorMinimo);
  // The helper creates a check box with a given name and caption, and Campos().Linha places it on
  // the form.
  auto caixa = [this](const char* nome, const char* texto) {
    return CriaCaixaMarcar(this, QLatin1String(nome), QString::fromUtf8(texto));
  };
  CheckBox1 = caixa("CheckBox1", "Somente clientes sem conta em aberto.");
  Campos().Linha(QString(), CheckBox1);
  Filial(QStringLiteral("Clientes da Filial:"));
  // The salesperson pair is renamed and given hints, and the code below reads the edit through
  // EditVendedPesq2.
  vendedor_ = Par(QStringLiteral("Vended"), QStringLiteral("Vendedor no Cadastro do Cliente:"),
                  {.tabela = QStringLiteral("VENDED"), .chave = QStringLiteral("SIGLA"), .mostrado = QStringLiteral("APELIDO")});
  EditVendedPesq2 = vendedor_.Edit;
  ComboVendedPesq2 = vendedor_.Combo;
  EditVendedPesq2->Name = QStringLiteral("EditVendedPesq2");
  ComboVendedPesq2->Name = QStringLiteral("ComboVendedPesq2");
  EditVendedPesq2->SetHint(QStringLiteral("Informe o vendedor que atendeu o cliente."));
  ComboVendedPesq2->SetHint(QStringLiteral("Informe o vendedor que atendeu o cliente."));
  CheckBox2 = caixa("CheckBox2", "Incluir telefones na listagem.");
  CheckBox3 = caixa("CheckBox3", "Incluir valores na listagem.");
  CheckBox4 = caixa("CheckBox4", "Incluir Idade, Cargo, Bairro, Nr Manequim e Nr Calçado.");
  for (TCheckBox* c : {CheckBox2, CheckBox3, CheckBox4}) Campos().Linha(QString(), c);
  marca_ = Marca(QStringLiteral("Desconsiderar clientes que nunca compraram nada da marca abaixo:"));
  ComboMarcaPesq->SetCharCase(ecNormal);
  LabelAtencao = CriaLabel(this, QStringLiteral("LabelAtencao"), QStringLiteral("Atenção! Não influencia nos valores totalizados."));
  LabelAtencao->Font()->SetColor(clMaroon);
  Campos().Linha(QString(), LabelAtencao);

  // The values column and the brand filter are never chosen together: a
  // brand unticks the values, ticking them empties the brand.
  const TNotifyEvent mudaMarca = EditMarcaPesq->OnChange;
  EditMarcaPesq->OnChange = [this, mudaMarca](TObject* s) {
    if (mudaMarca) mudaMarca(s);
    if (!EditMarcaPesq->Text().trimmed().isEmpty()) CheckBox3->SetChecked(false);
  };
  CheckBox3->OnClick = [this](TObject*) {
    if (CheckBox3->Checked()) marca_.Limpa();
  };

  BitBtn6 = Botao(QStringLiteral("BitBtn6"), QStringLiteral("Gerar Arquivo para SMS"));
  BitBtn6->SetTabStop(false);
  BitBtn6->OnClick = [this](TObject* s) { BitBtn6Click(s); };
  BotaoRelatorio(QStringLiteral("BitBtn1"), QStringLiteral("Gerar Relatório"), QStringLiteral("ClientesMaisCompraram"),
                 [this](TRelatorioHtml& r) { EscreveRelatorio(r); });
}

void TFormClientesMaisCompraram::FormCreate(TObject* Sender) {
  TFormRelatorio::FormCreate(Sender);
  // Every branch, unless the user is bound to one (the report frame's rule).
  if (EditFilial->Enabled()) EditFilial->SetText(QString());
  vendedor_.Limpa();
  // Values and phones are ticked by default, and the detail columns are not.
  CheckBox3->SetChecked(true);
  CheckBox2->SetChecked(true);
}

// Each call reads the controls afresh, so the report and the SMS file both use what is on screen
// at the moment they run.
TFiltroClientesMaisCompraram TFormClientesMaisCompraram::Filtro() {
  TFiltroClientesMaisCompraram f;
  f.DataIni = DataIni();
  f.DataFim = DataFim();
  f.SemCompraDesde = DataDoFiltro(EditData1->Text());
  f.ValorMinimo = EditValorMinimo->AsCurrency();
  f.SemConta = CheckBox1->Checked();
  f.Filial = FilialEscolhida();
  f.FiliaisGrupo = FiliaisPermitidas();
  // The salesperson code is compared against the uppercased text.
  f.Vendedor = TextoDoFiltro(EditVendedPesq2->Text(), QStringLiteral("Vendedor")).toUpper();
  f.Marca = Classificacao().Marca;
  return f;
}

void TFormClientesMaisCompraram::EscreveRelatorio(TRelatorioHtml& r) {
  const TFiltroClientesMaisCompraram f = Filtro();
  const bool valores = CheckBox3->Checked(), fones = CheckBox2->Checked(), detalhes = CheckBox4->Checked();
  r.AbreCabecalhoPagina(QStringLiteral("RELATÓRIO DE CLIENTES QUE MAIS COMPRARAM POR PERÍODO"), {.TituloSimples = true});
  auto linha = [&r](const QString& texto) { r.LinhaTitulo(texto); };
  linha(QStringLiteral("Clientes com compra no período de: ") + TextoPeriodo());
  // When no date was given, the invalid date prints as an empty string after the label.
  linha(QStringLiteral("Somente clientes sem compra desde: ") + f.SemCompraDesde.toString(QStringLiteral("dd/MM/yy")));
  linha(QStringLiteral("Apenas clientes com valor de compras maior ou igual a:") + FormataValor(kValor, f.ValorMinimo));
  r.FechaTabela();
  const QString p3l = QStringLiteral("p3l");
  // The three fixed columns are code, name and last purchase. The optional groups are appended in
  // the same order as the cells written for each row.
  TTabela tabela{.Atributos = QStringLiteral("class=p2c"), .Colunas = {{}, {}, {}}};
  QList<TCelula> titulos{TCelula(QStringLiteral("Código"), QStringLiteral("align=center")), QStringLiteral("Nome do Cliente"),
                         THtml{QStringLiteral("Data da<br>Última Compra")}};
  if (valores) {
    tabela.Colunas << TColuna{{}, QStringLiteral("p3")};
    titulos << THtml{QStringLiteral("Total<br>de Compras")};
  }
  if (fones)
    for (const char* t : {"Fone Res.", "Fone Celular", "Fone Com."}) {
      tabela.Colunas << TColuna{{}, p3l};
      titulos << QString::fromUtf8(t);
    }
  if (detalhes)
    for (const char* t : {"Idade", "Cargo", "Bairro", "Nr Manequim", "Nr Calçado"}) {
      tabela.Colunas << TColuna{{}, p3l};
      titulos << QString::fromUtf8(t);
    }
  r.AbreTabelaSemTitulos(tabela);
  r.LinhaNaCor(QStringLiteral("E0F0C0"), titulos);
  // The alternation is restarted, so the first customer row always gets the same colour.
  r.ReiniciaAlternancia();
  ConsultaClientesMaisCompraram(Banco(), f, [&](const TLinhaClientesMaisCompraram& l) {
    if (l.Tipo == TTipoLinha::Total) {
      // The count spans the three fixed columns. A total cell follows only when values are shown,
      // and the phone and detail columns get no total.
      const QString totais = QStringLiteral("Totais: ") + QString::number(l.Clientes) + QStringLiteral(" Clientes");
      QList<TCelula> celulas{TCelula(totais).Classe(QStringLiteral("p3")).Abrange(3)};
      if (valores) celulas << TCelula::Dinheiro(l.Valor);
      r.LinhaAlternada(celulas);
      return;
    }
    // One cell a line.
    QList<TCelula> celulas{TCelula(QString::number(l.CodCli), QStringLiteral("align=center")).NaLinhaSeguinte(),
                           TCelula(l.Nome).NaLinhaSeguinte(), TCelula::Data(l.UltimaCompra).NaLinhaSeguinte()};
    if (valores) celulas << TCelula::Dinheiro(l.Valor).NaLinhaSeguinte();
    // Only the first of the three phone cells is marked NaLinhaSeguinte. The mobile and work
    // numbers are added as plain text.
    if (fones) celulas << TCelula(l.Fones).NaLinhaSeguinte() << l.Celular << l.FonTrab;
    if (detalhes)
      for (const QString& d : {l.Idade ? QString::number(*l.Idade) : QString(), l.Cargo, l.Bairro, l.NrManequim, l.NrCalcado})
        celulas << TCelula(d).NaLinhaSeguinte();
    r.LinhaAlternada(celulas);
  });
  r.FechaTabela();
  r.Fim();
}

void TFormClientesMaisCompraram::BitBtn6Click(TObject*) {
  // Only a Yes answer to the warning about how the mobile numbers are written goes on to build the
  // file.
  if (Mensagem(QStringLiteral("ATENÇÃO!\n\nO número do telefone celular é colocado no arquivo da mesma forma que foi "
                              "digitado no sistema.\n\nFica a critério e sob responsabilidade do usuário a sua utilização "
                              "para envio de SMS ou processo similar.\n\nDeseja continuar?"),
               36) != IDYES)
    return;
  // The filter is read inside the callback, when the file is actually built. Each customer becomes
  // one SMS line of mobile number and name, and sms.Fim completes the page after the last row.
  Executa(BitBtn6, QStringLiteral("Sms-MaisCompraram"), [this](TRelatorioHtml& r) {
    const TFiltroClientesMaisCompraram f = Filtro();
    TPaginaSms sms(r);
    ConsultaSmsMaisCompraram(Banco(), f, [&](const TLinhaClientesMaisCompraram& l) { sms.EscreveLinhaSms(l.Celular, l.Nome); });
    sms.Fim();
  });
}
