/*
 * Works on part names as plain text, without looking whether such a part exists. ResolvePartName
 * joins a target to its source's folder and then rebuilds the path segment by segment, while
 * RelationshipsPartName splits a name at its last slash and puts the "_rels/" folder in between.
 */
#include "plugins/xlsx/package/PackagePath.h"

#include <vector>

std::optional<std::string> ResolvePartName(std::string_view sourcePart, std::string_view target)
{
    // A fragment or query never names another part.
    if (const size_t cut = target.find_first_of("#?"); cut != std::string_view::npos)
        target = target.substr(0, cut);
    // A target that was nothing but a fragment, such as "#Sheet2", ends here too.
    if (target.empty())
        return std::nullopt;

    std::string joined;
    if (target.front() == '/') {
        joined = target.substr(1);
    } else {
        const size_t slash = sourcePart.rfind('/');
        if (slash != std::string_view::npos)
            joined = sourcePart.substr(0, slash + 1);
        joined += target;
    }

    // The segments are views into joined, which must stay unchanged until the name is built. From
    // "xl/worksheets/sheet1.xml", the target "../media/a.png" joins to
    // "xl/worksheets/../media/a.png"; ".." removes "worksheets", giving "xl/media/a.png".
    std::vector<std::string_view> segments;
    std::string_view rest = joined;
    bool endsInSlash = false;
    while (!rest.empty()) {
        const size_t slash = rest.find('/');
        const std::string_view segment = rest.substr(0, slash);
        endsInSlash = slash != std::string_view::npos && slash + 1 == rest.size();
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (segment.empty() || segment == ".")
            continue;
        if (segment == "..") {
            if (segments.empty())
                return std::nullopt; // above the package root
            segments.pop_back();
            continue;
        }
        segments.push_back(segment);
    }
    if (segments.empty() || endsInSlash)
        return std::nullopt;
    std::string name;
    for (const std::string_view segment : segments) {
        if (!name.empty())
            name += '/';
        name += segment;
    }
    return name;
}

std::string RelationshipsPartName(std::string_view part)
{
    const size_t slash = part.rfind('/');
    const std::string_view folder = slash == std::string_view::npos ? std::string_view() : part.substr(0, slash + 1);
    const std::string_view file = FileNameOf(part);
    std::string name(folder);
    name += "_rels/";
    name += file;
    name += ".rels";
    return name;
}

std::string_view FileNameOf(std::string_view path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}
