#pragma once
// Registered customers with an open store-credit account whose oldest open
// instalment is at most a given number of days overdue, counted from the
// server's date (0: none overdue; one due today is not overdue); optionally
// of one registration branch. Report "ClientesComConta".
#include "credit/ListaClientes.h"
#include <optional>

struct TFiltroClientesComConta {
  std::optional<int> Filial;  // registration branch
  int Atraso = 0;             // days overdue allowed
  QList<int> FiliaisGrupo;    // the user's branches; empty: every branch
};

TSql SqlClientesComConta(const TFiltroClientesComConta& f);
void ConsultaClientesComConta(TIBDatabase* banco, const TFiltroClientesComConta& f,
                              const TSaida<TLinhaListaClientes>& saida);

class TFormClientesComConta : public TFormListaClientes {
public:
  explicit TFormClientesComConta(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormClientesComConta"); }
  void FormCreate(TObject* Sender) override;

  TJvValidateEdit* EditAtraso;

protected:
  TSql LeFiltro() override;
};
