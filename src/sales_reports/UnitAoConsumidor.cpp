/*
 * Counts the valid sales of a period twice, first all of them and then only those of customer 1,
 * and turns the two counts into three rows of quantity and share. ContaVendas builds and runs each
 * count. ConsultaAoConsumidor derives the rows and hands them one by one to a callback. The form's
 * Escreve fills the filter from the period and the optional branch field, writes the title block
 * and puts each row into a three-column table.
 */
#include "sales_reports/UnitAoConsumidor.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/UnitBibHelpers.h"

namespace {
// count(codcli) skips rows with a null customer code, so sales without a customer fall in neither
// count; the branch clause is the one chosen branch, otherwise the user's branch set.
int ContaVendas(TIBDatabase* banco, const TFiltroVendas& filtro, bool consumidor) {
  TConsulta q(banco, QStringLiteral("select count(codcli) qtde from vendas v\n"
                                    "where v.data >= :DATAINI and v.data <= :DATAFIM\n"
                                    "and v.situac is null\n") +
                         (filtro.Filial ? QStringLiteral("and v.filial = :FILIAL\n")
                                        : CondicaoFiliais(filtro.FiliaisGrupo, QStringLiteral("v.filial")) + QLatin1Char('\n')) +
                         (consumidor ? QStringLiteral("and v.codcli = 1\n") : QString()));
  ParametrosVendas(q, filtro);
  q.Abre();
  return q.Inteiro(0);
}
}  // namespace

void ConsultaAoConsumidor(TIBDatabase* banco, const TFiltroVendas& filtro, const TSaida<TLinhaAoConsumidor>& saida) {
  const int total = ContaVendas(banco, filtro, false);
  const int consumidor = ContaVendas(banco, filtro, true);
  // One decimal: 37 consumer sales of 120 give 30.833, kept as 30.8; with no sales the share is 0
  // rather than a division by zero.
  const double parte = total != 0 ? Arredonda(consumidor * 100.0 / total, -1) : 0;
  saida({QStringLiteral("Qtde Total de Vendas no Período:"), total, 100});
  saida({QStringLiteral("Qtde de Vendas ao Cliente 1 - Ao Consumidor:"), consumidor, parte});
  // The registered share is the complement, 100 − 30.8 = 69.2 in the example, so the two shares
  // add to 100 whenever there are sales.
  saida({QStringLiteral("Qtde de Vendas a Clientes Cadastrados:"), total - consumidor, total != 0 ? 100 - parte : 0});
}

TFormAoConsumidor::TFormAoConsumidor(TComponent* Owner)
    : TFormRelatorio(Owner, QStringLiteral("FormAoConsumidor"), QStringLiteral("Estatística de Vendas Ao Consumidor")) {
  Periodo(QStringLiteral("Vendas no período de:"));
  Filial(QStringLiteral("Vendas da filial:"));
  Campos().Nota(QStringLiteral("(Opcional)"));
  BotaoRelatorio(QStringLiteral("BitBtn1"), QStringLiteral("Gerar Relatório"), QStringLiteral("ClientesMaisCompraram"),
                 [this](TRelatorioHtml& r) { Escreve(r); });
}

void TFormAoConsumidor::FormCreate(TObject* Sender) {
  // Base setup runs first, so the clearing below overrides whatever it left in the branch field.
  TFormRelatorio::FormCreate(Sender);
  // Any branch, whatever the user's binding.
  // Every branch, unless the user is bound to one (the report frame's rule).
  if (EditFilial->Enabled()) EditFilial->SetText(QString());
}

void TFormAoConsumidor::Escreve(TRelatorioHtml& r) {
  const TFiltroVendas filtro{DataIni(), DataFim(), CodigoDoFiltro(EditFilial->Text(), QStringLiteral("Filial")), FiliaisPermitidas()};
  r.InicioSimples();
  r.AbreCabecalho();
  r.FechaTabela();
  r.AbreTitulos();
  r.Titulo(QStringLiteral("Estatística de Vendas Ao Consumidor"));
  r.LinhaTitulo(QStringLiteral("Vendas no período de: ") + TextoPeriodo());
  // The branch line appears only when a branch code was read from the field.
  if (filtro.Filial) r.LinhaTitulo(QStringLiteral("Vendas da filial: ") + EditFilial->Text());
  r.FechaTabela();
  // The caption row takes its turn in the alternation like the rows.
  r.AbreTabelaSemTitulos({.Atributos = QStringLiteral("class=p2c"),
                          .Colunas = {{QString(), QStringLiteral("p3l")},
                                      {QString(), QStringLiteral("p3c")},
                                      {QString(), QStringLiteral("p3c")}},
                          .CorCabecalho = {},
                          .Zebrada = false,
                          .CorSecao = {},
                          .CorTotal = {},
                          .Alternada = true});
  r.Linha({TCelula(THtml{QStringLiteral("&nbsp;")}).Com(QStringLiteral("width=400")),
           TCelula(QStringLiteral("Qtde"), QStringLiteral("width=100")),
           TCelula(QStringLiteral("%"), QStringLiteral("width=100"))});
  bool primeira = true;
  ConsultaAoConsumidor(Banco(), filtro, [&](const TLinhaAoConsumidor& l) {
    // The first row is the total, printed as a fixed 100,0; the later rows go through the ##0.0
    // mask, so this relies on the total coming first.
    const QString parte = primeira ? QStringLiteral("100,0") : FormataNumero(QStringLiteral("##0.0"), l.Percentual);
    primeira = false;
    r.Linha({l.Rotulo, QString::number(l.Qtde), parte});
  });
  r.FechaTabela();
  r.Fim();
}
