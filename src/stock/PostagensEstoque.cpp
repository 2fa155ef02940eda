#include "stock/PostagensEstoque.h"
#include "ibx/IBX.h"
#include "shared/UnitBibHelpers.h"
#include "shared/UnitDataModule1Helpers.h"
#include "stock/ComandosEstoque.h"
#include <algorithm>
#include <cmath>
#include <limits>

// ---------------------------------------------------------------------------
// Postings

namespace {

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
  EmTransacaoSql(trabalho, [&] {
    PreparaSql(trabalho, QStringLiteral("update itens set codbar = (select novcodbar from novo_codbar)\n"
                                     "where codite = :codite and coalesce(codbar,0) = 0\n"
                                     "returning codbar"));
    trabalho->ParamByName(QStringLiteral("codite"))->SetAsInteger(codite);
    trabalho->ExecQuery();
    gerado = !trabalho->Eof() && trabalho->FieldByName(QStringLiteral("CODBAR"))->AsInt64() != 0;
    trabalho->Close();
    PreparaSql(trabalho, QStringLiteral("select it.codbar, (select count(*) from itens o\n"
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
  EmTransacaoSql(sql, [&] {
    ExecutaSql(sql, InsertMovimento(m, m.Qtde, true));
    if (m.TipMov == 11) ExecutaSql(sql, AjusteQtdRec(m, m.Qtde));
    return true;
  });
}

double EstoqueDisponivel(TIBSQL* sql, int codite, int filial, bool trava) {
  PreparaSql(sql, QStringLiteral("select coalesce(qt.estatu,0)-coalesce(qt.estconsig,0) estdisp from qtest qt\n"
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
  EmTransacaoSql(sql, [&] {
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
    ExecutaSql(sql, InsertMovimento(m, -m.Qtde, false));
    if (m.TipMov == 26) ExecutaSql(sql, AjusteQtdRec(m, -m.Qtde));
    return true;
  });
  return resultado;
}

bool PostaAjuste(TIBSQL* sql, int codite, double nova, int filial, const QString& data, const QString& usuario,
                 const std::function<bool(double)>& autorizaReducao) {
  return EmTransacaoSql(sql, [&] {
    PreparaSql(sql, QStringLiteral("update qtest set estatu = estatu where codite = :codite and loja = :filial\n"
                                "returning coalesce(estatu,0) estatu"));
    sql->ParamByName(QStringLiteral("codite"))->SetAsInteger(codite);
    sql->ParamByName(QStringLiteral("filial"))->SetAsInteger(filial);
    sql->ExecQuery();
    const double atual = sql->Eof() ? 0 : sql->FieldByName(QStringLiteral("ESTATU"))->AsFloat();
    sql->Close();
    if (nova < atual && !autorizaReducao(atual)) return false;
    ExecutaSql(sql, QStringLiteral("execute procedure ajuste_estoque(%1,%2,%3,%4,%5)")
                     .arg(codite)
                     .arg(QuantidadeSql(nova))
                     .arg(filial)
                     .arg(DataSql(data), TextoSql(usuario)));
    return true;
  });
}

void ZeraEstoque(TIBSQL* sql, int filial, const QString& usuario, bool gravaEspelho) {
  EmTransacaoSql(sql, [&] {
    if (gravaEspelho) ExecutaSql(sql, QStringLiteral("execute procedure gera_espelho_estoque(%1)").arg(filial));
    ExecutaSql(sql, QStringLiteral("execute procedure zera_estoque(%1,%2)").arg(filial).arg(TextoSql(usuario)));
    return true;
  });
}

void ZeraEstoqueParcial(TIBSQL* sql, const TZeramentoParcial& z, const QString& usuario) {
  const auto sn = [](bool b) { return b ? QStringLiteral("'S'") : QStringLiteral("'N'"); };
  const QString texto = QStringLiteral("execute procedure zera_estoque_parcial2(%1,%2,%3,%4,%5,%6,%7,%8,%9)")
                            .arg(QString::number(z.Filial), TextoSql(usuario), ValorSql(z.Grupo), ValorSql(z.Marca),
                                 sn(z.SoNegativo), sn(z.SoSemMovto), DataSql(z.DataMovto), sn(z.SoCadastroAntes),
                                 DataSql(z.DataCadastro));
  EmTransacaoSql(sql, [&] {
    ExecutaSql(sql, texto);
    return true;
  });
}

void GravaEspelhoEstoque(TIBSQL* sql, int filial) {
  EmTransacaoSql(sql, [&] {
    ExecutaSql(sql, QStringLiteral("execute procedure gera_espelho_estoque(%1)").arg(filial));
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
  PreparaSql(sql, QStringLiteral("select codite from itens where codbar = :codbar"));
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
  EmTransacaoSql(sql, [&] {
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
    PreparaSql(sql, ChamadaTransfEstoque(t));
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
  PreparaSql(leitura, QStringLiteral("select codigo from filiais where codigo = :filial"));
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
