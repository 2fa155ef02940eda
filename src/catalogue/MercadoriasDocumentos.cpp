/*
 * Adds a button to the goods register that opens the attached photos and files of the selected
 * goods. The constructor creates the button on the register form and wires its click. The click
 * reads CODMER, REFER and MARCA from the register's dataset, fetches the brand name through the
 * auxiliary transaction, and hands group "MERCAD", the code and a heading to AbreDocumentos.
 */
#include "catalogue/MercadoriasDocumentos.h"
#include "catalogue/MercadoriasConsultas.h"
#include "catalogue/UnitDocumentos.h"
#include "frames/FormCadastro.h"
#include "ibx/IBX.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "vcl/Buttons.h"
#include "vcl/Forms.h"

TDocumentosMercadoria::TDocumentosMercadoria(TFormCadastro* cadastro, TIBTransaction* aux)
    : TComponent(cadastro), cadastro_(cadastro), aux_(aux) {
  BitBtnPedCompra = CriaBitBtn(cadastro_, QStringLiteral("BitBtnPedCompra"), QStringLiteral("Gerenciar Fotos/Arquivos"));
  BitBtnPedCompra->OnClick = [this](TObject* s) { BitBtnPedCompraClick(s); };
}

void TDocumentosMercadoria::BitBtnPedCompraClick(TObject*) {
  TIBDataSet* mercad = cadastro_->IBDataSet1;
  const bool temMercadoria = mercad->Active() && !mercad->IsEmpty();
  auto campo = [mercad](const char* nome) { return mercad->FieldByName(QLatin1String(nome))->AsString().trimmed(); };
  const QString codmer = temMercadoria ? campo("CODMER") : QString();
  // An inactive or empty dataset, or a blank code, shows the error and opens nothing.
  if (codmer.isEmpty()) {
    Mensagem(QStringLiteral("Selecione uma Mercadoria Primeiro!"), MB_ICONERROR);
    return;
  }
  const QString refer = campo("REFER"), marca = campo("MARCA");
  // A blank MARCA goes as no brand, giving an empty name. For example, REFER "12", MARCA "5" and
  // brand "BLUE" make the heading "Mercadoria Ref. 12 da Marca BLUE (5)".
  const QString nomeMarca = NomeDaMarca(aux_, marca.isEmpty() ? std::nullopt : std::optional<int>(marca.toInt()));
  AbreDocumentos(Application, QStringLiteral("MERCAD"), codmer, QStringLiteral("Fotos/Arquivos de Mercadorias"),
                 QStringLiteral("Mercadoria Ref. ") + refer + QStringLiteral(" da Marca ") + nomeMarca +
                     QStringLiteral(" (") + marca + QStringLiteral(")"));
}
