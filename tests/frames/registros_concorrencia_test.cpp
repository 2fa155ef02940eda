// The registers built on the frame, each edited here while another station
// saves the same record (stamping it as its register does): goods, suppliers
// and a classification. Nothing the other station saved is lost; a change to
// the column typed here, or to the stamps, is told with what was typed; a
// change to other columns of an unstamped register is kept beside ours.
#include "../catalogue/fixture_mercadorias.h"
#include "../purchasing/fixture_compras.h"
#include "SegundaEstacao.h"
#include "frames/FormCadastro.h"
#include "shell/MenuFormularios.h"
#include <QRegularExpression>

namespace {

class RegistrosConcorrencia : public ::testing::Test {
protected:
  void SetUp() override {
    mercadorias::PreencheCadastro(l);
    {
      SqlTeste s(l.a.Banco().Connect());
      compras::PreencheCompras(s);
      s.Transacao()->Commit();
    }
    l.RecarregaParametros();
    FormBib->Sigla = QStringLiteral("TST");
    FormBib->IntegracaoFiscal = QStringLiteral("NAO");
  }
  void TearDown() override { LiberaFormularios(); }
  QString Valor(const QString& sql) { return SqlTeste(l.a.Banco().Connect()).Valor(sql); }

  AmbienteLogin l;
};

TEST_F(RegistrosConcorrencia, NadaDoQueOutraEstacaoGravouSePerde) {
  SegundaEstacao outra(l.a.Banco(), 2, QStringLiteral("CAIO"));
  struct Registro {
    const char* classe;
    const char* controle;   // typed into here: "DIGITADO"
    const char* chave;
    int codigo;
    const char* restaura;   // the record as the test starts it
    const char* outraColuna, *mesmaColuna;  // what the other station saves
    const char* leitura;    // the record afterwards
    const char* aposOutraColuna;
    bool avisaOutraColuna;  // stamped registers clash on their stamps
  };
  const Registro registros[] = {
      {"TFormMercadorias", "EditDescri", "CODMER", 2,
       "update mercad set descri = 'CAMISA SOCIAL', preven = 1289.90, usualt = null, datalt = null where codmer = 2",
       "update mercad set preven = 79.90, usualt = 'CAIO', datalt = '2024-07-15' where codmer = 2",
       "update mercad set descri = 'DA OUTRA', usualt = 'CAIO', datalt = '2024-07-15' where codmer = 2",
       "select descri || '|' || preven || '|' || usualt from mercad where codmer = 2", "CAMISA SOCIAL|79.90|CAIO", true},
      {"TFormFornec", "EditNomFan", "CODIGO", 1,
       "update fornec set nomfan = 'ALFA', fones = null, usualt = null, datalt = null where codigo = 1",
       "update fornec set fones = '3333-0000', usualt = 'CAIO', datalt = '2024-07-15' where codigo = 1",
       "update fornec set nomfan = 'DA OUTRA', usualt = 'CAIO', datalt = '2024-07-15' where codigo = 1",
       "select nomfan || '|' || coalesce(fones, '') || '|' || usualt from fornec where codigo = 1", "ALFA|3333-0000|CAIO",
       true},
      {"TFormMarcas", "EditDescri", "CODIGO", 5, "update marcas set descri = 'ALFA', icms_inv = null where codigo = 5",
       "update marcas set icms_inv = 12 where codigo = 5", "update marcas set descri = 'DA OUTRA' where codigo = 5",
       "select descri || '|' || coalesce(icms_inv, '') from marcas where codigo = 5", "DIGITADO|12.00", false},
  };
  for (const Registro& r : registros) {
    for (const bool mesma : {false, true}) {
      SCOPED_TRACE(std::string(r.classe) + (mesma ? ", the same column" : ", another column"));
      outra.Grava(QLatin1String(r.restaura));
      QPointer<TFormCadastro> f = dynamic_cast<TFormCadastro*>(CriaFormulario(QLatin1String(r.classe), Application));
      ASSERT_TRUE(f);
      ShowAndActivate(f);
      f->Seleciona();
      ASSERT_TRUE(f->IBDataSet1->Locate(QLatin1String(r.chave), r.codigo));
      auto* campo = dynamic_cast<QWidget*>(f->FindComponent(QLatin1String(r.controle)));
      ASSERT_TRUE(campo);
      MostraAbaDe(campo);
      Redigita(campo, QStringLiteral("DIGITADO"));
      outra.Grava(QLatin1String(mesma ? r.mesmaColuna : r.outraColuna));
      const bool avisa = mesma || r.avisaOutraColuna;
      l.a.dialogos.Clear();
      if (avisa) l.a.dialogos.Answer(IDOK);
      ClicaNavegador(f->DBNavigator1, nbPost);

      const QString depois = Valor(QLatin1String(r.leitura));
      if (mesma) EXPECT_TRUE(depois.startsWith("DA OUTRA|")) << depois.toStdString();
      else EXPECT_EQ(depois, QLatin1String(r.aposOutraColuna));
      EXPECT_EQ(f->IBDataSet1->State(), TDataSetState::dsBrowse);
      if (avisa) {
        ASSERT_EQ(l.a.dialogos.Boxes().size(), 1u);
        const QString texto = l.a.dialogos.Boxes()[0].text;
        EXPECT_TRUE(texto.startsWith("Outra estação alterou este registro")) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("\n[^\n]+: DIGITADO(\n|$)")))) << texto.toStdString();
        EXPECT_NE(QString(dynamic_cast<QLineEdit*>(campo)->text()), "DIGITADO") << "the record as it is now";
      }
      delete f.data();
    }
  }
}

}  // namespace
