#include "schema/ImportacaoTabelas.h"
#include "net/ServidorDownload.h"
#include "shared/UnitDataModule1Helpers.h"
#include "os/Paths.h"
#include "rtl/Win1252.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

QString CaminhoArquivoBaixado(const QString& nome) {
  return os::LocalPath(QStringLiteral("c:\\zorvek\\") + nome);
}

void BaixaParaArquivo(TIdHTTP* http, const QString& nome) {
  const QByteArray conteudo = http->Get(EnderecoDownload(nome));
  const QString caminho = CaminhoArquivoBaixado(nome);
  // The program's own folder is made when missing rather than failing every
  // download on a new station.
  os::EnsureParentDir(caminho);
  GravaBytesEmArquivo(conteudo, caminho);
}

QStringList LeLinhasArquivo(const QString& caminho) {
  QFile file(caminho);
  if (!file.open(QIODevice::ReadOnly))
    throw Exception(QStringLiteral("Não foi possível abrir o arquivo %1: %2")
                        .arg(QDir::toNativeSeparators(caminho), file.errorString()));
  const QString texto = win1252::decode(file.readAll());
  QStringList linhas;
  qsizetype inicio = 0;
  const qsizetype n = texto.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = texto.at(i);
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
      linhas << texto.mid(inicio, i - inicio);
      if (c == QLatin1Char('\r') && i + 1 < n && texto.at(i + 1) == QLatin1Char('\n')) ++i;
      inicio = i + 1;
    }
  }
  if (inicio < n) linhas << texto.mid(inicio);
  return linhas;
}

QStringList SeparaCamposCsv(const QString& linha, QChar separador) {
  QStringList campos;
  QString campo;
  bool entreAspas = false;
  const qsizetype n = linha.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = linha.at(i);
    if (entreAspas) {
      if (c == QLatin1Char('"')) {
        if (i + 1 < n && linha.at(i + 1) == QLatin1Char('"')) {
          campo += c;
          ++i;
        } else {
          entreAspas = false;
        }
      } else {
        campo += c;
      }
    } else if (c == QLatin1Char('"') && campo.trimmed().isEmpty()) {
      campo.clear();
      entreAspas = true;
    } else if (c == separador) {
      campos << campo;
      campo.clear();
    } else {
      campo += c;
    }
  }
  campos << campo;
  return campos;
}

namespace {

// The import's own transaction and its statement: read committed, waiting up
// to 15 s for rows another station holds, rolled back when freed unfinished.
void PreparaTrabalho(TIBDatabase* banco, TIBTransaction* transacao, TIBSQL* sql) {
  transacao->Name = QStringLiteral("IBTransactionTrab");
  transacao->SetDefaultDatabase(banco);
  transacao->Params()->Add(QStringLiteral("read_committed"));
  transacao->Params()->Add(QStringLiteral("rec_version"));
  transacao->Params()->Add(QStringLiteral("wait"));
  transacao->Params()->Add(QStringLiteral("lock_timeout=15"));
  transacao->DefaultAction = TTransactionAction::TARollback;
  sql->Name = QStringLiteral("IBSQLTrab");
  sql->SetDatabase(banco);
  sql->SetTransaction(transacao);
}

// After a failed import: undoes what it wrote. A rollback that fails as well
// is passed over, so the caller reports the error that stopped the import.
void DesfazTrabalho(TIBTransaction* transacao) {
  if (!transacao->InTransaction()) return;
  try {
    transacao->Rollback();
  } catch (const std::exception&) {
  }
}

// Downloads the table's file. A failure is handed to onErro and the import
// goes on with the copy an earlier download left.
void BaixaTabelaOuAvisa(TIdHTTP* http, const QString& nome, const std::function<void()>& processa,
                        const std::function<void(const Exception&)>& onErro) {
  try {
    BaixaParaArquivo(http, nome);
    processa();
  } catch (const Exception& e) {
    if (onErro) onErro(e);
  }
}

}  // namespace

// ---------------------------------------------------------------------------

QString MontaRegistrosNcm(const QStringList& linhas) {
  QString registros;
  for (int i = 1; i < linhas.size(); ++i) {
    const QString& linha = linhas.at(i);
    if (!linha.contains(QLatin1Char(';'))) continue;
    const QStringList campos = SeparaCamposCsv(linha, QLatin1Char(';'));
    const QString codigo = campos.value(0).trimmed();
    const QString tipo = campos.value(2).trimmed();
    const QString descricao = campos.value(3).trimmed();
    if (tipo == QLatin1String("0") && codigo.size() == 8 && !descricao.isEmpty())
      registros += codigo + AlinhaEsquerda(descricao, 100);
  }
  return registros;
}

TImportacaoNcm::TImportacaoNcm(TIBDatabase* banco, TComponent* owner)
    : TComponent(owner),
      IBTransactionTrab(new TIBTransaction(this)),
      IBSQLTrab(new TIBSQL(this)),
      IdHTTP1(new TIdHTTP(this)) {
  PreparaTrabalho(banco, IBTransactionTrab, IBSQLTrab);
  IdHTTP1->Name = QStringLiteral("IdHTTP1");
}

void TImportacaoNcm::processa() {
  if (OnProcessaMensagens) OnProcessaMensagens();
}

void TImportacaoNcm::Executa() {
  RegistrosNcm.clear();
  IBTransactionTrab->StartTransaction();
  try {
    BaixaTabelaNcm();
    MontaRegistrosNcm();
    ExecutaImportaNcm();
    if (ArrumaNcm) ExecutaArrumaNcm();
    IBTransactionTrab->Commit();
  } catch (...) {
    DesfazTrabalho(IBTransactionTrab);
    throw;
  }
}

void TImportacaoNcm::BaixaTabelaNcm() {
  BaixaTabelaOuAvisa(IdHTTP1, ArquivoTabelaNcm, [this] { processa(); }, OnErroDownload);
}

void TImportacaoNcm::MontaRegistrosNcm() {
  RegistrosNcm = ::MontaRegistrosNcm(LeLinhasArquivo(CaminhoArquivoBaixado(ArquivoTabelaNcm)));
  processa();
}

void TImportacaoNcm::ExecutaImportaNcm() {
  IBSQLTrab->Close();
  IBSQLTrab->SQL()->Clear();
  IBSQLTrab->SQL()->Add(QStringLiteral("execute procedure importa_ncm(:pStringao);"));
  IBSQLTrab->ParamByName(QStringLiteral("pStringao"))->SetAsString(RegistrosNcm);
  IBSQLTrab->ExecQuery();
  IBSQLTrab->Close();
}

void TImportacaoNcm::ExecutaArrumaNcm() {
  IBSQLTrab->Close();
  IBSQLTrab->SQL()->Clear();
  IBSQLTrab->SQL()->Add(QStringLiteral("execute procedure ARRUMA_NCM;"));
  IBSQLTrab->ExecQuery();
  IBSQLTrab->Close();
}

// ---------------------------------------------------------------------------

int InteiroInicial(const QString& texto) {
  qsizetype i = 0;
  const qsizetype n = texto.size();
  while (i < n && texto.at(i).isSpace()) ++i;
  bool negativo = false;
  if (i < n && (texto.at(i) == QLatin1Char('+') || texto.at(i) == QLatin1Char('-'))) {
    negativo = texto.at(i) == QLatin1Char('-');
    ++i;
  }
  qint64 valor = 0;
  while (i < n && texto.at(i) >= QLatin1Char('0') && texto.at(i) <= QLatin1Char('9')) {
    valor = valor * 10 + (texto.at(i).unicode() - '0');
    if (valor > 2147483647) valor = 2147483647;
    ++i;
  }
  return static_cast<int>(negativo ? -valor : valor);
}

std::vector<MunicipioIbge> LeMunicipiosIbge(const QStringList& linhas) {
  std::vector<MunicipioIbge> municipios;
  if (linhas.isEmpty()) return municipios;
  QStringList cabecalho;
  for (const QString& coluna : SeparaCamposCsv(linhas.first(), QLatin1Char(',')))
    cabecalho << coluna.trimmed().toUpper();
  const int colCodigo = cabecalho.indexOf(QStringLiteral("CODIGO"));
  const int colNome = cabecalho.indexOf(QStringLiteral("NOME"));
  for (const QString& coluna : cabecalho) {
    if (colCodigo < 0 || colNome < 0 || (coluna != QLatin1String("CODIGO") && coluna != QLatin1String("NOME")))
      throw Exception(QStringLiteral("O cabeçalho do arquivo de municípios (%1) não confere com os campos CODIGO,NOME.")
                          .arg(linhas.first()));
  }
  for (int i = 1; i < linhas.size(); ++i) {
    if (linhas.at(i).isEmpty()) continue;
    const QStringList campos = SeparaCamposCsv(linhas.at(i), QLatin1Char(','));
    municipios.push_back({campos.value(colCodigo).left(80), campos.value(colNome).left(80)});
  }
  return municipios;
}

TImportacaoIbge::TImportacaoIbge(TIBDatabase* banco, TComponent* owner)
    : TComponent(owner),
      IBTransactionTrab(new TIBTransaction(this)),
      IBSQLTrab(new TIBSQL(this)),
      IBQueryTrab1(new TIBQuery(this)),
      IdHTTP1(new TIdHTTP(this)) {
  PreparaTrabalho(banco, IBTransactionTrab, IBSQLTrab);
  IBQueryTrab1->Name = QStringLiteral("IBQueryTrab1");
  IBQueryTrab1->SetDatabase(banco);
  IBQueryTrab1->SetTransaction(IBTransactionTrab);
  IdHTTP1->Name = QStringLiteral("IdHTTP1");
}

void TImportacaoIbge::processa() {
  if (OnProcessaMensagens) OnProcessaMensagens();
}

void TImportacaoIbge::BaixaTabela() {
  BaixaTabelaOuAvisa(IdHTTP1, ArquivoTabelaMunicipios, [this] { processa(); }, OnErroDownload);
}

void TImportacaoIbge::Executa() {
  auto etapa = [this](const QString& texto) {
    if (OnEtapa) OnEtapa(texto);
    processa();
  };
  Importados = 0;
  etapa(QStringLiteral("Fazendo download da tabela de municípios do IBGE. Por favor Aguarde..."));
  BaixaTabela();

  // Read the whole file first: a missing file or a wrong heading changes
  // nothing in the table.
  const std::vector<MunicipioIbge> municipios =
      LeMunicipiosIbge(LeLinhasArquivo(CaminhoArquivoBaixado(ArquivoTabelaMunicipios)));

  IBTransactionTrab->StartTransaction();
  try {
    etapa(QStringLiteral("Limpando a tabela de municípios..."));
    IBSQLTrab->Close();
    IBSQLTrab->SQL()->Clear();
    IBSQLTrab->SQL()->Add(QStringLiteral("delete from municipios"));
    IBSQLTrab->ExecQuery();
    IBSQLTrab->Close();

    etapa(QStringLiteral("Importando registros..."));
    IBSQLTrab->SQL()->Clear();
    IBSQLTrab->SQL()->Add(QStringLiteral("insert into municipios (codigo, nome) values (:codigo, :nome)"));
    int lote = 0;
    for (const MunicipioIbge& m : municipios) {
      if (InteiroInicial(m.Codigo) <= 0) continue;
      processa();
      IBSQLTrab->ParamByName(QStringLiteral("codigo"))->SetAsString(m.Codigo.trimmed());
      IBSQLTrab->ParamByName(QStringLiteral("nome"))->SetAsString(m.Nome.trimmed());
      IBSQLTrab->ExecQuery();
      ++Importados;
      if (++lote == 100) {
        if (OnContagem) OnContagem(Importados);
        processa();
        lote = 0;
      }
    }
    IBSQLTrab->Close();
    if (OnContagem) OnContagem(Importados);
    processa();

    // Each municipality's state: the first two digits of its code are the
    // state's IBGE code.
    IBQueryTrab1->Close();
    IBQueryTrab1->SQL()->Clear();
    IBQueryTrab1->SQL()->Add(QStringLiteral("select * from ufs"));
    IBQueryTrab1->Open();
    while (!IBQueryTrab1->Eof()) {
      IBSQLTrab->SQL()->Clear();
      IBSQLTrab->SQL()->Add(QStringLiteral("update municipios set uf = ") +
                            TextoSql(IBQueryTrab1->FieldByName(QStringLiteral("SIGLA"))->AsString()) +
                            QStringLiteral(" where codigo starting with ") +
                            TextoSql(IBQueryTrab1->FieldByName(QStringLiteral("CODIGO_IBGE"))->AsString()));
      IBSQLTrab->ExecQuery();
      IBSQLTrab->Close();
      IBQueryTrab1->Next();
    }
    IBQueryTrab1->Close();
    IBTransactionTrab->Commit();
  } catch (...) {
    DesfazTrabalho(IBTransactionTrab);
    throw;
  }
}
