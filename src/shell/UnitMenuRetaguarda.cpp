/*
 * The back-office main window holds the menu and a bottom panel with the logo, a product text,
 * version labels and a picture drawn in code. Menu entries open their forms through the factory
 * lookup, and some entries first check a PARAMETROS value. Creation checks the screen width and
 * leaves the window disabled. PreparaJanelaPrincipal then sizes the window to the work area and
 * loads the pictures, including a background download of the picture of the day. It also applies
 * the menu configuration and the user's rights, once. Closing asks for confirmation once and ends
 * the application.
 */
#include "shell/UnitMenuRetaguarda.h"

#include "net/IdHTTP.h"
#include "net/ServidorDownload.h"
#include "os/Paths.h"
#include "os/WholeFile.h"
#include "shell/CriaComponentes.h"
#include "shell/MenuFormularios.h"
#include "shell/UnitBib.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

#include <QFont>
#include <QHBoxLayout>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTextDocument>
#include <QTextOption>
#include <QVBoxLayout>
#include <vector>

// Cleared by the destructor when it still points at the window being destroyed.
TFormMenuRetaguarda* FormMenuRetaguarda = nullptr;

namespace {

// The window's design colour (blue-green-red ACB8BD).
constexpr TColor kCorProjeto = 11319485;

// The fixed picture on the right of the bottom panel.
QImage imagemFixa() {
  // Drawn at 240x120, the same fixed size given to both panel pictures.
  QImage img(240, 120, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, 0, 120);
  g.setColorAt(0, QColor(0xF4, 0xF8, 0xF6));
  g.setColorAt(1, QColor(0xCF, 0xE0, 0xDA));
  p.fillRect(img.rect(), g);
  QFont f(QStringLiteral("Sans Serif"));
  f.setBold(true);
  f.setPixelSize(64);
  p.setFont(f);
  p.setPen(QColor(0x1F, 0x5E, 0x63));
  p.drawText(QRect(0, 0, 240, 86), Qt::AlignCenter, QStringLiteral("K7"));
  f.setPixelSize(18);
  f.setBold(false);
  p.setFont(f);
  p.setPen(QColor(0x3A, 0x46, 0x4A));
  p.drawText(QRect(0, 78, 240, 34), Qt::AlignCenter, QStringLiteral("Retaguarda"));
  return img;
}

// A picture file as the program names it: a bare name lies in the current
// directory, anything else is one of the program's (Windows) paths.
QString caminhoImagem(const QString& nome) {
  // Either separator counts: "logo.jpg" is returned as it stands, while "c:\img\logo.jpg" or
  // "img/logo.jpg" go through os::LocalPath.
  if (nome.contains(QLatin1Char('\\')) || nome.contains(QLatin1Char('/'))) return os::LocalPath(nome);
  return nome;
}

}  // namespace

TFormMenuRetaguarda::TFormMenuRetaguarda(TComponent* Owner) : TFormBaseMenu(Owner) {
  Name = QStringLiteral("FormMenuRetaguarda");
  SetText(QStringLiteral("K7 - Retaguarda"));
  SetColor(kCorProjeto);
  CriaMenu();
  CriaAreaCliente();
  IdHTTP1 = new TIdHTTP(this);
  IdHTTP1->Name = QStringLiteral("IdHTTP1");

  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  OnKeyDown = [this](TObject* s, WORD& k, TShiftState sh) { FormKeyDown(s, k, sh); };
}

TFormMenuRetaguarda::~TFormMenuRetaguarda() {
  // Clearing the application's main-form pointer keeps code that asks for the main window (such as
  // the keep-alive tick) from reaching a destroyed one.
  if (FormMenuRetaguarda == this) FormMenuRetaguarda = nullptr;
  if (Application && Application->MainForm() == this) Application->SetMainForm(nullptr);
}

void TFormMenuRetaguarda::CriaAreaCliente() {
  Image3 = new TImage(this);
  Image3->Name = QStringLiteral("Image3");
  Image3->SetAutoSize(true);
  // 80x80 only until MostraImagemDoDia sizes it to a loaded picture.
  Image3->SetBounds(0, 0, 80, 80);

  Panel2 = CriaPainel(this, QStringLiteral("Panel2"), {.Rebaixado = true});
  Panel2->SetColor(clWhite);
  // Its position is set later by PreparaJanelaPrincipal, from the window's client size.
  Panel2->SetBounds(0, 0, 746, 139);

  Image2 = new TImage(this);
  Image2->Name = QStringLiteral("Image2");
  Image2->SetParent(Panel2);
  Image1 = new TImage(this);
  Image1->Name = QStringLiteral("Image1");
  Image1->SetParent(Panel2);
  for (TImage* img : {Image2, Image1}) {
    img->setFixedSize(240, 120);
    img->SetCenter(true);
    img->SetStretch(true);
    img->SetProportional(true);
  }
  // Image1 keeps the drawn picture; Image2 gets the logo in PreparaJanelaPrincipal.
  Image1->Picture()->Assign(imagemFixa());

  Memo3 = CriaMemo(this, QStringLiteral("Memo3"),
                   {.Texto = QStringLiteral("K7 - Sistema de Automação Comercial\nMódulo de Retaguarda"),
                    .SomenteLeitura = true,
                    .Quebra = false});
  Memo3->SetParent(Panel2);
  Memo3->SetTabStop(false);
  Memo3->setFrameShape(QFrame::NoFrame);
  Memo3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo3->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QTextOption centrado(Qt::AlignHCenter);
  centrado.setWrapMode(QTextOption::NoWrap);
  Memo3->document()->setDefaultTextOption(centrado);
  // Height fixed for the memo's two lines, with no frame, scroll bars or wrapping.
  Memo3->setFixedHeight(2 * Memo3->fontMetrics().lineSpacing() + 12);

  // Both version labels stay empty until ConfiguraMenuPrincipal fills them.
  LabelVersao = CriaLabel(this, QStringLiteral("LabelVersao"), QString(), {.Alinhamento = taCenter});
  LabelVersao->SetParent(Panel2);
  LabelVersaoBD = CriaLabel(this, QStringLiteral("LabelVersaoBD"), QString(), {.Alinhamento = taCenter});
  LabelVersaoBD->SetParent(Panel2);

  auto* meio = new QVBoxLayout;
  meio->addStretch();
  meio->addWidget(Memo3);
  meio->addWidget(LabelVersao);
  meio->addWidget(LabelVersaoBD);
  meio->addStretch();
  auto* linha = new QHBoxLayout(Panel2);
  linha->setContentsMargins(6, 6, 6, 6);
  linha->addWidget(Image2);
  // The middle column takes all spare width (stretch 1), so the two pictures keep their fixed 240
  // pixels at the ends.
  linha->addLayout(meio, 1);
  linha->addWidget(Image1);
}

TMenuItem* TFormMenuRetaguarda::ItemMenu(const QString& nome) const {
  // Null when no component has that name or when the component is not a menu item.
  TComponent* c = FindComponent(nome);
  return dynamic_cast<TMenuItem*>(c);
}

QString TFormMenuRetaguarda::ArquivoImagemBaixada() {
  // The saved download always goes to this one path, and MostraImagemDoDia reads the same file.
  return os::LocalPath(QStringLiteral("c:\\zorvek\\k7\\k7_img01.jpg"));
}

QString TFormMenuRetaguarda::EnderecoImagem() { return EnderecoDownload(QStringLiteral("k7_img01.jpg")); }

// ---------------------------------------------------------------------------
// Creation and exit

void TFormMenuRetaguarda::FormCreate(TObject* Sender) {
  // The base menu's creation runs before the screen check.
  FormBaseMenuCreate(Sender);
  const int largura = Screen->Width();
  // Below 800 pixels wide the program is ended after the message; 800 to 999 only warns (900
  // warns, 1024 passes silently).
  if (largura < 800) {
    Mensagem(QStringLiteral("Resolução Mínima: 800x600 pixels!"), 48);
    Application->Terminate();
  } else if (largura < 1000) {
    Mensagem(QStringLiteral("Resolução Mínima Recomendada: 1000x700 pixels!"), 48);
  }
  // Left disabled; the keep-alive tick ends the program if it finds the main window enabled while
  // nobody is logged in.
  SetEnabled(false);
}

// Asked once: the program's end closes the window again.
void TFormMenuRetaguarda::FormClose(TObject*, TCloseAction& Action) {
  // "No" keeps the window open with caNone. "Yes" removes the HTML reports, asks the application
  // to end and sets the flag, so the later close goes through without asking.
  if (!saidaConfirmada_) {
    if (Mensagem(QStringLiteral("Deseja realmente sair do K7?"), 36) != IDYES) {
      Action = caNone;
      return;
    }
    saidaConfirmada_ = true;
    LimpaRelatoriosHtml();
    Application->Terminate();
  }
  Action = caFree;
}

void TFormMenuRetaguarda::FormKeyDown(TObject*, WORD& Key, TShiftState) {
  // Escape goes through Close, so it gets the same exit confirmation.
  if (Key == VK_ESCAPE) Close();
}

void TFormMenuRetaguarda::Sair1Click(TObject*) { Close(); }

// ---------------------------------------------------------------------------
// Menu entries

void TFormMenuRetaguarda::AbreEntradaDoItem(TObject* Sender) {
  // The sender's Name selects the entry; a sender that is not a menu item opens nothing.
  if (auto* item = dynamic_cast<TMenuItem*>(Sender)) AbreEntrada(item->Name);
}

void TFormMenuRetaguarda::AbreEntrada(const QString& item, const QString& classe) {
  // An item with no factory opens nothing; a form already visible at creation is not shown a
  // second time.
  TFabricaFormulario fabrica = FabricaDoMenu(item, classe);
  if (!fabrica) return;
  TForm* f = fabrica(Application);
  if (f && !f->VisibleAtCreation) f->Show();
}


void TFormMenuRetaguarda::ComissoesClick(TObject*) {
  // One entry name, two forms: only the exact value "SIM" picks the group variant, and anything
  // else picks the default class.
  if (LeParametro(QStringLiteral("PERCENTUAL DE COMISSAO POR GRUPO")) == QLatin1String("SIM"))
    AbreEntrada(QStringLiteral("Comissoes"), QStringLiteral("TFormComissoesGrupo"));
  else
    AbreEntrada(QStringLiteral("Comissoes"), QStringLiteral("TFormComissoes"));
}

void TFormMenuRetaguarda::RelatInventario2Click(TObject*) {
  if (LeParametro(QStringLiteral("INVENTARIO MODELO B")) == QLatin1String("SIM"))
    AbreEntrada(QStringLiteral("RelatInventario2"), QStringLiteral("TFormInventarioB"));
  else
    AbreEntrada(QStringLiteral("RelatInventario2"), QStringLiteral("TFormInventario2"));
}

void TFormMenuRetaguarda::EliminarMovimentoAntigo1Click(TObject*) {
  // Blocked unless the parameter is exactly "SIM"; BaixarCrediario1 is gated by this same
  // parameter.
  if (LeParametro(QStringLiteral("PERMITE LIMPAR MOVIMENTO")) != QLatin1String("SIM")) {
    Mensagem(QStringLiteral("Rotina Bloqueada!"), 16);
    return;
  }
  AbreEntrada(QStringLiteral("EliminarMovimentoAntigo1"));
}

void TFormMenuRetaguarda::BaixarCrediario1Click(TObject*) {
  if (LeParametro(QStringLiteral("PERMITE LIMPAR MOVIMENTO")) != QLatin1String("SIM")) {
    Mensagem(QStringLiteral("Rotina Bloqueada!"), 16);
    return;
  }
  AbreEntrada(QStringLiteral("BaixarCrediario1"));
}

void TFormMenuRetaguarda::ExclusaoMercadorias1Click(TObject*) {
  // Same gate, on its own parameter.
  if (LeParametro(QStringLiteral("HABILITA ROTINA DE EXCLUSÃO GERAL DE MERCADORIAS")) != QLatin1String("SIM")) {
    Mensagem(QStringLiteral("Rotina Bloqueada!"), 16);
    return;
  }
  AbreEntrada(QStringLiteral("ExclusaoMercadorias1"));
}

// ---------------------------------------------------------------------------
// Post-login set-up

void TFormMenuRetaguarda::PreparaJanelaPrincipal() {
  SetBounds(0, 0, Screen->WorkAreaWidth(), Screen->WorkAreaHeight());

  // The picture of the day: the copy an earlier start saved is shown at once
  // (or none); the download goes on behind the open window and, once in, is
  // saved and shown instead. Without network nothing more happens.
  MostraImagemDoDia();
  // An empty optional (failed download) or a failed write returns early and leaves the earlier
  // copy on screen; only a saved file is reloaded.
  IdHTTP1->GetSemEsperar(EnderecoImagem(), [this](std::optional<QByteArray> imagem) {
    if (!imagem) return;
    try {
      const QString arquivo = ArquivoImagemBaixada();
      os::MakeFolderFor(arquivo);
      GravaBytesEmArquivo(*imagem, arquivo);
    } catch (...) {
      return;
    }
    MostraImagemDoDia();
  });

  try {
    // A logo that cannot be loaded clears the picture instead of stopping the set-up.
    Image2->Picture()->LoadFromFile(caminhoImagem(FormBib->Logo));
  } catch (...) {
    Image2->Picture()->Clear();
  }

  // The panel is centred horizontally, 35 pixels above the bottom of the client area.
  Panel2->SetLeft((ClientWidth() - Panel2->Width()) / 2);
  Panel2->SetTop(ClientHeight() - Panel2->Height() - 35);

  // MenuConfigurado keeps configuration and rights to one run even if this method is called again.
  if (!MenuConfigurado) {
    MenuConfigurado = true;
    ConfiguraMenuPrincipal();
    AplicaDireitosMenu();
  }

  SetText(QStringLiteral("K7 Retaguarda - ") + FormBib->Nomfan);
  SetVisible(false);
}

void TFormMenuRetaguarda::MostraImagemDoDia() {
  try {
    Image3->Picture()->LoadFromFile(ArquivoImagemBaixada());
  } catch (...) {
    Image3->Picture()->Clear();
  }
  // An empty picture keeps Image3's last size (80x80 the first time), which is still centred.
  if (!Image3->Picture()->Empty()) Image3->SetBounds(0, 0, Image3->Picture()->Width(), Image3->Picture()->Height());
  Image3->SetLeft((ClientWidth() - Image3->Width()) / 2);
  Image3->SetTop((ClientHeight() - Image3->Height()) / 2);
}

void TFormMenuRetaguarda::ConfiguraMenuPrincipal() {
  const QString cor = LeParametro(QStringLiteral("COR DE FUNDO"));
  if (!cor.isEmpty()) {
    // Six hexadecimal digits in blue-green-red order; a value that is not
    // one keeps the design colour.
    bool ok = false;
    // The "0x00" prefix lets toUInt read the text as hexadecimal. "FF" gives 0xFF, which is
    // accepted. A seven-digit value is read but exceeds 0xFFFFFF, and a non-hex text fails; both
    // are ignored.
    const uint valor = (QStringLiteral("0x00") + cor).toUInt(&ok, 16);
    if (ok && valor <= 0xFFFFFFu) SetColor(TColor(valor));
  }

  LabelVersao->SetText(QStringLiteral("K7 v.") + FormBib->VersaoPrograma);
  LabelVersaoBD->SetText(QStringLiteral("Banco de Dados v.") + FormBib->VersaoBd);

  auto porParametro = [](const char* chave, std::initializer_list<TMenuItem*> itens) {
    // Each listed item is shown only for exactly "SIM", and hidden for any other value or a
    // missing one.
    const bool sim = LeParametro(QString::fromUtf8(chave)) == QLatin1String("SIM");
    for (TMenuItem* i : itens) i->SetVisible(sim);
  };
  porParametro("CONFERENCIA DE TRANSFERENCIA", {ConferTransfer, MenuConcTransf});
  porParametro("HABILITA RELATORIO ANTIGO DE INVENTARIO", {RelatInventario});
  porParametro("HABILITA LIVRO REGISTRO DE INVENTARIO", {RelatInventario2});

  // Without fiscal integration set to exactly "SIM", the fiscal and NCM entries are hidden.
  if (FormBib->IntegracaoFiscal != QLatin1String("SIM")) {
    for (TMenuItem* i : {FaturamPorLoja, ListagemNcm, ImportaNcm, AtualNcm, AtualizaodeTributao1, AtualizacaoWixo})
      i->SetVisible(false);
  }

  // The rules that are more than one right of the user (the right of each
  // entry is in its row: AplicaDireitosMenu).
  const auto naoS = [](const QString& v) { return v != QLatin1String("S"); };
  TFormBib* b = FormBib;
  // Estoque and Compras are disabled when either of their two rights is not "S". Administration is
  // disabled only on an explicit "N", so an empty value leaves it enabled.
  if (naoS(b->AcessoEstoque) || naoS(b->AceRT_Estoque)) MenuEstoque->SetEnabled(false);
  if (naoS(b->AcessoCompras) || naoS(b->AceRT_Compras)) MenuCompras->SetEnabled(false);
  if (b->AceConfSis == QLatin1String("N")) MenuAdmin->SetEnabled(false);
  // Only Empresa 0 keeps this entry enabled.
  if (b->Empresa != 0) GraficoPagar1->SetEnabled(false);
}

void TFormMenuRetaguarda::AplicaDireitosMenu() {
  TFormBib* b = FormBib;
  // Shown only when service orders are in use and the user's right is "S"; this overrides
  // visibility set elsewhere. Table rows with no right leave their entry alone, and ItemMenu finds
  // each entry by its row's name.
  RelatOrdensServico1->SetVisible(b->UsaOrdensDeServico && b->Acesso_OS == QLatin1String("S"));
  // An entry whose row names a right is disabled for a user without it.
  for (const TEntradaMenu& e : TabelaMenuRetaguarda())
    if (e.Direito && b->*e.Direito != QLatin1String("S")) ItemMenu(QString::fromUtf8(e.Nome))->SetEnabled(false);
}
