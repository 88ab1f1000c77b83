#include "toolbox/bundles/CFBundle.h"

#include "testing/Corpus.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

void WriteFile(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

CFURLRef MakeURL(const fs::path& path)
{
    const std::string text = path.string();
    return CFURLCreateFromFileSystemRepresentation(
        kCFAllocatorDefault, reinterpret_cast<const UInt8*>(text.data()), CFIndex(text.size()), true);
}

// A bundle object for a folder, released with the fixture.
class BundleFixture : public testing::Test {
protected:
    CFBundleRef Open(const fs::path& folder)
    {
        CFURLRef url = MakeURL(folder);
        CFBundleRef bundle = CFBundleCreate(kCFAllocatorDefault, url);
        CFRelease(url);
        if (bundle)
            mBundles.push_back(bundle);
        return bundle;
    }
    void TearDown() override
    {
        for (CFBundleRef bundle : mBundles)
            CFRelease(bundle);
    }
    // NAME.bundle with the test executable in place.
    fs::path MakeLoadableBundle(const std::string& name)
    {
        const fs::path folder = mScratch.Path() / (name + ".bundle");
        fs::create_directories(folder / "Contents/Linux");
        fs::copy_file(GRIX_TEST_BUNDLE_CODE, folder / "Contents/Linux" / (name + ".so"));
        WriteFile(folder / "Contents/PkgInfo", "SVimGrix");
        return folder;
    }

    grixtest::ScratchDir mScratch;
    std::vector<CFBundleRef> mBundles;
};

TEST_F(BundleFixture, ReadsPackageInfo)
{
    struct Case {
        const char* what;
        const char* pkgInfo; // null: no file
        OSType type;
        OSType creator;
    };
    const Case cases[] = {
        {"importer", "SVimGrix", 'SVim', 'Grix'},
        {"longer file: the first eight bytes count", "SVexGrixAPPL", 'SVex', 'Grix'},
        {"cut short", "SVimGri", '????', '????'},
        {"empty", "", '????', '????'},
        {"missing", nullptr, '????', '????'},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = mScratch.Path() / ("B" + std::to_string(index++) + ".bundle");
        fs::create_directories(folder / "Contents");
        if (c.pkgInfo)
            WriteFile(folder / "Contents/PkgInfo", c.pkgInfo);
        CFBundleRef bundle = Open(folder);
        ASSERT_NE(bundle, nullptr);
        UInt32 type = 0, creator = 0;
        CFBundleGetPackageInfo(bundle, &type, &creator);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(creator, c.creator);
    }
}

TEST_F(BundleFixture, PackageInfoThatIsAFolderReadsAsUnknown)
{
    const fs::path folder = mScratch.Path() / "Odd.bundle";
    fs::create_directories(folder / "Contents/PkgInfo");
    UInt32 type = 0, creator = 0;
    CFBundleGetPackageInfo(Open(folder), &type, &creator);
    EXPECT_EQ(type, '????');
    EXPECT_EQ(creator, '????');
}

TEST_F(BundleFixture, OnlyFoldersMakeBundles)
{
    WriteFile(mScratch.Path() / "Plain.bundle", "not a folder");
    EXPECT_EQ(Open(mScratch.Path() / "Plain.bundle"), nullptr);
    EXPECT_EQ(Open(mScratch.Path() / "Missing.bundle"), nullptr);
    EXPECT_EQ(CFBundleCreate(kCFAllocatorDefault, nullptr), nullptr);
}

TEST_F(BundleFixture, FindsItsExecutableAndResourcesByName)
{
    const fs::path folder = mScratch.Path() / "Excel.bundle";
    fs::create_directories(folder);
    CFBundleRef bundle = Open(mScratch.Path() / "Excel.bundle/");
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(CFBundleExecutablePath(bundle), (folder / "Contents/Linux/Excel.so").string());
    EXPECT_EQ(CFBundleResourceFilePath(bundle), (folder / "Contents/Resources/Excel.rsrc").string());
}

TEST_F(BundleFixture, LoadsLooksUpAndUnloads)
{
    CFBundleRef bundle = Open(MakeLoadableBundle("Good"));
    ASSERT_NE(bundle, nullptr);
    EXPECT_FALSE(CFBundleIsExecutableLoaded(bundle));
    ASSERT_TRUE(CFBundleLoadExecutable(bundle));
    EXPECT_TRUE(CFBundleLoadExecutable(bundle)) << "a second load is harmless";

    auto answer = reinterpret_cast<int (*)()>(CFBundleGetFunctionPointerForName(bundle, CFSTR("BundleAnswer")));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(CFBundleGetFunctionPointerForName(bundle, CFSTR("NoSuchFunction")), nullptr);

    CFBundleUnloadExecutable(bundle);
    EXPECT_FALSE(CFBundleIsExecutableLoaded(bundle));
    CFBundleUnloadExecutable(bundle);
}

TEST_F(BundleFixture, LookupLoadsTheExecutableWhenNeeded)
{
    CFBundleRef bundle = Open(MakeLoadableBundle("Lazy"));
    EXPECT_NE(CFBundleGetFunctionPointerForName(bundle, CFSTR("BundleAnswer")), nullptr);
    EXPECT_TRUE(CFBundleIsExecutableLoaded(bundle));
}

TEST_F(BundleFixture, BrokenExecutablesDoNotLoad)
{
    struct Case {
        const char* what;
        void (*damage)(const fs::path& executable);
    };
    const Case cases[] = {
        {"missing", [](const fs::path& so) { fs::remove(so); }},
        {"not an object file", [](const fs::path& so) { WriteFile(so, "garbage, not ELF"); }},
        {"empty", [](const fs::path& so) { WriteFile(so, ""); }},
        {"a folder", [](const fs::path& so) { fs::remove(so); fs::create_directory(so); }},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "Broken" + std::to_string(index++);
        const fs::path folder = MakeLoadableBundle(name);
        c.damage(folder / "Contents/Linux" / (name + ".so"));
        CFBundleRef bundle = Open(folder);
        ASSERT_NE(bundle, nullptr);
        EXPECT_FALSE(CFBundleLoadExecutable(bundle));
        EXPECT_FALSE(CFBundleIsExecutableLoaded(bundle));
        EXPECT_EQ(CFBundleGetFunctionPointerForName(bundle, CFSTR("BundleAnswer")), nullptr);
    }
}

TEST(CFObjects, RetainAndRelease)
{
    CFStringRef text = CFStringCreateWithCString(kCFAllocatorDefault, "main", kCFStringEncodingUTF8);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(CFGetRetainCount(text), 1);
    EXPECT_EQ(CFRetain(text), text);
    EXPECT_EQ(CFGetRetainCount(text), 2);
    CFRelease(text);
    EXPECT_EQ(CFGetRetainCount(text), 1);
    CFRelease(text); // the last reference: the sanitizer build sees a leak or a double free otherwise
    CFRelease(nullptr);
    EXPECT_EQ(CFRetain(nullptr), nullptr);
}

TEST(CFObjects, ConstantStringsAreSharedAndNeverFreed)
{
    CFStringRef a = CFSTR("main");
    EXPECT_EQ(a, CFSTR("main"));
    CFRelease(a);
    CFRelease(a);
    EXPECT_STREQ(CFStringUTF8(a), "main");
}

TEST(CFObjects, StringEncodings)
{
    struct Case {
        const char* what;
        const char* text;
        CFStringEncoding encoding;
        bool made;
    };
    const Case cases[] = {
        {"UTF-8", "Gr\xC3\xBC" "\xC3\x9F" "e", kCFStringEncodingUTF8, true},
        {"bad UTF-8 continuation", "Gr\xC3(", kCFStringEncodingUTF8, false},
        {"UTF-8 cut short", "\xE2\x82", kCFStringEncodingUTF8, false},
        {"ASCII", "main", kCFStringEncodingASCII, true},
        {"8-bit text as ASCII", "caf\xE9", kCFStringEncodingASCII, false},
        {"unsupported encoding", "main", 0x0100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CFStringRef string = CFStringCreateWithCString(kCFAllocatorDefault, c.text, c.encoding);
        EXPECT_EQ(string != nullptr, c.made);
        if (string) {
            EXPECT_STREQ(CFStringUTF8(string), c.text);
            CFRelease(string);
        }
    }
    EXPECT_EQ(CFStringCreateWithCString(kCFAllocatorDefault, nullptr, kCFStringEncodingUTF8), nullptr);
}

TEST(CFObjects, URLsKeepTheirPath)
{
    const std::string path = "/tmp/some folder/Excel.bundle";
    CFURLRef url = CFURLCreateFromFileSystemRepresentation(
        kCFAllocatorDefault, reinterpret_cast<const UInt8*>(path.data()), CFIndex(path.size()), true);
    ASSERT_NE(url, nullptr);
    EXPECT_EQ(std::string(CFURLPath(url)), path);
    CFRelease(url);

    const char withNul[] = {'/', 'a', '\0', 'b'};
    EXPECT_EQ(CFURLCreateFromFileSystemRepresentation(
                  kCFAllocatorDefault, reinterpret_cast<const UInt8*>(withNul), 4, false),
        nullptr);
    EXPECT_EQ(CFURLCreateFromFileSystemRepresentation(kCFAllocatorDefault, nullptr, 0, false), nullptr);
}

TEST(CFObjects, URLsFromFileReferences)
{
    grixtest::ScratchDir scratch;
    const fs::path file = scratch.Path() / "named file";
    WriteFile(file, "x");
    FSRef ref;
    ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(file.c_str()), &ref, nullptr), noErr);
    CFURLRef url = CFURLCreateFromFSRef(kCFAllocatorDefault, &ref);
    ASSERT_NE(url, nullptr);
    EXPECT_EQ(fs::path(CFURLPath(url)), file);
    CFRelease(url);
    EXPECT_EQ(CFURLCreateFromFSRef(kCFAllocatorDefault, nullptr), nullptr);
}

} // namespace
