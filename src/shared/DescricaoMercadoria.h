#pragma once
// The goods description as the report pages show it: the trimmed
// description followed, each when the company asked for it, by a blank and
// the brand's name ("INSERE MARCA NA DESCR DA MERCAD EM RELAT"), by
// " (" + the brand's code + ")" ("INSERE COD MARCA NA DESCR DA MERCAD EM
// RELAT") and by a blank and the reference ("INSERE REFER NA DESCR DA MERCAD
// EM RELAT"), in this order. Each report says which of the three it applies.
#include <QString>

struct TInsercoesDescricao {
  bool Marca = false, CodigoMarca = false, Referencia = false;
  // The three, as the parameters hold them ("SIM").
  static TInsercoesDescricao DosParametros();
  // Only the reference's, as the parameters hold it.
  static TInsercoesDescricao SoReferencia();
};

QString DescricaoMercadoria(const QString& descri, const QString& nomeMarca, int codigoMarca, const QString& refer,
                            const TInsercoesDescricao& insercoes);
