/*
 * Reads a whole workbook in its constructor: the BOF, the global records up to EOF, then the
 * sheets. ReadGlobalRecords fills the lists record by record, leaving the version's differences to
 * the variants object. Sheets are built last because they are handed this workbook and may look
 * things up in it. The stream and the variants are held by reference and must outlive the object.
 * The date system and the current palette are static, so they are shared between workbooks.
 */
#include "plugins/excel/globals/ExWorkbook.h"

#include "framework/core/LException.h"
#include "plugins/common/ExUtils.h"
#include "plugins/excel/ExRecordVariants.h"
#include "protocol/XPluginProtocol.h"

#include <new>

#include <unordered_map>

ExWorkbook::ExWorkbook(const ExRecordStream& stream, const ExRecordVariants& variants)
    : mStream(stream), mVariants(variants), mTextEncoding(variants.GetInitialTextEncoding())
{
    // The flag is static and would otherwise carry over from the workbook read before.
    ExFormat::s1904DateSystem = 0;
    ExRecord bof;
    if (!stream.ReadRecord(0, bof) || bof.header.id != kRecBOF || bof.header.length < 8)
        return;
    mVersion = GetLE16(bof.data);
    mBuild = GetLE16(bof.data + 4);
    mOwnVersion = mVersion == variants.GetBiffVersion();
    if (!mOwnVersion)
        return;
    ReadGlobalRecords(bof.End());
    CalculateNormalCharWidth();
    ReadSheets();
    // Set last, so a constructor that throws, whose destructor never runs, leaves no pointer to a
    // destroyed palette.
    EsPalette::sPalette = &mPalette; // the colours of the sheets' drawings index it
}

void ExWorkbook::ReadSheets()
{
    // Sheets do not overlap in a sound file, so all of them together read
    // the stream about once; the budget stops files whose sheets point into
    // each other over and over.
    UInt64 budget = 2 * UInt64(mStream.GetLength()) + 0x10000;
    // A sheet named twice is read and delivered once.
    std::unordered_map<UInt32, SInt32> positionOfOffset;
    for (const ExBoundSheet& bound : mBoundSheets) {
        // The entry starts at -1 and stays so for an unreadable sheet, which is then not tried
        // again. With offsets 500, 900, 500 and the second unreadable, mSheetOfBound becomes 0,
        // -1, 0 and mSheets holds one sheet.
        const auto [known, added] = positionOfOffset.emplace(bound.offset, -1);
        if (added) {
            auto sheet = std::make_unique<ExSheet>(mStream, mVariants, *this, bound, budget);
            if (sheet->IsSheetReadable()) {
                known->second = SInt32(mSheets.size());
                mSheets.push_back(std::move(sheet));
            }
        }
        mSheetOfBound.push_back(known->second);
    }
}

UInt64 ExWorkbook::CalculateCellCount() const
{
    UInt64 count = 0;
    for (const auto& sheet : mSheets)
        count += sheet->CalculateCellCount();
    return count;
}

ExWorkbook::~ExWorkbook()
{
    // Another workbook may have installed its palette since; that one must stay.
    if (EsPalette::sPalette == &mPalette)
        EsPalette::sPalette = nullptr;
}

void ExWorkbook::ReadGlobalRecords(UInt32 offset)
{
    const bool shared = mVariants.HasSharedStrings();
    ExRecord record;
    while (mStream.ReadRecord(offset, record)) {
        // The default step is one record; format runs and drawing groups move it further.
        UInt32 next = record.End();
        switch (record.header.id) {
        case kRecEOF:
            return;
        case kRecFilePass:
            Throw_(kErrEncrypted);
        case kRecDateMode:
            if (record.header.length >= 2)
                ExFormat::s1904DateSystem = GetLE16(record.data) != 0;
            break;
        case kRecCodePage:
            if (record.header.length >= 2) {
                ExUtils::CodePageToEncoding(GetLE16(record.data), mTextEncoding);
                mHasCodePage = true;
            }
            break;
        case kRecFont: {
            ExFont font(record.data, record.header.length);
            std::vector<UniChar> name;
            ExRecordReader reader(record);
            if (reader.Skip(14))
                mVariants.ReadFontName(reader, *this, name);
            // The position is 1-based and capped to fit SInt16. The font must be resolved before
            // Append, which stores a copy. A record too short for a name is still appended, so
            // that later FONT indexes keep their place.
            font.ResloveFont(SInt16(std::min<size_t>(mFonts.GetCount() + 1, 0x7FFF)), name);
            mFonts.Append(font);
            break;
        }
        case kRecXF:
            mXFs.Append(mVariants.ReadXF(record));
            break;
        case kRecFormat: {
            // A length left at 0 makes the step below fall back to one record; without that the
            // loop would stay at this offset.
            size_t runLength = 0;
            mVariants.ReadFormats(*this, mFormats, mStream.GetBytes() + offset, mStream.GetLength() - offset,
                runLength);
            // The run ends at its last good record; a damaged one is then met
            // on its own, read as nothing and stepped over.
            next = runLength > 0 ? offset + UInt32(runLength) : record.End();
            break;
        }
        case kRecPalette:
            mPalette.ReadRecord(record);
            break;
        case kRecDrawingGroup:
            // Excel 5 pictures come in IMDATA records instead.
            if (!mVariants.ReadsImageData())
                next = ReadDrawing(record);
            break;
        case kRecBoundSheet:
            ReadBoundSheet(record);
            break;
        case kRecSST:
            // The table reads its own CONTINUE records; this loop meets them again afterwards and
            // steps over them by the default case.
            if (shared)
                mStrings = std::make_unique<ExSST>(mStream, record);
            break;
        case kRecSupBook:
            if (shared)
                mExternSheet.AddSupBook(record);
            break;
        case kRecExternSheet:
            if (shared) {
                mExternSheet.ReadRecord(record);
                // Until this is set GetExternSheet gives null, and ReadBiff8Name drops every name
                // it is given with a null table.
                mHasExternSheet = true;
            }
            break;
        case kRecName: {
            ExName name;
            if (mVariants.ReadName(record, *this, name))
                mNames.push_back(std::move(name));
            break;
        }
        default:
            break;
        }
        offset = next;
    }
}

void ExWorkbook::ReadBoundSheet(const ExRecord& record)
{
    ExRecordReader reader(record);
    ExBoundSheet sheet;
    UInt8 count = 0;
    if (!reader.ReadU32(sheet.offset) || !reader.ReadU16(sheet.options) || !reader.ReadU8(count))
        return;
    mVariants.ReadSheetName(reader, count, *this, sheet.name);
    // The sheet is added whatever became of its name, since names and references count sheets by
    // their position here.
    mBoundSheets.push_back(std::move(sheet));
}

UInt32 ExWorkbook::ReadDrawing(const ExRecord& record)
{
    // The drawing group goes on in CONTINUE and further MSODRAWINGGROUP records.
    std::vector<UInt8> bytes(record.data, record.data + record.header.length);
    // Returned past the last joined record, so the caller does not read the pieces again as
    // records of their own.
    UInt32 next = record.End();
    ExRecord more;
    while (mStream.ReadRecord(next, more)
        && (more.header.id == kRecContinue || more.header.id == kRecDrawingGroup)) {
        bytes.insert(bytes.end(), more.data, more.data + more.header.length);
        next = more.End();
    }
    StEsBuffer buffer(bytes.data(), bytes.size());
    gRectWatcher.Init();
    mDrawingRoot = std::make_unique<EsPicture>(0);
    try {
        mDrawingRoot->ScanSelf();
    } catch (const LException&) {
        // A drawing group that cannot be read keeps what was read of it; the cells do not depend on it.
    } catch (const std::bad_alloc&) {
    }
    return next;
}

const ExFont* ExWorkbook::GetFontByXFIndex(UInt16 index) const
{
    // Goes from XF to FONT index to list item: an XF with font index 5 gives the fifth font, as
    // index 4 is unused.
    const ExXF* xf = mXFs.GetXFByIndex(index);
    return xf ? mFonts.GetFontByIndex(xf->fontIndex) : nullptr;
}

UInt16 ExWorkbook::GetFormatID(UInt16 xfIndex) const
{
    const ExXF* xf = mXFs.GetXFByIndex(xfIndex);
    return xf ? xf->formatID : 0;
}

void ExWorkbook::CalculateNormalCharWidth()
{
    // Needs the fonts and XFs complete. The size goes from tenths to whole points, cutting
    // fractions: 105 becomes 10.
    const ExFont* font = GetFontByXFIndex(0);
    mNormalCharWidth = font ? ExUtils::GetCharWidth(font->GetFontNumber(), SInt16(font->GetSize() / 10), font->GetFace())
                            : 0.0;
}
