#pragma once
// Importing a data collector's file: one stock entry of type 19 per line
// "barcode;quantity" (or "barcode,quantity"), every line of the file in one
// transaction. Each posted row carries the importing user and, as its text,
// the file's mark ("COLETOR " and the start of a digest of its contents), by
// which a file already imported is recognised and refused as a whole.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

class TIBSQL;

// One line read without the database.
struct TLinhaColetor {
  enum TSituacao { Valida, SemConteudo, SemSeparador, QuantidadeInvalida };
  TSituacao Situacao = Valida;
  qint64 CodBar = 0;  // 0 when the text before the separator is not a whole number
  int Qtde = 0;
};
TLinhaColetor AnalisaLinhaColetor(const QString& linha);

// The error-list line of a rejected line (numero counted from 1).
QString ErroLinhaColetor(TLinhaColetor::TSituacao situacao, int numero, const QString& linha);
QString ErroCodigoNaoEncontrado(int numero, const QString& linha);

// The valid lines whose quantity is above 100, as "Linha N: text" (N
// counted from 1): the import asks once for all of them.
QStringList LinhasAcimaDe100(const QStringList& linhas);
// The question listing them (at most 20, then how many more).
QString PerguntaQuantidadesAcimaDe100(const QStringList& linhasAcima);

// A collector's file holds a line of about twenty characters per piece
// counted; a file over this bound is no collector's.
inline constexpr qint64 TamanhoMaximoColetor = 10 * 1024 * 1024;
// The chosen file's bytes, read once (the mark and the lines come from
// them) as every file is (os/ReadFile.h): a FIFO, a device or a link to one,
// or a file over TamanhoMaximoColetor, is refused at once, never waited on
// nor read without end. Raises EFOpenError naming `nome` (the name as typed)
// and the reason.
QByteArray LeArquivoColetor(const QString& caminho, const QString& nome);

// The mark of a file's contents, 40 characters at most (MOVEST.DESCRI).
QString MarcaArquivoColetor(const QByteArray& conteudo);

struct TImportacaoColetor {
  int Linhas = 0;      // lines read, rejected ones included
  int Importadas = 0;  // lines posted
  QStringList Erros;
  // Set when the file had been imported before (nothing was posted now).
  bool JaImportado = false;
  QString ImportadoEm, ImportadoPor;  // date (dd/mm/yy) and user of the earlier import
};

// Posts the lines in the statement's transaction (started, committed, or
// rolled back on any error, which is raised again). `progresso` is called
// after each line. A stock the file would leave past the limit refuses the
// whole file (ExigeEstoquesResultantes).
TImportacaoColetor ImportaColetor(TIBSQL* sql, const QStringList& linhas, const QString& marca, int filial,
                                  const QString& data, const QString& usuario,
                                  const std::function<void(const TImportacaoColetor&)>& progresso = {});
