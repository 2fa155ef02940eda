/*
 * Reconciles the stock transfers sent in a period with the counts taken on receipt and with what
 * is still in transit. SqlConcTransf unions three row sets: sent items whose count or receiving
 * branch differs, counted items their note never sent, and items still in transit. It tags each
 * row with error codes, and ConsultaConcTransf maps the rows to TLinhaConcTransf for the HTML
 * page. On Consultar, the form runs the same SQL into a grid, remembers the period and only then
 * enables the report, which queries that period again. Baixar Trânsito writes off the selected
 * in-transit row after supervisor approval and then repeats the consult.
 */
#include "stock_reports/UnitRelatConcTransf.h"
#include "shared/Dinheiro.h"
#include "ibx/DataSource.h"
#include "ibx/IBX.h"
#include "jvcl/JvToolEdit.h"
#include "shared/ExecutaBotao.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "shell/UnitValidaSupervisor.h"
#include "stock/PostagensEstoque.h"
#include "vcl/Buttons.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

#include <QHBoxLayout>

// Every part fills the same columns, with transito always 0 outside the in-transit part. Rows come
// ordered by note and then item.
TSql SqlConcTransf(const QDate& inicio, const QDate& fim) {
  // The counts are summed per note and item first, so a note item counted on
  // more than one line is compared once, and what was sent is never repeated.
  const QString contagens = QStringLiteral(
      "(select nr_romaneio, codite, sum(qtde) qtde, max(filrec) filrec, max(data) data, max(digita) digita "
      "from conftran group by nr_romaneio, codite) cfe");
  // The first part takes the period's sent movements summed per note and item, keeping a row only
  // when the counted quantity or the receiving branch differs, so matching items never appear. The
  // second takes counts of items that no movement of their note holds, with no sent quantity,
  // provided the note sent something in the period. The third nets sendings, receipts and
  // write-offs per note and item: a sending stored as -10 and a receipt of 6 give sent 10,
  // received 6 and transit 4.
  TSql sql;
  // A row in transit gets " E3" alone. Any other row gets " E1" when received and sent quantities
  // differ and " E2" when the destination and receiving branches differ, with nulls counting as 0
  // or empty. For example, 5 sent and 4 counted at another branch give " E1 E2".
  sql << QStringLiteral("select t.*,")
      << QStringLiteral("  case when t.transito > 0 then cast(' E3' as varchar(6)) else")
      << QStringLiteral("  case when coalesce(t.qtdrec,0) <> coalesce(t.qtdenv,0)")
      << QStringLiteral("    then cast(' E1' as varchar(3)) else cast('' as varchar(3)) end ||")
      << QStringLiteral("  case when coalesce(cast(t.fildes as varchar(11)),'') <> coalesce(cast(t.filrec as varchar(11)),'')")
      << QStringLiteral("    then cast(' E2' as varchar(3)) else cast('' as varchar(3)) end end status")
      << QStringLiteral("from (")
      << QStringLiteral("select max(it.codbar) codbar, mov.nr_romaneio, mov.codite,")
      << QStringLiteral("sum(mov.qtde) qtdenv, max(cfe.qtde) qtdrec,")
      << QStringLiteral("max(mov.filaux) filori, max(mov.filial) fildes, max(cfe.filrec) filrec,")
      << QStringLiteral("max(me.descri) descri, max(it.comple) comple, max(it.tam) tam,")
      << QStringLiteral("max(mov.digita) digenv, max(cfe.digita) digrec,")
      << QStringLiteral("max(mov.data) datenv, max(cfe.data) datrec, cast(0 as numeric(18,3)) transito")
      << QStringLiteral("from movest mov")
      << QStringLiteral("left join itens it on it.codite = mov.codite")
      << QStringLiteral("left join mercad me on me.codmer = it.codmer")
      << QStringLiteral("left join ") + contagens + QStringLiteral(" on cfe.nr_romaneio = mov.nr_romaneio and cfe.codite = mov.codite")
      << QStringLiteral("where coalesce(mov.nr_romaneio,0) > 0")
      << QStringLiteral("and mov.data between :INI and :FIM")
      << QStringLiteral("and coalesce(mov.qtde,0) > 0")
      << QStringLiteral("group by mov.nr_romaneio, mov.codite")
      << QStringLiteral("having ( (coalesce(max(cfe.qtde),0) <> coalesce(sum(mov.qtde),0)) or "
                        "(coalesce(max(mov.filial),0) <> coalesce(max(cfe.filrec),0)) )")
      << QStringLiteral("union all")
      << QStringLiteral("select max(it.codbar) codbar, cfe.nr_romaneio, cfe.codite,")
      << QStringLiteral("cast(null as numeric(18,3)) qtdenv, max(cfe.qtde) qtdrec,")
      << QStringLiteral("max(mov2.filaux) filori, max(mov2.filial) fildes, max(cfe.filrec) filrec,")
      << QStringLiteral("max(me.descri) descri, max(it.comple) comple, max(it.tam) tam,")
      << QStringLiteral("max(mov2.digita) digenv, max(cfe.digita) digrec,")
      << QStringLiteral("max(mov2.data) datenv, max(cfe.data) datrec, cast(0 as numeric(18,3)) transito")
      << QStringLiteral("from ") + contagens
      << QStringLiteral("left join itens it on it.codite = cfe.codite")
      << QStringLiteral("left join mercad me on me.codmer = it.codmer")
      << QStringLiteral("join movest mov2 on mov2.nr_romaneio = cfe.nr_romaneio and coalesce(mov2.qtde,0) > 0")
      << QStringLiteral("  and mov2.data between :INI and :FIM")
      << QStringLiteral("where not exists (select 1 from movest mov where mov.nr_romaneio = cfe.nr_romaneio")
      << QStringLiteral("  and mov.codite = cfe.codite)")
      << QStringLiteral("group by cfe.nr_romaneio, cfe.codite")
      << QStringLiteral("union all")
      // What each list sent and neither a receipt took in nor a supervisor
      // wrote off: still in transit (the sent and received quantities).
      << QStringLiteral("select max(it.codbar) codbar, mov.nr_romaneio, mov.codite,")
      << QStringLiteral("sum(case when mov.tiprom = 1 then -mov.qtde else 0 end) qtdenv,")
      << QStringLiteral("sum(case when mov.tiprom = 4 then mov.qtde else 0 end) qtdrec,")
      << QStringLiteral("max(case when mov.tiprom = 1 then mov.filial end) filori,")
      << QStringLiteral("max(case when mov.tiprom = 1 then mov.filaux end) fildes, cast(null as integer) filrec,")
      << QStringLiteral("max(me.descri) descri, max(it.comple) comple, max(it.tam) tam,")
      << QStringLiteral("max(case when mov.tiprom = 1 then mov.digita end) digenv, cast(null as varchar(6)) digrec,")
      << QStringLiteral("max(case when mov.tiprom = 1 then mov.data end) datenv, cast(null as date) datrec,")
      << QStringLiteral("sum(case when mov.tiprom = 5 then mov.qtde else -mov.qtde end) transito")
      << QStringLiteral("from movest mov")
      << QStringLiteral("left join itens it on it.codite = mov.codite")
      << QStringLiteral("left join mercad me on me.codmer = it.codmer")
      << QStringLiteral("where coalesce(mov.nr_romaneio,0) > 0 and mov.tiprom in (1, 4, 5)")
      << QStringLiteral("group by mov.nr_romaneio, mov.codite")
      << QStringLiteral("having max(case when mov.tiprom = 1 then mov.data end) between :INI and :FIM")
      << QStringLiteral("and sum(case when mov.tiprom = 5 then mov.qtde else -mov.qtde end) > 0")
      << QStringLiteral(") t")
      << QStringLiteral("order by 2, 3");
  // INI and FIM bound the sending date in all three parts; receipts themselves are not limited by
  // date.
  sql.Param(QStringLiteral("INI"), inicio).Param(QStringLiteral("FIM"), fim);
  return sql;
}

void ConsultaConcTransf(TIBDatabase* banco, const QDate& inicio, const QDate& fim,
                        const TSaida<TLinhaConcTransf>& saida) {
  const TSql sql = SqlConcTransf(inicio, fim);
  TConsulta q(banco, sql);
  // Nullable columns become empty optionals so that the page can leave those cells blank instead
  // of printing zeros.
  const auto inteiro = [&](int c) { return q.Nulo(c) ? std::nullopt : std::optional<int>(q.Inteiro(c)); };
  const auto qtde = [&](int c) { return q.Nulo(c) ? std::nullopt : std::optional<Currency>(q.Dinheiro(c)); };
  const int codbar = q.Coluna(QStringLiteral("CODBAR")), romaneio = q.Coluna(QStringLiteral("NR_ROMANEIO")),
            codite = q.Coluna(QStringLiteral("CODITE")), qtdenv = q.Coluna(QStringLiteral("QTDENV")),
            qtdrec = q.Coluna(QStringLiteral("QTDREC")), filori = q.Coluna(QStringLiteral("FILORI")),
            fildes = q.Coluna(QStringLiteral("FILDES")), filrec = q.Coluna(QStringLiteral("FILREC")),
            descri = q.Coluna(QStringLiteral("DESCRI")), comple = q.Coluna(QStringLiteral("COMPLE")),
            tam = q.Coluna(QStringLiteral("TAM")), digenv = q.Coluna(QStringLiteral("DIGENV")),
            digrec = q.Coluna(QStringLiteral("DIGREC")), datenv = q.Coluna(QStringLiteral("DATENV")),
            datrec = q.Coluna(QStringLiteral("DATREC")), status = q.Coluna(QStringLiteral("STATUS")),
            transito = q.Coluna(QStringLiteral("TRANSITO"));
  for (q.Abre(); !q.Fim(); q.Proxima()) {
    TLinhaConcTransf l;
    l.NrRomaneio = q.Inteiro(romaneio);
    l.CodIte = q.Inteiro(codite);
    l.CodBar = q.Texto(codbar);
    l.QtdEnv = qtde(qtdenv);
    l.QtdRec = qtde(qtdrec);
    l.FilOri = inteiro(filori);
    l.FilDes = inteiro(fildes);
    l.FilRec = inteiro(filrec);
    l.Descri = q.Texto(descri);
    l.Comple = q.Texto(comple);
    l.Tam = q.Texto(tam);
    l.DigEnv = q.Texto(digenv);
    l.DigRec = q.Texto(digrec);
    l.DatEnv = q.Data(datenv);
    l.DatRec = q.Data(datrec);
    // A missing quantity counts as zero: 4 received with none sent gives 4, and 5 sent with none
    // received gives -5.
    l.Diferenca = l.QtdRec.value_or(Currency()) - l.QtdEnv.value_or(Currency());
    l.Status = q.Texto(status);
    // Positive only on rows of the in-transit part; these are the rows the write-off accepts.
    l.Transito = q.Dinheiro(transito);
    saida(l);
  }
}

// --- the form ---------------------------------------------------------------

TFormRelatConcTransf::TFormRelatConcTransf(TComponent* Owner)
    : TFormRelatorioEstoque(Owner, QStringLiteral("FormRelatConcTransf"), QStringLiteral("Conciliação de Transferências")) {
  // The sending period is the only filter, and the consult requires it.
  Periodo(QStringLiteral("Período de Envio:"));
  IBQueryTrab = CriaQueryTrab(this);
  DataSourceTrab = CriaFonte(this, QStringLiteral("DataSourceTrab"), IBQueryTrab);
  // The grid shows the same query columns the report prints, except Diferença, which is computed
  // only in ConsultaConcTransf.
  DBGrid1 = CriaGradeDB(this, QStringLiteral("DBGrid1"), DataSourceTrab,
                        {{"NR_ROMANEIO", "Nr.Roman.", 0, true}, {"FILORI", "Fil.Ori.", 0, true},
                         {"FILDES", "Fil.Des.", 0, true},       {"FILREC", "Fil.Rec.", 0, true},
                         {"CODBAR", "Cód.Barras", 0, true},     {"QTDENV", "Qt.Env.", 0, true},
                         {"QTDREC", "Qt.Rec.", 0, true},        {"DIGENV", "Dig.Env.", 0, true},
                         {"DIGREC", "Dig.Rec.", 0, true},       {"DATENV", "Dt.Env.", 0, true},
                         {"DATREC", "Dt.Rec.", 0, true},        {"STATUS", "Erros", 0, true}});
  Corpo()->addWidget(DBGrid1, 1);
  // The current row's description, complement and size appear below the grid, read-only. The
  // description field is three times as wide as each of the other two.
  auto* detalhe = new QHBoxLayout();
  TDBEdit** edits[] = {&DBEdit1, &DBEdit2, &DBEdit3};
  const char* campos[] = {"DESCRI", "COMPLE", "TAM"};
  const char* rotulos[] = {"Descrição", "Complemento", "Tam."};
  for (int i = 0; i < 3; ++i) {
    TDBEdit* e = CriaEditDB(this, QStringLiteral("DBEdit%1").arg(i + 1), DataSourceTrab, QString::fromUtf8(campos[i]),
                            {.SomenteLeitura = true});
    detalhe->addWidget(CriaLabel(this, QStringLiteral("LabelDBEdit%1").arg(i + 1), QString::fromUtf8(rotulos[i])));
    detalhe->addWidget(e, i == 0 ? 3 : 1);
    *edits[i] = e;
  }
  Corpo()->addLayout(detalhe);
  Corpo()->addWidget(CriaLabel(this, QStringLiteral("LabelErros"),
                               QStringLiteral("Códigos de Erros: E1=Qtde Não Confere, E2=Filial Não Confere, E3=Em Trânsito")));
  TBitBtn* consultar = Botao(QStringLiteral("BitBtn1"), QStringLiteral("Consultar"));
  consultar->OnClick = [this](TObject* s) { BitBtn1Click(s); };
  BitBtn2 = BotaoRelatorio(QStringLiteral("BitBtn2"), QStringLiteral("Gerar Relatório"),
                           QStringLiteral("ConciliacaoDeTransferencias"), [this](TRelatorioHtml& r) { Escreve(r); });
  BitBtn1 = consultar;
  BitBtnBaixaTransito = Botao(QStringLiteral("BitBtnBaixaTransito"), QStringLiteral("Baixar Trânsito"));
  BitBtnBaixaTransito->OnClick = [this](TObject* s) { BitBtnBaixaTransitoClick(s); };
  // A transaction of the form's own, used by the write-off statement.
  IBTransactionTrab = CriaTransacaoTrab(this);
  IBSQLTrab = CriaSQLTrab(this, IBTransactionTrab);
}

void TFormRelatConcTransf::FormCreate(TObject* Sender) {
  TFormRelatorioEstoque::FormCreate(Sender);
  BitBtn2->SetEnabled(false);  // the page is of a consulted period
}

void TFormRelatConcTransf::BitBtn1Click(TObject*) {
  ExecutaBotao(BitBtn1, [this] {
    const TFiltroEstoque f = Filtro();
    // Without a period the consult stops here, before the grid query is touched.
    PeriodoObrigatorio(f);
    const TSql sql = SqlConcTransf(f.Inicio, f.Fim);
    // The grid's query is closed and reopened with the freshly built SQL and its parameters bound.
    IBQueryTrab->Close();
    IBQueryTrab->SQL()->SetText(sql.Texto());
    sql.Liga(IBQueryTrab->Params());
    IBQueryTrab->Open();
    // The report reads these values rather than the fields, so it covers the consulted period even
    // if the fields were changed afterwards.
    consultadoIni_ = f.Inicio;
    consultadoFim_ = f.Fim;
    BitBtn2->SetEnabled(true);
  });
}

void TFormRelatConcTransf::BitBtnBaixaTransitoClick(TObject*) {
  // Only an open, non-empty grid whose current row has positive transit qualifies, which means an
  // E3 row.
  if (!IBQueryTrab->Active() || IBQueryTrab->IsEmpty() ||
      IBQueryTrab->FieldByName(QStringLiteral("TRANSITO"))->AsFloat() <= 0) {
    Mensagem(QStringLiteral("Selecione um item em trânsito (E3)!"), 48);
    return;
  }
  // The note, item and barcode are read from the grid's current row, and the prompt and write-off
  // both act on them.
  const qint64 romaneio = IBQueryTrab->FieldByName(QStringLiteral("NR_ROMANEIO"))->AsInteger();
  const int codite = IBQueryTrab->FieldByName(QStringLiteral("CODITE"))->AsInteger();
  const QString codbar = IBQueryTrab->FieldByName(QStringLiteral("CODBAR"))->AsString();
  // Nothing is written unless the supervisor authorizes it.
  if (!AutorizacaoSupervisor(QStringLiteral("Baixa de mercadoria em trânsito: romaneio %1, Cód.Barras %2")
                                 .arg(romaneio)
                                 .arg(codbar)))
    return;
  double baixado = 0;
  // BaixaTransito runs through IBSQLTrab with the note, item, DataSistema and Sigla, and returns
  // the quantity written off. If ExecutaBotao reports a failure, no message follows.
  if (!ExecutaBotao(BitBtnBaixaTransito, [&] {
        baixado = BaixaTransito(IBSQLTrab, romaneio, codite, FormBib->DataSistema, FormBib->Sigla);
      }))
    return;
  Mensagem(QStringLiteral("Baixa efetuada: %1 do Cód.Barras %2 no romaneio %3.")
               .arg(FloatToStr(baixado), codbar)
               .arg(romaneio),
           64);
  // Repeats the consult so the grid reflects the write-off.
  BitBtn1Click(BitBtn1);
}

void TFormRelatConcTransf::Escreve(TRelatorioHtml& r) {
  r.Inicio();
  r.AbreCabecalho();
  r.FechaTabela();
  // The title, the period as shown by TextoPeriodo and the error legend go in a small table before
  // the list.
  r.Html(QStringLiteral("<tr><td><table class=p10c>"));
  r.Html(QStringLiteral("<tr><td><b>Relatório de Conciliação de Transferências</b>"));
  r.Html(QStringLiteral("<tr><td>Período:") + TextoHtml(TextoPeriodo()));
  r.Html(QStringLiteral("<tr><td>Códigos de Erros: E1=Qtde Não Confere, E2=Filial Não Confere, E3=Em Trânsito"));
  r.FechaTabela();
  // The captions on the line after the row's "<tr>".
  r.AbreTabela({.Atributos = QStringLiteral("class=p10c"),
                .Colunas = {},
                .CorCabecalho = QStringLiteral("F0FFE0"),
                .Zebrada = false,
                .CorSecao = {},
                .CorTotal = {},
                .Alternada = true});
  // Thirteen captions, one for each cell of every row below and in the same order; adding a column
  // means changing both.
  QList<TColuna> colunas;
  for (const char* t : {"Romaneio", "Fil.Ori.", "Fil.Des.", "Fil.Rec.", "Cód.Barras", "Qt.Env.", "Qt.Rec.", "Diferença",
                        "Dig.Env.", "Dig.Rec.", "Dt.Env.", "Dt.Rec.", "Erros"})
    colunas << TColuna{QString::fromUtf8(t), QStringLiteral("p3c")};
  r.MaisColunas(colunas);
  // Prints an optional branch number, or leaves the cell blank when there is none.
  const auto numero = [](const auto& v) { return v ? QString::number(*v) : QString(); };
  // Quantities keep up to three decimals, and an absent quantity leaves its cell blank.
  const auto qtde = [](const std::optional<Currency>& v) {
    return v ? FormataValor(QStringLiteral("0.###"), *v).trimmed() : QString();
  };
  // The query runs again for the consulted period, so the page shows the data as it is when
  // written, not the grid's older snapshot.
  ConsultaConcTransf(Banco(), consultadoIni_, consultadoFim_, [&](const TLinhaConcTransf& l) {
    r.Linha({TCelula(QString::number(l.NrRomaneio)).NaLinhaSeguinte(), numero(l.FilOri), numero(l.FilDes),
             numero(l.FilRec), l.CodBar, qtde(l.QtdEnv), qtde(l.QtdRec),
             FormataValor(QStringLiteral("0.###"), l.Diferenca).trimmed(), l.DigEnv, l.DigRec, TCelula::Data(l.DatEnv),
             TCelula::Data(l.DatRec), l.Status});
  });
  // FechaListagem is the last call, after every row has been written.
  FechaListagem(r);
}
