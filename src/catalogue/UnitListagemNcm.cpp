/*
 * Lists NCM codes from tabncmibpt. ConsultaListagemNcm builds a select whose single optional
 * condition depends on the filter, binds its parameter and passes each row to a callback. The
 * form's Escreve feeds those rows into a two-column HTML table.
 */
#include "catalogue/UnitListagemNcm.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/RelatorioHtml.h"
#include "vcl/StdCtrls.h"

void ConsultaListagemNcm(TIBDatabase* banco, const TFiltroListagemNcm& filtro, const TSaida<TLinhaListagemNcm>& saida) {
  // Rows with an empty code are left out whatever the filter.
  QString sql = QStringLiteral("select ncm.codigo, ncm.descri from tabncmibpt ncm where ncm.codigo <> ''\n");
  // Both texts go through TextoDoFiltro, and the text it returns is what gets searched.
  const QString descricao = TextoDoFiltro(filtro.Descricao, QString::fromUtf8("Descrição"));
  const QString codigo = TextoDoFiltro(filtro.Codigo, QString::fromUtf8("Código"));
  // The description wins: when both are given, the code is ignored; when neither is given, every
  // code is listed.
  if (!descricao.isEmpty())
    sql += QStringLiteral("and upper(ncm.descri) like upper(cast(:DESCRI as varchar(200))) escape '\\'\n");
  else if (!codigo.isEmpty())
    sql += QStringLiteral("and ncm.codigo = :CODIGO\n");
  sql += QStringLiteral("order by ncm.codigo");
  TConsulta q(banco, sql);
  // Mirrors the choice above, so the one placeholder in the statement is always the one bound.
  if (!descricao.isEmpty())
    q.Param("DESCRI", PadraoContem(descricao));
  else if (!codigo.isEmpty())
    q.Param("CODIGO", codigo);
  // Column positions are found once, before the rows are read.
  const int c = q.Coluna("CODIGO"), d = q.Coluna("DESCRI");
  TLinhaListagemNcm l;
  for (q.Abre(); !q.Fim(); q.Proxima()) {
    l.Codigo = q.Texto(c);
    l.Descricao = q.Texto(d);
    saida(l);
  }
}

TFormListagemNcm::TFormListagemNcm(TComponent* Owner, TIBDatabase* banco)
    : TFormRelatorio(Owner, QStringLiteral("FormListagemNcm"), QStringLiteral("Listagem de NCM-IBPT")) {
  SetClientWidth(460);
  SetClientHeight(150);
  EditDescriPesq = Texto(QStringLiteral("EditDescriPesq"), QString::fromUtf8("Descrição:"), 200);
  EditDescriPesq->SetCharCase(ecUpperCase);
  EditCodigoPesq = Texto(QStringLiteral("EditCodigoPesq"), QString::fromUtf8("Código:"), 20);
  EditCodigoPesq->SetCharCase(ecUpperCase);
  // The goods listing writes the same file; a failed run of either leaves none.
  BotaoRelatorio(QStringLiteral("BitBtn1"), QStringLiteral("Consultar"), QStringLiteral("ListagemMercadorias"),
                 [this](TRelatorioHtml& r) { Escreve(r); });
  // A null `banco` falls back to Banco().
  banco_ = banco ? banco : Banco();
}

void TFormListagemNcm::FormCreate(TObject* Sender) {
  TFormRelatorio::FormCreate(Sender);
  EditDescriPesq->SetText(QString());
  EditCodigoPesq->SetText(QString());
}

void TFormListagemNcm::Escreve(TRelatorioHtml& r) {
  // The filter is read from the edits when the button runs.
  const TFiltroListagemNcm filtro{EditDescriPesq->Text(), EditCodigoPesq->Text()};
  r.AbreCabecalhoCompacto(QStringLiteral("Listagem de NCM-IBPT"), QStringLiteral("widht=100% class=p2c"));
  r.FechaTabela();
  r.AbreTabela({QStringLiteral("width=100% class=p11a"),
                {{QString::fromUtf8("Código"), {}}, {QString::fromUtf8("Descrição"), {}}}});
  ConsultaListagemNcm(banco_, filtro, [&r](const TLinhaListagemNcm& l) { r.Linha({l.Codigo, l.Descricao}); });
  r.FechaTabela();
  r.Fim();
}
