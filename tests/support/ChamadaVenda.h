#pragma once
// One call of the point of sale's procedure VENDA, built as the point of sale
// builds it: every argument as a SQL literal, the item lines and instalments
// packed in their fixed-width lists. Tests post sales through it.
#include <QMap>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

// A fixed-width field of a packed list: numbers right-aligned, texts left-aligned.
inline QString campo(const QString& v, int largura, bool numero = true) {
  return numero ? v.rightJustified(largura, QLatin1Char(' ')) : v.leftJustified(largura, QLatin1Char(' '));
}

// One call of VENDA: every argument as a SQL literal, in the order of the
// last text; the earlier texts lack some of them.
class ChamadaVenda {
public:
  ChamadaVenda() {
    for (const QString& a : ordem()) args_[a] = QStringLiteral("0");
    for (const char* t : {"ARRAY_CODBAR", "ARRAY_QTDE", "ARRAY_PREUNI", "OBSOPEBAN", "ARRAY_VENDED", "ARRAY_DATVEN",
                          "ARRAY_VALPRE", "ARRAY_NRCHEQ", "ARRAY_CONTA", "ARRAY_AGENCIA", "ARRAY_BANCO", "ARRAY_DESAUX",
                          "CPF", "CNPJ", "EMITENTE", "OBS", "MOTIVO", "TIPO", "ARRAY_VALES", "AUTCONV", "MATCONV",
                          "ASSCONV", "SUPERVISOR", "NRCONTRAT", "ARRAY_COMPRA"})
      args_[QString::fromLatin1(t)] = QStringLiteral("''");
    args_["FILIAL"] = args_["CAIXA"] = args_["CODCLI"] = "1";
    args_["DATA"] = "current_date";
    args_["VENDED"] = args_["USUCAD"] = "'ADM'";
    args_["VENDA2CARTOES"] = args_["GERAVALETROCA"] = args_["GERAVALEPRESENTE"] = "'N'";
  }

  ChamadaVenda& Arg(const QString& nome, const QString& literal) {
    EXPECT_TRUE(args_.contains(nome)) << nome.toStdString();
    args_[nome] = literal;
    return *this;
  }
  ChamadaVenda& Texto(const QString& nome, const QString& texto) { return Arg(nome, "'" + texto + "'"); }

  // Item lines: barcode, quantity, unit price, seller, auxiliary description, flag.
  ChamadaVenda& Itens(const QList<QStringList>& linhas) {
    QString cb, qt, pu, vd, da, cp;
    for (const QStringList& l : linhas) {
      cb += campo(l[0], 13);
      qt += campo(l[1], 15);
      pu += campo(l[2], 15);
      vd += campo(l.value(3, "ADM"), 6, false);
      da += campo(l.value(4), 40, false);
      cp += l.value(5, "N");
    }
    Arg("QTDITE", QString::number(linhas.size()));
    return Texto("ARRAY_CODBAR", cb).Texto("ARRAY_QTDE", qt).Texto("ARRAY_PREUNI", pu).Texto("ARRAY_VENDED", vd)
        .Texto("ARRAY_DESAUX", da).Texto("ARRAY_COMPRA", cp);
  }

  // Instalments: due date (yyyy-mm-dd), value, and for cheques bank, number, branch, account.
  ChamadaVenda& Parcelas(const QList<QStringList>& parcelas) {
    QString dv, vp, bc, nc, ag, ct;
    for (const QStringList& p : parcelas) {
      dv += campo(p[0], 10, false);
      vp += campo(p[1], 15);
      bc += campo(p.value(2), 3);
      nc += campo(p.value(3), 6);
      ag += campo(p.value(4), 10, false);
      ct += campo(p.value(5), 10, false);
    }
    Arg("QTDPAR", QString::number(parcelas.size()));
    return Texto("ARRAY_DATVEN", dv).Texto("ARRAY_VALPRE", vp).Texto("ARRAY_BANCO", bc).Texto("ARRAY_NRCHEQ", nc)
        .Texto("ARRAY_AGENCIA", ag).Texto("ARRAY_CONTA", ct);
  }

  // "select ... from VENDA(...)" for the text installed by the given step.
  QString Sql(const QString& versao = QStringLiteral("1.9.038")) const {
    QStringList valores;
    for (const QString& a : ordem()) {
      if (a == "TIPO" && versao < "1.7.029") continue;
      if ((a.startsWith("VALPAG") || a == "OBSOPEBAN") && versao < "1.7.066") continue;
      if (a == "VALOR_VALTROGER" && versao < "1.9.038") continue;
      valores << args_[a];
    }
    return "select NRSEQ, ITEM_ERRO, PONTOS_ANTES, PONTOS_DEPOIS, NR_VALE_TROCA, NR_VALE_PRESENTE from VENDA(" +
           valores.join(", ") + ")";
  }

private:
  static const QStringList& ordem() {
    static const QStringList o = QStringLiteral(
        "FILIAL CAIXA DATA CODCLI QTDITE ARRAY_CODBAR ARRAY_QTDE ARRAY_PREUNI VENDED PAGDINHEI VALPAGDEP VALPAGDOC "
        "VALPAGTED VALPAGTRA VALPAGPIX VALPAGBOL VALPAGBANOUT OBSOPEBAN PAGCHEQUE PAGCHEPRE QTDPAR VENDA2CARTOES "
        "PAGCARDEB PAGCARDEB2 EMPCARDEB EMPCARDEB2 PAGCARCRE PAGCARCRE2 QTDPARCC QTDPARCC2 EMPCARCRE EMPCARCRE2 "
        "PAGFOLHA QTDPARFOL VALBRU PERDES1 VALDES1 PERDES2 VALDES2 PERACR VALACR VALLIQ QTDPARQ USUCAD ARRAY_VENDED "
        "ARRAY_DATVEN ARRAY_VALPRE ARRAY_NRCHEQ ARRAY_CONTA ARRAY_AGENCIA ARRAY_BANCO PAGCREDIA ARRAY_DESAUX CPF CNPJ "
        "EMITENTE OBS MOTIVO TIPO CODFUN QTDE_VALES ARRAY_VALES PAGVALCOM PAGVALTRO PAGVALPRE PAGVALBRI GERAVALETROCA "
        "PAGCONVEN EMPCONV AUTCONV MATCONV ASSCONV QTDPARCV SUPERVISOR PAGCRETER QTDPARCT EMPCRED NRCONTRAT "
        "ARRAY_COMPRA GERAVALEPRESENTE VALORVALEPRESENTE VALOR_VALTROGER").split(QLatin1Char(' '));
    return o;
  }
  QMap<QString, QString> args_;
};
