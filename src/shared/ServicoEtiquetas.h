#pragma once
// The label engine as every folder reaches it.
//
// The engine lives in the labels folder, above the shell and the catalogue,
// whose forms print labels too (the configuration form's test address label,
// the goods register's single price tags). They call it through this small
// service, which the labels folder fills when its forms are registered at
// start-up (RegistraFormulariosLabels), and the session store gives the
// engine its settings through LigaSessaoEtiquetas, as it does for the shared
// helpers.
//
//   // goods register: one tag per copy; the unfinished row when it closes
//   FormBib->NometiEtiqueta = FormBib->Nometi;
//   ServicoEtiquetas().ImprimeEtiquetaMercadoria(descri, marca, comple, refer, tam, codbar, preven, 0, tipeti, precus);
//   ServicoEtiquetas().EnviaEtiquetasArgox();
//   // configuration form: a test address label of a branch
//   ServicoEtiquetas().ImprimeEtiquetaEndereco(nomfan, ender, bairro, "", cep, cidade, estado, "");
//
// Folders above labels may include labels/MotorEtiquetas.h and call the
// engine's functions of the same names directly. A printer that cannot be
// reached raises an Exception whose message names the port.
#include "rtl/Currency.h"
#include <QString>
#include <functional>

// The label settings of the station and the company (loaded at start-up)
// and the shop name the tags print.
struct TConfiguracaoEtiquetas {
  QString Ptaimpcb;  // port or file of the label printer, trimmed
  QString EsTipeti = QStringLiteral("0");  // company's label model, as text
  QString EtiparUsa, EtiparVispra, EtimerCb3;
  double EtiparPerav = 0;
  QString EtiparUsaNN[13];  // instalment tiers 1 to 12 (index 0 unused)
  double EtiparValNN[13] = {};
  double EtiparPerNN[13] = {};
  int TempEtiqComum = 0, TempEtiqTexturizada = 0;
  int AjusteEtiqueta = 0, AjusteEtiquetay = 0, AjusteEtiquetay2 = 0;
  double VeParcMinCredia = 0;
  QString NometiEtiqueta;
};

// Binds the settings the engine reads at each label (the session store does
// it when created); an empty function unbinds (default settings: no port).
void LigaSessaoEtiquetas(std::function<TConfiguracaoEtiquetas()> fonte);
TConfiguracaoEtiquetas ConfiguracaoSessaoEtiquetas();

// The engine's operations (see labels/MotorEtiquetas.h for what each does).
struct TServicoEtiquetas {
  std::function<bool(const QString& descricao, const QString& marca, const QString& complemento,
                     const QString& referencia, const QString& tamanho, const QString& codigoBarras,
                     Currency precoVenda, int filial, int modelo, Currency precoCusto)>
      ImprimeEtiquetaMercadoria;
  std::function<void()> EnviaEtiquetasArgox;
  std::function<void(const QString& nome, const QString& endereco, const QString& bairro,
                     const QString& pontoReferencia, const QString& cep, const QString& cidade,
                     const QString& estado, const QString& extra)>
      ImprimeEtiquetaEndereco;
  std::function<void()> AbrePortaEtiquetas;
  std::function<void()> FechaPortaEtiquetas;
  std::function<void()> LimpaBufferEtiquetas;
};
// The one instance (filled by the labels folder at start-up).
TServicoEtiquetas& ServicoEtiquetas();
