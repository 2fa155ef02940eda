#pragma once
// The installation's NF-e settings: the address of the maker's NF-e web
// service and the installation's identifier sent to it, the technical
// contact written in every document, the signing program's folder and how
// long its answer is waited for.
//
// Each comes from the environment or else from a line "NOME=valor" of the
// program's settings file (the one that holds the database user):
//   K7_NFE_URL           web service address ("http://host:port")
//   K7_SN                installation identifier
//   K7_RESP_CNPJ, K7_RESP_CONTATO, K7_RESP_EMAIL, K7_RESP_FONE
//   K7_NFE_ESPERA        seconds to wait for the signing program (60)
//   K7_NFE_TEMPO_WS      seconds to wait for the web service (30)
//   K7_UNINFE_PASTA      the signing program's folder, holding "Geral" and
//                        one folder per issuer's CNPJ (C:\UniMake\UniNFe as
//                        the program's Windows paths map, os/Paths.h)
#include "purchasing/NFeDevolucao.h"
#include <QString>
#include <optional>

struct TConfiguracaoNFe {
  QString EnderecoWebService;
  QString IdentificacaoInstalacao;
  TResponsavelTecnico Responsavel;
  int EsperaAssinadorSegundos = 60;
  int TempoLimiteWebServiceSegundos = 30;
  QString PastaAssinador;  // empty: the default folder
};

TConfiguracaoNFe ConfiguracaoNFe();
// The signing program's folder these settings give, local and absolute.
QString PastaAssinadorNFe();
// Replaces the settings for this process (tests); nullopt goes back to them.
void DefineConfiguracaoNFe(const std::optional<TConfiguracaoNFe>& config);
