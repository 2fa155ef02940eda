/*
 * Lists the payments received on store-credit instalments in a period. The list can be narrowed by
 * sale date, due date, days late, three kinds of branch and the customer's collection class, and
 * it shows a commission on the interest. SqlRelRecCred builds the statement clause by clause.
 * ConsultaRelRecCred binds exactly the parameters whose clauses were added, splits each payment's
 * interest into interest or discount, drops rows according to the options, and emits the rows and
 * then one total row. The form turns its fields into the filter and writes the HTML report from
 * the emitted rows.
 */
#include "credit/UnitRelRecCred.h"
#include "shared/Dinheiro.h"
#include "credit/CalculosCrediario.h"
#include "credit/CondicoesCrediario.h"
#include "jvcl/JvBaseEdits.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "vcl/StdCtrls.h"

namespace {

// The condition each customer class adds.
QString CondicaoClasse(TClasseCliente c) {
  // The cases follow ComboBox2's items in order. A customer counts as "in an agency" when
  // codasscob is non-zero and devasscob is not 'S'; coalesce makes NULL count as 'N' or 0. Each
  // clause starts with "and" and ends with a newline because it is appended after the other
  // conditions.
  switch (c) {
    case TClasseCliente::Todos: return {};
    case TClasseCliente::SpcOuAssessoria:
      return QStringLiteral("and (coalesce(c.regspc,'N') = 'S' or "
                            "(coalesce(c.codasscob,0) <> 0 and coalesce(c.devasscob,'N') <> 'S'))\n");
    case TClasseCliente::Spc: return QStringLiteral("and coalesce(c.regspc,'N') = 'S'\n");
    case TClasseCliente::ForaAssessoria:
      return QStringLiteral("and (coalesce(c.codasscob,0) = 0 or coalesce(c.devasscob,'N') = 'S')\n");
    case TClasseCliente::CobrancaEscritorio: return QStringLiteral("and coalesce(c.cobranca_escritorio,'N') = 'S'\n");
    case TClasseCliente::AssessoriaForaSpc:
      return QStringLiteral("and (coalesce(c.regspc,'N') <> 'S' and "
                            "(coalesce(c.codasscob,0) <> 0 and coalesce(c.devasscob,'N') <> 'S'))\n");
    case TClasseCliente::ForaCobrancaEscritorio:
      return QStringLiteral("and coalesce(c.cobranca_escritorio,'N') <> 'S'\n");
  }
  // Reached only for a value outside the enum, which adds no condition.
  return {};
}

QString SqlRelRecCred(const TFiltroRelRecCred& f) {
  // The date difference is the number of days late, and it is negative when the payment was made
  // early. For example, due on the 1st and paid on the 10th gives 9. This is why the form's
  // defaults of -9999 and 9999 let every payment through.
  QString sql = QStringLiteral(
      "select pg.datpag, p.datven, pg.datpag-p.datven atraso, c.regspc, c.codasscob, c.devasscob,\n"
      "v.data, v.codcli, c.nome, c.cpf, p.valpre, p.saldop, pg.valpagp, pg.valpagj,\n"
      "pg.filpag, c.lojcad, v.filial\n"
      "from pagtvend pg\n"
      "left join parcvend p on p.nrseq = pg.nrseq and p.parcela = pg.parcela\n"
      "left join vendas v on v.nrseq = p.nrseq\n"
      "left join clientes c on c.codigo = v.codcli\n"
      "where pg.datpag >= :INI\nand pg.datpag <= :FIM\n");
  // Each optional date clause is added only for a valid date, and ConsultaRelRecCred binds the
  // matching parameter under the same test, so each clause always has its parameter bound.
  if (f.VendaIni.isValid()) sql += QStringLiteral("and v.data >= :VENDAINI\n");
  if (f.VendaFim.isValid()) sql += QStringLiteral("and v.data <= :VENDAFIM\n");
  if (f.VencIni.isValid()) sql += QStringLiteral("and p.datven >= :VENCINI\n");
  if (f.VencFim.isValid()) sql += QStringLiteral("and p.datven <= :VENCFIM\n");
  // Both branches use ATRASO1 and ATRASO2, so the two parameters are always bound. With the
  // renegotiation option, renegotiation sales pass whatever their delay. Every other sale must
  // then be within the delay range and also have a non-zero payment, even when zero payments are
  // allowed further down.
  if (!f.RenegociacoesSemAtraso)
    sql += QStringLiteral("and pg.datpag-p.datven >= :ATRASO1\nand pg.datpag-p.datven <= :ATRASO2\n");
  else
    // A sale without items made by a seller other than 'XR9' comes from a renegotiation.
    sql += QStringLiteral(
        "and (   (v.qtdite = 0 and v.vended <> 'XR9')\n"
        "     or ((v.qtdite <> 0 or v.vended = 'XR9')\n"
        "         and pg.datpag-p.datven >= :ATRASO1\n"
        "         and pg.datpag-p.datven <= :ATRASO2\n"
        "         and pg.valpagp+pg.valpagj <> 0 ))\n");
  // Without the option, payments whose principal plus interest adds up to zero are left out.
  if (!f.PagamentosZerados) sql += QStringLiteral("and (pg.valpagp+pg.valpagj <> 0)\n");
  sql += QStringLiteral("and ") + VendaComCrediario() + QStringLiteral("\nand v.situac is null\n");
  if (f.FilialReceb) sql += QStringLiteral("and pg.filpag = :FILPAG\n");
  if (f.FilialCadastro) sql += QStringLiteral("and c.lojcad = :LOJCAD\n");
  if (f.FilialVenda) sql += QStringLiteral("and v.filial = :FILIAL\n");
  // The user's group restricts the branch that received the payment.
  if (!f.FiliaisGrupo.isEmpty()) sql += CondicaoFiliais(QStringLiteral("pg.filpag"), f.FiliaisGrupo) + QLatin1Char('\n');
  sql += CondicaoClasse(f.Classe);
  // Orders by payment date; the sale, instalment and payment sequence then keep the order of
  // payments on the same day stable.
  return sql + QStringLiteral("order by pg.datpag, pg.nrseq, pg.parcela, pg.seqpag");
}

}  // namespace

void ConsultaRelRecCred(TIBDatabase* banco, const TFiltroRelRecCred& f, const TSaida<TLinhaRelRecCred>& saida) {
  TConsulta q(banco, SqlRelRecCred(f));
  q.Param(QStringLiteral("INI"), f.DataIni).Param(QStringLiteral("FIM"), f.DataFim);
  if (f.VendaIni.isValid()) q.Param(QStringLiteral("VENDAINI"), f.VendaIni);
  if (f.VendaFim.isValid()) q.Param(QStringLiteral("VENDAFIM"), f.VendaFim);
  if (f.VencIni.isValid()) q.Param(QStringLiteral("VENCINI"), f.VencIni);
  if (f.VencFim.isValid()) q.Param(QStringLiteral("VENCFIM"), f.VencFim);
  q.Param(QStringLiteral("ATRASO1"), f.AtrasoMin).Param(QStringLiteral("ATRASO2"), f.AtrasoMax);
  if (f.FilialReceb) q.Param(QStringLiteral("FILPAG"), *f.FilialReceb);
  if (f.FilialCadastro) q.Param(QStringLiteral("LOJCAD"), *f.FilialCadastro);
  if (f.FilialVenda) q.Param(QStringLiteral("FILIAL"), *f.FilialVenda);
  auto col = [&q](const char* n) { return q.Coluna(QLatin1String(n)); };
  const int datpag = col("DATPAG"), datven = col("DATVEN"), atraso = col("ATRASO"), regspc = col("REGSPC"),
            codasscob = col("CODASSCOB"), devasscob = col("DEVASSCOB"), codcli = col("CODCLI"), nome = col("NOME"),
            cpf = col("CPF"), valpre = col("VALPRE"), valpagp = col("VALPAGP"), valpagj = col("VALPAGJ"),
            filpag = col("FILPAG"), lojcad = col("LOJCAD"), filial = col("FILIAL");
  TLinhaRelRecCred total;
  total.Tipo = TTipoLinha::Total;
  for (q.Abre(); !q.Fim(); q.Proxima()) {
    TLinhaRelRecCred l;
    l.Principal = q.Dinheiro(valpagp);
    const Currency juros = q.Dinheiro(valpagj);
    l.Pago = l.Principal + juros;
    // A negative interest value is a discount. Example: valpagj = -5.00 gives Juros 0 and Desconto
    // 5.00, while Pago is the principal minus 5.00.
    l.Juros = juros.Raw() >= 0 ? juros : Currency();
    l.Desconto = juros.Raw() < 0 ? -juros : Currency();
    // A payment with neither interest nor discount is dropped unless ListaSemJuros is set. A
    // dropped row does not enter the totals.
    if (!f.ListaSemJuros && l.Juros.Raw() == 0 && l.Desconto.Raw() == 0) continue;
    // Only one of Juros and Desconto is non-zero, so the commission base is either the interest or
    // minus the discount. Example: a 5.00 discount gives a base of -5.00 when discounts are
    // subtracted, and 0 when they are not.
    l.Comissao = Comissao(f.SubtraiDescontos ? l.Juros - l.Desconto : l.Juros, f.Percentual);
    l.DatPag = q.Data(datpag);
    l.DatVen = q.Data(datven);
    l.Atraso = q.Inteiro(atraso);
    l.CodCli = q.Inteiro(codcli);
    l.Nome = q.Texto(nome);
    l.Cpf = q.Texto(cpf).trimmed();
    l.Spc = q.Texto(regspc) == QLatin1String("S");
    // Assessoria is set only for an agency code of 1 or more on a customer not returned from the
    // agency; the report prints it only when it is non-zero.
    if (q.Inteiro(codasscob) >= 1 && q.Texto(devasscob) != QLatin1String("S")) l.Assessoria = q.Inteiro(codasscob);
    l.ValPre = q.Dinheiro(valpre);
    l.FilPag = q.Inteiro(filpag);
    l.LojCad = q.Inteiro(lojcad);
    l.Filial = q.Inteiro(filial);
    // The totals add up only the rows that are actually emitted.
    total.Pago += l.Pago;
    total.Principal += l.Principal;
    total.Juros += l.Juros;
    total.Desconto += l.Desconto;
    total.Comissao += l.Comissao;
    saida(l);
  }
  // The total row is sent even when no payment matched.
  saida(total);
}

TFormRelRecCred::TFormRelRecCred(TComponent* Owner)
    : TFormRelatorio(Owner, QStringLiteral("FormRelRecCred"), QStringLiteral("Relatório de Recebimentos de Crediário")) {
  EditFilialReceb = Numero(QStringLiteral("EditFilialReceb"), QStringLiteral("Filial do Recebimento:"));
  Campos().Nota(QStringLiteral("(em branco = todas)"));
  EditFilialCadastro = Numero(QStringLiteral("EditFilialCadastro"), QStringLiteral("Filial de Cadastro do Cliente:"));
  Campos().Nota(QStringLiteral("(em branco = todas)"));
  EditFilialVenda = Numero(QStringLiteral("EditFilialVenda"), QStringLiteral("Pela Filial da Venda:"));
  Campos().Nota(QStringLiteral("(em branco = todas)"));
  Periodo(QStringLiteral("Recebimentos efetuados entre:"));
  Campos().Nota(QStringLiteral("(obrigatórios)"));
  auto data = [this](const char* nome) { return CriaData(this, QLatin1String(nome)); };
  EditDatIniVenda = data("EditDatIniVenda");
  EditDatFimVenda = data("EditDatFimVenda");
  Campos().Linha(QStringLiteral("Ref. vendas realizadas entre:"),
                 {EditDatIniVenda, CriaLabel(this, QStringLiteral("LabelE1"), QStringLiteral("e")), EditDatFimVenda});
  Campos().Nota(QStringLiteral("(em branco = todas)"));
  EditDatVenIni = data("EditDatVenIni");
  EditDatVenFim = data("EditDatVenFim");
  Campos().Linha(QStringLiteral("Com vencimento entre:"),
                 {EditDatVenIni, CriaLabel(this, QStringLiteral("LabelE2"), QStringLiteral("e")), EditDatVenFim});
  Campos().Nota(QStringLiteral("(em branco = todas)"));
  // MostraZero keeps a delay of 0 visible, since 0 is a meaningful bound here.
  auto atraso = [this](const char* nome) { return CriaNumero(this, QLatin1String(nome), {.MostraZero = true}); };
  EditAtraso1 = atraso("EditAtraso1");
  EditAtraso2 = atraso("EditAtraso2");
  Campos().Linha(QStringLiteral("Somente com atraso entre:"),
                 {EditAtraso1, CriaLabel(this, QStringLiteral("LabelE3"), QStringLiteral("e")), EditAtraso2,
                  CriaLabel(this, QStringLiteral("LabelDias"), QStringLiteral("Dias."))});
  Campos().Nota(QStringLiteral("(obrigatórios)"));
  EditPerc1 = CriaCalc(this, QStringLiteral("EditPerc1"));
  Campos().Linha(QStringLiteral("% de comissão sobre os juros:"), EditPerc1);
  auto caixa = [this](const char* nome, const char* texto) {
    return Opcao(QLatin1String(nome), QString::fromUtf8(texto));
  };
  CheckBox1 = caixa("CheckBox1", "Subtrair descontos no cálculo da comissão?");
  CheckBox2 = caixa("CheckBox2", "Listar recebimentos sem juros ou desconto?");
  CheckBox4 = caixa("CheckBox4", "Incluir pagtos de parcelas geradas por renegociações de dívidas,\n"
                                 "mesmo quando fora do período de atraso especificado.");
  CheckBox3 = caixa("CheckBox3", "Incluir parcelas baixadas com valor de pagamento igual a zero,\n"
                                 "por exemplo: renegociação de dívidas.");
  // The button writes the "RecebCrediario" report through Escreve, which reads the filter from the
  // fields when the button is pressed.
  BotaoRelatorio(QStringLiteral("BitBtn1"), QStringLiteral("Gerar Relatório"), QStringLiteral("RecebCrediario"),
                 [this](TRelatorioHtml& r) { Escreve(r); });
  ComboBox2 = CriaLista(this, QStringLiteral("ComboBox2"),
                        {"Todos clientes", "Somente clientes no SPC ou em Assessoria", "Somente clientes no SPC",
                         "Somente clientes fora de Assessoria", "Somente clientes em Cobrança Própria no Escritório",
                         "Somente clientes em Assessoria e fora do SPC",
                         "Somente clientes não em Cobrança Própria no Escritório"});
  Campos().Linha(QString(), ComboBox2);
}

void TFormRelRecCred::FormCreate(TObject* Sender) {
  TFormRelatorio::FormCreate(Sender);
  // Starts with every customer class, blank optional dates and a delay range wide enough for any
  // payment. An invalid date leaves its clause out of the statement.
  ComboBox2->SetItemIndex(0);
  for (TJvDateEdit* e : {EditDatIniVenda, EditDatFimVenda, EditDatVenIni, EditDatVenFim}) e->SetText(QString());
  EditAtraso1->SetText(QStringLiteral("-9999"));
  EditAtraso2->SetText(QStringLiteral("9999"));
  CheckBox1->SetChecked(true);
  CheckBox2->SetChecked(true);
}

TFiltroRelRecCred TFormRelRecCred::Filtro() {
  TFiltroRelRecCred f;
  f.FilialReceb = CodigoDoFiltro(EditFilialReceb->Text(), QStringLiteral("Filial do Recebimento"));
  f.FilialCadastro = CodigoDoFiltro(EditFilialCadastro->Text(), QStringLiteral("Filial de Cadastro do Cliente"));
  f.FilialVenda = CodigoDoFiltro(EditFilialVenda->Text(), QStringLiteral("Filial da Venda"));
  f.FiliaisGrupo = FiliaisPermitidas();
  ExigeFilialPermitida(f.FilialReceb, EditFilialReceb);
  f.DataIni = DataIni();
  f.DataFim = DataFim();
  f.VendaIni = DataDoFiltro(EditDatIniVenda->Text());
  f.VendaFim = DataDoFiltro(EditDatFimVenda->Text());
  f.VencIni = DataDoFiltro(EditDatVenIni->Text());
  f.VencFim = DataDoFiltro(EditDatVenFim->Text());
  f.AtrasoMin = CodigoObrigatorio(EditAtraso1->Text(), QStringLiteral("Atraso"));
  f.AtrasoMax = CodigoObrigatorio(EditAtraso2->Text(), QStringLiteral("Atraso"));
  f.Percentual = EditPerc1->AsCurrency();
  f.SubtraiDescontos = CheckBox1->Checked();
  f.ListaSemJuros = CheckBox2->Checked();
  f.RenegociacoesSemAtraso = CheckBox4->Checked();
  f.PagamentosZerados = CheckBox3->Checked();
  f.Classe = static_cast<TClasseCliente>(qBound(0, ComboBox2->ItemIndex(), 6));
  return f;
}

void TFormRelRecCred::Escreve(TRelatorioHtml& r) {
  const TFiltroRelRecCred f = Filtro();
  auto filtro = [&r](const char* rotulo, const QString& valor) {
    r.Filtro(QString::fromUtf8(rotulo), valor, QStringLiteral("class=p5"));
  };
  r.AbreCabecalhoPagina(QStringLiteral("Relatório de Recebimentos de Crediário"));
  // The header shows the fields' text as typed, so a blank optional range appears as " a ".
  r.LinhaNaCor(QString(), {TCelula(QStringLiteral("Recebimentos no Período de:"), QStringLiteral("class=p5 width=270")),
                           TCelula(EditDatIni->Text() + QStringLiteral(" a ") + EditDatFim->Text(), QStringLiteral("class=p5"))});
  filtro("Vendas no Período de:", EditDatIniVenda->Text() + QStringLiteral(" a ") + EditDatFimVenda->Text());
  filtro("Vencimento no Período de:", EditDatVenIni->Text() + QStringLiteral(" a ") + EditDatVenFim->Text());
  filtro("Atraso Entre:", EditAtraso1->Text() + QStringLiteral(" e ") + EditAtraso2->Text() + QStringLiteral(" dias"));
  filtro("Filial do Recebimento:", EditFilialReceb->Text());
  filtro("Filial de Cadastro do Cliente:", EditFilialCadastro->Text());
  filtro("Filial da Venda:", EditFilialVenda->Text());
  r.FechaTabela();
  const QString p3 = QStringLiteral("p3"), p3c = QStringLiteral("p3c");
  // Fifteen columns. The total row fills them as 7 spanned cells, 5 sums and 3 spanned blanks.
  r.AbreTabela({.Atributos = QStringLiteral("class=p11c"),
                .Colunas = {{QStringLiteral("Data<br>Pagto"), p3c}, {QStringLiteral("Data<br>Vencto"), p3c},
                            {QStringLiteral("Dias<br>Atraso"), p3c}, {QStringLiteral("Cliente"), p3c}, {QStringLiteral("SPC"), p3c},
                            {QStringLiteral("Ass"), p3c}, {QStringLiteral("Valor<br>Prestação"), p3},
                            {QStringLiteral("Valor<br>Pagto"), p3}, {QStringLiteral("Pagto<br>Principal"), p3},
                            {QStringLiteral("Pagto<br>Juros"), p3}, {QStringLiteral("Valor<br>Desc."), p3},
                            {QStringLiteral("Comissão<br>Sobre Juros"), p3}, {QStringLiteral("Fil.<br>Rec."), p3c},
                            {QStringLiteral("Fil.<br>Cad."), p3c}, {QStringLiteral("Fil.<br>Venda"), p3c}},
                .CorCabecalho = QStringLiteral("E0F0C0"),
                .Alternada = true});
  ConsultaRelRecCred(Banco(), f, [&](const TLinhaRelRecCred& l) {
    using D = TCelula;
    if (l.Tipo == TTipoLinha::Total) {
      r.Linha({TCelula(QStringLiteral("TOTAIS:")).Abrange(7), D::Dinheiro(l.Pago), D::Dinheiro(l.Principal), D::Dinheiro(l.Juros),
               D::Dinheiro(l.Desconto), D::Dinheiro(l.Comissao), TCelula::Espaco().Abrange(3)});
      return;
    }
    // SPC shows "S" or nothing. The agency and the receiving branch are left blank when they are
    // 0, while the registration branch and the sale branch always print their number.
    r.Linha({D::Data(l.DatPag), D::Data(l.DatVen), QString::number(l.Atraso),
             QString::number(l.CodCli) + QLatin1Char('-') + l.Nome + QStringLiteral(" - CPF: ") + l.Cpf,
             l.Spc ? QStringLiteral("S") : QString(), l.Assessoria ? QString::number(l.Assessoria) : QString(),
             D::Dinheiro(l.ValPre), D::Dinheiro(l.Pago), D::Dinheiro(l.Principal), D::Dinheiro(l.Juros), D::Dinheiro(l.Desconto),
             D::Dinheiro(l.Comissao), l.FilPag ? QString::number(l.FilPag) : QString(), QString::number(l.LojCad),
             QString::number(l.Filial)});
  });
  // Closes the table after the total row, which the query always sends last.
  r.FechaTabela();
  r.Fim();
}
