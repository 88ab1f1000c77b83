// grix-shapes: what the preset shapes' adjusters need of their definitions.
// Usage:
//   grix-shapes contract               the contract of every adjusted type, as JSON
#include "plugins/excel/drawing/shapes/EsShapeContract.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The low two bits choose the name: 1 is "x", 2 is "y", 3 is "xy", and 0 gives an empty string.
// Higher bits are masked off.
const char* Pair(UInt8 bits)
{
    static const char* const names[] = {"", "x", "y", "xy"};
    return names[bits & 3];
}

// Prints while it goes and stops with status 1 at the first type without a contract, so the JSON
// is whole only on status 0.
int WriteContracts()
{
    std::printf("{\n");
    // Skipped types leave no trace, so the separator goes in front of each entry but the first one
    // printed.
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
            // n is 0 for the first sub-shape, which therefore gets no comma. The "always" and
            // "ever" lists that follow have one string for each point.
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

} // namespace

// Arguments after the command are ignored. A missing or unknown command returns 2, apart from the
// 1 of a failed contract.
int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "contract") == 0)
        return WriteContracts();
    std::fprintf(stderr, "usage: grix-shapes contract\n");
    return 2;
}
