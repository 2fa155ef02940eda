/*
 * Reads the pending labels, prints them through the label engine and then clears their counts. The
 * list's text comes from SqlEtiquetasPendentes, and a row's labels from LeEtiquetasPendentes.
 * ImprimeEtiquetasPendentes returns only the labels it fully printed, and that subset is what
 * LimpaEtiquetasImpressas takes afterwards. The clearing matches each item's ETIPEN and sale price
 * against the values kept from the read. DescartaEtiquetas makes no such match: it zeroes whatever
 * the filter finds pending at the time.
 */
#include "labels/FilaEtiquetas.h"

#include "ibx/IBX.h"
#include "labels/MotorEtiquetas.h"
#include "shared/UnitBibHelpers.h"
#include "shared/Transacao.h"

namespace {

// Runs the statement (its values bound) and closes it.
void Executa(TIBSQL* sql, const TSql& comando) {
  // Closing first allows the text to be replaced; closing again after the run leaves the statement
  // ready for the next one.
  sql->Close();
  sql->SQL()->Clear();
  sql->SQL()->SetText(comando.Texto());
  comando.Liga(sql->Params());
  sql->ExecQuery();
  sql->Close();
}

}  // namespace

// Without brands each row still has a marca column, set to 0, so the filter built from it means
// every brand of the branch.
TSql SqlEtiquetasPendentes(bool porMarca, int modelo) {
  TSql sql;
  if (porMarca)
    sql << QStringLiteral("select loja, marca, marcas.descri, sum(etipen) qtdeti from qtest_codmer")
        << QStringLiteral("left join marcas on marcas.codigo = qtest_codmer.marca") << QStringLiteral("where etipen>0");
  else
    sql << QStringLiteral("select loja, 0 marca, 'TODAS' descri, sum(etipen) qtdeti from qtest_codmer")
        << QStringLiteral("where etipen>0");
  // Model 0 adds no condition at all; any other model is bound as a parameter, never written into
  // the text.
  if (modelo) sql.Linha(QStringLiteral("and tipeti = :MODELO"), QStringLiteral("MODELO"), modelo);
  sql << (porMarca ? QStringLiteral("group by loja, marcas.descri, marca") : QStringLiteral("group by loja"));
  return sql;
}

std::vector<TEtiquetaPendente> LeEtiquetasPendentes(TIBQuery* q, const TFiltroEtiquetas& f, int ordem) {
  TSql sql{QStringLiteral("select qx.codite, qx.descri mercad_descri,marca,m.descri marca_descri,"),
           QStringLiteral("comple,refer,tam,codbar,preven,precus,etipen"), QStringLiteral("from qtest_codmer qx"),
           QStringLiteral("left join marcas m on m.codigo = marca"), QStringLiteral("where loja = :LOJA"),
           QStringLiteral("and etipen > 0")};
  sql.Param("LOJA", f.Loja);
  if (f.Modelo) sql.Linha(QStringLiteral("and tipeti = :MODELO"), QStringLiteral("MODELO"), f.Modelo);
  // Only a positive brand narrows the list, so the 0 of a "TODAS" row reads the whole branch.
  if (f.Marca > 0) sql.Linha(QStringLiteral("and marca = :MARCA"), QStringLiteral("MARCA"), f.Marca);
  if (ordem == 1) sql << QStringLiteral("order by m.descri, refer, comple, tam");
  else if (ordem == 2) sql << QStringLiteral("order by codbar");
  else sql << QStringLiteral("order by m.descri, qx.descri, refer, comple, tam");
  q->Close();
  q->SQL()->Clear();
  q->SQL()->SetText(sql.Texto());
  sql.Liga(q->Params());
  q->Open();
  std::vector<TEtiquetaPendente> r;
  auto texto = [q](const char* campo) { return q->FieldByName(QLatin1String(campo))->AsString(); };
  for (; !q->Eof(); q->Next()) {
    TEtiquetaPendente e;
    e.CodIte = q->FieldByName(QStringLiteral("CODITE"))->AsInteger();
    e.Descricao = texto("MERCAD_DESCRI");
    e.Marca = texto("MARCA");
    e.MarcaDescri = texto("MARCA_DESCRI");
    e.Complemento = texto("COMPLE");
    e.Referencia = texto("REFER");
    e.Tamanho = texto("TAM");
    e.CodigoBarras = texto("CODBAR");
    e.PrecoVenda = q->FieldByName(QStringLiteral("PREVEN"))->AsCurrency();
    e.PrecoCusto = q->FieldByName(QStringLiteral("PRECUS"))->AsCurrency();
    // Kept exactly as read, so that clearing can later require the stored count to be unchanged.
    e.Pendentes = q->FieldByName(QStringLiteral("ETIPEN"))->AsCurrency();
    r.push_back(e);
  }
  q->Close();
  return r;
}

QString MarcaDaEtiqueta(const TEtiquetaPendente& e) {
  QString marca = e.MarcaDescri.trimmed();
  if (LeParametro(QStringLiteral("CODIGO DA MARCA NA ETIQUETA")) == QLatin1String("SIM"))
    marca = e.Marca.trimmed() + QLatin1Char('-') + marca;
  // The cut comes after the code is prefixed: with a code "12" only 17 characters of the name
  // remain.
  return marca.left(20);
}

std::vector<TEtiquetaPendente> ImprimeEtiquetasPendentes(const std::vector<TEtiquetaPendente>& etiquetas, int filial,
                                                         int modelo, bool lote) {
  std::vector<TEtiquetaPendente> impressas;
  try {
    if (lote) AbrePortaEtiquetas();
    for (const TEtiquetaPendente& e : etiquetas) {
      const QString marca = MarcaDaEtiqueta(e);
      // A count under one copy leaves feitas false, so nothing prints and the label is not
      // returned. The loop stops at the first copy the engine refuses, so a label printed in part
      // never counts.
      bool feitas = e.Copias() > 0;
      for (int i = 0; feitas && i < e.Copias(); ++i)
        feitas = ImprimeEtiquetaMercadoria(e.Descricao, marca, e.Complemento, e.Referencia, e.Tamanho, e.CodigoBarras,
                                           e.PrecoVenda, filial, modelo, e.PrecoCusto);
      if (feitas) impressas.push_back(e);
    }
    // This is inside the try, so a failed send discards the batch and returns nothing.
    EnviaEtiquetasArgox();
    if (lote) FechaPortaEtiquetas();
  } catch (...) {
    // Whatever is still in the buffer belongs to labels that stay pending,
    // and a batch collected for a printer share is not handed over.
    LimpaBufferEtiquetas();
    if (lote) DescartaPortaEtiquetas();
    throw;
  }
  return impressas;
}

int LimpaEtiquetasImpressas(TIBSQL* sql, int loja, const std::vector<TEtiquetaPendente>& impressas) {
  int limpas = 0;
  // The commit comes only after every update has run; an exception on the way skips it.
  TTransacao t(sql->Transaction());
  {
    // One statement, prepared once, run for each label with its values.
    TConsulta limpa(sql->Database(),
                    QStringLiteral("update qtest qt set etipen = 0\n"
                                   "where qt.loja = :LOJA and qt.codite = :CODITE and qt.etipen = :ETIPEN\n"
                                   "and exists (select 1 from itens it join mercad me on me.codmer = it.codmer\n"
                                   "            where it.codite = qt.codite and me.preven = :PREVEN)"),
                    sql->Transaction());
    // LOJA is the same for every label and is bound once; the other three values are bound again
    // for each label.
    limpa.Param(QStringLiteral("LOJA"), loja);
    for (const TEtiquetaPendente& e : impressas) {
      limpa.Param(QStringLiteral("CODITE"), e.CodIte).Param(QStringLiteral("ETIPEN"), e.Pendentes);
      limpa.Param(QStringLiteral("PREVEN"), e.PrecoVenda).Executa();
      // A label whose count or price changed since the read matches no row and adds 0, so the
      // total can be below impressas.size().
      limpas += limpa.Sql()->RowsAffected();
    }
  }
  t.Commit();
  return limpas;
}

void DescartaEtiquetas(TIBSQL* sql, const TFiltroEtiquetas& f) {
  TSql texto{QStringLiteral("update qtest qt set etipen = 0"), QStringLiteral("where loja = :LOJA")};
  texto.Param("LOJA", f.Loja);
  if (f.Modelo)
    texto.Linha(QStringLiteral("and (select tipeti from qtest_codmer qtc where qtc.codite = qt.codite and qtc.loja = qt.loja) = :MODELO"),
                QStringLiteral("MODELO"), f.Modelo);
  if (f.Marca > 0)
    texto.Linha(QStringLiteral("and (select marca from qtest_codmer qtc where qtc.codite = qt.codite and qtc.loja = qt.loja) = :MARCA"),
                QStringLiteral("MARCA"), f.Marca);
  texto << QStringLiteral("and etipen > 0");
  TTransacao t(sql->Transaction());
  Executa(sql, texto);
  t.Commit();
}
