#pragma once
// The numeric keypad as a person uses it, to the widget with the focus: its
// digits, and its decimal key as each layout sends it — a point on a US
// layout (the X default), a comma on ABNT2 — all with the keypad modifier.
// A ',' in the text is the decimal key.
#include <QApplication>
#include <QString>
#include <QTest>
#include <QWidget>

enum class TLayoutTeclado { US, ABNT2 };

inline const char* NomeDoLayout(TLayoutTeclado layout) { return layout == TLayoutTeclado::US ? "US" : "ABNT2"; }

inline void DigitaNoTeclado(const QString& texto, TLayoutTeclado layout) {
  for (const QChar c : texto) {
    QWidget* alvo = QApplication::focusWidget();
    if (!alvo) return;
    if (c.isDigit())
      QTest::keyClick(alvo, Qt::Key(Qt::Key_0 + c.digitValue()), Qt::KeypadModifier);
    else if (layout == TLayoutTeclado::US)
      QTest::sendKeyEvent(QTest::Click, alvo, Qt::Key_Period, QStringLiteral("."), Qt::KeypadModifier);
    else
      QTest::sendKeyEvent(QTest::Click, alvo, Qt::Key_Comma, QStringLiteral(","), Qt::KeypadModifier);
    QApplication::processEvents();
  }
}
