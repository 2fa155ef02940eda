/*
 * Lists every item and branch whose stock is below its configured minimum, with the quantity to
 * buy. SqlSugestaoCompra builds the query, ConsultaSugestaoCompra turns each row into a
 * TLinhaSugestaoCompra and passes it to the caller's output, and Escreve writes those lines as an
 * HTML listing. The query's order keeps a goods item and complement on adjacent rows, and
 * NovoGrupo relies on that to mark where each block starts.
 */
#include "stock_reports/UnitRelatSugestaoCompra.h"
#include "shared/FiltrosRelatorio.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/UnitBibHelpers.h"

TSql SqlSugestaoCompra(const TFiltroEstoque& f) {
  TSql sql;
  // Items with no qtest row count as stock 0, so they are listed when their minimum is positive. A
  // minimum that is null or 0 never lists the item.
  sql << QStringLiteral("select me.descri, me.codmer, it.comple, ts.seq, it.codite, em.loja,")
      << QStringLiteral("  me.unid, me.refer, it.tam, coalesce(qt.estatu,0) estatu, em.estmin, em.estmax")
      << QStringLiteral("from estmin em")
      << QStringLiteral("left join qtest qt on em.codite = qt.codite and em.loja = qt.loja")
      << QStringLiteral("left join itens it on it.codite = em.codite")
      << QStringLiteral("left join mercad me on me.codmer = it.codmer")
      << QStringLiteral("left join tamanhos ts on me.tabtam = ts.codigo and it.tam = ts.tamanho")
      << QStringLiteral("where coalesce(qt.estatu,0) < coalesce(em.estmin,0) and coalesce(em.estmin,0) > 0");
  sql.Codigo(QStringLiteral("me.marca"), f.Marca).Codigo(QStringLiteral("me.grupo"), f.Grupo);
  sql.Codigo(QStringLiteral("em.loja"), f.Filial);
  sql.Filiais(QStringLiteral("em.loja"), f.FiliaisGrupo);
  // The positions are descri, codmer, comple, seq, codite and loja, so sizes follow their table's
  // sequence within each goods item and complement.
  sql << QStringLiteral("order by 1, 2, 3, 4, 5, 6");
  return sql;
}

namespace {
std::optional<Currency> Sugestao(const TLinhaSugestaoCompra& l) {
  // A maximum of 0 or less gives no suggestion, the same as a missing one.
  if (!l.Maximo || *l.Maximo <= Currency(0) || l.Estoque < Currency(0)) return std::nullopt;
  const Currency falta = *l.Maximo - l.Estoque;
  // Maximum 10 with stock 3 suggests 7. Maximum 2 with stock 3 suggests 0, even though the row is
  // listed because the stock is under a minimum of, say, 5.
  return falta < Currency(0) ? Currency(0) : falta;
}
}  // namespace

void ConsultaSugestaoCompra(TIBDatabase* banco, const TFiltroEstoque& f, const TSaida<TLinhaSugestaoCompra>& saida) {
  const TSql sql = SqlSugestaoCompra(f);
  TConsulta q(banco, sql);
  const int descri = q.Coluna(QStringLiteral("DESCRI")), codmer = q.Coluna(QStringLiteral("CODMER")),
            comple = q.Coluna(QStringLiteral("COMPLE")), codite = q.Coluna(QStringLiteral("CODITE")),
            loja = q.Coluna(QStringLiteral("LOJA")), unid = q.Coluna(QStringLiteral("UNID")),
            refer = q.Coluna(QStringLiteral("REFER")), tam = q.Coluna(QStringLiteral("TAM")),
            estatu = q.Coluna(QStringLiteral("ESTATU")), estmin = q.Coluna(QStringLiteral("ESTMIN")),
            estmax = q.Coluna(QStringLiteral("ESTMAX"));
  bool primeira = true;
  int ultimoCodMer = 0;
  QString ultimoComple;
  for (q.Abre(); !q.Fim(); q.Proxima()) {
    TLinhaSugestaoCompra l;
    l.CodMer = q.Inteiro(codmer);
    l.CodIte = q.Inteiro(codite);
    l.Loja = q.Inteiro(loja);
    l.Descri = q.Texto(descri);
    l.Refer = q.Texto(refer);
    l.Unid = q.Texto(unid);
    l.Comple = q.Texto(comple);
    l.Tam = q.Texto(tam);
    l.Estoque = q.Quantidade(estatu);
    if (!q.Nulo(estmin)) l.Minimo = q.Dinheiro(estmin);
    if (!q.Nulo(estmax)) l.Maximo = q.Dinheiro(estmax);
    l.Sugestao = Sugestao(l);
    // The first row always opens a group. After that, only a change of goods code or complement
    // opens one, not a change of size or branch.
    l.NovoGrupo = primeira || l.CodMer != ultimoCodMer || l.Comple != ultimoComple;
    primeira = false;
    ultimoCodMer = l.CodMer;
    ultimoComple = l.Comple;
    saida(l);
  }
}

TFormRelatSugestaoCompra::TFormRelatSugestaoCompra(TComponent* Owner)
    : TFormRelatorioEstoque(Owner, QStringLiteral("FormRelatSugestaoCompra"), QStringLiteral("Estoque Abaixo do Mínimo")) {
  FilialVazia();
  Filial();
  Grupo();
  Marca();
  BotaoRelatorio(QStringLiteral("BitBtn1"), QStringLiteral("Consultar"), QStringLiteral("SugestaoCompra"),
                 [this](TRelatorioHtml& r) { Escreve(r); });
}

namespace {
// A missing minimum or maximum gives an empty cell instead of a number.
QString Simples(const std::optional<Currency>& v) { return v ? QuantidadeSimples(*v) : QString(); }
}  // namespace

void TFormRelatSugestaoCompra::Escreve(TRelatorioHtml& r) {
  const TFiltroEstoque f = Filtro();
  CabecalhoListagem(r, QStringLiteral("Relatório de Giro de Estoque"),
                    {{QStringLiteral("Filial:"), EditFilial->Text()}},
                    {{{QStringLiteral("Produto"), QString()},
                      {QStringLiteral("Un."), QString()},
                      {QStringLiteral("Complemento"), QString()},
                      {QStringLiteral("Tam"), QStringLiteral("p3c")},
                      {QStringLiteral("Filial"), QStringLiteral("p3c")},
                      {QStringLiteral("Estoque<br>Atual"), QStringLiteral("p3")},
                      {QStringLiteral("Estoque<br>Mínimo"), QStringLiteral("p3")},
                      {QStringLiteral("Estoque<br>Máximo"), QStringLiteral("p3")},
                      {QStringLiteral("Sugestão<br>Compra"), QStringLiteral("p3")}}});
  const THtml vazia{QStringLiteral("&nbsp;")};
  QString cor;  // the colour of the last row, repeated by the closing row
  ConsultaSugestaoCompra(Banco(), f, [&](const TLinhaSugestaoCompra& l) {
    QList<TCelula> c;
    // A new block starts with a horizontal rule across all 9 columns. The description, unit and
    // complement appear only on a block's first row. Later rows leave those three cells blank.
    if (l.NovoGrupo) {
      r.LinhaNaCor(r.CorAlternada(), {TCelula(THtml{QStringLiteral("<hr>")}).Abrange(9).Classe({})});
      c << TCelula(l.Descri + QStringLiteral(" (") + l.Refer + QLatin1Char(')')).NaLinhaSeguinte() << l.Unid << l.Comple;
    } else {
      c << TCelula(vazia).NaLinhaSeguinte() << vazia << vazia;
    }
    c << TCelula(l.Tam).NaLinhaSeguinte() << QString::number(l.Loja) << QuantidadeSimples(l.Estoque)
      << Simples(l.Minimo) << Simples(l.Maximo);
    // A row with no suggestion gets a blank cell, not 0.
    c << (l.Sugestao ? TCelula(QuantidadeSimples(*l.Sugestao)) : TCelula(vazia)).NaLinhaSeguinte();
    cor = r.CorAlternada();
    r.LinhaNaCor(cor, c);
  });
  // The closing row uses the colour of the last data row. When the query returns nothing, cor is
  // still empty.
  r.LinhaNaCor(cor, {TCelula(vazia).NaLinhaSeguinte(), vazia});
  FechaListagem(r);
}
