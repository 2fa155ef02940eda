#pragma once
// The branch's pages that are written apart from the branch's dataset: the
// fiscal settings (five pages, each opened with "Editar Dados" and written
// with "Confirmar Edição"), the A1 certificate (file, validity, password) and
// the Pix QR code picture. Every confirmation writes the current branch's row
// at once and reads the branches again, back on the same one.
#include "shared/Consulta.h"
#include <functional>
#include <QString>
#include <vector>

class QWidget;
class TBitBtn;
class TCheckBox;
class TComboBox;
class TComponent;
class TEdit;
class TIBDataSet;
class TIBTransaction;
class TImage;
class TJvDateEdit;
class TOpenDialog;
class TPageControl;
class TSaveDialog;

class TFiscalFilial {
public:
  // The fiscal pages go in `fiscal`, the certificate's and the picture's in
  // `paginas` (the branch's page control). The settings are written in
  // `transacao` (the form's); a file in a transaction of its own.
  TFiscalFilial(TComponent* dono, TIBDataSet* filiais, TIBTransaction* transacao, QWidget* fiscal,
                TPageControl* paginas);

  TPageControl* PageControlFiscal;
  TComboBox *ComboSimplesNacional, *ComboAmbienteNf, *ComboIntegracaoNf;
  TEdit *EditNrDav, *EditSerieNfHom, *EditNrUltNfHom, *EditSerieNf, *EditNrUltNf;
  TBitBtn *BitBtnEditarFiscal[5], *BitBtnConfirmarFiscal[5];
  TEdit *EditCertNomArq, *EditCertSenha, *EditQrCodePixNomArq;
  TCheckBox* CheckBoxMostraSenha;
  TJvDateEdit* EditCertDatVal;
  TBitBtn *BitBtnEditarDadosCertificado, *BitBtnConfirmarDadosCertificado, *BitBtnSelecionaArquivoCertificado,
      *BitBtnBaixaArquivoCertificado, *BitBtnEliminaCertificado;
  TBitBtn *BitBtnSelecionaArquivoQrCodePix, *BitBtnBaixaArquivoQrCodePix, *BitBtnEliminaQrCodePix;
  TImage* Image1;
  TOpenDialog *OpenDialog1, *OpenDialog2;
  TSaveDialog* SaveDialog1;
  TIBTransaction* IBTransactionTrab;  // the files' own

  // The current branch's values, every control read-only again (the
  // branches' dataset moved).
  void Mostra();
  void BitBtnEditarFiscalClick(int pagina);
  void BitBtnConfirmarFiscalClick(int pagina);
  void BitBtnEditarDadosCertificadoClick();
  void BitBtnConfirmarDadosCertificadoClick();
  void MostraQrCodePix();

private:
  void montaFiscal(QWidget* fiscal);
  void montaCertificado(TPageControl* paginas);
  void montaQrCodePix(TPageControl* paginas);
  int codigoFilial() const;
  void reabreFiliais(int codigo);
  void atualizaFilial(int n, const TSql& atualiza, const QString& mensagem);
  void gravaArquivo(const QString& colunaNome, const QString& colunaDados, TOpenDialog* dialogo,
                    const QString& mensagem);
  // `tambem`: more assignments of the same update (", col = NULL").
  void eliminaArquivo(const QString& colunaNome, const QString& colunaDados, const QString& pergunta,
                      const QString& mensagem, const QString& tambem = {});
  void baixaArquivo(const QString& colunaNome, const QString& colunaDados, const QString& titulo);

  TComponent* dono_;
  TIBDataSet* filiais_;
  TIBTransaction* transacao_;
  std::vector<std::vector<QWidget*>> fiscais_;  // controls of each fiscal page
};
