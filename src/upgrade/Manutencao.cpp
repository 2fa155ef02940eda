/*
 * Shared helpers for the maintenance windows: a two-step guard for irreversible operations, a
 * default start date three years back, a strict reader for typed whole numbers and a read-only
 * explanation memo added to a layout. They are free functions with no shared state.
 */
#include "upgrade/Manutencao.h"

#include "ibx/IBX.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "shell/UnitValidaSupervisor.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Graphics.h"
#include "vcl/StdCtrls.h"
#include "vcl/Windows.h"

#include <QDate>
#include <QVBoxLayout>

bool AutorizaOperacaoIrreversivel(const QString& operacao) {
  // The question comes first, so a No never reaches the supervisor's signature.
  if (Mensagem(QStringLiteral("Você tem certeza ABSOLUTA do que está fazendo?"), 36) != IDYES) return false;
  return AutorizacaoSupervisor(operacao);
}

QString DataTresAnosAtras() {
  // QDate::addYears already turns 29 February into 28 February.
  return DateToStr(StrToDate(FormBib->DataSistema).addYears(-3));
}

bool LeNumeroInteiro(const QString& texto, int& numero) {
  bool ok = false;
  // After trimming, only an optional sign and digits pass: " 12 " gives 12 and true, "12a" gives 0
  // and false.
  numero = texto.trimmed().toInt(&ok);
  return ok;
}

TMemo* CriaExplicacao(TComponent* dono, QVBoxLayout* layout, const QStringList& linhas) {
  TMemo* memo = CriaMemo(dono, QStringLiteral("Memo1"),
                         {.Texto = linhas.join(QLatin1Char('\n')), .SomenteLeitura = true, .Inativo = true});
  memo->setMinimumSize(520, 110);
  layout->addWidget(memo);
  return memo;
}
