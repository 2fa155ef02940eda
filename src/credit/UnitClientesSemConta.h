#pragma once
// Registered customers without an open store-credit account (no valid sale
// with fewer settled instalments than instalments), optionally of one
// registration branch and filtered by when they bought or did not buy; the
// list with each customer's last sale (of any status), report
// "ClientesSemConta", and address labels for the selected customer or for
// the whole list.
#include "credit/EtiquetasEndereco.h"
#include "credit/ListaClientes.h"
#include <optional>

class TCheckBox;

struct TFiltroClientesSemConta {
  std::optional<int> Filial;  // registration branch
  // Each filter applies when ticked; a ticked filter without a date binds
  // NULL: "sem compra" then drops nobody and "com compra" keeps nobody.
  bool SemDesde = false, SemAte = false, ComDesde = false, ComAte = false;
  QDate DataSemDesde, DataSemAte, DataComDesde, DataComAte;
  QList<int> FiliaisGrupo;    // the user's branches; empty: every branch
};

TSql SqlClientesSemConta(const TFiltroClientesSemConta& f);
void ConsultaClientesSemConta(TIBDatabase* banco, const TFiltroClientesSemConta& f,
                              const TSaida<TLinhaListaClientes>& saida);

class TFormClientesSemConta : public TFormListaClientes {
public:
  explicit TFormClientesSemConta(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormClientesSemConta"); }
  void FormCreate(TObject* Sender) override;

  TCheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4;
  // EditDatIni ("Sem compra desde") and EditDatFim ("Sem compra até") are the frame's.
  TJvDateEdit *EditDatIni2, *EditDatFim2;
  TBitBtn* BitBtnImprimirEtiqueta;
  TBitBtn* BitBtn3;

  void BitBtnImprimirEtiquetaClick(TObject* Sender);
  void BitBtn3Click(TObject* Sender);

protected:
  TSql LeFiltro() override;
  void ListaAtualizada() override;

private:
  TEtiquetaEndereco EtiquetaAtual() const;
  // Prints the labels and says why it stopped when the printer fails.
  void Imprime(const std::function<void(const TImprimeEtiqueta&)>& percorre);
};
