/*
 * Checks and posts a goods receipt taken from the size grid. ConfereRecebimento refuses the form's
 * values field by field without the database, and Converte turns the texts into numbers and codes
 * before anything is written. LancaRecebimento then works in one transaction: it checks the
 * branch, asks about an invoice already received, updates the average cost and calls
 * entrada_estoque_2 with the 13 slots. It also retypes the movements when the entry type is not
 * 11, reads each received size back through LeitorLinhas and checks the resulting stocks before
 * committing. ConfirmaEntrada drives this from the form, guarding the confirm button through its
 * Tag and reloading grid and colours afterwards.
 */
#include "stock/LancamentoRecebimento.h"
#include "ibx/IBX.h"
#include "jvcl/JvValidateEdit.h"
#include "rtl/SysUtils.h"
#include "shared/ExecutaBotao.h"
#include "shared/UnitBibHelpers.h"
#include "vcl/Buttons.h"
#include "vcl/Forms.h"
#include "shared/Transacao.h"
#include "stock/ComandosEstoque.h"
#include "stock/FerramentasEstoque.h"
#include <QDate>
#include <cmath>

namespace {

// Slot(":tam", 0) gives ":tam01" and Slot("qt", 12) gives "qt13". The 1-based two-digit suffix
// matches the procedure's parameter names.
QString Slot(const QString& prefixo, int i) { return prefixo + QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')); }

// An empty text counts as all digits, so every caller tests for empty first.
bool SoDigitos(const QString& t) {
  for (const QChar c : t)
    if (!c.isDigit()) return false;
  return true;
}

// A code typed in a field (invoice branch, supplier): empty is 0.
int CodigoDigitado(const QString& texto, const QString& campo) {
  const QString t = texto.trimmed();
  if (t.isEmpty()) return 0;
  // Nine digits at most keep the value inside an int (999999999 is below 2147483647), so toInt
  // cannot overflow.
  if (!SoDigitos(t) || t.size() > 9) throw EConvertError(QStringLiteral("%1 inválido: '%2'").arg(campo, t));
  return t.toInt();
}

// A slot's barcode: empty is 0 (the database generates one).
qint64 CodigoBarras(const QString& texto, const QString& tam) {
  const QString t = texto.trimmed();
  if (t.isEmpty()) return 0;
  // Up to 13 digits always fit in qint64. A 14th digit or any non-digit raises, naming the size.
  if (!SoDigitos(t) || t.size() > 13)
    throw EConvertError(QStringLiteral("Código de barras inválido no tamanho %1: '%2'").arg(tam.trimmed(), t));
  return t.toLongLong();
}

// The invoice date: none when nothing but separators and blanks was typed.
std::optional<QDate> DataNota(const QString& texto) {
  // A text such as "  /  /    " has no digit and yields no date instead of an error. Any digit
  // sends the whole text through TryStrToDate.
  bool temDigito = false;
  for (const QChar c : texto) temDigito = temDigito || c.isDigit();
  if (!temDigito) return std::nullopt;
  QDate data;
  if (!TryStrToDate(texto.trimmed(), data)) throw EConvertError(QStringLiteral("Data da NF inválida: '%1'").arg(texto.trimmed()));
  return data;
}

// The values of one posting, converted before anything is written.
struct Valores {
  int Filial = 0;
  std::array<Currency, SlotsGrade> Qtde{};
  std::array<qint64, SlotsGrade> CodBar{};
  Currency Soma;
  int NfeFilial = 0, Fornec = 0;
  std::optional<QDate> NfeData;
  QDate Data;
};

Valores Converte(const TRecebimento& r) {
  Valores v;
  // A branch text FilialManual cannot read refuses with MensagemFilialRecusada's text before any
  // quantity is looked at.
  const auto filial = FilialManual(r.FilDes);
  if (!filial) throw EConvertError(MensagemFilialRecusada(r.FilDes));
  v.Filial = *filial;
  for (int i = 0; i < SlotsGrade; ++i) {
    const TSlotRecebimento& s = r.Slots[i];
    const auto qtde = QuantidadeDoTexto(s.Qtde);
    // Every slot's quantity text is validated even when its size is empty. An unreadable or
    // negative one refuses the whole receipt.
    if (!qtde || *qtde < Currency()) throw EConvertError(QStringLiteral("Quantidade inválida no tamanho %1: '%2'").arg(s.Tam.trimmed(), s.Qtde));
    // A slot the size table leaves empty has no item to receive.
    v.Qtde[i] = s.Tam.trimmed().isEmpty() ? Currency() : *qtde;
    // The barcode is parsed only where something is received. A malformed barcode in a slot with
    // quantity 0 is ignored and 0 is passed.
    v.CodBar[i] = v.Qtde[i] > Currency() ? CodigoBarras(s.CodBar, s.Tam) : 0;
    if (v.Qtde[i] > Currency()) v.Soma += v.Qtde[i];
  }
  // Nothing to receive posts nothing: no movement, and no cost history.
  if (v.Soma <= Currency()) throw Exception(QStringLiteral("Falta informar quantidade(s)!"));
  // The invoice branch, supplier and dates are converted only after the quantities, so a receipt
  // with no quantity reports that first.
  v.NfeFilial = CodigoDigitado(r.NfeFilial, QStringLiteral("Filial da NF"));
  v.Fornec = CodigoDigitado(r.Fornec, QStringLiteral("Fornecedor"));
  v.NfeData = DataNota(r.NfeData);
  // Unlike the invoice date, the posting date is required: StrToDate raises on a text it cannot
  // read.
  v.Data = StrToDate(r.Data);
  return v;
}

QString TextoEntrada() {
  // Arguments are positional: 3 header values, 6 groups of 13 slot values (78) and 6 invoice and
  // user values make 87 parameters, followed by 9 literal zeros. Their order must stay that of
  // entrada_estoque_2's parameters.
  QStringList args{QStringLiteral(":codmer"), QStringLiteral(":comple"), QStringLiteral(":fildes")};
  for (const QString& prefixo : {QStringLiteral(":tam"), QStringLiteral(":qt"), QStringLiteral(":cb"),
                                 QStringLiteral(":gtin"), QStringLiteral(":codite"), QStringLiteral(":excb")})
    for (int i = 0; i < SlotsGrade; ++i) args << Slot(prefixo, i);
  args << QStringLiteral(":data") << QStringLiteral(":usuario") << QStringLiteral(":nfe_nr")
       << QStringLiteral(":nfe_data") << QStringLiteral(":nfe_filial") << QStringLiteral(":codfor");
  // No purchase order, no grade, no prices.
  return QStringLiteral("execute procedure entrada_estoque_2(") + args.join(QLatin1Char(',')) +
         QStringLiteral(",0,0,0,0,0,0,0,0,0)");
}

// Every size's stock after the receipt (as its line read it back), and the
// pieces the average cost weighs, within what the stock keeps.
void ExigeEstoquesRecebidos(TIBSQL* sql, const TRecebimento& r, const Valores& v, const QList<TLinhaRecebida>& linhas) {
  // Saldo is the stock LeitorLinhas read after the procedure ran, inside this same transaction.
  for (const TLinhaRecebida& l : linhas) ExigeEstoqueLido(l.Saldo, v.Filial);
  if (r.CalculaCustoMedio) ExigeTotalCustoMedio(sql, r.CodMer, v.Soma);
}

void AtualizaCustoMedio(TIBSQL* sql, const TRecebimento& r, const Valores& v) {
  TSql chamada{QStringLiteral("execute procedure atualiza_cusmed(:codmer,:precus,:qtde,:usuario,:data)")};
  // The cost update receives the total of the positive quantities (v.Soma), not each size's.
  chamada.Param("codmer", r.CodMer).Param("precus", r.PreCus).Param("qtde", QuantidadeMilesimos(v.Soma));
  chamada.Param("usuario", r.Usuario).Param("data", v.Data);
  ExecutaSql(sql, chamada);
}

TSql ChamadaEntrada(const TRecebimento& r, const Valores& v) {
  TSql chamada{TextoEntrada()};
  chamada.Param("codmer", r.CodMer).Param("comple", r.Comple).Param("fildes", v.Filial);
  for (int i = 0; i < SlotsGrade; ++i) {
    const TSlotRecebimento& s = r.Slots[i];
    // Sizes and GTINs go trimmed. The quantity comes from Converte, so a slot without a size
    // passes 0 whatever was typed, and barcode 0.
    chamada.Param(Slot(QStringLiteral("tam"), i), s.Tam.trimmed());
    chamada.Param(Slot(QStringLiteral("qt"), i), QuantidadeMilesimos(v.Qtde[i]));
    chamada.Param(Slot(QStringLiteral("cb"), i), v.CodBar[i]);
    chamada.Param(Slot(QStringLiteral("gtin"), i), s.Gtin.trimmed());
    chamada.Param(Slot(QStringLiteral("codite"), i), s.CodIte);
    chamada.Param(Slot(QStringLiteral("excb"), i), s.Excb);
  }
  chamada.Param("data", v.Data).Param("usuario", r.Usuario).Param("nfe_nr", r.NfeNr.trimmed());
  chamada.Param("nfe_data", v.NfeData).Param("nfe_filial", v.NfeFilial).Param("codfor", v.Fornec);
  return chamada;
}

// The receipt procedure writes its movements as receipts (11); another
// entry type is given to the rows this posting inserted: those numbered
// after `inicio`, of its user, branch and goods.
qint64 UltimoMovimento(TIBSQL* sql) {
  // gen_id with step 0 reads the generator's current value without advancing it.
  AbreSql(sql, TSql{QStringLiteral("select gen_id(GEN_MOVEST_ID, 0) from rdb$database")});
  const qint64 n = sql->Fields(0)->AsInt64();
  sql->Close();
  return n;
}

void TipoDosMovimentos(TIBSQL* sql, const TRecebimento& r, const Valores& v, qint64 inicio) {
  TSql tipo{QStringLiteral("update movest set tipmov = :tipmov"),
            QStringLiteral("where nrseq > :inicio and tipmov = 11 and digita = :usuario and filial = :filial"),
            QStringLiteral("and codite in (select codite from itens where codmer = :codmer)")};
  // Only rows numbered above inicio that are still of type 11, by this user, branch and goods, are
  // retyped. Receipts posted before this call keep their type.
  tipo.Param("tipmov", r.TipMov).Param("inicio", inicio).Param("usuario", r.Usuario).Param("filial", v.Filial);
  tipo.Param("codmer", r.CodMer);
  ExecutaSql(sql, tipo);
}

// The item a slot posted to: its own code, or the newest item of the colour
// and size (the one the posting created). Each of the two statements is
// prepared once per posting and run for every slot of its kind.
class LeitorLinhas {
 public:
  LeitorLinhas(TIBSQL* trab, const TRecebimento& r, const Valores& v) : r_(r), v_(v) {
    // Both statements use the posting's database and transaction, so they see what this
    // uncommitted posting wrote.
    for (TIBSQL* q : {&porCodigo_, &porTamanho_}) {
      q->SetDatabase(trab->Database());
      q->SetTransaction(trab->Transaction());
    }
    porCodigo_.SQL()->SetText(Leitura(true).Texto());
    porTamanho_.SQL()->SetText(Leitura(false).Texto());
  }

  TLinhaRecebida Le(int i) {
    const TSlotRecebimento& s = r_.Slots[i];
    // A slot with an existing item is read by its code; otherwise by goods, colour and size, where
    // order by codite desc takes the highest code.
    TIBSQL* sql = s.CodIte > 0 ? &porCodigo_ : &porTamanho_;
    // Only the values change: the statement keeps its text, and stays prepared.
    Consulta(i).Liga(sql->Params());
    sql->ExecQuery();
    TLinhaRecebida l;
    l.Slot = i;
    l.Tam = s.Tam.trimmed();
    l.Qtde = v_.Qtde[i].ToDouble();
    // With no row found, the line keeps CodIte 0, an empty barcode and GTIN, and a default Saldo.
    if (!sql->Eof()) {
      l.CodIte = sql->FieldByName(QStringLiteral("CODITE"))->AsInteger();
      const qint64 cb = sql->FieldByName(QStringLiteral("CODBAR"))->AsInt64();
      // A stored barcode 0 becomes an empty text.
      l.CodBar = cb ? QString::number(cb) : QString();
      l.Gtin = sql->FieldByName(QStringLiteral("GTIN"))->AsString();
      l.Saldo = sql->FieldByName(QStringLiteral("ESTATU"))->AsCurrency();
    }
    sql->Close();
    return l;
  }

 private:
  static TSql Leitura(bool porCodigo) {
    TSql sql{QStringLiteral("select first 1 it.codite, it.codbar, it.gtin, qt.estatu from itens it"),
             QStringLiteral("left join qtest qt on qt.codite = it.codite and qt.loja = :loja")};
    if (porCodigo)
      sql << QStringLiteral("where it.codite = :codite");
    else
      sql << QStringLiteral("where it.codmer = :codmer and it.comple = :comple and it.tam = :tam");
    return sql << QStringLiteral("order by it.codite desc");
  }
  // The read of slot `i`, with its values.
  TSql Consulta(int i) const {
    const TSlotRecebimento& s = r_.Slots[i];
    // Consulta rebuilds the same text the constructor prepared, only to carry the values Liga
    // binds.
    TSql sql = Leitura(s.CodIte > 0);
    sql.Param("loja", v_.Filial);
    if (s.CodIte > 0)
      sql.Param("codite", s.CodIte);
    else
      sql.Param("codmer", r_.CodMer).Param("comple", r_.Comple).Param("tam", s.Tam.trimmed());
    return sql;
  }

  const TRecebimento& r_;
  const Valores& v_;
  TIBSQL porCodigo_, porTamanho_;
};

}  // namespace

std::optional<TRecusaRecebimento> ConfereRecebimento(const TRecebimento& r, bool nfObrigatoria, bool dataObrigatoria) {
  // The checks run in a fixed order and the first failure is returned with the field to focus:
  // cost, invoice number, invoice date, invoice branch, then slots 01 to 13.
  if (r.PreCus < Currency()) return TRecusaRecebimento{QStringLiteral("O preço de custo não pode ser negativo!"), TCampoRecebimento::Custo};
  if (nfObrigatoria && r.NfeNr.trimmed().isEmpty())
    return TRecusaRecebimento{QStringLiteral("Nr da Nf é Obrigatório!"), TCampoRecebimento::NrNf};
  bool temData = false;
  for (const QChar c : r.NfeData) temData = temData || c.isDigit();
  if (dataObrigatoria && !temData)
    return TRecusaRecebimento{QStringLiteral("Data da Nf é Obrigatória!"), TCampoRecebimento::DataNf};
  // The movement report names an invoice by number and branch: a branch 0 is none.
  const QString filialNf = r.NfeFilial.trimmed();
  // An invoice branch typed as "0" or "000" counts as empty. A non-numeric text passes here and is
  // refused later by Converte.
  if (!r.NfeNr.trimmed().isEmpty() && (filialNf.isEmpty() || (SoDigitos(filialNf) && filialNf.toLongLong() == 0)))
    return TRecusaRecebimento{QStringLiteral("Filial da NF é Obrigatória!"), TCampoRecebimento::FilialNf};
  bool semQuantidade = true;
  for (int i = 0; i < SlotsGrade; ++i) {
    const TSlotRecebimento& s = r.Slots[i];
    if (s.Qtde.trimmed().isEmpty()) continue;
    const auto qtde = QuantidadeDoTexto(s.Qtde);
    // A zero is a size left out; anything else a receipt does not take is refused.
    const QString recusa = qtde && *qtde != Currency() ? RecusaQuantidade(TPostagemEstoque::GradeRecebimento, *qtde) : QString();
    // The over-limit refusal keeps RecusaQuantidade's own text, with the size and the typed
    // quantity added. Every other refusal becomes the generic invalid-quantity message.
    if (recusa == MensagemQuantidadeAcimaDoLimite())
      return TRecusaRecebimento{QStringLiteral("%1\nTamanho %2: %3").arg(recusa, s.Tam.trimmed(), s.Qtde.trimmed()),
                                TCampoRecebimento::Qtde, i};
    if (!qtde || !recusa.isEmpty())
      return TRecusaRecebimento{QStringLiteral("Quantidade Inválida no tamanho %1: %2").arg(s.Tam.trimmed(), s.Qtde.trimmed()),
                                TCampoRecebimento::Qtde, i};
    // semQuantidade stays true while each filled slot is either sizeless or zero. For example,
    // only "0" in every filled slot gives "Falta informar quantidade(s)!".
    semQuantidade = semQuantidade && (s.Tam.trimmed().isEmpty() || *qtde == Currency());
  }
  if (semQuantidade)
    return TRecusaRecebimento{QStringLiteral("Falta informar quantidade(s)!"), TCampoRecebimento::PrimeiraQtde};
  return std::nullopt;
}

QList<TEntradaAnterior> EntradasDaNota(TIBSQL* sql, const TRecebimento& r) {
  QList<TEntradaAnterior> anteriores;
  // Without an invoice number there is nothing to compare. With one, Converte runs here and may
  // raise, for example when no quantity is positive.
  if (r.NfeNr.trimmed().isEmpty()) return anteriores;
  const Valores v = Converte(r);
  QStringList tamanhos;
  for (int i = 0; i < SlotsGrade; ++i)
    if (v.Qtde[i] > Currency()) tamanhos << r.Slots[i].Tam.trimmed();
  TSql consulta{QStringLiteral("select trim(it.tam) tam, m.data, sum(m.qtde) qtde from movest m"),
                QStringLiteral("join itens it on it.codite = m.codite"),
                QStringLiteral("where m.nfe_nr = :nfe_nr and coalesce(m.codfor, 0) = :codfor and m.qtde > 0"),
                QStringLiteral("and it.codmer = :codmer and it.comple = :comple"),
                QStringLiteral("group by 1, 2 order by 2, 1")};
  // A null supplier compares as 0, matching CodigoDigitado's 0 for an empty supplier field. Only
  // positive movements count.
  consulta.Param("nfe_nr", r.NfeNr.trimmed()).Param("codfor", v.Fornec).Param("codmer", r.CodMer);
  consulta.Param("comple", r.Comple);
  for (AbreSql(sql, consulta); !sql->Eof(); sql->Next()) {
    const QString tam = sql->FieldByName(QStringLiteral("TAM"))->AsString();
    // Earlier entries of sizes not being received now are dropped after reading.
    if (!tamanhos.contains(tam)) continue;
    anteriores.append({tam, sql->FieldByName(QStringLiteral("DATA"))->AsDate(),
                       sql->FieldByName(QStringLiteral("QTDE"))->AsFloat()});
  }
  sql->Close();
  return anteriores;
}

QString PerguntaNotaRepetida(const TRecebimento& r, const QList<TEntradaAnterior>& anteriores) {
  // An empty supplier is shown as "0", the value the query compared with.
  QString texto = QStringLiteral("A NF %1 do fornecedor %2 já deu entrada destas mercadorias (%3):\n")
                      .arg(r.NfeNr.trimmed(), r.Fornec.trimmed().isEmpty() ? QStringLiteral("0") : r.Fornec.trimmed(),
                           r.Comple.trimmed());
  for (const TEntradaAnterior& a : anteriores)
    texto += QStringLiteral("\nTamanho %1: %2 peça(s) em %3")
                 .arg(a.Tam, FloatToStr(a.Qtde), a.Data.toString(QStringLiteral("dd/MM/yyyy")));
  return texto + QStringLiteral("\n\nReceber estas mercadorias outra vez duplica o estoque.\n\nConfirma a entrada?");
}

QList<TLinhaRecebida> LancaRecebimento(TIBSQL* sql, const TRecebimento& r,
                                       const std::function<bool(const QList<TEntradaAnterior>&)>& confirmaRepetida) {
  // Converting before the transaction starts means a typing error raises without touching the
  // database.
  const Valores v = Converte(r);
  TTransacao tr(sql->Transaction());
  QList<TLinhaRecebida> linhas;
  {
    ExigeFilial(sql, v.Filial);
    if (confirmaRepetida) {
      const QList<TEntradaAnterior> anteriores = EntradasDaNota(sql, r);
      // Abort raises silently, so refusing the question leaves through the rollback with no error
      // box.
      if (!anteriores.isEmpty() && !confirmaRepetida(anteriores)) Abort();
    }
    if (r.CalculaCustoMedio) AtualizaCustoMedio(sql, r, v);
    // inicio is read before the procedure runs, so that only the rows it inserts are numbered
    // above it. With type 11 nothing is retyped and the read is skipped.
    const qint64 inicio = r.TipMov != 11 ? UltimoMovimento(sql) : 0;
    ExecutaSql(sql, ChamadaEntrada(r, v));
    if (r.TipMov != 11) TipoDosMovimentos(sql, r, v, inicio);
    LeitorLinhas leitor(sql, r, v);
    // Only slots with a positive quantity are read back. linhas keeps slot order but skips empty
    // slots, and each line's Slot holds its index.
    for (int i = 0; i < SlotsGrade; ++i)
      if (v.Qtde[i] > Currency()) linhas.append(leitor.Le(i));
    // A stock past the limit raises here, and the whole receipt, cost update included, rolls back.
    ExigeEstoquesRecebidos(sql, r, v, linhas);
  }
  tr.Commit();
  return linhas;
}

TFocoAposEntrada FocoAposEntrada(const QString& letra) {
  // The letter is trimmed and upper-cased, so "z" works too. Any other letter, or none, focuses
  // the colour.
  const QString l = letra.trimmed().toUpper();
  if (l == QLatin1String("Z")) return TFocoAposEntrada::ZeraTudo;
  if (l == QLatin1String("R")) return TFocoAposEntrada::Referencia;
  if (l == QLatin1String("F")) return TFocoAposEntrada::Filial;
  return TFocoAposEntrada::Complemento;
}

TResultadoEntrada ConfirmaEntrada(TGradeRecebimento& grade, TIBSQL* trab, TRecebimento r, const TPassosEntrada& passos) {
  TBitBtn* botao = grade.BitBtnConfirmaMovimento;
  // Tag 1 marks a posting in progress. A second click while it runs, for instance while a message
  // box is open, returns EmAndamento and does nothing.
  if (botao->Tag == 1) return TResultadoEntrada::EmAndamento;
  // The slots are taken from the grid at the click, replacing whatever r carried.
  r.Slots = grade.Slots();
  std::optional<TRecusaRecebimento> recusa;
  // The branch rule runs before the form checks. A refused branch is reported first, and
  // ConfereRecebimento does not run.
  if (const QString filial = RecusaFilial(grade.Leitura(), r.FilDes); !filial.isEmpty())
    recusa = TRecusaRecebimento{filial, TCampoRecebimento::Filial};
  else
    recusa = ConfereRecebimento(r, passos.NfObrigatoria, passos.DataObrigatoria);
  if (recusa) {
    Mensagem(recusa->Mensagem, 48);
    // Quantity refusals focus the grid's edit of that slot. Other fields are left to the form's
    // FocaRecusa, when one is given.
    if (recusa->Campo == TCampoRecebimento::PrimeiraQtde)
      grade.EditQtde[0]->SetFocus();
    else if (recusa->Campo == TCampoRecebimento::Qtde)
      grade.EditQtde[recusa->Slot]->SetFocus();
    else if (passos.FocaRecusa)
      passos.FocaRecusa(recusa->Campo);
    return TResultadoEntrada::Recusada;
  }
  // The Tag is set only after the checks, so a refusal leaves the button free.
  botao->Tag = 1;
  // ExecutaBotao's result is taken as whether the block finished. The grid is reloaded and the
  // quantities cleared only after LancaRecebimento returned, that is after its commit.
  bool lancada = ExecutaBotao(nullptr, [&] {
    const QList<TLinhaRecebida> linhas = LancaRecebimento(trab, r, [&r](const QList<TEntradaAnterior>& anteriores) {
      // Any answer but yes makes LancaRecebimento abort and roll back.
      return Mensagem(PerguntaNotaRepetida(r, anteriores), 292) == IDYES;
    });
    grade.CarregaGradeTamanhos();
    if (passos.IncluiRomaneio) passos.IncluiRomaneio(linhas);
    grade.LimpaQuantidades();
  });
  if (lancada) {
    Mensagem(QStringLiteral("Movimento Efetuado OK!"), 64);
    // The colour list is reloaded because the posting may have created this colour's items.
    // lancada takes this reload's result too, so a failed reload gives Falhou after a committed
    // receipt.
    lancada = ExecutaBotao(nullptr, [&] {
      const QStringList cores = grade.CarregaComplementos();
      if (passos.RecarregaCores) passos.RecarregaCores(cores);
    });
  }
  const TResultadoEntrada resultado = lancada ? TResultadoEntrada::Lancada : TResultadoEntrada::Falhou;
  // Finaliza runs whatever the result. The Tag is cleared on both paths, so the button works again
  // even when Finaliza raises.
  try {
    if (passos.Finaliza) passos.Finaliza();
  } catch (...) {
    botao->Tag = 0;
    throw;
  }
  botao->Tag = 0;
  return resultado;
}
