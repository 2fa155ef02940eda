/*
 * Builds the query for customers with an open store-credit account whose oldest open instalment is
 * within an allowed number of days overdue. The query feeds the shared customer-list form and its
 * list query. LeFiltro reads the form's fields, checks them, and returns the SQL together with its
 * parameters.
 */
#include "credit/UnitClientesComConta.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/FiltrosRelatorio.h"

TSql SqlClientesComConta(const TFiltroClientesComConta& f) {
  // Customer codes of 1 and below are always left out.
  TSql s{"select c.*", "from clientes c", "where c.codigo > 1"};
  if (f.Filial) s.Linha("and c.lojcad = :FILIAL", "FILIAL", *f.Filial);
  // The group restriction is applied to the customer's registration branch.
  s.Filiais(QStringLiteral("c.lojcad"), f.FiliaisGrupo);
  // An open account on a valid sale, and the earliest due date among the open
  // balances of the valid sales no earlier than the limit (no open balance:
  // the minimum is NULL and the customer is left out).
  s << "and exists (" << "  select v2.nrseq from vendas v2" << "  where v2.codcli = c.codigo"
    << "  and v2.qtdparq < v2.qtdpar" << "  and v2.situac is null" << ")"
    << "and exists (" << "  select min(pv3.datven)" << "  from vendas v3"
    << "  join parcvend pv3 on pv3.nrseq = v3.nrseq" << "  where v3.codcli = c.codigo" << "  and pv3.saldop > 0"
    << "  and v3.situac is null" << "  having min(pv3.datven) >= current_date - cast(:ATRASO as integer)" << ")"
    << "order by c.nome";
  // Example: with Atraso 5, the earliest open due date must be no earlier than five days before
  // the server's current date.
  s.Param("ATRASO", f.Atraso);
  return s;
}

void ConsultaClientesComConta(TIBDatabase* banco, const TFiltroClientesComConta& f,
                              const TSaida<TLinhaListaClientes>& saida) {
  ConsultaLista(banco, SqlClientesComConta(f), false, saida);
}

TFormClientesComConta::TFormClientesComConta(TComponent* Owner)
    : TFormListaClientes(Owner, QStringLiteral("FormClientesComConta"), QStringLiteral("Clientes Com Conta em Dia")) {
  // The overdue-days field is created without its optional note. The "dias de atraso." text
  // follows it as the next line of the form.
  EditAtraso = Numero(QStringLiteral("EditAtraso"), QStringLiteral("Com até"), false);
  Campos().Nota(QStringLiteral("dias de atraso."));
  MontaLista(false, QStringLiteral("ClientesComConta"), QStringLiteral("Relatório de Clientes Com Conta em Dia"));
}

void TFormClientesComConta::FormCreate(TObject* Sender) {
  TFormListaClientes::FormCreate(Sender);
  // The default of 0 lists only customers whose oldest open instalment is due today or later.
  EditAtraso->SetText(QStringLiteral("0"));
}

TSql TFormClientesComConta::LeFiltro() {
  TFiltroClientesComConta f;
  f.Filial = FilialEscolhida();
  f.FiliaisGrupo = FiliaisPermitidas();
  // The field is required, and a negative count is rejected before any SQL is built.
  f.Atraso = CodigoObrigatorio(EditAtraso->Text(), QStringLiteral("Dias de atraso"));
  if (f.Atraso < 0) throw EFiltroInvalido(QStringLiteral("Dias de atraso inválidos!"));
  return SqlClientesComConta(f);
}
