/*
 * Provides the frame of every report form: the constructor lays out the filter rows with a side
 * column, a body and a button row, and wires the create, close and key events to virtual methods,
 * while each builder makes a control, stores it in its public field and adds it as a row.
 * FormCreate fills the stored fields with defaults from FormBib after the subclass's constructor
 * has built them, and the readers parse them when a report runs. Each report button goes through
 * Executa, which checks the typed branch against the user's branches before handing the page
 * writer to ExecutaRelatorio. The free functions apply the same branch rule to edits made outside
 * the builders.
 */
#include "frames/FormRelatorio.h"
#include "ibx/IBX.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/RelatorioHtml.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "shell/UnitDataModule1.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

TFormRelatorio::TFormRelatorio(TComponent* Owner, const QString& nome, const QString& titulo)
    : TFormBase(Owner), campos_(std::make_unique<LayoutCampos>(this)) {
  Name = nome;
  SetText(titulo);
  // Lets FormKeyDown see Escape before the focused control does.
  KeyPreview = true;
  auto* tudo = new QVBoxLayout(this);
  auto* filtros = new QHBoxLayout();
  filtros->addLayout(campos_->Layout(), 1);
  lado_ = new QVBoxLayout();
  filtros->addLayout(lado_);
  tudo->addLayout(filtros);
  corpo_ = new QVBoxLayout();
  tudo->addLayout(corpo_);
  botoes_ = new QHBoxLayout();
  // The row starts as a single stretch; Botao places the buttons around it.
  botoes_->addStretch();
  tudo->addLayout(botoes_);
  // The handlers call virtuals, which only fire after construction, so overrides such as
  // TFormGrafico's FormCreate and FormKeyDown are the ones that run.
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { FormKeyDown(s, k, sh); };
}

TFormRelatorio::~TFormRelatorio() = default;

// Runs after the subclass's constructor, so its filters exist and FilialDaEstacao and
// FiliaisDoUsuarioRestringem hold what it set.
void TFormRelatorio::FormCreate(TObject* Sender) {
  FormBaseCreate(Sender);
  if (EditDatIni) EditDatIni->SetText(FormBib->DataSistema);
  if (EditDatFim) EditDatFim->SetText(FormBib->DataSistema);
  if (EditFilial) {
    if (FilialDaEstacao) EditFilial->SetText(FormBib->Filial);
    // The lock comes after the station default, so a user bound to a branch sees the station's
    // branch even when FilialDaEstacao is cleared.
    if (FiliaisDoUsuarioRestringem) TravaFilialDoUsuario(EditFilial);
  }
  if (EditCaixa) EditCaixa->SetText(FormBib->Caixa);
  // Empties every pair the classification builders registered.
  for (const ParPesquisa& p : classificacoes_) p.Limpa();
}

void TFormRelatorio::FormKeyDown(TObject*, WORD& Key, TShiftState) {
  // Only Escape is handled; other keys go on as usual.
  if (Key == VK_ESCAPE && Mensagem(QStringLiteral("Deseja fechar a janela?"), 36) == 6) Close();
}

// Null when the data module does not exist.
TIBDatabase* TFormRelatorio::Banco() const { return DataModule1 ? DataModule1->IBDatabase1 : nullptr; }

void TFormRelatorio::Periodo(const QString& rotulo) {
  EditDatIni = CriaData(this, QStringLiteral("EditDatIni"));
  EditDatFim = CriaData(this, QStringLiteral("EditDatFim"));
  campos_->Linha(rotulo, {EditDatIni, CriaLabel(this, QStringLiteral("LabelA"), QStringLiteral("a")), EditDatFim});
}

void TFormRelatorio::DataInicial(const QString& rotulo) {
  EditDatIni = CriaData(this, QStringLiteral("EditDatIni"));
  campos_->Linha(rotulo, EditDatIni);
}

TJvValidateEdit* TFormRelatorio::Numero(const QString& nome, const QString& rotulo, bool zeroVazio) {
  // ZeroVazio and MostraZero are opposite, so a blank-for-zero edit never shows 0.
  TJvValidateEdit* e = CriaNumero(this, nome, {.ZeroVazio = zeroVazio, .MostraZero = !zeroVazio});
  campos_->Linha(rotulo, e);
  return e;
}

TJvValidateEdit* TFormRelatorio::Filial(const QString& rotulo, const QString& nome) {
  // Numero's default zeroVazio makes a branch of 0 show as blank.
  EditFilial = Numero(nome, rotulo);
  return EditFilial;
}

TJvValidateEdit* TFormRelatorio::Caixa(const QString& rotulo) {
  EditCaixa = Numero(QStringLiteral("EditCaixa"), rotulo);
  return EditCaixa;
}

TEdit* TFormRelatorio::Texto(const QString& nome, const QString& rotulo, int maximo) {
  TEdit* e = CriaEdit(this, nome, {.Maximo = maximo});
  campos_->Linha(rotulo, e);
  return e;
}

ParPesquisa TFormRelatorio::Par(const QString& nome, const QString& rotulo, const DefinicaoPar& definicao) {
  ParPesquisa par = CriaParPesquisa(this, nome, definicao);
  campos_->Linha(rotulo, {par.Edit, par.Combo});
  return par;
}

// Fills the caller's field pair through the references and registers the pair for FormCreate to
// clear; calling the same builder twice overwrites the fields, but both pairs stay registered.
ParPesquisa TFormRelatorio::classificacao(TClassificacao c, const QString& nome, const QString& rotulo,
                                          TJvDBSearchEdit*& edit, TJvDBSearchComboBox*& combo) {
  ParPesquisa p = Par(nome, rotulo, DefinicaoClassificacao(c));
  edit = p.Edit;
  combo = p.Combo;
  classificacoes_ << p;
  return p;
}

ParPesquisa TFormRelatorio::Grupo(const QString& nome, const QString& rotulo) {
  return classificacao(TClassificacao::Grupo, nome, rotulo, EditGrEstPesq, ComboGrEstPesq);
}

ParPesquisa TFormRelatorio::Marca(const QString& rotulo, const QString& nome) {
  return classificacao(TClassificacao::Marca, nome, rotulo, EditMarcaPesq, ComboMarcaPesq);
}

ParPesquisa TFormRelatorio::Setor(const QString& rotulo) {
  return classificacao(TClassificacao::Setor, QStringLiteral("SetEst"), rotulo, EditSetEstPesq, ComboSetEstPesq);
}

ParPesquisa TFormRelatorio::Departamento(const QString& rotulo) {
  return classificacao(TClassificacao::Departamento, QStringLiteral("DepEst"), rotulo, EditDepEstPesq, ComboDepEstPesq);
}

ParPesquisa TFormRelatorio::Colecao(const QString& rotulo) {
  return classificacao(TClassificacao::Colecao, QStringLiteral("Colecao"), rotulo, EditColecaoPesq, ComboColecaoPesq);
}

ParPesquisa TFormRelatorio::TabelaTamanhos(const QString& rotulo) {
  return classificacao(TClassificacao::TabelaTamanhos, QStringLiteral("TabTam"), rotulo, EditTabTamPesq,
                       ComboTabTamPesq);
}

ParPesquisa TFormRelatorio::TipoMovimento(const QString& rotulo) {
  ParPesquisa p = classificacao(TClassificacao::TipoMovimento, QStringLiteral("TipoMovest"), rotulo, EditTipoMovest,
                                ComboTipoMovest);
  // Overrides the names Par gave this pair, so the fields keep these exact names.
  EditTipoMovest->Name = QStringLiteral("EditTipoMovest");
  ComboTipoMovest->Name = QStringLiteral("ComboTipoMovest");
  return p;
}

ParPesquisa TFormRelatorio::Fornecedor(const QString& rotulo) {
  return classificacao(TClassificacao::Fornecedor, QStringLiteral("Fornec"), rotulo, EditFornecPesq, ComboFornecPesq);
}

TCheckBox* TFormRelatorio::Opcao(const QString& nome, const QString& texto, bool marcada) {
  TCheckBox* c = CriaCaixaMarcar(this, nome, texto, marcada);
  campos_->Linha(QString(), c);
  return c;
}

TBitBtn* TFormRelatorio::Botao(const QString& nome, const QString& texto) {
  TBitBtn* b = CriaBitBtn(this, nome, texto);
  // Inserts before the last stretch: the first button turns [stretch] into [b, stretch], then a
  // leading stretch gives [stretch, b, stretch]; the next gives [stretch, b, b2, stretch], keeping
  // the buttons centred.
  botoes_->insertWidget(botoes_->count() - 1, b);
  if (botoes_->count() == 2) botoes_->insertStretch(0);
  return b;
}

TBitBtn* TFormRelatorio::BotaoRelatorio(const QString& nome, const QString& texto, const QString& relatorio,
                                        std::function<void(TRelatorioHtml&)> escreve) {
  return BotaoRelatorio(nome, texto, [relatorio] { return relatorio; }, std::move(escreve));
}

TBitBtn* TFormRelatorio::BotaoRelatorio(const QString& nome, const QString& texto, std::function<QString()> relatorio,
                                        std::function<void(TRelatorioHtml&)> escreve) {
  TBitBtn* b = Botao(nome, texto);
  // Later report buttons do not replace the first.
  if (!BitBtn1) BitBtn1 = b;
  b->OnClick = [this, b, relatorio = std::move(relatorio), escreve = std::move(escreve)](TObject*) {
    // The name function is called at each click, so a name that depends on the current grouping is
    // read then.
    Executa(b, relatorio(), escreve);
  };
  return b;
}

bool TFormRelatorio::Executa(TBitBtn* botao, const QString& relatorio,
                             const std::function<void(TRelatorioHtml&)>& escreve) {
  // A refused branch stops the run before ExecutaRelatorio, so none of the report starts.
  if (!FilialPermitida()) return false;
  return ExecutaRelatorio(botao, relatorio, escreve, this);
}

QList<int> FiliaisDoUsuarioLogado() {
  return FiliaisDoUsuario(FormBib->FilialUsuario, FormBib->Empresa, FormBib->FiliaisEmpresa);
}

void TravaFilialDoUsuario(TCustomEdit* edit) {
  // A blank FilialUsuario means the user is not bound to a branch, and the edit stays free.
  if (FormBib->FilialUsuario.trimmed().isEmpty()) return;
  // The login lets him in only at a station of his branch.
  edit->SetText(FormBib->Filial);
  edit->SetEnabled(false);
}

bool FilialAcessivel(const std::optional<int>& filial, TWinControl* edit) {
  const QList<int> filiais = FiliaisDoUsuarioLogado();
  // Passes with no branch, an empty list (every branch allowed) or a listed branch: with {1, 3}, 3
  // passes and 2 gets the message and false.
  if (!filial || filiais.isEmpty() || filiais.contains(*filial)) return true;
  Mensagem(QStringLiteral("Usuário sem acesso a esta filial!"), 48);
  edit->SetFocus();
  return false;
}

bool TFormRelatorio::FilialPermitida() {
  // Passes with no branch edit, a hidden one or the rule turned off.
  if (!EditFilial || !EditFilial->Visible() || !FiliaisDoUsuarioRestringem) return true;
  bool numero = false;
  const int filial = EditFilial->Text().trimmed().toInt(&numero);
  // A text that is not a whole number, blank included, passes here; " 4 " trims to 4 and is
  // checked.
  return !numero || FilialAcessivel(filial, EditFilial);
}

void TFormRelatorio::ExigeFilialPermitida(const std::optional<int>& filial, TWinControl* edit) {
  // Abort ends the run silently after FilialAcessivel has shown its message.
  if (!FilialAcessivel(filial, edit)) Abort();
}

QList<int> TFormRelatorio::FiliaisPermitidas() const { return FiliaisDoUsuarioLogado(); }

// A form without the edit gets an invalid date.
QDate TFormRelatorio::DataIni() const { return EditDatIni ? DataDoFiltro(EditDatIni->Text()) : QDate(); }
QDate TFormRelatorio::DataFim() const { return EditDatFim ? DataDoFiltro(EditDatFim->Text()) : QDate(); }

QString TFormRelatorio::TextoPeriodo() const {
  // A missing edit gives an empty side, but " a " is always in the middle.
  return (EditDatIni ? EditDatIni->Text() : QString()) + QStringLiteral(" a ") +
         (EditDatFim ? EditDatFim->Text() : QString());
}

std::optional<int> TFormRelatorio::FilialEscolhida() {
  if (!EditFilial) return std::nullopt;
  // Parsed before the check, so an unreadable text fails before any branch message; a blank gives
  // nullopt, which the check lets through.
  const std::optional<int> filial = CodigoDoFiltro(EditFilial->Text(), QStringLiteral("Filial"));
  ExigeFilialPermitida(filial, EditFilial);
  return filial;
}

TFiltroClassificacao TFormRelatorio::Classificacao() const {
  // A pair is attached to its list while a name is chosen; a code left that
  // found nothing has been emptied.
  const auto codigo = [](TJvDBSearchEdit* e, const QString& rotulo) -> std::optional<int> {
    if (!e) return std::nullopt;
    // A pair without a data source reads as blank whatever was typed, so only an attached pair
    // gives a code.
    return CodigoDoFiltro(e->DataSource() ? e->Text() : QString(), rotulo);
  };
  TFiltroClassificacao f;
  f.Grupo = codigo(EditGrEstPesq, QStringLiteral("Grupo"));
  f.Marca = codigo(EditMarcaPesq, QStringLiteral("Marca"));
  f.Setor = codigo(EditSetEstPesq, QStringLiteral("Setor"));
  f.Departamento = codigo(EditDepEstPesq, QStringLiteral("Departamento"));
  f.Colecao = codigo(EditColecaoPesq, QStringLiteral("Coleção"));
  f.Fornecedor = codigo(EditFornecPesq, QStringLiteral("Fornecedor"));
  f.TabelaTamanhos = codigo(EditTabTamPesq, QStringLiteral("Tabela de Tamanhos"));
  f.TipoMovimento = codigo(EditTipoMovest, QStringLiteral("Tipo de Movimento"));
  return f;
}

void TFormRelatorio::PeriodoObrigatorio() {
  // A form without EditDatFim always stops here, since DataFim() is then invalid.
  if (DataIni().isValid() && DataFim().isValid()) return;
  Mensagem(QStringLiteral("É preciso informar um período!"), 48);
  if (EditDatIni) EditDatIni->SetFocus();
  Abort();
}

std::optional<int> TFormRelatorio::CaixaEscolhido() const {
  return EditCaixa ? CodigoDoFiltro(EditCaixa->Text(), QStringLiteral("Caixa")) : std::nullopt;
}

QString TFormRelatorio::RestricaoGrupo(const QString& coluna) const {
  // Built from the same list FilialAcessivel checks, so typed and untyped branches follow one set.
  return RestricaoGrupoSql(coluna, FiliaisPermitidas());
}
