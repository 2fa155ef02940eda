// Stock position: the blocks of goods and colour, each branch's row by size
// with consignment, the conditions and filters that choose the rows, and the
// page.
#include "login_fixture.h"
#include "PaginaEsperada.h"
#include "SqlTeste.h"
#include "fixture_estoque.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "stock_reports/UnitConsultaEstoque.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"
#include "Interacao.h"

using namespace estoque;

namespace {

class PosicaoEstoque : public TesteNoBancoComum<> {
protected:
  void SetUp() override {
    TesteNoBancoComum<>::SetUp();
    PreencheEstoque(*this);
  }
  // Each block as "goods/colour", each row as "branch size=stock(net) ... ?outside =total"
  // (only the sizes read so far in the block: a branch without a size read
  // before shows it as 0), the grand total last.
  QStringList Resumo() {
    QStringList r;
    QStringList tamanhos;
    ConsultaPosicaoEstoque(Banco(), f, [&](const TLinhaPosicaoEstoque& l) {
      if (l.Tipo == TTipoLinha::Secao) {
        tamanhos = l.Tamanhos;
        r << QStringLiteral("%1/%2").arg(l.CodMer).arg(l.Comple);
      } else if (l.Tipo == TTipoLinha::Total) {
        r << QStringLiteral("total %1").arg(l.Total.ToDouble());
      } else if (l.Tipo == TTipoLinha::Dados && l.Especie == TLinhaPosicaoEstoque::TEspecie::Filial) {
        QString s = QString::number(l.Loja);
        for (int i = 0; i < l.Colunas.size(); ++i) {
          const TCelulaPosicao& c = l.Colunas[i];
          if (!c.Lido) continue;
          s += QStringLiteral(" %1=%2").arg(tamanhos[i]).arg(c.Estoque.ToDouble());
          if (c.Consignado != Currency(0)) s += QStringLiteral("(%1)").arg((c.Estoque - c.Consignado).ToDouble());
        }
        if (l.Fora.Lido) s += QStringLiteral(" ?%1").arg(l.Fora.Estoque.ToDouble());
        r << s + QStringLiteral(" =%1").arg(l.Total.ToDouble());
      } else if (l.Tipo == TTipoLinha::Dados) {
        r << (l.Especie == TLinhaPosicaoEstoque::TEspecie::Gtin ? QStringLiteral("gtin ") : QStringLiteral("cb ")) +
                 l.Codigos.join(QLatin1Char(',')).remove(QRegularExpression(QStringLiteral(",+$")));
      }
    });
    return r;
  }
  TFiltroPosicaoEstoque f;
};

TEST_F(PosicaoEstoque, BlocosPorMercadoriaECorComAsFiliaisPorTamanho) {
  EXPECT_EQ(Resumo(), (QStringList{"200/PRETA", "1 G=4(3) =4", "2 G=0(-2) =0", "999 G=0 GG=1 =1",
                                   "100/AZUL", "1 P=17 M=3 ?2 =22", "2 P=2 M=0 ?0 =2",
                                   "100/VERDE", "1 P=-1 =-1",  // the sock's zero stock leaves no block
                                   "total 28"}));
}

TEST_F(PosicaoEstoque, CondicoesETamanhos) {
  f.Condicao = 5;  // every registered item: the sock's zero row is written
  EXPECT_EQ(Resumo().mid(9), (QStringList{"300/", "1 UN=0 =0", "total 28"}));
  f.Condicao = 1;  // negative stock only
  EXPECT_EQ(Resumo(), (QStringList{"100/VERDE", "1 P=-1 =-1", "total -1"}));
  f.Condicao = 0;
  f.Tamanho = QStringLiteral("P");  // one column, only its rows
  EXPECT_EQ(Resumo(), (QStringList{"100/AZUL", "1 P=17 =17", "2 P=2 =2", "100/VERDE", "1 P=-1 =-1", "total 18"}));
  f.Tamanho = QStringLiteral("U");  // outside the table: no column, "Tam?" only
  EXPECT_EQ(Resumo(), (QStringList{"100/AZUL", "1 ?2 =2", "total 2"}));
}

TEST_F(PosicaoEstoque, FiltrosECodigos) {
  f.Estoque.Marca = 2;
  f.Estoque.Filial = 999;
  EXPECT_EQ(Resumo(), (QStringList{"200/PRETA", "999 GG=1 =1", "total 1"}));
  f = {};
  f.CodBar = QStringLiteral("7001003");  // the green shirt's barcode: the whole goods
  f.LinhaCodBar = true;
  EXPECT_EQ(Resumo(), (QStringList{"100/AZUL", "1 P=17 M=3 ?2 =22", "2 P=2 M=0 ?0 =2", "cb 7001001,7001002",
                                   "100/VERDE", "1 P=-1 =-1", "cb 7001003", "total 23"}));
  f.Gtin = QStringLiteral("999");  // no item carries it: nothing, whatever the barcode
  EXPECT_EQ(Resumo(), (QStringList{"total 0"}));
  f = {};
  f.Estoque.Descricao = QStringLiteral("<jeans>");
  f.Estoque.Referencia2 = QStringLiteral("CJ-02");  // from the empty reference to it
  EXPECT_EQ(Resumo().first(), QStringLiteral("200/PRETA"));
  EXPECT_EQ(Resumo().size(), 5);
  f.NcmVazio = true;
  f.Ncm = QStringLiteral("99999999");  // ignored with the blank-NCM box
  EXPECT_EQ(Resumo().size(), 5);
  f.Fiscal = 1;  // no NCM: the goods fail the fiscal conditions
  EXPECT_EQ(Resumo(), (QStringList{"total 0"}));
}

class FormPosicaoEstoque : public ::testing::Test {
protected:
  void SetUp() override {
    {
      SqlTeste s(l.a.Banco().Connect());
      PreencheEstoque(s);
      PreencheInventario(s);
      s.Executa("update mercad set datpre = '2024-03-01', cest = '01.001.00' where codmer = 100");
      s.Transacao()->Commit();
    }
    l.RecarregaParametros();
    FormBib->ComandoVisualHtml = QStringLiteral("B");
    FormBib->DataSistema = QStringLiteral("31/03/24");
    EscolheNoMenu(l.CriaJanela()->PosicaoEstoque);
    for (int i = 0; i < Screen->FormCount(); ++i)
      if (auto* s = dynamic_cast<TFormConsultaEstoque*>(Screen->Forms(i))) f = s;
    ASSERT_TRUE(f);
    ShowAndActivate(f);
  }
  void TearDown() override { LiberaFormularios(); }
  AmbienteLogin l;
  ScriptedDialogs dialogos;
  TFormConsultaEstoque* f = nullptr;
};

TEST_F(FormPosicaoEstoque, PaginaComCodigosDeBarras) {
  EXPECT_EQ(f->Caption(), QStringLiteral("Relatório de Posição do Estoque"));
  EXPECT_EQ(f->EditFilial->Text(), QString()) << "all branches";
  ClicaBotao(f->CheckBoxMostrarCodBar);
  Redigita(f->EditCodBarPesq, QStringLiteral("0007001003"));
  PressKey(VK_TAB);
  EXPECT_EQ(f->EditCodBarPesq->Text(), QStringLiteral("7001003")) << "normalized when left";
  ClicaBotao(f->BitBtn1);
  EXPECT_TRUE(PaginaIgualEsperada(l.ProgramDir() + QStringLiteral("/html/PosicaoEstoque.htm"),
                                  QStringLiteral("tests/stock_reports/esperado/PosicaoEstoque.htm")));
  ClicaBotao(f->CheckBoxNcm);
  EXPECT_FALSE(f->EditNcm->Visible());
  dialogos.AllowUnexpected = true;  // a GTIN that is not a number is refused before any statement
  Redigita(f->EditGtinPesq, QStringLiteral("12A"));
  ClicaBotao(f->BitBtn1);
  ASSERT_EQ(dialogos.Boxes().size(), 1u);
  EXPECT_EQ(l.Abertos().size(), 1u);
}

}  // namespace
