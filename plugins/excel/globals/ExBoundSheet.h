// A sheet of the workbook's sheet directory (BOUNDSHEET, 0x0085): where its
// substream starts and its name. See MS-XLS 2.4.28.
#pragma once

#include "toolbox/MacTypes.h"

#include <vector>

struct ExBoundSheet {
    UInt32 offset = 0;  // stream offset of the sheet's BOF record
    UInt16 options = 0; // visibility and kind as stored; nothing decides on them
    std::vector<UniChar> name;
};
