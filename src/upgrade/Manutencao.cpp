#include "upgrade/Manutencao.h"

#include "ibx/IBX.h"
#include "shared/UnitBibHelpers.h"
#include "shell/UnitBib.h"
#include "shell/UnitValidaSupervisor.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Graphics.h"
#include "vcl/StdCtrls.h"
#include "vcl/Windows.h"

#include <QDate>
#include <QVBoxLayout>

bool AutorizaOperacaoIrreversivel(const QString& operacao) {
  if (Mensagem(QStringLiteral("Você tem certeza ABSOLUTA do que está fazendo?"), 36) != IDYES) return false;
  return AutorizacaoSupervisor(operacao);
}

QString DataTresAnosAtras() {
  // QDate::addYears already turns 29 February into 28 February.
  return DateToStr(StrToDate(FormBib->DataSistema).addYears(-3));
}

bool LeNumeroInteiro(const QString& texto, int& numero) {
  bool ok = false;
  numero = texto.trimmed().toInt(&ok);
  return ok;
}

TPanel* CriaAvisoIrreversivel(TComponent* dono, QVBoxLayout* layout) {
  auto* painel = new TPanel(dono);
  painel->Name = QStringLiteral("Panel1");
  painel->SetText(QStringLiteral("Atenção!  Esta operação é irreversível!"));
  painel->SetColor(clWhite);
  painel->Font()->SetColor(clRed);
  painel->Font()->SetStyle({fsBold});
  painel->setMinimumHeight(30);
  layout->addWidget(painel);
  return painel;
}

TMemo* CriaExplicacao(TComponent* dono, QVBoxLayout* layout, const QStringList& linhas) {
  auto* memo = new TMemo(dono);
  memo->Name = QStringLiteral("Memo1");
  for (const QString& l : linhas) memo->Lines()->Add(l);
  memo->SetReadOnly(true);
  memo->SetEnabled(false);
  memo->setMinimumSize(520, 110);
  layout->addWidget(memo);
  return memo;
}
