/*
 * Lists one branch's current stock for the old inventory report. ConsultaInventarioAtual reads
 * every non-zero stock row with its item, goods and brand, and prices each one. It passes data
 * rows, then one Total row, to a callback. The form is built with or without variant B and
 * collects branch, group and brand. Variant B changes the pricing, the sort order and the
 * description order, and drops the barcode column.
 */
#include "shared/Dinheiro.h"
#include "stock_reports/UnitInventario.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/UnitBibHelpers.h"
#include "stock_reports/DadosFilial.h"
#include "shell/CriaComponentes.h"

Currency PrecoInventarioB(Currency custo, Currency venda, double icms) {
  // For example, cost 10.00 at ICMS 18 gives 10 × 82 × 0.01 = 8.20. With no cost, a sale price of
  // 20.00 gives 11.60 at ICMS 12 and 11.00 at ICMS 17.
  const double p = custo > Currency(0) ? custo.ToDouble() * (100 - icms) * 0.01
                                       : venda.ToDouble() * (icms == 12 ? 0.58 : 0.55);
  return Currency::FromDouble(Arredonda(p, -2));
}

void ConsultaInventarioAtual(TIBDatabase* banco, const TFiltroInventarioAtual& f,
                             const TSaida<TLinhaInventarioAtual>& saida) {
  TSql sql;
  sql << QStringLiteral("select me.descri, me.refer, it.comple, qt.loja, it.codbar, it.tam, qt.estatu,")
      << QStringLiteral("  coalesce(me.precus,0) precus, coalesce(ma.icms_inv,0) icms_inv, coalesce(me.preven,0) preven")
      << QStringLiteral("from qtest qt")
      << QStringLiteral("left join itens it on it.codite = qt.codite")
      << QStringLiteral("left join mercad me on me.codmer = it.codmer")
      << QStringLiteral("left join marcas ma on ma.codigo = me.marca")
      << QStringLiteral("where qt.estatu <> 0 and qt.loja = :FILIAL");
  sql.Param(QStringLiteral("FILIAL"), f.Filial);
  sql.Codigo(QStringLiteral("me.grupo"), f.Grupo).Codigo(QStringLiteral("me.marca"), f.Marca);
  // Variant B sorts by brand and reference; the default sorts by case-insensitive description.
  sql << (f.ModeloB ? QStringLiteral("order by me.marca,me.refer,it.comple,it.tam")
                    : QStringLiteral("order by upper(me.descri),me.codmer,it.comple,it.tam"));
  TConsulta q(banco, sql);
  TLinhaInventarioAtual total{.Tipo = TTipoLinha::Total};
  for (q.Abre(); !q.Fim(); q.Proxima()) {
    TLinhaInventarioAtual l;
    l.Descri = q.Texto(0);
    l.Refer = q.Texto(1);
    l.Comple = q.Texto(2);
    l.CodBar = q.Texto(4);
    l.Tam = q.Texto(5);
    l.Estoque = q.Dinheiro(6);
    // Outside variant B the unit price is the raw cost in column 7; the branch code in column 3 is
    // not read.
    l.Preco = f.ModeloB ? PrecoInventarioB(q.Dinheiro(7), q.Dinheiro(9), q.Real(8)) : q.Dinheiro(7);
    l.Valor = l.Preco * l.Estoque;
    // Only Valor is totalled. The Total row is sent even when no row matched, with a zero value.
    total.Valor += l.Valor;
    saida(l);
  }
  saida(total);
}

TFormInventario::TFormInventario(TComponent* Owner)
    : TFormInventario(Owner, QStringLiteral("FormInventario"), QStringLiteral("Antigo Relatório de Inventário"), false) {}

TFormInventario::TFormInventario(TComponent* Owner, const QString& nome, const QString& titulo, bool modeloB)
    : TFormRelatorioEstoque(Owner, nome, titulo), modeloB_(modeloB) {
  FilialVazia();
  Filial();
  Campos().Nota(QStringLiteral("(Obrigatória)"));
  Grupo();
  Marca();
  // The reference date exists only in the default variant. In variant B, EditDatRef stays null,
  // which Escreve tests.
  if (!modeloB_) {
    EditDatRef = CriaData(this, QStringLiteral("EditDatRef"));
    Campos().Linha(QStringLiteral("Data Relatório:"), EditDatRef).Nota(QStringLiteral("(Sem função prática)"));
  }
  BotaoRelatorio(QStringLiteral("BitBtn1"), QStringLiteral("Gerar Relatório"), QStringLiteral("Inventario"),
                 [this](TRelatorioHtml& r) { Escreve(r); });
}

void TFormInventario::Escreve(TRelatorioHtml& r) {
  TFiltroInventarioAtual f;
  f.Filial = FilialObrigatoria(true);
  const TFiltroEstoque filtros = Filtro();
  f.Grupo = filtros.Grupo;
  f.Marca = filtros.Marca;
  f.ModeloB = modeloB_;
  const TDadosFilial empresa = LeDadosFilial(Banco(), f.Filial).value_or(TDadosFilial{});
  QStringList notas;
  if (EditDatRef)
    notas << QStringLiteral("<tr><td class=p5><b>Data de Referência: ") + TextoHtml(EditDatRef->Text()) +
                 QStringLiteral("</b>");
  CabecalhoInventario(r, empresa.RazSoc, QStringLiteral("Relatório de Inventário"), notas);
  QList<TColuna> colunas{{QStringLiteral("Descrição da Mercadoria"), QString()}};
  if (!modeloB_) colunas << TColuna{QStringLiteral("Cód.Barras"), QString()};
  colunas << TColuna{QStringLiteral("Estoque"), QStringLiteral("p3")}
          << TColuna{QStringLiteral("Pr.Custo"), QStringLiteral("p3")}
          << TColuna{QStringLiteral("Vl.Total"), QStringLiteral("p3")};
  r.AbreTabela({.Atributos = QStringLiteral("width=100% class=p11a"), .Colunas = colunas});
  ConsultaInventarioAtual(Banco(), f, [&](const TLinhaInventarioAtual& l) {
    if (l.Tipo == TTipoLinha::Total) {
      // The Total closes the item table and opens a one-column table without titles for the value
      // line.
      r.FechaTabela();
      r.AbreTabelaSemTitulos(
          {.Atributos = QStringLiteral("width=100% class=p11a"), .Colunas = {{QString(), QStringLiteral("p5")}}});
      r.Linha({THtml{QStringLiteral("Valor Total do Estoque: &nbsp; ") + Dinheiro(l.Valor)}});
      return;
    }
    // Variant B puts the reference before the description.
    const QString descricao = modeloB_ ? l.Refer + QLatin1Char(' ') + l.Descri : l.Descri + QLatin1Char(' ') + l.Refer;
    QList<TCelula> c{descricao + QLatin1Char(' ') + l.Comple + QLatin1Char(' ') + l.Tam};
    if (!modeloB_) c << l.CodBar;
    r.Linha(c << FormataQuantidade(l.Estoque) << Dinheiro(l.Preco) << Dinheiro(l.Valor));
  });
  r.FechaTabela();
  r.FechaTabela();
  r.Encerra();
}
