#include "stock/FerramentasEstoque.h"
#include "ibx/IBX.h"
#include "shared/UnitBibHelpers.h"
#include "shared/UnitDataModule1Helpers.h"
#include "vcl/StdCtrls.h"
#include <algorithm>
#include <cmath>
#include <limits>

// ---------------------------------------------------------------------------
// Typed values

std::optional<int> FilialManual(const QString& texto) {
  bool ok = false;
  const int filial = texto.trimmed().toInt(&ok);
  if (!ok || filial < 1 || filial > 998) return std::nullopt;
  return filial;
}

QString MensagemFilialRecusada(const QString& texto) {
  if (texto.trimmed() == QLatin1String("999")) return QStringLiteral("Filial 999 é reservada para o sistema");
  return QStringLiteral("Filial Inválida!");
}

bool ConfereFilialDigitada(TEdit* edit) {
  if (edit->Text().trimmed().isEmpty() || FilialManual(edit->Text())) return true;
  Mensagem(MensagemFilialRecusada(edit->Text()), 48);
  edit->SetText(QString());
  edit->SetFocus();
  return false;
}

QString QuantidadeSql(double quantidade) {
  const double milesimos = std::round(std::fabs(quantidade) * 1000.0);
  const qint64 m = static_cast<qint64>(milesimos);
  QString texto = QStringLiteral("%1.%2").arg(m / 1000).arg(m % 1000, 3, 10, QLatin1Char('0'));
  if (quantidade < 0 && m != 0) texto.prepend(QLatin1Char('-'));
  return QLatin1Char('\'') + texto + QLatin1Char('\'');
}

bool ConfirmaQuantidade(double quantidade) {
  if (quantidade <= QuantidadeLimitePergunta) return true;
  return Mensagem(QStringLiteral("Quantidade acima de 100!\n\nConfirma esta quantidade?"), 292) == IDYES;
}

TListaCompactada ListaItensCompactada(const QList<TLinhaLista>& linhas) {
  TListaCompactada lista;
  lista.Quantidade = static_cast<int>(linhas.size());
  for (const TLinhaLista& l : linhas) {
    lista.CodigosBarras += AlinhaEsquerda(l.CodBar, 13);
    // Three decimals, as every quantity is kept.
    lista.Quantidades += AlinhaEsquerda(QuantidadeSql(TextoParaValor(l.Qtde)).remove(QLatin1Char('\'')), 15);
  }
  return lista;
}

// ---------------------------------------------------------------------------
// Policy letters

TAcaoEstoqueNegativo AcaoEstoqueNegativo(const QString& letra) {
  if (letra == QLatin1String("S")) return TAcaoEstoqueNegativo::SemVerificacao;
  if (letra == QLatin1String("A")) return TAcaoEstoqueNegativo::Pergunta;
  if (letra == QLatin1String("U")) return TAcaoEstoqueNegativo::Supervisor;
  if (letra == QLatin1String("N")) return TAcaoEstoqueNegativo::Recusa;
  return TAcaoEstoqueNegativo::Prossegue;
}

// ---------------------------------------------------------------------------
// Finding goods and items

namespace {

void Prepara(TIBSQL* q, const QString& sql) {
  q->Close();
  q->SQL()->Clear();
  q->SQL()->Add(sql);
}

TMercadoriaEncontrada LeMercadoria(TIBSQL* q) {
  TMercadoriaEncontrada m;
  m.CodMer = q->FieldByName(QStringLiteral("CODMER"))->AsInteger();
  m.Marca = q->FieldByName(QStringLiteral("MARCA"))->AsInteger();
  m.Refer = q->FieldByName(QStringLiteral("REFER"))->AsString();
  m.Descri = q->FieldByName(QStringLiteral("DESCRI"))->AsString();
  m.PreCus = q->FieldByName(QStringLiteral("PRECUS"))->AsFloat();
  m.PreVen = q->FieldByName(QStringLiteral("PREVEN"))->AsFloat();
  return m;
}

}  // namespace

std::optional<TMercadoriaEncontrada> ProcuraCodigoBarras(TIBSQL* q, const QString& codigo, bool aceitaGtin) {
  bool ok = false;
  const qint64 numero = codigo.trimmed().toLongLong(&ok);
  if (!ok || numero <= 0) return std::nullopt;
  Prepara(q, aceitaGtin ? QStringLiteral("select * from itens_mercad where codbar = :codbar or gtin = :gtin")
                        : QStringLiteral("select * from itens_mercad where codbar = :codbar"));
  q->ParamByName(QStringLiteral("codbar"))->SetAsInt64(numero);
  if (aceitaGtin) q->ParamByName(QStringLiteral("gtin"))->SetAsString(codigo.trimmed());
  q->ExecQuery();
  if (q->Eof()) {
    q->Close();
    return std::nullopt;
  }
  TMercadoriaEncontrada m = LeMercadoria(q);
  m.Comple = q->FieldByName(QStringLiteral("COMPLE"))->AsString();
  m.Tam = q->FieldByName(QStringLiteral("TAM"))->AsString();
  q->Close();
  return m;
}

std::optional<TMercadoriaEncontrada> ProcuraMarcaReferencia(TIBSQL* q, const QString& marca, const QString& refer) {
  bool ok = false;
  const int codigo = marca.trimmed().toInt(&ok);
  if (!ok) return std::nullopt;
  Prepara(q, QStringLiteral("select * from mercad\n where refer = :refer\n and marca = :marca"));
  q->ParamByName(QStringLiteral("refer"))->SetAsString(refer);
  q->ParamByName(QStringLiteral("marca"))->SetAsInteger(codigo);
  q->ExecQuery();
  if (q->Eof()) {
    q->Close();
    return std::nullopt;
  }
  TMercadoriaEncontrada m = LeMercadoria(q);
  q->Close();
  return m;
}

QList<TItemMercadoria> CarregaItens(TIBSQL* q, int codmer, std::optional<int> filial) {
  if (filial)
    Prepara(q, QStringLiteral("select itens.*, qtest.estatu from itens\n"
                              " left join qtest on (qtest.codite = itens.codite) and (qtest.loja = :filial)\n"
                              " where itens.codmer = :codmer\n"
                              " order by itens.comple, itens.tam"));
  else
    Prepara(q, QStringLiteral("select itens.* from itens\n where codmer = :codmer\n order by comple,tam"));
  q->ParamByName(QStringLiteral("codmer"))->SetAsInteger(codmer);
  if (filial) q->ParamByName(QStringLiteral("filial"))->SetAsInteger(*filial);
  QList<TItemMercadoria> itens;
  for (q->ExecQuery(); !q->Eof(); q->Next()) {
    TItemMercadoria it;
    it.CodIte = q->FieldByName(QStringLiteral("CODITE"))->AsInteger();
    it.Comple = q->FieldByName(QStringLiteral("COMPLE"))->AsString();
    it.Tam = q->FieldByName(QStringLiteral("TAM"))->AsString();
    it.CodBar = q->FieldByName(QStringLiteral("CODBAR"))->AsInt64();
    if (filial) it.EstAtu = q->FieldByName(QStringLiteral("ESTATU"))->AsFloat();
    itens.append(it);
  }
  q->Close();
  return itens;
}

QStringList Complementos(const QList<TItemMercadoria>& itens) {
  QStringList lista;
  for (const TItemMercadoria& it : itens)
    if (lista.isEmpty() || lista.last().trimmed() != it.Comple.trimmed()) lista.append(it.Comple);
  return lista;
}

const TItemMercadoria* ItemDoComplementoTamanho(const QList<TItemMercadoria>& itens, const QString& comple,
                                               const QString& tam) {
  for (const TItemMercadoria& it : itens)
    if (it.Comple.trimmed() == comple.trimmed() && it.Tam.trimmed() == tam.trimmed()) return &it;
  return nullptr;
}

// ---------------------------------------------------------------------------
// Postings

namespace {

void Executa(TIBSQL* sql, const QString& texto) {
  Prepara(sql, texto);
  sql->ExecQuery();
  sql->Close();
}

// Runs `trabalho` in the statement's transaction: started here, committed
// when it returns true, rolled back when it returns false or raises.
bool EmTransacao(TIBSQL* sql, const std::function<bool()>& trabalho) {
  TIBTransaction* tr = sql->Transaction();
  if (tr->InTransaction()) tr->Rollback();
  tr->StartTransaction();
  try {
    if (!trabalho()) {
      sql->Close();
      tr->Rollback();
      return false;
    }
    tr->Commit();
  } catch (...) {
    sql->Close();
    if (tr->InTransaction()) tr->Rollback();
    throw;
  }
  return true;
}

QString InsertMovimento(const TMovimentoManual& m, double qtde, bool entrada) {
  QString texto = QStringLiteral("insert into movest (filial, codite, qtde, tipmov, descri, data, digita%1)\nvalues (")
                      .arg(entrada ? QStringLiteral(", codfor, valuni") : QString());
  texto += QString::number(m.Filial) + QLatin1Char(',') + QString::number(m.CodIte) + QLatin1Char(',') +
           QuantidadeSql(qtde) + QLatin1Char(',') + QString::number(m.TipMov) + QLatin1Char(',') +
           TextoSql(m.Histor.left(40)) + QLatin1Char(',') + DataSql(m.Data) + QLatin1Char(',') + TextoSql(m.Usuario);
  if (entrada) texto += QStringLiteral(",0,") + ValorSql(m.ValUni);
  return texto + QLatin1Char(')');
}

QString AjusteQtdRec(const TMovimentoManual& m, double qtde) {
  return QStringLiteral("update mercad set qtdrec = coalesce(qtdrec,0) + %1 where codmer = %2")
      .arg(QuantidadeSql(qtde).remove(QLatin1Char('\'')))
      .arg(m.CodMer);
}

}  // namespace

std::optional<qint64> CodigoBarrasParaLista(TIBSQL* trabalho, int codite) {
  qint64 codbar = 0;
  int outros = 0;
  bool gerado = false;
  EmTransacao(trabalho, [&] {
    Prepara(trabalho, QStringLiteral("update itens set codbar = (select novcodbar from novo_codbar)\n"
                                     "where codite = :codite and coalesce(codbar,0) = 0\n"
                                     "returning codbar"));
    trabalho->ParamByName(QStringLiteral("codite"))->SetAsInteger(codite);
    trabalho->ExecQuery();
    gerado = !trabalho->Eof() && trabalho->FieldByName(QStringLiteral("CODBAR"))->AsInt64() != 0;
    trabalho->Close();
    Prepara(trabalho, QStringLiteral("select it.codbar, (select count(*) from itens o\n"
                                     " where o.codbar = it.codbar and o.codite <> it.codite) outros\n"
                                     "from itens it where it.codite = :codite"));
    trabalho->ParamByName(QStringLiteral("codite"))->SetAsInteger(codite);
    trabalho->ExecQuery();
    if (!trabalho->Eof()) {
      codbar = trabalho->FieldByName(QStringLiteral("CODBAR"))->AsInt64();
      outros = trabalho->FieldByName(QStringLiteral("OUTROS"))->AsInteger();
    }
    trabalho->Close();
    return true;
  });
  if (codbar <= 0) return std::nullopt;
  if (outros > 0) {
    Mensagem(QStringLiteral("Código de barras %1 pertence a mais de um item! Corrija o cadastro antes de lançá-lo.")
                 .arg(codbar),
             48);
    return std::nullopt;
  }
  if (gerado) Mensagem(QStringLiteral("Item sem código de barras: recebeu o código %1.").arg(codbar), 64);
  return codbar;
}

void PostaEntrada(TIBSQL* sql, const TMovimentoManual& m) {
  EmTransacao(sql, [&] {
    Executa(sql, InsertMovimento(m, m.Qtde, true));
    if (m.TipMov == 11) Executa(sql, AjusteQtdRec(m, m.Qtde));
    return true;
  });
}

double EstoqueDisponivel(TIBSQL* sql, int codite, int filial, bool trava) {
  Prepara(sql, QStringLiteral("select coalesce(qt.estatu,0)-coalesce(qt.estconsig,0) estdisp from qtest qt\n"
                              "where qt.codite = :codite\nand qt.loja = :filial%1")
                   .arg(trava ? QStringLiteral("\nwith lock") : QString()));
  sql->ParamByName(QStringLiteral("codite"))->SetAsInteger(codite);
  sql->ParamByName(QStringLiteral("filial"))->SetAsInteger(filial);
  sql->ExecQuery();
  const double disponivel = sql->Eof() ? 0 : sql->FieldByName(QStringLiteral("ESTDISP"))->AsFloat();
  sql->Close();
  return disponivel;
}

TResultadoSaida PostaSaida(TIBSQL* sql, const TMovimentoManual& m, const QString& letra,
                           const std::function<bool(double)>& autorizaFalta) {
  TResultadoSaida resultado = TResultadoSaida::Postada;
  EmTransacao(sql, [&] {
    const TAcaoEstoqueNegativo acao = AcaoEstoqueNegativo(letra);
    if (acao != TAcaoEstoqueNegativo::SemVerificacao) {
      const double disponivel = EstoqueDisponivel(sql, m.CodIte, m.Filial, true);
      if (m.Qtde > disponivel) {
        if (acao == TAcaoEstoqueNegativo::Recusa) {
          resultado = TResultadoSaida::Recusada;
          return false;
        }
        if ((acao == TAcaoEstoqueNegativo::Pergunta || acao == TAcaoEstoqueNegativo::Supervisor) &&
            !autorizaFalta(disponivel)) {
          resultado = TResultadoSaida::Desistiu;
          return false;
        }
      }
    }
    Executa(sql, InsertMovimento(m, -m.Qtde, false));
    if (m.TipMov == 26) Executa(sql, AjusteQtdRec(m, -m.Qtde));
    return true;
  });
  return resultado;
}

bool PostaAjuste(TIBSQL* sql, int codite, double nova, int filial, const QString& data, const QString& usuario,
                 const std::function<bool(double)>& autorizaReducao) {
  return EmTransacao(sql, [&] {
    Prepara(sql, QStringLiteral("update qtest set estatu = estatu where codite = :codite and loja = :filial\n"
                                "returning coalesce(estatu,0) estatu"));
    sql->ParamByName(QStringLiteral("codite"))->SetAsInteger(codite);
    sql->ParamByName(QStringLiteral("filial"))->SetAsInteger(filial);
    sql->ExecQuery();
    const double atual = sql->Eof() ? 0 : sql->FieldByName(QStringLiteral("ESTATU"))->AsFloat();
    sql->Close();
    if (nova < atual && !autorizaReducao(atual)) return false;
    Executa(sql, QStringLiteral("execute procedure ajuste_estoque(%1,%2,%3,%4,%5)")
                     .arg(codite)
                     .arg(QuantidadeSql(nova))
                     .arg(filial)
                     .arg(DataSql(data), TextoSql(usuario)));
    return true;
  });
}

void ZeraEstoque(TIBSQL* sql, int filial, const QString& usuario, bool gravaEspelho) {
  EmTransacao(sql, [&] {
    if (gravaEspelho) Executa(sql, QStringLiteral("execute procedure gera_espelho_estoque(%1)").arg(filial));
    Executa(sql, QStringLiteral("execute procedure zera_estoque(%1,%2)").arg(filial).arg(TextoSql(usuario)));
    return true;
  });
}

void ZeraEstoqueParcial(TIBSQL* sql, const TZeramentoParcial& z, const QString& usuario) {
  const auto sn = [](bool b) { return b ? QStringLiteral("'S'") : QStringLiteral("'N'"); };
  const QString texto = QStringLiteral("execute procedure zera_estoque_parcial2(%1,%2,%3,%4,%5,%6,%7,%8,%9)")
                            .arg(QString::number(z.Filial), TextoSql(usuario), ValorSql(z.Grupo), ValorSql(z.Marca),
                                 sn(z.SoNegativo), sn(z.SoSemMovto), DataSql(z.DataMovto), sn(z.SoCadastroAntes),
                                 DataSql(z.DataCadastro));
  EmTransacao(sql, [&] {
    Executa(sql, texto);
    return true;
  });
}

void GravaEspelhoEstoque(TIBSQL* sql, int filial) {
  EmTransacao(sql, [&] {
    Executa(sql, QStringLiteral("execute procedure gera_espelho_estoque(%1)").arg(filial));
    return true;
  });
}

int FilialQueEntrega(const TTransferencia& t) {
  return t.Modo == TModoTransferencia::Recebimento ? 999 : t.Origem;
}

namespace {

// The list's items in the order they first appear, each with its lines summed.
struct TItemTransferido {
  QString CodBar;
  double Qtde = 0;
};
QList<TItemTransferido> ItensSomados(const QList<TLinhaLista>& linhas) {
  QList<TItemTransferido> itens;
  for (const TLinhaLista& l : linhas) {
    const QString codbar = l.CodBar.trimmed();
    auto it = std::find_if(itens.begin(), itens.end(), [&](const TItemTransferido& i) { return i.CodBar == codbar; });
    if (it == itens.end()) it = itens.insert(itens.end(), TItemTransferido{codbar, 0});
    it->Qtde += TextoParaValor(l.Qtde);
  }
  return itens;
}

int CodIteDoCodBar(TIBSQL* sql, const QString& codbar) {
  bool ok = false;
  const qint64 numero = codbar.toLongLong(&ok);
  if (!ok || numero <= 0) return 0;
  Prepara(sql, QStringLiteral("select codite from itens where codbar = :codbar"));
  sql->ParamByName(QStringLiteral("codbar"))->SetAsInt64(numero);
  sql->ExecQuery();
  const int codite = sql->Eof() ? 0 : sql->FieldByName(QStringLiteral("CODITE"))->AsInteger();
  sql->Close();
  return codite;
}

QString ChamadaTransfEstoque(const TTransferencia& t) {
  const TListaCompactada lista = ListaItensCompactada(t.Linhas);
  const bool recebe = t.Modo != TModoTransferencia::Envio, envia = t.Modo != TModoTransferencia::Recebimento;
  const auto sn = [](bool b) { return b ? QStringLiteral("'S'") : QStringLiteral("'N'"); };
  return QStringLiteral("select * from transf_estoque(%1,%2,%3,'',%4,%5,%6,%7,%8,%9,%10,%11)")
      .arg(QString::number(t.Modo == TModoTransferencia::Recebimento ? t.NrRomaneio : 0), QString::number(t.Origem),
           QString::number(t.Destino), QString::number(lista.Quantidade), TextoSql(lista.CodigosBarras),
           TextoSql(lista.Quantidades), DataSql(t.Data), TextoSql(t.Usuario), sn(recebe))
      .arg(sn(envia), QString::number(static_cast<int>(t.Modo)));
}

}  // namespace

TResultadoTransferencia PostaTransferencia(
    TIBSQL* sql, const TTransferencia& t, const QString& letra,
    const std::function<bool(int codite, const QString& codbar, double disponivel)>& autorizaFalta) {
  TResultadoTransferencia r;
  const TAcaoEstoqueNegativo acao = AcaoEstoqueNegativo(letra);
  EmTransacao(sql, [&] {
    if (acao != TAcaoEstoqueNegativo::SemVerificacao) {
      for (const TItemTransferido& item : ItensSomados(t.Linhas)) {
        const int codite = CodIteDoCodBar(sql, item.CodBar);
        if (codite == 0) continue;  // the procedure refuses it
        const double disponivel = EstoqueDisponivel(sql, codite, FilialQueEntrega(t), true);
        if (item.Qtde <= disponivel) continue;
        if (acao == TAcaoEstoqueNegativo::Recusa) {
          r = {TResultadoTransferencia::Recusada, 0, item.CodBar, disponivel};
          return false;
        }
        if ((acao == TAcaoEstoqueNegativo::Pergunta || acao == TAcaoEstoqueNegativo::Supervisor) &&
            !autorizaFalta(codite, item.CodBar, disponivel)) {
          r = {TResultadoTransferencia::Desistiu, 0, item.CodBar, disponivel};
          return false;
        }
      }
    }
    Prepara(sql, ChamadaTransfEstoque(t));
    sql->ExecQuery();
    if (t.Modo != TModoTransferencia::Recebimento && !sql->Eof())
      r.NrRomaneio = sql->FieldByName(QStringLiteral("NR_ROMANEIO"))->AsInt64();
    sql->Close();
    return true;
  });
  if (r.Situacao == TResultadoTransferencia::Postada && t.Modo == TModoTransferencia::Recebimento)
    r.NrRomaneio = t.NrRomaneio;
  return r;
}

bool FilialCadastrada(TIBSQL* leitura, int filial) {
  Prepara(leitura, QStringLiteral("select codigo from filiais where codigo = :filial"));
  leitura->ParamByName(QStringLiteral("filial"))->SetAsInteger(filial);
  leitura->ExecQuery();
  const bool existe = !leitura->Eof();
  leitura->Close();
  return existe;
}

std::optional<int> FilialDoBalanco(TIBSQL* leitura, const QString& texto, const QString& mensagemVazia) {
  if (texto.trimmed().isEmpty()) {
    Mensagem(mensagemVazia, 64);
    return std::nullopt;
  }
  const auto filial = FilialManual(texto);
  if (!filial) {
    Mensagem(MensagemFilialRecusada(texto), 48);
    return std::nullopt;
  }
  if (!FilialCadastrada(leitura, *filial)) {
    Mensagem(QStringLiteral("Filial não cadastrada!"), 48);
    return std::nullopt;
  }
  return filial;
}

// ---------------------------------------------------------------------------
// Counting a packing list

std::optional<int> NumeroRomaneio(const QString& texto) {
  bool ok = false;
  const qint64 numero = texto.trimmed().toLongLong(&ok);
  if (!ok || numero < 1 || numero > std::numeric_limits<qint32>::max()) return std::nullopt;
  return static_cast<int>(numero);
}

TRomaneioConferencia ProcuraRomaneioConferencia(TIBSQL* q, int romaneio, int filial) {
  Prepara(q, QStringLiteral("select first 1 nrseq from movest where nr_romaneio = :romaneio"));
  q->ParamByName(QStringLiteral("romaneio"))->SetAsInteger(romaneio);
  q->ExecQuery();
  if (q->Eof()) {
    q->Close();
    return TRomaneioConferencia::NaoEncontrado;
  }
  // Only the send rows say where the list goes.
  Prepara(q, QStringLiteral("select first 1 filaux from movest\n"
                            "where nr_romaneio = :romaneio and tiprom = 1 and filial <> 999"));
  q->ParamByName(QStringLiteral("romaneio"))->SetAsInteger(romaneio);
  q->ExecQuery();
  const bool outra = !q->Eof() && !q->FieldByName(QStringLiteral("FILAUX"))->IsNull() &&
                     q->FieldByName(QStringLiteral("FILAUX"))->AsInteger() != filial;
  q->Close();
  return outra ? TRomaneioConferencia::OutraFilial : TRomaneioConferencia::Encontrado;
}

namespace {

bool ChaveDuplicada(const EIBError& e) { return e.SQLCode == -803; }

void ParametrosContagem(TIBSQL* sql, const TContagemRomaneio& c) {
  sql->ParamByName(QStringLiteral("romaneio"))->SetAsInteger(c.Romaneio);
  sql->ParamByName(QStringLiteral("codite"))->SetAsInteger(c.CodIte);
}

}  // namespace

std::optional<TContagemAlheia> ArquivaContagem(TIBSQL* sql, const TContagemRomaneio& c) {
  const QString chave = QStringLiteral("where nr_romaneio = :romaneio and codite = :codite");
  for (int tentativa = 1;; ++tentativa) {
    std::optional<TContagemAlheia> alheia;
    try {
      EmTransacao(sql, [&] {
        Prepara(sql, QStringLiteral("select filrec, data, digita from conftran\n") + chave + QStringLiteral("\nwith lock"));
        ParametrosContagem(sql, c);
        sql->ExecQuery();
        if (sql->Eof()) {
          sql->Close();
          Prepara(sql, QStringLiteral("insert into conftran (nr_romaneio, codite, filrec, qtde, data, digita)\n"
                                      "values (:romaneio, :codite, %1, %2, %3, %4)")
                           .arg(c.Filial)
                           .arg(QuantidadeSql(c.Qtde), DataSql(c.Data), TextoSql(c.Usuario)));
        } else {
          const TContagemAlheia existente{sql->FieldByName(QStringLiteral("FILREC"))->AsString(),
                                          sql->FieldByName(QStringLiteral("DATA"))->AsString(),
                                          sql->FieldByName(QStringLiteral("DIGITA"))->AsString().trimmed()};
          const bool mesma = sql->FieldByName(QStringLiteral("FILREC"))->AsInteger() == c.Filial &&
                             !sql->FieldByName(QStringLiteral("FILREC"))->IsNull() &&
                             sql->FieldByName(QStringLiteral("DATA"))->AsDate().toString(QStringLiteral("dd/MM/yy")) == c.Data &&
                             existente.Usuario == c.Usuario.trimmed();
          sql->Close();
          if (!mesma) {
            alheia = existente;
            return false;
          }
          Prepara(sql, QStringLiteral("update conftran set qtde = coalesce(qtde,0) + %1\n")
                           .arg(QuantidadeSql(c.Qtde).remove(QLatin1Char('\''))) +
                           chave);
        }
        ParametrosContagem(sql, c);
        sql->ExecQuery();
        sql->Close();
        return true;
      });
      return alheia;
    } catch (const EIBError& e) {
      // Another station stored the item's first count after this one read
      // the list: read it again, now with that row.
      if (tentativa > 1 || !ChaveDuplicada(e)) throw;
    }
  }
}

void ExcluiContagem(TIBSQL* sql, int romaneio, int codite) {
  EmTransacao(sql, [&] {
    Prepara(sql, QStringLiteral("delete from conftran\nwhere nr_romaneio = :romaneio and codite = :codite"));
    sql->ParamByName(QStringLiteral("romaneio"))->SetAsInteger(romaneio);
    sql->ParamByName(QStringLiteral("codite"))->SetAsInteger(codite);
    sql->ExecQuery();
    sql->Close();
    return true;
  });
}

// ---------------------------------------------------------------------------
// Batch entry

void PostaEntradaLote(TIBSQL* sql, const TEntradaLote& lote) {
  if (lote.Linhas.isEmpty()) throw Exception(QString::fromUtf8(MensagemListaVazia));
  if (!FilialManual(QString::number(lote.Filial))) throw Exception(MensagemFilialRecusada(QString::number(lote.Filial)));
  const TListaCompactada lista = ListaItensCompactada(lote.Linhas);
  const QString texto = QStringLiteral("execute procedure entrada_lote_estoque(%1,%2,%3,%4,%5,%6,%7,%8)")
                            .arg(TextoSql(QString::number(lote.Filial)), QString::number(lote.TipMov),
                                 TextoSql(lote.Histor.left(40)), QString::number(lista.Quantidade),
                                 TextoSql(lista.CodigosBarras), TextoSql(lista.Quantidades), DataSql(lote.Data),
                                 TextoSql(lote.Usuario));
  EmTransacao(sql, [&] {
    Executa(sql, texto);
    return true;
  });
}
