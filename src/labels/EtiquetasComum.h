#pragma once
// Pieces shared by the engine's jobs and layouts (not for other units).
#include "labels/MotorEtiquetas.h"

namespace etiquetas {

// The settings bound by the session store (defaults when unbound).
TConfiguracaoEtiquetas Configuracao();

// Record positions: the value plus the adjustment, written with "0000"
// (kept within 0..9999, the four digits a record has).
QString Posicao(int valor);
// Row value of a price-tag record (vertical adjustment of price tags).
QString PosicaoLinhaEtiqueta(const TConfiguracaoEtiquetas& c, int linha);
// Column value: offset + label column x pitch + horizontal adjustment.
QString PosicaoColunaEtiqueta(const TConfiguracaoEtiquetas& c, int deslocamento, int coluna, int passo);

// A field's text as a record may hold it: control characters (line breaks,
// STX, ESC...) would end the record or start a printer command, and become
// blanks.
QString TextoEtiqueta(const QString& texto);
// Characters a to b (1-based) of a text; shorter or empty where it ends.
QString Caracteres(const QString& texto, int a, int b);
// "F" and the branch with "00".
QString CodigoFilial(int filial);

// Money, exactly: rounding to cents half away from zero; a factor
// 1 + percent/100 rounded to four decimals; a quotient by a count rounded
// to cents.
Currency ArredondaCentavos(Currency valor);
Currency Fator(double percentual);
Currency DivideEmCentavos(Currency valor, int divisor);

// Sends a job's lines (each followed by CR LF, in Windows-1252) to the
// batch port, or to the station's port opened for this job alone.
void EscreveTrabalho(const QStringList& linhas);

}  // namespace etiquetas
