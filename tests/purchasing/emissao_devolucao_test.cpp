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
#include "net/IdHTTP.h"
#include "purchasing/NumeracaoNFe.h"
#include "shell/UnitBib.h"

#include <QImage>
#include <QTimer>
#include <latch>
#include <set>
#include <thread>

using namespace devolucao;

namespace {

const QString pendente = QStringLiteral(
    "A NF %1 foi entregue e ficou aguardando resposta; o registro foi mantido e a resposta será lida na próxima "
    "emissão desta filial.");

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

  // Key: SP, the server's year and month, the shop, model 55, series 1,
  // number 42, emission 1, cNF from the advanced sequence, its digit.
  const QString hoje = Valor(QStringLiteral("select current_date from rdb$database"));
  EXPECT_EQ(chave.left(6), QStringLiteral("35") + hoje.mid(2, 2) + hoje.mid(5, 2));
  EXPECT_EQ(chave.mid(6, 37), CnpjLoja + QStringLiteral("55001000000042100000007"));
  EXPECT_EQ(chave.right(1), FormBib->DigitoChaveNFe(chave.left(43)));

  EXPECT_EQ(Notas(), QStringList{QStringLiteral("42|2")});
  EXPECT_EQ(Numeracao(), QStringLiteral("42|7|7"));
  const QStringList nfs = Linhas(QStringLiteral("select nr_lote_retorno_uninfe, nr_protocolo_sefaz, nr_chave, id_seq_nf, "
                                                "cnpj_dest, datemi from nfs"))
                              .value(0);
  EXPECT_EQ(nfs, (QStringList{"123", "135240000000077", chave, "00000007", "98765432000110", hoje}));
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
  grava(pastas_->Recibo(77), "<r><protNFe><infProt><nProt>135000000000050</nProt></infProt></protNFe></r>");
  grava(pastas_->Assinada(chave(50), data), "<NFe>assinada ç</NFe>");
  grava(pastas_->Autorizada(chave(50), data), "<nfeProc>autorizada</nfeProc>");
  grava(pastas_->Erro(chave(51)), "Rejeicao");

  const QStringList achados = RecolheRespostasAssinador(IBTransaction(), CnpjLoja);
  EXPECT_EQ(achados, (QStringList{"NF 50: autorizada", "NF 51: rejeitada pelo UniNFE, registro excluído"}));
  EXPECT_EQ(Notas(), (QStringList{"50|2", "52|3"}));
  EXPECT_EQ(Linhas(QStringLiteral("select nr_lote_retorno_uninfe, nr_protocolo_sefaz, xml_assinado, xml_final_sefaz "
                                  "from nfs where nr_nf = 50")).value(0),
            (QStringList{"77", "135000000000050", "<NFe>assinada ç</NFe>", "<nfeProc>autorizada</nfeProc>"}));
}

// While it waits, a second press and the closing of the form do nothing.
TEST_F(FixtureDevolucao, DuranteAEsperaOutroCliqueEOFechamentoNaoValem) {
  Assinador(QStringLiteral("autoriza"), 600);
  QPointer<TFormEmissaoNFDevolucao> f = AbreEmissao(NotaParcial());
  bool tentou = false;
  QTimer::singleShot(200, [&] {
    tentou = true;
    EXPECT_TRUE(f->Finalizando());
    Clica(f->BitBtnProsseguir);
    f->Close();
    EXPECT_TRUE(f->Showing());
  });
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
  LiberaFormularios();
  EXPECT_TRUE(l.a.dialogos.Boxes().at(0).text.startsWith(QStringLiteral("Pasta de envio do UniNFE não encontrada")));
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
  EXPECT_EQ(Valor(QStringLiteral("select id_seq_nf from nfs")), QStringLiteral("00000008"));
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

// An error status, a refusal or no service: the row goes, the number stays
// free, and an earlier answer file is left as it was (unless refused, when
// the refusal is the answer kept).
TEST_F(FixtureDevolucao, WebServiceQueFalhaOuRecusaNaoContaComoEnviado) {
  HttpFixtureServer servidor;
  const QString caminho = QStringLiteral("/k7ws/k7ws_nfe01.php");
  const struct {
    std::function<void()> prepara;
    QString inicioMensagem;
    QByteArray arquivo;
  } casos[] = {
      {[&] { servidor.Fail(caminho, 500); }, QStringLiteral("Erro na Geração da NF - HTTP/1.1 500"), "anterior"},
      {[&] { servidor.Serve(caminho, "ERRO: NF 42 ja transmitida\r\ndetalhes"); },
       QStringLiteral("Erro na Geração da NF - Recusada pelo serviço de NF-e:\nERRO: NF 42 ja transmitida"),
       "ERRO: NF 42 ja transmitida\r\ndetalhes"},
      {[&] { Configura(10, QStringLiteral("http://127.0.0.1:1")); }, QStringLiteral("Erro na Geração da NF - "),
       "anterior"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.inicioMensagem.toStdString());
    Configura(10, servidor.BaseUrl());
    Filial(QStringLiteral("integracao_nfe = '1'"));
    os::EnsureParentDir(ArquivoRespostaWebService());
    GravaBytesEmArquivo("anterior", ArquivoRespostaWebService());
    c.prepara();
    l.a.dialogos.Clear();
    l.a.dialogos.Answer(IDOK).Answer(QStringLiteral("Registro excluído!"), IDOK);
    Finaliza(AbreEmissao(NotaParcial()));
    LiberaFormularios();
    ASSERT_FALSE(l.a.dialogos.Boxes().empty());
    EXPECT_TRUE(l.a.dialogos.Boxes()[0].text.startsWith(c.inicioMensagem)) << l.a.dialogos.Boxes()[0].text.toStdString();
    EXPECT_EQ(l.a.dialogos.Boxes()[0].flags & 0xFF, 16);
    EXPECT_EQ(Notas(), QStringList());
    EXPECT_TRUE(Numeracao().startsWith(QStringLiteral("41|7|")));
    QFile resposta(ArquivoRespostaWebService());
    ASSERT_TRUE(resposta.open(QIODevice::ReadOnly));
    EXPECT_EQ(resposta.readAll(), c.arquivo);
  }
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
