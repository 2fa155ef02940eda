/*
 * Reads one branch's legal data from FILIAIS by its code into a TDadosFilial, returning none when
 * no row matches.
 */
#include "stock_reports/DadosFilial.h"
#include "shared/Consulta.h"

std::optional<TDadosFilial> LeDadosFilial(TIBDatabase* banco, int filial) {
  TConsulta q(banco, QStringLiteral("select razsoc, cnpj, insest, ender, bairro, cep, cidade, estado, regjuncom, "
                                    "datregjuncom, texregjuncom from filiais where codigo = :FILIAL"));
  q.Param(QStringLiteral("FILIAL"), filial);
  q.Abre();
  if (q.Fim()) return std::nullopt;
  TDadosFilial d;
  d.RazSoc = q.Texto(0);
  d.Cnpj = q.Texto(1);
  d.InsEst = q.Texto(2);
  d.Ender = q.Texto(3);
  d.Bairro = q.Texto(4);
  d.Cep = q.Texto(5);
  d.Cidade = q.Texto(6);
  d.Estado = q.Texto(7);
  d.RegJunCom = q.Texto(8);
  const QDate data = q.Data(9);
  // A NULL or invalid registry date becomes empty text instead of being formatted as dd/MM/yy.
  d.DatRegJunCom = data.isValid() ? data.toString(QStringLiteral("dd/MM/yy")) : QString();
  d.TexRegJunCom = q.Texto(10);
  return d;
}
