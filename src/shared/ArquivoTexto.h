#pragma once
// A plain-text file for other systems (collection agencies, customer lists,
// exports): Windows-1252, each line ended by CR LF. It is written to a
// temporary file in the destination's folder and renamed over the
// destination only by Conclui(), when whole; a writer that goes away
// without Conclui() (an error, a cancelled run) removes its temporary file
// and leaves any earlier file of that name as it was. Every failure raises
// Exception with a Portuguese message naming the file.
#include <QString>
#include <memory>

class TArquivoTexto {
public:
  explicit TArquivoTexto(const QString& caminho);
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
  struct Estado;
  std::unique_ptr<Estado> e_;
  QString caminho_;
};
