/*
 * Builds the form shared by the grouped sales reports and fills the sales filter from its edits
 * and check boxes. It writes the page through EscreveVendasPorGrupo with the grouping of its
 * definition.
 */
#include "sales_reports/FormVendasPorGrupo.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "vcl/StdCtrls.h"
#include <QTime>
#include <QVBoxLayout>

TFormVendasPorGrupo::TFormVendasPorGrupo(TComponent* Owner, const Definicao& d)
    : TFormRelatorio(Owner, d.Nome, d.Legenda), d_(d) {
  FilialDaEstacao = false;  // every branch unless told
  BotaoRelatorio(QStringLiteral("BitBtn1"), d.Botao, d.Relatorio, [this](TRelatorioHtml& r) { Escreve(r); });
}

TLabel* TFormVendasPorGrupo::Aviso(const QString& nome, const QString& texto, bool negrito) {
  TLabel* l = CriaLabel(this, nome, texto);
  l->Font()->SetColor(clMaroon);
  if (negrito) l->Font()->SetStyle(TFontStyles() << fsBold);
  Corpo()->addWidget(l);
  return l;
}

void TFormVendasPorGrupo::CheckBox2Click(TObject*) {
  // Unchecking re-enables the date edits but leaves them on the system date.
  const bool hoje = CheckBox2 && CheckBox2->Checked();
  EditDatIni->SetEnabled(!hoje);
  EditDatFim->SetEnabled(!hoje);
  if (hoje) {
    EditDatIni->SetText(FormBib->DataSistema);
    EditDatFim->SetText(FormBib->DataSistema);
  }
}

void TFormVendasPorGrupo::Escreve(TRelatorioHtml& r) {
  TFiltroVendasPorGrupo f;
  f.Horas = QTime::currentTime().hour() - 8;
  f.Vendas = FiltroVendasDoFormulario(*this);
  f.ConsideraTrocas = CheckBox1->Checked();
  // Forms without the second check box never ask for the value per hour.
  f.PorHora = CheckBox2 && CheckBox2->Checked();
  // The branch text is empty on forms without a branch edit.
  const TPaginaVendasPorGrupo pagina{d_.Titulo, TextoPeriodo(), EditFilial ? EditFilial->Text() : QString(),
                                     SomenteQuantidades()};
  EscreveVendasPorGrupo(r, Banco(), d_.Agrupamento, f, pagina);
}
