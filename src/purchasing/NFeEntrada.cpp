/*
 * Reads a supplier's NF-e 4.00 XML file into a TNFeEntrada and refuses it, with an ENFeEntrada of
 * a TFalhaNFe kind and a message for the clerk, at the first thing that would make the key
 * unusable as the reference of a return. LeNFeEntrada reads the bytes once and parses them, then
 * Le runs the checks in a fixed order: the infNFe root and version, the key's check digit, the
 * signature over those same bytes, the authority's receipt, the key's fields against ide and emit,
 * the signer, and only then the parties and goods lines. Leitor walks slash paths below one
 * element and names the full path and item number when something is missing or malformed.
 * DecimalNFe, DecimalExatoNFe and ChaveAcessoValida are also used outside this reading.
 */
#include "purchasing/NFeEntrada.h"
#include "purchasing/AssinaturaNFe.h"
#include "purchasing/NumeracaoNFe.h"
#include "shared/ChaveNFe.h"
#include "shared/Dinheiro.h"
#include "xml/XMLDoc.h"
#include <QRegularExpression>

namespace {

// Item 0 stands for an element outside the goods lines, so no " do item N" is added; item numbers
// start at 1.
[[noreturn]] void FaltaElemento(const QString& caminho, int item = 0) {
  const QString onde = item > 0 ? QStringLiteral(" do item %1").arg(item) : QString();
  throw ENFeEntrada(TFalhaNFe::Elemento, MsgFormatoDesconhecido + QStringLiteral("\n\nFalta o elemento <%1>%2 da NF-e.")
                                             .arg(caminho, onde));
}

// Finds elements below one element by their paths ("enderEmit/xLgr") and
// names the full path when a required one is missing.
class Leitor {
public:
  Leitor(const TXMLNode* no, QString prefixo, int item = 0) : no_(no), prefixo_(std::move(prefixo)), item_(item) {}

  // Each step of the path takes one child element, and a missing step turns every later step into
  // null, so a missing element comes back as null instead of raising. For example,
  // "enderEmit/xLgr" with no enderEmit gives null without looking for xLgr.
  const TXMLNode* Elemento(const QString& caminho) const {
    const TXMLNode* n = no_;
    for (const QString& parte : caminho.split(QLatin1Char('/'))) {
      n = n ? n->ChildElement(parte) : nullptr;
    }
    return n;
  }
  bool Existe(const QString& caminho) const { return Elemento(caminho) != nullptr; }
  const TXMLNode* Exige(const QString& caminho) const {
    const TXMLNode* n = Elemento(caminho);
    if (!n) FaltaElemento(Caminho(caminho), item_);
    return n;
  }
  // A required text, trimmed; an element without text counts as missing.
  QString Texto(const QString& caminho) const {
    // Exige runs first, so an absent element and one holding only blanks raise the same "missing"
    // message with the full path.
    const QString t = Exige(caminho)->Text().trimmed();
    if (t.isEmpty()) FaltaElemento(Caminho(caminho), item_);
    return t;
  }
  // Absent and empty both come back as an empty text, so the caller cannot tell them apart.
  QString Opcional(const QString& caminho) const {
    const TXMLNode* n = Elemento(caminho);
    return n ? n->Text().trimmed() : QString();
  }
  // When the value is optional, an absent element gives an empty text, which DecimalNFe reads as
  // zero. A malformed text raises with the text itself, the full path and the item.
  Currency Decimal(const QString& caminho, int casas, bool exigido) const {
    const QString t = exigido ? Texto(caminho) : Opcional(caminho);
    Currency c;
    if (!DecimalNFe(t, casas, c))
      throw ENFeEntrada(TFalhaNFe::Elemento, MsgFormatoDesconhecido + QStringLiteral("\n\nValor inválido \"%1\" no elemento <%2>%3 da NF-e.")
                                                 .arg(t, Caminho(caminho),
                                                      item_ > 0 ? QStringLiteral(" do item %1").arg(item_) : QString()));
    return c;
  }
  // A value the return carries: never negative, and with no more integer
  // digits than the layout's field holds (`rotulo` names it for the clerk).
  Currency Devolvivel(const QString& caminho, int casas, bool exigido, int inteiros, const QString& rotulo) const {
    // The integer digits are counted on the raw text, before it is parsed. The count uses the part
    // before any '.' or ',', with the sign and leading zeros dropped but one digit always kept.
    // For example, "-00012345678901.5" has the 11 digits "12345678901", which an 11-digit field
    // accepts.
    const QString t = exigido ? Texto(caminho) : Opcional(caminho);
    QString digitos = t.section(QLatin1Char('.'), 0, 0).section(QLatin1Char(','), 0, 0);
    const bool negativo = digitos.startsWith(QLatin1Char('-'));
    if (negativo) digitos.remove(0, 1);
    while (digitos.size() > 1 && digitos.startsWith(QLatin1Char('0'))) digitos.remove(0, 1);
    const QString onde = QStringLiteral("<%1>").arg(Caminho(caminho));
    const QString linha = item_ > 0 ? QStringLiteral("Item %1: ").arg(item_) : QString();
    if (digitos.size() > inteiros)
      throw ENFeEntrada(TFalhaNFe::Elemento, QStringLiteral("%1%2 com mais de %3 dígitos inteiros (\"%4\" em %5): "
                                                            "uma NF-e não comporta esse valor.")
                                                 .arg(linha, rotulo)
                                                 .arg(inteiros)
                                                 .arg(t, onde));
    const Currency c = Decimal(caminho, casas, exigido);
    // The sign is refused only when the parsed value is not zero. With casas 2, "-0,001" rounds to
    // zero and is accepted as zero.
    if (negativo && c != Currency())
      throw ENFeEntrada(TFalhaNFe::Elemento, QStringLiteral("%1%2 com valor negativo (\"%3\" em %4): uma NF-e não leva "
                                                            "valores negativos.")
                                                 .arg(linha, rotulo, t, onde));
    return c;
  }
  // The prefix serves only the messages; lookups always start at no_.
  QString Caminho(const QString& caminho) const { return prefixo_.isEmpty() ? caminho : prefixo_ + QLatin1Char('/') + caminho; }

private:
  const TXMLNode* no_;
  QString prefixo_;
  int item_;
};

// The root must be in the NF-e namespace and be either nfeProc, whose NFe child is taken, or a
// bare NFe. Any other root or namespace fails as Estrutura. The receipt is checked later, in
// ConfereProtocolo.
const TXMLNode* AchaInfNFe(const TXMLDocument& doc) {
  const TXMLNode* raiz = doc.DocumentElement();
  const TXMLNode* nfe = nullptr;
  if (raiz && raiz->NamespaceURI() == EspacoNomesNFe) {
    if (raiz->LocalName() == QLatin1String("nfeProc"))
      nfe = raiz->ChildElement(QStringLiteral("NFe"), EspacoNomesNFe);
    else if (raiz->LocalName() == QLatin1String("NFe"))
      nfe = raiz;
  }
  if (!nfe)
    throw ENFeEntrada(TFalhaNFe::Estrutura,
                      MsgFormatoDesconhecido + QStringLiteral("\n\nO arquivo não traz o elemento <NFe> da NF-e (espaço de nomes %1).")
                                                   .arg(EspacoNomesNFe));
  const TXMLNode* inf = nfe->ChildElement(QStringLiteral("infNFe"), EspacoNomesNFe);
  if (!inf)
    throw ENFeEntrada(TFalhaNFe::Estrutura, MsgFormatoDesconhecido + QStringLiteral("\n\nFalta o elemento <infNFe> dentro de <NFe>."));
  return inf;
}

// Only the date part of dhEmi is used, and the time and offset are ignored. A text shorter than 10
// gives empty fields, read as 0, so the date is invalid and the checks together refuse it.
QDate DataEmissao(const Leitor& l) {
  const QString t = l.Texto(QStringLiteral("ide/dhEmi"));
  const QDate d(t.mid(0, 4).toInt(), t.mid(5, 2).toInt(), t.mid(8, 2).toInt());
  if (!d.isValid() || t.size() < 10 || t[4] != QLatin1Char('-') || t[7] != QLatin1Char('-'))
    throw ENFeEntrada(TFalhaNFe::Elemento,
                      MsgFormatoDesconhecido + QStringLiteral("\n\nData inválida \"%1\" no elemento <ide/dhEmi> da NF-e.").arg(t));
  return d;
}

// emit or dest with its address (enderEmit or enderDest). The issuer's
// elements that every reading needs are required here; the recipient is read
// as far as it goes, and what the return invoice needs of it and misses is
// listed.
TParticipanteNFe LeParticipante(const TXMLNode* inf, const QString& nome, const QString& endereco, bool exigido) {
  // With exigido, every text read through `texto` raises when missing. Without it, each missing
  // path, such as "dest/enderDest/xLgr", is collected in Faltando, and a missing party is listed
  // just by its name.
  TParticipanteNFe p;
  const TXMLNode* no = inf->ChildElement(nome);
  if (!no) {
    if (exigido) FaltaElemento(nome);
    p.Faltando << nome;
    return p;
  }
  const Leitor l(no, nome);
  const auto texto = [&](const QString& caminho) {
    if (exigido) return l.Texto(caminho);
    const QString t = l.Opcional(caminho);
    if (t.isEmpty()) p.Faltando << l.Caminho(caminho);
    return t;
  };
  // A legal person is decided by the CNPJ element being there, whatever its text. A CPF is not
  // read here.
  p.PessoaJuridica = l.Existe(QStringLiteral("CNPJ"));
  p.Cnpj = l.Opcional(QStringLiteral("CNPJ"));
  p.Ie = texto(QStringLiteral("IE"));
  p.Nome = texto(QStringLiteral("xNome")).toUpper();
  p.Fantasia = l.Opcional(QStringLiteral("xFant")).toUpper();
  const QString e = endereco + QLatin1Char('/');
  TEnderecoNFe& end = p.Endereco;
  end.Logradouro = texto(e + QStringLiteral("xLgr")).toUpper();
  end.Numero = texto(e + QStringLiteral("nro"));
  end.Complemento = l.Opcional(e + QStringLiteral("xCpl")).toUpper();
  end.Bairro = l.Opcional(e + QStringLiteral("xBairro")).toUpper();
  end.CodMunicipio = texto(e + QStringLiteral("cMun"));
  end.Municipio = texto(e + QStringLiteral("xMun")).toUpper();
  end.Uf = texto(e + QStringLiteral("UF")).toUpper();
  end.Cep = texto(e + QStringLiteral("CEP"));
  end.Fone = l.Opcional(e + QStringLiteral("fone")).toUpper();
  return p;
}

// n is the 1-based line number used in messages. Requiring prod first reports one missing
// "det/prod" instead of a complaint for each field under it.
TItemNFe LeItem(const TXMLNode* det, int n) {
  const Leitor l(det, QStringLiteral("det"), n);
  l.Exige(QStringLiteral("prod"));
  TItemNFe i;
  // A barcode counts only as one plain text ("SEM GTIN" included).
  const TXMLNode* ean = l.Elemento(QStringLiteral("prod/cEAN"));
  // The barcode is kept only when cEAN is a plain text element; otherwise it stays empty.
  i.CodBarras = ean && ean->IsTextElement() ? ean->Text().trimmed().toUpper() : QString();
  i.Referencia = l.Texto(QStringLiteral("prod/cProd")).toUpper();
  i.Descricao = l.Texto(QStringLiteral("prod/xProd")).toUpper();
  i.Unidade = l.Texto(QStringLiteral("prod/uCom")).toUpper();
  i.Cest = l.Opcional(QStringLiteral("prod/CEST")).toUpper();
  i.Ncm = l.Texto(QStringLiteral("prod/NCM")).toUpper();
  // The layout's sizes: quantity and unit price 11 integer digits, amounts 13, rates 3.
  i.Quantidade = l.Devolvivel(QStringLiteral("prod/qCom"), 3, true, 11, QStringLiteral("Quantidade"));
  i.PrecoUnitario = l.Devolvivel(QStringLiteral("prod/vUnCom"), 2, true, 11, QStringLiteral("Preço unitário"));
  i.PrecoUnitarioExato = DecimalExatoNFe(l.Texto(QStringLiteral("prod/vUnCom")));
  // vDesc is optional, and without it the discount is zero.
  i.Desconto = l.Devolvivel(QStringLiteral("prod/vDesc"), 2, false, 13, QStringLiteral("Desconto"));

  // The ICMS group is the first child element of imposto/ICMS, whatever its name. Only ICMS00
  // requires orig, vBC and pICMS. Other groups take them when present, and otherwise leave them
  // empty or zero.
  if (const TXMLNode* icms = l.Elemento(QStringLiteral("imposto/ICMS")); icms && icms->FirstChildElement()) {
    const TXMLNode* grupo = icms->FirstChildElement();
    i.GrupoIcms = grupo->LocalName();
    // The prefix includes the group's name, so messages read, for example,
    // "det/imposto/ICMS/ICMS00/vBC".
    const Leitor g(grupo, QStringLiteral("det/imposto/ICMS/") + i.GrupoIcms, n);
    const bool icms00 = i.GrupoIcms == QLatin1String("ICMS00");
    i.Origem = icms00 ? g.Texto(QStringLiteral("orig")) : g.Opcional(QStringLiteral("orig"));
    i.BaseIcms = g.Devolvivel(QStringLiteral("vBC"), 2, icms00, 13, QStringLiteral("Base de cálculo do ICMS"));
    i.AliquotaIcms = g.Devolvivel(QStringLiteral("pICMS"), 2, icms00, 3, QStringLiteral("Alíquota do ICMS"));
  }
  // When the IPITrib group is there, its vIPI must be there too. Otherwise ValorIpi keeps its
  // default.
  if (l.Existe(QStringLiteral("imposto/IPI/IPITrib")))
    i.ValorIpi = l.Decimal(QStringLiteral("imposto/IPI/IPITrib/vIPI"), 2, true);
  return i;
}

// This is called only after the key has failed. A wrong prefix, a length other than 44, a negative
// result from DigitoVerificadorChaveNFe or a non-digit last character is reported as a malformed
// Id. Anything else is a wrong check digit, and the message shows both the digit found and the one
// expected.
[[noreturn]] void RecusaChave(const QString& id, const QString& chave) {
  const int dv = DigitoVerificadorChaveNFe(chave.left(43));
  const bool digitos = id.startsWith(QLatin1String("NFe")) && chave.size() == 44 && dv >= 0 &&
                       chave[43] >= QLatin1Char('0') && chave[43] <= QLatin1Char('9');
  if (!digitos)
    throw ENFeEntrada(TFalhaNFe::Chave, QStringLiteral("Chave de acesso inválida: \"%1\"\n\nO atributo Id de <infNFe> deve "
                                                       "ser \"NFe\" seguido dos 44 dígitos da chave.")
                                            .arg(id));
  throw ENFeEntrada(TFalhaNFe::Chave, QStringLiteral("Chave de acesso inválida: %1\n\nO dígito verificador da chave é %2; "
                                                     "pelos 43 dígitos anteriores deveria ser %3.")
                                          .arg(chave, QString(chave[43]))
                                          .arg(dv));
}

// The key's fields against the invoice's own: a key the authority would
// refuse as the reference of a return is refused here, naming the field.
void ConfereChave(const QString& chave, const Leitor& l, const TParticipanteNFe& emitente) {
  // An issuer with neither a CNPJ element nor a CPF text is reported as missing emit/CNPJ.
  if (!emitente.PessoaJuridica && l.Opcional(QStringLiteral("emit/CPF")).isEmpty()) FaltaElemento(QStringLiteral("emit/CNPJ"));
  // These are the key's positions: cUF 0–1, issuer 6–19, model 20–21, series 22–24 and number
  // 25–33. Positions 2–5 are not compared.
  const struct {
    QString nome, elemento, valor;
    int inicio, tamanho;
  } campos[] = {
      {QStringLiteral("código da UF"), QStringLiteral("ide/cUF"), l.Texto(QStringLiteral("ide/cUF")), 0, 2},
      {emitente.PessoaJuridica ? QStringLiteral("CNPJ do emitente") : QStringLiteral("CPF do emitente"),
       emitente.PessoaJuridica ? QStringLiteral("emit/CNPJ") : QStringLiteral("emit/CPF"),
       emitente.PessoaJuridica ? emitente.Cnpj : l.Opcional(QStringLiteral("emit/CPF")), 6, 14},
      {QStringLiteral("modelo"), QStringLiteral("ide/mod"), l.Texto(QStringLiteral("ide/mod")), 20, 2},
      {QStringLiteral("série"), QStringLiteral("ide/serie"), l.Texto(QStringLiteral("ide/serie")), 22, 3},
      {QStringLiteral("número"), QStringLiteral("ide/nNF"), l.Texto(QStringLiteral("ide/nNF")), 25, 9},
  };
  for (const auto& c : campos) {
    const QString naChave = chave.mid(c.inicio, c.tamanho);
    // Each value must be digits only and no longer than its field, and it is compared as a number,
    // so leading zeros do not matter. For example, series "1" matches "001", and an 11-digit CPF
    // matches the key's 14 zero-padded digits.
    bool numero = !c.valor.isEmpty() && c.valor.size() <= c.tamanho;
    for (QChar d : c.valor) numero = numero && d >= QLatin1Char('0') && d <= QLatin1Char('9');
    if (!numero || c.valor.toLongLong() != naChave.toLongLong())
      throw ENFeEntrada(TFalhaNFe::Chave, QStringLiteral("Chave de acesso não é desta NF-e: %1\n\nO %2 na chave é %3, "
                                                         "mas o da NF-e (<%4>) é \"%5\".")
                                              .arg(chave, c.nome, naChave, c.elemento, c.valor));
  }
}

// Only direct child elements named protNFe in the NF-e namespace are counted.
int ContaProtocolos(const TXMLNode* nfeProc) {
  int n = 0;
  for (int i = 0; i < nfeProc->ChildCount(); ++i) {
    const TXMLNode* c = nfeProc->Child(i);
    if (c->NodeType() == ntElement && c->LocalName() == QLatin1String("protNFe") && c->NamespaceURI() == EspacoNomesNFe) ++n;
  }
  return n;
}

// The authority's receipt: only an authorised use (100, or 150 when authorised
// late) is taken, a cancellation and any other status (a use denied, a
// rejection) refusing the file, as does a file without the receipt (a bare NFe
// is what the issuer sent for authorisation, and a denied invoice with its
// receipt cut off would look like one); and its digVal must be the digest the
// issuer signed.
void ConfereProtocolo(const TXMLDocument& doc, const QString& chave, const TAssinaturaNFe& assinatura) {
  // The root is known to exist because AchaInfNFe has already passed. A bare NFe root finds no
  // receipt and is refused below.
  const TXMLNode* raiz = doc.DocumentElement();
  const TXMLNode* prot = raiz->LocalName() == QLatin1String("nfeProc")
                             ? raiz->ChildElement(QStringLiteral("protNFe"), EspacoNomesNFe)
                             : nullptr;
  if (!prot)
    throw ENFeEntrada(TFalhaNFe::NaoAutorizada,
                      MsgFormatoDesconhecido +
                          QStringLiteral("\n\nA NF-e %1 não traz o protocolo de autorização de uso (<nfeProc> com "
                                         "<protNFe>): só se recebe ou devolve a NF-e distribuída com a autorização "
                                         "(situação 100 ou 150). Peça ao fornecedor o XML autorizado.")
                              .arg(chave));
  // One receipt only: with two, the first might say authorised while a
  // later one cancels or denies the same invoice.
  if (const int recibos = ContaProtocolos(raiz); recibos > 1)
    throw ENFeEntrada(TFalhaNFe::Protocolo,
                      QStringLiteral("A NF-e %1 traz %2 protocolos de autorização (<protNFe>): a NF-e distribuída traz "
                                     "um só, e não se sabe qual deles vale. Peça ao fornecedor o XML autorizado.")
                          .arg(chave)
                          .arg(recibos));
  const Leitor l(prot, QStringLiteral("protNFe"));
  // A missing cStat gives an empty status, which falls through to the "not authorised" refusal as
  // "(sem situação)".
  const QString status = l.Opcional(QStringLiteral("infProt/cStat"));
  if (status == QLatin1String("101") || status == QLatin1String("151"))
    throw ENFeEntrada(TFalhaNFe::Cancelada,
                      QStringLiteral("NF-e cancelada pelo emitente: %1\n\nO protocolo da autorização diz \"%2 - %3\": "
                                     "esta compra não vale mais e não pode ser recebida nem devolvida.")
                          .arg(chave, status, l.Opcional(QStringLiteral("infProt/xMotivo"))));
  if (status != QLatin1String("100") && status != QLatin1String("150"))
    throw ENFeEntrada(TFalhaNFe::NaoAutorizada,
                      QStringLiteral("NF-e sem autorização de uso: %1\n\nO protocolo diz \"%2 - %3\": só se recebe ou "
                                     "devolve a NF-e cujo uso foi autorizado (situação 100 ou 150).")
                          .arg(chave, status.isEmpty() ? QStringLiteral("(sem situação)") : status,
                               l.Opcional(QStringLiteral("infProt/xMotivo"))));
  QString digVal = l.Opcional(QStringLiteral("infProt/digVal"));
  // Whitespace is removed so that a digest split across lines still compares equal. The comparison
  // with the signature's digest is otherwise exact.
  digVal.remove(QRegularExpression(QStringLiteral("\\s")));
  if (digVal != assinatura.Resumo)
    throw ENFeEntrada(TFalhaNFe::Protocolo,
                      QStringLiteral("O protocolo de autorização não é desta NF-e assinada: o resumo do protocolo "
                                     "(<protNFe/infProt/digVal>) é \"%1\", e o da assinatura do emitente "
                                     "(<DigestValue>) é \"%2\".")
                          .arg(digVal.isEmpty() ? QStringLiteral("(ausente)") : digVal, assinatura.Resumo));
}

// The order matters. The key and the signature are checked before any field is used, the key's
// fields are compared only after the issuer has been read, and the goods lines are read last.
TNFeEntrada Le(const TXMLDocument& documento, const QByteArray& bytes) {
  const TXMLNode* inf = AchaInfNFe(documento);
  TNFeEntrada nf;
  nf.Versao = inf->Attribute(QStringLiteral("versao"));
  // Only the exact text "4.00" is accepted.
  if (nf.Versao != QLatin1String("4.00"))
    throw ENFeEntrada(TFalhaNFe::Versao, MsgSomenteVersao400 + QStringLiteral("\n\nVersão do arquivo: %1")
                                                                   .arg(nf.Versao.isEmpty() ? QStringLiteral("(não informada)") : nf.Versao));
  // The key becomes the reference of a return: a wrong one is refused here,
  // before anything is chosen, and not by the tax authority afterwards.
  const QString id = inf->Attribute(QStringLiteral("Id"));
  // The key is the Id without its first three characters. The prefix is checked on the next line,
  // together with the key.
  nf.Chave = id.mid(3);
  if (!id.startsWith(QLatin1String("NFe")) || !ChaveAcessoValida(nf.Chave)) RecusaChave(id, nf.Chave);
  const TAssinaturaNFe assinatura = ConfereAssinaturaNFe(bytes);
  if (assinatura.Id != id)  // the two readings of one text never differ; if they did, nothing is taken
    throw ENFeEntrada(TFalhaNFe::Assinatura, QStringLiteral("Assinatura digital da NF-e não confere com o <infNFe> lido."));
  ConfereProtocolo(documento, nf.Chave, assinatura);
  const Leitor l(inf, QString());
  nf.Numero = l.Texto(QStringLiteral("ide/nNF"));
  nf.Emissao = DataEmissao(l);
  nf.Emitente = LeParticipante(inf, QStringLiteral("emit"), QStringLiteral("enderEmit"), true);
  ConfereChave(nf.Chave, l, nf.Emitente);
  ConfereSignatario(assinatura, nf.Emitente.PessoaJuridica ? nf.Emitente.Cnpj : l.Opcional(QStringLiteral("emit/CPF")));
  nf.Destinatario = LeParticipante(inf, QStringLiteral("dest"), QStringLiteral("enderDest"), false);
  // The goods lines stand together; the first other element ends them.
  int n = 0;
  // The loop starts at the first det and follows sibling elements while they are named det. A file
  // with no det gives an empty list without an error.
  for (const TXMLNode* det = inf->ChildElement(QStringLiteral("det")); det && det->LocalName() == QLatin1String("det");
       det = det->NextSiblingElement()) {
    // The count is checked before the extra line is read, so a file with too many lines is refused
    // without reading the surplus.
    if (++n > MaximoItensNFe)
      throw ENFeEntrada(TFalhaNFe::Elemento, QStringLiteral("A NF tem mais de %1 itens (<det>): uma NF-e comporta no "
                                                            "máximo %1.")
                                                 .arg(MaximoItensNFe));
    nf.Itens.push_back(LeItem(det, n));
  }
  return nf;
}

}  // namespace

// Empty or blank text is zero and is accepted. The text may have one leading '-', and a ',' or '.'
// as its single decimal separator. It may have at most 14 integer digits, and only the ASCII
// digits 0–9 are allowed. A '+' sign or a second separator is refused, as in "1,234.5".
bool DecimalNFe(const QString& texto, int casas, Currency& valor) {
  QString t = texto.trimmed();
  if (t.isEmpty()) {
    valor = Currency();
    return true;
  }
  bool negativo = false;
  if (t.startsWith(QLatin1Char('-'))) {
    negativo = true;
    t.remove(0, 1);
  }
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  const QStringList partes = t.split(QLatin1Char('.'));
  // At most 14 integer digits scaled to 4 decimals stays below 10^18, so the qint64 cannot
  // overflow.
  if (partes.size() > 2 || partes[0].size() > 14) return false;
  const QString inteira = partes[0], fracao = partes.size() > 1 ? partes[1] : QString();
  if (inteira.isEmpty() && fracao.isEmpty()) return false;
  for (const QString& p : {inteira, fracao})
    for (QChar c : p)
      if (!c.isDigit() || c.unicode() > '9') return false;
  qint64 unidades = inteira.isEmpty() ? 0 : inteira.toLongLong();
  // The units are built from the first `casas` fraction digits, and only the next digit decides
  // the rounding. Rounding the magnitude before applying the sign makes it half away from zero.
  // For example, "12,345" with casas 2 gives 1234, then 1235, then ×100 is 123500, which is 12.35.
  // Likewise "-0,005" gives -0.01.
  for (int k = 0; k < casas; ++k) unidades = unidades * 10 + (k < fracao.size() ? fracao[k].digitValue() : 0);
  if (fracao.size() > casas && fracao[casas].digitValue() >= 5) ++unidades;  // half away from zero
  for (int k = casas; k < 4; ++k) unidades *= 10;
  valor = Currency::FromRaw(negativo ? -unidades : unidades);
  return true;
}

// DecimalNFe with 0 decimals only checks the format, and an invalid text gives an empty result. A
// valid text comes back with leading zeros and trailing fraction zeros dropped and a decimal
// comma. For example, "0012.3400" becomes "12,34".
QString DecimalExatoNFe(const QString& texto) {
  Currency c;
  if (!DecimalNFe(texto, 0, c)) return {};
  QString t = texto.trimmed();
  const bool negativo = t.startsWith(QLatin1Char('-'));
  if (negativo) t.remove(0, 1);
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  QString inteira = t.section(QLatin1Char('.'), 0, 0), fracao = t.section(QLatin1Char('.'), 1);
  while (inteira.size() > 1 && inteira.startsWith(QLatin1Char('0'))) inteira.remove(0, 1);
  if (inteira.isEmpty()) inteira = QStringLiteral("0");
  while (fracao.endsWith(QLatin1Char('0'))) fracao.chop(1);
  QString r = inteira;
  if (!fracao.isEmpty()) r += QLatin1Char(',') + fracao;
  // A value that reduces to "0", such as "-0.000", loses its sign.
  if (negativo && r != QLatin1String("0")) r.prepend(QLatin1Char('-'));
  return r;
}

// The key must be 44 characters with its last one equal to the check digit of the first 43. A
// negative check digit never matches.
bool ChaveAcessoValida(const QString& chave) {
  const int dv = DigitoVerificadorChaveNFe(chave.left(43));
  return chave.size() == 44 && dv >= 0 && chave[43] == QLatin1Char(char('0' + dv));
}

// The formats give at least one integer digit and exactly three decimals for a quantity, or two
// for a value.
QString TextoQuantidade(Currency c) { return FormataValor(QStringLiteral("#0.000"), c).trimmed(); }
QString TextoValor(Currency c) { return FormataValor(QStringLiteral("#0.00"), c).trimmed(); }

// The CNPJ is returned only for a recipient that is a legal person with a 14-character CNPJ text.
// Otherwise, as for a CPF recipient or a missing dest, the result is empty.
QString CnpjDestinatario(const TNFeEntrada& nf) {
  const QString cnpj = nf.Destinatario.Cnpj;
  return nf.Destinatario.PessoaJuridica && cnpj.size() == 14 ? CnpjFormatado(cnpj) : QString();
}

TNFeEntrada LeNFeEntrada(const QString& arquivo) {
  // Read once: the signature is checked over the same bytes the tree holds.
  QByteArray bytes;
  TXMLDocument doc;
  // Failures in reading or parsing the file become an Xml failure with their message. Le runs
  // outside this try block, so its own failures pass through unchanged.
  try {
    bytes = LeArquivoXML(arquivo);
    doc.LoadFromXML(bytes);
  } catch (const Exception& e) {
    throw ENFeEntrada(TFalhaNFe::Xml, e.Message);
  }
  return Le(doc, bytes);
}
