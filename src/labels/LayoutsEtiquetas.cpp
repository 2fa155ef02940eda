// The 23 price-tag layouts. Each PPLA layout is a list of records (row,
// column, header, what it prints) with its labels per row, pitch and heat
// mode; layouts that are another with a few changes are built from it.
// Layout 8 is the Zebra one and writes ZPL fields instead.
#include "labels/EtiquetasComum.h"
#include "shared/Dinheiro.h"
#include "labels/MotorEtiquetas.h"
#include "shared/UnitBibHelpers.h"
#include <QRegularExpression>
#include <map>
#include <vector>

namespace {

using namespace etiquetas;

// What a record sees: the tag's data, the settings, and the instalment
// figures some layouts work out before writing anything.
struct TContexto {
  // Holds the tag's data and settings by reference, so a context must not outlive the call that
  // builds it. EtiquetaArgox builds one on the stack for each tag.
  const TDadosEtiqueta& d;
  const TConfiguracaoEtiquetas& c;
  // Only a layout's prepara step fills parcelas, parcela and aVista. On any other layout they keep
  // the zeros EtiquetaArgox starts them with.
  int parcelas = 0;
  Currency parcela, aVista;
};

using TDado = std::function<QString(const TContexto&)>;

// One printed line. The header goes out first, then the row and column as four-digit positions,
// then the text that dado returns for the tag.
struct TRegistro {
  int linha, coluna;
  const char* cabecalho;
  TDado dado;
};

// porLinha tags fill a row before the buffer is sent. Each tag in a row sits passo further along
// than the one before. modo picks the heat setting when the job is sent: 1 is common, any other
// value is textured.
struct TLayout {
  int porLinha, passo, modo;
  std::vector<TRegistro> registros;
  std::function<void(TContexto&)> prepara;  // may refuse the tag before any line
};

// ---- the pieces the records print

QString Descr(const TContexto& x, int a, int b) { return Caracteres(x.d.Descricao, a, b); }
// Positions are 1-based and inclusive, so Descricao(21, 40) is the second 20-character slice. It
// is empty for a description of 20 characters or fewer.
TDado Descricao(int a, int b) { return [a, b](const TContexto& x) { return Descr(x, a, b); }; }
TDado Nome() { return [](const TContexto& x) { return x.c.NometiEtiqueta; }; }
TDado Complemento() { return [](const TContexto& x) { return x.d.Complemento; }; }
TDado Tamanho() { return [](const TContexto& x) { return x.d.Tamanho; }; }
TDado Referencia() { return [](const TContexto& x) { return x.d.Referencia; }; }
TDado Barras() { return [](const TContexto& x) { return x.d.CodigoBarras; }; }
TDado Filial() { return [](const TContexto& x) { return CodigoFilial(x.d.Filial); }; }
TDado Texto(const QString& t) { return [t](const TContexto&) { return t; }; }
TDado Prefixo(const QString& p, TDado dado) { return [p, dado](const TContexto& x) { return p + dado(x); }; }
TDado Preco(const QString& mascara) { return [mascara](const TContexto& x) { return FormataValor(mascara, x.d.Valor); }; }
// The reference is laid out in a field of largura characters, then entre, then the size.
TDado RefTam(int largura, const QString& entre = {}) {
  return [largura, entre](const TContexto& x) { return AlinhaEsquerda(x.d.Referencia, largura) + entre + x.d.Tamanho; };
}
TDado Ref17Tam() { return RefTam(17); }
// Row 122 of some bipartite tags: the brand when the shop shows it there.
TDado MarcaOuDescricao2() {
  return [](const TContexto& x) {
    // The parameter is read again for every record printed, so a change applies from the next tag.
    if (LeParametro(QStringLiteral("MARCA NA ETIQ.MERCADORIA")) == QLatin1String("SIM")) return Caracteres(x.d.Marca, 1, 20);
    return Descr(x, 21, 40);
  };
}
TDado LinhaParcelas() {
  // Prints the count, "X " and the instalment with two decimals. It reads parcelas and parcela, so
  // it belongs only on layouts whose prepara step sets them.
  return [](const TContexto& x) { return QString::number(x.parcelas) + QStringLiteral("X ") + FormataValor(QStringLiteral("##0.00"), x.parcela); };
}
TDado CustoCodificado() {
  // The cost is formatted with five whole digits and two decimals before being turned into
  // letters. For example, 123.45 becomes "00123.45".
  return [](const TContexto& x) { return CodigoCustoEtiqueta(FormataValor(QStringLiteral("00000.00"), x.d.Custo)); };
}
// Layouts 12 and 13 print short barcodes zero-filled to 8; a longer one
// is printed whole, so the tag still identifies its item.
TDado BarrasOito() {
  return [](const TContexto& x) {
    const QString& b = x.d.CodigoBarras;
    // Example: "1234" prints as "00001234", while a 13-digit code prints unchanged.
    return b.size() >= 8 ? b : PreencheEsquerda(b, 8, QStringLiteral("0"));
  };
}
// An amount rounded to cents, in two records: whole part and ",cents".
using TValor = Currency (*)(const TContexto&);
// Picks which amount Inteiros and Centavos print: the tag's price or the instalment worked out by
// prepara.
Currency PrecoDaEtiqueta(const TContexto& x) { return x.d.Valor; }
Currency ParcelaDaEtiqueta(const TContexto& x) { return x.parcela; }
TDado Inteiros(const QString& mascara, TValor valor) {
  // Rounds to cents, then integer-divides the ten-thousandths by 10000. For example, 12.3456
  // rounds to 12.35 (raw 123500), giving 12.
  return [=](const TContexto& x) { return FormataNumero(mascara, static_cast<double>(ArredondaCentavos(valor(x)).Raw() / 10000)); };
}
TDado Centavos(TValor valor) {
  return [=](const TContexto& x) {
    // The remainder of the rounded raw value gives the cents. For 12.35, 123500 % 10000 is 3500,
    // and 3500 / 100 is 35, printed as ",35". llabs keeps a negative amount's cents without a
    // sign.
    const qint64 centavos = std::llabs(ArredondaCentavos(valor(x)).Raw() % 10000) / 100;
    return QStringLiteral(",") + FormatFloat(QStringLiteral("00"), static_cast<double>(centavos));
  };
}

// ---- instalment counts read from the parameters

int ParcelasParametro() {
  const int n = TextoParaInteiro(LeParametro(QStringLiteral("QTDE DE PARCELAS NA ETIQUETA DE PREÇO")));
  return n < 1 ? 1 : n;  // never fewer than one instalment
}
// Not bounded: a negative value lowers the price through Fator instead of raising it.
int AcrescimoParametro() { return TextoParaInteiro(LeParametro(QStringLiteral("PERCENTUAL DE ACRESCIMO NA ETIQUETA DE PREÇO"))); }

// The most instalments (from n down) whose value, truncated to four
// decimals, reaches the smallest instalment allowed.
void ParcelasSemAcrescimo(TContexto& x, int n) {
  // The smallest instalment is compared in the same ten-thousandths units as the truncated
  // division below.
  const Currency minimo = Currency::FromDouble(x.c.VeParcMinCredia);
  for (;; --n) {
    x.parcelas = n;
    // Example with price 100.00, a count of 10 and a minimum of 15.00: 10.00, 11.1111, 12.50 and
    // 14.2857 fall short, and 6 gives 16.6666, so the loop stops at 6. With one instalment it
    // stops whatever the minimum.
    x.parcela = Currency::FromRaw(x.d.Valor.Raw() / n);
    if (n == 1 || x.parcela >= minimo) return;
  }
}

void PreparaLayout17(TContexto& x) { ParcelasSemAcrescimo(x, ParcelasParametro()); }

void PreparaLayout18(TContexto& x) {
  int n = ParcelasParametro();
  // The surcharge is applied to the whole price before dividing. For example, 100.00 at 10% gives
  // 110.00.
  const Currency total = ArredondaCentavos(x.d.Valor * Fator(AcrescimoParametro()));
  const Currency minimo = Currency::FromDouble(x.c.VeParcMinCredia);
  // total / n against the minimum, exactly: total >= minimum x n.
  while (n > 1 && total.Raw() < minimo.Raw() * n) --n;
  x.parcelas = n;
  // Continuing the example with 12 instalments and a minimum of 15.00: 110.00 is below 15.00 × n
  // until n = 7 (105.00). The instalment is 110.00 / 7 rounded to cents, 15.71.
  x.parcela = DivideEmCentavos(total, n);
}

void PreparaLayout22(TContexto& x) {
  const int p = AcrescimoParametro();
  // Only the cash figure carries the percentage. The instalments below are worked out on the plain
  // price.
  x.aVista = ArredondaCentavos(x.d.Valor * Fator(p));
  ParcelasSemAcrescimo(x, ParcelasParametro());
}

// ---- the layouts

// The upper part shared by the bipartite tags: shop name, description,
// second line, complement, reference and size.
std::vector<TRegistro> Topo(TDado segundaLinha) {
  // Rows step down by 13, from 152 to 96. These five records are indices 0 to 4 of every layout
  // built on Topo, and Layout03 and Layout18 edit by index just past them.
  return {{152, 10, "1311000", Nome()},
          {135, 10, "1201000", Descricao(1, 20)},
          {122, 10, "1201000", std::move(segundaLinha)},
          {109, 10, "1201000", Complemento()},
          {96, 10, "1201000", Ref17Tam()}};
}

// Takes a by value, so each + makes a new vector. Records keep their order, which is the order
// they are written to the buffer.
std::vector<TRegistro> operator+(std::vector<TRegistro> a, const std::vector<TRegistro>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TLayout Layout01() {
  return {3, 142, 1,
          Topo(Descricao(21, 40)) + std::vector<TRegistro>{{58, 17, "1d73031", Barras()},
                                                           {49, 44, "1022000", Barras()},
                                                           {28, 10, "1311000", Nome()},
                                                           {8, 12, "1022000", Filial()},
                                                           {5, 44, "1311000", Prefixo("R$", Preco("####0.00"))}},
          {}};
}

// Layouts 2 and 5 differ only in the condition text. Their instalment count and value come from
// the tag data set by EscolheLayoutEtiqueta, not from a prepara step.
TLayout Layout02ou05(const char* condicao) {
  return {3, 142, 1,
          Topo(Descricao(21, 40)) +
              std::vector<TRegistro>{
                  {82, 110, "1111000", Filial()},
                  {53, 20, "1D62026", Barras()},
                  {30, 10, "1311000", [](const TContexto& x) { return FormataNumero(QStringLiteral("#0"), x.d.Parcelas) + QStringLiteral("x"); }},
                  {30, 40, "1311000", [](const TContexto& x) { return QStringLiteral("R$ ") + FormataValor(QStringLiteral("####0.00"), x.d.Parcela); }},
                  {8, 12, "1201000", Texto(QLatin1String(condicao))},
                  {8, 58, "1201000", Prefixo("R$ ", Preco("####0.00"))}},
          {}};
}

TLayout Layout03() {
  TLayout l = Layout01();
  // One compact barcode in place of the bars and their digits.
  l.registros.erase(l.registros.begin() + 5, l.registros.begin() + 7);
  l.registros.insert(l.registros.begin() + 5, {55, 20, "1D62026", Barras()});
  return l;
}

TLayout Layout09() {
  return {2, 166, 1,
          {{79, 10, "1311000", Nome()},
           {70, 10, "1022000", Descricao(1, 20)},
           {61, 10, "1022000", Descricao(21, 40)},
           {52, 10, "1022000", Complemento()},
           {43, 10, "1022000", RefTam(20, QStringLiteral(" "))},
           {12, 20, "1D62020", Barras()},
           {2, 12, "1022000", Filial()},
           {1, 58, "1211000", Prefixo("R$", Preco("####0.00"))}},
          {}};
}

// Built from Layout09 by index. Records 1 and 2 are widened to 25 characters, and the second
// description slice is replaced by the brand.
TLayout Layout04() {
  TLayout l = Layout09();
  l.registros[1].dado = Descricao(1, 25);
  l.registros[2].dado = [](const TContexto& x) { return Caracteres(x.d.Marca, 1, 25); };
  return l;
}

TLayout Layout06(int modo, int colunaTexto, int colunaBarras) {
  // One tag per row. Layouts 6 and 7 use this builder with different heat modes and columns.
  return {1, 142, modo,
          {{5, colunaTexto, "1201000", Prefixo("R$", Preco("####0.00"))},
           {17, colunaTexto, "1111000", [](const TContexto& x) { return Caracteres(x.d.Referencia, 1, 20); }},
           {25, colunaTexto, "1111000", Descricao(1, 20)},
           {0, colunaBarras, "1D62022", Barras()}},
          {}};
}

TLayout Layout10() {
  return {3, 142, 1,
          Topo(MarcaOuDescricao2()) + std::vector<TRegistro>{{55, 20, "1D62026", Barras()},
                                                             {33, 10, "1311000", Nome()},
                                                             {8, 10, "1022000", Filial()},
                                                             {0, 30, "1411000", Prefixo("R$", Preco("###0.00"))}},
          {}};
}

TLayout Layout11(int porLinha, int passo) {
  // Layout 11 uses this with one tag per row at pitch 142, and layout 21 with two per row at pitch
  // 200. Both use heat mode 2.
  return {porLinha, passo, 2,
          {{7, 8, "1201000", Prefixo("R$", Preco("####0.00"))},
           {19, 8, "1111000", [](const TContexto& x) { return Caracteres(x.d.Referencia, 1, 18); }},
           {27, 8, "1111000", Descricao(1, 18)},
           {3, 97, "1D52022", Barras()}},
          {}};
}

TLayout Layout12() {
  return {2, 163, 1,
          {{60, 18, "1D62020", BarrasOito()},
           {57, 108, "1312000", Inteiros(QStringLiteral("###0"), PrecoDaEtiqueta)},
           {58, 138, "1212000", Centavos(PrecoDaEtiqueta)},
           {47, 10, "1022000", Prefixo("Ref ", Referencia())},
           {37, 10, "1022000", Prefixo("Cor ", Complemento())},
           {27, 10, "1022000", Prefixo("Tam ", Tamanho())},
           {17, 10, "1022000", Prefixo("Des ", Descricao(1, 20))},
           {7, 10, "1022000", Prefixo("    ", Descricao(21, 40))}},
          {}};
}

TLayout Layout13() {
  return {1, 166, 1,
          {{20, 50, "4311000", Nome()},
           {30, 105, "4D94035", BarrasOito()},
           {25, 130, "4211000", Prefixo("Ref ", Referencia())},
           {25, 150, "4211000", Prefixo("Cor ", Complemento())},
           {25, 170, "4211000", Prefixo("Tam ", Tamanho())},
           {25, 190, "4211000", Prefixo("Des ", Descricao(1, 20))},
           {25, 210, "4211000", Prefixo("    ", Descricao(21, 40))},
           {10, 240, "4311000",
            [](const TContexto& x) {
              // The " 6X" text matches the prepara step below, which always divides by six.
              return QStringLiteral(" 6X") + FormataValor(QStringLiteral("###0.00"), x.parcela) + QStringLiteral("   ") +
                     FormataValor(QStringLiteral("###0.00"), x.d.Valor);
            }},
           {10, 270, "4221000", Texto(QStringLiteral(" 6X"))},
           {25, 340, "4622000", Inteiros(QStringLiteral("##0"), ParcelaDaEtiqueta)},
           {135, 295, "4221000", Centavos(ParcelaDaEtiqueta)},
           {57, 360, "4221000",
            [](const TContexto& x) { return AlinhaDireita(QStringLiteral("R$ ") + FormataValor(QStringLiteral("###0.00"), x.d.Valor).trimmed(), 10); }}},
          // Six instalments, always: the price over 6, truncated.
          [](TContexto& x) { x.parcela = Currency::FromRaw(x.d.Valor.Raw() / 6); }};
}

TLayout Layout14() {
  return {3, 140, 1,
          {{165, 10, "1311000", Nome()},
           {149, 10, "1201000", Descricao(1, 20)},
           {135, 10, "1201000", Descricao(21, 40)},
           {121, 10, "1201000", [](const TContexto& x) { return x.d.Marca; }},
           {107, 10, "1201000", Ref17Tam()},
           {94, 10, "1201000", Complemento()},
           {55, 20, "1D62026", Barras()},
           {43, 10, "1201000", [](const TContexto& x) { return x.d.Marca; }},
           {31, 10, "1201000", Ref17Tam()},
           {19, 10, "1201000", Complemento()},
           {3, 12, "1022000", Filial()},
           {1, 44, "1311000", Prefixo("R$", Preco("####0.00"))}},
          {}};
}

TLayout Layout15() {
  return {3, 130, 1,
          {{33, 9, "1D62012", Barras()},
           {20, 70, "1202100", Preco("###0.00")},
           {22, 58, "1201000", Texto(QStringLiteral("R$"))},
           {27, 3, "1111000", [](const TContexto& x) { return Caracteres(x.d.Complemento, 1, 10); }},
           {19, 3, "1111000", Tamanho()},
           {11, 3, "1111000", Referencia()},
           {3, 3, "1111000", Descricao(1, 25)}},
          {}};
}

TLayout Layout16() {
  return {3, 142, 1,
          {{171, 10, "1311000", Nome()},
           {158, 10, "1900001", Texto(QStringLiteral("(TROCA: TRAZER ETIQUETA)"))},
           {145, 10, "1201000", Descricao(1, 20)},
           {133, 10, "1201000", Descricao(21, 40)},
           {121, 10, "1201000", Complemento()},
           {109, 10, "1201000", Ref17Tam()},
           {95, 10, "1110000", Barras()},
           {95, 80, "1201000", CustoCodificado()},
           {57, 20, "1D62026", Barras()},
           {47, 10, "1201000", Descricao(1, 20)},
           {35, 10, "1201000", Complemento()},
           {23, 10, "1201000", Ref17Tam()},
           {5, 10, "1201000", CustoCodificado()},
           {3, 65, "1311000", Preco("####0.00")}},
          {}};
}

TLayout Layout17() {
  return {3, 142, 1,
          Topo(MarcaOuDescricao2()) + std::vector<TRegistro>{{55, 20, "1D62026", Barras()},
                                                             {20, 10, "1511000", LinhaParcelas()},
                                                             {8, 10, "1022000", Filial()},
                                                             {0, 30, "1311000", Prefixo("R$", Preco("###0.00"))}},
          PreparaLayout17};
}

TLayout Layout18() {
  // Index 7 of Layout17 is the branch code and becomes the text "A VISTA". Index 8 is the price,
  // moved to column 42 without "R$". The instalment line now comes from PreparaLayout18, which
  // adds the surcharge.
  TLayout l = Layout17();
  l.prepara = PreparaLayout18;
  l.registros[7].dado = Texto(QStringLiteral("A VISTA"));
  l.registros[8] = {0, 42, "1311000", Preco("###0.00")};
  return l;
}

TLayout Layout19() {
  const std::vector<TRegistro> parte{{0, 3, "1201000", Descricao(1, 20)},
                                     {0, 3, "1201000", Descricao(21, 40)},
                                     {0, 3, "1201000", Complemento()},
                                     {0, 3, "1201000", Ref17Tam()}};
  // Copies the four records at row 0 and numbers them down from linha in steps of 13. em(165)
  // gives rows 165, 152, 139 and 126, and em(65) gives 65, 52, 39 and 26.
  auto em = [&parte](int linha) {
    std::vector<TRegistro> r = parte;
    for (auto& x : r) x.linha = linha, linha -= 13;
    return r;
  };
  return {3, 130, 1,
          em(165) + std::vector<TRegistro>{{82, 20, "1D62026", Barras()}} + em(65) +
              std::vector<TRegistro>{{8, 3, "1022000", Filial()}, {5, 40, "1311000", Prefixo("R$", Preco("####0.00"))}},
          {}};
}

TLayout Layout20() {
  return {3, 142, 1,
          Topo(Descricao(21, 40)) + std::vector<TRegistro>{{83, 20, "1022000", Barras()},
                                                           {50, 20, "1D62026", Barras()},
                                                           {36, 10, "1201000", Complemento()},
                                                           {23, 10, "1201000", Ref17Tam()},
                                                           {8, 12, "1022000", Filial()},
                                                           {5, 44, "1311000", Prefixo("R$", Preco("####0.00"))}},
          {}};
}

TLayout Layout22() {
  return {3, 142, 1,
          Topo(MarcaOuDescricao2()) +
              std::vector<TRegistro>{{55, 20, "1D62026", Barras()},
                                     {40, 10, "1211000", Prefixo("R$", Preco("###0.00"))},
                                     {28, 10, "1211000", LinhaParcelas()},
                                     {2, 10, "1311000", [](const TContexto& x) { return QStringLiteral("A VISTA:") + FormataValor(QStringLiteral("###0.00"), x.aVista); }}},
          PreparaLayout22};
}

TLayout Layout23() {
  return {3, 135, 1,
          {{72, 10, "1022000", Descricao(1, 20)},
           {63, 10, "1022000", Descricao(21, 40)},
           {54, 10, "1022000", [](const TContexto& x) { return AlinhaEsquerda(x.d.Complemento, 16) + QStringLiteral(" ") + x.d.Tamanho; }},
           {45, 10, "1022000", [](const TContexto& x) { return AlinhaEsquerda(x.d.Referencia, 20); }},
           {14, 20, "1D62020", Barras()},
           {4, 12, "1022000", Filial()}},
          {}};
}

const std::map<int, TLayout>& Layouts() {
  // Built once, on first call. Key 8 is absent because EtiquetaModelo sends it to the Zebra
  // writer. Keys 2/5, 6/7 and 11/21 share a builder with different arguments.
  static const std::map<int, TLayout> t{
      {1, Layout01()},           {2, Layout02ou05("A VISTA")}, {3, Layout03()},   {4, Layout04()},
      {5, Layout02ou05("A PRAZO")}, {6, Layout06(1, 17, 128)},  {7, Layout06(2, 15, 125)}, {9, Layout09()},
      {10, Layout10()},          {11, Layout11(1, 142)},        {12, Layout12()},  {13, Layout13()},
      {14, Layout14()},          {15, Layout15()},              {16, Layout16()},  {17, Layout17()},
      {18, Layout18()},          {19, Layout19()},              {20, Layout20()},  {21, Layout11(2, 200)},
      {22, Layout22()},          {23, Layout23()},
  };
  return t;
}

// ---- writing one tag

// A buffer holding the other printer's lines goes out first, as its own job.
void SeparaLinguagem(TLinguagemEtiqueta linguagem) {
  TEstadoEtiquetas& e = EstadoEtiquetas();
  // When the buffer holds Zebra lines, EnviaEtiquetasArgox hands them to EnviaEtiquetasZebra.
  // Either language's leftovers therefore leave before this tag's lines are added.
  if (!e.BufferEtiquetas.isEmpty() && e.Linguagem != linguagem) EnviaEtiquetasArgox();
  e.Linguagem = linguagem;
}

// ZPL field data: '^' and '~' would start commands.
QString CampoZpl(const QString& t) {
  QString r = TextoEtiqueta(t);
  // The text first has its control characters blanked by TextoEtiqueta.
  r.replace(QLatin1Char('^'), QLatin1Char(' ')).replace(QLatin1Char('~'), QLatin1Char(' '));
  return r;
}

// Interleaved 2 of 5 takes digit pairs: an odd count gets a leading zero.
QString BarrasZpl(const QString& codigo) {
  QString digitos = codigo;
  // Non-digits are dropped first. "12345" becomes "012345", and a code with no digits becomes
  // empty.
  digitos.remove(QRegularExpression(QStringLiteral("[^0-9]")));
  if (digitos.size() % 2) digitos.prepend(QLatin1Char('0'));
  return digitos;
}

void EtiquetaZebra(const TDadosEtiqueta& d, const TConfiguracaoEtiquetas& c) {
  SeparaLinguagem(TLinguagemEtiqueta::Zebra);
  TEstadoEtiquetas& e = EstadoEtiquetas();
  // Each field starts at ^FO with its x from the tag's column × 450 plus the offset. resto begins
  // with ",y" to finish the origin.
  auto campo = [&](int deslocamento, const QString& resto) {
    e.BufferEtiquetas << QStringLiteral("^FO") + PosicaoColunaEtiqueta(c, deslocamento, e.ColunaEtiqueta, 450) + resto;
  };
  campo(0, QStringLiteral(",20^AD,36,10^FD") + CampoZpl(c.NometiEtiqueta) + QStringLiteral("^FS"));
  campo(0, QStringLiteral(",70^AD,54,10^FDR$") + FormataValor(QStringLiteral("####0.00"), d.Valor) + QStringLiteral("^FS"));
  // An item without a barcode gets no barcode field.
  const QString barras = BarrasZpl(d.CodigoBarras);
  if (!barras.isEmpty()) campo(170, QStringLiteral(",60^BY2,3^B2,60,Y,N,N^FD") + barras + QStringLiteral("^FS"));
  campo(0, QStringLiteral(",150^FD") + CampoZpl(d.Descricao) + QStringLiteral("^FS"));
  campo(0, QStringLiteral(",165^FD") + CampoZpl(d.Marca) + QStringLiteral("^FS"));
  campo(0, QStringLiteral(",180^FDREF: ") + CampoZpl(d.Referencia) + QStringLiteral("^FS"));
  campo(0, QStringLiteral(",195^FDCOR: ") + CampoZpl(d.Complemento) + QStringLiteral("^FS"));
  campo(0, QStringLiteral(",210^FDTAM: ") + CampoZpl(d.Tamanho) + QStringLiteral("^FS"));
  campo(130, QStringLiteral(",210^FD") + CodigoFilial(d.Filial) + QStringLiteral("^FS"));
  // Two Zebra tags make a row. The second sends the job, and the buffer reset also sets the column
  // back to 0.
  if (++e.ColunaEtiqueta == 2) EnviaEtiquetasZebra();
}

void EtiquetaArgox(const TLayout& l, const TDadosEtiqueta& d, const TConfiguracaoEtiquetas& c) {
  TContexto x{d, c, 0, {}, {}};
  // Runs before SeparaLinguagem and before any line is buffered. The instalment figures are
  // therefore ready for every record.
  if (l.prepara) l.prepara(x);
  SeparaLinguagem(TLinguagemEtiqueta::Argox);
  TEstadoEtiquetas& e = EstadoEtiquetas();
  // Each tag overwrites the mode. The job takes the heat setting of the last tag buffered before
  // it is sent.
  e.ModoTemperaturaEtiqueta = l.modo;
  for (const TRegistro& r : l.registros)
    e.BufferEtiquetas << QLatin1String(r.cabecalho) + PosicaoLinhaEtiqueta(c, r.linha) +
                             PosicaoColunaEtiqueta(c, r.coluna, e.ColunaEtiqueta, l.passo) + TextoEtiqueta(r.dado(x));
  // A partly filled row stays buffered until another tag completes it or EnviaEtiquetasArgox is
  // called.
  if (++e.ColunaEtiqueta == l.porLinha) EnviaEtiquetasArgox();
}

}  // namespace

void EtiquetaModelo(int layout, const TDadosEtiqueta& dados) {
  const TConfiguracaoEtiquetas c = Configuracao();
  if (layout == 8) return EtiquetaZebra(dados, c);
  const auto it = Layouts().find(layout);
  // An unknown layout number buffers nothing and reports nothing.
  if (it == Layouts().end()) return;
  EtiquetaArgox(it->second, dados, c);
}

QString LetraCodigoCusto(QChar c) {
  // The shop's secret: one letter per digit, 0 to 9.
  static const QString letras = QStringLiteral("KNORTEVISA");
  // Anything other than a digit prints as "?", including the null QChar that CodigoCustoEtiqueta
  // passes for missing positions.
  if (c < QLatin1Char('0') || c > QLatin1Char('9')) return QStringLiteral("?");
  return letras.mid(c.unicode() - '0', 1);
}

QString CodigoCustoEtiqueta(const QString& custo) {
  QString r;
  // Letters are taken from positions 1 to 5 and 7 to 8, skipping position 6, which is the decimal
  // point in the "00000.00" form. "00123.45" gives five letters for 00123, a dash, then two
  // letters for 45.
  for (int i = 1; i <= 5; ++i) r += LetraCodigoCusto(custo.size() >= i ? custo[i - 1] : QChar());
  r += QLatin1Char('-');
  for (int i = 7; i <= 8; ++i) r += LetraCodigoCusto(custo.size() >= i ? custo[i - 1] : QChar());
  return r;
}
