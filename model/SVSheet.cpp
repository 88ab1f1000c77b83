#include "model/SVSheet.h"

#include "foundation/SVUtils.h"
#include "framework/core/LException.h"
#include "model/SVGlobal.h"
#include "protocol/XPluginProtocol.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/text/ScriptManager.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

namespace {

constexpr SInt16 kScriptFontSize = 90; // tenths of a point

bool IsUnicodeBase(UInt32 inBase)
{
    return inBase >= kSVFirstUnicodeEncoding && inBase <= 0x1FF;
}

// Where the default style of a text in an encoding (by base value) comes from: a slot of the
// preferences, or the application font of a script.
struct DefaultStyleSource {
    UInt32 base;
    SInt16 slot;       // -1: the script's application font
    ScriptCode script; // for slot -1
};

constexpr DefaultStyleSource kDefaultStyleSources[] = {
    {1, kSVFontSlotJapanese, 0}, {0x420, kSVFontSlotJapanese, 0}, {0x622, kSVFontSlotJapanese, 0},
    {0x628, kSVFontSlotJapanese, 0}, {0x820, kSVFontSlotJapanese, 0}, {0x920, kSVFontSlotJapanese, 0},
    {0xA01, kSVFontSlotJapanese, 0},
    {2, kSVFontSlotTradChinese, 0}, {0x423, kSVFontSlotTradChinese, 0}, {0x931, kSVFontSlotTradChinese, 0},
    {0xA03, kSVFontSlotTradChinese, 0}, {0xA06, kSVFontSlotTradChinese, 0},
    {25, kSVFontSlotSimpChinese, 0}, {0x421, kSVFontSlotSimpChinese, 0}, {0x630, kSVFontSlotSimpChinese, 0},
    {0x631, kSVFontSlotSimpChinese, 0}, {0x632, kSVFontSlotSimpChinese, 0}, {0x830, kSVFontSlotSimpChinese, 0},
    {0x930, kSVFontSlotSimpChinese, 0}, {0xA05, kSVFontSlotSimpChinese, 0},
    {3, kSVFontSlotKorean, 0}, {0x640, kSVFontSlotKorean, 0}, {0x840, kSVFontSlotKorean, 0},
    {0x940, kSVFontSlotKorean, 0},
    {4, kSVFontSlotArabic, 0}, {0x206, kSVFontSlotArabic, 0}, {0x419, kSVFontSlotArabic, 0},
    {0x506, kSVFontSlotArabic, 0},
    {5, kSVFontSlotHebrew, 0}, {0x208, kSVFontSlotHebrew, 0}, {0x505, kSVFontSlotHebrew, 0},
    {7, kSVFontSlotCyrillic, 0}, {0x205, kSVFontSlotCyrillic, 0}, {0x41B, kSVFontSlotCyrillic, 0},
    {0x502, kSVFontSlotCyrillic, 0}, {0xA02, kSVFontSlotCyrillic, 0},
    {21, kSVFontSlotThai, 0}, {0x41D, kSVFontSlotThai, 0},
    {29, kSVFontSlotCentralEuropean, 0}, {36, kSVFontSlotCentralEuropean, 0},
    {38, kSVFontSlotCentralEuropean, 0}, {0x202, kSVFontSlotCentralEuropean, 0},
    {0x412, kSVFontSlotCentralEuropean, 0}, {0x501, kSVFontSlotCentralEuropean, 0},
    {6, -1, smGreek}, {0x207, -1, smGreek}, {0x405, -1, smGreek}, {0x503, -1, smGreek},
    {35, -1, smRoman}, {0x209, -1, smRoman}, {0x414, -1, smRoman}, {0x504, -1, smRoman},
};

bool IsSameStyle(const SVFTextStyle& a, const SVFTextStyle& b)
{
    return a.font == b.font && a.size == b.size && a.face == b.face && a.color.red == b.color.red
        && a.color.green == b.color.green && a.color.blue == b.color.blue && a.flags == b.flags;
}

} // namespace

SVSheet::SVSheet(const SVFSheetData& inData, SVPictureList* inPictures)
{
    mPictures.SetPictureList(inPictures);
    mRows.SetDefaultRowHeight(inData.rowHeight ? inData.rowHeight : kSVDefaultRowHeight);
    if (inData.flags & kSVSheetRowHeightsNotFixed)
        mRows.SetDefaultRowFlags(kSVRowHeightNotFixed);
    mColumns.SetDefaultColumnWidth(inData.columnWidth ? inData.columnWidth : kSVDefaultColumnWidth,
        inData.columnChars ? inData.columnChars : kSVDefaultColumnChars);
    if (inData.name && inData.name->name && GetHandleSize(inData.name->name) > 0) {
        Handle copy = inData.name->name;
        ThrowIfOSErr_(HandToHand(&copy));
        mName = copy;
        mNameEncoding = inData.name->encoding;
    }
}

SVSheet::~SVSheet()
{
    if (mName)
        DisposeHandle(mName);
}

void SVSheet::GetDefaultTextStyle(const void* inText, UInt32 inLength, UInt32 inEncoding, SVFTextStyle& outStyle)
{
    outStyle = SVFTextStyle{};
    const TextStyle* slots = SVGlobal::sFontPrefs;
    UInt32 base = GetTextEncodingBase(inEncoding);
    if (IsUnicodeBase(base)) {
        // A Unicode text takes the script its characters suggest.
        base = 0;
        // Plain ASCII in UTF-8 (most cells of such a file) has nothing above U+00FF: no conversion.
        const auto isAscii = [](const void* inBytes, UInt32 inCount) {
            const UInt8* bytes = static_cast<const UInt8*>(inBytes);
            return std::all_of(bytes, bytes + inCount, [](UInt8 byte) { return byte < 0x80; });
        };
        if (inText && inLength > 0
            && !(GetTextEncodingFormat(inEncoding) == kUnicodeUTF8Format && isAscii(inText, inLength))) {
            const UInt8* units = static_cast<const UInt8*>(inText);
            size_t bytes = inLength & ~UInt32(1);
            if (!SVUtils::IsTwoByteUnicode(inEncoding)) {
                mDefaultStyleUnits.clear();
                mTexts.GetConverters().ToUnicode(inEncoding).ConvertAppend(
                    static_cast<const char*>(inText), inLength, mDefaultStyleUnits);
                units = mDefaultStyleUnits.data();
                bytes = mDefaultStyleUnits.size();
            } else if (reinterpret_cast<uintptr_t>(units) % alignof(UniChar) != 0) {
                mDefaultStyleUnits.assign(units, units + bytes);
                units = mDefaultStyleUnits.data();
            }
            base = SVUtils::GetUniTextMacEncoding(reinterpret_cast<const UniChar*>(units), UInt32(bytes / 2));
        }
    }
    if (!slots) {
        // No preferences (a converter without the application): what fresh
        // preferences hold, the script's application font at 9 points; the
        // Roman one where the script has none.
        ScriptCode script = smRoman;
        SInt32 font = 0;
        if (RevertTextEncodingToScriptInfo(base, &script, nullptr, nullptr) == noErr)
            font = GetScriptVariable(script, smScriptAppFond);
        outStyle.font = SInt16(font ? font : GetScriptVariable(smRoman, smScriptAppFond));
        outStyle.size = kScriptFontSize;
        return;
    }
    const TextStyle* slot = &slots[kSVFontSlotRoman];
    // Roman (base 0, most texts) has no entry in the table: no search.
    for (const DefaultStyleSource& source : kDefaultStyleSources) {
        if (base == 0)
            break;
        if (source.base != base)
            continue;
        if (source.slot < 0) {
            outStyle.font = SInt16(GetScriptVariable(source.script, smScriptAppFond));
            outStyle.size = kScriptFontSize;
            return;
        }
        slot = &slots[source.slot];
        break;
    }
    outStyle.font = slot->tsFont;
    outStyle.size = SInt16(slot->tsSize * 10);
    outStyle.face = slot->tsFace;
}

Handle SVSheet::GetSheetName() const
{
    if (!mName)
        return nullptr;
    // The name came as UTF-16; the encoding says what the importer wants it in.
    CUnicodeToEnc converter(mNameEncoding);
    return converter.Convert(mName);
}

bool SVSheet::AddCellContentData(const SVFCellContentData& inContent, SVCellContentData& outContent,
    SVStoredValue* outCellValue, UInt16 inColumn)
{
    SVCellContentData content = {0, 0, 0};
    bool visible = false;
    if (const SVFCellStyle* style = inContent.style) {
        if (!mLookMemo.FindStyle(inColumn, *style, content.cellStyleIndex)) {
            content.cellStyleIndex = mCellStyles.AddCellStyle(this, *style);
            mLookMemo.KeepStyle(inColumn, *style, content.cellStyleIndex);
        }
        visible = (style->fillFlags & kSVStyleHasPattern) || style->leftRightLines != 0 || style->topBottomLines != 0
            || (style->diagonal & 0x0F) != 0;
    }
    if (const SVFCellText* text = inContent.text) {
        if (!outCellValue) {
            content.textIndex = mTexts.AddText(*text);
        } else {
            content.textIndex = mTexts.AddDisplayText(*text);
            if (const SVFCellAltData* value = text->altData) {
                *outCellValue = {value->value, value->formatFlags, AddFormatOf(*text, inColumn), value->kind,
                    value->decimals};
                if (value->kind == kSVValueText && value->valueText)
                    outCellValue->valueTextIndex = AddValueTextOf(*text);
            }
        }
        content.styleRunsIndex = AddStyleRunsOf(*text, inColumn);
        visible = visible || (text->text && text->textLength > 0) || (text->formula && text->formulaLength > 0);
    }
    outContent = content;
    return visible;
}

void SVSheet::AddTextAndRuns(const SVFCellText& inText, SInt32& outTextIndex, SInt32& outStyleRunsIndex)
{
    const SInt32 textIndex = mTexts.AddText(inText);
    outStyleRunsIndex = AddStyleRunsOf(inText, 0);
    outTextIndex = textIndex;
}

ArrayIndexT SVSheet::AddValueTextOf(const SVFCellText& inText)
{
    // Converted as the shown text is, and kept when empty (the value record says there is one).
    SVFCellText own = inText;
    own.text = inText.altData->valueText;
    own.textLength = inText.altData->valueTextLength;
    own.formula = nullptr;
    own.formulaLength = 0;
    return mTexts.AddDisplayText(own);
}

ArrayIndexT SVSheet::AddFormatOf(const SVFCellText& inText, UInt16 inColumn)
{
    // In 8-bit storage a format's encoding follows the text's runs: only Unicode storage remembers it.
    const SVFCellAltData& value = *inText.altData;
    if (!value.formatText || value.formatLength == 0)
        return 0;
    const bool remember = mTexts.IsUnicode();
    ArrayIndexT index = 0;
    if (remember && mLookMemo.FindFormat(inColumn, value, index))
        return index;
    index = mTexts.AddFormat(inText);
    if (remember)
        mLookMemo.KeepFormat(inColumn, value, index);
    return index;
}

SInt32 SVSheet::AddStyleRunsOf(const SVFCellText& inText, UInt16 inColumn)
{
    if (inText.runs && inText.runCount == 1) {
        SInt32 index = 0;
        if (mLookMemo.FindRun(inColumn, inText.runs[0], index))
            return index;
        index = mStyleRuns.AddStyleRuns(this, inText.runs, 1);
        mLookMemo.KeepRun(inColumn, inText.runs[0], index);
        return index;
    }
    if (inText.runs)
        return mStyleRuns.AddStyleRuns(this, inText.runs, inText.runCount);
    if (mDefaultStyleRuns != 0 && inText.textEncoding == mDefaultStyleEncoding)
        return mDefaultStyleRuns;
    SVFFormatRun run{};
    GetDefaultTextStyle(inText.text, inText.textLength, inText.textEncoding, run.style);
    if (mDefaultStyleRuns == 0 || !IsSameStyle(run.style, mDefaultStyle)) {
        mDefaultStyleRuns = mStyleRuns.AddStyleRuns(this, &run, 1);
        mDefaultStyle = run.style;
    }
    // A Unicode text's style follows its characters, so only an 8-bit encoding is remembered.
    mDefaultStyleEncoding = IsUnicodeBase(GetTextEncodingBase(inText.textEncoding)) ? 0xFFFFFFFF : inText.textEncoding;
    return mDefaultStyleRuns;
}

void SVSheet::AddPictureData(const SVFPictureData& inPicture)
{
    mPictures.SetRowAndColumnLists(&mRows, &mColumns);
    mPictures.AddPictureData(this, inPicture);
}

void SVSheet::ConvertObjectAnchor(SVObjectAnchor& ioAnchor)
{
    mPictures.SetRowAndColumnLists(&mRows, &mColumns);
    mPictures.ConvertObjectAnchor(ioAnchor);
}

void SVSheet::AddRow(const SVFRowData& inRow)
{
    if (inRow.row == 0)
        Throw_(kErrNotReadable);
    SVRowData row{};
    const bool visible = AddCellContentData(inRow.content, row.content, nullptr, 0);
    row.height = ClampExtent(inRow.height);
    row.row = inRow.row;
    row.flags = inRow.flags;
    row.seed = {0, kSVCellPastEnd};
    mRows.AddItem(row);
    mPictures.RowsChangedFrom(row.row);
    if (visible)
        mLastUsedCell.row = std::max(mLastUsedCell.row, row.row);
}

void SVSheet::AddColumn(const SVFColumnData& inColumn)
{
    if (inColumn.column == 0 || inColumn.column > kSVLastColumn)
        Throw_(kErrNotReadable);
    SVColumnData column{};
    const bool visible = AddCellContentData(inColumn.content, column.content, nullptr, 0);
    column.width = ClampExtent(inColumn.width);
    column.column = inColumn.column;
    column.flags = inColumn.flags;
    column.widthChars = inColumn.widthChars;
    mColumns.AddItem(column);
    mPictures.ColumnsChangedFrom(column.column);
    if (visible)
        mLastUsedCell.column = std::max(mLastUsedCell.column, column.column);
}

void SVSheet::AddCell(const SVFCellData& inCell)
{
    if (inCell.location.row == 0 || inCell.location.column == 0 || inCell.location.column > kSVLastColumn)
        Throw_(kErrNotReadable);
    SVCellData cell{};
    SVStoredValue value{};
    const bool visible = AddCellContentData(inCell.content, cell.content, &value, inCell.location.column);
    cell.location = inCell.location;
    cell.flags = inCell.flags;
    const bool hasValue = inCell.content.text && inCell.content.text->altData;
    mCells.AddItem(cell, hasValue ? &value : nullptr);
    if (visible) {
        mLastUsedCell.row = std::max(mLastUsedCell.row, cell.location.row);
        mLastUsedCell.column = std::max(mLastUsedCell.column, cell.location.column);
    }
}

void SVSheet::AddMergedCellsArea(const SVFMergedArea& inArea)
{
    const GridCell& a = inArea.topLeft;
    const GridCell& b = inArea.bottomRight;
    if (a.row == 0 || a.column == 0 || b.row == 0 || b.column == 0)
        Throw_(kErrNotReadable);
    mMergedCells.AddItem(SVCellArea{{std::min(a.row, b.row), std::min(a.column, b.column)},
        {std::max(a.row, b.row), std::max(a.column, b.column)}});
}

void SVSheet::EndAcquisition()
{
    mLookMemo.Clear();
    SetupCellSeedsInRows();
    // Rows got records; and the sums kept for placing pictures give their memory back once the sheet is whole.
    mPictures.RowsChangedFrom(1);
    mPictures.ColumnsChangedFrom(1);
    mMergedCells.MarkMegredCells(mCells, mRows, mColumns);
}

// Every row record gets the first stored cell at or after its row as its seed,
// and every row holding cells gets a record, so a cell walk can start anywhere.
// The missing records are counted, the list grown once, and records and rows
// with cells merged from the back in place: inserting each missing record
// where it belongs would move all later ones each time, which a file with
// records and cells on alternate rows made quadratic.
void SVSheet::SetupCellSeedsInRows()
{
    const ArrayIndexT cellCount = ArrayIndexT(mCells.GetCount());
    if (cellCount == 0)
        return;
    const ArrayIndexT recordCount = ArrayIndexT(mRows.GetCount());
    std::vector<ArrayIndexT> rowStarts; // the first cell of each row with cells
    UInt32 missing = 0;
    try {
        ArrayIndexT record = 1;
        // Only the first cell of each row counts: the walk goes from one to the next by search.
        for (ArrayIndexT index = 1; index <= cellCount; index = mCells.NextRowStart(index)) {
            rowStarts.push_back(index);
            const UInt16 row = mCells.GetLocation(index).row;
            while (record <= recordCount && mRows[record].row < row)
                ++record;
            if (record <= recordCount && mRows[record].row == row)
                ++record;
            else
                ++missing;
        }
    } catch (const std::bad_alloc&) {
        Throw_(memFullErr);
    }
    if (missing > 0)
        mRows.InsertItemsAt(missing, LArray::index_Last, mRows.GetDefaultRowData());

    ArrayIndexT from = recordCount;
    ArrayIndexT to = recordCount + ArrayIndexT(missing);
    auto shiftRecord = [&](const SVCellPlacement* inSeed) {
        SVRowData row = mRows[from--];
        if (inSeed)
            row.seed = *inSeed;
        mRows[to--] = row;
    };
    // Records past the last row with cells keep their seeds.
    const UInt16 lastRow = mCells.GetLocation(rowStarts.back()).row;
    while (from >= 1 && mRows[from].row > lastRow)
        shiftRecord(nullptr);
    for (size_t k = rowStarts.size(); k-- > 0;) {
        const GridCell cell = mCells.GetLocation(rowStarts[k]);
        const SVCellPlacement seed = {rowStarts[k], cell};
        const UInt16 previousRow = k > 0 ? mCells.GetLocation(rowStarts[k - 1]).row : 0;
        // Records after the previous row with cells, the row's own among them, start at this cell.
        bool hasRecord = false;
        while (from >= 1 && mRows[from].row > previousRow) {
            hasRecord = hasRecord || mRows[from].row == cell.row;
            if (!hasRecord && mRows[from].row < cell.row) {
                SVRowData row = mRows.GetDefaultRowData();
                row.row = cell.row;
                row.seed = seed;
                mRows[to--] = row;
                hasRecord = true;
            }
            shiftRecord(&seed);
        }
        if (!hasRecord) {
            SVRowData row = mRows.GetDefaultRowData();
            row.row = cell.row;
            row.seed = seed;
            mRows[to--] = row;
        }
    }
}
