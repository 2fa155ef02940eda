#pragma once
// Files attached to one record (DOCUMENTOS), named by a group ("MERCAD" for
// goods, "PEDCOM" for a supplier's purchase orders) and the record's key:
// the list, adding a file from disk, opening one in the desktop's viewer,
// deleting one and a preview of pictures beside the list.
//
// A stored file is opened from a work copy in the form's own private
// temporary folder, removed when the form closes; a file that would run as a
// program is never opened.
#include "shared/Consulta.h"
#include "shell/UnitBase.h"
#include <QByteArray>
#include <QTemporaryDir>

class TBitBtn;
class TDataSet;
class TDataSource;
class TDBGrid;
class TIBDatabase;
class TIBDataSet;
class TIBSQL;
class TIBTransaction;
class TImage;
class TLabel;
class TOpenDialog;
class TPanel;
class TTimer;

// Largest file accepted, in bytes (1 MByte).
constexpr qint64 kTamanhoMaximoDocumento = 1048576;

// The work copy's name: "_work." + the stored type ("_work." without one).
QString NomeCopiaTrabalho(const QString& tipo);

// True for a file the desktop would run as a program rather than show:
// executables and libraries (ELF, Windows "MZ"), scripts (a "#!" line),
// desktop launchers, and the program and script types of Windows and Unix,
// whatever the stored type says about the bytes and vice versa; and any
// type the desktop's type database gives the work copy (by its final name,
// and by that name with these bytes) that starts a program: executables,
// scripts, launchers, Java, Flatpak references, installers.
bool DocumentoExecutavel(const QString& tipo, const QByteArray& dados);

// The statements of the files, apart from the window.
// The list of one owner's files, newest first: the select and its values.
TSql SqlDocumentos(const QString& grupo, const QString& chave);
// One stored file's type (trimmed) and bytes; raises when it is gone.
struct TDocumentoGuardado {
  QString Tipo;
  QByteArray Dados;
};
TDocumentoGuardado LeDocumento(TIBDatabase* banco, TIBTransaction* tr, int id);
// A file stored for an owner, stamped with the user; the database dates it.
struct TNovoDocumento {
  QString Grupo, Chave, Usuario, Nome, Tipo;
  QByteArray Dados;
};
// Each in a transaction of its own on the work statement, committed when whole.
void IncluiDocumento(TIBSQL* sql, const TNovoDocumento& documento);
void ExcluiDocumento(TIBSQL* sql, int id);

class TFormDocumentos : public TFormBase {
public:
  explicit TFormDocumentos(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormDocumentos"); }

  // The owner of the listed files; set before the list is opened.
  QString GrupoDoc;
  QString ChaveDoc;
  // The preview is built again at the next tick of Timer2.
  bool PreviaPendente = false;

  TPanel* Panel1;
  TLabel* Label1;  // the owner's heading
  TIBDataSet* IBDataSet1;
  TDataSource* DataSource1;
  TDBGrid* DBGrid1;
  TLabel* Label16;
  TImage* ImagePrevia;
  TBitBtn* BitBtnNovoDoc;
  TBitBtn* BitBtnAbrirDoc;
  TBitBtn* BitBtnExcluirDoc;
  TIBTransaction* IBTransactionTrab;
  TIBSQL* IBSQLTrab;
  TOpenDialog* OpenDialog1;
  TTimer* Timer2;

  // The files of GrupoDoc and ChaveDoc, newest first.
  void AbreLista();
  void AplicaAcesso();

  void BitBtnNovoDocClick(TObject* Sender);
  void BitBtnAbrirDocClick(TObject* Sender);
  void BitBtnExcluirDocClick(TObject* Sender);
  void IBDataSet1AfterScroll(TDataSet* DataSet);
  void Timer2Timer(TObject* Sender);
  void PreparaPrevia();
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void FormClose(TObject* Sender, TCloseAction& Action) override;

  // The folder of the work copies (removed when the form closes).
  QString PastaTrabalho() const { return trabalho_.path(); }

private:
  // The trimmed ID_DOC of the current row; empty (after the message) when
  // the list is empty.
  QString documentoAtual();
  // The stored file, read on the data module's transaction.
  TDocumentoGuardado leDocumento(const QString& id);
  // Writes the work copy of a stored file and returns its path.
  QString gravaCopia(const QString& id, const QString& nome, const QString& tipo, const QByteArray& dados);
  void reabreLista();
  void removeCopias();

  QTemporaryDir trabalho_;
};

// Creates the documents form for one owner with its caption and heading,
// lists the owner's files and shows the form (not modal).
TFormDocumentos* AbreDocumentos(TComponent* Owner, const QString& grupo, const QString& chave, const QString& titulo,
                                const QString& cabecalho);
