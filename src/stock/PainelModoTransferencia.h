#pragma once
// The first step of the transfer window ("PanelTipo"): the kind of transfer
// ("Envio", "Recebimento", "Envio e Recebimento") and, for a receipt, the
// send packing list's number ("EditNrRomaneio"), confirmed with "OK"
// ("BitBtn1", whose click the window handles). With automatic transfers
// (parameter "TRANSFERENCIA AUTOMATICA") only "Envio e Recebimento" is
// offered, otherwise the other two.
#include "stock/PostagensEstoque.h"

class TComponent;
class TPanel;
class TRadioButton;
class TLabel;
class TEdit;
class TBitBtn;

class TPainelModoTransferencia {
public:
  explicit TPainelModoTransferencia(TComponent* dono);

  TPanel* Painel;
  TRadioButton* Envio;
  TRadioButton* Recebimento;
  TRadioButton* EnvioRecebimento;
  TLabel* RotuloNumero;
  TEdit* Numero;
  TBitBtn* Ok;

  TModoTransferencia Modo() const;
  // The modes as when the window opens, the default one chosen (and given
  // the focus when `foco`), the number hidden.
  void Reinicia(bool foco);
  static bool Automatica();

private:
  void MostraNumero(bool mostra);
};
