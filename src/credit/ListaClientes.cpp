/*
 * A customer-list form: a grid of customers with read-only detail fields for the selected row,
 * plus an HTML report of the loaded list. "Atualizar Relação" (BitBtn1Click) gets the statement
 * from the subclass's LeFiltro, opens IBQueryTrab with it and enables "Gerar Relatório". The
 * report then walks the same open query, so it shows what is on screen. MontaLista must be called
 * before the form is created, because FormCreate uses BitBtn2 and IBQueryTrab. ConsultaLista reads
 * a list statement on its own connection and passes each row to a callback.
 */
#include "credit/ListaClientes.h"
#include "ibx/IBX.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/ExecutaBotao.h"
#include "shared/RelatorioHtml.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "vcl/Buttons.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include <QGridLayout>
#include <tuple>

namespace {
// An invalid date (a NULL column) gives an empty string, so the report cell stays blank.
QString DataCurta(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yy")); }

}  // namespace

void ConsultaLista(TIBDatabase* banco, const TSql& lista, bool ultimaVenda, const TSaida<TLinhaListaClientes>& saida) {
  TConsulta q(banco, lista);
  // Column positions are looked up once, before the loop, and then reused for every row.
  auto c = [&q](const char* n) { return q.Coluna(QLatin1String(n)); };
  const int codigo = c("CODIGO"), nome = c("NOME"), fones = c("FONES"), celular = c("CELULAR"), fontrab = c("FONTRAB"),
            datnas = c("DATNAS");
  // -1 marks that ULTVEN is absent, and each row then gets an invalid date for it.
  const int ultven = ultimaVenda ? c("ULTVEN") : -1;
  for (q.Abre(); !q.Fim(); q.Proxima())
    saida({q.Inteiro(codigo), q.Texto(nome), q.Texto(fones), q.Texto(celular), q.Texto(fontrab), q.Data(datnas),
           ultven < 0 ? QDate() : q.Data(ultven)});
}

TFormListaClientes::TFormListaClientes(TComponent* Owner, const QString& nome, const QString& titulo)
    : TFormRelatorio(Owner, nome, titulo) {
  FilialDaEstacao = false;
  Filial(QStringLiteral("Clientes da Filial:"));
}

void TFormListaClientes::MontaLista(bool ultimaVenda, const QString& relatorio, const QString& tituloRelatorio) {
  ultimaVenda_ = ultimaVenda;
  titulo_ = tituloRelatorio;
  // The buttons are created before the grid, so they sit after the filters and above the list.
  BitBtn1 = Botao(QStringLiteral("BitBtn1"), QStringLiteral("Atualizar Relação"));
  BitBtn1->OnClick = [this](TObject* s) { BitBtn1Click(s); };
  BitBtn2 = BotaoRelatorio(QStringLiteral("BitBtn2"), QStringLiteral("Gerar Relatório"), relatorio,
                           [this](TRelatorioHtml& r) { EscreveRelatorio(r); });
  BitBtn2->SetTabStop(false);

  IBQueryTrab = CriaQueryTrab(this);
  DataSource1 = CriaFonte(this, QStringLiteral("DataSource1"), IBQueryTrab);
  DBGrid1 = CriaGradeDB(this, QStringLiteral("DBGrid1"), DataSource1,
                        {{"CODIGO", "Código", 60}, {"NOME", "Nome", 260}, {"APELIDO", "Apelido", 120},
                         {"DATNAS", "Data Nascimento", 100, true}},
                        kGradeFixa);
  // ULTVEN is appended after the fixed columns, so it is always last in the grid.
  if (ultimaVenda) AdicionaColunas(DBGrid1, {{"ULTVEN", "Última Venda", 90, true}});
  Corpo()->addWidget(DBGrid1, 1);

  auto* detalhe = new QGridLayout;
  int n = 0;
  // Each field takes two grid columns, label at posicao × 2 and edit at posicao × 2 + 1, giving
  // three label/edit pairs per row. A null label leaves its cell empty.
  auto campo = [&](const char* coluna, const char* rotulo, int linha, int posicao) {
    TDBEdit* e = CriaEditDB(this, QStringLiteral("DBEdit") + QLatin1String(coluna), DataSource1, QLatin1String(coluna),
                            {.SomenteLeitura = true, .ForaDaOrdem = true});
    if (rotulo)
      detalhe->addWidget(CriaLabel(this, QStringLiteral("Label") + QLatin1String(coluna), QString::fromUtf8(rotulo)), linha,
                         posicao * 2);
    detalhe->addWidget(e, linha, posicao * 2 + 1);
  };
  // These ten fields fill rows 0 to 3, three per row, and row 3 holds only Celular (n = 9).
  for (auto [coluna, rotulo] : {std::pair{"APELIDO", "Apelido:"}, {"DATCAD", "Cliente Desde:"}, {"FONES", "Fones:"},
                                {"DATNAS", "Data Nascim.:"}, {"LOJCAD", "Loja Cadastro:"}, {"LOCTRAB", "Local Trabalho:"},
                                {"FONTRAB", "Fone Trabalho:"}, {"SECAO", "Seção:"}, {"CARGO", "Cargo:"},
                                {"CELULAR", "Celular:"}}) {
    campo(coluna, rotulo, n / 3, n % 3);
    ++n;
  }
  // After the loop n is 10, so the principal notes go on row 10 / 3 + 1 = 4.
  const int obs = n / 3 + 1;
  campo("OBSPRI", "Obs. Principal:", obs, 0);
  // OBSPRI2 has no label and sits next to OBSPRI as the second half of the same note.
  campo("OBSPRI2", nullptr, obs, 1);
  for (int i = 0; i < 8; ++i) {
    const QByteArray coluna = "OBS" + QByteArray::number(i + 1);
    // OBS1 to OBS8 take rows 5, 6 and 7, three per row, with the last row holding two. Only OBS1
    // has the "Obs. Adicionais:" label.
    campo(coluna.constData(), i == 0 ? "Obs. Adicionais:" : nullptr, obs + 1 + i / 3, i % 3);
  }
  Corpo()->addLayout(detalhe);
}

void TFormListaClientes::FormCreate(TObject* Sender) {
  TFormRelatorio::FormCreate(Sender);
  // Every branch, unless the user is bound to one (the report frame's rule).
  if (EditFilial->Enabled()) EditFilial->SetText(QString());
  // Until a list is loaded, the report stays disabled and the query stays closed, so
  // ListaCarregada reports false.
  BitBtn2->SetEnabled(false);
  IBQueryTrab->Close();
}

bool TFormListaClientes::ListaCarregada() const { return IBQueryTrab->Active(); }

void TFormListaClientes::BitBtn1Click(TObject*) {
  // A refused filter is shown as an error message and nothing changes: the previous list stays
  // open and the button keeps its state.
  const std::optional<TSql> lista = LeFiltros([this] { return LeFiltro(); }, [](const Exception& e) { Mensagem(e.Message, 16); });
  if (!lista) return;
  // The query is closed before its SQL is replaced, and the parameters are bound only after the
  // new text is set.
  IBQueryTrab->Close();
  IBQueryTrab->SQL()->SetText(lista->Texto());
  lista->Liga(IBQueryTrab->Params());
  // With no button passed, ExecutaBotao only runs the open and reports the error. A failed open
  // leaves the report disabled.
  const bool aberta =
      ExecutaBotao(nullptr, [this] { IBQueryTrab->Open(); }, [](const Exception& e) { Mensagem(e.Message, 16); });
  BitBtn2->SetEnabled(aberta);
  if (!aberta) return;
  // The waiting cursor is held while the subclass reacts in ListaAtualizada.
  const TCursorEspera cursor;
  ListaAtualizada();
}

void TFormListaClientes::EscreveRelatorio(TRelatorioHtml& r) {
  // The title given to MontaLista heads the page.
  r.AbreCabecalhoPagina(titulo_, {.Corpo = TRelatorioHtml::kCorpoSemMargem});
  r.FechaTabela();
  QList<TColuna> colunas{{QStringLiteral("Cód."), QStringLiteral("p3c")},
                         {QStringLiteral("Nome do Cliente"), QStringLiteral("p3l")},
                         {QStringLiteral("Fone Res."), QStringLiteral("p3l")},
                         {QStringLiteral("Fone Celular"), QStringLiteral("p3l")},
                         {QStringLiteral("Fone Com."), QStringLiteral("p3l")},
                         {QStringLiteral("Data de Nascimento"), QStringLiteral("p3c")}};
  // The same flag adds the column to the header here and the cell to each row below, so the two
  // stay matched.
  if (ultimaVenda_) colunas.append({QStringLiteral("Última Venda"), QStringLiteral("p3c")});
  r.AbreTabela({.Atributos = QStringLiteral("class=p11c"), .Colunas = colunas, .CorCabecalho = QStringLiteral("E0F0C0"),
                .Alternada = true});
  // The customers on the screen, not a new reading of the list.
  auto texto = [this](const char* n) {  // without the blanks that pad a CHAR column
    QString t = IBQueryTrab->FieldByName(QLatin1String(n))->AsString();
    while (t.endsWith(QLatin1Char(' '))) t.chop(1);
    return t;
  };
  auto data = [this](const char* n) { return IBQueryTrab->FieldByName(QLatin1String(n))->AsDate(); };
  // The bookmark brings the grid back to the selected customer after the walk. Disabling controls
  // keeps the grid and detail fields from following every row.
  const TBookmark marca = IBQueryTrab->GetBookmark();
  IBQueryTrab->DisableControls();
  for (IBQueryTrab->First(); !IBQueryTrab->Eof(); IBQueryTrab->Next()) {
    QList<TCelula> celulas{texto("CODIGO"), texto("NOME"), texto("FONES"), texto("CELULAR"), texto("FONTRAB"),
                           DataCurta(data("DATNAS"))};
    if (ultimaVenda_) celulas.append(DataCurta(data("ULTVEN")));
    r.Linha(celulas);
  }
  // The bookmark is checked first, because the row it marked may no longer be valid.
  if (IBQueryTrab->BookmarkValid(marca)) IBQueryTrab->GotoBookmark(marca);
  IBQueryTrab->EnableControls();
  r.FechaTabela();
  r.Fim();
}
