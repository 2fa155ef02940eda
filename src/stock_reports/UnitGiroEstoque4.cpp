/*
 * A turnover-by-receipt-period query form built on TFormGiroConsulta. The constructor lays out the
 * filters, the grid columns and five total fields. Consulta turns the chosen filters into a
 * TFiltroGiroRecebimento and takes its SQL from SqlGiroRecebimento. ZeraTotais, SomaLinha and
 * MostraTotais share five Currency sums: they hold a pass's totals only when ZeraTotais runs
 * first, SomaLinha once per row, then MostraTotais. LinhasTotais reads those sums and the text of
 * two total fields, so the printed totals match what MostraTotais last showed.
 */
#include "stock_reports/UnitGiroEstoque4.h"
#include "shared/Dinheiro.h"
#include "ibx/IBX.h"
#include "jvcl/JvToolEdit.h"
#include "shared/FiltrosRelatorio.h"
#include "shell/UnitBib.h"
#include "vcl/DBGrids.h"
#include "vcl/StdCtrls.h"
#include "shell/CriaComponentes.h"

TFormGiroEstoque4::TFormGiroEstoque4(TComponent* Owner)
    : TFormGiroConsulta(Owner, QStringLiteral("FormGiroEstoque4"), QStringLiteral("Consulta Giro do Estoque por Período")) {
  Departamento();
  Setor();
  Grupo(QStringLiteral("Grupo"));
  Marca();
  Colecao();
  Referencia(false);
  PeriodoVazio();
  Periodo(QStringLiteral("Totalizar somente qtde/valor dos recebimentos ocorridos entre (*1):"));
  // This second date range limits goods by their last receipt; Consulta reads it into UltRecIni
  // and UltRecFim.
  OutroPeriodo(EditDatIni2, EditDatFim2, QStringLiteral("EditDatIni2"), QStringLiteral("EditDatFim2"),
               QStringLiteral("Mostrar somente mercadorias com \"último recebimento\" entre:"));
  ComboBoxOrdem = CriaLista(this, QStringLiteral("ComboBoxOrdem"),
      {QStringLiteral("Referência"),
       QStringLiteral("Descrição")});
  Campos().Linha(QStringLiteral("Em ordem de:"), ComboBoxOrdem);
  CheckBox1 = Opcao(QStringLiteral("CheckBox1"), QStringLiteral("Somente mercadorias atualmente em estoque"));

  Coluna(QStringLiteral("REFER"), QStringLiteral("Refer."), 80);
  Coluna(QStringLiteral("DESCRI"), QStringLiteral("Descrição"), 220);
  Coluna(QStringLiteral("COMPLE"), QStringLiteral("Complem./Cor"), 100);
  Coluna(QStringLiteral("TAM"), QStringLiteral("Tam"), 40);
  Coluna(QStringLiteral("PRECUS"), QStringLiteral("Pr.Custo"), 70);
  Coluna(QStringLiteral("PREVEN"), QStringLiteral("Pr.Venda"), 70);
  Coluna(QStringLiteral("ULTREC"), QStringLiteral("Últ.Receb."), 70);
  Coluna(QStringLiteral("ESTATU"), QStringLiteral("Qt.Atual"), 60);
  Coluna(QStringLiteral("COMPRAS"), QStringLiteral("Qt.Rec.*1"), 60);

  EditTotalReceb = Total(QStringLiteral("EditTotalReceb"), QStringLiteral("Qtde Total Recebida no Período:"));
  EditTotalValorReceb = Total(QStringLiteral("EditTotalValorReceb"), QStringLiteral("Custo das Mercadorias Recebidas:"));
  EditTotalQtde = Total(QStringLiteral("EditTotalQtde"), QStringLiteral("Qtde Estoque Atual:"));
  EditTotalValor = Total(QStringLiteral("EditTotalValor"), QStringLiteral("Valor de Estoque p/ Preço de Venda Atual:"));
  EditTotalValorCusto = Total(QStringLiteral("EditTotalValorCusto"), QStringLiteral("Valor de Estoque p/ Preço de Custo Atual:"));
}

void TFormGiroEstoque4::FormCreate(TObject* Sender) {
  TFormGiroConsulta::FormCreate(Sender);
  // Index 0 is "Referência", so the query orders by reference until the user picks otherwise.
  ComboBoxOrdem->SetItemIndex(0);
}

bool TFormGiroEstoque4::Consulta(TSql& sql) {
  TFiltroGiroRecebimento f;
  f.Estoque = Filtro();
  const TFiltroEstoque& e = f.Estoque;
  // Only collection, brand, group, sector and department count here. With none of them chosen the
  // user is asked to confirm, and any answer other than 6 cancels the query by returning false.
  if (!e.Colecao && !e.Marca && !e.Grupo && !e.Setor && !e.Departamento &&
      Mensagem(QStringLiteral("Atenção!\n\nTem certeza que deseja listar todas mercadorias?"), 292) != 6)
    return false;
  f.UltRecIni = DataDoFiltro(EditDatIni2->Text());
  f.UltRecFim = DataDoFiltro(EditDatFim2->Text());
  // Index 1 is "Descrição"; any other choice orders by reference.
  f.PorDescricao = ComboBoxOrdem->ItemIndex() == 1;
  // This form sets ComEstornos and SoEmEstoque; the markup form sets neither.
  f.ComEstornos = true;
  f.SoEmEstoque = CheckBox1->Checked();
  // "Today" comes from the system date kept in FormBib, not from the machine clock.
  f.Hoje = StrToDate(FormBib->DataSistema);
  sql = SqlGiroRecebimento(f);
  return true;
}

void TFormGiroEstoque4::Formata() {
  // Two decimals for the price columns, applied to the grid display only.
  for (const char* campo : {"PRECUS", "PREVEN"})
    IBQueryTrab->FieldByName(QLatin1String(campo))->DisplayFormat = QStringLiteral("###,##0.00");
}

void TFormGiroEstoque4::ZeraTotais() { recebido_ = recebidoCusto_ = estoque_ = valorVenda_ = valorCusto_ = Currency(); }

void TFormGiroEstoque4::SomaLinha() {
  const Currency compras = NumeroDoCampo(QStringLiteral("COMPRAS")), estatu = NumeroDoCampo(QStringLiteral("ESTATU"));
  const Currency precus = NumeroDoCampo(QStringLiteral("PRECUS")), preven = NumeroDoCampo(QStringLiteral("PREVEN"));
  recebido_ += compras;
  recebidoCusto_ += precus * compras;
  estoque_ += estatu;
  valorVenda_ += preven * estatu;
  valorCusto_ += precus * estatu;
}

void TFormGiroEstoque4::MostraTotais() {
  EditTotalReceb->SetText(QuantidadeTotal(recebido_));
  EditTotalValorReceb->SetText(ValorTotal(recebidoCusto_));
  EditTotalQtde->SetText(QuantidadeTotal(estoque_));
  EditTotalValor->SetText(ValorTotal(valorVenda_));
  EditTotalValorCusto->SetText(ValorTotal(valorCusto_));
}

QStringList TFormGiroEstoque4::Titulos() const {
  return {QStringLiteral("Referência"), QStringLiteral("Descrição"), QStringLiteral("Complem./Cor"),
          QStringLiteral("Tam"),        QStringLiteral("Pr.Custo"),  QStringLiteral("Pr.Venda"),
          QStringLiteral("Últ.Rec."),   QStringLiteral("Qt.Atual"),  QStringLiteral("Qt.Receb.")};
}

// Nine cells in the same order as Titulos.
QList<TCelula> TFormGiroEstoque4::Celulas() const {
  return {TextoDoCampo(QStringLiteral("REFER")),
          TextoDoCampo(QStringLiteral("DESCRI")),
          TextoDoCampo(QStringLiteral("COMPLE")),
          TextoDoCampo(QStringLiteral("TAM")),
          Dinheiro(NumeroDoCampo(QStringLiteral("PRECUS"))),
          Dinheiro(NumeroDoCampo(QStringLiteral("PREVEN"))),
          TCelula::Data(DataDoCampo(QStringLiteral("ULTREC"))),
          QuantidadeSimples(NumeroDoCampo(QStringLiteral("ESTATU"))),
          QuantidadeSimples(NumeroDoCampo(QStringLiteral("COMPRAS")))};
}

// colspan=9 lets each total line span the nine data columns. Quantities are formatted here from
// the sums; the stock values reuse the text MostraTotais put in the edits.
QList<TCelula> TFormGiroEstoque4::LinhasTotais() const {
  const QString total = QStringLiteral("class=p3c colspan=9");
  const QString qtde = QStringLiteral("###,###,##0.##");
  return {TCelula(QStringLiteral("Quantidade Total Recebida: ") + FormataValor(qtde, recebido_).trimmed(), total),
          TCelula(QStringLiteral("Valor Total Recebido: ") + ValorTotal(recebidoCusto_), total),
          TCelula(QStringLiteral("Quantidade Estoque Atual: ") + FormataValor(qtde, estoque_).trimmed(), total),
          TCelula(QStringLiteral("Valor Total do Estoque pelo Preço de Venda Atual: ") + EditTotalValor->Text(), total),
          TCelula(QStringLiteral("Valor Total do Estoque pelo Preço de Custo Atual: ") + EditTotalValorCusto->Text(),
                  total)};
}
