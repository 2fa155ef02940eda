/*
 * Puts each purchasing form into the shell's form registry under its class name, paired with a
 * Fabrica of that type. Code that holds only the name can then build the form. Registering the
 * same name twice, or a name that differs from the class, is left to RegistraFormulario.
 */
#include "purchasing/RegistroFormularios.h"
#include "purchasing/UnitConpag.h"
#include "purchasing/UnitFornec.h"
#include "purchasing/UnitGrDes.h"
#include "purchasing/UnitGraficoPagar1.h"
#include "purchasing/UnitNFsDevolucao.h"
#include "purchasing/UnitNFsEntrada.h"
#include "purchasing/UnitVisualizaNFe.h"
#include "shell/MenuFormularios.h"

void RegistraFormulariosPurchasing() {
  RegistraFormulario(QStringLiteral("TFormVisualizaNFe"), Fabrica<TFormVisualizaNFe>());
  RegistraFormulario(QStringLiteral("TFormNFsDevolucao"), Fabrica<TFormNFsDevolucao>());
  RegistraFormulario(QStringLiteral("TFormConpag"), Fabrica<TFormConpag>());
  RegistraFormulario(QStringLiteral("TFormFornec"), Fabrica<TFormFornec>());
  RegistraFormulario(QStringLiteral("TFormGrDes"), Fabrica<TFormGrDes>());
  RegistraFormulario(QStringLiteral("TFormGraficoPagar1"), Fabrica<TFormGraficoPagar1>());
  RegistraFormulario(QStringLiteral("TFormNFsEntrada"), Fabrica<TFormNFsEntrada>());
}
