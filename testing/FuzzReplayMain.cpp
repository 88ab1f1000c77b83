// Replays fuzz inputs through a libFuzzer entry point without libFuzzer, so
// every fuzz target builds and runs its seeds in the ordinary test build.
// Arguments are files, folders (walked recursively, in name order) or
// --list=FILE: a list of files of the corpus (GRIX_FUZZ_CORPUS_DIR), one path
// a line relative to it ('#' starts a comment), which tools/fuzz-select makes
// so that a few files reach all the code a whole corpus folder reaches. A
// missing corpus (folder or list entries) is skipped, except under CI=true; a
// listed file missing from a present corpus fails (the list wants making
// again), as does any other missing path or a run that replays nothing, so a
// target's own seeds cannot go astray unnoticed.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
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

// Replays the corpus files a list names; false (with a message) when the
// list is unreadable, names a path outside the corpus, or names a file a
// present corpus lacks.
bool ReplayList(const std::filesystem::path& list, size_t& replayed)
{
    std::ifstream in(list);
    if (!in) {
        std::fprintf(stderr, "no list at %s\n", list.c_str());
        return false;
    }
    const std::filesystem::path corpus(GRIX_FUZZ_CORPUS_DIR);
    std::error_code ec;
    const bool present = std::filesystem::is_directory(corpus, ec);
    if (!present && CorpusRequired()) {
        std::fprintf(stderr, "no corpus at %s for %s\n", corpus.c_str(), list.c_str());
        return false;
    }
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        const std::filesystem::path name = std::filesystem::path(line).lexically_normal();
        if (name.is_absolute() || name.empty() || *name.begin() == "..") {
            std::fprintf(stderr, "%s: %s lies outside the corpus\n", list.c_str(), line.c_str());
            return false;
        }
        if (!present)
            continue;
        if (!std::filesystem::is_regular_file(corpus / name, ec)) {
            std::fprintf(stderr, "%s names %s, which the corpus lacks: make the list again (tools/fuzz-select)\n",
                list.c_str(), line.c_str());
            return false;
        }
        Replay(corpus / name);
        ++replayed;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    size_t replayed = 0;
    for (int i = 1; i < argc; ++i) {
        constexpr std::string_view kList = "--list=";
        if (std::string_view(argv[i]).substr(0, kList.size()) == kList) {
            if (!ReplayList(argv[i] + kList.size(), replayed))
                return 1;
            continue;
        }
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
