#pragma once
// The purchasing of a small shop, shared by the tests of the purchasing
// forms: three suppliers, two expense groups and six payables around one
// reference day (a Monday), open, paid and late; attached files of a supplier.
//
// Payables (CONPAG), with Dia = Monday 15/07/2024:
//   dAluguel   ALFA  "A-1"  due Fri 12/07  100,00  open (late)  ALUGUEL  branch 1  class 1  DDA
//   dSabado    ALFA  "A-2"  due Sat 13/07  200,00  open (late)  no group branch 2  class 2
//   dDomingo   BETA  "B-1"  due Sun 14/07  300,00  paid 14/07 310,00 (10,00 interest), cheque 123, bank 1
//   dSegunda   BETA  "B-2"  due Mon 15/07  150,00  paid 15/07 140,00
//   dFrete     GAMA  "G-1"  due Sat 20/07   50,00  open         FRETE    branch 3  no class, company 2
//   dEstorno   GAMA  "G-2"  due Sat 20/07  -50,00  open         FRETE    branch 3  no class, company 2
// Together the two of 20/07 add up to 0.
#include "ApagaFormularios.h"
#include "login_fixture.h"
#include "PaginaEsperada.h"
#include "ScriptedDialogs.h"
#include "SqlTeste.h"
#include "rtl/Currency.h"
#include "vcl/DBGrids.h"
#include "vcl/StdCtrls.h"
#include "Interacao.h"
#include <QAbstractButton>
#include <QMouseEvent>
#include <QDate>

namespace compras {

inline Currency Reais(qint64 centavos) { return Currency::FromRaw(centavos * 100); }

const QDate Dia(2024, 7, 15);

// One-digit codes: a code typed into a search pair is looked up as it is typed.
constexpr int fAlfa = 1, fBeta = 2, fGama = 3;
constexpr int gAluguel = 1, gFrete = 2;
constexpr int dAluguel = 1001, dSabado = 1002, dDomingo = 1003, dSegunda = 1004, dFrete = 1005, dEstorno = 1006;

const Currency vAluguel = Reais(10000), vSabado = Reais(20000), vDomingo = Reais(30000), pDomingo = Reais(31000),
               vSegunda = Reais(15000), pSegunda = Reais(14000), vFrete = Reais(5000), vEstorno = Reais(-5000);

inline void PreencheCompras(SqlTeste& s) {
  // Suppliers and groups registered by the tests take their codes from the generators.
  s.Valor("select gen_id(GEN_FORNEC_ID, 10) + gen_id(GEN_GRUDES_ID, 10) from rdb$database");
  s.Executa("insert into fornec (codigo, nomfan, razsoc, cnpj, usucad, datcad) values "
            "(1, 'ALFA', 'Alfa Tecidos Ltda', '11.111.111/0001-11', 'ANA', '2024-01-02')");
  s.Executa("insert into fornec (codigo, nomfan, razsoc, cnpj) values (2, 'BETA', 'Beta Confecções S/A', '22.222.222/0001-22')");
  s.Executa("insert into fornec (codigo, nomfan, razsoc) values (3, 'GAMA', 'Gama & Filhos')");
  s.Executa("insert into grudes (codigo, descri) values (1, 'ALUGUEL')");
  s.Executa("insert into grudes (codigo, descri) values (2, 'FRETE')");
  const char* cab = "insert into conpag (nrseq, codfor, nrdoc, nrnf, datemi, datven, valor, datpag, valpag, grudes, filfat, "
                    "empresa, tipo, classe, dda, nrcheq, banco, detpag, obs, usudig, datdig) values ";
  s.Executa(QString::fromLatin1(cab) + "(1001, 1, 'A-1', '77', '2024-06-12', '2024-07-12', 100, null, null, 1, 1, 1, 2, 1, 'S', null, null, null, 'ALUGUEL JULHO', 'ANA', '2024-06-12')");
  s.Executa(QString::fromLatin1(cab) + "(1002, 1, 'A-2', '77', '2024-06-12', '2024-07-13', 200, null, null, null, 2, 1, 1, 2, 'N', null, null, null, null, 'ANA', '2024-06-12')");
  s.Executa(QString::fromLatin1(cab) + "(1003, 2, 'B-1', '88', '2024-06-14', '2024-07-14', 300, '2024-07-14', 310, null, 1, 1, 1, 1, 'N', 123, 1, 'CHEQUE 123', null, 'ANA', '2024-06-14')");
  s.Executa(QString::fromLatin1(cab) + "(1004, 2, 'B-2', '88', '2024-06-14', '2024-07-15', 150, '2024-07-15', 140, null, 1, 1, 1, 1, null, null, null, null, null, 'ANA', '2024-06-14')");
  s.Executa(QString::fromLatin1(cab) + "(1005, 3, 'G-1', null, '2024-07-01', '2024-07-20', 50, null, null, 2, 3, 2, 3, null, 'N', null, null, null, null, 'ANA', '2024-07-01')");
  s.Executa(QString::fromLatin1(cab) + "(1006, 3, 'G-2', null, '2024-07-01', '2024-07-20', -50, null, null, 2, 3, 2, 3, null, 'N', null, null, null, null, 'ANA', '2024-07-01')");
}

// Two purchase-order files of ALFA and a goods file whose key is the same code.
inline void PreencheDocumentos(SqlTeste& s) {
  s.Executa("insert into documentos (grupo_doc, chave_doc, usucad, nome_arq, tipo_arq) values ('PEDCOM', '1', 'ANA', 'pedido1', 'pdf')");
  s.Executa("insert into documentos (grupo_doc, chave_doc, usucad, nome_arq, tipo_arq) values ('PEDCOM', '1', 'ANA', 'pedido2', 'pdf')");
  s.Executa("insert into documentos (grupo_doc, chave_doc, usucad, nome_arq, tipo_arq) values ('MERCAD', '1', 'ANA', 'foto', 'jpg')");
}

}  // namespace compras

// The purchasing forms as a user drives them, on a copy of the template with
// the fixture committed, the system date on Dia and user "TST".
class FormulariosCompras : public ::testing::Test {
protected:
  void SetUp() override {
    {
      SqlTeste s(l.a.Banco().Connect());
      compras::PreencheCompras(s);
      compras::PreencheDocumentos(s);
      s.Transacao()->Commit();
    }
    l.RecarregaParametros();
    FormBib->DataSistema = compras::Dia.toString(QStringLiteral("dd/MM/yy"));
    FormBib->Sigla = QStringLiteral("TST");
    FormBib->Empresa = 0;
  }
  void TearDown() override {
    FormBib->Empresa = 0;
    LiberaFormularios();
    const QStringList nossos = {"TFormConpag", "TFormGrDes", "TFormFornec", "TFormNFsEntrada", "TFormGraficoPagar1",
                                "TFormDocumentos"};
    ApagaFormularios(nossos);
  }
  template <class F>
  F* Abre() {
    F* f = NewForm<F>(Application);
    ShowAndActivate(f);
    return f;
  }
  // Types a code and leaves the field with Tab.
  static void DigitaCodigo(QWidget* c, const QString& texto) {
    Redigita(c, texto);
    PressKey(c, VK_TAB);
  }
  template <class F>
  static F* Aberto(const QString& classe) {
    for (int i = 0; i < Screen->FormCount(); ++i)
      if (Screen->Forms(i)->ClassName() == classe) return dynamic_cast<F*>(Screen->Forms(i));
    return nullptr;
  }
  QList<QStringList> Confirmadas(const QString& sql) { return LinhasConfirmadas(l.a.Banco(), sql); }
  QString Confirmado(const QString& sql) {
    const auto linhas = Confirmadas(sql);
    if (linhas.isEmpty()) return QStringLiteral("<none>");
    QStringList campos = linhas.first();
    for (QString& c : campos) c = c.trimmed();
    return campos.join(QLatin1Char('|'));
  }
  QString Pagina(const QString& nome) const { return l.ProgramDir() + QStringLiteral("/html/") + nome + QStringLiteral(".htm"); }

  AmbienteLogin l;
  ScriptedDialogs& dialogos = l.a.dialogos;
};
