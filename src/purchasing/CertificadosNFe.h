#pragma once
// The digital certificates installed on the station, asked of the outside
// NF-e signing program through its folder of general services: the program
// reads the request file "uninfe-cons-certificado.xml" written into that
// folder and answers with "uninfe-ret-cons-certificado.xml" in its "Retorno"
// subfolder, one child of the answer's root per certificate, each with its
// "Subject" (CN=name:CNPJ, further parts after commas).
#include <QString>
#include <optional>
#include <vector>

class TXMLDocument;

struct TAssinadorNFe {
  QString Pasta;           // the folder of general services
  int EsperaSegundos = 5;  // how long an answer is waited for
};

// The folder is "Geral" in the signing program's folder of the NF-e settings
// (PastaAssinadorNFe); the wait is K7_UNINFE_ESPERA seconds (else 5).
TAssinadorNFe AssinadorNFe();
// Replaces the settings (tests); nullopt goes back to the environment's.
void DefineAssinadorNFe(std::optional<TAssinadorNFe> a);

QString ArquivoPedidoCertificados();
QString ArquivoRetornoCertificados();

struct TCertificadoNFe {
  QString Cnpj, Nome;
};

// The CNPJ and name of a certificate's subject: of the part before the first
// comma, the text after the first ":" is the CNPJ and the text between "CN="
// and that ":" the name.
TCertificadoNFe CertificadoDoSubject(const QString& subject);
// Every child of the answer's root, read for its "Subject" (raises Exception
// naming a child without one).
std::vector<TCertificadoNFe> CertificadosDoRetorno(const TXMLDocument& retorno);

enum class TSituacaoConsulta { Respondida, SemResposta, PedidoNaoGravado, RetornoInvalido, EmAndamento };

struct TConsultaCertificados {
  TSituacaoConsulta Situacao = TSituacaoConsulta::SemResposta;
  std::vector<TCertificadoNFe> Certificados;
  QString Erro;  // why the request or the answer failed
};

// Writes the request (an answer left by an earlier request is removed first,
// so only the answer to this one is read), then waits for the answer up to
// the configured seconds, the program's windows answering meanwhile. A query
// asked while another waits is not started (EmAndamento).
TConsultaCertificados ConsultaCertificados();
