// The Unicode characters that the bytes of Windows symbol fonts stand for, by
// byte (0 where a byte stands for none). Generated: tools/gen-symbol-font-tables.py.
#pragma once

#include "toolbox/MacTypes.h"

namespace grix::fonts {

extern const UInt32 kWingdingsCharacters[256];
extern const UInt32 kWebdingsCharacters[256];
extern const UInt32 kWingdings2Characters[256];
extern const UInt32 kWingdings3Characters[256];

} // namespace grix::fonts
