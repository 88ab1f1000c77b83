// The desktop's clipboard as Grix fills it: text in UTF-8, every character as it is.
#pragma once

#include "toolbox/MacTypes.h"

namespace SVClipboard {

/// Replaces what the clipboard holds with the text (UTF-8); throws the Scrap Manager's error.
void PutText(const void* inText, Size inLength);

} // namespace SVClipboard
