#pragma once
// A branch's legal data as the inventory pages print it (FILIAIS, texts
// trimmed on the right; the registry date as dd/mm/yy).
#include <QString>
#include <optional>

class TIBDatabase;

struct TDadosFilial {
  QString RazSoc, Cnpj, InsEst;
  QString Ender, Bairro, Cep, Cidade, Estado;
  QString RegJunCom, DatRegJunCom, TexRegJunCom;
};

// None when the branch is not registered.
std::optional<TDadosFilial> LeDadosFilial(TIBDatabase* banco, int filial);
