#pragma once
// A write that could wait for good on a FIFO no one reads runs under a
// guard: should the step not have returned after a long while, the guard
// opens the FIFO for reading, which lets a writer held on it go on, so the
// test fails instead of hanging. The guard only catches the wait; what the
// step did is for the test to check.
#include <QFile>
#include <QString>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <thread>
#include <unistd.h>

// True when `passo` returned by itself; false when it had to be released by
// reading `fifo`. An exception of `passo` goes on to the caller.
inline bool SemEsperarPeloFifo(const QString& fifo, const std::function<void()>& passo) {
  struct Guarda {
    explicit Guarda(const QString& fifo)
        : linha([this, nome = QFile::encodeName(fifo)] {
            std::unique_lock<std::mutex> l(m);
            if (!cv.wait_for(l, std::chrono::seconds(20), [this] { return terminou; }))
              leitor = ::open(nome.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
          }) {}
    ~Guarda() {
      Termina();
      if (leitor >= 0) ::close(leitor);
    }
    void Termina() {
      {
        std::lock_guard<std::mutex> l(m);
        terminou = true;
      }
      cv.notify_one();
      if (linha.joinable()) linha.join();
    }
    std::mutex m;
    std::condition_variable cv;
    bool terminou = false;
    int leitor = -1;
    std::thread linha;
  };
  Guarda guarda(fifo);
  passo();
  guarda.Termina();
  return guarda.leitor < 0;
}
