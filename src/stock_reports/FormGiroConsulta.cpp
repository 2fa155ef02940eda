/*
 * Holds the shared frame of the turnover grid forms: the work query, its data source and grid, the
 * total boxes below, and the Consultar and Imprimir buttons. Consultar asks the subclass for its
 * statement, reopens the query, sums every row through the subclass hooks and shows the totals.
 * Imprimir walks the same open rows into the HTML page. In both walks a guard disables the data
 * source and enables it again on exit, so the grid does not follow the cursor.
 */
#include "stock_reports/FormGiroConsulta.h"
#include "shared/Dinheiro.h"
#include "ibx/DataSource.h"
#include "ibx/IBX.h"
#include "shared/ExecutaBotao.h"
#include "shared/RelatorioHtml.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "shell/UnitDataModule1.h"
#include "vcl/Buttons.h"
#include "vcl/DBGrids.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

// Pieces as counted: decimals only where there are any ("3.492", "2,5").
QString QuantidadeTotal(Currency q) { return FormataValor(QStringLiteral("###,###,##0.###"), q).trimmed(); }
QString ValorTotal(Currency v) { return FormataValor(QStringLiteral("###,###,##0.00"), v).trimmed(); }

TFormGiroConsulta::TFormGiroConsulta(TComponent* Owner, const QString& nome, const QString& titulo)
    : TFormRelatorioEstoque(Owner, nome, titulo) {
  IBQueryTrab = CriaQueryTrab(this);
  DataSourceTrab = CriaFonte(this, QStringLiteral("DataSourceTrab"), IBQueryTrab);
  DBGrid1 = CriaGradeDB(this, QStringLiteral("DBGrid1"), DataSourceTrab, {});
  Corpo()->addWidget(DBGrid1, 1);
  linhaTotais_ = new QHBoxLayout();
  totais_ = new QVBoxLayout();
  linhaTotais_->addLayout(totais_, 1);
  Corpo()->addLayout(linhaTotais_);
  TBitBtn* consultar = Botao(QStringLiteral("BitBtn1"), QStringLiteral("Consultar"));
  BitBtn1 = consultar;
  consultar->OnClick = [this](TObject* s) { BitBtn1Click(s); };
  BitBtnImprimir = BotaoRelatorio(QStringLiteral("BitBtnImprimir"), QStringLiteral("Imprimir"),
                                  QStringLiteral("GiroEstoque"), [this](TRelatorioHtml& r) { Imprime(r); });
  BitBtn1 = consultar;
}

void TFormGiroConsulta::Coluna(const QString& campo, const QString& titulo, int largura) {
  TColumn* c = DBGrid1->Columns()->Add();
  c->SetFieldName(campo);
  c->Title()->SetCaption(titulo);
  c->SetWidth(largura);
}

TEdit* TFormGiroConsulta::Total(const QString& nome, const QString& rotulo) {
  TEdit* e = CriaEdit(this, nome, {.SomenteLeitura = true, .Alinhamento = taRightJustify});
  e->SetText(QStringLiteral("0"));
  // Each total gets its own row, where the stretch pushes label and box to the right. The rows
  // stack in totais_, which sits in linhaTotais_ beside room for a subclass's widgets.
  auto* linha = new QHBoxLayout();
  linha->addStretch();
  linha->addWidget(CriaLabel(this, QStringLiteral("Label") + nome, rotulo));
  linha->addWidget(e);
  totais_->addLayout(linha);
  return e;
}

Currency TFormGiroConsulta::NumeroDoCampo(const QString& campo) const {
  TField* f = IBQueryTrab->FieldByName(campo);
  // A NULL field reads as Currency(), so it adds nothing to the subclass's sums.
  return f->IsNull() ? Currency() : f->AsCurrency();
}

QString TFormGiroConsulta::TextoDoCampo(const QString& campo) const {
  return IBQueryTrab->FieldByName(campo)->AsString().trimmed();
}

QDate TFormGiroConsulta::DataDoCampo(const QString& campo) const {
  TField* f = IBQueryTrab->FieldByName(campo);
  return f->IsNull() ? QDate() : f->AsDate();
}

void TFormGiroConsulta::BitBtn1Click(TObject*) {
  // The grid is detached while the rows are summed, and attached again
  // whatever happens on the way.
  struct Desligada {
    TDataSource* ds;
    ~Desligada() { ds->SetEnabled(true); }
  };
  bool consultado = false;
  // consultado turns true only when the lambda reaches its end, so a refused Consulta or a failure
  // on the way skips Consultado.
  ExecutaBotao(BitBtn1, [&] {
    TSql sql;
    if (!Consulta(sql)) return;
    DataSourceTrab->SetEnabled(false);
    // The guard is made only after disabling, so a refused statement never touches the data
    // source, and any exit after this point enables it again.
    const Desligada desligada{DataSourceTrab};
    IBQueryTrab->Close();
    IBQueryTrab->SQL()->SetText(sql.Texto());
    sql.Liga(IBQueryTrab->Params());
    IBQueryTrab->Open();
    Formata();
    ZeraTotais();
    // Totals are zeroed after Formata and summed one row at a time. The final First puts the grid
    // back on the first row.
    for (IBQueryTrab->First(); !IBQueryTrab->Eof(); IBQueryTrab->Next()) SomaLinha();
    MostraTotais();
    IBQueryTrab->First();
    consultado = true;
  });
  if (consultado) Consultado();
}

void TFormGiroConsulta::Imprime(TRelatorioHtml& r) {
  // Printing reuses the rows of the last Consultar. With the query closed, the user is told and
  // Abort stops the page.
  if (!IBQueryTrab->Active()) {
    Mensagem(QStringLiteral("Faça a consulta antes de imprimir!"), 48);
    Abort();
  }
  QList<TColuna> colunas;
  for (const QString& t : Titulos()) colunas << TColuna{t, QStringLiteral("p3c")};
  CabecalhoListagem(r, QStringLiteral("Relatório de Giro de Estoque"), {}, {colunas});
  // The grid is detached while the rows are walked, and attached again
  // whatever happens on the way.
  struct Desligada {
    TDataSource* ds;
    ~Desligada() { ds->SetEnabled(true); }
  } desligada{DataSourceTrab};
  DataSourceTrab->SetEnabled(false);
  // Celulas reads the current row, so this loop moves the cursor and the subclass builds the cells
  // of whatever row it is on.
  for (IBQueryTrab->First(); !IBQueryTrab->Eof(); IBQueryTrab->Next()) r.Linha(Celulas());
  // Each total spans the row and carries its own class.
  for (const TCelula& total : LinhasTotais()) r.Linha({total.Classe({})}, TTipoLinha::Total);
  FechaListagem(r);
}
