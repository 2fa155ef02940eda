#pragma once
// The family of bar charts of the net value of the valid sales per day, per
// month and per hour (or ten-minute slot): the same filters, buttons and
// report ("VendasPorDia"), differing in the bucket, the bars' look, the title
// lines and the report's headings.
#include "frames/FormGrafico.h"
#include <QDate>
#include <optional>

class TCheckBox;

enum class TBaldeVendas { Dia, Mes, Hora, DezMinutos };

struct TFiltroVendasTempo {
  TBaldeVendas Balde = TBaldeVendas::Dia;
  QDate DataIni, DataFim;
  std::optional<int> Filial;
  // Weekdays of the hour charts.
  bool SegundaASexta = true, Sabados = false, Domingos = false;
  QList<int> FiliaisGrupo;  // the user's branches (empty: every branch)
};

// One point per bucket with sales, in time order: label "dd/mm/yy",
// "yyyy-mm" or "hh:mm:ss", position the day, the month's first day or the
// slot's start (as TDateTime counts days).
std::vector<TPontoGrafico> ConsultaVendasPorTempo(TIBDatabase* banco, const TFiltroVendasTempo& f);

class TFormGraficoVendasTempo : public TFormGrafico {
public:
  TJvValidateEdit* EditLoja;

protected:
  // What tells the members apart.
  struct TMembro {
    QString TituloRelatorio;   // "Relatório de Vendas por Dia"
    QString PrimeiraColuna;    // "Data"
    bool LinhaTotal;           // the report's TOTAL row
  };
  TFormGraficoVendasTempo(TComponent* Owner, const QString& nome, const QString& titulo, const TMembro& membro);
  // The bucket of this prepare (the hour form reads its box).
  virtual TBaldeVendas Balde() const = 0;
  virtual QStringList Titulo(double total) const = 0;
  // The weekday boxes (the hour form); all days otherwise.
  virtual void DiasDaSemana(TFiltroVendasTempo&) const {}

  TPreparo Prepara() override;
  QString NomeRelatorio() const override { return QStringLiteral("VendasPorDia"); }
  void EscreveRelatorio(TRelatorioHtml& r) override;

private:
  TMembro membro_;
  struct {
    QString Periodo, Loja;
  } preparado_;
};
