#pragma once
// Fixture of the tests of the stored procedures, triggers and views that the
// schema upgrade installs: a throwaway copy of the upgraded database and one
// transaction that is never committed.
#include "SqlTeste.h"

using ProcedimentosBanco = TesteNoTemplate<>;
