// The NF-e viewer: the file shown, the goods line handed to receiving through
// the session, and files it refuses leaving everything as it was.
#include "formularios_nfe.h"
#include "jvcl/JvToolEdit.h"
#include "purchasing/UnitVisualizaNFe.h"
#include "shell/UnitBib.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/StdCtrls.h"
#include "Interacao.h"
#include <QTabBar>

namespace {

class VisualizaNFe : public FormulariosNFe {
protected:
  TFormVisualizaNFe* Abre() {
    auto* f = NewForm<TFormVisualizaNFe>(Application);
    ShowAndActivate(f);
    return f;
  }
  static QStringList Sessao() {
    return {FormBib->NfeRefer, FormBib->NfeDescri, FormBib->NfeUnid, FormBib->NfeCest,   FormBib->NfeNcm,
            FormBib->NfePreCus, FormBib->NfeCodBar, FormBib->NfeQtde, FormBib->NfeNrNf, FormBib->NfeDataNf,
            FormBib->NfeCnpjDestNf};
  }
};

TEST_F(VisualizaNFe, MostraANotaEEntregaALinhaEscolhidaAoRecebimento) {
  TFormVisualizaNFe* f = Abre();
  EXPECT_FALSE(f->PageControl1->Visible());
  Seleciona(f->BitBtnImporta, nfe::Arquivo(QStringLiteral("nfe400_proc.xml")));
  EXPECT_EQ(l.a.dialogos.FileRequests().back().filter, "Arquivos XML|*.xml|Todos|*.*");
  EXPECT_EQ(l.a.dialogos.FileRequests().back().title, "Selecione o Arquivo XML");
  EXPECT_TRUE(l.a.dialogos.Boxes().empty());

  EXPECT_EQ(QStringList({f->EditNfeNr->Text(), f->EditNfeData->Text(), f->EditForRazSoc->Text()}),
            (QStringList{"4512", "12/03/24", "CONFECÇÕES AURORA INDÚSTRIA E COMÉRCIO DE MALHAS FINAS LTDA"}));
  EXPECT_EQ(QStringList({f->EditForNomFan->Text(), f->EditForEnder->Text(), f->EditForBairro->Text(),
                         f->EditForCidade->Text(), f->EditForCep->Text(), f->EditForUf->Text(), f->EditForFones->Text(),
                         f->EditForCnpj->Text(), f->EditForIe->Text()}),
            (QStringList{"AURORA MALHAS", "RUA DAS TECELÃS, 120 GALPÃO 3", "DISTRITO INDUSTRIAL", "CURITIBA",
                         "81000-123", "PR", "4133334444", "11.222.333/0001-81", "9012345678"}));
  TStringGrid* g = f->StringGrid1;
  EXPECT_TRUE(g->Visible());
  ASSERT_EQ(g->RowCount(), 4);
  EXPECT_EQ(Linha(g, 0, 9), (QStringList{"", "Referência", "Descrição", "Unid.", "Cód.CEST", "Cód.NCM", "Pr.Custo",
                                         "Cód.Barras", "Qtde"}));
  // The goods' page, as a click on its tab shows it: every heading whole.
  QTabBar* abas = f->PageControl1->tabBar();
  ::Clica(abas, abas->tabRect(f->PageControl1->indexOf(f->TabSheetProdutos)).center());
  EXPECT_EQ(TitulosCortados(g), QStringList());
  EXPECT_EQ(Linha(g, 2, 9), (QStringList{"2", "CAL-002", "CALÇA JEANS", "UN", "", "62034200", "89,91", "7890000000017", "3"}))
      << "whole pieces without decimals";
  // The first line goes over without a click.
  EXPECT_EQ(Sessao(), (QStringList{"CAM-001", "CAMISETA MALHA ALGODÃO", "PC", "2803800", "61091000", "10,13",
                                   "7891234567895", "2,5", "4512", "12/03/24", "44.555.666/0001-99"}));

  // Row 3 with the arrow keys: handed over at once, and kept after the viewer closes.
  g->setFocus(Qt::OtherFocusReason);
  PressKey(g, VK_DOWN);
  PressKey(g, VK_DOWN);
  EXPECT_EQ(g->Row(), 3);
  f->Close();
  LiberaFormularios();
  EXPECT_EQ(Sessao(), (QStringList{"BON-003", "BONÉ ABA CURVA", "UN", "", "65050090", "15,50", "SEM GTIN", "12",
                                   "4512", "12/03/24", "44.555.666/0001-99"}));
}

// A line with a negative quantity (a bad file) refuses the whole file at
// reading: the message names the line, and nothing reaches receiving.
TEST_F(VisualizaNFe, QuantidadeNegativaNaoVaiAoRecebimento) {
  TFormVisualizaNFe* f = Abre();
  const QStringList antes = Sessao();
  l.a.dialogos.Answer(IDOK);
  Seleciona(f->BitBtnImporta, nfe::Variante(pasta, QStringLiteral("nfe400_proc.xml"), QStringLiteral("negativa.xml"),
                                            {{"<qCom>3</qCom>", "<qCom>-3</qCom>"}}));
  ASSERT_FALSE(l.a.dialogos.Boxes().empty());
  EXPECT_TRUE(l.a.dialogos.Boxes().back().text.startsWith(
      QStringLiteral("Item 2: Quantidade com valor negativo (\"-3\" em <det/prod/qCom>)")))
      << l.a.dialogos.Boxes().back().text.toStdString();
  EXPECT_EQ(Sessao(), antes) << "nothing is handed over to receiving";
  EXPECT_TRUE(f->BitBtnImporta->Enabled());
  f->Close();
}

// A refused file leaves the fields and the session as they were, and the
// button ready for another file; the message says what is wrong.
TEST_F(VisualizaNFe, ArquivoRecusadoNaoMudaNada) {
  TFormVisualizaNFe* f = Abre();
  Seleciona(f->BitBtnImporta, nfe::Distribuida(pasta, QStringLiteral("distribuida.xml")));
  ASSERT_EQ(f->StringGrid1->RowCount(), 2);
  const QStringList antes = Sessao();
  struct Caso {
    QString arquivo;
    const char* inicio;
  } casos[] = {
      {nfe::Arquivo(QStringLiteral("nfe310.xml")), "Somente NFe Versão 4.00!"},
      {nfe::Arquivo(QStringLiteral("truncado.xml")), "Arquivo XML inválido"},
      // Without the authority's receipt (what a denied invoice with it cut off looks like).
      {nfe::Arquivo(QStringLiteral("nfe400_bare.xml")), "Formato de Arquivo Desconhecido!\n\nA NF-e 4124"},
      {nfe::Arquivo(QStringLiteral("dtd_entidade.xml")), "Arquivo XML inválido"},
      {nfe::Aninhado(pasta), "Arquivo XML inválido (linha 1, coluna 99): elementos aninhados em mais de 32 níveis"},
      {nfe::EmLatin1(pasta), "Arquivo XML inválido (linha 17, coluna 22): caractere fora da codificação do arquivo"},
      {nfe::Grande(pasta), "Arquivo XML grande demais (6,0 MB)"},
      {nfe::Variante(pasta, QStringLiteral("nfe400_proc.xml"), QStringLiteral("dv.xml"), {{nfe::Chave + "\"", "41240311222333000181550010000045121000045121\""}}),
       "Chave de acesso inválida: 41240311222333000181550010000045121000045121\n\n"},
      // Edited after its supplier signed it: nothing is handed over to receiving.
      {nfe::Adulterada(pasta, QStringLiteral("nfe400_proc.xml"), QStringLiteral("qtde.xml"), {{"<qCom>3</qCom>", "<qCom>30</qCom>"}}),
       "Assinatura digital da NF-e não confere: o conteúdo de <infNFe> não confere com o resumo assinado"},
      // The same edit signed again by another company, its receipt's digest made to match.
      {nfe::ReassinadaPor(pasta, QStringLiteral("nfe400_proc.xml"), QStringLiteral("reassinada.xml"), {{"<qCom>3</qCom>", "<qCom>30</qCom>"}},
                          TitularCnpj(QStringLiteral("MALHARIA FALSA"), QStringLiteral("99888777000166"))),
       "Assinatura digital da NF-e não confere: o certificado que a assinou é do CNPJ 99.888.777/0001-66, e o emitente "
       "da NF-e é o CNPJ 11.222.333/0001-81 (<emit/CNPJ>)"},
      // Signed by the supplier, but its use denied by the authority.
      {nfe::Adulterada(pasta, QStringLiteral("nfe400_proc.xml"), QStringLiteral("denegada.xml"), {{"<cStat>100</cStat>", "<cStat>301</cStat>"}}),
       "NF-e sem autorização de uso: 41240311222333000181550010000045121000045120\n\nO protocolo diz \"301 - "},
  };
  for (const Caso& c : casos) {
    l.a.dialogos.Answer(IDOK);
    Seleciona(f->BitBtnImporta, c.arquivo);
    ASSERT_FALSE(l.a.dialogos.Boxes().empty());
    EXPECT_TRUE(l.a.dialogos.Boxes().back().text.startsWith(QString::fromUtf8(c.inicio)))
        << l.a.dialogos.Boxes().back().text.toStdString();
    EXPECT_EQ(l.a.dialogos.Boxes().back().flags & 0xFFFF, 64);
    EXPECT_EQ(Sessao(), antes) << c.inicio;
    EXPECT_EQ(f->EditForCnpj->Text(), "11.222.333/0001-81") << c.inicio;
    EXPECT_TRUE(f->BitBtnImporta->Enabled()) << c.inicio;
    EXPECT_EQ(Screen->Cursor(), crDefault) << c.inicio;
  }
}

// A long street is cut after number and complement are appended; a file
// without goods lines replaces the header and leaves the grid hidden and the
// handed-over line as it was.
TEST_F(VisualizaNFe, EnderecoCortadoENotaSemMercadorias) {
  const QString rua = QStringLiteral("Avenida Engenheiro Arquiteto Paisagista da Serra X");  // 50
  ASSERT_EQ(rua.size(), 50);
  const QString semItens = nfe::Distribuida(pasta, QStringLiteral("sem.xml"),
                                         {{QStringLiteral("<xLgr>Rua das Tecelãs</xLgr>"), QStringLiteral("<xLgr>%1</xLgr>").arg(rua)},
                                          {QStringLiteral("<nNF>4512</nNF>"), QStringLiteral("<nNF>4513</nNF>")},
                                          {nfe::Chave, nfe::ChaveCom(25, QStringLiteral("000004513"))},
                                          {QStringLiteral("<det nItem=\"1\">"), QStringLiteral("<detalhe nItem=\"1\">")},
                                          {QStringLiteral("</det>"), QStringLiteral("</detalhe>")}});
  FormBib->NfeRefer = QStringLiteral("ANTERIOR");
  TFormVisualizaNFe* f = Abre();
  l.a.dialogos.Answer(QStringLiteral("Não encontrada nenhuma mercadoria na NF!"), IDOK);
  Seleciona(f->BitBtnImporta, semItens);
  EXPECT_EQ(f->EditForEnder->Text(), rua.left(40).toUpper());
  EXPECT_FALSE(f->StringGrid1->Visible());
  EXPECT_TRUE(f->PageControl1->Visible());
  EXPECT_EQ(FormBib->NfeNrNf, "4513");
  EXPECT_EQ(FormBib->NfeRefer, "ANTERIOR");
}

// Every barcode shows whole, a GTIN-13 and a GTIN-14 alike, with every
// column still inside the window.
TEST_F(VisualizaNFe, CodigoDeBarrasInteiro) {
  TFormVisualizaNFe* f = Abre();
  Seleciona(f->BitBtnImporta, ComGtin14());
  QTabBar* abas = f->PageControl1->tabBar();
  ::Clica(abas, abas->tabRect(f->PageControl1->indexOf(f->TabSheetProdutos)).center());
  ConfereCodigosInteiros(f->StringGrid1);
}

TEST_F(VisualizaNFe, CursorDeEsperaDuranteALeitura) {
  TFormVisualizaNFe* f = Abre();
  EXPECT_EQ(CursorDuranteALeitura(f->BitBtnImporta), crSQLWait);
  EXPECT_EQ(Screen->Cursor(), crDefault);
  EXPECT_EQ(f->StringGrid1->RowCount(), 4) << "the invoice was read";
}

// Two viewers share the session: the line selected last in either is there.
TEST_F(VisualizaNFe, DoisVisualizadoresOUltimoEscolhidoVale) {
  TFormVisualizaNFe* a = Abre();
  Seleciona(a->BitBtnImporta, nfe::Arquivo(QStringLiteral("nfe400_proc.xml")));
  TFormVisualizaNFe* b = Abre();
  Seleciona(b->BitBtnImporta, nfe::Distribuida(pasta, QStringLiteral("distribuida.xml")));
  EXPECT_EQ(FormBib->NfeRefer, "CAM-001");
  ShowAndActivate(a);
  a->StringGrid1->setFocus(Qt::OtherFocusReason);
  PressKey(a->StringGrid1, VK_DOWN);
  EXPECT_EQ(FormBib->NfeRefer, "CAL-002");
  EXPECT_EQ(FormBib->NfeCest, "");
}

}  // namespace
