/*
 * Lets the bulk updates of the goods register pick their goods, run, and report. CriaFiltrosMercad
 * makes the group and brand search pairs, the description box and its "pesq. parte" box, and
 * Linhas lays them out in rows. Filtro reads what the user typed into a TFiltroMercad, and
 * AcrescentaFiltroMercad turns it into "and ..." lines on a TSql, with each value passed as a
 * parameter. AtualizaEAvisa then runs that statement in the form's transaction and shows how many
 * goods it changed. GrupoOuMarca lets a caller demand a group or a brand before it goes on.
 */
#include "catalogue/AtualizacaoMercad.h"
#include "frames/LayoutCampos.h"
#include "frames/ParPesquisa.h"
#include "ibx/IBX.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/ExecutaBotao.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "shared/Transacao.h"

// Each code filter adds a line only when CodigoDoFiltro yields a code. For example, Marca "12"
// with alias "mer." adds "and mer.marca = :MARCA" with MARCA bound to 12. Collection, brand and
// group all get the same treatment, in the order of the table below.
void AcrescentaFiltroMercad(TSql& comando, const TFiltroMercad& filtro, const QString& alias) {
  // Codes are parsed and texts checked before any statement is built.
  const struct {
    // This is a reference into `filtro`, which outlives the local table, so no text is copied.
    const QString& texto;
    const char* coluna;
    const char* parametro;
    const char* rotulo;
  } codigos[] = {{filtro.Colecao, "colecao", "COLECAO", "Coleção"},
                 {filtro.Marca, "marca", "MARCA", "Marca"},
                 {filtro.Grupo, "grupo", "GRUPO", "Grupo"}};
  for (const auto& c : codigos) {
    const std::optional<int> codigo = CodigoDoFiltro(c.texto, QString::fromUtf8(c.rotulo));
    // An unused filter gives no code, so no line and no parameter are added for it.
    if (!codigo) continue;
    comando.Linha(QStringLiteral("and %1%2 = :%3").arg(alias, QLatin1String(c.coluna), QLatin1String(c.parametro)),
                  QLatin1String(c.parametro), *codigo);
  }
  // An empty result means the description is not in use, and the function ends with only the code
  // lines added.
  const QString descricao = TextoDoFiltro(filtro.Descricao, QString::fromUtf8("Descrição"));
  if (descricao.isEmpty()) return;
  // Checked means a match anywhere in DESCRI through a like pattern built by PadraoContem, with
  // backslash declared as its escape. Unchecked means a whole-text comparison. Both compare upper
  // case on each side, so "camisa" with a part search also finds "CAMISA POLO". The cast gives the
  // like parameter a type of up to 100 characters.
  if (filtro.ParteDescricao)
    comando.Linha(QStringLiteral("and upper(%1descri) like upper(cast(:DESCRI as varchar(100))) escape '\\'").arg(alias),
                  QStringLiteral("DESCRI"), PadraoContem(descricao));
  else
    comando.Linha(QStringLiteral("and upper(%1descri) = upper(:DESCRI)").arg(alias), QStringLiteral("DESCRI"), descricao);
}

// ExecutaBotao gets no button, and a false return from it means the update failed. The count is
// then not shown and false is returned. The count is read from RowsAffected before the commit, so
// it is the number of rows this statement touched.
bool AtualizaEAvisa(TIBTransaction* transacao, const TSql& comando) {
  int alteradas = 0;
  if (!ExecutaBotao(nullptr, [&] {
        TTransacao t(transacao);  // nothing of an earlier press is carried
        TConsulta q(transacao->DefaultDatabase(), comando, transacao);
        q.Executa();
        alteradas = q.Sql()->RowsAffected();
        t.Commit();
      }))
    return false;
  Mensagem(QString::fromUtf8("Processo Concluído OK!\n\nMercadorias alteradas: %1").arg(alteradas), 64);
  return true;
}

TPanel* CriaAvisoAtualizacao(TComponent* dono) {
  return CriaAvisoIrreversivel(dono, QStringLiteral("LabelCuidado"), QString::fromUtf8(" CUIDADO: Esta atualização é irreversível! "),
                               {.Fundo = clMaroon, .Letra = clYellow, .Moldura = false, .Altura = 0});
}

// Gives no collection control, so Filtro leaves Colecao empty and no collection line is ever added
// from these filters. "pesq. parte" starts checked, so a typed description searches for a part of
// DESCRI unless the user unchecks it.
TFiltrosMercad CriaFiltrosMercad(TComponent* dono) {
  const ParPesquisa grupo = CriaParPesquisa(dono, QStringLiteral("Grupo"),
                                            DefinicaoClassificacao(TClassificacao::Grupo));
  const ParPesquisa marca = CriaParPesquisa(dono, QStringLiteral("Marca"),
                                            DefinicaoClassificacao(TClassificacao::Marca));
  auto* descricao = CriaEdit(dono, QStringLiteral("EditDescriPesq"), {.Largura = 40, .Maximo = 40, .Maiusculas = true});
  auto* parte = CriaCaixaMarcar(dono, QStringLiteral("CheckBoxParteDescr"), QStringLiteral("pesq. parte"));
  parte->SetChecked(true);
  return {grupo.Edit, grupo.Combo, marca.Edit, marca.Combo, descricao, parte};
}

// Copies the controls' texts as they stand. Trimming and parsing are left to
// AcrescentaFiltroMercad.
TFiltroMercad TFiltrosMercad::Filtro() const {
  return {.Grupo = EditGrupoPesq->Text(), .Marca = EditMarcaPesq->Text(), .Descricao = EditDescriPesq->Text(),
          .ParteDescricao = CheckBoxParteDescr->Checked()};
}

// Trims first, so a box with only spaces counts as not chosen.
bool TFiltrosMercad::GrupoOuMarca() const {
  return !EditGrupoPesq->Text().trimmed().isEmpty() || !EditMarcaPesq->Text().trimmed().isEmpty();
}

// Rows chain on `campos` in the order group, brand, description, each with its edit and its combo
// or check box beside it.
void TFiltrosMercad::Linhas(LayoutCampos& campos) const {
  campos.Linha(QStringLiteral("Grupo:"), {EditGrupoPesq, ComboGrupoPesq})
      .Linha(QStringLiteral("Marca:"), {EditMarcaPesq, ComboMarcaPesq})
      .Linha(QString::fromUtf8("Descrição:"), {EditDescriPesq, CheckBoxParteDescr});
}
