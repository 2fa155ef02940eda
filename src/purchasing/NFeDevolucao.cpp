/*
 * Builds the XML of a goods-return NF-e and checks it against the 4.00 layout. XmlNFeDevolucao
 * validates the note first, then writes ide, emit and dest, one det per item, then total, transp,
 * pag, infAdic and, when given, infRespTec. It writes through Escritor, which passes every text
 * through TextoNFe. Item figures come from ValoresItem, which reads the grid's texts once into
 * exact scaled integers (TDecimalNFe) and prorates discount, ICMS base and value by returned over
 * received quantity. TotaisNota sums the same rounded cents, so the totals match the items.
 * ErrosLeiauteNFe runs the schema validator and rewords its complaints for the clerk.
 */
#include "purchasing/NFeDevolucao.h"
#include "shared/Dinheiro.h"

#include "shared/UnitBibHelpers.h"
#include "xml/EsquemaXml.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Money mask with two decimals, used for the totals.
const QString dinheiro = QStringLiteral("########0.00");

// Declared here because escreveItem uses it. The definition lies in the second unnamed namespace
// below, which is the same namespace within this file.
__int128 divideArredondando(__int128 a, __int128 b);
QString txt(const QString& mascara, Currency v) { return FormataValorPonto(mascara, v); }

void exige(const QString& valor, const QString& campo) {
  if (valor.trimmed().isEmpty()) throw Exception(QStringLiteral("Campo não preenchido: %1").arg(campo));
}

void exigeDigitos(const QString& valor, int quantos, const QString& campo) {
  const QString v = valor.trimmed();
  // Length is checked first, so an empty text fails too; a CEP of 7 digits, for example, is
  // refused.
  bool soDigitos = v.size() == quantos;
  for (QChar c : v) soDigitos = soDigitos && c.isDigit();
  if (!soDigitos) throw Exception(QStringLiteral("%1 deve ter %2 dígitos: \"%3\"").arg(campo).arg(quantos).arg(v));
}

void validaPessoa(const TPessoaNFe& p, const QString& papel) {
  exigeDigitos(p.Cnpj, 14, QStringLiteral("CNPJ do %1").arg(papel));
  exige(p.RazSoc, QStringLiteral("Razão Social do %1").arg(papel));
  exige(p.Ie, QStringLiteral("Inscr. Estadual do %1").arg(papel));
  exige(p.Lograd, QStringLiteral("Logradouro do %1").arg(papel));
  exige(p.Numero, QStringLiteral("Número do %1").arg(papel));
  exige(p.Bairro, QStringLiteral("Bairro do %1").arg(papel));
  exigeDigitos(p.CodMunIbge, 7, QStringLiteral("Cód. Munic. IBGE do %1").arg(papel));
  exige(p.Cidade, QStringLiteral("Município do %1").arg(papel));
  const QString uf = p.Uf.trimmed();
  // Must be exactly two letters after trimming; letter case is not checked.
  if (uf.size() != 2 || !uf[0].isLetter() || !uf[1].isLetter())
    throw Exception(QStringLiteral("UF do %1 inválida: \"%2\"").arg(papel, uf));
  exigeDigitos(p.Cep, 8, QStringLiteral("Cep do %1").arg(papel));
}

// Writes the elements as the document order lists them; an empty optional
// text is left out (the layout allows no empty texts).
class Escritor {
public:
  explicit Escritor(QByteArray* saida) : w_(saida) {
    w_.setAutoFormatting(true);
    w_.setAutoFormattingIndent(2);
  }
  void abre(const char* nome) { w_.writeStartElement(QLatin1String(nome)); }
  void fecha() { w_.writeEndElement(); }
  void grupo(const char* nome, const std::function<void()>& corpo) {
    abre(nome);
    corpo();
    fecha();
  }
  // Every written text goes through TextoNFe, even codes and numbers.
  void campo(const char* nome, const QString& valor) { w_.writeTextElement(QLatin1String(nome), TextoNFe(valor)); }
  // An empty text writes nothing. Callers trim first, so blank texts count as empty.
  void opcional(const char* nome, const QString& valor) {
    if (!valor.isEmpty()) campo(nome, valor);
  }
  void atributo(const char* nome, const QString& valor) { w_.writeAttribute(QLatin1String(nome), valor); }
  QXmlStreamWriter& w() { return w_; }

private:
  QXmlStreamWriter w_;
};

void escreveEndereco(Escritor& x, const TPessoaNFe& p, bool comComplemento) {
  x.campo("xLgr", p.Lograd.trimmed());
  x.campo("nro", p.Numero.trimmed());
  if (comComplemento) x.opcional("xCpl", p.Comple.trimmed());
  x.campo("xBairro", p.Bairro.trimmed());
  x.campo("cMun", p.CodMunIbge.trimmed());
  x.campo("xMun", p.Cidade.trimmed());
  x.campo("UF", p.Uf.trimmed());
  x.campo("CEP", p.Cep.trimmed());
  x.campo("cPais", QStringLiteral("1058"));
  x.campo("xPais", QStringLiteral("BRASIL"));
}

void escreveIde(Escritor& x, const TNotaDevolucao& n, const TIdentificacaoNFe& id) {
  // CFOP 5202 means both parties share a UF (see CfopDevolucao), which gives idDest 1; otherwise
  // idDest is 2.
  const bool mesmoEstado = CfopDevolucao(n) == QLatin1String("5202");
  x.grupo("ide", [&] {
    x.campo("cUF", id.CodigoUf);
    x.campo("cNF", id.CodigoNumerico);
    x.campo("natOp", QStringLiteral("DEVOLUÇÃO DE COMPRA PARA COMERCIALIZAÇÃO"));
    x.campo("mod", QStringLiteral("55"));
    x.campo("serie", QString::number(id.Serie));
    x.campo("nNF", QString::number(id.Numero));
    x.campo("dhEmi", id.DataHoraEmissao);
    x.campo("dhSaiEnt", id.DataHoraEmissao);
    x.campo("tpNF", QStringLiteral("1"));
    x.campo("idDest", mesmoEstado ? QStringLiteral("1") : QStringLiteral("2"));
    x.campo("cMunFG", n.Emitente.CodMunIbge);
    x.campo("tpImp", QStringLiteral("1"));
    x.campo("tpEmis", QStringLiteral("1"));
    // The check digit is the access key's last character.
    x.campo("cDV", id.Chave.right(1));
    // Ambiente 'H' writes tpAmb 2, and any other value writes 1.
    x.campo("tpAmb", id.Ambiente == QLatin1Char('H') ? QStringLiteral("2") : QStringLiteral("1"));
    x.campo("finNFe", QStringLiteral("4"));
    x.campo("indFinal", QStringLiteral("0"));
    x.campo("indPres", QStringLiteral("0"));
    x.campo("indIntermed", QStringLiteral("0"));
    x.campo("procEmi", QStringLiteral("0"));
    x.campo("verProc", QStringLiteral("K7 v1"));
    // The return always references the purchase note's key, which ValidaNotaDevolucao has checked
    // for 44 digits.
    x.grupo("NFref", [&] { x.campo("refNFe", n.ChaveReferenciada); });
  });
}

void escrevePessoas(Escritor& x, const TNotaDevolucao& n, const TIdentificacaoNFe& id) {
  const TPessoaNFe& e = n.Emitente;
  x.grupo("emit", [&] {
    x.campo("CNPJ", e.Cnpj.trimmed());
    x.campo("xNome", e.RazSoc.trimmed());
    x.opcional("xFant", e.NomFan.trimmed());
    x.grupo("enderEmit", [&] { escreveEndereco(x, e, true); });
    x.campo("IE", e.Ie.trimmed());
    x.campo("CRT", QStringLiteral("1"));
  });
  const TPessoaNFe& d = n.Destinatario;
  x.grupo("dest", [&] {
    x.campo("CNPJ", d.Cnpj.trimmed());
    // Under 'H' the recipient's name is replaced by the fixed homologation notice.
    x.campo("xNome", id.Ambiente == QLatin1Char('H')
                         ? QStringLiteral("NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL")
                         : d.RazSoc.trimmed());
    x.grupo("enderDest", [&] { escreveEndereco(x, d, false); });
    x.campo("indIEDest", QStringLiteral("1"));
    x.campo("IE", d.Ie.trimmed());
  });
}

void escreveItem(Escritor& x, const TItemDevolucao& item, int nItem, const QString& cfop) {
  // Values are recomputed here from the item's texts the same way TotaisNota does, so det and
  // totals agree.
  const TValoresItem v = ValoresItem(item);
  x.abre("det");
  x.atributo("nItem", QString::number(nItem));
  x.grupo("prod", [&] {
    x.campo("cProd", item.Referencia);
    x.campo("cEAN", item.CodBarras);
    x.campo("xProd", item.Descricao);
    x.campo("NCM", item.Ncm);
    x.campo("CFOP", cfop);
    x.campo("uCom", item.Unidade);
    x.campo("qCom", v.DevolvidaExata.Texto());
    x.campo("vUnCom", v.PrecoExato.Texto());
    x.campo("vProd", v.ValorExato.Texto());
    x.campo("cEANTrib", item.CodBarras);
    x.campo("uTrib", item.Unidade);
    x.campo("qTrib", v.DevolvidaExata.Texto());
    x.campo("vUnTrib", v.PrecoExato.Texto());
    // vDesc is written only for a positive discount; a zero discount leaves it out.
    if (v.DescontoExato.Unidades > 0) x.campo("vDesc", v.DescontoExato.Texto());
    x.campo("indTot", QStringLiteral("1"));
  });
  x.grupo("imposto", [&] {
    x.grupo("ICMS", [&] {
      x.grupo("ICMSSN900", [&] {
        x.campo("orig", item.Origem);
        x.campo("CSOSN", QStringLiteral("900"));
        x.campo("modBC", QStringLiteral("3"));
        x.campo("vBC", v.BaseIcmsExata.Texto());
        // PercIcmsExato has 4 decimals and pICMS takes 2. For example, 18.0000 is 180000 units,
        // which divided by 100 gives 1800, written 18.00. Likewise 17.125 rounds to 1713, written
        // 17.13.
        x.campo("pICMS", TDecimalNFe{divideArredondando(v.PercIcmsExato.Unidades, 100), 2}.Texto());
        x.campo("vICMS", v.IcmsExato.Texto());
      });
    });
    // PIS and COFINS share one shape: a PISOutr or COFINSOutr group with CST 49 and zero values.
    for (const char* tributo : {"PIS", "COFINS"}) {
      const QString t = QLatin1String(tributo);
      x.grupo(tributo, [&] {
        // The QByteArray from toLatin1 lives until the end of this full expression, so constData
        // stays valid through the whole grupo call.
        x.grupo((t + QStringLiteral("Outr")).toLatin1().constData(), [&] {
          x.campo("CST", QStringLiteral("49"));
          x.campo("qBCProd", QStringLiteral("0.0000"));
          x.campo("vAliqProd", QStringLiteral("0.0000"));
          x.campo(t == QLatin1String("PIS") ? "vPIS" : "vCOFINS", QStringLiteral("0.00"));
        });
      });
    }
  });
  x.fecha();
}

void escreveTotal(Escritor& x, const TTotaisNFe& t) {
  const QString zero = QStringLiteral("0.00");
  x.grupo("total", [&] {
    x.grupo("ICMSTot", [&] {
      x.campo("vBC", txt(dinheiro, t.BaseIcms));
      x.campo("vICMS", txt(dinheiro, t.Icms));
      for (const char* c : {"vICMSDeson", "vFCP", "vBCST", "vST", "vFCPST", "vFCPSTRet"}) x.campo(c, zero);
      x.campo("vProd", txt(dinheiro, t.Produtos));
      x.campo("vFrete", zero);
      x.campo("vSeg", zero);
      x.campo("vDesc", txt(dinheiro, t.Desconto));
      for (const char* c : {"vII", "vIPI", "vIPIDevol", "vPIS", "vCOFINS", "vOutro"}) x.campo(c, zero);
      x.campo("vNF", txt(dinheiro, t.Nota));
    });
  });
}

void escreveTransporte(Escritor& x, const TTransporteNFe& t) {
  x.grupo("transp", [&] {
    x.campo("modFrete", QString(t.ModFrete));
    // Only modFrete '1' writes the carrier and volumes; any other mode ends transp after modFrete.
    if (t.ModFrete != QLatin1Char('1')) return;
    x.grupo("transporta", [&] {
      x.opcional("CNPJ", t.Cnpj.trimmed());
      x.opcional("xNome", t.RazSoc.trimmed());
      x.opcional("IE", t.Ie.trimmed());
      x.opcional("xEnder", t.Ender.trimmed());
      x.opcional("xMun", t.Cidade.trimmed());
      x.opcional("UF", t.Uf.trimmed());
    });
    x.grupo("vol", [&] {
      // The volume count is written with no decimals and the weights with three.
      x.campo("qVol", FormataNumeroPonto(QStringLiteral("##0"), t.Volumes));
      x.opcional("esp", t.Especie.trimmed());
      x.campo("pesoL", FormataNumeroPonto(QStringLiteral("######0.000"), t.PesoLiquido));
      x.campo("pesoB", FormataNumeroPonto(QStringLiteral("######0.000"), t.PesoBruto));
    });
  });
}

}  // namespace

namespace {

__int128 potencia10(int n) {
  __int128 p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

// a / b rounded half away from zero (b > 0).
__int128 divideArredondando(__int128 a, __int128 b) {
  // C++ division truncates toward zero, so the remainder takes a's sign, and twice its size
  // compared with b decides the rounding. For 7/2, q is 3 and r is 1, and 2 >= 2 gives 4. For -7/2
  // the result is -4. For 5/3, r is 2, and 4 >= 3 gives 2.
  const __int128 q = a / b, r = a % b;
  if (2 * (r < 0 ? -r : r) >= b) return a < 0 ? q - 1 : q + 1;
  return q;
}

// A number of the goods grid ("1234,5678", "10.129", "1.234,56") read once,
// exactly, to `casas` decimals (half away from zero beyond them).
TDecimalNFe exato(const QString& texto, int casas) {
  // With a comma present, dots are thousands marks and the comma is the decimal point; without
  // one, a dot is the decimal point. So "1.234,56" at 2 places becomes 1234.56, or 123456 units.
  // "10.129" reads as ten point one two nine: 101290 units at 4 places, or 1013 at 2, where the
  // dropped 9 rounds up.
  QString t = texto.trimmed();
  const auto invalido = [&] { return EConvertError(QStringLiteral("\"%1\" não é um valor válido").arg(texto)); };
  const bool negativo = t.startsWith(QLatin1Char('-'));
  // The sign is taken off first and put back at the end, so rounding acts on the magnitude, which
  // makes it half away from zero.
  if (negativo) t.remove(0, 1);
  if (t.contains(QLatin1Char(','))) {
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
  }
  const QString inteira = t.section(QLatin1Char('.'), 0, 0), fracao = t.section(QLatin1Char('.'), 1);
  // Refused: two decimal points, such as "1.234.567" without a comma; a bare "-" or "."; and more
  // than 20 integer digits. With at most 10 decimals, that limit keeps the units under 10^30,
  // inside __int128.
  if (t.count(QLatin1Char('.')) > 1 || (inteira.isEmpty() && fracao.isEmpty()) || inteira.size() > 20) throw invalido();
  __int128 u = 0;
  // The integer digits, followed by the fraction cut or zero-padded to casas digits, form the
  // scaled integer; "12.5" at 4 places reads as 125000.
  for (const QChar c : inteira + fracao.left(casas).leftJustified(casas, QLatin1Char('0'))) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) throw invalido();
    u = u * 10 + c.digitValue();
  }
  // Digits past casas are only validated here, and just the first of them decides the rounding
  // below.
  for (const QChar c : fracao)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) throw invalido();
  if (fracao.size() > casas && fracao[casas].digitValue() >= 5) ++u;
  return {negativo ? -u : u, casas};
}

TDecimalNFe centavos(__int128 u) { return {u, 2}; }

}  // namespace

double TDecimalNFe::Valor() const { return double(Unidades) / double(potencia10(Casas)); }

// Digits are built from the magnitude, then padded to at least Casas+1 so one integer digit
// remains. So 5 units at 2 places gives "005", written 0.05, and 123456 at 4 places gives 12.3456.
QString TDecimalNFe::Texto() const {
  const bool negativo = Unidades < 0;
  __int128 u = negativo ? -Unidades : Unidades;
  QString digitos;
  do {
    digitos.prepend(QLatin1Char(char('0' + int(u % 10))));
    u /= 10;
  } while (u > 0);
  digitos = digitos.rightJustified(Casas + 1, QLatin1Char('0'));
  QString r = digitos.left(digitos.size() - Casas);
  if (Casas > 0) r += QLatin1Char('.') + digitos.right(Casas);
  return negativo ? QLatin1Char('-') + r : r;
}

// Quantities keep 4 decimals and the price 10, as read. Discount and ICMS base are prorated from
// the received to the returned quantity and rounded to cents.
TValoresItem ValoresItem(const TItemDevolucao& item) {
  TValoresItem v;
  v.RecebidaExata = exato(item.QtdeRecebida, 4);
  v.DevolvidaExata = exato(item.QtdeDevolver, 4);
  v.PrecoExato = exato(item.PrecoCusto, 10);
  v.PercIcmsExato = exato(item.PercIcms, 4);
  const TDecimalNFe desconto = exato(item.Desconto, 2), base = exato(item.BaseIcms, 2);
  const QString linha = QStringLiteral("Item %1 (%2)").arg(item.Item.trimmed(), item.Referencia.trimmed());
  const __int128 recebida = v.RecebidaExata.Unidades, devolvida = v.DevolvidaExata.Unidades;
  // Returning nothing, or more than was received, is refused.
  if (recebida <= 0) throw Exception(linha + QStringLiteral(": quantidade recebida inválida."));
  if (devolvida <= 0 || devolvida > recebida) throw Exception(linha + QStringLiteral(": quantidade a devolver inválida."));
  // A negative value was dropped or carried into a negative total; no NF-e takes one.
  for (const auto& [valor, nome] : {std::pair{v.PrecoExato, "preço unitário"}, std::pair{desconto, "desconto"},
                                    std::pair{base, "base de cálculo do ICMS"}, std::pair{v.PercIcmsExato, "alíquota do ICMS"}})
    if (valor.Unidades < 0) throw Exception(linha + QStringLiteral(": %1 com valor negativo.").arg(QString::fromUtf8(nome)));
  // A 2-decimal discount times a 4-decimal returned quantity, over a 4-decimal received quantity,
  // stays at 2 decimals. For 10.00 off on 3 received with 1 returned: 1000·10000/30000 = 333.33,
  // rounded to 333, which is 3.33.
  v.DescontoExato = centavos(divideArredondando(desconto.Unidades * devolvida, recebida));
  v.BaseIcmsExata = centavos(divideArredondando(base.Unidades * devolvida, recebida));
  // ICMS uses the prorated base. Cents times a 4-decimal rate give 6 decimals, and a percentage
  // divides by 100 more, hence 100·10^4. For 100.00 at 18%: 10000·180000/1000000 = 1800, which is
  // 18.00.
  v.IcmsExato = centavos(divideArredondando(v.BaseIcmsExata.Unidades * v.PercIcmsExato.Unidades, 100 * potencia10(4)));
  // A 10-decimal price times a 4-decimal quantity gives 14 decimals, and dropping 12 leaves cents.
  // For 2.5 × 2: 25000000000·20000/10^12 = 500, which is 5.00.
  v.ValorExato = centavos(divideArredondando(v.PrecoExato.Unidades * devolvida, potencia10(10 + 4 - 2)));
  // The doubles come from the already rounded exact values, not the other way round.
  v.Recebida = v.RecebidaExata.Valor();
  v.Devolvida = v.DevolvidaExata.Valor();
  v.Preco = v.PrecoExato.Valor();
  v.PercIcms = v.PercIcmsExato.Valor();
  v.Desconto = v.DescontoExato.Valor();
  v.BaseIcms = v.BaseIcmsExata.Valor();
  v.Icms = v.IcmsExato.Valor();
  v.Valor = v.ValorExato.Valor();
  return v;
}

TTotaisNFe TotaisNota(const TNotaDevolucao& nota) {
  TTotaisNFe t;
  // Each item's cents, times 100, go through Currency::FromRaw. Summing these per-item cents keeps
  // each total equal to the sum of the det values.
  const auto moeda = [](const TDecimalNFe& c) { return Currency::FromRaw(qint64(c.Unidades) * 100); };
  for (const TItemDevolucao& item : nota.Itens) {
    const TValoresItem v = ValoresItem(item);
    t.BaseIcms += moeda(v.BaseIcmsExata);
    t.Icms += moeda(v.IcmsExato);
    t.Produtos += moeda(v.ValorExato);
    t.Desconto += moeda(v.DescontoExato);
  }
  // vNF is products minus discount. Freight, insurance and the other taxes add nothing, since
  // escreveTotal writes them as zero.
  t.Nota = t.Produtos - t.Desconto;
  return t;
}

QString CfopDevolucao(const TNotaDevolucao& nota) {
  return nota.Emitente.Uf.trimmed() == nota.Destinatario.Uf.trimmed() ? QStringLiteral("5202")
                                                                      : QStringLiteral("6202");
}

void ValidaNotaDevolucao(const TNotaDevolucao& nota) {
  exigeDigitos(nota.ChaveReferenciada, 44, QStringLiteral("Chave da NF referenciada"));
  validaPessoa(nota.Emitente, QStringLiteral("emitente"));
  validaPessoa(nota.Destinatario, QStringLiteral("destinatário"));
  if (nota.Itens.empty()) throw Exception(QStringLiteral("Nenhum item a devolver."));
  for (const TItemDevolucao& item : nota.Itens) {
    const QString linha = QStringLiteral("item %1").arg(item.Item.trimmed());
    exige(item.Referencia, QStringLiteral("Referência do ") + linha);
    exige(item.Descricao, QStringLiteral("Descrição do ") + linha);
    exige(item.Unidade, QStringLiteral("Unidade do ") + linha);
    exige(item.Ncm, QStringLiteral("NCM do ") + linha);
    exige(item.Origem, QStringLiteral("Origem do ") + linha);
    // Called only for its checks, since it raises on invalid numbers or quantities; the values are
    // discarded.
    ValoresItem(item);
  }
}

QString TextoNFe(const QString& texto) {
  // Typographic marks the word processors put in: their plain forms.
  static const std::pair<char16_t, const char*> marcas[] = {
      {u'\u2018', "'"}, {u'\u2019', "'"}, {u'\u201A', "'"}, {u'\u201B', "'"}, {u'\u201C', "\""}, {u'\u201D', "\""},
      {u'\u201E', "\""}, {u'\u2010', "-"}, {u'\u2011', "-"}, {u'\u2012', "-"}, {u'\u2013', "-"}, {u'\u2014', "-"},
      {u'\u2026', "..."}, {u'\u2022', "-"}, {u'\u20AC', "EUR"}, {u'\u2122', "TM"}};
  QString r;
  r.reserve(texto.size());
  for (const QChar c : texto) {
    const char16_t u = c.unicode();
    // Printable ASCII and Latin-1 from 0xA1 on are kept as they are. Everything else under 0x100
    // becomes a space: controls, DEL, the C1 range and 0xA0. Only characters above 0xFF reach the
    // table and the decomposition.
    if ((u >= 0x20 && u < 0x7F) || u > 0xA0) {
      if (u <= 0xFF) {
        r += c;
        continue;
      }
    } else {
      r += QLatin1Char(' ');  // line breaks, tabs, controls, the non-breaking space
      continue;
    }
    const auto* m = std::find_if(std::begin(marcas), std::end(marcas), [&](const auto& p) { return p.first == u; });
    if (m != std::end(marcas)) {
      r += QLatin1String(m->second);
      continue;
    }
    // A letter outside Latin-1 keeps its base letter ("ő" as "o"); anything
    // else stays, and the layout check refuses it by name.
    const QString base = QString(c).normalized(QString::NormalizationForm_D);
    r += !base.isEmpty() && base[0].unicode() < 0x80 && base[0].isLetter() ? base[0] : c;
  }
  // simplified trims and collapses runs of whitespace, so "a\r\nb" ends as "a b".
  return r.simplified();
}

namespace {

// The layout's files, compiled in, put together in a folder of their own
// for the validator (the main file includes the others by name).
QString esquemaNFe() {
  // Both statics are set once per process. The four files are copied on the first call and the
  // folder lives until exit, so later calls reuse the same path.
  static QTemporaryDir pasta;
  static const QString caminho = [] {
    for (const char* nome : {"nfe_v4.00.xsd", "leiauteNFe_v4.00.xsd", "tiposBasico_v4.00.xsd",
                             "xmldsig-core-schema_v1.01.xsd"})
      QFile::copy(QStringLiteral(":/esquemas/nfe/") + QLatin1String(nome), pasta.filePath(QLatin1String(nome)));
    return pasta.filePath(QStringLiteral("nfe_v4.00.xsd"));
  }();
  return caminho;
}

// Where a complaint is, in the clerk's words.
QString ondeNoDocumento(const TErroEsquema& e) {
  static const std::pair<const char*, const char*> campos[] = {
      {"xProd", "descrição"},          {"qCom", "quantidade"},        {"qTrib", "quantidade"},
      {"vUnCom", "preço unitário"},    {"vUnTrib", "preço unitário"}, {"vProd", "valor dos produtos"},
      {"vDesc", "desconto"},           {"vBC", "base de cálculo do ICMS"}, {"pICMS", "alíquota do ICMS"},
      {"vICMS", "valor do ICMS"},      {"vNF", "valor total da NF"},  {"xNome", "razão social"},
      {"xFant", "nome fantasia"},      {"xLgr", "logradouro"},        {"nro", "número"},
      {"xCpl", "complemento"},         {"xBairro", "bairro"},         {"xMun", "município"},
      {"cProd", "referência"},         {"uCom", "unidade"},           {"NCM", "NCM"},
      {"cEAN", "código de barras"},    {"IE", "inscrição estadual"},  {"det", "itens"}};
  QString campo = QStringLiteral("<%1>").arg(e.Elemento);
  for (const auto& [nome, rotulo] : campos)
    if (e.Elemento == QLatin1String(nome)) campo = QString::fromUtf8(rotulo) + QStringLiteral(" <%1>").arg(e.Elemento);
  // The first /det/ in the path names the item: "/det[3]/" gives Item 3, and "/det/" without an
  // index gives Item 1. Item paths take precedence over the party and section paths.
  static const QRegularExpression item(QStringLiteral("/det(?:\\[(\\d+)\\])?/"));
  if (const auto m = item.match(e.Caminho); m.hasMatch())
    return QStringLiteral("Item %1, %2").arg(m.captured(1).isEmpty() ? QStringLiteral("1") : m.captured(1), campo);
  for (const auto& [parte, quem] : {std::pair{"/emit/", "do emitente"}, std::pair{"/dest/", "do destinatário"},
                                    std::pair{"/transp/", "do transporte"}, std::pair{"/total/", "dos totais"}})
    if (e.Caminho.contains(QLatin1String(parte))) return campo + QLatin1Char(' ') + QString::fromUtf8(quem);
  return campo;
}

// "Missing child element(s). Expected is one of ( {..}infNFeSupl, {..}Signature )":
// nothing missing but what comes after infNFe (the optional supplement and
// the signature).
bool soFaltaAAssinatura(const QString& mensagem) {
  const int i = mensagem.indexOf(QLatin1String("Missing child element(s). Expected is"));
  if (i < 0) return false;
  // Each "}name" after the marker is an expected element's local name. Any name other than
  // Signature and infNFeSupl means something else is missing.
  static const QRegularExpression nome(QStringLiteral("\\}(\\w+)"));
  bool assinatura = false;
  for (auto it = nome.globalMatch(mensagem, i); it.hasNext();) {
    const QString n = it.next().captured(1);
    if (n == QLatin1String("Signature")) assinatura = true;
    else if (n != QLatin1String("infNFeSupl")) return false;
  }
  return assinatura;
}

// The validator's complaint in the clerk's words, where it is a usual one.
QString queHaDeErrado(const QString& mensagem) {
  static const QRegularExpression faceta(QStringLiteral("\\[facet '(\\w+)'\\] The value '(.*)' "));
  static const std::pair<const char*, const char*> facetas[] = {
      {"pattern", "valor \"%1\" não aceito na NF-e (caracteres ou formato fora do permitido)"},
      {"maxLength", "valor \"%1\" mais longo que o permitido"},
      {"minLength", "valor \"%1\" mais curto que o permitido"},
      {"enumeration", "valor \"%1\" fora dos permitidos"},
      {"totalDigits", "valor \"%1\" com mais dígitos que o permitido"}};
  // Only the five listed facets are reworded, quoting the refused value. Other facet complaints
  // fall through to the generic checks and, failing those, to the raw message.
  if (const auto m = faceta.match(mensagem); m.hasMatch())
    for (const auto& [nome, texto] : facetas)
      if (m.captured(1) == QLatin1String(nome)) return QString::fromUtf8(texto).arg(m.captured(2));
  if (mensagem.contains(QLatin1String("Missing child"))) return QStringLiteral("falta informação exigida");
  if (mensagem.contains(QLatin1String("not expected"))) return QStringLiteral("informação além do que o leiaute admite");
  return mensagem;
}

}  // namespace

QStringList ErrosLeiauteNFe(const QString& xml) {
  QStringList r;
  for (const TErroEsquema& e : ValidaEsquemaXml(xml.toUtf8(), esquemaNFe())) {
    // The signature is the signing program's: the one element allowed to be missing.
    if (e.Elemento == QLatin1String("NFe") && soFaltaAAssinatura(e.Mensagem)) continue;
    r << ondeNoDocumento(e) + QStringLiteral(": ") + queHaDeErrado(e.Mensagem);
  }
  return r;
}

void ExigeLeiauteNFe(const QString& xml) {
  const QStringList erros = ErrosLeiauteNFe(xml);
  if (erros.isEmpty()) return;
  // Only the first five complaints are shown, each already prefixed with where it is.
  throw Exception(QStringLiteral("A NF não foi numerada: o documento não atende ao leiaute da NF-e 4.00.\n\n") +
                  erros.mid(0, 5).join(QLatin1Char('\n')) +
                  QStringLiteral("\n\nCorrija esses dados (na NF de entrada, no cadastro da filial ou do "
                                 "fornecedor) e tente de novo."));
}

QString XmlNFeDevolucao(const TNotaDevolucao& nota, const TIdentificacaoNFe& id) {
  // Validation and totals come before any writing, so a bad note raises without producing any
  // text.
  ValidaNotaDevolucao(nota);
  const QString cfop = CfopDevolucao(nota);
  const TTotaisNFe totais = TotaisNota(nota);
  QByteArray texto;  // written as UTF-8 bytes, so the declaration says so
  Escritor x(&texto);
  x.w().writeStartDocument();
  x.abre("NFe");
  x.w().writeDefaultNamespace(QLatin1String(NamespaceNFe));
  x.abre("infNFe");
  // Id is "NFe" followed by the access key.
  x.atributo("Id", QStringLiteral("NFe") + id.Chave);
  x.atributo("versao", QStringLiteral("4.00"));
  escreveIde(x, nota, id);
  escrevePessoas(x, nota, id);
  int nItem = 0;
  // Items are numbered from 1 in list order.
  for (const TItemDevolucao& item : nota.Itens) escreveItem(x, item, ++nItem, cfop);
  escreveTotal(x, totais);
  escreveTransporte(x, nota.Transporte);
  x.grupo("pag", [&] {
    x.grupo("detPag", [&] {
      // The payment group is fixed, code 90 with 0.00, whatever the note's values.
      x.campo("tPag", QStringLiteral("90"));
      x.campo("vPag", QStringLiteral("0.00"));
    });
  });
  x.grupo("infAdic", [&] { x.campo("infCpl", QStringLiteral("INFORMACOES COMPLEMENTARES")); });
  const TResponsavelTecnico& r = nota.Responsavel;
  // infRespTec is written only when a CNPJ is given. All four fields are then written, even empty
  // ones, since campo writes empty texts too.
  if (!r.Cnpj.trimmed().isEmpty()) {
    x.grupo("infRespTec", [&] {
      x.campo("CNPJ", r.Cnpj.trimmed());
      x.campo("xContato", r.Contato.trimmed());
      x.campo("email", r.Email.trimmed());
      x.campo("fone", r.Fone.trimmed());
    });
  }
  x.fecha();  // infNFe
  x.fecha();  // NFe
  x.w().writeEndDocument();
  // The UTF-8 bytes are decoded back into a QString for the caller.
  return QString::fromUtf8(texto);
}
