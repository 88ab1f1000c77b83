// SDL key symbols to the Mac's character and virtual key codes.
#pragma once

#include "toolbox/MacTypes.h"

namespace grix::display {

struct MacKey {
    UInt8 charCode;
    UInt8 keyCode;
};

/// Maps a key press (an SDL key symbol). Keys that type text are reported by the text input
/// instead, so a printable key maps only with the command key (its character, upper case with
/// shift for letters); editing and navigation keys always map. False for keys of neither kind.
bool MapKey(SInt32 sdlKey, bool command, bool shift, MacKey& key);

} // namespace grix::display
