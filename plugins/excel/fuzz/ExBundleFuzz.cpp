// Fuzz target for a whole Excel importer bundle through its `main` (built
// with the Excel 97 or the Excel 5 importer): check, open, deliver and close,
// with a host that takes every record. Input that is no compound file is
// taken as a workbook stream and stored as both "Workbook" and "Book".
//
// The run is the host's, with a small picture budget and the host's picture
// service, so workbooks of a few pictures exhaust it. It checks what an import
// promises about pictures: those of one run take no more than the budget; a
// picture refused leaves the rest of the import as it was (the same result,
// sheets, cells and objects as a run whose budget refuses every picture);
// the next run has its whole budget again (it delivers what the first did).
#include "pluginhost/SVCallbacks.h"
#include "pluginhost/TCallBack.h"
#include "pluginhost/tests/SVHostRun.h"
#include "plugins/common/SVImporter.h"
#include "plugins/excel/tests/support/ExRecordingHost.h"
#include "testing/FuzzChecks.h"

#include <cstring>
#include <vector>

namespace {

using grixtest::FuzzCheck;

// Small enough for a few of the seeds' pictures to fill it.
constexpr size_t kPictureBudget = 64 * 1024;
// What a picture may take beyond what its image was charged: the shape's outline drawn over it.
constexpr size_t kDrawnBytes = 4 * 1024;

void ExcelMain(XBlock* block)
{
    SVImporterMain(block);
}

struct Outcome {
    SInt32 result = noErr;
    std::vector<size_t> cells;    // of each sheet
    std::vector<size_t> pictures; // the bytes of each object's picture, sheet after sheet
    size_t pictureBytes = 0;

    bool SameBesidesPictures(const Outcome& inOther) const
    {
        return result == inOther.result && cells == inOther.cells && pictures.size() == inOther.pictures.size();
    }
};

// Check and import as the host runs them, within a picture budget of budget bytes.
Outcome Import(const extest::Bytes& inFile, size_t inBudget)
{
    extest::ExRecordingHost host;
    host.files["Fuzz.xls"] = inFile;
    host.pictureService = TCallBack::CallBack;
    Outcome outcome;
    {
        const SVHostRun run(inBudget);
        outcome.result = host.CheckFile(ExcelMain, "Fuzz.xls");
        if (outcome.result == noErr)
            outcome.result = host.Import(ExcelMain, "Fuzz.xls");
    }
    for (const extest::HostSheet& sheet : host.sheets) {
        for (const extest::HostCell& cell : sheet.cells)
            FuzzCheck(grixtest::IsSheetPlace(cell.row, cell.column));
        outcome.cells.push_back(sheet.cells.size());
        for (const extest::HostPicture& picture : sheet.pictures) {
            outcome.pictures.push_back(picture.bytes.size());
            outcome.pictureBytes += picture.bytes.size();
        }
    }
    return outcome;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const UInt8* data, size_t size)
{
    static const UInt8 kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    extest::Bytes input(data, data + size);
    if (size < 8 || std::memcmp(data, kSignature, 8) != 0)
        input = extest::CompoundFile({{"Workbook", input}, {"Book", input}});

    const Outcome first = Import(input, kPictureBudget);
    FuzzCheck(first.pictureBytes <= kPictureBudget + first.pictures.size() * kDrawnBytes);
    if (first.pictureBytes == 0) // no picture made: nothing that a budget changes
        return 0;
    const Outcome starved = Import(input, 0);
    FuzzCheck(starved.SameBesidesPictures(first));
    FuzzCheck(starved.pictureBytes <= starved.pictures.size() * kDrawnBytes);
    const Outcome next = Import(input, kPictureBudget);
    FuzzCheck(next.SameBesidesPictures(first) && next.pictures == first.pictures);
    return 0;
}
