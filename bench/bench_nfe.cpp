// Reading an incoming NF-e: the sample invoice of the tests (3 items) and
// the same invoice grown to 990 items, the most an NF-e may hold, signed
// again (a file is read only as its issuer signed it, and the check of the
// signature is part of the reading). No statement runs, so there is no isql
// or floor figure: the program's time and the process's peak memory after
// each.
#include "Bancada.h"
#include "assinatura_nfe.h"
#include "purchasing/NFeEntrada.h"
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// The sample with its first item repeated until it holds `itens` items.
QByteArray Ampliada(const QByteArray& xml, int itens) {
  const int ini = xml.indexOf("<det nItem=\"1\">"), fimDet = xml.lastIndexOf("</det>") + 6;
  const QByteArray primeiro = xml.mid(ini, xml.indexOf("</det>", ini) + 6 - ini);
  QByteArray dets;
  for (int i = 1; i <= itens; ++i) {
    QByteArray d = primeiro;
    d.replace("<det nItem=\"1\">", "<det nItem=\"" + QByteArray::number(i) + "\">");
    dets += d;
  }
  return xml.left(ini) + dets + xml.mid(fimDet);
}

void Linha(const QString& nome, const QString& arquivo, int itensEsperados) {
  int itens = 0;
  const bancada::Medida m = bancada::Mede([&] { itens = static_cast<int>(LeNFeEntrada(arquivo).Itens.size()); });
  std::printf("%-44s  programa %8.1f / %8.1f ms   %d itens   %.0f KB   pico %6.1f MB%s\n", nome.toUtf8().constData(),
              m.Minimo * 1e3, m.Mediana * 1e3, itens, QFile(arquivo).size() / 1024.0, bancada::PicoMemoriaMb(),
              itens == itensEsperados ? "" : "   (itens diferem)");
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QString amostra = QStringLiteral(K7_SOURCE_DIR "/tests/purchasing/nfe/nfe400_proc.xml");
  QFile f(amostra);
  if (!f.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "bench_nfe: sem %s\n", qPrintable(amostra));
    return 1;
  }
  const QByteArray xml = f.readAll();
  Linha(QStringLiteral("leitura de NF-e, 3 itens"), amostra, 3);
  QTemporaryDir pasta;
  const QString grande = pasta.filePath(QStringLiteral("nfe990.xml"));
  QFile g(grande);
  g.open(QIODevice::WriteOnly);
  // Signed anew, as its supplier would have signed an invoice of 990 items.
  g.write(AssinaCompra(QString::fromUtf8(Ampliada(xml, 990))).toUtf8());
  g.close();
  Linha(QStringLiteral("leitura de NF-e, 990 itens"), grande, 990);
  return 0;
}
