#pragma once
// Small pieces the purchasing registers share: their filter controls made in
// one line each, and the company group of new payables and invoices.
#include <QString>
#include <QStringList>

class TComponent;
class TComboBox;
class TEdit;
class TJvDateEdit;
class TJvValidateEdit;
class TCheckBox;

TEdit* EditMaiusculo(TComponent* dono, const QString& nome, int maximo);
TJvValidateEdit* EditInteiro(TComponent* dono, const QString& nome);
TJvValidateEdit* EditValor(TComponent* dono, const QString& nome);
TJvDateEdit* EditData(TComponent* dono, const QString& nome);
// A drop-down list of fixed items, on its first one.
TComboBox* ListaFixa(TComponent* dono, const QString& nome, const QStringList& itens);
TCheckBox* CaixaMarcar(TComponent* dono, const QString& nome, const QString& texto);

// The company group of a new document: the user's own group; for a user
// without one, the group of the station's branch (FILIAIS.EMPRESA), and 1 when
// that branch has none.
int EmpresaNovoDocumento();
