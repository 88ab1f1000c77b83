/*
 * Runs the Resource Manager against real files in a scratch folder: tests create a resource file,
 * add resources, close it, and reopen it to compare what comes back. The fixture supplies the
 * folder and opens data-fork files, while the companion tests go through FSSpec calls to reach
 * resource forks. The current file, the search chain, ResError and the SetResLoad setting are
 * shared by all calls, so ResError has to be read right after the call it belongs to. Tests close
 * the files they open, which makes the toolbox's file current again for the next one.
 */
#include "toolbox/resources/Resources.h"

#include "toolbox/files/tests/FileTestSupport.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QDPattern.h"
#include "toolbox/resources/ResourceFork.h"

#include "testing/Corpus.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace filetest;

namespace {

// The handle must be non-null and loaded. The size comes from the handle, so zero bytes in the
// data are kept.
std::string Contents(Handle h)
{
    return std::string(*h, size_t(GetHandleSize(h)));
}

// The caller owns the handle until AddResource succeeds; from then on it belongs to the file and
// goes away when that is closed. After a refused AddResource the test still has to dispose of it.
Handle MakeHandle(const std::string& text)
{
    Handle h = NewHandle(Size(text.size()));
    std::memcpy(*h, text.data(), text.size());
    return h;
}

class ResourceManager : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion in SetUp makes the test body be skipped, so no test runs without a
        // usable folder.
        ASSERT_FALSE(mScratch.Path().empty());
        ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(mScratch.Path().c_str()), &mFolder, nullptr), noErr);
    }

    // A new data-fork resource file in the scratch folder, opened read-write.
    SInt16 CreateDataForkFile(const std::string& name, FSRef* ref = nullptr)
    {
        // Each char becomes one UniChar, which is right for ASCII names only.
        std::vector<UniChar> units(name.begin(), name.end());
        FSRef made;
        EXPECT_EQ(FSCreateResourceFile(&mFolder, units.size(), units.data(), kFSCatInfoNone, nullptr, 0, nullptr,
                                       &made, nullptr),
                  noErr);
        if (ref)
            *ref = made;
        // Creating the file does not open it; opening also makes it the current file, so
        // AddResource can follow directly.
        return Open(made, fsRdWrPerm);
    }

    SInt16 Open(const FSRef& ref, SInt8 permission)
    {
        SInt16 refNum = -1;
        EXPECT_EQ(FSOpenResourceFile(&ref, 0, nullptr, permission, &refNum), noErr);
        return refNum;
    }

    grixtest::ScratchDir mScratch;
    FSRef mFolder;
};

TEST_F(ResourceManager, WrittenFileReadsBackIdentically)
{
    FSRef ref;
    const SInt16 refNum = CreateDataForkFile("doc.rsrc", &ref);
    ASSERT_GT(refNum, 0);
    EXPECT_EQ(CurResFile(), refNum);
    AddResource(MakeHandle("\x05Hello"), 'STR ', 128, PStr("greeting"));
    ASSERT_EQ(ResError(), noErr);
    Handle picture = MakeHandle(std::string(1000, '\x11'));
    AddResource(picture, 'PICT', 1, nullptr);
    SetResAttrs(picture, resPurgeable);
    // Neither data nor name: after reopening, this must be a valid handle of size 0 rather than a
    // missing resource.
    AddResource(MakeHandle(""), 'STR ', 129, PStr(""));
    // Closing writes the three resources and disposes of their handles, so picture must not be
    // used after this line.
    CloseResFile(refNum);
    ASSERT_EQ(ResError(), noErr);
    const std::vector<UInt8> written = ReadBytes(mScratch.Path() / "doc.rsrc");

    const SInt16 again = Open(ref, fsRdPerm);
    ASSERT_GT(again, 0);
    EXPECT_EQ(Count1Resources('STR '), 2);
    EXPECT_EQ(Count1Types(), 2);
    Handle greeting = Get1NamedResource('STR ', PStr("greeting"));
    ASSERT_NE(greeting, nullptr);
    EXPECT_EQ(Contents(greeting), "\x05Hello");
    ResID id;
    ResType type;
    Str255 name;
    GetResInfo(greeting, &id, &type, name);
    EXPECT_EQ(id, 128);
    EXPECT_EQ(type, ResType('STR '));
    EXPECT_EQ(Text(name), "greeting");
    EXPECT_EQ(HomeResFile(greeting), again);
    Handle pict = Get1Resource('PICT', 1);
    ASSERT_NE(pict, nullptr);
    EXPECT_EQ(Contents(pict), std::string(1000, '\x11'));
    EXPECT_EQ(GetResAttrs(pict), resPurgeable);
    Handle empty = Get1Resource('STR ', 129);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(GetHandleSize(empty), 0);
    GetResInfo(empty, &id, &type, name);
    EXPECT_EQ(name[0], 0);
    CloseResFile(again);

    // Opening for writing and closing without changes rewrites nothing.
    const SInt16 third = Open(ref, fsRdWrPerm);
    CloseResFile(third);
    EXPECT_EQ(ReadBytes(mScratch.Path() / "doc.rsrc"), written);
}

TEST_F(ResourceManager, DamagedFilesAreRefusedWithMapReadErr)
{
    ResourceForkImage image;
    ResourceRecord record;
    record.type = 'TEST';
    record.bytes = std::make_shared<std::vector<UInt8>>(10, 1);
    record.length = 10;
    image.records.push_back(record);
    std::vector<UInt8> good;
    ASSERT_EQ(ResourceFork::Serialize(image, good), noErr);

    struct Case { const char* fault; std::vector<UInt8> bytes; OSErr error; };
    std::vector<UInt8> badMap = good;
    // Highest byte of the map offset, which moves the map to 0x7F000000 or beyond, far past the
    // end of the file.
    badMap[4] = 0x7F;
    std::vector<UInt8> badData = good;
    // The length 10 becomes 0x4000000A, over a billion bytes.
    badData[256] = 0x40; // length of the first resource
    const Case cases[] = {
        {"empty file", {}, eofErr},
        {"garbage", std::vector<UInt8>(40, 0xEE), mapReadErr},
        {"map offset out of range", badMap, mapReadErr},
        {"data length out of range", badData, mapReadErr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        WriteBytes(mScratch.Path() / "bad.rsrc", c.bytes);
        FSRef ref;
        ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>((mScratch.Path() / "bad.rsrc").c_str()), &ref, nullptr), noErr);
        const SInt16 before = CurResFile();
        // An arbitrary marker: a failed open must leave the caller's refNum untouched as well as
        // the current file. HOpenResFile, checked after the loop, returns its refNum instead and
        // so reports failure as -1.
        SInt16 refNum = 77;
        EXPECT_EQ(FSOpenResourceFile(&ref, 0, nullptr, fsRdPerm, &refNum), c.error);
        EXPECT_EQ(ResError(), c.error);
        EXPECT_EQ(refNum, 77);
        EXPECT_EQ(CurResFile(), before);
    }
    EXPECT_EQ(HOpenResFile(0, DirIDOf(mScratch.Path()), PStr("missing"), fsRdPerm), -1);
    EXPECT_EQ(ResError(), fnfErr);
}

TEST_F(ResourceManager, SearchChainLooksInTheCurrentFileAndThoseOpenedBefore)
{
    const SInt16 first = CreateDataForkFile("first.rsrc");
    AddResource(MakeHandle("first"), 'TEST', 128, nullptr);
    AddResource(MakeHandle("only in first"), 'TEST', 200, nullptr);
    const SInt16 second = CreateDataForkFile("second.rsrc");
    AddResource(MakeHandle("second"), 'TEST', 128, nullptr);

    // Both files have an ID 128, and the current file hides the one opened earlier. ID 200 exists
    // only in the first file, so the search goes on to it, while Get1Resource stops at the current
    // file.
    EXPECT_EQ(Contents(GetResource('TEST', 128)), "second");
    EXPECT_EQ(Contents(GetResource('TEST', 200)), "only in first");
    EXPECT_EQ(Get1Resource('TEST', 200), nullptr);
    EXPECT_EQ(ResError(), resNotFound);
    // Hidden duplicates count too: two in the first file and one in the second.
    EXPECT_EQ(CountResources('TEST'), 3);
    EXPECT_EQ(Count1Resources('TEST'), 1);
    EXPECT_EQ(Unique1ID('TEST'), 129);
    // The chain uses 128 and 200, so the first free ID from 128 up is 129, not 201.
    EXPECT_EQ(UniqueID('TEST'), 129);

    // With the first file current, the second is no longer searched, although it is still open.
    UseResFile(first);
    EXPECT_EQ(Contents(GetResource('TEST', 128)), "first");
    UseResFile(12345);
    EXPECT_EQ(ResError(), resFNotFound);
    EXPECT_EQ(CurResFile(), first);

    UseResFile(second);
    CloseResFile(second);
    // Closing the current file falls back to the one opened before it, and in the end to the
    // toolbox's file.
    EXPECT_EQ(CurResFile(), first);
    CloseResFile(first);
    EXPECT_EQ(CurResFile(), kSystemResFile);
    CloseResFile(first);
    EXPECT_EQ(ResError(), resFNotFound);
}

TEST_F(ResourceManager, HandlesBelongToTheResourceManagerUntilDetached)
{
    FSRef ref;
    const SInt16 refNum = CreateDataForkFile("h.rsrc", &ref);
    AddResource(MakeHandle("data"), 'TEST', 1, nullptr);
    Handle added = Get1Resource('TEST', 1);
    // The refusal leaves the handle valid and still a resource, which the calls below depend on.
    ReleaseResource(added);
    EXPECT_EQ(ResError(), resAttrErr); // changed and not yet written
    // WriteResource takes the data and UpdateResFile puts it on disk; after that the handle no
    // longer counts as changed and may be released or detached.
    WriteResource(added);
    UpdateResFile(refNum);
    ASSERT_EQ(ResError(), noErr);

    Handle a = Get1Resource('TEST', 1);
    EXPECT_EQ(a, Get1Resource('TEST', 1));
    EXPECT_TRUE(HGetState(a) & kHandleIsResourceMask);
    DetachResource(a);
    EXPECT_EQ(ResError(), noErr);
    EXPECT_FALSE(HGetState(a) & kHandleIsResourceMask);
    // Detaching leaves the resource in the file, so the next Get call has to make a new handle.
    // The detached one keeps its data and is now disposed of with DisposeHandle, while b goes back
    // through ReleaseResource.
    Handle b = Get1Resource('TEST', 1);
    EXPECT_NE(a, b);
    EXPECT_EQ(Contents(a), "data");
    DisposeHandle(a);
    ReleaseResource(b);
    EXPECT_EQ(ResError(), noErr);

    SetResLoad(false);
    Handle lazy = Get1Resource('TEST', 1);
    // Loading is switched back on before any assertion, since a failed one would leave the test
    // with the setting off for all later tests.
    SetResLoad(true);
    ASSERT_NE(lazy, nullptr);
    // An unloaded resource is a real handle whose master pointer is null, so it must not be read
    // before LoadResource.
    EXPECT_EQ(*lazy, nullptr);
    LoadResource(lazy);
    EXPECT_EQ(Contents(lazy), "data");

    ChangedResource(lazy);
    SetHandleSize(lazy, 2);
    // Unlike ReleaseResource, removal is allowed with an unwritten change. The handle then belongs
    // to the test, hence the DisposeHandle.
    RemoveResource(lazy);
    EXPECT_EQ(ResError(), noErr);
    EXPECT_EQ(Get1Resource('TEST', 1), nullptr);
    DisposeHandle(lazy);

    Handle plain = MakeHandle("x");
    GetResAttrs(plain);
    EXPECT_EQ(ResError(), resNotFound);
    AddResource(plain, 'TEST', 2, nullptr);
    // A handle can be only one resource: the second call fails and leaves it as ID 2.
    AddResource(plain, 'TEST', 3, nullptr);
    EXPECT_EQ(ResError(), addResFailed);
    CloseResFile(refNum);
    EXPECT_EQ(ResError(), noErr);

    const SInt16 reopened = Open(ref, fsRdPerm);
    // Only ID 2 reached the file: ID 1 was removed and ID 3 was refused.
    EXPECT_EQ(Count1Resources('TEST'), 1);
    Handle readOnly = MakeHandle("y");
    AddResource(readOnly, 'TEST', 9, nullptr);
    EXPECT_EQ(ResError(), addResFailed);
    DisposeHandle(readOnly);
    CloseResFile(reopened);
}

TEST_F(ResourceManager, StringListItemsAndStrings)
{
    const SInt16 refNum = CreateDataForkFile("s.rsrc");
    // A string list is a two-byte big-endian count followed by Pascal strings. The explicit length
    // 10 is needed because the text starts with a zero byte, where a plain literal would end.
    AddResource(MakeHandle(std::string("\x00\x02\x03one\x03two", 10)), 'STR#', 300, nullptr);
    // The last byte, 0x30, announces an item of 48 bytes with none following, so item 2 must come
    // back empty instead of reading past the handle.
    AddResource(MakeHandle(std::string("\x00\x05\x03one\x30", 7)), 'STR#', 301, nullptr); // claims 5, item 2 cut
    AddResource(MakeHandle("\x04only"), 'STR ', 300, nullptr);
    struct Case { SInt16 list; SInt16 index; const char* text; };
    const Case cases[] = {
        {300, 1, "one"}, {300, 2, "two"}, {300, 3, ""}, {300, 0, ""}, {300, -1, ""},
        {301, 1, "one"}, {301, 2, ""}, {301, 5, ""}, {999, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list * 100 + c.index);
        // Preset to length 9, so a call that leaves the buffer alone on a missing item does not
        // pass for an empty string.
        Str255 text = {9, 'x'};
        GetIndString(text, c.list, c.index);
        EXPECT_EQ(Text(text), c.text);
    }
    StringHandle s = GetString(300);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Text(*s), "only");
    // ID 301 exists only as 'STR#'; the same ID under another type does not count.
    EXPECT_EQ(GetString(301), nullptr);
    CloseResFile(refNum);
}

TEST_F(ResourceManager, ResourceForkInTheCompanionAndNoLeftoverFiles)
{
    FSSpec spec;
    FSMakeFSSpec(0, DirIDOf(mScratch.Path()), PStr("Doc"), &spec);
    FSpCreateResFile(&spec, 'GRIX', 'TEXT', 0);
    ASSERT_EQ(ResError(), noErr);
    FSpCreateResFile(&spec, 'GRIX', 'TEXT', 0);
    EXPECT_EQ(ResError(), dupFNErr);
    const SInt16 refNum = FSpOpenResFile(&spec, fsRdWrPerm);
    ASSERT_GT(refNum, 0);
    // No second open takes place, so the single CloseResFile below is enough.
    EXPECT_EQ(FSpOpenResFile(&spec, fsRdWrPerm), refNum); // already open: the same file
    AddResource(MakeHandle("abc"), 'TEST', 5, nullptr);
    CloseResFile(refNum);
    ASSERT_EQ(ResError(), noErr);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(mScratch.Path()))
        names.push_back(entry.path().filename().string());
    // Directory order is unspecified, so the names are sorted before comparing. A temporary file
    // left behind by the update would show up as a third name.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"._Doc", "Doc"}));
    EXPECT_EQ(ReadBytes(mScratch.Path() / "Doc").size(), 0u);

    const SInt16 again = FSpOpenResFile(&spec, fsRdPerm);
    ASSERT_GT(again, 0);
    EXPECT_EQ(Contents(Get1Resource('TEST', 5)), "abc");
    CloseResFile(again);
    FInfo info;
    ASSERT_EQ(FSpGetFInfo(&spec, &info), noErr);
    // The creator set when the file was made must survive the rewriting of the resource fork.
    EXPECT_EQ(info.fdCreator, OSType('GRIX'));

    // A plain file without a resource fork.
    WriteBytes(mScratch.Path() / "plain", {1});
    FSSpec plain;
    FSMakeFSSpec(0, DirIDOf(mScratch.Path()), PStr("plain"), &plain);
    EXPECT_EQ(FSpOpenResFile(&plain, fsRdPerm), -1);
    EXPECT_EQ(ResError(), eofErr);
}

TEST_F(ResourceManager, ResourceForkOfACompanionAsMacSystemsWriteIt)
{
    ResourceForkImage image;
    ResourceRecord record;
    record.type = 'STR ';
    record.id = 300;
    record.bytes = std::make_shared<std::vector<UInt8>>(std::vector<UInt8>{4, 'f', 'r', 'o', 'm'});
    record.length = 5;
    image.records.push_back(record);
    std::vector<UInt8> fork;
    ASSERT_EQ(ResourceFork::Serialize(image, fork), noErr);

    // Header, two descriptors (Finder info at 50, 32 bytes; the fork right after), then the entries.
    std::vector<UInt8> companion = {0, 5, 0x16, 7, 0, 2, 0, 0};
    // Zeros fill the header up to byte 24. The 2-byte count and two 12-byte descriptors then end
    // at 26 + 24 = 50, where the Finder info starts.
    companion.resize(24, 0);
    const UInt32 forkSize = UInt32(fork.size());
    // Each descriptor is an entry ID, an offset and a length, four bytes each and big-endian.
    // Offset 82 is 50 + 32, the end of the Finder info.
    const std::vector<UInt8> descriptors = {0, 2,
        0, 0, 0, 9, 0, 0, 0, 50, 0, 0, 0, 32,
        0, 0, 0, 2, 0, 0, 0, 82, UInt8(forkSize >> 24), UInt8(forkSize >> 16), UInt8(forkSize >> 8), UInt8(forkSize)};
    companion.insert(companion.end(), descriptors.begin(), descriptors.end());
    const std::string finder = "XLS8XCEL";
    companion.insert(companion.end(), finder.begin(), finder.end());
    // Only the type and creator are filled in; the remaining 24 bytes of Finder info are zero,
    // which puts the fork exactly at its declared offset.
    companion.resize(82, 0);
    companion.insert(companion.end(), fork.begin(), fork.end());
    WriteBytes(mScratch.Path() / "Book", {1, 2, 3});
    WriteBytes(mScratch.Path() / "._Book", companion);

    FSSpec spec;
    ASSERT_EQ(FSMakeFSSpec(0, DirIDOf(mScratch.Path()), PStr("Book"), &spec), noErr);
    FInfo info;
    ASSERT_EQ(FSpGetFInfo(&spec, &info), noErr);
    EXPECT_EQ(info.fdType, OSType('XLS8'));
    EXPECT_EQ(info.fdCreator, OSType('XCEL'));
    const SInt16 refNum = FSpOpenResFile(&spec, fsRdPerm);
    ASSERT_GT(refNum, 0) << ResError();
    StringHandle text = GetString(300);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(Text(*text), "from");
    CloseResFile(refNum);
}

TEST(ToolboxResources, StandardPatternsComeFromTheToolboxFile)
{
    // 0 stands for the toolbox's file, the bottom of the chain, so the searches below look nowhere
    // else. HomeResFile still reports it as 2.
    UseResFile(0);
    ASSERT_EQ(ResError(), noErr) << "the toolbox's resource file was not found";
    Handle patterns = GetResource('PAT#', 0);
    ASSERT_NE(patterns, nullptr);
    ASSERT_EQ(GetHandleSize(patterns), 2 + 38 * 8);
    // Low byte of the big-endian count.
    EXPECT_EQ((*patterns)[1], 38);
    EXPECT_EQ(UInt8((*patterns)[2]), 0xFF);  // black first
    EXPECT_EQ(HomeResFile(patterns), kSystemResFile);
    for (short index = 1; index <= 38; ++index) {
        Pattern drawn;
        // Indexes start at 1, so pattern n lies at byte 2 + (n - 1) * 8; the 38th takes bytes 298
        // to 305, the last of the 306.
        GetIndPattern(&drawn, 0, index);
        EXPECT_EQ(std::memcmp(drawn.pat, *patterns + 2 + (index - 1) * 8, 8), 0) << "pattern " << index;
    }
    EXPECT_NE(GetResource('CURS', 4), nullptr);
}

} // namespace
