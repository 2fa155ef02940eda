/*
 * Sends price and address tags to the label printer. Layout code appends lines to one shared state
 * (buffer, column in row, heat mode, printer language, open port handle), and EnviaEtiquetasArgox
 * or EnviaEtiquetasZebra wraps those lines in a job envelope, empties the state and passes the job
 * to EscreveTrabalho. When AbrePortaEtiquetas has stored a handle, every job goes to that open
 * port until FechaPortaEtiquetas or DescartaPortaEtiquetas clears it. Otherwise each job is
 * written to the configured port on its own. EscolheLayoutEtiqueta maps a tag model and price to a
 * layout number, price and instalments, and ImprimeEtiquetaMercadoria uses it to print one tag.
 */
#include "labels/MotorEtiquetas.h"
#include "shared/Dinheiro.h"

#include "labels/EtiquetasComum.h"
#include "os/PrinterPort.h"
#include "rtl/Win1252.h"
#include "shared/UnitBibHelpers.h"
#include <cstdlib>

namespace {

const QChar STX(0x02);

// Job text in the printer's code page; a character it cannot hold prints as '?'.
QByteArray Bytes(const QString& texto) {
  // When the whole text fits the code page it is encoded at once. Otherwise each character is
  // tested and replaced on its own.
  if (win1252::canEncode(texto)) return win1252::encode(texto);
  QString t = texto;
  for (QChar& ch : t)
    if (!win1252::canEncode(QString(ch))) ch = QLatin1Char('?');
  return win1252::encode(t);
}

// The reason goes inside a sentence that has its own full stop.
QString SemPontoFinal(const QString& motivo) {
  // Trims the reason and strips its trailing full stops, so a reason such as "Device not ready."
  // does not end the message with two.
  QString m = motivo.trimmed();
  while (m.endsWith(QLatin1Char('.'))) m.chop(1);
  return m;
}

QString PortaDescrita(const QString& porta) { return porta.isEmpty() ? QStringLiteral("(nenhuma)") : porta; }

// A heat parameter that is not a whole number counts as not set.
int TemperaturaParametro(const QString& chave) {
  // Any conversion failure gives 0, which Temperatura's callers treat like an unset value.
  try {
    return TextoParaInteiro(LeParametro(chave));
  } catch (const EConvertError&) {
    return 0;
  }
}

int Temperatura(const TConfiguracaoEtiquetas& c, int modo) {
  // A configured heat above zero takes precedence. Mode 1 uses the common setting, and every other
  // mode uses the textured one.
  if (modo == 1) return c.TempEtiqComum > 0 ? c.TempEtiqComum : TemperaturaParametro(QStringLiteral("TEMPERATURA ARGOX COMUM"));
  return c.TempEtiqTexturizada > 0 ? c.TempEtiqTexturizada : TemperaturaParametro(QStringLiteral("TEMPERATURA ARGOX TEXTURIZADA"));
}

// The PPLA envelope up to the label format's settings.
QStringList InicioArgox(const QString& parada, int temperatura) {
  // The stop parameter follows the "f" command, and the heat is written with two digits.
  return {STX + QStringLiteral("O0100"), STX + QStringLiteral("M0300"), STX + QStringLiteral("e"),
          STX + QStringLiteral("c0000"), STX + QStringLiteral("f") + parada, STX + QStringLiteral("L"),
          QStringLiteral("C0000"), QStringLiteral("H") + FormatFloat(QStringLiteral("00"), temperatura),
          QStringLiteral("D11"), QStringLiteral("SH"), QStringLiteral("PH"), QStringLiteral("R0000"),
          QStringLiteral("z"), QStringLiteral("W"), QStringLiteral("^01")};
}

const QStringList FimArgox{QStringLiteral("Q0001"), QStringLiteral("E")};

// Takes the buffer's lines and leaves the engine empty.
QStringList RetiraBuffer() {
  // Copies the lines before clearing, because LimpaBufferEtiquetas also resets the column, heat
  // mode and language for the next job.
  const QStringList linhas = EstadoEtiquetas().BufferEtiquetas;
  LimpaBufferEtiquetas();
  return linhas;
}

}  // namespace

// ---------------------------------------------------------------------------

void InstalaServicoEtiquetas() {
  // Fills the shared service table with this file's functions, so other code calls them through
  // it. It must run before any call through the table.
  TServicoEtiquetas& s = ServicoEtiquetas();
  s.ImprimeEtiquetaMercadoria = ImprimeEtiquetaMercadoria;
  s.EnviaEtiquetasArgox = EnviaEtiquetasArgox;
  s.ImprimeEtiquetaEndereco = ImprimeEtiquetaEndereco;
  s.AbrePortaEtiquetas = AbrePortaEtiquetas;
  s.FechaPortaEtiquetas = FechaPortaEtiquetas;
  s.LimpaBufferEtiquetas = LimpaBufferEtiquetas;
}

// Keeps the port name beside the message. An empty name is shown as "(nenhuma)".
EPortaEtiquetas::EPortaEtiquetas(const QString& porta, const QString& motivo)
    : Exception(QStringLiteral("Não foi possível imprimir na impressora de etiquetas \"%1\": %2.\n"
                               "As etiquetas deste trabalho não foram impressas.")
                    .arg(PortaDescrita(porta), SemPontoFinal(motivo))),
      Porta(porta) {}

TEstadoEtiquetas& EstadoEtiquetas() {
  // One state for the whole program, created on first use.
  static TEstadoEtiquetas e;
  return e;
}

void LimpaBufferEtiquetas() {
  TEstadoEtiquetas& e = EstadoEtiquetas();
  e.BufferEtiquetas.clear();
  e.ColunaEtiqueta = 0;
  e.ModoTemperaturaEtiqueta = 1;
  e.Linguagem = TLinguagemEtiqueta::Nenhuma;
}

void AbrePortaEtiquetas() {
  const QString porta = etiquetas::Configuracao().Ptaimpcb;
  QString erro;
  // A negative handle means failure. On success the handle is stored, and EscreveTrabalho then
  // writes every job to it.
  const int h = os::PortOpen(porta, &erro);
  if (h < 0) throw EPortaEtiquetas(porta, erro);
  EstadoEtiquetas().PortaEtiquetas = h;
}

void FechaPortaEtiquetas() {
  TEstadoEtiquetas& e = EstadoEtiquetas();
  const int h = e.PortaEtiquetas;
  // Cleared before closing, so a failed close still leaves no handle and later jobs go out as
  // separate raw jobs. A handle of zero or less means nothing is open.
  e.PortaEtiquetas = 0;
  if (h <= 0) return;
  QString erro;
  if (!os::PortClose(h, &erro)) throw EPortaEtiquetas(etiquetas::Configuracao().Ptaimpcb, erro);
}

void DescartaPortaEtiquetas() {
  TEstadoEtiquetas& e = EstadoEtiquetas();
  // Drops the open port without reporting any error.
  if (e.PortaEtiquetas > 0) os::PortAbandon(e.PortaEtiquetas);
  e.PortaEtiquetas = 0;
}

void EnviaEtiquetasArgox() {
  TEstadoEtiquetas& e = EstadoEtiquetas();
  // An empty buffer sends nothing.
  if (e.BufferEtiquetas.isEmpty()) return;
  // An unfinished row of Zebra tags goes out as what it is.
  if (e.Linguagem == TLinguagemEtiqueta::Zebra) return EnviaEtiquetasZebra();
  const TConfiguracaoEtiquetas c = etiquetas::Configuracao();
  // The "TEAR OFF ETIQ.MERCADORIA" parameter and the heat settings are read for each job.
  QStringList job = InicioArgox(LeParametro(QStringLiteral("TEAR OFF ETIQ.MERCADORIA")), Temperatura(c, e.ModoTemperaturaEtiqueta));
  job += RetiraBuffer();
  job += FimArgox;
  etiquetas::EscreveTrabalho(job);
}

void EnviaEtiquetasZebra() {
  if (EstadoEtiquetas().BufferEtiquetas.isEmpty()) return;
  // ^CI27: the fields are Windows-1252, as the Argox jobs.
  QStringList job{QStringLiteral("^XA^CFB^FS"), QStringLiteral("^CI27"), QStringLiteral("^PRB"), QStringLiteral("^LH30,20")};
  job += RetiraBuffer();
  job << QStringLiteral("^XZ");
  etiquetas::EscreveTrabalho(job);
}

void ImprimeEtiquetaEndereco(const QString& nome, const QString& endereco, const QString& bairro,
                             const QString& pontoReferencia, const QString& cep, const QString& cidade,
                             const QString& estado, const QString& extra) {
  const TConfiguracaoEtiquetas c = etiquetas::Configuracao();
  // Rows use AjusteEtiquetay2 and columns use AjusteEtiqueta. The tag goes out as its own job
  // without touching the shared buffer.
  auto registro = [&c](int linha, int coluna, const char* cabecalho, const QString& dado) {
    return QLatin1String(cabecalho) + etiquetas::Posicao(linha + c.AjusteEtiquetay2) +
           etiquetas::Posicao(coluna + c.AjusteEtiqueta) + etiquetas::TextoEtiqueta(dado);
  };
  // Fixed heat of 13 and stop value "000", unlike price tags.
  QStringList job = InicioArgox(QStringLiteral("000"), 13);
  job << registro(65, 15, "1211000", nome) << registro(50, 15, "1022000", endereco)
      << registro(35, 15, "1022000", bairro) << registro(20, 15, "1022000", pontoReferencia)
      << registro(5, 15, "1022000", cep + QStringLiteral("  ") + cidade + QStringLiteral("  ") + estado);
  // The extra text shares the last row with the postcode line, further right.
  if (!extra.isEmpty()) job << registro(5, 220, "1022000", extra);
  job += FimArgox;
  etiquetas::EscreveTrabalho(job);
}

// ---------------------------------------------------------------------------

TEscolhaLayout EscolheLayoutEtiqueta(int modelo, Currency preco) {
  // Indexed by model number. Models 1 and 2 are decided below, so their entries are not used, and
  // model 5 maps to the Zebra layout 8.
  static const int layoutDoModelo[20] = {0, 1, 9, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};
  TEscolhaLayout r;
  // A model outside 1 to 19 returns r untouched.
  if (modelo < 1 || modelo > 19) return r;
  const TConfiguracaoEtiquetas c = etiquetas::Configuracao();
  if (modelo == 2) {
    // Model 2 takes the brand layout when the shop prints the brand, otherwise layout 9.
    r.Layout = LeParametro(QStringLiteral("MARCA NA ETIQ.MERCADORIA")) == QLatin1String("SIM") ? 4 : 9;
  } else if (modelo == 1 && c.EtiparUsa == QLatin1String("S")) {
    // The highest tier whose value the price reaches decides.
    for (int nn = 1; nn <= 12; ++nn) {
      if (c.EtiparUsaNN[nn] != QLatin1String("S") || Currency::FromDouble(c.EtiparValNN[nn]) > preco) continue;
      // Each enabled tier the price reaches overwrites the result, so the highest such tier wins.
      // Example: price 200.00 on tier 3 with 5% gives 190.00 and instalments of 63.33. When no
      // tier qualifies, this loop sets nothing.
      const Currency total = etiquetas::ArredondaCentavos(preco * etiquetas::Fator(-c.EtiparPerNN[nn]));
      r.Parcelas = nn;
      r.Parcela = etiquetas::DivideEmCentavos(total, nn);
      if (c.EtiparVispra == QLatin1String("V")) {
        r.Layout = 2;
        // A cash tag prints the price less the cash percentage, for example 200.00 at 10% as
        // 180.00. A credit tag prints the tier total.
        r.Valor = etiquetas::ArredondaCentavos(preco * etiquetas::Fator(-c.EtiparPerav));
      } else {
        r.Layout = 5;
        r.Valor = total;
      }
    }
  } else if (modelo == 1) {
    r.Layout = c.EtimerCb3 == QLatin1String("S") ? 3 : 1;
  } else {
    r.Layout = layoutDoModelo[modelo];
  }
  // Every layout other than 2 and 5 prints the unchanged price.
  if (r.Layout != 2 && r.Layout != 5) r.Valor = preco;
  return r;
}

bool ImprimeEtiquetaMercadoria(const QString& descricao, const QString& marca, const QString& complemento,
                               const QString& referencia, const QString& tamanho, const QString& codigoBarras,
                               Currency precoVenda, int filial, int modelo, Currency precoCusto) {
  TDadosEtiqueta d{descricao, marca, complemento, referencia, tamanho, codigoBarras, precoVenda, filial, {}, 0, precoCusto};
  if (LeParametro(QStringLiteral("INCLUI MARCA NA DESCRICAO ETIQ")) == QLatin1String("SIM"))
    d.Descricao = descricao.trimmed() + QLatin1Char(' ') + marca.trimmed();
  // "NAO" makes the configured model replace the argument. A non-number becomes 0, which
  // EscolheLayoutEtiqueta rejects.
  if (LeParametro(QStringLiteral("MULTIPLOS MODELOS ETIQUETAS")) == QLatin1String("NAO")) {
    bool ok = false;
    modelo = etiquetas::Configuracao().EsTipeti.trimmed().toInt(&ok);
    if (!ok) modelo = 0;
  }
  const TEscolhaLayout escolha = EscolheLayoutEtiqueta(modelo, precoVenda);
  // Returns false when no layout was chosen, and nothing is printed.
  if (escolha.Layout == 0) return false;
  d.Valor = escolha.Valor;
  d.Parcela = escolha.Parcela;
  d.Parcelas = escolha.Parcelas;
  EtiquetaModelo(escolha.Layout, d);
  return true;
}

const QStringList& ModelosEtiqueta() {
  // The entry at position i describes model i + 1, matching the numbers EscolheLayoutEtiqueta
  // accepts.
  static const QStringList modelos{
      QStringLiteral("01 - Bipartida "),
      QStringLiteral("02 - Simples "),
      QStringLiteral("03 - Jóias"),
      QStringLiteral("04 - Jóias Texturizada (Modelo Loja A)"),
      QStringLiteral("05 - Grande - Zebra"),
      QStringLiteral("06 - Bipartida com Preço Grande"),
      QStringLiteral("07 - Jóias Texturizada (Modelo Loja B)"),
      QStringLiteral("08 - Simples com Preço Grande"),
      QStringLiteral("09 - Tag Grande Bipartido"),
      QStringLiteral("10 - Bipartida com Marca "),
      QStringLiteral("11 - Bem Pequena 30x15mm 3c"),
      QStringLiteral("12 - Bipartida com Custo"),
      QStringLiteral("13 - Bipartida com Preço Parcelado"),
      QStringLiteral("14 - Bipartida c/Preço Parc.c/Acresc."),
      QStringLiteral("15 - Tag com Logo 3c"),
      QStringLiteral("16 - Bipartida (Modelo Loja C)"),
      QStringLiteral("17 - Jóias (Modelo Loja D)"),
      QStringLiteral("18 - Bipartida com Preço a Vista e a Prazo"),
      QStringLiteral("19 - Pequena 30x23mm 3c Sem Preço"),
  };
  return modelos;
}

// ---------------------------------------------------------------------------

namespace etiquetas {

TConfiguracaoEtiquetas Configuracao() { return ConfiguracaoSessaoEtiquetas(); }

// Clamped to 0..9999 and written with four digits, so -5 prints as "0000" and 12 as "0012".
QString Posicao(int valor) { return FormatFloat(QStringLiteral("0000"), qBound(0, valor, 9999)); }

QString PosicaoLinhaEtiqueta(const TConfiguracaoEtiquetas& c, int linha) { return Posicao(linha + c.AjusteEtiquetay); }

QString PosicaoColunaEtiqueta(const TConfiguracaoEtiquetas& c, int deslocamento, int coluna, int passo) {
  return Posicao(deslocamento + coluna * passo + c.AjusteEtiqueta);
}

// Control characters become spaces, so tag text cannot add line breaks or command prefixes to the
// CRLF-separated job.
QString TextoEtiqueta(const QString& texto) {
  QString t = texto;
  for (QChar& ch : t)
    if (ch.category() == QChar::Other_Control) ch = QLatin1Char(' ');
  return t;
}

QString Caracteres(const QString& texto, int a, int b) {
  // A start beyond the text gives an empty string. An end beyond it gives the rest, so "ANEL" with
  // 1 to 20 is "ANEL".
  if (a > texto.size()) return {};
  return texto.mid(a - 1, b - a + 1);
}

// Branch 3 prints as "F03".
QString CodigoFilial(int filial) { return QStringLiteral("F") + FormatFloat(QStringLiteral("00"), filial); }

Currency ArredondaCentavos(Currency valor) { return DivideEmCentavos(valor, 1); }

// For example, 10 gives 1.10 and -5 gives 0.95.
Currency Fator(double percentual) { return Currency::FromDouble(1 + percentual / 100); }

Currency DivideEmCentavos(Currency valor, int divisor) {
  // Cents of valor / divisor: the count of ten-thousandths over 100 x divisor,
  // halves away from zero.
  const qint64 d = 100LL * divisor;
  const qint64 r = valor.Raw();
  const qint64 n = std::llabs(r);
  // Example: 10.00 over 3 gives (200000 + 300) / 600 = 333 cents, 3.33. An exact half, 0.005 over
  // 1, gives (100 + 100) / 200 = 1 cent.
  const qint64 centavos = (2 * n + d) / (2 * d);
  return Currency::FromRaw((r < 0 ? -centavos : centavos) * 100);
}

void EscreveTrabalho(const QStringList& linhas) {
  QByteArray bytes;
  // Each line is encoded and ends with CR LF.
  for (const QString& l : linhas) bytes += Bytes(l) + "\r\n";
  const QString porta = Configuracao().Ptaimpcb;
  const int lote = EstadoEtiquetas().PortaEtiquetas;
  QString erro;
  // An open port takes the bytes directly. Otherwise they go out as one raw job to the configured
  // port. Either way a failure throws EPortaEtiquetas.
  if (lote > 0) {
    if (!os::PortWrite(lote, bytes, &erro)) throw EPortaEtiquetas(porta, erro);
    return;
  }
  if (!os::WriteRawJob(porta, bytes, &erro)) throw EPortaEtiquetas(porta, erro);
}

}  // namespace etiquetas
