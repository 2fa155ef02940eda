#pragma once
// The session store: where and for whom the program works (branch, station,
// user and rights, dates, versions) and the company, branch, station and
// parameter settings loaded once at start-up. One instance, in FormBib;
// every form reads and writes its public fields directly.
//
// Conventions of the fields: flags copied from 'S'/'N' columns keep the
// column's text (readers compare the whole text, so empty never equals "S");
// texts start empty, numbers at 0, booleans false. Dates held as text use the
// program's short date format dd/mm/yy.
//
// The unit also offers the shared helpers (Mensagem, LeParametro, number,
// date and HTML report helpers: shared/UnitBibHelpers.h).
#include "rtl/Classes.h"
#include "shared/UnitBibHelpers.h"
#include <QDateTime>
#include <QString>

class TIBQuery;
class TDataSource;
struct TConfiguracaoEtiquetas;
class TJvDBSearchEdit;
class TJvDBSearchComboBox;

class TFormBib : public TComponent {
public:
  explicit TFormBib(TComponent* owner = nullptr);
  ~TFormBib() override;
  QString ClassName() const override { return QStringLiteral("TFormBib"); }

  // Creation handler (run by the constructor): clears the session flags and
  // resets the label buffer.
  void FormCreate(TObject* Sender);

  // Start-up chain, each run once per run (the data module's creation calls
  // IniciaSistema).
  void IniciaSistema();
  void SelecionaArquivoIni();
  void LeArquivoIni();
  void ConectaECarregaConfiguracoes();
  // The guarded load of the branch, station, company and parameter values
  // (run by ConectaECarregaConfiguracoes once connected and the version
  // checked). False when it failed and "Erro na carga das configurações!"
  // was shown; a missing station ends the program (EncerraInicio).
  bool CarregaConfiguracoes();

  // Search pairs, NF-e check digit and service-order texts (UnitBibPesquisa.cpp).
  void SincronizaEditPesquisa(TJvDBSearchEdit* Edit, TJvDBSearchComboBox* Combo, TDataSource* DataSource);
  void SincronizaComboPesquisa(TJvDBSearchEdit* Edit, TJvDBSearchComboBox* Combo, TDataSource* DataSource);
  QString DigitoChaveNFe(const QString& Chave);
  QString DescricaoStatusOS(int Situacao);

  // The label engine (shared/ServicoEtiquetas.h) keeps its own state and
  // reads the label settings below through the binding made at creation.
  // LimpaBufferEtiquetas empties its buffer, column 0, heat mode 1.
  void LimpaBufferEtiquetas();
  // The label settings of this session, as the engine reads them.
  TConfiguracaoEtiquetas ConfiguracaoEtiquetas() const;

  // Work query on the data module's connection and default transaction
  // (created by the data module's start-up, when the connection exists).
  TIBQuery* IBQueryTrab = nullptr;
  // Lines describing the digital certificates the NF-e signing program
  // reports (one CNPJ per line).
  TStringList MemoCertificados;

  // ---- Session fields ----
  QString IntegracaoFiscal;
  QString BD, IP, Filial, Estacao, Logo;
  QString VersaoPrograma, VersaoBd, VersaoBdRequerida;
  QString NomeEstacao, Caixa;
  int Modecf = 0;
  QString FilialPaf, Nrecf, Modtef, Modleicb;
  int Modimpcb = 0;
  QString Ptaimpcb, Ptaimptxt, Ptaimpcarne, Ptaimprecibo, Ptaimproman, Ptaimpvale, Ptaimpcarta;
  int Modimpcarta = 0;
  QString ObsEstacao;
  bool DataSistemaAlterada = false;
  QString DataSistema, DataServidor, HoraServidor;
  QString AcessoEstoque, AcessoCompras;
  QString SiglaSupervisor, BlsuAtrpag, BlsuLimren;
  int Avancorolo = 0, TempEtiqComum = 0, TempEtiqTexturizada = 0, Imptxt = 0;
  double Percom = 0, Percom2 = 0;
  QString Parcob, EliminarSaldo;
  QString CxDinhei, CxCheque, CxChepre, CxCardeb, CxCarcre, CxFolha, CxConven, CxVales, CxBancos;
  double VeParcMinCredia = 0, VeParcMinChepre = 0, VeParcMinCarcre = 0;
  QString RpDinhei, RpCheque, RpChepre, RpCardeb;
  int RpCarenc = 0;
  double RpMulta = 0, RpJuros = 0;
  int RpCarencAntec = 0;
  double RpDescAntec = 0, RpLimiteAntec = 0, RpLimiteDescPerc = 0, RpLimiteDescValor = 0;
  int Offset115x210 = 0;
  QString VeImpborven, VeImpborcon, VeImpborpre, VeImprecibo, VeImprecibo2, VeImpconcre, VeImpcarcre,
      VeImpvalcom, VeImpextrato;
  int CondpagPadrao = 0;
  QString Blovalcom, Blovaltro;
  int Pravalcom = 0, Pravaltro = 0;
  QString BlcrLimren;
  double BlcrLimrenPerc = 0, BlcrLimrenPerc2 = 0;
  QString BlcrLimgen;
  double BlcrLimgenVlr = 0;
  QString BlcrAtrpag;
  int BlcrAtrpagDias = 0;
  QString BlcpLimgen;
  double BlcpLimgenVlr = 0;
  int CrMaxpar = 0, CrMaxche = 0, CrMaxparss = 0, CrMaxchess = 0;
  QString CrAvianiver;
  int CrAvianiver1 = 0, CrAvianiver2 = 0;
  QString ClAltobs, CrAltparc, CrAltvenpre, CrAltvalpre, CrCanrec, CrCanven;
  int AjusteEtiqueta = 0, AjusteEtiquetay = 0, AjusteEtiquetay2 = 0, OrdemEtiquetaMercadoria = 0;
  QString VeArredparc, VeAltdes;
  double DescLimite = 0;
  QString AcaoDescAcimaLimite, VeAltacr, VeUsaPrevenda, CrAltvended;

  // The logged-in user (written by the login).
  QString Sigla, Senha;
  QString AcessoK7, AcessoK7Ret, AceConfSis, AceAltPre, AceRelVen, AceGraVen, AceRelEst, AceGraEst,
      AceRT_Vendas, AceRT_Estoque, AceRT_Compras, AceRT_Backup, AceRT_Est_Sai, AceRT_Est_Ent,
      AceRT_Est_Aju, AceRT_Est_Bal, AceRenegDiv, AceVenCre, Acesso_OS, Acesso_OS_Exclusao,
      Acesso_OS_Outras_Filiais, AceSaiCxAnt;
  QString FilialUsuario, VendedoresUsuario;
  int Empresa = 0;
  QString FiliaisEmpresa;
  QString Supervisor, AcFC_F3Vendas, AceFcRel01, AceFcRel02, AceRT_MerVen2, AceFcRel03, AceFcRel04,
      AceFcRel05, AceFcRel06, AceFcRel07, AceFcRel08, AceFcRel09, AceFcRel10, AceFcRel11, AceFcRel12,
      AceFcRel13, AceFcRel14, AceFcRel15, AceFcRel16, AceFcRel17, AceFcRel18, AceFcRel19, AceFcRel20,
      AceFcRel21, AceFcRel22, AceFcRel23, AceFc_Vendas, AceFc_Clientes, AceFc_Clientes2, AceVe_Preven,
      AceVe_Orcam, AceVe_Consig, AceVe_Receb, AceFc_ManVen, AceFc_ManChe, AceFc_EntCai, AceFc_SaiCai,
      AceFc_TraEst, AceFc_Ecf, AceFc_AltSen, AceFc_AltDat;

  // Branch (FILIAIS row of Filial).
  QString Razsoc, Nomfan, NometiEtiqueta, Nometi, Ender, Bairro, Cnpj, Insest, Cidade, SimplesNacional,
      Comarca, Estado, Fones, Email, Website;
  int EstacaoBlocoX = 0;
  bool EstacaoEhBlocoX = false;
  QString AceitaCodigo1, UsaCondpag, MostraCondpagEcf, PermiteAltpreco;

  // Database user and password given to the connection.
  QString UsuarioBd, SenhaBd;

  QString ComissaoValecompra, ComissaoDebfol, ComissaoVenfun, Somente1vale;
  int PrazoDevCheque = 0;
  QString ModoPontChepre;
  QString DocsCrediario, DocsDemaisvendas, TipoCarne, TipoRecibo, TipoRecibo2, TipoRomcon, TipoRompre,
      ModeloContrato, ModeloRomaneio, TipoValcom;
  QString PermiteValeTroca, ComandoVisualHtml;
  QString VeDigitacaoConsig, VeDevolucaoConsig, VePrevendaConsig, VeVendaConsig, VeEstornoConsig,
      VeDigitacaoPrevenda, VeDevolucaoPrevenda, VeVendaPrevenda, VeEstornoPrevenda;
  QString MostraStatusCliente, PerVendas, EmiteNf, BlocoX, PerReceb, PerTransf, PathPaf, Paf;
  QString Menuvendas;
  int ModoDeEfetivacao = 0, PontosValeCompra = 0, PontosPorCompra1 = 0;
  double Valor1Compra = 0;
  bool UsarMbSystemModal = false;
  QString PermiteAlterarFilialDoCliente, RadioButtonsConsignacao;
  QString EsTipeti, EtiparVispra, EtiparUsa;
  QString Estoqneg, Estoqnegcsg, Estoqnegsai, Estoqnegtr, Altqtdtra, Altfiltra, AtualTrocoCaixa;
  QString EtimerCb3, Selautoparcelabaixa, Cpodigaposentgrade;
  double EtiparPerav = 0;
  // Instalment price tags, one entry per number of instalments: index 1 to
  // 12 (ETIPAR_USA01..12, ETIPAR_VAL01..12, ETIPAR_PER01..12); index 0 unused.
  QString EtiparUsaNN[13];
  double EtiparValNN[13] = {};
  double EtiparPerNN[13] = {};

  QDateTime InicioConexao;
  int TempoConexaoMs = 0;
  bool BdAtualizado = false;
  // Configuration file in use; empty means the user chose to leave.
  QString ArquivoIni;

  // Hand-over between the NF-e viewer, the return invoice and the receiving form.
  QString NfeRefer, NfeDescri, NfeUnid, NfeCest, NfeNcm, NfePreCus, NfeCodBar, NfeQtde, NfeNrNf, NfeDataNf;
  // The CNPJ the invoice is addressed to, as FILIAIS keeps it ("12.345.678/0001-90"); empty when it names none.
  QString NfeCnpjDestNf;
  QString QtdeDialogo;

  bool UsuarioLogado = false;
  bool DialogoInicialAtivo = false;
  bool UsaNcmPadrao = false;
  bool UsaOrdensDeServico = false;
  QString CodigoNcmPadrao;

private:
  void CarregaFilial();
  void CarregaEstacao();
  void CarregaEmpresa();
};

extern TFormBib* FormBib;
