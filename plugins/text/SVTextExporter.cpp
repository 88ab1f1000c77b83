#include "plugins/text/SVTextExporter.h"

#include "framework/core/StHandleBlock.h"
#include "framework/core/StHandleLocker.h"
#include "plugins/common/SVHandleOutput.h"
#include "plugins/common/SVReplacementFile.h"
#include "plugins/common/SVTextSink.h"
#include "plugins/text/SVUTF16Output.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/text/ScriptManager.h"
#include "toolbox/text/TextEncoding.h"
#include "toolbox/text/UTF8Text.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace {

constexpr SInt16 kTextFormatNumber = 4;
constexpr OSType kTextFileType = 'TEXT';
constexpr OSType kTextCreator = 'ttxt';
constexpr UInt8 kQuote = '"';
constexpr UInt8 kUTF8Mark[] = {0xEF, 0xBB, 0xBF};

XDescribe MakeDescribe()
{
    XDescribe describe {};
    std::memcpy(describe.name, "MacTEXT", 7);
    std::memcpy(describe.secondName, "MacTEXT", 7);
    describe.formatNumber = kTextFormatNumber;
    describe.capabilities = 0x7F;
    describe.fileTypeCount = 1;
    for (XFileTypeEntry& entry : describe.fileTypes) {
        entry.fileType = '????';
        entry.creator = '????';
    }
    // Entry 0 names the type and creator of the files written.
    describe.fileTypes[0].fileType = kTextFileType;
    describe.fileTypes[0].creator = kTextCreator;
    return describe;
}

// The delimiters and padding of the grid, written to the sink.
class SinkDelimiters {
public:
    SinkDelimiters(SVTextSink& sink, ConstStringPtr row, ConstStringPtr column)
        : mSink(sink), mRow(row), mColumn(column) {}
    void RowDelimiter() { mSink.WritePString(mRow); }
    void ColumnDelimiter() { mSink.WritePString(mColumn); }
    void Spaces(UInt32 count) { mSink.WriteRepeated(' ', count); }

private:
    SVTextSink& mSink;
    ConstStringPtr mRow;
    ConstStringPtr mColumn;
};

// Readers take a file that begins with a byte-order mark (UTF-8 or either UTF-16 order) for text
// in that form, and drop the mark.
bool BeginsLikeAMark(const UInt8* bytes, UInt32 length)
{
    return (length >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
        || (length >= 2 && ((bytes[0] == 0xFE && bytes[1] == 0xFF) || (bytes[0] == 0xFF && bytes[1] == 0xFE)));
}

bool SameStyle(const SVFTextStyle& a, const SVFTextStyle& b)
{
    return a.font == b.font && a.size == b.size && a.face == b.face && a.color.red == b.color.red
        && a.color.green == b.color.green && a.color.blue == b.color.blue;
}

} // namespace

const XDescribe gExpDescribe = MakeDescribe();

SVExporter* NewExporter()
{
    return new SVTextExporter;
}

SVTextExporter::SVTextExporter()
{
    // Every byte 0xFF, so the first run always differs.
    std::memset(&mLastStyle, 0xFF, sizeof mLastStyle);
}

void SVTextExporter::HandleInitAll()
{
    mGrid.Restart(false);
    mStyleCount = 0;
    mFirstRunPending = true;
    MarkPhaseDone();
}

void SVTextExporter::HandleExport()
{
    mToFile = (gParamBlock->flags & kSVRunFile) != 0;
    SVFCallbackData data {};
    data.record.delimiters.direction = mToFile ? 0 : kSVDelimitersCopy;
    SVCallSlot(kSVSlotTextDelimiters, data);
    SVThrowIfCallbackError(data);
    mWriteSheetNames = (data.record.delimiters.flags & kSVDelimitersWriteSheetNames) != 0;
    UInt16 columnKind = 0;
    GetTextDelimiters(data, mColumnDelimiter, mRowDelimiter, columnKind);
    // On disk and on the desktop "Return" is the platform's line end, LF, and the text is in one
    // encoding: a file's the host names, the desktop's UTF-8. Mac text into handles keeps CR.
    mPlainText = mToFile || (gParamBlock->flags & kSVRunDesktopText) != 0;
    if (mPlainText) {
        mEncodedText.SetEncoding(mToFile ? data.record.delimiters.encoding : kTextEncodingUTF8);
        if (UInt16(data.record.delimiters.rowKind) == UInt16(kSVDelimiterReturn))
            mRowDelimiter[1] = '\n';
        EncodeDelimiter(mColumnDelimiter);
        EncodeDelimiter(mRowDelimiter);
    }
    mSpaceMode = columnKind == UInt16(kSVDelimiterSpace);
    // Commas, semicolons and tabs have an escape that readers agree on: quotes around the field.
    mQuoteFields = !mSpaceMode && mColumnDelimiter[0] == 1
        && (mColumnDelimiter[1] == ',' || mColumnDelimiter[1] == ';' || mColumnDelimiter[1] == '\t');
    mQuoteBytes.fill(false);
    for (const UInt8 byte : {mColumnDelimiter[1], kQuote, UInt8('\r'), UInt8('\n')})
        mQuoteBytes[byte] = true;
    if (mRowDelimiter[0] == 1)
        mQuoteBytes[mRowDelimiter[1]] = true;
    mNote = SVTextExportNote(mToFile ? SVTextExportNote::Output::kFile : SVTextExportNote::Output::kCopy);

    if (mToFile)
        ExportToFile();
    else
        ExportToMemory();
    MarkPhaseDone();
    // Everything is written; the host tells the user what could not be.
    if (mNote.Any()) {
        mNote.Report(gParamBlock);
        Throw_(kErrExportShortened);
    }
}

void SVTextExporter::ExportToFile()
{
    // The file is the text alone, in one encoding: style runs that tell which bytes are in which
    // code page would need a resource fork, which on Linux is a companion file no other program reads.
    SVReplacementFile file(gParamBlock->file);
    SVHandleOutput noStyles;
    std::optional<SVUTF16Output> utf16;
    if (mEncodedText.IsUTF16())
        utf16.emplace(file.Stream());
    SVTextSink sink(utf16 ? *utf16 : file.Stream());
    WriteSheets(sink, noStyles);
    sink.Flush();
    if (utf16)
        utf16->Finish();
    file.Commit();
}

void SVTextExporter::EncodeDelimiter(Str255 ioDelimiter)
{
    // ASCII is itself in every encoding offered, and needs none of the escapes or headers a code
    // page that shifts writes around a text of its own (ISO-2022-KR starts each with one).
    if (std::all_of(ioDelimiter + 1, ioDelimiter + 1 + ioDelimiter[0], [](UInt8 byte) { return byte < 0x80; }))
        return;
    const std::vector<UniChar> units
        = grix::text::ToUTF16(grix::text::MacRomanToUTF8(ioDelimiter + 1, ioDelimiter[0]));
    mEncodedText.Convert(units.data(), UInt32(units.size()));
    const std::vector<UInt8>& bytes = mEncodedText.Bytes();
    ioDelimiter[0] = UInt8(std::min<size_t>(bytes.size(), 255));
    std::memcpy(ioDelimiter + 1, bytes.data(), ioDelimiter[0]);
}

void SVTextExporter::ExportToMemory()
{
    SVHandleOutput text;
    SVHandleOutput styl;
    styl << SInt16(0);
    SVTextSink sink(text);
    mFirstRunPending = true;
    WriteSheets(sink, styl);
    sink.Flush();
    StHandleBlock textData(text.DetachDataHandle());
    StHandleBlock stylData;
    if (mStyleCount > 0) {
        styl.SetMarker(0, streamFrom_Start);
        styl << mStyleCount;
        stylData.Adopt(styl.DetachDataHandle());
    }
    // Both outputs are set together, and only on success.
    gParamBlock->textOutput = textData.Release();
    gParamBlock->stylOutput = stylData.Release();
}

void SVTextExporter::WriteSheets(SVTextSink& sink, LStream& ioStyl)
{
    // The names also name the cells that lose characters.
    const UInt32 sheets = ForEachSheet(true, [&](const SVFSheetData& sheet, const SVSheetName* name) {
        mNote.BeginSheet(name, sheet.exportOrigin);
        if (name && mWriteSheetNames)
            WriteSheetName(*name, sink, ioStyl);
        else if (sink.Length() > 0)
            sink.WritePString(mRowDelimiter); // the next sheet's first row must not join the last one
        WalkSheet(sheet, sink, ioStyl);
    });
    if (sheets > 0)
        sink.WritePString(mRowDelimiter);
}

void SVTextExporter::WriteSheetName(const SVSheetName& name, SVTextSink& sink, LStream& ioStyl)
{
    const UInt64 start = sink.Length();
    if (start > 0) {
        for (int i = 0; i < 3; ++i)
            sink.WritePString(mRowDelimiter);
    }
    if (!name.name)
        return;
    SVFFormatRun run {};
    run.style.size = 120;
    // The name goes first into the script of the encoding the workbook gave it.
    ScriptCode script = smRoman;
    if (RevertTextEncodingToScriptInfo(name.encoding, &script, nullptr, nullptr) != noErr)
        script = smRoman;
    {
        StHandleLocker lock(name.name);
        const UniChar* units = reinterpret_cast<const UniChar*>(*name.name);
        const UInt32 count = UInt32(GetHandleSize(name.name) / 2);
        if (mPlainText)
            mEncodedText.Convert(units, count);
        else
            mText.Convert(units, count, &run, 1, true, script);
    }
    if (mPlainText ? mEncodedText.Lost() : mText.Lost())
        mNote.LostName(mPlainText ? mEncodedText.EncodingName() : SVLostCharacters::EncodingName(mText.LostScript()));
    const UInt64 nameStart = sink.Length();
    WriteText(sink, TextBytes(), TextLength());
    sink.WritePString(mRowDelimiter);
    sink.WritePString(mRowDelimiter);
    // The name's style starts with the delimiters before it.
    AddStyleRuns(mText.Runs(), [&](UInt32 runStart) { return runStart == 0 ? start : nameStart + runStart; },
                 ioStyl);
}

void SVTextExporter::WalkSheet(const SVFSheetData& sheet, SVTextSink& sink, LStream& ioStyl)
{
    mGrid.ReadSheet(sheet, SVDelimitedGrid::EWidthUnit::kCharacters);
    mGrid.Restart(mSpaceMode);

    for (;;) {
        SVFCellStyle style {};
        SVFCellText text {};
        text.textEncoding = kSVFirstUnicodeEncoding; // converted here, script by script
        SVFCellAltData value {};
        value.formatEncoding = kSVFirstUnicodeEncoding; // the format as stored: no conversion
        SVFCallbackData data {};
        data.record.cell.content.text = &text;
        // Padding reads the value's kind and the style (its alignment), a file's note the value's
        // format; delimited cells into memory ask for neither, which spares the host a style
        // record per cell and the value's look-up.
        if (mSpaceMode)
            data.record.cell.content.style = &style;
        if (mSpaceMode || mToFile)
            text.altData = &value;
        const bool got = GetNextCell(data);
        SVThrowIfCallbackError(data);
        if (!got)
            break;
        const SVFCellData& cell = data.record.cell;
        if (!mGrid.IsShown(cell.location)) {
            // What the user hid is left out, as the window shows it, and named.
            if (text.text && text.textLength >= sizeof(UniChar))
                mNote.HiddenCell(cell.location, mGrid.IsRowHidden(cell.location.row),
                    mGrid.IsColumnHidden(cell.location.column));
            continue;
        }
        // A file also names the dates no calendar holds, written as the '#' the window shows
        // (padded to its column's width in space mode).
        const bool filledDate = mToFile && SVTextExportNote::IsFilledDate(text);
        if (mSpaceMode
            && mPaddedNumber.Fit(static_cast<const UniChar*>(text.text), text.textLength / sizeof(UniChar), value,
                mGrid.ColumnWidth(cell.location.column), SVTextEncoder::Columns)) {
            text.text = const_cast<UniChar*>(mPaddedNumber.GetText());
            text.textLength = mPaddedNumber.GetLength() * sizeof(UniChar);
            text.runCount = std::min<UInt32>(text.runCount, 1); // in its first run's font
        }
        if (!ConvertCellText(cell.location, text))
            continue;
        if (filledDate)
            mNote.FilledDate(cell.location);
        if (mSpaceMode)
            WritePaddedCell(cell, text, style, value.kind, sink);
        else
            WriteDelimitedCell(cell, sink, ioStyl);
    }
}

bool SVTextExporter::ConvertCellText(GridCell location, const SVFCellText& text)
{
    mCellHasRuns = text.runs && text.runCount > 0;
    if (!text.text || text.textLength < sizeof(UniChar))
        return false;
    const UniChar* units = static_cast<const UniChar*>(text.text);
    const UInt32 count = text.textLength / sizeof(UniChar);
    if (mPlainText) {
        mEncodedText.Convert(units, count);
        if (mEncodedText.Lost())
            mNote.LostCharacters(location, mEncodedText.EncodingName());
        return TextLength() > 0;
    }
    // Padded text has no style runs to name other scripts: each cell keeps to one.
    mText.Convert(units, count, text.runs, text.runCount, !mSpaceMode);
    if (mText.Lost())
        mNote.LostCharacters(location, mText.LostScript());
    return TextLength() > 0;
}

bool SVTextExporter::NeedsQuotes(const UInt8* text, UInt32 length) const
{
    const UInt8* end = text + length;
    if (std::find_if(text, end, [this](UInt8 c) { return mQuoteBytes[c]; }) != end)
        return true;
    // A custom row delimiter inside the text would split the row too (one of one byte is in the table).
    return mRowDelimiter[0] > 1
        && std::search(text, end, mRowDelimiter + 1, mRowDelimiter + 1 + mRowDelimiter[0]) != end;
}

void SVTextExporter::WriteDelimitedCell(const SVFCellData& cell, SVTextSink& sink, LStream& ioStyl)
{
    SinkDelimiters delimiters(sink, mRowDelimiter, mColumnDelimiter);
    mGrid.MoveTo(cell.location, delimiters);
    const UInt8* bytes = TextBytes();
    const UInt32 length = TextLength();
    const UInt64 start = sink.Length();

    // A code page has no mark of its own: a first field that begins like one is quoted.
    const bool taken = mToFile && start == 0 && mEncodedText.IsCodePage() && BeginsLikeAMark(bytes, length);
    if (mQuoteFields && (taken || NeedsQuotes(bytes, length))) {
        sink.WriteByte(kQuote);
        UInt32 from = 0;
        for (UInt32 i = 0; i < length; ++i) {
            if (bytes[i] == kQuote) {
                sink.Write(bytes + from, i + 1 - from);
                sink.WriteByte(kQuote);
                from = i + 1;
            }
        }
        sink.Write(bytes + from, length - from);
        sink.WriteByte(kQuote);
        // A run starts after the opening quote and after every quote doubled before it.
        AddStyleRuns(CellRuns(), [&](UInt32 runStart) {
            const UInt32 end = std::min(runStart, length);
            return start + 1 + runStart + UInt64(std::count(bytes, bytes + end, kQuote));
        }, ioStyl);
    } else {
        WriteText(sink, bytes, length);
        AddStyleRuns(CellRuns(), [start](UInt32 runStart) { return start + runStart; }, ioStyl);
    }
    mGrid.Landed(cell.location);
}

void SVTextExporter::WritePaddedCell(const SVFCellData& cell, const SVFCellText& text, const SVFCellStyle& style,
                                     UInt8 valueKind, SVTextSink& sink)
{
    SinkDelimiters delimiters(sink, mRowDelimiter, mColumnDelimiter);
    mGrid.MoveTo(cell.location, delimiters);
    if (mPlainText) {
        // Columns are counted in characters (an East Asian wide one two), whatever their bytes; a text
        // cut to its column ends on a whole character, and what that leaves of the width is spaces.
        const UniChar* units = static_cast<const UniChar*>(text.text);
        const UInt32 count = text.textLength / sizeof(UniChar);
        SVDelimitedGrid::Padding padding
            = mGrid.PadCell(cell.location.column, SVTextEncoder::Columns(units, count), style.alignment, valueKind);
        UInt32 used = 0;
        const UInt32 kept = SVTextEncoder::FittingUnits(units, count, padding.shown, used);
        if (kept < count)
            mEncodedText.Convert(units, kept);
        padding.after += padding.shown - used;
        sink.WriteRepeated(' ', padding.before);
        WriteText(sink, TextBytes(), TextLength());
        sink.WriteRepeated(' ', padding.after);
        mGrid.Landed(cell.location);
        return;
    }
    const UInt8* bytes = mText.Bytes().data();
    const UInt32 length = UInt32(mText.Bytes().size());
    SVDelimitedGrid::Padding padding = mGrid.PadCell(cell.location.column, length, style.alignment, valueKind);
    // A text cut to its column ends on a whole character; a cut-off half becomes a space.
    const UInt32 shown = SVScriptText::WholeCharacters(bytes, length, padding.shown, mText.Runs().front().script);
    padding.after += padding.shown - shown;
    sink.WriteRepeated(' ', padding.before);
    sink.Write(bytes, shown);
    sink.WriteRepeated(' ', padding.after);
    mGrid.Landed(cell.location);
}

void SVTextExporter::WriteText(SVTextSink& sink, const UInt8* bytes, UInt32 length)
{
    // A UTF-8 file whose first text begins with U+FEFF gets a mark of its own, which readers drop
    // instead of the text's (a UTF-16 file always has one).
    if (mToFile && sink.Length() == 0 && mEncodedText.IsUTF8() && BeginsLikeAMark(bytes, length))
        sink.Write(kUTF8Mark, sizeof kUTF8Mark);
    sink.Write(bytes, length);
}

template <class StartAt>
void SVTextExporter::AddStyleRuns(const std::vector<SVScriptText::Run>& runs, StartAt&& startAt, LStream& ioStyl)
{
    if (runs.empty() || mPlainText)
        return;
    const UInt64 firstStart = startAt(runs[0].start);
    if (mFirstRunPending && firstStart > 0) {
        // The style data always begins at offset 0.
        WriteStyleElement(0, runs[0].style, ioStyl);
    }
    for (const SVScriptText::Run& run : runs) {
        if (SameStyle(run.style, mLastStyle))
            continue;
        WriteStyleElement(UInt32(startAt(run.start)), run.style, ioStyl);
    }
    mFirstRunPending = false;
}

// One TextEdit style-scrap element, big-endian.
void SVTextExporter::WriteStyleElement(UInt32 start, const SVFTextStyle& style, LStream& ioStyl)
{
    // More changes than the count can hold keep the last style written.
    if (mStyleCount == kMaxStyleElements)
        return;
    const UInt16 points = style.size > 0 ? UInt16(style.size / 10) : 0;
    const UInt16 shownPoints = points > 0 ? points : 12;
    const UInt16 lineHeight = UInt16((shownPoints * 13 + 5) / 10); // x 1.3, halves away from zero
    ioStyl << start << lineHeight << shownPoints << UInt16(style.font) << UInt8(style.face & 0xFF) << UInt8(0)
           << points << style.color.red << style.color.green << style.color.blue;
    mLastStyle = style;
    ++mStyleCount;
}
