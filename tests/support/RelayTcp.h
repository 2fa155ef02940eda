#pragma once
// A relay between the program and the database server on 127.0.0.1:3050
// that can stop passing bytes (the connection stays open and the server,
// seen through it, never answers again, as a frozen server does) or cut
// every connection (whoever waits on one gets an error).
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

class RelayCongelavel {
public:
  // Binding port 0 lets the system choose a free port. getsockname reads it back into porta_
  // before the thread starts, so Porta() is valid as soon as construction ends.
  RelayCongelavel() {
    escuta_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    EXPECT_EQ(bind(escuta_, reinterpret_cast<sockaddr*>(&a), n), 0);
    EXPECT_EQ(listen(escuta_, 4), 0);
    getsockname(escuta_, reinterpret_cast<sockaddr*>(&a), &n);
    porta_ = ntohs(a.sin_port);
    corre_ = std::thread([this] { corre(); });
  }
  // Encerra must come before join, or the loop would never end. The listening socket is closed
  // only once the thread no longer polls it.
  ~RelayCongelavel() {
    Encerra();
    corre_.join();
    close(escuta_);
  }
  int Porta() const { return porta_; }
  void Congela() { congelado_ = true; }
  // Closes every connection: whoever waits on one gets an error.
  void Encerra() { parar_ = true; }

private:
  static int conectaServidor() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(3050);
    if (connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
      close(s);
      return -1;
    }
    return s;
  }
  // Does one read of up to 16384 bytes and one write. It returns false on end of file, a read
  // error or a short or failed write, and the caller then ends the pair.
  static bool passa(int de, int para) {
    char buf[16384];
    const ssize_t n = read(de, buf, sizeof buf);
    return n > 0 && write(para, buf, static_cast<size_t>(n)) == n;
  }
  void corre() {
    std::vector<std::pair<int, int>> pares;
    while (!parar_) {
      std::vector<pollfd> fds{{escuta_, POLLIN, 0}};
      // The flag is read once per round, so the pairs polled and the pairs relayed below agree.
      // While frozen only the listener is polled, so new connections are still accepted and
      // paired.
      const bool passando = !congelado_;
      if (passando)
        for (auto [c, s] : pares) {
          fds.push_back({c, POLLIN, 0});
          fds.push_back({s, POLLIN, 0});
        }
      // The 20 ms timeout lets the loop notice a change to parar_ or congelado_ soon, even with no
      // traffic.
      if (poll(fds.data(), fds.size(), 20) <= 0) continue;
      if (fds[0].revents & POLLIN) {
        const int c = accept(escuta_, nullptr, nullptr);
        const int s = conectaServidor();
        if (s >= 0) pares.emplace_back(c, s);
        else close(c);
      }
      if (!passando) continue;
      // Pair i sits at fds 1+2i (client) and 2+2i (server). The bound on fds.size() skips a pair
      // accepted in this round, which was not polled. Example: with two pairs fds has 5 entries,
      // and pair 1 uses entries 3 and 4.
      for (size_t i = 0; i < pares.size() && 1 + 2 * i + 1 < fds.size(); ++i) {
        auto& [c, s] = pares[i];
        bool ok = true;
        // POLLHUP and POLLERR also lead to a read, which then returns 0 or fails and so ends the
        // pair.
        if (fds[1 + 2 * i].revents & (POLLIN | POLLHUP | POLLERR)) ok = passa(c, s);
        if (ok && fds[2 + 2 * i].revents & (POLLIN | POLLHUP | POLLERR)) ok = passa(s, c);
        // The pair is shut down both ways so each end sees the connection end. Its descriptors are
        // closed only when the loop ends.
        if (!ok) {
          shutdown(c, SHUT_RDWR);
          shutdown(s, SHUT_RDWR);
        }
      }
    }
    for (auto [c, s] : pares) {
      shutdown(c, SHUT_RDWR);
      shutdown(s, SHUT_RDWR);
      close(c);
      close(s);
    }
  }
  int escuta_ = -1;
  int porta_ = 0;
  std::atomic<bool> congelado_{false};
  std::atomic<bool> parar_{false};
  std::thread corre_;
};
