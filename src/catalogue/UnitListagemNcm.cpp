#include "catalogue/UnitListagemNcm.h"
#include "shared/UnitBibHelpers.h"
#include "shared/UnitDataModule1Helpers.h"
#include "shell/UnitBib.h"
#include "shell/UnitDataModule1.h"
#include <QGridLayout>

TFormListagemNcm::TFormListagemNcm(TComponent* Owner, TIBDatabase* banco) : TFormBase(Owner) {
  Name = QStringLiteral("FormListagemNcm");
  SetText(QStringLiteral("Listagem de NCM-IBPT"));
  SetClientWidth(460);
  SetClientHeight(150);
  KeyPreview = true;

  LabelDescriPesq = new TLabel(this);
  LabelDescriPesq->Name = QStringLiteral("LabelDescriPesq");
  LabelDescriPesq->SetText(QStringLiteral("Descrição:"));
  EditDescriPesq = new TEdit(this);
  EditDescriPesq->Name = QStringLiteral("EditDescriPesq");
  EditDescriPesq->SetCharCase(ecUpperCase);
  LabelCodigoPesq = new TLabel(this);
  LabelCodigoPesq->Name = QStringLiteral("LabelCodigoPesq");
  LabelCodigoPesq->SetText(QStringLiteral("Código:"));
  EditCodigoPesq = new TEdit(this);
  EditCodigoPesq->Name = QStringLiteral("EditCodigoPesq");
  EditCodigoPesq->SetCharCase(ecUpperCase);
  BitBtn1 = new TBitBtn(this);
  BitBtn1->Name = QStringLiteral("BitBtn1");
  BitBtn1->SetText(QStringLiteral("Consultar"));

  auto* layout = new QGridLayout(this);
  layout->addWidget(LabelDescriPesq, 0, 0);
  layout->addWidget(EditDescriPesq, 0, 1);
  layout->addWidget(LabelCodigoPesq, 1, 0);
  layout->addWidget(EditCodigoPesq, 1, 1);
  layout->addWidget(BitBtn1, 2, 1, Qt::AlignRight);
  layout->setRowStretch(3, 1);

  if (!banco && DataModule1) banco = DataModule1->IBDatabase1;
  IBQueryTrab = new TIBQuery(this);
  IBQueryTrab->Name = QStringLiteral("IBQueryTrab");
  IBQueryTrab->SetDatabase(banco);
  if (banco) IBQueryTrab->SetTransaction(banco->DefaultTransaction);

  OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
  OnKeyDown = [this](TObject* Sender, WORD& Key, TShiftState Shift) { FormKeyDown(Sender, Key, Shift); };
  BitBtn1->OnClick = [this](TObject* Sender) { BitBtn1Click(Sender); };
}

void TFormListagemNcm::FormCreate(TObject* Sender) {
  FormBaseCreate(Sender);
  EditDescriPesq->SetText(QString());
  EditCodigoPesq->SetText(QString());
}

void TFormListagemNcm::FormKeyDown(TObject*, WORD& Key, TShiftState) {
  if (Key == VK_ESCAPE && Mensagem(QStringLiteral("Deseja fechar a janela?"), 36) == 6) Close();
}

QString TFormListagemNcm::MontaConsulta() const {
  QString sql = QStringLiteral("select ncm.* from tabncmibpt ncm where ncm.codigo <> ''\n");
  const QString descricao = EditDescriPesq->Text().trimmed();
  const QString codigo = EditCodigoPesq->Text().trimmed();
  if (!descricao.isEmpty())
    sql += QStringLiteral("and upper(ncm.descri) like upper(") +
           TextoSql(QLatin1Char('%') + descricao + QLatin1Char('%')) + QStringLiteral(")\n");
  else if (!codigo.isEmpty())
    sql += QStringLiteral("and ncm.codigo = ") + TextoSql(codigo) + QStringLiteral("\n");
  return sql + QStringLiteral("order by ncm.codigo");
}

void TFormListagemNcm::BitBtn1Click(TObject*) {
  BitBtn1->SetEnabled(false);
  Screen->SetCursor(crSQLWait);
  Application->ProcessMessages();
  try {
    const QString nome = QStringLiteral("ListagemMercadorias");
    const TArquivo arquivo = CriaRelatorioHtml(nome);
    EscreveEstilosHtml(arquivo);
    EscreveLinha(arquivo, QStringLiteral("<html><body>"));
    EscreveLinha(arquivo, QStringLiteral("<table width=100%>"));
    EscreveLinha(arquivo, QStringLiteral("<tr><td><table widht=100% class=p2c>"));
    EscreveLinha(arquivo, QStringLiteral("<tr bgcolor=#C0E0C0><td class=p6><b>") + (FormBib ? FormBib->Nomfan : QString()) +
                              QStringLiteral("</b>"));
    EscreveLinha(arquivo, QStringLiteral("<tr><td class=p5><b>Listagem de NCM-IBPT</b>"));
    EscreveLinha(arquivo, QStringLiteral("</table>"));

    IBQueryTrab->Close();
    IBQueryTrab->SQL()->Clear();
    IBQueryTrab->SQL()->Add(MontaConsulta());
    EscreveLinha(arquivo, QStringLiteral("<tr><td><table width=100% class=p11a>"));
    EscreveLinha(arquivo, QStringLiteral("<tr><td>Código<td>Descrição"));
    IBQueryTrab->Open();
    while (!IBQueryTrab->Eof()) {
      EscreveLinha(arquivo, QStringLiteral("<tr><td>") + IBQueryTrab->FieldByName(QStringLiteral("CODIGO"))->AsString() +
                                QStringLiteral("<td>") +
                                TextoHtml(IBQueryTrab->FieldByName(QStringLiteral("DESCRI"))->AsString()));
      IBQueryTrab->Next();
    }
    EscreveLinha(arquivo, QStringLiteral("</table>"));
    IBQueryTrab->Close();
    EscreveRodapeHtml(arquivo);
    EscreveLinha(arquivo, QStringLiteral("</table>"));
    EscreveLinha(arquivo, QStringLiteral("</body></html>"));

    Screen->SetCursor(crDefault);
    BitBtn1->SetEnabled(true);
    Application->ProcessMessages();
    FechaRelatorioHtml(this, arquivo, nome);
  } catch (...) {
    // A failed report leaves the window ready for another try.
    IBQueryTrab->Close();
    Screen->SetCursor(crDefault);
    BitBtn1->SetEnabled(true);
    throw;
  }
}
