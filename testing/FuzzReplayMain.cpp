// Replays fuzz inputs through a libFuzzer entry point without libFuzzer, so
// every fuzz target builds and runs its seeds in the ordinary test build.
// Arguments are files or folders (walked recursively, in name order). A
// missing folder of the corpus (GRIX_FUZZ_CORPUS_DIR) is skipped, except
// under CI=true; any other missing path fails the run, as does a run that
// replays nothing, so a target's own seeds cannot go astray unnoticed.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

void Replay(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    // One read of the whole file: byte-wise iterators are slow in debug builds.
    std::vector<uint8_t> bytes(in ? size_t(in.tellg()) : 0);
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    bytes.resize(size_t(in.gcount()));
    // An empty vector's data() may be null; libFuzzer never passes null.
    static const uint8_t kNothing = 0;
    LLVMFuzzerTestOneInput(bytes.empty() ? &kNothing : bytes.data(), bytes.size());
}

// Whether the path lies in the corpus of real files, which may be absent outside CI.
bool IsCorpusPath(const std::filesystem::path& path)
{
    const std::string corpus = std::filesystem::path(GRIX_FUZZ_CORPUS_DIR).lexically_normal().string();
    std::error_code ec;
    const std::string normal = std::filesystem::absolute(path, ec).lexically_normal().string();
    return normal.compare(0, corpus.size(), corpus) == 0;
}

bool CorpusRequired()
{
    const char* ci = std::getenv("CI");
    return ci && std::strcmp(ci, "true") == 0;
}

} // namespace

int main(int argc, char** argv)
{
    size_t replayed = 0;
    for (int i = 1; i < argc; ++i) {
        std::error_code ec;
        const std::filesystem::path path(argv[i]);
        if (std::filesystem::is_regular_file(path, ec)) {
            Replay(path);
            ++replayed;
            continue;
        }
        if (!std::filesystem::is_directory(path, ec)) {
            if (IsCorpusPath(path) && !CorpusRequired())
                continue;
            std::fprintf(stderr, "no seeds at %s\n", argv[i]);
            return 1;
        }
        std::vector<std::filesystem::path> files;
        for (auto it = std::filesystem::recursive_directory_iterator(path, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (it->is_regular_file(ec))
                files.push_back(it->path());
        }
        std::sort(files.begin(), files.end());
        for (const auto& file : files)
            Replay(file);
        replayed += files.size();
    }
    std::printf("replayed %zu inputs\n", replayed);
    return replayed > 0 ? 0 : 1;
}
