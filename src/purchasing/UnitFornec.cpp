/*
 * Supplier register form: it builds the search bar, the edits bound to table FORNEC and the extra
 * buttons, searches by code or name, opens related forms for the current supplier, removes the
 * supplier's stored purchase orders with it and writes an HTML report. Searching and the report
 * share CondicaoFornecedores: the search button keeps its condition in condicao_ and selects with
 * it, and the report reruns that search before listing the same filter through
 * ConsultaFornecedores. Deletion depends on order: BeforeDelete records the code in excluindo_ and
 * aborts when there is none, and AfterDelete removes the documents in the same transaction before
 * the base class's after-delete step.
 */
#include "purchasing/UnitFornec.h"
#include "catalogue/UnitDocumentos.h"
#include "ibx/IBX.h"
#include "jvcl/JvDBCombobox.h"
#include "jvcl/JvDBControls.h"
#include "jvcl/JvDBLookup.h"
#include "jvcl/JvValidateEdit.h"
#include "purchasing/ControlesCompras.h"
#include "purchasing/UnitConpag.h"
#include "purchasing/UnitNFsEntrada.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/RelatorioHtml.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "vcl/Buttons.h"
#include "vcl/DBCtrls.h"
#include "vcl/StdCtrls.h"

namespace {
// The longest name the search edit takes (the corporate name's size).
constexpr int kNomePesquisa = 50;
}  // namespace

// A positive code alone decides the condition and the name is then ignored. Otherwise the trimmed
// name, turned into a contains-pattern by PadraoContem, is matched without regard to case against
// the corporate or the trade name. With kNomePesquisa at 50 the cast is varchar(102): 50
// characters, each escaped, give 100, and the two wildcards add 2.
TSql CondicaoFornecedores(const TFiltroFornecedores& f) {
  TSql c;
  if (f.Codigo > 0) return c.Linha(QStringLiteral("codigo = :CODIGO"), QStringLiteral("CODIGO"), f.Codigo);
  // Left to the server, the pattern would take the size of the column it is
  // compared with: the trade name's 30 characters refused a corporate name
  // of 29 or more. Cast, it holds the longest name the edit takes with every
  // character escaped and the two wildcards.
  return c.Linha(QStringLiteral("(upper(razsoc) like upper(cast(:NOME as varchar(%1))) escape '\\' or "
                                "upper(nomfan) like upper(cast(:NOME as varchar(%1))) escape '\\')")
                     .arg(2 * kNomePesquisa + 2),
                 QStringLiteral("NOME"), PadraoContem(f.Nome.trimmed()));
}

// The condition is appended right after "where". Rows are streamed to saida one at a time with
// their texts trimmed. Ordering by code after the corporate name keeps suppliers with equal names
// in a fixed order.
void ConsultaFornecedores(TIBDatabase* banco, const TFiltroFornecedores& f, const TSaida<TLinhaFornecedor>& saida) {
  TSql sql{QStringLiteral("select codigo, nomfan, razsoc, cnpj from fornec where")};
  sql << CondicaoFornecedores(f) << QStringLiteral("order by razsoc, codigo");
  TConsulta q(banco, sql);
  for (q.Abre(); !q.Fim(); q.Proxima())
    saida({q.Inteiro(0), q.Texto(1).trimmed(), q.Texto(2).trimmed(), q.Texto(3).trimmed()});
}

// Deletes every document of group PEDCOM whose key is the supplier's code as text. These are the
// same group and key that BitBtnPedCompraClick opens. It runs in tr and does not commit, so the
// caller decides the outcome.
void ExcluiPedidosFornecedor(TIBDatabase* banco, TIBTransaction* tr, int codigo) {
  TConsulta d(banco, QStringLiteral("DELETE FROM documentos WHERE grupo_doc = :grupo_doc and chave_doc = :chave_doc"), tr);
  d.Param(QStringLiteral("grupo_doc"), QStringLiteral("PEDCOM")).Param(QStringLiteral("chave_doc"), QString::number(codigo));
  d.Executa();
}

TFormFornec::TFormFornec(TComponent* Owner)
    : TFormCadastro(Owner, {.tabela = "FORNEC", .chave = "CODIGO", .ordem = "razsoc", .gerador = "GEN_FORNEC_ID",
                            .colunas = {"CODIGO", "NOMFAN", "RAZSOC", "ENDER", "BAIRRO", "CIDADE", "CEP", "ESTADO", "FONES",
                                        "CNPJ", "INSEST", "PRINCMERC", "DESDE", "REPRES", "FONREP", "CONTATO_COMPRAS",
                                        "CONTATO_PAGTOS", "OUTRO_CONTATO", "OBS1", "OBS2", "OBS3", "OBS4", "OBS5", "OBS6",
                                        "EMAIL", "WEBSITE", "FORMADEV", "GRUDES", "DESDOB_DUPL", "USUCAD", "DATCAD", "USUALT",
                                        "DATALT"},
                            .carimbos = {"USUCAD", "DATCAD", "USUALT", "DATALT", true}}) {
  Name = QStringLiteral("FormFornec");
  SetText(QStringLiteral("Cadastro de Fornecedores"));

  // An empty code edit reads as zero, which CondicaoFornecedores treats as "no code". The name
  // edit's maximum is kNomePesquisa, the size the search condition's cast is built around.
  EditPesqCodigo = CriaNumero(this, QStringLiteral("EditPesqCodigo"), {.Largura = 6, .ZeroVazio = true});
  EditPesqNome = CriaEdit(this, QStringLiteral("EditPesqNome"), {.Largura = 20, .Maximo = kNomePesquisa, .Maiusculas = true});
  BitBtnPesquisa = CriaBitBtn(this, QStringLiteral("BitBtnPesquisa"), QStringLiteral("Pesquisar Fornecedor"));
  Pesquisa()
      .Linha(QStringLiteral("Código:"), EditPesqCodigo)
      .Junto(QStringLiteral("Nome Fantasia ou Razão Social:"), {EditPesqNome, BitBtnPesquisa});

  // The data source from GRUDES supplies the code and description pairs for the expense-group
  // lookup below.
  TDataSource* grdes = Lista(QStringLiteral("GrDes"), QStringLiteral("select CODIGO, DESCRI from GRUDES order by DESCRI"));
  auto e = [this](const char* nome, const char* campo, int largura) {
    return Edit(QLatin1String(nome), QLatin1String(campo), largura);
  };
  EditCodigo = e("EditCodigo", "CODIGO", 8);
  EditCodigo->SetEnabled(false);
  EditNomFan = e("EditNomFan", "NOMFAN", 30);
  EditRazSoc = e("EditRazSoc", "RAZSOC", 40);
  EditEnder = e("EditEnder", "ENDER", 40);
  EditBairro = e("EditBairro", "BAIRRO", 20);
  EditCidade = e("EditCidade", "CIDADE", 20);
  EditCep = e("EditCep", "CEP", 9);
  // Five digits, a dash, then three digits. The ";1" keeps the dash in the stored value, and "_"
  // marks the blank positions.
  EditCep->SetEditMask(QStringLiteral("00000\\-000;1;_"));
  EditEstado = e("EditEstado", "ESTADO", 3);
  EditFones = e("EditFones", "FONES", 30);
  EditCnpj = e("EditCnpj", "CNPJ", 18);
  EditInsEst = e("EditInsEst", "INSEST", 18);
  EditPrincMerc = e("EditPrincMerc", "PRINCMERC", 40);
  EditDesde = Data(QStringLiteral("EditDesde"), QStringLiteral("DESDE"));
  EditRepres = e("EditRepres", "REPRES", 40);
  EditFonRep = e("EditFonRep", "FONREP", 30);
  EditContatoCompras = e("EditContatoCompras", "CONTATO_COMPRAS", 20);
  EditContatoPagtos = e("EditContatoPagtos", "CONTATO_PAGTOS", 20);
  EditOutroContato = e("EditOutroContato", "OUTRO_CONTATO", 20);
  EditObs1 = e("EditObs1", "OBS1", 40);
  EditObs2 = e("EditObs2", "OBS2", 40);
  EditObs3 = e("EditObs3", "OBS3", 40);
  EditObs4 = e("EditObs4", "OBS4", 40);
  EditObs5 = e("EditObs5", "OBS5", 40);
  EditObs6 = e("EditObs6", "OBS6", 40);
  EditEmail = e("EditEmail", "EMAIL", 40);
  EditWebsite = e("EditWebsite", "WEBSITE", 40);
  EditFormaDev = e("EditFormaDev", "FORMADEV", 28);
  // The code edit and the lookup combo are both bound to GRUDES. Typing a code shows its
  // description, and picking a description stores its code.
  EditGruDes = e("EditGruDes", "GRUDES", 6);
  ComboGruDes = Lookup(QStringLiteral("ComboGruDes"), QStringLiteral("GRUDES"), grdes, QStringLiteral("CODIGO"), QStringLiteral("DESCRI"), 24);
  // Four numbering styles are shown to the user, and DESDOB_DUPL stores "1" to "4" in the same
  // order.
  ComboDesdobDupl = Combo(QStringLiteral("ComboDesdobDupl"), QStringLiteral("DESDOB_DUPL"), {" - A", " / A", " - 1", " / 1"},
                          {"1", "2", "3", "4"}, 6);
  Campos()
      .Linha(QStringLiteral("Código:"), EditCodigo)
      .Junto(QStringLiteral("Nome Fantasia:"), EditNomFan)
      .Linha(QStringLiteral("Razão Social:"), EditRazSoc)
      .Junto(QStringLiteral("CNPJ:"), EditCnpj)
      .Junto(QStringLiteral("Inscr. Estadual:"), EditInsEst)
      .Linha(QStringLiteral("Endereço:"), EditEnder)
      .Junto(QStringLiteral("Bairro:"), EditBairro)
      .Linha(QStringLiteral("Cidade:"), EditCidade)
      .Junto(QStringLiteral("Estado:"), EditEstado)
      .Junto(QStringLiteral("Cep:"), EditCep)
      .Junto(QStringLiteral("Fones:"), EditFones)
      .Linha(QStringLiteral("Princ.Mercad.:"), EditPrincMerc)
      .Junto(QStringLiteral("Fornec.Desde:"), EditDesde)
      .Linha(QStringLiteral("Representante:"), EditRepres)
      .Junto(QStringLiteral("Fones Repres.:"), EditFonRep)
      .Linha(QStringLiteral("Contato Compras:"), EditContatoCompras)
      .Junto(QStringLiteral("Contato Pagtos:"), EditContatoPagtos)
      .Junto(QStringLiteral("Outros Contatos:"), EditOutroContato)
      .Linha(QStringLiteral("Observações:"), {EditObs1, EditObs2})
      .Linha(QString(), {EditObs3, EditObs4})
      .Linha(QString(), {EditObs5, EditObs6})
      .Linha(QStringLiteral("e-mail:"), EditEmail)
      .Junto(QStringLiteral("Website:"), EditWebsite)
      .Linha(QStringLiteral("Forma Devol.:"), EditFormaDev)
      .Junto(QStringLiteral("Grupo Despesa:"), {EditGruDes, ComboGruDes})
      .Junto(QStringLiteral("Desdobr.Duplic.:"), ComboDesdobDupl);
  LinhaCarimbos({&EditUsuCad, &EditDatCad, &EditUsuAlt, &EditDatAlt}, {"EditUsuCad", "EditDatCad", "EditUsuAlt", "EditDatAlt"});
  Coluna(QStringLiteral("CODIGO"), QStringLiteral("Código"), 60);
  Coluna(QStringLiteral("NOMFAN"), QStringLiteral("Nome Fantasia"), 200);
  Coluna(QStringLiteral("RAZSOC"), QStringLiteral("Razão Social"), 300);
  PrimeiroCampo = EditNomFan;

  BitBtnContasPagar = BotaoExtra(QStringLiteral("BitBtnContasPagar"), QStringLiteral("Contas a Pagar"));
  BitBtnNFsEntrada = BotaoExtra(QStringLiteral("BitBtnNFsEntrada"), QStringLiteral("NFs de Entrada"));
  BitBtnPedCompra = BotaoExtra(QStringLiteral("BitBtnPedCompra"), QStringLiteral("Pedidos de Compra"));
  BitBtnRelatorio = BotaoExtra(QStringLiteral("BitBtnRelatorio"), QStringLiteral("Gerar Relatório"));

  // Handlers are attached only once every control they touch exists.
  BitBtnPesquisa->OnClick = [this](TObject* s) { BitBtnPesquisaClick(s); };
  EditPesqNome->OnExit = [this](TObject* s) { EditPesqNomeExit(s); };
  EditPesqCodigo->OnExit = [this](TObject* s) { EditPesqCodigoExit(s); };
  BitBtnContasPagar->OnClick = [this](TObject* s) { BitBtnContasPagarClick(s); };
  BitBtnNFsEntrada->OnClick = [this](TObject* s) { BitBtnNFsEntradaClick(s); };
  BitBtnPedCompra->OnClick = [this](TObject* s) { BitBtnPedCompraClick(s); };
  BitBtnRelatorio->OnClick = [this](TObject* s) { BitBtnRelatorioClick(s); };
}

// Returns 0 when the dataset is closed or empty, and every caller below reads 0 as "no supplier
// selected".
int TFormFornec::codigoAtual() const {
  return IBDataSet1->Active() && !IBDataSet1->IsEmpty() ? IBDataSet1->FieldByName(QStringLiteral("CODIGO"))->AsInteger() : 0;
}

// The code comes straight from the numeric edit, and the name goes through TextoDoFiltro with its
// label "Nome".
TFiltroFornecedores TFormFornec::FiltroDigitado() const {
  return {EditPesqCodigo->AsInteger(), TextoDoFiltro(EditPesqNome->Text(), QStringLiteral("Nome"))};
}

void TFormFornec::BitBtnPesquisaClick(TObject*) {
  // The condition is kept so that a failed delete can reselect the same list.
  condicao_ = CondicaoFornecedores(FiltroDigitado());
  Seleciona(condicao_);
}

// The two search edits exclude each other. A code would override any name in CondicaoFornecedores,
// so leaving the name with text clears the code.
void TFormFornec::EditPesqNomeExit(TObject*) {
  if (!EditPesqNome->Text().trimmed().isEmpty()) EditPesqCodigo->SetText(QString());
}

// The mirror case: leaving the code with text clears the name.
void TFormFornec::EditPesqCodigoExit(TObject*) {
  if (!EditPesqCodigo->Text().trimmed().isEmpty()) EditPesqNome->SetText(QString());
}

void TFormFornec::IBDataSet1BeforeDelete(TDataSet* DataSet) {
  // The base step runs first. Then the code is read while the row still exists, since AfterDelete
  // can no longer read it. A 0 aborts the delete before anything is removed.
  TFormCadastro::IBDataSet1BeforeDelete(DataSet);
  excluindo_ = codigoAtual();
  if (excluindo_ == 0) Abort();
}

// The documents are removed before the base after-delete step runs. On failure RollbackRetaining
// undoes the supplier's deletion too, and Seleciona with condicao_ brings the restored row back
// into the list. The rethrow lets the error reach the user.
void TFormFornec::IBDataSet1AfterDelete(TDataSet* DataSet) {
  // The supplier's row is deleted but not yet committed: its files go in the
  // same transaction, and a failure takes the supplier back too.
  try {
    ExcluiPedidosFornecedor(IBDataSet1->Database(), Transacao, excluindo_);
  } catch (...) {
    Transacao->RollbackRetaining();
    Seleciona(condicao_);
    throw;
  }
  TFormCadastro::IBDataSet1AfterDelete(DataSet);
}

// The code is read before the new form is created and shown. With no supplier selected, the
// accounts-payable form opens without a supplier search.
void TFormFornec::BitBtnContasPagarClick(TObject*) {
  const int codigo = codigoAtual();
  auto* f = NewForm<TFormConpag>(Application);
  f->Show();
  if (codigo) f->PesquisaFornecedor(codigo);
}

// Same pattern as Contas a Pagar: incoming invoices are searched for the selected supplier only
// when there is one.
void TFormFornec::BitBtnNFsEntradaClick(TObject*) {
  const int codigo = codigoAtual();
  auto* f = NewForm<TFormNFsEntrada>(Application);
  f->Show();
  if (codigo) f->PesquisaFornecedor(codigo);
}

// Unlike the two buttons above, this one refuses to act without a supplier, because the documents
// need a key. The title joins the code, trade name and corporate name, for example "Fornecedor 15
// - NOMFAN - RAZSOC".
void TFormFornec::BitBtnPedCompraClick(TObject*) {
  const int codigo = codigoAtual();
  if (codigo == 0) {
    Mensagem(QStringLiteral("Selecione um Fornecedor Primeiro!"), 16);
    return;
  }
  const QString chave = QString::number(codigo);
  AbreDocumentos(Application, QStringLiteral("PEDCOM"), chave, QStringLiteral("Pedidos de Compra"),
                 QStringLiteral("Fornecedor ") + chave + QStringLiteral(" - ") +
                     IBDataSet1->FieldByName(QStringLiteral("NOMFAN"))->AsString().trimmed() + QStringLiteral(" - ") +
                     IBDataSet1->FieldByName(QStringLiteral("RAZSOC"))->AsString().trimmed());
}

// The filter is read before the search runs. The report and the refreshed list are then built from
// the same typed values.
void TFormFornec::BitBtnRelatorioClick(TObject*) {
  ExecutaRelatorio(BitBtnRelatorio, QStringLiteral("Fornecedores"), [this](TRelatorioHtml& r) {
    const TFiltroFornecedores f = FiltroDigitado();
    BitBtnPesquisaClick(BitBtnPesquisa);  // the list shows what the page lists
    escreveRelatorio(r, f);
  }, this);
}

// The report has a four-column table with a coloured header and alternating rows. Each supplier
// that matches the filter is written as a row as soon as the query yields it, and the table is
// then closed and the page finished.
void TFormFornec::escreveRelatorio(TRelatorioHtml& r, const TFiltroFornecedores& f) {
  r.AbreCabecalhoPagina(QStringLiteral("Relatório de Fornecedores"),
                        {.Corpo = TRelatorioHtml::kCorpoSemMargem, .Titulos = QStringLiteral("class=p10c")});
  r.FechaTabela();
  TTabela t;
  t.Atributos = QStringLiteral("class=p10c width=100%");
  t.Colunas = {{"Código", "p3c"}, {"Nome Fantasia", "p3l"}, {"Razão Social", "p3l"}, {"CNPJ", "p3c"}};
  t.CorCabecalho = QStringLiteral("E0F0C0");
  t.Alternada = true;
  r.AbreTabela(t);
  ConsultaFornecedores(IBDataSet1->Database(), f, [&](const TLinhaFornecedor& l) {
    r.Linha({QString::number(l.Codigo), l.NomFan, l.RazSoc, l.Cnpj});
  });
  r.FechaTabela();
  r.Fim();
}
