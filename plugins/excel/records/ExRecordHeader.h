// The BIFF record header and the record ids the reader acts on, with the
// little-endian field readers every record reader uses. See MS-XLS 2.4.
#pragma once

#include "toolbox/MacTypes.h"

#include <cstring>

struct ExRecordHeader {
    UInt16 id;
    UInt16 length; // data bytes after the 4-byte header
};

// One record of the stream: where its header starts, the header and its data.
struct ExRecord {
    UInt32 offset = 0;
    ExRecordHeader header {};
    const UInt8* data = nullptr;

    UInt32 End() const { return offset + 4 + header.length; }
};

inline UInt16 GetLE16(const UInt8* p)
{
    return UInt16(p[0] | p[1] << 8);
}

inline UInt32 GetLE32(const UInt8* p)
{
    return UInt32(p[0]) | UInt32(p[1]) << 8 | UInt32(p[2]) << 16 | UInt32(p[3]) << 24;
}

inline double GetLEDouble(const UInt8* p)
{
    const UInt64 bits = UInt64(GetLE32(p)) | UInt64(GetLE32(p + 4)) << 32;
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Record ids.
constexpr UInt16 kRecFormula = 0x0006;
// The FORMULA ids of Excel 3 and 4, which some writers still use.
constexpr UInt16 kRecFormula3 = 0x0206;
constexpr UInt16 kRecFormula4 = 0x0406;
constexpr UInt16 kRecEOF = 0x000A;
constexpr UInt16 kRecExternSheet = 0x0017;
constexpr UInt16 kRecName = 0x0018;
constexpr UInt16 kRecDateMode = 0x0022;
constexpr UInt16 kRecFilePass = 0x002F;
constexpr UInt16 kRecFont = 0x0031;
constexpr UInt16 kRecContinue = 0x003C;
constexpr UInt16 kRecCodePage = 0x0042;
constexpr UInt16 kRecDefColWidth = 0x0055;
constexpr UInt16 kRecObj = 0x005D;
constexpr UInt16 kRecColInfo = 0x007D;
constexpr UInt16 kRecImageData = 0x007F;
constexpr UInt16 kRecBoundSheet = 0x0085;
constexpr UInt16 kRecPalette = 0x0092;
constexpr UInt16 kRecMulRK = 0x00BD;
constexpr UInt16 kRecMulBlank = 0x00BE;
constexpr UInt16 kRecRString = 0x00D6;
constexpr UInt16 kRecXF = 0x00E0;
constexpr UInt16 kRecMergedCells = 0x00E5;
constexpr UInt16 kRecDrawingGroup = 0x00EB;
constexpr UInt16 kRecDrawing = 0x00EC;
constexpr UInt16 kRecSST = 0x00FC;
constexpr UInt16 kRecLabelSST = 0x00FD;
constexpr UInt16 kRecSupBook = 0x01AE;
constexpr UInt16 kRecTXO = 0x01B6;
constexpr UInt16 kRecBlank = 0x0201;
constexpr UInt16 kRecNumber = 0x0203;
constexpr UInt16 kRecLabel = 0x0204;
constexpr UInt16 kRecBoolErr = 0x0205;
constexpr UInt16 kRecString = 0x0207;
constexpr UInt16 kRecRow = 0x0208;
constexpr UInt16 kRecDefaultRowHeight = 0x0225;
constexpr UInt16 kRecRK = 0x027E;
constexpr UInt16 kRecBOF = 0x0809;
constexpr UInt16 kRecSharedFormula = 0x04BC;
constexpr UInt16 kRecFormat = 0x041E;

// BOF stream types.
constexpr UInt16 kBOFWorkbookGlobals = 0x0005;
constexpr UInt16 kBOFWorksheet = 0x0010;
constexpr UInt16 kBOFChart = 0x0020;
