#include "sales_reports/ConsultasGraficos.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "shared/Consulta.h"
#include "shell/CriaComponentes.h"
#include "vcl/StdCtrls.h"

DefinicaoPar DefinicaoGrupos() {
  return {.tabela = QStringLiteral("GREST"), .chave = QStringLiteral("CODIGO"), .mostrado = QStringLiteral("DESCRI")};
}
DefinicaoPar DefinicaoMarcas() {
  return {.tabela = QStringLiteral("MARCAS"), .chave = QStringLiteral("CODIGO"), .mostrado = QStringLiteral("DESCRI")};
}
DefinicaoPar DefinicaoColecoes() {
  return {.tabela = QStringLiteral("COLECOES"), .chave = QStringLiteral("CODIGO"), .mostrado = QStringLiteral("DESCRI")};
}
DefinicaoPar DefinicaoFornecedores() {
  return {.tabela = QStringLiteral("FORNEC"), .chave = QStringLiteral("CODIGO"), .mostrado = QStringLiteral("NOMFAN")};
}

TLabel* Aviso(TComponent* dono, const QString& nome, const QString& hint) {
  TLabel* l = CriaLabel(dono, nome, QStringLiteral("!"));
  l->Font()->SetColor(clMaroon);
  l->Font()->SetStyle(TFontStyles{fsBold});
  l->SetHint(hint);
  return l;
}
