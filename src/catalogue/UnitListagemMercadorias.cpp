/*
 * Builds the goods listing. Instrucao turns a TFiltroListagemMercadorias into one select over
 * items joined to their goods and classifications, adding one "and" line and one named parameter
 * for each filter in use. ConsultaListagemMercadorias binds those parameters, reads the rows and
 * hands each one as a TLinhaListagemMercadorias to a callback. The form gathers the filter from
 * its edits, and through the frame's report button Escreve writes the HTML table from those rows.
 * A bad barcode is rejected while the statement is built, before it is opened.
 */
#include "catalogue/UnitListagemMercadorias.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/RelatorioHtml.h"
#include "shared/Dinheiro.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "vcl/StdCtrls.h"
#include <QRegularExpressionValidator>

namespace {

// Every join is a left join, so an item whose goods or classification rows are missing is still
// listed, with nulls in those columns. Each condition added later starts with "and" and ends in a
// newline, and the order by is put last.
const char* const kConsulta =
    "select it.codbar, me.descri, me.refer, it.tam, it.comple,\n"
    "  me.grupo, gr.descri gr_descri, gr.setor, se.descri se_descri,\n"
    "  me.colecao, co.descri co_descri, me.marca, ma.descri ma_descri,\n"
    "  se.depto, de.descri de_descri, me.precus, me.preven\n"
    "from itens it\n"
    "left join mercad me on me.codmer = it.codmer\n"
    "left join grest gr on me.grupo = gr.codigo\n"
    "left join setest se on gr.setor = se.codigo\n"
    "left join marcas ma on me.marca = ma.codigo\n"
    "left join colecoes co on co.codigo = me.colecao\n"
    "left join depest de on de.codigo = se.depto\n"
    "where it.codbar > 0\n";

// Whitespace alone counts as not in use: "  " gives false, " A" gives true.
bool EmUso(const QString& texto) { return !texto.trimmed().isEmpty(); }

const QString kPreco = QStringLiteral("###,###,##0.00");

// The price as FormataValor lays it out, from the exact value.

// The statement of the filter with its parameters: codes parsed and texts
// checked before it runs.
struct Parametro {
  // Matches the placeholder name in the statement, without the colon.
  QString nome;
  // The alternative held decides which overload of TConsulta::Param binds it: int for
  // classification codes, qint64 for the barcode, QString for texts.
  std::variant<int, qint64, QString> valor;
};

// Adds conditions in a fixed order (codes, description, references, barcode) and pushes each
// parameter as its condition is added, so every placeholder in the returned text has exactly one
// entry in `p`. Throws EFiltroInvalido for a barcode that is not a non-negative number.
QString Instrucao(const TFiltroListagemMercadorias& filtro, std::vector<Parametro>& p) {
  QString sql = QString::fromUtf8(kConsulta);
  const struct {
    const QString& codigo;
    const char* condicao;
    const char* parametro;
    const char* rotulo;
  } codigos[] = {{filtro.Departamento, "and se.depto = :DEPTO\n", "DEPTO", "Departamento"},
                 {filtro.Setor, "and gr.setor = :SETOR\n", "SETOR", "Setor"},
                 {filtro.Grupo, "and me.grupo = :GRUPO\n", "GRUPO", "Grupo"},
                 {filtro.Colecao, "and me.colecao = :COLECAO\n", "COLECAO", "Coleção"},
                 {filtro.Marca, "and me.marca = :MARCA\n", "MARCA", "Marca"}};
  for (const auto& c : codigos) {
    // When CodigoDoFiltro returns no code, that classification adds no condition; only a code that
    // comes back is bound.
    const std::optional<int> codigo = CodigoDoFiltro(c.codigo, QString::fromUtf8(c.rotulo));
    if (!codigo) continue;
    sql += QLatin1String(c.condicao);
    p.push_back({QLatin1String(c.parametro), *codigo});
  }
  // Checked only: a trailing blank stays part of the text searched.
  TextoDoFiltro(filtro.Descricao, QString::fromUtf8("Descrição"));
  if (EmUso(filtro.Descricao)) {
    // The pattern comes from PadraoContem, and both sides go through upper, so the match ignores
    // case.
    sql += QStringLiteral("and upper(me.descri) like upper(cast(:DESCRI as varchar(100))) escape '\\'\n");
    p.push_back({QStringLiteral("DESCRI"), PadraoContem(filtro.Descricao)});
  }
  TextoDoFiltro(filtro.Referencia, QString::fromUtf8("Referência"));
  TextoDoFiltro(filtro.Referencia2, QString::fromUtf8("Referência"));
  // A second reference switches to a range: with "A" and "C", references from A to C inclusive
  // match, compared in upper case. The first reference is bound as it stands. With only the first
  // reference, the match is exact.
  if (EmUso(filtro.Referencia2)) {
    sql += QStringLiteral("and upper(me.refer) between upper(:REFER) and upper(:REFER2)\n");
    p.push_back({QStringLiteral("REFER"), filtro.Referencia});
    p.push_back({QStringLiteral("REFER2"), filtro.Referencia2});
  } else if (EmUso(filtro.Referencia)) {
    sql += QStringLiteral("and upper(me.refer) = upper(:REFER)\n");
    p.push_back({QStringLiteral("REFER"), filtro.Referencia});
  }
  if (EmUso(filtro.CodBarras)) {
    bool numero = false;
    // The trimmed text is parsed: " 0123 " gives 123, while "12A" or "-5" throw with the trimmed
    // text in the message.
    const qint64 codbar = filtro.CodBarras.trimmed().toLongLong(&numero);
    if (!numero || codbar < 0)
      throw EFiltroInvalido(QString::fromUtf8("Código de Barras inválido(a): ") + filtro.CodBarras.trimmed());
    sql += QStringLiteral("and it.codbar = :CODBAR\n");
    p.push_back({QStringLiteral("CODBAR"), codbar});
  }
  return sql + QStringLiteral("order by it.codbar");
}

}  // namespace

// The statement is built first, so an invalid filter throws before any query is opened. Then each
// parameter is bound, and the column positions are looked up once, outside the row loop.
void ConsultaListagemMercadorias(TIBDatabase* banco, const TFiltroListagemMercadorias& filtro,
                                 const TSaida<TLinhaListagemMercadorias>& saida) {
  std::vector<Parametro> parametros;
  TConsulta q(banco, Instrucao(filtro, parametros));
  // std::visit calls Param with the exact type held, so an int code and a 64-bit barcode each
  // reach their own overload.
  for (const Parametro& p : parametros) std::visit([&](const auto& v) { q.Param(p.nome, v); }, p.valor);
  const int codBarras = q.Coluna("CODBAR"), descricao = q.Coluna("DESCRI"), complemento = q.Coluna("COMPLE"),
            tamanho = q.Coluna("TAM"), referencia = q.Coluna("REFER"), grupo = q.Coluna("GRUPO"),
            grupoDescricao = q.Coluna("GR_DESCRI"), setor = q.Coluna("SETOR"), setorDescricao = q.Coluna("SE_DESCRI"),
            departamento = q.Coluna("DEPTO"), departamentoDescricao = q.Coluna("DE_DESCRI"), marca = q.Coluna("MARCA"),
            marcaDescricao = q.Coluna("MA_DESCRI"), colecao = q.Coluna("COLECAO"),
            colecaoDescricao = q.Coluna("CO_DESCRI"), precoCusto = q.Coluna("PRECUS"), precoVenda = q.Coluna("PREVEN");
  // "code-description" of a classification; a lone "-" when missing.
  const auto classificacao = [&q](int codigo, int descri) {
    // Code 5 with description "CALCADOS" gives "5-CALCADOS"; a null code leaves only the dash
    // followed by what Texto returns.
    return (q.Nulo(codigo) ? QString() : QString::number(q.Inteiro64(codigo))) + QLatin1Char('-') + q.Texto(descri);
  };
  TLinhaListagemMercadorias l;  // one row reused: its strings keep their room
  // Rows arrive in barcode order, as the statement's order by sets.
  for (q.Abre(); !q.Fim(); q.Proxima()) {
    l.CodBarras = q.Nulo(codBarras) ? QString() : QString::number(q.Inteiro64(codBarras));
    l.Descricao = q.Texto(descricao);
    l.Complemento = q.Texto(complemento);
    // The size is CHAR(4) and the page has always shown it padded.
    l.Tamanho = q.Nulo(tamanho) ? QString() : q.Texto(tamanho).leftJustified(4);
    l.Referencia = q.Texto(referencia);
    l.Grupo = classificacao(grupo, grupoDescricao);
    l.Setor = classificacao(setor, setorDescricao);
    l.Departamento = classificacao(departamento, departamentoDescricao);
    l.Marca = classificacao(marca, marcaDescricao);
    l.Colecao = classificacao(colecao, colecaoDescricao);
    // Prices stay Currency here and are turned into text only by the report writer.
    l.PrecoCusto = q.Dinheiro(precoCusto);
    l.PrecoVenda = q.Dinheiro(precoVenda);
    // The same row object is passed for every record and is overwritten by the next one, so a
    // callback that keeps rows must copy them.
    saida(l);
  }
}

TFormListagemMercadorias::TFormListagemMercadorias(TComponent* Owner, TIBDatabase* banco)
    : TFormRelatorio(Owner, QStringLiteral("FormListagemMercadorias"), QStringLiteral("Listagem de Mercadorias")) {
  // These are the frame's search pairs for department, sector, group, brand and collection; Filtro
  // reads their edits.
  Departamento(QStringLiteral("Departamento:"));
  Setor();
  Grupo();
  Marca();
  Colecao();
  // Each text edit is as wide as the number of characters it accepts and upper-cases what is
  // typed.
  const auto texto = [this](const char* nome, int caracteres) {
    return CriaEdit(this, QLatin1String(nome), {.Largura = caracteres, .Maximo = caracteres, .Maiusculas = true});
  };
  EditDescriPesq = texto("EditDescriPesq", 40);
  EditReferPesq = texto("EditReferPesq", 20);
  EditRefer2Pesq = texto("EditRefer2Pesq", 20);
  EditCodBarPesq = texto("EditCodBarPesq", 14);
  // Only digits can be typed in the barcode edit; the validator is parented to the edit, so it
  // goes with it.
  EditCodBarPesq->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), EditCodBarPesq));
  Campos()
      .Linha(QString::fromUtf8("Descrição:"), EditDescriPesq)
      .Linha(QString::fromUtf8("Referência:"),
             {EditReferPesq, CriaLabel(this, QStringLiteral("LabelA"), QStringLiteral("a")), EditRefer2Pesq})
      .Linha(QString::fromUtf8("Cód.Barras:"), EditCodBarPesq);
  // The NCM listing writes the same file; a failed run of either leaves none.
  BotaoRelatorio(QStringLiteral("BitBtn1"), QStringLiteral("Consultar Estoque"), QStringLiteral("ListagemMercadorias"),
                 [this](TRelatorioHtml& r) { Escreve(r); });
  // Set after the report button is made, but the button's callback reads banco_ only when it runs,
  // after construction.
  banco_ = banco ? banco : Banco();
  EditCodBarPesq->OnExit = [this](TObject* s) { EditCodBarPesqExit(s); };
}

void TFormListagemMercadorias::FormCreate(TObject* Sender) {
  // The references are cleared after the frame's FormCreate.
  TFormRelatorio::FormCreate(Sender);
  EditReferPesq->SetText(QString());
  EditRefer2Pesq->SetText(QString());
}

void TFormListagemMercadorias::EditCodBarPesqExit(TObject*) {
  // On leaving the field, its text is replaced by NormalizaCodigoBarras of what was typed.
  EditCodBarPesq->SetText(NormalizaCodigoBarras(EditCodBarPesq->Text()));
}

TFiltroListagemMercadorias TFormListagemMercadorias::Filtro() const {
  // The aggregate order must match TFiltroListagemMercadorias: department, sector, group, brand,
  // collection, description, reference, second reference, barcode. Swapping two would filter the
  // wrong column without any error.
  return {EditDepEstPesq->Text(), EditSetEstPesq->Text(),  EditGrEstPesq->Text(), EditMarcaPesq->Text(),
          EditColecaoPesq->Text(), EditDescriPesq->Text(), EditReferPesq->Text(), EditRefer2Pesq->Text(),
          EditCodBarPesq->Text()};
}

void TFormListagemMercadorias::Escreve(TRelatorioHtml& r) {
  // The filter is read before any output, so the rows match the edits as they stand when the
  // button runs.
  const TFiltroListagemMercadorias filtro = Filtro();
  r.Inicio();
  r.AbreCabecalho(QStringLiteral("width=100% class=p2c"));
  r.Titulo(QStringLiteral("Listagem de Mercadorias"));
  r.FechaTabela();
  const QString p3 = QStringLiteral("p3");
  // Twelve headers, matched one to one and in order by the twelve cells of each row below; only
  // the two price columns take class p3.
  r.AbreTabela({QStringLiteral("width=100% class=p11a"),
                {{QString::fromUtf8("Cód.Barras"), {}}, {QString::fromUtf8("Descrição da Mercadoria"), {}},
                 {QStringLiteral("Complemento"), {}}, {QStringLiteral("Tam"), {}},
                 {QString::fromUtf8("Referência"), {}}, {QStringLiteral("Grupo"), {}}, {QStringLiteral("Setor"), {}},
                 {QStringLiteral("Depto"), {}}, {QStringLiteral("Marca"), {}}, {QString::fromUtf8("Coleção"), {}},
                 {QStringLiteral("Pr.Custo"), p3}, {QStringLiteral("Pr.Venda"), p3}}});
  ConsultaListagemMercadorias(banco_, filtro, [&r](const TLinhaListagemMercadorias& l) {
    // Both prices are laid out with the same kPreco mask.
    r.Linha({l.CodBarras, l.Descricao, l.Complemento, l.Tamanho, l.Referencia, l.Grupo, l.Setor, l.Departamento,
             l.Marca, l.Colecao, FormataValor(kPreco, l.PrecoCusto), FormataValor(kPreco, l.PrecoVenda)});
  });
  r.FechaTabela();
  r.Fim();
}
