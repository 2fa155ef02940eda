#include "catalogue/MercadoriasGravacao.h"
#include "catalogue/MercadoriasConsultas.h"
#include "frames/FormCadastro.h"
#include "ibx/IBX.h"
#include "shared/Dinheiro.h"
#include "shared/UnitBibHelpers.h"
#include "shell/UnitBib.h"
#include "shell/UnitValidaSupervisor.h"

namespace {

const QString kCestVazio = QStringLiteral("00.000.00");
const QString kNcmVazio = QStringLiteral("00000000");

// Blank positions, and those missing up to `largura`, become "0".
QString PreencheZeros(const QString& texto, int largura) {
  QString r = texto.left(largura);
  for (QChar& c : r)
    if (c == QLatin1Char(' ')) c = QLatin1Char('0');
  return r + QString(largura - r.size(), QLatin1Char('0'));
}

bool Sim(const QString& parametro) { return LeParametro(parametro) == QLatin1String("SIM"); }

QString Texto(TDataSet* ds, const char* campo) { return ds->FieldByName(QLatin1String(campo))->AsString(); }

QString Custo(TDataSet* ds) {
  const bool vazio = !ds->Active() || ds->IsEmpty();
  return FormataValor(QStringLiteral("###,###,##0.00"),
                      vazio ? Currency() : ds->FieldByName(QStringLiteral("PRECUS"))->AsCurrency())
      .trimmed();
}

}  // namespace

QString NormalizaCest(const QString& cest) {
  // A CEST never typed (nothing, or only the blanks of a fixed-width column)
  // is "not informed", dots included.
  if (cest.trimmed().isEmpty()) return kCestVazio;
  return PreencheZeros(cest, 9);
}

QString NormalizaNcm(const QString& ncm) { return PreencheZeros(ncm, 8); }

QString ErroMercadoria(const QString& descri, const QString& refer) {
  if (descri.startsWith(QLatin1Char(' '))) return QStringLiteral("A descrição não pode começar por espaço");
  if (refer.startsWith(QLatin1Char(' '))) return QStringLiteral("A referência não pode começar por espaço");
  return {};
}

QString ErroFiscalMercadoria(const QString& codtri, const QString& cest, const QString& ncm) {
  const bool substituicao = codtri.trimmed() == QLatin1String("F");
  const bool semCest = cest.trimmed() == kCestVazio;
  if (substituicao && semCest) return QStringLiteral("O código é CEST obrigatório quando o Cód. Tributação = F!");
  if (!substituicao && !semCest) return QStringLiteral("O código é CEST só pode ser informado quando o Cód. Tributação = F!");
  if (ncm.trimmed() == kNcmVazio) return QStringLiteral("O código NCM é obrigatório!");
  return {};
}

TGravacaoMercadoria::TGravacaoMercadoria(TFormCadastro* cadastro, TIBTransaction* aux)
    : TComponent(cadastro), cadastro_(cadastro), aux_(aux) {}

void TGravacaoMercadoria::LembraCusto(TDataSet* DataSet) { custoLembrado_ = Custo(DataSet); }

void TGravacaoMercadoria::AntesDeGravar(TDataSet* DataSet) {
  historicoPendente_ = false;
  auto recusa = [](const QString& erro) {
    Mensagem(erro, MB_OK + MB_ICONWARNING);
    Abort();
  };
  if (const QString erro = ErroMercadoria(Texto(DataSet, "DESCRI"), Texto(DataSet, "REFER")); !erro.isEmpty())
    recusa(erro);
  const QString cest = NormalizaCest(Texto(DataSet, "CEST")), ncm = NormalizaNcm(Texto(DataSet, "CODNCM"));
  DataSet->FieldByName(QStringLiteral("CEST"))->SetAsString(cest);
  DataSet->FieldByName(QStringLiteral("CODNCM"))->SetAsString(ncm);
  if (FormBib && FormBib->IntegracaoFiscal == QLatin1String("SIM")) {
    if (const QString erro = ErroFiscalMercadoria(Texto(DataSet, "CODTRI"), cest, ncm); !erro.isEmpty()) recusa(erro);
    if (!NcmCadastrado(aux_, ncm.trimmed()) &&
        Mensagem(QStringLiteral("Código NCM inexistente no WIXO!\nCadastra assim mesmo?"), MB_YESNO + MB_ICONQUESTION) !=
            IDYES)
      Abort();
  }
  auditaCusto(DataSet);
}

// A change of the cost of a saved goods record may need a supervisor's
// signature; the history row is then written with the change (DepoisDeGravar).
void TGravacaoMercadoria::auditaCusto(TDataSet* DataSet) {
  if (DataSet->State() != TDataSetState::dsEdit || !Sim(QStringLiteral("SENHA SUPERVISOR NA ALTERACAO PRECO CUSTO")))
    return;
  const QString novo = Custo(DataSet);
  if (novo == custoLembrado_) return;
  if (!AutorizacaoSupervisor(QStringLiteral("Alteração Pr.Custo Ref.") + Texto(DataSet, "REFER").trimmed() +
                             QStringLiteral(" Marca ") + Texto(DataSet, "MARCA").trimmed() + QStringLiteral(" de R$ ") +
                             custoLembrado_ + QStringLiteral(" para ") + novo))
    Abort();
  historicoPendente_ = Sim(QStringLiteral("HISTORICO DE PRECOS DE CUSTO"));
}

void TGravacaoMercadoria::DepoisDeGravar(TDataSet* DataSet) {
  if (historicoPendente_) gravaHistoricoCusto(DataSet);
}

// Runs after the goods row was written and before it is committed, in the
// same transaction: the cost and its history row are kept together. When the
// history cannot be written the change is undone and the record goes back
// into edit with what the user typed, as a refused post leaves it.
void TGravacaoMercadoria::gravaHistoricoCusto(TDataSet* DataSet) {
  historicoPendente_ = false;
  try {
    QDate data;
    if (!FormBib || !TryStrToDate(FormBib->DataSistema, data)) data = QDate();
    GravaHistoricoPrecoCusto(cadastro_->IBDataSet1->Database(), cadastro_->Transacao,
                        DataSet->FieldByName(QStringLiteral("CODMER"))->AsInteger(),
                        DataSet->FieldByName(QStringLiteral("PRECUS"))->AsCurrency(), FormBib ? FormBib->Sigla : QString(),
                        data);
  } catch (const Exception& e) {
    QList<QVariant> digitado;
    const int n = DataSet->FieldCount();
    for (int i = 0; i < n; ++i) digitado << DataSet->Fields(i)->Value();
    cadastro_->Transacao->RollbackRetaining();
    DataSet->Refresh();
    DataSet->Edit();
    for (int i = 0; i < n; ++i)
      if (DataSet->Fields(i)->Value() != digitado.at(i)) DataSet->Fields(i)->SetValue(digitado.at(i));
    Mensagem(e.Message, MB_OK + MB_ICONERROR);
    Abort();
  }
}

// The dataset's own delete statement removes the goods: the row alone, or
// (when the parameter allows it, confirmed and signed) everything of it.
void TGravacaoMercadoria::AntesDeExcluir(TDataSet* DataSet) {
  TIBDataSet* mercad = cadastro_->IBDataSet1;
  const QString codmer = Texto(DataSet, "CODMER").trimmed();
  if (codmer.isEmpty()) Abort();
  if (exclusaoSimples_.isEmpty()) exclusaoSimples_ = mercad->DeleteSQL()->Text();
  mercad->DeleteSQL()->SetText(exclusaoSimples_);
  if (!Sim(QStringLiteral("PERMITE EXCLUSAO MERCADORIA"))) {
    // Goods that still have items keep them: no item is left without its goods.
    if (QuantidadeDeItens(aux_, codmer.toLongLong()) > 0) {
      Mensagem(QStringLiteral("Esta mercadoria possui itens cadastrados e não pode ser excluída!"),
               MB_OK + MB_ICONWARNING);
      Abort();
    }
    return;
  }
  if (Mensagem(QStringLiteral("TODOS ITENS, MOVIMENTOS E SALDOS DE ESTOQUE DA MERCADORIA SELECIONADA SERÃO "
                              "ELIMINADOS DEFINITIVAMENTE!!!\n\nESTA OPERAÇÃO É IRREVERSÍVEL!!!\n\nCONFIRMA EXCLUSÃO?"),
               MB_YESNO + MB_ICONWARNING) != IDYES)
    Abort();
  if (!AutorizacaoSupervisor(QStringLiteral("Exclusão da Mercadoria Ref.") + Texto(DataSet, "REFER").trimmed() +
                             QStringLiteral(" Marca ") + Texto(DataSet, "MARCA").trimmed()))
    Abort();
  // The attached files, then the items with their movements and stock, the
  // cost histories and the goods row (ELIMINA_MERCAD): one statement, so a
  // failure anywhere leaves everything, and it is committed with the delete.
  // The block's variable is written quoted (:"MERCADORIA") so that it is not
  // taken for a parameter of the statement.
  mercad->DeleteSQL()->SetText(QStringLiteral(
      "execute block (MERCADORIA integer = :OLD_CODMER)\n"
      "as\n"
      "begin\n"
      "  DELETE FROM documentos WHERE grupo_doc = 'MERCAD' and chave_doc = trim(cast(:\"MERCADORIA\" as varchar(11)));\n"
      "  execute procedure elimina_mercad (:\"MERCADORIA\");\n"
      "end"));
}
