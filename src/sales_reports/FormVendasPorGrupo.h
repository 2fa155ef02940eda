#pragma once
// The report form shared by the sales by branch, by seller and by day and
// branch: period, optional branch, the check boxes of exchanges and returns
// and of the value per hour, and the button that writes the page.
#include "frames/FormRelatorio.h"
#include "sales_reports/VendasPorGrupo.h"

class TCheckBox;
class TLabel;

class TFormVendasPorGrupo : public TFormRelatorio {
public:
  TCheckBox* CheckBox1 = nullptr;  // "Considerar trocas e devoluções na totalização."
  TCheckBox* CheckBox2 = nullptr;  // "Calcular valor médio por hora. Somente dia atual." (branch and seller forms)

  // The value per hour is of the current day: the dates are set to it and locked.
  void CheckBox2Click(TObject* Sender);

protected:
  struct Definicao {
    QString Nome, Legenda, Relatorio, Titulo, Botao;
    TAgrupamentoVendas Agrupamento;
  };
  TFormVendasPorGrupo(TComponent* Owner, const Definicao& d);
  // Red notes above the filters.
  TLabel* Aviso(const QString& nome, const QString& texto, bool negrito = false);
  virtual bool SomenteQuantidades() const { return false; }

private:
  void Escreve(TRelatorioHtml& r);
  Definicao d_;
};
