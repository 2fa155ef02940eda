#pragma once
// A plain-text file for other systems (collection agencies, customer lists,
// exports): Windows-1252, each line ended by CR LF. It is written to a
// temporary file in the destination's folder and renamed over the
// destination only by Conclui(), when whole (os::WholeFile: a link planted at
// the name is replaced, never followed); a writer that goes away without
// Conclui() (an error, a cancelled run) removes its temporary file and leaves
// any earlier file of that name as it was. Every failure raises Exception
// with a Portuguese message naming the file.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TArquivoTexto {
public:
  // `modo`: the file's permissions.
  explicit TArquivoTexto(const QString& caminho, int modo = 0640);
  ~TArquivoTexto();
  TArquivoTexto(const TArquivoTexto&) = delete;
  TArquivoTexto& operator=(const TArquivoTexto&) = delete;

  // One line (CR LF is added). A character Windows-1252 cannot hold raises.
  void Linha(const QString& texto);
  // Text without a line end.
  void Escreve(const QString& texto);
  // Flushes, closes and renames into place. Returns the final path.
  QString Conclui();

  QString Caminho() const { return caminho_; }

private:
  // Writes the gathered lines.
  void Grava();

  struct Estado;
  std::unique_ptr<Estado> e_;
  QString caminho_;
};

// Files that another system reads as one set (the outside store-credit
// files): they are written into a new folder beside the set's folder, and
// Conclui() puts that folder in the set's place in one step once every file
// is whole, so the reader finds the earlier set or the new one, never a
// mixture. Dropped before Conclui(), the new folder is removed and the set's
// folder stays as it was. A new folder left behind by a run that was killed
// is removed by the next run. Only the set's own folder is ever replaced: a
// file standing at its name, or a folder holding anything but the set's
// files, is refused (naming it) and left as it is.
class TConjuntoArquivos {
public:
  // `pasta`: the local path of the set's folder (created by the first run).
  explicit TConjuntoArquivos(const QString& pasta);
  ~TConjuntoArquivos();
  TConjuntoArquivos(const TConjuntoArquivos&) = delete;
  TConjuntoArquivos& operator=(const TConjuntoArquivos&) = delete;

  // A file of the set, by its name in the folder.
  TArquivoTexto& Arquivo(const QString& nome);
  // Completes every file and switches the set. Returns the set's folder.
  QString Conclui();

  QString Pasta() const { return pasta_; }

  // Called after each step of Conclui() with what was done ("Clientes.txt"
  // whole, then "troca" once the set is switched); a test stops the program
  // there to see what a reader finds.
  static inline std::function<void(const QString& etapa)> AposEtapa;

private:
  QString pasta_, nova_;
  std::vector<std::unique_ptr<TArquivoTexto>> arquivos_;
  bool concluido_ = false;
};
