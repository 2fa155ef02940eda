/*
 * Connects to an InterBase/Firebird server through its C API, runs transactions on that
 * connection, and turns error status vectors into exceptions. IBCheck walks a status vector. A
 * conflict, a length error or a duplicate key gets a Portuguese guidance message; any other error
 * gets the server's text, with context and a lost-connection note. TIBDatabase builds the
 * connection parameter block, attaches and detaches, and can run a watchdog thread: while a call
 * bracketed by BeginCall/EndCall lasts longer than ProbeAfterMs, the watchdog probes the server on
 * a second connection and cancels the call if the probe gets no answer. TIBTransaction builds a
 * transaction parameter block and tells its registered statements when a transaction ends, is
 * retained, or its database closes or goes away.
 */
#include "IBDatabase.h"
#include "ErroBanco.h"
#include "IBStatus.h"
#include "rtl/Win1252.h"
#include "rtl/SysUtils.h"
#include <QCoreApplication>
#include <QRegularExpression>
#include <QThread>
#include <ibase.h>
#include <iberror.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

bool ConexaoPerdida(const long* statusIn) {
  auto status = reinterpret_cast<const ISC_STATUS*>(statusIn);
  // status[0] == 1 with a nonzero status[1] means the vector holds an error. Clusters are (type,
  // value); isc_arg_cstring clusters hold (type, length, pointer).
  if (!(status[0] == 1 && status[1] > 0)) return false;
  // The codes of the vector: isc_arg_gds entries, skipping the arguments.
  for (int i = 0; i < ISC_STATUS_LENGTH - 1 && status[i] != isc_arg_end;) {
    const ISC_STATUS tipo = status[i];
    if (tipo == isc_arg_gds) {
      switch (status[i + 1]) {
        case isc_network_error:
        case isc_net_read_err:
        case isc_net_write_err:
        case isc_conn_lost:
        case isc_lost_db_connection:
        case isc_att_shutdown:
        case isc_shutdown: return true;
        default: break;
      }
    }
    i += tipo == isc_arg_cstring ? 3 : 2;
  }
  return false;
}

// isc_obj_in_use anywhere in the list yields no guidance. Otherwise the first code that matches
// decides: {isc_update_conflict, isc_string_truncation} gives the conflict message.
QString OrientacaoErroBanco(const QList<long>& codigos) {
  // A table or view another connection has in use (a schema change while
  // stations work) is no clash over data: the server's text names the object.
  if (codigos.contains(static_cast<long>(isc_obj_in_use))) return {};
  for (long c : codigos) {
    if (c == isc_deadlock || c == isc_lock_conflict || c == isc_update_conflict || c == isc_lock_timeout)
      return QStringLiteral("Outro usuário alterou os mesmos dados ao mesmo tempo e a operação não foi concluída. "
                            "Tente novamente.");
    if (c == isc_string_truncation)
      return QStringLiteral("O texto digitado é longo demais para o campo. Encurte-o e tente novamente.");
    if (c == isc_numeric_out_of_range)
      return QStringLiteral("O valor digitado é grande demais para o campo. Corrija-o e tente novamente.");
  }
  return {};
}

namespace {
// The error codes of a status vector, first to last.
QList<long> codigosDoStatus(const ISC_STATUS* status) {
  // The same cluster walk as ConexaoPerdida, keeping only the isc_arg_gds codes.
  QList<long> codigos;
  for (int i = 0; i < ISC_STATUS_LENGTH - 1 && status[i] != isc_arg_end;) {
    if (status[i] == isc_arg_gds) codigos << static_cast<long>(status[i + 1]);
    i += status[i] == isc_arg_cstring ? 3 : 2;
  }
  return codigos;
}

// The errors of a status vector with their arguments.
QList<TErroStatus> errosDoStatus(const ISC_STATUS* status) {
  QList<TErroStatus> erros;
  for (int i = 0; i < ISC_STATUS_LENGTH - 1 && status[i] != isc_arg_end;) {
    const ISC_STATUS tipo = status[i];
    // Each argument attaches to the latest error, and arguments seen before the first error are
    // dropped. Strings are decoded as Windows-1252; counted strings use their explicit length.
    if (tipo == isc_arg_gds) erros.append(TErroStatus{static_cast<long>(status[i + 1]), {}});
    else if (!erros.isEmpty() && tipo == isc_arg_string)
      erros.last().argumentos << win1252::decode(QByteArray(reinterpret_cast<const char*>(status[i + 1])));
    else if (!erros.isEmpty() && tipo == isc_arg_cstring)
      erros.last().argumentos << win1252::decode(reinterpret_cast<const char*>(status[i + 2]), static_cast<qsizetype>(status[i + 1]));
    else if (!erros.isEmpty() && tipo == isc_arg_number)
      erros.last().argumentos << QString::number(status[i + 1]);
    i += tipo == isc_arg_cstring ? 3 : 2;
  }
  return erros;
}

// The server's key value, ("SIGLA" = '.COPIA') or ("FILIAL", "CODIGO") =
// (1, 2) or ("FILIAL" = 1, "CODIGO" = 2), as "SIGLA = '.COPIA'" or "FILIAL =
// 1, CODIGO = 2": names without their quotes, each with its value.
QString ValorDaChave(QString texto) {
  // Splits a list at its commas, leaving those inside quoted values.
  auto partes = [](const QString& lista) {
    // Tracks the open quote character so that commas inside quotes stay put. The quotes themselves
    // stay in the part: "'A,B', 2" gives "'A,B'" and "2".
    QStringList r;
    QString atual;
    QChar aspa;
    for (const QChar c : lista) {
      if (!aspa.isNull()) {
        if (c == aspa) aspa = QChar();
      } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
        aspa = c;
      } else if (c == QLatin1Char(',')) {
        r << atual.trimmed();
        atual.clear();
        continue;
      }
      atual += c;
    }
    r << atual.trimmed();
    return r;
  };
  auto nome = [](QString n) {
    n = n.trimmed();
    // Only a surrounding pair of double quotes is removed.
    if (n.size() >= 2 && n.startsWith(QLatin1Char('"')) && n.endsWith(QLatin1Char('"'))) n = n.mid(1, n.size() - 2);
    return n;
  };
  auto semParenteses = [](QString t) {
    t = t.trimmed();
    // Removes one outer pair of parentheses; "(a) = (b)" would also match, which is why that form
    // is detected first.
    if (t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')'))) t = t.mid(1, t.size() - 2);
    return t.trimmed();
  };
  texto = texto.trimmed();
  // For ("FILIAL", "CODIGO") = (1, 2), the names come from the text up to the ")" and the values
  // from the next "(": "FILIAL = 1, CODIGO = 2". A missing value becomes empty through value(i).
  const qsizetype meio = texto.indexOf(QRegularExpression(QStringLiteral("\\)\\s*=\\s*\\(")));
  QStringList pares;
  if (meio > 0) {  // (names) = (values)
    const QStringList nomes = partes(semParenteses(texto.left(meio + 1)));
    const QStringList valores = partes(semParenteses(texto.mid(texto.indexOf(QLatin1Char('('), meio + 1))));
    for (qsizetype i = 0; i < nomes.size(); ++i) pares << nome(nomes[i]) + QStringLiteral(" = ") + valores.value(i);
  } else {
    for (const QString& p : partes(semParenteses(texto))) {
      const qsizetype igual = p.indexOf(QLatin1Char('='));
      // Each part splits at its first "=", so a value that contains "=" stays whole; a part with
      // no "=" is kept as it is.
      pares << (igual < 0 ? p : nome(p.left(igual)) + QStringLiteral(" = ") + p.mid(igual + 1).trimmed());
    }
  }
  return pares.join(QStringLiteral(", "));
}
}  // namespace

QString TextoExcecaoUsuario(const QList<TErroStatus>& erros) {
  // isc_except (its number), then isc_random with the exception's name and
  // isc_random with its message; the procedure and line follow.
  qsizetype i = 0;
  while (i < erros.size() && erros[i].codigo != isc_except) ++i;
  QStringList textos;
  // For isc_except, then random "E_NAME", then random "message", textos is {"E_NAME", "message"}
  // and the result is "message". Without isc_except, i passes the end and the result is empty.
  for (++i; i < erros.size() && erros[i].codigo == isc_random; ++i) textos << erros[i].argumentos.value(0);
  return textos.size() >= 2 ? textos[1].trimmed() : QString();
}

bool ChaveJaExiste(long codigo) { return codigo == isc_unique_key_violation || codigo == isc_no_dup; }

QString OrientacaoChaveDuplicada(const QList<TErroStatus>& erros) {
  QString tabela, chave;
  bool duplicada = false;
  for (const TErroStatus& e : erros) {
    if (e.codigo == isc_unique_key_violation) {
      duplicada = true;
      // The table comes from the second argument of isc_unique_key_violation, and the key from
      // isc_idx_key_value. When an error repeats, the later one wins.
      tabela = e.argumentos.value(1);
    } else if (e.codigo == isc_no_dup) {
      duplicada = true;
    } else if (e.codigo == isc_idx_key_value) {
      chave = ValorDaChave(e.argumentos.value(0));
    }
  }
  if (!duplicada) return {};
  QString texto = chave.isEmpty() ? QStringLiteral("Já existe um registro com a mesma chave")
                                  : QStringLiteral("Já existe um registro com ") + chave;
  if (!tabela.isEmpty()) texto += QStringLiteral(" (tabela %1)").arg(tabela);
  return texto + QStringLiteral(". Nada foi gravado: informe outro valor.");
}

void IBCheck(const long* statusIn, const QString& context) {
  auto status = reinterpret_cast<const ISC_STATUS*>(statusIn);
  if (!(status[0] == 1 && status[1] > 0)) return;
  // Every exception thrown below carries the SQL code and the first error code of the vector.
  const int sqlCode = static_cast<int>(isc_sqlcode(status));
  const long errorCode = static_cast<long>(status[1]);
  // Guidance is tried first, then the duplicate-key text; only then is the server's own text used.
  if (const QString orientacao = OrientacaoErroBanco(codigosDoStatus(status)); !orientacao.isEmpty())
    throw EIBError(orientacao, sqlCode, errorCode);
  if (const QString chave = OrientacaoChaveDuplicada(errosDoStatus(status)); !chave.isEmpty())
    throw EIBError(chave, sqlCode, errorCode);
  QStringList lines;
  char buf[1024];
  const ISC_STATUS* pv = status;
  while (fb_interpret(buf, sizeof buf, &pv) > 0) lines << win1252::decode(buf, static_cast<qsizetype>(strlen(buf)));
  QString msg = lines.join(QLatin1Char('\n'));
  if (ConexaoPerdida(statusIn)) msg = MensagemConexaoPerdida + QLatin1Char('\n') + msg;
  // The message is ordered context first, then the lost-connection note, then the server's lines.
  if (!context.isEmpty()) msg = context + QLatin1Char('\n') + msg;
  EIBError erro(msg, sqlCode, errorCode);
  // The user exception's text is attached only on this generic path.
  erro.TextoExcecao = TextoExcecaoUsuario(errosDoStatus(status));
  throw erro;
}

namespace {
void addDpbString(std::string& dpb, char tag, const QByteArray& value) {
  // The length travels in a single byte, so values over 255 bytes are refused.
  if (value.size() > 255) throw EIBError(QStringLiteral("Parâmetro de conexão longo demais."));
  dpb.push_back(tag);
  dpb.push_back(static_cast<char>(value.size()));
  dpb.append(value.constData(), static_cast<size_t>(value.size()));
}
}  // namespace

// The watchdog's thread and what it shares with the connection's callers.
struct TIBDatabase::Watchdog {
  std::mutex m;
  std::condition_variable cv;
  bool stop = false;
  // Guarded by m, as are stop, since and callNumber; cut is atomic because it is also read without
  // the lock.
  int depth = 0;                          // calls under way (nested ones count once)
  std::chrono::steady_clock::time_point since;
  unsigned long callNumber = 0;           // which call the clock is for
  std::atomic<bool> cut{false};           // the connection was cut
  bool reported = false;
  std::thread thread;

  // Asks the server, on a connection of its own, whether it answers: true
  // when it answered (even with an error) within the time; a probe left
  // without an answer goes on waiting on its own and frees itself.
  static bool probe(const QByteArray& name, const std::string& dpb, int timeoutMs) {
    struct Answer {
      std::mutex m;
      std::condition_variable cv;
      bool done = false;
    };
    // The shared answer outlives a timed-out wait, because the detached thread holds its own
    // reference and finishes with it.
    auto answer = std::make_shared<Answer>();
    std::thread([answer, name, dpb] {
      ISC_STATUS_ARRAY status;
      isc_db_handle h = 0;
      isc_attach_database(status, static_cast<short>(name.size()), name.constData(), &h,
                          static_cast<short>(dpb.size()), dpb.data());
      if (h) isc_detach_database(status, &h);
      std::lock_guard<std::mutex> l(answer->m);
      answer->done = true;
      answer->cv.notify_all();
    }).detach();
    std::unique_lock<std::mutex> l(answer->m);
    // Returns true as soon as the attach returns, even when it failed; false only when the time
    // ran out first.
    return answer->cv.wait_for(l, std::chrono::milliseconds(timeoutMs), [&] { return answer->done; });
  }

  void run(unsigned int handle, QByteArray name, std::string dpb, int probeAfterMs, int timeoutMs) {
    std::unique_lock<std::mutex> l(m);
    while (!stop) {
      // Wakes every quarter of probeAfterMs, but no sooner than every 20 ms, or when notified.
      // With 4000 ms the check runs each second, and a call running 4 s or more gets probed.
      cv.wait_for(l, std::chrono::milliseconds(std::max(20, probeAfterMs / 4)));
      if (stop || cut || depth == 0) continue;
      if (std::chrono::steady_clock::now() - since < std::chrono::milliseconds(probeAfterMs)) continue;
      const unsigned long call = callNumber;
      // The lock is released during the probe so that callers can begin and end calls meanwhile.
      // The recorded callNumber shows afterwards whether the same call is still under way.
      l.unlock();
      const bool answered = probe(name, dpb, timeoutMs);
      l.lock();
      if (answered) {
        // A slow statement on a live server: look again later.
        if (depth > 0 && callNumber == call) since = std::chrono::steady_clock::now();
        continue;
      }
      // The call is cut only when it was the same call as before the probe and it is still under
      // way.
      if (stop || depth == 0 || callNumber != call) continue;
      cut = true;
      ISC_STATUS_ARRAY status;
      isc_db_handle h = handle;
      // The blocked operation is aborted on the connection's handle; cut is already set, so the
      // caller's EndCall throws EAbort.
      fb_cancel_operation(status, &h, fb_cancel_abort);
    }
  }
};

TIBDatabase::TIBDatabase(TComponent* owner) : TComponent(owner) {}

TIBDatabase::~TIBDatabase() {
  // Errors while closing are swallowed, so the destructor never throws.
  try {
    Close();
  } catch (...) {
  }
  // The list is copied because DatabaseDestroyed leads to RemoveTransaction, which changes
  // transactions_.
  for (TIBTransaction* t : std::vector<TIBTransaction*>(transactions_)) t->DatabaseDestroyed(this);
}

bool TIBDatabase::ServerStopped() const { return watchdog_ && watchdog_->cut; }

namespace {
// Set by AnotaChamada for the EndCall of the same thread that follows it.
thread_local bool perdidaNaChamada = false;
}  // namespace

void AnotaChamada(const long* status) { perdidaNaChamada = ConexaoPerdida(status); }

void TIBDatabase::BeginCall() {
  perdidaNaChamada = false;
  Watchdog* w = watchdog_.get();
  if (!w) return;
  // Once the connection is cut, every new call is refused before it reaches the server.
  if (w->cut) throw EAbort();
  std::lock_guard<std::mutex> l(w->m);
  // Only the outermost of several nested calls starts the clock and gets a new call number.
  if (w->depth++ == 0) {
    w->since = std::chrono::steady_clock::now();
    ++w->callNumber;
  }
}

void TIBDatabase::EndCall() {
  const bool perdida = std::exchange(perdidaNaChamada, false);
  Watchdog* w = watchdog_.get();
  // Without a watchdog, a lost connection recorded for the call is dropped.
  if (!w) return;
  if (perdida) w->cut = true;
  {
    std::lock_guard<std::mutex> l(w->m);
    if (w->depth > 0) --w->depth;
  }
  if (!w->cut) return;
  // Told once, on the program's own thread (a worker's call only ends).
  const bool principal =
      QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
  if (principal && !w->reported) {
    w->reported = true;
    if (OnServerStopped) OnServerStopped();
  }
  // Once the connection is cut, every EndCall throws EAbort, on any thread.
  throw EAbort();
}

std::string TIBDatabase::dpb() const {
  std::string dpb;
  dpb.push_back(isc_dpb_version1);
  // Each "key=value" line is read with a case-insensitive key; lines without "=" and unknown keys
  // are skipped. "user_name=ADMIN" adds the tag, the length 5 and "ADMIN".
  for (const QString& line : params_.lines()) {
    const int eq = line.indexOf(QLatin1Char('='));
    if (eq < 0) continue;
    const QString key = line.left(eq).trimmed().toLower();
    const QByteArray value = win1252::encode(line.mid(eq + 1).trimmed());
    if (key == QLatin1String("user_name")) addDpbString(dpb, isc_dpb_user_name, value);
    else if (key == QLatin1String("password")) addDpbString(dpb, isc_dpb_password, value);
    else if (key == QLatin1String("lc_ctype")) addDpbString(dpb, isc_dpb_lc_ctype, value);
    else if (key == QLatin1String("sql_role_name")) addDpbString(dpb, isc_dpb_sql_role_name, value);
  }
  // The dialect is always appended: tag, a one-byte length, then the value.
  dpb.push_back(isc_dpb_sql_dialect);
  dpb.push_back(1);
  dpb.push_back(static_cast<char>(SQLDialect));
  return dpb;
}

void TIBDatabase::Open() {
  if (Connected()) return;
  const std::string parametros = dpb();
  const QByteArray name = win1252::encode(DatabaseName);
  ISC_STATUS_ARRAY status;
  isc_db_handle h = 0;
  isc_attach_database(status, static_cast<short>(name.size()), name.constData(), &h,
                      static_cast<short>(parametros.size()), parametros.data());
  // A failed attach throws before handle_ is set, so the database stays disconnected.
  IBCheck(reinterpret_cast<long*>(status));
  handle_ = h;
  if (WatchServer) {
    watchdog_ = std::make_shared<Watchdog>();
    // The thread gets copies of the handle, the name and the parameter block, so it can probe with
    // the same credentials. Close joins the thread before freeing w.
    watchdog_->thread = std::thread([w = watchdog_.get(), h, name, parametros, a = ProbeAfterMs, t = ServerTimeoutMs] {
      w->run(h, name, parametros, a, t);
    });
  }
}

void TIBDatabase::Close() {
  if (!Connected()) return;
  for (TIBTransaction* t : std::vector<TIBTransaction*>(transactions_)) {
    // An EAbort from a cut connection does not stop the close; other exceptions leave Close at
    // once.
    try {
      t->DatabaseClosing();
    } catch (const EAbort&) {
    }
  }
  if (watchdog_) {
    {
      std::lock_guard<std::mutex> l(watchdog_->m);
      watchdog_->stop = true;
    }
    watchdog_->cv.notify_all();
    // The watchdog may be waiting on a probe for up to its time limit.
    watchdog_->thread.join();
    watchdog_.reset();
  }
  ISC_STATUS_ARRAY status;
  isc_db_handle h = handle_;
  // handle_ is cleared before the detach, and the detach's status is not checked.
  handle_ = 0;
  isc_detach_database(status, &h);
  // A connection that died cannot be detached cleanly; it is gone either way.
}

void TIBDatabase::Reconnect() {
  Close();
  Open();
}

bool TIBDatabase::TestConnected() {
  if (!Connected()) return false;
  ISC_STATUS_ARRAY status;
  const char items[] = {isc_info_ods_version, isc_info_end};
  char result[64];
  isc_db_handle h = handle_;
  // Requests one cheap info item, without going through the watchdog; any error means not
  // connected.
  isc_database_info(status, &h, sizeof items, items, sizeof result, result);
  return !(status[0] == 1 && status[1] > 0);
}

void TIBDatabase::CreateDatabase(const QString& characterSet, int pageSize) {
  if (Connected()) throw EIBError(QStringLiteral("O banco de dados já está conectado."));
  // Single quotes inside a value are doubled. The character set and page size are not quoted.
  auto quoted = [](const QString& s) { return QLatin1Char('\'') + QString(s).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''); };
  const QString sql = QStringLiteral("create database %1 user %2 password %3 page_size %4 default character set %5")
                          .arg(quoted(DatabaseName), quoted(params_.Values(QStringLiteral("user_name"))),
                               quoted(params_.Values(QStringLiteral("password"))), QString::number(pageSize), characterSet);
  const QByteArray bytes = win1252::encode(sql);
  ISC_STATUS_ARRAY status;
  isc_db_handle h = 0;
  isc_tr_handle tr = 0;
  isc_dsql_execute_immediate(status, &h, &tr, 0, bytes.constData(), static_cast<unsigned short>(SQLDialect), nullptr);
  IBCheck(reinterpret_cast<long*>(status));
  // The attachment that create database leaves in h is detached, and Open then attaches again with
  // the full parameter block.
  isc_detach_database(status, &h);
  Open();
}

void TIBDatabase::DropDatabase() {
  if (!Connected()) throw EIBError(QStringLiteral("Banco de dados não conectado."));
  // Unlike in Close, an exception from a transaction here stops the drop.
  for (TIBTransaction* t : std::vector<TIBTransaction*>(transactions_)) t->DatabaseClosing();
  ISC_STATUS_ARRAY status;
  isc_db_handle h = handle_;
  isc_drop_database(status, &h);
  IBCheck(reinterpret_cast<long*>(status));
  // handle_ is cleared only after the drop succeeded.
  handle_ = 0;
}

void TIBDatabase::AddTransaction(TIBTransaction* t) {
  if (std::find(transactions_.begin(), transactions_.end(), t) == transactions_.end()) transactions_.push_back(t);
}

void TIBDatabase::RemoveTransaction(TIBTransaction* t) {
  transactions_.erase(std::remove(transactions_.begin(), transactions_.end(), t), transactions_.end());
}

// ---------------------------------------------------------------------------

TIBTransaction::TIBTransaction(TComponent* owner) : TComponent(owner) {}

// Work still pending when the transaction is freed (a form closed in the
// middle of its work) is rolled back whatever DefaultAction says: only an
// explicit commit saves.
TIBTransaction::~TIBTransaction() {
  try {
    // The destructor never throws; it swallows any rollback failure.
    if (InTransaction()) end(false);
  } catch (...) {
  }
  // Statements are told on a copy of the list, since their handlers may unregister them.
  for (IBStatementOwner* s : std::vector<IBStatementOwner*>(statements_)) {
    s->DatabaseClosed();
    s->TransactionDestroyed(this);
  }
  statements_.clear();
  if (db_) db_->RemoveTransaction(this);
}

void TIBTransaction::DatabaseDestroyed(TIBDatabase* db) {
  for (IBStatementOwner* s : std::vector<IBStatementOwner*>(statements_)) s->DatabaseDestroyed(db);
  if (db_ == db) SetDefaultDatabase(nullptr);
}

void TIBTransaction::SetDefaultDatabase(TIBDatabase* db) {
  if (db_ == db) return;
  if (db_) db_->RemoveTransaction(this);
  db_ = db;
  // Keeps the database's list of transactions in step with db_.
  if (db_) db_->AddTransaction(this);
}

void TIBTransaction::StartTransaction() {
  if (!db_) throw EIBError(QStringLiteral("Transação sem banco de dados."));
  if (!db_->Connected()) throw EIBError(QStringLiteral("Banco de dados não conectado."));
  if (InTransaction()) throw EIBError(QStringLiteral("A transação já está ativa."));
  std::string tpb;
  tpb.push_back(isc_tpb_version3);
  bool isolation = false, access = false, lockRes = false;
  // Lines are trimmed and compared case-insensitively. For each group with no line (isolation,
  // access, lock resolution), concurrency, write or wait is added.
  for (const QString& raw : params_.lines()) {
    const QString p = raw.trimmed().toLower();
    if (p == QLatin1String("read_committed")) { tpb.push_back(isc_tpb_read_committed); isolation = true; }
    else if (p == QLatin1String("concurrency")) { tpb.push_back(isc_tpb_concurrency); isolation = true; }
    else if (p == QLatin1String("consistency")) { tpb.push_back(isc_tpb_consistency); isolation = true; }
    else if (p == QLatin1String("rec_version")) tpb.push_back(isc_tpb_rec_version);
    else if (p == QLatin1String("no_rec_version")) tpb.push_back(isc_tpb_no_rec_version);
    else if (p == QLatin1String("read")) { tpb.push_back(isc_tpb_read); access = true; }
    else if (p == QLatin1String("write")) { tpb.push_back(isc_tpb_write); access = true; }
    else if (p == QLatin1String("wait")) { tpb.push_back(isc_tpb_wait); lockRes = true; }
    else if (p == QLatin1String("nowait")) { tpb.push_back(isc_tpb_nowait); lockRes = true; }
    else if (p.startsWith(QLatin1String("lock_timeout="))) {
      const quint32 secs = p.mid(13).toUInt();
      tpb.push_back(isc_tpb_lock_timeout);
      tpb.push_back(4);
      // The timeout is four little-endian bytes: "lock_timeout=5" adds the tag, 4, then 05 00 00
      // 00. Text that is not a number gives 0.
      for (int i = 0; i < 4; ++i) tpb.push_back(static_cast<char>((secs >> (8 * i)) & 0xFF));
    }
  }
  if (!isolation) tpb.push_back(isc_tpb_concurrency);
  if (!access) tpb.push_back(isc_tpb_write);
  if (!lockRes) tpb.push_back(isc_tpb_wait);
  ISC_STATUS_ARRAY status;
  isc_tr_handle h = 0;
  isc_db_handle dbh = *db_->Handle();
  IBCall chamada(db_);
  isc_start_transaction(status, &h, 1, &dbh, static_cast<unsigned short>(tpb.size()), tpb.data());
  // Recorded before chamada.Done() so that the EndCall that follows sees whether this call lost
  // the connection; IBCheck runs only after that.
  AnotaChamada(reinterpret_cast<long*>(status));
  chamada.Done();
  IBCheck(reinterpret_cast<long*>(status));
  handle_ = h;
}

void TIBTransaction::EnsureStarted() {
  if (InTransaction()) return;
  if (!AutoStart) throw EIBError(QStringLiteral("Transação não iniciada."));
  StartTransaction();
}

void TIBTransaction::closeStatements() {
  for (IBStatementOwner* s : std::vector<IBStatementOwner*>(statements_)) s->TransactionEnded();
}

void TIBTransaction::end(bool commit) {
  if (!InTransaction()) throw EIBError(QStringLiteral("A transação não está ativa."));
  // Statements are closed before the commit or rollback is sent.
  closeStatements();
  ISC_STATUS_ARRAY status;
  isc_tr_handle h = handle_;
  // A transaction of a cut connection is gone with it.
  if (db_ && db_->ServerStopped()) {
    handle_ = 0;
    throw EAbort();
  }
  IBCall chamada(db_);
  if (commit) isc_commit_transaction(status, &h);
  else isc_rollback_transaction(status, &h);
  // The handle is dropped early, so a throw from the steps that follow leaves no dead transaction
  // behind.
  if (ConexaoPerdida(reinterpret_cast<long*>(status)) || (db_ && db_->ServerStopped())) handle_ = 0;
  AnotaChamada(reinterpret_cast<long*>(status));
  chamada.Done();
  // Only a failed commit is raised; a failed rollback is ignored.
  if (status[0] == 1 && status[1] > 0 && commit) IBCheck(reinterpret_cast<long*>(status));
  handle_ = 0;  // a failed rollback leaves nothing to end either
}

void TIBTransaction::Commit() { end(true); }
void TIBTransaction::Rollback() { end(false); }

void TIBTransaction::CommitRetaining() {
  if (!InTransaction()) throw EIBError(QStringLiteral("A transação não está ativa."));
  // Statements are told before the retaining call, and handle_ stays set because the transaction
  // continues.
  for (IBStatementOwner* s : std::vector<IBStatementOwner*>(statements_)) s->TransactionRetained();
  ISC_STATUS_ARRAY status;
  isc_tr_handle h = handle_;
  IBCall chamada(db_);
  isc_commit_retaining(status, &h);
  AnotaChamada(reinterpret_cast<long*>(status));
  chamada.Done();
  IBCheck(reinterpret_cast<long*>(status));
}

void TIBTransaction::RollbackRetaining() {
  if (!InTransaction()) throw EIBError(QStringLiteral("A transação não está ativa."));
  for (IBStatementOwner* s : std::vector<IBStatementOwner*>(statements_)) s->TransactionRetained();
  ISC_STATUS_ARRAY status;
  isc_tr_handle h = handle_;
  IBCall chamada(db_);
  isc_rollback_retaining(status, &h);
  AnotaChamada(reinterpret_cast<long*>(status));
  chamada.Done();
  IBCheck(reinterpret_cast<long*>(status));
}

void TIBTransaction::AddStatement(IBStatementOwner* s) {
  if (std::find(statements_.begin(), statements_.end(), s) == statements_.end()) statements_.push_back(s);
}

void TIBTransaction::RemoveStatement(IBStatementOwner* s) {
  statements_.erase(std::remove(statements_.begin(), statements_.end(), s), statements_.end());
}

void TIBTransaction::DatabaseClosing() {
  if (InTransaction()) {
    try {
      switch (DefaultAction) {
        case TTransactionAction::TACommit:
        // Both commit actions end with a full commit, because the database is closing; any failure
        // only drops the handle.
        case TTransactionAction::TACommitRetaining: end(true); break;
        default: end(false); break;
      }
    } catch (...) {
      handle_ = 0;
    }
  }
  // Statements are told that the database closed whether or not a transaction was active.
  for (IBStatementOwner* s : std::vector<IBStatementOwner*>(statements_)) s->DatabaseClosed();
}
