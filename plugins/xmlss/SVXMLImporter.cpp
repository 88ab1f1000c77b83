#include "plugins/xmlss/SVXMLImporter.h"

#include "framework/core/LStream.h"
#include "plugins/common/ExFormat.h"
#include "plugins/common/SVFileAccess.h"
#include "plugins/xmlss/SVXMLNames.h"
#include "plugins/xmlss/SVXMLParser.h"
#include "plugins/xmlss/SVXMLStyleTable.h"
#include "plugins/xmlss/SVXMLTableReader.h"
#include "plugins/xmlss/SVXMLWorkbookReader.h"
#include "plugins/xmlss/XMLSSTables.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

namespace {

// Bytes read from the file at a time; the parser takes them in smaller pieces.
constexpr SInt32 kChunkSize = 256 * 1024;
// How far the check looks for the first element (a prolog with comments or
// processing instructions, UTF-16 text).
constexpr SInt32 kCheckLimit = 64 * 1024;

XDescribe MakeDescribe()
{
    XDescribe describe {};
    std::memcpy(describe.name, "XML", 3);
    std::memcpy(describe.secondName, "XML", 3);
    describe.formatNumber = SVXMLWorkbookReader::kFormatNumber;
    describe.capabilities = 0x7E;
    describe.flags = kXDescribeCheckFile;
    describe.fileTypeCount = 1;
    for (XFileTypeEntry& entry : describe.fileTypes) {
        entry.fileType = '????';
        entry.creator = '????';
    }
    describe.fileTypes[0].matchFlags = kXMatchAny;
    // Kept for the record: with a signature count of 0 the host tests none.
    describe.signatureCount = 0;
    describe.signature1.length = 5;
    std::memcpy(describe.signature1.bytes, "<?xml", 5);
    describe.signature2.length = 10;
    const UInt8 wide[10] = {0x00, '<', 0x00, '?', 0x00, 'x', 0x00, 'm', 0x00, 'l'};
    std::memcpy(describe.signature2.bytes, wide, sizeof wide);
    return describe;
}

// Stops the parser at the first start tag and tells whether it is the format's "Workbook".
class FirstElement : public SVXMLContentHandler {
public:
    void StartElement(const SVXMLElement& element) override
    {
        mIsWorkbook = std::string_view(element.LocalName()) == "Workbook" && element.NamespaceURI()
            && element.NamespaceURI() == kSpreadsheetNamespace;
        mSeen = true;
        mParser->Stop();
    }
    void EndElement() override {}
    void Characters(std::string_view) override {}

    SVXMLParser* mParser = nullptr;
    bool mSeen = false;
    bool mIsWorkbook = false;
};

// A stream's bytes for the parser, read in large chunks. Each chunk lets
// the file deliver more items and moves the progress on.
class ChunkedSource : public SVXMLSource {
public:
    ChunkedSource(LStream& stream, SInt32 limit, SVXMLTableReader* tables)
        : mStream(stream), mLength(stream.GetLength()), mTables(tables)
    {
        // A small file needs no more room than it holds.
        const SInt32 chunk = SInt32(std::clamp<SInt64>(std::min<SInt64>(mLength, limit) + 1, 1, kChunkSize));
        mBuffer.reset(new char[size_t(chunk)]);
        mChunk = chunk;
        mLimit = limit;
    }

    size_t Read(char* buffer, size_t size) override
    {
        if (mNext == mEnd && !Fill())
            return 0;
        const size_t count = std::min(size, size_t(mEnd - mNext));
        std::memcpy(buffer, mNext, count);
        mNext += count;
        return count;
    }

private:
    bool Fill()
    {
        if (mDone >= mLimit)
            return false;
        SInt32 count = SInt32(std::min<SInt64>(mChunk, mLimit - mDone));
        const ExceptionCode err = mStream.GetBytes(mBuffer.get(), count);
        // A short read before the end is a read error, not the end of the file.
        if (err != noErr && mStream.GetMarker() < mLength)
            Throw_(err);
        mDone += count;
        if (mTables) {
            mTables->AllowMoreItems(SVXMLImporter::kItemsPerByte * UInt64(count));
            mTables->SetPercent(SInt16(mLength > 0 ? std::min<SInt64>(100, 100 * mDone / mLength) : -1));
        }
        mNext = mBuffer.get();
        mEnd = mNext + count;
        return count > 0;
    }

    LStream& mStream;
    const SInt64 mLength;
    SVXMLTableReader* mTables;
    std::unique_ptr<char[]> mBuffer;
    SInt32 mChunk = 0;
    SInt64 mLimit = 0;
    SInt64 mDone = 0;
    const char* mNext = nullptr;
    const char* mEnd = nullptr;
};

} // namespace

const XDescribe gImpDescribe = MakeDescribe();

SVImporter* NewImporter()
{
    return new SVXMLImporter;
}

void SVXMLImporter::HandleInitAll()
{
    ExFormat::ReadINTLRecords();
    MarkPhaseDone();
}

void SVXMLImporter::HandleImport()
{
    std::unique_ptr<LStream> source = SVGetFileAccess().OpenForReading(gParamBlock->file);
    ImportFrom(*source);
    MarkPhaseDone();
}

void SVXMLImporter::HandleCloseAll()
{
    ExFormat::CleanUp();
    MarkPhaseDone();
}

SInt16 SVXMLImporter::CheckFile()
{
    try {
        std::unique_ptr<LStream> source = SVGetFileAccess().OpenForReading(gParamBlock->file);
        return FirstElementIsWorkbook(*source) ? SInt16(noErr) : kErrNotReadable;
    } catch (...) {
        return kErrNotReadable;
    }
}

bool SVXMLImporter::LooksLikeWorkbook(LStream& source)
{
    try {
        return FirstElementIsWorkbook(source);
    } catch (...) {
        return false; // a parse error before the first element
    }
}

bool SVXMLImporter::FirstElementIsWorkbook(LStream& source)
{
    FirstElement first;
    SVXMLParser parser;
    parser.SetHandler(first);
    first.mParser = &parser;
    ChunkedSource bytes(source, kCheckLimit, nullptr);
    parser.Parse(bytes);
    return first.mIsWorkbook;
}

void SVXMLImporter::ImportFrom(LStream& source, UInt64 baseItems)
{
    SVXMLParser parser;
    const SVXMLNames names(parser);
    SVXMLStyleTable styles(names);
    SVXMLTableReader tables(names, styles);
    SVXMLWorkbookReader workbook(names, styles, tables);
    parser.SetHandler(workbook);

    tables.AllowMoreItems(baseItems);
    ChunkedSource bytes(source, std::numeric_limits<SInt32>::max(), &tables);
    parser.Parse(bytes);
    if (!workbook.SawRoot())
        Throw_(err_NilPointer);
    // A workbook without one is damaged or another program's XML: never shown as an empty sheet.
    if (!workbook.SawWorksheet())
        Throw_(kErrNotReadable);
    if (tables.Truncated())
        Throw_(kErrSheetTruncated);
}
