// The built bundles load with dlopen and describe themselves through `main`.
#include "protocol/XPluginProtocol.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fstream>
#include <iterator>
#include <string>

namespace {

UInt32 BigEndian(const std::string& s, size_t at, int bytes)
{
    UInt32 value = 0;
    for (int i = 0; i < bytes && at + i < s.size(); ++i)
        value = value << 8 | UInt8(s[at + i]);
    return value;
}

// The first 16-bit value of the first 'FmTy' resource of a resource file; -1 without one.
int FormatOfResourceFile(const std::string& file)
{
    const UInt32 dataOffset = BigEndian(file, 0, 4);
    const UInt32 mapOffset = BigEndian(file, 4, 4);
    const UInt32 typeList = mapOffset + BigEndian(file, mapOffset + 24, 2);
    const UInt32 types = BigEndian(file, typeList, 2) + 1;
    for (UInt32 t = 0; t < types; ++t) {
        const size_t entry = typeList + 2 + 8 * t;
        if (BigEndian(file, entry, 4) != 'FmTy')
            continue;
        const UInt32 reference = typeList + BigEndian(file, entry + 6, 2);
        const UInt32 data = dataOffset + BigEndian(file, reference + 5, 3);
        return BigEndian(file, data, 4) >= 2 ? SInt16(BigEndian(file, data + 4, 2)) : -1;
    }
    return -1;
}

struct BundleCase {
    const char* folder;
    const char* name;
    const char* pkgInfo;
    const char* describeName;
    UInt32 firstType;
    UInt32 firstCreator;
    UInt32 firstFlags;
    UInt8 flags;
};

} // namespace

TEST(TextBundles, LoadAndDescribeThemselves)
{
    const BundleCase cases[] = {
        // The importer's check-file phase refuses what is no text at all.
        {GRIX_TEXT_IMPORTER_BUNDLE, "90-Text", "SVimGrix", "TEXT", '????', '????', kXMatchAny, kXDescribeCheckFile},
        {GRIX_TEXT_EXPORTER_BUNDLE, "Text", "SVexGrix", "MacTEXT", 'TEXT', 'ttxt', 0, 0},
    };
    for (const BundleCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string contents = std::string(c.folder) + "/Contents/";
        std::ifstream pkgInfo(contents + "PkgInfo", std::ios::binary);
        std::string code(8, '\0');
        pkgInfo.read(code.data(), 8);
        EXPECT_EQ(code, c.pkgInfo);
        std::ifstream resources(contents + "Resources/" + c.name + ".rsrc", std::ios::binary);
        const std::string resourceFile((std::istreambuf_iterator<char>(resources)), std::istreambuf_iterator<char>());
        EXPECT_EQ(FormatOfResourceFile(resourceFile), 4);

        const std::string library = contents + "Linux/" + c.name + ".so";
        void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
        auto entry = reinterpret_cast<XPluginMainProc>(dlsym(handle, "main"));
        ASSERT_NE(entry, nullptr);

        XDescribe describe {};
        XBlock block {};
        block.selector = kXSelectorDescribe;
        block.version = kXInterfaceVersion;
        block.describe = &describe;
        entry(&block);
        EXPECT_EQ(block.result, noErr);
        EXPECT_STREQ(describe.name, c.describeName);
        EXPECT_STREQ(describe.secondName, c.describeName);
        EXPECT_EQ(SInt32(describe.formatNumber), 4);
        EXPECT_EQ(describe.flags, c.flags);
        EXPECT_EQ(SInt16(describe.fileTypeCount), 1);
        EXPECT_EQ(UInt32(describe.fileTypes[0].fileType), c.firstType); // packed: compare copies
        EXPECT_EQ(UInt32(describe.fileTypes[0].creator), c.firstCreator);
        EXPECT_EQ(UInt32(describe.fileTypes[0].matchFlags), c.firstFlags);
        EXPECT_EQ(SInt16(describe.signatureCount), 0);

        XBlock wrongVersion {};
        wrongVersion.selector = kXSelectorDescribe;
        wrongVersion.version = 1003;
        entry(&wrongVersion);
        EXPECT_EQ(wrongVersion.result, kErrWrongInterface);
        dlclose(handle);
    }
}
