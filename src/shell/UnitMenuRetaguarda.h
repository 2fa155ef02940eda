#pragma once
// The program's main window: the menu bar through which every feature is
// reached, the pictures and version labels of its client area, and the
// post-login set-up that places it and restricts the menu to the user's
// rights. Created first at start-up, disabled and hidden until the login
// succeeds; closing it ends the program.
#include "shell/MenuRetaguardaItens.h"
#include "shell/UnitBaseMenu.h"
#include <QString>

class TImage;
class TPanel;
class TMemo;
class TLabel;
class TIdHTTP;

class TFormMenuRetaguarda : public TFormBaseMenu, public TItensMenuRetaguarda {
public:
  explicit TFormMenuRetaguarda(TComponent* Owner);
  ~TFormMenuRetaguarda() override;
  QString ClassName() const override { return QStringLiteral("TFormMenuRetaguarda"); }

  // Client area.
  TImage* Image3;        // downloaded picture, centred in the window
  TPanel* Panel2;        // white panel near the bottom
  TImage* Image2;        // the workstation's logo (left)
  TImage* Image1;        // fixed picture (right)
  TMemo* Memo3;          // "K7 - Sistema de Automação Comercial" / "Módulo de Retaguarda"
  TLabel* LabelVersao;   // "K7 v." + program version
  TLabel* LabelVersaoBD; // "Banco de Dados v." + database version
  TIdHTTP* IdHTTP1;      // downloads the picture after the login, without waiting for it

  // The menu bar: TItensMenuRetaguarda (shell/MenuRetaguardaItens.h).

  // Set once the menu has been restricted for the logged-in user, so the
  // rights and parameter gates are applied once per run.
  bool MenuConfigurado = false;

  // Handlers.
  void FormCreate(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void Sair1Click(TObject* Sender);
  void ComissoesClick(TObject* Sender);
  void RelatInventario2Click(TObject* Sender);
  void EliminarMovimentoAntigo1Click(TObject* Sender);
  void ExclusaoMercadorias1Click(TObject* Sender);
  void BaixarCrediario1Click(TObject* Sender);

  // Post-login set-up: placement, pictures, caption, colour, version labels,
  // parameter gates and the user's rights.
  void PreparaJanelaPrincipal();
  void ConfiguraMenuPrincipal();
  void AplicaDireitosMenu();

  // Database version check, run by the start-up sequence; defined with the
  // start-up code (not in this unit).
  void VerificaVersao();
  void AtualizaVersaoBanco();

  // Every menu item by its name (nullptr when there is none).
  TMenuItem* ItemMenu(const QString& nome) const;

  // Where the downloaded picture is kept between runs (a Windows path of the
  // program, mapped to the local folders).
  static QString ArquivoImagemBaixada();
  // Address of the picture on the download server.
  static QString EnderecoImagem();

private:
  bool saidaConfirmada_ = false;
  // The menu bar from its table (shell/MenuRetaguardaItens.cpp).
  void CriaMenu();
  void CriaAreaCliente();
  // The saved picture of the day in Image3, centred (none without a file).
  void MostraImagemDoDia();
  // Opens the form registered for a menu entry (class name given when the
  // entry has more than one form).
  void AbreEntrada(const QString& item, const QString& classe = QString());
  // The click of an entry with no rule of its own: opens its row of the
  // menu's form table, found by the entry's name.
  void AbreEntradaDoItem(TObject* Sender);
};

// The main window; the program entry creates it first.
extern TFormMenuRetaguarda* FormMenuRetaguarda;
