#include "shell/UnitValidaSupervisor.h"

#include "ibx/IBX.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "shell/UnitDataModule1.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"

#include <QVBoxLayout>

namespace {

// The one operation a supervisor limited to the general store-credit limit
// may sign.
const QString kLimiteGeral = QStringLiteral("Ultrapassado Limite Geral de Crediário por Cliente!");

}  // namespace

TFormValidaSupervisor::TFormValidaSupervisor(TComponent* Owner) : TFormSiglaSenha(Owner) {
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

  Label1 = CriaTitulo(this, QStringLiteral("Label1"), QStringLiteral("Autorização de Supervisor"), 11);
  CriaCamposSiglaSenha();

  IBQueryTrab = CriaQueryTrab(this);
  IBTransactionTrab = CriaTransacaoTrab(this);
  IBSQLTrab = CriaSQLTrab(this, IBTransactionTrab);

  auto* tudo = new QVBoxLayout(this);
  tudo->addWidget(LabelMens);
  tudo->addWidget(Label1);
  tudo->addLayout(GradeSiglaSenha());
  tudo->addLayout(LinhaDeBotoes({BitBtnConfirma, BitBtnCancelar}));
  OrdenaTabulacao();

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
  auto campo = [this](const char* nome) { return IBQueryTrab->FieldByName(QLatin1String(nome))->AsString(); };
  const QString recusada = ConfereUsuario(IBQueryTrab, [&]() -> QString {
    if (campo("SUPERVISOR") != QLatin1String("S")) return QStringLiteral("Usuário não é supervisor!");
    // A blank password proves nothing: such an account never signs.
    if (Trim(campo("SENHA")).isEmpty())
      return QStringLiteral("Supervisor sem senha cadastrada não pode autorizar!");
    if (campo("BLSU_SOMENTE_LIMITE_GERAL") == QLatin1String("S") && LabelMens->Text() != kLimiteGeral)
      return QStringLiteral("Sem Acesso!");
    return QString();
  });
  if (!recusada.isEmpty()) {
    recusa(recusada);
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
