/*
 * Gathers, per destination branch, the goods received while a form is open, and prints them as one
 * HTML report. Inclui normalises quantities to three decimals, drops zero rows and appends the
 * rest to the branch's list, making that list at the end of romaneios_ on the branch's first
 * receipt. LinhasRomaneiosRecebimento flattens the lists into Secao, Dados and Total rows, with
 * TQuebras summing each branch. EscreveRomaneiosRecebimento then turns each row kind into HTML: a
 * heading opens the tables, items fill them, and the totals row closes them. The file also builds
 * the "last receipt" texts from a goods row or a query.
 */
#include "stock/RomaneiosRecebimento.h"
#include "ibx/IBX.h"
#include "rtl/SysUtils.h"
#include "shared/UnitBibHelpers.h"
#include "shell/UnitBib.h"
#include "shared/Consulta.h"
#include "shared/Dinheiro.h"
#include "shared/Quebras.h"
#include <algorithm>
#include <cmath>

namespace {

// The parameter is read again on every call, so a change takes effect on the next description or
// options read.
bool ParametroSim(const char* chave) { return LeParametro(QString::fromUtf8(chave)) == QStringLiteral("SIM"); }

// A value is scaled to thousandths, rounded and scaled back: 2.0004 gives round(2000.4) = 2000,
// which is 2.0.
double TresDecimais(double valor) { return std::round(valor * 1000.0) / 1000.0; }

// A quantity on the page: whole numbers without decimals, others with their three.
QString Quantidade(double valor) {
  const double q = TresDecimais(valor);
  // A whole value prints without decimals and any other with three: 5.0 gives "5", while 2.5 gives
  // "2.500".
  return FormatFloat(q == std::trunc(q) ? QStringLiteral("###,###,##0") : QStringLiteral("###,###,##0.000"), q);
}

// The prices and their totals are kept as doubles of two decimals.
const QString kMascaraValor = QStringLiteral("###,###,##0.00");

// This is a linear search by branch number. A branch not yet listed is appended at the end, which
// keeps the lists in order of first receipt. The caller uses the returned reference at once,
// because a later push_back may move the vector's elements.
TRomaneioFilial& RomaneioDaFilial(std::vector<TRomaneioFilial>& romaneios, int filial) {
  auto it = std::find_if(romaneios.begin(), romaneios.end(), [filial](const TRomaneioFilial& r) { return r.Filial == filial; });
  if (it != romaneios.end()) return *it;
  romaneios.push_back(TRomaneioFilial{filial, {}});
  return romaneios.back();
}

// This opens an outer table and then leaves the item table open. Later EscreveItem rows go into
// it, and FechaRomaneio closes both.
void EscreveCabecalhoRomaneio(TRelatorioHtml& r, int filial, const TOpcoesRomaneio& opcoes,
                              const TCabecalhoRomaneio& cabecalho) {
  r.Html(QStringLiteral("<table width=100%>"));
  r.AbreCabecalho();
  r.Titulo(QStringLiteral("Romaneio de Mercadorias para a Loja ") + QString::number(filial));
  r.FechaTabela();
  const QString largo = QStringLiteral("width=60%");
  r.AbreTabelaSemTitulos({.Atributos = QStringLiteral("class=p11a")});
  r.LinhaNaCor(QString(), {QStringLiteral("Transportado Por:"), TCelula::Espaco().Com(largo),
                           TCelula(QStringLiteral("Digitado Por:")).NaLinhaSeguinte(), cabecalho.Sigla});
  r.LinhaNaCor(QString(), {QStringLiteral("Observações:"), TCelula(cabecalho.Observacoes.trimmed(), largo),
                           TCelula(QStringLiteral("Data:")).NaLinhaSeguinte(), cabecalho.Data});
  r.FechaTabela();

  const QString c = QStringLiteral("p3c");
  TTabela tabela;
  tabela.Atributos = QStringLiteral("class=p11a");
  // The three fixed leading columns must stay in the same order as the first cells EscreveItem and
  // EscreveTotais append.
  tabela.Colunas = {{QStringLiteral("Código de Barras"), c}, {QStringLiteral("GTIN"), c}, {QStringLiteral("Qtde Rec."), c}};
  tabela.CorCabecalho = QStringLiteral("E0F0C0");
  tabela.Zebrada = true;
  if (opcoes.ComEstoque) tabela.Colunas.append({QStringLiteral("Qtde Est."), c});
  tabela.Colunas.append({{QStringLiteral("Descrição"), c}, {QStringLiteral("Complemento"), c}, {QStringLiteral("Tamanho"), c}});
  if (opcoes.ComCusto) tabela.Colunas.append({QStringLiteral("Pr.Custo"), c});
  if (opcoes.ComVenda) tabela.Colunas.append({QStringLiteral("Pr.Venda"), c});
  r.AbreTabela(tabela);
}

void EscreveItem(TRelatorioHtml& r, const TLinhaRomaneioRecebimento& l, const TOpcoesRomaneio& opcoes) {
  QList<TCelula> celulas{l.CodBar, l.Gtin, Quantidade(l.Qtde)};
  if (opcoes.ComEstoque) celulas.append(Quantidade(l.Estoque));
  celulas.append({l.Descricao, l.Cor, l.Tamanho});
  // On Dados rows Custo and Venda hold unit prices. Only the Total row carries price times
  // quantity.
  if (opcoes.ComCusto) celulas.append(FormataValor(kMascaraValor, Currency::FromDouble(l.Custo)).trimmed());
  if (opcoes.ComVenda) celulas.append(FormataValor(kMascaraValor, Currency::FromDouble(l.Venda)).trimmed());
  r.Linha(celulas);
}

// The totals row continues its list's alternation, so it is written as one more row of the zebra.
void EscreveTotais(TRelatorioHtml& r, const TLinhaRomaneioRecebimento& l, const TOpcoesRomaneio& opcoes) {
  // The label spans the barcode and GTIN columns, so the summed quantity falls under "Qtde Rec.".
  QList<TCelula> celulas{TCelula(QStringLiteral("Totais:"), QStringLiteral("colspan=2")), Quantidade(l.Qtde)};
  if (opcoes.ComEstoque) celulas.append(Quantidade(l.Estoque));
  TCelula vazia(THtml{QStringLiteral("&nbsp;")});
  // Three columns are covered, for description, complement and size, which keeps the cost and sale
  // sums under their own headings.
  vazia.Atributos = QStringLiteral("colspan=3");
  celulas.append(vazia);
  if (opcoes.ComCusto) celulas.append(FormataValor(kMascaraValor, Currency::FromDouble(l.Custo)).trimmed());
  if (opcoes.ComVenda) celulas.append(FormataValor(kMascaraValor, Currency::FromDouble(l.Venda)).trimmed());
  r.Linha(celulas, TTipoLinha::Dados);
}

// This closes the item table, writes the footer, closes the outer table opened by
// EscreveCabecalhoRomaneio, and leaves space before the next branch's heading.
void FechaRomaneio(TRelatorioHtml& r) {
  r.FechaTabela();
  r.Rodape();
  r.Html(QStringLiteral("</table>"));
  r.Html(QStringLiteral("<br><br>"));
}

// The caller's column names choose which receipt is described. The unit is read once by the caller
// and shared by both texts.
QString TextoRecebimento(const TDataSet* m, const QString& unid, const char* qtde, const char* data, const char* custo,
                         const char* venda) {
  auto campo = [m](const char* nome) { return m->FieldByName(QString::fromLatin1(nome)); };
  return campo(qtde)->AsString() + QLatin1Char(' ') + unid + QStringLiteral(" em ") + campo(data)->AsString() +
         QStringLiteral(": ") + FormataValor(QStringLiteral("###,##0.00"), campo(custo)->AsCurrency()).trimmed() + QStringLiteral(" / ") +
         FormataValor(QStringLiteral("###,##0.00"), campo(venda)->AsCurrency()).trimmed();
}

}  // namespace

// The values follow the field order of TOpcoesRomaneio: cost, sale price, stock.
TOpcoesRomaneio LeOpcoesRomaneio() {
  return {ParametroSim("INCLUI PRECO DE CUSTO NO ROMANEIO DE ENTRADA"),
          ParametroSim("INCLUI PRECO DE VENDA NO ROMANEIO DE ENTRADA"),
          ParametroSim("MOSTRA QTDE ESTOQUE RELAT RECEBIMENTO")};
}

QString DescricaoRomaneio(const TMercadRomaneio& mercad) {
  QString d = mercad.Descri.trimmed();
  if (ParametroSim("INSERE MARCA NA DESCR DA MERCAD EM RELAT")) d += QLatin1Char(' ') + mercad.NomeMarca.trimmed();
  if (ParametroSim("INSERE COD MARCA NA DESCR DA MERCAD EM RELAT"))
    d += QStringLiteral(" (") + mercad.CodMarca.trimmed() + QLatin1Char(')');
  if (ParametroSim("INSERE REFER NA DESCR DA MERCAD EM RELAT")) d += QLatin1Char(' ') + mercad.Refer.trimmed();
  if (FormBib->EsTipeti.trimmed() == QStringLiteral("2")) d += QStringLiteral(" - ") + mercad.NomeMarca.trimmed();
  return d;
}

void TRomaneiosRecebimento::Inclui(const TRecebimentoRomaneio& recebimento) {
  // Every text is converted before the list changes, so a bad one adds nothing.
  std::vector<TItemRomaneio> itens;
  for (const TSlotRomaneio& s : recebimento.Slots) {
    const double qtde = TresDecimais(TextoParaValor(s.Qtde));
    // The check runs after rounding, so a text such as "0.0004" counts as zero and its slot is
    // skipped.
    if (qtde == 0) continue;
    itens.push_back({s.CodBar, s.Gtin, recebimento.Descricao, recebimento.Cor.trimmed(), s.Tamanho, qtde,
                     TresDecimais(TextoParaValor(s.Saldo)), recebimento.PreCus, recebimento.PreVen});
  }
  // The other overload rounds and trims again. That gives the same values, so both entry points
  // leave the lists in the same form.
  Inclui(recebimento.Filial, itens);
}

void TRomaneiosRecebimento::Inclui(int filial, const std::vector<TItemRomaneio>& itens) {
  std::vector<TItemRomaneio> recebidos;
  for (TItemRomaneio i : itens) {
    i.Qtde = TresDecimais(i.Qtde);
    i.Estoque = TresDecimais(i.Estoque);
    i.Cor = i.Cor.trimmed();
    if (i.Qtde != 0) recebidos.push_back(std::move(i));
  }
  // Returning before RomaneioDaFilial means a posting with nothing received creates no branch
  // list, so Vazio stays true and no heading without rows is printed.
  if (recebidos.empty()) return;
  auto& lista = RomaneioDaFilial(romaneios_, filial).Itens;
  lista.insert(lista.end(), recebidos.begin(), recebidos.end());
}

// One break level keyed on the branch number. The callback receives the branch's sum when the key
// changes and again at Fim, and turns it into a Total row.
std::vector<TLinhaRomaneioRecebimento> LinhasRomaneiosRecebimento(const TRomaneiosRecebimento& romaneios) {
  std::vector<TLinhaRomaneioRecebimento> linhas;
  TQuebras<TLinhaRomaneioRecebimento> quebras(1, [&](int, const QStringList&, const TLinhaRomaneioRecebimento& soma) {
    TLinhaRomaneioRecebimento total = soma;
    total.Tipo = TTipoLinha::Total;
    total.Qtde = TresDecimais(total.Qtde);
    total.Estoque = TresDecimais(total.Estoque);
    total.Custo = Arredonda(total.Custo, -2);
    total.Venda = Arredonda(total.Venda, -2);
    linhas.push_back(total);
  });
  for (const TRomaneioFilial& r : romaneios.Romaneios()) {
    bool primeiro = true;
    for (const TItemRomaneio& i : r.Itens) {
      // The branch's heading follows the previous branch's totals, which this row closes.
      quebras.Linha({QString::number(r.Filial)}, [&](TLinhaRomaneioRecebimento& s) {
        s.Filial = r.Filial;
        s.Qtde += i.Qtde;
        s.Estoque += i.Estoque;
        // The cost and sale sums weight each unit price by its quantity. For example, 2 units at
        // 10.00 plus 3 at 5.00 give Qtde 5 and Custo 35.00.
        s.Custo += i.PreCus * i.Qtde;
        s.Venda += i.PreVen * i.Qtde;
      });
      // The heading is written only before a branch's first item, after any totals row that Linha
      // has just emitted for the previous branch.
      if (primeiro) linhas.push_back({.Tipo = TTipoLinha::Secao, .Filial = r.Filial});
      primeiro = false;
      linhas.push_back({TTipoLinha::Dados, r.Filial, i.CodBar, i.Gtin, i.Descricao, i.Cor, i.Tamanho, i.Qtde, i.Estoque,
                        i.PreCus, i.PreVen});
    }
  }
  // Fim emits the totals of the last branch, which no later key change would close.
  quebras.Fim();
  return linhas;
}

void EscreveRomaneiosRecebimento(TRelatorioHtml& r, const std::vector<TLinhaRomaneioRecebimento>& linhas,
                                 const TOpcoesRomaneio& opcoes, const TCabecalhoRomaneio& cabecalho) {
  r.Html(QStringLiteral("<html><body>"));
  for (const TLinhaRomaneioRecebimento& l : linhas) {
    switch (l.Tipo) {
      case TTipoLinha::Secao: EscreveCabecalhoRomaneio(r, l.Filial, opcoes, cabecalho); break;
      case TTipoLinha::Dados: EscreveItem(r, l, opcoes); break;
      // Every row kind other than a heading or an item is written as totals and closes its
      // branch's tables. LinhasRomaneiosRecebimento itself only produces Total among these.
      case TTipoLinha::Subtotal:
      case TTipoLinha::Separador:
      case TTipoLinha::Total:
        EscreveTotais(r, l, opcoes);
        FechaRomaneio(r);
        break;
    }
  }
  r.Encerra();
}

bool ImprimeRomaneiosRecebimento(TObject* janela, const TRomaneiosRecebimento& romaneios,
                                 const TOpcoesRomaneio& opcoes, const QString& observacoes) {
  // The user's initials and the system date come from the session at print time, and each branch
  // heading repeats them.
  const TCabecalhoRomaneio cabecalho{FormBib->Sigla, observacoes, FormBib->DataSistema};
  const auto linhas = LinhasRomaneiosRecebimento(romaneios);
  return ExecutaRelatorio(
      nullptr, QStringLiteral("RomaneiosDeRecebimento"),
      [&](TRelatorioHtml& r) { EscreveRomaneiosRecebimento(r, linhas, opcoes, cabecalho); }, janela);
}

void PerguntaImprimirRomaneios(TObject* janela, const TRomaneiosRecebimento& romaneios,
                               const TOpcoesRomaneio& opcoes, const QString& observacoes) {
  // Empty lists end here without a question, so closing a form that received nothing is silent.
  if (romaneios.Vazio()) return;
  if (Mensagem(QStringLiteral("Imprimir Romaneios?"), MB_YESNO | MB_ICONQUESTION) == IDYES)
    ImprimeRomaneiosRecebimento(janela, romaneios, opcoes, observacoes);
}

TUltimosRecebimentos UltimosRecebimentos(const TDataSet* mercad) {
  // The unit is trimmed once and placed in both the last and the previous receipt texts.
  const QString unid = mercad->FieldByName(QStringLiteral("UNID"))->AsString().trimmed();
  return {TextoRecebimento(mercad, unid, "QTDREC", "ULTREC", "PRECUSREC", "PREVENREC"),
          TextoRecebimento(mercad, unid, "QTDRECANT", "ULTRECANT", "PRECUSANT", "PREVENANT")};
}

TUltimosRecebimentos ConsultaUltimosRecebimentos(TIBDatabase* banco, int codmer) {
  // Read as a dataset: the goods' own dataset is laid out by the same function.
  TIBQuery q;
  q.SetDatabase(banco);
  q.SetTransaction(banco->DefaultTransaction);
  const TSql sql = TSql{QStringLiteral("select UNID, QTDREC, ULTREC, PRECUSREC, PREVENREC, QTDRECANT, ULTRECANT, "
                                       "PRECUSANT, PREVENANT from MERCAD where CODMER = :CODMER")}
                       .Param("CODMER", codmer);
  // The SQL text is set before Liga binds the CODMER value to the query's parameters.
  q.SQL()->SetText(sql.Texto());
  sql.Liga(q.Params());
  q.Open();
  // A code with no goods row gives two empty texts rather than reading fields of an empty result.
  if (q.Eof()) return {};
  return UltimosRecebimentos(&q);
}
