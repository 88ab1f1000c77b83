// Fuzz target for the compound-file reader, the summary information and the
// workbook globals. A compound file is opened, listed and every stream read
// (none longer than its entry says);
// its "Workbook" stream (or, for input that is no compound file, the input
// itself as a workbook stream) is read as a workbook.
#include "framework/core/LException.h"
#include "plugins/excel/ExBiff8Variants.h"
#include "plugins/excel/compound/CSummaryInfo.h"
#include "plugins/excel/compound/TPPSFile.h"
#include "plugins/excel/globals/ExWorkbook.h"
#include "plugins/excel/tests/support/ExTestStreams.h"

#include <cstring>

namespace {

void ReadWorkbook(const ExRecordStream& stream)
{
    static const ExBiff8Variants variants;
    try {
        ExWorkbook book(stream, variants);
        std::vector<UniChar> text;
        std::vector<ExFormatRun> runs;
        if (ExSST* strings = book.GetStringsTable())
            for (UInt32 i = 0; i < strings->GetCount() && i < 64; ++i)
                strings->ReadStringByIndex(i, text, &runs);
    } catch (const LException&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const UInt8* data, size_t size)
{
    const extest::Bytes input(data, data + size);
    static const UInt8 kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    if (size < 8 || std::memcmp(data, kSignature, 8) != 0) {
        ReadWorkbook(ExRecordStream(input));
        return 0;
    }
    try {
        TPPSFile file(extest::StreamOf(input));
        file.Verbose(file.Root(), 0);
        for (UInt32 i = 0; i < file.GetEntryCount(); ++i) {
            try {
                // A stream is never longer than its entry says, whatever its chain.
                const PPS_BLOCK& entry = *file.GetEntry(i);
                if (file.ReadStream(entry).size() > entry.size)
                    __builtin_trap();
            } catch (const LException&) {
            }
        }
        SummaryInfo summary;
        try {
            CSummaryInfo::Get_SummaryInfo(&file, summary);
        } catch (const LException&) {
        }
        summary.Dispose();
        if (const PPS_BLOCK* workbook = file.Search(file.Root(), "Workbook"))
            ReadWorkbook(ExRecordStream(file.ReadStream(*workbook)));
    } catch (const LException&) {
    }
    return 0;
}
