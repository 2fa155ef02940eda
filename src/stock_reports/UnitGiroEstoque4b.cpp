/*
 * A turnover-by-receipt-period query form with markup, built on TFormGiroConsulta. Consulta builds
 * the SQL through SqlGiroRecebimento. A second query, IBQueryTrab2, reloads the current item's
 * stock per branch into DBGrid2 whenever the main query scrolls or finishes a consultation.
 * DiasAcimaDoLimite reads the limit field each time it runs. The grid's cell colouring and the
 * printed cells both use it, so red marks follow the current limit. ZeraTotais, SomaLinha and
 * MostraTotais share six Currency sums. MostraTotais derives the sold percentage from two of them,
 * and LinhasTotais reprints the edit texts it filled.
 */
#include "stock_reports/UnitGiroEstoque4b.h"
#include "shared/Dinheiro.h"
#include "ibx/DataSource.h"
#include "ibx/IBX.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shell/CriaComponentes.h"
#include "shared/FiltrosRelatorio.h"
#include "shell/UnitBib.h"
#include "vcl/DBGrids.h"
#include "vcl/StdCtrls.h"

#include <QHBoxLayout>

TFormGiroEstoque4b::TFormGiroEstoque4b(TComponent* Owner)
    : TFormGiroConsulta(Owner, QStringLiteral("FormGiroEstoque4b"),
                        QStringLiteral("Consulta Giro do Estoque por Período - com Markup")) {
  Departamento();
  Setor();
  Grupo(QStringLiteral("Grupo"));
  Marca();
  Colecao();
  Referencia(false);
  PeriodoVazio();
  Periodo(QStringLiteral("Somar Qtde Recebida entre:"));
  OutroPeriodo(EditDatIni2, EditDatFim2, QStringLiteral("EditDatIni2"), QStringLiteral("EditDatFim2"),
               QStringLiteral("Mostrar somente mercadorias com último recebimento entre:"));
  // The number typed here is the day limit; FormCreate starts it at 90.
  EditLimiteDias = Numero(QStringLiteral("EditLimiteDias"), QStringLiteral("Mostrar em vermelho últ.receb. acima de "));
  Campos().Nota(QStringLiteral("dias."));
  ComboBoxOrdem = CriaLista(this, QStringLiteral("ComboBoxOrdem"),
      {QStringLiteral("Referência"),
       QStringLiteral("Descrição")});
  Campos().Linha(QStringLiteral("Em ordem de:"), ComboBoxOrdem);

  Coluna(QStringLiteral("REFER"), QStringLiteral("Refer."), 80);
  Coluna(QStringLiteral("DESCRI"), QStringLiteral("Descrição"), 220);
  Coluna(QStringLiteral("COMPLE"), QStringLiteral("Complem./Cor"), 100);
  Coluna(QStringLiteral("TAM"), QStringLiteral("Tam"), 40);
  Coluna(QStringLiteral("PRECUS"), QStringLiteral("Pr.Custo"), 70);
  Coluna(QStringLiteral("PREVEN"), QStringLiteral("Pr.Venda"), 70);
  Coluna(QStringLiteral("MARKUP"), QStringLiteral("%"), 50);
  Coluna(QStringLiteral("ULTREC"), QStringLiteral("Últ.Receb."), 70);
  Coluna(QStringLiteral("DIAS_ULTREC"), QStringLiteral("Dias"), 45);
  Coluna(QStringLiteral("ESTATU"), QStringLiteral("Qt.Atual"), 60);
  Coluna(QStringLiteral("COMPRAS"), QStringLiteral("Qt.Receb."), 60);

  // The second query and grid show LOJA, ESTATU and ESTCONSIG for one item at a time;
  // MostraEstoqueDoItem fills them.
  IBQueryTrab2 = CriaQueryTrab(this);
  IBQueryTrab2->Name = QStringLiteral("IBQueryTrab2");
  DataSourceTrab2 = CriaFonte(this, QStringLiteral("DataSourceTrab2"), IBQueryTrab2);
  DBGrid2 = CriaGradeDB(this, QStringLiteral("DBGrid2"), DataSourceTrab2,
                        {{"LOJA", "Filial"}, {"ESTATU", "Estoque Atual"}, {"ESTCONSIG", "Consignação"}}, kGradeCelulas);
  // The item's stock per branch beside the totals.
  LinhaDosTotais()->insertWidget(0, DBGrid2);
  // Each move to another main row reloads the per-branch stock of the new row.
  IBQueryTrab->AfterScroll = [this](TDataSet*) { MostraEstoqueDoItem(); };
  // Days since the last receipt above the limit show in red; the limit is
  // read as each cell is drawn.
  DBGrid1->OnCellFontColor = [this](TDataSet* ds, int linha, TColumn* coluna) -> TColor {
    if (coluna->FieldName() != QLatin1String("DIAS_ULTREC")) return clDefault;
    // The value is taken from the row being painted, not the current record, since any visible row
    // can be redrawn.
    const int dias = ds->FieldValueAt(linha, ds->FieldByName(QStringLiteral("DIAS_ULTREC"))).toInt();
    return DiasAcimaDoLimite(dias) ? clRed : clDefault;
  };

  EditTotalReceb = Total(QStringLiteral("EditTotalReceb"), QStringLiteral("Qtde Total Recebida:"));
  EditTotalQtde = Total(QStringLiteral("EditTotalQtde"), QStringLiteral("Qtde Estoque Atual:"));
  EditPercVendido = Total(QStringLiteral("EditPercVendido"), QStringLiteral("% Supostamente Vendido:"));
  EditTotalValor = Total(QStringLiteral("EditTotalValor"),
                         QStringLiteral("Valor Calculado do Estoque pelo Preço de Venda Atual:"));
  EditTotalEstoqueCusto = Total(QStringLiteral("EditTotalEstoqueCusto"),
                                QStringLiteral("Valor Calculado do Estoque pelo Preço de Custo Atual:"));
  EditValorCompras = Total(QStringLiteral("EditValorCompras"), QStringLiteral("Valor Calculado das Compras pelo Custo Atual:"));
  EditValorVendas = Total(QStringLiteral("EditValorVendas"),
                          QStringLiteral("Valor Calculado das Supostas Vendas pelo Preço Atual:"));
}

void TFormGiroEstoque4b::FormCreate(TObject* Sender) {
  TFormGiroConsulta::FormCreate(Sender);
  // The branch query is closed so the branch grid starts empty until a query runs.
  EditLimiteDias->SetText(QStringLiteral("90"));
  ComboBoxOrdem->SetItemIndex(0);
  IBQueryTrab2->Close();
}

bool TFormGiroEstoque4b::DiasAcimaDoLimite(int dias) const {
  // Strictly above: with a limit of 90, 91 days is red and 90 is not.
  return dias > TextoParaInteiro(EditLimiteDias->Text());
}

double TFormGiroEstoque4b::PercentualVendido(Currency recebido, Currency estoque) {
  // No positive receipt gives 0. Otherwise the result is (recebido − estoque) × 100 / recebido.
  // For example, 40 received and 10 in stock gives 75. Stock above the receipts gives a negative
  // result: 10 received and 15 in stock gives −50.
  if (recebido <= Currency() || recebido == estoque) return 0;
  return Arredonda((recebido - estoque).ToDouble() * 100 / recebido.ToDouble(), -2);
}

bool TFormGiroEstoque4b::Consulta(TSql& sql) {
  TFiltroGiroRecebimento f;
  f.Estoque = Filtro();
  const TFiltroEstoque& e = f.Estoque;
  // The same confirmation as the other period form: without a classification filter, any answer
  // other than 6 cancels.
  if (!e.Colecao && !e.Marca && !e.Grupo && !e.Setor && !e.Departamento &&
      Mensagem(QStringLiteral("Atenção!\n\nTem certeza que deseja listar todas mercadorias?"), 292) != 6)
    return false;
  // The server check runs only after the user has confirmed; an older server gets a message and
  // Abort.
  if (!ServidorAtende(Banco(), QStringLiteral("2.1.1"))) {
    Mensagem(QStringLiteral("Versão do Firebird muito antiga!\n\nProvidencie a atualização junto ao fornecedor do software."),
             48);
    Abort();
  }
  f.UltRecIni = DataDoFiltro(EditDatIni2->Text());
  f.UltRecFim = DataDoFiltro(EditDatFim2->Text());
  f.PorDescricao = ComboBoxOrdem->ItemIndex() == 1;
  // Beyond the stock filter, only the last-receipt dates, the order and today are set; the other
  // fields keep their defaults.
  f.Hoje = StrToDate(FormBib->DataSistema);
  sql = SqlGiroRecebimento(f);
  return true;
}

void TFormGiroEstoque4b::Formata() {
  for (const char* campo : {"PRECUS", "PREVEN"})
    IBQueryTrab->FieldByName(QLatin1String(campo))->DisplayFormat = QStringLiteral("###,##0.00");
  // Markup is shown with one decimal, prices with two.
  IBQueryTrab->FieldByName(QStringLiteral("MARKUP"))->DisplayFormat = QStringLiteral("##0.0");
}

void TFormGiroEstoque4b::ZeraTotais() {
  recebido_ = estoque_ = valorVenda_ = valorCusto_ = comprasCusto_ = supostasVendas_ = Currency();
}

// Supposed sales are the received quantity no longer in stock times the current sale price. For
// example, COMPRAS 10, ESTATU 4 and PREVEN 20.00 adds 120.00. Stock above the receipts makes the
// term negative.
void TFormGiroEstoque4b::SomaLinha() {
  const Currency compras = NumeroDoCampo(QStringLiteral("COMPRAS")), estatu = NumeroDoCampo(QStringLiteral("ESTATU"));
  const Currency precus = NumeroDoCampo(QStringLiteral("PRECUS")), preven = NumeroDoCampo(QStringLiteral("PREVEN"));
  recebido_ += compras;
  estoque_ += estatu;
  valorVenda_ += preven * estatu;
  valorCusto_ += precus * estatu;
  comprasCusto_ += precus * compras;
  supostasVendas_ += preven * (compras - estatu);
}

void TFormGiroEstoque4b::MostraTotais() {
  EditTotalReceb->SetText(QuantidadeTotal(recebido_));
  EditTotalQtde->SetText(QuantidadeTotal(estoque_));
  // The percentage comes from the summed totals, not from an average of rows. For example, totals
  // of 40 received and 10 in stock show 75.0.
  EditPercVendido->SetText(FormatFloat(QStringLiteral("###,##0.0"), PercentualVendido(recebido_, estoque_)));
  EditTotalValor->SetText(ValorTotal(valorVenda_));
  EditTotalEstoqueCusto->SetText(ValorTotal(valorCusto_));
  EditValorCompras->SetText(ValorTotal(comprasCusto_));
  EditValorVendas->SetText(ValorTotal(supostasVendas_));
}

// After a query, the branch grid is loaded for whichever row is current.
void TFormGiroEstoque4b::Consultado() { MostraEstoqueDoItem(); }

// The stock per branch of the current item (read again for each item: the
// whole stock table is never held).
void TFormGiroEstoque4b::MostraEstoqueDoItem() {
  if (!DataSourceTrab->Enabled() || !IBQueryTrab->Active()) return;
  // Closing before the empty check leaves the branch grid blank when the main query has no rows.
  IBQueryTrab2->Close();
  // Eof together with Bof means the main query returned no rows.
  if (IBQueryTrab->Eof() && IBQueryTrab->Bof()) return;
  TSql estoque;
  estoque.Linha(QStringLiteral("select * from qtest where codite = :CODITE order by loja"), QStringLiteral("CODITE"),
                IBQueryTrab->FieldByName(QStringLiteral("CODITE"))->AsInteger());
  // The same text every time: the statement prepared for the first item is run again.
  IBQueryTrab2->SQL()->SetText(estoque.Texto());
  // Parameters are bound after the text is set, so they belong to the statement that Open runs.
  estoque.Liga(IBQueryTrab2->Params());
  IBQueryTrab2->Open();
}

QStringList TFormGiroEstoque4b::Titulos() const {
  return {QStringLiteral("Referência"), QStringLiteral("Descrição"), QStringLiteral("Complem./Cor"),
          QStringLiteral("Tam"),        QStringLiteral("Pr.Custo"),  QStringLiteral("Pr.Venda"),
          QStringLiteral("Markup"),     QStringLiteral("Últ.Rec."),  QStringLiteral("Dias"),
          QStringLiteral("Qt.Atual"),   QStringLiteral("Qt.Receb.")};
}

QList<TCelula> TFormGiroEstoque4b::Celulas() const {
  // Days are read once and used both for the red test and for the number printed. Above the limit,
  // a red font tag comes before the number, matching the grid colouring.
  const int dias = IBQueryTrab->FieldByName(QStringLiteral("DIAS_ULTREC"))->AsInteger();
  return {TextoDoCampo(QStringLiteral("REFER")),
          TextoDoCampo(QStringLiteral("DESCRI")),
          TextoDoCampo(QStringLiteral("COMPLE")),
          TextoDoCampo(QStringLiteral("TAM")),
          Dinheiro(NumeroDoCampo(QStringLiteral("PRECUS"))),
          Dinheiro(NumeroDoCampo(QStringLiteral("PREVEN"))),
          FormatFloat(QStringLiteral("##0.0"), IBQueryTrab->FieldByName(QStringLiteral("MARKUP"))->AsFloat()),
          TCelula::Data(DataDoCampo(QStringLiteral("ULTREC"))),
          THtml{(DiasAcimaDoLimite(dias) ? QStringLiteral("<font color=#FF0000>") : QString()) + QString::number(dias)},
          QuantidadeSimples(NumeroDoCampo(QStringLiteral("ESTATU"))),
          QuantidadeSimples(NumeroDoCampo(QStringLiteral("COMPRAS")))};
}

QList<TCelula> TFormGiroEstoque4b::LinhasTotais() const {
  // colspan=11 lets each total line span the eleven data columns.
  const QString total = QStringLiteral("class=p3c colspan=11");
  const QString qtde = QStringLiteral("###,###,##0.##");
  return {
      TCelula(QStringLiteral("Quantidade Total Recebida: ") + FormataValor(qtde, recebido_).trimmed(), total),
      TCelula(QStringLiteral("Quantidade Estoque Atual: ") + FormataValor(qtde, estoque_).trimmed(), total),
      TCelula(QStringLiteral("% Supostamente Vendido: ") + EditPercVendido->Text(), total),
      TCelula(QStringLiteral("Valor Total do Estoque pelo Preço de Venda Atual: ") + EditTotalValor->Text(), total),
      TCelula(QStringLiteral("Valor Total do Estoque pelo Preço de Custo Atual: ") + EditTotalEstoqueCusto->Text(),
              total),
      TCelula(QStringLiteral("Valor das Compras pelo Custo Atual: ") + EditValorCompras->Text(), total),
      TCelula(QStringLiteral("Valor Total das Supostas Vendas pelo Preço Atual: ") + EditValorVendas->Text(), total)};
}
