#pragma once
// Fixture of the tests of the stored procedures, triggers and views that the
// schema upgrade installs: the program's shared copy of the upgraded database,
// each test in a transaction rolled back when it ends.
#include "SqlTeste.h"

using ProcedimentosBanco = TesteNoBancoComum<>;
