/*
 * Builds the consignment history report. ConsultaConsigHistor turns a TFiltroConsigHistor into a
 * filtered, ordered query over consig rows of type 'C'. It reads each row into a
 * TLinhaConsigHistor, rounding its value to the cent, and passes every row to the caller's
 * callback, followed by one closing total row. TFormConsigHistor lays out the filter fields and
 * clears them on creation. When its "Pesquisar" button runs, Escreve reads the fields into a
 * filter and writes the HTML table as rows arrive. The colour/size and barcode checkboxes change
 * the cell count of both data rows and the total row, so the two layouts must change together.
 */
#include "credit/UnitConsigHistor.h"
#include "shared/Dinheiro.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/UnitBibHelpers.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"
#include "shell/CriaComponentes.h"

namespace {

// Index 0 means no status filter. Indexes 1 to 4 are passed unchanged as the situac code, so this
// order must follow the codes that TextoSituacaoConsignacao names.
const QStringList kSituacoes = {QStringLiteral("Todas"), QStringLiteral("Pendente"), QStringLiteral("Devolvida"),
                                QStringLiteral("Vendida"), QStringLiteral("Pré-Venda")};

// Half away from zero, on the exact four decimals.
Currency CentavosMaisProximos(const Currency& c) {
  // The raw value counts ten-thousandths. Integer division truncates toward zero, so adding 50 (or
  // subtracting it when negative) before dropping two digits rounds half away from zero. For
  // example, raw 123456 (12.3456) gives 1235 cents, which is 12.35; raw -123450 gives -1235 cents,
  // which is -12.35.
  const qint64 raw = c.Raw();
  const qint64 centavos = (raw >= 0 ? raw + 50 : raw - 50) / 100;
  return Currency::FromRaw(centavos * 100);
}

// The three-decimal quantity format, shared by data rows and the total row.
const QString kQuantidade = QStringLiteral("###,###,##0.000");
// Date and time in one cell as "dd/MM/yy hh:mm:ss", used for both the withdrawal and the return
// columns.
QString DataHora(const QDate& d, const QTime& h) {
  return d.toString(QStringLiteral("dd/MM/yy")) + QLatin1Char(' ') + h.toString(QStringLiteral("hh:mm:ss"));
}

}  // namespace

// Any code outside 1 to 4, including 0, maps to "?".
QString TextoSituacaoConsignacao(int situacao) {
  switch (situacao) {
    case 1: return QStringLiteral("Pendente");
    case 2: return QStringLiteral("Devolvida");
    case 3: return QStringLiteral("Vendida");
    case 4: return QStringLiteral("Orçamento/PV");
    default: return QStringLiteral("?");
  }
}

// Each optional clause is appended to the SQL and its parameter is bound later under the same
// condition. The two lists of conditions must stay in step, so every named parameter in the text
// has a value.
void ConsultaConsigHistor(TIBDatabase* banco, const TFiltroConsigHistor& f, const TSaida<TLinhaConsigHistor>& saida) {
  QString sql = QStringLiteral(
      "select consig.datret, consig.horret, consig.datdev, consig.hordev, consig.codcli, clientes.nome, consig.situac, "
      "itens.comple, itens.tam, itens.codbar, mercad.marca, mercad.refer, marcas.descri descrimarca, consig.vended, "
      "mercad.descri, consig.desaux, consig.qtde, consig.preuni, consig.usuret, consig.usudev from consig"
      " left join clientes on clientes.codigo = consig.codcli"
      " left join itens on itens.codite = consig.codite"
      " left join mercad on mercad.codmer = itens.codmer"
      " left join marcas on marcas.codigo = mercad.marca"
      " where consig.tipo = 'C'");
  if (f.DataIni.isValid()) sql += QStringLiteral(" and consig.datret >= :DATAINI");
  if (f.DataFim.isValid()) sql += QStringLiteral(" and consig.datret <= :DATAFIM");
  if (f.Situacao > 0) sql += QStringLiteral(" and consig.situac = :SITUAC");
  if (f.Filial) sql += QStringLiteral(" and consig.filret = :FILIAL");
  // The group restriction is added even when a single branch is chosen, so a chosen branch must
  // also lie within the user's group for any row to return.
  sql += RestricaoGrupoSql(QStringLiteral("consig.filret"), f.FiliaisGrupo);
  if (f.Cliente) sql += QStringLiteral(" and consig.codcli = :CODCLI");
  if (f.Marca) sql += QStringLiteral(" and mercad.marca = :MARCA");
  if (!f.Vendedor.isEmpty()) sql += QStringLiteral(" and consig.vended = :VENDED");
  // Both sides are upper-cased, so the reference matches regardless of case.
  if (!f.Referencia.isEmpty()) sql += QStringLiteral(" and upper(mercad.refer) = upper(:REFER)");
  // Rows for the same date and customer stay in the order of their sequence number.
  sql += QStringLiteral(" order by consig.datret, consig.codcli, consig.nrseq");
  TConsulta q(banco, sql);
  if (f.DataIni.isValid()) q.Param(QStringLiteral("DATAINI"), f.DataIni);
  if (f.DataFim.isValid()) q.Param(QStringLiteral("DATAFIM"), f.DataFim);
  if (f.Situacao > 0) q.Param(QStringLiteral("SITUAC"), f.Situacao);
  if (f.Filial) q.Param(QStringLiteral("FILIAL"), *f.Filial);
  if (f.Cliente) q.Param(QStringLiteral("CODCLI"), *f.Cliente);
  if (f.Marca) q.Param(QStringLiteral("MARCA"), *f.Marca);
  if (!f.Vendedor.isEmpty()) q.Param(QStringLiteral("VENDED"), f.Vendedor);
  if (!f.Referencia.isEmpty()) q.Param(QStringLiteral("REFER"), f.Referencia);

  // Column positions are resolved by name once, so the loop reads each field by index.
  auto col = [&q](const char* n) { return q.Coluna(QLatin1String(n)); };
  const int datret = col("DATRET"), horret = col("HORRET"), datdev = col("DATDEV"), hordev = col("HORDEV"),
            codcli = col("CODCLI"), nome = col("NOME"), situac = col("SITUAC"), comple = col("COMPLE"), tam = col("TAM"),
            codbar = col("CODBAR"), marca = col("MARCA"), refer = col("REFER"), descrimarca = col("DESCRIMARCA"),
            vended = col("VENDED"), descri = col("DESCRI"), desaux = col("DESAUX"), qtde = col("QTDE"),
            preuni = col("PREUNI"), usuret = col("USURET"), usudev = col("USUDEV");
  // Only Qtde and Valor are accumulated in this row. It is emitted after the loop even when
  // nothing matched, so the consumer always receives a closing row.
  TLinhaConsigHistor total;
  total.Tipo = TTipoLinha::Total;
  for (q.Abre(); !q.Fim(); q.Proxima()) {
    TLinhaConsigHistor l;
    l.DatRet = q.Data(datret);
    l.HorRet = q.Hora(horret);
    l.DatDev = q.Data(datdev);
    l.HorDev = q.Hora(hordev);
    l.Situacao = q.Inteiro(situac);
    l.CodCli = q.Inteiro(codcli);
    l.Nome = q.Texto(nome);
    // The description is assembled from the item text, the auxiliary text, the brand name and
    // code, and the reference, following the filter's insertion settings.
    l.Descricao = DescricaoConsignacao(q.Texto(descri), q.Texto(desaux), q.Texto(descrimarca), q.Inteiro(marca),
                                       q.Texto(refer), f.Insercoes);
    l.Comple = q.Texto(comple);
    l.Tam = q.Texto(tam).trimmed();
    // A null barcode becomes an empty string rather than "0".
    l.CodBar = q.Nulo(codbar) ? QString() : QString::number(q.Inteiro64(codbar));
    l.Vended = q.Texto(vended);
    l.UsuRet = q.Texto(usuret);
    l.UsuDev = q.Texto(usudev);
    l.Qtde = q.Quantidade(qtde);
    l.PreUni = q.Dinheiro(preuni);
    // Each row is rounded before it is added to the total, so the total is the sum of rounded
    // values. For example, two rows of 0.005 each become 0.01, giving a total of 0.02 rather than
    // 0.01.
    l.Valor = CentavosMaisProximos(ValorConsignacao(l.PreUni, l.Qtde));
    total.Qtde += l.Qtde;
    total.Valor += l.Valor;
    saida(l);
  }
  saida(total);
}

// The order of the Linha, Filial, Periodo and other field calls sets the order of the rows on
// screen.
TFormConsigHistor::TFormConsigHistor(TComponent* Owner)
    : TFormRelatorio(Owner, QStringLiteral("FormConsigHistor"), QStringLiteral("Histórico de Consignações")) {
  ComboBox1 = CriaLista(this, QStringLiteral("ComboBox1"), kSituacoes);
  Campos().Linha(QStringLiteral("Somente da Situação:"), ComboBox1);
  Filial(QStringLiteral("Mercadorias Retiradas na Filial:"));
  Periodo(QStringLiteral("Consignação efetuadas entre:"));
  CheckBox2 = CriaCaixaMarcar(this, QStringLiteral("CheckBox2"), QStringLiteral("Exibir cor/complemento e tamanho"));
  CheckBox1 = CriaCaixaMarcar(this, QStringLiteral("CheckBox1"), QStringLiteral("Exibir código de barras"));
  // Each checkbox gets its own unlabelled row.
  for (TCheckBox* c : {CheckBox2, CheckBox1}) Campos().Linha(QString(), c);
  EditCodCli = Numero(QStringLiteral("EditCodCli"), QStringLiteral("Somente do Cliente Código:"));
  Marca();
  EditReferPesq = Texto(QStringLiteral("EditReferPesq"), QStringLiteral("Referência:"), 20);
  // The seller pair looks up VENDED by SIGLA and shows APELIDO. The edit and combo are then
  // renamed to match the published members.
  vendedor_ = Par(QStringLiteral("Vended2"), QStringLiteral("Vendedor(a):"),
                  {.tabela = QStringLiteral("VENDED"), .chave = QStringLiteral("SIGLA"),
                   .mostrado = QStringLiteral("APELIDO"), .inicioDoCodigo = true});
  EditVendedPesq2 = vendedor_.Edit;
  EditVendedPesq2->Name = QStringLiteral("EditVendedPesq2");
  EditVendedPesq2->SetHint(QStringLiteral("Informe o vendedor que atendeu o cliente."));
  ComboVendedPesq2 = vendedor_.Combo;
  ComboVendedPesq2->Name = QStringLiteral("ComboVendedPesq2");
  // The button writes the report through Escreve under the report name "ConsignacoesEmAberto".
  BotaoRelatorio(QStringLiteral("BitBtn1"), QStringLiteral("Pesquisar"), QStringLiteral("ConsignacoesEmAberto"),
                 [this](TRelatorioHtml& r) { Escreve(r); });
}

// The base setup runs first. The fields are cleared afterwards so that the period, seller and
// reference start empty and the status starts at "Todas".
void TFormConsigHistor::FormCreate(TObject* Sender) {
  TFormRelatorio::FormCreate(Sender);
  EditDatIni->SetText(QString());
  EditDatFim->SetText(QString());
  vendedor_.Limpa();
  ComboVendedPesq2->SetText(QString());
  EditReferPesq->SetText(QString());
  ComboBox1->SetItemIndex(0);
}

void TFormConsigHistor::Escreve(TRelatorioHtml& r) {
  TFiltroConsigHistor f;
  // The combo index is the status code. No selection (-1) becomes 0, which means every status.
  f.Situacao = ComboBox1->ItemIndex() > 0 ? ComboBox1->ItemIndex() : 0;
  f.DataIni = DataIni();
  f.DataFim = DataFim();
  f.Filial = FilialEscolhida();
  f.FiliaisGrupo = FiliaisPermitidas();
  f.Cliente = CodigoDoFiltro(EditCodCli->Text(), QStringLiteral("Cliente"));
  f.Marca = Classificacao().Marca;
  f.Vendedor = TextoDoFiltro(EditVendedPesq2->Text(), QStringLiteral("Vendedor"));
  f.Referencia = TextoDoFiltro(EditReferPesq->Text(), QStringLiteral("Referência"));
  f.Insercoes = TInsercoesDescricao::DosParametros();
  // Both flags are read once, so every row, the header and the total share one column layout.
  const bool corTam = CheckBox2->Checked(), codBarras = CheckBox1->Checked();

  r.Inicio();
  r.AbreCabecalho();
  r.FechaTabela();
  r.AbreTitulos();
  r.LinhaTitulo(QStringLiteral("Consignação efetuadas entre: ") + EditDatIni->Text() + QStringLiteral(" e ") +
                EditDatFim->Text());
  r.Titulo(QStringLiteral("Relatório de Consignações - Situação: ") + ComboBox1->Text());
  if (f.Filial) r.LinhaTitulo(QStringLiteral("Mercadorias Retiradas na Filial: ") + QString::number(*f.Filial));
  if (f.Cliente) r.LinhaTitulo(QStringLiteral("Somente do Cliente Código: ") + QString::number(*f.Cliente));
  if (!f.Vendedor.isEmpty()) r.LinhaTitulo(QStringLiteral("Vendedor(a): ") + f.Vendedor);
  r.FechaTabela();
  const QString p3c = QStringLiteral("p3c"), p3 = QStringLiteral("p3");
  // There are six base columns: withdrawal, return and status (centred), then customer code, name
  // and description. The "Cliente" title spans two columns, covering code and name.
  TTabela tabela{.Atributos = QStringLiteral("class=p11c"), .Colunas = {{{}, p3c}, {{}, p3c}, {{}, p3c}, {{}, p3}, {}, {}}};
  QList<TCelula> titulos{QStringLiteral("Retirada"), QStringLiteral("Devolução"), QStringLiteral("Situação"),
                         TCelula(QStringLiteral("Cliente")).Classe(QString()).Abrange(2), QStringLiteral("Descrição da Mercadoria")};
  // The colour and size columns sit between the description and the quantity.
  if (corTam) {
    tabela.Colunas << TColuna{{}, p3c} << TColuna{{}, p3c};
    titulos << QStringLiteral("Cor") << QStringLiteral("Tam");
  }
  tabela.Colunas << TColuna{{}, p3} << TColuna{{}, p3} << TColuna{{}, p3} << TColuna{{}, p3c} << TColuna{{}, p3c} << TColuna{{}, p3c};
  titulos << QStringLiteral("Qtde") << QStringLiteral("Vlr.Unit.") << QStringLiteral("Vlr.Total") << QStringLiteral("Vended.")
          << QStringLiteral("Us.Ret.") << QStringLiteral("Us.Dev.");
  // The coloured header row is written before the alternation restarts, so the first data row
  // begins the alternating pattern.
  r.AbreTabelaSemTitulos(tabela);
  r.LinhaNaCor(QStringLiteral("E0F0C0"), titulos);
  r.ReiniciaAlternancia();
  ConsultaConsigHistor(Banco(), f, [&](const TLinhaConsigHistor& l) {
    if (l.Tipo == TTipoLinha::Total) {
      // "Totais:" spans the six base columns, plus two more when colour and size are shown. A
      // blank cell sits under the unit price, and a three-cell blank sits under the seller and
      // user columns. This gives 12 or 14 cells, matching the table.
      QList<TCelula> celulas{TCelula(QStringLiteral("Totais:")).Abrange(6)};
      if (corTam) celulas << TCelula::Espaco().Abrange(2);
      celulas << TCelula::Quantidade(l.Qtde, kQuantidade) << TCelula::Espaco().Classe(p3c) << TCelula::Dinheiro(l.Valor)
              << TCelula::Espaco().Abrange(3);
      r.LinhaAlternada(celulas);
      return;
    }
    // The barcode joins the last cell written: the description, or the size.
    const QString barras = codBarras ? QStringLiteral(" - CB: ") + l.CodBar : QString();
    // A row with no valid return date shows a single space in the return column.
    QList<TCelula> celulas{DataHora(l.DatRet, l.HorRet), l.DatDev.isValid() ? DataHora(l.DatDev, l.HorDev) : QStringLiteral(" "),
                           TextoSituacaoConsignacao(l.Situacao), QString::number(l.CodCli), l.Nome,
                           l.Descricao + (corTam ? QString() : barras)};
    if (corTam) celulas << l.Comple << l.Tam + barras;
    celulas << TCelula::Quantidade(l.Qtde, kQuantidade) << TCelula::Dinheiro(l.PreUni) << TCelula::Dinheiro(l.Valor) << l.Vended
            << l.UsuRet << l.UsuDev;
    r.LinhaAlternada(celulas);
  });
  r.FechaTabela();
  r.Fim();
}
