/*
 * Runs CFile against real files in a scratch folder. The fixture only builds CFile objects, and
 * each test then calls Create and, where it needs a fork, Open before reading or writing. The
 * tests cover paths, the data fork, resources, folder iteration, dates and deletion, mostly by
 * comparing returned error codes and values. The helpers for closing paths and converting dates
 * are tested at the end without the fixture.
 */
#include "foundation/CFile.h"

#include "foundation/CFail.h"
#include "foundation/XMemory.h"
#include "toolbox/files/tests/FileTestSupport.h"
#include "toolbox/resources/Resources.h"

#include "testing/Corpus.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace filetest;

namespace {

class CFileTest : public ::testing::Test {
protected:
    // The folder ends in a slash because Full is expected to be this text with the file's name
    // directly behind it.
    void SetUp() override
    {
        ASSERT_FALSE(mScratch.Path().empty());
        mFolder = mScratch.Path().string() + "/";
    }
    // Builds the object only; nothing is on disk until Create is called, which is how the tests
    // get a missing file. By default it asks for the data fork without resources.
    std::unique_ptr<CFile> Make(const char* name, SInt16 useData = 1, SInt16 useResource = 0)
    {
        return std::make_unique<CFile>(name, mFolder.c_str(), 'TEXT', 'GRIX', useData, useResource, fsRdWrPerm, fsRdWrPerm);
    }
    grixtest::ScratchDir mScratch;
    std::string mFolder;
};

TEST_F(CFileTest, SpecifyRefusesLongPathsAndKeepsTheParentOnFailure)
{
    auto file = Make("a");
    // A copy, so that the reference can be compared after the failed calls below.
    const FSRef parent = file->FRef();
    // One character past the limit, the shortest path that must be refused.
    const std::string longPath(CFile::kMaxPathLength + 1, 'p');
    EXPECT_EQ(file->Specify("a", longPath.c_str()), bdNamErr);
    EXPECT_EQ(file->Specify("a", "/no/such/folder/"), fnfErr);
    // Both failed calls must leave the earlier parent in place, so the object still refers to a
    // usable folder.
    EXPECT_EQ(FSCompareFSRefs(&file->FRef(), &parent), noErr);
    EXPECT_EQ(file->Specify("a", mFolder.c_str()), noErr);
    EXPECT_STREQ(file->Full(), (mFolder + "a").c_str());
}

TEST_F(CFileTest, InfoAndExtensions)
{
    struct Case { const char* name; const char* extension; };
    const Case cases[] = {{"Report.XLS", "xls"}, {"book.xlsx", "???"}, {"noext", "???"}, {"a.b", "b"}};
    for (const Case& c : cases) {
        auto file = Make(c.name);
        ASSERT_EQ(file->Create(0), noErr);
        OSType type, creator;
        char name[256], extension[5];
        EXPECT_EQ(file->GetInfo(type, creator, name, extension), noErr);
        EXPECT_STREQ(name, c.name);
        EXPECT_STREQ(extension, c.extension) << c.name;
        // A data file has no companion to keep its type and creator in.
        EXPECT_EQ(type, kUnknownType);
        EXPECT_EQ(creator, kUnknownType);
    }
    auto missing = Make("missing");
    OSType type = 0, creator = 0;
    EXPECT_EQ(missing->GetInfo(type, creator, nullptr, nullptr), fnfErr);
    // The type started as 0, so this shows that GetInfo sets it even when the file is not found.
    EXPECT_EQ(type, kUnknownType);
}

TEST_F(CFileTest, DataForkNeedsOpenAndPrintAppendsLines)
{
    auto file = Make("data.txt");
    ASSERT_EQ(file->Create(1), noErr);
    UInt32 value = 5;
    char buffer[16];
    // The file exists but is not open, so every data fork call up to Open must answer fnOpnErr.
    EXPECT_EQ(file->Read(buffer, 4, fsFromStart, 0), fnOpnErr);
    EXPECT_EQ(file->Write(buffer, 4, fsFromStart, 0), fnOpnErr);
    EXPECT_EQ(file->GetEOF(value), fnOpnErr);
    // GetEOF clears its result on failure; the 5 set above must not remain.
    EXPECT_EQ(value, 0u);
    EXPECT_EQ(file->SetEOF(1), fnOpnErr);
    EXPECT_EQ(file->GetPos(value), fnOpnErr);
    EXPECT_EQ(file->SetPos(fsFromStart, 0), fnOpnErr);

    ASSERT_EQ(file->Open(), noErr);
    EXPECT_EQ(file->Write("abcdef", 6, fsFromStart, 0), noErr);
    EXPECT_EQ(file->SetPos(fsFromStart, 2), noErr);
    EXPECT_EQ(file->Read(buffer, 3, fsAtMark, 0), noErr);
    EXPECT_EQ(std::string(buffer, 3), "cde");
    EXPECT_EQ(file->GetPos(value), noErr);
    // The mark was set to 2 and three bytes were read, which leaves it at 5.
    EXPECT_EQ(value, 5u);
    // The mark stands at 5, before the end of the six bytes, yet the line must land behind them:
    // Print appends at the end of the file.
    EXPECT_EQ(file->Print("%d|%s", 7, "x"), noErr);
    const std::string longText(10000, 'y');
    EXPECT_EQ(file->Print("%s", longText.c_str()), noErr);
    EXPECT_EQ(file->GetEOF(value), noErr);
    // Six bytes written, four for "7|x" and its carriage return, and the long text cut to what the
    // buffer holds.
    EXPECT_EQ(value, 6u + 4u + CFile::kBufferSize - 1);
    // Print and Full share the buffer.
    char* full = file->Full();
    file->Print("zz");
    // The pointer from Full now shows the printed line. A caller that needs the path after a Print
    // has to copy it first.
    EXPECT_STREQ(full, "zz\r");
    EXPECT_EQ(file->Close(), noErr);
    const std::vector<UInt8> bytes = ReadBytes(mScratch.Path() / "data.txt");
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 10), "abcdef7|x\r");
    EXPECT_EQ(bytes.back(), '\r');
}

TEST_F(CFileTest, FoldersAndIteration)
{
    auto folder = Make("sub");
    EXPECT_EQ(folder->Create(), noErr);
    EXPECT_EQ(folder->Create(), noErr); // an existing folder is fine
    EXPECT_TRUE(folder->IsDirectory());
    SInt16 hasData, hasResources, isFolder, hasItems;
    EXPECT_EQ(folder->Query(hasData, hasResources, isFolder, hasItems), noErr);
    EXPECT_EQ(isFolder, 1);
    EXPECT_EQ(hasItems, 0);

    for (const char* name : {"one", "two", "three"})
        WriteBytes(mScratch.Path() / "sub" / name, {1});
    EXPECT_EQ(folder->Query(hasData, hasResources, isFolder, hasItems), noErr);
    EXPECT_EQ(hasItems, 1);
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i) {
        // Index hands out a new object that the caller owns, hence the unique_ptr.
        std::unique_ptr<CFile> item(folder->Index());
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(std::string(item->Path()), mFolder + "sub/");
        names.push_back(item->Full());
    }
    // After the last item Index returns null once, and the next call starts again with the first
    // item.
    EXPECT_EQ(folder->Index(), nullptr);
    std::unique_ptr<CFile> again(folder->Index());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(std::string(again->Full()), mFolder + "sub/one");
    EXPECT_EQ(names[0], mFolder + "sub/one");

    auto file = Make("was-a-file");
    ASSERT_EQ(file->Create(0), noErr);
    EXPECT_EQ(file->Create(), noErr); // the file gives way to a folder
    EXPECT_TRUE(file->IsDirectory());
    EXPECT_EQ(file->Hide(), noErr);
}

TEST_F(CFileTest, ResourcesDatesAndQueries)
{
    auto file = Make("both", 1, 1);
    ASSERT_EQ(file->Create(0), noErr);
    ASSERT_EQ(file->Open(), noErr);
    EXPECT_EQ(file->Write("abc", 3, 'TEST', 128, nullptr), noErr);
    // The same type and ID as the line above: the resource is replaced, so the count below stays 1
    // and the data is "wxyz".
    EXPECT_EQ(file->Write("wxyz", 4, 'TEST', 128, PStr("named")), noErr);
    SInt16 count = 0;
    EXPECT_EQ(file->Count('TEST', count), noErr);
    EXPECT_EQ(count, 1);
    void* data = nullptr;
    UInt32 size = 0;
    // The name selects the resource here, as no resource has the ID 0. The data is allocated for
    // the caller, who releases it with XFree.
    EXPECT_EQ(file->Read(data, size, 'TEST', 0, PStr("named")), noErr);
    EXPECT_EQ(std::string(static_cast<char*>(data), size), "wxyz");
    XFree(data);
    SInt16 id = 0;
    Str255 name;
    // Indexes start at 1, and the call also reports the ID and the name it found.
    EXPECT_EQ(file->Index(data, size, 'TEST', 1, id, name), noErr);
    EXPECT_EQ(id, 128);
    EXPECT_EQ(Text(name), "named");
    XFree(data);
    EXPECT_EQ(file->Read(data, size, 'NONE', 1, nullptr), resNotFound);
    EXPECT_EQ(file->Close(), noErr);

    SInt16 hasData, hasResources, isFolder, hasItems;
    EXPECT_EQ(file->Query(hasData, hasResources, isFolder, hasItems), noErr);
    // Nothing was written to the data fork, so Query reports none although the file was made with
    // both.
    EXPECT_EQ(hasData, 0);
    EXPECT_EQ(hasResources, 1);
    EXPECT_EQ(isFolder, 0);

    const UInt32 created = file->CrDt();
    EXPECT_NE(created, 0u);
    // Two different offsets, so swapped creation and modification dates would show.
    EXPECT_EQ(file->SetDate(created - 1000, created - 10), noErr);
    EXPECT_EQ(file->CrDt(), created - 1000);
    EXPECT_EQ(file->MdDt(), created - 10);
    EXPECT_TRUE(file->Check());
    EXPECT_EQ(file->Delete(), noErr);
    EXPECT_FALSE(file->Check());
    EXPECT_EQ(file->Delete(), fnfErr);
    EXPECT_EQ(file->Size(), 0u);
}

TEST(CFileHelpers, ClosePathAndDates)
{
    char path[8] = "/a/b";
    EXPECT_TRUE(ClosePath(path, sizeof(path)));
    EXPECT_STREQ(path, "/a/b/");
    EXPECT_TRUE(ClosePath(path, sizeof(path)));
    EXPECT_STREQ(path, "/a/b/");
    // Five characters and the terminator fill the array. There is no room for a slash, so the call
    // returns false and leaves the text alone.
    char full[6] = "/abcd";
    EXPECT_FALSE(ClosePath(full, sizeof(full)));
    EXPECT_STREQ(full, "/abcd");

    // Both ends of the unsigned 32-bit range, and a value too large for a signed one, must survive
    // the round trip.
    for (UInt32 seconds : {0u, 1u, 3000000000u, 0xFFFFFFFFu})
        EXPECT_EQ(UTC2secs(*secs2UTC(seconds)), seconds);
    const std::string resources = GetResourceFolder();
    // The suffix is 11 characters long, so only the end of the path is compared.
    EXPECT_EQ(resources.substr(resources.size() - 11), "/Resources/");
}

} // namespace
