/*
 * Builds the transfer window's mode step and keeps its controls consistent: the three mode radio
 * buttons, the packing-list number with its label, and OK. Choosing Recebimento shows the number
 * and the other two modes hide it. Reinicia restores the opening state from the automatic-transfer
 * parameter.
 */
#include "stock/PainelModoTransferencia.h"
#include "frames/LayoutCampos.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "stock/PecasMovim.h"
#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

namespace {

TRadioButton* BotaoModo(TComponent* dono, const QString& nome, const QString& texto) {
  auto* r = new TRadioButton(dono);
  r->Name = nome;
  r->SetText(texto);
  return r;
}

}  // namespace

TPainelModoTransferencia::TPainelModoTransferencia(TComponent* dono)
    : Painel(CriaPainel(dono, QStringLiteral("PanelTipo"))),
      Envio(BotaoModo(dono, QStringLiteral("RadioButtonEnvio"), QStringLiteral("Envio"))),
      Recebimento(BotaoModo(dono, QStringLiteral("RadioButtonReceb"), QStringLiteral("Recebimento"))),
      EnvioRecebimento(BotaoModo(dono, QStringLiteral("RadioButtonEnvioReceb"), QStringLiteral("Envio e Recebimento"))),
      RotuloNumero(nullptr),
      Numero(CriaEdit(dono, QStringLiteral("EditNrRomaneio"), {.Largura = 15, .Maximo = 14})),
      Ok(CriaBitBtn(dono, QStringLiteral("BitBtn1"), QStringLiteral("OK"))) {
  LayoutCampos tipo(dono);
  tipo.Linha(QString(), {Envio, Recebimento, EnvioRecebimento})
      .Linha(QStringLiteral("LabelNrRomaneio"), QStringLiteral("Nr. Romaneio:"), {Numero, Ok});
  // The label is made by LayoutCampos for the row named LabelNrRomaneio, so RotuloNumero holds a
  // label only from here on.
  RotuloNumero = tipo.UltimoRotulo();
  Painel->setLayout(tipo.Layout());

  Envio->OnClick = [this](TObject*) { MostraNumero(false); };
  EnvioRecebimento->OnClick = [this](TObject*) { MostraNumero(false); };
  Recebimento->OnClick = [this](TObject*) {
    MostraNumero(true);
    // Focus is given only when the edit is actually on screen.
    if (Numero->Showing()) Numero->SetFocus();
  };
  Numero->OnKeyPress = [](TObject*, QChar& k) { TeclaSoDigito(k); };
}

bool TPainelModoTransferencia::Automatica() {
  // Only the exact text SIM turns automatic transfers on.
  return LeParametro(QStringLiteral("TRANSFERENCIA AUTOMATICA")) == QLatin1String("SIM");
}

TModoTransferencia TPainelModoTransferencia::Modo() const {
  // With neither of the other two checked, the mode is Envio.
  if (Recebimento->Checked()) return TModoTransferencia::Recebimento;
  if (EnvioRecebimento->Checked()) return TModoTransferencia::EnvioRecebimento;
  return TModoTransferencia::Envio;
}

void TPainelModoTransferencia::Reinicia(bool foco) {
  const bool automatica = Automatica();
  Envio->SetEnabled(!automatica);
  Recebimento->SetEnabled(!automatica);
  // Automatic mode leaves only Envio e Recebimento enabled; otherwise only the other two are
  // enabled.
  EnvioRecebimento->SetEnabled(automatica);
  TRadioButton* padrao = automatica ? EnvioRecebimento : Envio;
  padrao->SetChecked(true);
  MostraNumero(false);
  if (foco) padrao->SetFocus();
}

void TPainelModoTransferencia::MostraNumero(bool mostra) {
  // The number is cleared on every call, so switching modes discards any number already typed.
  Numero->SetText(QString());
  Numero->SetVisible(mostra);
  RotuloNumero->SetVisible(mostra);
}
