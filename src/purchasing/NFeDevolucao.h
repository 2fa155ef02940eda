#pragma once
// The return invoice as an NF-e 4.00 document: a purchase return (finality
// 4) of a Simples Nacional shop (CRT 1, ICMS by CSOSN 900) that references
// the incoming invoice by its key. The document is written whole or not at
// all: the data is checked first, and a missing field or a quantity that
// cannot be returned stops with a message before anything is numbered,
// stored or sent. It is not signed here; the signing program signs it.
#include "rtl/Currency.h"
#include <QString>
#include <QStringList>
#include <vector>

// Issuer or recipient, as the form shows them (texts as typed on the pages).
struct TPessoaNFe {
  QString Cnpj, Ie, NomFan, RazSoc, Lograd, Numero, Comple, Bairro, CodMunIbge, Cidade, Cep, Uf;
};

// One line to give back: the texts of the goods grid's row, numbers with the
// decimal comma.
struct TItemDevolucao {
  QString Item, Referencia, Descricao, Unidade, Cest, Ncm, PrecoCusto, CodBarras, QtdeRecebida, QtdeDevolver,
      Desconto, Origem, BaseIcms, PercIcms, ValorIpi;
};

struct TTransporteNFe {
  QChar ModFrete = QLatin1Char('9');  // '1' FOB, '9' no transport
  QString Cnpj, Ie, RazSoc, Ender, Cidade, Uf;
  int Volumes = 0;
  QString Especie;
  double PesoLiquido = 0, PesoBruto = 0;
};

// The firm responsible for the system and its technical contact.
struct TResponsavelTecnico {
  QString Cnpj, Contato, Email, Fone;
};

// What the numbering gives the document.
struct TIdentificacaoNFe {
  int Serie = 0;
  int Numero = 0;
  QString CodigoNumerico;  // cNF, 8 digits
  QString Chave;           // 44 digits
  QString CodigoUf;        // cUF, 2 digits
  QChar Ambiente = QLatin1Char('P');  // 'P' production, 'H' homologation
  QString DataHoraEmissao;            // yyyy-mm-ddThh:mm:ss±hh:mm
};

struct TNotaDevolucao {
  QString ChaveReferenciada;  // the incoming invoice's key
  TPessoaNFe Emitente;        // the shop
  TPessoaNFe Destinatario;    // the supplier
  std::vector<TItemDevolucao> Itens;
  TTransporteNFe Transporte;
  TResponsavelTecnico Responsavel;
};

// An exact decimal: a whole number of units of 10^-Casas.
struct TDecimalNFe {
  __int128 Unidades = 0;
  int Casas = 0;
  double Valor() const;
  // With the decimal point and exactly `Casas` decimals ("12.5000").
  QString Texto() const;
};

// The values of one line, prorated to the quantity given back. Each text of
// the line is read once into an exact decimal (quantities and the rate to 4
// decimals, the unit price to the layout's 10, amounts to the cent) and the
// return computes from those, rounding half away from zero to the cent; the
// doubles are the same values for display.
struct TValoresItem {
  double Recebida = 0, Devolvida = 0, Preco = 0, PercIcms = 0;
  double Desconto = 0, BaseIcms = 0, Icms = 0, Valor = 0;
  TDecimalNFe RecebidaExata, DevolvidaExata, PrecoExato, PercIcmsExato;
  TDecimalNFe DescontoExato, BaseIcmsExata, IcmsExato, ValorExato;  // cents
};
// Raises EConvertError for a number that is not one, Exception for a quantity
// received or returned that is not above 0 or more returned than received,
// or for a negative price, discount, ICMS base or rate.
TValoresItem ValoresItem(const TItemDevolucao& item);

struct TTotaisNFe {
  Currency BaseIcms, Icms, Produtos, Desconto, Nota;
};
TTotaisNFe TotaisNota(const TNotaDevolucao& nota);

// Checks what the document needs, before a number is taken: raises Exception
// with the missing field's name, or for a line that cannot be returned.
void ValidaNotaDevolucao(const TNotaDevolucao& nota);

// "5202" within the issuer's state, "6202" to another state.
QString CfopDevolucao(const TNotaDevolucao& nota);

// The document's text (UTF-8 declaration, one element per line, indented by
// nesting). Validates first (ValidaNotaDevolucao).
QString XmlNFeDevolucao(const TNotaDevolucao& nota, const TIdentificacaoNFe& id);

// A text as the layout takes it: Latin-1 letters (accents included) kept;
// line breaks, tabs and controls as spaces; typographic quotes, dashes and
// ellipses as their plain forms; other letters as their base letter; spaces
// run together and trimmed. Anything else is left for the layout check to
// refuse by name.
QString TextoNFe(const QString& texto);

// The document's complaints against the NF-e 4.00 layout, each saying the
// line or party and the field; the signature, which the signing program
// adds, may be missing.
QStringList ErrosLeiauteNFe(const QString& xml);
// Raises Exception with the complaints and what to do, for a document that
// must not be numbered.
void ExigeLeiauteNFe(const QString& xml);

// The layout's namespace.
inline constexpr char NamespaceNFe[] = "http://www.portalfiscal.inf.br/nfe";
