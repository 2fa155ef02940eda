#pragma once
// The schema upgrade: brings the database from its stored version up to the
// one the program requires, one committed step at a time (PassosAtualizacao).
// A later run resumes after the last committed step. The upgrade form drives
// it with its messages and import forms; without a window (tests, the
// template builder) AtualizaBancoAteVersao runs it on its own.
#include "ibx/IBX.h"
#include "net/IdHTTP.h"
#include "rtl/Classes.h"
#include "schema/PassosAtualizacao.h"
#include "shared/Consulta.h"
#include <QStringList>
#include <functional>
#include <vector>

inline const QString MensagemVersaoAntiga =
    QStringLiteral("Versão antiga demais! Impossível atualizar automaticamente!");
inline const QString MensagemSairDoK7 =
    QStringLiteral("Atenção! É necessário sair do K7 em todos os computadores para atualizar esta versão.");

class TAtualizacaoBanco : public TComponent {
public:
  explicit TAtualizacaoBanco(TIBDatabase* banco, TComponent* owner = nullptr);
  QString ClassName() const override { return QStringLiteral("TAtualizacaoBanco"); }

  TIBDatabase* Banco;
  // The work transaction of every step (read committed, record versions,
  // waiting at most LockTimeout seconds for a lock: a view in use by another
  // station fails the step instead of hanging it).
  TIBTransaction* IBTransactionTrab;
  TIBSQL* IBSQLTrab;    // runs every statement as it stands (no parameters)
  TIBQuery* IBQueryTrab;
  TIdHTTP* IdHTTP1;
  // Seconds a step waits for a lock held by another station.
  int LockTimeout = 15;

  // The database's version, as read and as each step records it.
  QString VersaoBd;
  // Set when the run went through the whole list.
  bool BdAtualizado = false;
  // The message of the failure that stopped the run (empty otherwise).
  QString Falha;
  // The list run; the program's own list unless a test gives another.
  std::vector<PassoAtualizacao> Passos;

  // What the caller shows or does. Unset hooks do nothing, except the two
  // imports, which then run without their forms.
  std::function<void(const QString& texto, int flags)> OnMensagem;
  std::function<void(const Exception& e)> OnErro;   // the standard error box
  std::function<void()> OnProcessaMensagens;
  std::function<void(bool ocupado)> OnAguarde;      // the SQL-wait cursor
  std::function<void(const QString& versao)> OnPasso;  // a step starts
  // Runs the NCM/IBPT import (its form catches its own failures; arrumaNcm
  // says whether the duplicate clean-up procedure exists yet).
  std::function<void(bool arrumaNcm)> OnImportaTabelaNcm;
  // Runs the IBGE municipality import (a failure fails the step).
  std::function<void()> OnImportaMunicipios;

  // The upgrade routine; its outcome is VersaoBd, BdAtualizado and Falha.
  void ExecutaAtualizacaoBanco();

  // The NCM code file of steps 1.7.039 to 1.7.041.
  void BaixaArquivo(const QString& arquivo);      // never raises
  void ImportaArquivoNcm(const QString& arquivo); // raises on failure
  void AlteraParteTabNcmg(const QString& lote);   // never raises

  // The statement a carried text becomes: "create" for a new object, "create
  // or alter" for a replaced one (whose existence the step checks first).
  static QString TextoParaCriar(const QString& texto, const QString& objeto);
  static QString TextoParaSubstituir(const QString& texto, const QString& objeto);

private:
  void configuraTransacao();
  bool executaPasso(const PassoAtualizacao& passo);
  void executaAcao(const AcaoAtualizacao& acao);
  void executaSql(const QString& sql);
  void executaSql(const TSql& sql);
  bool existeObjeto(const QString& tipo, const QString& nome);
  void falhou(const QString& mensagem, const Exception* e);
  void processa();
};

// The batches of the NCM code file: the first eight characters of each line,
// trimmed and made exactly eight wide, 4000 codes a batch.
QStringList MontaLotesNcm(const QStringList& linhas);

// Runs the whole upgrade on a connected database without a window (the
// imports run without their forms, messages go to the error text). True
// when the database reached the required version; otherwise `erro` says why.
bool AtualizaBancoAteVersao(TIBDatabase* banco, QString& erro);
// The same with the maker's file server at `enderecoDownload` for this run
// (a tool without settings: "file:///.../tests/support/download/").
bool AtualizaBancoAteVersao(TIBDatabase* banco, QString& erro, const QString& enderecoDownload);
