// Process-wide ids for paths: directory ids of FSSpecs and node ids of FSRefs.
// The root "/" is 2 and its pseudo-parent 1, as on the Mac; other paths get
// ids in the order they are first seen and keep them for the process's life.
#pragma once

#include "toolbox/MacTypes.h"

#include <string>

namespace NodeTable {

/// Id of an absolute, lexically normal path, assigning one when new.
UInt32 IdForPath(const std::string& path);
/// Path of an id; false for an id never given out.
bool PathForId(UInt32 id, std::string& path);
/// Absolute, lexically normal form of a path (relative ones from the working directory).
std::string Normalize(const std::string& path);
/// Parent folder of a normalized path ("/" for "/").
std::string ParentOf(const std::string& path);
/// Last component of a normalized path (empty for "/").
std::string LeafOf(const std::string& path);
/// Joins a folder path and a leaf name.
std::string Join(const std::string& folder, const std::string& leaf);

} // namespace NodeTable
