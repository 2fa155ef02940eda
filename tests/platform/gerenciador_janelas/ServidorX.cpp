/*
 * Runs a private Xvfb display with openbox on it, reads over xcb what the window manager publishes
 * about windows, and sends it key and mouse input through XTEST. Inicia must succeed before any
 * other call, since they all use the connection it opens. It starts the server, reads the display
 * number it picked, connects, starts openbox with a throwaway config directory, then waits until
 * openbox manages a probe window. Every property reader goes through valores and atomo, each a
 * blocking round trip. Para, also run by the destructor, closes the connection and stops both
 * processes.
 */
#include "ServidorX.h"

#include <QDeadlineTimer>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <algorithm>
#include <poll.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

namespace {
// Bound in milliseconds for each wait here: the display number, the window manager coming up, and
// each stage of stopping a process.
constexpr int kEsperaMs = 30000;

// Empty when the program is not on PATH; Instalados and the start calls depend on that.
QString programa(const char* nome) { return QStandardPaths::findExecutable(QString::fromLatin1(nome)); }
}  // namespace

// A function-local static returned by reference, so a caller can store the shared server in it; it
// stays null until one does.
ServidorX*& ServidorDoTeste() {
  static ServidorX* servidor = nullptr;
  return servidor;
}

ServidorX::~ServidorX() { Para(); }

bool ServidorX::Instalados() { return !programa("Xvfb").isEmpty() && !programa("openbox").isEmpty(); }

bool ServidorX::Inicia() {
  // The server picks a free display and writes its number on our pipe.
  x_.start(programa("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                              QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                              QStringLiteral("tcp")});
  // Reads stdout until a full line arrives, stopping early if Xvfb exits or the deadline passes.
  QDeadlineTimer prazo(kEsperaMs);
  QByteArray numero;
  while (!numero.contains('\n') && x_.state() != QProcess::NotRunning && !prazo.hasExpired())
    if (x_.waitForReadyRead(static_cast<int>(prazo.remainingTime()))) numero += x_.readAllStandardOutput();
  // With no newline yet, the number may be partial, so this counts as failure even if some digits
  // were read.
  if (!numero.contains('\n')) {
    erro_ = QStringLiteral("o servidor X não respondeu: ") + QString::fromLocal8Bit(x_.readAllStandardError());
    return false;
  }
  // For example, "99\n" on stdout becomes ":99".
  display_ = QLatin1Char(':') + QString::fromLatin1(numero.trimmed());
  // xcb_connect returns a connection object even on failure, so the pointer is kept and Para still
  // disconnects it.
  conexao_ = xcb_connect(display_.toLatin1().constData(), nullptr);
  if (xcb_connection_has_error(conexao_)) {
    erro_ = QStringLiteral("sem conexão com ") + display_;
    return false;
  }
  // The window manager with its own defaults, whatever the user's desktop.
  QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
  amb.insert(QStringLiteral("DISPLAY"), display_);
  // HOME and XDG_CONFIG_HOME both point at the empty temporary directory, so openbox finds no user
  // configuration.
  amb.insert(QStringLiteral("HOME"), config_.path());
  amb.insert(QStringLiteral("XDG_CONFIG_HOME"), config_.path());
  openbox_.setProcessEnvironment(amb);
  openbox_.start(programa("openbox"), {QStringLiteral("--sm-disable")});
  if (!esperaGerenciador()) {
    erro_ = QStringLiteral("o gerenciador de janelas não assumiu a tela");
    return false;
  }
  return true;
}

// Waits, on the server's own notices, until `pronto` holds or `prazo`
// expires.
bool ServidorX::esperaNotificacoes(const std::function<bool()>& pronto, const QDeadlineTimer& prazo) {
  // The predicate is checked before every wait, so an already-true condition returns at once.
  // Events are drained and freed unread; they only wake the poll, and the predicate rereads the
  // properties. A dead openbox ends the wait early.
  while (!pronto()) {
    if (prazo.hasExpired() || openbox_.state() == QProcess::NotRunning) return false;
    pollfd fd{xcb_get_file_descriptor(conexao_), POLLIN, 0};
    if (::poll(&fd, 1, static_cast<int>(prazo.remainingTime())) > 0)
      while (xcb_generic_event_t* e = xcb_poll_for_event(conexao_)) free(e);
  }
  return true;
}

// The window manager announces itself on the root window before it has
// finished starting, and a window mapped in between may be lost to it: never
// framed, never shown, never made active. So it is ready only when a window
// of ours is managed (WM_STATE) and made the active one; the request to map
// it is sent again, less and less often, until it is. The probe goes away
// (off the client list; the active window is left naming it) before the
// test's own windows are shown.
bool ServidorX::esperaGerenciador() {
  const xcb_screen_t* tela = xcb_setup_roots_iterator(xcb_get_setup(conexao_)).data;
  const xcb_window_t raiz = tela->root;
  const uint32_t mascara = XCB_EVENT_MASK_PROPERTY_CHANGE;
  // Property changes on the root wake the poll in esperaNotificacoes whenever the window manager
  // updates its root properties.
  xcb_change_window_attributes(conexao_, raiz, XCB_CW_EVENT_MASK, &mascara);
  xcb_flush(conexao_);
  const QDeadlineTimer prazo(kEsperaMs);
  if (!esperaNotificacoes([&] { return !valores(raiz, "_NET_SUPPORTING_WM_CHECK").empty(); }, prazo)) return false;

  // The probe gets the same property-change mask, so WM_STATE being set on it also wakes the wait.
  const xcb_window_t sonda = xcb_generate_id(conexao_);
  xcb_create_window(conexao_, XCB_COPY_FROM_PARENT, sonda, raiz, 0, 0, 64, 64, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                    tela->root_visual, XCB_CW_EVENT_MASK, &mascara);
  const auto ativa = [&] { return valores(raiz, "_NET_ACTIVE_WINDOW") == std::vector<uint32_t>{sonda}; };
  const auto gerenciada = [&] { return !valores(sonda, "WM_STATE").empty() && ativa(); };
  bool pronto = false;
  // The map request is resent with waits of 100, 200, 400, 800 ms and so on. std::min picks the
  // earlier deadline, so no round runs past the overall one.
  for (int intervalo = 100; !pronto && !prazo.hasExpired(); intervalo *= 2) {
    xcb_map_window(conexao_, sonda);
    xcb_flush(conexao_);
    pronto = esperaNotificacoes(gerenciada, std::min(prazo, QDeadlineTimer(intervalo)));
  }
  // The probe is destroyed even when it never became active, so a failed start leaves no extra
  // window.
  xcb_destroy_window(conexao_, sonda);
  xcb_flush(conexao_);
  // Ready only once the probe has left _NET_CLIENT_LIST, so later stacking lists hold no trace of
  // it.
  return pronto && esperaNotificacoes([&] {
           const std::vector<uint32_t> clientes = valores(raiz, "_NET_CLIENT_LIST");
           return std::find(clientes.begin(), clientes.end(), sonda) == clientes.end();
         }, prazo);
}

// Openbox is stopped before Xvfb, each given kEsperaMs to exit on terminate before it is killed. A
// second call does nothing, because the connection is nulled and stopped processes are skipped.
void ServidorX::Para() {
  if (conexao_) xcb_disconnect(conexao_);
  conexao_ = nullptr;
  for (QProcess* p : {&openbox_, &x_}) {
    if (p->state() == QProcess::NotRunning) continue;
    p->terminate();
    if (!p->waitForFinished(kEsperaMs)) p->kill();
    p->waitForFinished(kEsperaMs);
  }
}

// only_if_exists is 0, so an unknown name is created rather than refused. A failed reply yields 0.
uint32_t ServidorX::atomo(const char* nome) {
  xcb_intern_atom_reply_t* r =
      xcb_intern_atom_reply(conexao_, xcb_intern_atom(conexao_, 0, static_cast<uint16_t>(strlen(nome)), nome), nullptr);
  const uint32_t a = r ? r->atom : 0;
  free(r);
  return a;
}

// Asks for up to 4096 32-bit units from offset 0. Only format-32 data is kept, and the byte length
// is divided by 4, so 12 bytes give 3 values. A missing property or any other format gives an
// empty vector.
std::vector<uint32_t> ServidorX::valores(uint32_t janela, const char* propriedade) {
  std::vector<uint32_t> v;
  xcb_get_property_reply_t* r = xcb_get_property_reply(
      conexao_, xcb_get_property(conexao_, 0, janela, atomo(propriedade), XCB_GET_PROPERTY_TYPE_ANY, 0, 4096), nullptr);
  if (r && r->format == 32) {
    const auto* d = static_cast<const uint32_t*>(xcb_get_property_value(r));
    v.assign(d, d + xcb_get_property_value_length(r) / 4);
  }
  free(r);
  return v;
}

std::vector<uint32_t> ServidorX::Empilhamento() {
  return valores(xcb_setup_roots_iterator(xcb_get_setup(conexao_)).data->root, "_NET_CLIENT_LIST_STACKING");
}

// Atoms whose name lookup fails are skipped, so the list can be shorter than the property.
QStringList ServidorX::Atomos(uint32_t janela, const char* propriedade) {
  QStringList nomes;
  for (uint32_t a : valores(janela, propriedade)) {
    xcb_get_atom_name_reply_t* r = xcb_get_atom_name_reply(conexao_, xcb_get_atom_name(conexao_, a), nullptr);
    if (r) nomes << QString::fromLatin1(xcb_get_atom_name_name(r), xcb_get_atom_name_name_length(r));
    free(r);
  }
  return nomes;
}

uint32_t ServidorX::TransitoriaPara(uint32_t janela) {
  const std::vector<uint32_t> v = valores(janela, "WM_TRANSIENT_FOR");
  return v.empty() ? 0 : v.front();
}

// The hints are flags, functions, decorations, input mode, status; flag 1:
// functions given, flag 2: decorations given.
int64_t ServidorX::FuncoesMotif(uint32_t janela) {
  const std::vector<uint32_t> v = valores(janela, "_MOTIF_WM_HINTS");
  if (v.size() < 2 || !(v[0] & 1)) return -1;
  return v[1];
}

// int64_t holds any 32-bit value as well as the -1 for absent hints; flag bit 2 says decorations
// are given.
int64_t ServidorX::DecoracoesMotif(uint32_t janela) {
  const std::vector<uint32_t> v = valores(janela, "_MOTIF_WM_HINTS");
  if (v.size() < 3 || !(v[0] & 2)) return -1;
  return v[2];
}

uint32_t ServidorX::JanelaAtiva() {
  const std::vector<uint32_t> v = valores(xcb_setup_roots_iterator(xcb_get_setup(conexao_)).data->root, "_NET_ACTIVE_WINDOW");
  return v.empty() ? 0 : v.front();
}

namespace {
constexpr uint32_t kShift = 0xffe1, kControl = 0xffe3, kNumLock = 0xff7f;
bool DoTecladoNumerico(uint32_t keysym) { return keysym >= 0xff80 && keysym <= 0xffbd; }
}  // namespace

// A GetInputFocus reply arrives only after the server has processed every earlier request on this
// connection; the reply itself is discarded.
void ServidorX::Sincroniza() { free(xcb_get_input_focus_reply(conexao_, xcb_get_input_focus(conexao_), nullptr)); }

void ServidorX::apertaCodigo(uint8_t codigo, bool aperta) {
  const xcb_window_t raiz = xcb_setup_roots_iterator(xcb_get_setup(conexao_)).data->root;
  xcb_test_fake_input(conexao_, aperta ? XCB_KEY_PRESS : XCB_KEY_RELEASE, codigo, XCB_CURRENT_TIME, raiz, 0, 0, 0);
  xcb_flush(conexao_);
}

// Num Lock is taken to be on when Mod2 is set in the pointer's modifier state.
bool ServidorX::numLockLigado() {
  const xcb_window_t raiz = xcb_setup_roots_iterator(xcb_get_setup(conexao_)).data->root;
  xcb_query_pointer_reply_t* r = xcb_query_pointer_reply(conexao_, xcb_query_pointer(conexao_, raiz), nullptr);
  const bool ligado = r && (r->mask & XCB_MOD_MASK_2);
  free(r);
  return ligado;
}

// Fetches the whole keyboard map as quantos rows of porCodigo keysyms. Row c is keycode primeiro +
// c, and level n of that row sits at c * porCodigo + n.
void ServidorX::Tecla(uint32_t keysym) {
  const xcb_setup_t* setup = xcb_get_setup(conexao_);
  const uint8_t primeiro = setup->min_keycode;
  const int quantos = setup->max_keycode - setup->min_keycode + 1;
  xcb_get_keyboard_mapping_reply_t* mapa = xcb_get_keyboard_mapping_reply(
      conexao_, xcb_get_keyboard_mapping(conexao_, primeiro, static_cast<uint8_t>(quantos)), nullptr);
  if (!mapa) return;
  const xcb_keysym_t* simbolos = xcb_get_keyboard_mapping_keysyms(mapa);
  const int porCodigo = mapa->keysyms_per_keycode;
  // Levels 0 and 1 are searched in that order across all keycodes, so an unshifted match on any
  // key wins over a shifted one.
  auto procura = [&](uint32_t procurado, int& nivel) -> uint8_t {
    for (int n = 0; n < std::min(porCodigo, 2); ++n)
      for (int c = 0; c < quantos; ++c)
        if (simbolos[c * porCodigo + n] == procurado) {
          nivel = n;
          return static_cast<uint8_t>(primeiro + c);
        }
    return 0;
  };
  int nivel = 0, nivelShift = 0;
  const uint8_t codigo = procura(keysym, nivel);
  // Shift's keycode is looked up even when it is not needed. If none is found it stays 0.
  const uint8_t shift = procura(kShift, nivelShift);
  free(mapa);
  // A keysym absent from both levels sends nothing, not even the Num Lock or Sync.
  if (!codigo) return;
  const bool teclado = nivel == 1 && DoTecladoNumerico(keysym);
  // Num Lock is toggled through this same method only when it is off, so a keypad key never turns
  // it off.
  if (teclado && !numLockLigado()) Tecla(kNumLock);
  const bool comShift = nivel == 1 && !teclado;
  if (comShift) apertaCodigo(shift, true);
  apertaCodigo(codigo, true);
  apertaCodigo(codigo, false);
  if (comShift) apertaCodigo(shift, false);
  Sincroniza();
}

// Scans every level of every keycode for Control_L. Dividing the flat index by keysyms_per_keycode
// gives the row, and therefore the keycode.
void ServidorX::TeclaComCtrl(uint32_t keysym) {
  const xcb_setup_t* setup = xcb_get_setup(conexao_);
  xcb_get_keyboard_mapping_reply_t* mapa = xcb_get_keyboard_mapping_reply(
      conexao_,
      xcb_get_keyboard_mapping(conexao_, setup->min_keycode, static_cast<uint8_t>(setup->max_keycode - setup->min_keycode + 1)),
      nullptr);
  uint8_t controle = 0;
  if (mapa) {
    const xcb_keysym_t* simbolos = xcb_get_keyboard_mapping_keysyms(mapa);
    const int n = xcb_get_keyboard_mapping_keysyms_length(mapa);
    for (int i = 0; i < n && !controle; ++i)
      if (simbolos[i] == kControl) controle = static_cast<uint8_t>(setup->min_keycode + i / mapa->keysyms_per_keycode);
  }
  free(mapa);
  if (!controle) return;
  apertaCodigo(controle, true);
  // Tecla adds and releases its own Shift or Num Lock while Control is held down.
  Tecla(keysym);
  apertaCodigo(controle, false);
  Sincroniza();
}

void ServidorX::Digita(const QString& texto) {
  // Each UTF-16 code unit is used directly as a keysym. That matches for Latin-1 characters, whose
  // keysyms equal their code points; others usually find no key and are skipped.
  for (QChar c : texto) Tecla(c.unicode());
}

void ServidorX::Clique(int x, int y) {
  const xcb_window_t raiz = xcb_setup_roots_iterator(xcb_get_setup(conexao_)).data->root;
  // Moves the pointer to absolute root coordinates first, so the press lands on whatever window is
  // at that point.
  xcb_test_fake_input(conexao_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, raiz, static_cast<int16_t>(x),
                      static_cast<int16_t>(y), 0);
  xcb_test_fake_input(conexao_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, raiz, 0, 0, 0);
  xcb_test_fake_input(conexao_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, raiz, 0, 0, 0);
  xcb_flush(conexao_);
  Sincroniza();
}

std::vector<int> ServidorX::Moldura(uint32_t janela) {
  const xcb_window_t raiz = xcb_setup_roots_iterator(xcb_get_setup(conexao_)).data->root;
  // The frame is the window's ancestor that is a child of the root.
  for (xcb_window_t w = janela; w && w != raiz;) {
    xcb_query_tree_reply_t* arvore = xcb_query_tree_reply(conexao_, xcb_query_tree(conexao_, w), nullptr);
    const xcb_window_t pai = arvore ? arvore->parent : 0;
    free(arvore);
    if (pai == raiz) {
      xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(conexao_, xcb_get_geometry(conexao_, w), nullptr);
      std::vector<int> r{0, 0, 0, 0};
      if (g) r = {g->x, g->y, g->width, g->height};
      free(g);
      // A window that is itself a child of the root was never reparented into a frame, so it
      // reports zeros.
      return w == janela ? std::vector<int>{0, 0, 0, 0} : r;
    }
    w = pai;
  }
  return {0, 0, 0, 0};
}
