#pragma once
// The credit forms as the user drives them, on a copy of the template holding
// the store-credit fixture (committed), with the session of a logged-in user.
#include "ApagaFormularios.h"
#include "login_fixture.h"
#include "PaginaEsperada.h"
#include "ScriptedDialogs.h"
#include "ChamadaVenda.h"
#include "fixture_crediario.h"
#include "vcl/StdCtrls.h"
#include "Interacao.h"
#include <QAbstractButton>
#include <QPlainTextEdit>
#include <QFile>

class FormulariosCredito : public ::testing::Test {
protected:
  // The fixture counted back from `hoje`, which also becomes the system date.
  void Prepara(const QDate& hoje) {
    {
      SqlTeste s(l.a.Banco().Connect());
      crediario::PreencheCrediario(s, hoje);
      crediario::PreencheConvenios(s);
      s.Transacao()->Commit();
    }
    l.RecarregaParametros();
    FormBib->DataSistema = hoje.toString(QStringLiteral("dd/MM/yy"));
    FormBib->RpCarenc = crediario::carencia;
    FormBib->RpMulta = crediario::multa;
    FormBib->RpJuros = crediario::juros;
  }
  QDate HojeServidor() {
    SqlTeste s(l.a.Banco().Connect());
    return QDate::fromString(s.Hoje(), QStringLiteral("yyyy-MM-dd"));
  }
  void TearDown() override {
    LiberaFormularios();
    const QStringList nossos = {"TFormGerInadimplentes", "TFormCartasCobranca", "TFormEstatInadimp", "TFormClientesABaixar",
                                "TFormContasReceber", "TFormRelRecCred", "TFormResumoContasReceber",
                                "TFormCarteiraCobranca", "TFormChePreEmAberto", "TFormFechaConven", "TFormEmailsClientes",
                                "TFormAniversariantes", "TFormGraficoCrediario", "TFormConsigAberto", "TFormConsigHistor",
                                "TFormRelatVendasCT", "TFormRelatRecebCT", "TFormRelatPrevRecebCT"};
    ApagaFormularios(nossos);
  }
  QString Pagina(const QString& nome) const { return l.ProgramDir() + QStringLiteral("/html/") + nome + QStringLiteral(".htm"); }
  void ComparaComEsperado(const QString& nome, const QString& esperado) {
    EXPECT_TRUE(PaginaIgualEsperada(Pagina(nome), QStringLiteral("tests/credit/esperado/") + esperado));
  }
  // The open form of a class (null when none).
  template <class F>
  static F* Aberto(const QString& classe) {
    for (int i = 0; i < Screen->FormCount(); ++i)
      if (Screen->Forms(i)->ClassName() == classe) return dynamic_cast<F*>(Screen->Forms(i));
    return nullptr;
  }
  // An instalment paid in cash at the counter of branch 1, through the
  // procedure the instalment receipt calls, and committed.
  void PagaParcela(int nrseq, int parcela, const Currency& valor, int cliente) {
    SqlTeste s(l.a.Banco().Connect());
    const QString v = QString::number(valor.Raw() / 10000.0, 'f', 2);
    const QString registro = campo(QString::number(nrseq), 9) + campo(QString::number(parcela), 3) + campo(v, 15) +
                             campo(QStringLiteral("0"), 15);
    ASSERT_FALSE(s.Valor(QStringLiteral("select W_NRSEQREC from REGISTRA_PAGAMENTOS('%1', current_date, current_date, "
                                        "1, 1, 1, 'CAIXA1', 0, %2, 0, 0, 0, 0, '', '', 0, 1, %3, '', '', "
                                        "0, 0, 0, 0, 0, 0, 0, '')")
                             .arg(registro, v)
                             .arg(cliente))
                     .isEmpty());
    s.Transacao()->Commit();
  }
  // Committed rows as another station sees them.
  QList<QStringList> Confirmadas(const QString& sql) { return LinhasConfirmadas(l.a.Banco(), sql); }

  AmbienteLogin l;
  ScriptedDialogs dialogos;
};

// The customers registered at the user's branches, as a customer output's
// filter names them: his company group's, or the one branch he is bound to.
template <class F>
void ConfereFiliaisDoUsuario(F* f) {
  const struct {
    const char* filialUsuario;
    int empresa;
    const char* filiaisEmpresa;
    QList<int> filiais;
  } casos[] = {{"", 0, "", {}}, {"", 1, "1,3", {1, 3}}, {"2", 0, "", {2}}};
  for (const auto& c : casos) {
    FormBib->FilialUsuario = QString::fromLatin1(c.filialUsuario);
    FormBib->Empresa = c.empresa;
    FormBib->FiliaisEmpresa = QString::fromLatin1(c.filiaisEmpresa);
    EXPECT_EQ(f->Filtro().FiliaisGrupo, c.filiais) << c.filialUsuario << "/" << c.filiaisEmpresa;
  }
}
