#pragma once
// What the three outsourced-credit report forms share (sales, receipts and
// the receipts forecast of one outside credit company): the company's code
// edit and name combo on one lookup of EMPCRED, the branch (the station's to
// begin with), the cash register where the form has one, the period on the
// system date, the button "Consultar", and the page's heading.
#include "frames/FormRelatorio.h"
#include "rtl/Currency.h"
#include "shared/Consulta.h"
#include "shared/RelatorioHtml.h"
#include <optional>

// The filters of an outsourced-credit report.
struct TFiltroCT {
  int Empresa = 0;  // EMPCRED.CODIGO
  QDate DataIni{}, DataFim{};
  std::optional<int> Filial{}, Caixa{};  // nullopt: every one
  QList<int> FiliaisGrupo{};  // the user's branches; empty: every branch
};

// " and filial = :FILIAL", " and caixa = :CAIXA" as the filter asks (and the
// company group's branches), and their values.
QString CondicoesCT(const TFiltroCT& f, const QString& prefixo);
void ParametrosCT(TConsulta& q, const TFiltroCT& f);

class TFormRelatorioCT : public TFormRelatorio {
public:
  // `titulo`: the report's title line; `caixa`: whether the form filters by
  // cash register.
  TFormRelatorioCT(TComponent* Owner, const QString& nome, const QString& caption, const QString& relatorio,
                   const QString& titulo, bool caixa);

  // EditFilial, EditCaixa (when the form has one), EditDatIni, EditDatFim
  // and BitBtn1 "Consultar" come from the frame.
  TJvDBSearchEdit* EditEmpCredPesq;
  TJvDBSearchComboBox* ComboEmpCredPesq;
  TIBQuery* IBQueryPesqEmpCred;

  void FormCreate(TObject* Sender) override;

protected:
  // The filters parsed: the company must be given; codes that are not
  // numbers are refused before any statement runs.
  TFiltroCT FiltroCT();
  // The heading: shop, title with branch (and register), period, company.
  void Cabecalho(TRelatorioHtml& r);
  // Checks of the form's own, before the page begins (raise to stop).
  virtual void ConfereFiltro(const TFiltroCT&) {}
  // The report's body, between the heading and the footer.
  virtual void EscreveCorpo(TRelatorioHtml& r, const TFiltroCT& f) = 0;

private:
  QString titulo_;
  ParPesquisa empresa_;
};
