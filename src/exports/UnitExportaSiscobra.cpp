/*
 * Builds the collection agency's fixed-width file from one query of open store-credit instalments.
 * ExportaSiscobra writes the header and then walks the rows, ordered so that each customer's sales
 * and instalments come together. On a new customer it checks the CPF or CNPJ and writes the
 * customer records; on a new sale it writes the sale record; on every row it writes the instalment
 * record. It keeps counts and sums for the trailer along the way. Registro shapes each record,
 * Leitor reads the customer columns by name, and the form checks its filters, takes the server's
 * date and sends each record into the text file.
 */
#include "exports/UnitExportaSiscobra.h"
#include "credit/CondicoesCrediario.h"
#include "shared/Exportacao.h"
#include "shared/ArquivoTexto.h"
#include "shared/Consulta.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/UnitBibHelpers.h"
#include "shell/UnitBib.h"
#include "vcl/Buttons.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "shell/CriaComponentes.h"
#include <QCoreApplication>
#include <QMap>

namespace {

// Every record is padded to this length; a longer one stops the export in Fecha.
constexpr int kTamanhoRegistro = 600;

// One fixed-width record built field by field.
class Registro {
public:
  explicit Registro(const QString& tipo) : t_(tipo) {}
  // A stored line break or control character would split the record.
  Registro& Texto(const QString& v, int largura) { t_ += AlinhaEsquerda(TextoDeCampo(v), largura); return *this; }
  // Fills the field to its width with "0" on the left through PreencheEsquerda, for codes,
  // documents and CEPs.
  Registro& Zeros(const QString& v, int largura) {
    t_ += PreencheEsquerda(TextoDeCampo(v), largura, QStringLiteral("0"));
    return *this;
  }
  Registro& Branco(int largura) { t_ += QString(largura, QLatin1Char(' ')); return *this; }
  Registro& Data(const QDate& d) {
    // An invalid or null date becomes eight zeros, so the field stays eight characters wide.
    t_ += d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : QStringLiteral("00000000");
    return *this;
  }
  // A count written as zero-filled digits, such as 6 in width 3 giving "006".
  Registro& Contagem(qint64 n, int largura) { return Zeros(QString::number(n), largura); }
  // `oque` names the value, such as "total vencido", for CentavosFixos.
  Registro& Centavos(const Currency& v, int largura, const QString& oque) {
    t_ += CentavosFixos(v, largura, oque);
    return *this;
  }
  // The rest of the record in blanks.
  QString Fecha() {
    // The message carries the record's first four characters, which begin with its type.
    if (t_.size() > kTamanhoRegistro) throw Exception(QStringLiteral("Registro maior que 600 caracteres: ") + t_.left(4));
    // The header "00" is 2 type characters plus an 8-character date, so 590 blanks follow it.
    return t_.leftJustified(kTamanhoRegistro, QLatin1Char(' '));
  }

private:
  QString t_;
};

const char* const kColunasCliente[] = {
    "CODIGO", "NOME", "FISJUR", "CPF", "CNPJ", "SEXO", "ENDER", "BAIRRO", "CIDADE", "ESTADO", "CEP", "PONTOREF",
    "FONES", "CELULAR", "IDENT", "DATNAS", "ESTCIV", "NATURALIDADE", "NOMMAE", "NOMPAI", "RESPROP", "LOCTRAB",
    "ENDTRAB", "BAITRAB", "CIDTRAB", "ESTTRAB", "CEPTRAB", "FONTRAB", "CARGO", "SALARIO", "NOME_CJ", "CPF_CJ",
    "DATNAS_CJ", "LOCTRAB_CJ", "ENDTRAB_CJ", "FONTRAB_CJ", "CARGO_CJ", "PARENTE", "ENDER_PA", "FONES_PA",
    "LOCTRAB_PA", "FONTRAB_PA", "REFER1", "REFER2", "REFER3", "REFER4", "REFCOM1", "REFCOM2", "REFCOM3", "REFCOM4",
    "REFBAN1", "REFBAN2", "REFBAN3", "OBS1", "OBS2", "OBS3", "OBS4", "OBS5", "OBS6"};

// References and notes, in the order the agency reads them.
const struct { const char* coluna; const char* rotulo; } kReferencias[] = {
    {"REFER1", "Ref. 1"},         {"REFER2", "Ref. 2"},         {"REFER3", "Ref. 3"},         {"REFER4", "Ref. 4"},
    {"REFCOM1", "Ref.Com. 1"},    {"REFCOM2", "Ref.Com. 2"},    {"REFCOM3", "Ref.Com. 3"},    {"REFCOM4", "Ref.Com. 4"},
    {"REFBAN1", "Ref.Banc. 1"},   {"REFBAN2", "Ref.Banc. 2"},   {"REFBAN3", "Ref.Banc. 3"},   {"OBS1", "Obs. 1"},
    {"OBS2", "Obs. 2"},           {"OBS3", "Obs. 3"},           {"OBS4", "Obs. 4"},           {"OBS5", "Obs. 5"},
    {"OBS6", "Obs. 6"}};

// Selects the open instalments of store-credit sales that are not cancelled and not fully paid,
// for customers assigned to :EMPRESA with an assignment date from :INI to :FIM. The two subselects
// split each sale's open balance at :HOJE: instalments due before it count as overdue, those due
// on it or later as not yet due.
QString Sql() {
  QString colunas;
  for (const char* c : kColunasCliente) colunas += QStringLiteral("cl.") + QLatin1String(c) + QStringLiteral(", ");
  // The sums are over every instalment of the row's sale; the customer code,
  // sale and instalment keys after the document keep each customer's and each
  // sale's rows together.
  return QStringLiteral("select ") + colunas +
         QStringLiteral(
             "v.nrseq, pv.parcela, v.qtdpar, v.qtdparq, pv.saldop, pv.datven, v.filial, "
             "(select coalesce(sum(p2.saldop), 0) from parcvend p2 where p2.nrseq = v.nrseq and p2.datven < :HOJE) as saldop_vencido, "
             "(select coalesce(sum(p2.saldop), 0) from parcvend p2 where p2.nrseq = v.nrseq and p2.datven >= :HOJE) as saldop_avencer "
             "from parcvend pv left join vendas v on v.nrseq = pv.nrseq left join clientes cl on cl.codigo = v.codcli "
             "where ") +
         VendaComCrediario() +
         QStringLiteral(" and v.qtdparq < v.qtdpar and v.situac is null and pv.datqui is null "
             "and cl.codasscob = :EMPRESA and cl.datasscob >= :INI and cl.datasscob <= :FIM "
             "order by coalesce(cl.fisjur, 'F'), cl.cpf, cl.cnpj, cl.codigo, v.nrseq, pv.parcela");
}

// Keeps the five characters before the sixth and the three after it, so "12345-678" gives
// "12345678".
QString CepDigitos(const QString& cep) { return cep.mid(0, 5) + cep.mid(6, 3); }

QString EstadoCivil(const QString& v) {
  static const QMap<QString, QString> m{{QStringLiteral("1"), QStringLiteral("S")}, {QStringLiteral("2"), QStringLiteral("C")},
                                        {QStringLiteral("3"), QStringLiteral("V")}, {QStringLiteral("4"), QStringLiteral("D")}};
  // Codes 1 to 4 become S, C, V and D; any other value, blank included, becomes X.
  return m.value(v.trimmed(), QStringLiteral("X"));
}

// Reads the customer columns by name through `col`, which ExportaSiscobra fills from
// kColunasCliente; a name not in `col` maps to column 0.
struct Leitor {
  TConsulta& q;
  QMap<QString, int> col;
  QString T(const char* c) const { return q.Texto(col.value(QLatin1String(c))); }
  QDate D(const char* c) const { return q.Data(col.value(QLatin1String(c))); }
};

// Writes the four fixed customer records, then one "0594" record for each non-blank reference or
// note, in kReferencias order.
void EscreveCliente(const Leitor& r, const QString& documento, const std::function<void(const QString&)>& linha) {
  // Only "J" counts as a company; a blank or any other value is written as a person, "F".
  const bool juridica = r.T("FISJUR").trimmed() == QLatin1String("J");
  linha(Registro(QStringLiteral("01"))
            .Zeros(documento, 18).Texto(r.T("NOME"), 40).Texto(juridica ? QStringLiteral("J") : QStringLiteral("F"), 1)
            .Texto(r.T("SEXO"), 1).Branco(4).Texto(r.T("ENDER"), 40).Branco(35).Texto(r.T("BAIRRO"), 25)
            .Texto(r.T("CIDADE"), 25).Texto(r.T("ESTADO"), 2).Zeros(CepDigitos(r.T("CEP")), 9).Texto(r.T("PONTOREF"), 40)
            .Branco(4).Texto(r.T("FONES"), 20).Branco(22).Texto(r.T("CELULAR"), 20).Texto(r.T("IDENT"), 18).Branco(15)
            .Data(r.D("DATNAS")).Texto(EstadoCivil(r.T("ESTCIV")), 1).Texto(r.T("NATURALIDADE"), 30).Branco(2)
            .Texto(r.T("NOMMAE"), 45).Texto(r.T("NOMPAI"), 45)
            .Texto(r.T("RESPROP").trimmed() == QLatin1String("S") ? QStringLiteral("PROPRIA") : QStringLiteral("NAO PROPRIA"), 20)
            .Branco(70).Texto(r.T("CODIGO"), 20).Fecha());
  // The customer code goes into the description of the salary, so a money error names the
  // customer.
  const QString codigo = r.T("CODIGO");
  linha(Registro(QStringLiteral("02"))
            .Texto(r.T("LOCTRAB"), 45).Branco(24).Texto(r.T("ENDTRAB"), 40).Branco(31).Texto(r.T("BAITRAB"), 25)
            .Texto(r.T("CIDTRAB"), 25).Texto(r.T("ESTTRAB"), 2).Zeros(CepDigitos(r.T("CEPTRAB")), 9).Branco(4)
            .Texto(r.T("FONTRAB"), 20).Branco(22).Texto(r.T("CARGO"), 30).Branco(8)
            .Centavos(r.q.Dinheiro(r.col.value(QStringLiteral("SALARIO"))), 11, QStringLiteral("salário do cliente ") + codigo)
            .Fecha());
  linha(Registro(QStringLiteral("03"))
            .Texto(r.T("NOME_CJ"), 45).Zeros(SoDigitos(r.T("CPF_CJ")), 15).Data(r.D("DATNAS_CJ")).Texto(r.T("LOCTRAB_CJ"), 45)
            .Texto(r.T("ENDTRAB_CJ"), 45).Branco(100).Texto(r.T("FONTRAB_CJ"), 20).Texto(r.T("CARGO_CJ"), 30).Fecha());
  // The relative's record is written even when all its fields are blank; only the references below
  // are skipped when empty.
  linha(Registro(QStringLiteral("0594"))
            .Texto(r.T("PARENTE"), 45).Branco(4).Texto(r.T("ENDER_PA"), 40).Branco(96).Texto(r.T("FONES_PA"), 18).Branco(18)
            .Texto(r.T("LOCTRAB_PA"), 45).Branco(26).Texto(QStringLiteral("Fone Com: ") + r.T("FONTRAB_PA"), 60).Fecha());
  for (const auto& ref : kReferencias) {
    const QString valor = r.T(ref.coluna);
    if (valor.trimmed().isEmpty()) continue;
    // With each field at its width, this record is 4 + 45 + 247 + 60 = 356 characters before Fecha
    // pads it to 600.
    linha(Registro(QStringLiteral("0594")).Texto(valor, 45).Branco(247).Texto(QLatin1String(ref.rotulo), 60).Fecha());
  }
}

}  // namespace

QString ExportaSiscobraSql() { return Sql(); }

TTotaisSiscobra ExportaSiscobra(TIBDatabase* banco, const TFiltroSiscobra& f, const std::function<void(const QString&)>& linha,
                                const std::function<void(const QString&)>& documentoInvalido,
                                const std::function<void(const QDate&)>& progresso) {
  TTotaisSiscobra t;
  // The header goes out before the query opens, so it leads the file even when there are no rows.
  linha(Registro(QStringLiteral("00")).Data(f.DataSistema).Fecha());
  TConsulta q(banco, Sql());
  q.Param("HOJE", f.Hoje).Param("EMPRESA", f.Empresa).Param("INI", f.Inicio).Param("FIM", f.Fim);
  Leitor r{q, {}};
  // Each listed customer column is located once; Leitor then reads it by name on every row.
  for (const char* c : kColunasCliente) r.col.insert(QLatin1String(c), q.Coluna(QLatin1String(c)));
  const int nrseq = q.Coluna("NRSEQ"), parcela = q.Coluna("PARCELA"), qtdpar = q.Coluna("QTDPAR"),
            qtdparq = q.Coluna("QTDPARQ"), saldop = q.Coluna("SALDOP"), datven = q.Coluna("DATVEN"),
            filial = q.Coluna("FILIAL"), vencido = q.Coluna("SALDOP_VENCIDO"), avencer = q.Coluna("SALDOP_AVENCER");
  // Holds the customer and sale of the previous row, so that a change in either starts new
  // records. `tomado` keeps, across all rows of the current customer, whether its document was
  // accepted.
  int clienteAnterior = 0, vendaAnterior = 0;
  bool tomado = false;
  for (q.Abre(); !q.Fim(); q.Proxima()) {
    const int cliente = q.Inteiro(r.col.value(QStringLiteral("CODIGO"))), venda = q.Inteiro(nrseq);
    // The rows are sorted by document before customer code, but one customer's rows still come
    // together, because the code follows the document in the sort.
    if (cliente != clienteAnterior) {
      // A CPF or CNPJ is taken by its digits, punctuated or not.
      const bool juridica = r.T("FISJUR").trimmed() == QLatin1String("J");
      const QString documento = SoDigitos(r.T(juridica ? "CNPJ" : "CPF"));
      // A person needs 11 digits and a company 14: "123.456.789-09" gives 11 digits and is taken.
      // A blank document gives 0 digits, and all of that customer's rows are skipped.
      tomado = documento.size() == (juridica ? 14 : 11);
      // The warning comes once per customer left out, and only when a handler was given.
      if (!tomado && documentoInvalido)
        documentoInvalido((juridica ? QStringLiteral("CNPJ ") : QStringLiteral("CPF ")) + documento +
                          QStringLiteral(" Inválido para o Cliente código ") + QString::number(cliente) + QLatin1Char('!'));
      if (tomado) {
        ++t.Clientes;
        EscreveCliente(r, documento, linha);
      }
      // Reset so that the new customer's first row always writes its sale record.
      vendaAnterior = 0;
    }
    if (tomado) {
      const QString onde = QStringLiteral("venda ") + QString::number(venda) + QStringLiteral(" do cliente ") + QString::number(cliente);
      if (venda != vendaAnterior) {
        // Both sums come from the subselects and repeat on every row of the sale, so they are
        // added only on the sale's first row.
        const Currency v = q.Dinheiro(vencido), a = q.Dinheiro(avencer);
        ++t.Vendas;
        t.Vencido += v;
        t.AVencer += a;
        // The count is the number of instalments still open: QTDPAR 10 and QTDPARQ 4 give "006".
        linha(Registro(QStringLiteral("04"))
                  .Texto(QString::number(venda), 20).Branco(3).Contagem(q.Inteiro(filial), 5)
                  .Contagem(q.Inteiro(qtdpar) - q.Inteiro(qtdparq), 3).Branco(22).Centavos(v, 11, onde).Centavos(a, 11, onde)
                  .Fecha());
      }
      // One "06" record per row, that is per open instalment, after its sale's "04" record.
      linha(Registro(QStringLiteral("06"))
                .Contagem(q.Inteiro(parcela), 3).Centavos(q.Dinheiro(saldop), 11, QStringLiteral("parcela ") +
                          QString::number(q.Inteiro(parcela)) + QStringLiteral(" da ") + onde)
                .Data(q.Data(datven)).Fecha());
      // Reported once per written instalment; customers left out give no progress.
      if (progresso) progresso(q.Data(datven));
    }
    // Updated for skipped rows too, so a left-out customer's later rows are not taken for a new
    // customer.
    clienteAnterior = cliente;
    vendaAnterior = venda;
  }
  // The trailer counts only the customers and sales written, and its two totals cover only those
  // sales.
  linha(Registro(QStringLiteral("99"))
            .Contagem(t.Clientes, 10).Contagem(t.Vendas, 10).Centavos(t.Vencido, 14, QStringLiteral("total vencido"))
            .Centavos(t.AVencer, 14, QStringLiteral("total a vencer")).Fecha());
  return t;
}

TFormExportaSiscobra::TFormExportaSiscobra(TComponent* Owner)
    : TFormRelatorio(Owner, QStringLiteral("FormExportaSiscobra"), QStringLiteral("Exportação de Dados para Sistema Siscobra")) {
  EditCodAssCob = Texto(QStringLiteral("EditCodAssCob"), QStringLiteral("Empresa de Cobrança:"), 14);
  Periodo();
  CheckBox1 = CriaCaixaMarcar(this, QStringLiteral("CheckBox1"),
                              QStringLiteral("Avisar cada cliente com CPF inválido."));
  Campos().Linha(QString(), CheckBox1);
  BitBtnExporta = Botao(QStringLiteral("BitBtnExporta"), QStringLiteral("Iniciar exportação"));
  BitBtnExporta->OnClick = [this](TObject* s) { BitBtnExportaClick(s); };
}

void TFormExportaSiscobra::BitBtnExportaClick(TObject*) {
  ExecutaExportacao(BitBtnExporta, [this] { Exporta(); });
}

void TFormExportaSiscobra::Exporta() {
  // A blank company shows the message, puts the focus on the field and stops here through Abort.
  if (EditCodAssCob->Text().trimmed().isEmpty()) {
    Mensagem(QStringLiteral("Informe a empresa de cobrança!"), 16);
    EditCodAssCob->SetFocus();
    Abort();
  }
  TFiltroSiscobra f;
  f.Empresa = CodigoObrigatorio(EditCodAssCob->Text(), QStringLiteral("Empresa de cobrança"));
  f.Inicio = DataIni();
  f.Fim = DataFim();
  // Both ends of the assignment period are required.
  if (!f.Inicio.isValid() || !f.Fim.isValid()) {
    Mensagem(QStringLiteral("Informe o período de envio à cobrança!"), 16);
    Abort();
  }
  // The header's date is the program's system date, while :HOJE comes from the server.
  f.DataSistema = StrToDate(FormBib->DataSistema);
  {
    // The server's current date decides overdue against not yet due, whatever the station's clock
    // says.
    TConsulta hoje(Banco(), QStringLiteral("select cast('today' as date) as hoje from rdb$database"));
    const int c = hoje.Coluna("HOJE");
    hoje.Abre();
    f.Hoje = hoje.Data(c);
  }
  const QString caminho = CaminhoExportacao(Arquivo());
  TArquivoTexto arquivo(caminho);
  // Read once before the export starts, so changing the check box during the export has no effect.
  const bool avisa = CheckBox1->Checked();
  int linhas = 0;
  ExportaSiscobra(
      Banco(), f, [&](const QString& l) { arquivo.Linha(l); },
      [&](const QString& aviso) { if (avisa) Mensagem(aviso, 16); },
      [&](const QDate& vencimento) {
        // The caption shows where the export is; the window is repainted now
        // and then, without taking the user's input in the middle of it.
        SetText(vencimento.toString(QStringLiteral("dd/MM/yy")));
        // With 1000 instalments written, the events run five times.
        if (++linhas % 200 == 0) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
      });
  AvisaArquivoGerado(arquivo.Conclui());
}
