#pragma once
// TFormRelatorio: the report form. A report form declares its filters, one
// row each, and its report buttons; the frame gives the rest: the filter
// rows laid out above the buttons, the creation defaults (the period on the
// system date, the branch as the rule below says), Escape asking "Deseja
// fechar a janela?", the form freed when closed, and each button run through
// ExecutaRelatorio (button disabled, waiting cursor, errors shown, no
// half-written page).
//
// The branch rule, the same in every report form:
// - the branch edit starts on the station's branch, or empty in the forms
//   that report on every branch unless told otherwise (FilialDaEstacao
//   cleared: the charts, the lists over all branches);
// - the user's branches (FiliaisPermitidas, one rule): a user bound to a
//   company group reports on the group's branches alone, and a user bound to
//   a branch is a group of that one branch. A typed branch outside them is
//   refused before the report runs ("Usuário sem acesso a esta filial!", the
//   focus back on the branch), and a statement over more than one branch (the
//   branch empty, a form without a branch edit, a chart split by branch)
//   takes only them (RestricaoGrupo, FiliaisPermitidas);
// - a user bound to a branch cannot even type another: whatever the form, the
//   branch edit shows the station's branch (the login lets him in only at a
//   station of his branch) and is locked;
// - a branch edit the form makes itself takes the same rule through the
//   functions declared before the class (TravaFilialDoUsuario,
//   FilialAcessivel); a report that shows every branch to every user clears
//   FiliaisDoUsuarioRestringem.
//
//   TFormDiferCaixa::TFormDiferCaixa(TComponent* Owner)
//       : TFormRelatorio(Owner, "FormDiferCaixa", "Diferenças de Caixa") {
//     Filial();
//     Caixa();
//     Periodo();
//     BotaoRelatorio("BitBtn1", "Consultar Movimento", "DiferCaixa", [this](TRelatorioHtml& r) {
//       const FiltroDiferCaixa f = Filtro();      // parse first: errors come before any row
//       EscreveDiferCaixa(r, f, ...);             // the query hands its rows to the page
//     });
//   }
//
// The goods classifications (group, brand, sector, department, collection,
// size table, stock movement type, supplier) are search pairs the frame
// makes, one builder each (Grupo(), Marca(), ...), cleared at creation and
// read together by Classificacao(): a report in any folder filters goods by
// them the same way.
//
// Reading the filters: FilialEscolhida() and the other readers parse what was
// typed; a text that is not a code raises EFiltroInvalido with a Portuguese
// message (shown by the button's run), and a branch outside the user's
// branches shows "Usuário sem acesso a esta filial!", puts the focus back on
// the branch and ends the run silently.
#include "frames/LayoutCampos.h"
#include "frames/ParPesquisa.h"
#include "shared/FiltrosRelatorio.h"
#include "shell/UnitBase.h"
#include <QDate>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QHBoxLayout;
class TCustomEdit;
class TJvDBSearchComboBox;
class TJvDBSearchEdit;
class QVBoxLayout;
class TBitBtn;
class TCheckBox;
class TEdit;
class TIBDatabase;
class TJvDateEdit;
class TJvValidateEdit;
class TRelatorioHtml;
class TWinControl;

// The branch rule for any branch edit, the frame's or one a window makes
// itself (a plain edit checked as the stock forms check a branch, a window
// that is not a report form, a second branch of a form):
// - the branches the session's user may see (FiliaisDoUsuario);
QList<int> FiliaisDoUsuarioLogado();
// - for a user bound to a branch, `edit` shows the station's branch and is
//   locked;
void TravaFilialDoUsuario(TCustomEdit* edit);
// - a branch outside them gets "Usuário sem acesso a esta filial!" and the
//   focus goes to `edit`: false. None (a blank edit) passes.
bool FilialAcessivel(const std::optional<int>& filial, TWinControl* edit);

class TFormRelatorio : public TFormBase {
public:
  TFormRelatorio(TComponent* Owner, const QString& nome, const QString& titulo);
  ~TFormRelatorio() override;
  QString ClassName() const override { return QStringLiteral("TFormRelatorio"); }

  // The filters made by the builders below (null when the form has none).
  TJvDateEdit* EditDatIni = nullptr;
  TJvDateEdit* EditDatFim = nullptr;
  TJvValidateEdit* EditFilial = nullptr;
  TJvValidateEdit* EditCaixa = nullptr;
  TBitBtn* BitBtn1 = nullptr;  // the first report button
  // The classification pairs (null when the form has none).
  TJvDBSearchEdit* EditGrEstPesq = nullptr;  // or EditGrupoPesq, by the form
  TJvDBSearchComboBox* ComboGrEstPesq = nullptr;
  TJvDBSearchEdit* EditMarcaPesq = nullptr;  // or EditMarcasPesq
  TJvDBSearchComboBox* ComboMarcaPesq = nullptr;
  TJvDBSearchEdit* EditSetEstPesq = nullptr;
  TJvDBSearchComboBox* ComboSetEstPesq = nullptr;
  TJvDBSearchEdit* EditDepEstPesq = nullptr;
  TJvDBSearchComboBox* ComboDepEstPesq = nullptr;
  TJvDBSearchEdit* EditColecaoPesq = nullptr;
  TJvDBSearchComboBox* ComboColecaoPesq = nullptr;
  TJvDBSearchEdit* EditTabTamPesq = nullptr;
  TJvDBSearchComboBox* ComboTabTamPesq = nullptr;
  TJvDBSearchEdit* EditTipoMovest = nullptr;
  TJvDBSearchComboBox* ComboTipoMovest = nullptr;
  TJvDBSearchEdit* EditFornecPesq = nullptr;
  TJvDBSearchComboBox* ComboFornecPesq = nullptr;

  // The creation handler: the frame's defaults; a form adding its own calls
  // this first.
  virtual void FormCreate(TObject* Sender);
  virtual void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);

  // The database the reports read (the data module's connection).
  TIBDatabase* Banco() const;

  // Parsed filters.
  QDate DataIni() const;  // invalid when blank; raises EConvertError for a text that is not a date
  QDate DataFim() const;
  // The typed branch (nullopt when blank), checked against the user's branches.
  std::optional<int> FilialEscolhida();
  std::optional<int> CaixaEscolhido() const;
  // The chosen classifications: a pair counts once a name is chosen (its
  // code found); a code that is not a number raises EFiltroInvalido.
  TFiltroClassificacao Classificacao() const;
  // " and <coluna> in (...)" for the user's branches, empty for a user who
  // may see every branch.
  QString RestricaoGrupo(const QString& coluna) const;
  // The branches the user may report on (FiliaisDoUsuario: his own when bound
  // to one, else his company group's; empty: every branch).
  QList<int> FiliaisPermitidas() const;
  // The typed branch against the user's branches: false (after the message,
  // with the focus on the branch) for a branch outside them. A text that is
  // not a number is left to the report's own reading.
  bool FilialPermitida();
  // A branch read from another edit of the form (the sale's, the receipt's):
  // outside the user's branches it gets the same message, the focus goes to
  // `edit` and the run ends (Abort).
  void ExigeFilialPermitida(const std::optional<int>& filial, TWinControl* edit);
  // The period as the title lines show it: "dd/mm/yy a dd/mm/yy".
  QString TextoPeriodo() const;
  // For the reports that need both ends of the period: a blank one shows
  // "É preciso informar um período!", puts the focus on the start date and
  // ends the run (instead of a page where nothing falls in the period).
  void PeriodoObrigatorio();

protected:
  // Filter rows, in the order they are declared.
  void Periodo(const QString& rotulo = QStringLiteral("Período de:"));
  // A single date (EditDatIni), for a filter that takes a start date only.
  void DataInicial(const QString& rotulo);
  // `nome`: "EditLoja" on the forms that call it so. The edit starts on the
  // station's branch unless FilialDaEstacao is cleared before creation ends.
  TJvValidateEdit* Filial(const QString& rotulo = QStringLiteral("Filial:"),
                          const QString& nome = QStringLiteral("EditFilial"));
  bool FilialDaEstacao = true;
  // Cleared (before creation ends) by a report that shows every branch to
  // every user who may open it: its branch edit stays free to a user bound
  // to a branch, and a typed branch is not refused.
  bool FiliaisDoUsuarioRestringem = true;
  TJvValidateEdit* Caixa(const QString& rotulo = QStringLiteral("Caixa:"));
  // A whole-number edit ("EditQtde"); `zeroVazio`: 0 shows as blank.
  TJvValidateEdit* Numero(const QString& nome, const QString& rotulo, bool zeroVazio = true);
  // A text edit of at most `maximo` characters.
  TEdit* Texto(const QString& nome, const QString& rotulo, int maximo);
  // A code + name search pair ("Marca" makes EditMarcaPesq/ComboMarcaPesq).
  ParPesquisa Par(const QString& nome, const QString& rotulo, const DefinicaoPar& definicao);
  // The classification pairs, each on a row of its own; `nome` as Par takes
  // it ("GrEst" makes EditGrEstPesq).
  ParPesquisa Grupo(const QString& nome = QStringLiteral("GrEst"), const QString& rotulo = QStringLiteral("Grupo:"));
  ParPesquisa Marca(const QString& rotulo = QStringLiteral("Marca:"), const QString& nome = QStringLiteral("Marca"));
  ParPesquisa Setor(const QString& rotulo = QStringLiteral("Setor:"));
  ParPesquisa Departamento(const QString& rotulo = QStringLiteral("Depto:"));
  ParPesquisa Colecao(const QString& rotulo = QStringLiteral("Coleção:"));
  ParPesquisa TabelaTamanhos(const QString& rotulo = QStringLiteral("Tab.Tamanhos:"));
  // The stock movement types, listed by code: EditTipoMovest.
  ParPesquisa TipoMovimento(const QString& rotulo = QStringLiteral("Tipo Movim.:"));
  ParPesquisa Fornecedor(const QString& rotulo = QStringLiteral("Fornecedor:"));
  // A check box on a row of its own.
  TCheckBox* Opcao(const QString& nome, const QString& texto, bool marcada = false);
  // Any other row (check boxes, radio groups, combos).
  LayoutCampos& Campos() { return *campos_; }
  // Room below the filters and above the buttons.
  QVBoxLayout* Corpo() const { return corpo_; }
  // Room at the right of the filters (options that go with them), as high
  // as they are.
  QVBoxLayout* Lado() const { return lado_; }

  // A report button: `escreve` writes the page `relatorio` inside
  // ExecutaRelatorio. The first one becomes BitBtn1.
  TBitBtn* BotaoRelatorio(const QString& nome, const QString& texto, const QString& relatorio,
                          std::function<void(TRelatorioHtml&)> escreve);
  // The same with the file name chosen at click time ("VendasPor" + grouping).
  TBitBtn* BotaoRelatorio(const QString& nome, const QString& texto, std::function<QString()> relatorio,
                          std::function<void(TRelatorioHtml&)> escreve);
  // A plain button in the row of buttons.
  TBitBtn* Botao(const QString& nome, const QString& texto);

  // Runs one report now (the buttons call it).
  bool Executa(TBitBtn* botao, const QString& relatorio, const std::function<void(TRelatorioHtml&)>& escreve);

private:
  ParPesquisa classificacao(TClassificacao c, const QString& nome, const QString& rotulo, TJvDBSearchEdit*& edit,
                            TJvDBSearchComboBox*& combo);
  std::unique_ptr<LayoutCampos> campos_;
  QList<ParPesquisa> classificacoes_;
  QVBoxLayout* corpo_;
  QVBoxLayout* lado_;
  QHBoxLayout* botoes_;
};
