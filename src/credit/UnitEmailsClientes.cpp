/*
 * Produces customer outputs from three tabs. On the generic tab, BitBtn3 reads the selection
 * controls into a TFiltroSelecaoClientes through Filtro and shows the resulting SQL in Memo1. It
 * then dispatches by type to address labels, an e-mail file, an SMS page or an HTML report, each
 * of which streams customers from SelecionaClientes. The e-mail tab's button writes every customer
 * with an e-mail address in one of three formats. The loyalty-card tab's button writes customers
 * registered within a date range. The constructor builds every control; FormCreate sets the
 * defaults and hides the fields that ComboOpcaoChange and ComboAssessoriaChange later reveal.
 */
#include "credit/UnitEmailsClientes.h"
#include "credit/ArquivoClientes.h"
#include "credit/EtiquetasEndereco.h"
#include "credit/PaginaSms.h"
#include "frames/FormRelatorio.h"
#include "frames/LayoutCampos.h"
#include "ibx/IBX.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvToolEdit.h"
#include "shared/ExecutaBotao.h"
#include "shared/Exportacao.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/RelatorioHtml.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "shell/UnitDataModule1.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include <QVBoxLayout>

namespace {

// These values equal the ComboTipo indexes, in list order. Reordering either one breaks the
// dispatch in BitBtn3Click and the column choice in EscreveRelatorio.
enum Tipo { tEtiquetas, tResumido, tObsManequim, tEmails, tEndereco, tSms, tCompleto };

// The suffix n keeps the component names of the two seller pairs distinct. Both pairs upper-case
// their edit text and use the same hint.
ParPesquisa Vendedor(TFormEmailsClientes* f, const QString& n) {
  ParPesquisa p = CriaParPesquisa(f, QStringLiteral("Vended") + n,
                                  {.tabela = QStringLiteral("VENDED"), .chave = QStringLiteral("SIGLA"),
                                   .mostrado = QStringLiteral("APELIDO"), .inicioDoCodigo = true});
  p.Query->Name = QStringLiteral("IBQueryPesqVended") + n;
  p.Edit->Name = QStringLiteral("EditVendedPesq") + n;
  p.Combo->Name = QStringLiteral("ComboVendedPesq") + n;
  p.Edit->SetCharCase(ecUpperCase);
  p.Edit->SetHint(QStringLiteral("Informe o vendedor que atendeu o cliente."));
  p.Combo->SetHint(QStringLiteral("Informe o vendedor que atendeu o cliente."));
  return p;
}

}  // namespace

// The page control fills the form. The three tabs are built before OnCreate is wired, because
// FormCreate resets controls that the Monta methods create.
TFormEmailsClientes::TFormEmailsClientes(TComponent* Owner) : TFormBase(Owner) {
  Name = QStringLiteral("FormEmailsClientes");
  SetText(QStringLiteral("Geração de Arquivos/Relatórios de Clientes"));
  PageControl1 = CriaPaginas(this, QStringLiteral("PageControl1"));
  TabSheetGenerico = CriaPagina(this, PageControl1, QStringLiteral("TabSheetGenerico"), QStringLiteral("Genérico"));
  TabSheetEmails = CriaPagina(this, PageControl1, QStringLiteral("TabSheetEmails"), QStringLiteral("Envio de e-mails"));
  TabSheetCartao = CriaPagina(this, PageControl1, QStringLiteral("TabSheetCartao"),
                              QStringLiteral("Cartão Fidelidade"));
  (new QVBoxLayout(this))->addWidget(PageControl1);
  MontaGenerico();
  MontaEmails();
  MontaCartao();
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
}

void TFormEmailsClientes::MontaGenerico() {
  ComboTipo = CriaLista(this, QStringLiteral("ComboTipo"),
                    {QStringLiteral("1 - Etiquetas Argox"), QStringLiteral("2 - Relatório Resumido"),
                     QStringLiteral("3 - Relatório com Obs. e Manequim"), QStringLiteral("4 - Arquivo de e-mails"),
                     QStringLiteral("5 - Relatório com Endereço"), QStringLiteral("6 - Arquivo para envio de SMS"),
                     QStringLiteral("7 - Relatório com endereço, e-mails e telefones")});
  // The item index plus 1 is the option number. Filtro casts that number to TOpcaoSelecao, and
  // ComboOpcaoChange compares it against ranges, so the list order must match the enum.
  ComboOpcao = CriaLista(this, QStringLiteral("ComboOpcao"),
                     {QStringLiteral("1 - Todos Clientes"), QStringLiteral("2 - Somente com compra a partir de uma data"),
                      QStringLiteral("3 - Somente cadastrados a partir de uma data"),
                      QStringLiteral("4 - Somente sem compra desde uma data"), QStringLiteral("5 - Somente com pontuação"),
                      QStringLiteral("6 - Somente clientes sem CPF ou CNPJ"),
                      QStringLiteral("7 - Somente com consignação no período"),
                      QStringLiteral("8 - Somente cadastrados em um período"),
                      QStringLiteral("9 - Somente sem compra em um período")});
  ComboOpcao->OnChange = [this](TObject* s) { ComboOpcaoChange(s); };
  EditDataBase = CriaData(this, QStringLiteral("EditDataBase"));
  ComboSexo = CriaLista(this, QStringLiteral("ComboSexo"),
                    {QStringLiteral("1 - Todos"), QStringLiteral("2 - Masculino"), QStringLiteral("3 - Feminino")});
  ComboSpc = CriaLista(this, QStringLiteral("ComboSpc"),
                   {QStringLiteral("Somente clientes fora do SPC"), QStringLiteral("Somente clientes no SPC"),
                    QStringLiteral("Todos")});
  ComboAssessoria = CriaLista(this, QStringLiteral("ComboAssessoria"),
                          {QStringLiteral("Somente clientes fora de Assessoria"),
                           QStringLiteral("Somente clientes em Assessoria"), QStringLiteral("Todos")});
  ComboAssessoria->OnChange = [this](TObject* s) { ComboAssessoriaChange(s); };
  EditCodAssessoria = CriaEdit(this, QStringLiteral("EditCodAssessoria"), {.Largura = 6});
  EditBairro = CriaEdit(this, QStringLiteral("EditBairro"), {.Largura = 20, .Maiusculas = true});
  EditBairro->SetMaxLength(20);
  EditFilial = CriaEdit(this, QStringLiteral("EditFilial"), {.Largura = 4});
  EditFilial2 = CriaEdit(this, QStringLiteral("EditFilial2"), {.Largura = 4});
  EditDataIni = CriaData(this, QStringLiteral("EditDataIni"));
  EditDataFim = CriaData(this, QStringLiteral("EditDataFim"));
  vendedor2_ = Vendedor(this, QStringLiteral("2"));
  EditVendedPesq2 = vendedor2_.Edit;
  ComboVendedPesq2 = vendedor2_.Combo;
  vendedor3_ = Vendedor(this, QStringLiteral("3"));
  EditVendedPesq3 = vendedor3_.Edit;
  ComboVendedPesq3 = vendedor3_.Combo;
  // The first item is blank, meaning no reason. Filtro takes the trimmed text, not the index.
  ComboMotivo = CriaLista(this, QStringLiteral("ComboMotivo"),
                      {QString(), QStringLiteral("CLIENTE ANTIGO"), QStringLiteral("INDICACAO"), QStringLiteral("VITRINE"),
                       QStringLiteral("FACEBOOK"), QStringLiteral("INSTAGRAM"), QStringLiteral("WHATSAPP"),
                       QStringLiteral("BLOGUEIRAS"), QStringLiteral("CONSIGNADO"), QStringLiteral("OUTRO")});
  ComboMotivo->SetCharCase(ecUpperCase);
  QFont negrito = ComboMotivo->font();
  negrito.setBold(true);
  ComboMotivo->setFont(negrito);
  // With click focus only, the combo is reached by clicking, not by tabbing.
  ComboMotivo->setFocusPolicy(Qt::ClickFocus);
  BitBtn3 = CriaBitBtn(this, QStringLiteral("BitBtn3"), QStringLiteral("Confirmar Operação"));
  BitBtn3->OnClick = [this](TObject* s) { BitBtn3Click(s); };

  auto* l = new QVBoxLayout(TabSheetGenerico);
  auto* campos = new LayoutCampos(this);
  // All rows are created here, including those that FormCreate hides until an option needs them.
  campos->Linha(QStringLiteral("Tipo:"), ComboTipo)
      .Linha(QStringLiteral("Opção:"), ComboOpcao)
      .Linha(QStringLiteral("Somente a partir da data:"), EditDataBase)
      .Linha(QStringLiteral("Somente do Sexo:"), ComboSexo)
      .Linha(QStringLiteral("Situação no SPC:"), ComboSpc)
      .Linha(QStringLiteral("Assess. Cobrança:"), ComboAssessoria)
      .Linha(QStringLiteral("Somente da Assess. Cobrança Nr:"), EditCodAssessoria)
      .Linha(QStringLiteral("Somente do Bairro:"), EditBairro)
      .Linha(QStringLiteral("Somente clientes cadastrados pela filial:"), EditFilial)
      .Linha(QStringLiteral("Somente referente vendas da filial:"), EditFilial2)
      .Linha(QStringLiteral("No período de:"), EditDataIni)
      .Junto(QStringLiteral("a"), EditDataFim)
      .Linha(QStringLiteral("Vendedor no Cadastro do Cliente:"), {EditVendedPesq2, ComboVendedPesq2})
      .Linha(QStringLiteral("Vendedor Principal da Venda:"), {EditVendedPesq3, ComboVendedPesq3})
      .Linha(QStringLiteral("Motivo/Origem da Venda:"), ComboMotivo);
  l->addLayout(campos->Layout());
  l->addStretch(1);
  l->addLayout(LinhaDeBotoes({BitBtn3}));
}

void TFormEmailsClientes::MontaEmails() {
  Label1 = CriaLabel(this, QStringLiteral("Label1"),
                     QStringLiteral("Copie os dados do arquivo gerado e cole no campo CCO do e-mail a enviar."));
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setStyleSheet(QStringLiteral("color: maroon; background-color: #FFFBF0; font-weight: bold;"));
  // Indexes 0, 1 and 2 pick the line format that BitBtn1Click writes.
  ComboBox1 = CriaLista(this, QStringLiteral("ComboBox1"),
                    {QStringLiteral("Nome <e-mail>;"), QStringLiteral("e-mail;"), QStringLiteral("e-mail")});
  BitBtn1 = CriaBitBtn(this, QStringLiteral("BitBtn1"), QStringLiteral("Gerar arquivo para envio de e-mails"));
  BitBtn1->OnClick = [this](TObject* s) { BitBtn1Click(s); };
  // The memo starts with placeholder text. BitBtn3Click replaces it with the selection SQL.
  Memo1 = CriaMemo(this, QStringLiteral("Memo1"), {.Texto = QStringLiteral("Memo1")});
  auto* l = new QVBoxLayout(TabSheetEmails);
  l->addWidget(Label1);
  auto* campos = new LayoutCampos(this);
  campos->Linha(QStringLiteral("Formato:"), {ComboBox1, BitBtn1});
  l->addLayout(campos->Layout());
  l->addWidget(Memo1, 1);
}

void TFormEmailsClientes::MontaCartao() {
  EditDatIni = CriaData(this, QStringLiteral("EditDatIni"));
  EditDatFim = CriaData(this, QStringLiteral("EditDatFim"));
  // Index 1 adds the e-mail address and birth date to each loyalty-card line.
  ComboBox2 = CriaLista(this, QStringLiteral("ComboBox2"),
                    {QStringLiteral("codigo;nome"), QStringLiteral("codigo;nome;email;datanasc")});
  BitBtn2 = CriaBitBtn(this, QStringLiteral("BitBtn2"), QStringLiteral("Gerar arquivo  para cartão fidelidade"));
  BitBtn2->OnClick = [this](TObject* s) { BitBtn2Click(s); };
  auto* l = new QVBoxLayout(TabSheetCartao);
  auto* campos = new LayoutCampos(this);
  campos->Linha(QStringLiteral("Clientes registrados entre:"), EditDatIni)
      .Junto(QStringLiteral("a"), EditDatFim)
      .Linha(QStringLiteral("Formato:"), ComboBox2);
  l->addLayout(campos->Layout());
  l->addStretch(1);
  l->addLayout(LinhaDeBotoes({BitBtn2}));
}

// Defaults: type tResumido, option 1 and the first entry of each combo. The hidden fields are the
// ones that option 1 and "fora de Assessoria" do not use.
void TFormEmailsClientes::FormCreate(TObject* Sender) {
  FormBaseCreate(Sender);
  ComboTipo->SetItemIndex(tResumido);
  ComboOpcao->SetItemIndex(0);
  ComboSexo->SetItemIndex(0);
  ComboSpc->SetItemIndex(0);
  ComboAssessoria->SetItemIndex(0);
  ComboBox1->SetItemIndex(0);
  ComboBox2->SetItemIndex(0);
  for (QWidget* w : std::initializer_list<QWidget*>{EditDataBase, EditVendedPesq3, ComboVendedPesq3, ComboMotivo, EditFilial2,
                                                    EditDataIni, EditDataFim, EditCodAssessoria})
    w->setVisible(false);
  PageControl1->SetActivePageIndex(0);
  EditFilial->SetText(QString());
  EditFilial2->SetText(QString());
  // The branch lock is applied after the fields are cleared, so the clearing cannot undo it.
  for (TEdit* e : {EditFilial, EditFilial2}) TravaFilialDoUsuario(e);
  vendedor2_.Limpa();
  vendedor3_.Limpa();
  ComboMotivo->SetItemIndex(-1);
}

// The option is 1-based. Options 2 to 4 show the single base date; 7 to 9 show the date range;
// only option 2 shows the sale's branch, seller and reason. For example, option 3 shows only the
// base date, and options 5 and 6 show none of these fields.
void TFormEmailsClientes::ComboOpcaoChange(TObject*) {
  const int opcao = ComboOpcao->ItemIndex() + 1;
  EditDataBase->setVisible(opcao >= 2 && opcao <= 4);
  EditDataIni->setVisible(opcao >= 7);
  EditDataFim->setVisible(opcao >= 7);
  for (QWidget* w : std::initializer_list<QWidget*>{EditFilial2, EditVendedPesq3, ComboVendedPesq3, ComboMotivo})
    w->setVisible(opcao == 2);
}

// The collection-agency number is shown only for "Somente clientes em Assessoria" (index 1).
void TFormEmailsClientes::ComboAssessoriaChange(TObject*) {
  EditCodAssessoria->setVisible(ComboAssessoria->ItemIndex() == 1);
}

TFiltroSelecaoClientes TFormEmailsClientes::Filtro() const {
  TFiltroSelecaoClientes f;
  // The combo's 1-based option number is converted straight into the enum.
  f.Opcao = static_cast<TOpcaoSelecao>(ComboOpcao->ItemIndex() + 1);
  // Purchases since a date also read the sale's seller, reason and branch, then fall through to
  // read the base date. Options 1, 5 and 6 read no date.
  switch (f.Opcao) {
    case TOpcaoSelecao::CompraDesde:
      f.VendedorVenda = vendedor3_.Codigo();
      f.Motivo = ComboMotivo->Text().trimmed();
      f.FilialVenda = CodigoDoFiltro(EditFilial2->Text(), QStringLiteral("Filial das vendas"));
      // An inaccessible branch aborts the whole read before any query runs.
      if (!FilialAcessivel(f.FilialVenda, EditFilial2)) Abort();
      [[fallthrough]];
    case TOpcaoSelecao::CadastradoDesde:
    case TOpcaoSelecao::SemCompraDesde: f.DataBase = DataDoFiltro(EditDataBase->Text()); break;
    case TOpcaoSelecao::ConsignacaoNoPeriodo:
    case TOpcaoSelecao::CadastradoNoPeriodo:
    case TOpcaoSelecao::SemCompraNoPeriodo:
      f.DataIni = DataDoFiltro(EditDataIni->Text());
      f.DataFim = DataDoFiltro(EditDataFim->Text());
      break;
    default: break;
  }
  if (ComboSexo->ItemIndex() == 1) f.Sexo = QLatin1Char('M');
  if (ComboSexo->ItemIndex() == 2) f.Sexo = QLatin1Char('F');
  const TSituacaoFiltro situacoes[] = {TSituacaoFiltro::Fora, TSituacaoFiltro::Dentro, TSituacaoFiltro::Todos};
  // The std::max calls turn a missing selection (-1) into index 0, that is, Fora.
  f.Spc = situacoes[std::max(0, ComboSpc->ItemIndex())];
  f.Assessoria = situacoes[std::max(0, ComboAssessoria->ItemIndex())];
  // The agency number is read only when the "in agency" case was chosen.
  if (f.Assessoria == TSituacaoFiltro::Dentro)
    f.CodAssessoria = CodigoDoFiltro(EditCodAssessoria->Text(), QStringLiteral("Assessoria de Cobrança"));
  f.FilialCadastro = CodigoDoFiltro(EditFilial->Text(), QStringLiteral("Filial"));
  if (!FilialAcessivel(f.FilialCadastro, EditFilial)) Abort();
  f.FiliaisGrupo = FiliaisDoUsuarioLogado();
  // Only the e-mail file type limits the selection to customers with an e-mail address.
  f.SoComEmail = ComboTipo->ItemIndex() == tEmails;
  f.Bairro = TextoDoFiltro(EditBairro->Text(), QStringLiteral("Bairro"));
  f.VendedorCadastro = vendedor2_.Codigo();
  return f;
}

// LeFiltros yields no value when reading fails, and then nothing else runs.
void TFormEmailsClientes::BitBtn3Click(TObject*) {
  const std::optional<TFiltroSelecaoClientes> lido = LeFiltros([this] { return Filtro(); });
  if (!lido) return;
  const TFiltroSelecaoClientes& f = *lido;
  Memo1->SetText(SqlOpcaoSelecaoComValores(f));
  switch (ComboTipo->ItemIndex()) {
    case tEtiquetas: Etiquetas(f); break;
    case tEmails: ArquivoEmails(f); break;
    case tSms: PaginaSms(f); break;
    // The default covers the three summary report types and the complete one.
    default: Relatorio(ComboTipo->ItemIndex(), f); break;
  }
}

// The selection runs twice: once to count the labels for the confirmation, and again to print
// them. Declining the prompt leaves nothing printed.
void TFormEmailsClientes::Etiquetas(const TFiltroSelecaoClientes& f) {
  int n = 0;
  if (!ExecutaBotao(BitBtn3, [&] {
        SelecionaClientes(DataModule1->IBDatabase1, f, [&n](const TClienteSelecionado&) { ++n; });
      }))
    return;
  if (Mensagem(QString::number(n) + QStringLiteral(" etiquetas a imprimir, confirma impressão?"), 36) != IDYES) return;
  const bool impressas = ExecutaBotao(BitBtn3, [&] {
    ImprimeEtiquetasEndereco(FormBib->Modimpcb, [&](const TImprimeEtiqueta& imprime) {
      SelecionaClientes(DataModule1->IBDatabase1, f,
                        [&](const TClienteSelecionado& c) { imprime(EtiquetaDoCliente(c, c.Nome)); });
    });
  });
  if (impressas) Mensagem(QStringLiteral("Etiquetas Impressas OK!"), 64);  // nothing printed is reported as printed
}

void TFormEmailsClientes::Relatorio(int tipo, const TFiltroSelecaoClientes& f) {
  ExecutaRelatorio(BitBtn3, QStringLiteral("Clientes"), [&](TRelatorioHtml& r) { EscreveRelatorio(r, tipo, f); }, this);
}

// Only the complete type reaches the default branch, because BitBtn3Click routes labels, e-mail
// and SMS elsewhere.
void TFormEmailsClientes::EscreveRelatorio(TRelatorioHtml& r, int tipo, const TFiltroSelecaoClientes& f) {
  r.AbreCabecalhoPagina(QStringLiteral("Relatório de Clientes"), {.Corpo = TRelatorioHtml::kCorpoSemMargem});
  if (f.Assessoria == TSituacaoFiltro::Dentro && f.CodAssessoria)
    r.LinhaTitulo(QStringLiteral("Somente da Assessoria de Cobrança Nr ") + QString::number(*f.CodAssessoria),
                  QStringLiteral("class=p5 colspan=2"));
  r.FechaTabela();
  // The columns of each kind of list, in the order of its cells.
  const QString p3c = QStringLiteral("p3c"), p3l = QStringLiteral("p3l");
  using Colunas = QList<TColuna>;
  // The column groups are reused in each layout. The cell groups built per customer below follow
  // the same order, so a change to one group must be made in both places.
  const Colunas codigoNome{{QStringLiteral("Código"), p3c}, {QStringLiteral("Nome do Cliente"), p3l}};
  const Colunas fones{{QStringLiteral("Fone Res."), p3l}, {QStringLiteral("Fone Cel."), p3l}, {QStringLiteral("Fone Com."), p3l},
                      {QStringLiteral("Dt. Nasc."), p3c}};
  const Colunas endereco{{QStringLiteral("Endereço"), p3l}, {QStringLiteral("Bairro"), p3l}, {QStringLiteral("Cidade"), p3l},
                         {QStringLiteral("UF"), p3c}, {QStringLiteral("Cep"), p3c}};
  Colunas colunas;
  // Column counts: summary 6, with notes 9, address 7, complete 13.
  switch (tipo) {
    case tResumido: colunas = codigoNome + fones; break;
    case tObsManequim:
      colunas = codigoNome + fones +
                Colunas{{QStringLiteral("Obs."), p3c}, {QStringLiteral("Manequim"), p3c}, {QStringLiteral("Calçado"), p3c}};
      break;
    case tEndereco: colunas = codigoNome + endereco; break;
    default:
      colunas = codigoNome + endereco + Colunas{{QStringLiteral("Sexo"), p3c}} + fones +
                Colunas{{QStringLiteral("e-mail"), p3l}};
      break;
  }
  r.AbreTabelaSemTitulos({.Atributos = QStringLiteral("class=p11c"), .Colunas = colunas});
  r.ReiniciaAlternancia();
  QList<TCelula> titulos;
  // Each title is taken from its column definition, so headers always match the chosen layout.
  for (const TColuna& c : colunas) titulos << THtml{c.Titulo};
  if (tipo == tResumido || tipo == tObsManequim || tipo == tEndereco) {
    r.LinhaNaCor(QStringLiteral("E0F0C0"), titulos);
  } else {
    // The header row is white and takes the first turn of the alternation.
    titulos.first() = titulos.first().NaLinhaSeguinte();
    r.LinhaAlternada(titulos);
  }
  int n = 0;
  SelecionaClientes(DataModule1->IBDatabase1, f, [&](const TClienteSelecionado& c) {
    using Celulas = QList<TCelula>;
    const Celulas codigoNome{TCelula(QString::number(c.Codigo)).NaLinhaSeguinte(), c.Nome};
    const Celulas fones{c.Fones, c.Celular, c.FonTrab, DataCurta(c.DatNas)};
    const Celulas endereco{c.Ender, c.Bairro, c.Cidade, c.Estado, c.Cep};
    switch (tipo) {
      case tResumido: r.LinhaAlternada(codigoNome + fones); break;
      case tObsManequim: {
        TCelula obs(c.ObsPri);
        // The second note is added after a line break, HTML-escaped, and only when it is not
        // blank.
        if (!c.ObsPri2.trimmed().isEmpty()) obs = obs.Continua(THtml{QStringLiteral("<br>") + TextoHtml(c.ObsPri2)});
        r.LinhaAlternada(codigoNome + fones + Celulas{obs, TCelula(c.NrManequim).NaLinhaSeguinte(), c.NrCalcado});
        break;
      }
      case tEndereco: r.LinhaAlternada(codigoNome + endereco); break;
      default: r.LinhaAlternada(codigoNome + endereco + Celulas{c.Sexo} + fones + Celulas{c.Email}); break;
    }
    ++n;
  });
  r.FechaTabela();
  // The count includes every row written by the callback.
  r.TituloDuplo(QString::number(n) + QStringLiteral(" Clientes Listados"));
  r.Fim();
}

// Each line of the file is the customer's address followed by ';', ready for the BCC field that
// the e-mail tab describes.
void TFormEmailsClientes::ArquivoEmails(const TFiltroSelecaoClientes& f) {
  GeraArquivoClientes(BitBtn3, QStringLiteral("emails"), [&](const TLinhaArquivo& linha) {
    SelecionaClientes(DataModule1->IBDatabase1, f, [&](const TClienteSelecionado& c) {
      linha(c.Codigo, c.Nome, EnderecoDestinatario(c.Email) + QLatin1Char(';'));
    });
  });
}

// The SMS page's Fim call runs after every customer has been written.
void TFormEmailsClientes::PaginaSms(const TFiltroSelecaoClientes& f) {
  ExecutaRelatorio(BitBtn3, QStringLiteral("Clientes"), [&](TRelatorioHtml& r) {
    TPaginaSms sms(r);
    SelecionaClientes(DataModule1->IBDatabase1, f, [&](const TClienteSelecionado& c) { sms.EscreveLinhaSms(c.Celular, c.Nome); });
    sms.Fim();
  }, this);
}

// This button ignores the generic filters and takes every customer with an e-mail address. With
// address a@b, the formats give "Name <a@b>;", then "a@b;", then "a@b".
void TFormEmailsClientes::BitBtn1Click(TObject*) {
  const int formato = ComboBox1->ItemIndex();
  GeraArquivoClientes(BitBtn1, QStringLiteral("emails"), [&](const TLinhaArquivo& linha) {
    ClientesComEmail(DataModule1->IBDatabase1, [&](const TClienteSelecionado& c) {
      const QString email = EnderecoDestinatario(c.Email);
      linha(c.Codigo, c.Nome,
            formato == 0   ? NomeDestinatario(c.Nome) + QStringLiteral(" <") + email + QStringLiteral(">;")
            : formato == 1 ? email + QLatin1Char(';')
                           : email);
    });
  });
}

// An unreadable date leaves LeFiltros without a value, and no file is generated.
void TFormEmailsClientes::BitBtn2Click(TObject*) {
  const auto periodo = LeFiltros([this] {
    return std::pair{DataDoFiltro(EditDatIni->Text()), DataDoFiltro(EditDatFim->Text())};
  });
  if (!periodo) return;
  const QDate inicio = periodo->first, fim = periodo->second;
  const bool completo = ComboBox2->ItemIndex() == 1;
  GeraArquivoClientes(BitBtn2, QStringLiteral("cartao"), [&](const TLinhaArquivo& linha) {
    ClientesCartaoFidelidade(DataModule1->IBDatabase1, inicio, fim, [&](const TClienteSelecionado& c) {
      // The short format is code;name. The complete format is code;name;e-mail;birth date, with
      // the name passed through TextoDelimitado.
      QStringList campos{QString::number(c.Codigo), TextoDelimitado(c.Nome)};
      if (completo) campos << EnderecoDestinatario(c.Email) << DataCurta(c.DatNas);
      linha(c.Codigo, c.Nome, campos.join(QLatin1Char(';')));
    });
  });
}
