#pragma once
// Turnover by size grid ("GiroGrade"): for each goods and complement a block
// of branches by sizes: the stock each branch holds now in each size (with
// the balance net of consignment) and what it sold in the period; at the
// end the grand totals of stock and sales and the sales' share of the
// opening stock.
#include "shared/Consulta.h"
#include "shared/RelatorioHtml.h"
#include "stock_reports/FormRelatorioEstoque.h"
#include "stock_reports/GradeTamanhos.h"

class TCheckBox;

struct TFiltroGiroGrade {
  TFiltroEstoque Estoque;
  QString CodBar;  // digits; empty: every item
};

struct TLinhaGiroGrade {
  // Secao: a goods block begins (its heading fields and size names);
  // Dados: one branch of the block, its three grids; Total: the end.
  TTipoLinha Tipo = TTipoLinha::Dados;
  int CodMer = 0, Loja = 0;
  QString Descri, Refer, Comple;
  Currency PrecoCusto, PrecoVenda;
  TGradeTamanhos Estoque, Consignacao, Vendas;
  Currency TotalEstoque, TotalVendas;  // of the whole report, on the Total row
  // "% Vendas / Estoque Inicial": sold over (stock + sold), when that is above 0.
  std::optional<double> PercentualVendas;
};

void ConsultaGiroGrade(TIBDatabase* banco, const TFiltroGiroGrade& f, const TSaida<TLinhaGiroGrade>& saida);

class TFormRelatGiroGrade : public TFormRelatorioEstoque {
public:
  explicit TFormRelatGiroGrade(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormRelatGiroGrade"); }

  TEdit* EditCodBarPesq;
  TCheckBox* CheckBoxMostrarPrecos;

  void FormCreate(TObject* Sender) override;
  void EditCodBarPesqExit(TObject* Sender);

private:
  void Escreve(TRelatorioHtml& r);
};
