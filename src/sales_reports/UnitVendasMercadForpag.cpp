#include "sales_reports/UnitVendasMercadForpag.h"
#include "shared/Dinheiro.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/UnitBibHelpers.h"
#include "vcl/StdCtrls.h"
#include "shell/CriaComponentes.h"

namespace {

// Label and column of each payment form; a NULL column counts as 0 in its sum.
const std::pair<const char*, const char*> kFormas[] = {
    {"Dinheiro", "coalesce(ve.pagdinhei,0) pagdinhei"},
    {"Cheque a Vista", "coalesce(ve.pagcheque,0) pagcheque"},
    {"Cheque Pre", "coalesce(ve.pagchepre,0) pagchepre"},
    {"Cartão Débito", "coalesce(ve.pagcardeb,0)+coalesce(ve.pagcardeb2,0) pagcardebx"},
    {"Cartão Crédito", "coalesce(ve.pagcarcre,0)+coalesce(ve.pagcarcre2,0) pagcarcrex"},
    {"Crediário", "coalesce(ve.pagcredia,0) pagcredia"},
    {"Convênio", "coalesce(ve.pagconven,0) pagconven"},
    {"Débito Folha", "coalesce(ve.pagfolha,0) pagfolha"},
    {"Crediário Terc.", "coalesce(ve.pagcreter,0) pagcreter"},
    {"Vales", "coalesce(ve.pagvalcom,0)+coalesce(ve.pagvaltro,0)+coalesce(ve.pagvalpre,0)+coalesce(ve.pagvalbri,0) pagvalx"},
    {"Banco",
     "coalesce(ve.valpagdep,0)+coalesce(ve.valpagdoc,0)+coalesce(ve.valpagted,0)+coalesce(ve.valpagtra,0)+"
     "coalesce(ve.valpagpix,0)+coalesce(ve.valpagbol,0)+coalesce(ve.valpagbanout,0) valpagbanx"},
};

QString Dinheiro(Currency v) { return FormataValor(QStringLiteral("###,###,##0.00"), v); }

}  // namespace

void ConsultaVendasMercadForpag(TIBDatabase* banco, const TFiltroVendasMercadForpag& f,
                                const TSaida<TLinhaVendasMercadForpag>& saida) {
  QString formas;
  for (const auto& [rotulo, coluna] : kFormas) formas += QLatin1String(coluna) + QStringLiteral(",\n");
  TConsulta q(banco, QStringLiteral("select ve.nrseq, ve.data, ve.hora, ve.vended, ve.valbru, ve.valliq,\n") + formas +
                         // Every valid sale of the period: one to the anonymous consumer (no customer), one without
                         // items, or one whose item has since left the register is still a sale.
                         QStringLiteral("mv.item, mv.qtde, mv.precus, mv.preliq,\nit.codbar, me.descri, cl.nome\n"
                                        "from vendas ve\nleft join mercvend mv on mv.nrseq = ve.nrseq\n"
                                        "left join itens it on it.codite = mv.codite\n"
                                        "left join mercad me on me.codmer = it.codmer\n"
                                        "left join clientes cl on cl.codigo = ve.codcli\n"
                                        "where ve.filial = :FILIAL\n"
                                        "and ve.data >= :DATAINI\nand ve.data <= :DATAFIM\n"
                                        "and (ve.qtdite <> 0 or ve.vended <> '')\nand ve.situac is null\n"
                                        "order by ve.data, ve.nrseq, mv.item\n"));
  q.Param(QStringLiteral("FILIAL"), f.Filial).Param(QStringLiteral("DATAINI"), f.Inicio).Param(QStringLiteral("DATAFIM"), f.Fim);
  const int cNrSeq = q.Coluna(QStringLiteral("NRSEQ")), cData = q.Coluna(QStringLiteral("DATA")),
            cHora = q.Coluna(QStringLiteral("HORA")), cVended = q.Coluna(QStringLiteral("VENDED")),
            cValBru = q.Coluna(QStringLiteral("VALBRU")), cValLiq = q.Coluna(QStringLiteral("VALLIQ")),
            cQtde = q.Coluna(QStringLiteral("QTDE")), cPreco = q.Coluna(f.PrecoCusto ? QStringLiteral("PRECUS") : QStringLiteral("PRELIQ")),
            cCodBar = q.Coluna(QStringLiteral("CODBAR")), cDescri = q.Coluna(QStringLiteral("DESCRI")),
            cNome = q.Coluna(QStringLiteral("NOME")), cItem = q.Coluna(QStringLiteral("ITEM")), cForma = q.Coluna(QStringLiteral("PAGDINHEI"));
  TLinhaVendasMercadForpag venda, total;
  total.Tipo = TTipoLinha::Total;
  for (q.Abre(); !q.Fim(); q.Proxima()) {
    const int nrseq = q.Inteiro(cNrSeq);
    if (nrseq != venda.NrSeq) {
      if (venda.NrSeq != 0) saida(venda);
      venda = {};
      venda.NrSeq = nrseq;
      venda.Data = q.Data(cData).toString(QStringLiteral("dd/MM/yy"));
      venda.Hora = q.Hora(cHora).toString(QStringLiteral("hh:mm:ss"));
      venda.Cliente = q.Texto(cNome);
      venda.ValBru = q.Dinheiro(cValBru);
      venda.ValLiq = q.Dinheiro(cValLiq);
      venda.Vendedor = q.Texto(cVended);
      Currency saldo = venda.ValLiq;
      for (int i = 0; i < int(std::size(kFormas)); ++i) {
        const Currency valor = q.Dinheiro(cForma + i);
        if (valor != Currency()) venda.Pagamentos.append({QString::fromUtf8(kFormas[i].first), valor});
        saldo -= valor;
      }
      if (saldo != Currency()) venda.Pagamentos.append({QStringLiteral("Outras Formas"), saldo});
    }
    if (q.Nulo(cItem)) continue;  // a sale without items
    TMercadoriaVendida m{q.Texto(cDescri), q.Nulo(cCodBar) ? QString() : QString::number(q.Inteiro64(cCodBar)),
                         q.Real(cQtde), q.Dinheiro(cPreco)};
    total.TotalMercadorias += FloatToCurr(m.Qtde) * m.Preco;
    venda.Mercadorias.append(m);
  }
  if (venda.NrSeq != 0) saida(venda);
  saida(total);
}

TFormVendasMercadForpag::TFormVendasMercadForpag(TComponent* Owner)
    : TFormRelatorio(Owner, QStringLiteral("FormVendasMercadForpag"),
                     QStringLiteral("Vendas com Mercadorias e Formas de Pagamento")) {
  // Wide enough for the whole title in the title bar.
  setMinimumWidth(460);
  Filial();
  Periodo();
  CheckBox1 = CriaCaixaMarcar(this, QStringLiteral("CheckBox1"), QStringLiteral("Incluir Nome do Cliente"));
  Campos().Linha(QString(), CheckBox1);
  ComboBox1 = CriaLista(this, QStringLiteral("ComboBox1"),
      {QStringLiteral("Preço de Venda"),
       QStringLiteral("Preço de Custo")});
  Campos().Linha(QStringLiteral("Preço:"), ComboBox1);
  BotaoRelatorio(QStringLiteral("BitBtn1"), QStringLiteral("Consultar"), QStringLiteral("VendasMercadForpag"),
                 [this](TRelatorioHtml& r) { Escreve(r); });
}

void TFormVendasMercadForpag::FormCreate(TObject* Sender) {
  TFormRelatorio::FormCreate(Sender);
  ComboBox1->SetItemIndex(0);
}

void TFormVendasMercadForpag::Escreve(TRelatorioHtml& r) {
  if (EditFilial->Text().trimmed().isEmpty()) {
    Mensagem(QStringLiteral("É preciso informar uma filial!"), 48);
    EditFilial->SetFocus();
    Abort();
  }
  PeriodoObrigatorio();
  const TFiltroVendasMercadForpag f{CodigoObrigatorio(EditFilial->Text(), QStringLiteral("Filial")), DataIni(), DataFim(),
                                    ComboBox1->ItemIndex() == 1};
  const bool cliente = CheckBox1->Checked();
  r.AbreCabecalhoPagina(QStringLiteral("Vendas com Mercadorias e Formas de Pagamento"));
  r.Filtro(QStringLiteral("Filial:"), EditFilial->Text(), QStringLiteral("class=p5"));
  r.Filtro(QStringLiteral("Período:"), TextoPeriodo());
  r.FechaTabela();
  r.Html(QStringLiteral("<tr><td><table class=p11c>"));
  r.Html(QStringLiteral("<tr bgcolor=#E0F0C0><td class=p3c>Data/Hora") + (cliente ? QStringLiteral("<td class=p3c>Cliente") : QString()) +
         QStringLiteral("<td class=p3>Valor<br>Bruto<td class=p3>Valor<br>Líquido<td class=p3c>Vendedor"
                        "<td class=p3c>Formas de Pagamento<td class=p3c>Mercadorias"));
  r.ReiniciaAlternancia();
  ConsultaVendasMercadForpag(Banco(), f, [&](const TLinhaVendasMercadForpag& v) {
    if (v.Tipo == TTipoLinha::Total) {
      if (f.PrecoCusto)
        r.Html(QStringLiteral("<tr valign=top bgcolor=#") + r.CorAlternada() +
               QStringLiteral("><td class=p3l colspan=10><hr><br>Valor Total das Mercadorias pelo de Preço de Custo no "
                              "Momento da Venda: ") +
               Dinheiro(v.TotalMercadorias));
      return;
    }
    QString linha = QStringLiteral("<tr valign=top bgcolor=#") + r.CorAlternada() + QStringLiteral("><td class=p3c>") +
                    TextoHtml(v.Data + QLatin1Char(' ') + v.Hora);
    if (cliente) linha += QStringLiteral("<td width=130 class=p3c>") + TextoHtml(v.Cliente);
    linha += QStringLiteral("<td class=p3>") + Dinheiro(v.ValBru) + QStringLiteral("<td class=p3>") + Dinheiro(v.ValLiq) +
             QStringLiteral("<td class=p3c>") + TextoHtml(v.Vendedor) +
             QStringLiteral("<td><table cellspacing=0 cellpadding=0 class=p11x>");
    for (const auto& [rotulo, valor] : v.Pagamentos)
      linha += QStringLiteral("<tr><td width=90 class=p3l>") + TextoHtml(rotulo) + QStringLiteral("<td width=40 class=p3>") +
               Dinheiro(valor);
    linha += QStringLiteral("</table><td><table cellspacing=0 cellpadding=0 class=p11x>");
    for (const TMercadoriaVendida& m : v.Mercadorias)
      linha += QStringLiteral("<tr><td width=180 class=p3l>") + TextoHtml(m.Descricao) +
               QStringLiteral("<td width=40 class=p3c>") + TextoHtml(m.CodBar) + QStringLiteral("<td width=20 class=p3c>") +
               FormataQuantidade(static_cast<float>(m.Qtde)) + QStringLiteral("<td width=40 class=p3>") + Dinheiro(m.Preco);
    r.Html(linha + QStringLiteral("</table>"));
  });
  r.FechaTabela();
  r.Fim();
}
