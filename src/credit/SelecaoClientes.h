#pragma once
// The choice of registered customers for marketing material (labels,
// customer reports, e-mail and text-message lists): one of nine options and
// the general filters, every value typed by the user bound as a parameter.
//
//   TFiltroSelecaoClientes f;
//   f.Opcao = TOpcaoSelecao::CompraDesde;
//   f.DataBase = QDate(2024, 1, 1);
//   SelecionaClientes(banco, f, [&](const TClienteSelecionado& c) { ... });  // ordered by name
//
// Customers are the codes above 1 (1 is the anonymous consumer). A sale is a
// purchase only while valid (VENDAS.SITUAC NULL): a cancelled sale neither
// makes a customer "with a purchase" nor keeps one out of "without a
// purchase". An empty date compares with nothing: the options that need a
// date then select nobody, but "no purchase in a period" counts no sale and
// lets every customer through.
#include "shared/Consulta.h"
#include <QDate>
#include <QString>
#include <optional>

class TIBDatabase;
struct TEtiquetaEndereco;

enum class TOpcaoSelecao {
  Todos = 1,              // "1 - Todos Clientes"
  CompraDesde,            // "2 - Somente com compra a partir de uma data"
  CadastradoDesde,        // "3 - Somente cadastrados a partir de uma data"
  SemCompraDesde,         // "4 - Somente sem compra desde uma data"
  ComPontos,              // "5 - Somente com pontuação"
  SemCpfCnpj,             // "6 - Somente clientes sem CPF ou CNPJ"
  ConsignacaoNoPeriodo,   // "7 - Somente com consignação no período"
  CadastradoNoPeriodo,    // "8 - Somente cadastrados em um período"
  SemCompraNoPeriodo      // "9 - Somente sem compra em um período"
};

enum class TSituacaoFiltro { Fora, Dentro, Todos };  // SPC and collection agency: outside, inside, both

struct TFiltroSelecaoClientes {
  TOpcaoSelecao Opcao = TOpcaoSelecao::Todos;
  QDate DataBase = {};              // options 2, 3, 4
  QDate DataIni = {}, DataFim = {}; // options 7, 8, 9
  // Option 2 only: the sales that count (empty / nullopt: any).
  QString VendedorVenda = {};
  QString Motivo = {};
  std::optional<int> FilialVenda = {};  // the branch of the sale (NULL counts as 0)
  // General filters.
  QChar Sexo = {};                   // 'M', 'F' or null: both
  TSituacaoFiltro Spc = TSituacaoFiltro::Fora;
  TSituacaoFiltro Assessoria = TSituacaoFiltro::Fora;
  std::optional<int> CodAssessoria = {};  // with Assessoria Dentro: only this agency
  std::optional<int> FilialCadastro = {};  // CLIENTES.LOJCAD (NULL counts as 0)
  QList<int> FiliaisGrupo = {};  // the user's branches (CLIENTES.LOJCAD); empty: every branch
  bool SoComEmail = false;
  QString Bairro = {};               // compared ignoring case
  QString VendedorCadastro = {};     // CLIENTES.VENDED
};

// One selected customer, with the columns the outputs print; a NULL column
// reads as an empty text.
struct TClienteSelecionado {
  int Codigo = 0;
  QString Nome, Fones, Celular, FonTrab;
  QDate DatNas;
  QString ObsPri, ObsPri2, NrManequim, NrCalcado;
  QString Ender, Bairro, Cidade, Estado, Cep, PontoRef;
  QString EndTrab, BaiTrab, CidTrab, EstTrab, CepTrab;
  QString LocCorreio, Sexo, Email;
};

// The statement of the option alone, before the general filters (what the
// form shows of the selection).
QString SqlOpcaoSelecao(const TFiltroSelecaoClientes& f);
// The same with the values of the filter written in place of its parameters,
// for the user to read (the statement run keeps its parameters).
QString SqlOpcaoSelecaoComValores(const TFiltroSelecaoClientes& f);
// The whole statement (option, general filters, order).
QString SqlSelecaoClientes(const TFiltroSelecaoClientes& f);

// The selected customers in name order (code order among equal names).
void SelecionaClientes(TIBDatabase* banco, const TFiltroSelecaoClientes& f, const TSaida<TClienteSelecionado>& saida);

// The customer's fields read from a statement over CLIENTES (columns found once).
class TLeitorCliente {
public:
  explicit TLeitorCliente(TConsulta& q);
  TClienteSelecionado Le() const;

private:
  TConsulta& q_;
  int c_[24];
};

// Where a customer's mail goes: the work address, without a reference
// point, when LOC_CORREIO is "1"; the home address with its reference point
// otherwise. `extra` goes at the right of the label's bottom line.
TEtiquetaEndereco EtiquetaDoCliente(const TClienteSelecionado& c, const QString& nome, const QString& extra = {});

// A date as the outputs print it: dd/mm/yy, empty when there is none.
QString DataCurta(const QDate& d);

// Every customer with an e-mail, the anonymous consumer too, by name.
void ClientesComEmail(TIBDatabase* banco, const TSaida<TClienteSelecionado>& saida);
// The customers who joined the loyalty card in a period (empty dates: none),
// by code.
void ClientesCartaoFidelidade(TIBDatabase* banco, const QDate& inicio, const QDate& fim,
                              const TSaida<TClienteSelecionado>& saida);
