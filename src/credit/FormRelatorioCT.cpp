/*
 * Shared parts of the outsourced-credit report forms. The constructor builds the company lookup,
 * branch, optional register and period filters, plus a "Consultar" button. Clicking the button
 * reads the filters into a TFiltroCT, runs the subclass check, then writes the heading, the
 * subclass body and the end. CondicoesCT and ParametrosCT must be given the same filter so that
 * every placeholder they add gets a value bound.
 */
#include "credit/FormRelatorioCT.h"
#include "shared/Dinheiro.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/UnitBibHelpers.h"
#include "ibx/IBX.h"

QString CondicoesCT(const TFiltroCT& f, const QString& prefixo) {
  QString sql;
  // With prefix "v." and both filters set, the result is " and v.filial = :FILIAL and v.caixa =
  // :CAIXA", followed by the group restriction.
  if (f.Filial) sql += QStringLiteral(" and ") + prefixo + QStringLiteral("filial = :FILIAL");
  if (f.Caixa) sql += QStringLiteral(" and ") + prefixo + QStringLiteral("caixa = :CAIXA");
  return sql + RestricaoGrupoSql(prefixo + QStringLiteral("filial"), f.FiliaisGrupo);
}

void ParametrosCT(TConsulta& q, const TFiltroCT& f) {
  // EMPCRED is always bound, so the calling statement must contain :EMPCRED itself; CondicoesCT
  // never adds it.
  q.Param(QStringLiteral("EMPCRED"), f.Empresa);
  if (f.Filial) q.Param(QStringLiteral("FILIAL"), *f.Filial);
  if (f.Caixa) q.Param(QStringLiteral("CAIXA"), *f.Caixa);
}

TFormRelatorioCT::TFormRelatorioCT(TComponent* Owner, const QString& nome, const QString& caption,
                                   const QString& relatorio, const QString& titulo, bool caixa)
    : TFormRelatorio(Owner, nome, caption), titulo_(titulo) {
  empresa_ = Par(QStringLiteral("EmpCred"), QStringLiteral("Empresa:"),
                 {.tabela = QStringLiteral("EMPCRED"), .chave = QStringLiteral("CODIGO"),
                  .mostrado = QStringLiteral("RAZSOC"), .ordem = QStringLiteral("CODIGO")});
  // The public fields point into empresa_, so they share the lifetime of its controls.
  EditEmpCredPesq = empresa_.Edit;
  ComboEmpCredPesq = empresa_.Combo;
  IBQueryPesqEmpCred = empresa_.Query;
  Filial(QStringLiteral("Filial:"));
  // Without a register filter, EditCaixa is the value FiltroCT and Cabecalho test before using it.
  if (caixa) Caixa(QStringLiteral("Caixa:"));
  Periodo(QStringLiteral("Período de:"));
  BotaoRelatorio(QStringLiteral("BitBtn1"), QStringLiteral("Consultar"), relatorio, [this](TRelatorioHtml& r) {
    // The filters are read and checked before the heading, so a refusal stops the report before
    // anything is written.
    const TFiltroCT f = FiltroCT();
    ConfereFiltro(f);
    Cabecalho(r);
    EscreveCorpo(r, f);
    r.Fim();
  });
}

// Both controls stand on the lookup's current row: the company of the lowest code.
void TFormRelatorioCT::FormCreate(TObject* Sender) {
  TFormRelatorio::FormCreate(Sender);
  if (IBQueryPesqEmpCred->Active() && !IBQueryPesqEmpCred->IsEmpty()) {
    IBQueryPesqEmpCred->First();
    EditEmpCredPesq->SetText(IBQueryPesqEmpCred->FieldByName(QStringLiteral("CODIGO"))->AsString());
  }
}

TFiltroCT TFormRelatorioCT::FiltroCT() {
  TFiltroCT f;
  f.Empresa = CodigoObrigatorio(EditEmpCredPesq->Text(), QStringLiteral("Empresa"));
  f.Filial = FilialEscolhida();
  f.FiliaisGrupo = FiliaisPermitidas();
  // Caixa stays nullopt on forms built without a register, so no register condition or parameter
  // is added.
  if (EditCaixa) f.Caixa = CaixaEscolhido();
  f.DataIni = DataIni();
  f.DataFim = DataFim();
  return f;
}

void TFormRelatorioCT::Cabecalho(TRelatorioHtml& r) {
  r.Inicio();
  r.AbreCabecalho();
  r.FechaTabela();
  r.AbreTitulos();
  // The title's line goes on with the branch and the register.
  TCelula titulo = TCelula(titulo_, QStringLiteral("class=p5 colspan=2"))
                       .Continua(THtml{QStringLiteral(" - Filial: ") + TextoHtml(EditFilial->Text().trimmed())});
  // Continua returns the cell extended, so the result has to be assigned back.
  if (EditCaixa) titulo = titulo.Continua(THtml{QStringLiteral(" - Caixa: ") + TextoHtml(EditCaixa->Text().trimmed())});
  r.LinhaNaCor(QString(), {titulo});
  r.Filtro(QStringLiteral("Período:"), TextoPeriodo());
  // The company shown is the combo's text, not the code that was used to filter.
  r.Filtro(QStringLiteral("Empresa:"), ComboEmpCredPesq->Text());
  r.FechaTabela();
}

