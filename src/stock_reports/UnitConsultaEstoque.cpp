/*
 * Produces the stock position report. Escreve reads the form into a TFiltroPosicaoEstoque, and
 * SqlPosicaoEstoque turns that into a statement over qtest_codmer. ConsultaPosicaoEstoque walks
 * the rows, sorted by description, goods, complement, branch and size, into a stream of lines.
 * Each goods-and-complement pair becomes a block: a section line, one line per branch with a cell
 * per shown size plus Tam? and Total, optional bar code and GTIN lines, and a separator. A grand
 * total ends the stream, and Escreve turns the lines into markup, holding each block in a string
 * until its separator arrives.
 */
#include "stock_reports/UnitConsultaEstoque.h"
#include "shared/Dinheiro.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/DescricaoMercadoria.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "vcl/StdCtrls.h"

#include <QRegularExpression>

namespace {

// The two lists are parallel. The condition combo's index i picks clause i, which opens the
// statement's where, so an option added to one list needs its clause at the same place in the
// other.
const QStringList condicoes = {
    QStringLiteral("Somente com estoque não zerado ou com consignação"),
    QStringLiteral("Somente com estoque negativo"),
    QStringLiteral("Somente com estoque zerado ou negativo"),
    QStringLiteral("Somente com um peça em estoque"),
    QStringLiteral("Somente com duas peças em estoque"),
    QStringLiteral("Todos itens cadastrados"),
    QStringLiteral("Somente sem preço de custo"),
};
const QStringList clausulasCondicao = {
    QStringLiteral("where ((coalesce(qc.estatu,0) <> 0) or (coalesce(qc.estconsig,0) <> 0))"),
    QStringLiteral("where coalesce(qc.estatu,0) < 0"),
    QStringLiteral("where coalesce(qc.estatu,0) <= 0"),
    QStringLiteral("where coalesce(qc.estatu,0) = 1"),
    QStringLiteral("where coalesce(qc.estatu,0) = 2"),
    QStringLiteral("where (1 = 1)"),
    QStringLiteral("where coalesce(qc.precus,0) = 0"),
};
// This combo's index is CondicaoFiscal's case, and 0 adds no condition.
const QStringList fiscais = {
    QStringLiteral("Todas Mercadorias"),
    QStringLiteral("Somente atendendo condições do Bloco X"),
    QStringLiteral("Somente não atendendo condições do Bloco X"),
    QStringLiteral("Somente mercadorias com NCM ou CEST inváldio"),
};
// A CEST is required with the tax code 'F'; the NCM must be in the NCM table.
const QString cestValido = QStringLiteral("not (me.codtri = 'F' and replace(coalesce(me.cest,''),'.','') = '')");
const QString ncmValido = QStringLiteral("coalesce(ncm.codigo,'') <> ''");
const QString precosValidos = QStringLiteral("coalesce(me.preven,0) > 0 and coalesce(me.precus,0) > 0");

// Case 1 keeps goods where the CEST, NCM and price tests all hold. Case 2 keeps goods failing any
// of the three. Case 3 keeps goods failing the CEST or NCM test, whatever their prices. Each
// starts with "and", relying on the condition clause written before it.
void CondicaoFiscal(TSql& sql, int fiscal) {
  switch (fiscal) {
    case 1: sql << QStringLiteral("and %1 and %2 and %3").arg(cestValido, ncmValido, precosValidos); break;
    case 2: sql << QStringLiteral("and not (%1 and %2 and %3)").arg(cestValido, ncmValido, precosValidos); break;
    case 3: sql << QStringLiteral("and not (%1 and %2)").arg(cestValido, ncmValido); break;
    default: break;
  }
}

}  // namespace

// Returns the goods of the first item whose column equals the code, or 0 when none does. The
// column name goes straight into the text, so callers pass only "codbar" or "gtin".
int MercadoriaDoCodigo(TIBDatabase* banco, const QString& coluna, const QString& codigo) {
  TConsulta q(banco, QStringLiteral("select codmer from itens where %1 = :CODIGO").arg(coluna));
  q.Param(QStringLiteral("CODIGO"), codigo);
  q.Abre();
  return q.Fim() ? 0 : q.Inteiro(0);
}

// An out-of-range condition index falls back to the first clause. The final order by is what
// ConsultaPosicaoEstoque's grouping depends on.
TSql SqlPosicaoEstoque(const TFiltroPosicaoEstoque& f, int mercadoria) {
  const TFiltroEstoque& e = f.Estoque;
  TSql sql;
  sql << QStringLiteral("select qc.codbar,it.gtin,qc.descri,qc.marca,qc.refer,qc.comple,qc.loja,qc.tam,qc.estatu,")
      << QStringLiteral("qc.estconsig,qc.precus,qc.preven,me.colecao,")
      << QStringLiteral("tt.tam01,tt.tam02,tt.tam03,tt.tam04,tt.tam05,tt.tam06,tt.tam07,")
      << QStringLiteral("tt.tam08,tt.tam09,tt.tam10,tt.tam11,tt.tam12,tt.tam13,")
      << QStringLiteral("me.codncm, me.cest, me.codtri,")
      << QStringLiteral("qc.codmer,me.datpre,ma.descri DescriMarca")
      << QStringLiteral("from qtest_codmer qc")
      << QStringLiteral("left join itens it on it.codite = qc.codite")
      << QStringLiteral("left join mercad me on me.codmer = qc.codmer")
      << QStringLiteral("left join tabncmibpt ncm on me.codncm = ncm.codigo")
      << QStringLiteral("left join grest gr on qc.grupo = gr.codigo")
      << QStringLiteral("left join setest se on gr.setor = se.codigo")
      << QStringLiteral("left join marcas ma on qc.marca = ma.codigo")
      << QStringLiteral("left join tabtam tt on tt.codigo = qc.tabtam")
      << clausulasCondicao.value(f.Condicao, clausulasCondicao[0]);
  CondicaoFiscal(sql, f.Fiscal);
  sql.Codigo(QStringLiteral("qc.loja"), e.Filial)
      .Codigo(QStringLiteral("se.depto"), e.Departamento)
      .Codigo(QStringLiteral("gr.setor"), e.Setor)
      .Codigo(QStringLiteral("qc.grupo"), e.Grupo)
      .Codigo(QStringLiteral("me.colecao"), e.Colecao)
      .Codigo(QStringLiteral("me.tabtam"), e.TabelaTamanhos)
      .Codigo(QStringLiteral("qc.marca"), e.Marca)
      .Contem(QStringLiteral("qc.descri"), e.Descricao)
      .Faixa(QStringLiteral("qc.refer"), e.Referencia, e.Referencia2);
  sql.Filiais(QStringLiteral("qc.loja"), e.FiliaisGrupo);
  // When blank NCM is asked for, a typed NCM is ignored.
  if (f.NcmVazio) {
    sql << QStringLiteral("and trim(coalesce(me.codncm,'')) = ''");
  } else if (!f.Ncm.isEmpty()) {
    sql << QStringLiteral("and me.codncm = :NCM");
    sql.Param(QStringLiteral("NCM"), f.Ncm);
  }
  // The code filters by goods, not by item, so every complement and size of those goods is listed.
  if (!f.CodBar.isEmpty() || !f.Gtin.isEmpty()) sql.Codigo(QStringLiteral("qc.codmer"), mercadoria);
  if (!f.CodTri.isEmpty()) {
    sql << QStringLiteral("and me.codtri = :CODTRI");
    sql.Param(QStringLiteral("CODTRI"), f.CodTri);
  }
  if (!f.Tamanho.isEmpty()) {
    sql << QStringLiteral("and qc.tam = :TAM");
    sql.Param(QStringLiteral("TAM"), f.Tamanho);
  }
  if (f.PrecoDe.isValid()) {
    sql << QStringLiteral("and me.datpre >= :PRECODE");
    sql.Param(QStringLiteral("PRECODE"), f.PrecoDe);
  }
  if (f.PrecoAte.isValid()) {
    sql << QStringLiteral("and me.datpre <= :PRECOATE");
    sql.Param(QStringLiteral("PRECOATE"), f.PrecoAte);
  }
  // Rows of one goods and complement must be adjacent, and within them the rows of one branch,
  // because a block or branch line closes as soon as those codes change.
  sql << QStringLiteral("order by upper(qc.descri),qc.codmer,qc.comple,qc.loja,qc.tam");
  return sql;
}

namespace {

// The block being read: its heading, shown columns and sums.
struct TBloco {
  // Cabecalho doubles as the block's key, since each row is compared with its CodMer and Comple.
  // Mostradas lists the grid columns shown, Celulas holds one cell per size with Fora last, CodBar
  // and Gtin keep the last code read per column, and Escrito records whether the heading has gone
  // out.
  TLinhaPosicaoEstoque Cabecalho{.Tipo = TTipoLinha::Secao};
  TGradeTamanhos Grade;
  QList<int> Mostradas;
  std::array<TCelulaPosicao, TGradeTamanhos::Colunas + 1> Celulas{};  // Fora last
  std::array<QString, TGradeTamanhos::Colunas> CodBar, Gtin;
  std::optional<int> Loja;
  bool Escrito = false;
};

}  // namespace

void ConsultaPosicaoEstoque(TIBDatabase* banco, const TFiltroPosicaoEstoque& f,
                            const TSaida<TLinhaPosicaoEstoque>& saida) {
  int mercadoria = 0;
  if (!f.CodBar.isEmpty()) mercadoria = MercadoriaDoCodigo(banco, QStringLiteral("codbar"), f.CodBar);
  // When both codes are typed, the GTIN's goods wins, because it is looked up second.
  if (!f.Gtin.isEmpty()) mercadoria = MercadoriaDoCodigo(banco, QStringLiteral("gtin"), f.Gtin);
  const TSql sql = SqlPosicaoEstoque(f, mercadoria);
  TConsulta q(banco, sql);
  // Columns are found by name once. The thirteen size names are then read as tam01 + i, which
  // relies on TAM01..TAM13 being consecutive in the select.
  const int codbar = q.Coluna(QStringLiteral("CODBAR")), gtin = q.Coluna(QStringLiteral("GTIN")),
            descri = q.Coluna(QStringLiteral("DESCRI")), marca = q.Coluna(QStringLiteral("MARCA")),
            refer = q.Coluna(QStringLiteral("REFER")), comple = q.Coluna(QStringLiteral("COMPLE")),
            loja = q.Coluna(QStringLiteral("LOJA")), tam = q.Coluna(QStringLiteral("TAM")),
            estatu = q.Coluna(QStringLiteral("ESTATU")), estconsig = q.Coluna(QStringLiteral("ESTCONSIG")),
            precus = q.Coluna(QStringLiteral("PRECUS")), preven = q.Coluna(QStringLiteral("PREVEN")),
            tam01 = q.Coluna(QStringLiteral("TAM01")), codncm = q.Coluna(QStringLiteral("CODNCM")),
            cest = q.Coluna(QStringLiteral("CEST")), codtri = q.Coluna(QStringLiteral("CODTRI")),
            codmer = q.Coluna(QStringLiteral("CODMER")), datpre = q.Coluna(QStringLiteral("DATPRE")),
            nomeMarca = q.Coluna(QStringLiteral("DESCRIMARCA"));
  TInsercoesDescricao insercoes = TInsercoesDescricao::DosParametros();
  // The reference is left out of the description because the block heading shows it on its own
  // row.
  insercoes.Referencia = false;
  const QString tamanho = f.Tamanho.trimmed();

  std::optional<TBloco> bloco;
  Currency totalGeral;
  // The heading goes out only just before a block's first line, so a block with nothing to show
  // writes nothing, not even its separator.
  const auto escreve = [&](const TLinhaPosicaoEstoque& l) {
    if (!bloco->Escrito) saida(bloco->Cabecalho);
    bloco->Escrito = true;
    saida(l);
  };
  // Under the first condition, a branch line is written only when some shown cell or Tam? has
  // stock or consignment; the other conditions write every branch read. Total adds the shown cells
  // and Tam?, and only written lines reach totalGeral. Stock and consignment of every cell are
  // zeroed afterwards for the block's next branch.
  const auto fechaFilial = [&] {
    if (!bloco || !bloco->Loja) return;
    TLinhaPosicaoEstoque l;
    l.Loja = *bloco->Loja;
    bool algum = f.Condicao != 0;
    for (int c : bloco->Mostradas) {
      const TCelulaPosicao& cel = bloco->Celulas[c];
      l.Colunas << cel;
      l.Total += cel.Estoque;
      algum = algum || cel.Estoque != Currency(0) || cel.Consignado != Currency(0);
    }
    l.Fora = bloco->Celulas[TGradeTamanhos::Fora];
    l.Total += l.Fora.Estoque;
    algum = algum || l.Fora.Estoque != Currency(0) || l.Fora.Consignado != Currency(0);
    if (algum) {
      escreve(l);
      totalGeral += l.Total;
    }
    for (TCelulaPosicao& c : bloco->Celulas) c.Estoque = c.Consignado = Currency(0);
  };
  // Closes the last branch line, then adds the bar code line and the GTIN line, each only when
  // asked for and when some shown column has a code. The separator follows only if the block wrote
  // anything.
  const auto fechaBloco = [&] {
    if (!bloco) return;
    fechaFilial();
    for (const auto especie : {TLinhaPosicaoEstoque::TEspecie::CodigoBarras, TLinhaPosicaoEstoque::TEspecie::Gtin}) {
      if (!(especie == TLinhaPosicaoEstoque::TEspecie::Gtin ? f.LinhaGtin : f.LinhaCodBar)) continue;
      const auto& codigos = especie == TLinhaPosicaoEstoque::TEspecie::Gtin ? bloco->Gtin : bloco->CodBar;
      TLinhaPosicaoEstoque l{.Especie = especie};
      bool algum = false;
      for (int c : bloco->Mostradas) {
        l.Codigos << codigos[c];
        algum = algum || !codigos[c].isEmpty();
      }
      if (algum) escreve(l);
    }
    if (bloco->Escrito) saida(TLinhaPosicaoEstoque{.Tipo = TTipoLinha::Separador});
    bloco.reset();
  };

  for (q.Abre(); !q.Fim(); q.Proxima()) {
    const int mer = q.Inteiro(codmer);
    const QString cor = q.Texto(comple);
    // A change of goods or complement ends the block. The first row also starts one, since no
    // block exists yet.
    if (!bloco || mer != bloco->Cabecalho.CodMer || cor != bloco->Cabecalho.Comple) {
      fechaBloco();
      bloco.emplace();
      TLinhaPosicaoEstoque& c = bloco->Cabecalho;
      c.CodMer = mer;
      c.Comple = cor;
      c.Descricao = DescricaoMercadoria(q.Texto(descri), q.Texto(nomeMarca), q.Inteiro(marca), QString(), insercoes);
      c.Refer = q.Texto(refer);
      c.CodNcm = q.Texto(codncm);
      c.Cest = q.Texto(cest);
      c.CodTri = q.Texto(codtri);
      c.PreCus = q.Dinheiro(precus);
      c.PreVen = q.Dinheiro(preven);
      c.DatPre = q.Data(datpre);
      QStringList nomes;
      for (int i = 0; i < TGradeTamanhos::Colunas; ++i) nomes << q.Texto(tam01 + i);
      bloco->Grade = TGradeTamanhos(nomes);
      // With a size filter, only columns with that name are shown: filter "M" over names P, M, G
      // shows column 1 with caption "M". Without a filter, all thirteen columns are shown.
      for (int i = 0; i < TGradeTamanhos::Colunas; ++i)
        if (tamanho.isEmpty() || nomes[i].trimmed() == tamanho) {
          bloco->Mostradas << i;
          c.Tamanhos << nomes[i].trimmed();
        }
    }
    const int lj = q.Inteiro(loja);
    // A new branch within the block closes the previous branch's line before this row is added.
    if (bloco->Loja && *bloco->Loja != lj) fechaFilial();
    bloco->Loja = lj;
    // A size missing from the table lands in Fora, and so does any non-empty size of goods with no
    // size table.
    const int coluna = bloco->Grade.Coluna(q.Texto(tam));
    TCelulaPosicao& cel = bloco->Celulas[coluna];
    cel.Estoque += q.Quantidade(estatu);
    cel.Consignado += q.Dinheiro(estconsig);
    cel.Lido = true;
    // Codes are kept only for the size columns, and the last row read for a column sets them.
    if (coluna != TGradeTamanhos::Fora) {
      bloco->CodBar[coluna] = q.Texto(codbar);
      bloco->Gtin[coluna] = q.Texto(gtin);
    }
  }
  // The last block is closed after the loop. The total line is sent even when no row was read, in
  // which case it carries zero.
  fechaBloco();
  saida(TLinhaPosicaoEstoque{.Tipo = TTipoLinha::Total, .Total = totalGeral});
}

// --- the form ---------------------------------------------------------------

namespace {
TEdit* Maiusculas(TEdit* e, int maximo) {
  e->SetMaxLength(maximo);
  e->SetCharCase(ecUpperCase);
  return e;
}

// On leaving the edit, its text is replaced by NormalizaCodigoBarras's result. When that call
// raises EConvertError, the text stays as typed and is checked again by Digitos when the report
// runs.
void NormalizaAoSair(TEdit* e) {
  e->OnExit = [e](TObject*) {
    try {
      e->SetText(NormalizaCodigoBarras(e->Text()));
    } catch (const EConvertError&) {
      // Left as typed: the report refuses it with its message.
    }
  };
}

// Accepts only digits after trimming, the empty string included. A blank field therefore passes as
// an empty code, and anything else raises EFiltroInvalido naming the field.
QString Digitos(const QString& texto, const QString& rotulo) {
  static const QRegularExpression digitos(QStringLiteral("^[0-9]*$"));
  const QString t = texto.trimmed();
  if (!digitos.match(t).hasMatch()) throw EFiltroInvalido(rotulo + QStringLiteral(" inválido: ") + t);
  return t;
}
}  // namespace

// The calls lay the fields out in panel order. Both code fields get the note that all items of the
// same goods are listed, and the branch and period start empty.
TFormConsultaEstoque::TFormConsultaEstoque(TComponent* Owner)
    : TFormRelatorioEstoque(Owner, QStringLiteral("FormConsultaEstoque"), QStringLiteral("Relatório de Posição do Estoque")) {
  FilialVazia();
  PeriodoVazio();
  const QString remark = QStringLiteral("São exibidos todos itens da mesma referência.");
  EditCodBarPesq = Texto(QStringLiteral("EditCodBarPesq"), QStringLiteral("Cód. Barras:"), 14);
  Campos().Nota(remark);
  NormalizaAoSair(EditCodBarPesq);
  EditGtinPesq = Texto(QStringLiteral("EditGtinPesq"), QStringLiteral("Cód. GTIN:"), 14);
  Campos().Nota(remark);
  NormalizaAoSair(EditGtinPesq);
  Filial();
  Campos().Nota(QStringLiteral("(Vazio = Todas)"));
  Departamento(QStringLiteral("Departamento:"));
  Setor();
  Grupo();
  Marca();
  Colecao();
  TabelaTamanhos();
  Maiusculas(Descricao(), 40);
  FaixaReferencia();
  Maiusculas(EditReferPesq, 20);
  Maiusculas(EditRefer2Pesq, 20);
  EditTamanho = Maiusculas(Texto(QStringLiteral("EditTamanho"), QStringLiteral("Tamanho:"), 14), 14);
  EditCodTri = Maiusculas(Texto(QStringLiteral("EditCodTri"), QStringLiteral("Tributação:"), 14), 14);
  EditNcm = Maiusculas(Texto(QStringLiteral("EditNcm"), QStringLiteral("Código NCM:"), 8), 8);
  CheckBoxNcm = Opcao(QStringLiteral("CheckBoxNcm"), QStringLiteral("Somente com NCM em branco"));
  // The NCM edit is hidden while the blank-NCM box is checked, which matches SqlPosicaoEstoque
  // ignoring the typed NCM in that case.
  CheckBoxNcm->OnClick = [this](TObject*) { EditNcm->SetVisible(!CheckBoxNcm->Checked()); };
  ComboBoxCondicao = CriaLista(this, QStringLiteral("ComboBoxCondicao"), condicoes);
  Campos().Linha(QStringLiteral("Condição:"), ComboBoxCondicao);
  EditDatIni = CriaData(this, QStringLiteral("EditDatIni"));
  EditDatFim = CriaData(this, QStringLiteral("EditDatFim"));
  Campos().Linha(QStringLiteral("Somente com preços alterados entre:"),
                 {EditDatIni, CriaLabel(this, QStringLiteral("LabelDatFim"), QStringLiteral("e")), EditDatFim});
  CheckBoxMostrarPrecos = Opcao(QStringLiteral("CheckBoxMostrarPrecos"), QStringLiteral("Mostrar Preço de Venda"));
  CheckBoxMostrarCusto = Opcao(QStringLiteral("CheckBoxMostrarCusto"), QStringLiteral("Mostrar Preço de Custo"));
  CheckBoxMostrarNcmCestSt = Opcao(QStringLiteral("CheckBoxMostrarNcmCestSt"), QStringLiteral("Mostrar NCM/CEST/CT"));
  CheckBoxMostrarCodBar = Opcao(QStringLiteral("CheckBoxMostrarCodBar"), QStringLiteral("Mostrar Código de Barras"));
  CheckBoxMostrarGtin = Opcao(QStringLiteral("CheckBoxMostrarGtin"), QStringLiteral("Mostrar GTIN"));
  ComboBoxFiscal = CriaLista(this, QStringLiteral("ComboBoxFiscal"), fiscais);
  Campos().Linha(QStringLiteral("Cond. Fiscal:"), ComboBoxFiscal);
  BotaoRelatorio(QStringLiteral("BitBtn1"), QStringLiteral("Gerar Relatório"), QStringLiteral("PosicaoEstoque"),
                 [this](TRelatorioHtml& r) { Escreve(r); });
}

// Applied after the frame's own defaults: first condition and first fiscal option; code, size, tax
// and NCM fields blank; price, cost and NCM/CEST/CT shown; bar code and GTIN lines off.
void TFormConsultaEstoque::FormCreate(TObject* Sender) {
  TFormRelatorioEstoque::FormCreate(Sender);
  ComboBoxCondicao->SetItemIndex(0);
  ComboBoxFiscal->SetItemIndex(0);
  for (TEdit* e : {EditCodBarPesq, EditGtinPesq, EditTamanho, EditCodTri, EditNcm}) e->SetText(QString());
  CheckBoxNcm->SetChecked(false);
  CheckBoxMostrarPrecos->SetChecked(true);
  CheckBoxMostrarCusto->SetChecked(true);
  CheckBoxMostrarNcmCestSt->SetChecked(true);
  CheckBoxMostrarCodBar->SetChecked(false);
  CheckBoxMostrarGtin->SetChecked(false);
}

namespace {

QString Estilo(Currency v) { return v < Currency() ? QStringLiteral(" STYLE='color:#FF0000'") : QString(); }
QString Picture(const char* p, Currency v) { return FormataValor(QString::fromLatin1(p), v).trimmed(); }

// Shown only for a cell with consignment. Stock 5 with 2 consigned prints "5 (3)", the balance
// without the consigned pieces.
QString Consignacao(const TCelulaPosicao& c) {
  return c.Consignado != Currency(0)
             ? QStringLiteral(" (") + Picture("###,##0", c.Estoque - c.Consignado) + QLatin1Char(')')
             : QString();
}

// The returned markup leaves the block's inner table open; Escreve appends the branch and code
// rows and closes the table on the separator. For the markup, cost 50 and price 80 give (80 / 50 -
// 1) * 100 = 60, and a zero cost gives 0.
QString CabecalhoBloco(const TLinhaPosicaoEstoque& l, bool ncm, bool custo, bool venda) {
  QString t = QStringLiteral("<tr><td><table width=100% class=p11a>");
  t += QStringLiteral("<tr bgcolor=#E0F0C0><td colspan=3>") + TextoHtml(l.Descricao);
  t += QStringLiteral("<tr bgcolor=#FFFFC0><td width=20%>Ref. ") + TextoHtml(l.Refer) + QStringLiteral("<td>") +
       TextoHtml(l.Comple) + QStringLiteral("&nbsp;<td align=right>");
  if (ncm)
    t += QStringLiteral("NCM: ") + TextoHtml(l.CodNcm) + QStringLiteral(" / CEST: ") + TextoHtml(l.Cest) +
         QStringLiteral(" / CT: ") + TextoHtml(l.CodTri) + QStringLiteral(" &nbsp; ");
  if (custo) {
    const double markup =
        l.PreCus != Currency(0) ? (l.PreVen.ToDouble() / l.PreCus.ToDouble() - 1) * 100 : 0.0;
    t += QStringLiteral("C ") + Dinheiro(l.PreCus) + QStringLiteral(" &nbsp; (M ") +
         FormataNumero(QStringLiteral("###0.0"), markup).trimmed() + QStringLiteral(") &nbsp; ");
  }
  if (venda) t += QStringLiteral("Preço: R$ ") + Dinheiro(l.PreVen);
  t += QStringLiteral(" &nbsp; ") + (l.DatPre.isValid() ? l.DatPre.toString(QStringLiteral("dd/MM/yy")) : QString());
  t += QStringLiteral("</table><tr><td><table class=p11b><tr bgcolor=#F0FFE0><td width=10%>Loja");
  // One caption per shown size, then Tam? and Total: the same cells that LinhaFilial and
  // LinhaCodigos write.
  for (const QString& n : l.Tamanhos) t += QStringLiteral("<td class=p3 width=5%>") + TextoHtml(n);
  t += QStringLiteral("<td class=p3 width=5%>Tam?<td class=p3 width=5%>Total");
  return t;
}

// Under the first condition, every size cell uses "###,###". Otherwise, a cell never read is a
// blank space and a read cell uses "###,##0". Tam? and Total always use "###,###", in red when
// negative.
QString LinhaFilial(const TLinhaPosicaoEstoque& l, bool primeiraCondicao) {
  QString t = QStringLiteral("<td>") + QString::number(l.Loja);
  for (const TCelulaPosicao& c : l.Colunas) {
    const QString qtde = primeiraCondicao ? Picture("###,###", c.Estoque)
                         : !c.Lido        ? QStringLiteral("&nbsp;")
                                          : Picture("###,##0", c.Estoque);
    t += QStringLiteral("<td class=p3") + Estilo(c.Estoque) + QLatin1Char('>') + qtde + Consignacao(c);
  }
  t += QStringLiteral("<td class=p3") + Estilo(l.Fora.Estoque) + QLatin1Char('>') + Picture("###,###", l.Fora.Estoque) +
       Consignacao(l.Fora);
  t += QStringLiteral("<td class=p3") + Estilo(l.Total) + QLatin1Char('>') + Picture("###,###", l.Total);
  return t;
}

// Writes the codes of each shown column, then one cell spanning Tam? and Total.
QString LinhaCodigos(const TLinhaPosicaoEstoque& l) {
  const bool gtin = l.Especie == TLinhaPosicaoEstoque::TEspecie::Gtin;
  QString t = gtin ? QStringLiteral("<td STYLE='color:#333399'>GTIN:") : QStringLiteral("<td STYLE='color:#333399'>CB:");
  for (const QString& c : l.Codigos) t += QStringLiteral("<td class=p3 STYLE='color:#333399'>") + TextoHtml(c);
  return t + QStringLiteral("<td colspan=2 class=p3>&nbsp;");
}

}  // namespace

// Every field is read and checked before CabecalhoGrade, so a refused filter stops the run before
// any markup is written.
void TFormConsultaEstoque::Escreve(TRelatorioHtml& r) {
  TFiltroPosicaoEstoque f;
  f.Estoque = Filtro();
  f.CodBar = Digitos(EditCodBarPesq->Text(), QStringLiteral("Código de barras"));
  f.Gtin = Digitos(EditGtinPesq->Text(), QStringLiteral("Código GTIN"));
  f.Tamanho = TextoDoFiltro(EditTamanho->Text(), QStringLiteral("Tamanho"));
  f.CodTri = TextoDoFiltro(EditCodTri->Text(), QStringLiteral("Tributação"));
  f.Ncm = TextoDoFiltro(EditNcm->Text(), QStringLiteral("Código NCM"));
  f.NcmVazio = CheckBoxNcm->Checked();
  // An ItemIndex of -1 (nothing chosen) is taken as the first option.
  f.Condicao = std::max(0, ComboBoxCondicao->ItemIndex());
  f.Fiscal = std::max(0, ComboBoxFiscal->ItemIndex());
  // The price-change bounds are Filtro()'s Inicio and Fim.
  f.PrecoDe = f.Estoque.Inicio;
  f.PrecoAte = f.Estoque.Fim;
  f.LinhaCodBar = CheckBoxMostrarCodBar->Checked();
  f.LinhaGtin = CheckBoxMostrarGtin->Checked();
  const bool ncm = CheckBoxMostrarNcmCestSt->Checked(), custo = CheckBoxMostrarCusto->Checked(),
             venda = CheckBoxMostrarPrecos->Checked();

  CabecalhoGrade(r, QStringLiteral("Relatório de Posição de Estoque"),
                 {QStringLiteral("<br><font size=-4>As quantidades entre parênteses referem-se ao saldo já "
                                 "descontadas peças em consignação.</font>")});
  // Holds a block's markup from its section line until the separator writes it with the closing
  // tag.
  QString bloco;
  ConsultaPosicaoEstoque(Banco(), f, [&](const TLinhaPosicaoEstoque& l) {
    switch (l.Tipo) {
      case TTipoLinha::Secao:
        bloco = CabecalhoBloco(l, ncm, custo, venda);
        r.ReiniciaAlternancia();  // each block's first row is white
        return;
      case TTipoLinha::Separador:
        r.Html(bloco + QStringLiteral("</table>"));
        return;
      // The grand total is a one-row table of its own, placed after the blocks.
      case TTipoLinha::Total:
        r.AbreTabelaSemTitulos(
            {.Atributos = QStringLiteral("width=100% class=p11a"), .Colunas = {{QString(), QStringLiteral("p3")}}});
        r.Linha({QStringLiteral("Total Geral de Peças: ") + Picture("###,###,###", l.Total)});
        r.FechaTabela();
        return;
      default: break;
    }
    // Each branch or code line opens the next alternating row before its cells.
    if (l.Especie == TLinhaPosicaoEstoque::TEspecie::Filial)
      bloco += r.AbreLinhaAlternada() + LinhaFilial(l, f.Condicao == 0);
    else
      bloco += r.AbreLinhaAlternada() + LinhaCodigos(l);
  });
  r.Fim();
}
