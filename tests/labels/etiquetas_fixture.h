#pragma once
// The label engine on its own: settings given by the test, parameters loaded
// into the shared helpers, the printer port a file in a scratch folder.
#include "QStringPrinter.h"
#include "TestDatabase.h"
#include "labels/MotorEtiquetas.h"
#include "os/PrinterPort.h"
#include "os/Shell.h"
#include "shared/SessaoHelpers.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class TesteEtiquetas : public ::testing::Test {
public:
  void SetUp() override {
    os::SetPortDir(pasta.path());
    cfg.Ptaimpcb = pasta.filePath(QStringLiteral("etiquetas.prn"));
    cfg.NometiEtiqueta = QStringLiteral("LOJA CENTRO");
    LigaSessaoEtiquetas([this] { return cfg; });
    CarregaParametros(QList<QPair<QString, QString>>{});
    Zera();
  }
  void TearDown() override {
    Zera();
    LigaSessaoEtiquetas({});
    CarregaParametros(QList<QPair<QString, QString>>{});
    os::SetRunner(nullptr);
    os::SetPortDir(QString());
  }
  static void Zera() {
    if (EstadoEtiquetas().PortaEtiquetas > 0) {
      try {
        FechaPortaEtiquetas();
      } catch (const Exception&) {
      }
    }
    EstadoEtiquetas().PortaEtiquetas = 0;
    LimpaBufferEtiquetas();
  }
  void Parametros(const QList<QPair<QString, QString>>& p) { CarregaParametros(p); }
  // What the port (a file) received.
  QByteArray Porta() const {
    QFile f(cfg.Ptaimpcb);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  static QStringList Linhas(const QByteArray& job) {
    QString t = QString::fromLatin1(job);
    EXPECT_TRUE(t.isEmpty() || t.endsWith(QStringLiteral("\r\n")));
    t.chop(2);
    return t.isEmpty() ? QStringList() : t.split(QStringLiteral("\r\n"));
  }
  static QByteArray LeArquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  QTemporaryDir pasta;
  TConfiguracaoEtiquetas cfg;
};

// A goods item with every field used by some layout: a description that
// runs into the second line and carries an accent, a 13-digit barcode.
inline TDadosEtiqueta MercadoriaExemplo() {
  TDadosEtiqueta d;
  d.Descricao = QStringLiteral("CAMISETA ALGODÃO GOLA V MANGA CURTA");
  d.Marca = QStringLiteral("MARCA EXEMPLO");
  d.Complemento = QStringLiteral("AZUL MARINHO");
  d.Referencia = QStringLiteral("REF12345");
  d.Tamanho = QStringLiteral("GG");
  d.CodigoBarras = QStringLiteral("7891234567895");
  d.Valor = StrToCurr(QStringLiteral("89,9"));
  d.Filial = 3;
  d.Custo = StrToCurr(QStringLiteral("123,45"));
  return d;
}

inline bool Imprime(const TDadosEtiqueta& d, int modelo) {
  return ImprimeEtiquetaMercadoria(d.Descricao, d.Marca, d.Complemento, d.Referencia, d.Tamanho, d.CodigoBarras, d.Valor,
                                   d.Filial, modelo, d.Custo);
}
