/*
 * Collects helpers that the stock report forms share: number formats, a check of the database
 * server's version against a minimum, and TFormRelatorioEstoque. That class adds the stock filter
 * fields, the filter record built from them, and the headers and closing of the HTML pages. Fields
 * such as EditFilial or EditReferPesq exist only when a form created them, so FormCreate and
 * Filtro test each pointer before use. Pages open with one of the three header methods and end
 * with FechaListagem.
 */
#include "stock_reports/FormRelatorioEstoque.h"
#include "shared/Dinheiro.h"
#include "ibx/IBX.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/Consulta.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/RelatorioHtml.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "vcl/StdCtrls.h"

#include <QRegularExpression>
#include <algorithm>

// --- numbers and versions ---------------------------------------------------

QString Quantidade(Currency q) { return FormataValor(QStringLiteral("###,###,##0"), q).trimmed(); }
// Same grouping as Quantidade but with no forced units digit. QuantidadeSimples drops grouping and
// shows up to three decimals.
QString Movimento(Currency q) { return FormataValor(QStringLiteral("###,###,###"), q).trimmed(); }
QString QuantidadeSimples(Currency q) { return FormataValor(QStringLiteral("0.###"), q).trimmed(); }
QString Dinheiro(Currency v) { return FormataValor(QStringLiteral("###,###,##0.00"), v).trimmed(); }

int ComparaVersoesServidor(const QString& a, const QString& b) {
  // Versions compare as runs of digits. "V3.0.10" becomes 3,0,10 and beats 3,0,9 at the third
  // part. A missing part counts as 0, so "4" equals "4.0".
  static const QRegularExpression naoDigitos(QStringLiteral("[^0-9]+"));
  const QStringList pa = a.split(naoDigitos, Qt::SkipEmptyParts);
  const QStringList pb = b.split(naoDigitos, Qt::SkipEmptyParts);
  for (int i = 0; i < std::max(pa.size(), pb.size()); ++i) {
    const qlonglong x = i < pa.size() ? pa[i].toLongLong() : 0;
    const qlonglong y = i < pb.size() ? pb[i].toLongLong() : 0;
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

bool ServidorAtende(TIBDatabase* banco, const QString& minima) {
  QString versao;
  // The version comes from the engine first, then from the stored parameter. When neither gives
  // one, the server is taken to meet the minimum.
  try {
    TConsulta q(banco, QStringLiteral("select rdb$get_context('SYSTEM', 'ENGINE_VERSION') from rdb$database"));
    q.Abre();
    if (!q.Fim()) versao = q.Texto(0);
  } catch (const Exception&) {
    // A server too old to tell its version: the parameter says it.
  }
  if (versao.isEmpty()) versao = LeParametro(QStringLiteral("VERSAO FB"));
  if (versao.isEmpty()) return true;
  return ComparaVersoesServidor(versao, minima) >= 0;
}

// --- the form ---------------------------------------------------------------

TFormRelatorioEstoque::TFormRelatorioEstoque(TComponent* Owner, const QString& nome, const QString& titulo)
    : TFormRelatorio(Owner, nome, titulo) {}

void TFormRelatorioEstoque::FormCreate(TObject* Sender) {
  TFormRelatorio::FormCreate(Sender);
  // A user bound to a branch keeps it (the frame has locked the edit).
  if (EditFilial && filialVazia_ && EditFilial->Enabled()) EditFilial->SetText(QString());
  if (periodoVazio_) {
    if (EditDatIni) EditDatIni->SetText(QString());
    if (EditDatFim) EditDatFim->SetText(QString());
  }
  if (EditDescriPesq) EditDescriPesq->SetText(QString());
  if (EditReferPesq) EditReferPesq->SetText(QString());
  if (EditRefer2Pesq) EditRefer2Pesq->SetText(QString());
  if (CheckBoxParteRef) CheckBoxParteRef->SetChecked(false);
}

TEdit* TFormRelatorioEstoque::Descricao(const QString& rotulo) {
  EditDescriPesq = Texto(QStringLiteral("EditDescriPesq"), rotulo, 40);
  return EditDescriPesq;
}

TEdit* TFormRelatorioEstoque::Referencia(bool parte, const QString& rotulo) {
  EditReferPesq = CriaEdit(this, QStringLiteral("EditReferPesq"), {.Maximo = 20, .Maiusculas = true});
  if (parte) {
    CheckBoxParteRef = CriaCaixaMarcar(this, QStringLiteral("CheckBoxParteRef"), QStringLiteral("pesq.parte"));
    CheckBoxParteRef->setFocusPolicy(Qt::ClickFocus);  // not a tab stop
    // With parte, the box sits beside the edit on the same labelled row; its state later becomes
    // ParteReferencia in Filtro.
    Campos().Linha(rotulo, {EditReferPesq, CheckBoxParteRef});
  } else {
    Campos().Linha(rotulo, EditReferPesq);
  }
  return EditReferPesq;
}

void TFormRelatorioEstoque::FaixaReferencia(const QString& rotulo) {
  // Unlike Referencia, neither edit here forces capitals.
  EditReferPesq = CriaEdit(this, QStringLiteral("EditReferPesq"), {.Maximo = 20});
  EditRefer2Pesq = CriaEdit(this, QStringLiteral("EditRefer2Pesq"), {.Maximo = 20});
  Campos().Linha(rotulo, {EditReferPesq, CriaLabel(this, QStringLiteral("LabelRefA"), QStringLiteral("a")), EditRefer2Pesq});
}

void TFormRelatorioEstoque::OutroPeriodo(TJvDateEdit*& ini, TJvDateEdit*& fim, const QString& nomeIni,
                                         const QString& nomeFim, const QString& rotulo, const QString& entre) {
  ini = CriaData(this, nomeIni);
  fim = CriaData(this, nomeFim);
  Campos().Linha(rotulo, {ini, CriaLabel(this, QStringLiteral("Label") + nomeFim, entre), fim});
}

TFiltroEstoque TFormRelatorioEstoque::Filtro() {
  TFiltroEstoque f;
  if (EditFilial) {
    const QString filial = EditFilial->Text().trimmed();
    // Empty or "0" in the branch edit leaves Filial unset, meaning no single branch; any other
    // text goes through FilialEscolhida.
    if (!filial.isEmpty() && filial != QLatin1String("0")) f.Filial = FilialEscolhida();
  }
  f.FiliaisGrupo = FiliaisPermitidas();
  // Copies only the classification part of the filter from Classificacao, leaving the other fields
  // alone.
  static_cast<TFiltroClassificacao&>(f) = Classificacao();
  if (EditDescriPesq) f.Descricao = TextoDoFiltro(EditDescriPesq->Text(), QStringLiteral("Descrição"));
  if (EditReferPesq) f.Referencia = TextoDoFiltro(EditReferPesq->Text(), QStringLiteral("Referência"));
  if (EditRefer2Pesq) f.Referencia2 = TextoDoFiltro(EditRefer2Pesq->Text(), QStringLiteral("Referência"));
  f.ParteReferencia = CheckBoxParteRef && CheckBoxParteRef->Checked();
  f.Inicio = DataIni();
  f.Fim = DataFim();
  return f;
}

int TFormRelatorioEstoque::FilialObrigatoria(bool cadastrada) {
  // Without a branch edit or a chosen branch, the report stops with a message and Abort. With
  // cadastrada, the code must also exist in FILIAIS.
  const std::optional<int> filial = EditFilial ? FilialEscolhida() : std::nullopt;
  if (!filial) {
    Mensagem(QStringLiteral("Filial é Obrigatória!"), 16);
    Abort();
  }
  if (cadastrada) {
    TConsulta q(Banco(), QStringLiteral("select CODIGO from FILIAIS where CODIGO = :FILIAL"));
    q.Param(QStringLiteral("FILIAL"), *filial);
    q.Abre();
    if (q.Fim()) {
      Mensagem(QStringLiteral("FILIAL NÃO CADASTRADA!"), 16);
      Abort();
    }
  }
  return *filial;
}

// --- pages ------------------------------------------------------------------

void TFormRelatorioEstoque::CabecalhoListagem(TRelatorioHtml& r, const QString& titulo,
                                              const QList<QPair<QString, QString>>& filtros,
                                              const QList<QList<TColuna>>& colunas) {
  r.Cabecalho(titulo, filtros);
  // The first column list opens the table with its header colour and alternating rows; each
  // further list adds a header row through MaisColunas. An empty colunas opens the table with no
  // columns.
  r.AbreTabela({.Atributos = QStringLiteral("class=p11b"),
                .Colunas = colunas.value(0),
                .CorCabecalho = QStringLiteral("F0FFE0"),
                .Zebrada = false,
                .CorSecao = {},
                .CorTotal = {},
                .Alternada = true});
  for (int i = 1; i < colunas.size(); ++i) r.MaisColunas(colunas[i]);
}

void TFormRelatorioEstoque::CabecalhoGrade(TRelatorioHtml& r, const QString& titulo, const QStringList& notas) {
  r.AbreCabecalhoCompacto(titulo, QStringLiteral("width=100% class=p2c"));
  for (const QString& n : notas) r.Html(n);
  r.FechaTabela();
  // Closing the compact header table and restarting the alternation makes the first body row start
  // the stripe pattern anew.
  r.ReiniciaAlternancia();
}

void TFormRelatorioEstoque::CabecalhoInventario(TRelatorioHtml& r, const QString& nome, const QString& titulo,
                                                const QStringList& notas) {
  r.Inicio();
  r.Html(QStringLiteral("<tr><td><table width=100% class=p2c>"));
  // The name is escaped with TextoHtml before it goes into the bold cell of the header row.
  r.Html(QStringLiteral("<tr bgcolor=#C0E0C0><td class=p6><b>") + TextoHtml(nome) + QStringLiteral("</b>"));
  r.Titulo(titulo);
  for (const QString& n : notas) r.Html(n);
  r.FechaTabela();
}

void TFormRelatorioEstoque::FechaListagem(TRelatorioHtml& r, bool comHora) {
  // The table is closed before the page ends; comHora goes to Fim unchanged.
  r.FechaTabela();
  r.Fim(comHora);
}
