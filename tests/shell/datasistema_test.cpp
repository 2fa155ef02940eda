// The system date: moving it away from the server's date needs the warning
// and a supervisor, is logged, and turns the status bar's date panel red.
#include "login_fixture.h"
#include "jvcl/JvToolEdit.h"
#include "shell/UnitDataSistema.h"
#include "shell/UnitValidaSupervisor.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/StdCtrls.h"
#include "Interacao.h"
#include <QMap>

namespace {

const QString kAviso = QStringLiteral(
    "ATENÇÃO:\n\nTome muito cuidado ao utilizar essa rotina!\n\n"
    "Essa alteração somente tem validade em determinadas rotinas e até sair do sistema.\n"
    "Em caso de dúvida consulte o suporte técnico.\nDeseja continuar?");

class DataSistema : public ::testing::Test {
protected:
  void SetUp() override {
    l.Sql(SqlUsuario(QStringLiteral("CHEFE"), QStringLiteral("XYZ9"), QStringLiteral("supervisor = 'S'")));
    FormBib->Sigla = QStringLiteral("MARIA");
    l.CriaJanela();
    AtualizaBarraStatusDatas();
    hoje = DateToStr(Date());
    ontem = DateToStr(Date().addDays(-1));
  }
  TFormDataSistema* Abre() {
    f = NewForm<TFormDataSistema>(Application);
    return f;
  }
  // The date as shown ("dd/mm/yy"), typed as its digits into the mask.
  void Confirma(const QString& data) {
    Redigita(f->EditDataSistema, QString(data).remove(QLatin1Char('/')));
    ClicaBotao(f->BitBtnConfirma);
    LiberaFormularios();
  }
  void SupervisorAssina() {
    l.a.dialogos.OnModal(QStringLiteral("TFormValidaSupervisor"), [](TForm& form) {
      Digita(static_cast<TFormValidaSupervisor&>(form), QStringLiteral("CHEFE"), QStringLiteral("XYZ9"));
    });
  }
  TStatusPanel* PainelData() { return FormMenuRetaguarda->StatusBar1->Panels()->Items(4); }
  // The colour that fills most of the date panel, as drawn.
  QColor CorDoPainel() {
    TStatusBar* sb = FormMenuRetaguarda->StatusBar1;
    sb->resize(1000, 24);
    const QImage img = sb->Snapshot();
    const TRect r = sb->PanelRect(4);
    QMap<QRgb, int> contagem;
    for (int x = r.Left + 2; x < r.Right - 2; ++x)
      for (int y = r.Top + 2; y < r.Bottom - 2; ++y) ++contagem[img.pixel(x, y)];
    QRgb mais = 0;
    for (auto it = contagem.cbegin(); it != contagem.cend(); ++it)
      if (it.value() > contagem.value(mais)) mais = it.key();
    return QColor(mais);
  }

  AmbienteLogin l;
  QPointer<TFormDataSistema> f;
  QString hoje, ontem;
};

TEST_F(DataSistema, MostraAsDuasDatas) {
  Abre();
  EXPECT_EQ(f->EditDataServidor->Text(), hoje);
  EXPECT_TRUE(f->EditDataServidor->ReadOnly());
  EXPECT_EQ(f->EditDataSistema->Text(), FormBib->DataSistema);
  delete f.data();
}

TEST_F(DataSistema, SemMudarNaoPerguntaNemGrava) {
  Abre();
  Confirma(hoje);
  EXPECT_TRUE(l.a.dialogos.Boxes().empty());
  EXPECT_TRUE(f.isNull());
  EXPECT_FALSE(FormBib->DataSistemaAlterada);
  EXPECT_TRUE(l.LinhasLog().isEmpty());
}

TEST_F(DataSistema, OntemComAvisoESupervisorFicaVermelhoEVoltaAoNormal) {
  const QColor normal = CorDoPainel();
  Abre();
  l.a.dialogos.Answer(kAviso, IDYES);
  SupervisorAssina();
  Confirma(ontem);

  EXPECT_EQ(l.a.dialogos.Boxes().at(0).flags & 0xFFF, 36);
  EXPECT_EQ(FormBib->DataSistema, ontem);
  EXPECT_TRUE(FormBib->DataSistemaAlterada);
  // The operation text is kept in two columns of 50 characters.
  const QString operacao = QStringLiteral("Confirma alteração da data do sistema para ") + ontem;
  EXPECT_EQ(l.LinhasLog(), QStringList{QStringLiteral("MARIA|CHEFE|1|1|%1|%2|0|1").arg(operacao.left(50), operacao.mid(50))});
  EXPECT_EQ(PainelData()->Text(), QStringLiteral("DATA SISTEMA: ") + ontem);
  EXPECT_EQ(CorDoPainel(), QColor(Qt::red));
  EXPECT_TRUE(f.isNull());

  // Back to the server's date: nothing asked, the panel is normal again.
  Abre();
  EXPECT_EQ(f->EditDataSistema->Text(), ontem);
  Confirma(hoje);
  EXPECT_EQ(l.a.dialogos.Boxes().size(), 1u);
  EXPECT_FALSE(FormBib->DataSistemaAlterada);
  EXPECT_EQ(FormBib->DataSistema, hoje);
  EXPECT_EQ(PainelData()->Text(), QStringLiteral("Data Sistema: ") + hoje);
  EXPECT_EQ(CorDoPainel(), normal);
  EXPECT_EQ(l.LinhasLog().size(), 1);
}

TEST_F(DataSistema, AvisoRecusadoOuSupervisorRecusadoNaoMudaNada) {
  Abre();
  l.a.dialogos.Answer(kAviso, IDNO);
  Confirma(ontem);
  EXPECT_TRUE(f.isNull());

  Abre();
  l.a.dialogos.Answer(kAviso, IDYES);
  l.a.dialogos.OnModal(QStringLiteral("TFormValidaSupervisor"),
                       [](TForm& form) { ClicaBotao(static_cast<TFormValidaSupervisor&>(form).BitBtnCancelar); });
  Confirma(ontem);
  EXPECT_TRUE(f.isNull());

  EXPECT_EQ(FormBib->DataSistema, hoje);
  EXPECT_FALSE(FormBib->DataSistemaAlterada);
  EXPECT_TRUE(l.LinhasLog().isEmpty());
}

// Every report reads the system date: a text that is not a date is refused
// before anything is asked or changed.
TEST_F(DataSistema, DataInvalidaERecusada) {
  Abre();
  Redigita(f->EditDataSistema, QString());
  l.a.dialogos.Answer(QString::fromUtf8("'  /  /  ' não é uma data válida."), IDOK);
  ClicaBotao(f->BitBtnConfirma);
  EXPECT_EQ(FormBib->DataSistema, hoje);
  EXPECT_EQ(l.a.dialogos.Boxes().size(), 1u) << "only the error";
  delete f.data();
}

}  // namespace
