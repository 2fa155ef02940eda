#include "upgrade/UnitSaidaFerramenta.h"

#include "shell/CriaComponentes.h"
#include "vcl/Graphics.h"
#include "vcl/StdCtrls.h"

#include <QProcess>
#include <QVBoxLayout>

TFormSaidaFerramenta::TFormSaidaFerramenta(TComponent* Owner) : TFormBase(Owner) {
  Name = QStringLiteral("FormSaidaFerramenta");
  SetFormStyle(fsNormal);
  SetBorderStyle(bsSizeable);
  SetClientWidth(640);
  SetClientHeight(420);

  Label1 = CriaLabel(this, QStringLiteral("Label1"), QString());
  Label1->Font()->SetStyle({fsBold});
  Label1->SetWordWrap(true);
  Memo1 = new TMemo(this);
  Memo1->Name = QStringLiteral("Memo1");
  Memo1->SetReadOnly(true);
  auto* tudo = new QVBoxLayout(this);
  tudo->addWidget(Label1);
  tudo->addWidget(Memo1, 1);

  Processo = new QProcess(this);
  Processo->setProcessChannelMode(QProcess::MergedChannels);
  QObject::connect(Processo, &QProcess::readyReadStandardOutput, this, [this] { leSaida(); });
  QObject::connect(Processo, &QProcess::finished, this,
                   [this](int codigo, QProcess::ExitStatus s) { terminou(codigo, s == QProcess::NormalExit); });
  QObject::connect(Processo, &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
    if (e == QProcess::FailedToStart) falhouAoIniciar();
  });
}

TFormSaidaFerramenta::~TFormSaidaFerramenta() {
  if (Processo->state() != QProcess::NotRunning) {
    Processo->disconnect(this);
    Processo->kill();
    Processo->waitForFinished(-1);
    avisaFim(false);
  }
}

QString TFormSaidaFerramenta::avisaFim(bool sucesso) {
  if (!AoTerminar) return {};
  auto aviso = std::move(AoTerminar);
  AoTerminar = nullptr;
  return aviso(sucesso);
}

void TFormSaidaFerramenta::Executa(const QString& titulo, const QString& programa, const QStringList& argumentos,
                                   const QProcessEnvironment& ambiente) {
  SetText(titulo);
  Label1->SetText(QStringLiteral("Em execução..."));
  Memo1->Lines()->Add(programa + QLatin1Char(' ') + argumentos.join(QLatin1Char(' ')));
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(ambiente);
  Processo->setProcessEnvironment(env);
  Processo->start(programa, argumentos);
}

void TFormSaidaFerramenta::leSaida() {
  const QString texto = QString::fromLocal8Bit(Processo->readAllStandardOutput());
  for (const QString& linha : texto.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
    Memo1->Lines()->Add(linha.trimmed());
}

void TFormSaidaFerramenta::terminou(int codigo, bool normal) {
  leSaida();
  terminou_ = true;
  sucesso_ = normal && codigo == 0;
  const QString falhaNoFim = avisaFim(sucesso_);
  if (sucesso_ && !falhaNoFim.isEmpty()) {
    sucesso_ = false;
    Label1->Font()->SetColor(clRed);
    Label1->SetText(QStringLiteral("FALHOU! ") + falhaNoFim);
  } else if (sucesso_) {
    Label1->Font()->SetColor(clGreen);
    Label1->SetText(QStringLiteral("Concluído com sucesso."));
  } else {
    Label1->Font()->SetColor(clRed);
    Label1->SetText(normal ? QStringLiteral("FALHOU! A ferramenta terminou com o código %1; veja as mensagens abaixo.")
                                 .arg(codigo)
                           : QStringLiteral("FALHOU! A ferramenta foi interrompida."));
  }
}

void TFormSaidaFerramenta::falhouAoIniciar() {
  avisaFim(false);
  terminou_ = true;
  sucesso_ = false;
  Label1->Font()->SetColor(clRed);
  Label1->SetText(QStringLiteral("FALHOU! Não foi possível executar %1: %2")
                      .arg(Processo->program(), Processo->errorString()));
}

void TFormSaidaFerramenta::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }
