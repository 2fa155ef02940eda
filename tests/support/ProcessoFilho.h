#pragma once
// A second station that can be killed: one test of this same test program,
// run as a child process. The child test reads its orders from the
// environment and skips itself when they are missing, so a plain run of the
// program passes over it.
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <memory>

// Starts `teste` ("Suite.Nome") of this program with `ambiente` added to the
// environment; the child's output is merged into one channel.
inline std::unique_ptr<QProcess> IniciaFilho(const QString& teste, const QProcessEnvironment& ambiente) {
  auto p = std::make_unique<QProcess>();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(ambiente);
  p->setProcessEnvironment(env);
  p->setProcessChannelMode(QProcess::MergedChannels);
  p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + teste});
  p->waitForStarted(-1);
  return p;
}

// In the child test: the value of an order, empty in a plain run.
inline QString OrdemDoFilho(const char* nome) { return qEnvironmentVariable(nome); }
