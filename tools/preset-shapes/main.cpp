// grix-shapes: the preset shapes' definitions and their adjusters.
// Usage:
//   grix-shapes contract                 what each adjuster needs of its definitions, as JSON
//   grix-shapes complete DRAFT.rsrc BAKE the drafts of generate.py completed by their adjusters
//   grix-shapes sheet RESOURCES.rsrc OUT.svg
//                                        a contact sheet of every definition: at its defaults and
//                                        with its first value at the ends of its range
#include "plugins/excel/drawing/shapes/EsScaler.h"
#include "plugins/excel/drawing/shapes/EsShapeContract.h"
#include "plugins/excel/drawing/shapes/EsShapeResource.h"
#include "tools/preset-shapes/ShapeSheet.h"

#include "framework/core/StHandleBlock.h"
#include "toolbox/files/Files.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/resources/Resources.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Bit 0 stands for x and bit 1 for y, so 1 gives "x", 2 gives "y", 3 gives "xy" and 0 the empty
// string. The mask keeps the index inside the table whatever the higher bits hold.
const char* Pair(UInt8 bits)
{
    static const char* const names[] = {"", "x", "y", "xy"};
    return names[bits & 3];
}

// Types whose adjuster is AdjustNothing get no entry. The JSON is printed type by type, so when a
// type has no contract the status is 1 and stdout holds only the entries before it; use the output
// only on status 0.
int WriteContracts()
{
    std::printf("{\n");
    // The comma is written before an entry, not after it: types are skipped on the way, so which
    // one comes last isn't known when an entry ends.
    bool first = true;
    for (UInt16 type = 1; type < 203; ++type) {
        if (EsAdjusterFor(type) == AdjustNothing)
            continue;
        const EsShapeContract contract = EsShapeContract::Extract(type, {720, 720});
        if (!contract.found) {
            std::fprintf(stderr, "type %u: no definition of up to 40 sub-shapes suffices\n", type);
            return 1;
        }
        std::printf("%s  \"%u\": {\"done\": %s, \"shapes\": [", first ? "" : ",\n", type,
            contract.done ? "true" : "false");
        first = false;
        for (size_t n = 0; n < contract.shapes.size(); ++n) {
            const EsShapeContract::Shape& shape = contract.shapes[n];
            // Each sub-shape gives its point count, then the axes of its inside point and of each
            // of its points, first those always needed and then those ever needed. Both lists have
            // one string per point.
            std::printf("%s\n    {\"points\": %d, \"inside\": [\"%s\", \"%s\"], \"always\": [", n ? "," : "",
                shape.points, Pair(shape.insideAlways), Pair(shape.insideEver));
            for (int k = 0; k < shape.points; ++k)
                std::printf("%s\"%s\"", k ? ", " : "", Pair(shape.always[k]));
            std::printf("], \"ever\": [");
            for (int k = 0; k < shape.points; ++k)
                std::printf("%s\"%s\"", k ? ", " : "", Pair(shape.ever[k]));
            std::printf("]}");
        }
        std::printf("]}");
    }
    std::printf("\n}\n");
    return 0;
}

// Makes a resource file the current one.
bool UseResources(const char* path, SInt16& file)
{
    FSRef ref;
    if (FSPathMakeRef(reinterpret_cast<const UInt8*>(path), &ref, nullptr) != noErr)
        return false;
    // Names the data fork explicitly, as the resources lie there and not in a classic resource
    // fork. The file is opened for reading only.
    HFSUniStr255 dataFork;
    FSGetDataForkName(&dataFork);
    if (FSOpenResourceFile(&ref, dataFork.length, dataFork.unicode, fsRdPerm, &file) != noErr)
        return false;
    // The Count1 and Get1 calls look only in the current resource file, so this must come before
    // them. The caller closes the file through the reference it got.
    UseResFile(file);
    return true;
}

// What one type's draft is adjusted with. A like of 0 means the type's own adjuster.
struct Bake {
    UInt16 like = 0;
    EsAdjustValues values;
};

// Lines "TYPE [like OTHER] [N:VALUE ...]".
std::map<UInt16, Bake> ReadBakes(const char* path)
{
    std::map<UInt16, Bake> bakes;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        unsigned type;
        // Blank lines and lines that don't start with a number are passed over.
        if (!(words >> type))
            continue;
        // A second line for the same type adds to the same entry. The line "12 like 7 1:300" makes
        // entry 12 with like 7 and sets value 1 to 300.
        Bake& bake = bakes[UInt16(type)];
        std::string word;
        while (words >> word) {
            if (word == "like") {
                unsigned other = 0;
                // If no number follows, other stays 0 and the stream fails, which ends the line
                // with the type's own adjuster in force.
                words >> other;
                bake.like = UInt16(other);
            } else if (size_t colon = word.find(':'); colon != std::string::npos) {
                bake.values.Set(std::stoi(word.substr(0, colon)), std::stoi(word.substr(colon + 1)));
            }
        }
    }
    return bakes;
}

// Prints one line for each definition, followed by one line for each of its sub-shapes. A draft
// that doesn't parse or adjust ends the run with status 1.
int Complete(const char* draftPath, const char* bakePath)
{
    SInt16 file;
    if (!UseResources(draftPath, file)) {
        std::fprintf(stderr, "%s: not a resource file\n", draftPath);
        return 1;
    }
    const std::map<UInt16, Bake> bakes = ReadBakes(bakePath);
    const ResourceCount count = Count1Resources(kShapeDefType);
    // Resource Manager indexes start at 1. Releasing a resource drops its data but not its map
    // entry, so the count and the indexes hold through the loop.
    for (ResourceIndex i = 1; i <= count; ++i) {
        Handle resource = Get1IndResource(kShapeDefType, i);
        ResID id;
        ResType type;
        GetResInfo(resource, &id, &type, nullptr);
        // Parse gets a bare pointer into the handle, so the block must not move while it reads.
        HLock(resource);
        StHandleBlock block(EsShapeResource::Parse(reinterpret_cast<const UInt8*>(*resource),
            size_t(GetHandleSize(resource))));
        ReleaseResource(resource);
        if (!block.IsValid()) {
            std::fprintf(stderr, "type %d: the draft does not read\n", id);
            return 1;
        }
        // With a like, only the adjuster comes from the other type; the draft and the printed id
        // remain this type's own.
        UInt16 adjusted = UInt16(id);
        EsAdjustValues values;
        if (auto found = bakes.find(UInt16(id)); found != bakes.end()) {
            values = found->second.values;
            if (found->second.like)
                adjusted = found->second.like;
        }
        EsShapeDef* def = reinterpret_cast<EsShapeDef*>(*block.Get());
        const size_t size = size_t(GetHandleSize(block));
        EsShapeDefAccess access(def, size);
        EsAdjusterFor(adjusted)(access, values, {0, 0});
        // The adjuster works through access, which records whether it went outside the size bytes
        // of the draft. This is checked before anything of the definition is printed.
        if (access.Overran() || !access.AllFinite()) {
            std::fprintf(stderr, "type %d: its adjuster %s\n", id,
                access.Overran() ? "reaches past the draft" : "leaves no number");
            return 1;
        }
        // Nine significant digits are enough to read a 32-bit float back exactly.
        std::printf("%d %.9g %.9g %.9g %.9g %.9g %.9g %u\n", id, def->width, def->height, def->textLeft,
            def->textTop, def->textRight, def->textBottom, unsigned(def->count));
        std::vector<EsOneShape*> shapes;
        EsIndexShapeDef(def, size, shapes);
        // A line has four modifier numbers, the inside point, the flags and the count, then count
        // pairs of coordinates: a sub-shape of 2 points gives 8 numbers and 4 more.
        for (const EsOneShape* shape : shapes) {
            std::printf("%u %u %u %u %.9g %.9g %u %u", shape->modifier.red, shape->modifier.green,
                shape->modifier.blue, shape->modifier.tint, shape->inside.x, shape->inside.y, unsigned(shape->flags),
                unsigned(shape->count));
            for (UInt16 k = 0; k < shape->count; ++k)
                std::printf(" %.9g %.9g", shape->Points()[k].x, shape->Points()[k].y);
            std::printf("\n");
        }
    }
    CloseResFile(file);
    return 0;
}

int Sheet(const char* resourcesPath, const char* outputPath)
{
    SInt16 file;
    if (!UseResources(resourcesPath, file)) {
        std::fprintf(stderr, "%s: not a resource file\n", resourcesPath);
        return 1;
    }
    std::ofstream out(outputPath);
    WriteShapeSheet(out);
    CloseResFile(file);
    // A stream that failed to open stays failed through the writes, so this one test covers both.
    return out ? 0 : 1;
}

} // namespace

// Status 2 means a wrong command line, 1 a command that failed. The argument count must match
// exactly.
int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "contract") == 0)
        return WriteContracts();
    if (argc == 4 && std::strcmp(argv[1], "complete") == 0)
        return Complete(argv[2], argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "sheet") == 0)
        return Sheet(argv[2], argv[3]);
    std::fprintf(stderr, "usage: grix-shapes contract | complete DRAFT.rsrc BAKE | sheet RESOURCES.rsrc OUT.svg\n");
    return 2;
}
