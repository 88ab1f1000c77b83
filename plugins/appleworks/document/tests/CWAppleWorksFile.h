// AppleWorks 5 and 6 spreadsheet documents laid out byte by byte as AppleWorks
// writes them, with every offset and size spelt out here rather than taken
// from the document library: the reader is checked against the format, not
// against its own writer. AppleWorks stores 28 bytes of CWMoreDocInfo's tail
// where this program's writer stores 32.
#pragma once

#include "plugins/appleworks/document/CWLayout.h"

#include <vector>

namespace cwtest {

// The sheet the file holds (rows and columns 1-based, as the host numbers them):
//   A1 "Fruit" and B1 "Amount" in style 1 (bold, right-aligned);
//   A2 "Apples", B2 42 (a 16-bit integer), C2 100000 (a 32-bit integer);
//   A3 "Pears", B3 2.5;
//   A4 "Bought", B4 35063 (31 December 1999 counted from 1904) in style 2 (date "mmm d, yyyy").
// The title is "Fruit 1999", the author "Ann"; the fonts are Geneva (0) and Times (1).
std::vector<UInt8> AppleWorksFile(CWVersion version);

// The day count of B4 and the 80-bit extended numbers as AppleWorks stores them.
constexpr double kAppleWorksFileDate = 35063;

} // namespace cwtest
