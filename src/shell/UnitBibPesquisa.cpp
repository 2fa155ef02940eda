// The search pairs (a code search edit and a name search combo over one
// lookup query), the NF-e access key check digit and the service-order
// status texts.
#include "ibx/DataSource.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "rtl/SysUtils.h"
#include "shared/ChaveNFe.h"
#include "shell/UnitBib.h"

namespace {

// The pair's "nothing chosen": the code edit detached and empty, no name.
void LimpaPar(TJvDBSearchEdit* Edit, TJvDBSearchComboBox* Combo) {
  Edit->SetDataSource(nullptr);
  Edit->SetText(QString());
  Combo->SetItemIndex(-1);
}

}  // namespace

void TFormBib::SincronizaEditPesquisa(TJvDBSearchEdit* Edit, TJvDBSearchComboBox* Combo, TDataSource* DataSource) {
  if (Edit->Text().trimmed().isEmpty()) {
    LimpaPar(Edit, Combo);
    return;
  }
  if (!Edit->DataSource()) {
    // Attaching shows the current row's code; the typed code is put back.
    const QString texto = Edit->Text();
    Edit->SetDataSource(DataSource);
    Edit->SetText(texto);
  }
  TDataSet* ds = DataSource ? DataSource->DataSet() : nullptr;
  const bool achou = ds && ds->Active() && !Edit->Text().isEmpty() &&
                     ds->Locate(Edit->DataField(), Edit->Text(), Edit->SearchOptions);
  // Found: the dataset is on that row and the combo, on the same data
  // source, shows its name. Not found: the pair is emptied, without a message.
  if (!achou) LimpaPar(Edit, Combo);
}

void TFormBib::SincronizaComboPesquisa(TJvDBSearchEdit* Edit, TJvDBSearchComboBox* Combo, TDataSource* DataSource) {
  if (Combo->Text().trimmed().isEmpty()) {
    LimpaPar(Edit, Combo);
    return;
  }
  // The choice has already moved the dataset; the attached edit shows its code.
  Edit->SetDataSource(DataSource);
}

QString TFormBib::DigitoChaveNFe(const QString& Chave) {
  const int digito = DigitoVerificadorChaveNFe(Chave.left(43));
  if (digito < 0) throw EConvertError(QStringLiteral("'%1' não são os 43 dígitos de uma chave de acesso").arg(Chave));
  return QString::number(digito);
}

QString TFormBib::DescricaoStatusOS(int Situacao) {
  switch (Situacao) {
    case 1: return QStringLiteral("1-Aguardando avaliação do técnico");
    case 2: return QStringLiteral("2-Aguardando autorização do cliente");
    case 3: return QStringLiteral("3-Autorizado, aguardando peça");
    case 4: return QStringLiteral("4-Autorizado, reparo em andamento");
    case 5: return QStringLiteral("5-Pronto, avisar cliente");
    case 6: return QStringLiteral("6-Pronto, cliente avisado");
    case 7: return QStringLiteral("7-Finalizado e retirado pelo cliente");
    case 8: return QStringLiteral("8-Não autorizado, aguardando retirada");
    case 9: return QStringLiteral("9-Não autorizado e devolvido ao cliente");
    default: return QString();  // 0, and any status outside the table
  }
}
