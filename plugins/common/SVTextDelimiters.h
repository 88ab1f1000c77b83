// The host's delimiter record as two Pascal strings, shared by the text
// importer and the exporters that write delimited text.
#pragma once

#include "protocol/SVCallbackData.h"

// Column kinds 1 tab, 2 comma, 3 space, 0 the custom handle (at most 31 bytes;
// a tab without a handle); row kinds 4 CR, 0 the custom handle. Other kinds,
// and a custom row kind without a handle, keep what the buffers hold.
void SVReadTextDelimiters(const SVDelimiters& delimiters, Str31 ioColumn, Str31 ioRow, UInt16& outColumnKind);
