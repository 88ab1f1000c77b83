#include "plugins/appleworks/AWExportNote.h"

#include "toolbox/text/UTF8Text.h"

#include <algorithm>

namespace {

std::string Range(const char* what, const std::string& first, const std::string& last)
{
    return first == last ? std::string(what) + " " + first : std::string(what) + "s " + first + " to " + last;
}

} // namespace

void AWExportNote::BeginSheet(const SVSheetName* name)
{
    mLostCharacters.BeginSheet(name);
    mFormats.BeginSheet(name);
    mTextsCut.BeginSheet(name);
    mErrors.BeginSheet(name);
}

void AWExportNote::CellOutside(GridCell cell)
{
    if (mOutside.empty() || mOutside.back().sheet != mFormats.Sheet())
        mOutside.push_back({mFormats.Sheet(), 0, cell.row, cell.row, cell.column, cell.column});
    Outside& outside = mOutside.back();
    ++outside.cells;
    outside.firstRow = std::min<UInt32>(outside.firstRow, cell.row);
    outside.lastRow = std::max<UInt32>(outside.lastRow, cell.row);
    outside.firstColumn = std::min<UInt32>(outside.firstColumn, cell.column);
    outside.lastColumn = std::max<UInt32>(outside.lastColumn, cell.column);
}

void AWExportNote::FormatChanged(GridCell cell, const UniChar* code, UInt32 length)
{
    std::string quoted;
    if (code && length > 0) {
        size_t kept = std::min<size_t>(length, kQuotedCode);
        if (kept < length && code[kept - 1] >= 0xD800 && code[kept - 1] <= 0xDBFF)
            --kept; // not half a character
        quoted = grix::text::ToUTF8(code, kept) + (kept < length ? "\xE2\x80\xA6" : "");
    }
    mFormats.Add(cell, quoted);
}

std::string AWExportNote::OutsideSentence() const
{
    if (mOutside.empty())
        return {};
    std::string sentence = "An AppleWorks spreadsheet holds 16,384 rows and 256 columns: ";
    const size_t named = std::min(mOutside.size(), kNamedSheets);
    for (size_t i = 0; i < named; ++i) {
        const Outside& outside = mOutside[i];
        if (i > 0)
            sentence += i + 1 == named && named == mOutside.size() ? " and " : ", ";
        sentence += Range("row", SVNamedCells::Grouped(outside.firstRow), SVNamedCells::Grouped(outside.lastRow));
        if (!outside.sheet.empty())
            sentence += " of " + SVNamedCells::QuotedSheet(outside.sheet);
        sentence += " (" + SVNamedCells::Grouped(outside.cells) + (outside.cells == 1 ? " cell in " : " cells in ")
            + Range("column", SVNamedCells::ColumnName(outside.firstColumn),
                SVNamedCells::ColumnName(outside.lastColumn))
            + ")";
    }
    if (mOutside.size() > named) {
        UInt32 cells = 0;
        for (size_t i = named; i < mOutside.size(); ++i)
            cells += mOutside[i].cells;
        const size_t sheets = mOutside.size() - named;
        sentence += " and " + SVNamedCells::Grouped(cells) + " cells of " + std::to_string(sheets)
            + (sheets == 1 ? " more sheet" : " more sheets");
    }
    return sentence + " were left out.";
}

std::string AWExportNote::Message() const
{
    std::string message;
    for (const std::string& sentence : {OutsideSentence(), mLostCharacters.Listing(),
             mFormats.Listing("Numbers keep their values under the nearest format AppleWorks has, which shows them "
                              "otherwise, in"),
             mTextsCut.Listing("Texts longer than the 255 bytes an AppleWorks cell holds were cut in"),
             mErrors.Listing("Errors AppleWorks does not have show as another in")}) {
        if (sentence.empty())
            continue;
        message += message.empty() ? "" : " ";
        message += sentence;
    }
    return message;
}
