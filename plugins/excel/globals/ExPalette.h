// The workbook's PALETTE record (0x0092) read into its palette.
#pragma once

#include "plugins/excel/drawing/EsPalette.h"
#include "plugins/excel/records/ExRecordHeader.h"

class ExPalette : public EsPalette {
public:
    // The record's colours become the palette; a record without room for a
    // colour leaves the palette as it was. The colour count field is not
    // trusted: the colours are those the record holds.
    void ReadRecord(const ExRecord& record);
};
