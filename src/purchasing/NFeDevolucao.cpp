#include "purchasing/NFeDevolucao.h"
#include "shared/Dinheiro.h"

#include "shared/UnitBibHelpers.h"

#include <QXmlStreamWriter>
#include <cmath>
#include <functional>

namespace {

const QString qtde = QStringLiteral("########0.0000");
const QString unitario = QStringLiteral("########0.0000000000");
const QString dinheiro = QStringLiteral("########0.00");

// Hundredths, half away from zero, of the decimal value: the binary noise of
// the proration (and of 2,675 itself) is taken off at nine decimals first, so
// an exact half cent always goes up.
double centavos(double v) { return std::round(NormalizaValor(NormalizaValor(v) * 100.0)) / 100.0; }

QString txt(const QString& mascara, double v) { return FormataNumeroPonto(mascara, v); }
QString txt(const QString& mascara, Currency v) { return FormataValorPonto(mascara, v); }

void exige(const QString& valor, const QString& campo) {
  if (valor.trimmed().isEmpty()) throw Exception(QStringLiteral("Campo não preenchido: %1").arg(campo));
}

void exigeDigitos(const QString& valor, int quantos, const QString& campo) {
  const QString v = valor.trimmed();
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
  void campo(const char* nome, const QString& valor) { w_.writeTextElement(QLatin1String(nome), valor); }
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
    x.campo("cDV", id.Chave.right(1));
    x.campo("tpAmb", id.Ambiente == QLatin1Char('H') ? QStringLiteral("2") : QStringLiteral("1"));
    x.campo("finNFe", QStringLiteral("4"));
    x.campo("indFinal", QStringLiteral("0"));
    x.campo("indPres", QStringLiteral("0"));
    x.campo("indIntermed", QStringLiteral("0"));
    x.campo("procEmi", QStringLiteral("0"));
    x.campo("verProc", QStringLiteral("K7 v1"));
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
    x.campo("xNome", id.Ambiente == QLatin1Char('H')
                         ? QStringLiteral("NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL")
                         : d.RazSoc.trimmed());
    x.grupo("enderDest", [&] { escreveEndereco(x, d, false); });
    x.campo("indIEDest", QStringLiteral("1"));
    x.campo("IE", d.Ie.trimmed());
  });
}

void escreveItem(Escritor& x, const TItemDevolucao& item, int nItem, const QString& cfop) {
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
    x.campo("qCom", txt(qtde, v.Devolvida));
    x.campo("vUnCom", txt(unitario, v.Preco));
    x.campo("vProd", txt(dinheiro, v.Valor));
    x.campo("cEANTrib", item.CodBarras);
    x.campo("uTrib", item.Unidade);
    x.campo("qTrib", txt(qtde, v.Devolvida));
    x.campo("vUnTrib", txt(unitario, v.Preco));
    if (v.Desconto > 0) x.campo("vDesc", txt(dinheiro, v.Desconto));
    x.campo("indTot", QStringLiteral("1"));
  });
  x.grupo("imposto", [&] {
    x.grupo("ICMS", [&] {
      x.grupo("ICMSSN900", [&] {
        x.campo("orig", item.Origem);
        x.campo("CSOSN", QStringLiteral("900"));
        x.campo("modBC", QStringLiteral("3"));
        x.campo("vBC", txt(dinheiro, v.BaseIcms));
        x.campo("pICMS", txt(dinheiro, v.PercIcms));
        x.campo("vICMS", txt(dinheiro, v.Icms));
      });
    });
    for (const char* tributo : {"PIS", "COFINS"}) {
      const QString t = QLatin1String(tributo);
      x.grupo(tributo, [&] {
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
      x.campo("qVol", FormataNumeroPonto(QStringLiteral("##0"), t.Volumes));
      x.opcional("esp", t.Especie.trimmed());
      x.campo("pesoL", FormataNumeroPonto(QStringLiteral("######0.000"), t.PesoLiquido));
      x.campo("pesoB", FormataNumeroPonto(QStringLiteral("######0.000"), t.PesoBruto));
    });
  });
}

}  // namespace

TValoresItem ValoresItem(const TItemDevolucao& item) {
  TValoresItem v;
  v.Recebida = TextoParaValor(item.QtdeRecebida);
  v.Devolvida = TextoParaValor(item.QtdeDevolver);
  v.Preco = TextoParaValor(item.PrecoCusto);
  v.PercIcms = TextoParaValor(item.PercIcms);
  const QString linha = QStringLiteral("Item %1 (%2)").arg(item.Item.trimmed(), item.Referencia.trimmed());
  if (v.Recebida <= 0) throw Exception(linha + QStringLiteral(": quantidade recebida inválida."));
  if (v.Devolvida <= 0 || v.Devolvida > v.Recebida)
    throw Exception(linha + QStringLiteral(": quantidade a devolver inválida."));
  v.Desconto = centavos(TextoParaValor(item.Desconto) / v.Recebida * v.Devolvida);
  v.BaseIcms = centavos(TextoParaValor(item.BaseIcms) / v.Recebida * v.Devolvida);
  v.Icms = centavos(v.BaseIcms * v.PercIcms * 0.01);
  v.Valor = centavos(v.Preco * v.Devolvida);
  return v;
}

TTotaisNFe TotaisNota(const TNotaDevolucao& nota) {
  TTotaisNFe t;
  for (const TItemDevolucao& item : nota.Itens) {
    const TValoresItem v = ValoresItem(item);
    t.BaseIcms += Currency::FromDouble(v.BaseIcms);
    t.Icms += Currency::FromDouble(v.Icms);
    t.Produtos += Currency::FromDouble(v.Valor);
    if (v.Desconto > 0) t.Desconto += Currency::FromDouble(v.Desconto);
  }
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
    ValoresItem(item);
  }
}

QString XmlNFeDevolucao(const TNotaDevolucao& nota, const TIdentificacaoNFe& id) {
  ValidaNotaDevolucao(nota);
  const QString cfop = CfopDevolucao(nota);
  const TTotaisNFe totais = TotaisNota(nota);
  QByteArray texto;  // written as UTF-8 bytes, so the declaration says so
  Escritor x(&texto);
  x.w().writeStartDocument();
  x.abre("NFe");
  x.w().writeDefaultNamespace(QLatin1String(NamespaceNFe));
  x.abre("infNFe");
  x.atributo("Id", QStringLiteral("NFe") + id.Chave);
  x.atributo("versao", QStringLiteral("4.00"));
  escreveIde(x, nota, id);
  escrevePessoas(x, nota, id);
  int nItem = 0;
  for (const TItemDevolucao& item : nota.Itens) escreveItem(x, item, ++nItem, cfop);
  escreveTotal(x, totais);
  escreveTransporte(x, nota.Transporte);
  x.grupo("pag", [&] {
    x.grupo("detPag", [&] {
      x.campo("tPag", QStringLiteral("90"));
      x.campo("vPag", QStringLiteral("0.00"));
    });
  });
  x.grupo("infAdic", [&] { x.campo("infCpl", QStringLiteral("INFORMACOES COMPLEMENTARES")); });
  const TResponsavelTecnico& r = nota.Responsavel;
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
  return QString::fromUtf8(texto);
}
