/*
 * Registers the stock report forms. RegistraFormulariosStockReports hands each form's class name,
 * written as a string, to RegistraFormulario from the shell's menu module, together with
 * Fabrica<T>() for that type. The form headers are included so that each T is a complete type
 * where its factory is made. The function registers sixteen forms and does nothing else.
 */
#include "stock_reports/RegistroFormularios.h"
#include "shell/MenuFormularios.h"
#include "stock_reports/UnitConsultaEstoque.h"
#include "stock_reports/UnitGiroEstoque.h"
#include "stock_reports/UnitGiroEstoque2.h"
#include "stock_reports/UnitGiroEstoque3.h"
#include "stock_reports/UnitGiroEstoque4.h"
#include "stock_reports/UnitGiroEstoque4b.h"
#include "stock_reports/UnitGiroEstoque5.h"
#include "stock_reports/UnitGiroPorTamanho.h"
#include "stock_reports/UnitInventario.h"
#include "stock_reports/UnitInventario2.h"
#include "stock_reports/UnitInventarioB.h"
#include "stock_reports/UnitInventarioRetroativo.h"
#include "stock_reports/UnitRelatConcTransf.h"
#include "stock_reports/UnitRelatGiroGrade.h"
#include "stock_reports/UnitRelatSugestaoCompra.h"
#include "stock_reports/UnitRelatTotalEntradas.h"

// Nothing ties the string to T at compile time. Each name is written by hand and equals its
// class's own name. A new form therefore needs its header included above, plus a line here whose
// string and template argument name the same class.
void RegistraFormulariosStockReports() {
  RegistraFormulario(QStringLiteral("TFormConsultaEstoque"), Fabrica<TFormConsultaEstoque>());
  RegistraFormulario(QStringLiteral("TFormGiroEstoque"), Fabrica<TFormGiroEstoque>());
  RegistraFormulario(QStringLiteral("TFormGiroEstoque2"), Fabrica<TFormGiroEstoque2>());
  RegistraFormulario(QStringLiteral("TFormGiroEstoque3"), Fabrica<TFormGiroEstoque3>());
  RegistraFormulario(QStringLiteral("TFormGiroEstoque4"), Fabrica<TFormGiroEstoque4>());
  RegistraFormulario(QStringLiteral("TFormGiroEstoque4b"), Fabrica<TFormGiroEstoque4b>());
  RegistraFormulario(QStringLiteral("TFormGiroEstoque5"), Fabrica<TFormGiroEstoque5>());
  RegistraFormulario(QStringLiteral("TFormGiroPorTamanho"), Fabrica<TFormGiroPorTamanho>());
  RegistraFormulario(QStringLiteral("TFormInventario"), Fabrica<TFormInventario>());
  RegistraFormulario(QStringLiteral("TFormInventarioB"), Fabrica<TFormInventarioB>());
  RegistraFormulario(QStringLiteral("TFormInventario2"), Fabrica<TFormInventario2>());
  RegistraFormulario(QStringLiteral("TFormInventarioRetroativo"), Fabrica<TFormInventarioRetroativo>());
  RegistraFormulario(QStringLiteral("TFormRelatConcTransf"), Fabrica<TFormRelatConcTransf>());
  RegistraFormulario(QStringLiteral("TFormRelatGiroGrade"), Fabrica<TFormRelatGiroGrade>());
  RegistraFormulario(QStringLiteral("TFormRelatSugestaoCompra"), Fabrica<TFormRelatSugestaoCompra>());
  RegistraFormulario(QStringLiteral("TFormRelatTotalEntradas"), Fabrica<TFormRelatTotalEntradas>());
}
