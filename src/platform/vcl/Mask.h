#pragma once
// TMaskEdit is declared with the other edits.
#include "vcl/StdCtrls.h"
