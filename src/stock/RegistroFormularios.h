#pragma once
// Registers this folder's forms in the menu's form registry; main.cpp calls
// it once at start-up.

void RegistraFormulariosStock();
