#include "stock/RomaneioTransferencia.h"
#include "stock/UnitTransferEstoque.h"
#include "shared/RelatorioHtml.h"
#include "shared/Dinheiro.h"
#include "shared/UnitBibHelpers.h"
#include "shell/UnitBib.h"
#include "vcl/Grids.h"
#include "vcl/StdCtrls.h"
#include <QMap>
#include <algorithm>

namespace {
const QString Sim = QStringLiteral("SIM");
}  // namespace


int ViasRomaneioTransferencia() {
  // A missing or zero setting prints one copy: a transfer is never left
  // without its packing list.
  return std::max(1, TextoParaInteiro(LeParametro(QStringLiteral("VIAS ROMANEIO TRANSFERENCIA MERCADORIAS"))));
}

void EscreveRomaneioTransferencia(TRelatorioHtml& r, const TRomaneioTransferencia& romaneio) {
  static const QMap<TModoTransferencia, QString> modos{
      {TModoTransferencia::Envio, QStringLiteral(" - Somente Envio")},
      {TModoTransferencia::Recebimento, QStringLiteral(" - Somente Recebimento")},
      {TModoTransferencia::EnvioRecebimento, QStringLiteral(" - Envio e Recebimento")}};
  const QString p3c = QStringLiteral("p3c");
  TTabela tabela{QStringLiteral("class=p10c"), {}, QStringLiteral("E0F0C0"), true};
  if (romaneio.ColunaCodBar) tabela.Colunas << TColuna{QStringLiteral("Código de Barras"), p3c};
  tabela.Colunas << TColuna{QStringLiteral("Quantidade"), p3c} << TColuna{QStringLiteral("Descrição"), p3c}
                 << TColuna{QStringLiteral("Complemento"), p3c} << TColuna{QStringLiteral("Tamanho"), p3c};
  if (romaneio.ColunaCusto) tabela.Colunas << TColuna{QStringLiteral("Pr.Custo"), p3c};
  if (romaneio.ColunaVenda) tabela.Colunas << TColuna{QStringLiteral("Pr.Venda"), p3c};

  r.Inicio();
  for (int via = 1; via <= romaneio.Vias; ++via) {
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
    if (romaneio.Modo != TModoTransferencia::Recebimento)
      pessoas << TCelula(QStringLiteral("Solicitado por: ") + romaneio.SolicitadoPor).NaLinhaSeguinte();
    r.LinhaNaCor(QString(), pessoas);
    r.FechaTabela();
    r.AbreTabela(tabela);
    double total = 0;
    for (const TLinhaRomaneio& l : romaneio.Linhas) {
      QList<TCelula> celulas;
      if (romaneio.ColunaCodBar) celulas << l.CodBar;
      celulas << FormataQuantidadeOuVazio(static_cast<float>(l.Qtde)) << l.Descri << l.Comple << l.Tam;
      if (romaneio.ColunaCusto) celulas << FormataValor(QStringLiteral("#0.00"), Currency::FromDouble(l.PreCus)).trimmed();
      if (romaneio.ColunaVenda) celulas << FormataValor(QStringLiteral("#0.00"), Currency::FromDouble(l.PreVen)).trimmed();
      r.Linha(celulas);
      total += l.Qtde;
    }
    r.FechaTabela();
    // The total under the quantity, blanks under the other columns.
    r.AbreTabelaSemTitulos({.Atributos = QStringLiteral("class=p2c")});
    QList<TCelula> totais;
    if (romaneio.ColunaCodBar) totais << TCelula::Espaco();
    totais << TCelula(QStringLiteral("Qtde Total: ") + FormataQuantidadeOuVazio(static_cast<float>(total))).Abrange(4);
    if (romaneio.ColunaCusto) totais << TCelula::Espaco();
    if (romaneio.ColunaVenda) totais << TCelula::Espaco();
    r.LinhaNaCor(QString(), totais);
    r.Rodape();
    r.FechaTabela();
  }
  r.FechaTabela();
  r.Encerra();
}

// ---------------------------------------------------------------------------
// The packing list of the transfer the window holds

TRomaneioTransferencia TFormTransferEstoque::Romaneio() const {
  TRomaneioTransferencia r;
  r.Numero = EditNrRomaneio->Text();
  r.Origem = EditLojaOrigem->Text();
  r.Destino = EditLojaDestino->Text();
  r.Modo = Modo();
  r.DigitadoPor = FormBib ? FormBib->Sigla : QString();
  r.RotuloTransporte = LabelTranspPor->Text();
  r.TransportadoPor = EditTranspPor->Text();
  r.SolicitadoPor = EditSolicPor->Text();
  r.Vias = ViasRomaneio;
  r.ColunaCodBar = r.Modo == TModoTransferencia::EnvioRecebimento ||
                   LeParametro(QStringLiteral("COD.BARRAS NA TRANSF.SOM.ENVIO")) == Sim;
  r.ColunaCusto = LeParametro(QStringLiteral("IMPRIME PR.CUSTO NO ROM.TRANSFERENCIA")) == Sim;
  r.ColunaVenda = LeParametro(QStringLiteral("IMPRIME PR.VENDA NO ROM.TRANSFERENCIA")) == Sim;
  for (int l = 1; l < StringGrid1->RowCount(); ++l)
    r.Linhas << TLinhaRomaneio{StringGrid1->Cells(1, l),           TextoParaValor(StringGrid1->Cells(2, l)),
                               StringGrid2->Cells(1, l),           StringGrid2->Cells(2, l),
                               StringGrid2->Cells(3, l),           TextoParaValor(StringGrid2->Cells(4, l)),
                               TextoParaValor(StringGrid2->Cells(5, l))};
  return r;
}

void TFormTransferEstoque::ImprimeRomaneioTransferencia() {
  const TRomaneioTransferencia romaneio = Romaneio();
  ExecutaRelatorio(nullptr, QStringLiteral("RomaneioDeTransferencia"),
                   [&](TRelatorioHtml& r) { EscreveRomaneioTransferencia(r, romaneio); }, this);
}
