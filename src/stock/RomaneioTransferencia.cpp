/*
 * Writes a transfer's packing list as an HTML report and prints it. TImpressaoRomaneio keeps the
 * copy count that LeVias reads. Imprime copies that count and three column flags from the company
 * parameters into its own copy of the data, then hands it to ExecutaRelatorio. That report's
 * callback runs EscreveRomaneioTransferencia, which repeats for each copy a title, a table of the
 * people involved, the item table and a quantity total. The flags decide which cells each row
 * gets, so they must be set before the page is written.
 */
#include "stock/RomaneioTransferencia.h"
#include "shared/RelatorioHtml.h"
#include "shared/Dinheiro.h"
#include "shared/UnitBibHelpers.h"
#include "shell/UnitBib.h"
#include <QMap>
#include <algorithm>

namespace {
// A parameter turns a column on only when its text is exactly this value; any other text,
// including an empty one, leaves the column off.
const QString Sim = QStringLiteral("SIM");
}  // namespace

// A negative setting is also raised to one, so the copy loop of EscreveRomaneioTransferencia
// always runs at least once for a value that came from here.
int ViasRomaneioTransferencia() {
  // A missing or zero setting prints one copy: a transfer is never left
  // without its packing list.
  return std::max(1, TextoParaInteiro(LeParametro(QStringLiteral("VIAS ROMANEIO TRANSFERENCIA MERCADORIAS"))));
}

void EscreveRomaneioTransferencia(TRelatorioHtml& r, const TRomaneioTransferencia& romaneio) {
  // QMap::value returns an empty QString for a mode that is not a key here, so such a mode leaves
  // the title without a suffix.
  static const QMap<TModoTransferencia, QString> modos{
      {TModoTransferencia::Envio, QStringLiteral(" - Somente Envio")},
      {TModoTransferencia::Recebimento, QStringLiteral(" - Somente Recebimento")},
      {TModoTransferencia::EnvioRecebimento, QStringLiteral(" - Envio e Recebimento")}};
  const QString p3c = QStringLiteral("p3c");
  // The column list starts empty and is built in the order the row cells are appended below: the
  // optional barcode first, then the four fixed columns, then cost and sale price.
  TTabela tabela{QStringLiteral("class=p10c"), {}, QStringLiteral("E0F0C0"), true};
  if (romaneio.ColunaCodBar) tabela.Colunas << TColuna{QStringLiteral("Código de Barras"), p3c};
  tabela.Colunas << TColuna{QStringLiteral("Quantidade"), p3c} << TColuna{QStringLiteral("Descrição"), p3c}
                 << TColuna{QStringLiteral("Complemento"), p3c} << TColuna{QStringLiteral("Tamanho"), p3c};
  if (romaneio.ColunaCusto) tabela.Colunas << TColuna{QStringLiteral("Pr.Custo"), p3c};
  if (romaneio.ColunaVenda) tabela.Colunas << TColuna{QStringLiteral("Pr.Venda"), p3c};

  r.Inicio();
  // Each pass writes one full copy, so with Vias = 3 the page holds the title, people, items and
  // total three times, one under the other.
  for (int via = 1; via <= romaneio.Vias; ++via) {
    // A paragraph separates each later copy from the one above it, and the first copy starts right
    // after Inicio.
    if (via > 1) r.LinhaNaCor(QString(), {THtml{QStringLiteral("<p>")}});
    r.AbreCabecalho();
    // The title's line goes on with the kind of transfer.
    r.LinhaNaCor(QString(), {TCelula(THtml{QStringLiteral("<b>") +
                                           TextoHtml(QStringLiteral("Romaneio de Transferência Nr ") + romaneio.Numero +
                                                     QStringLiteral(" - Da Loja ") + romaneio.Origem +
                                                     QStringLiteral(" para a Loja ") + romaneio.Destino) +
                                           QStringLiteral("</b>")})
                                 .Continua(THtml{modos.value(romaneio.Modo)})});
    r.FechaTabela();
    r.AbreTabelaSemTitulos({.Atributos = QStringLiteral("class=p10c")});
    QList<TCelula> pessoas{QStringLiteral("Digitado por: ") + romaneio.DigitadoPor,
                           TCelula(romaneio.RotuloTransporte + QLatin1Char(' ') + romaneio.TransportadoPor).NaLinhaSeguinte()};
    // The requester line appears for Envio and for Envio e Recebimento, and is left out only when
    // the list is receive-only.
    if (romaneio.Modo != TModoTransferencia::Recebimento)
      pessoas << TCelula(QStringLiteral("Solicitado por: ") + romaneio.SolicitadoPor).NaLinhaSeguinte();
    r.LinhaNaCor(QString(), pessoas);
    r.FechaTabela();
    r.AbreTabela(tabela);
    // The total is declared inside the copy loop, so each copy shows the sum of its own rows
    // rather than a running sum over all copies.
    Currency total;
    for (const TLinhaRomaneio& l : romaneio.Linhas) {
      QList<TCelula> celulas;
      if (romaneio.ColunaCodBar) celulas << l.CodBar;
      celulas << FormataQuantidadeOuVazio(l.Qtde) << l.Descri << l.Comple << l.Tam;
      if (romaneio.ColunaCusto) celulas << FormataValor(QStringLiteral("#0.00"), l.PreCus).trimmed();
      if (romaneio.ColunaVenda) celulas << FormataValor(QStringLiteral("#0.00"), l.PreVen).trimmed();
      r.Linha(celulas);
      // Only quantities are summed. The price columns add nothing to the total, whichever flags
      // are on.
      total += l.Qtde;
    }
    r.FechaTabela();
    // The total under the quantity, blanks under the other columns.
    r.AbreTabelaSemTitulos({.Atributos = QStringLiteral("class=p2c")});
    QList<TCelula> totais;
    if (romaneio.ColunaCodBar) totais << TCelula::Espaco();
    // The total spans the four fixed columns, so with every flag on the row has 1 + 4 + 1 + 1 = 7
    // cells, matching the seven headings of the item table.
    totais << TCelula(QStringLiteral("Qtde Total: ") + FormataQuantidadeOuVazio(total)).Abrange(4);
    if (romaneio.ColunaCusto) totais << TCelula::Espaco();
    if (romaneio.ColunaVenda) totais << TCelula::Espaco();
    r.LinhaNaCor(QString(), totais);
    r.Rodape();
    r.FechaTabela();
  }
  r.FechaTabela();
  r.Encerra();
}

void TImpressaoRomaneio::Imprime(TObject* janela, TRomaneioTransferencia romaneio) const {
  // romaneio is taken by value, so filling in the copy count and column flags here leaves the
  // caller's data untouched. Without an earlier LeVias the count stays at 1.
  romaneio.Vias = vias_;
  // The barcode column is always shown for Envio e Recebimento. For the other two modes it depends
  // on the parameter.
  romaneio.ColunaCodBar = romaneio.Modo == TModoTransferencia::EnvioRecebimento ||
                          LeParametro(QStringLiteral("COD.BARRAS NA TRANSF.SOM.ENVIO")) == Sim;
  romaneio.ColunaCusto = LeParametro(QStringLiteral("IMPRIME PR.CUSTO NO ROM.TRANSFERENCIA")) == Sim;
  romaneio.ColunaVenda = LeParametro(QStringLiteral("IMPRIME PR.VENDA NO ROM.TRANSFERENCIA")) == Sim;
  ExecutaRelatorio(nullptr, QStringLiteral("RomaneioDeTransferencia"),
                   [&](TRelatorioHtml& r) { EscreveRomaneioTransferencia(r, romaneio); }, janela);
}
