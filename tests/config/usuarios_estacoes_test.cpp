// The users and stations of the configuration form against another station:
// an edit never writes over what that station saved (a change to other
// columns is kept beside it, one to the same column is told); a user or
// station whose key is taken says which one exists; the user copy takes the
// first free code, or says why it made none.
#include "login_fixture.h"
#include "SegundaEstacao.h"
#include "SqlTeste.h"
#include "config/UnitConfigSistema.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "Interacao.h"

namespace {

// Each test starts with user ANINHA and station 7 of branch 1 in the database and the form open as
// user MARIA. Because l is declared before f, the login environment is built first and outlives
// the form. TearDown deletes the form while that environment still exists.
class UsuariosEstacoes : public ::testing::Test {
protected:
  void SetUp() override {
    l.Sql(SqlUsuario(QStringLiteral("ANINHA"), QStringLiteral("123"), QStringLiteral("apelido = 'Aninha'")));
    // The "update or insert … matching" form resets station 7 to CAIXA 7 / BALCAO when a previous
    // test left it changed, instead of failing on its key.
    l.Sql(QStringLiteral("update or insert into estacoes (filial, codigo, nome, caixa, obs) "
                         "values (1, 7, 'CAIXA 7', 7, 'BALCAO') matching (filial, codigo)"));
    // The current user is set before the form is built, so it is already in place while the form
    // is created.
    FormBib->Sigla = QStringLiteral("MARIA");
    f = NewForm<TFormConfigSistema>(Application);
    ShowAndActivate(f);
  }
  void TearDown() override { delete f.data(); }

  // A misspelt name fails the test with that name in the message but returns null, so the caller
  // goes on with no control.
  QWidget* Controle(const char* nome) {
    auto* c = dynamic_cast<QWidget*>(f->FindComponent(QLatin1String(nome)));
    EXPECT_TRUE(c) << nome;
    return c;
  }
  // What another station sees.
  QString Valor(const QString& sql) { return SqlTeste(l.a.Banco().Connect()).Valor(sql); }
  // Locate moves the dataset's cursor to the row and returns false when it is not there; callers
  // assert on the result before typing.
  bool NaEstacao7() { return f->IBDataSetEstacoes->Locate("FILIAL;CODIGO", QVariantList{1, 7}); }
  bool NaAninha() { return f->IBDataSetUsuarios->Locate("SIGLA", "ANINHA"); }

  AmbienteLogin l;
  QPointer<TFormConfigSistema> f;
};

TEST_F(UsuariosEstacoes, OQueOutraEstacaoGravouNuncaSePerde) {
  // The second station shares this database but writes through its own session, numbered 2 and
  // logged in as CAIO.
  SegundaEstacao outra(l.a.Banco(), 2, QStringLiteral("CAIO"));
  struct Caso {
    const char* nome;
    bool estacao;            // the stations' tab, else the users'
    const char* campo;       // the control typed into
    const char* enquanto;    // the other station, while the row is edited here
    const char* gravado;     // the row afterwards
    const char* aviso;       // the message's last line; null: no message
  };
  // There are two cases for each table. In the first, the other station changes a column that was
  // not typed here, so both values end up saved and no message appears. In the second, it changes
  // the typed column, so its value stays and the message ends with what was typed. For example,
  // the second case keeps apelido 'DA OUTRA', leaves nome unchanged and reports "Apelido:
  // DIGITADO".
  const Caso casos[] = {
      {"user, another column", false, "DBUsuariosAPELIDO", "update usuarios set nome = 'ANA MARIA' where sigla = 'ANINHA'",
       "DIGITADO|ANA MARIA", nullptr},
      {"user, the same column", false, "DBUsuariosAPELIDO",
       "update usuarios set apelido = 'DA OUTRA' where sigla = 'ANINHA'", "DA OUTRA|Usuário ANINHA",
       "Apelido: DIGITADO"},
      {"station, another column", true, "DBEstacoesNOME", "update estacoes set obs = 'FUNDOS' where codigo = 7",
       "DIGITADO|FUNDOS", nullptr},
      {"station, the same column", true, "DBEstacoesNOME", "update estacoes set nome = 'DA OUTRA' where codigo = 7",
       "DA OUTRA|BALCAO", "Nome: DIGITADO"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Both rows are put back at the start of each case, so a case never depends on what the
    // previous one saved.
    outra.Grava("update usuarios set apelido = 'Aninha', nome = 'Usuário ANINHA' where sigla = 'ANINHA'");
    outra.Grava("update estacoes set nome = 'CAIXA 7', obs = 'BALCAO' where codigo = 7");
    MostraAbaDe(c.estacao ? f->TabSheetEstacoes : f->TabSheetUsuarios);
    TIBDataSet* ds = c.estacao ? f->IBDataSetEstacoes : f->IBDataSetUsuarios;
    // The dataset is reopened so it reads the reset row; otherwise it would still hold the
    // previous case's values.
    ds->Close();
    ds->Open();
    ASSERT_TRUE(c.estacao ? NaEstacao7() : NaAninha());
    MostraAbaDe(Controle(c.campo));
    // The typing puts the row into editing here before the other station writes, which is the
    // order every case needs.
    Redigita(Controle(c.campo), QStringLiteral("DIGITADO"));
    outra.Grava(QLatin1String(c.enquanto));
    // Recorded boxes are cleared. An OK answer is queued only when a message is expected, so a
    // message in a case without a conflict shows up as unexpected.
    l.a.dialogos.Clear();
    if (c.aviso) l.a.dialogos.Answer(IDOK);
    ClicaNavegador(c.estacao ? f->DBNavigatorEstacoes : f->DBNavigatorUsuarios, nbPost);

    // This reads through another connection, so only what was really saved counts. Joining two
    // columns with '|' checks the typed column and the other one in a single comparison.
    EXPECT_EQ(Valor(c.estacao ? "select nome || '|' || obs from estacoes where codigo = 7"
                              : "select apelido || '|' || nome from usuarios where sigla = 'ANINHA'"),
              QString::fromUtf8(c.gravado));
    EXPECT_EQ(ds->State(), TDataSetState::dsBrowse);
    if (c.aviso) {
      ASSERT_EQ(l.a.dialogos.Boxes().size(), 1u);
      const QString texto = l.a.dialogos.Boxes()[0].text;
      EXPECT_TRUE(texto.startsWith("Outra estação alterou este registro")) << texto.toStdString();
      EXPECT_TRUE(texto.endsWith(QLatin1Char('\n') + QLatin1String(c.aviso))) << texto.toStdString();
      // After a refused post, the dataset shows the other station's value rather than DIGITADO.
      EXPECT_EQ(ds->FieldByName(c.estacao ? "NOME" : "APELIDO")->AsString(), "DA OUTRA") << "shown as it is now";
    }
  }
}

TEST_F(UsuariosEstacoes, EstacaoOuUsuarioQueJaExisteDizQual) {
  MostraAbaDe(f->TabSheetEstacoes);
  ClicaNavegador(f->DBNavigatorEstacoes, nbInsert);
  Redigita(Controle("EditEstFilial"), QStringLiteral("1"));
  Redigita(Controle("DBEstacoesCODIGO"), QStringLiteral("7"));
  Redigita(Controle("DBEstacoesNOME"), QStringLiteral("OUTRO CAIXA"));
  // The answer is keyed on the exact text, so the message must name both key columns, their values
  // and the table.
  l.a.dialogos.Answer(QStringLiteral("Já existe um registro com FILIAL = 1, CODIGO = 7 (tabela ESTACOES). Nada foi "
                                     "gravado: informe outro valor."),
                      IDOK);
  ClicaNavegador(f->DBNavigatorEstacoes, nbPost);
  // A refused post leaves the dataset in insert state, and it is cancelled afterwards so the
  // users' tab starts clean.
  EXPECT_EQ(f->IBDataSetEstacoes->State(), TDataSetState::dsInsert) << "what was typed stays to be corrected";
  // The existing station keeps its name: nothing was written over it.
  EXPECT_EQ(Valor("select nome from estacoes where filial = 1 and codigo = 7"), "CAIXA 7");
  ClicaNavegador(f->DBNavigatorEstacoes, nbCancel);

  MostraAbaDe(f->TabSheetUsuarios);
  ClicaNavegador(f->DBNavigatorUsuarios, nbInsert);
  // The code is typed in lower case, yet the message names 'ANINHA', so the duplicate is found in
  // spite of the case difference.
  Redigita(Controle("EditUsuSigla"), QStringLiteral("aninha"));
  l.a.dialogos.Answer(QStringLiteral("Já existe um registro com SIGLA = 'ANINHA' (tabela USUARIOS). Nada foi gravado: "
                                     "informe outro valor."),
                      IDOK);
  ClicaNavegador(f->DBNavigatorUsuarios, nbPost);
  EXPECT_EQ(f->IBDataSetUsuarios->State(), TDataSetState::dsInsert);
  ClicaNavegador(f->DBNavigatorUsuarios, nbCancel);
}

// Each copy takes the first free code that fits the user's six characters;
// when none is left, or the user was deleted meanwhile, no copy is made and
// the message says why.
TEST_F(UsuariosEstacoes, CopiaDoUsuarioAchaUmaSiglaLivreOuDizPorQueNao) {
  MostraAbaDe(f->TabSheetUsuarios);
  // These are the candidate codes in the order the copy tries them. The pre-inserted '.COPI2' is
  // skipped by the loop, and the expected messages prove that the copy skips it too.
  const QStringList codigos = {".COPIA", ".COPI2", ".COPI3", ".COPI4", ".COPI5", ".COPI6", ".COPI7", ".COPI8", ".COPI9"};
  l.Sql(QStringLiteral("insert into usuarios (sigla, apelido) values ('.COPI2', 'JA EXISTIA')"));
  for (const QString& codigo : codigos) {
    if (codigo == ".COPI2") continue;
    // The cursor is put back on ANINHA before each click, so every copy is a copy of her.
    ASSERT_TRUE(NaAninha());
    l.a.dialogos.Answer(QStringLiteral("Criado usuário idêntico, com a sigla '%1'!").arg(codigo), IDOK);
    ClicaBotao(f->BitBtn1);
  }
  // Eight copies are expected: nine codes minus the one already taken. The apelido condition
  // leaves out '.COPI2', which is not a copy.
  EXPECT_EQ(Valor("select count(*) from usuarios where sigla starting with '.COP' and apelido = 'Aninha'"), "8");
  EXPECT_EQ(Valor("select apelido from usuarios where sigla = '.COPI2'"), "JA EXISTIA") << "a taken code is passed over";

  ASSERT_TRUE(NaAninha());
  // With all nine codes taken, only this message is expected and no row is added.
  l.a.dialogos.Answer(QStringLiteral("Já existem cópias de usuário com as siglas '.COPIA' a '.COPI9': renomeie ou "
                                     "exclua uma delas antes de criar outra cópia."),
                      IDOK);
  ClicaBotao(f->BitBtn1);

  // Freeing '.COPI5' leaves a code available. Once the other station deletes ANINHA, her absence
  // is the only reason no copy can be made.
  l.Sql(QStringLiteral("delete from usuarios where sigla = '.COPI5'"));
  ASSERT_TRUE(NaAninha());
  SegundaEstacao outra(l.a.Banco(), 2, QStringLiteral("CAIO"));
  outra.Grava("delete from usuarios where sigla = 'ANINHA'");
  l.a.dialogos.Answer(QStringLiteral("O usuário 'ANINHA' não existe mais: outra estação o excluiu. Nenhuma cópia foi "
                                     "criada."),
                      IDOK);
  ClicaBotao(f->BitBtn1);
  // '.COPI5' is still missing, so no copy was written.
  EXPECT_EQ(Valor("select count(*) from usuarios where sigla = '.COPI5'"), "0");
}

}  // namespace
