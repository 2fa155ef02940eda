#include "catalogue/UnitListagemNcm.h"
#include "ibx/IBX.h"
#include "shared/RelatorioHtml.h"
#include "shared/UnitBibHelpers.h"
#include "shared/UnitDataModule1Helpers.h"
#include "shell/UnitDataModule1.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"
#include <QGridLayout>

std::vector<TLinhaListagemNcm> ConsultaListagemNcm(TIBDatabase* banco, const TFiltroListagemNcm& filtro) {
  QString sql = QStringLiteral("select ncm.* from tabncmibpt ncm where ncm.codigo <> ''\n");
  const QString descricao = filtro.Descricao.trimmed();
  const QString codigo = filtro.Codigo.trimmed();
  if (!descricao.isEmpty())
    sql += QStringLiteral("and upper(ncm.descri) like upper(") + PadraoContendo(descricao) +
           QStringLiteral(") escape '\\'\n");
  else if (!codigo.isEmpty())
    sql += QStringLiteral("and ncm.codigo = ") + TextoSql(codigo) + QStringLiteral("\n");
  sql += QStringLiteral("order by ncm.codigo");

  std::vector<TLinhaListagemNcm> linhas;
  auto q = AbreConsulta(banco, sql);
  for (; !q->Eof(); q->Next())
    linhas.push_back({q->FieldByName(QStringLiteral("CODIGO"))->AsString(), q->FieldByName(QStringLiteral("DESCRI"))->AsString()});
  return linhas;
}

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

  banco_ = (!banco && DataModule1) ? DataModule1->IBDatabase1 : banco;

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

void TFormListagemNcm::BitBtn1Click(TObject*) {
  const TFiltroListagemNcm filtro{EditDescriPesq->Text(), EditCodigoPesq->Text()};
  // The goods listing writes the same file: each run replaces the other's.
  ExecutaRelatorio(BitBtn1, QStringLiteral("ListagemMercadorias"), [&](TRelatorioHtml& r) {
    r.Inicio();
    r.AbreCabecalho(QStringLiteral("widht=100% class=p2c"));
    r.Titulo(QStringLiteral("Listagem de NCM-IBPT"));
    r.FechaTabela();
    const TTabela tabela{QStringLiteral("width=100% class=p11a"), {{QStringLiteral("Código"), {}}, {QStringLiteral("Descrição"), {}}}};
    r.AbreTabela(tabela);
    for (const TLinhaListagemNcm& l : ConsultaListagemNcm(banco_, filtro)) r.Linha({l.Codigo, l.Descricao});
    r.FechaTabela();
    r.Fim();
  }, this);
}
