#include "shell/UnitLogSupervisor.h"

#include "ibx/IBX.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "shell/UnitDataModule1.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace {

// A period date for the query; a date that cannot be read selects nothing
// (the comparison with NULL is never true), as an empty date does.
QString dataOuNulo(const QString& texto) {
  try {
    return DataSql(texto);
  } catch (const EConvertError&) {
    return QStringLiteral("NULL");
  }
}

TJvValidateEdit* criaEditNumero(TComponent* dono, const QString& nome) {
  auto* e = new TJvValidateEdit(dono);
  e->Name = nome;
  e->SetDisplayFormat(dfInteger);
  e->SetZeroEmpty(true);
  return e;
}

}  // namespace

TFormLogSupervisor::TFormLogSupervisor(TComponent* Owner) : TFormBase(Owner) {
  Name = QStringLiteral("FormLogSupervisor");
  SetText(QStringLiteral("Log de Supervisor"));

  Label1 = CriaLabel(this, QStringLiteral("Label1"), QStringLiteral("Período de:"));
  Label2 = CriaLabel(this, QStringLiteral("Label2"), QStringLiteral("a"));
  Label3 = CriaLabel(this, QStringLiteral("Label3"), QStringLiteral("Filial:"));
  Label4 = CriaLabel(this, QStringLiteral("Label4"), QStringLiteral("Cod.Cliente:"));

  EditDatIni = new TJvDateEdit(this);
  EditDatIni->Name = QStringLiteral("EditDatIni");
  EditDatFim = new TJvDateEdit(this);
  EditDatFim->Name = QStringLiteral("EditDatFim");
  EditFilial = criaEditNumero(this, QStringLiteral("EditFilial"));
  EditCodCli = criaEditNumero(this, QStringLiteral("EditCodCli"));

  BitBtn1 = CriaBitBtn(this, QStringLiteral("BitBtn1"), QStringLiteral("Gerar Relatório"));

  IBQueryTrab = CriaQueryTrab(this);

  auto* grade = new QGridLayout;
  grade->addWidget(Label1, 0, 0);
  grade->addWidget(EditDatIni, 0, 1);
  grade->addWidget(Label2, 0, 2);
  grade->addWidget(EditDatFim, 0, 3);
  grade->addWidget(Label3, 1, 0);
  grade->addWidget(EditFilial, 1, 1);
  grade->addWidget(Label4, 2, 0);
  grade->addWidget(EditCodCli, 2, 1);
  auto* tudo = new QVBoxLayout(this);
  tudo->addLayout(grade);
  tudo->addLayout(LinhaDeBotoes({BitBtn1}));
  EditDatIni->SetTabOrder(0);
  EditDatFim->SetTabOrder(1);
  EditFilial->SetTabOrder(2);
  EditCodCli->SetTabOrder(3);
  BitBtn1->SetTabOrder(4);

  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  BitBtn1->OnClick = [this](TObject* s) { BitBtn1Click(s); };
}

TFormLogSupervisor::~TFormLogSupervisor() = default;

void TFormLogSupervisor::FormCreate(TObject* Sender) {
  TFormBase::FormBaseCreate(Sender);
  EditDatIni->SetText(FormBib->DataSistema);
  EditDatFim->SetText(FormBib->DataSistema);
}

void TFormLogSupervisor::BitBtn1Click(TObject*) {
  const QString nome = QStringLiteral("LogSupervisor");
  TArquivo arq = CriaRelatorioHtml(nome);
  EscreveEstilosHtml(arq);
  EscreveLinha(arq, QStringLiteral("<html><body>"));
  EscreveLinha(arq, QStringLiteral("<table width=100%>"));
  EscreveLinha(arq, QStringLiteral("<tr><td><table class=p2c>"));
  EscreveLinha(arq, QStringLiteral("<tr bgcolor=#C0E0C0><td class=p6><b>") + TextoHtml(FormBib->Nomfan) + QStringLiteral("</b>"));
  EscreveLinha(arq, QStringLiteral("</table>"));
  EscreveLinha(arq, QStringLiteral("<tr><td><table class=p2c>"));
  EscreveLinha(arq, QStringLiteral("<tr><td class=p5 colspan=2><b>Log de Uso de Senha de Supervisor</b>"));
  EscreveLinha(arq, QStringLiteral("<tr><td class=p5>Período:<td class=p5 width=90%>") + EditDatIni->Text() +
                        QStringLiteral(" a ") + EditDatFim->Text());
  EscreveLinha(arq, QStringLiteral("</table>"));

  IBQueryTrab->Close();
  IBQueryTrab->SQL()->Clear();
  QString sql = QStringLiteral("select l.*, c.nome from log l\nleft join clientes c on c.codigo = l.codcli\nwhere l.data >= ") +
                dataOuNulo(EditDatIni->Text()) + QStringLiteral("\nand l.data <= ") + dataOuNulo(EditDatFim->Text()) +
                QStringLiteral("\nand l.tipope = 1\n");
  if (!EditFilial->Text().isEmpty())
    sql += QStringLiteral("and l.filial = ") + TextoSql(EditFilial->Text()) + QStringLiteral("\n");
  if (!EditCodCli->Text().isEmpty())
    sql += QStringLiteral("and l.codcli = ") + TextoSql(EditCodCli->Text()) + QStringLiteral("\n");
  IBQueryTrab->SQL()->SetText(sql);

  EscreveLinha(arq, QStringLiteral("<tr><td><table class=p11c>"));
  EscreveLinha(arq, QStringLiteral("<tr bgcolor=#E0F0C0><td class=p3c>Data/Hora<td class=p3c>Filial<td class=p3c>Estação"
                                   "<td class=p3c>Usuário Login<td class=p3c>Supervisor<td class=p3l>Descrição da Operação"));
  contLinha_ = 0;
  IBQueryTrab->Open();
  while (!IBQueryTrab->Eof()) {
    ++contLinha_;
    const QString cor = (contLinha_ % 2 == 1) ? QStringLiteral("FFFFFF") : QStringLiteral("F0FFE0");
    auto campo = [this](const char* n) { return IBQueryTrab->FieldByName(QLatin1String(n)); };
    QString descricao = Trim(campo("OPERAC")->AsString() + campo("OPERAC2")->AsString());
    const int codCli = campo("CODCLI")->AsInteger();
    if (codCli != 0)
      descricao += QStringLiteral(" / Cliente: ") + QString::number(codCli) + QLatin1Char('-') + campo("NOME")->AsString();
    const QString data = campo("DATA")->IsNull() ? QString() : DateToStr(campo("DATA")->AsDate());
    const QString hora = campo("HORA")->IsNull() ? QString() : TimeToStr(campo("HORA")->AsTime());
    EscreveLinha(arq, QStringLiteral("<tr bgcolor=#") + cor + QStringLiteral(">") +
                          QStringLiteral("<td class=p3c>") + data + QLatin1Char(' ') + hora +
                          QStringLiteral("<td class=p3c>") + campo("FILIAL")->AsString() +
                          QStringLiteral("<td class=p3c>") + campo("ESTACAO")->AsString() +
                          QStringLiteral("<td class=p3c>") + TextoHtml(TrimRight(campo("USULOG")->AsString())) +
                          QStringLiteral("<td class=p3c>") + TextoHtml(TrimRight(campo("USUSUP")->AsString())) +
                          QStringLiteral("<td class=p3l>") + TextoHtml(descricao));
    IBQueryTrab->Next();
  }
  IBQueryTrab->Close();
  EscreveLinha(arq, QStringLiteral("</table>"));
  EscreveRodapeHtml(arq);
  EscreveLinha(arq, QStringLiteral("</table>"));
  EscreveLinha(arq, QStringLiteral("</body></html>"));
  FechaRelatorioHtml(this, arq, nome);
}

void TFormLogSupervisor::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }
