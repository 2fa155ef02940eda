/*
 * Lists the store-credit payments received in a period from customers flagged with a collection
 * agency or with SPC. ConsultaClientesABaixar reads the receipts and skips those of customers with
 * neither flag. It breaks each remaining receipt into its means of payment of non-zero amount.
 * Escreve prints the receipt details on the first line of each receipt and only the means and
 * amount on the lines after it. Row colours alternate across every line printed, through a member
 * flag.
 */
#include "credit/UnitClientesABaixar.h"
#include "shared/Dinheiro.h"
#include "shared/FiltrosRelatorio.h"
#include "jvcl/JvToolEdit.h"
#include "shared/RelatorioHtml.h"
#include "shared/UnitBibHelpers.h"
#include "shell/UnitBib.h"

void ConsultaClientesABaixar(TIBDatabase* banco, const TFiltroClientesABaixar& filtro,
                             const TSaida<TLinhaClientesABaixar>& saida) {
  // "bancos" adds the seven bank-transfer columns, turning each NULL into zero. The customer table
  // is left-joined, and rows are ordered by customer name and then by receipt sequence.
  TConsulta q(banco, QStringLiteral(
      "select r.datrec, r.hora, r.pagdinhei, r.pagcheque, r.pagchepre, "
      "coalesce(r.valpagdep,0)+coalesce(r.valpagdoc,0)+coalesce(r.valpagted,0)+coalesce(r.valpagtra,0)+"
      "coalesce(r.valpagpix,0)+coalesce(r.valpagbol,0)+coalesce(r.valpagbanout,0) bancos, r.pagcardeb, r.codcli, c.nome, "
      "r.usuario, c.regspc, c.devasscob, c.spc_pela_loja, c.codasscob, c.tem_cartao_fidelidade, r.filrec, r.cairec "
      "from recpre r left join clientes c on c.codigo = r.codcli where r.datrec >= :INI and r.datrec <= :FIM "
      "and r.forpag = 'Credia'") +
      RestricaoGrupoSql(QStringLiteral("r.filrec"), filtro.FiliaisGrupo) + QStringLiteral(" order by c.nome, r.nrseq"));
  q.Param(QStringLiteral("INI"), filtro.DataIni).Param(QStringLiteral("FIM"), filtro.DataFim);
  auto col = [&q](const char* n) { return q.Coluna(QLatin1String(n)); };
  const int datrec = col("DATREC"), hora = col("HORA"), dinheiro = col("PAGDINHEI"), cheque = col("PAGCHEQUE"),
            chepre = col("PAGCHEPRE"), bancos = col("BANCOS"), cardeb = col("PAGCARDEB"), codcli = col("CODCLI"),
            nome = col("NOME"), usuario = col("USUARIO"), regspc = col("REGSPC"), devasscob = col("DEVASSCOB"),
            spcLoja = col("SPC_PELA_LOJA"), codasscob = col("CODASSCOB"), fid = col("TEM_CARTAO_FIDELIDADE"),
            filrec = col("FILREC"), cairec = col("CAIREC");
  for (q.Abre(); !q.Fim(); q.Proxima()) {
    TLinhaClientesABaixar l;
    // At an agency: the agency code is positive and devasscob is not "S".
    l.Assessoria = q.Inteiro(codasscob) > 0 && q.Texto(devasscob) != QLatin1String("S");
    // SPC: the customer is registered ("S") and spc_pela_loja is anything other than "N".
    l.Spc = q.Texto(regspc) == QLatin1String("S") && q.Texto(spcLoja) != QLatin1String("N");
    // A receipt is skipped when neither flag holds, so only flagged customers' receipts reach the
    // output.
    if (!l.Assessoria && !l.Spc) continue;
    l.Fidelidade = q.Texto(fid) == QLatin1String("S");
    l.DatRec = q.Data(datrec);
    l.Hora = q.Hora(hora).toString(QStringLiteral("hh:mm:ss"));
    l.FilRec = q.Inteiro(filrec);
    l.CaiRec = q.Inteiro(cairec);
    l.Usuario = q.Texto(usuario);
    l.CodCli = q.Inteiro(codcli);
    l.Nome = q.Texto(nome);
    // The means are listed in a fixed order, each tied to the index of its column.
    const std::pair<const char*, int> meios[] = {{"Dinheiro", dinheiro},
                                                 {"Cheque a Vista", cheque},
                                                 {"Cheque Predatado", chepre},
                                                 {"Cartão de Débito", cardeb},
                                                 {"Bancos", bancos}};
    // Only amounts other than zero are kept. For example, cash 50.00, cheque 0 and banks 20.00
    // give two entries: "Dinheiro" and then "Bancos". A receipt whose amounts are all zero is
    // still sent, but with an empty list.
    for (const auto& [meio, c] : meios)
      if (q.Dinheiro(c).Raw() != 0) l.Pagamentos.push_back({QString::fromUtf8(meio), q.Dinheiro(c)});
    saida(l);
  }
}

TFormClientesABaixar::TFormClientesABaixar(TComponent* Owner)
    : TFormRelatorio(Owner, QStringLiteral("FormClientesABaixar"), QStringLiteral("Clientes a Baixar do SPC/Assessoria")) {
  Periodo(QStringLiteral("Período de:"));
  // The button is kept in BitBtn3, and it writes the report through Escreve.
  BitBtn3 = BotaoRelatorio(QStringLiteral("BitBtn3"), QStringLiteral("Consultar Movimento"), QStringLiteral("ClientesABaixar"),
                           [this](TRelatorioHtml& r) { Escreve(r); });
}

void TFormClientesABaixar::Escreve(TRelatorioHtml& r) {
  const TFiltroClientesABaixar filtro{DataIni(), DataFim(), FiliaisPermitidas()};
  // Both dates must be valid before anything is written. Otherwise the user is told to fill them
  // in and the run is aborted.
  if (!filtro.DataIni.isValid() || !filtro.DataFim.isValid()) {
    Mensagem(QStringLiteral("Informe as datas inicial e final do período!"), 64);
    Abort();
  }
  r.Inicio();
  r.AbreTitulos();
  r.LinhaNaCor(QStringLiteral("C0E0C0"), {TCelula(FormBib->Nomfan, QStringLiteral("class=p6"))});
  r.FechaTabela();
  r.AbreTitulos();
  r.LinhaTitulo(QStringLiteral("Clientes a Baixar do SPC/Assessoria"), QStringLiteral("class=p5 colspan=2"));
  r.Filtro(QStringLiteral("Período:"), TextoPeriodo());
  r.FechaTabela();
  const QString p3c = QStringLiteral("p3c");
  r.AbreTabelaSemTitulos({.Atributos = QStringLiteral("class=p11c"),
                          .Colunas = {{{}, p3c}, {{}, p3c}, {{}, p3c}, {{}, p3c}, {{}, QStringLiteral("p3")}, {}, {{}, p3c}, {},
                                      {{}, QStringLiteral("p3")}}});
  // The section heading is one cell spanning the table's width.
  r.LinhaNaCor(QStringLiteral("C0E0C0"),
               {TCelula(QStringLiteral("RECEBIMENTOS DE CREDIÁRIO"), QStringLiteral("colspan=11 class=p3c")).Classe(QString())});
  // "Cliente" spans two columns, which hold the code and the name, and one blank cell sits above
  // the marks column.
  r.LinhaNaCor(QStringLiteral("E0F0C0"), {QStringLiteral("Data / Hora"), QStringLiteral("Filial"), QStringLiteral("Caixa"),
                                          QStringLiteral("Dig."), TCelula(QStringLiteral("Cliente")).Classe(QString()).Abrange(2),
                                          TCelula::Espaco(), QStringLiteral("Forma de Pagto"), QStringLiteral("Valor do Pagto")});
  const QString nbsp = QStringLiteral("&nbsp;");
  ConsultaClientesABaixar(Banco(), filtro, [&](const TLinhaClientesABaixar& l) {
    // A mark that does not apply is replaced by a non-breaking space, so ASS, SPC and FID keep
    // their places from row to row.
    const QString marcas = (l.Assessoria ? QStringLiteral("ASS") : nbsp) + QLatin1Char(' ') + (l.Spc ? QStringLiteral("SPC") : nbsp) +
                           QLatin1Char(' ') + (l.Fidelidade ? QStringLiteral("FID") : nbsp);
    // The seven receipt cells are date with time, branch, till, user, customer code, name and the
    // marks.
    const QList<TCelula> recibo{l.DatRec.toString(QStringLiteral("dd/MM/yy")) + QLatin1Char(' ') + l.Hora,
                                QString::number(l.FilRec), QString::number(l.CaiRec), l.Usuario, QString::number(l.CodCli), l.Nome,
                                THtml{marcas}};
    bool primeira = true;
    for (const TPagamentoABaixar& p : l.Pagamentos) {
      // The colour flips on every payment line, not once per receipt, so the lines of one receipt
      // alternate too.
      alterna_ = !alterna_;
      // Later lines of the same receipt carry a single empty cell spanning the seven receipt
      // columns. This keeps the means and the amount under their headings. A receipt with an empty
      // payment list prints no line.
      r.LinhaNaCor(alterna_ ? QStringLiteral("FFFFFF") : QStringLiteral("F0FFE0"),
                   (primeira ? recibo : QList<TCelula>{TCelula(QString()).Classe(QString()).Abrange(7)}) +
                       QList<TCelula>{p.Meio, TCelula::Dinheiro(p.Valor)});
      primeira = false;
    }
  });
  r.FechaTabela();
  r.Fim();
}
