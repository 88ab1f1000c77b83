// Fuzz target for the text importer: a file through the import phases of a
// host that takes every record (the importer takes any file; it has no
// check-file phase).
#include "plugins/common/SVImporter.h"
#include "plugins/common/tests/SVFakeHost.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const UInt8* data, size_t size)
{
    grixtest::SVFakeHost host;
    host.countOnly = true;
    host.files["text"] = std::string(reinterpret_cast<const char*>(data), size);
    host.RunImport(SVImporterMain, "text");
    return 0;
}
