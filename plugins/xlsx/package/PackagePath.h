// Part names inside the package: where a relationship target points, and
// the relationships part that belongs to a part.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The member name of a relationship target as the source part sees it:
// "/xl/x.xml" from the package root, anything else from the source part's
// folder, with "." and ".." resolved. Nullopt for a target that leaves the
// package, is empty, or names a folder.
std::optional<std::string> ResolvePartName(std::string_view sourcePart, std::string_view target);

// The relationships part of a part: "xl/_rels/workbook.xml.rels" for
// "xl/workbook.xml"; "_rels/.rels" for the package itself (an empty name).
std::string RelationshipsPartName(std::string_view part);

// The text after the last '/' (all of it without one).
std::string_view FileNameOf(std::string_view path);
