#pragma once
// Validation of an XML document against an XML Schema (libxml2). The
// schema is read once per file and kept for the life of the program; its
// includes and imports are found beside it, never over the network. The
// document is read without DTDs or entities.
#include <QByteArray>
#include <QString>
#include <vector>

struct TErroEsquema {
  int Linha = 0;
  // The element the complaint is about, as local names from the document
  // element down, each with its position among the siblings of that name
  // when it has such siblings ("NFe/infNFe/det[3]/prod/xProd"); empty for a
  // document that could not be read.
  QString Caminho;
  QString Elemento;  // its local name
  QString Mensagem;  // the validator's own text
};

// The complaints (none: valid). A schema that cannot be read raises
// Exception naming the file.
std::vector<TErroEsquema> ValidaEsquemaXml(const QByteArray& documento, const QString& esquema);
