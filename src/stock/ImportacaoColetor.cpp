/*
 * Reads a data collector's file and posts it as stock entries. LeArquivoColetor loads the bytes
 * once, MarcaArquivoColetor turns them into the mark stored on every posted row, and
 * AnalisaLinhaColetor parses each line without the database. LinhasAcimaDe100 and
 * PerguntaQuantidadesAcimaDe100 build the import's single question about large quantities.
 * ImportaColetor runs every line inside one TTransacao. Lines that fail parsing, or whose barcode
 * has no item, go to Erros. The first found item decides whether the file was already imported,
 * and the resulting stocks are checked before the commit.
 */
#include "stock/ImportacaoColetor.h"
#include "ibx/IBX.h"
#include "os/ReadFile.h"
#include "rtl/Classes.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/Transacao.h"
#include "stock/ComandosEstoque.h"
#include "stock/FerramentasEstoque.h"
#include <QCryptographicHash>

TLinhaColetor AnalisaLinhaColetor(const QString& linha) {
  TLinhaColetor r;
  if (linha.trimmed().isEmpty()) {
    r.Situacao = TLinhaColetor::SemConteudo;
    return r;
  }
  // The semicolon wins: "123,5;2" splits at the ';'. The comma is only looked for when no ';'
  // exists, so "123,2" splits at the comma.
  int sep = linha.indexOf(QLatin1Char(';'));
  if (sep < 0) sep = linha.indexOf(QLatin1Char(','));
  if (sep < 0) {
    r.Situacao = TLinhaColetor::SemSeparador;
    return r;
  }
  bool ok = false;
  // Everything after the first separator is the quantity, trimmed and read as a whole number. A
  // decimal such as "1,5" fails toInt and the line is refused, as is any value RecusaQuantidade
  // refuses for a collector count.
  const int qtde = linha.mid(sep + 1, 999).trimmed().toInt(&ok);
  if (!ok || !RecusaQuantidade(TPostagemEstoque::ContagemColetor, qtde).isEmpty()) {
    r.Situacao = TLinhaColetor::QuantidadeInvalida;
    return r;
  }
  r.Qtde = qtde;
  // The barcode is only read after the quantity passed. A non-numeric or non-positive code still
  // yields a Valida line with CodBar 0, which ImportaColetor reports as a barcode not found.
  const qint64 codbar = linha.left(sep).trimmed().toLongLong(&ok);
  r.CodBar = ok && codbar > 0 ? codbar : 0;
  return r;
}

QString ErroLinhaColetor(TLinhaColetor::TSituacao situacao, int numero, const QString& linha) {
  QString motivo;
  switch (situacao) {
    case TLinhaColetor::SemConteudo: motivo = QStringLiteral("Sem conteúdo na Linha "); break;
    case TLinhaColetor::SemSeparador: motivo = QStringLiteral("Separador ';' ou ',' não encontrado na Linha "); break;
    case TLinhaColetor::QuantidadeInvalida: motivo = QStringLiteral("Quantidade Inválida na Linha "); break;
    case TLinhaColetor::Valida: break;
  }
  // For Valida the reason is empty, so only the number and the line remain.
  return motivo + QString::number(numero) + QStringLiteral(": ") + linha;
}

QString ErroCodigoNaoEncontrado(int numero, const QString& linha) {
  return QStringLiteral("Código de Barras não encontrado na Linha ") + QString::number(numero) + QStringLiteral(": ") +
         linha;
}

QStringList LinhasAcimaDe100(const QStringList& linhas) {
  QStringList r;
  for (int i = 0; i < linhas.size(); ++i) {
    // Lines are parsed exactly as when posting, so only lines that would be posted are listed.
    // Their number counts every line, blank ones included.
    const TLinhaColetor l = AnalisaLinhaColetor(linhas[i]);
    if (l.Situacao == TLinhaColetor::Valida && l.Qtde > 100)
      r << QStringLiteral("Linha ") + QString::number(i + 1) + QStringLiteral(": ") + linhas[i].trimmed();
  }
  return r;
}

QString PerguntaQuantidadesAcimaDe100(const QStringList& linhasAcima) {
  constexpr int kMostradas = 20;
  QString texto = QStringLiteral("Quantidade acima de 100!\n\n");
  texto += linhasAcima.mid(0, kMostradas).join(QLatin1Char('\n'));
  // With 25 lines above 100, the first 20 are listed and "... e mais 5 linhas." follows.
  if (linhasAcima.size() > kMostradas)
    texto += QStringLiteral("\n... e mais %1 linhas.").arg(linhasAcima.size() - kMostradas);
  return texto + QStringLiteral("\n\nConfirma estas quantidades?");
}

QByteArray LeArquivoColetor(const QString& caminho, const QString& nome) {
  os::FileRead lido = os::ReadWholeFile(caminho, TamanhoMaximoColetor);
  if (!lido.Ok()) throw EFOpenError(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2.").arg(nome, lido.Reason));
  return std::move(lido.Data);
}

QString MarcaArquivoColetor(const QByteArray& conteudo) {
  // A SHA-256 digest in hex has 64 characters. Keeping 32 and prefixing "COLETOR " (8) makes 40,
  // and the same bytes always give the same mark.
  const QByteArray hash = QCryptographicHash::hash(conteudo, QCryptographicHash::Sha256).toHex().left(32);
  return QStringLiteral("COLETOR ") + QString::fromLatin1(hash).toUpper();
}

namespace {

int ItemDoCodigo(TIBSQL* sql, qint64 codbar) {
  AbreSql(sql, TSql{QStringLiteral("select codite from itens where codbar = :codbar")}.Param("codbar", codbar));
  // The first row found decides. A code with no item gives 0, which the import reports as not
  // found.
  const int codite = sql->Eof() ? 0 : sql->Fields(0)->AsInteger();
  sql->Close();
  return codite;
}

// A movement of this file already posted for the item: its date and user.
bool ProcuraImportacaoAnterior(TIBSQL* sql, int codite, const QString& marca, TImportacaoColetor& r) {
  // Any earlier row of this item carrying this mark means the same file contents were posted
  // before.
  AbreSql(sql, TSql{QStringLiteral("select first 1 data, digita from movest where codite = :codite and descri = :marca")}
                   .Param("codite", codite)
                   .Param("marca", marca));
  const bool achou = !sql->Eof();
  if (achou) {
    r.JaImportado = true;
    r.ImportadoEm = sql->Fields(0)->AsDate().toString(QStringLiteral("dd/MM/yy"));
    r.ImportadoPor = sql->Fields(1)->AsString().trimmed();
  }
  sql->Close();
  return achou;
}

}  // namespace

TImportacaoColetor ImportaColetor(TIBSQL* sql, const QStringList& linhas, const QString& marca, int filial,
                                  const QString& data, const QString& usuario,
                                  const std::function<void(const TImportacaoColetor&)>& progresso) {
  TImportacaoColetor r;
  // Leaving the function without Commit, by the early return or by an exception, rolls the
  // transaction back.
  TTransacao tr(sql->Transaction());
  // The branch is checked before any line is read, so a refused branch posts nothing and reports
  // no line.
  ExigeFilial(sql, filial);
  QList<int> postados;
  {
    bool conferido = false;
    for (const QString& linha : linhas) {
      // Counting before parsing numbers lines from 1, rejected ones included, matching the numbers
      // in the error texts.
      ++r.Linhas;
      const TLinhaColetor l = AnalisaLinhaColetor(linha);
      const int codite = l.Situacao == TLinhaColetor::Valida && l.CodBar > 0 ? ItemDoCodigo(sql, l.CodBar) : 0;
      if (l.Situacao != TLinhaColetor::Valida) {
        r.Erros.append(ErroLinhaColetor(l.Situacao, r.Linhas, linha));
      } else if (codite == 0) {
        r.Erros.append(ErroCodigoNaoEncontrado(r.Linhas, linha));
      } else {
        // Only the first line with a known item is checked against earlier imports. All rows of a
        // file carry the same mark, so one earlier row refuses the whole file, and later lines
        // skip the query.
        if (!conferido && ProcuraImportacaoAnterior(sql, codite, marca, r)) {
          r.Importadas = 0;
          return r;  // rolled back: nothing of this file is kept
        }
        conferido = true;
        TSql insercao{QStringLiteral("insert into movest (codite, filial, qtde, data, tipmov, descri, digita)"),
                      QStringLiteral("values (:CODITE, :FILIAL, :QTDE, :DATA, 19, :DESCRI, :DIGITA)")};
        insercao.Param("CODITE", codite).Param("FILIAL", filial).Param("QTDE", QuantidadeMilesimos(l.Qtde));
        insercao.Param("DATA", DataDoFiltro(data)).Param("DESCRI", marca).Param("DIGITA", usuario);
        ExecutaSql(sql, insercao);
        // postados may hold an item more than once when the file repeats a barcode; each such line
        // is still inserted as its own row.
        postados.append(codite);
        ++r.Importadas;
      }
      // Called for every line, rejected or posted, but not on the early return for an earlier
      // import.
      if (progresso) progresso(r);
    }
  }
  // What the file leaves is held to the limit the other entries keep.
  ExigeEstoquesResultantes(sql, postados, filial);
  tr.Commit();
  return r;
}
