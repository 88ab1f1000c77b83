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
/// does). The block is the file's start, read as the importer reads it (SVDelimTextStream): a
/// byte-order mark skipped, UTF-16 after a UTF-16 one, else 8-bit text; CR, LF, CR LF and in
/// UTF-16 U+2029 end a row, and a quote where a field starts opens a quoted field, inside which a
/// delimiter or a line break does not split. A row the block cuts short is left out unless the
/// block is the whole file; rows without a character do not count.
UInt8 Columns(const UInt8* inBlock, size_t inLength, bool inWholeFile);

} // namespace SVColumnGuess
