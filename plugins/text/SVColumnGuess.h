// The column delimiter a text file's first rows show: among comma, semicolon
// and tab, those that split each of them, outside quotes, into the same number
// of fields, more than one. Spreadsheets write ';' for CSV where the comma is
// the decimal separator, whatever the file's name says.
#pragma once

#include "toolbox/MacTypes.h"

#include <cstddef>

namespace SVColumnGuess {

// Rows looked at, at most.
constexpr int kRows = 20;

/// The kSVFileColumn... bits of the delimiters that split the rows of the block alike (0: none
/// does). The block is the file's start, in the form fileText (kSVFileText...) says: UTF-16 after
/// its mark, else 8-bit text. A row the block cuts short is left out unless the block is the whole
/// file; empty rows do not count. A quote opens a quoted field where a field starts, as the
/// importer reads them: a delimiter or a line break inside does not split.
UInt8 Columns(const UInt8* inBlock, size_t inLength, bool inWholeFile, UInt8 inFileText);

} // namespace SVColumnGuess
