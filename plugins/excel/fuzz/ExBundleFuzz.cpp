// Fuzz target for a whole Excel importer bundle through its `main` (built
// with the Excel 97 or the Excel 5 importer): check, open, deliver and close,
// with a host that takes every record. Input that is no compound file is
// taken as a workbook stream and stored as both "Workbook" and "Book".
#include "plugins/common/SVImporter.h"
#include "plugins/excel/tests/support/ExRecordingHost.h"

#include <cstring>

namespace {

void ExcelMain(XBlock* block)
{
    SVImporterMain(block);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const UInt8* data, size_t size)
{
    static const UInt8 kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    extest::Bytes input(data, data + size);
    if (size < 8 || std::memcmp(data, kSignature, 8) != 0)
        input = extest::CompoundFile({{"Workbook", input}, {"Book", input}});
    extest::ExRecordingHost host;
    host.files["Fuzz.xls"] = std::move(input);
    if (host.CheckFile(ExcelMain, "Fuzz.xls") == noErr)
        host.Import(ExcelMain, "Fuzz.xls");
    return 0;
}
