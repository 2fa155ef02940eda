#pragma once
// Address labels of customers, a batch at a time, over the label engine.
//
//   ImprimeEtiquetasEndereco(FormBib->Modimpcb, [&](const TImprimeEtiqueta& imprime) {
//     for (each customer) imprime({nome, ender, bairro, pontoref, cep, cidade, estado, ""});
//   });
//
// With label model 2 the port is held open for the whole batch. A printer
// that cannot be reached raises the engine's EPortaEtiquetas (naming the
// port) and the batch is dropped, never handed on half done.
#include <QString>
#include <functional>

struct TEtiquetaEndereco {
  QString Nome, Endereco, Bairro, PontoReferencia, Cep, Cidade, Estado;
  QString Extra;  // printed at the right of the bottom line (a birthday dd/mm); empty: nothing
};
using TImprimeEtiqueta = std::function<void(const TEtiquetaEndereco&)>;

// The mailing address of a customer as select columns of CLIENTES (alias
// given): ENDER, BAIRRO, CIDADE, ESTADO, CEP from the home address when
// LOC_CORREIO is 0 or NULL, from the work address when it is 1 (another value
// gives an empty address), and PONTOREF, the home's reference point, empty
// for the work address.
QString ColunasEnderecoCorreio(const QString& alias = QStringLiteral("c"));

// Prints the labels `percorre` hands over; returns how many were printed.
int ImprimeEtiquetasEndereco(int modimpcb, const std::function<void(const TImprimeEtiqueta&)>& percorre);
