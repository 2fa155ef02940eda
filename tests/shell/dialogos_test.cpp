// What the toolkit itself shows speaks Portuguese as the program does: the
// file dialog (its labels and buttons, as the program runs it, not the
// desktop's), a field's context menu; and each file dialog the program opens
// says in its title what is being chosen.
#include "login_fixture.h"
#include "catalogue/UnitDocumentos.h"
#include "config/FiscalFilial.h"
#include "config/UnitConfigSistema.h"
#include "purchasing/UnitNFDevolucaoXML.h"
#include "purchasing/UnitVisualizaNFe.h"
#include "stock/UnitImportaDadosColetorDados.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/Idioma.h"
#include "vcl/StdCtrls.h"
#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDeadlineTimer>
#include <QDir>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <functional>

namespace {

// What the file dialog shows while it is up: its title, the texts of its
// labels and of its buttons (shortcut marks left out), read from the dialog
// the program's own host runs, then cancelled.
// Opened on `pasta`, the lines of its list as well ("name|size|type|date"),
// once the list holds `arquivos` lines.
struct DialogoMostrado {
  QString titulo;
  QStringList rotulos, botoes, lista;
};

QStringList LinhasDaLista(QFileDialog* dialogo, int arquivos) {
  auto* vista = dialogo->findChild<QTreeView*>();
  if (!vista) return {};
  const QAbstractItemModel* m = vista->model();
  const auto linhas = [&] {
    QStringList r;
    for (int l = 0; l < m->rowCount(vista->rootIndex()); ++l) {
      QStringList colunas;
      for (int c = 0; c < m->columnCount(vista->rootIndex()); ++c)
        colunas << m->index(l, c, vista->rootIndex()).data().toString();
      if (!colunas.last().isEmpty()) r << colunas.join(QLatin1Char('|'));
    }
    r.sort();
    return r;
  };
  // The toolkit reads the folder on a thread of its own.
  const QDeadlineTimer prazo(30000);
  while (linhas().size() < arquivos && !prazo.hasExpired()) QApplication::processEvents(QEventLoop::AllEvents, 50);
  return linhas();
}

DialogoMostrado MostraDialogoDeArquivo(bool salvar, const QString& pasta = {}, int arquivos = 0) {
  DialogoMostrado visto;
  QTimer::singleShot(0, qApp, [&] {
    auto* dialogo = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialogo) return;
    visto.titulo = dialogo->windowTitle();
    visto.lista = LinhasDaLista(dialogo, arquivos);
    for (QLabel* l : dialogo->findChildren<QLabel*>())
      if (l->isVisible() && !l->text().isEmpty()) visto.rotulos << l->text().remove(QLatin1Char('&'));
    for (QAbstractButton* b : dialogo->findChild<QDialogButtonBox*>()->buttons())
      visto.botoes << b->text().remove(QLatin1Char('&'));
    dialogo->reject();
  });
  TGuiDialogHost host;
  TFileDialogRequest pedido;
  pedido.save = salvar;
  pedido.title = QStringLiteral("Selecione o Arquivo");
  pedido.filter = QStringLiteral("Arquivos XML|*.xml|Todos|*.*");
  pedido.initialDir = pasta;
  EXPECT_FALSE(host.ChooseFile(pedido));
  return visto;
}

TEST(DialogosEmPortugues, ODialogoDeArquivoMostraRotulosEBotoesEmPortugues) {
  struct Caso {
    bool salvar;
    QString aceita;
  } casos[] = {{false, QStringLiteral("Abrir")}, {true, QStringLiteral("Salvar")}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.aceita.toStdString());
    const DialogoMostrado d = MostraDialogoDeArquivo(c.salvar);
    EXPECT_EQ(d.titulo, QStringLiteral("Selecione o Arquivo"));
    EXPECT_EQ(d.botoes, (QStringList{c.aceita, QStringLiteral("Cancelar")}));
    EXPECT_EQ(d.rotulos, (QStringList{QStringLiteral("Procurar em:"), QStringLiteral("Nome do arquivo:"),
                                      QStringLiteral("Arquivos do tipo:")}));
  }
}

// The file dialog's list, a folder and a file of 1,5 KiB last changed on
// 15/12/2024 at 10:00: its type, size and date as a Brazilian reads them,
// whatever the machine's language ("Folder", "1.50 KiB", "15 Dec 2024").
TEST(DialogosEmPortugues, AListaDoDialogoDeArquivoEstaEmPortugues) {
  QTemporaryDir pasta;
  ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("notas")));
  QFile nota(pasta.filePath(QStringLiteral("nota.xml")));
  ASSERT_TRUE(nota.open(QIODevice::WriteOnly));
  nota.write(QByteArray(1536, 'x'));
  nota.flush();  // written before its time is set, not at the close
  ASSERT_TRUE(nota.setFileTime(QDateTime(QDate(2024, 12, 15), QTime(10, 0)), QFileDevice::FileModificationTime));
  nota.close();
  const QStringList lista = MostraDialogoDeArquivo(false, pasta.path(), 2).lista;
  ASSERT_EQ(lista.size(), 2) << lista.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(lista[0].section(QLatin1Char('|'), 0, 1), QStringLiteral("nota.xml|1,50 KiB")) << lista[0].toStdString();
  EXPECT_EQ(lista[0].section(QLatin1Char('|'), 3), QStringLiteral("15/12/2024 10:00"));
  EXPECT_EQ(lista[1].section(QLatin1Char('|'), 0, 2), QStringLiteral("notas||Pasta")) << lista[1].toStdString();
}

// Where the translation is missing the program goes on: nothing is loaded
// and what was loaded before stays.
TEST(DialogosEmPortugues, SemATraducaoOProgramaSegue) {
  QTemporaryDir vazia;
  EXPECT_FALSE(CarregaTraducaoDoToolkit(vazia.path()));
  EXPECT_EQ(MostraDialogoDeArquivo(false).botoes, (QStringList{QStringLiteral("Abrir"), QStringLiteral("Cancelar")}));
}

// A right click on a field opens the toolkit's own menu of it.
TEST(DialogosEmPortugues, OMenuDeContextoDeUmCampoEstaEmPortugues) {
  TForm janela(nullptr);
  auto* campo = new TEdit(&janela);
  campo->SetParent(&janela);
  campo->SetText(QStringLiteral("LOJA"));
  janela.Show();
  QContextMenuEvent clique(QContextMenuEvent::Mouse, QPoint(4, 4), campo->mapToGlobal(QPoint(4, 4)));
  QApplication::sendEvent(campo, &clique);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_TRUE(menu);
  QStringList itens;
  for (QAction* a : menu->actions())
    if (!a->isSeparator()) itens << a->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
  menu->close();
  EXPECT_EQ(itens, (QStringList{QStringLiteral("Desfazer"), QStringLiteral("Refazer"), QStringLiteral("Recortar"),
                                QStringLiteral("Copiar"), QStringLiteral("Colar"), QStringLiteral("Excluir"),
                                QStringLiteral("Selecionar tudo")}));
}

// Each file dialog of the program, opened from its window as a person opens
// it (and cancelled), with the title that says what is being chosen.
TEST(DialogosEmPortugues, CadaDialogoDeArquivoTemSeuTitulo) {
  AmbienteLogin l;
  const auto fiscal = [](TBitBtn* TFiscalFilial::*botao) {
    return [botao] {
      auto* f = NewForm<TFormConfigSistema>(Application);
      ShowAndActivate(f);
      MostraAbaDe(f->TabSheetFiliais);
      EXPECT_TRUE(f->IBDataSetFiliais->Locate(QStringLiteral("CODIGO"), 1));
      TBitBtn* b = (*f->Fiscal).*botao;
      MostraAbaDe(b);
      ClicaBotao(b);
      return f;
    };
  };
  const auto abreEClica = [](auto cria, auto botao) {
    return [cria, botao] {
      TForm* f = cria();
      ShowAndActivate(f);
      ClicaBotao(botao(f));
      return f;
    };
  };
  struct Caso {
    const char* botao;
    std::function<TForm*()> clica;
    QString titulo;
  } casos[] = {
      {"Incluir Novo Arquivo (documentos)",
       abreEClica([] { return AbreDocumentos(Application, QStringLiteral("MERCAD"), QStringLiteral("1"),
                                             QStringLiteral("Fotos/Arquivos de Mercadorias"), QStringLiteral("Mercadoria")); },
                  [](TForm* f) { return static_cast<TFormDocumentos*>(f)->BitBtnNovoDoc; }),
       QStringLiteral("Selecione o Arquivo a Incluir")},
      {"arquivo do coletor de dados",
       abreEClica([] { return NewForm<TFormImportaDadosColetorDados>(Application); },
                  [](TForm* f) { return static_cast<TFormImportaDadosColetorDados*>(f)->BitBtn1; }),
       QStringLiteral("Selecione o Arquivo do Coletor de Dados")},
      {"XML da NF de devolução",
       abreEClica([] { return NewForm<TFormNFDevolucaoXML>(Application); },
                  [](TForm* f) { return static_cast<TFormNFDevolucaoXML*>(f)->BitBtnImporta; }),
       QStringLiteral("Selecione o Arquivo XML")},
      {"XML da NF-e a visualizar",
       abreEClica([] { return NewForm<TFormVisualizaNFe>(Application); },
                  [](TForm* f) { return static_cast<TFormVisualizaNFe*>(f)->BitBtnImporta; }),
       QStringLiteral("Selecione o Arquivo XML")},
      {"certificado A1", fiscal(&TFiscalFilial::BitBtnSelecionaArquivoCertificado),
       QStringLiteral("Selecione o Certificado A1")},
      {"baixar o certificado A1", fiscal(&TFiscalFilial::BitBtnBaixaArquivoCertificado),
       QStringLiteral("Salvar o Certificado A1 Como")},
      {"QR Code Pix", fiscal(&TFiscalFilial::BitBtnSelecionaArquivoQrCodePix), QStringLiteral("Selecione o QR Code Pix")},
      {"baixar o QR Code Pix", fiscal(&TFiscalFilial::BitBtnBaixaArquivoQrCodePix),
       QStringLiteral("Salvar o QR Code Pix Como")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.botao);
    l.a.dialogos.Clear();
    l.a.dialogos.ChooseFileName(QString());
    QPointer<TForm> f = c.clica();
    ASSERT_EQ(l.a.dialogos.FileRequests().size(), 1u);
    EXPECT_EQ(l.a.dialogos.FileRequests().front().title, c.titulo);
    delete f.data();
    LiberaFormularios();
  }
}

}  // namespace
