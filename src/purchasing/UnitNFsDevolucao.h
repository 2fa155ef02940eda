#pragma once
// TFormNFsDevolucao, "NFs de Devolução": the list of the return NF-e the
// program issued (NFS), the ways to settle a number whose fate is not
// recorded (collect the signing program's answer, send the same document
// again, record with a supervisor the outcome learned elsewhere), the start
// of a new return from an incoming invoice's XML file, and, on a station
// that issues NF-e, the certificates installed for the signing program,
// kept in the session for the return form.
#include "shell/UnitBase.h"
#include <optional>

struct TChaveNFs;
class TBitBtn;
class TIdHTTP;
class TIBTransaction;
class TDBGrid;
class TDataSource;
class TIBQuery;
class TLabel;
class TMemo;
class TPageControl;
class TTabSheet;

// The operating system's version line and whether it is too old for the
// signing program (Linux kernels before 3).
struct TVersaoSistema {
  bool Lida = false;
  int Maior = 0, Menor = 0;
  QString Descricao;
};
TVersaoSistema VersaoSistema();
inline constexpr int VersaoMinimaSistema = 3;

// An invoice's state (NFS.STATUS_SEFAZ) as the list shows it: its digit and
// what it means; a state outside the known ones as it is stored.
QString DescricaoStatusNFe(const QString& status);

class TFormNFsDevolucao : public TFormBase {
public:
  explicit TFormNFsDevolucao(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormNFsDevolucao"); }

  bool AmbienteUniNFeOk = false;

  TPageControl* PageControl1;
  TTabSheet *TabSheetNFs, *TabSheetAmbienteUniNFe;
  TBitBtn* BitBtnProsseguir;  // "Atualizar"
  TBitBtn* BitBtn1;           // start a return from an XML file
  // Settling the current row ('0', '1', '3' or '4').
  TBitBtn* BitBtnRecolhe;     // "Recolher Retorno do UniNFe"
  TBitBtn* BitBtnReenvia;     // "Reenviar NF"
  TBitBtn* BitBtnDesfecho;    // "Registrar Desfecho"
  TIBTransaction* IBTransactionTrab;
  TIdHTTP* IdHTTP1;
  TIBQuery* IBDataSetNFe;
  TDataSource* DataSourceNFe;
  TDBGrid* DBGrid1;
  TMemo* Memo2;  // the system's version
  TMemo* Memo1;  // the certificates: CNPJ - name

  void FormCreate(TObject* Sender);
  void FormActivate(TObject* Sender);
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void BitBtnProsseguirClick(TObject* Sender);
  void BitBtn1Click(TObject* Sender);
  void BitBtnRecolheClick(TObject* Sender);
  void BitBtnReenviaClick(TObject* Sender);
  void BitBtnDesfechoClick(TObject* Sender);
  void ConsultaCertificadosUniNFe();

private:
  void MostraVersaoSistema();
  void ReabreLista();
  // The current row, when it is one the office may still settle (a message otherwise).
  std::optional<TChaveNFs> notaPendente();
  void informa(const TChaveNFs& nf, QChar status, const QString& detalhe);
};
