// The real host for the AppleWorks bundle tests: the application's resources,
// its importers and exporters discovered in the built application folder,
// documents imported through them, and what a sheet holds, read back through
// the host's export walk.
#pragma once

#include "app/tests/BundleHostFixture.h"
#include "model/SVSheet.h"
#include "model/tests/SheetCellWalk.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace awtest {

using namespace pluginhosttest;

// A cell as the host keeps it.
struct HostCell {
    std::string text;          // UTF-8 of the displayed text (ASCII tests)
    std::u16string characters; // the displayed text itself
    UInt8 kind = kSVValueText;
    SVCellValue value {};
    UInt32 formatFlags = 0;
    SVFCellStyle style {};
    SVFTextStyle textStyle {}; // the first run's
    UInt32 runCount = 0;
};

inline std::string Utf8(const void* units, UInt32 bytes)
{
    std::string text;
    const UniChar* u = static_cast<const UniChar*>(units);
    for (UInt32 i = 0; units && i < bytes / 2; ++i)
        text += u[i] < 0x80 ? char(u[i]) : '?';
    return text;
}

// Every stored cell of a sheet by (row, column), 1-based.
inline std::map<std::pair<UInt16, UInt16>, HostCell> Cells(SVSheet& sheet)
{
    std::map<std::pair<UInt16, UInt16>, HostCell> cells;
    ForEachCellOfSheet(sheet, [&](const SVFCellData& cell, const SVFCellText& text, const SVFCellAltData& number,
                                   const SVFCellStyle& style) {
        HostCell& stored = cells[{cell.location.row, cell.location.column}];
        stored.text = Utf8(text.text, text.textLength);
        if (text.text)
            stored.characters.assign(static_cast<const char16_t*>(text.text), text.textLength / 2);
        stored.runCount = text.runs ? text.runCount : 0;
        stored.kind = number.kind;
        stored.value = number.value;
        stored.formatFlags = number.formatFlags;
        stored.style = style;
        if (text.runs && text.runCount)
            stored.textStyle = text.runs[0].style;
    });
    return cells;
}

// The application's host over the built bundles, with files of the test's bytes to import.
class HostFixture : public BundleHostFixture {
protected:
    // Imports a file of these bytes; the run's code (0, or 32006 with the document kept).
    SInt32 Import(const std::vector<UInt8>& bytes, std::unique_ptr<SVDocument>& outDocument,
        const std::string& name = "book.cwk")
    {
        WriteFile(mScratch.Path() / name, std::string(bytes.begin(), bytes.end()));
        return ImportFile(name, outDocument);
    }
};

} // namespace awtest
