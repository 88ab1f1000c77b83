// The compiled preset definitions the bundles carry, opened once for the
// test run and kept open; the tests make it the current resource file.
#pragma once

#include "toolbox/files/Files.h"
#include "toolbox/resources/Resources.h"

#include <gtest/gtest.h>

namespace estest {

inline SInt16 PresetShapesFile()
{
    static const SInt16 file = [] {
        FSRef ref;
        SInt16 opened = -1;
        HFSUniStr255 dataFork;
        FSGetDataForkName(&dataFork);
        if (FSPathMakeRef(reinterpret_cast<const UInt8*>(GRIX_PRESET_SHAPES_RSRC), &ref, nullptr) != noErr ||
            FSOpenResourceFile(&ref, dataFork.length, dataFork.unicode, fsRdPerm, &opened) != noErr)
            ADD_FAILURE() << "cannot open " << GRIX_PRESET_SHAPES_RSRC;
        return opened;
    }();
    return file;
}

} // namespace estest
