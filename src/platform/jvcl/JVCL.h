#pragma once
// The JVCL edits that are not bound to data.
#include "jvcl/JvBaseEdits.h"
#include "jvcl/JvCombobox.h"
#include "jvcl/JvJCLUtils.h"
#include "jvcl/JvMaskEdit.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
