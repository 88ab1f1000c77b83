// Stores the cells of one exported sheet in the cell storage of a
// spreadsheet data set: a 'COLM' list per column and a 'CHNK' chunk per 64
// rows of a column, each cell record appended at the end of its chunk.
#pragma once

#include "toolbox/MacTypes.h"

class CWDocument;

// A cell handed to the builder.
struct AWCellData {
    UInt8 type;   // AppleWorks cell type: 0, 1, 2, 3, 5, 6 or 7
    SInt16 style; // style number
    union {
        SInt16 shortInteger;
        SInt32 integer;
        double number;
        struct {
            const UInt8* bytes; // at most 255 are stored
            UInt32 length;
        } text;
        UInt8 byte; // Boolean or error number
    } value;
};

class AWChunkManager {
public:
    static constexpr UInt32 kMaxRow = 16383;   // 0-based
    static constexpr UInt32 kMaxColumn = 255;

    // 'nilP' when the data set or its column table is missing.
    AWChunkManager(CWDocument& document, Handle info);
    virtual ~AWChunkManager() = default;

    // Appends the cell's record; cells outside the limits are dropped.
    void AddCellData(const AWCellData& cell, UInt32 row, UInt32 column);

private:
    Handle GetChunkForCell(UInt32 row, UInt32 column, UInt32& slot);
    Handle InsertChunkInList(Handle list, UInt32 columnSlot, UInt32 chunk);
    Handle CreateNewChunk();

    CWDocument& mDocument;
    Handle mInfo;
    Handle mColumnTable;
};
