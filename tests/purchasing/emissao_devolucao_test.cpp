// The return-invoice emission form as the user finishes a return: the lines
// handed over and the item panel, the freight choice, the refusals that take
// no number, each transmission outcome (signing program: authorised,
// rejected, no answer then a late answer, sending folder missing; web
// service: taken, HTTP error, refused, unreachable) with the NFS row, the
// branch's numbering and the folders after it, and two stations numbering
// at the same moment.
#include "assinatura_nfe.h"
#include "fixture_devolucao.h"
#include "HttpFixtureServer.h"
#include "SemEsperarFifo.h"
#include "net/IdHTTP.h"
#include "os/WholeFile.h"
#include "purchasing/NumeracaoNFe.h"
#include "shell/UnitBib.h"

#include <QImage>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <ctime>
#include <latch>
#include <set>
#include <sys/stat.h>
#include <thread>

using namespace devolucao;

namespace {

const QString pendente = QStringLiteral(
    "A NF %1 foi entregue e ficou aguardando resposta; o registro foi mantido e a resposta será lida na próxima "
    "emissão desta filial.");
const QString pendenteWs = QStringLiteral(
    "A NF %1 pode ter chegado ao serviço de NF-e; o registro foi mantido aguardando confirmação e o número %1 não "
    "será usado de novo.");

// The text of the first element of that name.
QString ElementoXml(const QString& xml, const char* nome) {
  const QString abre = QStringLiteral("<%1>").arg(QLatin1String(nome));
  const int i = xml.indexOf(abre);
  if (i < 0) return {};
  const int ini = i + abre.size();
  return xml.mid(ini, xml.indexOf(QLatin1Char('<'), ini) - ini);
}

// The signing program's answer files, as it writes them.
QByteArray Protocolo(const QString& chave, const char* status, const char* motivo, const char* numero) {
  return "<protNFe versao=\"4.00\"><infProt><tpAmb>1</tpAmb><chNFe>" + chave.toLatin1() +
         "</chNFe><dhRecbto>2024-03-05T10:21:00-03:00</dhRecbto><nProt>" + numero + "</nProt><cStat>" + status +
         "</cStat><xMotivo>" + motivo + "</xMotivo></infProt></protNFe>";
}
QByteArray Recibo(const QString& chave, const char* status, const char* motivo, const char* numero) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<retConsReciNFe versao=\"4.00\" "
         "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>1</tpAmb><nRec>350000000000077</nRec><cStat>104</cStat>"
         "<xMotivo>Lote processado</xMotivo>" +
         Protocolo(chave, status, motivo, numero) + "</retConsReciNFe>\n";
}
QByteArray NFeAssinada(const QString& chave, const char* corpo) {
  return "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe" + chave.toLatin1() +
         "\" versao=\"4.00\">" + corpo + "</infNFe><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">"
         "assinatura</Signature></NFe>";
}
QByteArray NFeAutorizada(const QString& chave, const char* corpo, const char* protocolo) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" "
         "xmlns=\"http://www.portalfiscal.inf.br/nfe\">" +
         NFeAssinada(chave, corpo) + Protocolo(chave, "100", "Autorizado o uso da NF-e", protocolo) + "</nfeProc>";
}

// The refusal of a description with a character the layout does not take.
QString RecusaDoLeiaute() {
  return QStringLiteral("A NF não foi numerada: o documento não atende ao leiaute da NF-e 4.00.\n\n"
                        "Item 2, descrição <xProd>: valor \"MEIA ☃\" não aceito na NF-e (caracteres ou formato fora do "
                        "permitido)\n\n"
                        "Corrija esses dados (na NF de entrada, no cadastro da filial ou do fornecedor) e tente de novo.");
}

}  // namespace

TEST_F(FixtureDevolucao, RecebeAsLinhasEMostraOItemClicado) {
  QPointer<TFormEmissaoNFDevolucao> f = AbreEmissao(NotaParcial());
  EXPECT_EQ(f->PageControl1->PageCount(), 9);
  EXPECT_EQ(f->PageControl1->ActivePageIndex(), 3);
  EXPECT_EQ(f->PageControl1->Pages(8)->Text(), QStringLiteral("Retorno WS"));
  EXPECT_EQ(f->StringGrid1->ColCount(), 16);
  EXPECT_EQ(f->StringGrid1->Cells(9, 0), QStringLiteral("Qtde a Devolver"));
  EXPECT_EQ(f->StringGrid1->ColWidths(10), -1);
  EXPECT_EQ(f->StringGrid1->RowCount(), 3);
  EXPECT_EQ(f->EditDescri->Text(), QStringLiteral("CAMISETA BÁSICA"));
  EXPECT_EQ(f->EditBcIcms->Text(), QStringLiteral("259,00"));

  QTableView* grade = f->StringGrid1;
  Clica(grade->viewport(), grade->visualRect(grade->model()->index(2, 2)).center());
  EXPECT_EQ(f->StringGrid1->Row(), 2);
  const QStringList painel{f->EditDescri->Text(), f->EditDesc->Text(),     f->EditOrig->Text(),
                           f->EditBcIcms->Text(), f->EditPercIcms->Text(), f->EditValorIpi->Text()};
  EXPECT_EQ(painel, (QStringList{"MEIA SOQUETE", "1,00", "2", "88,20", "12,00", "0,00"}));
  // The current row is drawn navy, the others white.
  const QImage imagem = grade->viewport()->grab().toImage();
  auto fundo = [&](int linha) {
    const QRect r = grade->visualRect(grade->model()->index(linha, 2));
    return imagem.pixelColor(r.left() + 1, r.bottom() - 1).name();
  };
  EXPECT_EQ(fundo(2), QStringLiteral("#000080"));
  EXPECT_EQ(fundo(1), QStringLiteral("#ffffff"));

  // Escape asks before closing.
  l.a.dialogos.Answer(QStringLiteral("Deseja fechar a janela?"), IDNO);
  PressKey(VK_ESCAPE);
  LiberaFormularios();
  ASSERT_FALSE(f.isNull());
  l.a.dialogos.Answer(QStringLiteral("Deseja fechar a janela?"), IDYES);
  PressKey(VK_ESCAPE);
  LiberaFormularios();
  EXPECT_TRUE(f.isNull());
}

TEST_F(FixtureDevolucao, FreteFobAbreOTransporteESemTransporteOEsvazia) {
  TFormEmissaoNFDevolucao* f = AbreEmissao(NotaParcial());
  f->PageControl1->SetActivePageIndex(5);
  EXPECT_EQ(f->ComboBoxTemTransp->ItemIndex(), 1);
  EXPECT_FALSE(f->PanelTransp->Enabled());

  f->ComboBoxTemTransp->SetFocus();
  PressKey(VK_UP);
  EXPECT_EQ(f->ComboBoxTemTransp->ItemIndex(), 0);
  ASSERT_TRUE(f->PanelTransp->Enabled());
  EXPECT_TRUE(f->PanelVolumes->Enabled());
  EXPECT_EQ(f->EditTranspRazSoc->Text(), QString());
  f->EditTranspRazSoc->SetFocus();
  TypeText(QStringLiteral("transportes rapido"));
  EXPECT_EQ(f->EditTranspRazSoc->Text(), QStringLiteral("TRANSPORTES RAPIDO"));
  f->EditVolQtde->SetFocus();
  TypeText(QStringLiteral("2"));
  PressKey(VK_TAB);
  EXPECT_EQ(f->EditVolQtde->AsInteger(), 2);

  f->ComboBoxTemTransp->SetFocus();
  PressKey(VK_DOWN);
  EXPECT_FALSE(f->PanelTransp->Enabled());
  EXPECT_EQ(f->EditTranspRazSoc->Text(), QString());
  EXPECT_EQ(f->EditVolQtde->AsInteger(), 0);
  EXPECT_EQ(f->NotaDaTela().Transporte.ModFrete, QLatin1Char('9'));
  f->Close();
}

// Each refusal comes before a number is taken: no sequence advance, no row,
// and the form stays open for another try.
TEST_F(FixtureDevolucao, RecusasAntesDeNumerar) {
  const struct {
    QString filial;  // FILIAIS assignments
    std::function<void(TNotaDevolucao&)> nota;
    QString mensagem;
  } casos[] = {
      {QStringLiteral("cnpj = null"), nullptr,
       QStringLiteral("Não encontrada filial com CNPJ = 12.345.678/0001-95")},
      {QStringLiteral("ambiente_nfe = 'N'"), nullptr, QStringLiteral("Filial sem ambiente de emissão configurado!")},
      {QStringLiteral("integracao_nfe = '0'"), nullptr, QStringLiteral("Filial sem forma de integração configurada!")},
      {QStringLiteral("serie_nf = 0"), nullptr,
       QStringLiteral("Não encontrada filial com o CNPJ 12.345.678/0001-95!")},
      {QStringLiteral("serie_nf_homol = null, ambiente_nfe = 'H'"), nullptr,
       QStringLiteral("Não encontrada filial com o CNPJ 12.345.678/0001-95!")},
      {{}, [](TNotaDevolucao& n) { n.Emitente.Uf = QStringLiteral("XX"); },
       QStringLiteral("UF do emitente não encontrada na tabela de UFs: XX")},
      {{}, [](TNotaDevolucao& n) { n.Itens[1].QtdeDevolver = QStringLiteral("0,000"); },
       QStringLiteral("Item 3 (MEI003): quantidade a devolver inválida.")},
      {{}, [](TNotaDevolucao& n) { n.Destinatario.Ie.clear(); },
       QStringLiteral("Campo não preenchido: Inscr. Estadual do destinatário")},
      {{}, [](TNotaDevolucao& n) { n.Itens[0].PrecoCusto = QStringLiteral("-25,90"); },
       QStringLiteral("Item 1 (CAM001): preço unitário com valor negativo.")},
      // A document the layout refuses: the clerk is told the line, the field and what to do.
      {{}, [](TNotaDevolucao& n) { n.Itens[1].Descricao = QStringLiteral("MEIA ☃"); }, RecusaDoLeiaute()},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mensagem.toStdString());
    SetUp();  // the branch as the fixture sets it
    if (!c.filial.isEmpty()) Filial(c.filial);
    TNotaDevolucao n = NotaParcial();
    if (c.nota) c.nota(n);
    QPointer<TFormEmissaoNFDevolucao> f = AbreEmissao(n);
    l.a.dialogos.Answer(c.mensagem, IDOK);
    Finaliza(f);
    LiberaFormularios();
    ASSERT_FALSE(f.isNull());
    EXPECT_TRUE(f->BitBtnProsseguir->Enabled());
    EXPECT_EQ(f->EditNrNf->Text(), QString());
    EXPECT_EQ(Numeracao(), QStringLiteral("41|7|6"));
    EXPECT_EQ(Notas(), QStringList());
    f->Close();
    LiberaFormularios();
  }
}

// The key holds three digits of series and nine of number: at the end of a
// series nothing is numbered and the clerk is told why and what to do, by the
// form before it numbers and by the numbering itself (the last number taken
// by another station in between).
TEST_F(FixtureDevolucao, FimDaNumeracaoDizOQueFazer) {
  const QString onde = QStringLiteral(
      "Configuração do Sistema, página Filiais > Fiscal > NFe Produção: \"Editar Dados\", uma série ainda não usada "
      "(de 1 a 999) e o número da última NF-e dela (0 para uma série nova), e \"Confirmar Edição\".");
  const struct {
    QString filial, numeracao, mensagem;
  } casos[] = {
      {QStringLiteral("nr_ult_nf = 999999999"), QStringLiteral("999999999|7|6"),
       QStringLiteral("Os números da série 1 se esgotaram: a última NF-e emitida é a 999.999.999, o maior número que "
                      "a NF-e comporta.\n\nNenhum número foi usado. Para continuar emitindo, passe a filial para "
                      "outra série em ") + onde},
      {QStringLiteral("serie_nf = 1000"), QStringLiteral("41|7|6"),
       QStringLiteral("A série 1000 da filial não existe na NF-e: as séries vão de 1 a 999, e os números de todas "
                      "elas se esgotam em 999.999.999.\n\nNenhum número foi usado. Para continuar emitindo, informe "
                      "em ") + onde},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.filial.toStdString());
    SetUp();
    Filial(c.filial);
    QPointer<TFormEmissaoNFDevolucao> f = AbreEmissao(NotaParcial());
    l.a.dialogos.Answer(c.mensagem, IDOK);
    Finaliza(f);
    LiberaFormularios();
    ASSERT_FALSE(f.isNull());
    EXPECT_EQ(f->EditNrNf->Text(), QString());
    const std::optional<TFilialNFe> filial = LeFilialNFe(DataModule1->IBDatabase1, QStringLiteral("12.345.678/0001-95"));
    ASSERT_TRUE(filial);
    try {
      NumeraEGravaNFe(IBTransaction(), *filial, NotaParcial(), QStringLiteral("35"));
      ADD_FAILURE() << "numerada";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message, c.mensagem);
    }
    EXPECT_EQ(Numeracao(), c.numeracao);
    EXPECT_EQ(Notas(), QStringList());
    f->Close();
    LiberaFormularios();
  }
}

TEST_F(FixtureDevolucao, AssinadorAutorizaERegistraOsArquivosComoVieram) {
  Assinador(QStringLiteral("autoriza"));
  QPointer<TFormEmissaoNFDevolucao> f = AbreEmissao(NotaParcial());
  l.a.dialogos.Answer(QStringLiteral("NF Gerada OK!"), IDOK);
  Finaliza(f);
  EsperaAssinador();
  ASSERT_FALSE(f.isNull());
  const QString chave = f->EditChaveNf->Text();
  const QString documento = f->Memo1->Text().replace(QStringLiteral("\r\n"), QStringLiteral("\n")).trimmed();
  EXPECT_EQ(f->EditSerieNf->Text(), QStringLiteral("1"));
  EXPECT_EQ(f->EditNrNf->Text(), QStringLiteral("42"));
  EXPECT_EQ(f->PanelStatus1->Text(), QStringLiteral("NF Gerada OK"));
  LiberaFormularios();
  EXPECT_TRUE(f.isNull());  // closed and freed

  // Key: SP, the year and month of the emission, the shop, model 55,
  // series 1, number 42, emission 1, the drawn cNF, its digit.
  const QString hoje = ElementoXml(documento, "dhEmi").left(10);
  const QString cnf = chave.mid(35, 8);
  EXPECT_EQ(chave.left(6), QStringLiteral("35") + hoje.mid(2, 2) + hoje.mid(5, 2));
  EXPECT_EQ(chave.mid(6, 29), CnpjLoja + QStringLiteral("550010000000421"));
  EXPECT_EQ(ElementoXml(documento, "cNF"), cnf);
  EXPECT_NE(cnf, QStringLiteral("00000042"));
  EXPECT_EQ(chave.right(1), FormBib->DigitoChaveNFe(chave.left(43)));

  EXPECT_EQ(Notas(), QStringList{QStringLiteral("42|2")});
  EXPECT_EQ(Numeracao(), QStringLiteral("42|7|7"));
  const QStringList nfs = Linhas(QStringLiteral("select nr_lote_retorno_uninfe, nr_protocolo_sefaz, nr_chave, id_seq_nf, "
                                                "cnpj_dest, datemi from nfs"))
                              .value(0);
  EXPECT_EQ(nfs, (QStringList{"123", "135240000000077", chave, cnf, "98765432000110", hoje}));
  // The signed and authorised texts are kept exactly as the files hold them.
  const QDate data = QDate::fromString(hoje, Qt::ISODate);
  for (const auto& [coluna, arquivo] : {std::pair{"xml_assinado", pastas_->Assinada(chave, data)},
                                        std::pair{"xml_final_sefaz", pastas_->Autorizada(chave, data)}}) {
    QFile a(arquivo);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly)) << arquivo.toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select %1 from nfs").arg(QLatin1String(coluna))), QString::fromUtf8(a.readAll()));
  }
  // The stored document is the one shown and sent: whole and, once signed, valid.
  EXPECT_EQ(Valor(QStringLiteral("select xml_base from nfs")).trimmed(), documento);
  QString erro;
  const QString assinado = AssinaNFe(Valor(QStringLiteral("select xml_base from nfs")), &erro);
  EXPECT_EQ(ErrosEsquemaNFe(assinado), QStringList()) << erro.toStdString();
  EXPECT_EQ(ArquivosEnvio(), QStringList());
}

TEST_F(FixtureDevolucao, RejeicaoDoAssinadorExcluiORegistroMasNaoDevolveONumero) {
  Assinador(QStringLiteral("erro"));
  TFormEmissaoNFDevolucao* f = AbreEmissao(NotaParcial());
  l.a.dialogos.Answer(QStringLiteral("Erro na Geração da NF - Rejeição pelo UniNFE"), IDOK)
      .Answer(QStringLiteral("Registro excluído!"), IDOK);
  Finaliza(f);
  EsperaAssinador();
  LiberaFormularios();
  EXPECT_EQ(l.a.dialogos.Boxes().at(0).flags & 0xFF, 16);
  EXPECT_EQ(Notas(), QStringList());
  // The number reached the signing program: the next invoice takes 43.
  EXPECT_EQ(Numeracao(), QStringLiteral("42|7|7"));
}

TEST_F(FixtureDevolucao, SemRespostaFicaPendenteEARespostaAtrasadaELidaNaProximaEmissao) {
  Configura(1);
  Assinador(QStringLiteral("autoriza"), 2500);
  QPointer<TFormEmissaoNFDevolucao> f = AbreEmissao(NotaParcial());
  l.a.dialogos.Answer(QStringLiteral("Erro na Geração da NF - Sem resposta do UniNFE"), IDOK)
      .Answer(pendente.arg(42), IDOK);
  Finaliza(f);
  EXPECT_EQ(Notas(), QStringList{QStringLiteral("42|3")});
  EXPECT_EQ(Numeracao(), QStringLiteral("42|7|7"));
  EXPECT_EQ(Valor(QStringLiteral("select nr_chave from nfs")), f->EditChaveNf->Text());
  EsperaAssinador();  // the answer comes late
  LiberaFormularios();

  Configura(10);
  Assinador(QStringLiteral("autoriza"));
  TFormEmissaoNFDevolucao* outra = AbreEmissao(NotaTotal());
  l.a.dialogos.Answer(QStringLiteral("Respostas do UniNFE de NFs anteriores:\n\nNF 42: autorizada"), IDOK)
      .Answer(QStringLiteral("NF Gerada OK!"), IDOK);
  Finaliza(outra);
  EsperaAssinador();
  LiberaFormularios();
  EXPECT_EQ(Notas(), (QStringList{"42|2", "43|2"}));
  EXPECT_EQ(Numeracao(), QStringLiteral("43|7|8"));
  EXPECT_EQ(Valor(QStringLiteral("select nr_protocolo_sefaz from nfs where nr_nf = 42")), QStringLiteral("135240000000077"));
}

// A FIFO made at the batch's name (the folder is shared with the signing
// program) held the whole program at the first look, and again at each
// later emission of the branch. It is no answer: the window answers
// throughout the wait, which ends without an answer naming what stands
// there, and the branch's next return is issued.
TEST_F(FixtureDevolucao, UmFifoNoLugarDoLoteNaoPrendeAEspera) {
  Configura(2);
  QPointer<TFormEmissaoNFDevolucao> f = AbreEmissao(NotaParcial());
  QString fifo;
  int respostas = 0;  // turns of the window's events once the FIFO is there
  QTimer vigia;
  vigia.setInterval(5);
  QObject::connect(&vigia, &QTimer::timeout, [&] {
    if (f.isNull() || !f->Finalizando()) return;
    if (!fifo.isEmpty()) {
      ++respostas;
      return;
    }
    // Taken as the signing program takes it, a FIFO left in its answer's place.
    const QDir envio(pastas_->Base() + QStringLiteral("/Envio"));
    const QStringList enviados = envio.entryList({QStringLiteral("*-nfe.xml")});
    if (enviados.isEmpty()) return;
    QFile::remove(envio.filePath(enviados.first()));
    fifo = pastas_->Lote(enviados.first().left(44));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  });
  vigia.start();
  l.a.dialogos.Answer(IDOK).Answer(pendente.arg(42), IDOK);
  EXPECT_TRUE(SemEsperarPelosFifos([&] { return QStringList{fifo}; }, [&] { Finaliza(f); }))
      << "the wait held on the FIFO";
  vigia.stop();
  EXPECT_GT(respostas, 0) << "the window answered while it waited";
  ASSERT_FALSE(fifo.isEmpty());
  EXPECT_EQ(l.a.dialogos.Texts().value(0),
            QStringLiteral("Erro na Geração da NF - Sem resposta do UniNFE\n\nErro UniNFE: o arquivo de lote %1 não pôde "
                           "ser lido: é um pipe nomeado (FIFO), e não um arquivo comum; o programa só lê arquivos comuns")
                .arg(fifo));
  EXPECT_EQ(Notas(), QStringList{QStringLiteral("42|3")});
  LiberaFormularios();

  // The next emission looks at the pending answer again, and goes on.
  Configura(10);
  Assinador(QStringLiteral("autoriza"));
  TFormEmissaoNFDevolucao* outra = AbreEmissao(NotaTotal());
  l.a.dialogos.Answer(QStringLiteral("NF Gerada OK!"), IDOK);
  EXPECT_TRUE(SemEsperarPeloFifo(fifo, [&] { Finaliza(outra); })) << "the next emission held on the FIFO";
  EsperaAssinador();
  LiberaFormularios();
  EXPECT_EQ(Notas(), (QStringList{"42|3", "43|2"}));
}

// Rows left waiting for the signing program, looked at again: an
// authorisation found is recorded, a rejection deletes its row, no answer
// leaves the row as it was.
TEST_F(FixtureDevolucao, RespostasAtrasadasDoAssinador) {
  const QDate data(2024, 3, 5);
  auto chave = [](int nr) { return QStringLiteral("352403%1550010000000%2100000007").arg(CnpjLoja).arg(nr) + QLatin1Char('0'); };
  for (int nr : {50, 51, 52})
    l.Sql(QStringLiteral("insert into nfs (cnpj_emit, serie, nr_nf, datemi, status_sefaz, nr_chave, id_seq_nf) "
                         "values ('%1', 1, %2, '2024-03-05', '3', '%3', '00000007')")
              .arg(CnpjLoja)
              .arg(nr)
              .arg(chave(nr)));
  auto grava = [](const QString& caminho, const QByteArray& texto) {
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto);
  };
  grava(pastas_->Lote(chave(50)), "<r><NumeroLoteGerado>77</NumeroLoteGerado></r>");
  grava(pastas_->Recibo(77), Recibo(chave(50), "100", "Autorizado o uso da NF-e", "135000000000050"));
  const QByteArray assinada = NFeAssinada(chave(50), "assinada ç");
  const QByteArray autorizada = NFeAutorizada(chave(50), "assinada ç", "135000000000050");
  grava(pastas_->Assinada(chave(50), data), assinada);
  grava(pastas_->Autorizada(chave(50), data), autorizada);
  grava(pastas_->Erro(chave(51)), "Rejeicao");

  const QStringList achados = RecolheRespostasAssinador(IBTransaction(), CnpjLoja);
  EXPECT_EQ(achados, (QStringList{"NF 50: autorizada", "NF 51: rejeitada pelo UniNFE, registro excluído"}));
  EXPECT_EQ(Notas(), (QStringList{"50|2", "52|3"}));
  EXPECT_EQ(Linhas(QStringLiteral("select nr_lote_retorno_uninfe, nr_protocolo_sefaz, xml_assinado, xml_final_sefaz "
                                  "from nfs where nr_nf = 50")).value(0),
            (QStringList{"77", "135000000000050", QString::fromUtf8(assinada), QString::fromUtf8(autorizada)}));
}

// While it waits, the button cannot be pressed again and closing the form does nothing.
TEST_F(FixtureDevolucao, DuranteAEsperaOutroCliqueEOFechamentoNaoValem) {
  Assinador(QStringLiteral("autoriza"), 600);
  QPointer<TFormEmissaoNFDevolucao> f = AbreEmissao(NotaParcial());
  bool tentou = false;
  // Acts as soon as the form is waiting for the signing program's answer.
  QTimer vigia;
  vigia.setInterval(5);
  QObject::connect(&vigia, &QTimer::timeout, [&] {
    if (tentou || f.isNull() || !f->Finalizando()) return;
    tentou = true;
    vigia.stop();
    EXPECT_FALSE(f->BitBtnProsseguir->Enabled()) << "no second press";
    f->Close();
    EXPECT_TRUE(f->Showing());
  });
  vigia.start();
  l.a.dialogos.Answer(QStringLiteral("NF Gerada OK!"), IDOK);
  Finaliza(f);
  EsperaAssinador();
  EXPECT_TRUE(tentou);
  LiberaFormularios();
  EXPECT_TRUE(f.isNull());
  EXPECT_EQ(Notas(), QStringList{QStringLiteral("42|2")});
  EXPECT_EQ(Numeracao(), QStringLiteral("42|7|7"));
}

TEST_F(FixtureDevolucao, SemPastaDeEnvioNadaChegaEONumeroVolta) {
  QDir(pastas_->Base() + QStringLiteral("/Envio")).removeRecursively();
  TFormEmissaoNFDevolucao* f = AbreEmissao(NotaParcial());
  l.a.dialogos.Answer(IDOK).Answer(QStringLiteral("Registro excluído!"), IDOK);
  Finaliza(f);
  const QString primeiroCnf = f->EditChaveNf->Text().mid(35, 8);
  LiberaFormularios();
  EXPECT_EQ(l.a.dialogos.Boxes().at(0).text,
            QStringLiteral("Pasta de envio do UniNFE não encontrada: ") + PastaAssinador() + QLatin1Char('/') + CnpjLoja +
                QStringLiteral("/Envio"));
  EXPECT_EQ(Notas(), QStringList());
  EXPECT_EQ(Numeracao(), QStringLiteral("41|7|7"));  // only the sequence moved

  // The next attempt takes the same number with a new cNF.
  QDir().mkpath(pastas_->Base() + QStringLiteral("/Envio"));
  Assinador(QStringLiteral("autoriza"));
  l.a.dialogos.Answer(QStringLiteral("NF Gerada OK!"), IDOK);
  Finaliza(AbreEmissao(NotaParcial()));
  EsperaAssinador();
  LiberaFormularios();
  EXPECT_EQ(Notas(), QStringList{QStringLiteral("42|2")});
  const QString cnf = Valor(QStringLiteral("select id_seq_nf from nfs"));
  EXPECT_EQ(cnf.size(), 8);
  EXPECT_NE(cnf, primeiroCnf);
  EXPECT_NE(cnf, QStringLiteral("00000042"));
}

TEST_F(FixtureDevolucao, WebServiceEmHomologacaoRegistraOEnvioEGuardaAResposta) {
  HttpFixtureServer servidor;
  servidor.Serve(QStringLiteral("/k7ws/k7ws_nfe01.php"), "OK - NF recebida");
  Configura(10, servidor.BaseUrl());
  Filial(QStringLiteral("ambiente_nfe = 'H', integracao_nfe = '1'"));
  QPointer<TFormEmissaoNFDevolucao> f = AbreEmissao(NotaParcial());
  l.a.dialogos.Answer(QStringLiteral("NF Gerada OK!"), IDOK);
  Finaliza(f);
  EXPECT_EQ(f->Memo2->Text().trimmed(), QStringLiteral("OK - NF recebida"));
  EXPECT_TRUE(f->Memo1->Text().contains(QStringLiteral("<tpAmb>2</tpAmb>")));
  LiberaFormularios();
  EXPECT_EQ(servidor.Requests(QStringLiteral("/k7ws/k7ws_nfe01.php")), 1);
  EXPECT_EQ(Notas(), QStringList{QStringLiteral("8|1")});
  EXPECT_EQ(Numeracao(), QStringLiteral("41|8|7"));  // homologation's number only
  QFile resposta(ArquivoRespostaWebService());
  ASSERT_TRUE(resposta.open(QIODevice::ReadOnly));
  EXPECT_EQ(resposta.readAll(), QByteArray("OK - NF recebida"));
}

// Only an answer that says the service took the invoice counts as sent. A
// refusal, or a service never reached, frees the number (the row goes and
// an earlier answer file stays, unless the refusal is the answer kept); an
// error status, an error page, an empty or binary body came from a request
// that may have reached the service: the row waits ('4') with its number.
TEST_F(FixtureDevolucao, WebServiceSoContaComoEnviadoOQueORespostaDiz) {
  HttpFixtureServer servidor;
  const QString caminho = QStringLiteral("/k7ws/k7ws_nfe01.php");
  const QString excluido = QStringLiteral("Registro excluído!");
  const struct {
    const char* nome;
    std::function<void()> prepara;
    QString inicioMensagem, segunda;
    QStringList notas;
    QString numeracao;
    QByteArray arquivo;
  } casos[] = {
      {"recusa", [&] { servidor.Serve(caminho, "ERRO: NF 42 invalida\r\ndetalhes"); },
       QStringLiteral("Erro na Geração da NF - Recusada pelo serviço de NF-e:\nERRO: NF 42 invalida"), excluido, {},
       QStringLiteral("41|7|7"), "ERRO: NF 42 invalida\r\ndetalhes"},
      {"fora do ar", [&] { Configura(10, QStringLiteral("http://127.0.0.1:1")); },
       QStringLiteral("Erro na Geração da NF - "), excluido, {}, QStringLiteral("41|7|7"), "anterior"},
      {"erro 500", [&] { servidor.Fail(caminho, 500); }, QStringLiteral("Erro na Geração da NF - HTTP/1.1 500"),
       pendenteWs.arg(42), {QStringLiteral("42|4")}, QStringLiteral("42|7|7"), "anterior"},
      {"página de erro", [&] { servidor.Serve(caminho, "<html><body><h1>502 Bad Gateway</h1></body></html>"); },
       QStringLiteral("Erro na Geração da NF - Resposta do serviço de NF-e não confirma o recebimento."),
       pendenteWs.arg(42), {QStringLiteral("42|4")}, QStringLiteral("42|7|7"),
       "<html><body><h1>502 Bad Gateway</h1></body></html>"},
      {"corpo vazio", [&] { servidor.Serve(caminho, ""); },
       QStringLiteral("Erro na Geração da NF - Resposta do serviço de NF-e não confirma o recebimento."),
       pendenteWs.arg(42), {QStringLiteral("42|4")}, QStringLiteral("42|7|7"), ""},
      {"binário", [&] { servidor.Serve(caminho, QByteArray("OK\0\x01\xff", 5)); },
       QStringLiteral("Erro na Geração da NF - Resposta do serviço de NF-e não confirma o recebimento."),
       pendenteWs.arg(42), {QStringLiteral("42|4")}, QStringLiteral("42|7|7"), QByteArray("OK\0\x01\xff", 5)},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    l.Sql(QStringLiteral("delete from nfs"));
    SetUp();
    Configura(10, servidor.BaseUrl());
    Filial(QStringLiteral("integracao_nfe = '1'"));
    os::MakeFolderFor(ArquivoRespostaWebService());
    GravaBytesEmArquivo("anterior", ArquivoRespostaWebService());
    c.prepara();
    l.a.dialogos.Clear();
    l.a.dialogos.Answer(IDOK).Answer(c.segunda, IDOK);
    Finaliza(AbreEmissao(NotaParcial()));
    LiberaFormularios();
    ASSERT_EQ(l.a.dialogos.Boxes().size(), 2u);
    EXPECT_TRUE(l.a.dialogos.Boxes()[0].text.startsWith(c.inicioMensagem)) << l.a.dialogos.Boxes()[0].text.toStdString();
    EXPECT_EQ(l.a.dialogos.Boxes()[0].flags & 0xFF, 16);
    EXPECT_EQ(l.a.dialogos.Boxes()[1].text, c.segunda);
    EXPECT_EQ(Notas(), c.notas);
    EXPECT_EQ(Numeracao(), c.numeracao);
    QFile resposta(ArquivoRespostaWebService());
    ASSERT_TRUE(resposta.open(QIODevice::ReadOnly));
    EXPECT_EQ(resposta.readAll(), c.arquivo);
  }
}

// The service takes the request but answers after the program gave up: the
// number stays with its waiting row, and the next invoice takes the next one.
TEST_F(FixtureDevolucao, RespostaDoWebServiceForaDoPrazoNuncaFazReusarONumero) {
  HttpFixtureServer servidor;
  const QString caminho = QStringLiteral("/k7ws/k7ws_nfe01.php");
  servidor.Serve(caminho, "OK - NF recebida");
  servidor.SetDelayMs(120000);  // holds the answer until the test lets it go
  Configura(10, servidor.BaseUrl());
  TConfiguracaoNFe c = ConfiguracaoNFe();
  c.TempoLimiteWebServiceSegundos = 1;
  DefineConfiguracaoNFe(c);
  Filial(QStringLiteral("integracao_nfe = '1'"));
  l.a.dialogos.Answer(IDOK).Answer(pendenteWs.arg(42), IDOK);
  Finaliza(AbreEmissao(NotaParcial()));
  LiberaFormularios();
  EXPECT_EQ(servidor.Requests(caminho), 1);
  EXPECT_EQ(Notas(), QStringList{QStringLiteral("42|4")});
  EXPECT_EQ(Numeracao(), QStringLiteral("42|7|7"));
  servidor.SetDelayMs(0);  // the late answer goes, to nobody

  l.a.dialogos.Answer(QStringLiteral("NF Gerada OK!"), IDOK);
  Finaliza(AbreEmissao(NotaParcial()));
  LiberaFormularios();
  EXPECT_EQ(servidor.Requests(caminho), 2);
  EXPECT_EQ(Notas(), (QStringList{"42|4", "43|1"}));
  EXPECT_EQ(Numeracao(), QStringLiteral("43|7|8"));
}

// Two stations, each on its own connection, finish a return at the same
// moment: the second waits for the first's lock and takes the next number.
TEST_F(FixtureDevolucao, DuasEstacoesAoMesmoTempoRecebemNumerosDiferentes) {
  const std::optional<TFilialNFe> filial = LeFilialNFe(DataModule1->IBDatabase1, QStringLiteral("12.345.678/0001-95"));
  ASSERT_TRUE(filial);
  std::latch largada(2);
  struct Resultado {
    TNFeNumerada nf;
    QString erro;
  } r[2];
  auto estacao = [&](Resultado& saida) {
    try {
      auto conn = l.a.Banco().Connect();
      TIBTransaction tr;
      tr.SetDefaultDatabase(conn.get());
      tr.Params()->Add(QStringLiteral("read_committed"));
      tr.Params()->Add(QStringLiteral("rec_version"));
      largada.arrive_and_wait();
      saida.nf = NumeraEGravaNFe(&tr, *filial, NotaParcial(), QStringLiteral("35"));
    } catch (const Exception& e) {
      saida.erro = e.Message;
    } catch (...) {
      saida.erro = QStringLiteral("?");
    }
  };
  std::thread a(estacao, std::ref(r[0])), b(estacao, std::ref(r[1]));
  a.join();
  b.join();
  ASSERT_EQ(r[0].erro, QString());
  ASSERT_EQ(r[1].erro, QString());
  EXPECT_EQ(std::set<int>({r[0].nf.Id.Numero, r[1].nf.Id.Numero}), std::set<int>({42, 43}));
  EXPECT_NE(r[0].nf.Id.CodigoNumerico, r[1].nf.Id.CodigoNumerico);
  EXPECT_EQ(Notas(), (QStringList{"42|0", "43|0"}));
  EXPECT_EQ(Numeracao(), QStringLiteral("41|7|8"));  // the last number moves only when sent
}

namespace {

// This process's clock set to another zone while it lives.
class FusoDoProcesso {
public:
  explicit FusoDoProcesso(const char* fuso) : antigo_(qgetenv("TZ")), tinha_(qEnvironmentVariableIsSet("TZ")) {
    qputenv("TZ", fuso);
    tzset();
  }
  ~FusoDoProcesso() {
    if (tinha_) qputenv("TZ", antigo_);
    else qunsetenv("TZ");
    tzset();
  }

private:
  QByteArray antigo_;
  bool tinha_;
};

}  // namespace

// The emission instant is the clock's, written in the issuer's state, on a
// station (and a server) whose zone is neither: never in the future, and the
// key, the row and the document agree on its date.
TEST_F(FixtureDevolucao, EmissaoNaHoraDoEstadoComOutroFusoNaMaquina) {
  const FusoDoProcesso toquio("Asia/Tokyo");
  const std::optional<TFilialNFe> filial = LeFilialNFe(DataModule1->IBDatabase1, QStringLiteral("12.345.678/0001-95"));
  ASSERT_TRUE(filial);
  const struct {
    const char *uf, *codigoUf, *desvio;
  } casos[] = {{"SP", "35", "-03:00"}, {"AM", "13", "-04:00"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.uf);
    TNotaDevolucao n = NotaParcial();
    n.Emitente.Uf = QString::fromLatin1(c.uf);
    const QDateTime antes = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch(), Qt::UTC);
    const TNFeNumerada nf = NumeraEGravaNFe(IBTransaction(), *filial, n, QString::fromLatin1(c.codigoUf));
    const QDateTime depois = QDateTime::currentDateTimeUtc();
    const QString dhEmi = ElementoXml(nf.Xml, "dhEmi");
    EXPECT_EQ(dhEmi.right(6), QString::fromLatin1(c.desvio));
    const QDateTime instante = QDateTime::fromString(dhEmi, Qt::ISODate);
    ASSERT_TRUE(instante.isValid()) << dhEmi.toStdString();
    EXPECT_LE(antes, instante) << dhEmi.toStdString();
    EXPECT_LE(instante, depois) << dhEmi.toStdString();
    EXPECT_EQ(ElementoXml(nf.Xml, "dhSaiEnt"), dhEmi);
    EXPECT_EQ(nf.Id.Chave.mid(2, 4), dhEmi.mid(2, 2) + dhEmi.mid(5, 2));
    EXPECT_EQ(Valor(QStringLiteral("select datemi from nfs where nr_nf = %1").arg(nf.Id.Numero)), dhEmi.left(10));
  }
}

// A new branch issues number 1: its cNF is drawn, never 00000001, and each
// attempt that fails and frees the number draws another.
TEST_F(FixtureDevolucao, CodigoNumericoNovoACadaTentativaENuncaONumero) {
  Filial(QStringLiteral("nr_ult_nf = null, sequencial_nf = null"));
  const std::optional<TFilialNFe> filial = LeFilialNFe(DataModule1->IBDatabase1, QStringLiteral("12.345.678/0001-95"));
  ASSERT_TRUE(filial);
  QSet<QString> codigos;
  for (int tentativa = 0; tentativa < 3; ++tentativa) {
    const TNFeNumerada nf = NumeraEGravaNFe(IBTransaction(), *filial, NotaParcial(), QStringLiteral("35"));
    EXPECT_EQ(nf.Id.Numero, 1);
    EXPECT_NE(nf.Id.CodigoNumerico, QStringLiteral("00000001"));
    EXPECT_EQ(nf.Id.Chave.mid(35, 8), nf.Id.CodigoNumerico);
    EXPECT_EQ(ElementoXml(nf.Xml, "cNF"), nf.Id.CodigoNumerico);
    codigos.insert(nf.Id.CodigoNumerico);
    ExcluiNFs(IBTransaction(), {CnpjLoja, 1, 1});  // the sending failed: the number is free again
  }
  EXPECT_EQ(codigos.size(), 3);
}

// A number of address longer than ten characters reaches the document whole.
TEST_F(FixtureDevolucao, NumeroDoEnderecoInteiroNoDocumento) {
  TNotaDevolucao n = NotaParcial();
  n.Emitente.Numero = QStringLiteral("2040 LOJA 3 BLOCO B");
  n.Destinatario.Numero = QStringLiteral("KM 12,5 DA RODOVIA DOS BANDEIRANTES GALPAO 7 DOCA 140 FUNDOS");
  ASSERT_EQ(n.Destinatario.Numero.size(), 60);
  TFormEmissaoNFDevolucao* f = AbreEmissao(n);
  const TNotaDevolucao daTela = f->NotaDaTela();
  EXPECT_EQ(daTela.Emitente.Numero, n.Emitente.Numero);
  EXPECT_EQ(daTela.Destinatario.Numero, n.Destinatario.Numero);
  TIdentificacaoNFe id;
  id.Serie = 1;
  id.Numero = 42;
  id.CodigoNumerico = QStringLiteral("58213907");
  id.CodigoUf = QStringLiteral("35");
  id.Chave = ChaveAcessoNFe(id.CodigoUf, QDate(2024, 3, 5), CnpjLoja, 1, 42, id.CodigoNumerico);
  id.DataHoraEmissao = QStringLiteral("2024-03-05T10:20:30-03:00");
  const QString xml = XmlNFeDevolucao(daTela, id);
  EXPECT_TRUE(xml.contains(QStringLiteral("<nro>2040 LOJA 3 BLOCO B</nro>")));
  EXPECT_TRUE(xml.contains(QStringLiteral("<nro>") + n.Destinatario.Numero + QStringLiteral("</nro>")));
  f->Close();
}

// The answers of the signing program that are not an authorisation of this
// invoice: a receipt that denies or rejects it is recorded with its reason
// ('5', the number used); another invoice's receipt or authorised file, and
// an empty, binary or half-written file, are no answer yet (the row keeps
// waiting at '3'); a half-written file read again once whole is the answer.
TEST_F(FixtureDevolucao, RespostasHostisDoAssinadorNaoAutorizam) {
  const std::optional<TFilialNFe> filial = LeFilialNFe(DataModule1->IBDatabase1, QStringLiteral("12.345.678/0001-95"));
  ASSERT_TRUE(filial);
  const QString outra = QStringLiteral("35240398765432000110550010000099991000012345");
  enum Arquivo { Recibo_, Assinada_, Autorizada_ };
  const struct {
    const char* nome;
    Arquivo arquivo;
    // the file as the case writes it, from the whole one and this invoice's key
    std::function<QByteArray(const QByteArray& inteiro, const QString& chave)> escreve;
    QString status;
    QString achado;  // "%1" the number
  } casos[] = {
      {"autorizada", Recibo_, [](const QByteArray& b, const QString&) { return b; }, QStringLiteral("2"),
       QStringLiteral("NF %1: autorizada")},
      {"denegada", Recibo_,
       [](const QByteArray&, const QString& k) { return Recibo(k, "302", "Uso Denegado: Irregularidade fiscal do destinatário", "135240000000099"); },
       QStringLiteral("5"),
       QStringLiteral("NF %1: não autorizada - 302 - Uso Denegado: Irregularidade fiscal do destinatário")},
      {"rejeitada", Recibo_,
       [](const QByteArray&, const QString& k) { return Recibo(k, "539", "Duplicidade de NF-e com diferença na Chave de Acesso", ""); },
       QStringLiteral("5"), QStringLiteral("NF %1: não autorizada - 539 - Duplicidade de NF-e com diferença na Chave de Acesso")},
      {"recibo de outra NF", Recibo_,
       [&](const QByteArray&, const QString&) { return Recibo(outra, "100", "Autorizado o uso da NF-e", "135240000000088"); },
       QStringLiteral("3"), {}},
      {"recibo sem status", Recibo_,
       [](const QByteArray& b, const QString&) { return QByteArray(b).replace("<cStat>100</cStat>", ""); },
       QStringLiteral("3"), {}},
      {"recibo vazio", Recibo_, [](const QByteArray&, const QString&) { return QByteArray(); }, QStringLiteral("3"), {}},
      {"recibo binário", Recibo_, [](const QByteArray&, const QString&) { return QByteArray("\x1f\x8b\x08\0\xff\xfe\x01", 7); },
       QStringLiteral("3"), {}},
      {"recibo pela metade", Recibo_, [](const QByteArray& b, const QString&) { return b.left(b.size() * 2 / 3); },
       QStringLiteral("3"), {}},
      {"recibo com entidade", Recibo_,
       [](const QByteArray& b, const QString&) {
         return QByteArray("<!DOCTYPE r [<!ENTITY s \"100\">]>") + QByteArray(b).replace("<cStat>100</cStat>", "<cStat>&s;</cStat>").mid(b.indexOf('\n') + 1);
       },
       QStringLiteral("3"), {}},
      {"assinada de outra NF", Assinada_, [&](const QByteArray& b, const QString& k) { return QByteArray(b).replace(k.toLatin1(), outra.toLatin1()); },
       QStringLiteral("3"), {}},
      {"autorizada de outra NF", Autorizada_,
       [&](const QByteArray& b, const QString& k) { return QByteArray(b).replace(k.toLatin1(), outra.toLatin1()); },
       QStringLiteral("3"), {}},
      {"autorizada vazia", Autorizada_, [](const QByteArray&, const QString&) { return QByteArray(); }, QStringLiteral("3"), {}},
      {"autorizada binária", Autorizada_, [](const QByteArray&, const QString&) { return QByteArray(4096, '\xa5'); },
       QStringLiteral("3"), {}},
      {"autorizada pela metade", Autorizada_, [](const QByteArray& b, const QString&) { return b.left(b.size() / 2); },
       QStringLiteral("3"), {}},
  };
  auto grava = [](const QString& caminho, const QByteArray& texto) {
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(texto);
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // The invoice numbered and handed to the signing program as the form does.
    l.Sql(QStringLiteral("delete from nfs"));
    for (const char* pasta : {"/Retorno", "/Enviado"}) QDir(pastas_->Base() + QLatin1String(pasta)).removeRecursively();
    const TNFeNumerada nf = NumeraEGravaNFe(IBTransaction(), *filial, NotaParcial(), QStringLiteral("35"));
    const QString k = nf.Id.Chave;
    RegistraEnvioAssinador(IBTransaction(), filial->Codigo, false, {CnpjLoja, nf.Id.Serie, nf.Id.Numero}, k,
                           nf.Id.CodigoNumerico);
    // Its answers, whole, except the one the case spoils.
    QByteArray inteiros[3] = {Recibo(k, "100", "Autorizado o uso da NF-e", "135240000000077"),
                              NFeAssinada(k, "assinada"), NFeAutorizada(k, "assinada", "135240000000077")};
    const QString caminhos[3] = {pastas_->Recibo(77), pastas_->Assinada(k, nf.Data), pastas_->Autorizada(k, nf.Data)};
    grava(pastas_->Lote(k), "<DadosLoteNfe><NumeroLoteGerado>77</NumeroLoteGerado></DadosLoteNfe>");
    for (int i = 0; i < 3; ++i) grava(caminhos[i], i == c.arquivo ? c.escreve(inteiros[i], k) : inteiros[i]);

    const QStringList achados = RecolheRespostasAssinador(IBTransaction(), CnpjLoja);
    EXPECT_EQ(achados, c.achado.isEmpty() ? QStringList() : QStringList{c.achado.arg(nf.Id.Numero)});
    const QStringList linha = Linhas(QStringLiteral("select status_sefaz, coalesce(nr_protocolo_sefaz, ''), "
                                                    "coalesce(xml_final_sefaz, '') from nfs"))
                                  .value(0);
    ASSERT_EQ(linha.size(), 3);
    EXPECT_EQ(linha[0], c.status);
    if (c.status == QLatin1String("5")) {
      // The receipt that refused it is kept as it came, with its protocol.
      EXPECT_EQ(linha[2], QString::fromUtf8(c.escreve(inteiros[0], k)));
      EXPECT_EQ(linha[1], ElementoXml(linha[2], "nProt"));
    }
    if (c.status == QLatin1String("3")) {
      EXPECT_EQ(linha[2], QString());
      // Once the file is whole and right, the next look authorises.
      grava(caminhos[c.arquivo], inteiros[c.arquivo]);
      EXPECT_EQ(RecolheRespostasAssinador(IBTransaction(), CnpjLoja),
                QStringList{QStringLiteral("NF %1: autorizada").arg(nf.Id.Numero)});
      EXPECT_EQ(Notas(), QStringList{QStringLiteral("%1|2").arg(nf.Id.Numero)});
    }
  }
}

// The signing program's receipt denies the invoice while the form waits:
// the denial and its reason are recorded, the number is used, and the next
// invoice takes the next number.
TEST_F(FixtureDevolucao, DenegacaoDoAssinadorFicaRegistradaComOMotivo) {
  Assinador(QStringLiteral("denega"));
  l.a.dialogos.Answer(QStringLiteral("Erro na Geração da NF - NF não autorizada:\n302 - Uso Denegado: Irregularidade "
                                     "fiscal do destinatário"),
                      IDOK);
  Finaliza(AbreEmissao(NotaParcial()));
  EsperaAssinador();
  LiberaFormularios();
  ASSERT_EQ(l.a.dialogos.Boxes().size(), 1u);
  EXPECT_EQ(l.a.dialogos.Boxes()[0].flags & 0xFF, 16);
  EXPECT_EQ(Notas(), QStringList{QStringLiteral("42|5")});
  EXPECT_EQ(Numeracao(), QStringLiteral("42|7|7"));
  QFile recibo(pastas_->Recibo(124));
  ASSERT_TRUE(recibo.open(QIODevice::ReadOnly));
  EXPECT_EQ(Linhas(QStringLiteral("select nr_protocolo_sefaz, nr_lote_retorno_uninfe, xml_final_sefaz from nfs")).value(0),
            (QStringList{"135240000000099", "124", QString::fromUtf8(recibo.readAll())}));

  Assinador(QStringLiteral("autoriza"));
  l.a.dialogos.Answer(QStringLiteral("NF Gerada OK!"), IDOK);
  Finaliza(AbreEmissao(NotaParcial()));
  EsperaAssinador();
  LiberaFormularios();
  EXPECT_EQ(Notas(), (QStringList{"42|5", "43|2"}));
}

// Another station is numbering the same branch (it holds the branch's row)
// when this one records its sending: the recording waits, meets the
// other's commit, and runs again; the invoice is recorded and the branch's
// last number advances.
TEST_F(FixtureDevolucao, RegistroDoEnvioSobOTravamentoDeOutraEstacao) {
  const std::optional<TFilialNFe> filial = LeFilialNFe(DataModule1->IBDatabase1, QStringLiteral("12.345.678/0001-95"));
  ASSERT_TRUE(filial);
  using Registro = std::function<void(TIBTransaction*, const TNFeNumerada&)>;
  const struct {
    const char* nome;
    Registro registra;
    QString status;
  } casos[] = {
      {"serviço de NF-e",
       [&](TIBTransaction* tr, const TNFeNumerada& nf) {
         RegistraEnvioWebService(tr, filial->Codigo, false, {CnpjLoja, nf.Id.Serie, nf.Id.Numero});
       },
       QStringLiteral("1")},
      {"assinador",
       [&](TIBTransaction* tr, const TNFeNumerada& nf) {
         RegistraEnvioAssinador(tr, filial->Codigo, false, {CnpjLoja, nf.Id.Serie, nf.Id.Numero}, nf.Id.Chave,
                                nf.Id.CodigoNumerico);
       },
       QStringLiteral("3")},
  };
  const QString esperando = QStringLiteral(
      "select count(*) from mon$statements where mon$state = 1 and mon$attachment_id <> current_connection "
      "and mon$sql_text containing 'update filiais set nr_ult_nf'");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const TNFeNumerada nf = NumeraEGravaNFe(IBTransaction(), *filial, NotaParcial(), QStringLiteral("35"));
    auto outraEstacao = l.a.Banco().Connect();
    ExecutaNaConexao(outraEstacao.get(),
                     QStringLiteral("update filiais set sequencial_nf = coalesce(sequencial_nf, 0) + 1 where codigo = 1"));
    QString erro;
    std::thread estacao([&] {
      try {
        auto conn = l.a.Banco().Connect();
        TIBTransaction tr;
        tr.SetDefaultDatabase(conn.get());
        tr.Params()->Add(QStringLiteral("read_committed"));
        tr.Params()->Add(QStringLiteral("rec_version"));
        c.registra(&tr, nf);
      } catch (const Exception& e) {
        erro = e.Message;
      } catch (...) {
        erro = QStringLiteral("?");
      }
    });
    // The recording is held by the other station's lock; then that station commits.
    for (int i = 0; i < 400 && Valor(esperando) != QLatin1String("1"); ++i) QThread::msleep(50);
    EXPECT_EQ(Valor(esperando), QLatin1String("1"));
    outraEstacao->DefaultTransaction->Commit();
    estacao.join();
    EXPECT_EQ(erro, QString());
    EXPECT_EQ(Valor(QStringLiteral("select status_sefaz from nfs where nr_nf = %1").arg(nf.Id.Numero)), c.status);
    EXPECT_EQ(Valor(QStringLiteral("select nr_ult_nf from filiais where codigo = 1")), QString::number(nf.Id.Numero));
  }
}
