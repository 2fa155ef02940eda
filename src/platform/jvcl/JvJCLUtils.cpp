/*
 * Keeps processing events until MSecs have passed; zero or less runs one pass.
 */
#include "jvcl/JvJCLUtils.h"

#include <QCoreApplication>
#include <QElapsedTimer>

void Delay(int MSecs) {
  QElapsedTimer t;
  t.start();
  do {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  } while (t.elapsed() < MSecs);
}
