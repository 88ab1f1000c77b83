// Resolving an AppleWorks style through the styles it is based on into a
// character run, a cell format or a graphic format. A style takes from its
// second parent, then its first, then gives its own properties; a parent
// contributes only what the child marks as inherited. Style numbers,
// parents and format indexes outside their tables count as none; a chain
// that comes back to a style being resolved stops there, and one resolution
// visits at most kMaxVisits styles, so hostile chains end quickly.
#pragma once

#include "toolbox/MacTypes.h"

class CWDocument;

namespace CWStyles {

// Style number 0xFFFF stands for "no style of its own": the caller's defaults stay.
constexpr UInt16 kNoStyle = 0xFFFF;
constexpr int kMaxVisits = 64;

// Character style runs (StyleInfo): font index at 4, style bits at 6, size at 8,
// colour at 9, the run's style number at 10; AppleWorks 6: line word at 12, bytes 14 to 17.
constexpr size_t kRunFont = 4;
constexpr size_t kRunStyleBits = 6;
constexpr size_t kRunSize = 8;
constexpr size_t kRunColor = 9;
constexpr size_t kRunStyleNumber = 10;
constexpr size_t kRunLine = 12;
constexpr size_t kMaxRunSize = 18;

// Format elements (cell 20 bytes, graphic 28): the 6-byte head, then the given and
// inherited masks and the property values at their element offsets.
constexpr size_t kCellNumberFormat = 10;
constexpr size_t kCellDecimals = 11;
constexpr size_t kCellAlignment = 12;
constexpr size_t kCellBorders = 13;
constexpr size_t kCellThousands = 14;
constexpr size_t kCellParentheses = 15;
constexpr size_t kCellWrap = 16;
constexpr size_t kGraphicPen = 12;
constexpr size_t kGraphicFill = 13;

// StyleSheetInfo fields
constexpr size_t kStyleFirstParent = 14;
constexpr size_t kStyleSecondParent = 16;
constexpr size_t kStyleCharFormat = 18;
constexpr size_t kStyleCellFormat = 20;
constexpr size_t kStyleGraphicFormat = 22;

// Resolve one style (all properties) into a record the caller cleared and gave
// its defaults; kNoStyle and unknown numbers leave it as it is.
void GetCharFormat(const CWDocument& document, UInt16 styleNumber, UInt8* run);
void GetCellFormat(const CWDocument& document, UInt16 styleNumber, UInt8* cellFormat);
void GetGraphicFormat(const CWDocument& document, UInt16 styleNumber, UInt8* graphicFormat);

// Brings the character runs of a block of StyleInfo records up to date with the style sheet.
void UpdateStyleInfo(const CWDocument& document, Handle runs);

// The offset of style number n's element in the style sheet, or 0 when there is none.
size_t StyleOffset(const CWDocument& document, Handle styleSheet, UInt16 styleNumber);

} // namespace CWStyles
