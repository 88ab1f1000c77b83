// The Excel reader's share of an import: one file through the Excel 97
// importer's `main` into an in-process host that counts the cells and keeps
// nothing, so a whole-process timing of this program leaves out the
// document model that a real import fills.
#include "plugins/common/SVImporter.h"
#include "plugins/excel/tests/support/ExRecordingHost.h"

#include <cstdio>
#include <fstream>

namespace {

void ExcelMain(XBlock* block)
{
    SVImporterMain(block);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE.xls\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? std::streamoff(in.tellg()) : -1;
    extest::Bytes bytes(size > 0 ? size_t(size) : 0);
    if (size < 0 || !in.seekg(0) || !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    extest::ExRecordingHost host;
    host.keepCells = false;
    host.files["Input.xls"] = std::move(bytes);
    const SInt32 code = host.Import(ExcelMain, "Input.xls");
    std::printf("{\"code\": %d, \"sheets\": %zu, \"cells\": %zu}\n", int(code), host.sheets.size(), host.cellCount);
    return code == noErr ? 0 : 1;
}
