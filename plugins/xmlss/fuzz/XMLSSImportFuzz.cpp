// Fuzz target for the XML spreadsheet importer: the check-file test and a
// whole import into a host that accepts everything and keeps nothing, but
// checks that every cell has a place on a sheet.
#include "framework/core/LStream.h"
#include "plugins/common/ExFormat.h"
#include "plugins/xmlss/SVXMLImporter.h"
#include "testing/FuzzChecks.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

class BytesStream : public LStream {
public:
    BytesStream(const UInt8* data, size_t size) : mData(data) { mLength = SInt32(std::min<size_t>(size, 1 << 30)); }
    ExceptionCode GetBytes(void* buffer, SInt32& ioByteCount) override
    {
        const SInt32 left = mLength - mMarker;
        const ExceptionCode err = ioByteCount > left ? readErr : noErr;
        ioByteCount = std::clamp(ioByteCount, SInt32(0), left);
        std::memcpy(buffer, mData + mMarker, size_t(ioByteCount));
        mMarker += ioByteCount;
        return err;
    }

private:
    const UInt8* mData;
};

void Accept(SVFCallbackData*)
{
}

// Reads the text a cell record points at, so that a bad pointer shows.
void AcceptCell(SVFCallbackData* data)
{
    grixtest::FuzzCheck(grixtest::IsSheetPlace(data->record.cell.location.row, data->record.cell.location.column));
    const SVFCellText* text = data->record.cell.content.text;
    if (text && text->text && text->textLength) {
        volatile UInt8 last = static_cast<const UInt8*>(text->text)[text->textLength - 1];
        (void)last;
    }
}

SInt32 Font(XCallBackBlock*)
{
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const UInt8* data, size_t size)
{
    static SVParamBlock params = [] {
        SVParamBlock block {};
        block.callBack = &Font;
        for (SVCallbackProc& slot : block.callbacks)
            slot = &Accept;
        block.callbacks[kSVSlotCell] = &AcceptCell;
        ExFormat::ReadINTLRecords();
        return block;
    }();
    gParamBlock = &params;
    BytesStream check(data, size);
    SVXMLImporter::LooksLikeWorkbook(check);
    BytesStream whole(data, size);
    SVGuarded([&]() -> SInt32 {
        SVXMLImporter::ImportFrom(whole);
        return noErr;
    });
    return 0;
}
