#include "exports/UnitExportaDadosCSV.h"
#include "shared/Exportacao.h"
#include "ibx/IBX.h"
#include "shared/ArquivoTexto.h"
#include "shared/Consulta.h"
#include "shell/CriaComponentes.h"
#include "vcl/Buttons.h"
#include <QVBoxLayout>
#include <vector>

namespace {

struct Definicao {
  const char* arquivo;
  const char* cabecalho;
  const char* sql;
  bool umaLinhaPorItem;  // goods: one line per item, from its first row
};

// The goods' rows of an item come with its invoiced receipts, latest first
// (by invoice date, then posting), so the item's first row is its latest
// receipt and only that row is turned into text.
const Definicao kDefinicoes[] = {
    {"produtos.csv",
     "codbar,descri,refer,setor,grupo,marca,unid,codncm,codtri,precus,preven,tam,comple,fornecedor,nfe_nr,nfe_data",
     "select it.codbar, me.descri, me.refer, se.descri as setor, gr.descri as grupo, ma.descri as marca, me.unid, "
     "me.codncm, me.codtri, me.precus, me.preven, it.tam, it.comple, fo.nomfan as fornecedor, moe.nfe_nr, "
     "moe.nfe_data, it.codite from itens it "
     "left join mercad me on me.codmer = it.codmer left join marcas ma on ma.codigo = me.marca "
     "left join grest gr on gr.codigo = me.grupo left join setest se on se.codigo = gr.setor "
     "left join movest moe on moe.codite = it.codite and coalesce(moe.nfe_nr, '') <> '' "
     "left join fornec fo on fo.codigo = moe.codfor "
     "where coalesce(me.descri, '') <> '' order by it.codite, moe.nfe_data desc nulls last, moe.nrseq desc",
     true},
    {"clientes.csv",
     "CODIGO,NOME,APELIDO,DATNAS,CPF,IDENT,FONES,FONTRAB,CELULAR,EMAIL,ENDER,BAIRRO,CIDADE,CEP,ESTADO,ESTCIV,NOMPAI,"
     "NOMMAE,ENDERPAIS,LOCTRAB,ENDTRAB,CARGO,SALARIO,NOME_CJ,DATNAS_CJ,LOCTRAB_CJ,DATCONSPC,DATREGSPC,SPC_PELA_LOJA,"
     "REFER1,REFER2,REFER3,REFER4,REFCOM1,REFCOM2,REFCOM3,REFCOM4,PESSOA_AUTOR",
     "select codigo, nome, apelido, datnas, cpf, ident, fones, fontrab, celular, email, ender, bairro, cidade, cep, "
     "estado, estciv, nompai, nommae, enderpais, loctrab, endtrab, cargo, salario, nome_cj, datnas_cj, loctrab_cj, "
     "datconspc, datregspc, spc_pela_loja, refer1, refer2, refer3, refer4, refcom1, refcom2, refcom3, refcom4, "
     "pessoa_autor from clientes cl order by cl.codigo",
     false},
    {"conrec.csv", "CODIGO,NOME,DATA,NRSEQ,PARCELA,VALPRE,DATVEN,SALDOP",
     "select c.codigo, c.nome, v.data, v.nrseq, pv.parcela, pv.valpre, pv.datven, pv.saldop from parcvend pv "
     "left join vendas v on v.nrseq = pv.nrseq left join clientes c on c.codigo = v.codcli "
     "where pv.datqui is null and v.situac is null order by pv.nrseq, pv.parcela",
     false},
    {"estoque.csv", "codbar,filial,estatu,descri,refer,setor,grupo,marca,unid,codncm,codtri,precus,preven,tam,comple",
     "select it.codbar, qt.loja as filial, qt.estatu, me.descri, me.refer, se.descri as setor, gr.descri as grupo, "
     "ma.descri as marca, me.unid, me.codncm, me.codtri, me.precus, me.preven, it.tam, it.comple from qtest qt "
     "left join itens it on it.codite = qt.codite left join mercad me on me.codmer = it.codmer "
     "left join marcas ma on ma.codigo = me.marca left join grest gr on gr.codigo = me.grupo "
     "left join setest se on se.codigo = gr.setor where coalesce(qt.estatu, 0) <> 0 order by qt.codite, qt.loja",
     false},
    {"vendas.csv", "CODCLI,NOMCLI,DATA,NRSEQ,FILIAL,VALBRU,VALLIQ,FORPAG",
     "select c.codigo, c.nome, v.data, v.nrseq, v.filial, v.valbru, v.valliq, v.forpag from vendas v "
     "left join clientes c on c.codigo = v.codcli where v.situac is null order by v.nrseq",
     false},
};

const Definicao& De(TArquivoCsv qual) { return kDefinicoes[static_cast<int>(qual)]; }

// A line break or control character: a field's run of them becomes one blank.
bool QuebraOuControle(QChar c) {
  const QChar::Category k = c.category();
  return k == QChar::Other_Control || k == QChar::Separator_Line || k == QChar::Separator_Paragraph;
}

// The value as a field at the end of `linha`, in one pass: each run of line
// breaks and control characters one blank, blanks trimmed from both ends,
// each '"' doubled, wrapped in '"'.
void AcrescentaCampo(QString& linha, QStringView valor) {
  const auto branco = [](QChar c) { return c.isSpace() || QuebraOuControle(c); };
  qsizetype ini = 0, fim = valor.size();
  while (ini < fim && branco(valor[ini])) ++ini;
  while (fim > ini && branco(valor[fim - 1])) --fim;
  linha += QLatin1Char('"');
  bool quebra = false;
  for (qsizetype i = ini; i < fim; ++i) {
    const QChar c = valor[i];
    if (QuebraOuControle(c)) {
      if (!quebra) linha += QLatin1Char(' ');
      quebra = true;
      continue;
    }
    quebra = false;
    if (c == QLatin1Char('"')) linha += QLatin1Char('"');
    linha += c;
  }
  linha += QLatin1Char('"');
}

}  // namespace

QString NomeArquivoCsv(TArquivoCsv qual) { return QLatin1String(De(qual).arquivo); }
QString CabecalhoCsv(TArquivoCsv qual) { return QLatin1String(De(qual).cabecalho); }
QString SqlCsv(TArquivoCsv qual) { return QLatin1String(De(qual).sql); }

QString AspasCsv(const QString& valor) {
  QString campo;
  AcrescentaCampo(campo, valor);
  return campo;
}

void ExportaCsv(TIBDatabase* banco, TArquivoCsv qual, const std::function<void(const QString&)>& linha) {
  const Definicao& d = De(qual);
  const int colunas = CabecalhoCsv(qual).count(QLatin1Char(',')) + 1;
  linha(CabecalhoCsv(qual));
  TConsulta q(banco, QLatin1String(d.sql));
  const int codite = d.umaLinhaPorItem ? q.Coluna("CODITE") : -1;
  // Values' texts as the database gives them: numbers with the decimal comma
  // and no trailing zeros, dates dd/mm/yy, NULL empty. Texts are read straight
  // from the row (their trailing blanks are trimmed anyway); the line is built
  // in one string.
  TIBSQL* sql = q.Sql();
  std::vector<bool> texto;  // known once the statement is open
  QString l;
  auto valores = [&] {
    if (texto.empty())
      for (int c = 0; c < colunas; ++c) {
        const TFieldType t = sql->Fields(c)->DataType();
        texto.push_back(t == TFieldType::ftString || t == TFieldType::ftFixedChar);
      }
    l.clear();
    for (int c = 0; c < colunas; ++c) {
      if (c > 0) l += QLatin1Char(',');
      AcrescentaCampo(l, texto[c] ? sql->TextAt(c) : sql->Fields(c)->AsString());
    }
    return l;
  };
  int itemAnterior = 0;
  for (q.Abre(); !q.Fim(); q.Proxima()) {
    if (d.umaLinhaPorItem) {
      const int item = q.Inteiro(codite);
      if (item == itemAnterior) continue;
      itemAnterior = item;
    }
    linha(valores());
  }
}

TFormExportaDadosCSV::TFormExportaDadosCSV(TComponent* Owner)
    : TFormRelatorio(Owner, QStringLiteral("FormExportaDadosCSV"), QStringLiteral("Exportação de Dados CSV")) {
  // Wide enough for the whole title in the title bar.
  setMinimumWidth(290);
  BitBtnExportaProdutos = Botao(QStringLiteral("BitBtnExportaProdutos"), QStringLiteral("Exportar Produtos"), TArquivoCsv::Produtos);
  BitBtnExportaClientes = Botao(QStringLiteral("BitBtnExportaClientes"), QStringLiteral("Exportar Clientes"), TArquivoCsv::Clientes);
  BitBtnExportaCReceberr = Botao(QStringLiteral("BitBtnExportaCReceberr"), QStringLiteral("Exportar Contas a Receber"),
                                 TArquivoCsv::ContasReceber);
  BitBtnExportaInventario = Botao(QStringLiteral("BitBtnExportaInventario"), QStringLiteral("Exportar Estoque"), TArquivoCsv::Estoque);
  BitBtnExportaVendas = Botao(QStringLiteral("BitBtnExportaVendas"), QStringLiteral("Exportar Vendas"), TArquivoCsv::Vendas);
}

TBitBtn* TFormExportaDadosCSV::Botao(const QString& nome, const QString& texto, TArquivoCsv qual) {
  // The five buttons stand one under the other.
  TBitBtn* b = CriaBitBtn(this, nome, texto);
  Corpo()->addWidget(b);
  b->OnClick = [this, b, qual](TObject*) { ExecutaExportacao(b, [this, qual] { Exporta(qual); }); };
  return b;
}

void TFormExportaDadosCSV::Exporta(TArquivoCsv qual) {
  TArquivoTexto arquivo(CaminhoExportacao(Arquivo(qual)));
  ExportaCsv(Banco(), qual, [&](const QString& l) { arquivo.Linha(l); });
  AvisaArquivoGerado(arquivo.Conclui());
}
