// The configuration form: each tab's rows reach the database at once, the
// parameters are signed by a supervisor, users are copied, and the branch's
// fiscal data, certificate and Pix picture are kept through their buttons.
#include "login_fixture.h"
#include "SqlTeste.h"
#include "config/UnitConfigSistema.h"
#include "jvcl/JvToolEdit.h"
#include "os/PrinterPort.h"
#include "shell/ContaBloqueada.h"
#include "shell/MenuFormularios.h"
#include "shell/UnitValidaSupervisor.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "Interacao.h"
#include "SemEsperarFifo.h"
#include "TecladoNumerico.h"
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

namespace {

// Each test gets a logged-in environment with a supervisor, a user with known columns and a branch
// 3 with a full address, then opens the configuration form as MARIA; a helper set covers what a
// person does, such as picking a tab, typing into bound fields, signing as supervisor, and reading
// the database through a second connection.
class ConfigSistema : public ::testing::Test {
protected:
  void SetUp() override {
    // CHEFE is the supervisor whose credentials SupervisorAssina and the other signature handlers
    // type.
    l.Sql(SqlUsuario(QStringLiteral("CHEFE"), QStringLiteral("XYZ9"), QStringLiteral("supervisor = 'S'")));
    // ANINHA's nickname, birth date, branch and sellers are the columns the copy tests expect to
    // find again on the copy, and branch 2 is the one the copied user later logs in at.
    l.Sql(SqlUsuario(QStringLiteral("ANINHA"), QStringLiteral("123"), QStringLiteral("apelido = 'Aninha', datnas = '1990-05-03', filial = 2, vendedores = '1,2'")));
    // Branch 3 is the one the tests edit; its name and address are the texts the test-label job
    // must contain.
    l.Sql(QStringLiteral("update or insert into filiais (codigo, nomfan, ender, bairro, cep, cidade, estado) "
                         "values (3, 'LOJA 3', 'RUA B, 30', 'CENTRO', '89000-000', 'BLUMENAU', 'SC') matching (codigo)"));
    // The parameter the signature test changes from NAO to SIM.
    l.Parametro(QStringLiteral("USA ORDENS DE SERVICO"), QStringLiteral("NAO"));
    l.Parametro(QStringLiteral("USAR MB_SYSTEMMODAL"), QStringLiteral("NAO"));
    // MARIA is the logged user: she appears as the parameter's DIGALT and as the first field of
    // each log line.
    FormBib->Sigla = QStringLiteral("MARIA");
    f = NewForm<TFormConfigSistema>(Application);
    ShowAndActivate(f);
  }
  void TearDown() override {
    // The label test points the printer port at a temporary folder, so the port folder is reset
    // before the next test.
    os::SetPortDir(QString());
    // QPointer is null if a test already deleted the form, and deleting null does nothing.
    delete f.data();
  }

  void Aba(TTabSheet* t) { MostraAbaDe(t); }
  // What another station sees.
  QString Valor(const QString& sql) { return SqlTeste(l.a.Banco().Connect()).Valor(sql); }
  void SupervisorAssina() {
    // The handler answers the next supervisor form with CHEFE's credentials; tests that want a
    // refusal register one that clicks Cancel instead.
    l.a.dialogos.OnModal(QStringLiteral("TFormValidaSupervisor"), [](TForm& form) {
      Digita(static_cast<TFormValidaSupervisor&>(form), QStringLiteral("CHEFE"), QStringLiteral("XYZ9"));
    });
  }
  void Filial(int codigo) {
    Aba(f->TabSheetFiliais);
    // Locate moves the branch dataset to the row; the assertion stops the test if branch 3 or 1 is
    // missing.
    ASSERT_TRUE(f->IBDataSetFiliais->Locate(QStringLiteral("CODIGO"), codigo));
  }

  // Brings the page of the bound field named `campo` into view and types
  // `texto` over what it shows.
  void DigitaCampo(const QString& campo, const QString& texto) {
    // Bound fields are found by object name; a missing name fails with that name in the message.
    QWidget* w = f->findChild<QWidget*>(campo);
    ASSERT_TRUE(w) << campo.toStdString();
    // Showing the field's page first lets Redigita click it as a person would, since a field on a
    // hidden page cannot take focus.
    MostraAbaDe(w);
    Redigita(w, texto);
  }

  // Clicks the value of the parameter the list stands on and types `texto`
  // over it.
  void DigitaConteudo(const QString& texto) {
    // Column 1 of the grid's current row is the parameter's value, so the click opens the value of
    // whatever row Locate chose.
    ClicaLinhaGrade(f->DBGridParametros, f->DBGridParametros->currentIndex().row(), 1);
    TypeText(texto);
  }

  // What a person does: clicks (the focus follows the mouse) and keys.
  void Mostra() {
    // Activating again and draining the event queue lets the following clicks reach a visible,
    // focused window.
    ShowAndActivate(f);
    QApplication::processEvents();
  }

  AmbienteLogin l;
  QPointer<TFormConfigSistema> f;
};

// Each table: a change posted on its tab is committed at once, and the
// columns the form does not edit keep what another station wrote meanwhile.
TEST_F(ConfigSistema, CadaAbaGravaNaHoraSemApagarOQueOutroGravou) {
  Aba(f->TabSheetEmpresa);
  // Written after the form loaded, as another station would; the post must leave VERSAO_BD
  // untouched because the form does not edit it.
  l.Sql(QStringLiteral("update paremp set versao_bd = '9.9.999'"));
  DigitaCampo(QStringLiteral("DBParEmpNOMFAN"), QStringLiteral("MODAS K7"));
  ClicaNavegador(f->DBNavigatorParEmp, nbPost);
  EXPECT_EQ(Valor("select nomfan || '|' || versao_bd from paremp"), "MODAS K7|9.9.999");
  // ATUAL_TROCO_CAIXA was not set by the test, yet the post writes S for it.
  EXPECT_EQ(Valor("select atual_troco_caixa from paremp"), "S") << "the tab stores S for an unset value";

  Filial(3);
  // Same check for branches: NRDAV changes behind the form and survives the post of CIDADE.
  l.Sql(QStringLiteral("update filiais set nrdav = 77 where codigo = 3"));
  DigitaCampo(QStringLiteral("DBFiliaisCIDADE"), QStringLiteral("GASPAR"));
  ClicaNavegador(f->DBNavigatorFiliais, nbPost);
  EXPECT_EQ(Valor("select cidade || '|' || nrdav from filiais where codigo = 3"), "GASPAR|77");

  Aba(f->TabSheetUsuarios);
  ASSERT_TRUE(f->IBDataSetUsuarios->Locate("SIGLA", "ANINHA"));
  // The password typed in lowercase is stored uppercased, as "novas" becoming "NOVAS" shows.
  Redigita(f->EditSenha, QStringLiteral("novas"));
  ClicaNavegador(f->DBNavigatorUsuarios, nbPost);
  EXPECT_EQ(Valor("select senha from usuarios where sigla = 'ANINHA'"), "NOVAS");

  // A new station gets its defaults before anything is typed, and a deletion
  // is committed as it happens.
  Aba(f->TabSheetEstacoes);
  ClicaNavegador(f->DBNavigatorEstacoes, nbInsert);
  // The five flags are read right after Insert, before any key, so they come from the new-row
  // defaults and not from typing.
  QStringList padrao;
  for (const char* c : {"MOSTRA_STATUS_CLIENTE", "BLOCO_X", "EMITE_NF", "PER_VENDAS", "PER_RECEB"})
    padrao << f->IBDataSetEstacoes->FieldByName(c)->AsString();
  EXPECT_EQ(padrao.join(""), "SNNNN");
  DigitaCampo(QStringLiteral("EditEstFilial"), QStringLiteral("3"));
  // Filial and code are typed in that order: station rows are keyed by both, as the later query by
  // filial and codigo shows.
  DigitaCampo(QStringLiteral("DBEstacoesCODIGO"), QStringLiteral("7"));
  ClicaNavegador(f->DBNavigatorEstacoes, nbPost);
  EXPECT_EQ(Valor("select mostra_status_cliente || bloco_x || emite_nf || per_vendas || per_receb from estacoes "
                  "where filial = 3 and codigo = 7"), "SNNNN");
  // The delete confirmation is answered OK in advance; the count of zero then proves the deletion
  // reached the database without a separate post.
  l.a.dialogos.Answer(SDeleteRecordQuestion, IDOK);
  ClicaNavegador(f->DBNavigatorEstacoes, nbDelete);
  EXPECT_EQ(Valor("select count(*) from estacoes where filial = 3 and codigo = 7"), "0");
}

TEST_F(ConfigSistema, ParametroAssinadoPeloSupervisorOuBloqueado) {
  Aba(f->TabSheet27);
  // The grid and the navigator work on this dataset; its State shows whether a refused post left
  // the row in edit.
  TDataSet* p = f->IBDataSetParametros;
  ASSERT_TRUE(p->Locate("CHAVE", "USA ORDENS DE SERVICO"));
  DigitaConteudo(QStringLiteral("sim"));
  SupervisorAssina();
  ClicaNavegador(f->DBNavigatorParametros, nbPost);
  // A signed post stores the value uppercased, MARIA as the one who changed it and today's date,
  // all in one query.
  EXPECT_EQ(Valor("select conteudo || '|' || trim(digalt) || '|' || iif(ultalt = current_date, 'HOJE', 'OUTRO') from parametros "
                  "where chave = 'USA ORDENS DE SERVICO'"), "SIM|MARIA|HOJE");
  const QString operacao = QStringLiteral("Alt. Parâmetro USA ORDENS DE SERVICO para SIM");
  // One log line for the change, with the user, the signing supervisor and the operation text.
  EXPECT_EQ(l.LinhasLog(), QStringList{QStringLiteral("MARIA|CHEFE|1|1|%1||0|1").arg(operacao)});

  DigitaConteudo(QStringLiteral("nao"));
  // This time the supervisor form is cancelled, so the post is refused with the blocked-operation
  // message.
  l.a.dialogos.OnModal(QStringLiteral("TFormValidaSupervisor"),
                       [](TForm& form) { ClicaBotao(static_cast<TFormValidaSupervisor&>(form).BitBtnCancelar); });
  l.a.dialogos.Answer(QStringLiteral("Operação Bloqueada!"), IDOK);
  ClicaNavegador(f->DBNavigatorParametros, nbPost);
  EXPECT_EQ(p->State(), TDataSetState::dsEdit) << "the typed value stays until cancelled";
  EXPECT_EQ(Valor("select conteudo from parametros where chave = 'USA ORDENS DE SERVICO'"), "SIM");
  // The refused post adds no log line: the single line is still the one from the signed change.
  EXPECT_EQ(l.LinhasLog().size(), 1);
  ClicaNavegador(f->DBNavigatorParametros, nbCancel);

  // A folder keeps its case: Linux tells "/opt" from "/OPT".
  l.Parametro(QStringLiteral("PATH DO FIREBIRD"), QStringLiteral("X"));
  // The parameter was added after the dataset opened, so it is reopened before Locate can find the
  // new row.
  p->Close();
  p->Open();
  ASSERT_TRUE(p->Locate("CHAVE", "PATH DO FIREBIRD"));
  DigitaConteudo(QStringLiteral("/opt/firebird/bin"));
  SupervisorAssina();
  ClicaNavegador(f->DBNavigatorParametros, nbPost);
  // Unlike SIM, the folder is kept exactly as typed, lowercase included.
  EXPECT_EQ(Valor("select conteudo from parametros where chave = 'PATH DO FIREBIRD'"), "/opt/firebird/bin");
}

// A parameter that holds a number takes it as a number edit does: the
// keypad's decimal key on a US layout types the comma (its point would be
// dropped when the number is read: 2.5 was 25). A text such as the server's
// version keeps what the keys send.
TEST_F(ConfigSistema, ParametroNumericoDigitadoNoTecladoNumerico) {
  Aba(f->TabSheet27);
  TDataSet* p = f->IBDataSetParametros;
  const struct {
    const char* chave;
    const char* gravado;
  } casos[] = {{"PERCENTUAL DE ACRESCIMO NA ETIQUETA DE PREÇO", "2,5"}, {"VERSAO FB", "2.5"}};
  for (const auto& c : casos) {
    ASSERT_TRUE(p->Locate("CHAVE", QString::fromUtf8(c.chave))) << c.chave;
    ClicaLinhaGrade(f->DBGridParametros, f->DBGridParametros->currentIndex().row(), 1);
    // The keypad on a US layout sends a period for the decimal key; the numeric parameter turns it
    // into the comma.
    DigitaNoTeclado(QStringLiteral("2,5"), TLayoutTeclado::US);
    SupervisorAssina();
    ClicaNavegador(f->DBNavigatorParametros, nbPost);
    EXPECT_EQ(Valor(QStringLiteral("select conteudo from parametros where chave = '%1'").arg(QString::fromUtf8(c.chave))),
              QString::fromUtf8(c.gravado))
        << c.chave;
  }
}

TEST_F(ConfigSistema, FiltroDaChaveENenhumaLinhaNova) {
  Aba(f->TabSheet27);
  TDataSet* p = f->IBDataSetParametros;
  // Walks the filtered dataset from First to Eof, so each call also moves its cursor.
  auto chaves = [p] {
    QStringList r;
    for (p->First(); !p->Eof(); p->Next()) r << p->FieldByName("CHAVE")->AsString();
    return r;
  };
  const int todas = chaves().size();
  // Typing "MB_" must leave only keys that contain it, and fewer than the unfiltered count.
  Redigita(f->EditChaveParam, QStringLiteral("MB_"));
  const QStringList filtradas = chaves();
  EXPECT_TRUE(filtradas.contains("USAR MB_SYSTEMMODAL"));
  for (const QString& c : filtradas) EXPECT_TRUE(c.contains("MB_")) << c.toStdString();
  EXPECT_LT(filtradas.size(), todas);
  // Two blanks count as no filter: every key comes back.
  Redigita(f->EditChaveParam, QStringLiteral("  "));
  EXPECT_EQ(chaves().size(), todas);

  // Rows cannot be added: Append aborts silently with EAbort.
  EXPECT_THROW(p->Append(), EAbort);
  p->Last();
  // Moving past the last row leaves the dataset browsing, and the table's row count stays the
  // same.
  p->Next();
  EXPECT_EQ(p->State(), TDataSetState::dsBrowse);
  EXPECT_EQ(Valor("select count(*) from parametros").toInt(), todas);
}

TEST_F(ConfigSistema, CopiaDoUsuarioComTodasAsColunasECadaUmaComSuaSigla) {
  Aba(f->TabSheetUsuarios);
  ASSERT_TRUE(f->IBDataSetUsuarios->Locate("SIGLA", "ANINHA"));
  // The copy announces its code; answering the message in advance keeps the test from blocking on
  // it.
  l.a.dialogos.Answer(QStringLiteral("Criado usuário idêntico, com a sigla '.COPIA'!"), IDOK);
  Mostra();
  Clica(f->BitBtn1);
  SqlTeste s(l.a.Banco().Connect());
  auto linha = [&s](const char* sigla) {
    // The first row of the query, minus its first column; a missing user gives an empty list, so
    // isEmpty tells whether the row exists.
    QStringList r = s.Linhas(QStringLiteral("select * from usuarios where sigla = '%1'").arg(sigla)).value(0);
    if (!r.isEmpty()) r.removeFirst();
    return r;
  };
  EXPECT_FALSE(linha("ANINHA").isEmpty());
  // Everything but the password: the copy is locked until a supervisor gives it one.
  auto semSenha = [&s](const char* sigla) {
    return s.Valor(QStringLiteral("select apelido || '|' || datnas || '|' || filial || '|' || vendedores || '|' || "
                                  "acessok7ret || '|' || coalesce(senha, 'NULL') from usuarios where sigla = '%1'").arg(sigla));
  };
  // The copy carries every column listed but the password, which is the locked-account marker
  // instead of 123.
  EXPECT_EQ(semSenha(".COPIA"), "Aninha|1990-05-03|2|1,2|S|" + SenhaContaBloqueada());
  EXPECT_EQ(semSenha("ANINHA"), "Aninha|1990-05-03|2|1,2|S|123");
  l.a.dialogos.Answer(QStringLiteral("Criado usuário idêntico, com a sigla '.COPI2'!"), IDOK);
  // A second copy of the same user takes the next code, .COPI2, and leaves the first copy alone.
  ClicaBotao(f->BitBtn1);
  EXPECT_EQ(s.Valor("select count(*) from usuarios where sigla = '.COPIA'"), "1") << "a second copy takes the next free code";
  EXPECT_EQ(Valor("select apelido || '|' || senha from usuarios where sigla = '.COPI2'"), "Aninha|" + SenhaContaBloqueada());
}

// A copied user and a user added in the tab cannot log in, with any password
// or none, and are never offered the first-login password change, until the
// supervisor types their password in the tab.
TEST_F(ConfigSistema, UsuarioCopiadoOuNovoSoEntraDepoisQueOSupervisorCadastraASenha) {
  // The main window is created so the login below runs as the program's start-up makes it.
  l.CriaJanela();
  Mostra();
  ClicaAba(f->PageControl1, QStringLiteral("Usuários"));
  ASSERT_TRUE(f->IBDataSetUsuarios->Locate("SIGLA", "ANINHA"));
  l.a.dialogos.Answer(QStringLiteral("Criado usuário idêntico, com a sigla '.COPIA'!"), IDOK);
  Clica(f->BitBtn1);
  // A new user: its code and its module ticked, no password typed (one typed
  // and erased gives none either).
  ClicaNavegador(f->DBNavigatorUsuarios, nbInsert);
  Redigita(f->EditUsuSigla, QStringLiteral("novo"));
  ClicaBotao(f->CheckBoxAcessoK7Ret);
  // Typing one letter and erasing it must still store no password.
  Redigita(f->EditSenha, QStringLiteral("x"));
  PressKey(VK_BACK);
  ClicaNavegador(f->DBNavigatorUsuarios, nbPost);
  ASSERT_EQ(Valor("select acessok7ret from usuarios where sigla = 'NOVO'"), "S");

  const QString bloqueado = QStringLiteral("Usuário bloqueado: o supervisor deve cadastrar a senha dele em "
                                           "Administração / Configuração, aba Usuários.");
  // Each login attempt as the program's start-up makes it; false when refused.
  auto entra = [this](const QString& sigla, const QString& senha) {
    l.a.dialogos.OnModal(QStringLiteral("TFormValidaUsuario"), [&](TForm& t) {
      auto& login = static_cast<TFormValidaUsuario&>(t);
      Digita(login, sigla, senha);
      // A refused login keeps the login form open, so Cancel closes it and the attempt ends.
      if (!FormBib->UsuarioLogado) ClicaBotao(login.BitBtnCancelar);
    });
    MostraLogin();
    LiberaFormularios();
    const bool entrou = FormBib->UsuarioLogado;
    // The termination flag and the logged-in flag are cleared so each attempt starts from the same
    // state.
    Application->ResetTerminated();
    FormBib->UsuarioLogado = false;
    return entrou;
  };
  for (const char* sigla : {".COPIA", "NOVO"}) {
    // Empty, the original's password and a guess are all refused with the blocked-user message.
    for (const char* senha : {"", "123", "BLOQ"}) {
      SCOPED_TRACE(std::string(sigla) + " / " + senha);
      l.a.dialogos.Answer(bloqueado, IDOK);
      EXPECT_FALSE(entra(QString::fromUtf8(sigla), QString::fromUtf8(senha)));
    }
  }
  // Neither blocked user was offered the password change form at any attempt.
  EXPECT_FALSE(l.a.dialogos.ModalForms().contains(QStringLiteral("TFormAlteracaoDeSenha")));

  // The supervisor gives the copy its password: it logs in with it, at a
  // station of the original's branch.
  FormBib->Filial = QStringLiteral("2");
  ASSERT_TRUE(f->IBDataSetUsuarios->Locate("SIGLA", ".COPIA"));
  Redigita(f->EditSenha, QStringLiteral("cop1"));
  ClicaNavegador(f->DBNavigatorUsuarios, nbPost);
  // Once a password exists, an empty one is refused as invalid rather than as blocked.
  l.a.dialogos.Answer(QStringLiteral("Senha Inválida!"), IDOK);
  EXPECT_FALSE(entra(QStringLiteral(".COPIA"), QString()));
  // The typed "cop1" was stored uppercased, so "COP1" logs in.
  EXPECT_TRUE(entra(QStringLiteral(".COPIA"), QStringLiteral("COP1")));
  EXPECT_EQ(FormBib->Sigla, QStringLiteral(".COPIA"));
}

// The password edit never shows what is stored and writes only what is typed.
TEST_F(ConfigSistema, SenhaDoUsuarioNuncaMostradaEGravadaSoQuandoDigitada) {
  Mostra();
  ClicaAba(f->PageControl1, QStringLiteral("Usuários"));
  ASSERT_TRUE(f->IBDataSetUsuarios->Locate("SIGLA", "ANINHA"));
  // The edit starts empty even though ANINHA's stored password is 123.
  EXPECT_EQ(f->EditSenha->Text(), "");
  // Another column changed: the password stays as stored.
  auto* apelido = dynamic_cast<QWidget*>(f->FindComponent(QStringLiteral("DBUsuariosAPELIDO")));
  ASSERT_NE(apelido, nullptr);
  Clica(apelido);
  PressKey(VK_HOME);
  TypeText(QStringLiteral("Ana "));
  ClicaNavegador(f->DBNavigatorUsuarios, nbPost);
  // Changing only the nickname keeps the stored password, 123, and the edit stays empty.
  EXPECT_EQ(Valor("select apelido || '|' || senha from usuarios where sigla = 'ANINHA'"), "Ana Aninha|123");
  EXPECT_EQ(f->EditSenha->Text(), "");

  Redigita(f->EditSenha, QStringLiteral("nova1"));
  ClicaNavegador(f->DBNavigatorUsuarios, nbPost);
  EXPECT_EQ(Valor("select senha from usuarios where sigla = 'ANINHA'"), "NOVA1");
  EXPECT_EQ(f->EditSenha->Text(), "") << "emptied once written";

  // Another user, chosen in the list.
  QModelIndex chefe;
  // Rows are matched on column 0, trimmed, since the grid may pad the code.
  for (int i = 0; i < f->DBGridUsuarios->model()->rowCount() && !chefe.isValid(); ++i)
    if (f->DBGridUsuarios->model()->index(i, 0).data().toString().trimmed() == "CHEFE") chefe = f->DBGridUsuarios->model()->index(i, 0);
  ASSERT_TRUE(chefe.isValid());
  // Clicking the cell's center moves the dataset the way the mouse does, which the next assertion
  // checks.
  Clica(f->DBGridUsuarios->viewport(), f->DBGridUsuarios->visualRect(chefe).center());
  ASSERT_EQ(f->IBDataSetUsuarios->FieldByName("SIGLA")->AsString().trimmed(), "CHEFE");
  EXPECT_EQ(f->EditSenha->Text(), "");
  Redigita(f->EditSenha, QStringLiteral("abc"));
  // Cancelling discards the typed password: the edit is emptied and CHEFE keeps XYZ9.
  ClicaNavegador(f->DBNavigatorUsuarios, nbCancel);
  EXPECT_EQ(f->EditSenha->Text(), "");
  EXPECT_EQ(Valor("select senha from usuarios where sigla = 'CHEFE'"), "XYZ9");
}

TEST_F(ConfigSistema, DesmarcarUmModuloTiraSeusDireitos) {
  struct Caso {
    // Pointers to members let one loop handle each module with its checkbox and its rights page.
    QWidget* TFormConfigSistema::*caixa;
    TTabSheet* TFormConfigSistema::*pagina;
    const char* sql;
    const char* esperado;
  };
  const Caso casos[] = {
      {&TFormConfigSistema::CheckBoxAcessoK7, &TFormConfigSistema::TabSheetAcessoK7,
       "select acessok7 || acesaicxant || acecancven from usuarios where sigla = 'ANINHA'", "NNN"},
      {&TFormConfigSistema::CheckBoxAcessoK7Ret, &TFormConfigSistema::TabSheetAcessoK7Ret,
       "select acessok7ret || aceconfsis from usuarios where sigla = 'ANINHA'", "NN"}};
  // Two rights are set to S first, so the N the post writes proves that unticking the module
  // cleared them.
  l.Sql(QStringLiteral("update usuarios set acesaicxant = 'S', acecancven = 'S' where sigla = 'ANINHA'"));
  Aba(f->TabSheetUsuarios);
  for (const Caso& c : casos) {
    ASSERT_TRUE(f->IBDataSetUsuarios->Locate("SIGLA", "ANINHA"));
    // The rights page is enabled while the module is ticked and disabled as soon as it is
    // unticked.
    EXPECT_TRUE((f->*c.pagina)->isEnabled());
    ClicaBotao(f->*c.caixa);
    EXPECT_FALSE((f->*c.pagina)->isEnabled());
    ClicaNavegador(f->DBNavigatorUsuarios, nbPost);
    EXPECT_EQ(Valor(c.sql), c.esperado);
  }
}

TEST_F(ConfigSistema, CadaPaginaFiscalGravaSoNaFilialEditada) {
  struct Caso {
    int pagina;
    // Each case types on one of the five fiscal pages; pagina counts from 1 and indexes the button
    // arrays from 0.
    std::function<void(TFiscalFilial&)> digita;
    const char* sql;
    const char* esperado;
  };
  const std::vector<Caso> casos{
      {1, [](TFiscalFilial& f) { EscolheNaLista(f.ComboSimplesNacional, 1); }, "simples_nacional", "N"},
      {2, [](TFiscalFilial& f) { Redigita(f.EditNrDav, "123456"); }, "nrdav", "123456"},
      {3, [](TFiscalFilial& f) { EscolheNaLista(f.ComboAmbienteNf, 2); EscolheNaLista(f.ComboIntegracaoNf, 2); },
       "ambiente_nfe || integracao_nfe", "P2"},
      {4, [](TFiscalFilial& f) { Redigita(f.EditSerieNfHom, "1"); Redigita(f.EditNrUltNfHom, "250"); },
       "serie_nf_homol || '/' || nr_ult_nf_homol", "1/250"},
      {5, [](TFiscalFilial& f) { Redigita(f.EditSerieNf, "2"); Redigita(f.EditNrUltNf, ""); },
       "serie_nf || '/' || nr_ult_nf", "2/0"}};
  // Branch 1's values are read before any edit, to prove at the end that editing branch 3 never
  // touched them.
  const QString antes = Valor("select coalesce(nrdav, 0) || serie_nf_homol from filiais where codigo = 1");
  for (const Caso& c : casos) {
    Filial(3);
    MostraAbaDe(f->Fiscal->BitBtnEditarFiscal[c.pagina - 1]);
    ClicaBotao(f->Fiscal->BitBtnEditarFiscal[c.pagina - 1]);
    // While a page is being edited its Edit button is disabled; after Confirm its Confirm button
    // is disabled.
    EXPECT_FALSE(f->Fiscal->BitBtnEditarFiscal[c.pagina - 1]->Enabled());
    c.digita(*f->Fiscal);
    l.a.dialogos.Answer(QStringLiteral("Dados Alterados!"), IDOK);
    ClicaBotao(f->Fiscal->BitBtnConfirmarFiscal[c.pagina - 1]);
    EXPECT_EQ(Valor(QStringLiteral("select %1 from filiais where codigo = 3").arg(c.sql)), c.esperado) << c.pagina;
    EXPECT_EQ(f->IBDataSetFiliais->FieldByName("CODIGO")->AsInteger(), 3) << "stays on the branch edited";
    EXPECT_FALSE(f->Fiscal->BitBtnConfirmarFiscal[c.pagina - 1]->Enabled());
  }
  EXPECT_EQ(Valor("select coalesce(nrdav, 0) || serie_nf_homol from filiais where codigo = 1"), antes);
  EXPECT_EQ(f->Fiscal->EditNrDav->Text(), "123456");
}

TEST_F(ConfigSistema, CertificadoIdaEVoltaESenhaMascarada) {
  QTemporaryDir pasta;
  QByteArray bytes;
  // 3000 varied bytes, the first one zero, so the copy must keep binary content byte for byte.
  for (int i = 0; i < 3000; ++i) bytes.append(char(i * 7 % 256));
  const QString origem = pasta.filePath("loja3.pfx"), destino = pasta.filePath("copia.pfx");
  {
    QFile a(origem);
    ASSERT_TRUE(a.open(QIODevice::WriteOnly));
    a.write(bytes);
  }
  Filial(3);
  MostraAbaDe(f->Fiscal->BitBtnSelecionaArquivoCertificado);
  // The file dialog answers with the source file, then the success message is answered OK.
  l.a.dialogos.ChooseFileName(origem).Answer(QStringLiteral("Certificado Atualizado!"), IDOK);
  ClicaBotao(f->Fiscal->BitBtnSelecionaArquivoCertificado);
  // Only the file's name is shown, not its folder.
  EXPECT_EQ(f->Fiscal->EditCertNomArq->Text(), "loja3.pfx");

  EXPECT_EQ(f->Fiscal->EditCertSenha->PasswordChar(), QLatin1Char('*'));
  ClicaBotao(f->Fiscal->BitBtnEditarDadosCertificado);
  // Dates are typed as day, month and year: "310327" is stored as 2027-03-31.
  Redigita(f->Fiscal->EditCertDatVal, QStringLiteral("310327"));
  Redigita(f->Fiscal->EditCertSenha, QStringLiteral(" Segr3do "));
  l.a.dialogos.Answer(QStringLiteral("Dados Alterados!"), IDOK);
  ClicaBotao(f->Fiscal->BitBtnConfirmarDadosCertificado);
  // The blanks around the typed password are not stored.
  EXPECT_EQ(Valor("select senha_cert || '|' || datval_cert from filiais where codigo = 3"), "Segr3do|2027-03-31");
  // No message shown during the change quotes the password.
  for (const QString& t : l.a.dialogos.Texts()) EXPECT_FALSE(t.contains("Segr3do"));

  l.a.dialogos.ChooseFileName(destino).Answer(QStringLiteral("Arquivo salvo em ") + destino, IDOK);
  ClicaBotao(f->Fiscal->BitBtnBaixaArquivoCertificado);
  // The last message box shows its icon kind in the flags' icon bits; 64 there is what the test's
  // message calls information.
  EXPECT_EQ(l.a.dialogos.Boxes().back().flags & 0xF0, 64) << "information, after the copy";
  QFile copia(destino);
  ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
  EXPECT_EQ(copia.readAll(), bytes);

  l.a.dialogos.Answer(QStringLiteral("Confirma eliminação do Certificado?"), IDYES)
      .Answer(QStringLiteral("Certificado Eliminado!"), IDOK);
  // Confirming the removal clears the name, the data (its length reads as -1 for null) and the
  // password.
  ClicaBotao(f->Fiscal->BitBtnEliminaCertificado);
  EXPECT_EQ(Valor("select nomarq_cert || '|' || coalesce(octet_length(dados_cert), -1) || '|' || "
                  "coalesce(senha_cert, '<nenhuma>') from filiais where codigo = 3"), "|-1|<nenhuma>");
}

// A FIFO chosen as the certificate's copy held the window for good, waiting
// for a reader: it is refused at once, in Portuguese.
TEST_F(ConfigSistema, CopiaDoCertificadoNaoEsperaPorUmFifo) {
  QTemporaryDir pasta;
  const QString origem = pasta.filePath("loja3.pfx"), destino = pasta.filePath("copia.pfx");
  {
    QFile a(origem);
    ASSERT_TRUE(a.open(QIODevice::WriteOnly));
    a.write("certificado");
  }
  // A named pipe takes the copy's name, so writing it would wait for a reader.
  ASSERT_EQ(::mkfifo(QFile::encodeName(destino).constData(), 0600), 0);
  Filial(3);
  MostraAbaDe(f->Fiscal->BitBtnSelecionaArquivoCertificado);
  l.a.dialogos.ChooseFileName(origem).Answer(QStringLiteral("Certificado Atualizado!"), IDOK);
  ClicaBotao(f->Fiscal->BitBtnSelecionaArquivoCertificado);
  // The OK answer has no text, so it covers whatever box the refusal shows; the last text is
  // checked below.
  l.a.dialogos.ChooseFileName(destino).Answer(IDOK);
  // A false result here means the click did not return while the FIFO had no reader.
  EXPECT_TRUE(SemEsperarPeloFifo(destino, [&] { ClicaBotao(f->Fiscal->BitBtnBaixaArquivoCertificado); }))
      << "the window waited on the FIFO";
  ASSERT_FALSE(l.a.dialogos.Texts().isEmpty());
  EXPECT_TRUE(l.a.dialogos.Texts().back().contains(QStringLiteral("já existe um pipe nomeado (FIFO) com este nome")))
      << l.a.dialogos.Texts().back().toStdString();
}

// The certificate's password is shown only after a supervisor signs (and
// the signature is logged); a refused signature leaves it masked, and another
// branch starts masked again.
TEST_F(ConfigSistema, SenhaDoCertificadoSoAparceComAssinaturaDoSupervisor) {
  l.Sql(QStringLiteral("update filiais set senha_cert = 'Segr3do' where codigo = 3"));
  Filial(3);
  MostraAbaDe(f->Fiscal->CheckBoxMostraSenha);
  l.a.dialogos.OnModal(QStringLiteral("TFormValidaSupervisor"),
                       [](TForm& form) { ClicaBotao(static_cast<TFormValidaSupervisor&>(form).BitBtnCancelar); });
  ClicaBotao(f->Fiscal->CheckBoxMostraSenha);
  // With the signature refused the box stays unticked and the password masked.
  EXPECT_FALSE(f->Fiscal->CheckBoxMostraSenha->Checked());
  EXPECT_EQ(f->Fiscal->EditCertSenha->PasswordChar(), QLatin1Char('*'));

  SupervisorAssina();
  ClicaBotao(f->Fiscal->CheckBoxMostraSenha);
  EXPECT_TRUE(f->Fiscal->CheckBoxMostraSenha->Checked());
  // A null password character shows the text as it is.
  EXPECT_EQ(f->Fiscal->EditCertSenha->PasswordChar(), QChar());
  EXPECT_EQ(f->Fiscal->EditCertSenha->Text(), QStringLiteral("Segr3do"));
  EXPECT_TRUE(l.LinhasLog().join('\n').contains(QStringLiteral("Mostra a senha do certificado da filial 3")));

  Filial(1);
  // Moving to branch 1 unticks the box and masks the edit again.
  EXPECT_FALSE(f->Fiscal->CheckBoxMostraSenha->Checked());
  EXPECT_EQ(f->Fiscal->EditCertSenha->PasswordChar(), QLatin1Char('*'));
}

// "Baixar Arquivo" proposes the installation folder and the stored name's
// last part only: a stored path never leads the copy out of the folder.
TEST_F(ConfigSistema, NomeGuardadoDoCertificadoNaoSaiDaPasta) {
  // The stored name climbs folders with backslash segments.
  l.Sql(QStringLiteral("update filiais set nomarq_cert = '..\\..\\..\\..\\x.pfx', dados_cert = 'abc' where codigo = 3"));
  Filial(3);
  MostraAbaDe(f->Fiscal->BitBtnBaixaArquivoCertificado);
  l.a.dialogos.ChooseFileName(QString());  // cancelled: the proposal stays
  ClicaBotao(f->Fiscal->BitBtnBaixaArquivoCertificado);
  // The proposal joins the installation folder with "x.pfx" alone, the part after the last
  // backslash.
  EXPECT_EQ(f->Fiscal->SaveDialog1->FileName, QStringLiteral("c:\\zorvek\\x.pfx"));
}

// A date that does not exist is refused and the stored one stays; a blank
// date clears it.
TEST_F(ConfigSistema, DataDeValidadeImpossivelRecusadaSemGravar) {
  l.Sql(QStringLiteral("update filiais set datval_cert = '2026-10-31', senha_cert = 'S1' where codigo = 3"));
  Filial(3);
  Mostra();
  ClicaAba(f->PageControl3, QStringLiteral("Certificado"));
  Clica(f->Fiscal->BitBtnEditarDadosCertificado);
  // February has no 31st: the date is refused, the stored one stays and the focus returns to the
  // date edit.
  Redigita(f->Fiscal->EditCertDatVal, QStringLiteral("310227"));
  l.a.dialogos.Answer(QStringLiteral("Data de Validade inválida!"), IDOK);
  Clica(f->Fiscal->BitBtnConfirmarDadosCertificado);
  EXPECT_EQ(Valor("select datval_cert from filiais where codigo = 3"), "2026-10-31");
  EXPECT_TRUE(f->Fiscal->EditCertDatVal->hasFocus());

  Redigita(f->Fiscal->EditCertDatVal, QStringLiteral("300427"));
  l.a.dialogos.Answer(QStringLiteral("Dados Alterados!"), IDOK);
  Clica(f->Fiscal->BitBtnConfirmarDadosCertificado);
  EXPECT_EQ(Valor("select datval_cert from filiais where codigo = 3"), "2027-04-30");

  Clica(f->Fiscal->BitBtnEditarDadosCertificado);
  // An empty date stores null, shown as NULL through coalesce.
  Redigita(f->Fiscal->EditCertDatVal, QString());
  l.a.dialogos.Answer(QStringLiteral("Dados Alterados!"), IDOK);
  Clica(f->Fiscal->BitBtnConfirmarDadosCertificado);
  EXPECT_EQ(Valor("select coalesce(datval_cert, 'NULL') from filiais where codigo = 3"), "NULL");
}

TEST_F(ConfigSistema, QrCodePixMostradoERemovido) {
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath("pix.jpg");
  // A 40 by 30 picture lets the check tell the loaded picture's size from an empty one.
  QImage img(40, 30, QImage::Format_RGB32);
  img.fill(Qt::black);
  ASSERT_TRUE(img.save(arquivo, "JPG"));
  Filial(3);
  MostraAbaDe(f->Fiscal->BitBtnSelecionaArquivoQrCodePix);
  EXPECT_TRUE(f->Fiscal->Image1->Picture()->Empty());
  l.a.dialogos.ChooseFileName(arquivo).Answer(QStringLiteral("QR Code Pix Atualizado!"), IDOK);
  ClicaBotao(f->Fiscal->BitBtnSelecionaArquivoQrCodePix);
  EXPECT_EQ(f->Fiscal->EditQrCodePixNomArq->Text(), "pix.jpg");
  EXPECT_EQ(f->Fiscal->Image1->Picture()->Width(), 40);
  EXPECT_EQ(f->Fiscal->Image1->Picture()->Height(), 30);

  l.a.dialogos.Answer(QStringLiteral("Confirma eliminação do QR Code Pix?"), IDYES)
      .Answer(QStringLiteral("QR Code Pix Eliminado!"), IDOK);
  ClicaBotao(f->Fiscal->BitBtnEliminaQrCodePix);
  // After confirming the removal the image holds no picture.
  EXPECT_TRUE(f->Fiscal->Image1->Picture()->Empty());
}

TEST_F(ConfigSistema, EtiquetasDeTesteDaFilial) {
  QTemporaryDir pasta;
  // The port folder and the label printer path both point into the temporary folder, so the job
  // lands in a file the test can read.
  os::SetPortDir(pasta.path());
  FormBib->Ptaimpcb = pasta.filePath("etiquetas.prn");
  Aba(f->TabSheetFiliais);
  // A new row without a code means no branch is chosen: printing is refused with a message and no
  // job file is written.
  ClicaNavegador(f->DBNavigatorFiliais, nbInsert);  // a new row without a code: no branch chosen
  l.a.dialogos.Answer(QStringLiteral("Primeiro selecione uma filial!"), IDOK);
  ClicaBotao(f->BitBtnImprimirEtiqueta);
  ClicaNavegador(f->DBNavigatorFiliais, nbCancel);
  EXPECT_FALSE(QFile::exists(FormBib->Ptaimpcb));

  Filial(3);
  Redigita(f->EditQtdeEtiq, QStringLiteral("3"));
  ClicaBotao(f->BitBtnImprimirEtiqueta);
  QFile porta(FormBib->Ptaimpcb);
  ASSERT_TRUE(porta.open(QIODevice::ReadOnly));
  const QString job = QString::fromLatin1(porta.readAll());
  // The job carries branch 3's name and address from the SetUp row.
  for (const char* t : {"LOJA 3", "RUA B, 30", "CENTRO", "89000-000", "BLUMENAU"}) EXPECT_TRUE(job.contains(t)) << t;
  // The wait cursor shown while printing is back to the default afterwards.
  EXPECT_EQ(Screen->Cursor(), crDefault);
}

TEST_F(ConfigSistema, MenuAbreParaQuemTemODireito) {
  // The fixture's form is deleted first so the form found below is the one the menu opens; the
  // QPointer then reads null for TearDown.
  delete f.data();
  // The configuration right is granted before the menu is built, which enables the item and its
  // Admin menu.
  FormBib->AceConfSis = QStringLiteral("S");
  l.CriaJanela()->ConfiguraMenuPrincipal();
  TMenuItem* item = l.Item(QStringLiteral("SistemaConfiguracao"));
  EXPECT_TRUE(item->Enabled());
  EXPECT_TRUE(l.Item(QStringLiteral("MenuAdmin"))->Enabled());
  EscolheNoMenu(item);
  TFormConfigSistema* aberto = nullptr;
  // The opened form is found among the screen's forms by its type.
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (auto* c = dynamic_cast<TFormConfigSistema*>(Screen->Forms(i))) aberto = c;
  ASSERT_NE(aberto, nullptr);
  EXPECT_EQ(aberto->Text(), "Configuração do Sistema");
  EXPECT_TRUE(aberto->isVisible());
  delete aberto;
}

}  // namespace
