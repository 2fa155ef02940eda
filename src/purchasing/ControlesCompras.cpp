#include "purchasing/ControlesCompras.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "frames/LayoutCampos.h"
#include "shared/Consulta.h"
#include "shell/UnitBib.h"
#include "shell/UnitDataModule1.h"
#include "vcl/StdCtrls.h"

TEdit* EditMaiusculo(TComponent* dono, const QString& nome, int maximo) {
  auto* e = new TEdit(dono);
  e->Name = nome;
  e->SetCharCase(ecUpperCase);
  e->SetMaxLength(maximo);
  LayoutCampos::Largura(e, std::min(maximo, 20));
  return e;
}

TJvValidateEdit* EditInteiro(TComponent* dono, const QString& nome) {
  auto* e = new TJvValidateEdit(dono);
  e->Name = nome;
  e->SetDisplayFormat(dfInteger);
  e->SetZeroEmpty(true);
  e->SetText(QString());
  LayoutCampos::Largura(e, 6);
  return e;
}

TJvValidateEdit* EditValor(TComponent* dono, const QString& nome) {
  auto* e = new TJvValidateEdit(dono);
  e->Name = nome;
  e->SetDisplayFormat(dfFloat);
  e->SetDecimalPlaces(2);
  e->SetZeroEmpty(true);
  e->SetText(QString());
  LayoutCampos::Largura(e, 10);
  return e;
}

TJvDateEdit* EditData(TComponent* dono, const QString& nome) {
  auto* e = new TJvDateEdit(dono);
  e->Name = nome;
  LayoutCampos::Largura(e, 10);
  return e;
}

TComboBox* ListaFixa(TComponent* dono, const QString& nome, const QStringList& itens) {
  auto* c = new TComboBox(dono);
  c->Name = nome;
  c->SetStyle(csDropDownList);
  for (const QString& i : itens) c->Items()->Add(i);
  c->SetItemIndex(0);
  return c;
}

TCheckBox* CaixaMarcar(TComponent* dono, const QString& nome, const QString& texto) {
  auto* c = new TCheckBox(dono);
  c->Name = nome;
  c->SetText(texto);
  return c;
}

int EmpresaNovoDocumento() {
  if (FormBib->Empresa != 0) return FormBib->Empresa;
  bool ok = false;
  const int filial = FormBib->Filial.trimmed().toInt(&ok);
  if (!ok || !DataModule1) return 1;
  TConsulta q(DataModule1->IBDatabase1, QStringLiteral("select coalesce(empresa, 0) from filiais where codigo = :F"));
  q.Param(QStringLiteral("F"), filial);
  q.Abre();
  const int empresa = q.Fim() ? 0 : q.Inteiro(0);
  return empresa > 0 ? empresa : 1;
}
