#pragma once
// The connection and its transactions, over the Firebird client library.
#include "ibx/IBError.h"
#include "rtl/Classes.h"
#include <functional>
#include <string>
#include <memory>
#include <vector>

class TIBTransaction;
class IBStatementOwner;

class TIBDatabase : public TComponent {
public:
  explicit TIBDatabase(TComponent* owner = nullptr);
  ~TIBDatabase() override;
  QString ClassName() const override { return QStringLiteral("TIBDatabase"); }

  // "host:path" (or a local path). Parameters as "name=value" lines:
  // user_name, password, lc_ctype (WIN1252), sql_role_name.
  QString DatabaseName;
  TStringList* Params() { return &params_; }
  int SQLDialect = 3;
  bool LoginPrompt = false;
  TIBTransaction* DefaultTransaction = nullptr;

  void Open();
  void Close();  // ends the open transactions with their DefaultAction
  bool Connected() const { return handle_ != 0; }
  void SetConnected(bool on) { on ? Open() : Close(); }
  // Closes and opens again (the schema upgrade does it before every step).
  void Reconnect();
  bool TestConnected();  // asks the server; false when it no longer answers
  // Creates the database named by DatabaseName with the user and password of
  // Params and the given default character set, and leaves it connected.
  void CreateDatabase(const QString& characterSet = QStringLiteral("WIN1252"), int pageSize = 8192);
  // Drops the connected database.
  void DropDatabase();

  // The server watchdog. While a call waits on the server for longer than
  // ProbeAfterMs, a thread of its own asks the server, on a connection of
  // its own, whether it still answers; when it does not answer within
  // ServerTimeoutMs the waiting call is cut (the client side of the
  // connection is closed), OnServerStopped runs once on the caller's thread
  // and the call, and every later one, raises the silent EAbort. A slow
  // statement on an answering server is never cut. Set before Open.
  bool WatchServer = false;
  int ProbeAfterMs = 1000;
  int ServerTimeoutMs = 10000;
  std::function<void()> OnServerStopped;
  bool ServerStopped() const;

  // For the transaction and statement code of this layer.
  unsigned int* Handle() { return &handle_; }
  void AddTransaction(TIBTransaction* t);
  void RemoveTransaction(TIBTransaction* t);
  // Around every call that waits on the server: BeginCall raises EAbort once
  // the watchdog has cut the connection; EndCall reports the cut (once) and
  // raises EAbort when it happened during the call.
  void BeginCall();
  void EndCall();

private:
  struct Watchdog;
  std::string dpb() const;
  TStringList params_;
  unsigned int handle_ = 0;
  std::vector<TIBTransaction*> transactions_;
  std::shared_ptr<Watchdog> watchdog_;
};

// BeginCall/EndCall of a database around one call (EndCall only when the
// call returned: an error status is checked after it).
class IBCall {
public:
  explicit IBCall(TIBDatabase* db) : db_(db) {
    if (db_) db_->BeginCall();
  }
  // Ends the call; raises EAbort when the watchdog cut it.
  void Done() {
    TIBDatabase* db = db_;
    db_ = nullptr;
    if (db) db->EndCall();
  }
  ~IBCall() {
    if (db_) {
      try {
        db_->EndCall();
      } catch (...) {
      }
    }
  }
  IBCall(const IBCall&) = delete;
  IBCall& operator=(const IBCall&) = delete;

private:
  TIBDatabase* db_;
};

enum class TTransactionAction { TARollback, TACommit, TARollbackRetaining, TACommitRetaining };

class TIBTransaction : public TComponent {
public:
  explicit TIBTransaction(TComponent* owner = nullptr);
  ~TIBTransaction() override;
  QString ClassName() const override { return QStringLiteral("TIBTransaction"); }

  TIBDatabase* DefaultDatabase() const { return db_; }
  void SetDefaultDatabase(TIBDatabase* db);
  // "read_committed", "rec_version", "no_rec_version", "concurrency",
  // "consistency", "read", "write", "wait", "nowait", "lock_timeout=N".
  TStringList* Params() { return &params_; }
  TTransactionAction DefaultAction = TTransactionAction::TACommit;
  bool AutoStart = true;  // statements start the transaction when they need it

  void StartTransaction();
  void Commit();           // closes the datasets that use this transaction
  void CommitRetaining();  // keeps them open
  void Rollback();
  void RollbackRetaining();
  bool InTransaction() const { return handle_ != 0; }
  void SetActive(bool on) { on ? StartTransaction() : Rollback(); }

  // For the statement code of this layer.
  unsigned int* Handle() { return &handle_; }
  void EnsureStarted();
  void AddStatement(IBStatementOwner* s);
  void RemoveStatement(IBStatementOwner* s);
  void DatabaseClosing();
  void DatabaseDestroyed(TIBDatabase* db);

private:
  void closeStatements();
  void end(bool commit);
  TIBDatabase* db_ = nullptr;
  TStringList params_;
  unsigned int handle_ = 0;
  std::vector<IBStatementOwner*> statements_;
};

// A component that holds statement handles on a transaction: it is told to
// close its cursor when the transaction ends, to drop its handles when the
// connection closes, and to forget the transaction or the connection when
// either is destroyed (so nothing points at a freed object).
class IBStatementOwner {
public:
  virtual ~IBStatementOwner() = default;
  virtual void TransactionEnded() = 0;
  // A commit or rollback retaining: the work goes on, but a statement kept
  // prepared is let go.
  virtual void TransactionRetained() {}
  virtual void DatabaseClosed() = 0;
  // The transaction or the connection is being destroyed: forget it.
  virtual void TransactionDestroyed(TIBTransaction* t) = 0;
  virtual void DatabaseDestroyed(TIBDatabase* db) = 0;
};

// Raises EIBError from a client-library status vector.
void IBCheck(const long* status, const QString& context = {});
