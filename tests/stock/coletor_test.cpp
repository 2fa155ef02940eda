// The data-collector import without its window: each kind of line, the
// whole file in one transaction, the user and the file's mark on every row,
// and the same file refused the second time.
#include "estoque_fixture.h"
#include "stock/ImportacaoColetor.h"

namespace {

// Each case pairs a raw collector line with the status it must get and, for valid lines, the
// barcode and quantity read from it.
TEST(LinhaColetor, EachKindOfLine) {
  struct Caso {
    QString linha;
    TLinhaColetor::TSituacao situacao;
    qint64 codbar;
    int qtde;
  };
  // Surrounding spaces and leading zeros are dropped, so "0001001" reads as 1001. A decimal, zero,
  // negative or missing quantity is QuantidadeInvalida, and so is a header line.
  const Caso casos[] = {
      {"1234567890123;2", TLinhaColetor::Valida, 1234567890123, 2},
      {" 1001 , 5 ", TLinhaColetor::Valida, 1001, 5},
      {"0001001;1", TLinhaColetor::Valida, 1001, 1},
      {"1001,2;5", TLinhaColetor::Valida, 0, 5},  // the semicolon wins: barcode "1001,2" finds nothing
      {"1001;2,5", TLinhaColetor::QuantidadeInvalida, 0, 0},
      {"1001;0", TLinhaColetor::QuantidadeInvalida, 0, 0},
      {"1001;-1", TLinhaColetor::QuantidadeInvalida, 0, 0},
      {"1001;", TLinhaColetor::QuantidadeInvalida, 0, 0},
      {"codigo;quantidade", TLinhaColetor::QuantidadeInvalida, 0, 0},
      {"1001 5", TLinhaColetor::SemSeparador, 0, 0},
      {"   ", TLinhaColetor::SemConteudo, 0, 0},
  };
  for (const Caso& c : casos) {
    const TLinhaColetor l = AnalisaLinhaColetor(c.linha);
    EXPECT_EQ(l.Situacao, c.situacao) << c.linha.toStdString();
    // Barcode and quantity are compared only for valid lines, because other statuses leave them
    // unchecked.
    if (l.Situacao == TLinhaColetor::Valida) {
      EXPECT_EQ(l.CodBar, c.codbar) << c.linha.toStdString();
      EXPECT_EQ(l.Qtde, c.qtde) << c.linha.toStdString();
    }
  }
  // The message gives the line's 1-based number and repeats the raw line after the colon.
  EXPECT_EQ(ErroLinhaColetor(TLinhaColetor::SemSeparador, 4, "1001 5"),
            QString::fromUtf8("Separador ';' ou ',' não encontrado na Linha 4: 1001 5"));
  // The mark is 40 characters long and differs between two files that differ only in one quantity.
  EXPECT_EQ(MarcaArquivoColetor("1001;1\r\n").size(), 40);
  EXPECT_NE(MarcaArquivoColetor("1001;1\r\n"), MarcaArquivoColetor("1001;2\r\n"));
}

class Coletor : public EstoqueTeste {
protected:
  // Every import posts to branch 2 on 05/03/24 as BIA. Only the lines and the mark vary, and the
  // mark becomes each row's DESCRI.
  TImportacaoColetor Importa(const QStringList& linhas, const QString& marca = "COLETOR A1") {
    return ImportaColetor(a.sql.get(), linhas, marca, 2, "05/03/24", "BIA");
  }
  Estacao a{db};
};

TEST_F(Coletor, GoodLinesArePostedAndBadOnesListed) {
  // Three lines are valid. An empty line, unknown barcode 555, a decimal quantity and a missing
  // separator are listed as errors without stopping the valid lines.
  const QStringList arquivo{"1001;2", "1002 , 1", "", "555;1", "1001;2,5", "0001003;4", "1002"};
  const auto r = Importa(arquivo);
  EXPECT_EQ(r.Linhas, 7);
  EXPECT_EQ(r.Importadas, 3);
  EXPECT_EQ(r.Erros, (QStringList{QString::fromUtf8("Sem conteúdo na Linha 3: "),
                                  QString::fromUtf8("Código de Barras não encontrado na Linha 4: 555;1"),
                                  QString::fromUtf8("Quantidade Inválida na Linha 5: 1001;2,5"),
                                  QString::fromUtf8("Separador ';' ou ',' não encontrado na Linha 7: 1002")}));
  // Valid lines become type 19 rows in file order, and "0001003" resolves to itemVerde.
  EXPECT_EQ(Linhas("select CODITE, FILIAL, QTDE, TIPMOV, DATA, DIGITA, DESCRI from MOVEST where FILIAL = 2 order by NRSEQ"),
            (QList<QStringList>{{QString::number(itemP), "2", "2", "19", "2024-03-05", "BIA", "COLETOR A1"},
                                {QString::number(itemM), "2", "1", "19", "2024-03-05", "BIA", "COLETOR A1"},
                                {QString::number(itemVerde), "2", "4", "19", "2024-03-05", "BIA", "COLETOR A1"}}));
  EXPECT_FALSE(r.JaImportado);
}

TEST_F(Coletor, TheSameFileTwiceIsRefusedAndAnotherFileIsNot) {
  // Repeating the default mark is refused, reporting when and by whom it was first imported, and
  // itemP's stock stays 1.
  Importa({"1002;1", "1001;1"});
  const auto segunda = Importa({"1002;1", "1001;1"});
  EXPECT_TRUE(segunda.JaImportado);
  EXPECT_EQ(segunda.ImportadoEm, "05/03/24");
  EXPECT_EQ(segunda.ImportadoPor, "BIA");
  EXPECT_EQ(segunda.Importadas, 0);
  EXPECT_EQ(Estoque(itemP, 2), "1");
  // A new mark is accepted even with a line already imported.
  EXPECT_EQ(Importa({"1001;1"}, "COLETOR B2").Importadas, 1);
  EXPECT_EQ(Estoque(itemP, 2), "2");
}

TEST_F(Coletor, ADatabaseFailureImportsNothing) {
  // The trigger fails on the third line, after two rows were inserted.
  Ddl("create exception FALHA_TESTE 'falha provocada'");
  Ddl(QStringLiteral("create trigger MOVEST_FALHA for MOVEST active before insert position 99 as "
                     "begin if (new.CODITE = %1) then exception FALHA_TESTE; end")
          .arg(itemVerde));
  const int antes = Movimentos();
  // No row survives and the transaction is closed, so the earlier inserts were rolled back.
  EXPECT_THROW(Importa({"1001;1", "1002;1", "1003;1", "1001;1"}), EIBError);
  EXPECT_EQ(Movimentos(), antes);
  EXPECT_FALSE(a.tr->InTransaction());
}

}  // namespace
