/*
 * Builds the collector-import window and runs the import. The chosen file is read and decoded from
 * Windows-1252 into lines. Quantities above 100 are confirmed once. The lines then go to
 * ImportaColetor with the branch and FormBib's DataSistema and Sigla, and it reports progress
 * through a callback into the labels. The outcome is either a refusal for a file already imported,
 * or an error list shown in the memo and written beside the file. BitBtnImportaClick wraps importa
 * so the button is enabled again on every exit, including rethrown exceptions.
 */
#include "stock/UnitImportaDadosColetorDados.h"
#include "ibx/IBX.h"
#include "os/Paths.h"
#include "shared/ExecutaBotao.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "shell/UnitDataModule1.h"
#include "stock/FerramentasEstoque.h"
#include "stock/FormMovimItem.h"
#include "stock/ImportacaoColetor.h"
#include "vcl/Buttons.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"
#include "rtl/Win1252.h"
#include "frames/LayoutCampos.h"
#include <QVBoxLayout>

TFormImportaDadosColetorDados::TFormImportaDadosColetorDados(TComponent* Owner) : TFormBase(Owner) {
  Name = QStringLiteral("FormImportaDadosColetorDados");
  SetText(QStringLiteral("Importação de Dados de Coletor de Dados"));
  SetClientWidth(640);
  KeyPreview = true;
  EditFilial = CriaEdit(this, QStringLiteral("EditFilial"));
  // The branch edit accepts at most DigitosFilial characters.
  EditFilial->SetMaxLength(DigitosFilial);
  EditFileName = CriaEdit(this, QStringLiteral("EditFileName"));
  BitBtn1 = CriaBitBtn(this, QStringLiteral("BitBtn1"), QStringLiteral("Pesquisar Arquivo"));
  BitBtnImporta = CriaBitBtn(this, QStringLiteral("BitBtnImporta"), QStringLiteral("Iniciar importação de dados"));
  Label1 = CriaLabel(this, QStringLiteral("Label1"), QString());
  Label2 = CriaLabel(this, QStringLiteral("Label2"), QString());
  Label3 = CriaLabel(this, QStringLiteral("Label3"), QString());
  Label3->setStyleSheet(QStringLiteral("background-color: #FFC0C0"));
  Label4 = CriaLabel(this, QStringLiteral("Label4"), QString());
  Memo3 = CriaMemo(this, QStringLiteral("Memo3"), {.SomenteLeitura = true});
  OpenDialog1 = new TOpenDialog(this);
  OpenDialog1->Name = QStringLiteral("OpenDialog1");
  OpenDialog1->Title = QStringLiteral("Selecione o Arquivo do Coletor de Dados");
  IBTransactionTrab = CriaTransacaoTrab(this);
  IBSQLTrab = CriaSQLTrab(this, IBTransactionTrab);
  // Lookups run on DataModule1's default transaction, or on none without a data module, while
  // postings use the form's own work transaction.
  IBSQLPesq = CriaSQLTrab(this, DataModule1 ? DataModule1->IBTransaction1 : nullptr);
  IBSQLPesq->Name = QStringLiteral("IBSQLPesq");

  const auto aviso = [this](const QString& texto) {
    TLabel* l = CriaLabel(this, QString(), texto);
    l->setStyleSheet(QStringLiteral("background-color: #FFFF80"));
    return l;
  };
  LayoutCampos::Largura(EditFilial, 4);
  LayoutCampos campos(this);
  campos.Linha(QStringLiteral("LabelFilial"), QStringLiteral("Filial:"), {EditFilial})
      .Linha(QStringLiteral("LabelArquivo"), QStringLiteral("Arquivo a Importar:"), {EditFileName, BitBtn1});
  auto* tudo = new QVBoxLayout(this);
  tudo->addWidget(aviso(QStringLiteral("Atenção: Execute esta rotina no servidor para melhor desempenho.")));
  tudo->addWidget(aviso(QStringLiteral("Atenção: Certifique-se de informar a filial correta antes de iniciar a importação!")));
  tudo->addWidget(aviso(QStringLiteral("ATENÇÃO: Cuidado! Importar duas vezes o mesmo arquivo \n"
                                       "acarretará a entrada em duplicidade no estoque.")));
  tudo->addLayout(campos.Layout());
  tudo->addWidget(BitBtnImporta, 0, Qt::AlignCenter);
  tudo->addWidget(Label1);
  tudo->addWidget(Label2);
  tudo->addWidget(Label4);
  tudo->addWidget(Memo3, 1);
  tudo->addWidget(Label3);

  // Leaving the branch edit checks it with the lookup query, the same query importa later uses for
  // RecusaFilial.
  EditFilial->OnExit = [this](TObject*) { ConfereFilialAoSair(IBSQLPesq); };
  OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
  OnShow = [this](TObject* Sender) { FormShow(Sender); };
  OnKeyDown = [this](TObject* Sender, WORD& Key, TShiftState Shift) { FormKeyDown(Sender, Key, Shift); };
  BitBtn1->OnClick = [this](TObject* Sender) { BitBtn1Click(Sender); };
  BitBtnImporta->OnClick = [this](TObject* Sender) { BitBtnImportaClick(Sender); };
}

void TFormImportaDadosColetorDados::FormCreate(TObject* Sender) {
  FormBaseCreate(Sender);
  EditFileName->SetText(QString());
}

void TFormImportaDadosColetorDados::FormShow(TObject*) {
  // Each show resets the branch to FormBib's, or to empty without FormBib, and blanks every label.
  EditFilial->SetText(FormBib ? FormBib->Filial : QString());
  for (TLabel* l : {Label1, Label2, Label3, Label4}) l->SetText(QString());
}

void TFormImportaDadosColetorDados::FormKeyDown(TObject*, WORD& Key, TShiftState) {
  if (Key == VK_ESCAPE && Mensagem(QStringLiteral("Deseja fechar a janela?"), 36) == IDYES) Close();
}

void TFormImportaDadosColetorDados::BitBtn1Click(TObject*) {
  if (OpenDialog1->Execute()) EditFileName->SetText(OpenDialog1->FileName);
}

void TFormImportaDadosColetorDados::BitBtnImportaClick(TObject*) {
  // Because importa pumps messages with ProcessMessages, a click during the run would otherwise
  // start a second import of the same file.
  BitBtnImporta->SetEnabled(false);
  try {
    importa();
  } catch (...) {
    // Nothing was imported (the import's transaction was rolled back): the
    // window is ready for another try (the cursor came back with the run).
    BitBtnImporta->SetEnabled(true);
    throw;
  }
  BitBtnImporta->SetEnabled(true);
}

QList<QWidget*> TFormImportaDadosColetorDados::BotoesQueConferemFilial() const { return {BitBtnImporta}; }

void TFormImportaDadosColetorDados::importa() {
  for (TLabel* l : {Label1, Label2, Label3, Label4}) l->SetText(QString());
  Memo3->Lines()->Clear();
  // Pumps the queue so the cleared labels and memo are painted before the file is read.
  Application->ProcessMessages();
  const auto filial = FilialManual(EditFilial->Text());
  // The branch is checked against the same text FilialManual just read; on refusal the user is
  // warned and sent back to the edit before any file access.
  if (const QString recusa = RecusaFilial(IBSQLPesq, EditFilial->Text()); !recusa.isEmpty()) {
    Mensagem(recusa, 48);
    EditFilial->SetFocus();
    return;
  }
  // Both the local path and the typed name are handed to LeArquivoColetor.
  const QByteArray conteudo = LeArquivoColetor(os::LocalPath(EditFileName->Text()), EditFileName->Text());
  TStringList linhas;
  linhas.SetText(win1252::decode(conteudo));  // the bytes read once, as marked
  // Typed quantities above 100 are asked one by one; a file's, once for all.
  const QStringList acima = LinhasAcimaDe100(linhas.lines());
  // 292 asks the question; any answer but yes leaves before anything is posted.
  if (!acima.isEmpty() && Mensagem(PerguntaQuantidadesAcimaDe100(acima), 292) != IDYES) return;

  TImportacaoColetor r;
  try {
    // The wait cursor is scoped to the try block, so it ends with the import call whether that
    // returns or throws.
    const TCursorEspera espera;
    r = ImportaColetor(
        IBSQLTrab, linhas.lines(), MarcaArquivoColetor(conteudo), *filial, FormBib->DataSistema, FormBib->Sigla,
        [this](const TImportacaoColetor& p) {
          Label1->SetText(QStringLiteral("Importando linha ") + QString::number(p.Linhas) + QStringLiteral("..."));
          Label2->SetText(QString::number(p.Importadas) + QStringLiteral(" Itens Importados sem Erro."));
          // The errors' heading shows only when there are errors.
          Label4->SetText(p.Erros.isEmpty() ? QString() : QString::number(p.Erros.size()) + QStringLiteral(" Erros:"));
          // Repaints the labels after each progress report, so the count advances during a long
          // file.
          Application->ProcessMessages();
        });
  } catch (...) {
    mostraNadaImportado();  // rolled back whole: the progress shown is undone
    throw;
  }
  // A file already imported comes back with when and by whom; the labels are reset since nothing
  // was posted now.
  if (r.JaImportado) {
    mostraNadaImportado();
    Mensagem(QStringLiteral("Este arquivo já foi importado em %1 por %2!\n\nNada foi importado agora.")
                 .arg(r.ImportadoEm, r.ImportadoPor),
             48);
    return;
  }
  for (const QString& e : r.Erros) Memo3->Lines()->Add(e);
  // The name is the typed file name, trimmed, plus a suffix: "inv.txt" gives "inv.txt_erros.txt".
  const QString arquivoErros = EditFileName->Text().trimmed() + QStringLiteral("_erros.txt");
  // Beside its input, created without following a link planted there.
  QString erro;
  // The error file is written even when the memo is empty; failing to write it raises
  // EFCreateError after ImportaColetor has already returned.
  if (!os::WriteOwnFile(os::LocalPath(arquivoErros), win1252::encode(Memo3->Lines()->Text()), &erro))
    throw EFCreateError(QStringLiteral("Não foi possível gravar o arquivo de erros \"%1\": %2").arg(arquivoErros, erro));
  Label1->SetText(QStringLiteral("Importação Finalizada. ") + QString::number(r.Linhas) +
                  QStringLiteral(" Linhas Importadas."));
  Label3->SetText(QStringLiteral("Arquivo de Erros Salvo em ") + arquivoErros);
  Application->ProcessMessages();
  Mensagem(QStringLiteral("Importação Concluída!"), 64);
}

// Clears the counts, the error heading, the error file notice and the memo, keeping only the
// not-imported notice in Label1.
void TFormImportaDadosColetorDados::mostraNadaImportado() {
  Label1->SetText(QStringLiteral("Importação não efetuada: nada foi importado."));
  for (TLabel* l : {Label2, Label3, Label4}) l->SetText(QString());
  Memo3->Lines()->Clear();
}
