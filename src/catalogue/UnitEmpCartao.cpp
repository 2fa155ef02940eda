/*
 * Builds the card companies form over EMPCARTAO: the general fields above the grid, then two side
 * columns of fee and term editors. Colunas supplies the column list that the base class is built
 * with. It is static because it is called before any member exists. The constructor creates the
 * general fields and moves the grid. montaTaxas then creates the fee and term editors for each
 * payment kind, each bound by column name to the same row. ValoresNovaLinha fills a new row's
 * debit and credit flags.
 */
#include "catalogue/UnitEmpCartao.h"
#include "ibx/DB.h"
#include "jvcl/JvDBControls.h"
#include "shell/CriaComponentes.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/StdCtrls.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Short form for a decimal number, used to build the label names in montaTaxas.
QString N(int n) { return QString::number(n); }

}  // namespace

QStringList TFormEmpCartao::Colunas() {
  QStringList c{"CODIGO", "NOMFAN", "DEBITO", "CREDITO", "MAXPAR", "MAXPARSS", "TAXDEB", "PRADEB", "TAXCRE1X", "PRACRE1X"};
  // Each count of 2 to 24 instalments adds three columns: fee, term and second term. For n = 2
  // that appends TAXCRE2X, PRACRE2X and PRACRE2XD. One payment has only the fee and term columns
  // listed above.
  for (int n = 2; n <= 24; ++n)
    c << QStringLiteral("TAXCRE%1X").arg(n) << QStringLiteral("PRACRE%1X").arg(n) << QStringLiteral("PRACRE%1XD").arg(n);
  return c;
}

TFormEmpCartao::TFormEmpCartao(TComponent* Owner)
    : TFormCadastro(Owner, {.tabela = "EMPCARTAO", .chave = "CODIGO", .ordem = "codigo", .colunas = Colunas()}) {
  Name = QStringLiteral("FormEmpCartao");
  SetText(QStringLiteral("Empresas de Cartão"));
  EditCodigo = Edit(QStringLiteral("EditCodigo"), QStringLiteral("CODIGO"), 8);
  EditNomFan = Edit(QStringLiteral("EditNomFan"), QStringLiteral("NOMFAN"), 30);
  EditNomFan->SetMaxLength(30);
  CheckDebito = Check(QStringLiteral("CheckDebito"), QStringLiteral("DEBITO"), QString());
  CheckCredito = Check(QStringLiteral("CheckCredito"), QStringLiteral("CREDITO"), QString());
  EditMaxPar = Edit(QStringLiteral("EditMaxPar"), QStringLiteral("MAXPAR"), 4);
  EditMaxParSS = Edit(QStringLiteral("EditMaxParSS"), QStringLiteral("MAXPARSS"), 4);
  Campos()
      .Linha(QStringLiteral("Código:"), EditCodigo)
      .Linha(QStringLiteral("Nome:"), EditNomFan)
      .Linha(QStringLiteral("Cartão de Débito:"), CheckDebito)
      .Linha(QStringLiteral("Cartão de Crédito:"), CheckCredito)
      .Linha(QStringLiteral("Máx. de Parcelas:"), {EditMaxPar})
      .Linha(QStringLiteral("Sem senha sup.:"), {EditMaxParSS});
  TColumn* codigo = Coluna(QStringLiteral("CODIGO"), QStringLiteral("Código"), 60);
  codigo->SetAlignment(taCenter);
  codigo->Title()->SetAlignment(taCenter);
  Coluna(QStringLiteral("NOMFAN"), QStringLiteral("Nome"), 220);
  // The grid goes below the fields.
  Principal()->removeWidget(DBGrid1);
  Principal()->insertWidget(1, DBGrid1, 1);
  montaTaxas();
  PrimeiroCampo = EditCodigo;
  resize(1000, 640);
}

TFormEmpCartao::~TFormEmpCartao() = default;

// Two columns of rows, each headed "Taxa" and "Prazos": debit, one payment
// and 2x to 12x, then 13x to 24x.
void TFormEmpCartao::montaTaxas() {
  taxas1_ = std::make_unique<LayoutCampos>(this);
  taxas2_ = std::make_unique<LayoutCampos>(this);
  for (auto* t : {taxas1_.get(), taxas2_.get()}) {
    // Each grid starts with an unlabelled header row of two captions, so the fee and term columns
    // line up under them.
    t->Linha(QString(), {CriaLabel(this, QString(), QStringLiteral("Taxa")),
                         CriaLabel(this, QString(), QStringLiteral("Prazos"))});
  }
  // Fees show two decimals in 7-wide editors, and terms are whole days in 5-wide editors.
  auto taxa = [this](const QString& nome, const QString& campo) { return Calc(nome, campo, QStringLiteral("0.00"), 7); };
  auto prazo = [this](const QString& nome, const QString& campo) { return Calc(nome, campo, QStringLiteral("0"), 5); };

  EditTaxDeb = taxa(QStringLiteral("EditTaxDeb"), QStringLiteral("TAXDEB"));
  EditPraDeb = prazo(QStringLiteral("EditPraDeb"), QStringLiteral("PRADEB"));
  taxas1_->Linha(QStringLiteral("LabelDeb"), QStringLiteral("Débito:"), {EditTaxDeb, EditPraDeb});
  EditTaxCre[1] = taxa(QStringLiteral("EditTaxCre1x"), QStringLiteral("TAXCRE1X"));
  EditPraCre[1] = prazo(QStringLiteral("EditPraCre1x"), QStringLiteral("PRACRE1X"));
  taxas1_->Linha(QStringLiteral("LabelCre1x"), QStringLiteral("Crédito A Vista:"), {EditTaxCre[1], EditPraCre[1]});
  // Rows 2x to 12x go to the first grid and 13x to 24x to the second. For example, n = 13 becomes
  // the first row of taxas2_, right under its header.
  for (int n = 2; n <= 24; ++n) {
    EditTaxCre[n] = taxa(QStringLiteral("EditTaxCre%1x").arg(n), QStringLiteral("TAXCRE%1X").arg(n));
    EditPraCre[n] = prazo(QStringLiteral("EditPraCre%1x").arg(n), QStringLiteral("PRACRE%1X").arg(n));
    // Only 2x and up get a second-term editor, so EditPraCreD[0] and EditPraCreD[1] stay null from
    // the header's value-initialisation.
    EditPraCreD[n] = prazo(QStringLiteral("EditPraCre%1xD").arg(n), QStringLiteral("PRACRE%1XD").arg(n));
    (n <= 12 ? taxas1_ : taxas2_)
        ->Linha(QStringLiteral("LabelCre") + N(n) + QLatin1Char('x'), QStringLiteral("Crédito em %1x:").arg(n),
                {EditTaxCre[n], EditPraCre[n], EditPraCreD[n]});
  }
  for (auto* t : {taxas1_.get(), taxas2_.get()}) {
    // Each grid is wrapped in a column with a stretch below it, so its rows stay at the top when
    // the side area is taller.
    auto* coluna = new QVBoxLayout;
    coluna->addLayout(t->Layout());
    coluna->addStretch();
    Lateral()->addLayout(coluna);
  }
}

void TFormEmpCartao::ValoresNovaLinha(TDataSet* DataSet) {
  // A new company starts taking both debit and credit, each stored as S.
  DataSet->FieldByName(QStringLiteral("DEBITO"))->SetAsString(QStringLiteral("S"));
  DataSet->FieldByName(QStringLiteral("CREDITO"))->SetAsString(QStringLiteral("S"));
}
