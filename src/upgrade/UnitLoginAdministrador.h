#pragma once
// TFormLoginAdministrador: asks for the database server administrator's
// login for one run of the backup or restore tool, when the program's own
// login cannot do it. The password is masked and lives only as long as the
// run it is asked for: it is never stored.
#include "shell/UnitBase.h"

class TBitBtn;
class TEdit;
class TLabel;

class TFormLoginAdministrador : public TFormBase {
public:
  explicit TFormLoginAdministrador(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormLoginAdministrador"); }

  TLabel* Label1;
  TEdit* EditUsuario;
  TEdit* EditSenha;
  TBitBtn* BitBtnConfirma;
  TBitBtn* BitBtnCancelar;
};

// Shows the dialog; false when cancelled or left blank.
bool PedeLoginAdministrador(QString& usuario, QString& senha);
