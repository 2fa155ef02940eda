#include "shell/UnitValidaSupervisor.h"

#include "ibx/IBX.h"
#include "shell/UnitBib.h"
#include "shell/UnitDataModule1.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The one operation a supervisor limited to the general store-credit limit
// may sign.
const QString kLimiteGeral = QStringLiteral("Ultrapassado Limite Geral de Crediário por Cliente!");

}  // namespace

TFormValidaSupervisor::TFormValidaSupervisor(TComponent* Owner) : TFormBase(Owner) {
  Name = QStringLiteral("FormValidaSupervisor");
  VisibleAtCreation = false;
  SetBorderStyle(bsDialog);
  SetBorderIcons({});
  SetText(QStringLiteral("K7"));

  LabelMens = new TLabel(this);
  LabelMens->Name = QStringLiteral("LabelMens");
  LabelMens->Font()->SetStyle({fsBold});
  LabelMens->Font()->SetColor(clMaroon);
  LabelMens->SetAlignment(taCenter);
  LabelMens->SetWordWrap(true);
  LabelMens->setMinimumWidth(260);

  Label1 = new TLabel(this);
  Label1->Name = QStringLiteral("Label1");
  Label1->SetText(QStringLiteral("Autorização de Supervisor"));
  Label1->Font()->SetSize(11);
  Label1->Font()->SetStyle({fsBold});
  Label1->SetAlignment(taCenter);

  LabelSigla = new TLabel(this);
  LabelSigla->Name = QStringLiteral("LabelSigla");
  LabelSigla->SetText(QStringLiteral("Sigla:"));
  EditSigla = new TEdit(this);
  EditSigla->Name = QStringLiteral("EditSigla");
  EditSigla->SetCharCase(ecUpperCase);

  LabelSenha = new TLabel(this);
  LabelSenha->Name = QStringLiteral("LabelSenha");
  LabelSenha->SetText(QStringLiteral("Senha:"));
  EditSenha = new TEdit(this);
  EditSenha->Name = QStringLiteral("EditSenha");
  EditSenha->SetCharCase(ecUpperCase);
  EditSenha->SetPasswordChar(QLatin1Char('*'));

  BitBtnConfirma = new TBitBtn(this);
  BitBtnConfirma->Name = QStringLiteral("BitBtnConfirma");
  BitBtnConfirma->SetText(QStringLiteral("Confirmar"));
  BitBtnCancelar = new TBitBtn(this);
  BitBtnCancelar->Name = QStringLiteral("BitBtnCancelar");
  BitBtnCancelar->SetText(QStringLiteral("Cancelar"));

  IBQueryTrab = new TIBQuery(this);
  IBQueryTrab->Name = QStringLiteral("IBQueryTrab");
  IBTransactionTrab = new TIBTransaction(this);
  IBTransactionTrab->Name = QStringLiteral("IBTransactionTrab");
  IBTransactionTrab->Params()->Add(QStringLiteral("read_committed"));
  IBTransactionTrab->Params()->Add(QStringLiteral("rec_version"));
  IBSQLTrab = new TIBSQL(this);
  IBSQLTrab->Name = QStringLiteral("IBSQLTrab");
  if (DataModule1) {
    IBQueryTrab->SetDatabase(DataModule1->IBDatabase1);
    IBQueryTrab->SetTransaction(DataModule1->IBTransaction1);
    IBTransactionTrab->SetDefaultDatabase(DataModule1->IBDatabase1);
    IBSQLTrab->SetDatabase(DataModule1->IBDatabase1);
  }
  IBSQLTrab->SetTransaction(IBTransactionTrab);

  auto* grade = new QGridLayout;
  grade->addWidget(LabelSigla, 0, 0);
  grade->addWidget(EditSigla, 0, 1);
  grade->addWidget(LabelSenha, 1, 0);
  grade->addWidget(EditSenha, 1, 1);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(BitBtnConfirma);
  botoes->addWidget(BitBtnCancelar);
  botoes->addStretch();
  auto* tudo = new QVBoxLayout(this);
  tudo->addWidget(LabelMens);
  tudo->addWidget(Label1);
  tudo->addLayout(grade);
  tudo->addLayout(botoes);
  EditSigla->SetTabOrder(0);
  EditSenha->SetTabOrder(1);
  BitBtnConfirma->SetTabOrder(2);
  BitBtnCancelar->SetTabOrder(3);

  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  BitBtnConfirma->OnClick = [this](TObject* s) { BitBtnConfirmaClick(s); };
  BitBtnCancelar->OnClick = [this](TObject* s) { BitBtnCancelarClick(s); };
}

TFormValidaSupervisor::~TFormValidaSupervisor() = default;

void TFormValidaSupervisor::FormCreate(TObject* Sender) {
  TFormBase::FormBaseCreate(Sender);
  FormBib->SiglaSupervisor.clear();
  FormBib->BlsuAtrpag.clear();
  FormBib->BlsuLimren.clear();
}

void TFormValidaSupervisor::BitBtnConfirmaClick(TObject*) {
  auto recusa = [this](const QString& texto) {
    IBQueryTrab->Close();
    Mensagem(texto, 48);
    EditSigla->SetFocus();
  };
  IBQueryTrab->Close();
  IBQueryTrab->SQL()->Clear();
  IBQueryTrab->SQL()->Add(QStringLiteral("select * from usuarios where sigla = ") + TextoSql(EditSigla->Text()));
  IBQueryTrab->Open();
  if (IBQueryTrab->Eof()) {
    recusa(QStringLiteral("Usuário desconhecido!"));
    return;
  }
  auto campo = [this](const char* nome) { return IBQueryTrab->FieldByName(QLatin1String(nome))->AsString(); };
  if (Trim(campo("SENHA")) != Trim(EditSenha->Text())) {
    recusa(QStringLiteral("Senha Inválida!"));
    return;
  }
  if (campo("SUPERVISOR") != QLatin1String("S")) {
    recusa(QStringLiteral("Usuário não é supervisor!"));
    return;
  }
  if (campo("BLSU_SOMENTE_LIMITE_GERAL") == QLatin1String("S") && LabelMens->Text() != kLimiteGeral) {
    recusa(QStringLiteral("Sem Acesso!"));
    return;
  }
  const QString filialSupervisor = Trim(campo("FILIAL"));
  if (!filialSupervisor.isEmpty() && filialSupervisor != FormBib->Filial) {
    recusa(QStringLiteral("Usuário sem Acesso a esta Filial!"));
    return;
  }
  const QString siglaSupervisor = Trim(campo("SIGLA"));
  const QString blsuAtrpag = Trim(campo("BLSU_ATRPAG"));
  const QString blsuLimren = Trim(campo("BLSU_LIMREN"));
  IBQueryTrab->Close();

  // The signature is recorded in the dialog's own transaction, so it stays
  // even when the caller's operation is later rolled back. The branch and
  // station go in as numbers.
  const QString operacao = Trim(LabelMens->Text());
  try {
    IBTransactionTrab->StartTransaction();
    IBSQLTrab->Close();
    IBSQLTrab->SQL()->Clear();
    IBSQLTrab->SQL()->Add(QStringLiteral("INSERT INTO LOG (USULOG, USUSUP, FILIAL, ESTACAO, OPERAC, OPERAC2, CODCLI, TIPOPE)"));
    IBSQLTrab->SQL()->Add(QStringLiteral("VALUES (") + TextoSql(Trim(FormBib->Sigla)) + QLatin1Char(',') +
                          TextoSql(siglaSupervisor) + QLatin1Char(',') + TextoOuNulo(FormBib->Filial) +
                          QLatin1Char(',') + TextoOuNulo(FormBib->Estacao) + QLatin1Char(',') +
                          TextoSql(operacao.mid(0, 50)) + QLatin1Char(',') + TextoSql(operacao.mid(50, 50)) +
                          QLatin1Char(',') + QString::number(CodCli) + QStringLiteral(",1);"));
    IBSQLTrab->ExecQuery();
    IBTransactionTrab->Commit();
  } catch (const Exception& e) {
    if (IBTransactionTrab->InTransaction()) IBTransactionTrab->Rollback();
    Application->ShowException(e);
    return;
  }

  FormBib->SiglaSupervisor = siglaSupervisor;
  FormBib->BlsuAtrpag = blsuAtrpag;
  FormBib->BlsuLimren = blsuLimren;
  Close();
}

void TFormValidaSupervisor::BitBtnCancelarClick(TObject*) { Close(); }

void TFormValidaSupervisor::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }

bool AutorizacaoSupervisor(const QString& Operacao) {
  auto* f = NewForm<TFormValidaSupervisor>(Application);
  f->LabelMens->SetText(Operacao);
  f->Modo = 1;
  f->CodCli = 0;
  f->ShowModal();
  return !FormBib->SiglaSupervisor.isEmpty();
}
