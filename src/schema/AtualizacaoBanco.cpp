/*
 * Brings a database up to the program's version by running upgrade steps. ExecutaAtualizacaoBanco
 * reads the stored version from paremp and refuses databases below the minimum. It then runs, in
 * list order, each step whose version is above the stored one, and the first failing step ends the
 * run with Falha set. executaPasso runs a step's actions and writes the new version in one
 * transaction, committing only when all succeed. Actions run SQL, create or replace procedures,
 * triggers and views from carried texts whose verb is rewritten after the named object is checked,
 * download files, and load the NCM and municipality tables.
 */
#include "schema/AtualizacaoBanco.h"
#include "net/ServidorDownload.h"
#include "shared/UnitBibHelpers.h"
#include "schema/ImportacaoTabelas.h"
#include "shared/Transacao.h"
#include <QRegularExpression>
#include <cstdio>

namespace {
// The opening of a carried text: comments, then the verb, the kind and the
// name of the object.
const QRegularExpression& aberturaTexto() {
  // Group 1 takes any leading blanks and comments, group 2 the verb, group 3 the kind and group 4
  // a name in double quotes or a plain name. The match is anchored at the text's start, ignores
  // case, and lets block comments span lines.
  static const QRegularExpression re(
      QStringLiteral("^((?:\\s+|/\\*.*?\\*/|--[^\\n]*(?:\\n|$))*)"
                     "(create\\s+or\\s+alter|recreate|create|alter)\\s+"
                     "(procedure|trigger|view)\\s+(\"[^\"]+\"|[A-Za-z0-9_$]+)"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  return re;
}

struct Abertura {
  QRegularExpressionMatch m;
  QString tipo;  // PROCEDURE, TRIGGER, VIEW
};

// Raises Exception when the text does not open with one of the verbs and kinds, or when it names
// another object.
Abertura analisaTexto(const QString& texto, const QString& objeto) {
  Abertura a{aberturaTexto().match(texto), {}};
  if (!a.m.hasMatch())
    throw Exception(QStringLiteral("O texto SQL de %1 não começa pela criação de um procedimento, gatilho ou visão.")
                        .arg(objeto));
  QString nome = a.m.captured(4);
  // A quoted name keeps its case and an unquoted one is uppercased, and both are compared with
  // objeto uppercased. A quoted name therefore matches only when written in uppercase, while
  // "create view vw_x" passes for objeto VW_X.
  if (nome.startsWith(QLatin1Char('"'))) nome = nome.mid(1, nome.size() - 2);
  else nome = nome.toUpper();
  if (nome != objeto.toUpper())
    throw Exception(QStringLiteral("O texto SQL de %1 define outro objeto (%2).").arg(objeto, nome));
  a.tipo = a.m.captured(3).toUpper();
  return a;
}

QString trocaVerbo(const QString& texto, const QRegularExpressionMatch& m, const QString& verbo) {
  // Only the verb's span changes, and leading comments and everything after the verb are kept; for
  // example, "recreate view V as ..." becomes "create view V as ...".
  return texto.left(m.capturedStart(2)) + verbo + texto.mid(m.capturedEnd(2));
}
}  // namespace

QString TAtualizacaoBanco::TextoParaCriar(const QString& texto, const QString& objeto) {
  const Abertura a = analisaTexto(texto, objeto);
  return trocaVerbo(texto, a.m, QStringLiteral("create"));
}

QString TAtualizacaoBanco::TextoParaSubstituir(const QString& texto, const QString& objeto) {
  const Abertura a = analisaTexto(texto, objeto);
  // Views are refused here, so a view step has to drop the view and create it again.
  if (a.tipo == QLatin1String("VIEW"))
    throw Exception(QStringLiteral("A visão %1 não pode ser substituída por um passo; ela é apagada e criada de novo.")
                        .arg(objeto));
  return trocaVerbo(texto, a.m, QStringLiteral("create or alter"));
}

// Each line contributes its first eight characters, trimmed and aligned by AlinhaEsquerda at width
// 8, with no separator. A batch closes every 4000 lines: 9000 lines give batches of 4000, 4000 and
// 1000, and no lines give no batches.
QStringList MontaLotesNcm(const QStringList& linhas) {
  QStringList lotes;
  QString lote;
  int contagem = 0;
  for (const QString& linha : linhas) {
    lote += AlinhaEsquerda(linha.left(8).trimmed(), 8);
    if (++contagem == 4000) {
      lotes << lote;
      lote.clear();
      contagem = 0;
    }
  }
  if (!lote.isEmpty()) lotes << lote;
  return lotes;
}

TAtualizacaoBanco::TAtualizacaoBanco(TIBDatabase* banco, TComponent* owner)
    : TComponent(owner),
      Banco(banco),
      IBTransactionTrab(new TIBTransaction(this)),
      IBSQLTrab(new TIBSQL(this)),
      IBQueryTrab(new TIBQuery(this)),
      IdHTTP1(new TIdHTTP(this)),
      Passos(PassosAtualizacao()) {
  IBTransactionTrab->Name = QStringLiteral("IBTransactionTrab");
  IBTransactionTrab->SetDefaultDatabase(banco);
  configuraTransacao();
  // An uncommitted transaction rolls back by default, and it starts on its own when a statement
  // needs it.
  IBTransactionTrab->DefaultAction = TTransactionAction::TARollback;
  IBTransactionTrab->AutoStart = true;
  IBSQLTrab->Name = QStringLiteral("IBSQLTrab");
  IBSQLTrab->SetDatabase(banco);
  IBSQLTrab->SetTransaction(IBTransactionTrab);
  // Procedure bodies carry ":VARIABLE" references that must reach the server
  // as written.
  IBSQLTrab->ParamCheck = false;
  IBQueryTrab->Name = QStringLiteral("IBQueryTrab");
  IBQueryTrab->SetDatabase(banco);
  // The query shares the working transaction, so the version read and the steps' statements run
  // with the same options.
  IBQueryTrab->SetTransaction(IBTransactionTrab);
  IdHTTP1->Name = QStringLiteral("IdHTTP1");
}

void TAtualizacaoBanco::configuraTransacao() {
  DefineOpcoes(IBTransactionTrab, kLeituraConfirmada, LockTimeout);
}

void TAtualizacaoBanco::processa() {
  if (OnProcessaMensagens) OnProcessaMensagens();
}

// Falha keeps the text for callers; OnErro gets the original exception, or one built from the
// message when there is none.
void TAtualizacaoBanco::falhou(const QString& mensagem, const Exception* e) {
  Falha = mensagem;
  if (e && OnErro) OnErro(*e);
  if (!e && OnErro) OnErro(Exception(mensagem));
}

void TAtualizacaoBanco::ExecutaAtualizacaoBanco() {
  // The result fields are reset so that a repeated run reports only its own outcome.
  BdAtualizado = false;
  Falha.clear();
  try {
    IBQueryTrab->Close();
    IBQueryTrab->SQL()->Clear();
    IBQueryTrab->SQL()->Add(QStringLiteral("select versao_bd from paremp"));
    IBQueryTrab->Open();
    // A paremp without rows gives an empty version.
    VersaoBd = IBQueryTrab->Eof() ? QString()
                                  : IBQueryTrab->FieldByName(QStringLiteral("versao_bd"))->AsString().trimmed();
    IBQueryTrab->Close();
    // The read is committed so that each step opens its own transaction.
    if (IBTransactionTrab->InTransaction()) IBTransactionTrab->Commit();
  } catch (const Exception& e) {
    // A failing rollback is ignored so that the first error is the one reported.
    if (IBTransactionTrab->InTransaction()) {
      try {
        IBTransactionTrab->Rollback();
      } catch (const Exception&) {
      }
    }
    falhou(e.Message, &e);
    return;
  }

  // Versions are compared as strings, both here and in the step loop, so their text order decides.
  if (VersaoBd < VersaoBdMinima) {
    Falha = MensagemVersaoAntiga;
    if (OnMensagem) OnMensagem(MensagemVersaoAntiga, 16);
    return;
  }

  for (const PassoAtualizacao& passo : Passos) {
    // VersaoBd rises after each successful step, so a later entry not above an earlier one is
    // skipped.
    if (!(VersaoBd < passo.Versao)) continue;
    if (!executaPasso(passo)) return;
  }

  try {
    // The final reconnect follows all steps, and only when it succeeds is BdAtualizado set.
    Banco->Reconnect();
  } catch (const Exception& e) {
    falhou(e.Message, &e);
    return;
  }
  BdAtualizado = true;
}

bool TAtualizacaoBanco::executaPasso(const PassoAtualizacao& passo) {
  // Each AvisoSaidaK7 action gives one message, before OnPasso and before anything runs.
  for (const AcaoAtualizacao& acao : passo.Acoes)
    if (acao.Tipo == TipoAcaoAtualizacao::AvisoSaidaK7 && OnMensagem) OnMensagem(MensagemSairDoK7, 16);
  if (OnPasso) OnPasso(passo.Versao);
  if (OnAguarde) OnAguarde(true);
  try {
    // The database is reconnected and the transaction options are applied again before the step's
    // transaction opens.
    Banco->Reconnect();
    configuraTransacao();
    TTransacao t(IBTransactionTrab);
    for (const AcaoAtualizacao& acao : passo.Acoes) executaAcao(acao);
    // The version is written in the same transaction as the actions, and the commit is reached
    // only when all of them succeeded.
    executaSql(TSql{QStringLiteral("update paremp set versao_bd = :VERSAO")}.Param("VERSAO", passo.Versao));
    t.Commit();
  } catch (const std::exception& ex) {
    if (OnAguarde) OnAguarde(false);
    // An Exception is passed on as itself to OnErro; any other standard exception is reported by
    // its what() text.
    if (const auto* e = dynamic_cast<const Exception*>(&ex)) {
      falhou(e->Message, e);
    } else {
      falhou(QString::fromUtf8(ex.what()), nullptr);
    }
    return false;
  }
  // The stored version in memory moves only after the commit, which the step loop relies on.
  VersaoBd = passo.Versao;
  if (OnAguarde) OnAguarde(false);
  processa();
  return true;
}

void TAtualizacaoBanco::executaSql(const QString& sql) {
  // Runs with ParamCheck off, as set in the constructor, so ":" names in the text reach the server
  // unchanged.
  IBSQLTrab->Close();
  IBSQLTrab->SQL()->Clear();
  IBSQLTrab->SQL()->Add(sql);
  IBSQLTrab->ExecQuery();
  IBSQLTrab->Close();
}

void TAtualizacaoBanco::executaSql(const TSql& sql) {
  // The definitions' texts keep their ":" (procedure bodies); a statement
  // with values reads its parameters.
  IBSQLTrab->ParamCheck = true;
  // Volta sets ParamCheck back to false when the function leaves, by return or by exception, so
  // later raw texts are not parsed for parameters.
  struct Volta {
    TIBSQL* s;
    ~Volta() { s->ParamCheck = false; }
  } volta{IBSQLTrab};
  IBSQLTrab->Close();
  IBSQLTrab->SQL()->Clear();
  IBSQLTrab->SQL()->Add(sql.Texto());
  sql.Liga(IBSQLTrab->Params());
  IBSQLTrab->ExecQuery();
  IBSQLTrab->Close();
}

// Any kind other than PROCEDURE or TRIGGER is looked up in rdb$relations, where views are listed.
// The lookup runs in the step's transaction, so an object created earlier in the same step is
// found.
bool TAtualizacaoBanco::existeObjeto(const QString& tipo, const QString& nome) {
  QString sql;
  if (tipo == QLatin1String("PROCEDURE"))
    sql = QStringLiteral("select count(*) from rdb$procedures where rdb$procedure_name = :NOME");
  else if (tipo == QLatin1String("TRIGGER"))
    sql = QStringLiteral("select count(*) from rdb$triggers where rdb$trigger_name = :NOME");
  else
    sql = QStringLiteral("select count(*) from rdb$relations where rdb$relation_name = :NOME");
  TConsulta q(IBSQLTrab->Database(), sql, IBTransactionTrab);
  q.Param("NOME", nome).Abre();
  return q.Inteiro(0) > 0;
}

void TAtualizacaoBanco::executaAcao(const AcaoAtualizacao& acao) {
  switch (acao.Tipo) {
    case TipoAcaoAtualizacao::Sql:
      executaSql(acao.Texto);
      break;
    case TipoAcaoAtualizacao::CriaObjeto: {
      const QString objeto = ObjetoDoTextoCarregado(acao.Texto);
      executaSql(TextoParaCriar(TextoCarregado(acao.Texto), objeto));
      break;
    }
    case TipoAcaoAtualizacao::SubstituiObjeto: {
      const QString objeto = ObjetoDoTextoCarregado(acao.Texto);
      const QString texto = TextoCarregado(acao.Texto);
      const QString tipo = analisaTexto(texto, objeto).tipo;
      // A missing object fails the step with an EIBError carrying code -607 and a metadata
      // message, before any text is sent.
      if (!existeObjeto(tipo, objeto)) {
        const QString nomeTipo = tipo == QLatin1String("PROCEDURE") ? QStringLiteral("Procedure")
                                                                     : QStringLiteral("Trigger");
        throw EIBError(QStringLiteral("unsuccessful metadata update\nALTER %1 %2 failed\n%3 %2 not found")
                           .arg(tipo, objeto, nomeTipo),
                       -607);
      }
      executaSql(TextoParaSubstituir(texto, objeto));
      break;
    }
    case TipoAcaoAtualizacao::AvisoSaidaK7:
      break;  // shown before the step's reconnect
    case TipoAcaoAtualizacao::BaixaArquivo:
      BaixaArquivo(acao.Texto);
      break;
    case TipoAcaoAtualizacao::ImportaArquivoNcm:
      ImportaArquivoNcm(acao.Texto);
      break;
    case TipoAcaoAtualizacao::ImportaTabelaNcm: {
      // The clean-up procedure comes with a later step; until it exists the
      // import loads the table and that step removes the duplicates.
      const bool arruma = existeObjeto(QStringLiteral("PROCEDURE"), QStringLiteral("ARRUMA_NCM"));
      // A set OnImportaTabelaNcm handler replaces the built-in import and receives whether
      // ARRUMA_NCM exists.
      if (OnImportaTabelaNcm) {
        OnImportaTabelaNcm(arruma);
      } else {
        TImportacaoNcm importacao(Banco);
        importacao.ArrumaNcm = arruma;
        importacao.OnProcessaMensagens = OnProcessaMensagens;
        importacao.OnErroDownload = [this](const Exception& e) {
          if (OnErro) OnErro(e);
        };
        try {
          importacao.Executa();
        } catch (const EArquivoReferencia&) {
          throw;  // a refused file fails the step
        } catch (const Exception& e) {
          // As the form does: the failure is shown and the upgrade goes on.
          if (OnErro) OnErro(e);
        }
      }
      break;
    }
    case TipoAcaoAtualizacao::ImportaMunicipios:
      // The municipality import's exceptions are not caught here, so they fail the step.
      if (OnImportaMunicipios) {
        OnImportaMunicipios();
      } else {
        TImportacaoIbge importacao(Banco);
        importacao.OnProcessaMensagens = OnProcessaMensagens;
        importacao.OnErroDownload = [this](const Exception& e) {
          if (OnErro) OnErro(e);
        };
        importacao.Executa();
      }
      break;
  }
}

void TAtualizacaoBanco::BaixaArquivo(const QString& arquivo) {
  // Download failures are reported through OnErro and do not fail the step.
  try {
    BaixaParaArquivo(IdHTTP1, arquivo);
    processa();
  } catch (const Exception& e) {
    if (OnErro) OnErro(e);
  }
}

void TAtualizacaoBanco::ImportaArquivoNcm(const QString& arquivo) {
  // A bad file stops the step before the table is touched.
  const QStringList linhas = LeLinhasArquivo(CaminhoArquivoBaixado(arquivo));
  // The file is checked against the table's current row count before any row is deleted.
  ConfereListaNcm(arquivo, linhas, ContaLinhas(Banco, IBTransactionTrab, QStringLiteral("TABNCMG")));
  executaSql(QStringLiteral("delete from tabncmg"));
  const QStringList lotes = MontaLotesNcm(linhas);
  // Batches are sent in file order.
  for (const QString& lote : lotes) AlteraParteTabNcmg(lote);
  processa();
}

void TAtualizacaoBanco::AlteraParteTabNcmg(const QString& lote) {
  try {
    executaSql(TSql{QStringLiteral("execute procedure ALTERA_PARTE_TABNCMG (:LOTE)")}.Param("LOTE", lote));
  } catch (const Exception&) {
    // A refused batch is dropped and the import goes on with the next.
    try {
      IBSQLTrab->Close();
    } catch (const Exception&) {
    }
  }
}

bool AtualizaBancoAteVersao(TIBDatabase* banco, QString& erro) {
  TAtualizacaoBanco atualizacao(banco);
  QStringList avisos;
  // Every error reported during the run is also printed to stderr as it happens.
  atualizacao.OnErro = [&avisos](const Exception& e) {
    avisos << e.Message;
    std::fprintf(stderr, "atualização do banco: %s\n", e.Message.toUtf8().constData());
  };
  atualizacao.ExecutaAtualizacaoBanco();
  // Success needs both a finished run and a stored version equal to the one this program requires;
  // a run that ends on any other version is a failure.
  if (atualizacao.BdAtualizado && atualizacao.VersaoBd == VersaoBdRequerida) {
    erro.clear();
    return true;
  }
  // The run's own failure text comes first; otherwise the message describes a newer database or a
  // version left short.
  if (!atualizacao.Falha.isEmpty())
    erro = atualizacao.Falha;
  else if (atualizacao.VersaoBd > VersaoBdRequerida)
    erro = QStringLiteral("O banco de dados (versão %1) é mais novo que o programa (versão %2).")
               .arg(atualizacao.VersaoBd, VersaoBdRequerida);
  else
    erro = QStringLiteral("O banco de dados ficou na versão %1.").arg(atualizacao.VersaoBd);
  return false;
}

bool AtualizaBancoAteVersao(TIBDatabase* banco, QString& erro, const QString& enderecoDownload) {
  // The download address holds for this run only, and it is cleared both on return and when an
  // exception passes through.
  DefineEnderecoServidorDownload(enderecoDownload);
  bool ok = false;
  try {
    ok = AtualizaBancoAteVersao(banco, erro);
  } catch (...) {
    DefineEnderecoServidorDownload(QString());
    throw;
  }
  DefineEnderecoServidorDownload(QString());
  return ok;
}
