/*
 * Writes the site's stock file. ExportaDadosSite runs one grouped query and hands five tagged
 * lines per result row to a callback. The form's button sends those lines into a text file and
 * tells the user about the file once it is complete. TextoMarcado prepares the description before
 * it goes between its tags.
 */
#include "exports/UnitExportaDadosSite.h"
#include "shared/Exportacao.h"
#include "ibx/IBX.h"
#include "shared/ArquivoTexto.h"
#include "shared/Consulta.h"
#include "vcl/Buttons.h"

QString TextoMarcado(const QString& texto) {
  QString r = TextoDeCampo(texto);
  // '&' is replaced first so that the '&' of the "&lt;" and "&gt;" added afterwards is not escaped
  // again: "A&B<1>" gives "A&amp;B&lt;1&gt;".
  return r.replace(QLatin1Char('&'), QStringLiteral("&amp;"))
      .replace(QLatin1Char('<'), QStringLiteral("&lt;"))
      .replace(QLatin1Char('>'), QStringLiteral("&gt;"));
}

void ExportaDadosSite(TIBDatabase* banco, const std::function<void(const QString&)>& linha) {
  // The stock of every branch counts, the transit branch included.
  TConsulta q(banco, QStringLiteral(
                         "select it.codbar, it.codite, me.descri, sum(qt.estatu) as qtde from itens it "
                         "join qtest qt on qt.codite = it.codite join mercad me on me.codmer = it.codmer "
                         "where coalesce(it.codbar, 0) > 0 and coalesce(me.descri, '') <> '' "
                         "group by it.codbar, it.codite, me.descri having sum(qt.estatu) > 0 "
                         "order by it.codbar, it.codite"));
  // Column positions are looked up once, before the loop reads any row.
  const int codbar = q.Coluna("CODBAR"), descri = q.Coluna("DESCRI"), qtde = q.Coluna("QTDE");
  // A barcode shared by two items gives two products, since the grouping is by item as well as by
  // barcode.
  for (q.Abre(); !q.Fim(); q.Proxima()) {
    linha(QStringLiteral("<produto>"));
    linha(QStringLiteral("<codbar>") + q.Sql()->Fields(codbar)->AsString().trimmed() + QStringLiteral("</codbar>"));
    // Only the description goes through TextoMarcado; the barcode and the quantity are written as
    // the query returns them, trimmed.
    linha(QStringLiteral("<descri>") + TextoMarcado(q.Texto(descri).trimmed()) + QStringLiteral("</descri>"));
    // The quantity with the decimal comma and no trailing zeros (5; 2,5).
    linha(QStringLiteral("<qtde>") + q.Sql()->Fields(qtde)->AsString().trimmed() + QStringLiteral("</qtde>"));
    linha(QStringLiteral("</produto>"));
  }
}

TFormExportaDadosSite::TFormExportaDadosSite(TComponent* Owner)
    : TFormRelatorio(Owner, QStringLiteral("FormExportaDadosSite"), QStringLiteral("Exportação de Dados para Site")) {
  // Wide enough for the whole title in the title bar.
  setMinimumWidth(330);
  BitBtnExporta = Botao(QStringLiteral("BitBtnExporta"), QStringLiteral("Iniciar exportação de dados"));
  BitBtnExporta->OnClick = [this](TObject* s) { BitBtnExportaClick(s); };
}

void TFormExportaDadosSite::BitBtnExportaClick(TObject*) {
  ExecutaExportacao(BitBtnExporta, [this] {
    // The file is written while the query runs; Conclui ends it, and its result is what the user
    // is told about.
    TArquivoTexto arquivo(CaminhoExportacao(Arquivo()));
    ExportaDadosSite(Banco(), [&](const QString& l) { arquivo.Linha(l); });
    AvisaArquivoGerado(arquivo.Conclui());
  });
}
