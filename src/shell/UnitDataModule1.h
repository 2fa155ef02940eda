#pragma once
// The data module: the program's one database connection, its default
// transaction, the copy of PARAMETROS the parameter lookup reads, the goods
// lookup query and the keep-alive timer. Its creation runs the start-up.
//
// The unit also offers the SQL literal helpers (shared/UnitDataModule1Helpers.h).
#include "rtl/Classes.h"
#include "shared/UnitDataModule1Helpers.h"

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

private:
  bool created_ = false;
};

extern TDataModule1* DataModule1;
