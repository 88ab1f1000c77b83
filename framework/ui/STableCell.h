// A cell of a table: 1-based row and column; 0 means none.
#pragma once

#include "toolbox/MacTypes.h"

typedef UInt32 TableIndexT;

struct STableCell {
    TableIndexT row = 0;
    TableIndexT col = 0;

    bool IsNull() const { return row == 0 || col == 0; }
    friend bool operator==(const STableCell&, const STableCell&) = default;
};
