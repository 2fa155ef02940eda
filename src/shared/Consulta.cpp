/*
 * Turns typed values into bound parameters or SQL literals, builds a statement's text and its
 * parameters together in TSql, and runs the text through TConsulta over a TIBSQL. Each TSql filter
 * helper adds its condition only when its input is given, naming its value ":Fn" from a running
 * count. TConsulta takes the text, binds TSql's pairs through TValorSql::Liga, and reads rows by
 * column positions found once with Coluna. ComLiterais instead writes the values into the text,
 * for reading it outside the program.
 */
#include "shared/Consulta.h"
#include "ibx/IBX.h"
#include "rtl/SysUtils.h"
#include "shared/FiltrosRelatorio.h"
#include <algorithm>

// --- values and statements --------------------------------------------------

void TValorSql::Liga(TParam* p) const {
  // The variant's active alternative picks the setter at compile time; the last else is reached
  // only by QDateTime, the one alternative left.
  std::visit(
      [p](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        // monostate is what the default constructor, an invalid date or time, and an empty
        // optional leave; the parameter is cleared to NULL.
        if constexpr (std::is_same_v<T, std::monostate>) p->Clear();
        else if constexpr (std::is_same_v<T, qint64>) p->SetAsInt64(v);
        else if constexpr (std::is_same_v<T, double>) p->SetAsFloat(v);
        else if constexpr (std::is_same_v<T, Currency>) p->SetAsCurrency(v);
        else if constexpr (std::is_same_v<T, QString>) p->SetAsString(v);
        else if constexpr (std::is_same_v<T, QDate>) p->SetAsDate(v);
        else if constexpr (std::is_same_v<T, QTime>) p->SetAsTime(v);
        else if constexpr (std::is_same_v<T, QByteArray>) p->SetAsBlob(v);
        else p->SetAsDateTime(v);
      },
      v_);
}

QString TValorSql::Literal() const {
  return std::visit(
      [](const auto& v) -> QString {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) return QStringLiteral("null");
        else if constexpr (std::is_same_v<T, qint64> || std::is_same_v<T, double>) return QString::number(v);
        else if constexpr (std::is_same_v<T, Currency>) {
          // Money is written through a scratch parameter, so the literal has the parameter's own
          // text of the exact decimals rather than a double's.
          TParam p(QString{});
          p.SetAsCurrency(v);
          return p.AsString();
        } else if constexpr (std::is_same_v<T, QString>)
          return QLatin1Char('\'') + QString(v).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
        else if constexpr (std::is_same_v<T, QDate>) return v.toString(QStringLiteral("''yyyy-MM-dd''"));
        else if constexpr (std::is_same_v<T, QTime>) return v.toString(QStringLiteral("''HH:mm:ss.zzz''"));
        else if constexpr (std::is_same_v<T, QByteArray>) return QStringLiteral("x'") + QString::fromLatin1(v.toHex()) + QLatin1Char('\'');
        else return v.toString(QStringLiteral("''yyyy-MM-dd HH:mm:ss''"));
      },
      v_);
}

TSql::TSql(std::initializer_list<QString> linhas) : linhas_(linhas) {}

TSql& TSql::operator<<(const QString& linha) {
  linhas_ << linha;
  return *this;
}

TSql& TSql::operator<<(const TSql& outra) {
  linhas_ << outra.linhas_;
  // The other statement's values go through Param, so a name both statements use takes the other's
  // value and the count grows by each value merged.
  for (const auto& [nome, valor] : outra.params_) Param(nome, valor);
  return *this;
}

TSql& TSql::Param(const QString& nome, const TValorSql& valor) {
  // The count grows on every value, a repeated name included, so it never goes back.
  ++contagem_;
  // A repeated name replaces its value in place; no second pair is added.
  for (auto& [n, v] : params_)
    if (n == nome) {
      v = valor;
      return *this;
    }
  params_.append({nome, valor});
  return *this;
}

TSql& TSql::Linha(const QString& linha, const QString& nome, const TValorSql& valor) {
  return (*this << linha).Param(nome, valor);
}

QString TSql::NovoParametro(const TValorSql& valor) {
  // With two values given so far the new name is F3; Param then raises the count to 3.
  const QString nome = QStringLiteral("F%1").arg(contagem_ + 1);
  Param(nome, valor);
  return QLatin1Char(':') + nome;
}

TSql& TSql::Codigo(const QString& coluna, std::optional<int> codigo) {
  // The code is written into the text, not bound.
  if (codigo) linhas_ << QStringLiteral("and %1 = %2").arg(coluna).arg(*codigo);
  return *this;
}

TSql& TSql::Filiais(const QString& coluna, const QList<int>& filiais) {
  // An empty list adds no line, so no branch restriction applies.
  if (!filiais.isEmpty()) linhas_ << CondicaoFiliais(coluna, filiais);
  return *this;
}

TSql& TSql::Contem(const QString& coluna, const QString& texto) {
  if (!texto.isEmpty())
    linhas_ << QStringLiteral("and upper(%1) like upper(%2) escape '\\'").arg(coluna, NovoParametro(PadraoContem(texto)));
  return *this;
}

TSql& TSql::Igual(const QString& coluna, const QString& texto, bool parte) {
  if (texto.isEmpty()) return *this;
  // With `parte`, equality becomes containment and Contem makes its own parameter.
  if (parte) return Contem(coluna, texto);
  linhas_ << QStringLiteral("and upper(%1) = upper(%2)").arg(coluna, NovoParametro(texto));
  return *this;
}

TSql& TSql::Faixa(const QString& coluna, const QString& de, const QString& ate) {
  // With no end, this is equality on `de`, and an empty `de` adds nothing.
  if (ate.isEmpty()) return Igual(coluna, de);
  // Both names are made before the line so they number in order: on a fresh statement `de` is :F1
  // and `ate` :F2.
  const QString p1 = NovoParametro(de);
  const QString p2 = NovoParametro(ate);
  linhas_ << QStringLiteral("and upper(%1) between upper(%2) and upper(%3)").arg(coluna, p1, p2);
  return *this;
}

void TSql::Liga(TParams* params) const {
  // Each stored name is looked up in the statement's parameters, so the text must name every value
  // given.
  for (const auto& [nome, valor] : params_) valor.Liga(params->ParamByName(nome));
}

QString TSql::ComLiterais() const {
  QString t = Texto();
  // Longest names first, so ":F1" does not eat the start of ":F10".
  auto ps = params_;
  std::sort(ps.begin(), ps.end(), [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
  // Every occurrence is replaced, so a name used twice gets its literal in both places.
  for (const auto& [nome, valor] : ps) t.replace(QLatin1Char(':') + nome, valor.Literal());
  return t;
}

// --- the reader ---------------------------------------------------------------


TConsulta::TConsulta(TIBDatabase* banco, const QString& sql, TIBTransaction* tr) : q_(std::make_unique<TIBSQL>()) {
  // A null database is refused before anything uses it.
  if (!banco) throw Exception(QStringLiteral("Banco de dados não conectado."));
  // A null transaction falls back to the database's default one; a transaction already running is
  // used as it is.
  if (!tr) tr = banco->DefaultTransaction;
  if (tr && !tr->InTransaction()) tr->StartTransaction();
  q_->SetDatabase(banco);
  q_->SetTransaction(tr);
  q_->SQL()->SetText(sql);
}

TConsulta::~TConsulta() {
  // Only an open statement is closed; the transaction is left running.
  if (q_->Open()) q_->Close();
}

TConsulta::TConsulta(TIBDatabase* banco, const TSql& sql, TIBTransaction* tr) : TConsulta(banco, sql.Texto(), tr) {
  // Values are bound after delegation, once the text is set, so they reach the parameters of that
  // same text.
  sql.Liga(q_->Params());
}

TConsulta& TConsulta::Param(const QString& nome, const TValorSql& v) {
  v.Liga(q_->ParamByName(nome));
  return *this;
}

int TConsulta::Coluna(const QString& nome) {
  try {
    // The library's error for an unknown name becomes an Exception naming the column.
    return q_->FieldIndex(nome);
  } catch (const EIBError&) {
    throw Exception(QStringLiteral("Campo ") + nome + QStringLiteral(" não encontrado."));
  }
}

void TConsulta::Abre() { q_->ExecQuery(); }
bool TConsulta::Fim() const { return q_->Eof(); }
void TConsulta::Proxima() { q_->Next(); }
// Same call as Abre; the two names only tell a select from a statement returning no rows.
void TConsulta::Executa() { q_->ExecQuery(); }

// Straight from the client's buffers: no variant per value.
bool TConsulta::Nulo(int c) const { return q_->IsNullAt(c); }
int TConsulta::Inteiro(int c) const { return Int64ToInt(q_->Int64At(c)); }
qint64 TConsulta::Inteiro64(int c) const { return q_->Int64At(c); }
double TConsulta::Real(int c) const { return q_->DoubleAt(c); }
Currency TConsulta::Dinheiro(int c) const { return q_->CurrencyAt(c); }
// Read the same way as Dinheiro, from the exact currency value.
Currency TConsulta::Quantidade(int c) const { return q_->CurrencyAt(c); }
QString TConsulta::Texto(int c) const { return q_->TextAt(c); }
QDate TConsulta::Data(int c) const { return q_->DateAt(c); }
QTime TConsulta::Hora(int c) const { return q_->TimeAt(c); }
QDateTime TConsulta::DataHora(int c) const { return q_->DateTimeAt(c); }
// NULL is checked first, giving an empty array without reading the field.
QByteArray TConsulta::Bytes(int c) const { return q_->IsNullAt(c) ? QByteArray() : q_->Fields(c)->AsBytes(); }
QVariant TConsulta::Valor(int c) const { return q_->Fields(c)->Value(); }

void TConsulta::ParaCada(const std::function<void(const TConsulta&)>& linha) {
  // The loop opens the statement itself; `linha` receives this reader on the current row and reads
  // its values there.
  for (Abre(); !Fim(); Proxima()) linha(*this);
}
