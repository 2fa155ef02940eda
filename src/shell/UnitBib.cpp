/*
 * Implements the session store. The constructor makes this instance the global FormBib and binds
 * the shared helpers and the label engine to its fields through lambdas; the destructor undoes
 * that only while this is still the registered instance. Start-up runs IniciaSistema, then
 * SelecionaArquivoIni, then ConectaECarregaConfiguracoes. That last step reads the configuration
 * file, opens the database, checks the version and loads the branch, station and company rows into
 * fields through the single work query IBQueryTrab. It then starts the keep-alive timer, shows the
 * login and fills the status bar. Each fatal condition shows a message and calls EncerraInicio.
 */
#include "shell/UnitBib.h"

#include "ibx/IBX.h"
#include "os/ReadFile.h"
#include "rtl/SysUtils.h"
#include "shared/ServicoEtiquetas.h"
#include "shared/SessaoHelpers.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBaseMenu.h"
#include "shell/UnitDataModule1.h"
#include "shell/UnitSelecionaIni.h"
#include "shell/UnitValidaUsuario.h"
#include "shell/Unitgeral.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/IniFiles.h"
#include <QDebug>
#include <QDir>
#include <QRegularExpression>

// Stays null until a TFormBib is constructed, and is reset by the destructor of the registered
// instance.
TFormBib* FormBib = nullptr;

namespace {

// The configuration file names keep the program's Windows form (".\K7.ini");
// on this system the separator is a slash.
QString CaminhoLocal(const QString& caminho) {
  // For example ".\\K7.ini" becomes "./K7.ini"; the stored name keeps the backslashes.
  QString c = caminho;
  c.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return c;
}

// The branch and station codes of the configuration file go into SQL text,
// so only a whole number is accepted; anything else raises EConvertError
// (inside the guarded load, a load failure).
QString CodigoNumerico(const QString& texto, const char* chave) {
  // Both checks are needed. The pattern rejects text with anything but an optional sign and
  // digits, and toInt rejects digit strings beyond the int range. For example " 07 " returns "7",
  // so the SQL receives only the canonical number.
  static const QRegularExpression inteiro(QStringLiteral("^\\s*[-+]?[0-9]+\\s*$"));
  bool ok = false;
  const int valor = texto.trimmed().toInt(&ok);
  if (!inteiro.match(texto).hasMatch() || !ok)
    throw EConvertError(QStringLiteral("'%1' não é um número inteiro válido (%2)").arg(texto, QLatin1String(chave)));
  return QString::number(valor);
}

// These helpers read the named column of the query's current row. Aparado trims both ends and
// Moeda turns the currency value into a double.
QString Texto(TIBQuery* q, const char* coluna) { return q->FieldByName(QLatin1String(coluna))->AsString(); }
QString Aparado(TIBQuery* q, const char* coluna) { return Trim(Texto(q, coluna)); }
int Inteiro(TIBQuery* q, const char* coluna) { return q->FieldByName(QLatin1String(coluna))->AsInteger(); }
double Real(TIBQuery* q, const char* coluna) { return q->FieldByName(QLatin1String(coluna))->AsFloat(); }
double Moeda(TIBQuery* q, const char* coluna) { return q->FieldByName(QLatin1String(coluna))->AsCurrency().ToDouble(); }

// A station setting left blank takes the company's.
void SeVazio(QString& campo, TIBQuery* q, const char* coluna) {
  // A value that is only spaces also counts as blank. It is replaced by the company column's text
  // as read, untrimmed.
  if (Trim(campo).isEmpty()) campo = Texto(q, coluna);
}

}  // namespace

TFormBib::TFormBib(TComponent* owner) : TComponent(owner) {
  Name = QStringLiteral("FormBib");
  // Registered before the bindings below, so a later instance takes over FormBib and the helpers.
  FormBib = this;
  IBQueryTrab = CriaQueryTrab(this);

  // The shared helpers read these session values.
  TSessaoHelpers& s = SessaoHelpers();
  // Each lambda captures this and returns the field's value at the time of the call, not a copy
  // made now. The bindings are therefore valid only while this object lives, which is why the
  // destructor clears them.
  s.VersaoPrograma = [this] { return VersaoPrograma; };
  s.DataSistema = [this] { return DataSistema; };
  s.ComandoVisualHtml = [this] { return ComandoVisualHtml; };
  s.NomeFantasia = [this] { return Nomfan; };
  s.UsarMbSystemModal = [this] { return UsarMbSystemModal; };
  s.QueryTrabalho = [this] { return IBQueryTrab; };
  // The engine receives a fresh snapshot of the label settings every time it asks for them.
  LigaSessaoEtiquetas([this] { return ConfiguracaoEtiquetas(); });

  FormCreate(this);
}

TFormBib::~TFormBib() {
  // An older instance destroyed after a newer one registered leaves the newer one's bindings and
  // FormBib alone.
  if (FormBib == this) {
    LimpaSessaoHelpers();
    LigaSessaoEtiquetas({});
    FormBib = nullptr;
  }
}

void TFormBib::FormCreate(TObject*) {
  DataSistemaAlterada = false;
  LimpaBufferEtiquetas();
  BdAtualizado = false;
  SiglaSupervisor.clear();
  BlsuAtrpag.clear();
  BlsuLimren.clear();
}

void TFormBib::LimpaBufferEtiquetas() {
  // The engine's hook may be unset, and calling an empty one is avoided by the check.
  if (ServicoEtiquetas().LimpaBufferEtiquetas) ServicoEtiquetas().LimpaBufferEtiquetas();
}

TConfiguracaoEtiquetas TFormBib::ConfiguracaoEtiquetas() const {
  TConfiguracaoEtiquetas c;
  c.Ptaimpcb = Ptaimpcb;
  c.EsTipeti = EsTipeti;
  c.EtiparUsa = EtiparUsa;
  c.EtiparVispra = EtiparVispra;
  c.EtimerCb3 = EtimerCb3;
  c.EtiparPerav = EtiparPerav;
  // All 13 slots are copied, including the unused index 0.
  for (int i = 0; i < 13; ++i) {
    c.EtiparUsaNN[i] = EtiparUsaNN[i];
    c.EtiparValNN[i] = EtiparValNN[i];
    c.EtiparPerNN[i] = EtiparPerNN[i];
  }
  c.TempEtiqComum = TempEtiqComum;
  c.TempEtiqTexturizada = TempEtiqTexturizada;
  c.AjusteEtiqueta = AjusteEtiqueta;
  c.AjusteEtiquetay = AjusteEtiquetay;
  c.AjusteEtiquetay2 = AjusteEtiquetay2;
  c.VeParcMinCredia = VeParcMinCredia;
  c.NometiEtiqueta = NometiEtiqueta;
  return c;
}

void TFormBib::IniciaSistema() {
  EscondeJanelaPrincipal();
  SelecionaArquivoIni();
}

void TFormBib::SelecionaArquivoIni() {
  // Only K7.ini in the current directory is tried. ArquivoIni keeps the backslash form and is
  // converted when it is read.
  if (FileExists(CaminhoLocal(QStringLiteral(".\\K7.ini")))) {
    ArquivoIni = QStringLiteral(".\\K7.ini");
  } else {
    // This branch does not set ArquivoIni itself, so it stays empty unless the chooser fills it.
    // When the program is already terminating, the chooser is deleted without being shown.
    TFormSelecionaIni* seleciona = NewForm<TFormSelecionaIni>(Application);
    // The chooser ends the program itself when there is nothing to choose.
    if (!Application->Terminated()) seleciona->ShowModal();
    else delete seleciona;
  }
  // An empty choice and a terminating application both end the start here.
  if (ArquivoIni.isEmpty() || Application->Terminated()) EncerraInicio();
  ConectaECarregaConfiguracoes();
}

void TFormBib::LeArquivoIni() {
  const QString arquivo = CaminhoLocal(ArquivoIni);
  // Read as every file is (os/ReadFile.h): a FIFO or a link to a device at
  // its name ends the start with the reason, never waited on.
  const os::FileRead lido = os::ReadWholeFile(arquivo, TamanhoMaximoIni);
  // A missing file gets its own message; every other failed outcome reports the reader's Reason
  // along with the path in native form.
  if (lido.Outcome == os::ReadOutcome::Missing) {
    Mensagem(QStringLiteral("Arquivo de configuração não encontrado!"), 16);
    EncerraInicio();
  }
  if (!lido.Ok()) {
    Mensagem(QStringLiteral("Não foi possível ler o arquivo de configuração %1: %2.")
                 .arg(QDir::toNativeSeparators(arquivo), lido.Reason),
             16);
    EncerraInicio();
  }
  // Each key absent from the file takes its default; Filial and Estacao default to "1", IP to
  // localhost.
  TIniFile ini(arquivo);
  BD = ini.ReadString(QStringLiteral("DatabaseServer"), QStringLiteral("BD"), QStringLiteral("C:\\Zorvek\\Servidor\\K7.gdb"));
  IP = ini.ReadString(QStringLiteral("DatabaseServer"), QStringLiteral("IP"), QStringLiteral("localhost"));
  Filial = ini.ReadString(QStringLiteral("WorkStation"), QStringLiteral("Filial"), QStringLiteral("1"));
  Estacao = ini.ReadString(QStringLiteral("WorkStation"), QStringLiteral("Estacao"), QStringLiteral("1"));
  Logo = ini.ReadString(QStringLiteral("WorkStation"), QStringLiteral("Logo"), QStringLiteral("logo.jpg"));
}

void TFormBib::ConectaECarregaConfiguracoes() {
  TDataModule1* dm = DataModule1;
  TIBDatabase* banco = dm->IBDatabase1;
  // The work query is attached to the data module's connection and transaction before any query
  // runs.
  IBQueryTrab->SetDatabase(banco);
  IBQueryTrab->SetTransaction(dm->IBTransaction1);

  DefineVersoes();
  // The connection is closed before its name and parameters are replaced, so the values built
  // below apply on the next Open.
  banco->Close();
  LeArquivoIni();

  // Builds the host:path form, for example "localhost:" followed by the BD path.
  banco->DatabaseName = IP + QLatin1Char(':') + BD;
  banco->Params()->Clear();

  // Timing starts before the credentials are read, so TempoConexaoMs includes that step as well as
  // the Open.
  InicioConexao = Now();
  // The user name and password are settings of this installation, never
  // part of the program. An account that cannot read them is told why and
  // whom to ask, in the box as well as in the log.
  CredenciaisBanco credenciais;
  // Reading the credentials has its own guard so its message can include the reason. A failed Open
  // only shows the generic text, with the reason going to the log.
  try {
    credenciais = LeCredenciaisBanco();
  } catch (const Exception& e) {
    qWarning().noquote() << "Conexão com" << banco->DatabaseName << "falhou:" << e.Message;
    Mensagem(QStringLiteral("Não foi possível conectar com o Servidor!\n\n") + e.Message, 16);
    EncerraInicio();
  }
  try {
    UsuarioBd = credenciais.Usuario;
    SenhaBd = credenciais.Senha;
    banco->Params()->Add(QStringLiteral("user_name=") + UsuarioBd);
    banco->Params()->Add(QStringLiteral("password=") + SenhaBd);
    // Sets the connection's character set to WIN1252.
    banco->Params()->Add(QStringLiteral("lc_ctype=WIN1252"));
    banco->Open();
  } catch (const Exception& e) {
    qWarning().noquote() << "Conexão com" << banco->DatabaseName << "falhou:" << e.Message;
    Mensagem(QStringLiteral("Não foi possível conectar com o Servidor!"), 16);
    EncerraInicio();
  }
  // Elapsed milliseconds from InicioConexao to now.
  TempoConexaoMs = static_cast<int>(InicioConexao.msecsTo(Now()));

  IBQueryTrab->Close();
  IBQueryTrab->SQL()->Clear();
  // PAREMP is read as a single row; only its version column is kept, trimmed.
  IBQueryTrab->SQL()->Add(QStringLiteral("select versao_bd from paremp"));
  IBQueryTrab->Open();
  VersaoBd = Trim(IBQueryTrab->FieldByName(QStringLiteral("versao_bd"))->AsString());
  IBQueryTrab->Close();

  VerificaVersao();
  // The version check can terminate the application, so its outcome is read through Terminated
  // rather than a return value.
  if (Application->Terminated()) EncerraInicio();

  if (!CarregaConfiguracoes()) {
    Mensagem(QStringLiteral("Erro na inicialização do sistema!"), 16);
    EncerraInicio();
  }

  // For example a parameter of "30000" gives a 30-second tick, while -5 becomes 0.
  const int intervalo = TextoParaInteiro(LeParametro(QStringLiteral("INTERVALO MS KEEP ALIVE")));
  // No interval (or a meaningless negative one): the timer never fires.
  dm->Timer2->SetInterval(intervalo > 0 ? intervalo : 0);
  // The timer is enabled even when the interval is 0.
  dm->Timer2->SetEnabled(true);

  MostraLogin();
  if (Application->Terminated()) EncerraInicio();

  AtualizaBarraStatus();
  // Calling the tick handler directly fills the dates at once instead of waiting for the first
  // interval.
  dm->Timer2Timer(dm->Timer2);
}

// Loads the branch, station, company and parameter values. False when any
// of it failed (the failure has been shown); a step that ends the program
// leaves through EncerraInicio.
bool TFormBib::CarregaConfiguracoes() {
  // The order matters. IntegracaoFiscal must be read before CarregaEstacao, which uses it to set
  // Paf. CarregaEstacao must run before CarregaEmpresa, which fills station fields left blank and
  // falls back on branch values left at zero.
  try {
    IBQueryTrab->Close();
    DataModule1->IBQueryParametros->Close();
    DataModule1->IBQueryParametros->Open();
    DialogoInicialAtivo = false;

    CarregaFilial();
    // A non-numeric Estacao throws here and ends in the false return below. Estacao "03" with
    // ESTACAO_BLOCO_X 3 gives true.
    EstacaoEhBlocoX = EstacaoBlocoX == CodigoNumerico(Estacao, "Estacao").toInt();

    IntegracaoFiscal = LeParametro(QStringLiteral("INTEGRACAO FISCAL"));
    // The match is exact and case-sensitive: anything but "SIM", including empty, gives false.
    UsaNcmPadrao = LeParametro(QStringLiteral("USA NCM PADRAO")) == QLatin1String("SIM");
    CodigoNcmPadrao = LeParametro(QStringLiteral("CODIGO NCM PADRAO"));
    UsaOrdensDeServico = LeParametro(QStringLiteral("USA ORDENS DE SERVICO")) == QLatin1String("SIM");

    CarregaEstacao();
    CarregaEmpresa();

    UsarMbSystemModal = LeParametro(QStringLiteral("USAR MB_SYSTEMMODAL")) == QLatin1String("SIM");
    PermiteAlterarFilialDoCliente = LeParametro(QStringLiteral("PERMITE ALTERAR FILIAL DO CLIENTE"));
    RadioButtonsConsignacao = LeParametro(QStringLiteral("RADIO BUTTONS CONSIGNACAO"));
    return true;
  } catch (const EAbort&) {
    throw;
  } catch (const std::exception& e) {
    qWarning().noquote() << "Carga das configurações falhou:" << e.what();
  } catch (...) {
  }
  // A step that failed part-way may have left the work query open.
  IBQueryTrab->Close();
  Mensagem(QStringLiteral("Erro na carga das configurações!"), 16);
  return false;
}

void TFormBib::CarregaFilial() {
  TIBQuery* q = IBQueryTrab;
  q->Close();
  q->SQL()->Clear();
  q->SQL()->Add(QStringLiteral("select * from filiais"));
  // Only the number validated by CodigoNumerico reaches the SQL text.
  q->SQL()->Add(QStringLiteral(" where codigo = ") + CodigoNumerico(Filial, "Filial"));
  q->Open();
  // Without the row every branch value reads empty or 0 and start-up goes on.
  if (q->Eof()) Mensagem(QStringLiteral("FILIAL NÃO CADASTRADA!"), 16);

  Razsoc = Aparado(q, "RAZSOC");
  Nomfan = Aparado(q, "NOMFAN");
  Ender = Aparado(q, "ENDER");
  Bairro = Aparado(q, "BAIRRO");
  Cnpj = Aparado(q, "CNPJ");
  Insest = Aparado(q, "INSEST");
  Cidade = Aparado(q, "CIDADE");
  SimplesNacional = Aparado(q, "SIMPLES_NACIONAL");
  Comarca = Aparado(q, "COMARCA");
  Estado = Aparado(q, "ESTADO");
  // Only trailing spaces are removed here, so leading spaces in NOMETI are kept.
  Nometi = TrimRight(Texto(q, "NOMETI"));
  Fones = Aparado(q, "FONES");
  Email = Aparado(q, "EMAIL");
  Website = Aparado(q, "WEBSITE");
  AceitaCodigo1 = Texto(q, "ACEITA_CODIGO1");
  EstacaoBlocoX = Inteiro(q, "ESTACAO_BLOCO_X");
  PermiteAltpreco = Texto(q, "PERMITE_ALTPRECO");
  UsaCondpag = Texto(q, "USA_CONDPAG");
  MostraCondpagEcf = Texto(q, "MOSTRA_CONDPAG_ECF");
  Valor1Compra = Real(q, "VALOR1_COMPRA");
  BlcrLimgen = Texto(q, "BLCR_LIMGEN");
  BlcrLimgenVlr = Moeda(q, "BLCR_LIMGEN_VLR");
  q->Close();
}

void TFormBib::CarregaEstacao() {
  TIBQuery* q = IBQueryTrab;
  q->Close();
  q->SQL()->Clear();
  q->SQL()->Add(QStringLiteral("select * from estacoes"));
  q->SQL()->Add(QStringLiteral(" where filial = ") + CodigoNumerico(Filial, "Filial") +
                QStringLiteral(" and codigo = ") + CodigoNumerico(Estacao, "Estacao"));
  q->Open();
  // The query is closed before the message, so the program ends without an open cursor.
  if (q->Eof()) {
    q->Close();
    Mensagem(QStringLiteral("ESTAÇÃO NÃO CADASTRADA!"), 16);
    EncerraInicio();
  }

  NomeEstacao = Aparado(q, "NOME");
  Caixa = Aparado(q, "CAIXA");
  // Only the first three characters of the column are converted (Copy counts from 1); MODIMPCB
  // below is read the same way.
  Modecf = TextoParaInteiro(Copy(Texto(q, "MODECF"), 1, 3));
  FilialPaf = Aparado(q, "FILIAL_PAF");
  Nrecf = Aparado(q, "NRECF");
  Modtef = Aparado(q, "MODTEF");
  Modleicb = Aparado(q, "MODLEICB");
  Modimpcb = TextoParaInteiro(Copy(Texto(q, "MODIMPCB"), 1, 3));
  Ptaimpcb = Aparado(q, "PTAIMPCB");
  Ptaimptxt = Aparado(q, "PTAIMPTXT");
  // Each printer port left blank uses the station's text printer.
  auto porta = [&](const char* coluna) {
    const QString p = Aparado(q, coluna);
    return p.isEmpty() ? Ptaimptxt : p;
  };
  Ptaimpcarne = porta("PTAIMPCARNE");
  Ptaimprecibo = porta("PTAIMPRECIBO");
  Ptaimproman = porta("PTAIMPROMAN");
  Ptaimpvale = porta("PTAIMPVALE");
  Ptaimpcarta = porta("PTAIMPCARTA");
  Modimpcarta = Inteiro(q, "MODIMPCARTA");
  Avancorolo = Inteiro(q, "AVANCOROLO");
  TempEtiqComum = Inteiro(q, "TEMP_ETIQ_COMUM");
  TempEtiqTexturizada = Inteiro(q, "TEMP_ETIQ_TEXTURIZADA");
  Imptxt = TextoParaInteiro(Texto(q, "IMPTXT"));
  ObsEstacao = Aparado(q, "OBS");
  ComandoVisualHtml = Texto(q, "COMANDO_VISUAL_HTML");
  VeImpborven = Texto(q, "VE_IMPBORVEN");
  VeImpconcre = Texto(q, "VE_IMPCONCRE");
  VeImpcarcre = Texto(q, "VE_IMPCARCRE");
  VeImprecibo = Texto(q, "VE_IMPRECIBO");
  VeImprecibo2 = Texto(q, "VE_IMPRECIBO2");
  VeImpborcon = Texto(q, "VE_IMPBORCON");
  VeImpborpre = Texto(q, "VE_IMPBORPRE");
  VeImpvalcom = Texto(q, "VE_IMPVALCOM");
  VeImpextrato = Texto(q, "VE_IMPEXTRATO");
  DocsCrediario = Texto(q, "DOCS_CREDIARIO");
  DocsDemaisvendas = Texto(q, "DOCS_DEMAISVENDAS");
  ModeloRomaneio = Texto(q, "MODELO_ROMANEIO");
  ModeloContrato = Texto(q, "MODELO_CONTRATO");
  TipoCarne = Texto(q, "TIPO_CARNE");
  TipoRecibo = Texto(q, "TIPO_RECIBO");
  TipoRecibo2 = Texto(q, "TIPO_RECIBO2");
  TipoRomcon = Texto(q, "TIPO_ROMCON");
  TipoRompre = Texto(q, "TIPO_ROMPRE");
  TipoValcom = Texto(q, "TIPO_VALCOM");
  Offset115x210 = Inteiro(q, "OFFSET_115X210");
  MostraStatusCliente = Texto(q, "MOSTRA_STATUS_CLIENTE");
  PerVendas = Texto(q, "PER_VENDAS");
  BlocoX = Texto(q, "BLOCO_X");
  PerReceb = Texto(q, "PER_RECEB");
  EmiteNf = Texto(q, "EMITE_NF");
  PerTransf = Texto(q, "PER_TRANSF");
  PathPaf = Aparado(q, "PATH_PAF");
  if (PathPaf.isEmpty()) PathPaf = QStringLiteral("C:\\PAF");
  // The station's PAF column counts only when IntegracaoFiscal is exactly "SIM"; otherwise Paf is
  // "N", which the status bar shows as no mode.
  Paf = IntegracaoFiscal == QLatin1String("SIM") ? Texto(q, "PAF") : QStringLiteral("N");
  q->Close();
}

namespace {
// PAREMP's columns the program keeps as they are read.
const std::pair<QString TFormBib::*, const char*> kTextosEmpresa[] = {
    {&TFormBib::AcessoEstoque, "ACESSO_ESTOQUE"}, {&TFormBib::AcessoCompras, "ACESSO_COMPRAS"},
    {&TFormBib::Menuvendas, "MENUVENDAS"}, {&TFormBib::Parcob, "PARCOB"},
    {&TFormBib::EliminarSaldo, "ELIMINAR_SALDO"}, {&TFormBib::CxDinhei, "CX_DINHEI"},
    {&TFormBib::CxCheque, "CX_CHEQUE"}, {&TFormBib::CxChepre, "CX_CHEPRE"}, {&TFormBib::CxCardeb, "CX_CARDEB"},
    {&TFormBib::CxCarcre, "CX_CARCRE"}, {&TFormBib::CxFolha, "CX_FOLHA"}, {&TFormBib::CxConven, "CX_CONVEN"},
    {&TFormBib::CxVales, "CX_VALES"}, {&TFormBib::CxBancos, "CX_BANCOS"}, {&TFormBib::RpDinhei, "RP_DINHEI"},
    {&TFormBib::RpCheque, "RP_CHEQUE"}, {&TFormBib::RpChepre, "RP_CHEPRE"}, {&TFormBib::RpCardeb, "RP_CARDEB"},
    {&TFormBib::Blovalcom, "BLOVALCOM"}, {&TFormBib::Blovaltro, "BLOVALTRO"}, {&TFormBib::BlcrLimren, "BLCR_LIMREN"},
    {&TFormBib::CrAvianiver, "CR_AVIANIVER"}, {&TFormBib::BlcrAtrpag, "BLCR_ATRPAG"},
    {&TFormBib::BlcpLimgen, "BLCP_LIMGEN"}, {&TFormBib::ClAltobs, "CL_ALTOBS"}, {&TFormBib::CrAltparc, "CR_ALTPARC"},
    {&TFormBib::CrAltvenpre, "CR_ALTVENPRE"}, {&TFormBib::CrAltvalpre, "CR_ALTVALPRE"},
    {&TFormBib::CrAltvended, "CR_ALTVENDED"}, {&TFormBib::CrCanrec, "CR_CANREC"}, {&TFormBib::CrCanven, "CR_CANVEN"},
    {&TFormBib::AcaoDescAcimaLimite, "ACAO_DESC_ACIMA_LIMITE"}, {&TFormBib::VeAltdes, "VE_ALTDES"},
    {&TFormBib::VeAltacr, "VE_ALTACR"}, {&TFormBib::VeArredparc, "VE_ARREDPARC"},
    {&TFormBib::ComissaoValecompra, "COMISSAO_VALECOMPRA"}, {&TFormBib::ComissaoDebfol, "COMISSAO_DEBFOL"},
    {&TFormBib::ComissaoVenfun, "COMISSAO_VENFUN"}, {&TFormBib::Somente1vale, "SOMENTE1VALE"},
    {&TFormBib::ModoPontChepre, "MODO_PONT_CHEPRE"}, {&TFormBib::PermiteValeTroca, "PERMITE_VALE_TROCA"},
    {&TFormBib::VeUsaPrevenda, "VE_USA_PREVENDA"}, {&TFormBib::EtiparUsa, "ETIPAR_USA"},
    {&TFormBib::EtiparVispra, "ETIPAR_VISPRA"}, {&TFormBib::Estoqneg, "ESTOQNEG"},
    {&TFormBib::Estoqnegtr, "ESTOQNEGTR"}, {&TFormBib::Altqtdtra, "ALTQTDTRA"}, {&TFormBib::Altfiltra, "ALTFILTRA"},
    {&TFormBib::Estoqnegcsg, "ESTOQNEGCSG"}, {&TFormBib::Estoqnegsai, "ESTOQNEGSAI"},
    {&TFormBib::AtualTrocoCaixa, "ATUAL_TROCO_CAIXA"}, {&TFormBib::EtimerCb3, "ETIMER_CB3"},
    {&TFormBib::VeDigitacaoConsig, "VE_DIGITACAO_CONSIG"}, {&TFormBib::VeDevolucaoConsig, "VE_DEVOLUCAO_CONSIG"},
    {&TFormBib::VePrevendaConsig, "VE_PREVENDA_CONSIG"}, {&TFormBib::VeVendaConsig, "VE_VENDA_CONSIG"},
    {&TFormBib::VeEstornoConsig, "VE_ESTORNO_CONSIG"}, {&TFormBib::VeDigitacaoPrevenda, "VE_DIGITACAO_PREVENDA"},
    {&TFormBib::VeDevolucaoPrevenda, "VE_DEVOLUCAO_PREVENDA"}, {&TFormBib::VeVendaPrevenda, "VE_VENDA_PREVENDA"},
    {&TFormBib::VeEstornoPrevenda, "VE_ESTORNO_PREVENDA"}, {&TFormBib::Selautoparcelabaixa, "SELAUTOPARCELABAIXA"},
    {&TFormBib::Cpodigaposentgrade, "CPODIGAPOSENTGRADE"}};
// Each pair maps a member pointer to a PAREMP column, and CarregaEmpresa assigns through it. A new
// field needs only a new pair, but a column name that PAREMP lacks makes FieldByName fail inside
// the guarded load.
const std::pair<int TFormBib::*, const char*> kInteirosEmpresa[] = {
    {&TFormBib::RpCarenc, "RP_CARENC"}, {&TFormBib::RpCarencAntec, "RP_CARENC_ANTEC"},
    {&TFormBib::Pravalcom, "PRAVALCOM"}, {&TFormBib::Pravaltro, "PRAVALTRO"},
    {&TFormBib::CrAvianiver1, "CR_AVIANIVER1"}, {&TFormBib::CrAvianiver2, "CR_AVIANIVER2"},
    {&TFormBib::BlcrAtrpagDias, "BLCR_ATRPAG_DIAS"}, {&TFormBib::CrMaxpar, "CR_MAXPAR"},
    {&TFormBib::CrMaxparss, "CR_MAXPARSS"}, {&TFormBib::CrMaxche, "CR_MAXCHE"},
    {&TFormBib::CrMaxchess, "CR_MAXCHESS"}, {&TFormBib::AjusteEtiqueta, "AJUSTE_ETIQUETA"},
    {&TFormBib::OrdemEtiquetaMercadoria, "ORDEM_ETIQUETA_MERCADORIA"},
    {&TFormBib::AjusteEtiquetay, "AJUSTE_ETIQUETAY"}, {&TFormBib::AjusteEtiquetay2, "AJUSTE_ETIQUETAY2"},
    {&TFormBib::CondpagPadrao, "CONDPAG_PADRAO"}, {&TFormBib::PrazoDevCheque, "PRAZO_DEV_CHEQUE"},
    {&TFormBib::PontosPorCompra1, "PONTOS_POR_COMPRA1"}, {&TFormBib::ModoDeEfetivacao, "MODO_DE_EFETIVACAO"},
    {&TFormBib::PontosValeCompra, "PONTOS_VALE_COMPRA"}};
// Read with AsFloat; the two money columns that follow are read as currency instead.
const std::pair<double TFormBib::*, const char*> kReaisEmpresa[] = {
    {&TFormBib::Percom, "PERCOM"}, {&TFormBib::Percom2, "PERCOM2"}, {&TFormBib::RpMulta, "RP_MULTA"},
    {&TFormBib::RpJuros, "RP_JUROS"}, {&TFormBib::RpDescAntec, "RP_DESC_ANTEC"},
    {&TFormBib::RpLimiteAntec, "RP_LIMITE_ANTEC"}, {&TFormBib::RpLimiteDescPerc, "RP_LIMITE_DESC_PERC"},
    {&TFormBib::RpLimiteDescValor, "RP_LIMITE_DESC_VALOR"}, {&TFormBib::VeParcMinCredia, "VE_PARC_MIN_CREDIA"},
    {&TFormBib::VeParcMinChepre, "VE_PARC_MIN_CHEPRE"}, {&TFormBib::VeParcMinCarcre, "VE_PARC_MIN_CARCRE"},
    {&TFormBib::BlcrLimrenPerc, "BLCR_LIMREN_PERC"}, {&TFormBib::BlcrLimrenPerc2, "BLCR_LIMREN_PERC2"},
    {&TFormBib::EtiparPerav, "ETIPAR_PERAV"}};
// Money columns.
const std::pair<double TFormBib::*, const char*> kValoresEmpresa[] = {
    {&TFormBib::BlcpLimgenVlr, "BLCP_LIMGEN_VLR"}, {&TFormBib::DescLimite, "DESC_LIMITE"}};
// Station settings left blank follow the company's.
const std::pair<QString TFormBib::*, const char*> kPadroesEmpresa[] = {
    {&TFormBib::ComandoVisualHtml, "COMANDO_VISUAL_HTML"}, {&TFormBib::VeImpborven, "VE_IMPBORVEN"},
    {&TFormBib::VeImpconcre, "VE_IMPCONCRE"}, {&TFormBib::VeImpcarcre, "VE_IMPCARCRE"},
    {&TFormBib::VeImprecibo, "VE_IMPRECIBO"}, {&TFormBib::VeImprecibo2, "VE_IMPRECIBO2"},
    {&TFormBib::VeImpborcon, "VE_IMPBORCON"}, {&TFormBib::VeImpborpre, "VE_IMPBORPRE"},
    {&TFormBib::VeImpvalcom, "VE_IMPVALCOM"}, {&TFormBib::VeImpextrato, "IMPEXTCLI"},
    {&TFormBib::DocsCrediario, "DOCS_CREDIARIO"}, {&TFormBib::DocsDemaisvendas, "DOCS_DEMAISVENDAS"},
    {&TFormBib::ModeloRomaneio, "MODELO_ROMANEIO"}, {&TFormBib::ModeloContrato, "MODELO_CONTRATO"},
    {&TFormBib::TipoCarne, "TIPO_CARNE"}, {&TFormBib::TipoRecibo, "TIPO_RECIBO"},
    {&TFormBib::TipoRecibo2, "TIPO_RECIBO2"}, {&TFormBib::TipoRomcon, "TIPO_ROMCON"},
    {&TFormBib::TipoRompre, "TIPO_ROMPRE"}, {&TFormBib::TipoValcom, "TIPO_VALCOM"}};
}  // namespace

void TFormBib::CarregaEmpresa() {
  TIBQuery* q = IBQueryTrab;
  q->Close();
  q->SQL()->Clear();
  // The date and time are evaluated by the database server, so DataSistema starts as the server's
  // date rather than the workstation's.
  q->SQL()->Add(QStringLiteral("select cast('today' as date) data, cast('now' as time) hora, paremp.* from paremp"));
  q->Open();

  // The selected time column is not read in this method.
  DataSistema = q->FieldByName(QStringLiteral("data"))->AsString();
  // The tables are applied in turn: texts, integers, reals and money, then the defaults. The
  // defaults only fill station fields that CarregaEstacao left blank; VeImpextrato falls back on
  // the column IMPEXTCLI.
  for (const auto& [membro, coluna] : kTextosEmpresa) this->*membro = Texto(q, coluna);
  for (const auto& [membro, coluna] : kInteirosEmpresa) this->*membro = Inteiro(q, coluna);
  for (const auto& [membro, coluna] : kReaisEmpresa) this->*membro = Real(q, coluna);
  for (const auto& [membro, coluna] : kValoresEmpresa) this->*membro = Moeda(q, coluna);
  for (const auto& [membro, coluna] : kPadroesEmpresa) SeVazio(this->*membro, q, coluna);

  // Only a station offset of 0 is replaced, by the parameter's value.
  if (Offset115x210 == 0)
    Offset115x210 = TextoParaInteiro(LeParametro(QStringLiteral("OFFSET HORIZONTAL DOCUMENTOS 115X210MM")));

  // A branch without its own limit value takes the company's limit rule too.
  if (BlcrLimgenVlr == 0) {
    // The branch's limit rule text is replaced together with the value, so the two stay from the
    // same source.
    BlcrLimgen = Texto(q, "BLCR_LIMGEN");
    BlcrLimgenVlr = Moeda(q, "BLCR_LIMGEN_VLR");
  }
  // As with the limit, a zero from the branch row takes the company's value.
  if (Valor1Compra == 0) Valor1Compra = Real(q, "VALOR1_COMPRA");
  EsTipeti = QString::number(Inteiro(q, "ES_TIPETI"));
  for (int i = 1; i <= 12; ++i) {
    // Two-digit suffix: 1 gives "01", 12 gives "12". Index 0 is never written.
    const QString nn = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    EtiparUsaNN[i] = q->FieldByName(QStringLiteral("ETIPAR_USA") + nn)->AsString();
    EtiparValNN[i] = q->FieldByName(QStringLiteral("ETIPAR_VAL") + nn)->AsFloat();
    EtiparPerNN[i] = q->FieldByName(QStringLiteral("ETIPAR_PER") + nn)->AsFloat();
  }
  q->Close();
}
