/*
 * Hosts the IBGE municipality import in a small window with a start button and two centred labels,
 * one for the current step and one for the row count. The constructor creates a TImportacaoIbge on
 * the given connection, or on the data module's. It wires callbacks that keep the window
 * responsive, show download errors and update both labels. Pressing the button runs the import; on
 * success the window hides, reports completion and closes.
 */
#include "catalogue/UnitImportaIbge.h"
#include "shared/ExecutaBotao.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitDataModule1.h"
#include <QHBoxLayout>
#include <QVBoxLayout>

TFormImportaIbge::TFormImportaIbge(TComponent* Owner, TIBDatabase* banco) : TFormBase(Owner) {
  Name = QStringLiteral("FormImportaIbge");
  SetText(QStringLiteral("Importação da Tabela de Municípios do IBGE"));
  SetClientWidth(520);
  SetClientHeight(170);

  BitBtn1 = CriaBitBtn(this, QStringLiteral("BitBtn1"), QStringLiteral("Iniciar Importação"));
  Label3 = CriaLabel(this, QStringLiteral("Label3"), QString(), {.Alinhamento = taCenter});
  Label1 = CriaLabel(this, QStringLiteral("Label1"), QString(), {.Alinhamento = taCenter});

  auto* layout = new QVBoxLayout(this);
  layout->addStretch();
  auto* linha = new QHBoxLayout;
  linha->addStretch();
  linha->addWidget(BitBtn1);
  linha->addStretch();
  layout->addLayout(linha);
  layout->addWidget(Label3);
  layout->addWidget(Label1);
  layout->addStretch();

  // A null connection falls back to the data module's; with no data module either, the import
  // receives null.
  if (!banco && DataModule1) banco = DataModule1->IBDatabase1;
  Importacao = new TImportacaoIbge(banco, this);
  Importacao->Name = QStringLiteral("Importacao");
  IdHTTP1 = Importacao->IdHTTP1;
  Importacao->OnProcessaMensagens = [] { Application->ProcessMessages(); };
  Importacao->OnErroDownload = [](const Exception& e) { Application->ShowException(e); };
  Importacao->OnEtapa = [this](const QString& texto) { Label3->SetText(texto); };
  Importacao->OnContagem = [this](int n) { Label1->SetText(QString::number(n) + QStringLiteral(" Registros Importados")); };

  OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
  BitBtn1->OnClick = [this](TObject* Sender) { BitBtn1Click(Sender); };
}

void TFormImportaIbge::FormCreate(TObject* Sender) {
  FormBaseCreate(Sender);
  // Both labels stay hidden until the button is pressed.
  Label3->SetVisible(false);
  Label1->SetVisible(false);
}

void TFormImportaIbge::BitBtn1Click(TObject*) {
  Label3->SetVisible(true);
  Label1->SetVisible(true);
  // Clears the count left from any earlier attempt.
  Label1->SetText(QString());
  // A failure goes on to whoever pressed the button; the table keeps its
  // rows (the import's transaction was rolled back) and the window is ready
  // for another try.
  ExecutaBotao(BitBtn1, [this] { Importacao->Executa(); }, RepassaErro);
  // Reached only after a successful import, since a failure raises out of the click.
  Hide();
  Application->ProcessMessages();
  Mensagem(QStringLiteral("Importação concluída!"), 64);
  Close();
}
