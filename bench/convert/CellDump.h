// Every cell of a document as the sheets hold it, one TSV line per cell:
// the value behind it and the text it displays, so that a run can be compared
// with what another reader saw without going through an exporter.
#pragma once

#include <iosfwd>

class SVDocument;

/// Writes "# sheets: NAME1<TAB>NAME2...", then SHEET ROW COL KIND VALUE TEXT for each
/// cell with a value or a text, sheet by sheet in row order (SHEET 0-based; KIND n
/// number, s text, b boolean, e error; \ TAB CR LF in texts as \\ \t \r \n). Throws
/// the memory error of the sheets' export walks.
void WriteCellDump(SVDocument& ioDocument, std::ostream& outStream);
