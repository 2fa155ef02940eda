#pragma once
// An export file against its expected bytes (tests/exports/esperado/...).
// A file that differs is left in the test output folder under the expected
// file's name, ready to compare or to take its place.
#include "TestDatabase.h"
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

inline ::testing::AssertionResult ArquivoIgualEsperado(const QString& arquivo, const QString& esperado) {
  QFile a(arquivo), e(TestDatabase::SourceDir() + QLatin1Char('/') + esperado);
  if (!a.open(QIODevice::ReadOnly)) return ::testing::AssertionFailure() << "no file at " << arquivo.toStdString();
  const QByteArray obtido = a.readAll();
  const bool temEsperado = e.open(QIODevice::ReadOnly);
  const QByteArray previsto = temEsperado ? e.readAll() : QByteArray();
  if (temEsperado && obtido == previsto) return ::testing::AssertionSuccess();
  const QString saida = TestDatabase::OutputDir() + QLatin1Char('/') + QFileInfo(esperado).fileName();
  QFile s(saida);
  if (s.open(QIODevice::WriteOnly)) s.write(obtido);
  if (!temEsperado) return ::testing::AssertionFailure() << "missing " << esperado.toStdString() << " (written: " << saida.toStdString() << ")";
  qsizetype i = 0;
  while (i < obtido.size() && i < previsto.size() && obtido[i] == previsto[i]) ++i;
  const qsizetype linha = obtido.left(i).count('\n') + 1;
  return ::testing::AssertionFailure() << esperado.toStdString() << " differs at byte " << i << " (line " << linha
                                       << "); written: " << saida.toStdString();
}
