#pragma once
// The stored password of an account that may not log in until a supervisor
// gives it a password in the users tab (a copied or newly created account).
// The point-of-sale program reads the same column, so the mark is a password
// nobody can type there either: a control character and small letters, where
// both programs store and compare what is typed in capitals.
#include <QString>

QString SenhaContaBloqueada();
