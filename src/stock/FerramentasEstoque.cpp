/*
 * Shared helpers for stock postings: reading and checking typed branches and quantities, holding
 * stocks to the quantity limit, giving an item a barcode for a packed list, and finding goods and
 * their items. A typed quantity becomes an exact Currency through QuantidadeDoTexto,
 * RecusaQuantidade judges it, and MilesimosExatos or Milesimos turn it into thousandths for
 * comparison with MilesimosMaximos. A branch passes FilialManual, MensagemFilialRecusada and
 * FilialCadastrada inside RecusaFilial, which both the edit check and the posting guard call, so a
 * window and its posting refuse the same branches. The lookups close their statement before
 * returning, so the caller can reuse it.
 */
#include "stock/FerramentasEstoque.h"
#include "stock/ComandosEstoque.h"
#include "ibx/IBX.h"
#include "jvcl/JvBaseEdits.h"
#include "jvcl/JvValidateEdit.h"
#include "rtl/SysUtils.h"
#include "shared/Dinheiro.h"
#include "shared/Transacao.h"
#include "shared/UnitBibHelpers.h"
#include "vcl/StdCtrls.h"
#include <QApplication>
#include <algorithm>
#include <cmath>
#include <limits>

// ---------------------------------------------------------------------------
// Typed values

std::optional<int> FilialManual(const QString& texto) {
  // Blanks and leading zeros are dropped before the range check, so " 0007 " is branch 7; 0 and
  // the transit branch 999 both fall outside 1 to 998.
  bool ok = false;
  const int filial = texto.trimmed().toInt(&ok);
  if (!ok || filial < 1 || filial > 998) return std::nullopt;
  return filial;
}

// toInt gives 0 when the text is not a number, and 0 never equals 999, so the result is right in
// whichever order the two tests run.
QString MensagemFilialRecusada(const QString& texto) {
  bool ok = false;
  if (texto.trimmed().toInt(&ok) == FilialTransito && ok)
    return QStringLiteral("Filial 999 é reservada para o sistema");
  return QStringLiteral("Filial Inválida!");
}

// A branch is registered when the lookup returns any row.
bool FilialCadastrada(TIBSQL* leitura, int filial) {
  AbreSql(leitura, TSql{QStringLiteral("select codigo from filiais where codigo = :filial")}.Param("filial", filial));
  const bool existe = !leitura->Eof();
  leitura->Close();
  return existe;
}

QString RecusaFilial(TIBSQL* leitura, const QString& texto, TUsoFilial uso) {
  bool ok = false;
  const int numero = texto.trimmed().toInt(&ok);
  // The transit branch is let through here for a transfer alone, before FilialManual would refuse
  // 999 and without a FILIAIS lookup.
  if (ok && numero == FilialTransito && uso == TUsoFilial::Transferencia) return {};
  const auto filial = FilialManual(texto);
  if (!filial) return MensagemFilialRecusada(texto);
  if (!FilialCadastrada(leitura, *filial)) return QStringLiteral("Filial não cadastrada!");
  return {};
}

void ExigeFilial(TIBSQL* sql, int filial, TUsoFilial uso) {
  // The number goes through the same text rule the edit uses, so a posting cannot accept a branch
  // its window would refuse.
  const QString recusa = RecusaFilial(sql, QString::number(filial), uso);
  if (!recusa.isEmpty()) throw Exception(recusa);
}

bool ConfereFilialDigitada(TEdit* edit, TIBSQL* leitura, const QList<QWidget*>& conferem, TFilialVazia vazia) {
  // When the focus has already moved to one of the checking buttons, that button runs the check
  // itself and shows the only message.
  if (conferem.contains(QApplication::focusWidget())) return true;
  if (edit->Text().trimmed().isEmpty() && vazia == TFilialVazia::Passa) return true;
  // An empty text reaches here only with TFilialVazia::Recusada, and FilialManual refuses it as
  // "Filial Inválida!". Without `leitura` the registry is not read, and 999 is still refused.
  const QString recusa = leitura ? RecusaFilial(leitura, edit->Text())
                                 : FilialManual(edit->Text()) ? QString() : MensagemFilialRecusada(edit->Text());
  if (recusa.isEmpty()) return true;
  // Back in the field before the box, so that closing the box returns there.
  edit->SetText(QString());
  edit->SetFocus();
  Mensagem(recusa, 48);
  return false;
}

namespace {

// "99.999.999.999,999", as both limit messages name it.
QString LimiteTexto() {
  return FormataQuantidade(QStringLiteral("###,###,###,##0.000"), Currency::FromScaled(MilesimosMaximos, 3)).trimmed();
}

// NaN and infinities fail. The magnitude is compared in rounded thousandths: 2.5004 gives 2500.4,
// which rounds to 2500.
bool DentroDoLimite(double quantidade) {
  return std::isfinite(quantidade) && std::round(std::fabs(quantidade) * 1000.0) <= double(MilesimosMaximos);
}

qint64 Milesimos(double quantidade) {
  if (!DentroDoLimite(quantidade)) throw Exception(MensagemQuantidadeAcimaDoLimite());
  // Rounding the magnitude and then restoring the sign rounds halves away from zero, so x and -x
  // give opposite results.
  const qint64 m = static_cast<qint64>(std::round(std::fabs(quantidade) * 1000.0));
  return quantidade < 0 ? -m : m;
}

// The exact quantity in thousandths, rounded half away from zero; none past
// the limit.
std::optional<qint64> MilesimosExatos(Currency quantidade) {
  // C++ division truncates toward zero. With 10 raw units per thousandth, raw 12345 gives 1234,
  // plus 1 because the remainder 5 doubled reaches 10, so 1235. Raw -12345 gives the same 1235,
  // negated to -1235. The limit is checked on the magnitude.
  constexpr qint64 porMilesimo = Currency::Scale / 1000;
  const qint64 bruto = quantidade.Raw();
  const qint64 m = (bruto < 0 ? -(bruto / porMilesimo) : bruto / porMilesimo) +
                   (std::abs(bruto % porMilesimo) * 2 >= porMilesimo ? 1 : 0);
  if (m > MilesimosMaximos) return std::nullopt;
  return bruto < 0 ? -m : m;
}

}  // namespace

QString MensagemQuantidadeAcimaDoLimite() { return QStringLiteral("Quantidade acima do limite de %1!").arg(LimiteTexto()); }

std::optional<Currency> QuantidadeDoTexto(const QString& texto) {
  // An empty text is zero, not a refusal.
  if (texto.trimmed().isEmpty()) return Currency();
  if (const auto exata = NumeroExato(texto, 3)) return exata;
  // A figure beyond what a Currency holds: one thousandth past the limit.
  QString t = texto.trimmed();
  t.remove(FormatSettings.ThousandSeparator);
  double numero = 0;
  // The text is read as a double only to tell a figure too large for NumeroExato from one that is
  // not a number. A figure within the limit that NumeroExato refused stays refused.
  if (!TryStrToFloat(t, numero) || !std::isfinite(numero) || std::fabs(numero) * 1000 <= double(MilesimosMaximos))
    return std::nullopt;
  const Currency alem = Currency::FromScaled(MilesimosMaximos + 1, 3);
  return numero < 0 ? -alem : alem;
}

Currency QuantidadeDigitadaEm(const TJvValidateEdit* edit) { return QuantidadeDoTexto(edit->Text()).value_or(Currency()); }

Currency QuantidadeMilesimos(Currency quantidade) {
  const auto m = MilesimosExatos(quantidade);
  if (!m) throw Exception(MensagemQuantidadeAcimaDoLimite());
  // Past the limit this raises instead of letting the figure wrap into another one.
  return Currency::FromRaw(*m * (Currency::Scale / 1000));
}

// The thousandths are multiplied by 10 to get raw units, as the /10 readings elsewhere in this
// file do in reverse.
Currency QuantidadeMilesimos(double quantidade) { return Currency::FromRaw(Milesimos(quantidade) * 10); }

QString QuantidadeTexto(double quantidade) {
  const qint64 m = Milesimos(quantidade);
  // The magnitude is formatted and the sign added afterwards, because -500 thousandths gives 0
  // whole units, and 0 carries no sign: "0.500" then becomes "-0.500". The point never depends on
  // the locale.
  QString texto = QStringLiteral("%1.%2").arg(std::abs(m) / 1000).arg(std::abs(m) % 1000, 3, 10, QLatin1Char('0'));
  if (m < 0) texto.prepend(QLatin1Char('-'));
  return texto;
}

QString QuantidadeNaTela(Currency quantidade) {
  // Zero shows as an empty edit. Otherwise up to three decimals, with trailing zeros dropped.
  return quantidade == Currency() ? QString() : FormataQuantidade(QStringLiteral("0.###"), quantidade).trimmed();
}

bool ConfirmaQuantidade(Currency quantidade) {
  // Past the limit there is nothing to confirm: the rule refuses it.
  if (quantidade <= Currency(QuantidadeLimitePergunta) || !MilesimosExatos(quantidade)) return true;
  return Mensagem(QStringLiteral("Quantidade acima de 100!\n\nConfirma esta quantidade?"), 292) == IDYES;
}

QString RecusaQuantidade(TPostagemEstoque postagem, Currency quantidade) {
  // Ajuste alone accepts zero, and ContagemColetor alone requires whole units: 2.5 is refused
  // there because its raw value leaves a remainder modulo Scale. A negative figure past the limit
  // gets "Quantidade Inválida!", because the sign is checked first.
  const bool contagem = postagem == TPostagemEstoque::Ajuste;
  const bool inteira = postagem == TPostagemEstoque::ContagemColetor;
  const bool aceita = (contagem ? quantidade >= Currency() : quantidade > Currency()) &&
                      (!inteira || quantidade.Raw() % Currency::Scale == 0);
  if (!aceita) return QStringLiteral("Quantidade Inválida!");
  return MilesimosExatos(quantidade) ? QString() : MensagemQuantidadeAcimaDoLimite();
}

void ExigeQuantidade(TPostagemEstoque postagem, Currency quantidade) {
  const QString recusa = RecusaQuantidade(postagem, quantidade);
  if (!recusa.isEmpty()) throw Exception(recusa);
}

// The first bad line stops the loop. A limit refusal keeps its own text with "Linha N:" in front;
// every other refusal, including a text that is not a number, becomes the numbered invalid
// message.
void ExigeQuantidades(TPostagemEstoque postagem, const QList<TLinhaLista>& linhas) {
  for (int i = 0; i < linhas.size(); ++i) {
    const std::optional<Currency> qtde = QuantidadeDoTexto(linhas[i].Qtde);
    const QString recusa = qtde ? RecusaQuantidade(postagem, *qtde) : QStringLiteral("Quantidade Inválida!");
    if (recusa.isEmpty()) continue;
    if (recusa == MensagemQuantidadeAcimaDoLimite())
      throw Exception(QStringLiteral("Linha %1: %2").arg(i + 1).arg(recusa));
    throw Exception(QStringLiteral("Quantidade Inválida na linha %1!").arg(i + 1));
  }
}

// The barcode is assigned, then read back together with a count of other items that share it, in
// one transaction committed before any message box is shown.
std::optional<qint64> CodigoBarrasParaLista(TIBSQL* trabalho, int codite) {
  qint64 codbar = 0;
  int outros = 0;
  bool gerado = false;
  {
    TTransacao t(trabalho->Transaction());
    AbreSql(trabalho, TSql{QStringLiteral("update itens set codbar = (select novcodbar from novo_codbar)"),
                           QStringLiteral("where codite = :codite and coalesce(codbar,0) = 0"),
                           QStringLiteral("returning codbar")}
                          .Param("codite", codite));
    // The UPDATE returns a row only when the item had no barcode, so a nonzero RETURNING value
    // means a new code was just assigned.
    gerado = !trabalho->Eof() && trabalho->FieldByName(QStringLiteral("CODBAR"))->AsInt64() != 0;
    trabalho->Close();
    AbreSql(trabalho, TSql{QStringLiteral("select it.codbar, (select count(*) from itens o"),
                           QStringLiteral(" where o.codbar = it.codbar and o.codite <> it.codite) outros"),
                           QStringLiteral("from itens it where it.codite = :codite")}
                          .Param("codite", codite));
    if (!trabalho->Eof()) {
      codbar = trabalho->FieldByName(QStringLiteral("CODBAR"))->AsInt64();
      outros = trabalho->FieldByName(QStringLiteral("OUTROS"))->AsInteger();
    }
    trabalho->Close();
    t.Commit();
  }
  // An unknown codite or a still-empty barcode returns none without a message.
  if (codbar <= 0) return std::nullopt;
  // This check also covers a barcode assigned a moment ago.
  if (outros > 0) {
    Mensagem(QStringLiteral("Código de barras %1 pertence a mais de um item! Corrija o cadastro antes de lançá-lo.")
                 .arg(codbar),
             48);
    return std::nullopt;
  }
  if (gerado) Mensagem(QStringLiteral("Item sem código de barras: recebeu o código %1.").arg(codbar), 64);
  return codbar;
}

namespace {

// Thousandths of a stock read exactly from its column.
qint64 MilesimosLidos(TIBSQL* sql) {
  // Raw units are divided by 10 to get thousandths, truncating toward zero. No row counts as stock
  // 0.
  const qint64 m = sql->Eof() ? 0 : sql->Fields(0)->AsCurrency().Raw() / 10;
  sql->Close();
  return m;
}

void ExigeLimite(qint64 milesimos, const QString& onde) {
  // Both signs are held to the same bound.
  if (milesimos >= -MilesimosMaximos && milesimos <= MilesimosMaximos) return;
  // The format carries more whole digits than the limit, so the offending stock prints in full.
  const QString texto = FormataQuantidade(QStringLiteral("###,###,###,###,##0.###"), Currency::FromScaled(milesimos, 3));
  throw Exception(
      QStringLiteral("O estoque %2 ficaria em %1, acima do limite de %3!").arg(texto.trimmed(), onde, LimiteTexto()));
}

}  // namespace

namespace {

// The stock each key names at the branch, read by one statement prepared once
// and run again for every key with its parameter changed: a list of fifty
// lines costs one prepare, not fifty. In the posting's transaction, as it is.
void ExigeEstoquesLidos(TIBSQL* sql, const QString& texto, const QList<qint64>& chaves, int filial) {
  // The branch is bound once before the loop. A key with no row counts as 0. The first key past
  // the limit raises, and later keys are not read.
  if (chaves.isEmpty()) return;
  TConsulta q(sql->Database(), texto, sql->Transaction());
  q.Param(QStringLiteral("FILIAL"), filial);
  for (const qint64 chave : chaves) {
    q.Param(QStringLiteral("CHAVE"), chave).Abre();
    const qint64 milesimos = q.Fim() ? 0 : q.Quantidade(0).Raw() / 10;
    ExigeLimite(milesimos, QStringLiteral("da filial %1").arg(filial));
  }
}

}  // namespace

void ExigeEstoqueResultante(TIBSQL* sql, int codite, int filial) { ExigeEstoquesResultantes(sql, QList<int>{codite}, filial); }

void ExigeEstoquesResultantes(TIBSQL* sql, const QList<int>& codites, int filial) {
  QList<qint64> chaves;
  for (const int codite : codites)
    if (!chaves.contains(codite)) chaves.append(codite);
  ExigeEstoquesLidos(sql, QStringLiteral("select coalesce(estatu, 0) from qtest where codite = :CHAVE and loja = :FILIAL"),
                     chaves, filial);
}

void ExigeEstoqueLido(Currency estoque, int filial) {
  // Raw units to thousandths, as in MilesimosLidos.
  ExigeLimite(estoque.Raw() / 10, QStringLiteral("da filial %1").arg(filial));
}

void ExigeEstoquesResultantes(TIBSQL* sql, const QList<TLinhaLista>& linhas, int filial) {
  QList<qint64> codigos;
  for (const TLinhaLista& l : linhas) {
    bool ok = false;
    const qint64 numero = l.CodBar.trimmed().toLongLong(&ok);
    // A barcode that is not a number was refused by the procedure.
    if (ok && !codigos.contains(numero)) codigos.append(numero);
  }
  ExigeEstoquesLidos(sql,
                     QStringLiteral("select coalesce(sum(qt.estatu), 0) from qtest qt join itens it on it.codite = qt.codite"
                                    " where it.codbar = :CHAVE and qt.loja = :FILIAL"),
                     codigos, filial);
}

void ExigeTotalCustoMedio(TIBSQL* sql, int codmer, Currency entrada) {
  // Worked through in thousandths: a summed stock of 10000 across branches and an entry of 4000
  // give max(6000, 0) plus 4000, so 10000. A sum of 3000 gives max(-1000, 0), so 0 plus 4000 =
  // 4000. QuantidadeMilesimos raises before the query when the entry itself is past the limit.
  AbreSql(sql, TSql{QStringLiteral("select maxvalue(coalesce(sum(qt.estatu), 0) - :entrada, 0) from itens it"),
                    QStringLiteral(" join qtest qt on qt.codite = it.codite where it.codmer = :codmer")}
                   .Param("entrada", QuantidadeMilesimos(entrada))
                   .Param("codmer", codmer));
  ExigeLimite(MilesimosLidos(sql) + QuantidadeMilesimos(entrada).Raw() / (Currency::Scale / 1000),
              QStringLiteral("da mercadoria, somadas as filiais,"));
}

bool ConfereQuantidade(TPostagemEstoque postagem, Currency quantidade) {
  // The refusal is shown first. The confirmation is asked only for a quantity the rule accepts.
  const QString recusa = RecusaQuantidade(postagem, quantidade);
  if (!recusa.isEmpty()) {
    Mensagem(recusa, 48);
    return false;
  }
  return ConfirmaQuantidade(quantidade);
}

TListaCompactada ListaItensCompactada(const QList<TLinhaLista>& linhas) {
  TListaCompactada lista;
  // Both strings are filled in line order, so the i-th barcode and the i-th quantity sit at the
  // same position in their fields of 13 and 15 characters.
  lista.Quantidade = static_cast<int>(linhas.size());
  for (const TLinhaLista& l : linhas) {
    lista.CodigosBarras += AlinhaEsquerda(l.CodBar, 13);
    // Three decimals, as every quantity is kept.
    lista.Quantidades += AlinhaEsquerda(QuantidadeTexto(TextoParaValor(l.Qtde)), 15);
  }
  return lista;
}

// ---------------------------------------------------------------------------
// Policy letters

TAcaoEstoqueNegativo AcaoEstoqueNegativo(const QString& letra) {
  // Letters are compared exactly: lowercase, empty or any other text falls through to Prossegue.
  if (letra == QLatin1String("S")) return TAcaoEstoqueNegativo::SemVerificacao;
  if (letra == QLatin1String("A")) return TAcaoEstoqueNegativo::Pergunta;
  if (letra == QLatin1String("U")) return TAcaoEstoqueNegativo::Supervisor;
  if (letra == QLatin1String("N")) return TAcaoEstoqueNegativo::Recusa;
  return TAcaoEstoqueNegativo::Prossegue;
}

// ---------------------------------------------------------------------------
// Finding goods and items

namespace {

// Reads the columns that the ITENS_MERCAD and MERCAD rows share, from the current row. The caller
// closes the statement.
TMercadoriaEncontrada LeMercadoria(TIBSQL* q) {
  TMercadoriaEncontrada m;
  m.CodMer = q->FieldByName(QStringLiteral("CODMER"))->AsInteger();
  m.Marca = q->FieldByName(QStringLiteral("MARCA"))->AsInteger();
  m.Refer = q->FieldByName(QStringLiteral("REFER"))->AsString();
  m.Descri = q->FieldByName(QStringLiteral("DESCRI"))->AsString();
  m.PreCus = q->FieldByName(QStringLiteral("PRECUS"))->AsFloat();
  m.PreVen = q->FieldByName(QStringLiteral("PREVEN"))->AsFloat();
  return m;
}

}  // namespace

std::optional<TMercadoriaEncontrada> ProcuraCodigoBarras(TIBSQL* q, const QString& codigo, bool aceitaGtin) {
  bool ok = false;
  // The number only screens the text: zero, a negative or a non-number returns none without a
  // query.
  const qint64 numero = codigo.trimmed().toLongLong(&ok);
  if (!ok || numero <= 0) return std::nullopt;
  TSql consulta{aceitaGtin ? QStringLiteral("select * from itens_mercad where codbar = :codbar or gtin = :gtin")
                          : QStringLiteral("select * from itens_mercad where codbar = :codbar")};
  consulta.Param("codbar", numero);
  // CODBAR is bound as a number, so leading zeros drop, while GTIN is bound as trimmed text, so
  // they stay. The first row found wins.
  if (aceitaGtin) consulta.Param("gtin", codigo.trimmed());
  AbreSql(q, consulta);
  if (q->Eof()) {
    q->Close();
    return std::nullopt;
  }
  TMercadoriaEncontrada m = LeMercadoria(q);
  m.Comple = q->FieldByName(QStringLiteral("COMPLE"))->AsString();
  m.Tam = q->FieldByName(QStringLiteral("TAM"))->AsString();
  q->Close();
  return m;
}

std::optional<TMercadoriaEncontrada> ProcuraMarcaReferencia(TIBSQL* q, const QString& marca, const QString& refer) {
  bool ok = false;
  const int codigo = marca.trimmed().toInt(&ok);
  if (!ok) return std::nullopt;
  // The reference is bound untrimmed, exactly as passed.
  AbreSql(q, TSql{QStringLiteral("select * from mercad"), QStringLiteral(" where refer = :refer"),
                  QStringLiteral(" and marca = :marca")}
                 .Param("refer", refer)
                 .Param("marca", codigo));
  if (q->Eof()) {
    q->Close();
    return std::nullopt;
  }
  TMercadoriaEncontrada m = LeMercadoria(q);
  q->Close();
  return m;
}

QList<TItemMercadoria> CarregaItens(TIBSQL* q, int codmer, std::optional<int> filial) {
  // The left join keeps items that have no stock row at the branch. The ordering by complement is
  // what Complementos relies on.
  TSql consulta = filial ? TSql{QStringLiteral("select itens.*, qtest.estatu from itens"),
                                QStringLiteral(" left join qtest on (qtest.codite = itens.codite) and (qtest.loja = :filial)"),
                                QStringLiteral(" where itens.codmer = :codmer"), QStringLiteral(" order by itens.comple, itens.tam")}
                         : TSql{QStringLiteral("select itens.* from itens"), QStringLiteral(" where codmer = :codmer"),
                                QStringLiteral(" order by comple,tam")};
  consulta.Param("codmer", codmer);
  if (filial) consulta.Param("filial", *filial);
  QList<TItemMercadoria> itens;
  for (AbreSql(q, consulta); !q->Eof(); q->Next()) {
    TItemMercadoria it;
    it.CodIte = q->FieldByName(QStringLiteral("CODITE"))->AsInteger();
    it.Comple = q->FieldByName(QStringLiteral("COMPLE"))->AsString();
    it.Tam = q->FieldByName(QStringLiteral("TAM"))->AsString();
    it.CodBar = q->FieldByName(QStringLiteral("CODBAR"))->AsInt64();
    if (filial) it.EstAtu = q->FieldByName(QStringLiteral("ESTATU"))->AsCurrency();
    itens.append(it);
  }
  q->Close();
  return itens;
}

QStringList Complementos(const QList<TItemMercadoria>& itens) {
  QStringList lista;
  for (const TItemMercadoria& it : itens)
    if (lista.isEmpty() || lista.last().trimmed() != it.Comple.trimmed()) lista.append(it.Comple);
  return lista;
}

const TItemMercadoria* ItemDoComplementoTamanho(const QList<TItemMercadoria>& itens, const QString& comple,
                                               const QString& tam) {
  // The pointer points into `itens` and stays valid only while that list lives unchanged.
  for (const TItemMercadoria& it : itens)
    if (it.Comple.trimmed() == comple.trimmed() && it.Tam.trimmed() == tam.trimmed()) return &it;
  return nullptr;
}
