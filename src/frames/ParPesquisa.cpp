#include "frames/ParPesquisa.h"
#include "frames/LayoutCampos.h"
#include "ibx/IBX.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitDataModule1.h"
#include <QSizePolicy>
#include <QVariant>
#include <functional>
#include <memory>

namespace {

// Keeping the pair in step changes the edit's text, whose change comes back
// as a keystroke would: not while the pair is being put in step.
constexpr const char* Sincronizando = "k7ParSincronizando";

class SemEco {
public:
  explicit SemEco(TJvDBSearchEdit* edit) : edit_(edit), antes_(edit->property(Sincronizando).toBool()) {
    edit_->setProperty(Sincronizando, true);
  }
  ~SemEco() { edit_->setProperty(Sincronizando, antes_); }
  SemEco(const SemEco&) = delete;
  SemEco& operator=(const SemEco&) = delete;

private:
  TJvDBSearchEdit* edit_;
  bool antes_;
};

TDataSet* Lista(const ParPesquisa& p) {
  TDataSet* ds = p.DataSource ? p.DataSource->DataSet() : nullptr;
  return ds && ds->Active() ? ds : nullptr;
}

// Nothing chosen: the code edit detached and empty, no name in the combo.
void Esvazia(const ParPesquisa& p) {
  const SemEco semEco(p.Edit);
  p.Edit->SetDataSource(nullptr);
  p.Edit->SetText(QString());
  p.Combo->SetItemIndex(-1);
  if (p.Combo->isEditable()) p.Combo->setEditText(QString());
}

bool LocalizaCodigo(const ParPesquisa& p, const QString& codigo) {
  TDataSet* ds = Lista(p);
  return ds && !codigo.isEmpty() && ds->Locate(p.Edit->DataField(), codigo, p.Edit->SearchOptions);
}

// The typed or set code looked up: found, the edit is attached to the row
// (it shows its code) and the combo shows its name; not found, both empty.
void ProcuraCodigo(const ParPesquisa& p) {
  const SemEco semEco(p.Edit);
  const QString codigo = p.Edit->Text().trimmed();
  if (codigo.isEmpty() || !LocalizaCodigo(p, codigo)) {
    Esvazia(p);
    return;
  }
  // Attaching shows the row's code (a fixed-width code without its blanks).
  if (!p.Edit->DataSource()) p.Edit->SetDataSource(p.DataSource);
}

// While the code is typed: the name of the code typed so far, or none; the
// edit stays detached so that the text is the user's alone.
void AcompanhaDigitacao(const ParPesquisa& p) {
  p.Edit->SetDataSource(nullptr);
  const QString codigo = p.Edit->Text().trimmed();
  if (codigo.isEmpty()) {
    p.Combo->SetItemIndex(-1);
    if (p.Combo->isEditable()) p.Combo->setEditText(QString());
    return;
  }
  if (LocalizaCodigo(p, codigo)) return;  // the combo follows the row
  p.Combo->SetItemIndex(-1);
  if (p.Combo->isEditable()) p.Combo->setEditText(QString());
}

// The name in the combo (chosen or typed) gives the code.
void ProcuraNome(const ParPesquisa& p) {
  const QString nome = p.Combo->Text().trimmed();
  if (nome.isEmpty()) {
    Esvazia(p);
    return;
  }
  int indice = p.Combo->ItemIndex();
  if (indice < 0 || p.Combo->Items()->Strings(indice).trimmed().compare(nome, Qt::CaseInsensitive) != 0) {
    indice = p.Combo->Items()->IndexOf(nome);
    for (int i = 0; indice < 0 && i < p.Combo->Items()->Count(); ++i)
      if (p.Combo->Items()->Strings(i).startsWith(nome, Qt::CaseInsensitive)) indice = i;
  }
  if (indice < 0) {
    Esvazia(p);
    return;
  }
  const SemEco semEco(p.Edit);
  p.Combo->SetItemIndex(indice);  // moves the list to that row
  if (p.Combo->isEditable()) p.Combo->setEditText(p.Combo->Items()->Strings(indice));
  p.Edit->SetDataSource(p.DataSource);
}

}  // namespace

ParPesquisa CriaParPesquisa(TComponent* dono, const QString& nome, const DefinicaoPar& d) {
  ParPesquisa p{};
  p.Query = new TIBQuery(dono);
  p.Query->Name = QStringLiteral("IBQueryPesq") + nome;
  if (DataModule1) {
    p.Query->SetDatabase(DataModule1->IBDatabase1);
    p.Query->SetTransaction(DataModule1->IBTransaction1);
  }
  TSql lista{QStringLiteral("select %1, %2 from %3").arg(d.chave, d.mostrado, d.tabela)};
  if (!d.filtro.isEmpty()) lista << QStringLiteral("where ") + d.filtro;
  lista << QStringLiteral("order by %1").arg(d.ordem.isEmpty() ? d.mostrado : d.ordem);
  for (const auto& [nome, valor] : d.parametros) lista.Param(nome, valor);
  p.Query->SQL()->SetText(lista.Texto());
  lista.Liga(p.Query->Params());

  p.DataSource = CriaFonte(dono, QStringLiteral("DataSourcePesq") + nome, p.Query);

  // The code edit starts detached and empty: nothing chosen.
  p.Edit = new TJvDBSearchEdit(dono);
  p.Edit->Name = QStringLiteral("Edit%1Pesq").arg(nome);
  p.Edit->SetDataField(d.chave);
  p.Edit->SearchOptions = d.inicioDoCodigo ? loCaseInsensitive | loPartialKey : loCaseInsensitive;
  LayoutCampos::Largura(p.Edit, 8);
  p.Combo = new TJvDBSearchComboBox(dono);
  p.Combo->Name = QStringLiteral("Combo%1Pesq").arg(nome);
  p.Combo->SetDataSource(p.DataSource);
  p.Combo->SetDataField(d.mostrado);
  if (d.maiusculas) p.Combo->SetCharCase(ecUpperCase);
  // The name is the wide one.
  p.Combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  p.Combo->setMinimumContentsLength(24);
  p.Combo->setSizePolicy(QSizePolicy::Expanding, p.Combo->sizePolicy().verticalPolicy());

  // Keeping the pair in step changes its controls, whose events come back
  // here; that echo is not followed again (over an empty list it would never
  // end).
  auto ocupado = std::make_shared<bool>(false);
  auto umaVez = [ocupado](const std::function<void()>& sincroniza) {
    if (*ocupado) return;
    *ocupado = true;
    try {
      sincroniza();
    } catch (...) {
      *ocupado = false;
      throw;
    }
    *ocupado = false;
  };
  p.Edit->OnChange = [p, umaVez](TObject*) {
    if (p.Edit->property(Sincronizando).toBool()) return;
    umaVez([&] {
      // Typed: looked up as the edit is left. Set by the program: at once.
      if (p.Edit->hasFocus())
        AcompanhaDigitacao(p);
      else
        ProcuraCodigo(p);
    });
  };
  p.Edit->OnExit = [p, umaVez](TObject*) { umaVez([&] { ProcuraCodigo(p); }); };
  p.Edit->OnKeyPress = [p, umaVez](TObject*, QChar& Key) {
    if (Key == QChar(13)) umaVez([&] { ProcuraCodigo(p); });
  };
  p.Combo->OnSelect = [p, umaVez](TObject*) { umaVez([&] { ProcuraNome(p); }); };
  p.Combo->OnExit = p.Combo->OnSelect;
  if (DataModule1 && DataModule1->IBDatabase1->Connected()) {
    p.Query->Open();
    // The open list puts its first row in the combo; nothing is chosen yet.
    Esvazia(p);
  }
  return p;
}

QString ParPesquisa::Codigo() const {
  if (!Edit->DataSource() && !Edit->Text().trimmed().isEmpty()) ProcuraCodigo(*this);
  return Edit->DataSource() ? Edit->Text().trimmed() : QString();
}

DefinicaoPar DefinicaoClassificacao(TClassificacao c) {
  const auto lista = [](const char* tabela, const char* mostrado = "DESCRI") {
    return DefinicaoPar{.tabela = QLatin1String(tabela), .chave = QStringLiteral("CODIGO"),
                        .mostrado = QLatin1String(mostrado)};
  };
  switch (c) {
    case TClassificacao::Grupo: return lista("GREST");
    case TClassificacao::Marca: return lista("MARCAS");
    case TClassificacao::Setor: return lista("SETEST");
    case TClassificacao::Departamento: return lista("DEPEST");
    case TClassificacao::Colecao: return lista("COLECOES");
    case TClassificacao::TabelaTamanhos: return lista("TABTAM");
    case TClassificacao::Fornecedor: return lista("FORNEC", "NOMFAN");
    case TClassificacao::TipoMovimento: {
      DefinicaoPar d = lista("TIPMOVEST");
      d.ordem = QStringLiteral("CODIGO");
      return d;
    }
  }
  return {};
}

void ParPesquisa::Limpa() const { Esvazia(*this); }
