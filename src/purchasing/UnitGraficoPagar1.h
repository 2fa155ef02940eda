#pragma once
// Pie of the payables of a period by branch, expense group or supplier: the
// documents still open and due in it, the payments made in it, or every
// document due in it; report "ContasAPagar".
#include "frames/FormGrafico.h"
#include "frames/ParPesquisa.h"
#include "rtl/Currency.h"
#include <QDate>
#include <optional>

class TComboBox;
class TLabel;

enum class TSituacaoGraficoPagar { APagar, Pagas, Todas };
enum class TAgrupamentoPagar { Loja, Grupo, Fornecedor };

struct TFiltroGraficoPagar {
  TSituacaoGraficoPagar Situacao = TSituacaoGraficoPagar::APagar;
  TAgrupamentoPagar Agrupamento = TAgrupamentoPagar::Loja;
  QDate Inicio, Fim;  // of the due date, or of the payment date for the payments
  std::optional<int> Filial, Grupo, Fornecedor;  // the one of the grouping is ignored
  int Classe = 0;     // 0 every class
  QList<int> FiliaisGrupo;  // the user's branches, by the branch charged (empty: every branch)
};

struct TGraficoPagar {
  std::vector<TPontoGrafico> Pontos;  // largest first
  Currency Total;                     // added in fixed point
};
// One slice per branch, expense group or supplier (by code: two suppliers of
// the same trade name are two slices). Documents without a group (none, 0, or
// a code the groups no longer have) form one slice with an empty label, and so
// do the documents of suppliers no longer registered.
TGraficoPagar ConsultaGraficoPagar(TIBDatabase* banco, const TFiltroGraficoPagar& f);

class TFormGraficoPagar1 : public TFormGrafico {
public:
  explicit TFormGraficoPagar1(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormGraficoPagar1"); }

  TComboBox* ComboSituacao;     // "ComboBox1"
  TComboBox* ComboAgrupamento;  // "ComboBox2"
  TComboBox* ComboPesqClasse;
  TLabel* LabelPeriodo;
  TJvValidateEdit* EditLoja;
  ParPesquisa Fornec, GruDes;

  void FormCreate(TObject* Sender) override;
  void ComboBox1Click(TObject* Sender);

protected:
  TPreparo Prepara() override;
  QString NomeRelatorio() const override { return QStringLiteral("ContasAPagar"); }
  void EscreveRelatorio(TRelatorioHtml& r) override;

private:
  struct {
    QString Periodo, Loja, Grupo, Fornecedor;
  } preparado_;
};
