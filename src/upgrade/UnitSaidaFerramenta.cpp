/*
 * Runs an external tool inside a window and shows its output translated into Portuguese. Executa
 * starts the QProcess with the system environment plus the given variables. Output reaches
 * leSaida, which passes each whole line to MensagemFerramenta. The end reaches terminou or
 * falhouAoIniciar; both set terminou_ and sucesso_ and call AoTerminar through avisaFim, which
 * runs it at most once. MensagemFerramenta tries the full-message table first, then a verb with
 * word replacement, and otherwise shows the line marked as the tool's own.
 */
#include "upgrade/UnitSaidaFerramenta.h"

#include "shell/CriaComponentes.h"
#include "vcl/Graphics.h"
#include "vcl/StdCtrls.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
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
  Memo1 = CriaMemo(this, QStringLiteral("Memo1"), {.SomenteLeitura = true});
  auto* tudo = new QVBoxLayout(this);
  tudo->addWidget(Label1);
  tudo->addWidget(Memo1, 1);

  Processo = new QProcess(this);
  // Merging the channels puts the error lines in the memo in the order the tool wrote them, among
  // its progress lines.
  Processo->setProcessChannelMode(QProcess::MergedChannels);
  QObject::connect(Processo, &QProcess::readyReadStandardOutput, this, [this] { leSaida(); });
  QObject::connect(Processo, &QProcess::finished, this,
                   [this](int codigo, QProcess::ExitStatus s) { terminou(codigo, s == QProcess::NormalExit); });
  // Only FailedToStart is handled here. A tool that crashes still emits finished, with CrashExit,
  // which terminou reports.
  QObject::connect(Processo, &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
    if (e == QProcess::FailedToStart) falhouAoIniciar();
  });
}

TFormSaidaFerramenta::~TFormSaidaFerramenta() {
  // Disconnecting before kill keeps the finished signal from reaching terminou on a window being
  // destroyed. The wait ensures the process has ended before AoTerminar hears of the failure.
  if (Processo->state() != QProcess::NotRunning) {
    Processo->disconnect(this);
    Processo->kill();
    Processo->waitForFinished(-1);
    avisaFim(false);
  }
}

QString TFormSaidaFerramenta::avisaFim(bool sucesso) {
  if (!AoTerminar) return {};
  // The callback is moved out and the member is cleared before the call, because a moved-from
  // std::function is left unspecified. This is what makes a second avisaFim, for example from the
  // destructor, return empty.
  auto aviso = std::move(AoTerminar);
  AoTerminar = nullptr;
  return aviso(sucesso);
}

void TFormSaidaFerramenta::Executa(const QString& titulo, const QString& programa, const QStringList& argumentos,
                                   const QProcessEnvironment& ambiente) {
  SetText(titulo);
  Label1->SetText(QStringLiteral("Em execução..."));
  Memo1->Lines()->Add(QStringLiteral("Executando: ") + programa + QLatin1Char(' ') + argumentos.join(QLatin1Char(' ')));
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // The given variables overlay the system's own. For a name present in both, the value from
  // ambiente wins.
  env.insert(ambiente);
  Processo->setProcessEnvironment(env);
  // start returns at once. Success or failure arrives later through the signals connected in the
  // constructor.
  Processo->start(programa, argumentos);
}

namespace {

struct Traducao {
  const char* padrao;    // the tool's English text (a regular expression)
  const char* traducao;  // with \\1, \\2... for what the pattern captured
};

// The tool's messages the user meets, errors first.
const Traducao kMensagens[] = {
    {"You must be either SYSDBA or owner of the database",
     "É preciso ser o administrador do servidor (SYSDBA) ou o dono do banco de dados para esta operação"},
    {"Your user name and password are not defined.*", "Usuário ou senha do banco de dados inválidos"},
    {"no permission for (\\S+) access to (\\S+) (.*)", "Sem permissão de acesso (\\1) a \\3"},
    {"unavailable database", "Servidor do banco de dados indisponível"},
    {"cannot open backup file (.*)", "Não foi possível abrir o arquivo de backup \\1"},
    {"I/O error during \"(\\w+)\" operation for file \"(.*)\"", "Erro de leitura/gravação (\\1) no arquivo \\2"},
    {"Error while trying to (\\w+) file", "Erro ao acessar o arquivo"},
    {"No such file or directory", "Arquivo ou pasta inexistente"},
    {"Permission denied", "Permissão negada"},
    {"database (.*) already exists.*", "O banco de dados \\1 já existe"},
    {"Exiting before completion due to errors", "Interrompido antes do fim por causa dos erros acima"},
    {"(.*)Statement failed.*", "Comando recusado pelo servidor"},
    {"readied database (.*) for backup", "Banco de dados \\1 pronto para o backup"},
    {"creating file (.*)", "Criando o arquivo \\1"},
    {"opened file (.*)", "Arquivo \\1 aberto"},
    {"created database (.*), page_size (\\d+) bytes", "Banco de dados \\1 criado, páginas de \\2 bytes"},
    {"database (.*) has a page size of (\\d+) bytes\\.?", "O banco de dados \\1 tem páginas de \\2 bytes"},
    {"closing file, committing, and finishing\\.? ?(\\d*) ?(bytes written)?", "Fechando o arquivo e concluindo \\1"},
    {"finishing, closing, and going home", "Concluindo"},
    {"(\\d+) records? (written|restored)", "\\1 registros"},
};

// Progress: a verb and what it acts on.
const std::pair<const char*, const char*> kVerbos[] = {
    {"writing", "Gravando"}, {"restoring", "Restaurando"}, {"reading", "Lendo"}, {"creating", "Criando"},
    {"committing", "Confirmando"}, {"starting", "Iniciando"}, {"started", "Iniciada"}, {"activating", "Ativando"},
    {"fixing", "Corrigindo"}, {"updating", "Atualizando"}, {"adjusting", "Ajustando"}, {"setting", "Ajustando"},
    {"transportable", "Cópia portável"}, {"backup", "Backup"}};

const std::pair<const char*, const char*> kObjetos[] = {
    {"domains", "domínios"}, {"domain", "domínio"}, {"tables", "tabelas"}, {"table", "tabela"}, {"columns", "colunas"},
    {"column", "coluna"}, {"indexes", "índices"}, {"index", "índice"}, {"views", "visões"}, {"view", "visão"},
    {"procedures", "procedimentos"}, {"procedure", "procedimento"}, {"triggers", "gatilhos"}, {"trigger", "gatilho"},
    {"generators", "geradores"}, {"generator", "gerador"}, {"functions", "funções"}, {"function", "função"},
    {"exceptions", "exceções"}, {"exception", "exceção"}, {"privileges", "privilégios"}, {"privilege", "privilégio"},
    {"roles", "papéis"}, {"role", "papel"}, {"records", "registros"}, {"data for", "dados de"}, {"metadata", "estrutura"},
    {"transaction", "transação"}, {"constraints", "restrições"}, {"constraint", "restrição"}, {"value", "valor"},
    {"security classes", "classes de segurança"}, {"security class", "classe de segurança"},
    {"character sets", "conjuntos de caracteres"}, {"collations", "ordenações"}, {"collation", "ordenação"},
    {"packages", "pacotes"}, {"package", "pacote"}, {"filters", "filtros"}, {"shadow files", "arquivos de sombra"},
    {"external", "externo"}, {"types", "tipos"}, {"type", "tipo"}, {"names", "nomes"}, {"dependencies", "dependências"},
    {"mapping", "mapeamento"}, {"the", ""}, {"and", "e"}, {"of", "de"}, {"to", "para"}, {"for", "de"}, {"in", "em"},
    {"deferred", "adiado"}, {"flags", "indicadores"}, {"file", "arquivo"}, {"version", "versão"}, {"is", "é"},
    {"data", "dados"}, {"format", "formato"}, {"compressed", "compactado"}};

// Replaces \N from the highest index down, so \1 never eats the start of \10. Captures are trimmed
// and the result simplified. For example, the closing-file pattern with no number fills \1 with
// "", and "concluindo " becomes "concluindo".
QString Substitui(const QRegularExpressionMatch& m, const char* modelo) {
  QString r = QString::fromUtf8(modelo);
  for (int i = m.lastCapturedIndex(); i >= 1; --i) r.replace(QStringLiteral("\\") + QString::number(i), m.captured(i).trimmed());
  return r.simplified();
}

}  // namespace

// A line the tool wrote, as the user reads it: in Portuguese, with the names
// of files, tables and columns as they are. A line none of the tables knows
// is shown as the tool's own, marked as such.
QString MensagemFerramenta(const QString& linha) {
  // For example, "gbak: ERROR:Permission denied" loses its prefix, is flagged as an error with the
  // text "Permission denied", and returns "ERRO: Permissão negada".
  QString t = linha.trimmed();
  static const QRegularExpression prefixo(QStringLiteral("^gbak:\\s*"));
  t.remove(prefixo);
  const bool erro = t.startsWith(QStringLiteral("ERROR:"));
  if (erro) t = t.mid(6).trimmed();
  // A line with nothing after the prefix and the error mark gives an empty result, which leSaida
  // does not add.
  if (t.isEmpty()) return {};
  const QString inicio = erro ? QStringLiteral("ERRO: ") : QString();
  for (const Traducao& tr : kMensagens) {
    // Each pattern is anchored at both ends, so it must match the whole line. The first match in
    // table order wins.
    const QRegularExpression re(QStringLiteral("^") + QString::fromUtf8(tr.padrao) + QStringLiteral("$"));
    const auto m = re.match(t);
    if (m.hasMatch()) return inicio + Substitui(m, tr.traducao);
  }
  for (const auto& [verbo, traducao] : kVerbos) {
    // The verb must be followed by a space. For example, "writing data for table CLIENTES" has
    // "table" replaced, then "data for", giving "Gravando dados de tabela CLIENTES". The matching
    // is case-sensitive, so the upper-case name is left alone.
    if (!t.startsWith(QLatin1String(verbo) + QLatin1Char(' '))) continue;
    QString resto = t.mid(int(qstrlen(verbo)) + 1);
    // Object kinds are lower case; the names of the database's objects are not.
    for (const auto& [ingles, portugues] : kObjetos)
      resto.replace(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QLatin1String(ingles))), QString::fromUtf8(portugues));
    return inicio + QString::fromUtf8(traducao) + QLatin1Char(' ') + resto.simplified();
  }
  // An unknown line keeps its error mark, so a failure the tables do not know still shows as
  // "ERRO:".
  return inicio + QStringLiteral("Mensagem da ferramenta: ") + t;
}

// Whole lines only: the output arrives in pieces that may end inside a line,
// and a message cut in two would be translated as two.
void TFormSaidaFerramenta::leSaida(bool ateOFim) {
  QByteArray bytes;
  while (Processo->canReadLine()) bytes += Processo->readLine();
  // At the end, the remainder without a final newline is read as well, so the last message is not
  // lost.
  if (ateOFim) bytes += Processo->readAllStandardOutput();
  const QString texto = QString::fromLocal8Bit(bytes);
  // A carriage return left by CRLF line ends stays in the piece, and the trim in
  // MensagemFerramenta removes it.
  for (const QString& linha : texto.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    const QString mensagem = MensagemFerramenta(linha);
    if (!mensagem.isEmpty()) Memo1->Lines()->Add(mensagem);
  }
}

void TFormSaidaFerramenta::terminou(int codigo, bool normal) {
  // The remaining output is read before the result is shown, so the tool's last lines appear ahead
  // of the outcome.
  leSaida(true);
  terminou_ = true;
  // Success requires both a normal exit and exit code 0.
  sucesso_ = normal && codigo == 0;
  // The callback's text matters only when the tool succeeded. Text returned after a success turns
  // the outcome into a failure that shows that text.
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
    // A non-normal exit means a crash or a kill, and no exit code is shown then.
    Label1->SetText(normal ? QStringLiteral("FALHOU! A ferramenta terminou com o código %1; veja as mensagens abaixo.")
                                 .arg(codigo)
                           : QStringLiteral("FALHOU! A ferramenta foi interrompida."));
  }
}

void TFormSaidaFerramenta::falhouAoIniciar() {
  // No output is read here, because the process never ran.
  avisaFim(false);
  terminou_ = true;
  sucesso_ = false;
  Label1->Font()->SetColor(clRed);
  // QFileInfo::exists tells "not found" apart from "could not start", judging by the program path
  // as it was given to start.
  const QString motivo = QFileInfo::exists(Processo->program()) ? QStringLiteral("o programa não pôde ser iniciado")
                                                                 : QStringLiteral("o programa não foi encontrado");
  Label1->SetText(QStringLiteral("FALHOU! Não foi possível executar %1: %2.").arg(Processo->program(), motivo));
}

// caFree makes the window free itself on close. The destructor then kills a tool that is still
// running and reports the failure.
void TFormSaidaFerramenta::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }
