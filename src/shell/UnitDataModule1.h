#pragma once
// The data module: the program's one database connection, its default
// transaction, the copy of PARAMETROS the parameter lookup reads, the goods
// lookup query and the keep-alive timer. Its creation runs the start-up.
#include "rtl/Classes.h"
#include "shared/UnitBibHelpers.h"
#include <functional>
#include <thread>

class TIBDatabase;
class TIBTransaction;
class TIBQuery;
class TDataSource;
class TTimer;

class TDataModule1 : public TComponent {
public:
  // Creates the components (connection closed, timer disabled). The
  // creation handler runs from AfterConstruction().
  explicit TDataModule1(TComponent* owner = nullptr);
  ~TDataModule1() override;
  QString ClassName() const override { return QStringLiteral("TDataModule1"); }

  // Runs DataModuleCreate once (the program entry calls it right after
  // creating the data module).
  void AfterConstruction();

  TIBDatabase* IBDatabase1 = nullptr;
  TIBTransaction* IBTransaction1 = nullptr;
  TIBQuery* IBQueryParametros = nullptr;  // "select * from PARAMETROS", kept open
  TIBQuery* IBQueryPesqMercad = nullptr;  // goods lookup list, filled by its caller
  TDataSource* DataSourcePesqMercad = nullptr;
  TTimer* Timer2 = nullptr;               // keep-alive timer
  TIBQuery* IBQueryTimer = nullptr;       // keep-alive query

  // Creation handler: runs the whole start-up (configuration file,
  // connection, version check, session load, login, first keep-alive tick).
  // A start-up that ends the program returns with Application->Terminated().
  void DataModuleCreate(TObject* Sender);
  // Keep-alive tick: reads the server's date and time and the database
  // version, ends the program when the server does not answer or nobody is
  // logged in, warns when the database version changed under the program.
  void Timer2Timer(TObject* Sender);

  // How long the keep-alive waits for the server's answer before it takes
  // the server for gone (a frozen server keeps the connection open and never
  // answers).
  int PrazoServidorMs = 10000;
  // Ends the program when the server stopped answering in the middle of the
  // keep-alive query: nothing may wait on that connection any more, not even
  // to close it, so the program leaves without its usual clean-up. Replaced
  // in tests.
  std::function<void()> OnServidorParado;

private:
  bool created_ = false;
  // The keep-alive query runs here, so that a server that never answers
  // cannot hold the window for longer than PrazoServidorMs.
  std::thread consulta_;
  void abreConsultaTimer();
};

extern TDataModule1* DataModule1;
