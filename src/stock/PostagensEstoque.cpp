#include "stock/PostagensEstoque.h"
#include "ibx/IBX.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/UnitBibHelpers.h"
#include "shared/Transacao.h"
#include "stock/ComandosEstoque.h"
#include <algorithm>
#include <cmath>
#include <limits>

// ---------------------------------------------------------------------------
// Postings

namespace {

TValorSql SimNao(bool b) { return b ? QStringLiteral("S") : QStringLiteral("N"); }

TSql InsertMovimento(const TMovimentoManual& m, double qtde, bool entrada) {
  TSql sql{QStringLiteral("insert into movest (filial, codite, qtde, tipmov, descri, data, digita%1)")
               .arg(entrada ? QStringLiteral(", codfor, valuni") : QString()),
           QStringLiteral("values (:FILIAL, :CODITE, :QTDE, :TIPMOV, :DESCRI, :DATA, :DIGITA%1)")
               .arg(entrada ? QStringLiteral(", 0, :VALUNI") : QString())};
  sql.Param("FILIAL", m.Filial).Param("CODITE", m.CodIte).Param("QTDE", QuantidadeMilesimos(qtde));
  sql.Param("TIPMOV", m.TipMov).Param("DESCRI", m.Histor.left(40)).Param("DATA", DataDoFiltro(m.Data));
  sql.Param("DIGITA", m.Usuario);
  if (entrada) sql.Param("VALUNI", Currency::FromDouble(m.ValUni));
  return sql;
}

TSql AjusteQtdRec(const TMovimentoManual& m, double qtde) {
  TSql sql{QStringLiteral("update mercad set qtdrec = coalesce(qtdrec,0) + :QTDE where codmer = :CODMER")};
  sql.Param("QTDE", QuantidadeMilesimos(qtde)).Param("CODMER", m.CodMer);
  return sql;
}

}  // namespace

std::optional<qint64> CodigoBarrasParaLista(TIBSQL* trabalho, int codite) {
  qint64 codbar = 0;
  int outros = 0;
  bool gerado = false;
  {
    TTransacao t(trabalho->Transaction());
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
    t.Commit();
  }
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
  TTransacao t(sql->Transaction());
  ExecutaSql(sql, InsertMovimento(m, m.Qtde, true));
  if (m.TipMov == 11) ExecutaSql(sql, AjusteQtdRec(m, m.Qtde));
  t.Commit();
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
  TTransacao t(sql->Transaction());
  const TAcaoEstoqueNegativo acao = AcaoEstoqueNegativo(letra);
  if (acao != TAcaoEstoqueNegativo::SemVerificacao) {
    const double disponivel = EstoqueDisponivel(sql, m.CodIte, m.Filial, true);
    if (m.Qtde > disponivel) {
      if (acao == TAcaoEstoqueNegativo::Recusa) return TResultadoSaida::Recusada;
      if ((acao == TAcaoEstoqueNegativo::Pergunta || acao == TAcaoEstoqueNegativo::Supervisor) &&
          !autorizaFalta(disponivel))
        return TResultadoSaida::Desistiu;
    }
  }
  ExecutaSql(sql, InsertMovimento(m, -m.Qtde, false));
  if (m.TipMov == 26) ExecutaSql(sql, AjusteQtdRec(m, -m.Qtde));
  t.Commit();
  return TResultadoSaida::Postada;
}

bool PostaAjuste(TIBSQL* sql, int codite, double nova, int filial, const QString& data, const QString& usuario,
                 const std::function<bool(double)>& autorizaReducao) {
  TTransacao t(sql->Transaction());
  {
    PreparaSql(sql, QStringLiteral("update qtest set estatu = estatu where codite = :codite and loja = :filial\n"
                                "returning coalesce(estatu,0) estatu"));
    sql->ParamByName(QStringLiteral("codite"))->SetAsInteger(codite);
    sql->ParamByName(QStringLiteral("filial"))->SetAsInteger(filial);
    sql->ExecQuery();
    const double atual = sql->Eof() ? 0 : sql->FieldByName(QStringLiteral("ESTATU"))->AsFloat();
    sql->Close();
    if (nova < atual && !autorizaReducao(atual)) return false;
    TSql ajuste{QStringLiteral("execute procedure ajuste_estoque(:CODITE, :QTDE, :FILIAL, :DATA, :USUARIO)")};
    ajuste.Param("CODITE", codite).Param("QTDE", QuantidadeMilesimos(nova)).Param("FILIAL", filial);
    ajuste.Param("DATA", DataDoFiltro(data)).Param("USUARIO", usuario);
    ExecutaSql(sql, ajuste);
  }
  t.Commit();
  return true;
}

void ZeraEstoque(TIBSQL* sql, int filial, const QString& usuario, bool gravaEspelho) {
  TTransacao t(sql->Transaction());
  if (gravaEspelho) ExecutaSql(sql, TSql{QStringLiteral("execute procedure gera_espelho_estoque(:FILIAL)")}.Param("FILIAL", filial));
  ExecutaSql(sql, TSql{QStringLiteral("execute procedure zera_estoque(:FILIAL, :USUARIO)")}
                      .Param("FILIAL", filial)
                      .Param("USUARIO", usuario));
  t.Commit();
}

void ZeraEstoqueParcial(TIBSQL* sql, const TZeramentoParcial& z, const QString& usuario) {
  TSql chamada{QStringLiteral("execute procedure zera_estoque_parcial2(:FILIAL, :USUARIO, :GRUPO, :MARCA, :SO_NEGATIVO, "
                               ":SO_SEM_MOVTO, :DATA_MOVTO, :SO_CADASTRO_ANTES, :DATA_CADASTRO)")};
  chamada.Param("FILIAL", z.Filial).Param("USUARIO", usuario).Param("GRUPO", z.Grupo).Param("MARCA", z.Marca);
  chamada.Param("SO_NEGATIVO", SimNao(z.SoNegativo)).Param("SO_SEM_MOVTO", SimNao(z.SoSemMovto));
  chamada.Param("DATA_MOVTO", DataDoFiltro(z.DataMovto)).Param("SO_CADASTRO_ANTES", SimNao(z.SoCadastroAntes));
  chamada.Param("DATA_CADASTRO", DataDoFiltro(z.DataCadastro));
  TTransacao t(sql->Transaction());
  ExecutaSql(sql, chamada);
  t.Commit();
}

void GravaEspelhoEstoque(TIBSQL* sql, int filial) {
  TTransacao t(sql->Transaction());
  ExecutaSql(sql, TSql{QStringLiteral("execute procedure gera_espelho_estoque(:FILIAL)")}.Param("FILIAL", filial));
  t.Commit();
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

TSql ChamadaTransfEstoque(const TTransferencia& t) {
  const TListaCompactada lista = ListaItensCompactada(t.Linhas);
  const bool recebe = t.Modo != TModoTransferencia::Envio, envia = t.Modo != TModoTransferencia::Recebimento;
  TSql sql{QStringLiteral("select * from transf_estoque(:ROMANEIO, :ORIGEM, :DESTINO, '', :QTDE_ITENS, :CODIGOS, "
                          ":QUANTIDADES, :DATA, :USUARIO, :RECEBE, :ENVIA, :MODO)")};
  sql.Param("ROMANEIO", t.Modo == TModoTransferencia::Recebimento ? t.NrRomaneio : 0).Param("ORIGEM", t.Origem);
  sql.Param("DESTINO", t.Destino).Param("QTDE_ITENS", lista.Quantidade).Param("CODIGOS", lista.CodigosBarras);
  sql.Param("QUANTIDADES", lista.Quantidades).Param("DATA", DataDoFiltro(t.Data)).Param("USUARIO", t.Usuario);
  sql.Param("RECEBE", SimNao(recebe)).Param("ENVIA", SimNao(envia)).Param("MODO", static_cast<int>(t.Modo));
  return sql;
}

}  // namespace

TResultadoTransferencia PostaTransferencia(
    TIBSQL* sql, const TTransferencia& t, const QString& letra,
    const std::function<bool(int codite, const QString& codbar, double disponivel)>& autorizaFalta) {
  TResultadoTransferencia r;
  const TAcaoEstoqueNegativo acao = AcaoEstoqueNegativo(letra);
  {
    TTransacao tr(sql->Transaction());
    if (acao != TAcaoEstoqueNegativo::SemVerificacao) {
      for (const TItemTransferido& item : ItensSomados(t.Linhas)) {
        const int codite = CodIteDoCodBar(sql, item.CodBar);
        if (codite == 0) continue;  // the procedure refuses it
        const double disponivel = EstoqueDisponivel(sql, codite, FilialQueEntrega(t), true);
        if (item.Qtde <= disponivel) continue;
        if (acao == TAcaoEstoqueNegativo::Recusa) {
          return {TResultadoTransferencia::Recusada, 0, item.CodBar, disponivel};
        }
        if ((acao == TAcaoEstoqueNegativo::Pergunta || acao == TAcaoEstoqueNegativo::Supervisor) &&
            !autorizaFalta(codite, item.CodBar, disponivel)) {
          return {TResultadoTransferencia::Desistiu, 0, item.CodBar, disponivel};
        }
      }
    }
    const TSql chamada = ChamadaTransfEstoque(t);
    PreparaSql(sql, chamada.Texto());
    chamada.Liga(sql->Params());
    sql->ExecQuery();
    if (t.Modo != TModoTransferencia::Recebimento && !sql->Eof())
      r.NrRomaneio = sql->FieldByName(QStringLiteral("NR_ROMANEIO"))->AsInt64();
    sql->Close();
    tr.Commit();
  }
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
