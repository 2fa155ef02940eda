#include "shell/CriaComponentes.h"

#include "ibx/IBX.h"
#include "shell/UnitDataModule1.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"
#include "shared/Transacao.h"

#include <QGridLayout>
#include <QHBoxLayout>

TLabel* CriaLabel(TComponent* dono, const QString& nome, const QString& texto) {
  auto* l = new TLabel(dono);
  l->Name = nome;
  l->SetText(texto);
  return l;
}

TLabel* CriaTitulo(TComponent* dono, const QString& nome, const QString& texto, int tamanho) {
  TLabel* l = CriaLabel(dono, nome, texto);
  l->Font()->SetSize(tamanho);
  l->Font()->SetStyle({fsBold});
  l->SetAlignment(taCenter);
  return l;
}

TBitBtn* CriaBitBtn(TComponent* dono, const QString& nome, const QString& texto) {
  auto* b = new TBitBtn(dono);
  b->Name = nome;
  b->SetText(texto);
  return b;
}

TIBQuery* CriaQueryTrab(TComponent* dono) {
  auto* q = new TIBQuery(dono);
  q->Name = QStringLiteral("IBQueryTrab");
  if (DataModule1) {
    q->SetDatabase(DataModule1->IBDatabase1);
    q->SetTransaction(DataModule1->IBTransaction1);
  }
  return q;
}

TIBTransaction* CriaTransacaoTrab(TComponent* dono) {
  auto* t = new TIBTransaction(dono);
  t->Name = QStringLiteral("IBTransactionTrab");
  DefineOpcoes(t, kLeituraConfirmada);
  if (DataModule1) t->SetDefaultDatabase(DataModule1->IBDatabase1);
  return t;
}

TIBSQL* CriaSQLTrab(TComponent* dono, TIBTransaction* transacao) {
  auto* s = new TIBSQL(dono);
  s->Name = QStringLiteral("IBSQLTrab");
  if (DataModule1) s->SetDatabase(DataModule1->IBDatabase1);
  s->SetTransaction(transacao);
  return s;
}

QGridLayout* GradeDeCampos(std::initializer_list<std::pair<QWidget*, QWidget*>> linhas) {
  auto* grade = new QGridLayout;
  int linha = 0;
  for (const auto& [rotulo, campo] : linhas) {
    grade->addWidget(rotulo, linha, 0);
    grade->addWidget(campo, linha, 1);
    ++linha;
  }
  return grade;
}

QHBoxLayout* LinhaDeBotoes(std::initializer_list<QWidget*> botoes) {
  auto* linha = new QHBoxLayout;
  linha->addStretch();
  for (QWidget* b : botoes) linha->addWidget(b);
  linha->addStretch();
  return linha;
}
