/*
 * Logs the user into the back-office module. MostraLogin shows the dialog modally. On creation it
 * hides the main window, shows the start-up connection time and marks the session as not logged
 * in. Confirming checks the user through ConfereUsuario plus the module-access flag, and copies
 * the rights columns of kDireitos and the company's branch list into FormBib. It then makes a
 * blank-password user set one, enables and prepares the main window, and closes. Closing without a
 * login ends the application.
 */
#include "shell/UnitValidaUsuario.h"

#include "ibx/IBX.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitAlteracaoDeSenha.h"
#include "shell/UnitBib.h"
#include "shell/UnitDataModule1.h"
#include "shell/Unitgeral.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The USUARIOS columns copied as they stand into the session store, in the
// order the login stores them.
struct TColunaDireito {
  // Column read from the user's row in IBQueryTrab.
  const char* coluna;
  // QString member of the session object that receives the column's text.
  QString TFormBib::*campo;
};

// Every entry is copied as text, including FILIAL and VENDEDORES. A new right needs both a row
// here and a matching TFormBib member.
const TColunaDireito kDireitos[] = {
    {"ACESSOK7", &TFormBib::AcessoK7},
    {"ACESSOK7RET", &TFormBib::AcessoK7Ret},
    {"ACECONFSIS", &TFormBib::AceConfSis},
    {"ACEALTPRE", &TFormBib::AceAltPre},
    {"ACERELVEN", &TFormBib::AceRelVen},
    {"ACEGRAVEN", &TFormBib::AceGraVen},
    {"ACERELEST", &TFormBib::AceRelEst},
    {"ACEGRAEST", &TFormBib::AceGraEst},
    {"ACERT_VENDAS", &TFormBib::AceRT_Vendas},
    {"ACERT_ESTOQUE", &TFormBib::AceRT_Estoque},
    {"ACERT_COMPRAS", &TFormBib::AceRT_Compras},
    {"ACERT_BACKUP", &TFormBib::AceRT_Backup},
    {"ACERT_EST_SAI", &TFormBib::AceRT_Est_Sai},
    {"ACERT_EST_ENT", &TFormBib::AceRT_Est_Ent},
    {"ACERT_EST_AJU", &TFormBib::AceRT_Est_Aju},
    {"ACERT_EST_BAL", &TFormBib::AceRT_Est_Bal},
    {"ACERENEGDIV", &TFormBib::AceRenegDiv},
    {"ACEVENCRE", &TFormBib::AceVenCre},
    {"ACESSO_OS", &TFormBib::Acesso_OS},
    {"ACESSO_OS_EXCLUSAO", &TFormBib::Acesso_OS_Exclusao},
    {"ACESSO_OS_OUTRAS_FILIAIS", &TFormBib::Acesso_OS_Outras_Filiais},
    {"ACESAICXANT", &TFormBib::AceSaiCxAnt},
    {"FILIAL", &TFormBib::FilialUsuario},
    {"VENDEDORES", &TFormBib::VendedoresUsuario},
    {"SUPERVISOR", &TFormBib::Supervisor},
    {"ACFC_F3VENDAS", &TFormBib::AcFC_F3Vendas},
    {"ACEFCREL01", &TFormBib::AceFcRel01},
    {"ACEFCREL02", &TFormBib::AceFcRel02},
    {"ACERT_MERVEN2", &TFormBib::AceRT_MerVen2},
    {"ACEFCREL03", &TFormBib::AceFcRel03},
    {"ACEFCREL04", &TFormBib::AceFcRel04},
    {"ACEFCREL05", &TFormBib::AceFcRel05},
    {"ACEFCREL06", &TFormBib::AceFcRel06},
    {"ACEFCREL07", &TFormBib::AceFcRel07},
    {"ACEFCREL08", &TFormBib::AceFcRel08},
    {"ACEFCREL09", &TFormBib::AceFcRel09},
    {"ACEFCREL10", &TFormBib::AceFcRel10},
    {"ACEFCREL11", &TFormBib::AceFcRel11},
    {"ACEFCREL12", &TFormBib::AceFcRel12},
    {"ACEFCREL13", &TFormBib::AceFcRel13},
    {"ACEFCREL14", &TFormBib::AceFcRel14},
    {"ACEFCREL15", &TFormBib::AceFcRel15},
    {"ACEFCREL16", &TFormBib::AceFcRel16},
    {"ACEFCREL17", &TFormBib::AceFcRel17},
    {"ACEFCREL18", &TFormBib::AceFcRel18},
    {"ACEFCREL19", &TFormBib::AceFcRel19},
    {"ACEFCREL20", &TFormBib::AceFcRel20},
    {"ACEFCREL21", &TFormBib::AceFcRel21},
    {"ACEFCREL22", &TFormBib::AceFcRel22},
    {"ACEFCREL23", &TFormBib::AceFcRel23},
    {"ACEFC_VENDAS", &TFormBib::AceFc_Vendas},
    {"ACEFC_CLIENTES", &TFormBib::AceFc_Clientes},
    {"ACEFC_CLIENTES2", &TFormBib::AceFc_Clientes2},
    {"ACEVE_PREVEN", &TFormBib::AceVe_Preven},
    {"ACEVE_ORCAM", &TFormBib::AceVe_Orcam},
    {"ACEVE_CONSIG", &TFormBib::AceVe_Consig},
    {"ACEVE_RECEB", &TFormBib::AceVe_Receb},
    {"ACEFC_MANVEN", &TFormBib::AceFc_ManVen},
    {"ACEFC_MANCHE", &TFormBib::AceFc_ManChe},
    {"ACEFC_ENTCAI", &TFormBib::AceFc_EntCai},
    {"ACEFC_SAICAI", &TFormBib::AceFc_SaiCai},
    {"ACEFC_TRAEST", &TFormBib::AceFc_TraEst},
    {"ACEFC_ECF", &TFormBib::AceFc_Ecf},
    {"ACEFC_ALTSEN", &TFormBib::AceFc_AltSen},
    {"ACEFC_ALTDAT", &TFormBib::AceFc_AltDat},
};

}  // namespace

// A database update takes precedence over the time; otherwise the seconds choose the band. For
// example, 7300 ms gives 7.3 s, which falls between 5 and 10, so the result is "Conexão Lenta =
// 7.3 seg." in olive. Exactly 5000 ms is already "Lenta", and 10000 ms is "Muito Lenta".
TTextoConexao TextoTempoConexao(int tempoConexaoMs, bool bdAtualizado) {
  const double segundos = tempoConexaoMs * 0.001;
  TTextoConexao r;
  if (bdAtualizado) {
    r = {QStringLiteral("Atualizou BD"), clBlack};
  } else if (segundos < 5) {
    r = {QStringLiteral("Conexão Normal"), clGreen};
  } else if (segundos < 10) {
    r = {QStringLiteral("Conexão Lenta"), clOlive};
  } else {
    r = {QStringLiteral("Conexão Muito Lenta"), clMaroon};
  }
  // The time is appended in every case, including after "Atualizou BD".
  r.Texto += QStringLiteral(" = ") + FormatFloat(QStringLiteral("####0.0"), segundos) + QStringLiteral(" seg.");
  return r;
}

TFormValidaUsuario::TFormValidaUsuario(TComponent* Owner) : TFormSiglaSenha(Owner) {
  Name = QStringLiteral("FormValidaUsuario");
  // Shown modally by the start-up, as a normal window without title-bar
  // buttons: the user leaves it only by confirming or cancelling.
  VisibleAtCreation = false;
  SetFormStyle(fsNormal);
  SetBorderStyle(bsDialog);
  SetBorderIcons({});
  SetText(QStringLiteral("K7 Retaguarda"));

  Label1 = CriaTitulo(this, QStringLiteral("Label1"), QStringLiteral("Validação do Usuário"), 12);
  CriaCamposSiglaSenha();

  // Label2 in this sunken panel shows the connection text set at creation.
  Panel1 = CriaPainel(this, QStringLiteral("Panel1"), {.Rebaixado = true});
  Label2 = CriaLabel(this, QStringLiteral("Label2"), QString(), {.Tamanho = 7});
  Label2->SetParent(Panel1);

  StatusBar1 = new TStatusBar(this);
  StatusBar1->Name = QStringLiteral("StatusBar1");
  StatusBar1->SetSimplePanel(true);
  StatusBar1->SetSimpleText(QStringLiteral("Login"));

  IBQueryTrab = CriaQueryTrab(this);

  auto* grade = GradeSiglaSenha();
  EditSigla->setMinimumWidth(120);
  auto* painel = new QHBoxLayout(Panel1);
  painel->setContentsMargins(4, 1, 4, 1);
  painel->addWidget(Label2);
  auto* tudo = new QVBoxLayout(this);
  tudo->addWidget(Label1);
  tudo->addLayout(grade);
  tudo->addLayout(LinhaDeBotoes({BitBtnConfirma, BitBtnCancelar}));
  tudo->addWidget(Panel1);
  tudo->addWidget(StatusBar1);
  OrdenaTabulacao();

  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  EditSigla->OnClick = [this](TObject* s) { EditSiglaClick(s); };
  EditSenha->OnClick = [this](TObject* s) { EditSenhaClick(s); };
  BitBtnConfirma->OnClick = [this](TObject* s) { BitBtnConfirmaClick(s); };
  BitBtnCancelar->OnClick = [this](TObject* s) { BitBtnCancelarClick(s); };
}

void TFormValidaUsuario::FormCreate(TObject* Sender) {
  TFormBase::FormBaseCreate(Sender);
  // The main window stays hidden until a successful confirm calls HabilitaJanelaPrincipal.
  EscondeJanelaPrincipal();
  const TTextoConexao t = TextoTempoConexao(FormBib->TempoConexaoMs, FormBib->BdAtualizado);
  Label2->Font()->SetColor(t.Cor);
  Label2->SetText(t.Texto);
  // FormClose reads UsuarioLogado to decide whether closing ends the program.
  FormBib->DialogoInicialAtivo = true;
  FormBib->UsuarioLogado = false;
}

void TFormValidaUsuario::FormShow(TObject*) {
  SetText(QStringLiteral("K7 Retaguarda"));
  EditSigla->SetFocus();
}

// Clicking a field selects its text, so typing replaces it.
void TFormValidaUsuario::EditSiglaClick(TObject*) { EditSigla->SelectAll(); }

void TFormValidaUsuario::EditSenhaClick(TObject*) { EditSenha->SelectAll(); }

void TFormValidaUsuario::BitBtnConfirmaClick(TObject*) {
  // Disabled during the check so a second click cannot start another login. The refusal path, the
  // exception path and the success path all re-enable it.
  BitBtnConfirma->SetEnabled(false);
  auto recusa = [this](const QString& texto) {
    IBQueryTrab->Close();
    Mensagem(texto, 48);
    EditSigla->SetFocus();
    BitBtnConfirma->SetEnabled(true);
  };
  try {
    // Only users whose ACESSOK7RET is "S" may enter this module; other refusals come from
    // ConfereUsuario.
    const QString recusada = ConfereUsuario(IBQueryTrab, [this]() -> QString {
      if (IBQueryTrab->FieldByName(QStringLiteral("ACESSOK7RET"))->AsString() != QLatin1String("S"))
        return QStringLiteral("Usuário sem Acesso a este Módulo!");
      return QString();
    });
    if (!recusada.isEmpty()) {
      recusa(recusada);
      return;
    }

    // Code and password are stored trimmed, so a password of only spaces counts as empty below.
    FormBib->Sigla = Trim(EditSigla->Text());
    FormBib->Senha = Trim(EditSenha->Text());
    // Each kDireitos column is copied into its session member, in table order.
    for (const auto& d : kDireitos)
      FormBib->*d.campo = IBQueryTrab->FieldByName(QLatin1String(d.coluna))->AsString();
    FormBib->Empresa = IBQueryTrab->FieldByName(QStringLiteral("EMPRESA"))->AsInteger();
    IBQueryTrab->Close();

    // The branches of the user's company group, as "1,4,7".
    QString filiais;
    // EMPRESA 0 means no company group, and FiliaisEmpresa is then left empty.
    if (FormBib->Empresa != 0) {
      IBQueryTrab->SQL()->Clear();
      // The company number goes into the SQL as a formatted integer. The same query object is
      // reused after its earlier close.
      IBQueryTrab->SQL()->Add(QStringLiteral("select * from filiais where empresa = ") + QString::number(FormBib->Empresa));
      IBQueryTrab->Open();
      while (!IBQueryTrab->Eof()) {
        // Each code is prefixed by a comma and the first comma is dropped afterwards. For example,
        // branches 1, 4 and 7 build ",1,4,7", which becomes "1,4,7". With no rows the empty string
        // stays empty.
        filiais += QLatin1Char(',') + IBQueryTrab->FieldByName(QStringLiteral("CODIGO"))->AsString();
        IBQueryTrab->Next();
      }
      IBQueryTrab->Close();
      filiais.remove(0, 1);
    }
    FormBib->FiliaisEmpresa = filiais;
  } catch (...) {
    // A failed read leaves the dialog usable: the user may try again.
    IBQueryTrab->Close();
    BitBtnConfirma->SetEnabled(true);
    // The error is rethrown after the dialog is made usable again, so it reaches whatever invoked
    // the click handler.
    throw;
  }

  BitBtnConfirma->SetEnabled(true);
  // If no password gets set, the user stays on the dialog without being logged in. The rights
  // already copied into FormBib remain.
  if (FormBib->Senha.isEmpty() && !CadastraSenha()) {
    EditSigla->SetFocus();
    return;
  }
  // UsuarioLogado must be true before Close so FormClose does not end the program. The main window
  // is enabled and prepared before this dialog goes away.
  FormBib->UsuarioLogado = true;
  HabilitaJanelaPrincipal();
  PreparaJanelaPrincipal();
  Close();
}

// An account whose stored password is blank must set one (the password
// change form) before the main window opens.
bool TFormValidaUsuario::CadastraSenha() {
  // Returns true only when the password change form leaves a non-empty FormBib->Senha.
  Mensagem(QStringLiteral("Usuário sem senha: cadastre uma senha para entrar no sistema."), 48);
  auto* f = NewForm<TFormAlteracaoDeSenha>(Application);
  f->ShowModal();
  return !FormBib->Senha.isEmpty();
}

void TFormValidaUsuario::BitBtnCancelarClick(TObject*) {
  // Termination is requested first. Close then runs FormClose, which, with nobody logged in,
  // requests it again.
  Application->Terminate();
  Close();
}

void TFormValidaUsuario::FormClose(TObject*, TCloseAction& Action) {
  // Only a logged-in close ends the start-up dialog state; every other close ends the program.
  if (FormBib->UsuarioLogado) {
    FormBib->DialogoInicialAtivo = false;
  } else {
    Application->Terminate();
  }
  Action = caFree;
}

// Returns nothing; the outcome of the login is left in FormBib->UsuarioLogado.
void MostraLogin() {
  auto* f = NewForm<TFormValidaUsuario>(Application);
  f->ShowModal();
}
