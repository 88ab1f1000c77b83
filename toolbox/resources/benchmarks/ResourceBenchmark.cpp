// Opening resource files and finding resources in them.
#include "toolbox/memory/MacMemory.h"
#include "toolbox/resources/ResourceFork.h"
#include "toolbox/resources/Resources.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// A data-fork resource file of count 'TEST' resources of 64 bytes, in a fresh temporary folder.
std::filesystem::path MakeFile(int count)
{
    ResourceForkImage image;
    // All records share this one 64-byte block, so 2000 records do not need 2000 buffers.
    auto data = std::make_shared<std::vector<UInt8>>(64, 0x5A);
    for (int i = 0; i < count; ++i) {
        ResourceRecord record;
        record.type = 'TEST';
        // IDs run without gaps from 128 to 128 + count - 1 (2127 for 2000 records); BM_GetResource
        // relies on that range.
        record.id = ResID(128 + i);
        record.bytes = data;
        record.length = data->size();
        image.records.push_back(record);
    }
    std::vector<UInt8> bytes;
    ResourceFork::Serialize(image, bytes);
    // mkdtemp overwrites the XXXXXX in place, so the template has to be a writable string.
    std::string folder = (std::filesystem::temp_directory_path() / "grix-bench-XXXXXX").string();
    ::mkdtemp(folder.data());
    const std::filesystem::path path = std::filesystem::path(folder) / "bench.rsrc";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before its path is handed out.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

SInt16 Open(const std::filesystem::path& path)
{
    FSRef ref;
    FSPathMakeRef(reinterpret_cast<const UInt8*>(path.c_str()), &ref, nullptr);
    // Stays -1 when the open fails.
    SInt16 refNum = -1;
    FSOpenResourceFile(&ref, 0, nullptr, fsRdPerm, &refNum);
    return refNum;
}

void BM_OpenAndClose(benchmark::State& state)
{
    const auto path = MakeFile(int(state.range(0)));
    for (auto _ : state) {
        const SInt16 refNum = Open(path);
        benchmark::DoNotOptimize(refNum);
        CloseResFile(refNum);
    }
    std::filesystem::remove_all(path.parent_path());
}
BENCHMARK(BM_OpenAndClose)->Arg(100)->Arg(2000);

void BM_GetResource(benchmark::State& state)
{
    const int count = int(state.range(0));
    const auto path = MakeFile(count);
    const SInt16 refNum = Open(path);
    int i = 0;
    for (auto _ : state) {
        Handle h = Get1Resource('TEST', ResID(128 + i));
        benchmark::DoNotOptimize(h);
        // Handles are not released between rounds, so after the first count iterations each call
        // finds a handle that already exists, and the loop measures mainly the lookup.
        i = (i + 1) % count;
    }
    CloseResFile(refNum);
    std::filesystem::remove_all(path.parent_path());
}
BENCHMARK(BM_GetResource)->Arg(100)->Arg(2000);

} // namespace
