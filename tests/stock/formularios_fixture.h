#pragma once
// The stock forms' world: the program's session on a test database holding
// goods 501 "BLUSA LISA" (brand 1, reference B100, cost 10, sale 25) with
// items 601 AZUL P (barcode 1001, 5 pieces at branch 1), 602 AZUL M (1002)
// and 603 VERDE P (1003, GTIN 7891234567895), goods 541 "CALCA" of brand 47
// "QUARENTA E SETE" (no brand 4: typing its code passes through a code that
// is none) with item 641 PRETO G (barcode 1041), branch 2 registered, and a
// supervisor CHEFE (password XYZ9) beside the user BIA.
#include "ClassesRegistradasQueSao.h"
#include "login_fixture.h"
#include "Interacao.h"
#include "SqlTeste.h"
#include "shell/MenuFormularios.h"
#include "shell/UnitValidaSupervisor.h"
#include "stock/JanelaPostagem.h"
#include <QPointer>

class FormularioEstoque : public ::testing::Test {
protected:
  void SetUp() override {
    l.Sql(QStringLiteral(
        "insert into MERCAD (CODMER, DESCRI, MARCA, REFER, GRUPO, TABTAM, UNID, CODTRI, USAETI, PRECUS, PREVEN) "
        "values (501, 'BLUSA LISA', 1, 'B100', 1, 1, 'PC', 'T', 'N', 10, 25);"
        "insert into ITENS (CODITE, CODMER, COMPLE, TAM, CODBAR) values (601, 501, 'AZUL', 'P', 1001);"
        "insert into ITENS (CODITE, CODMER, COMPLE, TAM, CODBAR) values (602, 501, 'AZUL', 'M', 1002);"
        "insert into ITENS (CODITE, CODMER, COMPLE, TAM, CODBAR, GTIN) values (603, 501, 'VERDE', 'P', 1003, '7891234567895');"
        "insert into FILIAIS (CODIGO, NOMFAN, RAZSOC, NOMETI) values (2, 'LOJA DOIS', 'LOJA DOIS LTDA', 'LOJA 2');"
        "delete from MARCAS where CODIGO = 4 and not exists (select 1 from MERCAD where MARCA = 4);"
        "insert into MARCAS (CODIGO, DESCRI) values (47, 'QUARENTA E SETE');"
        "insert into MERCAD (CODMER, DESCRI, MARCA, REFER, GRUPO, TABTAM, UNID, CODTRI, USAETI, PRECUS, PREVEN) "
        "values (541, 'CALCA', 47, 'C200', 1, 1, 'PC', 'T', 'N', 30, 80);"
        "insert into ITENS (CODITE, CODMER, COMPLE, TAM, CODBAR) values (641, 541, 'PRETO', 'G', 1041);"
        "insert into MOVEST (CODITE, FILIAL, QTDE, TIPMOV, DATA, DIGITA) values (601, 1, 5, 11, '2-1-2024', 'ANA')"));
    l.Sql(SqlUsuario(QStringLiteral("CHEFE"), QStringLiteral("XYZ9"), QStringLiteral("supervisor = 'S'")));
    FormBib->Sigla = QStringLiteral("BIA");
    FormBib->DataSistema = QStringLiteral("05/03/24");
    FormBib->Estoqnegsai = QStringLiteral("N");
  }
  // The supervisor signs the next authorisation (or refuses it).
  void Supervisor(bool assina) {
    l.a.dialogos.OnModal(QStringLiteral("TFormValidaSupervisor"), [assina](TForm& f) {
      auto& s = static_cast<TFormValidaSupervisor&>(f);
      if (assina)
        Digita(s, QStringLiteral("CHEFE"), QStringLiteral("XYZ9"));
      else
        ClicaBotao(s.BitBtnCancelar);
    });
  }
  QList<QStringList> Linhas(const QString& sql) {
    auto conn = l.a.Banco().Connect();
    SqlTeste t(std::move(conn));
    return t.Linhas(sql);
  }
  QString Valor(const QString& sql) {
    const auto linhas = Linhas(sql);
    return linhas.isEmpty() ? QStringLiteral("<none>") : linhas.first().value(0);
  }
  QString Estoque(int codite, int loja = 1) {
    return Valor(QStringLiteral("select ESTATU from QTEST where CODITE = %1 and LOJA = %2").arg(codite).arg(loja));
  }
  // The movements this test's user posted: "FILIAL|CODITE|QTDE|TIPMOV".
  QStringList Movimentos() {
    QStringList r;
    for (const QStringList& c : Linhas("select FILIAL, CODITE, QTDE, TIPMOV from MOVEST where DIGITA = 'BIA' order by NRSEQ"))
      r << c.join(QLatin1Char('|'));
    return r;
  }
  template <class F>
  F* Abre() {
    F* f = NewForm<F>(Application);
    ShowAndActivate(f);
    return f;
  }

  AmbienteLogin l;
};
