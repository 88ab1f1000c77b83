/*
 * Streams one worksheet part through an XmlScanner and hands columns, rows and cells to the host
 * through SVImporter callbacks, in the order the part has them. Read picks a reader for each child
 * of the root element; the sheet data goes down through ReadRow and ReadCell to DeliverCell, which
 * turns a value and its style into text, runs and a typed value. Row and column styles are kept as
 * they are read, so a cell can fall back on those that came before it. mRow and mLastColumn
 * enforce rising order, and mCut gathers whether anything was left out. Text, runs and typed value
 * live in members reused from cell to cell, so what points at them holds for one delivery.
 */
#include "plugins/xlsx/cells/CWorksheetReader.h"

#include "framework/core/LException.h"
#include "framework/core/StHandleBlock.h"
#include "plugins/common/SVImporter.h"
#include "plugins/xlsx/XlsxErrors.h"
#include "plugins/xlsx/cells/CStringsArray.h"
#include "plugins/xlsx/cells/CellReference.h"
#include "plugins/xlsx/package/CMemberStream.h"
#include "plugins/xlsx/styles/CFontMatcher.h"
#include "plugins/xlsx/workbook/CSheet.h"
#include "plugins/xlsx/xml/Utf8.h"
#include "plugins/xlsx/xml/XmlNodes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// The most of a "v" kept: every character of the longest cell text, four bytes each.
constexpr size_t kMaxValueBytes = 4 * kMaxCellTextUnits + 4;
// Days from 1899-12-30 (serial 0 of the 1900 system) and from 1904-01-01 to 1970-01-01.
constexpr SInt64 kDays1900To1970 = 25569;
// The two differ by 1462, the days from 1899-12-30 to 1904-01-01. For 1904-01-01 DaysFromCivil
// gives -24107, so its serial in the 1904 system is 0.
constexpr SInt64 kDays1904To1970 = 24107;

// Returns a view into the same characters, so it lives no longer than the text passed in. Text of
// nothing but white space comes back empty.
std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n' || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// Tries three ways in turn: a quick path for short plain decimals, from_chars for whatever it
// reads to the very end, and strtod for the rest. "-12.50" takes the first: digits 1250 with two
// decimals, 1250 / 100 = 12.5, then the sign. Empty text is 0, so a caller that must tell it from
// a written 0 has to check beforehand.
double ParseNumber(std::string_view text)
{
    text = Trimmed(text);
    double value = 0;
    if (text.empty())
        return 0;
    // Up to 15 digits with a point somewhere: the digits and a power of ten
    // are both exact, so one division rounds correctly (what from_chars
    // would answer, at a fraction of its cost).
    if (text.size() <= 16) {
        // The index stays inside the table: decimals counts some of the digits, and the division
        // is reached with at most 15 of them.
        static constexpr double kPowers[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12,
            1e13, 1e14, 1e15};
        const bool negative = text[0] == '-';
        UInt64 digits = 0;
        size_t count = 0;
        size_t decimals = 0;
        bool point = false;
        size_t i = negative ? 1 : 0;
        for (; i < text.size(); ++i) {
            const char c = text[i];
            if (c >= '0' && c <= '9') {
                // At most 16 characters come here, so the sum stays far below the limit of 64
                // bits.
                digits = digits * 10 + UInt64(c - '0');
                ++count;
                decimals += point ? 1 : 0;
            } else if (c == '.' && !point) {
                point = true;
            } else {
                break;
            }
        }
        // An exponent, a second point or a stray character stops the loop early, and a 16th digit
        // fails the count; all of these go on to from_chars. Text without a digit ("-", ".") goes
        // on as well.
        if (i == text.size() && count > 0 && count <= 15) {
            const double magnitude = double(digits) / kPowers[decimals];
            // The sign is put on the double, not on the digits, so "-0" stays a negative zero.
            return negative ? -magnitude : magnitude;
        }
    }
    // An answer counts only if it used the whole text. Where from_chars stops early or reports a
    // range error, strtod below reads as much of the front as it can.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc() && end == text.data() + text.size())
        return value;
    // Forms from_chars does not take ("+1", "1.", "INF") as the C library reads them.
    return std::strtod(std::string(text).c_str(), nullptr);
}

// An absent attribute gives nullopt, which lets callers tell it from a written 0 and choose their
// own default.
std::optional<SInt64> AttributeNumber(const XmlScanner& scanner, std::string_view name, std::string& scratch)
{
    const XmlScanner::Attribute* attribute = scanner.FindAttribute(name);
    if (!attribute)
        return std::nullopt;
    return GetCharAsLong(Trimmed(scanner.Value(*attribute, scratch)), false);
}

// Absent gives nullopt, but an attribute that is present and empty gives 0, as ParseNumber does.
std::optional<double> AttributeDouble(const XmlScanner& scanner, std::string_view name, std::string& scratch)
{
    const XmlScanner::Attribute* attribute = scanner.FindAttribute(name);
    if (!attribute)
        return std::nullopt;
    return ParseNumber(scanner.Value(*attribute, scratch));
}

std::optional<bool> AttributeBool(const XmlScanner& scanner, std::string_view name, std::string& scratch)
{
    const XmlScanner::Attribute* attribute = scanner.FindAttribute(name);
    if (!attribute)
        return std::nullopt;
    return IsTrueText(Trimmed(scanner.Value(*attribute, scratch)));
}

// The relationship id ("r:id") by which an element names a part; then past the element.
void ReadPartId(XmlScanner& scanner, std::string& id, std::string& scratch)
{
    // The id is copied into the caller's string, because the scanner moves on right after. An
    // element without the attribute leaves id as it was.
    if (const XmlScanner::Attribute* attribute = scanner.FindAttribute("id", XmlNs::kRelationships))
        id = scanner.Value(*attribute, scratch);
    scanner.SkipElement();
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
SInt64 DaysFromCivil(SInt64 year, unsigned month, unsigned day)
{
    // The year is made to begin in March, so that a leap day is its last day and the month lengths
    // before it follow one pattern. January and February thus belong to the year before.
    year -= month <= 2;
    // An era is 400 years, or 146097 days. Taking 399 off a negative year makes the division round
    // down instead of towards zero, so yearOfEra stays within 0 to 399.
    const SInt64 era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yearOfEra = unsigned(year - era * 400);
    // The -3 wraps in unsigned arithmetic and brings March to 0; January becomes 10 and February
    // 11. The factor 153 / 5 spreads the 31 and 30 day months, so 1 January is day 306.
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 719468 is the day count of 1970-01-01 from 0000-03-01. For that date year is 1969, era 4 and
    // yearOfEra 369, so dayOfEra is 135080, and 584388 + 135080 - 719468 = 0.
    return era * 146097 + SInt64(dayOfEra) - 719468;
}

// Reads exactly count digits and moves at past them on success. On failure at stays where it was,
// but value may hold the digits read so far.
bool ReadDigits(std::string_view text, size_t& at, size_t count, int& value)
{
    if (at + count > text.size())
        return false;
    value = 0;
    for (size_t i = 0; i < count; ++i) {
        const char c = text[at + i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    at += count;
    return true;
}

// Pairs the text of an error value with the number the host knows it by.
struct ErrorName {
    std::string_view text;
    UInt8 number;
};

// DeliverCell compares the trimmed value with these texts exactly. An error text that is not
// listed is still shown, but goes out without a typed value.
constexpr ErrorName kErrors[] = {
    {"#NULL!", kSVErrorNull}, {"#DIV/0!", kSVErrorDivZero}, {"#VALUE!", kSVErrorValue}, {"#REF!", kSVErrorRef},
    {"#NAME?", kSVErrorName}, {"#NUM!", kSVErrorNum}, {"#N/A", kSVErrorNA},
};

} // namespace

// The width is measured with the font of format 0. No member is used, so the constructor can call
// this from its initializer list.
double CWorksheetReader::DefaultColumnPixels(CStyleSheet& styles, double characters)
{
    UInt32 pixels;
    SInt16 chars;
    ColumnWidth(characters, styles.GetFormat(0).style.font.MaxDigitLength(), pixels, chars);
    return pixels;
}

// mColumnStyles is indexed by the column number counted from 1, so slot 0 stays unused; -1 marks a
// column without a style of its own.
CWorksheetReader::CWorksheetReader(CSheet& sheet, CStyleSheet& styles, const CStringsArray& strings,
    CFontMatcher& matcher, const CTheme* theme, bool date1904)
    : mSheet(sheet),
      mStyles(styles),
      mStrings(strings),
      mMatcher(matcher),
      mTheme(theme),
      mDate1904(date1904),
      mExtents(DefaultColumnPixels(styles), kDefaultRowHeight),
      mColumnStyles(kMaxColumn + 1, -1)
{
}

void CWorksheetReader::ColumnWidth(double characters, double digitWidth, UInt32& pixels, SInt16& chars)
{
    // Written as a negated test so that a NaN takes the fallback too.
    if (!(digitWidth >= 1))
        digitWidth = 7;
    // NaN and infinity take the default here; std::clamp would let a NaN through, and converting
    // that to an integer below is undefined.
    characters = std::isfinite(characters) ? std::clamp(characters, 0.0, 255.0) : kDefaultColumnChars;
    const double width = std::trunc(digitWidth * ((256 * characters + std::trunc(128 / digitWidth)) / 256));
    pixels = UInt32(std::max(width, 0.0));
    // Columns narrower than the 5 pixels of padding give a negative count, which the clamp below
    // turns into 0.
    const double inChars = std::trunc(std::trunc(100 * (width - 5) / digitWidth + 0.5) / 100);
    chars = SInt16(std::clamp(inChars, 0.0, 255.0));
}

// Takes a date, a date with a time, or a time alone, and writes serial only on success.
// "2000-01-01T12:00" is day 10957 since 1970, so the 1900 system gives 10957 + 25569 + 0.5 =
// 36526.5. "06:00" alone gives 0.25.
bool CWorksheetReader::IsoDateToSerial(std::string_view text, bool date1904, double& serial)
{
    text = Trimmed(text);
    size_t at = 0;
    SInt64 days = 0;
    bool hasDate = false;
    int year = 0;
    int month = 0;
    int day = 0;
    // The ten characters asked for here let the separators below be read without further bounds
    // checks. Anything shorter is tried as a time.
    if (text.size() >= 10 && text[4] == '-') {
        if (!ReadDigits(text, at, 4, year) || text[at++] != '-' || !ReadDigits(text, at, 2, month) || text[at++] != '-'
            || !ReadDigits(text, at, 2, day) || month < 1 || month > 12 || day < 1 || day > 31)
            return false;
        // Counted from 1899-12-30, 1900-03-01 is day 61 and stays so. The step below moves
        // 1900-02-28 from 60 to 59 and 1900-01-01 from 2 to 1.
        days = DaysFromCivil(year, unsigned(month), unsigned(day)) + (date1904 ? kDays1904To1970 : kDays1900To1970);
        // The 1900 system counts a 29 February 1900 that never was.
        if (!date1904 && days < 61)
            days -= 1;
        hasDate = true;
        if (at < text.size() && (text[at] == 'T' || text[at] == ' '))
            ++at;
    }
    double fraction = 0;
    // A date with nothing after it, or with just the separator, skips this block and keeps a
    // fraction of 0.
    if (at < text.size()) {
        int hour = 0;
        int minute = 0;
        int second = 0;
        // Hour 24 is let through: "24:00" gives a fraction of 1, the midnight that ends the day.
        if (!ReadDigits(text, at, 2, hour) || at >= text.size() || text[at++] != ':' || !ReadDigits(text, at, 2, minute)
            || hour > 24 || minute > 59)
            return false;
        double seconds = 0;
        if (at < text.size() && text[at] == ':') {
            ++at;
            // 60 is accepted, as a leap second is written; it counts as the first second of the
            // next minute.
            if (!ReadDigits(text, at, 2, second) || second > 60)
                return false;
            seconds = second;
            if (at < text.size() && text[at] == '.') {
                size_t end = at + 1;
                while (end < text.size() && text[end] >= '0' && text[end] <= '9')
                    ++end;
                // The part cut out begins at the point, so ".25" is read as 0.25. It is copied
                // because strtod needs a terminated string.
                seconds += std::strtod(std::string(text.substr(at, end - at)).c_str(), nullptr);
                at = end;
            }
        }
        // A zone ("Z", "+01:00") is not applied: the cell shows the wall-clock time written.
        if (at < text.size() && text[at] != 'Z' && text[at] != '+' && text[at] != '-')
            return false;
        fraction = (hour * 3600.0 + minute * 60.0 + seconds) / 86400.0;
    } else if (!hasDate) {
        // Only empty text gets here: any other text has either set hasDate or been read as a time
        // above.
        return false;
    }
    serial = double(days) + fraction;
    return true;
}

// Maps a cell's "t" attribute to a type. A cell without the attribute does not come here, as
// ReadCell starts from kNumber; a text that matches nothing becomes kUnknown, which DeliverCell
// shows as an empty cell.
CWorksheetReader::CellType CWorksheetReader::TypeOf(std::string_view text)
{
    // The forms writers use, without a call; other cases below.
    if (text.size() == 1) {
        switch (text[0]) {
        case 'n': return CellType::kNumber;
        case 's': return CellType::kShared;
        case 'b': return CellType::kBoolean;
        case 'e': return CellType::kError;
        case 'd': return CellType::kDate;
        default: break;
        }
    }
    if (text.empty() || Compare(text, "n") == 0)
        return CellType::kNumber;
    if (Compare(text, "s") == 0)
        return CellType::kShared;
    if (Compare(text, "b") == 0)
        return CellType::kBoolean;
    if (Compare(text, "e") == 0)
        return CellType::kError;
    if (Compare(text, "str") == 0)
        return CellType::kFormulaString;
    if (Compare(text, "inlineStr") == 0)
        return CellType::kInline;
    if (Compare(text, "d") == 0)
        return CellType::kDate;
    return CellType::kUnknown;
}

// Returns true when something was left out. Throws if the root is not a worksheet element; errors
// met later go on to the caller too, save for the cut part handled at the end.
bool CWorksheetReader::Read()
{
    CMemberStream stream(mSheet.Relationships().Package(), mSheet.Part());
    XmlScanner scanner(stream);
    try {
        if (scanner.Next() != XmlScanner::Event::kStartElement || !scanner.IsElement(XmlNs::kSpreadsheet, "worksheet"))
            Throw_(kErrPartUnreadable);
        // Each branch must consume its element up to and including the end tag. An end tag left
        // behind would be taken for the worksheet's own, and the rest of the part would go unread.
        for (;;) {
            const XmlScanner::Event event = scanner.Next();
            if (event == XmlScanner::Event::kEndElement || event == XmlScanner::Event::kEndOfDocument)
                break;
            if (event != XmlScanner::Event::kStartElement)
                continue;
            if (scanner.IsElement(XmlNs::kSpreadsheet, "sheetFormatPr")) {
                ReadFormatDefaults(scanner);
            } else if (scanner.IsElement(XmlNs::kSpreadsheet, "cols")) {
                ReadColumns(scanner);
            } else if (scanner.IsElement(XmlNs::kSpreadsheet, "sheetData")) {
                // Cells look up the column styles that ReadColumns stored, so a "cols" element has
                // its effect on them only when it comes before the sheet data.
                ReadSheetData(scanner);
            } else if (scanner.IsElement(XmlNs::kSpreadsheet, "mergeCells")) {
                ReadMergeCells(scanner);
            } else if (scanner.IsElement(XmlNs::kSpreadsheet, "tableParts")) {
                ReadTableParts(scanner);
            } else if (scanner.IsElement(XmlNs::kSpreadsheet, "drawing")) {
                ReadPartId(scanner, mDrawingId, mScratch);
            } else if (scanner.IsElement(XmlNs::kSpreadsheet, "legacyDrawing")) {
                ReadPartId(scanner, mLegacyDrawingId, mScratch);
            } else if (scanner.IsElement(XmlNs::kSpreadsheet, "oleObjects")) {
                mEmbeddedObjects.Read(scanner);
            } else {
                scanner.SkipElement();
            }
        }
        // Reading to the member's end checks its check sum: damage shows there.
        UInt8 rest[4096];
        while (stream.Read(rest, sizeof rest) != 0) {
        }
    } catch (const LException& e) {
        // A part longer than any member may be is read as far as that.
        if (!stream.Truncated() || e.GetErrorCode() != kErrXmlMessage)
            throw;
        // Both conditions must hold to get here: the same error in a part that was not truncated
        // is thrown on, and so is a different error in a truncated one. What was delivered before
        // stays delivered.
        mCut = true;
    }
    return mCut;
}

void CWorksheetReader::ReadFormatDefaults(XmlScanner& scanner)
{
    // Only the drawing is placed by these: the host shows undescribed lines at its own defaults.
    if (const std::optional<double> height = AttributeDouble(scanner, "defaultRowHeight", mScratch))
        mExtents.SetDefaultRowHeight(*height);
    // When this is set, ReadRow takes the height of every row as fixed, and so reports even rows
    // that carry no attribute of their own.
    mDefaultHeightFixed = AttributeBool(scanner, "customHeight", mScratch).value_or(false);
    if (const std::optional<double> width = AttributeDouble(scanner, "defaultColWidth", mScratch))
        mExtents.SetDefaultColumnWidth(DefaultColumnPixels(mStyles, *width));
    scanner.SkipElement();
}

// Reports each column in range once, with the width, style and flags of the first "col" that names
// it, and keeps its style for ChooseStyle.
void CWorksheetReader::ReadColumns(XmlScanner& scanner)
{
    std::vector<bool> sent(kMaxColumn + 1, false);
    for (;;) {
        const XmlScanner::Event event = scanner.Next();
        if (event == XmlScanner::Event::kEndElement || event == XmlScanner::Event::kEndOfDocument)
            return;
        if (event != XmlScanner::Event::kStartElement)
            continue;
        if (!scanner.IsElement(XmlNs::kSpreadsheet, "col")) {
            scanner.SkipElement();
            continue;
        }
        const std::optional<SInt64> first = AttributeNumber(scanner, "min", mScratch);
        const std::optional<SInt64> last = AttributeNumber(scanner, "max", mScratch);
        const std::optional<double> width = AttributeDouble(scanner, "width", mScratch);
        const bool hidden = AttributeBool(scanner, "hidden", mScratch).value_or(false);
        const std::optional<SInt64> style = AttributeNumber(scanner, "style", mScratch);
        // The attributes belong to the current element, so all of them are read before this moves
        // the scanner on.
        scanner.SkipElement();
        // A column range without its ends names nothing.
        if (!first || !last)
            continue;
        // The ends are clamped to 1 and kMaxColumn, which keeps the indexes below inside sent and
        // mColumnStyles. A range wholly outside becomes empty and is dropped, and mCut stays as it
        // was.
        const SInt64 from = std::max<SInt64>(*first, 1);
        const SInt64 to = std::min<SInt64>(*last, kMaxColumn);
        if (from > to)
            continue;

        const CStyleSheet::Format& format = mStyles.GetFormat(style.value_or(0));
        UInt32 pixels;
        SInt16 chars;
        // The width the file gives is the width shown, whether or not it was set by hand.
        ColumnWidth(width.value_or(kDefaultColumnChars), format.style.font.MaxDigitLength(), pixels, chars);
        // A copy, since the hidden bit set below must not reach other users of the same format.
        SVFCellStyle cellStyle = format.cellStyle;
        UInt16 flags = 0;
        if (hidden) {
            cellStyle.alignment |= kSVStyleHidden;
            flags = kSVHiddenInFile | kSVHiddenNow;
        }
        for (SInt64 column = from; column <= to; ++column) {
            // The first "col" naming a column describes it.
            if (sent[size_t(column)])
                continue;
            sent[size_t(column)] = true;
            // Without a style the slot keeps -1, although the column itself is reported with
            // format 0. A written style of 0 is stored as 0.
            if (style)
                mColumnStyles[size_t(column)] = *style;
            mExtents.SetColumnWidth(column, pixels);
            SVFCallbackData data {};
            SVFColumnData& record = data.record.column;
            // The pointer is to a local of this "col", so it is good for the call below but not
            // beyond.
            record.content.style = &cellStyle;
            record.width = pixels;
            record.column = UInt16(column);
            record.widthChars = chars;
            record.flags = flags;
            SVImporter::AddColumn(data);
            SVThrowIfCallbackError(data);
        }
    }
}

void CWorksheetReader::ReadSheetData(XmlScanner& scanner)
{
    for (;;) {
        const XmlScanner::Event event = scanner.Next();
        if (event == XmlScanner::Event::kEndElement || event == XmlScanner::Event::kEndOfDocument)
            return;
        if (event != XmlScanner::Event::kStartElement)
            continue;
        if (!scanner.IsElement(XmlNs::kSpreadsheet, "row")) {
            scanner.SkipElement();
            continue;
        }
        ReadRow(scanner);
        // mCut may have been set by an earlier cell within the grid. Then the first row past
        // kMaxRow is enough to stop, since such rows deliver nothing and the answer cannot change
        // any more.
        if (mRow > kMaxRow && mCut) {
            // Rows come in order: once a value is left out, the rest goes unread.
            scanner.SkipToEnd();
            return;
        }
    }
}

// Reports the row itself first, if it has something to say, and then its cells. Every way out
// leaves the scanner past the end of the row, as ReadSheetData needs.
void CWorksheetReader::ReadRow(XmlScanner& scanner)
{
    const std::optional<SInt64> number = AttributeNumber(scanner, "r", mScratch);
    // A missing or non-positive number means the row after the last one: after row 7 it is 8.
    const UInt64 row = (number && *number > 0) ? UInt64(*number) : UInt64(mRow) + 1;
    // Rows out of order or repeated are damage: the host keeps rows in order.
    if (row <= mRow) {
        scanner.SkipElement();
        return;
    }
    // The order test above works on the full 64 bit number. Capping it before the narrowing keeps
    // a huge number from wrapping round to a small row.
    mRow = UInt32(std::min<UInt64>(row, kMaxReferenceNumber));
    if (mRow > kMaxRow) {
        // Rows past the grid are never delivered; they are searched just to learn whether a value
        // is lost. Once mCut is set that is known, and the row is skipped unsearched.
        if (mCut)
            scanner.SkipElement();
        else
            mCut = SkipRowFindingValue(scanner);
        return;
    }
    // Column order starts afresh in each row, for the order test and for cells without a
    // reference.
    mLastColumn = 0;
    const std::optional<SInt64> style = AttributeNumber(scanner, "s", mScratch);
    // -1 stands for no style of its own, here and in ChooseStyle. An "s" without a customFormat
    // attribute is ignored.
    mRowStyle = (style && scanner.FindAttribute("customFormat")) ? *style : -1;
    const std::optional<double> height = AttributeDouble(scanner, "ht", mScratch);
    const bool hidden = AttributeBool(scanner, "hidden", mScratch).value_or(false);
    if (height)
        mExtents.SetRowHeight(mRow, *height);
    // A row without a height of its own is as tall as its contents need, as the host makes a row
    // it is not told of, unless the row or its sheet fixes it at the default.
    const bool fixed = height || mDefaultHeightFixed || AttributeBool(scanner, "customHeight", mScratch).value_or(false);

    // A row with no height, style or flag to tell goes unreported, and its cells are delivered all
    // the same.
    if (height || hidden || mRowStyle >= 0 || fixed) {
        const CStyleSheet::Format& format = mStyles.GetFormat(mRowStyle >= 0 ? mRowStyle : 0);
        SVFCellStyle cellStyle = format.cellStyle;
        SVFCallbackData data {};
        SVFRowData& record = data.record.row;
        if (hidden) {
            cellStyle.alignment |= kSVStyleHidden;
            record.flags = kSVHiddenInFile | kSVHiddenNow;
        }
        // A row that is not fixed gets here only for its style or for being hidden. It has no "ht"
        // then, so the height sent with this flag is kDefaultRowHeight.
        if (!fixed)
            record.flags |= kSVRowHeightNotFixed;
        // Of the height below the whole part is kept, at most 65535: 20.25 is sent as 20. A
        // negative or non-finite one gives kDefaultRowHeight.
        record.content.style = &cellStyle;
        // Points are the sheet's pixels.
        record.height = (height && std::isfinite(*height) && *height >= 0) ? UInt32(std::min(*height, 65535.0))
                                                                            : kDefaultRowHeight;
        record.row = UInt16(mRow);
        SVImporter::AddRow(data);
        SVThrowIfCallbackError(data);
    }

    for (;;) {
        const XmlScanner::Event event = scanner.Next();
        if (event == XmlScanner::Event::kEndElement || event == XmlScanner::Event::kEndOfDocument)
            return;
        if (event != XmlScanner::Event::kStartElement)
            continue;
        if (scanner.IsElement(XmlNs::kSpreadsheet, "c"))
            ReadCell(scanner);
        else
            scanner.SkipElement();
    }
}

// The nearest style wins: the cell's, then the row's, then the column's, then 0. A cell that names
// style 0 itself stops the search, so a styled row does not show through. The column must be at
// most kMaxColumn; ReadCell turns larger ones away first.
SInt64 CWorksheetReader::ChooseStyle(UInt32 column, const std::optional<SInt64>& cellStyle) const
{
    if (cellStyle)
        return *cellStyle;
    if (mRowStyle >= 0)
        return mRowStyle;
    if (mColumnStyles[column] >= 0)
        return mColumnStyles[column];
    return 0;
}

// Reads the text of the "v" the scanner stands on and leaves the scanner past its end tag. Text in
// one piece goes through SetValue; otherwise the pieces are joined in mValue and elements between
// them are skipped.
void CWorksheetReader::ReadValue(XmlScanner& scanner)
{
    mValue.clear();
    mValueCut = false;
    std::string_view simple;
    if (scanner.TryReadSimpleText(simple)) {
        SetValue(simple);
        return;
    }
    mValueText = mValue;
    for (;;) {
        const XmlScanner::Event event = scanner.Next();
        if (event == XmlScanner::Event::kEndElement || event == XmlScanner::Event::kEndOfDocument) {
            // Set again once all is appended, because appending can move the buffer of mValue and
            // changes its length.
            mValueText = mValue;
            return;
        }
        if (event == XmlScanner::Event::kStartElement) {
            scanner.SkipElement();
        } else if (!mValueCut) {
            const std::string_view text = scanner.Text();
            // A UTF-16 unit takes at most three bytes of UTF-8, so valid text cut here still makes
            // more than kMaxCellTextUnits units. A character split at this end is therefore
            // dropped by the cut in SetUtf8Text.
            if (mValue.size() + text.size() > kMaxValueBytes) {
                mValue.append(text.substr(0, kMaxValueBytes - mValue.size()));
                mValueCut = true;
            } else {
                mValue.append(text);
            }
        }
    }
}

// Copies the text, since the scanner may overwrite its window as it reads on; mValueText then
// views the copy.
void CWorksheetReader::SetValue(std::string_view text)
{
    mValueCut = text.size() > kMaxValueBytes;
    mValue.assign(text.substr(0, kMaxValueBytes));
    mValueText = mValue;
}

// Gathers the attributes, settles the column, finds the value and passes it all to DeliverCell.
// Every path must leave the scanner past the end of the cell, or ReadRow would take the cell's end
// for the row's.
void CWorksheetReader::ReadCell(XmlScanner& scanner)
{
    // One look at each attribute: this runs for every cell.
    UInt32 column = 0;
    std::optional<SInt64> style;
    CellType type = CellType::kNumber;
    for (const XmlScanner::Attribute& attribute : scanner.Attributes()) {
        if (attribute.ns != XmlNs::kNone || attribute.name.size() != 1)
            continue;
        // The view may lie in mScratch, which the next attribute uses again, so each value is used
        // up within its turn of the loop.
        const std::string_view value = Trimmed(scanner.Value(attribute, mScratch));
        switch (attribute.name[0]) {
        case 'r':
            // The letters alone: the row element gives the row.
            for (const char c : value) {
                if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
                    break;
                // The letters are digits of base 26 that run from 1 to 26, and the mask gives the
                // same digit for both cases: "AB" or "ab" is 1 * 26 + 2 = 28. The cap at each step
                // keeps a long row of letters from growing without bound.
                column = std::min<UInt32>(column * 26 + UInt32(c & 0x1F), kMaxReferenceNumber);
            }
            break;
        case 's':
            style = GetCharAsLong(value, false);
            break;
        case 't':
            type = TypeOf(value);
            break;
        default:
            break;
        }
    }
    // A cell without a reference takes the next position in its row.
    if (column == 0)
        column = std::min<UInt32>(mLastColumn, kMaxReferenceNumber - 1) + 1;
    if (column <= mLastColumn) {
        scanner.SkipElement(); // out of order or repeated: the host keeps cells in order
        return;
    }
    mLastColumn = column;
    // Cells right of the grid are treated like rows below it: not delivered, but searched for a
    // value until mCut is set.
    if (column > kMaxColumn) {
        if (mCut)
            scanner.SkipElement();
        else
            mCut = SkipCellFindingValue(scanner);
        return;
    }

    bool hasValue = false;
    bool hasInline = false;
    // Most cells are "<v>text</v>" and their end: read in one step each.
    std::string_view simple;
    bool ended = false;
    if (scanner.TryReadTextChild(XmlNs::kSpreadsheet, "v", simple)) {
        hasValue = true;
        // The text stays in the scanner's window while no more is read: no copy then.
        ended = scanner.TryReadEndTag();
        if (ended) {
            mValueCut = simple.size() > kMaxValueBytes;
            mValueText = simple.substr(0, kMaxValueBytes);
        } else {
            // More of the cell follows, and reading it can replace the window, so the text is
            // copied first.
            SetValue(simple);
        }
    }
    // Takes the cells the quick path could not finish, such as those with another element before
    // or after the "v".
    while (!ended) {
        if (hasValue && scanner.TryReadEndTag())
            break;
        const XmlScanner::Event event = scanner.Next();
        if (event == XmlScanner::Event::kEndElement || event == XmlScanner::Event::kEndOfDocument)
            break;
        if (event != XmlScanner::Event::kStartElement)
            continue;
        // The first "v" counts; a second one falls through to the skip below, as does an "is" in a
        // cell of another type.
        if (scanner.IsElement(XmlNs::kSpreadsheet, "v") && !hasValue) {
            hasValue = true;
            ReadValue(scanner);
        } else if (scanner.IsElement(XmlNs::kSpreadsheet, "is") && type == CellType::kInline && !hasInline) {
            hasInline = true;
            // The runs in mRich name their properties by index into this list, so it must start
            // empty for each string.
            mInlineProperties.clear();
            mRich.Read(scanner, mTheme, mInlineProperties);
        } else {
            scanner.SkipElement();
        }
    }
    // An empty "v" holds no value (not 0, not string 0); a text result keeps its spaces.
    if (hasValue && (type == CellType::kFormulaString ? mValueText.empty() : Trimmed(mValueText).empty()))
        hasValue = false;
    // For an inline string the "is" decides, and a "v" beside it is ignored. A cell without a
    // value is delivered as well, with its style and empty text.
    DeliverCell(column, ChooseStyle(column, style), type, type == CellType::kInline ? hasInline : hasValue);
}

// Returns true at the first cell that holds a value, and false after searching the whole row in
// vain. In both cases the scanner ends up past the row.
bool CWorksheetReader::SkipRowFindingValue(XmlScanner& scanner)
{
    for (;;) {
        const XmlScanner::Event event = scanner.Next();
        if (event == XmlScanner::Event::kEndElement || event == XmlScanner::Event::kEndOfDocument)
            return false;
        if (event != XmlScanner::Event::kStartElement)
            continue;
        if (!scanner.IsElement(XmlNs::kSpreadsheet, "c")) {
            scanner.SkipElement();
        } else if (SkipCellFindingValue(scanner)) {
            scanner.SkipToEnd(); // the rest of the row
            return true;
        }
    }
}

// Reads on to the end of the cell even after a value is found, because the callers continue from
// there.
bool CWorksheetReader::SkipCellFindingValue(XmlScanner& scanner)
{
    bool holdsValue = false;
    for (;;) {
        const XmlScanner::Event event = scanner.Next();
        if (event == XmlScanner::Event::kEndElement || event == XmlScanner::Event::kEndOfDocument)
            return holdsValue;
        if (event != XmlScanner::Event::kStartElement)
            continue;
        if (scanner.IsElement(XmlNs::kSpreadsheet, "is")) {
            // An "is" counts by being there, whatever its text, just as ReadCell counts it for
            // inline strings.
            holdsValue = true;
            scanner.SkipElement();
            continue;
        }
        if (!scanner.IsElement(XmlNs::kSpreadsheet, "v")) {
            scanner.SkipElement();
            continue;
        }
        // An empty "v" is no value, as for the cells read.
        std::string_view text;
        if (scanner.TryReadSimpleText(text)) {
            holdsValue = holdsValue || !Trimmed(text).empty();
            continue;
        }
        // Text in several pieces counts as a value as soon as one piece is more than white space.
        // Child elements are skipped so that their end tags do not end this loop.
        for (XmlScanner::Event inner; (inner = scanner.Next()) != XmlScanner::Event::kEndElement
             && inner != XmlScanner::Event::kEndOfDocument;) {
            if (inner == XmlScanner::Event::kText)
                holdsValue = holdsValue || !Trimmed(scanner.Text()).empty();
            else if (inner == XmlScanner::Event::kStartElement)
                scanner.SkipElement();
        }
    }
}

// Collects the relationship ids in file order; no table part is opened here. An element without an
// id adds nothing.
void CWorksheetReader::ReadTableParts(XmlScanner& scanner)
{
    for (;;) {
        const XmlScanner::Event event = scanner.Next();
        if (event == XmlScanner::Event::kEndElement || event == XmlScanner::Event::kEndOfDocument)
            return;
        if (event != XmlScanner::Event::kStartElement)
            continue;
        if (scanner.IsElement(XmlNs::kSpreadsheet, "tablePart")) {
            if (const XmlScanner::Attribute* id = scanner.FindAttribute("id", XmlNs::kRelationships))
                mTableIds.emplace_back(scanner.Value(*id, mScratch));
        }
        scanner.SkipElement();
    }
}

// Passes each reference, such as "A1:B2", to the sheet's merged cells as text. They usually follow
// the cells, which are delivered without regard to them.
void CWorksheetReader::ReadMergeCells(XmlScanner& scanner)
{
    for (;;) {
        const XmlScanner::Event event = scanner.Next();
        if (event == XmlScanner::Event::kEndElement || event == XmlScanner::Event::kEndOfDocument)
            return;
        if (event != XmlScanner::Event::kStartElement)
            continue;
        if (scanner.IsElement(XmlNs::kSpreadsheet, "mergeCell")) {
            if (const XmlScanner::Attribute* reference = scanner.FindAttribute("ref"))
                mSheet.MergedCells().AddMergedCell(Trimmed(scanner.Value(*reference, mScratch)));
        }
        scanner.SkipElement();
    }
}

// Expects mText to be empty, since the conversion appends; DeliverCell clears it for each cell.
// Text over the cell limit is cut and noted in mCut.
void CWorksheetReader::SetUtf8Text(std::string_view text)
{
    AppendUtf8AsUtf16(text, mText);
    if (mText.size() > kMaxCellTextUnits) {
        size_t keep = kMaxCellTextUnits;
        // The mask keeps the top six bits, which are 0xD800 for the first half of a surrogate
        // pair. If the last unit kept were 0xD83D, its other half would be cut off, so it is
        // dropped too.
        if ((mText[keep - 1] & 0xFC00) == 0xD800)
            --keep;
        mText.resize(keep);
        mCut = true;
    }
}

// Sets text and length to the formatted characters in mFormatted, which hold until the next number
// is formatted. If the format fails, both stay untouched and the file's own characters go to
// mText, where DeliverCell looks when text is null. The typed value is filled in either way.
void CWorksheetReader::SetNumber(double value, const CStyleSheet::Format& format, const UniChar*& text, size_t& length)
{
    UInt8 color = kSVFormatNoColor;
    SVFormatInfo info {};
    // The engine counts dates in the 1904 system; a 1900 workbook's are moved.
    UInt8 dateShift = mDate1904 ? 0 : 1;
    mFormatted.Clear();
    if (format.numberFormat->FormatNumber(value, color, info, dateShift, mFormatted)) {
        text = mFormatted.Chars(); // handed on where the engine wrote it
        length = mFormatted.Length();
    } else {
        SetUtf8Text(mValueText);
    }
    // Red negatives show their sign only by this colour.
    mHasSectionColor = mStyles.FormatColor(color, mSectionColor);
    mAlt = SVFCellAltData {};
    mAlt.formatFlags = info.flags;
    // Points at the code held by the style and is not a copy; the cast is there because the
    // record's field is not const. Lengths in these records are in bytes, so a code of four units
    // has length 8.
    mAlt.formatText = const_cast<UniChar*>(format.style.numFmt.code.data());
    mAlt.formatLength = UInt32(format.style.numFmt.code.size() * sizeof(UniChar));
    mAlt.formatEncoding = kSVFirstUnicodeEncoding;
    mAlt.value.number = value;
    mAlt.kind = kSVValueNumber;
    mAlt.decimals = info.decimals;
    mHasAlt = true;
}

// Runs a text through the format's text section, so that "Smith" under the code "Mr "@ shows as
// "Mr Smith" while the typed value keeps "Smith". An unchanged text returns early with its runs
// intact, though a colour of the section still counts.
void CWorksheetReader::ShowThroughTextSection(const CStyleSheet::Format& format, const UniChar*& text,
    size_t& length)
{
    // The engine works on a handle, whose block it can resize and rewrite in place. The copy
    // leaves the original for the typed value.
    StHandleBlock shown(Size(length * sizeof(UniChar)));
    if (length > 0)
        std::memcpy(*shown.Get(), text, length * sizeof(UniChar));
    UInt8 color = kSVFormatNoColor;
    UInt8 changed = 0;
    SVFormatInfo info {};
    format.numberFormat->FormatText(reinterpret_cast<UniChar**>(shown.Get()), color, changed, info);
    mHasSectionColor = mStyles.FormatColor(color, mSectionColor);
    if (!changed)
        return;
    mAlt = SVFCellAltData {};
    mAlt.formatFlags = info.flags;
    mAlt.formatText = const_cast<UniChar*>(format.style.numFmt.code.data());
    mAlt.formatLength = UInt32(format.style.numFmt.code.size() * sizeof(UniChar));
    mAlt.formatEncoding = kSVFirstUnicodeEncoding;
    mAlt.kind = kSVValueText;
    static const UniChar kNoText = 0;
    // The original text must be recorded here, before text and length are turned to the shown one
    // below. An empty text gets a valid address instead of whatever pointer came in.
    mAlt.valueText = const_cast<UniChar*>(length > 0 ? text : &kNoText);
    mAlt.valueTextLength = UInt32(length * sizeof(UniChar));
    mHasAlt = true;
    // The handle is dereferenced anew and measured by its size, because formatting may have moved
    // or resized it. The characters are then copied to a member, since the handle goes away with
    // this function.
    const UniChar* chars = reinterpret_cast<const UniChar*>(*shown.Get());
    mShownText.assign(chars, chars + GetHandleSize(shown.Get()) / Size(sizeof(UniChar)));
    text = mShownText.data();
    length = mShownText.size();
    mRuns.clear(); // the file's runs index its own text: the shown one takes the cell's style
}

// Turns runs of a string into the host's runs. Each starts from the cell's text style, and one
// whose index is outside properties, such as a negative one, keeps that style.
void CWorksheetReader::AddRuns(const RichRun* runs, UInt32 count, const std::vector<FontProperties>& properties,
    const CStyleSheet::Format& format)
{
    for (UInt32 i = 0; i < count; ++i) {
        SVFFormatRun run {};
        run.start = runs[i].start;
        run.style = format.textStyle;
        const SInt32 index = runs[i].properties;
        if (index >= 0 && size_t(index) < properties.size()) {
            // A fresh copy of the cell's font for each run, so that properties of one run do not
            // carry over to the next.
            CFont font = format.style.font;
            font.Apply(properties[size_t(index)]);
            // Matching comes before the fields are read, as the font number below is taken from
            // the font after it.
            mMatcher.Match(font);
            run.style.font = font.fontNumber;
            run.style.size = font.size;
            run.style.face = font.NormalizedStyle();
            run.style.color = font.color;
            run.style.flags = font.IsSymbol() ? kSVTextSymbolFont : 0;
        }
        // If the first run starts at unit 3, units 0 to 2 would have no run, so it is stretched
        // back to 0. Later runs keep their start.
        if (mRuns.empty() && run.start != 0)
            run.start = 0; // the first run covers the start of the text
        mRuns.push_back(run);
    }
}

// Builds the record of one cell from mValueText or mRich and sends it. Each type either points
// text at characters stored elsewhere or leaves it null and fills mText; the steps after the
// switch then treat both alike.
void CWorksheetReader::DeliverCell(UInt32 column, SInt64 styleIndex, CellType type, bool hasValue)
{
    // A format index the style sheet does not hold gives this cell alone the default format.
    const CStyleSheet::Format& format = mStyles.GetFormat(styleIndex);
    SVFCellStyle cellStyle = format.cellStyle;
    // The helpers below set these only when they apply, so without the reset a cell could go out
    // with the runs, colour or typed value of the one before.
    mText.clear();
    mRuns.clear();
    mHasAlt = false;
    mHasSectionColor = false;
    const UniChar* text = nullptr;
    size_t length = 0;
    bool oneRun = true;
    bool fileText = false; // a text of the file's, which the format's text section shows

    switch (type) {
    case CellType::kNumber:
        if (hasValue)
            SetNumber(ParseNumber(mValueText), format, text, length);
        break;
    case CellType::kDate: {
        double serial;
        // A date that cannot be read is shown as the file wrote it, without a typed value.
        if (hasValue && IsoDateToSerial(mValueText, mDate1904, serial)) {
            SetNumber(serial, format, text, length);
            // A date whatever its format: the host keeps it counted from 1904, exporters write it as one.
            mAlt.value.number = mDate1904 ? serial : ExFormat::Serial1900To1904(serial);
            mAlt.formatFlags = SVFormatAsDate(mAlt.formatFlags);
        } else if (hasValue)
            SetUtf8Text(mValueText);
        break;
    }
    case CellType::kBoolean:
        if (hasValue) {
            // "0" and "1" as writers write them; other forms as the C library reads them.
            const std::string_view digits = Trimmed(mValueText);
            // Base 0 lets strtol take hexadecimal and octal forms as well, and any result but 0 is
            // true: "0x10" is 16 and shows TRUE.
            const bool value = digits.size() == 1 && (digits[0] == '0' || digits[0] == '1')
                ? digits[0] == '1'
                : std::strtol(std::string(digits).c_str(), nullptr, 0) != 0;
            SetUtf8Text(value ? "TRUE" : "FALSE"); // as the spreadsheet shows them, like the other readers
            mAlt = SVFCellAltData {};
            mAlt.formatFlags = kSVFormatGeneral;
            mAlt.formatEncoding = kSVFirstUnicodeEncoding;
            mAlt.value.boolean = value ? 1 : 0;
            mAlt.kind = kSVValueBoolean;
            mHasAlt = true;
        }
        break;
    case CellType::kError:
        if (hasValue) {
            SetUtf8Text(mValueText);
            // The text is already set as the file has it; a match only adds the typed value.
            for (const ErrorName& error : kErrors) {
                if (Trimmed(mValueText) == error.text) {
                    mAlt = SVFCellAltData {};
                    mAlt.formatFlags = kSVFormatGeneral;
                    mAlt.formatEncoding = kSVFirstUnicodeEncoding;
                    mAlt.value.error = error.number;
                    mAlt.kind = kSVValueError;
                    mHasAlt = true;
                }
            }
        }
        break;
    case CellType::kShared:
        if (hasValue) {
            const RichRun* runs = nullptr;
            UInt32 runCount = 0;
            UInt32 stringLength = 0;
            // An index the table does not hold leaves this cell empty.
            if (mStrings.GetString(GetCharAsLong(Trimmed(mValueText), false), text, stringLength, runs, runCount)) {
                // The text stays in the string table, and the cell points at it there. Its runs
                // index the table's own properties, which is why those are passed along.
                length = stringLength;
                AddRuns(runs, runCount, mStrings.Properties(), format);
                fileText = true;
            } else {
                // Makes sure of a null pointer after a failed lookup, so that the empty mText is
                // used below.
                text = nullptr;
            }
        }
        break;
    case CellType::kFormulaString:
        if (hasValue) {
            SetUtf8Text(mValueText);
            CRichString::DecodeEscapes(mText, 0);
            // This is the one type that passes mValueCut on, for a value already shortened while
            // it was being read.
            mCut = mCut || mValueCut;
            fileText = true;
        }
        break;
    case CellType::kInline:
        if (hasValue) {
            text = mRich.text.data();
            length = mRich.text.size();
            mCut = mCut || mRich.cut;
            // These indexes refer to the list filled along with mRich, not to that of the string
            // table.
            AddRuns(mRich.runs.data(), UInt32(mRich.runs.size()), mInlineProperties, format);
            fileText = true;
        }
        break;
    case CellType::kUnknown:
        oneRun = false; // a type the format does not list: empty text without runs
        break;
    }
    // Covers text put in mText and cells without a value, for which mText is still empty.
    if (!text) {
        text = mText.data();
        length = mText.size();
    }
    // Runs after the pointer is settled, because it reads the text and may replace it. Formatted
    // numbers, booleans and errors do not pass through it.
    if (fileText && !format.numberFormat->ShowsTextsAsTheyAre())
        ShowThroughTextSection(format, text, length);
    // Gives the whole text one run in the cell's style. The section's colour is applied here
    // alone, so a string with runs of its own keeps their colours.
    if (mRuns.empty() && oneRun) {
        SVFFormatRun run {};
        run.style = format.textStyle;
        if (mHasSectionColor)
            run.style.color = mSectionColor;
        mRuns.push_back(run);
    }

    SVFCellText cellText {};
    cellText.text = const_cast<UniChar*>(text);
    // Counted in bytes like the other lengths of the record: five units give 10.
    cellText.textLength = UInt32(length * sizeof(UniChar));
    cellText.textEncoding = kSVFirstUnicodeEncoding;
    cellText.runs = mRuns.empty() ? nullptr : mRuns.data();
    cellText.runCount = UInt32(mRuns.size());
    cellText.altData = mHasAlt ? &mAlt : nullptr;
    cellText.formulaEncoding = kSVFirstUnicodeEncoding;
    SVFCallbackData data {};
    SVFCellData& record = data.record.cell;
    record.content.style = &cellStyle;
    record.content.text = &cellText;
    record.location = GridCell {UInt16(mRow), UInt16(column)};
    // The record points at locals and at members that the next cell overwrites, so its pointers
    // hold just for the length of this call.
    SVImporter::AddCell(data);
    SVThrowIfCallbackError(data);
}
