// Cell delivery: a cell record's column becomes the host's cell record with
// its display text, runs, value and styles.
#include "plugins/excel/import/ExRegainer.h"

#include "foundation/CEncToUnicode.h"
#include "foundation/CUnicodeToEnc.h"
#include "plugins/common/ExUtils.h"
#include "plugins/common/SVImporter.h"
#include "plugins/excel/ExRecordVariants.h"
#include "toolbox/memory/MacMemory.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr UInt32 kUnicode = 256;

// Ties an error code of the file to the text shown and to the host's own error number.
struct ErrorText {
    UInt8 code;
    const char* text;
    UInt8 hostError;
};

const ErrorText* FindError(UInt8 code)
{
    static const ErrorText kErrors[] = {
        {0x00, "#NULL!", kSVErrorNull}, {0x07, "#DIV/0!", kSVErrorDivZero}, {0x0F, "#VALUE!", kSVErrorValue},
        {0x17, "#REF!", kSVErrorRef}, {0x1D, "#NAME?", kSVErrorName}, {0x24, "#NUM!", kSVErrorNum},
        {0x2A, "#N/A", kSVErrorNA},
    };
    for (const ErrorText& e : kErrors)
        if (e.code == code)
            return &e;
    // Null for a code outside the table; SetBoolOrError then delivers an error with number 0 and
    // no text.
    return nullptr;
}

constexpr UInt16 kRecArray = 0x0221;

// The first column a cell record names; a kept cell may cover only part of a
// MULRK's or MULBLANK's span.
UInt32 RecordFirstColumn(const ExRecord& record)
{
    // Bytes 0 and 1 are the row, 2 and 3 the column. The offset into a multi-cell record is
    // counted from this column, not from the kept cell's first one.
    return GetLE16(record.data + 2);
}
constexpr UInt16 kRecTable = 0x0236;

} // namespace

// Expects mAltData to hold the value and its kind already. If the format yields no text, mCellText
// stays as AddCellData cleared it and the host gets the value alone.
void ExRegainer::FormatNumber(ExFormat* format, double value, UInt8& color)
{
    SVFormatInfo info {};
    UInt8 dateShift = 1;
    if (format->FormatNumber(value, color, info, dateShift, mNumberText)) {
        mCellText = mNumberText.Chars();
        mCellTextLength = mNumberText.Length();
    }
    // The host counts dates from 1904: a 1900-system date goes to it moved.
    if (dateShift == 1) {
        // Writes the value back after formatting. A whole value in a cell already marked as
        // integer stays one, such as 5, while 5.5 makes it a number. dateShift starts at 1, so
        // this happens unless the format call changes it.
        if (mAltData.kind == kSVValueInteger && value == std::trunc(value)) {
            mAltData.value.integer = SInt32(value);
        } else {
            mAltData.kind = kSVValueNumber;
            mAltData.value.number = value;
        }
    }
    mAltData.formatFlags = info.flags;
    // The host record points straight at the format's own string, so the format has to live until
    // AddCell has returned. The call also fills in the length.
    mAltData.formatText = const_cast<UniChar*>(format->GetFormatStringPtr(mAltData.formatLength));
    mAltData.formatEncoding = kUnicode;
    // Fractions go out with 2 decimals, whatever count the format call reported.
    mAltData.decimals = (info.flags & kSVFormatFraction) ? 2 : info.decimals;
}

// mCellText points into mChars, so a later change to mChars must set it again, as Reencode does.
void ExRegainer::SetFileText(ExFormat* format)
{
    mCellText = mChars.data();
    mCellTextLength = UInt32(mChars.size());
    mAltData.kind = kSVValueText;
    mAltData.formatText = const_cast<UniChar*>(format->GetFormatStringPtr(mAltData.formatLength));
    mAltData.formatEncoding = kUnicode;
}

// Works on a copy in mTextHandle, so the file's text in mChars survives to be the cell's value
// when the shown one differs. Needs mRuns filled beforehand, as the colour may go onto its first
// run.
void ExRegainer::ShowThroughTextSection(ExFormat* format, SVFFormatRun cellRun, bool rich)
{
    SetHandleSize(mTextHandle, Size(mCellTextLength * sizeof(UniChar)));
    ThrowIfMemError_();
    if (mCellTextLength > 0)
        std::memcpy(*mTextHandle, mCellText, mCellTextLength * sizeof(UniChar));
    SVFormatInfo info {};
    UInt8 color = kSVFormatNoColor;
    UInt8 changed = 0;
    // The handle itself is passed, so the text can change its size or move. That is why the
    // pointer and the length are taken from the handle again below.
    format->FormatText(reinterpret_cast<UniChar**>(mTextHandle), color, changed, info);
    mAltData.formatFlags = info.flags;
    mAltData.decimals = (info.flags & kSVFormatFraction) ? 2 : info.decimals;
    if (changed) {
        // The cell keeps its own text as its value. Runs of the file index that text: the one
        // shown takes the cell's style.
        static const UniChar kNoText = 0;
        // Even an empty own text gets a non-null pointer, because AddCellData tests this pointer
        // to decide on the encoding. With the text "abc" and a format that shows nothing, the
        // value is 6 bytes long and the shown text 0 units.
        mAltData.valueText = const_cast<UniChar*>(mCellTextLength > 0 ? mCellText : &kNoText);
        mAltData.valueTextLength = mCellTextLength * UInt32(sizeof(UniChar));
        mCellText = reinterpret_cast<const UniChar*>(*mTextHandle);
        mCellTextLength = UInt32(GetHandleSize(mTextHandle) / sizeof(UniChar));
        cellRun.start = 0;
        ApplyColorIndex(color, cellRun.style.color);
        mRuns.assign(1, cellRun);
    } else if (!rich && color != kSVFormatNoColor) {
        // Only a text with a single run takes the section's colour; rich runs keep the colours of
        // their fonts.
        ApplyColorIndex(color, mRuns.front().style.color);
    }
}

// Boolean and error cells share this for BOOLERR records and formula results. The text is built in
// mChars, but the callers return false, so it is neither re-encoded nor put through the text
// section.
void ExRegainer::SetBoolOrError(bool error, UInt8 value)
{
    mAltData.formatFlags = kSVFormatGeneral;
    const char* text = nullptr;
    if (!error) {
        mAltData.kind = kSVValueBoolean;
        mAltData.value.boolean = value ? 1 : 0;
        text = value ? "TRUE" : "FALSE";
    } else {
        const ErrorText* known = FindError(value);
        mAltData.kind = kSVValueError;
        mAltData.value.error = known ? known->hostError : 0;
        text = known ? known->text : nullptr;
    }
    mChars.clear();
    for (; text && *text; ++text)
        mChars.push_back(UniChar(UInt8(*text)));
    mCellText = mChars.data();
    mCellTextLength = UInt32(mChars.size());
}

// Returns false also for texts that can't be read and for empty formula results: these go out as
// the text kind with no characters. It relies on AddCellData having reset mAltData, mRichRuns and
// mCellText, as most cases set only a part of them.
bool ExRegainer::ReadCellValue(const ExCell& cell, const ExRecord& record, UInt8 column, ExFormat* format,
    UInt8& color)
{
    const UInt8* data = record.data;
    switch (cell.id) {
    case kRecBlank:
    case kRecMulBlank:
        mAltData.kind = kSVValueBlank;
        mAltData.formatFlags = kSVFormatGeneral;
        return false;
    case kRecBoolErr:
        // Byte 7 tells an error from a boolean, byte 6 is the value.
        SetBoolOrError(data[7] != 0, data[6]);
        return false;
    case kRecNumber: {
        const double value = GetLEDouble(data + 6);
        mAltData.kind = kSVValueNumber;
        mAltData.value.number = value;
        FormatNumber(format, value, color);
        return false;
    }
    case kRecRK:
    case kRecMulRK: {
        // In a MULRK each column takes 6 bytes, an XF and then its number. For a record starting
        // at column 3, column 5 has its XF at 4 + 12 = 16 and its number at 18.
        SInt32 rk = SInt32(GetLE32(cell.id == kRecRK ? data + 6 : data + 6 + 6 * (column - RecordFirstColumn(record))));
        double value = 0;
        // On true the integer is read from rk after the call; on false the result is in value.
        if (ExUtils::NumFromRk(rk, value)) {
            mAltData.kind = kSVValueInteger;
            mAltData.value.integer = rk;
        } else {
            mAltData.kind = kSVValueNumber;
            mAltData.value.number = value;
        }
        FormatNumber(format, value, color);
        return false;
    }
    case kRecFormula: {
        const UInt8* result = data + 6;
        // The 8 result bytes are a plain double unless the last two are both 0xFF. In that case
        // byte 0 gives the kind of result, and byte 2 the boolean or error code.
        if (result[6] != 0xFF || result[7] != 0xFF) {
            const double value = GetLEDouble(result);
            mAltData.kind = kSVValueNumber;
            mAltData.value.number = value;
            FormatNumber(format, value, color);
            return false;
        }
        switch (result[0]) {
        case 0: { // text: the STRING record after the formula and the records that may come between
            const ExRecordStream& stream = mWorkbook->GetStream();
            ExRecord next;
            UInt32 offset = record.End();
            // Steps from record to record until one is not of the kinds that may intervene. The
            // record found is checked again below, since it can be something other than a STRING,
            // or the stream may have ended.
            while (stream.ReadRecord(offset, next)
                && (next.header.id == kRecSharedFormula || next.header.id == kRecArray || next.header.id == kRecTable))
                offset = next.End();
            // Cleared first, so a formula without its STRING record has an empty text and not the
            // previous cell's. It still returns true, and the empty text passes through the
            // format's text section.
            mChars.clear();
            if (stream.ReadRecord(offset, next) && next.header.id == kRecString)
                mVariants.ReadStringRecord(stream, next, *mWorkbook, mChars);
            SetFileText(format);
            return true;
        }
        case 1:
            SetBoolOrError(false, result[2]);
            return false;
        case 2:
            SetBoolOrError(true, result[2]);
            return false;
        default: // an empty text
            mAltData.kind = kSVValueText;
            return false;
        }
    }
    default: // the text cells
        if (!mVariants.ReadCellText(record, *mWorkbook, mChars, mRichRuns)) {
            mAltData.kind = kSVValueText;
            return false;
        }
        SetFileText(format);
        return true;
    }
}

// Delivers one column of a cell record. The order matters: reading the value sets mCellText, the
// runs are built on that text, re-encoding may change text and run starts, and only then is it
// shown through the format. The host record comes last, as it points to the results.
void ExRegainer::AddCellData(const ExCell& cell, const ExRecord& record, UInt8 column, SInt16 percent)
{
    UInt16 xfIndex = cell.xf;
    // Multi-cell records hold an XF for each column, so the one kept with the cell is not used for
    // them. In a MULBLANK the entries are 2 bytes each, in a MULRK 6.
    if (cell.id == kRecMulRK)
        xfIndex = GetLE16(record.data + 4 + 6 * (column - RecordFirstColumn(record)));
    else if (cell.id == kRecMulBlank)
        xfIndex = GetLE16(record.data + 4 + 2 * (column - RecordFirstColumn(record)));
    // Null for an XF that does not exist. Such a cell gets format 0 and the default run, and no
    // style in the host record.
    const MappedStyle* style = StyleOf(xfIndex);
    ExFormat* format = style ? style->format : FormatOf(0);
    SVFFormatRun run = style ? style->run : mDefaultRun;
    const UInt32 fontEncoding = style ? style->encoding : mDefaultEncoding;

    // These members still hold the previous cell's results; leftover rich runs would otherwise be
    // laid over this cell's text.
    mAltData = {};
    mRichRuns.clear();
    mCellText = nullptr;
    mCellTextLength = 0;
    UInt8 color = kSVFormatNoColor;
    const bool fileText = ReadCellValue(cell, record, column, format, color);

    // Only characters that came from the file can have been decoded with the wrong code page;
    // number, boolean and error texts are made here.
    const bool reencode = fileText && mOldBuild && mCellTextLength > 0;
    const bool rich = !mRichRuns.empty() && mCellTextLength > 0;
    if (rich) {
        BuildRuns(run, fontEncoding, reencode);
    } else {
        run.start = 0;
        ApplyColorIndex(color, run.style.color);
        mRuns.assign(1, run);
        // Texts in a symbol font are left as they are. Without rich runs the whole text is one
        // piece, so a single encoding is passed for the single run.
        if (reencode && !(run.style.flags & kSVTextSymbolFont))
            Reencode(mWorkbook->GetDefaultEncoding(), {fontEncoding});
    }
    // The text as the file has it (re-encoded for its runs), then as its format shows it.
    if (fileText)
        ShowThroughTextSection(format, style ? style->run : mDefaultRun, rich);

    mText = {};
    mText.runs = mRuns.data();
    mText.runCount = UInt32(mRuns.size());
    mText.altData = &mAltData;
    if (mCellTextLength > 0) {
        mText.text = const_cast<UniChar*>(mCellText);
        // The host takes byte lengths: 5 units are passed as 10.
        mText.textLength = mCellTextLength * UInt32(sizeof(UniChar));
    }
    // The own text is in the text's encoding, also where the format shows nothing (';;;').
    if (mCellTextLength > 0 || mAltData.valueText) {
        mText.textEncoding = kUnicode;
        mText.formulaEncoding = kUnicode;
    }
    mCallback = {};
    SVFCellData& data = mCallback.record.cell;
    data.content.style = style ? const_cast<SVFCellStyle*>(&style->style) : nullptr;
    data.content.text = &mText;
    data.location = {UInt16(cell.row + 1), UInt16(column + 1)};
    data.percent = percent;
    SVImporter::AddCell(mCallback);
    SVThrowIfCallbackError(mCallback);
}

// The symbol flag set here is what later keeps a run's text out of re-encoding.
void ExRegainer::ApplyFont(const ExFont& font, SVFTextStyle& style) const
{
    style.font = font.GetFontNumber();
    style.size = font.GetSize();
    style.face = font.GetFace();
    mWorkbook->GetColorByIndex(style.color, font.GetColorIndex());
    style.flags = font.IsSymbol() ? kSVTextSymbolFont : 0;
}

// Fills mRuns with ascending starts, the first at 0, and keeps encodings in step with it, as
// Reencode pairs the two by index. Needs at least one rich run and a text that isn't empty. With
// 10 characters and runs at 3, 3, 7 and 12, the result starts at 0, 3 and 7: the cell's own run
// opens, the second 3 replaces the first, and 12 ends the loop.
void ExRegainer::BuildRuns(const SVFFormatRun& cellRun, UInt32 fontEncoding, bool reencode)
{
    // Runs of the file are used only where they lie inside the text and go forward.
    mRuns.clear();
    std::vector<UInt32> encodings;
    if (mRichRuns.front().firstChar != 0) {
        mRuns.push_back(cellRun);
        mRuns.back().start = 0;
        encodings.push_back(fontEncoding);
    }
    for (const ExFormatRun& rich : mRichRuns) {
        // Ends the loop rather than skipping the one run, so whatever follows a run past the text
        // is dropped too.
        if (rich.firstChar >= mCellTextLength)
            break;
        if (!mRuns.empty() && rich.firstChar <= mRuns.back().start) {
            if (rich.firstChar < mRuns.back().start)
                continue; // out of order
            mRuns.pop_back(); // a later run for the same start replaces it
            encodings.pop_back();
        }
        SVFFormatRun run {};
        run.start = rich.firstChar;
        // A run whose font is missing keeps this encoding, which Reencode takes as nothing to
        // convert.
        UInt32 encoding = mWorkbook->GetDefaultEncoding();
        if (const ExFont* font = mWorkbook->GetFontByFontIndex(rich.fontIndex)) {
            ApplyFont(*font, run.style);
            encoding = font->GetWantedEncoding();
        }
        mRuns.push_back(run);
        encodings.push_back(encoding);
    }
    if (mRuns.empty() || mRuns.front().start != 0) { // every run lay past the text
        mRuns.insert(mRuns.begin(), cellRun);
        mRuns.front().start = 0;
        encodings.insert(encodings.begin(), fontEncoding);
    }
    if (reencode)
        Reencode(mWorkbook->GetDefaultEncoding(), encodings);
}

// Needs mCellText to be the text in mChars, runs that start at 0 and go forward, and one encoding
// for each run. The new text and starts are gathered in locals and stored only once every piece
// has converted, so leaving early never mixes old and new.
void ExRegainer::Reencode(UInt32 fromEncoding, const std::vector<UInt32>& runEncodings)
{
    // Early builds decoded every text with the workbook's code page: encode
    // each run's piece back and decode it with its font's encoding. A failed
    // conversion leaves the text as first decoded.
    bool needed = false;
    // Most work is avoided when no run asks for another encoding: the text is then not copied at
    // all.
    for (size_t i = 0; i < mRuns.size(); ++i)
        needed = needed || (runEncodings[i] != fromEncoding && !(mRuns[i].style.flags & kSVTextSymbolFont));
    if (!needed)
        return;
    try {
        std::vector<UniChar> result;
        std::vector<UInt32> starts;
        for (size_t i = 0; i < mRuns.size(); ++i) {
            const UInt32 begin = mRuns[i].start;
            // A piece ends where the next run starts, the last one at the end of the text. Starts
            // of 0, 3 and 7 in 10 units give pieces of 3, 4 and 3.
            const UInt32 end = i + 1 < mRuns.size() ? mRuns[i + 1].start : mCellTextLength;
            // The piece's place in the new text can differ from the old one. If 4 units turn into
            // 2 in a double-byte encoding, a run that started at 4 has to start at 2.
            starts.push_back(UInt32(result.size()));
            const UniChar* piece = mCellText + begin;
            if (runEncodings[i] == fromEncoding || (mRuns[i].style.flags & kSVTextSymbolFont) || end == begin) {
                result.insert(result.end(), piece, piece + (end - begin));
                continue;
            }
            std::unique_ptr<std::remove_pointer_t<Handle>, void (*)(Handle)> bytes(
                CUnicodeToEnc(fromEncoding).Convert(reinterpret_cast<const char*>(piece), (end - begin) * 2),
                [](Handle h) { DisposeHandle(h); });
            // Nothing came back for a piece that isn't empty, which counts as a failed conversion
            // and gives up on the whole text, not just this run.
            if (!bytes || GetHandleSize(bytes.get()) == 0)
                return;
            std::unique_ptr<std::remove_pointer_t<Handle>, void (*)(Handle)> units(
                CEncToUnicode(runEncodings[i]).Convert(bytes.get()), [](Handle h) { DisposeHandle(h); });
            if (!units)
                return;
            const UniChar* converted = reinterpret_cast<const UniChar*>(*units);
            result.insert(result.end(), converted, converted + GetHandleSize(units.get()) / 2);
        }
        mChars = std::move(result);
        for (size_t i = 0; i < mRuns.size(); ++i)
            mRuns[i].start = starts[i];
        // The old characters are gone with the assignment to mChars, so pointer and length must be
        // set again before the text is used.
        mCellText = mChars.data();
        mCellTextLength = UInt32(mChars.size());
    } catch (const LException&) {
        // the text as first decoded
    }
}
