#pragma once
// TFormRelatorioEstoque: the frame every stock report is built on, on top of
// the report form (period, branch, buttons, Escape, closing come from
// TFormRelatorio, and so do the classification pairs: Grupo() (EditGrEstPesq;
// Grupo("Grupo") makes EditGrupoPesq), Marca(), Setor(), Departamento(),
// Colecao(), TabelaTamanhos(), TipoMovimento(), Fornecedor()). A stock report
// declares its filters in panel order and gets:
//   - Descricao() (EditDescriPesq), Referencia() (EditReferPesq, upper case,
//     with the "pesq.parte" box when asked), FaixaReferencia() (the range's
//     second edit EditRefer2Pesq);
//   - Filtro(): everything typed, parsed before any statement (a code that is
//     not a number, or a branch outside the user's group, is refused there);
//   - the three page heads (listing, grid, inventory) and the number pictures;
//   - the refusals the reports share: PeriodoObrigatorio(f), FilialObrigatoria();
//   - ServidorAtende(): the server version check of the turnover reports.
// Reports that show a grid before printing derive from TFormGiroConsulta
// (FormGiroConsulta.h); the size grids sum through TGradeTamanhos
// (GradeTamanhos.h); the goods description of the pages is
// DescricaoMercadoria (shared/DescricaoMercadoria.h).
//
//   TFormGiroEstoque2::TFormGiroEstoque2(TComponent* Owner)
//       : TFormRelatorioEstoque(Owner, "FormGiroEstoque2", "Relatório de Giro do Estoque") {
//     FilialVazia();               // the branch starts empty: all branches
//     Grupo(); Marca(); Descricao(); Periodo(); Referencia(true);
//     BotaoRelatorio("BitBtn1", "Consultar", "GiroEstoque2", [this](TRelatorioHtml& r) {
//       const TFiltroEstoque f = Filtro();            // refusals before the page
//       PeriodoObrigatorio(f);
//       CabecalhoListagem(r, "Relatório de Giro de Estoque",
//                         {{"Filial:", EditFilial->Text()}, {"Período:", TextoPeriodo()}},
//                         {{{"Produto", ""}, {"Complemento", ""}, {"Tam", "p3c"}, ...}});
//       ConsultaGiroEstoque2(Banco(), f, false, [&](const TLinhaGiroEstoque2& l) {
//         r.Linha({TCelula(l.Descri).NaLinhaSeguinte(), l.Comple,  // texts escaped
//                  TCelula(l.Tam).NaLinhaSeguinte(), ...});
//       });
//       FechaListagem(r);
//     });
//   }
//
// A query function builds its statement with the shared builder TSql
// (shared/Consulta.h):
//   TSql sql;
//   sql << "select ..." << "where me2.codmer > 0";
//   sql.Codigo("me2.marca", f.Marca).Contem("me2.descri", f.Descricao);
//   sql.Param("INI", f.Inicio);
//   TConsulta q(banco, sql);
#include "frames/FormRelatorio.h"
#include "shared/Consulta.h"
#include "shared/RelatorioHtml.h"
#include "frames/ParPesquisa.h"
#include "rtl/Currency.h"
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class TCheckBox;
class TConsulta;
class TEdit;
class TIBQuery;

// What a stock report's filters hold, parsed. Empty texts and unset codes
// mean "no filter".
struct TFiltroEstoque : TFiltroClassificacao {
  std::optional<int> Filial;
  QList<int> FiliaisGrupo;  // the user's branches; empty: every branch
  QString Descricao, Referencia, Referencia2;  // trimmed
  bool ParteReferencia = false;
  QDate Inicio, Fim;  // invalid when blank
};

// Number pictures of the stock pages (workstation separators).
QString Quantidade(Currency q);     // "###,###,##0": zero is "0"
QString Movimento(Currency q);      // "###,###,###": zero is an empty cell
QString QuantidadeSimples(Currency q);  // plain: "5", "-2,5" (no thousands dots)
QString Dinheiro(Currency v);       // "###,###,##0.00"

// Whether the database server is at least `minima` ("2.1.1"): the server's
// own version, compared number by number; when the server does not tell it,
// the parameter "VERSAO FB" the same way; when neither is known, true.
bool ServidorAtende(TIBDatabase* banco, const QString& minima);
// -1, 0 or 1 comparing two dotted versions as numbers ("10.0" > "2.1.1").
int ComparaVersoesServidor(const QString& a, const QString& b);

class TFormRelatorioEstoque : public TFormRelatorio {
public:
  TFormRelatorioEstoque(TComponent* Owner, const QString& nome, const QString& titulo);
  QString ClassName() const override { return QStringLiteral("TFormRelatorioEstoque"); }

  TEdit* EditDescriPesq = nullptr;
  TEdit* EditReferPesq = nullptr;
  TEdit* EditRefer2Pesq = nullptr;
  TCheckBox* CheckBoxParteRef = nullptr;

  void FormCreate(TObject* Sender) override;

  // Everything typed, parsed. Raises EFiltroInvalido for a code or branch
  // that is not a number; a branch outside the user's group ends the run
  // (TFormRelatorio::FilialEscolhida). Branch "0" is all branches.
  TFiltroEstoque Filtro();
  // The inventory reports need a branch: a blank one shows "Filial é
  // Obrigatória!" and ends the run; with `cadastrada`, a branch missing from
  // FILIAIS shows "FILIAL NÃO CADASTRADA!" and ends it too.
  int FilialObrigatoria(bool cadastrada);
  // The turnover reports need both ends of the period (the frame's refusal).
  using TFormRelatorio::PeriodoObrigatorio;
  void PeriodoObrigatorio(const TFiltroEstoque&) { PeriodoObrigatorio(); }

protected:
  // The branch starts empty (all branches) instead of the station's branch.
  void FilialVazia() { filialVazia_ = true; }
  // The period starts empty instead of on the system date.
  void PeriodoVazio() { periodoVazio_ = true; }

  TEdit* Descricao(const QString& rotulo = QStringLiteral("Descrição:"));
  // Upper case, at most 20 characters; `parte` adds "pesq.parte".
  TEdit* Referencia(bool parte, const QString& rotulo = QStringLiteral("Referência:"));
  // The reference and the range's last reference on one row.
  void FaixaReferencia(const QString& rotulo = QStringLiteral("Referência:"));
  // A second pair of dates on a row of its own ("EditDatIni2", "EditDatFim2"),
  // empty at creation.
  void OutroPeriodo(TJvDateEdit*& ini, TJvDateEdit*& fim, const QString& nomeIni, const QString& nomeFim,
                    const QString& rotulo, const QString& entre = QStringLiteral("e"));

  // The listing page up to its column captions: the shop's heading, the
  // title with its filter lines (label, value), the data table (every row
  // taking its turn in the page's alternation, white first) and its caption
  // row over one line of the file per list of columns (an empty first list
  // leaves the "<tr>" alone on its line).
  static void CabecalhoListagem(TRelatorioHtml& r, const QString& titulo,
                                const QList<QPair<QString, QString>>& filtros, const QList<QList<TColuna>>& colunas);
  // The grid page head: one heading table with the shop's name, the title
  // and its notes (markup lines).
  static void CabecalhoGrade(TRelatorioHtml& r, const QString& titulo, const QStringList& notas);
  // The inventory page head: the heading table of the grid layout with the
  // given name (the chosen branch's legal name) instead of the shop's, the
  // title and its notes (markup lines). No caption row, no alternation.
  static void CabecalhoInventario(TRelatorioHtml& r, const QString& nome, const QString& titulo,
                                  const QStringList& notas = {});
  // "</table>" of the data table, the footer, the page's end.
  static void FechaListagem(TRelatorioHtml& r, bool comHora = false);

private:
  bool filialVazia_ = false;
  bool periodoVazio_ = false;
};
