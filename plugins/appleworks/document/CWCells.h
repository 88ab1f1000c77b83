// The cell storage of a spreadsheet data set: the column table, one 'COLM'
// list of chunk slots per column, and 'CHNK' chunks holding the cell records
// of 64 rows of a column. The checks here run when a file is read, so that
// the walks afterwards stay inside every block.
#pragma once

#include "toolbox/MacTypes.h"

#include <cstddef>

namespace CWCells {

constexpr UInt32 kRowsPerChunk = 64;
constexpr UInt32 kChunkHeader = 140; // tag, counts, then 64 cell offsets
constexpr UInt32 kChunkStep = 1024;
constexpr OSType kColumnTag = 'COLM';
constexpr OSType kChunkTag = 'CHNK';

// Cell types
constexpr UInt8 kShortInteger = 0;
constexpr UInt8 kLongInteger = 1;
constexpr UInt8 kExtended = 2;
constexpr UInt8 kText = 3;
constexpr UInt8 kFormula = 4;
constexpr UInt8 kBoolean = 5;
constexpr UInt8 kError = 6;
constexpr UInt8 kEmpty = 7;

// The column table: u16 highest column at 4, u16 highest row at 6, slots from 8.
// The highest column index, after checking that its slot lies in the table.
UInt32 HighestColumn(Handle table);
inline size_t ColumnSlot(UInt32 column) { return 8 + 4 * size_t(column); }

// A column list: 'COLM', first and last chunk number, one slot per chunk number.
// Damage unless the list holds the slots its numbers promise.
void CheckColumnList(Handle list);
UInt16 FirstChunk(Handle list);
UInt16 LastChunk(Handle list);
inline size_t ChunkSlot(UInt32 index) { return 8 + 4 * size_t(index); }

// A chunk: damage unless every cell it points at lies inside it with the data its type needs.
void CheckChunk(Handle chunk);
// The offset of a row's cell in its chunk (row 0 to 63), 0 for none.
UInt16 CellOffset(Handle chunk, UInt32 row);

// A cell record in place: valid until the chunk changes.
struct Cell {
    UInt8 type;
    UInt8 flags;
    UInt16 style;
    const UInt8* data;
    size_t dataLength;
};
Cell CellAt(Handle chunk, UInt16 offset);

// Whether a cell's data holds what its type needs (a formula: its result too).
bool DataFits(UInt8 type, const UInt8* data, size_t length);

// Decodes the 80-bit extended format: sign and 15-bit exponent, then a 64-bit significand.
double ExtendedToDouble(const UInt8* bytes);
void DoubleToExtended(double value, UInt8* bytes);

} // namespace CWCells
