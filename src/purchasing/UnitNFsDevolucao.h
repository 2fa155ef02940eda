#pragma once
// TFormNFsDevolucao, "NFs de Devolução": the list of the return NF-e the
// program issued (NFS), the start of a new return from an incoming invoice's
// XML file, and, on a station that issues NF-e, the certificates installed
// for the signing program, kept in the session for the return form.
#include "shell/UnitBase.h"

class TBitBtn;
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
  void ConsultaCertificadosUniNFe();

private:
  void MostraVersaoSistema();
  void ReabreLista();
};
