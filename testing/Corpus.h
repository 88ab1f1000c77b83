// Where the tests find real files from other programs, and a scratch folder and what it holds.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace grixtest {

// The corpus folder: $GRIX_CORPUS, else the one configured at build time.
inline std::filesystem::path CorpusDir()
{
    if (const char* env = std::getenv("GRIX_CORPUS"); env && *env)
        return env;
    return GRIX_CORPUS_DEFAULT;
}

// Every regular file under corpus/<kind>, sorted; empty when the corpus is absent.
inline std::vector<std::filesystem::path> CorpusFiles(const std::string& kind, const std::string& extension = {})
{
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    const auto root = CorpusDir() / kind;
    if (!std::filesystem::is_directory(root, ec))
        return files;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) && (extension.empty() || it->path().extension() == extension))
            files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// A fresh folder under the system's temporary folder, removed with the object.
class ScratchDir {
public:
    ScratchDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "grix-test-XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data()))
            mPath = made;
    }
    ~ScratchDir()
    {
        std::error_code ec;
        if (!mPath.empty())
            std::filesystem::remove_all(mPath, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& Path() const { return mPath; }

private:
    std::filesystem::path mPath;
};

// A file's bytes, read at once (a stream's byte-wise iterators are slow in the
// sanitizer build); empty when it cannot be read.
inline std::string ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return {};
    std::string bytes(size_t(std::max<std::streamoff>(in.tellg(), 0)), '\0');
    in.seekg(0);
    in.read(bytes.data(), std::streamsize(bytes.size()));
    bytes.resize(size_t(in.gcount()));
    return bytes;
}

// The names of what a folder holds, hidden files and companions too, sorted.
inline std::vector<std::string> NamesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace grixtest
