// Helpers shared by the plug-in host tests: Pascal strings, FSSpecs of items
// in folders, resource files, and test application folders.
#pragma once

#include "pluginhost/SVPluginHost.h"
#include "testing/Corpus.h"
#include "toolbox/files/Files.h"
#include "toolbox/resources/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace pluginhosttest {

namespace fs = std::filesystem;


inline std::string Text(const unsigned char* pascal)
{
    return std::string(reinterpret_cast<const char*>(pascal + 1), pascal[0]);
}

struct PStr {
    explicit PStr(const std::string& text)
    {
        bytes[0] = UInt8(text.size());
        text.copy(reinterpret_cast<char*>(bytes + 1), text.size());
    }
    operator const unsigned char*() const { return bytes; }
    Str255 bytes = {};
};

inline long DirIDOf(const fs::path& folder)
{
    FSRef ref;
    if (FSPathMakeRef(reinterpret_cast<const UInt8*>(folder.c_str()), &ref, nullptr) != noErr)
        return 0;
    FSCatalogInfo info;
    if (FSGetCatalogInfo(&ref, kFSCatInfoNodeID, &info, nullptr, nullptr, nullptr) != noErr)
        return 0;
    return long(info.nodeID);
}

// The FSSpec of a (possibly missing) item in a folder.
inline FSSpec SpecIn(const fs::path& folder, const std::string& name)
{
    FSSpec spec {};
    const OSErr err = FSMakeFSSpec(kGrixVolumeRefNum, DirIDOf(folder), PStr(name), &spec);
    EXPECT_TRUE(err == noErr || err == fnfErr) << err;
    return spec;
}

inline std::vector<std::string> Names(const SVPluginList& list)
{
    std::vector<std::string> names;
    for (ArrayIndexT i = 1; i <= ArrayIndexT(list.GetCount()); ++i)
        names.push_back(Text(list[i].fileSpec.name));
    return names;
}

inline void WriteFile(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

inline SInt16 OpenResources(const char* path)
{
    FSRef ref;
    if (FSPathMakeRef(reinterpret_cast<const UInt8*>(path), &ref, nullptr) != noErr)
        return -1;
    HFSUniStr255 dataFork;
    FSGetDataForkName(&dataFork);
    SInt16 refNum = -1;
    if (FSOpenResourceFile(&ref, dataFork.length, dataFork.unicode, fsRdPerm, &refNum) != noErr)
        return -1;
    return refNum;
}

// The test application's resource file is current for every test, as the
// application's own file is while Grix runs.
class TestAppFixture : public testing::Test {
protected:
    void SetUp() override
    {
        mAppResources = OpenResources(GRIX_TEST_APP_RSRC);
        ASSERT_NE(mAppResources, -1);
        UseResFile(mAppResources);
    }
    void TearDown() override { CloseResFile(mAppResources); }

    SInt16 mAppResources = -1;
    grixtest::ScratchDir mScratch;
};

} // namespace pluginhosttest
