/*
 * Asks a supervisor for code and password to sign one operation. AutorizacaoSupervisor creates the
 * dialog with the operation text in LabelMens and shows it modally. The creation handler clears
 * the session's supervisor fields, and only a committed signature fills them again, so success is
 * read from FormBib->SiglaSupervisor. Confirming checks the user through ConfereUsuario with the
 * supervisor rules, writes a LOG row and then copies the fields.
 */
#include "shell/UnitValidaSupervisor.h"

#include "ibx/IBX.h"
#include "shared/Consulta.h"
#include "shared/ExecutaBotao.h"
#include "shared/Transacao.h"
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

// The session's branch or station: NULL when not set, else a whole number.
TValorSql NumeroOuNulo(const QString& texto) {
  // Blank or all-space text becomes SQL NULL; " 12 " becomes 12.
  return texto.trimmed().isEmpty() ? TValorSql() : TValorSql(TextoParaInteiro(texto.trimmed()));
}

}  // namespace

TFormValidaSupervisor::TFormValidaSupervisor(TComponent* Owner) : TFormSiglaSenha(Owner) {
  Name = QStringLiteral("FormValidaSupervisor");
  VisibleAtCreation = false;
  SetBorderStyle(bsDialog);
  SetBorderIcons({});
  SetText(QStringLiteral("K7"));

  LabelMens = CriaLabel(this, QStringLiteral("LabelMens"), QString(),
                        {.Negrito = true, .Cor = clMaroon, .Alinhamento = taCenter, .Quebra = true});
  LabelMens->setMinimumWidth(260);

  Label1 = CriaTitulo(this, QStringLiteral("Label1"), QStringLiteral("Autorização de Supervisor"), 11);
  CriaCamposSiglaSenha();

  IBQueryTrab = CriaQueryTrab(this);
  IBTransactionTrab = CriaTransacaoTrab(this);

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
  // The session fields are cleared after the base creation, so a signature from an earlier call
  // never counts as this call's result.
  TFormBase::FormBaseCreate(Sender);
  FormBib->SiglaSupervisor.clear();
  FormBib->BlsuAtrpag.clear();
  FormBib->BlsuLimren.clear();
}

void TFormValidaSupervisor::BitBtnConfirmaClick(TObject*) {
  // A refusal closes the query, shows the reason and puts focus back on the code field so the user
  // can try again.
  auto recusa = [this](const QString& texto) {
    IBQueryTrab->Close();
    Mensagem(texto, 48);
    EditSigla->SetFocus();
  };
  auto campo = [this](const char* nome) { return IBQueryTrab->FieldByName(QLatin1String(nome))->AsString(); };
  // The lambda returns an empty string to accept the user's row in IBQueryTrab, or the refusal
  // text. Any non-empty result from ConfereUsuario is shown as the refusal.
  const QString recusada = ConfereUsuario(IBQueryTrab, [&]() -> QString {
    if (campo("SUPERVISOR") != QLatin1String("S")) return QStringLiteral("Usuário não é supervisor!");
    // A blank password proves nothing: such an account never signs.
    if (Trim(campo("SENHA")).isEmpty())
      return QStringLiteral("Supervisor sem senha cadastrada não pode autorizar!");
    // A supervisor limited to the general limit signs only when the operation text equals
    // kLimiteGeral exactly; any other operation is refused.
    if (campo("BLSU_SOMENTE_LIMITE_GERAL") == QLatin1String("S") && LabelMens->Text() != kLimiteGeral)
      return QStringLiteral("Sem Acesso!");
    return QString();
  });
  if (!recusada.isEmpty()) {
    recusa(recusada);
    return;
  }
  // These values are copied into locals before the query closes. They reach the session only after
  // the LOG row is committed.
  const QString siglaSupervisor = Trim(campo("SIGLA"));
  const QString blsuAtrpag = Trim(campo("BLSU_ATRPAG"));
  const QString blsuLimren = Trim(campo("BLSU_LIMREN"));
  IBQueryTrab->Close();

  // The signature is recorded in the dialog's own transaction, so it stays
  // even when the caller's operation is later rolled back. The branch and
  // station go in as numbers.
  const QString operacao = Trim(LabelMens->Text());
  // When ExecutaBotao reports failure, the dialog stays open and the session fields stay empty, so
  // no signature is reported.
  if (!ExecutaBotao(nullptr, [&] {
        TTransacao t(IBTransactionTrab);
        TConsulta q(IBTransactionTrab->DefaultDatabase(),
                    QStringLiteral("INSERT INTO LOG (USULOG, USUSUP, FILIAL, ESTACAO, OPERAC, OPERAC2, CODCLI, TIPOPE)\n"
                                   "VALUES (:USULOG, :USUSUP, :FILIAL, :ESTACAO, :OPERAC, :OPERAC2, :CODCLI, 1)"),
                    IBTransactionTrab);
        q.Param("USULOG", Trim(FormBib->Sigla)).Param("USUSUP", siglaSupervisor);
        q.Param("FILIAL", NumeroOuNulo(FormBib->Filial)).Param("ESTACAO", NumeroOuNulo(FormBib->Estacao));
        // The text is split over two 50-character columns. A 120-character operation puts
        // characters 0–49 in OPERAC and 50–99 in OPERAC2, and the last 20 are not stored. TIPOPE
        // is always 1.
        q.Param("OPERAC", operacao.mid(0, 50)).Param("OPERAC2", operacao.mid(50, 50)).Param("CODCLI", CodCli);
        q.Executa();
        t.Commit();
      }))
    return;

  // Set only after the commit; a non-empty SiglaSupervisor is what makes AutorizacaoSupervisor
  // return true.
  FormBib->SiglaSupervisor = siglaSupervisor;
  FormBib->BlsuAtrpag = blsuAtrpag;
  FormBib->BlsuLimren = blsuLimren;
  Close();
}

// Cancelling leaves SiglaSupervisor empty, as creation left it.
void TFormValidaSupervisor::BitBtnCancelarClick(TObject*) { Close(); }

void TFormValidaSupervisor::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }

bool AutorizacaoSupervisor(const QString& Operacao) {
  auto* f = NewForm<TFormValidaSupervisor>(Application);
  f->LabelMens->SetText(Operacao);
  // Modo and CodCli are fixed here, so rows written through this function always carry CODCLI 0.
  f->Modo = 1;
  f->CodCli = 0;
  f->ShowModal();
  // The result is read after the modal loop ends, from the session field set only on a committed
  // signature.
  return !FormBib->SiglaSupervisor.isEmpty();
}
