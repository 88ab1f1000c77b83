/*
 * Runs LFile and LFileStream against files in a scratch folder: creating them, opening a fork,
 * moving bytes, and the error code that each tested misuse gives. Spec turns a leaf name into an
 * FSSpec in that folder, so a test can reach one file through the class, the File Manager or
 * ReadBytes. CodeOf turns a throwing call into a code to compare. A file has to be created, and
 * its fork opened, before lengths or bytes can be asked for.
 */
#include "framework/core/LFileStream.h"

#include "toolbox/files/tests/FileTestSupport.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/resources/Resources.h"

#include "testing/Corpus.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using namespace filetest;

namespace {

// googletest builds a new fixture object for each test, so mScratch is made anew and lives until
// that test ends.
class LFileTest : public ::testing::Test {
protected:
    FSSpec Spec(const std::string& name)
    {
        FSSpec spec;
        // The result is ignored: for a name that does not exist yet, FSMakeFSSpec returns fnfErr
        // but still fills in the spec, which is what a file about to be created needs.
        FSMakeFSSpec(0, DirIDOf(mScratch.Path()), PStr(name), &spec);
        return spec;
    }
    grixtest::ScratchDir mScratch;
};

// Takes a std::function so that bodies may capture the file under test. Exceptions other than
// LException pass through and fail the test.
ExceptionCode CodeOf(const std::function<void()>& body)
{
    try {
        body();
    } catch (const LException& e) {
        return e.GetErrorCode();
    }
    return noErr;
}

TEST_F(LFileTest, CreatesAndMovesDataForkBytes)
{
    LFile file(Spec("book"));
    EXPECT_FALSE(file.SpecifierExists());
    file.CreateNewDataFile('GRIX', 'TEXT');
    EXPECT_TRUE(file.SpecifierExists());
    EXPECT_EQ(CodeOf([&] { file.CreateNewDataFile('GRIX', 'TEXT'); }), dupFNErr);
    FSSpec spec;
    file.GetSpecifier(spec);
    // Type and creator would need a companion file, which a file without a resource fork does not get.
    FInfo info;
    ASSERT_EQ(FSpGetFInfo(&spec, &info), noErr);
    EXPECT_EQ(info.fdType, kUnknownType);
    EXPECT_EQ(info.fdCreator, kUnknownType);

    // The file exists, but with no fork open the length is an error and not 0.
    EXPECT_EQ(CodeOf([&] { file.GetDataForkLength(); }), fnOpnErr);
    const SInt16 refNum = file.OpenDataFork(fsRdWrPerm);
    EXPECT_EQ(file.GetDataForkRefNum(), refNum);
    file.WriteDataFork("hello world", 11);
    EXPECT_EQ(file.GetDataForkLength(), 11);
    // WriteDataFork replaces the whole fork: 3 bytes written after 11 leave a length of 3, not 11
    // or 14.
    file.WriteDataFork("bye", 3);
    EXPECT_EQ(file.GetDataForkLength(), 3);
    // The caller owns the returned handle and disposes it. The whole fork comes back although
    // nothing reset the mark after the write.
    Handle data = file.ReadDataFork();
    EXPECT_EQ(std::string(*data, size_t(GetHandleSize(data))), "bye");
    DisposeHandle(data);

    EXPECT_EQ(file.SetDataForkMark(fsFromStart, 1), noErr);
    char buffer[4] = {};
    // The count goes in as the number wanted and comes back as the number read. From mark 1 in
    // "bye" only 2 of the 4 bytes exist, so eofErr arrives together with valid data.
    SInt32 count = 4;
    EXPECT_EQ(file.ReadDataForkBytes(buffer, count), eofErr);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(std::string(buffer, 2), "ye");
    file.CloseDataFork();
    EXPECT_EQ(file.GetDataForkRefNum(), refNum_Undefined);
    EXPECT_EQ(CodeOf([&] { LFile missing(Spec("missing")); missing.OpenDataFork(fsRdPerm); }), fnfErr);
}

TEST_F(LFileTest, ResourceForkOpensAsTheCurrentResourceFile)
{
    LFile file(Spec("withres"));
    file.CreateNewFile('GRIX', 'pref');
    const SInt16 refNum = file.OpenResourceFork(fsRdWrPerm);
    // AddResource and Get1Resource take no file argument and work on the current resource file, so
    // the steps below depend on this.
    EXPECT_EQ(CurResFile(), refNum);
    Handle h = NewHandle(2);
    // From here the handle belongs to the resource file, so the test does not dispose it.
    AddResource(h, 'TEST', 128, nullptr);
    file.CloseResourceFork();
    EXPECT_EQ(file.GetResourceForkRefNum(), refNum_Undefined);

    file.OpenResourceFork(fsRdPerm);
    // Get1Resource searches the current file only, so a hit shows that closing the fork wrote the
    // resource out.
    EXPECT_NE(Get1Resource('TEST', 128), nullptr);
    EXPECT_EQ(CodeOf([&] { LFile plain(Spec("none")); plain.CreateNewDataFile('GRIX', 'TEXT'); plain.OpenResourceFork(fsRdPerm); }),
              eofErr);
}

TEST_F(LFileTest, StreamWritesTypedValuesAndKeepsTheMarkerInRange)
{
    LFileStream stream(Spec("stream"));
    stream.CreateNewDataFile('GRIX', 'TEXT');
    stream.OpenDataFork(fsRdWrPerm);
    // The length of 11 is 4 bytes for the SInt32, 2 for the UInt16 and 5 for the Pascal string
    // with its length byte.
    stream << SInt32(0x01020304) << UInt16(0xBEEF);
    stream.WritePString(PStr("Grix"));
    EXPECT_EQ(stream.GetLength(), 11);
    EXPECT_EQ(stream.GetMarker(), 11);

    // Rows run in order on one stream: the second starts from the marker 4 left by the first and
    // reaches 6. An offset from the end counts backwards, 11 - 1 = 10, and targets outside 0 to 11
    // are pulled to the nearer limit.
    struct Case { SInt32 offset; EStreamFrom from; SInt32 marker; };
    const Case cases[] = {
        {4, streamFrom_Start, 4},
        {2, streamFrom_Marker, 6},
        {1, streamFrom_End, 10},
        {50, streamFrom_Start, 11},
        {-5, streamFrom_Start, 0},
    };
    for (const Case& c : cases) {
        stream.SetMarker(c.offset, c.from);
        EXPECT_EQ(stream.GetMarker(), c.marker);
    }
    stream.SetMarker(0, streamFrom_Start);
    SInt32 number = 0;
    UInt16 word = 0;
    Str255 text;
    stream >> number >> word;
    stream.ReadPString(text);
    EXPECT_EQ(number, 0x01020304);
    EXPECT_EQ(word, 0xBEEF);
    EXPECT_EQ(Text(text), "Grix");
    // The marker is at the end after the three reads, so not one byte is left for the number.
    EXPECT_EQ(CodeOf([&] { stream >> number; }), readErr);

    // Cutting the stream below the marker pulls the marker back from 11 to 2.
    stream.SetLength(2);
    EXPECT_EQ(stream.GetLength(), 2);
    EXPECT_EQ(stream.GetMarker(), 2);
    // Read from disk while the stream is still open, so the cut has to be visible outside it; 1
    // and 2 are the high bytes of the first number.
    const std::vector<UInt8> bytes = ReadBytes(mScratch.Path() / "stream");
    EXPECT_EQ(bytes, (std::vector<UInt8>{1, 2}));

    stream.CloseDataFork();
    SInt32 count = 1;
    EXPECT_EQ(stream.GetBytes(&number, count), fnOpnErr);
    EXPECT_EQ(count, 0);
}

} // namespace

TEST_F(LFileTest, UsesSpecifierComparesFolderAndExactName)
{
    LFile file(Spec("Book.xls"));
    EXPECT_TRUE(file.UsesSpecifier(Spec("Book.xls")));
    EXPECT_FALSE(file.UsesSpecifier(Spec("book.xls"))); // another file on this file system
    EXPECT_FALSE(file.UsesSpecifier(Spec("Book.xlsx")));
    // Same name with another parent ID, so a comparison by name alone would fail here.
    FSSpec elsewhere = Spec("Book.xls");
    elsewhere.parID += 1;
    EXPECT_FALSE(file.UsesSpecifier(elsewhere));
}
