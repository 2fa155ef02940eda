/*
 * Lists each item sold in a period with its customer, goods, quantity, prices, discounts, costs
 * and markups, and writes the list as an HTML report. Filtro reads the form into a
 * TFiltroMercadVendidas. ConsultaMercadVendidasSql appends that filter's conditions to a fixed
 * select, and ParametrosMercadVendidas binds the parameters those conditions name, testing the
 * same fields. ConsultaMercadVendidas derives each row's figures and passes every row, then three
 * total rows, to a callback. Escreve picks columns from the check boxes and must add each row's
 * cells in the same order as the header.
 */
#include "shared/Dinheiro.h"
#include "sales_reports/UnitMercadVendidas.h"
#include "sales_reports/ConsultasVendas.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/UnitBibHelpers.h"
#include "shell/UnitBib.h"
#include "vcl/StdCtrls.h"
#include "shell/CriaComponentes.h"

namespace {

// Each condition is appended only when its filter field is set, and ParametrosMercadVendidas binds
// the matching parameter on the same test; a chosen branch replaces the restriction to the user's
// branches.
QString CondicoesMercadVendidas(const TFiltroMercadVendidas& f) {
  QString sql;
  if (f.Filial) sql += QStringLiteral(" and vendas.filial = :FILIAL");
  else sql += RestricaoGrupoSql(QStringLiteral("vendas.filial"), f.FiliaisGrupo);
  // Keeps only items linked to a consignment item; a NULL link counts as 0 and is excluded.
  if (f.SoConsignacao) sql += QStringLiteral(" and coalesce(mercvend.nrseq_itconsig,0) > 0");
  if (f.Colecao) sql += QStringLiteral(" and mercad.colecao = :COLECAO");
  if (f.Departamento) sql += QStringLiteral(" and setest.depto = :DEPTO");
  if (f.Setor) sql += QStringLiteral(" and grest.setor = :SETOR");
  if (f.Grupo) sql += QStringLiteral(" and mercad.grupo = :GRUPO");
  if (f.Marca) sql += QStringLiteral(" and mercad.marca = :MARCA");
  // With "parte" checked the match is a case-insensitive LIKE against the pattern PadraoContem
  // builds, with backslash as the escape character; otherwise it is an exact case-insensitive
  // match.
  if (!f.Referencia.isEmpty())
    sql += f.ParteReferencia ? QStringLiteral(" and upper(mercad.refer) like upper(:REFER) escape '\\'")
                             : QStringLiteral(" and upper(mercad.refer) = upper(:REFER)");
  // An item without an auxiliary description is matched on the goods' own.
  if (!f.Descricao.isEmpty())
    sql += f.ParteDescricao
               ? QStringLiteral(" and upper(mercad.descri || coalesce(mercvend.desaux,'')) like upper(:DESCRI) escape '\\'")
               : QStringLiteral(" and upper(mercad.descri || coalesce(mercvend.desaux,'')) = upper(:DESCRI)");
  if (!f.CodBarras.isEmpty()) {
    // The barcode column holds numbers: a text that is not one can only be a GTIN.
    bool numero = false;
    // numero is set only when the whole text parses as a 64-bit integer: "7891234567890" searches
    // codbar, and gtin too when PesqGtin is set, while "ABC-1" searches gtin only.
    f.CodBarras.toLongLong(&numero);
    if (numero && f.PesqGtin)
      sql += QStringLiteral(" and (itens.codbar = :CODBAR or itens.gtin = :GTIN)");
    else if (numero)
      sql += QStringLiteral(" and itens.codbar = :CODBAR");
    else
      sql += QStringLiteral(" and itens.gtin = :GTIN");
  }
  if (f.Cliente) sql += QStringLiteral(" and vendas.codcli = :CODCLI");
  // Both sides are wrapped in commas so a seller matches only a whole entry: for the list "AB,CD"
  // the text ",AB,CD," contains ",CD," but not ",C,". rtrim removes trailing padding from the
  // seller column.
  if (!f.VendedoresUsuario.isEmpty())
    sql += QStringLiteral(" and ',' || cast(:VENDEDORES as varchar(1000)) || ',' containing ',' || rtrim(mercvend.vended) || ','");
  if (!f.Vendedor.isEmpty()) sql += QStringLiteral(" and mercvend.vended = :VENDED");
  // The alphabetical order still ends with sale and item, so lines of the same goods stay in sale
  // order.
  sql += f.OrdemAlfabetica ? QStringLiteral(" order by mercad.descri, mercvend.nrseq, mercvend.item")
                           : QStringLiteral(" order by mercvend.nrseq, mercvend.item");
  return sql;
}

// Must mirror CondicoesMercadVendidas. A parameter bound here with no matching condition, or a
// condition left without its binding, breaks the query. The dates are always bound because the
// fixed where clause names them.
void ParametrosMercadVendidas(TConsulta& q, const TFiltroMercadVendidas& f) {
  q.Param(QStringLiteral("DATAINI"), f.Inicio).Param(QStringLiteral("DATAFIM"), f.Fim);
  // Pointers to the optionals, so the loop binds each code only when it is engaged.
  const std::pair<const char*, const std::optional<int>*> codigos[] = {
      {"FILIAL", &f.Filial}, {"COLECAO", &f.Colecao}, {"DEPTO", &f.Departamento}, {"SETOR", &f.Setor},
      {"GRUPO", &f.Grupo},   {"MARCA", &f.Marca},     {"CODCLI", &f.Cliente}};
  for (const auto& [nome, valor] : codigos)
    if (*valor) q.Param(QLatin1String(nome), **valor);
  if (!f.Referencia.isEmpty())
    q.Param(QStringLiteral("REFER"), f.ParteReferencia ? PadraoContem(f.Referencia) : f.Referencia);
  if (!f.Descricao.isEmpty())
    q.Param(QStringLiteral("DESCRI"), f.ParteDescricao ? PadraoContem(f.Descricao) : f.Descricao);
  // The barcode is parsed again so the same three cases as the SQL bind CODBAR when numeric, and
  // GTIN when not numeric or when PesqGtin is set.
  if (!f.CodBarras.isEmpty()) {
    bool numero = false;
    const qint64 codbar = f.CodBarras.toLongLong(&numero);
    if (numero) q.Param(QStringLiteral("CODBAR"), codbar);
    if (!numero || f.PesqGtin) q.Param(QStringLiteral("GTIN"), f.CodBarras);
  }
  if (!f.VendedoresUsuario.isEmpty()) q.Param(QStringLiteral("VENDEDORES"), f.VendedoresUsuario);
  if (!f.Vendedor.isEmpty()) q.Param(QStringLiteral("VENDED"), f.Vendedor);
}

// Percentage above cost: a value of 150 on a cost of 100 gives 50; a zero cost gives 0 instead of
// dividing by zero.
double Markup(double valor, double custo) { return custo != 0 ? valor / custo * 100 - 100 : 0; }

// Running sums for one kind of row. Linha turns them into a total row and computes the markups
// from the summed value and costs, not by adding the rows' markups.
struct TSomas {
  Currency Qtde;
  double Valor = 0, CustoAtual = 0, CustoVenda = 0;
  void Soma(const TLinhaMercadVendidas& l) {
    Qtde += l.Qtde;
    Valor += l.Valor;
    CustoAtual += l.CustoAtualTotal;
    CustoVenda += l.CustoVendaTotal;
  }
  TLinhaMercadVendidas Linha(const QString& rotulo) const {
    TLinhaMercadVendidas t;
    t.Tipo = TTipoLinha::Total;
    t.Rotulo = rotulo;
    t.Qtde = Qtde;
    t.Valor = Valor;
    t.CustoAtualTotal = CustoAtual;
    t.MarkupAtual = Markup(Valor, CustoAtual);
    t.CustoVendaTotal = CustoVenda;
    t.MarkupVenda = Markup(Valor, CustoVenda);
    return t;
  }
};

}  // namespace

// Each item's net price is scaled by the fator column from FatorVendaSql, and pretab falls back to
// preliq when NULL. Left joins keep items whose customer, goods, brand or classification rows are
// missing.
QString ConsultaMercadVendidasSql(const TFiltroMercadVendidas& f) {
  return QStringLiteral("select vendas.data, vendas.hora, vendas.codcli, clientes.nome, clientes.fones, clientes.celular, "
                             "clientes.fontrab, mercvend.vended, mercad.descri, mercvend.desaux, mercad.precus, "
                             "mercvend.pretot, mercvend.qtde, mercvend.preliq, coalesce(mercvend.pretab,mercvend.preliq) pretab, "
                             "mercad.refer, mercad.marca, itens.tam, itens.comple, itens.codbar, itens.gtin, vendas.valbru, ") +
                  FatorVendaSql(QStringLiteral("vendas")) +
                  QStringLiteral(" fator, marcas.descri DescriMarca, vendas.filial, vendas.valdes1, vendas.valdes2, "
                                 "mercvend.precus precusnv, mercad.datcad, mercad.ultrec, mercvend.nrseq, mercvend.item from mercvend "
                                 "join vendas on vendas.nrseq = mercvend.nrseq "
                                 "left join clientes on clientes.codigo = vendas.codcli "
                                 "left join itens on itens.codite = mercvend.codite "
                                 "left join mercad on mercad.codmer = itens.codmer "
                                 "left join marcas on marcas.codigo = mercad.marca "
                                 "left join grest on mercad.grupo = grest.codigo "
                                 "left join setest on grest.setor = setest.codigo "
                                 "where vendas.data >= :DATAINI and vendas.data <= :DATAFIM and vendas.situac is null") +
         CondicoesMercadVendidas(f);
}

// Passes each row to saida as the cursor advances, then three totals: sales, returns and all rows.
// Column indexes are looked up by name once, before the loop.
void ConsultaMercadVendidas(TIBDatabase* banco, const TFiltroMercadVendidas& f, const TSaida<TLinhaMercadVendidas>& saida) {
  TConsulta q(banco, ConsultaMercadVendidasSql(f));
  ParametrosMercadVendidas(q, f);
  auto c = [&q](const char* nome) { return q.Coluna(QLatin1String(nome)); };
  const int cData = c("DATA"), cHora = c("HORA"), cCodCli = c("CODCLI"), cNome = c("NOME"), cFones = c("FONES"),
            cCelular = c("CELULAR"), cFonTrab = c("FONTRAB"), cVended = c("VENDED"), cDescri = c("DESCRI"),
            cDesAux = c("DESAUX"), cPreCus = c("PRECUS"), cPreTot = c("PRETOT"), cQtde = c("QTDE"), cPreLiq = c("PRELIQ"),
            cPreTab = c("PRETAB"), cRefer = c("REFER"), cMarca = c("MARCA"), cTam = c("TAM"), cComple = c("COMPLE"),
            cCodBar = c("CODBAR"), cGtin = c("GTIN"), cValBru = c("VALBRU"), cFator = c("FATOR"),
            cDescriMarca = c("DESCRIMARCA"), cFilial = c("FILIAL"), cValDes1 = c("VALDES1"), cValDes2 = c("VALDES2"),
            cPreCusNV = c("PRECUSNV"), cDatCad = c("DATCAD"), cUltRec = c("ULTREC"), cNrSeq = c("NRSEQ"),
            cItem = c("ITEM");
  // A NULL or invalid date becomes empty text instead of a formatted invalid date.
  auto data = [&q](int coluna) {
    const QDate d = q.Data(coluna);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yy")) : QString();
  };
  TSomas vendas, devolucoes, gerais;
  double somaTabela = 0, somaDescontos = 0;
  for (q.Abre(); !q.Fim(); q.Proxima()) {
    TLinhaMercadVendidas l;
    l.NrSeq = q.Inteiro(cNrSeq);
    l.Item = q.Inteiro(cItem);
    l.Filial = q.Inteiro(cFilial);
    l.Data = data(cData);
    l.Hora = q.Nulo(cHora) ? QString() : q.Hora(cHora).toString(QStringLiteral("hh:mm:ss"));
    l.CodCli = q.Nulo(cCodCli) ? QString() : QString::number(q.Inteiro(cCodCli));
    l.Nome = q.Texto(cNome).trimmed();
    l.Fones = q.Texto(cFones).trimmed();
    l.Celular = q.Texto(cCelular).trimmed();
    l.FonTrab = q.Texto(cFonTrab).trimmed();
    l.Vendedor = q.Texto(cVended);
    const QString descri = q.Texto(cDescri).trimmed() + QLatin1Char(' ') + q.Texto(cDesAux).trimmed();
    l.Descricao = DescricaoMercadoria(descri, q.Texto(cDescriMarca), q.Inteiro(cMarca), q.Texto(cRefer), f.Insercoes);
    // Goods without a brand show empty brackets, not a code 0.
    if (f.Insercoes.CodigoMarca && q.Nulo(cMarca)) {
      const QString antes = DescricaoMercadoria(descri, q.Texto(cDescriMarca), 0, QString(), {f.Insercoes.Marca, false, false});
      l.Descricao.replace(antes.size(), 4, QStringLiteral(" ()"));
    }
    l.Cor = q.Texto(cComple).trimmed();
    l.Tam = q.Texto(cTam);
    l.CodBar = q.Nulo(cCodBar) ? QString() : QString::number(q.Inteiro64(cCodBar));
    l.Gtin = q.Texto(cGtin).trimmed();
    l.DatCad = data(cDatCad);
    l.UltRec = data(cUltRec);

    // The quantity stays a Currency so the totals add exactly; the double copy feeds the price
    // arithmetic.
    l.Qtde = q.Quantidade(cQtde);
    const double qtde = l.Qtde.ToDouble();
    const double preLiq = q.Real(cPreLiq), valBru = q.Real(cValBru);
    l.PrecoTabela = q.Real(cPreTab);
    // The unit value is the net price times the sale's factor. For example, preLiq 10.00 with
    // factor 0.95 gives 9.50, and 3 units give a value of 28.50.
    l.ValorUnitario = Arredonda(preLiq * q.Real(cFator), -2);
    l.Valor = Arredonda(qtde * l.ValorUnitario, -2);
    // A zero table price falls back to the net price, so the table value and discount percentage
    // are not computed against zero.
    const double tabela = l.PrecoTabela != 0 ? l.PrecoTabela : preLiq;
    l.ValorTabela = Arredonda(tabela * qtde, -2);
    // The item discount applies only when the table price is above the net price: table 12 against
    // net 10 on 2 units gives 4.00. The sale's two discounts are shared out by the item's part of
    // the gross value: 5 + 5 off a 200 sale, item pretot 50, gives 10 × 50 / 200 = 2.50. A zero
    // valbru gives no sale discount.
    const double descontoItem = (tabela != 0 && tabela > preLiq) ? Arredonda((tabela - preLiq) * qtde, -2) : 0;
    const double descontoVenda =
        valBru != 0 ? Arredonda(Arredonda(q.Real(cValDes1) + q.Real(cValDes2), -2) * q.Real(cPreTot) / valBru, -2) : 0;
    l.Desconto = descontoItem + descontoVenda;
    // The percentage is rounded to one decimal; a zero table value gives 0.
    l.PercDesconto = l.ValorTabela != 0 ? Arredonda(l.Desconto / l.ValorTabela * 100, -1) : 0;
    l.CustoAtual = q.Real(cPreCus);
    l.CustoAtualTotal = Arredonda(qtde * l.CustoAtual, -2);
    // Markups are per unit, computed on the unit value and not on the line total.
    l.MarkupAtual = Markup(l.ValorUnitario, l.CustoAtual);
    l.CustoVenda = q.Real(cPreCusNV);
    l.CustoVendaTotal = Arredonda(qtde * l.CustoVenda, -2);
    l.MarkupVenda = Markup(l.ValorUnitario, l.CustoVenda);

    somaTabela += l.ValorTabela;
    somaDescontos += l.Desconto;
    (l.Qtde >= Currency() ? vendas : devolucoes).Soma(l);
    gerais.Soma(l);
    saida(l);
  }
  // The sales and returns totals are always sent, even with no rows, in which case they hold
  // zeros.
  saida(vendas.Linha(QStringLiteral("Totais Vendas:")));
  saida(devolucoes.Linha(QStringLiteral("Totais Devoluções:")));
  // Only the general total carries the summed table value and discounts, with its percentage taken
  // from those sums rather than from the rows' percentages.
  TLinhaMercadVendidas total = gerais.Linha(QStringLiteral("Totais Gerais:"));
  total.ValorTabela = somaTabela;
  total.Desconto = somaDescontos;
  total.PercDesconto = somaTabela != 0 ? Arredonda(somaDescontos / somaTabela * 100, -1) : 0;
  saida(total);
}

// Adds the filter fields in their on-screen order and wires the report button to Escreve.
TFormMercadVendidas::TFormMercadVendidas(TComponent* Owner)
    : TFormRelatorio(Owner, QStringLiteral("FormMercadVendidas"), QStringLiteral("Relatório de Mercadorias Vendidas")) {
  Filial();
  Campos().Nota(QStringLiteral("(vazio = todas)"));
  Periodo();
  const ParPesquisa vendedor =
      Par(QStringLiteral("Vended2"), QStringLiteral("Vendedor(a):"),
          {.tabela = QStringLiteral("VENDED"), .chave = QStringLiteral("SIGLA"), .mostrado = QStringLiteral("APELIDO")});
  // Read straight after Par, so the last label added is the seller's.
  LabelVended = Campos().UltimoRotulo();
  LabelVended->Name = QStringLiteral("LabelVended");
  EditVendedPesq2 = vendedor.Edit;
  ComboVendedPesq2 = vendedor.Combo;
  EditVendedPesq2->SetCharCase(ecUpperCase);
  EditVendedPesq2->SetHint(QStringLiteral("Informe o vendedor que atendeu o cliente."));
  MantemVendedorDigitado(vendedor);
  vendedor_ = vendedor;
  ComboBox1 = CriaLista(this, QStringLiteral("ComboBox1"),
      {QStringLiteral("Sequencial de Venda"),
       QStringLiteral("Alfabética de Mercadoria e Seq. de Venda")});
  Campos().Linha(QStringLiteral("Ordem:"), ComboBox1);
  Departamento(QStringLiteral("Departamento:"));
  Setor();
  Grupo();
  Colecao();
  Marca(QStringLiteral("Marca:"), QStringLiteral("Marcas"));
  EditDescriPesq = Texto(QStringLiteral("EditDescriPesq"), QStringLiteral("Descrição:"), 40);
  EditDescriPesq->SetCharCase(ecUpperCase);
  CheckBoxParteDescr = CriaCaixaMarcar(this, QStringLiteral("CheckBoxParteDescr"), QStringLiteral("pesq. parte"));
  CheckBoxParteDescr->SetTabStop(false);
  Campos().Junto(QString(), CheckBoxParteDescr);
  EditReferPesq = Texto(QStringLiteral("EditReferPesq"), QStringLiteral("Referência:"), 20);
  EditReferPesq->SetCharCase(ecUpperCase);
  CheckBoxParteRef = CriaCaixaMarcar(this, QStringLiteral("CheckBoxParteRef"), QStringLiteral("pesq. parte"));
  CheckBoxParteRef->SetTabStop(false);
  Campos().Junto(QString(), CheckBoxParteRef);
  EditCodBarPesq = Texto(QStringLiteral("EditCodBarPesq"), QStringLiteral("Cód.Barras:"), 20);
  CheckBoxPesqGtin = CriaCaixaMarcar(this, QStringLiteral("CheckBoxPesqGtin"), QStringLiteral("pesq. GTIN"));
  CheckBoxPesqGtin->SetTabStop(false);
  Campos().Junto(QString(), CheckBoxPesqGtin);
  EditCodCliPesq = Texto(QStringLiteral("EditCodCliPesq"), QStringLiteral("Cód.Cliente:"), 10);
  CheckBox1 = Opcao(QStringLiteral("CheckBox1"), QStringLiteral("Incluir Nome do Cliente"), true);
  CheckBox5 = Opcao(QStringLiteral("CheckBox5"), QStringLiteral("Incluir Telefones do Cliente"));
  CheckBox2 = Opcao(QStringLiteral("CheckBox2"), QStringLiteral("Somente Vendas relativas a Consignações"));
  CheckBox2->Font()->SetColor(clMaroon);
  CheckBox3 = Opcao(QStringLiteral("CheckBox3"), QStringLiteral("Mostrar Preço de Custo Atual"));
  CheckBox4 = Opcao(QStringLiteral("CheckBox4"), QStringLiteral("Mostrar Markup sobre Preço de Custo Atual"));
  CheckBox6 = Opcao(QStringLiteral("CheckBox6"), QStringLiteral("Mostrar Preço de Custo na Venda"));
  CheckBox7 = Opcao(QStringLiteral("CheckBox7"), QStringLiteral("Mostrar Markup sobre Preço de Custo na Venda"));
  CheckBox8 = Opcao(QStringLiteral("CheckBox8"), QStringLiteral("Mostrar Data de Cadastro e do Últ.Recebimento"));
  CheckBox9 = Opcao(QStringLiteral("CheckBox9"), QStringLiteral("Não Mostrar Valores, somente Quantidades"));
  CheckBox10 = Opcao(QStringLiteral("CheckBox10"), QStringLiteral("Detalhamento de Descontos"));
  for (TCheckBox* c : {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6, CheckBox7, CheckBox8,
                       CheckBox9, CheckBox10})
    c->SetTabStop(false);
  // Both boxes share one handler, which reads only CheckBox9; a click on CheckBox10 just repeats
  // the same enabling.
  CheckBox9->OnClick = [this](TObject* s) { CheckBox9Click(s); };
  CheckBox10->OnClick = [this](TObject* s) { CheckBox9Click(s); };
  BotaoRelatorio(QStringLiteral("BitBtn1"), QStringLiteral("Gerar Relatório"), QStringLiteral("MercadoriasVendidas"),
                 [this](TRelatorioHtml& r) { Escreve(r); });
}

// Sets the defaults after construction: clears the seller, checks the partial-description and GTIN
// options, and selects the sale-sequence order.
void TFormMercadVendidas::FormCreate(TObject* Sender) {
  TFormRelatorio::FormCreate(Sender);
  vendedor_.Limpa();
  CheckBoxParteDescr->SetChecked(true);
  CheckBoxPesqGtin->SetChecked(true);
  // The current-cost markup box is checked and enabled only when this parameter reads PERMITIR;
  // otherwise it keeps the state it was created with.
  if (LeParametro(QStringLiteral("AC.MARKUP FR.CAIXA REL.MERC.VEND.")) == QLatin1String("PERMITIR")) {
    CheckBox4->SetChecked(true);
    CheckBox4->SetEnabled(true);
  }
  // A user without the right reports on the system date only.
  if (FormBib->AceRT_MerVen2 != QLatin1String("S")) {
    EditDatIni->SetEnabled(false);
    EditDatFim->SetEnabled(false);
  }
  ComboBox1->SetItemIndex(0);
  // A user with a seller list cannot choose a seller: the fields are disabled and painted in the
  // form's colour, and Filtro applies the list instead.
  if (!FormBib->VendedoresUsuario.trimmed().isEmpty()) {
    LabelVended->SetEnabled(false);
    EditVendedPesq2->SetEnabled(false);
    ComboVendedPesq2->SetEnabled(false);
    EditVendedPesq2->SetColor(Color());
    ComboVendedPesq2->SetColor(Color());
  }
}

// "Quantities only" disables the cost and markup boxes; their checks are kept, but Escreve leaves
// those columns out anyway while values are hidden.
void TFormMercadVendidas::CheckBox9Click(TObject*) {
  const bool soQuantidades = CheckBox9->Checked();
  for (TCheckBox* c : {CheckBox3, CheckBox4, CheckBox6, CheckBox7}) c->SetEnabled(!soQuantidades);
}

// Snapshot of the form taken on each report; order index 1 means alphabetical.
TFiltroMercadVendidas TFormMercadVendidas::Filtro() {
  TFiltroMercadVendidas f;
  f.Filial = CodigoDoFiltro(EditFilial->Text(), QStringLiteral("Filial"));
  f.FiliaisGrupo = FiliaisPermitidas();
  f.Inicio = DataIni();
  f.Fim = DataFim();
  f.SoConsignacao = CheckBox2->Checked();
  const TFiltroClassificacao c = Classificacao();
  f.Colecao = c.Colecao;
  f.Departamento = c.Departamento;
  f.Setor = c.Setor;
  f.Grupo = c.Grupo;
  f.Marca = c.Marca;
  f.Referencia = TextoDoFiltro(EditReferPesq->Text(), QStringLiteral("Referência"));
  f.ParteReferencia = CheckBoxParteRef->Checked();
  f.Descricao = TextoDoFiltro(EditDescriPesq->Text(), QStringLiteral("Descrição"));
  f.ParteDescricao = CheckBoxParteDescr->Checked();
  f.CodBarras = TextoDoFiltro(EditCodBarPesq->Text(), QStringLiteral("Cód.Barras"));
  f.PesqGtin = CheckBoxPesqGtin->Checked();
  f.Cliente = CodigoDoFiltro(EditCodCliPesq->Text(), QStringLiteral("Cód.Cliente"));
  f.VendedoresUsuario = FormBib->VendedoresUsuario.trimmed();
  // The chosen seller applies only when the user has no seller list, so the two seller conditions
  // never apply together.
  if (f.VendedoresUsuario.isEmpty()) f.Vendedor = VendedorDoFiltro(vendedor_);
  f.OrdemAlfabetica = ComboBox1->ItemIndex() == 1;
  f.Insercoes = TInsercoesDescricao::DosParametros();
  return f;
}

namespace {

QString Valor(double v) { return FormataNumero(QStringLiteral("###,###,##0.00"), v); }
QString Percentual(double v) { return FormataNumero(QStringLiteral("###0.0"), v) + QLatin1Char('%'); }

}  // namespace

void TFormMercadVendidas::Escreve(TRelatorioHtml& r) {
  const TFiltroMercadVendidas f = Filtro();
  const bool valores = !CheckBox9->Checked(), descontos = CheckBox10->Checked(), custoAtual = CheckBox3->Checked(),
             markupAtual = CheckBox4->Checked(), custoVenda = CheckBox6->Checked(), markupVenda = CheckBox7->Checked(),
             datas = CheckBox8->Checked(), nome = CheckBox1->Checked(), fones = CheckBox5->Checked();
  r.AbreCabecalhoPagina(QStringLiteral("Relatório de Mercadorias Vendidas"));
  r.Filtro(QStringLiteral("Período:"), TextoPeriodo());
  r.Filtro(QStringLiteral("Filial:"), EditFilial->Text(), QStringLiteral("class=p5"));
  if (!EditVendedPesq2->Text().trimmed().isEmpty())
    r.Filtro(QStringLiteral("Vendedor(a):"), EditVendedPesq2->Text(), QStringLiteral("class=p5"));
  r.FechaTabela();

  // The columns of the rows; the caption's "Cliente" spans the customer's code and name.
  const QString p3 = QStringLiteral("p3"), p3c = QStringLiteral("p3c");
  // Index 2 has no title: the header skips it and widens "Cliente" over two cells, while data rows
  // fill the pair with the customer code and the name text.
  QList<TColuna> colunas{{QStringLiteral("Lj"), p3c},
                         {QStringLiteral("Data / Hora"), p3c},
                         {QString(), p3},
                         {QStringLiteral("Cliente"), QString()},
                         {QStringLiteral("Vend."), p3c},
                         {QStringLiteral("Mercadoria"), QString()},
                         {QStringLiteral("Cor"), QString()},
                         {QStringLiteral("Tam"), QString()},
                         {QStringLiteral("Cód.Barras"), QString()},
                         {QStringLiteral("GTIN"), QString()},
                         {QStringLiteral("Qtde"), p3}};
  // The optional columns are appended in the same order as the data and total rows add their cells
  // below; a change to one must be matched in the others.
  const auto mais = [&](const char* titulo) { colunas << TColuna{QString::fromUtf8(titulo), p3}; };
  if (valores) {
    for (const char* t : {"Preço Unit.<br>de Tabela", "Vl.Unit. com<br>Acr.(+)/Desc.(-)", "Valor<br>Total"}) mais(t);
    if (descontos) {
      mais("Total de<br>Desc.");
      mais("% de<br>Desc.");
    }
    if (custoAtual) {
      mais("Pr.Custo<br>Atual");
      mais("Custo<br>Total AT");
    }
    if (markupAtual) mais("Markup<br>AT");
    if (custoVenda) {
      mais("Pr.Custo<br>na Venda");
      mais("Custo<br>Total NV");
    }
    if (markupVenda) mais("Markup<br>NV");
  }
  if (datas) colunas << TColuna{QStringLiteral("Dt.Cadastro"), p3c} << TColuna{QStringLiteral("Dt.Últ.Receb."), p3c};
  r.AbreTabelaSemTitulos({.Atributos = QStringLiteral("class=p11c"),
                          .Colunas = colunas,
                          .CorCabecalho = {},
                          .Zebrada = false,
                          .CorSecao = {},
                          .CorTotal = {},
                          .Alternada = true});
  // The header row is written with a fixed background colour instead of as column titles.
  QList<TCelula> titulos;
  for (int i = 0; i < colunas.size(); ++i) {
    if (i == 2) continue;
    const TCelula titulo(THtml{colunas[i].Titulo});
    titulos << (i == 3 ? titulo.Abrange(2).Classe({}) : titulo);
  }
  r.LinhaNaCor(QStringLiteral("E0F0C0"), titulos);

  const THtml vazio{QStringLiteral("&nbsp;")};
  // Dados rows are item lines; every other row is one of the three totals that follow them.
  ConsultaMercadVendidas(Banco(), f, [&](const TLinhaMercadVendidas& l) {
    if (l.Tipo == TTipoLinha::Dados) {
      // The name and phones share one cell, so either can be left out without changing the column
      // count.
      QString cliente = nome ? l.Nome : QString();
      if (fones) {
        if (!l.Fones.isEmpty()) cliente += QStringLiteral(" - Fones: ") + l.Fones;
        if (!l.Celular.isEmpty()) cliente += QStringLiteral(" - Cel: ") + l.Celular;
        if (!l.FonTrab.isEmpty()) cliente += QStringLiteral(" - Trabalho: ") + l.FonTrab;
      }
      QList<TCelula> c{QString::number(l.Filial),
                       l.Data + QLatin1Char(' ') + l.Hora,
                       l.CodCli,
                       cliente,
                       l.Vendedor,
                       l.Descricao,
                       l.Cor,
                       l.Tam,
                       l.CodBar,
                       l.Gtin,
                       FormataQuantidade(l.Qtde)};
      if (valores) {
        c << Valor(l.PrecoTabela) << Valor(l.ValorUnitario) << Valor(l.Valor);
        if (descontos) c << Valor(l.Desconto) << Percentual(l.PercDesconto);
        if (custoAtual) c << Valor(l.CustoAtual) << Valor(l.CustoAtualTotal);
        if (markupAtual) c << Valor(l.MarkupAtual);
        if (custoVenda) c << Valor(l.CustoVenda) << Valor(l.CustoVendaTotal);
        if (markupVenda) c << Valor(l.MarkupVenda);
      }
      if (datas) c << l.DatCad << l.UltRec;
      r.Linha(c, l.Tipo);
      return;
    }
    // The label spans the first ten columns, from Lj to GTIN, so the quantity falls under Qtde.
    const auto rotulo = [](const QString& texto) {
      return TCelula(texto, QStringLiteral("class=p3c")).Abrange(10).Classe({});
    };
    // A blank spacer row goes before the first total to separate it from the item lines.
    if (l.Rotulo == QStringLiteral("Totais Vendas:"))
      r.Linha({TCelula(vazio).Com(QStringLiteral("class=p3c")).Abrange(13).Classe({})}, l.Tipo);
    QList<TCelula> c{rotulo(l.Rotulo), FormataQuantidade(l.Qtde)};
    if (valores) {
      // The two unit-price columns stay blank, then the total value. Among costs, only the totals
      // and recomputed markups are shown.
      c << TCelula(vazio).Abrange(2).Classe({}) << Valor(l.Valor);
      if (descontos) c << vazio << vazio;
      if (custoAtual) c << vazio << Valor(l.CustoAtualTotal);
      if (markupAtual) c << Valor(l.MarkupAtual);
      if (custoVenda) c << vazio << Valor(l.CustoVendaTotal);
      if (markupVenda) c << Valor(l.MarkupVenda);
    }
    if (datas) c << TCelula(THtml{QStringLiteral("&nbsp")}).Abrange(2).Classe({});
    r.Linha(c, l.Tipo);
    // The discount summary follows only the general total, built from the sums of the table value
    // and the discounts.
    if (descontos && l.Rotulo == QStringLiteral("Totais Gerais:")) {
      // Shown with the values left out too: the figure keeps its class past the table's columns.
      for (const auto& [texto, valor] : {std::pair{QStringLiteral("Total pelo Preço de Tabela:"), Valor(l.ValorTabela)},
                                         std::pair{QStringLiteral("Total de Descontos:"), Valor(l.Desconto)},
                                         std::pair{QStringLiteral("% Descontos:"), Percentual(l.PercDesconto)}})
        r.Linha({rotulo(texto), vazio, TCelula(vazio).Abrange(2).Classe({}), TCelula(valor).Classe(QStringLiteral("p3"))},
                l.Tipo);
    }
  });
  r.FechaTabela();
  r.Fim();
}
