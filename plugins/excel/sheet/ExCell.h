// A cell record kept for delivery: where it lies in the stream and the few
// values that place it. Its value and text are read from the stream only
// when the cell is delivered. See MS-XLS 2.4 (cell records).
#pragma once

#include "toolbox/MacTypes.h"

struct ExCell {
    UInt32 offset;    // of the record's header
    UInt16 row;       // 0-based
    UInt16 xf;        // the record's XF index; per column for MULRK and MULBLANK
    UInt16 id;        // record id: the kind of cell
    UInt8 firstColumn; // 0-based; MULRK and MULBLANK cover first to last
    UInt8 lastColumn;
};

static_assert(sizeof(ExCell) == 12);

// The 16 data bytes of a ROW record (0x0208).
struct ExRowRecord {
    UInt16 row = 0;
    UInt16 firstColumn = 256;
    UInt16 lastColumnPlus1 = 0;
    UInt16 height = 260; // twips in bits 0-14; bit 15 set for the default height
    UInt16 flags = 0;    // kRowHidden, kRowFormatted
    UInt16 xf = 0;       // bits 0-11

    static constexpr UInt16 kRowHidden = 0x0020;
    static constexpr UInt16 kRowFormatted = 0x0080;
};

// A row of the sheet: its ROW record (or the defaults when it has only
// cells) and its cells, a range of the sheet's cell list.
struct ExRow {
    ExRowRecord record;
    bool hasRecord = false;
    UInt32 firstCell = 0;
    UInt32 cellCount = 0;
};
