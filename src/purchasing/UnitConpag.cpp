/*
 * Payables form over CONPAG, built on TFormCadastro's list and document editing. A search panel is
 * read into FiltroPesquisa by FiltroDigitado, and that saved filter then drives four things: the
 * listed rows (reabre), the set of listed keys, the totals, and the printed report. The documents
 * marked in the Sel. column live in marcas_ as NRSEQ keys, independent of the dataset. They are
 * kept to listed documents and feed the selected total and the bulk payment and deletion.
 * PesquisaFeita stays false until the first search, and totals and list refreshes wait for it.
 */
#include "purchasing/UnitConpag.h"
#include "shared/Dinheiro.h"
#include "ibx/IBX.h"
#include "jvcl/JvDBCombobox.h"
#include "jvcl/JvDBControls.h"
#include "jvcl/JvDBLookup.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "purchasing/ControlesCompras.h"
#include "purchasing/TextosCompras.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/RelatorioHtml.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "shell/UnitDataModule1.h"
#include "vcl/Buttons.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/StdCtrls.h"
#include <QHBoxLayout>
#include <QVBoxLayout>

// Every field the form edits is named in colunas. The listing query is kSelecaoContasPagar with
// alias cp, and the four stamp fields are filled by the base form. The list starts under the
// condition cp.nrseq < 0 until a search replaces it through Seleciona.
TFormConpag::TFormConpag(TComponent* Owner)
    : TFormCadastro(Owner, {.tabela = "CONPAG", .chave = "NRSEQ", .ordem = "cp.datven", .gerador = "GEN_CONPAG_ID",
                            .colunas = {"NRSEQ", "NFENT", "CODFOR", "NRDOC", "DATEMI", "DATREC", "DATVEN", "VALOR",
                                        "DATPAG", "VALPAG", "GRUDES", "FILFAT", "EMPRESA", "TIPO", "NRNF", "CLASSE",
                                        "BANCO_BOLETO", "DDA", "NRCHEQ", "BANCO", "AGENCIA", "CONTA", "DETPAG", "OBS",
                                        "USUDIG", "DATDIG", "USUALT", "DATALT", "SELEC"},
                            .selecao = QString::fromLatin1(kSelecaoContasPagar),
                            .apelido = "cp",
                            .condicao = "cp.nrseq < 0",
                            .carimbos = {"USUDIG", "DATDIG", "USUALT", "DATALT"}}) {
  Name = QStringLiteral("FormConpag");
  SetText(QStringLiteral("Cadastro de Contas a Pagar"));

  // --- Search panel ---
  PesqFornec = CriaParPesquisa(this, QStringLiteral("Fornec"), {.tabela = "FORNEC", .chave = "CODIGO", .mostrado = "NOMFAN"});
  PesqGruDes = CriaParPesquisa(this, QStringLiteral("GruDes"), {.tabela = "GRUDES", .chave = "CODIGO", .mostrado = "DESCRI"});
  EditPesqFornec = PesqFornec.Edit;
  EditPesqFornec->Name = QStringLiteral("EditPesqFornec");
  PesqFornec.Combo->Name = QStringLiteral("ComboPesqFornec");
  EditPesqGruDes = PesqGruDes.Edit;
  EditPesqGruDes->Name = QStringLiteral("EditPesqGruDes");
  PesqGruDes.Combo->Name = QStringLiteral("ComboPesqGruDes");
  EditPesqNrDoc = CriaEdit(this, QStringLiteral("EditPesqNrDoc"), {.Largura = 20, .Maximo = 20, .Maiusculas = true});
  EditPesqNrNf = CriaEdit(this, QStringLiteral("EditPesqNrNf"), {.Largura = 20, .Maximo = 20, .Maiusculas = true});
  // With it checked, the filter asks for documents without an expense group, and CheckBox3Click
  // disables the group pair.
  CheckBox3 = CriaCaixaMarcar(this, QStringLiteral("CheckBox3"), QStringLiteral("Em Branco"));
  EditPesqEmissaoIni = CriaData(this, QStringLiteral("EditPesqEmissaoIni"), 10);
  EditPesqEmissaoFim = CriaData(this, QStringLiteral("EditPesqEmissaoFim"), 10);
  EditPesqVenctoIni = CriaData(this, QStringLiteral("EditPesqVenctoIni"), 10);
  EditPesqVenctoFim = CriaData(this, QStringLiteral("EditPesqVenctoFim"), 10);
  EditPesqPagtoIni = CriaData(this, QStringLiteral("EditPesqPagtoIni"), 10);
  EditPesqPagtoFim = CriaData(this, QStringLiteral("EditPesqPagtoFim"), 10);
  // With ZeroVazio, an empty text is what FiltroDigitado reads as "no bound" for a value limit.
  EditPesqValor1 = CriaNumero(this, QStringLiteral("EditPesqValor1"),
                              {.Decimais = 2, .Largura = 10, .ZeroVazio = true});
  EditPesqValor2 = CriaNumero(this, QStringLiteral("EditPesqValor2"),
                              {.Decimais = 2, .Largura = 10, .ZeroVazio = true});
  // FiltroDigitado casts the item index straight into TSituacaoPagar, so the item order must
  // follow that enum's order.
  ComboPesqSituac = CriaLista(this, QStringLiteral("ComboPesqSituac"), {"A Pagar", "Pagas", "Todas"}, 0);
  ComboPesqTipo = CriaLista(this, QStringLiteral("ComboPesqTipo"), {"Todos", "Somente Cheques", "Todos exceto Cheques"},
                            0);
  ComboPesqDDA = CriaLista(this, QStringLiteral("ComboPesqDDA"), {"Todos", "Somente DDA", "Exceto DDA"}, 0);
  ComboPesqClasse = CriaLista(this, QStringLiteral("ComboPesqClasse"),
                              {"Todas", "Classe 1", "Classe 2", "Classe 3", "Classe 4"}, 0);
  // The index is cast to TOrdemPagar, so the item order must follow that enum, just as the
  // situation list follows TSituacaoPagar.
  ComboPesqOrdem = CriaLista(this, QStringLiteral("ComboPesqOrdem"), {"Dt.Vencto", "Dt.Pagto", "Fornecedor"}, 0);
  EditPesqFilial = CriaEdit(this, QStringLiteral("EditPesqFilial"), {.Largura = 12, .Maximo = 12, .Maiusculas = true});  // a list of branches, "1,3"
  EditPesqBanco = CriaNumero(this, QStringLiteral("EditPesqBanco"), {.Largura = 6, .ZeroVazio = true});
  EditPesqEmp = CriaNumero(this, QStringLiteral("EditPesqEmp"), {.Largura = 6, .ZeroVazio = true});
  BitBtnPesquisa = CriaBitBtn(this, QStringLiteral("BitBtnPesquisa"), QStringLiteral("Pesquisar"));
  BitBtn1 = CriaBitBtn(this, QStringLiteral("BitBtn1"), QStringLiteral("Limpar Campos"));
  // Linha starts a new row with its label, and Junto adds a labelled control to the same row.
  Pesquisa()
      .Linha(QStringLiteral("Fornecedor:"), {EditPesqFornec, PesqFornec.Combo})
      .Junto(QStringLiteral("Nr.Docto:"), EditPesqNrDoc)
      .Junto(QStringLiteral("Nr.N.Fiscal:"), EditPesqNrNf)
      .Linha(QStringLiteral("Gr.Despesa:"), {EditPesqGruDes, PesqGruDes.Combo, CheckBox3})
      .Junto(QStringLiteral("Filial:"), EditPesqFilial)
      .Junto(QStringLiteral("Banco:"), EditPesqBanco)
      .Junto(QStringLiteral("Emp.:"), EditPesqEmp)
      .Linha(QStringLiteral("Dt.Emissão:"), {EditPesqEmissaoIni, EditPesqEmissaoFim})
      .Junto(QStringLiteral("Dt.Vencto:"), {EditPesqVenctoIni, EditPesqVenctoFim})
      .Junto(QStringLiteral("Dt.Pagto:"), {EditPesqPagtoIni, EditPesqPagtoFim})
      .Linha(QStringLiteral("Valor Doc.:"), {EditPesqValor1, EditPesqValor2})
      .Junto(QStringLiteral("Situação:"), ComboPesqSituac)
      .Junto(QStringLiteral("Tipo Doc.:"), ComboPesqTipo)
      .Junto(QStringLiteral("DDA?"), ComboPesqDDA)
      .Linha(QStringLiteral("Classe:"), ComboPesqClasse)
      .Junto(QStringLiteral("Ordem:"), ComboPesqOrdem)
      .Junto(QString(), {BitBtnPesquisa, BitBtn1});

  // --- The document ---
  TDataSource* fornec = TFormCadastro::Lista(QStringLiteral("Fornec"), QStringLiteral("select CODIGO, NOMFAN from FORNEC order by NOMFAN"));
  TDataSource* grdes = TFormCadastro::Lista(QStringLiteral("GrDes"), QStringLiteral("select CODIGO, DESCRI from GRUDES order by DESCRI"));
  // The labels are shown and "1", "2" or "3" is stored in TIPO. ValoresNovaLinha sets 1 when the
  // search has a supplier.
  ComboTipoDocto = Combo(QStringLiteral("ComboTipoDocto"), QStringLiteral("TIPO"),
                         {"1 - Ref. NF de Entrada", "2 - Lançamento Avulso", "3 - Despesa Avulsa"}, {"1", "2", "3"}, 24);
  DBEditCodFor = Edit(QStringLiteral("DBEditCodFor"), QStringLiteral("CODFOR"), 6);
  ComboFornec = Lookup(QStringLiteral("ComboFornec"), QStringLiteral("CODFOR"), fornec, QStringLiteral("CODIGO"), QStringLiteral("NOMFAN"), 26);
  DBEditNrDoc = Edit(QStringLiteral("DBEditNrDoc"), QStringLiteral("NRDOC"), 16);
  DBEditNrNf = Edit(QStringLiteral("DBEditNrNf"), QStringLiteral("NRNF"), 16);
  DBEditDatEmi = Data(QStringLiteral("DBEditDatEmi"), QStringLiteral("DATEMI"));
  DBEditDatRec = Data(QStringLiteral("DBEditDatRec"), QStringLiteral("DATREC"));
  DBEditDatVen = Data(QStringLiteral("DBEditDatVen"), QStringLiteral("DATVEN"));
  DBEditValor = Calc(QStringLiteral("DBEditValor"), QStringLiteral("VALOR"), QStringLiteral("0.00"));
  DBEditDatPag = Data(QStringLiteral("DBEditDatPag"), QStringLiteral("DATPAG"));
  DBEditValPag = Calc(QStringLiteral("DBEditValPag"), QStringLiteral("VALPAG"), QStringLiteral("0.00"));
  DBEditGruDes = Edit(QStringLiteral("DBEditGruDes"), QStringLiteral("GRUDES"), 6);
  ComboGruDes = Lookup(QStringLiteral("ComboGruDes"), QStringLiteral("GRUDES"), grdes, QStringLiteral("CODIGO"), QStringLiteral("DESCRI"));
  DBEditFilFat = Edit(QStringLiteral("DBEditFilFat"), QStringLiteral("FILFAT"), 4);
  DBEditEmpresa = Edit(QStringLiteral("DBEditEmpresa"), QStringLiteral("EMPRESA"), 4);
  ComboClasse = Combo(QStringLiteral("ComboClasse"), QStringLiteral("CLASSE"), {"1", "2", "3", "4"}, {}, 4);
  DBEditBancoBoleto = Edit(QStringLiteral("DBEditBancoBoleto"), QStringLiteral("BANCO_BOLETO"), 4);
  CheckDDA = Check(QStringLiteral("CheckDDA"), QStringLiteral("DDA"), QStringLiteral("DDA?"));
  DBEditNrCheq = Edit(QStringLiteral("DBEditNrCheq"), QStringLiteral("NRCHEQ"), 7);
  DBEditBanco = Edit(QStringLiteral("DBEditBanco"), QStringLiteral("BANCO"), 4);
  DBEditAgencia = Edit(QStringLiteral("DBEditAgencia"), QStringLiteral("AGENCIA"), 10);
  DBEditConta = Edit(QStringLiteral("DBEditConta"), QStringLiteral("CONTA"), 10);
  DBEditDetPag = Edit(QStringLiteral("DBEditDetPag"), QStringLiteral("DETPAG"), 40);
  EditObs = Edit(QStringLiteral("EditObs"), QStringLiteral("OBS"), 40);
  // These edits turn typed text into upper case before it reaches the field.
  for (TDBEdit* e : {DBEditNrDoc, DBEditNrNf, DBEditAgencia, DBEditConta, DBEditDetPag, EditObs}) e->SetCharCase(ecUpperCase);
  Campos()
      .Linha(QStringLiteral("Tipo Docto:"), ComboTipoDocto)
      .Junto(QStringLiteral("Classe:"), ComboClasse)
      .Junto(QStringLiteral("Emp.:"), DBEditEmpresa)
      .Linha(QStringLiteral("Fornecedor:"), {DBEditCodFor, ComboFornec})
      .Junto(QStringLiteral("Nr.Documento:"), DBEditNrDoc)
      .Junto(QStringLiteral("Nr.Nota Fiscal:"), DBEditNrNf)
      .Linha(QStringLiteral("Dt.Emissão:"), DBEditDatEmi)
      .Junto(QStringLiteral("Dt.Receb.Dupl.:"), DBEditDatRec)
      .Junto(QStringLiteral("Dt.Vencimento:"), DBEditDatVen)
      .Junto(QStringLiteral("Valor Docto:"), DBEditValor)
      .Linha(QStringLiteral("Dt.Pagamento:"), DBEditDatPag)
      .Junto(QStringLiteral("Valor Pagto:"), DBEditValPag)
      .Junto(QStringLiteral("Filial Faturam.:"), DBEditFilFat)
      .Linha(QStringLiteral("Grupo Despesa:"), {DBEditGruDes, ComboGruDes})
      .Junto(QStringLiteral("Banco do Boleto:"), {DBEditBancoBoleto, CheckDDA})
      .Linha(QStringLiteral("Nr.Cheque:"), DBEditNrCheq)
      .Junto(QStringLiteral("Banco:"), DBEditBanco)
      .Junto(QStringLiteral("Agência:"), DBEditAgencia)
      .Junto(QStringLiteral("Conta:"), DBEditConta)
      .Linha(QStringLiteral("Detalhes Pagto:"), DBEditDetPag)
      .Junto(QStringLiteral("Observações:"), EditObs);
  LinhaCarimbos({&DBEditUsuDig, &DBEditDatDig, &DBEditUsuAlt, &DBEditDatAlt},
                {"DBEditUsuDig", "DBEditDatDig", "DBEditUsuAlt", "DBEditDatAlt"});

  // SELEC's check is drawn from marcas_ by OnCellCheck, not from the row's stored value.
  Coluna(QStringLiteral("SELEC"), QStringLiteral("Sel."), 30);
  Coluna(QStringLiteral("NOMFAN"), QStringLiteral("Fornecedor"), 180);
  Coluna(QStringLiteral("NRDOC"), QStringLiteral("Nr.Documento"), 100);
  Coluna(QStringLiteral("NRNF"), QStringLiteral("Nr.Nota Fiscal"), 100);
  Coluna(QStringLiteral("DATVEN"), QStringLiteral("Dt.Vencto"), 70);
  Coluna(QStringLiteral("VALOR"), QStringLiteral("Vl.Docto"), 90);
  Coluna(QStringLiteral("DATPAG"), QStringLiteral("Dt.Pagto"), 70);
  Coluna(QStringLiteral("VALPAG"), QStringLiteral("Vl.Pagto"), 90);
  Coluna(QStringLiteral("FILFAT"), QStringLiteral("Filial"), 40);
  // The field that gets focus when a document is edited.
  PrimeiroCampo = ComboTipoDocto;

  // --- Totals panel ---
  EditTotalDoctos = EditTotalCompras(this, QStringLiteral("EditTotalDoctos"), 11);
  EditTotalEmAberto = EditTotalCompras(this, QStringLiteral("EditTotalEmAberto"), 11);
  EditTotalEmAtraso = EditTotalCompras(this, QStringLiteral("EditTotalEmAtraso"), 11);
  // Overdue total in red; the selected total and its label in blue.
  EditTotalEmAtraso->Font()->SetColor(clRed);
  EditTotalPagtos = EditTotalCompras(this, QStringLiteral("EditTotalPagtos"), 11);
  EditTotalSelec = EditTotalCompras(this, QStringLiteral("EditTotalSelec"), 11);
  EditTotalSelec->Font()->SetColor(clBlue);
  LabelTotalSelec = CriaLabel(this, QStringLiteral("LabelTotalSelec"), QStringLiteral("0 Doctos Selecionados:"));
  LabelTotalSelec->Font()->SetColor(clBlue);
  BitBtnImprimir = CriaBitBtn(this, QStringLiteral("BitBtnImprimir"), QStringLiteral("Gerar Relatório"));
  CheckBox1 = CriaCaixaMarcar(this, QStringLiteral("CheckBox1"), QStringLiteral("Com Subtotais"));
  CheckBox2 = CriaCaixaMarcar(this, QStringLiteral("CheckBox2"), QStringLiteral("Detalhado"));
  BitBtnSelecTodos = CriaBitBtn(this, QStringLiteral("BitBtnSelecTodos"), QStringLiteral("Selecionar Todos"));
  BitBtnSelecNenhum = CriaBitBtn(this, QStringLiteral("BitBtnSelecNenhum"), QStringLiteral("Selecionar Nenhum"));
  BitBtnBaixarSelec = CriaBitBtn(this, QStringLiteral("BitBtnBaixarSelec"), QStringLiteral("Baixar Selecionados"));
  BitBtnExcluirSelec = CriaBitBtn(this, QStringLiteral("BitBtnExcluirSelec"), QStringLiteral("Excluir Selecionados"));
  // Under the list, above the document's fields.
  LayoutCampos painel(this);
  painel.Linha(QStringLiteral("LabelTotalDoctos"), QStringLiteral("Valor Total Doctos:"), {EditTotalDoctos})
      .Junto(QStringLiteral("Total em Aberto:"), EditTotalEmAberto)
      .Junto(QStringLiteral("Total em Atraso:"), EditTotalEmAtraso)
      .Junto(QStringLiteral("Total de Pagtos:"), EditTotalPagtos)
      .Linha(QString(), {LabelTotalSelec, EditTotalSelec, BitBtnSelecTodos, BitBtnSelecNenhum, BitBtnBaixarSelec,
                         BitBtnExcluirSelec})
      .Linha(QString(), {BitBtnImprimir, CheckBox1, CheckBox2});
  Principal()->insertLayout(2, painel.Layout());

  // Returns -1 (no check) for other columns. For SELEC it returns 1 or 0, depending on whether the
  // NRSEQ of buffer row b is in marcas_. It reads that row rather than the current one, so each
  // painted row shows its own mark.
  DBGrid1->OnCellCheck = [this](TDataSet* ds, int b, TColumn* c) {
    if (c->FieldName() != QLatin1String("SELEC")) return -1;
    return marcas_.contains(ds->FieldValueAt(b, ds->FieldByName(QStringLiteral("NRSEQ"))).toInt()) ? 1 : 0;
  };
  DBGrid1->OnCellClick = [this](TColumn* c) { DBGrid1CellClick(c); };
  IBDataSet1->AfterScroll = [this](TDataSet* ds) { IBDataSet1AfterScroll(ds); };
  // A document read again (another station's change found at a post) counts as it is now.
  IBDataSet1->AfterRefresh = [this](TDataSet*) { AtualizaTotais(); };
  // Only changes to DATPAG, matched without regard to case, go to DATPAGChange. A null field,
  // which comes with whole-record changes, is ignored.
  DataSource1->OnDataChange = [this](TObject*, TField* campo) {
    if (campo && campo->FieldName().compare(QLatin1String("DATPAG"), Qt::CaseInsensitive) == 0) DATPAGChange(campo);
  };
  BitBtnPesquisa->OnClick = [this](TObject* s) { BitBtnPesquisaClick(s); };
  BitBtn1->OnClick = [this](TObject* s) { BitBtn1Click(s); };
  CheckBox3->OnClick = [this](TObject* s) { CheckBox3Click(s); };
  BitBtnSelecTodos->OnClick = [this](TObject* s) { BitBtnSelecTodosClick(s); };
  BitBtnSelecNenhum->OnClick = [this](TObject* s) { BitBtnSelecNenhumClick(s); };
  BitBtnBaixarSelec->OnClick = [this](TObject* s) { BitBtnBaixarSelecClick(s); };
  BitBtnExcluirSelec->OnClick = [this](TObject* s) { BitBtnExcluirSelecClick(s); };
  BitBtnImprimir->OnClick = [this](TObject* s) { BitBtnImprimirClick(s); };
}

void TFormConpag::FormCreate(TObject* Sender) {
  TFormCadastro::FormCreate(Sender);
  // Totals stay at "0,00" until the first search.
  PesquisaFeita = false;
  if (FormBib->Empresa != 0) {
    // A user of a company group sees and writes only that group's documents.
    EditPesqEmp->SetAsInteger(FormBib->Empresa);
    EditPesqEmp->SetEnabled(false);
    DBEditEmpresa->SetEnabled(false);
  }
  // Starts from an empty filter, with the company kept when it is locked.
  BitBtn1Click(BitBtn1);
}

// Today is the system date held in FormBib as text, not the machine clock. It decides what is
// overdue and the date bulk payments get.
QDate TFormConpag::hoje() const { return StrToDate(FormBib->DataSistema); }

// 0 stands for "no document" when the dataset is closed or empty, and callers skip it.
int TFormConpag::chaveAtual() const {
  return IBDataSet1->Active() && !IBDataSet1->IsEmpty() ? IBDataSet1->FieldByName(QStringLiteral("NRSEQ"))->AsInteger() : 0;
}

TFiltroContasPagar TFormConpag::FiltroDigitado() {
  TFiltroContasPagar f;
  // The helpers raise on text they cannot read, which stops the search before FiltroPesquisa
  // changes. Empty fields give no bound.
  f.Fornecedor = CodigoDoFiltro(PesqFornec.Codigo(), QStringLiteral("Fornecedor"));
  f.NrDoc = TextoDoFiltro(EditPesqNrDoc->Text(), QStringLiteral("Nr.Docto"));
  f.NrNf = TextoDoFiltro(EditPesqNrNf->Text(), QStringLiteral("Nr.N.Fiscal"));
  f.SemGrupo = CheckBox3->Checked();
  // With the blank-group check on, any group code is ignored.
  if (!f.SemGrupo) f.Grupo = CodigoDoFiltro(PesqGruDes.Codigo(), QStringLiteral("Gr.Despesa"));
  f.EmissaoIni = DataDoFiltro(EditPesqEmissaoIni->Text());
  f.EmissaoFim = DataDoFiltro(EditPesqEmissaoFim->Text());
  f.VenctoIni = DataDoFiltro(EditPesqVenctoIni->Text());
  f.VenctoFim = DataDoFiltro(EditPesqVenctoFim->Text());
  f.PagtoIni = DataDoFiltro(EditPesqPagtoIni->Text());
  f.PagtoFim = DataDoFiltro(EditPesqPagtoFim->Text());
  // A value edit left empty sets no bound, whereas a typed 0 is a bound of 0.
  if (!EditPesqValor1->Text().trimmed().isEmpty()) f.ValorIni = EditPesqValor1->AsCurrency();
  if (!EditPesqValor2->Text().trimmed().isEmpty()) f.ValorFim = EditPesqValor2->AsCurrency();
  // An index of -1 (nothing chosen) becomes 0, the first item.
  f.Situacao = static_cast<TSituacaoPagar>(std::max(0, ComboPesqSituac->ItemIndex()));
  f.Cheques = std::max(0, ComboPesqTipo->ItemIndex());
  f.Dda = std::max(0, ComboPesqDDA->ItemIndex());
  f.Classe = std::max(0, ComboPesqClasse->ItemIndex());
  f.Filiais = FiliaisDoTexto(EditPesqFilial->Text());
  f.Banco = CodigoDoFiltro(EditPesqBanco->Text(), QStringLiteral("Banco"));
  // The company of a user bound to one is never left out, whatever the edit shows.
  f.Empresa = FormBib->Empresa != 0 ? std::optional<int>(FormBib->Empresa)
                                    : CodigoDoFiltro(EditPesqEmp->Text(), QStringLiteral("Empresa"));
  f.Ordem = static_cast<TOrdemPagar>(std::max(0, ComboPesqOrdem->ItemIndex()));
  return f;
}

void TFormConpag::reabre() {
  // The current document's key is kept across the reopen, and Locate puts the cursor back on it
  // when it is still listed.
  const int atual = chaveAtual();
  Seleciona(CondicaoContasPagar(FiltroPesquisa), OrdemContasPagar(FiltroPesquisa.Ordem));
  if (atual) IBDataSet1->Locate(QStringLiteral("NRSEQ"), atual);
}

void TFormConpag::BitBtnPesquisaClick(TObject*) {
  FiltroPesquisa = FiltroDigitado();  // a bad filter stops here, the list as it was
  PesquisaFeita = true;
  refazLista();
}

void TFormConpag::refazLista() {
  reabre();
  // The listed keys come from their own query with the same filter. For example, marks {5, 9} and
  // listed {9, 12} leave {9}.
  const QList<int> chaves = DocumentosDoFiltro(IBDataSet1->Database(), FiltroPesquisa);
  listados_ = QSet<int>(chaves.begin(), chaves.end());
  marcas_ &= listados_;  // marks only on listed documents
  AtualizaTotais();
}

void TFormConpag::PesquisaFornecedor(int codigo) {
  PesqFornec.Edit->SetText(QString::number(codigo));  // a code set here is looked up at once
  BitBtnPesquisaClick(BitBtnPesquisa);
}

void TFormConpag::BitBtn1Click(TObject*) {
  PesqFornec.Limpa();
  PesqGruDes.Limpa();
  // Clears only the panel. FiltroPesquisa and the list keep the last search until Pesquisar is
  // pressed.
  for (TCustomEdit* e : std::initializer_list<TCustomEdit*>{EditPesqNrDoc, EditPesqNrNf, EditPesqEmissaoIni, EditPesqEmissaoFim,
                                                          EditPesqVenctoIni, EditPesqVenctoFim, EditPesqPagtoIni,
                                                          EditPesqPagtoFim, EditPesqFilial, EditPesqBanco,
                                                          EditPesqValor1, EditPesqValor2})
    e->SetText(QString());
  // A locked company edit keeps the user's company.
  if (EditPesqEmp->Enabled()) EditPesqEmp->SetText(QString());
  for (TComboBox* c : {ComboPesqTipo, ComboPesqDDA, ComboPesqSituac, ComboPesqClasse, ComboPesqOrdem}) c->SetItemIndex(0);
}

void TFormConpag::CheckBox3Click(TObject*) {
  const bool emBranco = CheckBox3->Checked();
  // Checking the box empties the group pair, so a code chosen before cannot return when the box is
  // cleared.
  if (emBranco) PesqGruDes.Limpa();
  PesqGruDes.Edit->SetEnabled(!emBranco);
  PesqGruDes.Combo->SetEnabled(!emBranco);
}

// New-document defaults: with a supplier in the search panel, CODFOR takes it and TIPO becomes 1
// ("Ref. NF de Entrada"). CLASSE is 1, DDA is "N", and EMPRESA comes from EmpresaNovoDocumento.
void TFormConpag::ValoresNovaLinha(TDataSet* ds) {
  const QString fornecedor = PesqFornec.Codigo();
  if (!fornecedor.isEmpty()) {
    ds->FieldByName(QStringLiteral("CODFOR"))->SetAsInteger(fornecedor.toInt());
    ds->FieldByName(QStringLiteral("TIPO"))->SetAsInteger(1);
  }
  ds->FieldByName(QStringLiteral("CLASSE"))->SetAsInteger(1);
  ds->FieldByName(QStringLiteral("DDA"))->SetAsString(QStringLiteral("N"));
  ds->FieldByName(QStringLiteral("EMPRESA"))->SetAsInteger(EmpresaNovoDocumento());
}

void TFormConpag::IBDataSet1BeforePost(TDataSet* ds) {
  // Abort ends the post after the message, so the document stays in edit.
  if (ds->FieldByName(QStringLiteral("CODFOR"))->AsInteger() == 0) {
    Mensagem(QStringLiteral("Falta informar o fornecedor!"), 16);
    Abort();
  }
  if (ds->FieldByName(QStringLiteral("NRDOC"))->AsString().trimmed().isEmpty()) {
    Mensagem(QStringLiteral("Falta informar o nr do docto!"), 16);
    Abort();
  }
  // A company-bound user's documents always carry that company, whatever the field holds.
  if (FormBib->Empresa != 0) ds->FieldByName(QStringLiteral("EMPRESA"))->SetAsInteger(FormBib->Empresa);
}

// A payment date typed on a document without a paid value pays it in full; the
// paid value can then be typed over (0 included), and a post never fills it.
void TFormConpag::DATPAGChange(TField* Field) {
  TDataSet* ds = IBDataSet1;
  // Clearing the date leaves the paid value as it is.
  if (Field->IsNull()) return;
  TField* valpag = ds->FieldByName(QStringLiteral("VALPAG"));
  // For example, VALOR 150,00 with VALPAG 0 gives VALPAG 150,00. A VALPAG already at 80,00 is left
  // alone.
  if (valpag->AsCurrency() == Currency()) valpag->SetAsCurrency(ds->FieldByName(QStringLiteral("VALOR"))->AsCurrency());
}

void TFormConpag::IBDataSet1AfterPost(TDataSet* ds) {
  TFormCadastro::IBDataSet1AfterPost(ds);
  // Totals count only after a search, since they come from FiltroPesquisa.
  if (PesquisaFeita) AtualizaTotais();
}

void TFormConpag::IBDataSet1AfterDelete(TDataSet* ds) {
  TFormCadastro::IBDataSet1AfterDelete(ds);
  if (PesquisaFeita) AtualizaTotais();
}

void TFormConpag::IBDataSet1AfterScroll(TDataSet* ds) {
  // Active is checked before FieldByName, so a closed dataset only clears the colour.
  const bool comNota = ds->Active() && !ds->FieldByName(QStringLiteral("OBS"))->AsString().trimmed().isEmpty();
  EditObs->SetColor(comNota ? TColor(0x80FFFF) : clWhite);
}

void TFormConpag::AtualizaTotais() {
  if (!PesquisaFeita) return;
  // Computed in the database from the last search's filter (not the panel's current text), today's
  // date and the marks.
  const TTotaisContasPagar t = TotaisContasPagar(IBDataSet1->Database(), FiltroPesquisa, hoje(), marcas_);
  EditTotalDoctos->SetText(TextoValorCompras(t.Total));
  EditTotalEmAberto->SetText(TextoValorCompras(t.Aberto));
  EditTotalEmAtraso->SetText(TextoValorCompras(t.Atraso));
  EditTotalPagtos->SetText(TextoValorCompras(t.Pagos));
  EditTotalSelec->SetText(TextoValorCompras(t.Marcados));
  LabelTotalSelec->SetText(QString::number(t.QtdeMarcados) + QStringLiteral(" Doctos Selecionados:"));
}

void TFormConpag::DBGrid1CellClick(TColumn* Column) {
  if (!Column || Column->FieldName() != QLatin1String("SELEC")) return;
  // Posts or cancels a pending edit first, so the mark goes to a saved document's key.
  IBDataSet1->CheckBrowseMode();
  const int chave = chaveAtual();
  if (!chave) return;
  // remove returns false when the key was not marked, and it is then inserted. Each click toggles
  // the mark.
  if (!marcas_.remove(chave)) marcas_.insert(chave);
  // The checks are painted from marcas_, so the grid has to be repainted to show the change.
  DBGrid1->viewport()->update();
  AtualizaTotais();
}

void TFormConpag::BitBtnSelecTodosClick(TObject*) {
  // Without a search there is no filter to take the listed keys from.
  if (!PesquisaFeita) return;
  IBDataSet1->CheckBrowseMode();
  refazLista();  // what the filter finds now, documents posted since the search included
  // Adds every listed key, including keys beyond the rows loaded in the grid.
  marcas_ |= listados_;
  DBGrid1->viewport()->update();
  AtualizaTotais();
}

void TFormConpag::BitBtnSelecNenhumClick(TObject*) {
  if (!PesquisaFeita) return;
  marcas_.clear();
  DBGrid1->viewport()->update();
  AtualizaTotais();
}

void TFormConpag::BitBtnBaixarSelecClick(TObject*) {
  if (Mensagem(QStringLiteral("Baixar todos títulos em aberto selecionados?"), 36) != IDYES) return;
  // A second confirmation before paying: open documents among the marks are settled with today's
  // date and their full value.
  if (Mensagem(QStringLiteral("Todos títulos selecionados e em aberto\nserão baixados com data de hoje\ne pelo valor "
                              "integral.\n\nConfirma baixa automática?"),
               36) != IDYES)
    return;
  IBDataSet1->CheckBrowseMode();
  // Pays the marked documents with today's date and the user's Sigla, and returns how many it
  // paid. The list, marks and totals are then rebuilt so they show the result.
  const int n = BaixaSelecionados(IBDataSet1->Database(), marcas_.values(), hoje(), FormBib->Sigla);
  if (PesquisaFeita) refazLista();
  Mensagem(n > 0 ? QString::number(n) + QStringLiteral(" Documentos Baixados") : QStringLiteral("Nenhum documento baixado!"), 0);
}

void TFormConpag::BitBtnExcluirSelecClick(TObject*) {
  if (Mensagem(QStringLiteral("EXCLUIR todos títulos selecionados?"), 36) != IDYES) return;
  if (Mensagem(QStringLiteral("TODOS títulos selecionados\nserão EXCLUÍDOS!\n\nConfirma EXCLUSÃO automática?"), 36) != IDYES)
    return;
  IBDataSet1->CheckBrowseMode();
  // The callback gets the number of marked documents already paid. Its answer decides whether
  // those are deleted too.
  const int n = ExcluiSelecionados(IBDataSet1->Database(), marcas_.values(), [](int pagos) {
    return Mensagem(QString::number(pagos) +
                        QStringLiteral(" dos títulos selecionados já estão pagos.\n\nExcluir também os títulos pagos?"),
                    36) == IDYES;
  });
  if (PesquisaFeita) refazLista();
  Mensagem(n > 0 ? QString::number(n) + QStringLiteral(" Documentos Excluídos") : QStringLiteral("Nenhum documento excluído!"), 0);
}

void TFormConpag::BitBtnImprimirClick(TObject*) {
  ExecutaRelatorio(BitBtnImprimir, QStringLiteral("ContasAPagar"), [this](TRelatorioHtml& r) {
    // Runs the search again, so a filter that cannot be read stops the report, and the report
    // lists the same rows as the screen.
    BitBtnPesquisaClick(BitBtnPesquisa);  // the page lists what the screen lists
    escreveRelatorio(r, FiltroPesquisa);
  }, this);
}

void TFormConpag::escreveRelatorio(TRelatorioHtml& r, const TFiltroContasPagar& f) {
  // The labels in the header come from the widgets' text, and the rows come from f.
  const bool detalhado = CheckBox2->Checked(), subtotais = CheckBox1->Checked();
  // The filter lines: three left-aligned cells, the first naming them all.
  auto linha = [&r](const TCelula& primeira, const QString& rotulo, const QString& valor) {
    const QString p3l = QStringLiteral("p3l");
    r.LinhaNaCor(QString(), {primeira.Classe(p3l), TCelula(THtml{rotulo}).Classe(p3l),
                             TCelula(valor, QStringLiteral("width=60%")).Classe(p3l)});
  };
  auto parametro = [&](const QString& rotulo, const QString& valor) { linha(TCelula::Espaco(), rotulo, valor); };
  auto periodo = [&](const QString& rotulo, TJvDateEdit* ini, TJvDateEdit* fim) {
    // A period line is written only when at least one date is set. A missing side prints as empty
    // text, for example "dd/MM/yy e ".
    if (ini->Date().isValid() || fim->Date().isValid())
      parametro(rotulo, TextoDataCompras(ini->Date()) + QStringLiteral(" e ") + TextoDataCompras(fim->Date()));
  };
  r.AbreCabecalhoPagina(QStringLiteral("Relatório de Contas a Pagar"),
                        {.Corpo = TRelatorioHtml::kCorpoSemMargem, .Titulos = QStringLiteral("class=p10c")});
  // Only the first parameter line carries the "Parâmetros de Pesquisa:" heading. The others start
  // with a blank cell.
  linha(QStringLiteral("Parâmetros de Pesquisa:"), QStringLiteral("Situação:"), ComboPesqSituac->Text());
  if (!EditPesqFilial->Text().trimmed().isEmpty()) parametro(QStringLiteral("Filial:"), EditPesqFilial->Text().trimmed());
  parametro(QStringLiteral("Ordem:"), ComboPesqOrdem->Text());
  parametro(QStringLiteral("Tipo Doc.:"), ComboPesqTipo->Text());
  parametro(QStringLiteral("Tipo DDA:"), ComboPesqDDA->Text());
  parametro(QStringLiteral("Classe:"), ComboPesqClasse->Text());
  periodo(QStringLiteral("Com emissão entre:"), EditPesqEmissaoIni, EditPesqEmissaoFim);
  periodo(QStringLiteral("Com vencimento entre:"), EditPesqVenctoIni, EditPesqVenctoFim);
  periodo(QStringLiteral("Com pagamento entre:"), EditPesqPagtoIni, EditPesqPagtoFim);
  if (!PesqFornec.Combo->Text().trimmed().isEmpty()) parametro(QStringLiteral("Fornecedor:"), PesqFornec.Combo->Text().trimmed());
  if (!PesqGruDes.Combo->Text().trimmed().isEmpty()) parametro(QStringLiteral("Grupo de Despesa:"), PesqGruDes.Combo->Text().trimmed());
  r.FechaTabela();
  QList<TColuna> colunas = {{"Lj.", "p3c"},       {"Fornecedor", "p3l"}, {"Nr Docto", "p3l"}, {"Dt.Emissão", "p3c"},
                            {"Dt.Vencto", "p3c"}, {"Vlr.Docto", "p3"},   {"Dt.Pagto", "p3c"}, {"Vlr.Pagto", "p3"}};
  // Detailed mode adds five columns, giving 13 in all.
  if (detalhado)
    colunas += QList<TColuna>{{"Det.Pagto", "p3l"}, {"Bco Pagto", "p3l"}, {"Bco Boleto", "p3l"}, {"Gr.Despesa", "p3l"}, {"Obs.", "p3l"}};
  TTabela t;
  t.Atributos = QStringLiteral("class=p10c width=100%");
  t.Colunas = colunas;
  t.CorCabecalho = QStringLiteral("E0F0C0");
  t.Alternada = true;
  r.AbreTabela(t);
  // The detailed columns' blank under a total.
  const QList<TCelula> extra =
      detalhado ? QList<TCelula>{TCelula::Espaco().Classe(QStringLiteral("p3l")).Abrange(5)} : QList<TCelula>{};
  ConsultaContasPagar(IBDataSet1->Database(), f, hoje(), [&](const TLinhaContasPagar& l) {
    auto total = [](const QString& texto) { return TCelula::Negrito(texto).Classe(QStringLiteral("p4")); };
    switch (l.Tipo) {
      // The label spans the first five columns, the value sits under Vlr.Docto, and a blank spans
      // the last two. That fills the 8 base columns; extra adds the detailed ones.
      case TTipoLinha::Subtotal:
        if (subtotais)
          r.Linha(QList<TCelula>{TCelula::Negrito(QStringLiteral("Subtotal:")).Classe(QStringLiteral("p3")).Abrange(5),
                                 TCelula::Negrito(TextoValorCompras(l.Valor)), TCelula::Espaco().Classe(QStringLiteral("p3l")).Abrange(2)} +
                  extra);
        break;
      // The totals are written after the table is closed, in title rows, and the section is closed
      // again.
      case TTipoLinha::Total:
        r.FechaTabela();
        r.AbreTitulos();
        r.LinhaNaCor(QString(), QList<TCelula>{total(QStringLiteral("Valor Total Doctos: R$ ") + TextoValorCompras(l.Valor)),
                                               total(QStringLiteral("Total em Aberto: R$ ") + TextoValorCompras(l.Aberto)),
                                               total(QStringLiteral("Total em Atraso: R$ ") + TextoValorCompras(l.Atraso))} +
                                    extra);
        r.LinhaNaCor(QString(), {total(QStringLiteral("Valor Total de Pagamentos: R$ ") + TextoValorCompras(l.Pagos))});
        r.LinhaNaCor(QString(), {total(QStringLiteral("Valor Total de Juros: R$ ") + TextoValorCompras(l.Juros))});
        r.FechaTabela();
        break;
      default: {
        // One cell per base column, in header order; dates go through TCelula::Data.
        QList<TCelula> celulas = {QString::number(l.Filial), l.Fornecedor, l.NrDoc, TCelula::Data(l.Emissao),
                                  TCelula::Data(l.Vencimento), TextoValorCompras(l.Valor), TCelula::Data(l.Pagamento),
                                  TextoValorCompras(l.ValorPago)};
        if (detalhado) celulas += QList<TCelula>{l.DetPag, l.Banco, l.BancoBoleto, l.GrupoDespesa, l.Obs};
        r.Linha(celulas);
      }
    }
  });
  r.Fim();
}
