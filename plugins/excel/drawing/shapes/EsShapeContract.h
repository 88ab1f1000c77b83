// What an adjuster needs of its definitions, found by running it: the least
// sub-shapes and points it runs on without reaching past them (over values
// absent, at the ends of their ranges and at random), and which coordinates
// it writes. Preset definitions are checked against it: under an adjuster
// that returns "done" every coordinate it does not always write stays
// unscaled, so it must be 0.
#pragma once

#include "plugins/excel/drawing/shapes/EsAdjustValues.h"
#include "plugins/excel/drawing/shapes/EsAdjusters.h"

#include <vector>

struct EsShapeContract {
    // Which parts of a coordinate pair a run wrote.
    enum : UInt8 { kX = 1, kY = 2 };

    struct Shape {
        int points = 0;               // the least point count
        UInt8 insideAlways = 0;       // kX, kY: written by every run
        UInt8 insideEver = 0;         // written by some run
        std::vector<UInt8> always;    // per point
        std::vector<UInt8> ever;
    };

    UInt16 type = 0;
    bool done = false;  // the adjuster leaves the definition at the frame's size
    bool found = false; // false when no block up to the search's limit sufficed
    std::vector<Shape> shapes; // the least sub-shape count is shapes.size()
    // A value the adjuster must survive: definitions are tested with each.
    struct Run {
        EsAdjustValues values;
        tagDPOINT size;
    };

    // Finds the contract of a type by running its adjuster on definitions of
    // the given size (W x H) filled with sentinels.
    static EsShapeContract Extract(UInt16 type, tagDPOINT designSize);
    // The runs the contract is found over: values absent, each value and all
    // of them at the ends of the range and beyond, and random ones.
    static const std::vector<Run>& Runs();
};
