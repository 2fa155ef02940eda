#pragma once
// A display of the test's own: a virtual X server with a real window manager
// (openbox) on it, and what the window manager says about the windows, read
// from the server as any desktop tool reads it.
#include <QDeadlineTimer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <functional>
#include <vector>

struct xcb_connection_t;

class ServidorX {
public:
  ServidorX() = default;
  ~ServidorX();
  ServidorX(const ServidorX&) = delete;
  ServidorX& operator=(const ServidorX&) = delete;

  // True when the server and the window manager can be run here.
  static bool Instalados();
  // Starts both and waits until the window manager manages new windows;
  // false (with the reason in Erro()) when either did not come up.
  bool Inicia();
  void Para();

  QString Display() const { return display_; }
  QString Erro() const { return erro_; }

  // The managed windows, bottom to top (_NET_CLIENT_LIST_STACKING).
  std::vector<uint32_t> Empilhamento();
  // The names of the atoms a window's ATOM list holds (_NET_WM_STATE...).
  QStringList Atomos(uint32_t janela, const char* propriedade);
  // The window a window is transient for (WM_TRANSIENT_FOR), 0 when none.
  uint32_t TransitoriaPara(uint32_t janela);
  // The functions and the decorations of the window's Motif hints, or -1
  // when it sets none.
  int64_t FuncoesMotif(uint32_t janela);
  int64_t DecoracoesMotif(uint32_t janela);
  // The window the window manager made active (_NET_ACTIVE_WINDOW).
  uint32_t JanelaAtiva();

  // The keyboard and the mouse as a person uses them: events the server
  // makes itself (XTEST), delivered to whichever window has the focus, as
  // the window manager gave it. A key is named by its keysym; one found only
  // in a keypad key's second level is pressed with Num Lock on, any other
  // second level with Shift.
  void Tecla(uint32_t keysym);
  void TeclaComCtrl(uint32_t keysym);
  void Digita(const QString& texto);
  // A left click at a point of the screen.
  void Clique(int x, int y);
  // Where the window manager's frame around `janela` stands on the screen
  // (x, y, width, height); all zero when it has none.
  std::vector<int> Moldura(uint32_t janela);
  // Waits until the server has handled every request sent so far.
  void Sincroniza();

private:
  void apertaCodigo(uint8_t codigo, bool aperta);
  bool numLockLigado();
  uint32_t atomo(const char* nome);
  std::vector<uint32_t> valores(uint32_t janela, const char* propriedade);
  bool esperaGerenciador();
  bool esperaNotificacoes(const std::function<bool()>& pronto, const QDeadlineTimer& prazo);

  QProcess x_, openbox_;
  QTemporaryDir config_;
  QString display_, erro_;
  xcb_connection_t* conexao_ = nullptr;
};

// The display this test program started for itself; null where Xvfb and
// openbox are not installed (the tests then skip).
ServidorX*& ServidorDoTeste();
