#include "shell/UnitDataModule1.h"

#include "ibx/DataSource.h"
#include "ibx/IBX.h"
#include "rtl/SysUtils.h"
#include "shared/UnitBibHelpers.h"
#include "shell/UnitBaseMenu.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "shared/Transacao.h"
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>

TDataModule1* DataModule1 = nullptr;

TDataModule1::TDataModule1(TComponent* owner) : TComponent(owner) {
  Name = QStringLiteral("DataModule1");
  // The program reaches the data module through its global from inside its
  // own creation handler, so the global is set before that runs.
  DataModule1 = this;

  IBTransaction1 = new TIBTransaction(this);
  IBTransaction1->Name = QStringLiteral("IBTransaction1");
  DefineOpcoes(IBTransaction1, kLeituraConfirmada);

  IBDatabase1 = new TIBDatabase(this);
  IBDatabase1->Name = QStringLiteral("IBDatabase1");
  IBDatabase1->SQLDialect = 3;
  IBDatabase1->LoginPrompt = false;
  IBDatabase1->DefaultTransaction = IBTransaction1;
  IBTransaction1->SetDefaultDatabase(IBDatabase1);
  // A report, search or posting waiting on a server that stopped answering
  // is cut by the connection's watchdog, and the program ends as the
  // keep-alive ends it.
  IBDatabase1->WatchServer = true;
  IBDatabase1->ServerTimeoutMs = PrazoServidorMs;
  IBDatabase1->OnServerStopped = [this] {
    Timer2->SetEnabled(false);
    Mensagem(QStringLiteral("O servidor não está respondendo!\n\nO programa será finalizado!"), 16);
    Application->Terminate();
  };

  IBQueryParametros = new TIBQuery(this);
  IBQueryParametros->Name = QStringLiteral("IBQueryParametros");
  IBQueryParametros->SetDatabase(IBDatabase1);
  IBQueryParametros->SetTransaction(IBTransaction1);
  IBQueryParametros->SQL()->Add(QStringLiteral("select * from PARAMETROS"));
  // LeParametro reads the copy of the rows taken each time the query opens
  // (at start-up and when the configuration form closes).
  IBQueryParametros->AfterOpen = [](TDataSet* ds) { CarregaParametros(ds); };

  IBQueryPesqMercad = new TIBQuery(this);
  IBQueryPesqMercad->Name = QStringLiteral("IBQueryPesqMercad");
  IBQueryPesqMercad->SetDatabase(IBDatabase1);
  IBQueryPesqMercad->SetTransaction(IBTransaction1);
  IBQueryPesqMercad->SQL()->Add(QStringLiteral("select marca, x.descri descri_marca, x.descri, refer"));
  IBQueryPesqMercad->SQL()->Add(QStringLiteral("from itens_mercad x"));
  IBQueryPesqMercad->SQL()->Add(QStringLiteral("left join marcas m on m.codigo = x.marca"));
  IBQueryPesqMercad->SQL()->Add(QStringLiteral("where codmer=0"));

  DataSourcePesqMercad = CriaFonte(this, QStringLiteral("DataSourcePesqMercad"), IBQueryPesqMercad);

  Timer2 = new TTimer(this);
  Timer2->Name = QStringLiteral("Timer2");
  Timer2->SetEnabled(false);
  Timer2->SetInterval(10000);
  Timer2->OnTimer = [this](TObject* Sender) { Timer2Timer(Sender); };
  OnServidorParado = [] {
    std::fflush(nullptr);
    std::_Exit(1);
  };

  IBQueryTimer = new TIBQuery(this);
  IBQueryTimer->Name = QStringLiteral("IBQueryTimer");
  IBQueryTimer->SetDatabase(IBDatabase1);
  IBQueryTimer->SetTransaction(IBTransaction1);

  // The session store's work query runs on this connection.
  if (FormBib && FormBib->IBQueryTrab) {
    FormBib->IBQueryTrab->SetDatabase(IBDatabase1);
    FormBib->IBQueryTrab->SetTransaction(IBTransaction1);
  }
}

TDataModule1::~TDataModule1() {
  Timer2->SetEnabled(false);
  // A query left waiting on a server that stopped answering: its
  // components must outlive it.
  if (consulta_.joinable()) consulta_.join();
  if (DataModule1 == this) DataModule1 = nullptr;
}

void TDataModule1::AfterConstruction() {
  if (created_) return;
  created_ = true;
  DataModuleCreate(this);
}

void TDataModule1::DataModuleCreate(TObject*) {
  IBDatabase1->Close();
  FormatSettings.ShortDateFormat = QStringLiteral("dd/mm/yy");
  try {
    FormBib->IniciaSistema();
  } catch (const EAbort&) {
    // Start-up ended the program after showing what it had to show.
    Application->Terminate();
  } catch (const Exception& e) {
    // A failure outside the guarded steps: shown with its own text, and the
    // program ends, so the main window never stays disabled without a login.
    Application->ShowException(e);
    Application->Terminate();
  }
}

void TDataModule1::Timer2Timer(TObject*) {
  Timer2->SetEnabled(false);
  QString versaoLida;
  try {
    abreConsultaTimer();
    FormBib->DataServidor = DataCurta(Trim(IBQueryTimer->FieldByName(QStringLiteral("data"))->AsString()));
    FormBib->HoraServidor = Trim(IBQueryTimer->FieldByName(QStringLiteral("hora"))->AsString());
    versaoLida = Trim(IBQueryTimer->FieldByName(QStringLiteral("versao_bd"))->AsString());
  } catch (...) {
    // The timer stays off: the message is shown once and the program ends.
    Mensagem(QStringLiteral("O servidor não está respondendo!\n\nO programa será finalizado!"), 16);
    Application->Terminate();
    if (consulta_.joinable()) OnServidorParado();
    return;
  }

  if (!FormBib->Sigla.isEmpty() && !versaoLida.isEmpty() && versaoLida != FormBib->VersaoBdRequerida)
    Mensagem(QStringLiteral("O programa está desatualizado!\nAtualize-o agora mesmo para evitar problemas!\n\n"
                            "Utilize o menu Diversos / Atualização do K7"),
             16);

  const bool janelaHabilitada = Application->MainForm() && Application->MainForm()->Enabled();
  if ((!FormBib->UsuarioLogado && !FormBib->DialogoInicialAtivo) ||
      (janelaHabilitada && !FormBib->UsuarioLogado)) {
    Mensagem(QStringLiteral("Erro no Login!"), 16);
    Application->Terminate();
    return;
  }

  AtualizaBarraStatusDatas();
  Timer2->SetEnabled(true);
}

// Reopens IBQueryTimer on a worker thread and waits for it at most
// PrazoServidorMs. The window waits meanwhile, so nothing else uses the
// connection. With no answer in time the worker is left waiting (in
// consulta_) and the server is taken for gone.
void TDataModule1::abreConsultaTimer() {
  if (consulta_.joinable()) throw Exception(QStringLiteral("O servidor não respondeu."));
  // Closing the last tick's query talks to the server too.
  std::packaged_task<void()> tarefa([q = IBQueryTimer] {
    q->Close();
    q->SQL()->Clear();
    q->SQL()->Add(
        QStringLiteral("select versao_bd, cast('today' as date) data, cast('now' as time) hora from paremp"));
    q->Open();
  });
  std::future<void> fim = tarefa.get_future();
  consulta_ = std::thread(std::move(tarefa));
  if (fim.wait_for(std::chrono::milliseconds(PrazoServidorMs)) == std::future_status::timeout)
    throw Exception(QStringLiteral("O servidor não respondeu."));
  consulta_.join();
  fim.get();
}
