#include "plugins/xmlss/SVXMLTableReader.h"

#include "foundation/SVUtils.h"
#include "framework/core/StHandleBlock.h"
#include "plugins/common/ExFormatColor.h"
#include "plugins/common/ExUtils.h"
#include "plugins/common/SVImporter.h"
#include "plugins/xmlss/DOMStringUtils.h"
#include "plugins/xmlss/SVXMLNames.h"
#include "plugins/xmlss/SVXMLParser.h"
#include "plugins/xmlss/SVXMLStyleTable.h"
#include "toolbox/memory/MacMemory.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace {

constexpr std::string_view kDefaultStyleID = "Default";
constexpr std::u16string_view kGeneralDate = u"General Date";
constexpr std::u16string_view kShortDate = u"Short Date";
constexpr std::u16string_view kGeneral = u"General";
constexpr UInt32 kUnicodeEncoding = kSVFirstUnicodeEncoding;
constexpr UInt16 kHiddenFlags = kSVHiddenInFile | kSVHiddenNow;
// Positions and counts beyond this are past every limit; keeps sums in 32 bits.
constexpr SInt32 kLargestCount = 1 << 24;
// The longest value text kept for a number, date, boolean or error.
constexpr size_t kMaxValueText = 1024;
constexpr UInt32 kLongestFormatCode = UInt32(kExMaxCodeLength);
constexpr LongDateTime kSecondsPerDay = 86400;

bool FindSS(const SVXMLNames& names, const SVXMLElement& element, const char* name, std::string_view& value)
{
    return element.Find(name, names.SpreadsheetNamespace, value);
}

// A count attribute's value (0 when absent), kept within 0 and kLargestCount.
UInt32 CountIn(const std::optional<std::string_view>& text)
{
    return text ? UInt32(std::clamp(DOMStringUtils::GetIntegerFromDOMString(*text), 0, kLargestCount)) : 0;
}

UInt32 ReadCount(const SVXMLNames& names, const SVXMLElement& element, const char* name)
{
    std::string_view text;
    return CountIn(FindSS(names, element, name, text) ? std::optional(text) : std::nullopt);
}

// The position an element takes: its ss:Index, else the one after the last.
UInt32 PositionIn(const std::optional<std::string_view>& index, UInt32 last)
{
    if (index) {
        const SInt32 position = DOMStringUtils::GetIntegerFromDOMString(*index);
        if (position >= 1)
            return UInt32(std::min(position, kLargestCount));
    }
    return last + 1;
}

UInt32 ReadPosition(const SVXMLNames& names, const SVXMLElement& element, const char* name, UInt32 last)
{
    std::string_view text;
    return PositionIn(FindSS(names, element, name, text) ? std::optional(text) : std::nullopt, last);
}

// Points and pixels are taken as equal; sizes are kept within what records hold.
UInt32 Pixels(double points)
{
    return UInt32(std::clamp(points, 0.0, 32767.0));
}

bool HiddenIn(const SVXMLNames& names, const SVXMLElement& element, const char* name)
{
    std::string_view text;
    return FindSS(names, element, name, text) && DOMStringUtils::GetIntegerFromDOMString(text) != 0;
}

} // namespace

SVXMLTableReader::SVXMLTableReader(const SVXMLNames& names, SVXMLStyleTable& styles)
    : mNames(names), mStyles(styles)
{
}

SVXMLTableReader::~SVXMLTableReader()
{
    if (mSheetName.name)
        DisposeHandle(mSheetName.name);
}

void SVXMLTableReader::Spend()
{
    if (mItemBudget == 0) {
        // The file describes far more than its bytes hold: it is cut here.
        mTruncated = true;
        Throw_(kErrSheetTruncated);
    }
    --mItemBudget;
}

void SVXMLTableReader::Call(void (*callback)(SVFCallbackData&))
{
    Spend();
    callback(mData);
    SVThrowIfCallbackError(mData);
}

void SVXMLTableReader::PointAtStyle(SVFCellContentData& content, const ExStyle& style)
{
    content.style = const_cast<SVFCellStyle*>(&style.cellStyle);
    mText = SVFCellText {};
    mRun = SVFFormatRun {0, style.textStyle};
    mText.runs = &mRun;
    mText.runCount = 1;
    content.text = &mText;
}

// Worksheets and tables

void SVXMLTableReader::BeginWorksheet(const SVXMLElement& element)
{
    if (mSheetName.name)
        DisposeHandle(mSheetName.name);
    mSheetName = SVSheetName {};
    std::string_view name;
    if (FindSS(mNames, element, mNames.Name, name)) {
        const std::u16string units = DOMStringUtils::ToUTF16(name);
        mSheetName.name = DOMStringUtils::CreateHandleFromDOMString(units);
        if (!mSheetName.name)
            Throw_(memFullErr);
        mSheetName.encoding = SVUtils::GetUniTextMacEncoding(reinterpret_cast<const UniChar*>(units.data()),
            UInt32(units.size()));
    }
}

void SVXMLTableReader::EndWorksheet()
{
    if (mSheetName.name)
        DisposeHandle(mSheetName.name);
    mSheetName = SVSheetName {};
}

void SVXMLTableReader::BeginTable(const SVXMLElement& element)
{
    mColumn = 0;
    mRow = 0;
    mCellColumn = 0;
    mRowInSheet = false;
    mCellInSheet = false;
    mDefaultColumnWidth = 48;
    mDefaultRowHeight = 12.75;
    std::string_view text;
    if (FindSS(mNames, element, mNames.DefaultColumnWidth, text))
        mDefaultColumnWidth = DOMStringUtils::GetDoubleFromDOMString(text);
    const ExStyle& defaults = mStyles.GetDefaultStyle();
    const double digit = ExUtils::GetCharWidth(defaults.textStyle.font, SInt16(defaults.textStyle.size / 10),
        defaults.textStyle.face & 0xFF);
    // A workbook without styles has no font size to measure.
    mDigitWidth = std::isfinite(digit) && digit > 0 ? digit : 4.8;
    const SInt16 defaultChars = SInt16(std::clamp(mDefaultColumnWidth / mDigitWidth, 0.0, 32767.0));
    mColumnChars.fill(defaultChars);
    if (FindSS(mNames, element, mNames.DefaultRowHeight, text))
        mDefaultRowHeight = DOMStringUtils::GetDoubleFromDOMString(text);
    for (std::u16string& format : mColumnFormats)
        format.clear();
    mColumnStyles.fill(nullptr);
    std::string_view identifier;
    mTableStyle = FindSS(mNames, element, mNames.StyleID, identifier) ? &mStyles.GetOneStyle(identifier) : nullptr;

    mData = SVFCallbackData {};
    SVFSheetData& sheet = mData.record.sheet;
    sheet.columnWidth = UInt16(Pixels(mDefaultColumnWidth));
    sheet.rowHeight = UInt16(Pixels(mDefaultRowHeight));
    sheet.columnChars = defaultChars;
    sheet.flags = kSVSheetRowHeightsNotFixed;
    sheet.name = &mSheetName;
    PointAtStyle(sheet.content, defaults);
    Call(&SVImporter::AddSheet);
}

void SVXMLTableReader::HandleColumn(const SVXMLElement& element)
{
    const UInt32 position = ReadPosition(mNames, element, mNames.Index, mColumn);
    if (position <= mColumn)
        return; // a column that goes back would meet one already read: its formatting is left out
    const UInt32 last = position + ReadCount(mNames, element, mNames.Span);
    mColumn = last;

    double width = mDefaultColumnWidth;
    std::string_view text;
    const bool hasWidth = FindSS(mNames, element, mNames.Width, text);
    if (hasWidth)
        width = DOMStringUtils::GetDoubleFromDOMString(text);
    const SInt16 chars = SInt16(std::clamp(width / mDigitWidth, 0.0, 32767.0));
    for (UInt32 column = position; hasWidth && column <= std::min(last, kMaxColumn); ++column)
        mColumnChars[column] = chars;
    const bool hidden = HiddenIn(mNames, element, mNames.Hidden);
    std::string_view styleID;
    const bool styled = FindSS(mNames, element, mNames.StyleID, styleID);
    for (UInt32 column = position; styled && column <= std::min(last, kMaxColumn); ++column)
        mColumnStyles[column] = &mStyles.GetOneStyle(styleID);
    const bool hasStyle = styled && styleID != kDefaultStyleID;
    if (!hasStyle && width == mDefaultColumnWidth && !hidden)
        return;

    const ExStyle* style = hasStyle ? &mStyles.GetOneStyle(styleID) : nullptr;
    for (UInt32 column = position; column <= std::min(last, kMaxColumn); ++column) {
        mData = SVFCallbackData {};
        SVFColumnData& record = mData.record.column;
        record.width = Pixels(width);
        record.column = UInt16(column);
        record.widthChars = mColumnChars[column];
        record.flags = hidden ? kHiddenFlags : 0;
        if (style) {
            PointAtStyle(record.content, *style);
            mColumnFormats[column] = style->numberFormat;
        }
        Call(&SVImporter::AddColumn);
    }
}

void SVXMLTableReader::BeginRow(const SVXMLElement& element)
{
    mCellColumn = 0;
    mRowFormat.clear();
    mRowStyle = nullptr;
    // A row that goes back would meet cells already read; one past the last
    // row cannot be held. Their cells are left out (see BeginData).
    const UInt32 position = ReadPosition(mNames, element, mNames.Index, mRow);
    if (position <= mRow) {
        mRowInSheet = false;
        return;
    }
    const UInt32 last = position + ReadCount(mNames, element, mNames.Span);
    mRow = last;
    mRowInSheet = position <= kMaxRow;
    if (!mRowInSheet)
        return;
    mCellRow = position;

    double height = mDefaultRowHeight;
    std::string_view text;
    const bool hasHeight = FindSS(mNames, element, mNames.Height, text);
    if (hasHeight)
        height = DOMStringUtils::GetDoubleFromDOMString(text);
    // A row without a height of its own is as tall as its contents need, unless it says it is not.
    const bool fixed = hasHeight
        || (FindSS(mNames, element, mNames.AutoFitHeight, text) && DOMStringUtils::GetIntegerFromDOMString(text) == 0);
    const bool hidden = HiddenIn(mNames, element, mNames.Hidden);
    std::string_view styleID;
    const bool styled = FindSS(mNames, element, mNames.StyleID, styleID);
    if (styled)
        mRowStyle = &mStyles.GetOneStyle(styleID);
    const bool hasStyle = styled && styleID != kDefaultStyleID;
    // A row the host is not told of takes the default height and is fitted to its contents.
    if (!hasStyle && !fixed && !hidden)
        return;

    const ExStyle* style = hasStyle ? &mStyles.GetOneStyle(styleID) : nullptr;
    if (style)
        mRowFormat = style->numberFormat;
    for (UInt32 row = position; row <= std::min(last, kMaxRow); ++row) {
        mData = SVFCallbackData {};
        SVFRowData& record = mData.record.row;
        record.height = Pixels(height);
        record.row = UInt16(row);
        record.flags = UInt16((hidden ? kHiddenFlags : 0) | (fixed ? 0 : kSVRowHeightNotFixed));
        if (style)
            PointAtStyle(record.content, *style);
        Call(&SVImporter::AddRow);
    }
}

void SVXMLTableReader::EndRow()
{
    mRowInSheet = false;
}

// Cells

void SVXMLTableReader::BeginCell(const SVXMLElement& element)
{
    mCellInSheet = false;
    mHasData = false;
    if (!mRowInSheet)
        return;
    // The attributes in one pass: every cell comes here. The first of a name counts, as with Find.
    std::optional<std::string_view> index, across, down, identifier;
    for (int i = 0; i < element.AttributeCount(); ++i) {
        if (!element.AttributeIn(i, mNames.SpreadsheetNamespace))
            continue;
        const char* name = element.AttributeName(i);
        std::optional<std::string_view>* value = name == mNames.Index ? &index
            : name == mNames.MergeAcross                               ? &across
            : name == mNames.MergeDown                                 ? &down
            : name == mNames.StyleID                                   ? &identifier
                                                                       : nullptr;
        if (value && !*value)
            *value = element.AttributeValue(i);
    }
    // A cell that goes back would meet one already read; one past the last
    // column cannot be held. Both are left out (see BeginData).
    const UInt32 position = PositionIn(index, mCellColumn);
    if (position <= mCellColumn)
        return;
    mMergeAcross = CountIn(across);
    mMergeDown = CountIn(down);
    mCellColumn = position + mMergeAcross;
    if (position > kMaxColumn)
        return;
    mCellInSheet = true;
    mCellPosition = position;
    mCellHasOwnStyle = identifier.has_value();
    if (identifier)
        mCellStyle = &mStyles.GetOneStyle(*identifier);
    else if (mRowStyle)
        mCellStyle = mRowStyle;
    else if (mColumnStyles[position])
        mCellStyle = mColumnStyles[position];
    else if (mTableStyle)
        mCellStyle = mTableStyle;
    else
        mCellStyle = &mStyles.GetDefaultStyle();
}

void SVXMLTableReader::EndCell()
{
    if (!mCellInSheet)
        return;
    mCellInSheet = false;
    const UInt32 row = mCellRow;
    const UInt32 column = mCellPosition;
    const UInt32 right = std::min(column + mMergeAcross, kMaxColumn);
    if (mMergeAcross || mMergeDown) {
        const UInt32 bottom = std::min(row + mMergeDown, kMaxRow);
        mData = SVFCallbackData {};
        mData.record.mergedArea = SVFMergedArea {{UInt16(row), UInt16(column)}, {UInt16(bottom), UInt16(right)}};
        Call(&SVImporter::AddMergedCellsArea);
    }

    mData = SVFCallbackData {};
    SVFCellData& cell = mData.record.cell;
    if (mHasData) {
        cell.content.style = const_cast<SVFCellStyle*>(&mCellStyle->cellStyle);
        cell.content.text = &mText;
    } else {
        PointAtStyle(cell.content, *mCellStyle);
        mValue = SVFCellAltData {};
        mText.altData = &mValue;
    }
    cell.location = GridCell {UInt16(row), UInt16(column)};
    cell.percent = mPercent;
    Call(&SVImporter::AddCell);

    // Filler cells of the merged columns carry the cell's style and no content.
    for (UInt32 filler = column + 1; filler <= right; ++filler) {
        mData = SVFCallbackData {};
        mData.record.cell.content.style = const_cast<SVFCellStyle*>(&mCellStyle->cellStyle);
        mData.record.cell.location = GridCell {UInt16(row), UInt16(filler)};
        mData.record.cell.percent = mPercent;
        Call(&SVImporter::AddCell);
    }
}

void SVXMLTableReader::BeginData(const SVXMLElement& element)
{
    mInData = mCellInSheet;
    if (!mInData) {
        // A value in a cell left out. Cells there that are only formatted leave nothing shown out.
        mTruncated = true;
        return;
    }
    std::string_view type;
    bool known = false;
    mDataType = kDataString;
    if (FindSS(mNames, element, mNames.Type, type)) {
        mDataType = DOMStringUtils::GetEnumValueFromDOMString(sDataTypes, type, known);
        if (!known)
            mDataType = kDataNumber;
    }
    mValueText.clear();
    mCellText.clear();
    mRuns.Initialize();
    mRichLevels.clear();
    mFirstChildSeen = false;
    mLastWasText = false;
    mBaseStyle = mCellStyle->textStyle;
}

void SVXMLTableReader::EndData()
{
    if (!mInData)
        return;
    mInData = false;
    ConvertData();
    mHasData = true;
}

bool SVXMLTableReader::BeginRichText(const SVXMLElement& element)
{
    mFirstChildSeen = true;
    mLastWasText = false;
    // Rich text is HTML's ("ss:Data" sets it as the default namespace), or
    // the format's own where the writer left the default namespace alone.
    const char* ns = element.NamespaceURI();
    if (!mInData || mDataType != kDataString || (ns != mNames.HtmlNamespace && ns != mNames.SpreadsheetNamespace))
        return false;
    const char* name = element.LocalName();
    struct FaceElement {
        const char* name;
        UInt32 face;
    };
    const FaceElement faces[] = {
        {mNames.B, kSVFaceBold}, {mNames.I, kSVFaceItalic}, {mNames.U, kSVFaceUnderline},
        {mNames.S, kSVFaceStrikeout}, {mNames.Sub, kSVFaceSubscript}, {mNames.Sup, kSVFaceSuperscript},
        {mNames.Span, kSVFaceOutline},
    };
    const RichLevel saved = {mBaseStyle.face, mBaseStyle.color, mBaseStyle.size, mBaseStyle.font, mBaseStyle.flags};
    for (const FaceElement& face : faces) {
        if (name == face.name) {
            mRichLevels.push_back(saved);
            mBaseStyle.face |= face.face;
            return true;
        }
    }
    if (name != mNames.Font)
        return false;
    mRichLevels.push_back(saved);
    std::string_view text;
    bool automatic = false;
    // Rich text names its colour as html:Color; x:Color is read as well.
    if (element.Find(mNames.Color, mNames.HtmlNamespace, text) || element.Find(mNames.Color, mNames.ExcelNamespace, text))
        DOMStringUtils::GetColorFromDOMString(text, mBaseStyle.color, automatic);
    if (element.Find(mNames.Size, mNames.HtmlNamespace, text)) {
        const SInt32 points = DOMStringUtils::GetIntegerFromDOMString(text);
        if (points > 0)
            mBaseStyle.size = SInt16(std::min<SInt64>(SInt64(points) * 10, 32767));
    }
    // A run in a font of its own names it as html:Face, as Excel writes it, with its x:Family and
    // x:CharSet as a style's Font has them: the same font asks for the same family in both.
    if (element.Find(mNames.Face, mNames.HtmlNamespace, text) && !text.empty())
        mStyles.SetFont(element, text, mBaseStyle);
    return true;
}

void SVXMLTableReader::EndRichText()
{
    mLastWasText = false;
    if (mRichLevels.empty())
        return;
    const RichLevel& saved = mRichLevels.back();
    mBaseStyle.face = saved.face;
    mBaseStyle.color = saved.color;
    mBaseStyle.size = saved.size;
    mBaseStyle.font = saved.font;
    mBaseStyle.flags = saved.flags;
    mRichLevels.pop_back();
}

void SVXMLTableReader::Characters(std::string_view text)
{
    if (!mInData)
        return;
    if (mDataType == kDataString) {
        AppendText(text);
        return;
    }
    // The value is the element's first child, when that is text.
    if (!mFirstChildSeen)
        mValueText.append(text.substr(0, kMaxValueText - std::min(kMaxValueText, mValueText.size())));
}

void SVXMLTableReader::AppendText(std::string_view text)
{
    const size_t before = mCellText.size();
    if (before >= kMaxTextUnits) {
        mTruncated = true;
        return;
    }
    DOMStringUtils::AppendUTF16(mCellText, text);
    if (mCellText.size() > kMaxTextUnits) {
        // Cut between characters, never inside a surrogate pair.
        size_t keep = kMaxTextUnits;
        if ((mCellText[keep - 1] & 0xFC00) == 0xD800)
            --keep;
        mCellText.resize(keep);
        mTruncated = true;
    }
    const UInt32 added = UInt32(mCellText.size() - before);
    if (mLastWasText)
        mRuns.ExtendLastRun(added);
    else
        mRuns.AddStyleRun(mBaseStyle, added);
    mLastWasText = true;
}

// Values

ExFormat& SVXMLTableReader::FormatFor(std::u16string_view code)
{
    if (code.empty())
        code = kGeneral;
    code = code.substr(0, kLongestFormatCode);
    const std::u16string key(code);
    auto found = mFormats.find(key);
    if (found != mFormats.end())
        return *found->second;
    auto format = std::make_unique<ExFormat>(code);
    return *mFormats.emplace(key, std::move(format)).first->second;
}

const SVXMLTableReader::FormatChoice& SVXMLTableReader::ChoiceFor(std::u16string_view chosen)
{
    if (const FormatChoice* recent = mRecentChoices.Find(chosen))
        return *recent;
    // A sheet uses a handful of formats: each is worked out once.
    auto found = mChoices.find(chosen);
    if (found == mChoices.end()) {
        found = mChoices.emplace(std::u16string(chosen), FormatChoice {}).first;
        // The code is a built-in name's or the key's own text, which the map keeps in place.
        const std::u16string_view named = NamedFormatCode(found->first);
        FormatChoice& choice = found->second;
        choice.code = named.empty() ? std::u16string_view(found->first) : named;
        choice.format = &FormatFor(choice.code);
    }
    mRecentChoices.Remember(chosen, found->second);
    return found->second;
}

void SVXMLTableReader::ConvertData()
{
    // A style of the cell's own gives its format, from its parents and the Default style too: a
    // "<NumberFormat/>" there is General, whatever the column's. A cell without one takes the format
    // of the style it shows, else its column's, else its row's. A built-in name stands for its code.
    std::u16string_view chosen = mCellStyle->numberFormat;
    if (!mCellHasOwnStyle) {
        if (chosen.empty() && mCellPosition <= kMaxColumn)
            chosen = mColumnFormats[mCellPosition];
        if (chosen.empty())
            chosen = mRowFormat;
    }

    mText = SVFCellText {};
    mText.textEncoding = kUnicodeEncoding;
    mText.altData = &mValue;
    mRun = SVFFormatRun {0, mCellStyle->textStyle};
    mText.runs = &mRun;
    mText.runCount = 1;
    mValue = SVFCellAltData {};
    mValue.formatEncoding = kUnicodeEncoding;
    std::u16string_view shown;

    switch (mDataType) {
    case kDataDateTime: {
        LongDateTime seconds = 0;
        double milliseconds = 0;
        mValue.kind = kSVValueNumber;
        if (!DOMStringUtils::GetDateTimeFromDOMString(mValueText, seconds, milliseconds))
            break; // no value text: 0 without a display text
        if (chosen.empty())
            chosen = kGeneralDate;
        if (chosen == kGeneralDate) {
            const bool midnight = seconds % kSecondsPerDay == 0 && milliseconds == 0;
            chosen = midnight ? kShortDate : kGeneralDate;
        }
        double value = 0;
        ExFormat::LongDateTimeToExcelNum(seconds, milliseconds, value);
        const double serial = ExFormat::Serial1904To1900(value);
        if (mDate1904 && (value >= 0 || serial < 0)) {
            // The text counts from 1904, as the host does; before day 0 of 1900 too, which shows no date.
            shown = ConvertNumber(value, ChoiceFor(chosen), true);
            if (value >= 0) {
                mValue.formatFlags = SVFormatAsDate(mValue.formatFlags);
                mValue.decimals = 0;
            }
            break;
        }
        if (serial < 0) {
            // Before day 0 (the last day of 1899) no format shows a date: the
            // number Excel writes for it, to the millisecond the text holds.
            shown = ConvertNumber(std::round(serial * 86400000) / 86400000, ChoiceFor(chosen), false);
            break;
        }
        // The text counts from the file's epoch (1900), as elapsed times and General show (also a day
        // before 1904 in a file that counts from then, which Excel does not write there, but which shows
        // as its date so); the host keeps the 1904 count.
        shown = ConvertNumber(serial, ChoiceFor(chosen), false);
        mValue.value.number = value;
        // A date by its type, also where a section that is no date shows it
        // (a negative date under "d-mmm-yy;@"): exporters write it as one.
        mValue.formatFlags = SVFormatAsDate(mValue.formatFlags);
        mValue.decimals = 0;
        break;
    }
    case kDataBoolean: {
        const bool truth = DOMStringUtils::GetIntegerFromDOMString(mValueText) != 0;
        mValue.kind = kSVValueBoolean;
        mValue.value.boolean = truth;
        shown = truth ? u"TRUE" : u"FALSE";
        break;
    }
    case kDataError: {
        bool known = false;
        mValue.kind = kSVValueError;
        mValue.value.error = UInt8(DOMStringUtils::GetEnumValueFromDOMString(sErrorCodes, mValueText, known));
        mDisplay.clear();
        DOMStringUtils::AppendUTF16(mDisplay, mValueText);
        shown = mDisplay;
        break;
    }
    case kDataString: {
        mValue.kind = kSVValueText;
        shown = mCellText;
        // Rich text brings its runs; a plain one is one run of the cell's style.
        bool rich = mFirstChildSeen && !mRuns.IsEmpty();
        if (rich)
            mText.runs = const_cast<SVFFormatRun*>(mRuns.GetStyleRuns(mText.runCount));
        const FormatChoice& choice = ChoiceFor(chosen);
        SVFormatInfo info {kSVFormatGeneral, 0, 0, 0, 0, 0, 0};
        if (!choice.code.empty()) {
            StHandleBlock text(Size(mCellText.size() * sizeof(char16_t)));
            if (!mCellText.empty())
                std::memcpy(*text.Get(), mCellText.data(), mCellText.size() * sizeof(char16_t));
            UInt8 color = kSVFormatNoColor;
            UInt8 changed = 0;
            choice.format->FormatText(reinterpret_cast<UniChar**>(text.Get()), color, changed, info);
            if (changed) {
                // The cell keeps its own text as its value; the runs of the file index that one.
                mDisplay.assign(reinterpret_cast<const char16_t*>(*text.Get()),
                    size_t(GetHandleSize(text)) / sizeof(char16_t));
                shown = mDisplay;
                mValue.valueText = mCellText.data();
                mValue.valueTextLength = UInt32(mCellText.size() * sizeof(char16_t));
                rich = false;
                mText.runs = &mRun;
                mText.runCount = 1;
            }
            // Rich text keeps the colours of its own runs.
            if (!rich)
                ExFormatColor(color, mRun.style.color);
        }
        mValue.formatFlags = info.flags;
        PointAtCode(choice.code);
        break;
    }
    default: // a number, and types the format does not name
        mValue.kind = kSVValueNumber;
        shown = ConvertNumber(DOMStringUtils::GetDoubleFromDOMString(mValueText), ChoiceFor(chosen), mDate1904);
        break;
    }
    // The record points at the text where it lies until the cell is sent.
    mText.text = shown.empty() ? nullptr : const_cast<char16_t*>(shown.data());
    mText.textLength = UInt32(shown.size() * sizeof(char16_t));
}

void SVXMLTableReader::PointAtCode(std::u16string_view code)
{
    mValue.formatText = code.empty() ? nullptr : const_cast<char16_t*>(code.data());
    mValue.formatLength = UInt32(code.size() * sizeof(char16_t));
}

std::u16string_view SVXMLTableReader::ConvertNumber(double value, const FormatChoice& choice, bool counts1904)
{
    SVFormatInfo info {};
    UInt8 color = kSVFormatNoColor;
    // A date counted from 1900 goes to the host moved to 1904.
    UInt8 shift = counts1904 ? 0 : 1;
    std::u16string_view shown;
    if (choice.format->FormatNumber(value, color, info, shift, mFormatted)) {
        shown = std::u16string_view(reinterpret_cast<const char16_t*>(mFormatted.Chars()), mFormatted.Length());
    } else {
        mDisplay.clear();
        DOMStringUtils::AppendUTF16(mDisplay, mValueText);
        shown = mDisplay;
    }
    // Red negatives show their sign only by this colour. The file has no palette of its own.
    ExFormatColor(color, mRun.style.color);
    mValue.kind = kSVValueNumber;
    mValue.value.number = value;
    mValue.formatFlags = info.flags;
    mValue.decimals = (info.flags & kSVFormatFraction) ? 2 : info.decimals;
    PointAtCode(choice.code);
    return shown;
}
