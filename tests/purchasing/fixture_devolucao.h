#pragma once
// The return NF-e's world: the program's session on a test database where
// branch 1 is the shop LOJA MODELO (CNPJ 12.345.678/0001-95, São Paulo),
// issuing series 1 in production (last number 41) and series 900 in
// homologation (last number 7), through the signing program's folders; the
// supplier's three-line invoice 1234 of 20/02/24 (shirts, jeans, socks); the
// installation's NF-e settings; the signing program's folders under the
// test's scratch root. Tests open the emission form and fill it as the
// return-invoice form does. Every return a test stores is signed and checked
// against the NF-e schema when the test ends.
#include "assinatura_nfe.h"
#include "login_fixture.h"
#include "SqlTeste.h"
#include <QTemporaryDir>
#include "purchasing/ConfiguracaoNFe.h"
#include "purchasing/NFeDevolucao.h"
#include "purchasing/TransmissaoNFe.h"
#include "purchasing/UnitEmissaoNFDevolucao.h"
#include "jvcl/JvBaseEdits.h"
#include "jvcl/JvToolEdit.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Grids.h"
#include "vcl/StdCtrls.h"
#include "Interacao.h"
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QApplication>
#include <QMouseEvent>
#include <array>
#include <memory>

namespace devolucao {

inline const QString CnpjLoja = QStringLiteral("12345678000195");
inline const QString ChaveEntrada = QStringLiteral("35240298765432000110550010000012341000012341");

inline TPessoaNFe Loja() {
  return {CnpjLoja, QStringLiteral("111222333444"), QStringLiteral("LOJA MODELO"),
          QStringLiteral("LOJA MODELO COMÉRCIO DE ROUPAS LTDA"), QStringLiteral("RUA DAS FLORES"), QStringLiteral("100"),
          QStringLiteral("SALA 2"), QStringLiteral("CENTRO"), QStringLiteral("3550308"), QStringLiteral("SAO PAULO"),
          QStringLiteral("01001000"), QStringLiteral("SP")};
}

// The supplier, in Campinas (SP) or, with `outroEstado`, in Belo Horizonte (MG).
inline TPessoaNFe Fornecedor(bool outroEstado = false) {
  return {QStringLiteral("98765432000110"), QStringLiteral("555666777888"), QStringLiteral("CONFECCOES ALFA"),
          QStringLiteral("CONFECÇÕES ALFA INDÚSTRIA LTDA"), QStringLiteral("AVENIDA INDUSTRIAL"), QStringLiteral("2500"),
          QString(), QStringLiteral("DISTRITO INDUSTRIAL"),
          outroEstado ? QStringLiteral("3106200") : QStringLiteral("3509502"),
          outroEstado ? QStringLiteral("BELO HORIZONTE") : QStringLiteral("CAMPINAS"),
          outroEstado ? QStringLiteral("30110000") : QStringLiteral("13069000"),
          outroEstado ? QStringLiteral("MG") : QStringLiteral("SP")};
}

// The incoming invoice's lines as the return-invoice form's grid holds them
// (column 9, the quantity to give back, still empty).
inline std::array<TItemDevolucao, 3> LinhasEntrada() {
  auto l = [](const char* item, const char* ref, const char* descr, const char* un, const char* cest, const char* ncm,
              const char* preco, const char* ean, const char* qtde, const char* desc, const char* orig, const char* bc,
              const char* picms, const char* ipi) {
    auto s = [](const char* t) { return QString::fromUtf8(t); };
    return TItemDevolucao{s(item), s(ref),  s(descr), s(un),   s(cest), s(ncm),   s(preco), s(ean),
                          s(qtde), QString(), s(desc), s(orig), s(bc),   s(picms), s(ipi)};
  };
  return {l("1", "CAM001", "CAMISETA BÁSICA", "UN", "2806300", "61091000", "25,90", "7891234567895", "10,000", "10,00",
            "0", "259,00", "18,00", "0,00"),
          l("2", "CAL002", "CALÇA JEANS", "PC", "", "62034200", "89,50", "SEM GTIN", "4,000", "0,00", "0", "0,00",
            "0,00", "12,50"),
          l("3", "MEI003", "MEIA SOQUETE", "PR", "", "61159500", "7,35", "", "12,000", "1,00", "2", "88,20", "12,00",
            "0,00")};
}

// Partial return: 3 of the 10 shirts and 5 of the 12 pairs of socks.
inline TNotaDevolucao NotaParcial() {
  TNotaDevolucao n{ChaveEntrada, Loja(), Fornecedor(), {}, {}, {}};
  auto linhas = LinhasEntrada();
  linhas[0].QtdeDevolver = QStringLiteral("3,000");
  linhas[2].QtdeDevolver = QStringLiteral("5,000");
  n.Itens = {linhas[0], linhas[2]};
  return n;
}

// Full return of the three lines to the supplier in another state, with freight.
inline TNotaDevolucao NotaTotal() {
  TNotaDevolucao n{ChaveEntrada, Loja(), Fornecedor(true), {}, {}, {}};
  for (TItemDevolucao l : LinhasEntrada()) {
    l.QtdeDevolver = l.QtdeRecebida;
    n.Itens.push_back(l);
  }
  n.Transporte = {QLatin1Char('1'), QStringLiteral("11222333000181"), QStringLiteral("123456789"),
                  QStringLiteral("TRANSPORTES RAPIDO LTDA"), QStringLiteral("RUA DO PORTO, 50"),
                  QStringLiteral("SAO PAULO"), QStringLiteral("SP"), 2, QStringLiteral("CAIXA"), 1.5, 1.75};
  return n;
}

inline TResponsavelTecnico Responsavel() {
  return {QStringLiteral("55666777000188"), QStringLiteral("SUPORTE K7"), QStringLiteral("suporte@k7.example"),
          QStringLiteral("1133334444")};
}

}  // namespace devolucao

class FixtureDevolucao : public ::testing::Test {
protected:
  void SetUp() override {
    l.Sql(QStringLiteral("update filiais set cnpj = '12.345.678/0001-95', ambiente_nfe = 'P', integracao_nfe = '2', "
                         "serie_nf = 1, nr_ult_nf = 41, serie_nf_homol = 900, nr_ult_nf_homol = 7, sequencial_nf = 6 "
                         "where codigo = 1"));
    Configura();
    pastas_ = std::make_unique<TPastasAssinador>(devolucao::CnpjLoja);
    QDir().mkpath(pastas_->Base() + QStringLiteral("/Envio"));
    QDir().mkpath(pastas_->Base() + QStringLiteral("/Retorno"));
  }
  void TearDown() override {
    // Every return the test stored, signed with the throwaway key as the
    // signing program would sign it, is valid against the NF-e 4.00 schema.
    for (const QStringList& r : Linhas(QStringLiteral("select nr_nf, xml_base from nfs where xml_base is not null"))) {
      QString erro;
      const QString assinado = AssinaNFe(r.value(1), &erro);
      EXPECT_FALSE(assinado.isEmpty()) << "NF " << r.value(0).toStdString() << ": " << erro.toStdString();
      EXPECT_EQ(ErrosEsquemaNFe(assinado), QStringList()) << "NF " << r.value(0).toStdString();
    }
    tr_.reset();
    if (substituto_) {
      substituto_->kill();
      substituto_->waitForFinished(5000);
    }
    DefineConfiguracaoNFe(std::nullopt);
  }

  // The installation's settings: the web service, the technical contact, the
  // signing program's folder and a short wait for it.
  void Configura(int esperaSegundos = 10, const QString& webService = QStringLiteral("http://127.0.0.1:1")) {
    TConfiguracaoNFe c;
    c.PastaAssinador = PastaAssinador();
    c.EnderecoWebService = webService;
    c.IdentificacaoInstalacao = QStringLiteral("K7-TESTE-01");
    c.Responsavel = devolucao::Responsavel();
    c.EsperaAssinadorSegundos = esperaSegundos;
    c.TempoLimiteWebServiceSegundos = 5;
    DefineConfiguracaoNFe(c);
  }
  void Filial(const QString& atribuicoes) {
    l.Sql(QStringLiteral("update filiais set %1 where codigo = 1").arg(atribuicoes));
  }

  // The emission form, filled as the return-invoice form hands it over.
  TFormEmissaoNFDevolucao* AbreEmissao(const TNotaDevolucao& n) {
    auto* f = NewForm<TFormEmissaoNFDevolucao>(Application);
    f->EditNfRefNr->SetText(QStringLiteral("1234"));
    f->EditNfRefData->SetText(QStringLiteral("20/02/24"));
    f->EditNfRefChave->SetText(n.ChaveReferenciada);
    auto pessoa = [](const TPessoaNFe& p, std::array<TEdit*, 12> e) {
      const QString v[12] = {p.Cnpj,   p.Ie,     p.NomFan,     p.RazSoc, p.Lograd, p.Numero,
                             p.Comple, p.Bairro, p.CodMunIbge, p.Cidade, p.Cep,    p.Uf};
      for (int i = 0; i < 12; ++i) e[i]->SetText(v[i]);
    };
    pessoa(n.Emitente, {f->EditEmitCnpj, f->EditEmitIe, f->EditEmitNomFan, f->EditEmitRazSoc, f->EditEmitLograd,
                        f->EditEmitNumero, f->EditEmitComple, f->EditEmitBairro, f->EditEmitCodMunIbge,
                        f->EditEmitCidade, f->EditEmitCep, f->EditEmitUf});
    pessoa(n.Destinatario, {f->EditDestCnpj, f->EditDestIe, f->EditDestNomFan, f->EditDestRazSoc, f->EditDestLograd,
                            f->EditDestNumero, f->EditDestComple, f->EditDestBairro, f->EditDestCodMunIbge,
                            f->EditDestCidade, f->EditDestCep, f->EditDestUf});
    int r = 1;
    for (const TItemDevolucao& i : n.Itens) {
      const QString c[15] = {i.Item,         i.Referencia,   i.Descricao, i.Unidade, i.Cest,     i.Ncm,
                             i.PrecoCusto,   i.CodBarras,    i.QtdeRecebida, i.QtdeDevolver, i.Desconto, i.Origem,
                             i.BaseIcms,     i.PercIcms,     i.ValorIpi};
      for (int col = 0; col < 15; ++col) f->StringGrid1->SetCells(col, r, c[col]);
      ++r;
    }
    f->StringGrid1->SetRowCount(r);
    f->StringGrid1->SetRow(1);
    ShowAndActivate(f);
    f->PageControl1->SetActivePageIndex(3);
    f->StringGrid1->SetFocus();
    f->MostraInfoItem();
    return f;
  }
  // Presses "Finalizar Devolução" as the user does.
  void Finaliza(TFormEmissaoNFDevolucao* f) { ClicaBotao(f->BitBtnProsseguir); }

  // The stand-in signing program, watching the shop's sending folder.
  void Assinador(const QString& modo, int atrasoMs = 0) {
    substituto_ = std::make_unique<QProcess>();
    substituto_->setProcessChannelMode(QProcess::ForwardedChannels);
    substituto_->start(QStringLiteral(K7_SUBSTITUTO_ASSINADOR),
                       {pastas_->Base(), modo, QString::number(atrasoMs)});
    ASSERT_TRUE(substituto_->waitForStarted(5000));
  }
  void EsperaAssinador() {
    if (substituto_->state() != QProcess::NotRunning) {
      ASSERT_TRUE(substituto_->waitForFinished(20000));
    }
    EXPECT_EQ(substituto_->exitCode(), 0);
    substituto_.reset();
  }

  // Committed rows as another station sees them.
  QList<QStringList> Linhas(const QString& sql) {
    SqlTeste t(l.a.Banco().Connect());
    return t.Linhas(sql);
  }
  QString Valor(const QString& sql) {
    const auto r = Linhas(sql);
    return r.isEmpty() ? QStringLiteral("<none>") : r.first().value(0);
  }
  // "NR_NF|STATUS_SEFAZ" of every NFS row.
  QStringList Notas() {
    QStringList r;
    for (const QStringList& c : Linhas(QStringLiteral("select nr_nf, status_sefaz from nfs order by serie, nr_nf")))
      r << c.join(QLatin1Char('|'));
    return r;
  }
  // "NR_ULT_NF|NR_ULT_NF_HOMOL|SEQUENCIAL_NF" of branch 1.
  QString Numeracao() {
    return Linhas(QStringLiteral("select nr_ult_nf, nr_ult_nf_homol, sequencial_nf from filiais where codigo = 1"))
        .value(0)
        .join(QLatin1Char('|'));
  }
  // A write transaction on the program's connection, as the form's own.
  TIBTransaction* IBTransaction() {
    if (!tr_) {
      tr_ = std::make_unique<TIBTransaction>();
      tr_->SetDefaultDatabase(DataModule1->IBDatabase1);
      tr_->Params()->Add(QStringLiteral("read_committed"));
      tr_->Params()->Add(QStringLiteral("rec_version"));
    }
    return tr_.get();
  }
  QStringList ArquivosEnvio() { return QDir(pastas_->Base() + QStringLiteral("/Envio")).entryList(QDir::Files); }

  AmbienteLogin l;
  std::unique_ptr<TPastasAssinador> pastas_;
  QTemporaryDir pastaAssinador_;
  QString PastaAssinador() const { return pastaAssinador_.filePath(QStringLiteral("UniNFe")); }
  std::unique_ptr<QProcess> substituto_;
  std::unique_ptr<TIBTransaction> tr_;
};
