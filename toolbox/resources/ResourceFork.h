// The resource file format, in memory: header, data area, and the map with
// its type list, reference lists and name list (all big-endian). Shared by the
// Resource Manager and the resource compiler, so it depends on nothing else.
#pragma once

#include "toolbox/resources/ResourceErrors.h"

#include <memory>
#include <string>
#include <vector>

typedef std::shared_ptr<const std::vector<UInt8>> SharedBytes;

struct ResourceRecord {
    ResType type = 0;
    ResID id = 0;
    bool hasName = false;
    std::string name;       // Mac Roman bytes, at most 255
    UInt8 attributes = 0;
    SharedBytes bytes;      // the resource's data: bytes[offset, offset + length)
    size_t offset = 0;
    size_t length = 0;
};

struct ResourceForkImage {
    UInt16 mapAttributes = 0;
    std::vector<ResourceRecord> records; // any order; written grouped by type in order of first appearance
};

namespace ResourceFork {

// Data offsets are 24 bits, so the data area stays below 16 MB.
constexpr size_t kMaxDataArea = 0xFFFFFF;
constexpr size_t kHeaderAreaSize = 256;

/// Reads a whole resource fork; mapReadErr when any field points outside the
/// fork or its map (records keep a reference to bytes, nothing is copied).
OSErr Parse(const SharedBytes& bytes, ResourceForkImage& image);
/// Writes the image as a resource fork; addResFailed when it does not fit the format.
/// On success recordOffsets[i] is where record i's data starts in the output.
OSErr Serialize(const ResourceForkImage& image, std::vector<UInt8>& out, std::vector<size_t>* recordOffsets = nullptr);
/// A fork holding no resources.
std::vector<UInt8> EmptyFork();

} // namespace ResourceFork
