#pragma once
// What the two commission forms share: the branch and period filters, the
// fiscal-coupon-only mode of the report button, the title lines and the
// ranked page of one row per seller.
//
// The mode is a Ctrl+click on the button, and only a mouse click: a click
// from the keyboard always reports every sale, so a mode chosen by an
// earlier mouse press never carries over. "Período de:" turns red while the
// mode is on, and the report's title names it.
#include "frames/FormRelatorio.h"
#include "sales_reports/ConsultaComissoes.h"

class TLabel;

class TFormComissoesBase : public TFormRelatorio {
public:
  TFormComissoesBase(TComponent* Owner, const QString& nome, const QString& titulo);
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift) override;
  void BitBtn1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

  bool SomenteCupomFiscal = false;
  TLabel* Label2 = nullptr;  // "Período de:"

protected:
  // Rows: the branch ("Vendas da Filial:"), then the form's own, then the period.
  void FiltroFilial();
  void FiltroPeriodo();
  // The report button; `escreve` runs with the mode of this click decided.
  void BotaoComissoes(const QString& relatorio, std::function<void(TRelatorioHtml&)> escreve);
  // The filter common to both forms (dates, branch, the user's seller list,
  // the company's switch on sales to employees, the mode).
  TFiltroComissoes FiltroBase(TModoComissoes modo) const;
  void EscreveTitulo(TRelatorioHtml& r) const;
  void EscreveRanking(TRelatorioHtml& r, const TFiltroComissoes& f, bool apelido);

private:
  void MostraModo();
  bool cliqueDoMouse_ = false, ctrlNoMouse_ = false;
};

QString TextoComissao(Currency v);
