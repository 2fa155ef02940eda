/*
 * Lists the supervisor signatures recorded in LOG for a period as an HTML report, optionally for
 * one branch and one customer. The form turns its edits into a TFiltroLogSupervisor and passes it,
 * with the data module's connection, to ConsultaLogSupervisor. That function builds the SQL and
 * turns each row into a display line. The report writer then lays those lines out in a table under
 * a heading that shows the period. Both period edits start at the system date.
 */
#include "shell/UnitLogSupervisor.h"

#include "ibx/IBX.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/RelatorioHtml.h"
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
  // Only EConvertError is turned into NULL; any other failure of DataSql reaches the caller.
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
  // Zero shows as empty, so an untouched branch or customer field reads as empty text and adds no
  // condition to the query.
  e->SetZeroEmpty(true);
  return e;
}

}  // namespace

std::vector<TLinhaLogSupervisor> ConsultaLogSupervisor(TIBDatabase* banco, const TFiltroLogSupervisor& filtro) {
  // Both bounds are inclusive, so the same date typed twice (01/03/24 to 01/03/24) selects that
  // one day.
  QString sql = QStringLiteral("select l.*, c.nome from log l\nleft join clientes c on c.codigo = l.codcli\nwhere l.data >= ") +
                dataOuNulo(filtro.DataIni) + QStringLiteral("\nand l.data <= ") + dataOuNulo(filtro.DataFim) +
                QStringLiteral("\nand l.tipope = 1\n");
  // Branch and customer go through TextoSql as quoted text; an empty field adds no condition.
  if (!filtro.Filial.isEmpty()) sql += QStringLiteral("and l.filial = ") + TextoSql(filtro.Filial) + QStringLiteral("\n");
  if (!filtro.CodCli.isEmpty()) sql += QStringLiteral("and l.codcli = ") + TextoSql(filtro.CodCli) + QStringLiteral("\n");

  std::vector<TLinhaLogSupervisor> linhas;
  auto q = AbreConsulta(banco, sql);
  for (; !q->Eof(); q->Next()) {
    auto campo = [&q](const char* n) { return q->FieldByName(QLatin1String(n)); };
    // The two operation columns are joined first and trimmed as one text.
    QString descricao = Trim(campo("OPERAC")->AsString() + campo("OPERAC2")->AsString());
    const int codCli = campo("CODCLI")->AsInteger();
    // A code of zero adds nothing; code 15 with name X appends " / Cliente: 15-X".
    if (codCli != 0)
      descricao += QStringLiteral(" / Cliente: ") + QString::number(codCli) + QLatin1Char('-') + campo("NOME")->AsString();
    const QString data = campo("DATA")->IsNull() ? QString() : DateToStr(campo("DATA")->AsDate());
    const QString hora = campo("HORA")->IsNull() ? QString() : TimeToStr(campo("HORA")->AsTime());
    // A null date or time leaves its half empty, but the space between the two halves is always
    // there.
    linhas.push_back({data + QLatin1Char(' ') + hora, campo("FILIAL")->AsString(), campo("ESTACAO")->AsString(),
                      TrimRight(campo("USULOG")->AsString()), TrimRight(campo("USUSUP")->AsString()), descricao});
  }
  return linhas;
}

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
  // The filter is taken as text at the click; the dates are only checked when the SQL is built.
  const TFiltroLogSupervisor filtro{EditDatIni->Text(), EditDatFim->Text(), EditFilial->Text(), EditCodCli->Text()};
  TIBDatabase* banco = DataModule1 ? DataModule1->IBDatabase1 : nullptr;
  // The body writes the whole page: a heading table with the period, then one six-column row for
  // each signature the query returns.
  ExecutaRelatorio(BitBtn1, QStringLiteral("LogSupervisor"), [&](TRelatorioHtml& r) {
    r.Inicio();
    r.AbreCabecalho();
    r.FechaTabela();
    r.Html(QStringLiteral("<tr><td><table class=p2c>"));
    r.Html(QStringLiteral("<tr><td class=p5 colspan=2><b>Log de Uso de Senha de Supervisor</b>"));
    // The period is printed as typed and escaped for HTML, even when a date could not be read and
    // the table is empty.
    r.Html(QStringLiteral("<tr><td class=p5>Período:<td class=p5 width=90%>") +
            TextoHtml(filtro.DataIni + QStringLiteral(" a ") + filtro.DataFim));
    r.FechaTabela();
    const QString c = QStringLiteral("p3c");
    const TTabela tabela{QStringLiteral("class=p11c"),
                         {{QStringLiteral("Data/Hora"), c}, {QStringLiteral("Filial"), c}, {QStringLiteral("Estação"), c},
                          {QStringLiteral("Usuário Login"), c}, {QStringLiteral("Supervisor"), c},
                          {QStringLiteral("Descrição da Operação"), QStringLiteral("p3l")}},
                         QStringLiteral("E0F0C0"), true};
    r.AbreTabela(tabela);
    for (const TLinhaLogSupervisor& l : ConsultaLogSupervisor(banco, filtro))
      r.Linha({l.DataHora, l.Filial, l.Estacao, l.UsuarioLogin, l.Supervisor, l.Descricao});
    r.FechaTabela();
    r.Fim();
  }, this);
}

// caFree: the form is destroyed each time it closes.
void TFormLogSupervisor::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }
