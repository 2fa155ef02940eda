// The configuration form's navigators put the cursor where the row is typed:
// the branch's code, the user's "Sigla:", the station's "Filial:". Clicked
// with the mouse, as a person does.
#include "Interacao.h"
#include "login_fixture.h"
#include "SqlTeste.h"
#include "config/UnitConfigSistema.h"
#include "shell/UnitValidaSupervisor.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/DBNavigator.h"
#include <QApplication>

namespace {

class ConfigNavegadores : public ::testing::Test {
protected:
  void SetUp() override {
    l.Sql(QStringLiteral("update or insert into filiais (codigo, nomfan) values (3, 'LOJA 3') matching (codigo)"));
    l.Parametro(QStringLiteral("USAR MB_SYSTEMMODAL"), QStringLiteral("NAO"));
    FormBib->Sigla = QStringLiteral("MARIA");
    f = NewForm<TFormConfigSistema>(Application);
    ShowAndActivate(f);
  }
  void TearDown() override { delete f.data(); }
  void Aba(TTabSheet* t) { MostraAbaDe(t); }
  static QString Foco() {
    const QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
  }

  AmbienteLogin l;
  QPointer<TFormConfigSistema> f;
};

TEST_F(ConfigNavegadores, EachNavigatorPutsTheCursorOnItsFirstField) {
  Aba(f->TabSheetFiliais);
  ClicaNavegador(f->DBNavigatorFiliais, nbInsert);
  EXPECT_EQ(Foco(), "EditFilCodigo");
  ClicaNavegador(f->DBNavigatorFiliais, nbCancel);

  Aba(f->TabSheetUsuarios);
  ClicaNavegador(f->DBNavigatorUsuarios, nbRefresh);
  EXPECT_EQ(Foco(), "EditUsuSigla");

  Aba(f->TabSheetEstacoes);
  ClicaNavegador(f->DBNavigatorEstacoes, nbRefresh);
  EXPECT_EQ(Foco(), "EditEstFilial");
}

// "✎" on a station's second page edits it there: the page stays.
TEST_F(ConfigNavegadores, EditarUmaEstacaoFicaNaPaginaAberta) {
  Aba(f->TabSheetEstacoes);
  ASSERT_GT(f->PageControlEst->PageCount(), 1);
  ClicaAba(f->PageControlEst, f->PageControlEst->Pages(1)->Text());
  ClicaNavegador(f->DBNavigatorEstacoes, nbEdit);
  EXPECT_EQ(f->PageControlEst->ActivePageIndex(), 1);
  ClicaNavegador(f->DBNavigatorEstacoes, nbCancel);
}


// The general tab's key filter narrows the list as it is typed.
TEST_F(ConfigNavegadores, TheKeyFilterNarrowsTheParametersAsItIsTyped) {
  l.Parametro(QStringLiteral("ZZ FILTRO UM"), QStringLiteral("1"));
  l.Parametro(QStringLiteral("ZZ FILTRO DOIS"), QStringLiteral("2"));
  Aba(f->TabSheet27);
  const int todos = f->DBGridParametros->RowCountShown();
  ASSERT_GT(todos, 2);
  Clica(f->EditChaveParam);
  TypeText(QStringLiteral("zz filtro"));
  ASSERT_EQ(f->DBGridParametros->RowCountShown(), 2);
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(f->DBGridParametros->CellText(i, 0).startsWith("ZZ FILTRO")) << i;
  PressKey('A', {ssCtrl});
  PressKey(VK_BACK);
  EXPECT_GE(f->DBGridParametros->RowCountShown(), todos) << "emptied: every key again";
}

// Typing into a parameter's cell puts the row in edit at the first key, as a
// data-aware grid does: the navigator's Post is enabled before the cell
// editor commits, and posting keeps what was typed.
TEST_F(ConfigNavegadores, TypingIntoAParameterCellEnablesPost) {
  l.Parametro(QStringLiteral("ZZ DIGITADO"), QStringLiteral("NAO"));
  Aba(f->TabSheet27);
  Clica(f->EditChaveParam);
  TypeText(QStringLiteral("zz digitado"));
  ASSERT_EQ(f->DBGridParametros->RowCountShown(), 1);
  EXPECT_FALSE(f->DBNavigatorParametros->Button(nbPost)->isEnabled());
  ClicaLinhaGrade(f->DBGridParametros, 0, 1);
  PressKey(VK_F2);
  PressKey('A', {ssCtrl});
  TypeText(QStringLiteral("sim"));
  EXPECT_TRUE(f->DBNavigatorParametros->Button(nbPost)->isEnabled()) << "before the editor commits";
  l.Sql(SqlUsuario(QStringLiteral("CHEFE"), QStringLiteral("XYZ9"), QStringLiteral("supervisor = 'S'")));
  l.a.dialogos.OnModal(QStringLiteral("TFormValidaSupervisor"), [](TForm& form) {
    Digita(static_cast<TFormValidaSupervisor&>(form), QStringLiteral("CHEFE"), QStringLiteral("XYZ9"));
  });
  ClicaNavegador(f->DBNavigatorParametros, nbPost);
  SqlTeste outra(l.a.Banco().Connect());
  EXPECT_EQ(outra.Valor(QStringLiteral("select CONTEUDO from PARAMETROS where CHAVE = 'ZZ DIGITADO'")), "SIM");
}

}  // namespace
