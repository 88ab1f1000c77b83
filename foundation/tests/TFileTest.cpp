/*
 * Drives TFile against real files in a scratch folder: names and paths, both forks, temporary
 * files, dates and comments. A file object goes through a fixed order: Init sets type, creator,
 * forks and permissions, Specify names the file, Create makes it on disk, and Open is needed
 * before the forks can be used. Temporary files skip Specify. Results are checked through the
 * object and, in places, by looking at the folder with the standard library, so that an error
 * shared by reading and writing cannot hide.
 */
#include "foundation/TFile.h"

#include "toolbox/files/tests/FileTestSupport.h"
#include "toolbox/memory/MacMemory.h"

#include "testing/Corpus.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

using namespace filetest;

namespace {

// GoogleTest builds a new fixture for each test, so each one has its own folder object and
// directory ID.
class TFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion here keeps the test body from running, so nothing is created with an
        // unset directory ID.
        ASSERT_FALSE(mScratch.Path().empty());
        mDirID = SInt32(DirIDOf(mScratch.Path()));
    }
    // A file object on name in the scratch folder, with the forks wanted, read-write.
    void OpenScratch(TFile& file, const std::string& name, SInt16 useData, SInt16 useResource)
    {
        // Init comes before Specify, and neither creates nor opens anything, so a test may ask
        // about a file that does not exist.
        file.Init('TEXT', 'GRIX', useData, useResource, fsRdWrPerm, fsRdWrPerm, 0);
        file.Specify(PStr(name), 0, mDirID);
    }
    grixtest::ScratchDir mScratch;
    SInt32 mDirID = 0;
};

TEST_F(TFileTest, NameExtensionAndTypeQueries)
{
    struct Case { const char* name; const char* extension; };
    const Case cases[] = {
        {"Report.XLS", "xls"}, {"archive.tar.gz", "gz"}, {"data.xlsx", "???"}, {"noext", "???"},
    };
    for (const Case& c : cases) {
        TFile file;
        OpenScratch(file, c.name, 1, 0);
        OSType type, creator;
        char name[64], extension[4];
        file.GetInfo(type, creator, name, extension);
        EXPECT_STREQ(name, c.name);
        EXPECT_STREQ(extension, c.extension) << c.name;
        EXPECT_EQ(type, kUnknownType); // no such file
    }
    TFile file;
    OpenScratch(file, "a.b.c", 1, 0);
    // The answer is the position in the list, counted from 1, and 0 means no match. Unlike the
    // extension above, the part compared starts after the first dot: "a.b.c" matches "b.c", the
    // second entry, and not "c". Case counts, and a name without a dot does not match even its own
    // text.
    EXPECT_EQ(file.GetType(3, "c", "b.c", "b"), 2);
    EXPECT_EQ(file.GetType(1, "B.C"), 0);
    OpenScratch(file, "nodot", 1, 0);
    EXPECT_EQ(file.GetType(1, "nodot"), 0);
}

TEST_F(TFileTest, DataForkCallsNeedAnOpenFork)
{
    TFile file;
    OpenScratch(file, "f", 1, 0);
    ASSERT_EQ(file.Create(0), noErr);
    // Starts at 7 so that the check after the table shows that a refused call has set it to 0.
    long value = 7;
    char text[8];
    struct Case { const char* call; OSErr result; };
    // The calls run in the order written while the array is filled, before the file is opened.
    // Create alone does not open a fork, so each of them has to be refused.
    const Case closed[] = {
        {"GetEOF", file.GetEOF(value)},
        {"SetEOF", file.SetEOF(1)},
        {"GetPos", file.GetPos(value)},
        {"SetPos", file.SetPos(fsFromStart, 0)},
        {"Read", file.Read(text, 8)},
        {"Write", file.Write("x")},
        {"Flush", file.Flush()},
        {"Print", file.Print("x")},
        {"resource Count", file.Count('TEST', *reinterpret_cast<SInt16*>(text))},
        {"Insert", file.Insert()},
    };
    for (const Case& c : closed)
        EXPECT_EQ(c.result, fnOpnErr) << c.call;
    EXPECT_EQ(value, 0);
    ASSERT_EQ(file.Open(), noErr);
    EXPECT_EQ(file.Write("hello"), noErr);
    // The five letters are written without the terminator.
    EXPECT_EQ(file.Size(), 5);
    EXPECT_EQ(file.Close(), noErr);
    // After Close the object is back in the refusing state it had before Open.
    EXPECT_EQ(file.GetEOF(value), fnOpnErr);
}

TEST_F(TFileTest, TextReadsAreBoundedAndPrintAppends)
{
    TFile file;
    OpenScratch(file, "text", 1, 0);
    ASSERT_EQ(file.Create(0), noErr);
    ASSERT_EQ(file.Open(), noErr);
    ASSERT_EQ(file.Write("0123456789"), noErr);
    // Four bytes before the end of ten is position 6, so the next read finds "6789" and then the
    // end of the file.
    ASSERT_EQ(file.SetPos(fsFromLEOF, -4), noErr);
    char text[16];
    std::memset(text, '#', sizeof(text));
    EXPECT_EQ(file.Read(text, 10), noErr); // end of file counts as success
    EXPECT_STREQ(text, "6789");

    ASSERT_EQ(file.SetPos(fsFromStart, 0), noErr);
    std::memset(text, '#', sizeof(text));
    // Three characters and the terminator make up the four bytes allowed, and the marker behind
    // them must survive. The file position moves by the three characters read.
    EXPECT_EQ(file.Read(text, 4), noErr);
    EXPECT_STREQ(text, "012"); // the maximum includes the terminator
    EXPECT_EQ(text[4], '#');

    Str255 pascal;
    // For a Pascal string the maximum counts characters alone, since the length byte comes on top.
    // Reading goes on at position 3 and gives "345".
    EXPECT_EQ(file.Read(pascal, 3), noErr);
    EXPECT_EQ(Text(pascal), "345");

    char block[4];
    // Two bytes are left where four are asked for. Unlike the text reads, this form does not hide
    // the end of the file.
    EXPECT_EQ(file.Read(block, 4, fsFromLEOF, -2), eofErr); // the block read reports it

    // The position is moved to the start on purpose: Print must still write at the end, or it
    // would overwrite the digits.
    ASSERT_EQ(file.SetPos(fsFromStart, 0), noErr);
    EXPECT_EQ(file.Print("%d-%s", 1, "a"), noErr);
    EXPECT_EQ(file.Print("|%t", 'TEXT'), noErr);
    // Longer than the print buffer, so the text is cut to the buffer size less one byte for the
    // terminator.
    const std::string longText(10000, 'x');
    EXPECT_EQ(file.Print("%s", longText.c_str()), noErr);
    file.Close();
    const std::vector<UInt8> bytes = ReadBytes(mScratch.Path() / "text");
    // Ten digits, "1-a" with three characters, "|TEXT" with five, then the shortened long text.
    // The first three make up the 18 characters compared next.
    ASSERT_EQ(bytes.size(), 10u + 3u + 5u + (TFile::kPrintBufferSize - 1));
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 18), "01234567891-a|TEXT");
}

TEST_F(TFileTest, TemporaryFilesAreExclusiveAndVanishWithTheObject)
{
    const std::string tmp = mScratch.Path().string();
    ::setenv("TMPDIR", tmp.c_str(), 1);
    std::string path;
    {
        // Both objects live at once and have the same settings, so their names must differ. The
        // inner scope ends their lives before the files are counted.
        TFile first, second;
        for (TFile* file : {&first, &second}) {
            file->Init('TEMP', 'GRIX', 1, 0, fsRdWrPerm, fsRdWrPerm, 1);
            ASSERT_EQ(file->Create(0), noErr);
            ASSERT_EQ(file->Open(), noErr);
        }
        const std::string a = Text(first.Name()), b = Text(second.Name());
        EXPECT_EQ(a.rfind("ktemp_", 0), 0u);
        EXPECT_NE(a, b);
        EXPECT_EQ(first.Write("abc"), noErr);
        long length = 0;
        EXPECT_EQ(first.GetEOF(length), noErr);
        EXPECT_EQ(length, 3);
        unsigned char fullPath[256];
        ASSERT_EQ(first.GetPath(fullPath, 0), noErr);
        path = Text(fullPath);
        EXPECT_NE(path.find(":" + a), std::string::npos);
        EXPECT_EQ(first.Exists(), noErr);
    }
    // Both files are gone; only the empty private folder is left.
    size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(mScratch.Path()))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 0u);
    ::unsetenv("TMPDIR");
}

TEST_F(TFileTest, ResourcesInTheResourceFork)
{
    TFile file;
    OpenScratch(file, "withres", 1, 1);
    ASSERT_EQ(file.Create(1), noErr);
    ASSERT_EQ(file.Open(), noErr);
    // The resource calls have to select this file for their work; the check after the writes makes
    // sure they put the previous choice back.
    const SInt16 before = CurResFile();
    EXPECT_EQ(file.WriteResource("data", 4, 'TEST', 128, PStr("named")), noErr);
    // Type and ID are the same as before, so the entry is replaced and the count below is 2, not
    // 3.
    EXPECT_EQ(file.WriteResource("more!", 5, 'TEST', 128, nullptr), noErr); // replaces
    EXPECT_EQ(file.WriteResource("x", 1, 'TEST', 129, nullptr), noErr);
    EXPECT_EQ(CurResFile(), before);
    SInt16 count = 0;
    EXPECT_EQ(file.Count('TEST', count), noErr);
    EXPECT_EQ(count, 2);

    char buffer[8];
    // The size goes in as the room available and comes back as the size of the resource. Five
    // bytes do not fit in four, so the call fails and leaves the 4 unchanged.
    long size = 4;
    EXPECT_EQ(file.ReadResource(buffer, size, 'TEST', 128, nullptr), paramErr); // too small
    EXPECT_EQ(size, 4);
    size = sizeof(buffer);
    EXPECT_EQ(file.ReadResource(buffer, size, 'TEST', 128, nullptr), noErr);
    EXPECT_EQ(std::string(buffer, size_t(size)), "more!");
    EXPECT_EQ(file.ReadResource(buffer, size, 'NONE', 1, nullptr), resNotFound);

    SInt16 id = 0;
    Str255 name;
    EXPECT_EQ(file.Index('TEST', 2, id, name), noErr);
    EXPECT_EQ(id, 129);
    Handle h = nullptr;
    // This form hands over a Handle that no longer belongs to the resource file, so the caller
    // must dispose of it.
    EXPECT_EQ(file.Index(h, 'TEST', 1, id, name), noErr);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(HomeResFile(h), -1); // the caller's now
    DisposeHandle(h);
    EXPECT_EQ(file.Index('TEST', 3, id, name), resNotFound);
    EXPECT_EQ(file.Unique('TEST', id), noErr);
    // 128 and 129 are taken, so 130 is the free ID.
    EXPECT_EQ(id, 130);
    EXPECT_EQ(file.Delete('TEST', 129), noErr);
    EXPECT_EQ(file.Delete('TEST', 129), resNotFound);
    EXPECT_EQ(file.Close(), noErr);

    // Both start with a value that is not an answer. Nothing was written to the data fork, so it
    // is reported as absent although the object asked for it.
    SInt16 hasData = 9, hasResource = 9;
    EXPECT_EQ(file.Query(hasData, hasResource), noErr);
    EXPECT_EQ(hasData, 0);
    EXPECT_EQ(hasResource, 1);
    FInfo info;
    EXPECT_EQ(file.GetInfo(info), noErr);
    EXPECT_EQ(info.fdType, OSType('TEXT'));
    EXPECT_EQ(info.fdCreator, OSType('GRIX'));
}

TEST_F(TFileTest, RenameDeleteCommentsAndDates)
{
    TFile file;
    OpenScratch(file, "old", 1, 0);
    ASSERT_EQ(file.Create(0), noErr);
    EXPECT_EQ(file.Rename(PStr("new")), noErr);
    // The object follows the rename, so later calls reach the file under its new name.
    EXPECT_EQ(Text(file.Name()), "new");
    EXPECT_TRUE(std::filesystem::exists(mScratch.Path() / "new"));
    EXPECT_EQ(file.SetComment(PStr("a note")), noErr);
    Str255 comment;
    EXPECT_EQ(file.GetComment(comment), noErr);
    EXPECT_EQ(Text(comment), "a note");
    const UInt32 created = file.CrDt();
    EXPECT_NE(created, 0u);
    // Dates count in seconds: 86400 puts the creation one day back.
    EXPECT_EQ(file.SetDate(created - 86400, file.MdDt() - 60), noErr);
    EXPECT_EQ(file.CrDt(), created - 86400);
    EXPECT_EQ(file.Delete(), noErr);
    EXPECT_EQ(file.Exists(), fnfErr);
    // With the file gone there is no date to read, and the answer is 0.
    EXPECT_EQ(file.CrDt(), 0u);
}

TEST_F(TFileTest, PathsPlainAndAsURL)
{
    std::filesystem::create_directory(mScratch.Path() / "My Files");
    FSSpec spec;
    // The file itself does not exist, which does not matter: FSMakeFSSpec still fills in the
    // specification when just the last name is missing.
    FSMakeFSSpec(0, DirIDOf(mScratch.Path() / "My Files"), PStr("a_b-c"), &spec);
    unsigned char path[256];
    ASSERT_EQ(TFile::GetPath(spec, path, 0, 0), noErr);
    const std::string plain = Text(path);
    EXPECT_EQ(plain.rfind("Linux:", 0), 0u);
    EXPECT_EQ(plain.substr(plain.size() - 15), ":My Files:a_b-c");
    // The third argument asks for the URL form: slashes for colons, and escapes for the space, the
    // underscore and the hyphen. The fourth, used below, drops the file name and keeps the colon
    // after the folder.
    ASSERT_EQ(TFile::GetPath(spec, path, 1, 0), noErr);
    const std::string url = Text(path);
    EXPECT_EQ(url.rfind("/Linux/", 0), 0u);
    EXPECT_EQ(url.substr(url.size() - 21), "/My%20Files/a%5fb%2dc");
    ASSERT_EQ(TFile::GetPath(spec, path, 0, 1), noErr);
    EXPECT_EQ(Text(path).substr(Text(path).size() - 10), ":My Files:");

    std::filesystem::path deep = mScratch.Path();
    // Five names of 60 characters are 300 in all, more than the 255 a Pascal string can hold, so
    // the path must be refused and not cut short.
    for (int i = 0; i < 5; ++i)
        deep /= std::string(60, char('a' + i));
    std::filesystem::create_directories(deep);
    FSMakeFSSpec(0, DirIDOf(deep), PStr("f"), &spec);
    // A length that is not zero, so the check below sees that the failed call empties the result.
    path[0] = 9;
    EXPECT_EQ(TFile::GetPath(spec, path, 0, 0), paramErr);
    EXPECT_EQ(path[0], 0);
}

} // namespace
