#pragma once
// The forms a test opened, deleted at its end so the next test of the program
// starts without them.
#include <QStringList>
#include <functional>

class TForm;

// Deletes every open form of one of these classes (by ClassName()).
void ApagaFormularios(const QStringList& classes);
// Deletes every open form the predicate picks.
void ApagaFormularios(const std::function<bool(TForm*)>& escolhe);
