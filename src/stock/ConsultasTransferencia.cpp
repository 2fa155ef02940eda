/*
 * Reads for the transfer window. Each function opens the statement it is given through AbreSql,
 * with its values bound as parameters, and copies the rows into a plain value. It closes the
 * statement before returning, so the caller can reuse that statement for its next read.
 */
#include "stock/ConsultasTransferencia.h"
#include "ibx/IBX.h"
#include "stock/ComandosEstoque.h"

// A code that appears twice keeps the name of the last row read, because QMap::insert replaces the
// earlier value.
QMap<int, QString> NomesDasFiliais(TIBSQL* leitura) {
  QMap<int, QString> filiais;
  for (AbreSql(leitura, TSql{QStringLiteral("select codigo, nomfan from filiais")}); !leitura->Eof(); leitura->Next())
    filiais.insert(leitura->FieldByName(QStringLiteral("CODIGO"))->AsInteger(),
                   leitura->FieldByName(QStringLiteral("NOMFAN"))->AsString());
  leitura->Close();
  return filiais;
}

// The filter takes only send rows (tiprom = 1) outside branch 999. Only the first row returned is
// read, and the select has no order, so when send rows disagree the server decides which one is
// used. Only the destination is trimmed.
std::optional<TFiliaisRomaneio> FiliaisDoRomaneio(TIBSQL* leitura, int romaneio) {
  AbreSql(leitura,
          TSql{QStringLiteral("select filial, filaux from movest where nr_romaneio = :nr and tiprom = 1 and filial != 999")}
              .Param("nr", romaneio));
  std::optional<TFiliaisRomaneio> filiais;
  if (!leitura->Eof())
    filiais = TFiliaisRomaneio{leitura->FieldByName(QStringLiteral("FILIAL"))->AsString(),
                               leitura->FieldByName(QStringLiteral("FILAUX"))->AsString().trimmed()};
  leitura->Close();
  return filiais;
}

// "first 1" stops the read at one matching row, so the answer is simply whether any row came back.
bool ItemNoRomaneio(TIBSQL* leitura, int romaneio, int codite) {
  AbreSql(leitura, TSql{QStringLiteral("select first 1 codite from movest where nr_romaneio = :nr and tiprom = 1 "
                                       "and codite = :codite and filial != 999")}
                       .Param("nr", romaneio)
                       .Param("codite", codite));
  const bool enviado = !leitura->Eof();
  leitura->Close();
  return enviado;
}

// Keys are the LOJA text as stored, and a repeated branch keeps its last row.
QMap<QString, Currency> EstoquesDoItem(TIBSQL* leitura, int codite) {
  QMap<QString, Currency> estoques;
  for (AbreSql(leitura, TSql{QStringLiteral("select loja, estatu from qtest where codite = :codite")}.Param("codite", codite));
       !leitura->Eof(); leitura->Next())
    estoques.insert(leitura->FieldByName(QStringLiteral("LOJA"))->AsString(),
                    leitura->FieldByName(QStringLiteral("ESTATU"))->AsCurrency());
  leitura->Close();
  return estoques;
}
