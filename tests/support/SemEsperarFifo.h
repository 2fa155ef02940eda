#pragma once
// A step that could wait for good on a FIFO runs under a guard: should the
// step not have returned after a long while, the guard opens the FIFO for
// reading, which lets a writer held on it go on, and then, until the step
// returns, opens it for writing and closes it again, over and over, which
// gives a reader held on it the end of the file. So the test fails instead
// of hanging. The guard only catches the wait; what the step did is for the
// test to check.
#include <QFile>
#include <QString>
#include <QStringList>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

// True when `passo` returned by itself; false when it had to be released.
// `fifos` names the FIFOs to release, asked when the guard acts (a FIFO
// another program makes while the step runs is found then). An exception of
// `passo` goes on to the caller.
inline bool SemEsperarPelosFifos(const std::function<QStringList()>& fifos, const std::function<void()>& passo) {
  struct Guarda {
    explicit Guarda(const std::function<QStringList()>& fifos)
        : linha([this, fifos] {
            std::unique_lock<std::mutex> l(m);
            if (cv.wait_for(l, std::chrono::seconds(20), [this] { return terminou; })) return;
            for (const QString& f : fifos()) nomes.push_back(QFile::encodeName(f));
            for (const QByteArray& n : nomes) leitores.push_back(::open(n.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
            soltou = true;
            while (!cv.wait_for(l, std::chrono::milliseconds(50), [this] { return terminou; }))
              for (const QByteArray& n : nomes)
                if (const int escritor = ::open(n.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); escritor >= 0)
                  ::close(escritor);
          }) {}
    ~Guarda() {
      Termina();
      for (int leitor : leitores)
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
    bool terminou = false, soltou = false;
    std::vector<QByteArray> nomes;
    std::vector<int> leitores;
    std::thread linha;
  };
  Guarda guarda(fifos);
  passo();
  guarda.Termina();
  return !guarda.soltou;
}

inline bool SemEsperarPeloFifo(const QString& fifo, const std::function<void()>& passo) {
  return SemEsperarPelosFifos([fifo] { return QStringList{fifo}; }, passo);
}
