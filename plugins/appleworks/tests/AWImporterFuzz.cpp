// Fuzz target for the importer bundles: a file run through the check-file
// phase and, when accepted, the import phases of a host that takes every
// record and checks that each cell has a place on a sheet; the first byte
// picks the AppleWorks version.
#include "plugins/appleworks/SVAWImporter.h"
#include "plugins/common/tests/SVFakeHost.h"
#include "testing/FuzzChecks.h"

#include <string>

namespace {
CWVersion sVersion = CWVersion::kAppleWorks6;
} // namespace

const XDescribe gImpDescribe = SVAWImporter::MakeDescribe(CWVersion::kAppleWorks6);

SVImporter* NewImporter()
{
    return new SVAWImporter(sVersion);
}

extern "C" int LLVMFuzzerTestOneInput(const UInt8* data, size_t size)
{
    sVersion = (size > 0 && (data[0] & 1)) ? CWVersion::kAppleWorks5 : CWVersion::kAppleWorks6;
    grixtest::SVFakeHost host;
    host.files["book"] = std::string(reinterpret_cast<const char*>(data), size);
    host.params.file = grixtest::FakeSpec("book");
    if (host.CallPhase(SVImporterMain, kSVPhaseCheckFile) != noErr)
        return 0;
    host.RunImport(SVImporterMain, "book");
    for (const grixtest::RecordedSheet& sheet : host.sheets)
        for (const grixtest::RecordedCell& cell : sheet.cells)
            grixtest::FuzzCheck(grixtest::IsSheetPlace(cell.row, cell.column));
    return 0;
}
