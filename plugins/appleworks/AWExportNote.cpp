/*
 * Gathers what an export to AppleWorks had to change or leave out and words it as one message.
 * BeginSheet must come before a sheet's reports, because the lists file each cell under the sheet
 * last begun, and mFormats.Sheet() supplies that name to the reports kept outside those lists.
 * Append joins another note's findings to this one, and Message builds the sentences on demand
 * without changing anything.
 */
#include "plugins/appleworks/AWExportNote.h"

#include "toolbox/text/UTF8Text.h"

#include <algorithm>

namespace {

std::string Range(const char* what, const std::string& first, const std::string& last)
{
    // Equal ends give the singular, "row 5"; others give "rows 5 to 9".
    return first == last ? std::string(what) + " " + first : std::string(what) + "s " + first + " to " + last;
}

// A named range as a spreadsheet names it: whole columns ("A:A") or rows ("1:1") where it runs to the
// last row or column (kSVLastRowOrColumn), else its corners.
std::string AreaReference(const std::string& sheet, const SVCellArea& area)
{
    const bool wholeColumns = area.topLeft.row == 1 && area.bottomRight.row == kSVLastRowOrColumn;
    const bool wholeRows = area.topLeft.column == 1 && area.bottomRight.column == kSVLastRowOrColumn;
    // The two are equal when the area is whole in neither direction or in both. An entire sheet is
    // thus written by its corners, as neither "A:A" nor "1:1" alone would describe it.
    if (wholeColumns == wholeRows)
        return SVNamedCells::RangeReference(sheet, area);
    const std::string prefix = sheet.empty() ? "" : SVNamedCells::QuotedSheet(sheet) + "!";
    return wholeColumns
        ? prefix + SVNamedCells::ColumnName(area.topLeft.column) + ":" + SVNamedCells::ColumnName(area.bottomRight.column)
        : prefix + std::to_string(area.topLeft.row) + ":" + std::to_string(area.bottomRight.row);
}

} // namespace

void AWExportNote::BeginSheet(const SVSheetName* name)
{
    // Each list of cells keeps its own current sheet, so one not told here would file its cells
    // under the sheet before. The width, row and column lists are absent because they get the
    // sheet's name with each entry.
    mLostCharacters.BeginSheet(name);
    mTextFonts.BeginSheet(name);
    mReadAsRoman.BeginSheet(name);
    mControls.BeginSheet(name);
    mFormats.BeginSheet(name);
    mTexts.BeginSheet(name);
    mFalseLeapDays.BeginSheet(name);
    mHiddenDays.BeginSheet(name);
    mFontsDropped.BeginSheet(name);
    mUnkeptFonts.BeginSheet(name);
    mTextsCut.BeginSheet(name);
    mErrors.BeginSheet(name);
    mSizes.cells.BeginSheet(name);
    mColors.cells.BeginSheet(name);
}

void AWExportNote::SheetsLeftOut(const std::string& written, bool content, std::vector<std::string> leftOut)
{
    // A later call replaces the earlier values. The name and the content flag show in the message
    // only if leftOut is not empty.
    mWrittenSheet = written;
    mWrittenContent = content;
    mSheetsLeftOut = std::move(leftOut);
}

void AWExportNote::CellOutside(GridCell cell)
{
    // Only the last entry is compared, so a sheet's cells must be reported together to share one
    // entry. A new entry starts with no cells and with this cell as all four bounds. Cells at row
    // 16385, column 3 and row 16390, column 1 end as 2 cells, rows 16385 to 16390 and columns 1 to
    // 3.
    if (mOutside.empty() || mOutside.back().sheet != mFormats.Sheet())
        mOutside.push_back({mFormats.Sheet(), 0, cell.row, cell.row, cell.column, cell.column});
    Outside& outside = mOutside.back();
    ++outside.cells;
    outside.firstRow = std::min<UInt32>(outside.firstRow, cell.row);
    outside.lastRow = std::max<UInt32>(outside.lastRow, cell.row);
    outside.firstColumn = std::min<UInt32>(outside.firstColumn, cell.column);
    outside.lastColumn = std::max<UInt32>(outside.lastColumn, cell.column);
}

void AWExportNote::NameLeftOut(const std::string& name, const SVCellArea& area)
{
    // The reference is worded at once, while the current sheet is still the one the name belongs
    // to.
    mNames.push_back(name + " (" + AreaReference(mFormats.Sheet(), area) + ")");
}

void AWExportNote::NameCut(const std::string& name, const std::string& written)
{
    mNamesCut.push_back(name + " as " + written);
}

void AWExportNote::TextFontTaken(GridCell cell, const std::string& font, const std::string& written)
{
    // The escaped bytes are curly quotation marks in UTF-8. The quoted pair of fonts goes with the
    // cell as its detail.
    mTextFonts.Add(cell, "\xE2\x80\x9C" + font + "\xE2\x80\x9D as \xE2\x80\x9C" + written + "\xE2\x80\x9D");
}

std::string AWExportNote::AsOthersReadRoman(const UInt8* bytes, size_t count)
{
    // They take Apple's table, which gives two bytes other characters than the system's: 0xC6 is the
    // increment sign, not the Greek capital delta, and 0xF0 the Apple logo.
    std::string text;
    // Each pass converts the run before the next special byte, adds that byte's own character and
    // steps over it. For 0x41 0xC6 0x42 this gives "A", the increment sign and "B". If no special
    // byte remains, to equals count and the loop ends.
    for (size_t from = 0; from < count;) {
        size_t to = from;
        while (to < count && bytes[to] != 0xC6 && bytes[to] != 0xF0)
            ++to;
        text += grix::text::MacRomanToUTF8(bytes + from, to - from);
        if (to < count)
            text += bytes[to] == 0xC6 ? "\xE2\x88\x86" : "\xEF\xA3\xBF";
        from = to + 1;
    }
    return text;
}

void AWExportNote::ReadAsRoman(GridCell cell, ScriptCode script, const UInt8* bytes, size_t count)
{
    // A byte a character, as those readers take them; a line break shows as a space here.
    const size_t kept = std::min(count, kQuotedCode);
    std::string shown = AsOthersReadRoman(bytes, kept);
    std::replace(shown.begin(), shown.end(), '\r', ' ');
    mReadAsRoman.Add(cell, SVLostCharacters::EncodingName(script) + ", shown there as \xE2\x80\x9C" + shown
            + (kept < count ? "\xE2\x80\xA6" : "") + "\xE2\x80\x9D");
}

void AWExportNote::FontRenamed(const std::string& name, const std::string& written)
{
    std::string renamed = "\xE2\x80\x9C" + name + "\xE2\x80\x9D as \xE2\x80\x9C" + written + "\xE2\x80\x9D";
    // Font and written name are compared as one text, so a repeated pair is listed once, while one
    // font written under two names gives two entries.
    if (std::find(mFontsRenamed.begin(), mFontsRenamed.end(), renamed) == mFontsRenamed.end())
        mFontsRenamed.push_back(std::move(renamed));
}

void AWExportNote::ColumnNarrowed(UInt32 column)
{
    // Column 0 stands for the sheet's default width; real columns count from 1.
    if (column == 0)
        mWidths.AddDefault(mFormats.Sheet());
    else
        mWidths.Add(mFormats.Sheet(), column);
}

void AWExportNote::SizeClamped(Place place, GridCell cell)
{
    mSizes.Add(place, cell, mFormats.Sheet());
}

void AWExportNote::ColorMoved(Place place, GridCell cell)
{
    mColors.Add(place, cell, mFormats.Sheet());
}

void AWExportNote::Append(const AWExportNote& other)
{
    // Entries go behind those already here, so the order of appending is the order in the message.
    // What SheetsLeftOut set is not taken from the other note; this one keeps its own.
    mOutside.insert(mOutside.end(), other.mOutside.begin(), other.mOutside.end());
    mNames.insert(mNames.end(), other.mNames.begin(), other.mNames.end());
    mNamesCut.insert(mNamesCut.end(), other.mNamesCut.begin(), other.mNamesCut.end());
    for (const std::string& renamed : other.mFontsRenamed) {
        // Fonts belong to no sheet in the message, so a renaming both notes report is kept once.
        if (std::find(mFontsRenamed.begin(), mFontsRenamed.end(), renamed) == mFontsRenamed.end())
            mFontsRenamed.push_back(renamed);
    }
    mLostCharacters.Append(other.mLostCharacters);
    mTextFonts.Append(other.mTextFonts);
    mReadAsRoman.Append(other.mReadAsRoman);
    mControls.Append(other.mControls);
    mFormats.Append(other.mFormats);
    mTexts.Append(other.mTexts);
    mFalseLeapDays.Append(other.mFalseLeapDays);
    mHiddenDays.Append(other.mHiddenDays);
    mFontsDropped.Append(other.mFontsDropped);
    mUnkeptFonts.Append(other.mUnkeptFonts);
    mTextsCut.Append(other.mTextsCut);
    mErrors.Append(other.mErrors);
    mWidths.Append(other.mWidths);
    mSizes.Append(other.mSizes);
    mColors.Append(other.mColors);
}

void AWExportNote::Styles::Append(const Styles& other)
{
    cells.Append(other.cells);
    rows.Append(other.rows);
    columns.Append(other.columns);
}

void AWExportNote::Styles::Add(Place place, GridCell cell, const std::string& sheet)
{
    // A row's style uses only cell.row and a column's only cell.column; the other coordinate is
    // ignored. Single cells need no sheet passed, as their list has it from BeginSheet.
    switch (place) {
    case Place::kCell: cells.Add(cell, {}); break;
    case Place::kRow: rows.Add(sheet, cell.row); break;
    case Place::kColumn: columns.Add(sheet, cell.column); break;
    }
}

std::string AWExportNote::Styles::Sentence(const char* lead) const
{
    // The lead must end in "in" to read on in each form: "... in" and the cells, "... in the
    // styles of rows", or the cells followed by ", and in the styles of rows". With nothing
    // recorded the result is empty, and Message passes over it.
    std::string sentence = cells.Listing(lead);
    if (rows.Empty() && columns.Empty())
        return sentence;
    if (sentence.empty()) {
        sentence = std::string(lead) + " the styles of ";
    } else {
        sentence.pop_back(); // the listing's full stop
        sentence += ", and in the styles of ";
    }
    if (!rows.Empty())
        sentence += "rows " + rows.References("");
    // Only when both kinds are present does this join them, as in "rows ... and of columns ...".
    if (!rows.Empty() && !columns.Empty())
        sentence += " and of ";
    if (!columns.Empty())
        sentence += "columns " + columns.References("");
    return sentence + ".";
}

std::string AWExportNote::Quoted(const UniChar* code, UInt32 length)
{
    if (!code || length == 0)
        return {};
    // The limit counts UTF-16 units, so the cut can fall inside a surrogate pair. A high surrogate
    // left last is dropped with its other half; code that fits is never shortened.
    size_t kept = std::min<size_t>(length, kQuotedCode);
    if (kept < length && code[kept - 1] >= 0xD800 && code[kept - 1] <= 0xDBFF)
        --kept; // not half a character
    return grix::text::ToUTF8(code, kept) + (kept < length ? "\xE2\x80\xA6" : "");
}

std::string AWExportNote::OutsideSentence() const
{
    if (mOutside.empty())
        return {};
    std::string sentence = "An AppleWorks spreadsheet holds 16,384 rows and 256 columns: ";
    const size_t named = std::min(mOutside.size(), kNamedSheets);
    for (size_t i = 0; i < named; ++i) {
        const Outside& outside = mOutside[i];
        // The "and" goes before the last named sheet only if no others follow. Otherwise commas
        // run through, and the "and" is left for the count of the remaining sheets, so the
        // sentence has it once.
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
        // Sheets beyond the named ones give just their number and the sum of their cells: two of 5
        // and 7 cells add " and 12 cells of 2 more sheets".
        UInt32 cells = 0;
        for (size_t i = named; i < mOutside.size(); ++i)
            cells += mOutside[i].cells;
        const size_t sheets = mOutside.size() - named;
        sentence += " and " + SVNamedCells::Grouped(cells) + " cells of " + std::to_string(sheets)
            + (sheets == 1 ? " more sheet" : " more sheets");
    }
    return sentence + " were left out.";
}

namespace {

// "what: a, b and c.", or the first of them that fit and how many more.
std::string NameList(std::string sentence, const std::vector<std::string>& names)
{
    // The length, lead included, is tested before each name is added, so the text can pass the
    // limit by one name but no name is cut. If it is passed after two of five names, the result is
    // "a, b and 3 more."
    for (size_t i = 0; i < names.size(); ++i) {
        if (sentence.size() > SVNamedCells::kLongestListing) {
            sentence += " and " + SVNamedCells::Grouped(UInt32(names.size() - i)) + " more";
            break;
        }
        if (i > 0)
            sentence += i + 1 == names.size() ? " and " : ", ";
        sentence += names[i];
    }
    return sentence + ".";
}

} // namespace

std::string AWExportNote::SheetsSentence() const
{
    if (mSheetsLeftOut.empty())
        return {};
    const std::string written = "\xE2\x80\x9C" + mWrittenSheet + "\xE2\x80\x9D";
    std::vector<std::string> quoted;
    quoted.reserve(mSheetsLeftOut.size());
    for (const std::string& sheet : mSheetsLeftOut)
        quoted.push_back("\xE2\x80\x9C" + sheet + "\xE2\x80\x9D");
    // The flag chooses the reason given: the written sheet is the only one with content, or none
    // has any and the first was taken. The names left out follow, under the same limit as other
    // lists.
    return NameList((mWrittenContent ? "Only " + written + " has content, so the file holds it alone"
                                     : "No sheet has content, so the file holds the first, " + written + ", alone")
            + (quoted.size() == 1 ? ", without the empty sheet " : ", without the empty sheets "),
        quoted);
}

std::string AWExportNote::NamesSentence() const
{
    std::string sentence;
    if (!mNames.empty()) {
        // Each of the three lists is worded for one or for several and ends with its own full
        // stop, so a later one needs only a space before it, and none when it comes first.
        sentence = NameList(std::string(mNames.size() == 1 ? "A named range" : "Named ranges")
                + " beyond the 16,384 rows and 256 columns an AppleWorks spreadsheet holds "
                + (mNames.size() == 1 ? "was" : "were") + " left out: ",
            mNames);
    }
    if (!mNamesCut.empty()) {
        sentence += (sentence.empty() ? "" : " ")
            + NameList(std::string(mNamesCut.size() == 1 ? "A name" : "Names")
                    + " longer than the 63 bytes an AppleWorks name holds " + (mNamesCut.size() == 1 ? "was" : "were")
                    + " cut: ",
                mNamesCut);
    }
    if (!mFontsRenamed.empty()) {
        sentence += (sentence.empty() ? "" : " ")
            + NameList(mFontsRenamed.size() == 1 ? "A font was written under another name than the workbook's: "
                                                 : "Fonts were written under other names than the workbook's: ",
                mFontsRenamed);
    }
    return sentence;
}

std::string AWExportNote::Message() const
{
    std::string message;
    // The empty case is tested here because this sentence is put together by hand; the default
    // width, filed without a column number, appears under the words passed in.
    const std::string widths = mWidths.Empty() ? std::string()
        : "Columns wider than the 510 pixels an AppleWorks column holds are 510 pixels wide: "
            + mWidths.References("the default width") + ".";
    // The order here is the order the user reads. Every sentence is built before the loop starts,
    // and a finding that never occurred comes back empty and is skipped, so no double spaces
    // arise. A new kind of finding needs an entry here and in Append, and in BeginSheet if it
    // lists cells.
    for (const std::string& sentence : {SheetsSentence(), OutsideSentence(), NamesSentence(), mLostCharacters.Listing(),
             mTextFonts.Listing("Texts whose characters their font lacks in AppleWorks went out in a font that has "
                                "them in"),
             mReadAsRoman.Listing("LibreOffice and libmwaw read the Mac pages of some scripts as Mac Roman, so they "
                                  "show other characters than AppleWorks in"),
             mControls.Listing("Control characters, which an AppleWorks cell does not hold, became '?' in"),
             mFormats.Listing("Numbers keep their values under the nearest format AppleWorks has, which shows them "
                              "otherwise, in"),
             mFalseLeapDays.Listing("Excel's 29 February 1900, a day no other calendar holds, was written as 28 "
                                    "February in"),
             mHiddenDays.Listing("AppleWorks counts days from 1904: times of days before it keep their time of day, "
                                 "but the day behind them, which their format does not show, is four years and a day "
                                 "later in"),
             mTexts.Listing("Texts are written as they are, without what their format showed instead (AppleWorks "
                            "has no formats of text), in"),
             mFontsDropped.Listing("An AppleWorks cell holds one font: text in other fonts took the cell's font in"),
             mUnkeptFonts.Message(),
             mTextsCut.Listing("Texts longer than the 255 bytes an AppleWorks cell holds were cut in"),
             mErrors.Listing("Errors AppleWorks does not have show as another in"), widths,
             mSizes.Sentence("Font sizes above the 255 points AppleWorks holds are 255 points in"),
             mColors.Sentence("Colours the full AppleWorks palette (256 colours) does not hold show as the nearest "
                              "it holds in")}) {
        if (sentence.empty())
            continue;
        message += message.empty() ? "" : " ";
        message += sentence;
    }
    return message;
}
