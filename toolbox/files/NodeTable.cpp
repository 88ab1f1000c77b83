/*
 * Gives each path string a numeric id for the life of the process and offers text-only path
 * helpers. Entries are never removed or changed, so an id stays valid even when its item is gone.
 * Paths match by exact spelling, so normalize them first.
 */
#include "toolbox/files/NodeTable.h"

#include <filesystem>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace NodeTable {
namespace {

struct Table {
    std::mutex lock;
    std::vector<std::string> paths;            // index = id - 1
    std::unordered_map<std::string, UInt32> ids;

    Table()
    {
        // The empty entry holds id 1's place, so the first path added gets 3.
        paths = {"", "/"}; // 1: the root's parent, 2: the root
        ids.emplace("/", 2);
    }
};

Table& Shared()
{
    static Table table;
    return table;
}

} // namespace

UInt32 IdForPath(const std::string& path)
{
    Table& table = Shared();
    std::lock_guard<std::mutex> guard(table.lock);
    auto found = table.ids.find(path);
    if (found != table.ids.end())
        return found->second;
    table.paths.push_back(path);
    const UInt32 id = UInt32(table.paths.size());
    table.ids.emplace(path, id);
    return id;
}

bool PathForId(UInt32 id, std::string& path)
{
    Table& table = Shared();
    std::lock_guard<std::mutex> guard(table.lock);
    // Id 1 has no path to give, and 0 would wrap the index.
    if (id < 2 || id > table.paths.size())
        return false;
    path = table.paths[id - 1];
    return true;
}

std::string Normalize(const std::string& path)
{
    std::error_code ec;
    std::filesystem::path p(path);
    if (p.is_relative())
        p = std::filesystem::current_path(ec) / p;
    // Works on the text alone, without resolving links: "/a/b/../c/" becomes "/a/c/", and the loop
    // drops the last slash but keeps "/".
    std::string normal = p.lexically_normal().string();
    while (normal.size() > 1 && normal.back() == '/')
        normal.pop_back();
    return normal.empty() ? "/" : normal;
}

std::string ParentOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    // Both "/a" and "/" have "/" as parent.
    if (slash == std::string::npos || slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string LeafOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Join(const std::string& folder, const std::string& leaf)
{
    // Lets Join rebuild "/" from its parent "/" and empty leaf.
    if (leaf.empty())
        return folder;
    return folder == "/" ? "/" + leaf : folder + "/" + leaf;
}

} // namespace NodeTable
