#include "stock/LancamentoRecebimento.h"
#include "ibx/IBX.h"
#include "jvcl/JvValidateEdit.h"
#include "rtl/SysUtils.h"
#include "shared/ExecutaBotao.h"
#include "shared/UnitBibHelpers.h"
#include "vcl/Buttons.h"
#include "vcl/Forms.h"
#include "shared/Transacao.h"
#include "stock/FerramentasEstoque.h"
#include <QDate>
#include <cmath>

namespace {

void Prepara(TIBSQL* q, const QString& sql) {
  q->Close();
  q->SQL()->Clear();
  q->SQL()->Add(sql);
}

QString Slot(const QString& prefixo, int i) { return prefixo + QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')); }

// Decimals travel as text, so the database converts them exactly.
QString Decimal(double valor, int casas) { return QString::number(valor, 'f', casas); }

bool SoDigitos(const QString& t) {
  for (const QChar c : t)
    if (!c.isDigit()) return false;
  return true;
}

// A code typed in a field (invoice branch, supplier): empty is 0.
int CodigoDigitado(const QString& texto, const QString& campo) {
  const QString t = texto.trimmed();
  if (t.isEmpty()) return 0;
  if (!SoDigitos(t) || t.size() > 9) throw EConvertError(QStringLiteral("%1 inválido: '%2'").arg(campo, t));
  return t.toInt();
}

// A slot's barcode: empty is 0 (the database generates one).
qint64 CodigoBarras(const QString& texto, const QString& tam) {
  const QString t = texto.trimmed();
  if (t.isEmpty()) return 0;
  if (!SoDigitos(t) || t.size() > 13)
    throw EConvertError(QStringLiteral("Código de barras inválido no tamanho %1: '%2'").arg(tam.trimmed(), t));
  return t.toLongLong();
}

// The invoice date: none when nothing but separators and blanks was typed.
std::optional<QDate> DataNota(const QString& texto) {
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
  std::array<double, SlotsGrade> Qtde{};
  std::array<qint64, SlotsGrade> CodBar{};
  double Soma = 0;
  int NfeFilial = 0, Fornec = 0;
  std::optional<QDate> NfeData;
  QDate Data;
};

Valores Converte(const TRecebimento& r) {
  Valores v;
  const auto filial = FilialDestino(r.FilDes);
  if (!filial) throw EConvertError(QStringLiteral("Filial Inválida!"));
  v.Filial = *filial;
  for (int i = 0; i < SlotsGrade; ++i) {
    const TSlotRecebimento& s = r.Slots[i];
    const auto qtde = QuantidadeDoTexto(s.Qtde);
    if (!qtde || *qtde < 0) throw EConvertError(QStringLiteral("Quantidade inválida no tamanho %1: '%2'").arg(s.Tam.trimmed(), s.Qtde));
    // A slot the size table leaves empty has no item to receive.
    v.Qtde[i] = s.Tam.trimmed().isEmpty() ? 0 : *qtde;
    v.CodBar[i] = v.Qtde[i] > 0 ? CodigoBarras(s.CodBar, s.Tam) : 0;
    if (v.Qtde[i] > 0) v.Soma += v.Qtde[i];
  }
  v.Soma = std::round(v.Soma * 1000.0) / 1000.0;
  // Nothing to receive posts nothing: no movement, and no cost history.
  if (v.Soma <= 0) throw Exception(QStringLiteral("Falta informar quantidade(s)!"));
  v.NfeFilial = CodigoDigitado(r.NfeFilial, QStringLiteral("Filial da NF"));
  v.Fornec = CodigoDigitado(r.Fornec, QStringLiteral("Fornecedor"));
  v.NfeData = DataNota(r.NfeData);
  v.Data = StrToDate(r.Data);
  return v;
}

QString TextoEntrada() {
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

void AtualizaCustoMedio(TIBSQL* sql, const TRecebimento& r, const Valores& v) {
  Prepara(sql, QStringLiteral("execute procedure atualiza_cusmed(:codmer,:precus,:qtde,:usuario,:data)"));
  sql->ParamByName(QStringLiteral("codmer"))->SetAsInteger(r.CodMer);
  sql->ParamByName(QStringLiteral("precus"))->SetAsString(Decimal(r.PreCus, 2));
  sql->ParamByName(QStringLiteral("qtde"))->SetAsString(Decimal(v.Soma, 3));
  sql->ParamByName(QStringLiteral("usuario"))->SetAsString(r.Usuario);
  sql->ParamByName(QStringLiteral("data"))->SetAsDate(v.Data);
  sql->ExecQuery();
  sql->Close();
}

void EntradaEstoque(TIBSQL* sql, const TRecebimento& r, const Valores& v) {
  Prepara(sql, TextoEntrada());
  const auto p = [sql](const QString& nome) { return sql->ParamByName(nome); };
  p(QStringLiteral("codmer"))->SetAsInteger(r.CodMer);
  p(QStringLiteral("comple"))->SetAsString(r.Comple);
  p(QStringLiteral("fildes"))->SetAsInteger(v.Filial);
  for (int i = 0; i < SlotsGrade; ++i) {
    const TSlotRecebimento& s = r.Slots[i];
    p(Slot(QStringLiteral("tam"), i))->SetAsString(s.Tam.trimmed());
    p(Slot(QStringLiteral("qt"), i))->SetAsString(Decimal(v.Qtde[i], 3));
    p(Slot(QStringLiteral("cb"), i))->SetAsInt64(v.CodBar[i]);
    p(Slot(QStringLiteral("gtin"), i))->SetAsString(s.Gtin.trimmed());
    p(Slot(QStringLiteral("codite"), i))->SetAsInteger(s.CodIte);
    p(Slot(QStringLiteral("excb"), i))->SetAsInteger(s.Excb);
  }
  p(QStringLiteral("data"))->SetAsDate(v.Data);
  p(QStringLiteral("usuario"))->SetAsString(r.Usuario);
  p(QStringLiteral("nfe_nr"))->SetAsString(r.NfeNr.trimmed());
  if (v.NfeData)
    p(QStringLiteral("nfe_data"))->SetAsDate(*v.NfeData);
  else
    p(QStringLiteral("nfe_data"))->Clear();
  p(QStringLiteral("nfe_filial"))->SetAsInteger(v.NfeFilial);
  p(QStringLiteral("codfor"))->SetAsInteger(v.Fornec);
  sql->ExecQuery();
  sql->Close();
}

// The receipt procedure writes its movements as receipts (11); another
// entry type is given to the rows this posting inserted: those numbered
// after `inicio`, of its user, branch and goods.
qint64 UltimoMovimento(TIBSQL* sql) {
  Prepara(sql, QStringLiteral("select gen_id(GEN_MOVEST_ID, 0) from rdb$database"));
  sql->ExecQuery();
  const qint64 n = sql->Fields(0)->AsInt64();
  sql->Close();
  return n;
}

void TipoDosMovimentos(TIBSQL* sql, const TRecebimento& r, const Valores& v, qint64 inicio) {
  Prepara(sql, QStringLiteral("update movest set tipmov = :tipmov\n"
                              "where nrseq > :inicio and tipmov = 11 and digita = :usuario and filial = :filial\n"
                              "and codite in (select codite from itens where codmer = :codmer)"));
  sql->ParamByName(QStringLiteral("tipmov"))->SetAsInteger(r.TipMov);
  sql->ParamByName(QStringLiteral("inicio"))->SetAsInt64(inicio);
  sql->ParamByName(QStringLiteral("usuario"))->SetAsString(r.Usuario);
  sql->ParamByName(QStringLiteral("filial"))->SetAsInteger(v.Filial);
  sql->ParamByName(QStringLiteral("codmer"))->SetAsInteger(r.CodMer);
  sql->ExecQuery();
  sql->Close();
}

// The item a slot posted to: its own code, or the newest item of the colour
// and size (the one the posting created). Each of the two statements is
// prepared once per posting and run for every slot of its kind.
class LeitorLinhas {
 public:
  LeitorLinhas(TIBSQL* trab, const TRecebimento& r, const Valores& v) : r_(r), v_(v) {
    for (TIBSQL* q : {&porCodigo_, &porTamanho_}) {
      q->SetDatabase(trab->Database());
      q->SetTransaction(trab->Transaction());
    }
    const QString inicio = QStringLiteral("select first 1 it.codite, it.codbar, it.gtin, qt.estatu from itens it\n"
                                          "left join qtest qt on qt.codite = it.codite and qt.loja = :loja\n"
                                          "where ");
    porCodigo_.SQL()->Add(inicio + QStringLiteral("it.codite = :codite\norder by it.codite desc"));
    porTamanho_.SQL()->Add(inicio + QStringLiteral("it.codmer = :codmer and it.comple = :comple and it.tam = :tam\n"
                                                   "order by it.codite desc"));
  }

  TLinhaRecebida Le(int i) {
    const TSlotRecebimento& s = r_.Slots[i];
    TIBSQL* sql = s.CodIte > 0 ? &porCodigo_ : &porTamanho_;
    sql->ParamByName(QStringLiteral("loja"))->SetAsInteger(v_.Filial);
    if (s.CodIte > 0) {
      sql->ParamByName(QStringLiteral("codite"))->SetAsInteger(s.CodIte);
    } else {
      sql->ParamByName(QStringLiteral("codmer"))->SetAsInteger(r_.CodMer);
      sql->ParamByName(QStringLiteral("comple"))->SetAsString(r_.Comple);
      sql->ParamByName(QStringLiteral("tam"))->SetAsString(s.Tam.trimmed());
    }
    sql->ExecQuery();
    TLinhaRecebida l;
    l.Slot = i;
    l.Tam = s.Tam.trimmed();
    l.Qtde = v_.Qtde[i];
    if (!sql->Eof()) {
      l.CodIte = sql->FieldByName(QStringLiteral("CODITE"))->AsInteger();
      const qint64 cb = sql->FieldByName(QStringLiteral("CODBAR"))->AsInt64();
      l.CodBar = cb ? QString::number(cb) : QString();
      l.Gtin = sql->FieldByName(QStringLiteral("GTIN"))->AsString();
      l.Saldo = sql->FieldByName(QStringLiteral("ESTATU"))->AsFloat();
    }
    sql->Close();
    return l;
  }

 private:
  const TRecebimento& r_;
  const Valores& v_;
  TIBSQL porCodigo_, porTamanho_;
};

}  // namespace

std::optional<TRecusaRecebimento> ConfereRecebimento(const TRecebimento& r, bool nfObrigatoria, bool dataObrigatoria) {
  if (nfObrigatoria && r.NfeNr.trimmed().isEmpty())
    return TRecusaRecebimento{QStringLiteral("Nr da Nf é Obrigatório!"), TCampoRecebimento::NrNf};
  bool temData = false;
  for (const QChar c : r.NfeData) temData = temData || c.isDigit();
  if (dataObrigatoria && !temData)
    return TRecusaRecebimento{QStringLiteral("Data da Nf é Obrigatória!"), TCampoRecebimento::DataNf};
  bool semQuantidade = true;
  for (int i = 0; i < SlotsGrade; ++i) {
    const TSlotRecebimento& s = r.Slots[i];
    if (s.Qtde.trimmed().isEmpty()) continue;
    const auto qtde = QuantidadeDoTexto(s.Qtde);
    // A zero is a size left out; anything else below what a receipt takes is refused.
    if (!qtde || (*qtde != 0 && !RecusaQuantidade(TPostagemEstoque::GradeRecebimento, *qtde).isEmpty()))
      return TRecusaRecebimento{QStringLiteral("Quantidade Inválida no tamanho %1: %2").arg(s.Tam.trimmed(), s.Qtde.trimmed()),
                                TCampoRecebimento::Qtde, i};
    semQuantidade = semQuantidade && (s.Tam.trimmed().isEmpty() || *qtde == 0);
  }
  if (semQuantidade)
    return TRecusaRecebimento{QStringLiteral("Falta informar quantidade(s)!"), TCampoRecebimento::PrimeiraQtde};
  return std::nullopt;
}

QList<TLinhaRecebida> LancaRecebimento(TIBSQL* sql, const TRecebimento& r) {
  const Valores v = Converte(r);
  TTransacao tr(sql->Transaction());
  QList<TLinhaRecebida> linhas;
  {
    if (r.CalculaCustoMedio) AtualizaCustoMedio(sql, r, v);
    const qint64 inicio = r.TipMov != 11 ? UltimoMovimento(sql) : 0;
    EntradaEstoque(sql, r, v);
    if (r.TipMov != 11) TipoDosMovimentos(sql, r, v, inicio);
    LeitorLinhas leitor(sql, r, v);
    for (int i = 0; i < SlotsGrade; ++i)
      if (v.Qtde[i] > 0) linhas.append(leitor.Le(i));
  }
  tr.Commit();
  return linhas;
}

TFocoAposEntrada FocoAposEntrada(const QString& letra) {
  const QString l = letra.trimmed().toUpper();
  if (l == QLatin1String("Z")) return TFocoAposEntrada::ZeraTudo;
  if (l == QLatin1String("R")) return TFocoAposEntrada::Referencia;
  if (l == QLatin1String("F")) return TFocoAposEntrada::Filial;
  return TFocoAposEntrada::Complemento;
}

TResultadoEntrada ConfirmaEntrada(TGradeRecebimento& grade, TIBSQL* trab, TRecebimento r, const TPassosEntrada& passos) {
  TBitBtn* botao = grade.BitBtnConfirmaMovimento;
  if (botao->Tag == 1) return TResultadoEntrada::EmAndamento;
  r.Slots = grade.Slots();
  if (const auto recusa = ConfereRecebimento(r, passos.NfObrigatoria, passos.DataObrigatoria)) {
    Mensagem(recusa->Mensagem, 64);
    if (recusa->Campo == TCampoRecebimento::PrimeiraQtde)
      grade.EditQtde[0]->SetFocus();
    else if (recusa->Campo == TCampoRecebimento::Qtde)
      grade.EditQtde[recusa->Slot]->SetFocus();
    else if (passos.FocaRecusa)
      passos.FocaRecusa(recusa->Campo);
    return TResultadoEntrada::Recusada;
  }
  botao->Tag = 1;
  bool lancada = ExecutaBotao(nullptr, [&] {
    const QList<TLinhaRecebida> linhas = LancaRecebimento(trab, r);
    grade.CarregaGradeTamanhos();
    if (passos.IncluiRomaneio) passos.IncluiRomaneio(linhas);
    grade.LimpaQuantidades();
  });
  if (lancada) {
    Mensagem(QStringLiteral("Movimento Efetuado OK!"), 64);
    lancada = ExecutaBotao(nullptr, [&] {
      const QStringList cores = grade.CarregaComplementos();
      if (passos.RecarregaCores) passos.RecarregaCores(cores);
    });
  }
  const TResultadoEntrada resultado = lancada ? TResultadoEntrada::Lancada : TResultadoEntrada::Falhou;
  try {
    if (passos.Finaliza) passos.Finaliza();
  } catch (...) {
    botao->Tag = 0;
    throw;
  }
  botao->Tag = 0;
  return resultado;
}
