#pragma once
// The NF-e forms as the user drives them: the session of a logged-in user on
// a copy of the template, the file dialog answered with fixture files, clicks
// that move the focus and real keys.
#include "ApagaFormularios.h"
#include "login_fixture.h"
#include "ScriptedDialogs.h"
#include "fixture_nfe.h"
#include "os/ReadFile.h"
#include "vcl/Grids.h"
#include "Interacao.h"
#include <QAbstractButton>

class FormulariosNFe : public ::testing::Test {
protected:
  void TearDown() override {
    LiberaFormularios();
    const QStringList nossos = {"TFormVisualizaNFe", "TFormNFsDevolucao", "TFormNFDevolucaoXML", "TFormDialogo",
                                "TFormEmissaoNFDevolucao"};
    ApagaFormularios(nossos);
    for (QString* c : {&FormBib->NfeRefer, &FormBib->NfeDescri, &FormBib->NfeUnid, &FormBib->NfeCest, &FormBib->NfeNcm,
                       &FormBib->NfePreCus, &FormBib->NfeCodBar, &FormBib->NfeQtde, &FormBib->NfeNrNf,
                       &FormBib->NfeDataNf, &FormBib->NfeCnpjDestNf, &FormBib->QtdeDialogo, &FormBib->EmiteNf})
      c->clear();
    FormBib->MemoCertificados.Clear();
  }
  // The selection button with a file chosen in its dialog.
  void Seleciona(QAbstractButton* botao, const QString& arquivo) {
    l.a.dialogos.ChooseFileName(arquivo);
    Clica(botao);
  }
  // The cursor while the file chosen with `botao` is being read: the reader
  // tells the test once the file is open, before it reads a byte (1 when
  // it never did).
  TCursor CursorDuranteALeitura(QAbstractButton* botao) {
    constexpr TCursor crNaoVisto = 1;
    const QString arquivo = nfe::Arquivo(QStringLiteral("nfe400_proc.xml"));
    TCursor visto = crNaoVisto;
    os::SetReadWatcher([&](const QString& lido) {
      if (lido == arquivo) visto = Screen->Cursor();
    });
    Seleciona(botao, arquivo);
    os::SetReadWatcher({});
    return visto;
  }
  // The headings a person cannot read whole on the grid as shown: a column
  // narrower than its heading's words, or one past the grid's right edge
  // (the NF-e grids do not scroll sideways).
  static QStringList TitulosCortados(TStringGrid* g) {
    QCoreApplication::processEvents();  // the grid laid out as it is shown
    QStringList cortados;
    const QFontMetrics fm(g->font());
    int x = 0;
    for (int c = 0; c < g->ColCount(); ++c) {
      if (g->isColumnHidden(c) || g->ColWidths(c) <= 0) continue;
      x += g->columnWidth(c);
      const QString t = g->Cells(c, 0);
      if (g->columnWidth(c) < fm.horizontalAdvance(t) + 4 || x > g->viewport()->width()) cortados << t;
    }
    return cortados;
  }
  // The invoice whose first line carries a GTIN-14 (the second an EAN-13).
  QString ComGtin14() const {
    return nfe::Variante(pasta, QStringLiteral("nfe400_proc.xml"), QStringLiteral("gtin14.xml"),
                         {{"<cEAN>7891234567895</cEAN>", "<cEAN>17891234567892</cEAN>"}});
  }
  // The two codes of ComGtin14() whole in the grid's barcode column, every
  // heading readable.
  static void ConfereCodigosInteiros(TStringGrid* g) {
    QCoreApplication::processEvents();
    const int coluna = 7;
    ASSERT_EQ(g->Cells(coluna, 0), "Cód.Barras");
    const QFontMetrics fm(g->font());
    for (int linha = 1; linha <= 2; ++linha) {
      const QString codigo = g->Cells(coluna, linha);
      EXPECT_GE(g->columnWidth(coluna), fm.horizontalAdvance(codigo) + 4) << codigo.toStdString();
    }
    EXPECT_EQ(QStringList({g->Cells(coluna, 1), g->Cells(coluna, 2)}), (QStringList{"17891234567892", "7890000000017"}));
    EXPECT_EQ(TitulosCortados(g), QStringList());
  }
  static QStringList Linha(TStringGrid* g, int row, int colunas) {
    QStringList l;
    for (int c = 0; c < colunas; ++c) l << g->Cells(c, row);
    return l;
  }
  // The open form of a class (null when none).
  template <class F>
  static F* Aberto(const QString& classe) {
    for (int i = 0; i < Screen->FormCount(); ++i)
      if (Screen->Forms(i)->ClassName() == classe) return dynamic_cast<F*>(Screen->Forms(i));
    return nullptr;
  }

  AmbienteLogin l;
  QTemporaryDir pasta;
};
