#pragma once
// Incoming NF-e (layout 4.00) read from its XML file into a typed invoice:
// the header, the issuer and the recipient, and the goods lines with their
// taxes. The same reading serves the NF-e viewer and the return invoice;
// each form then cuts and shapes the values for its own fields.
//
// The file may be the authorised invoice (nfeProc around NFe, with the
// signature and the protocol) or the bare NFe. `infNFe` is found by name in
// the NF-e namespace; values are found by element name. Texts are trimmed;
// the goods texts are upper case. Decimal values are rounded half away from
// zero on their exact digits: quantities to three decimals, every other value
// to two; the unit price is also kept whole, as the file gives it, for the
// values computed from it. The access key in infNFe's Id must be 44 digits
// whose last is the modulo-11 check digit of the others, and its state code,
// CNPJ, model, series and number those of ide and emit.
//
// A file is taken only as its issuer signed it (AssinaturaNFe.h): the
// signature must verify over the infNFe read, with a certificate of the
// issuer (its CNPJ base, or its CPF); the file must carry the authority's
// receipt (protNFe, one only) with the digest of that signature as the
// receipt's digVal, and its status must say the use was authorised (cStat 100 or 150):
// a cancellation (101, 151), a use denied (110, 301 to 303) or any other
// status refuses the file, as a bare NFe (no receipt at all) is. What no NF-e can
// carry is refused here, naming the line and the field: more than
// MaximoItensNFe lines, a negative quantity, price, discount, ICMS base or
// rate, or one with more integer digits than the layout's field holds.
#include "purchasing/FalhasNFe.h"
#include "rtl/Currency.h"
#include "rtl/SysUtils.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

inline constexpr int MaximoItensNFe = 990;

struct TEnderecoNFe {
  QString Logradouro, Numero, Complemento, Bairro, CodMunicipio, Municipio, Uf, Cep, Fone;
};

struct TParticipanteNFe {
  bool PessoaJuridica = false;  // identified by CNPJ
  QString Cnpj, Ie, Nome, Fantasia;  // name and trade name upper case
  TEnderecoNFe Endereco;             // texts upper case but the number and the codes
  // Elements the return invoice needs that the file lacks ("dest/IE"...).
  QStringList Faltando;
};

struct TItemNFe {
  QString Referencia, Descricao, Unidade, Cest, Ncm, CodBarras;
  Currency Quantidade, PrecoUnitario, Desconto;
  // vUnCom with all its decimals (up to ten), with the decimal comma and
  // without trailing zeros ("10,129"): a line's value is this times the
  // quantity, never the two-decimal PrecoUnitario times it.
  QString PrecoUnitarioExato;
  // The ICMS group the line is taxed under ("ICMS00", "ICMS20", "ICMSSN102"...),
  // empty when the line has none; its origin, base and rate where it has them.
  QString GrupoIcms;
  QString Origem;
  Currency BaseIcms, AliquotaIcms;
  Currency ValorIpi;
};

struct TNFeEntrada {
  QString Versao;
  QString Chave;   // the 44 digits after "NFe" in infNFe's Id
  QString Numero;  // ide/nNF as written
  QDate Emissao;   // date part of ide/dhEmi
  TParticipanteNFe Emitente, Destinatario;
  std::vector<TItemNFe> Itens;
};

// Reads the file (raises ENFeEntrada).
TNFeEntrada LeNFeEntrada(const QString& arquivo);

// Decimal text of the file (point or comma) rounded half away from zero to
// `casas` decimals (0 to 4) on its exact digits; empty text is 0. False for a
// text that is no number.
bool DecimalNFe(const QString& texto, int casas, Currency& valor);
// The decimal text of the file exactly, with the decimal comma and without
// trailing zeros after it ("10.1290000000" gives "10,129", "15.50" "15,5",
// "3" "3"); empty for a text that is no number.
QString DecimalExatoNFe(const QString& texto);
// 44 digits, the last the modulo-11 check digit of the 43 before it.
bool ChaveAcessoValida(const QString& chave);
// The recipient's CNPJ as FILIAIS keeps it ("12.345.678/0001-90"); empty
// when the recipient is named by no CNPJ of 14 digits.
QString CnpjDestinatario(const TNFeEntrada& nf);
// "#0.000" and "#0.00" with the decimal comma.
QString TextoQuantidade(Currency c);
QString TextoValor(Currency c);
