#pragma once
// The goods' attached documents: the button "Gerenciar Fotos/Arquivos" (laid
// out by the register) opens the photos and files of the current goods, kept
// under the group "MERCAD" and the goods code.
#include "rtl/Classes.h"

class TBitBtn;
class TFormCadastro;
class TIBTransaction;

class TDocumentosMercadoria : public TComponent {
public:
  // `aux` reads the brand's name for the heading.
  TDocumentosMercadoria(TFormCadastro* cadastro, TIBTransaction* aux);
  QString ClassName() const override { return QStringLiteral("TDocumentosMercadoria"); }

  TBitBtn* BitBtnPedCompra;
  void BitBtnPedCompraClick(TObject* Sender);

private:
  TFormCadastro* cadastro_;
  TIBTransaction* aux_;
};
