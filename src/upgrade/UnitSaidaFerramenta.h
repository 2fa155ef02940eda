#pragma once
// TFormSaidaFerramenta: runs an outside tool (the server's gbak) without
// blocking the program and shows what it writes as it runs; when it ends,
// the window says whether it ended well (its exit status). Closing the
// window while the tool runs stops the tool.
#include "shell/UnitBase.h"

#include <QProcessEnvironment>
#include <QStringList>
#include <functional>

class QProcess;
class TLabel;
class TMemo;

// One line of the tool's output in Portuguese (empty for a blank line).
QString MensagemFerramenta(const QString& linha);

class TFormSaidaFerramenta : public TFormBase {
public:
  explicit TFormSaidaFerramenta(TComponent* Owner);
  ~TFormSaidaFerramenta() override;
  QString ClassName() const override { return QStringLiteral("TFormSaidaFerramenta"); }

  TLabel* Label1;  // running / ended well / failed
  TMemo* Memo1;    // the tool's output
  QProcess* Processo;

  // Starts the tool; `ambiente` adds to the program's environment (the
  // credentials, which never go on the command line).
  void Executa(const QString& titulo, const QString& programa, const QStringList& argumentos,
               const QProcessEnvironment& ambiente);
  // Runs once when the tool ends, is stopped or cannot start, told whether it
  // ended well; a text it returns makes the run a failure with that text.
  std::function<QString(bool sucesso)> AoTerminar;
  bool Terminou() const { return terminou_; }
  bool Sucesso() const { return sucesso_; }

  void FormClose(TObject* Sender, TCloseAction& Action) override;

private:
  void leSaida(bool ateOFim = false);
  void terminou(int codigo, bool normal);
  void falhouAoIniciar();
  QString avisaFim(bool sucesso);
  bool terminou_ = false;
  bool sucesso_ = false;
};
