/*
 * Runs the File Manager calls against real files in a scratch folder and checks both the error
 * returned and what is left on disk. The tests lay out files with the standard library or
 * WriteBytes, then reach them through an FSSpec, an FSRef or a parameter block built on the
 * folder's directory ID. Files whose names begin with "._" are companions, AppleDouble files that
 * carry the Finder type; several tests check that they move, vanish or stay out of listings along
 * with their file. Steps inside a test build on one another, so fork numbers, marks and files left
 * by one step are what the next one expects.
 */
#include "toolbox/files/FileSystemBridge.h"
#include "toolbox/files/Files.h"
#include "toolbox/files/tests/FileTestSupport.h"

#include "testing/Corpus.h"
#include "testing/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>
#include <sys/stat.h>

using namespace filetest;

namespace {

// googletest builds a new fixture for each test, so each gets its own scratch folder and directory
// ID and no names leak from one test to another.
class FileManager : public ::testing::Test {
protected:
    // DirIDOf answers 0 when the folder cannot be resolved. A fatal failure here keeps the test
    // body from running, so the tests can rely on a nonzero mDirID.
    void SetUp() override
    {
        ASSERT_FALSE(mScratch.Path().empty());
        mDirID = DirIDOf(mScratch.Path());
        ASSERT_NE(mDirID, 0);
    }
    // The result of FSMakeFSSpec is dropped on purpose: for a name that does not exist yet it is
    // fnfErr with the FSSpec filled in, which is just what a test needs before FSpCreate. An empty
    // name gives the scratch folder itself.
    FSSpec Spec(const std::string& name)
    {
        FSSpec spec;
        FSMakeFSSpec(0, mDirID, PStr(name), &spec);
        return spec;
    }
    // A failed open is recorded but does not stop the test, so later checks may fail as a
    // consequence of the first one.
    SInt16 OpenData(const std::string& name, SInt8 permission)
    {
        FSSpec spec = Spec(name);
        SInt16 refNum = 0;
        EXPECT_EQ(FSpOpenDF(&spec, permission, &refNum), noErr);
        return refNum;
    }
    grixtest::ScratchDir mScratch;
    // Stays 0 until SetUp has found the folder.
    long mDirID = 0;
};

TEST_F(FileManager, MakeFSSpecResolvesNamesAndPartialPaths)
{
    std::filesystem::create_directory(mScratch.Path() / "sub");
    WriteBytes(mScratch.Path() / "sub" / "file", {1});
    WriteBytes(mScratch.Path() / "top", {1});
    // A partial path ends in an FSSpec whose parent is the last folder walked through, so the
    // table needs the ID of "sub" as well as that of the scratch folder.
    const long subID = DirIDOf(mScratch.Path() / "sub");

    // A null leaf marks a case that must fail with no usable FSSpec; parID is then not compared.
    struct Case { const char* what; long dirID; std::string name; OSErr error; long parID; const char* leaf; };
    // A leading colon makes the path relative to dirID, and each further colon in a row climbs one
    // folder. From the scratch folder ":sub:file" goes down into sub, giving parent subID and leaf
    // "file"; from sub "::top" climbs once, giving parent mDirID and leaf "top".
    const Case cases[] = {
        {"plain name", mDirID, "top", noErr, mDirID, "top"},
        {"missing item is fnfErr with the FSSpec filled", mDirID, "nothing", fnfErr, mDirID, "nothing"},
        {"relative partial path", mDirID, ":sub:file", noErr, subID, "file"},
        {"climb with ::", subID, "::top", noErr, mDirID, "top"},
        {"missing folder in the path", mDirID, ":none:file", dirNFErr, 0, nullptr},
        {"a file used as a folder", mDirID, ":top:x", dirNFErr, 0, nullptr},
        {"unknown directory id", 0x7FFFFFF0, "x", dirNFErr, 0, nullptr},
        {"full path on another volume", mDirID, "Elsewhere:x", nsvErr, 0, nullptr},
        {"dot name", mDirID, "..", bdNamErr, 0, nullptr},
        {"empty name names the folder itself", subID, "", noErr, mDirID, "sub"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FSSpec spec = {};
        // The error is fatal because a wrong one makes the FSSpec fields below meaningless.
        ASSERT_EQ(FSMakeFSSpec(0, c.dirID, PStr(c.name), &spec), c.error);
        if (c.leaf) {
            EXPECT_EQ(SInt32(spec.parID), c.parID);
            EXPECT_EQ(Text(spec.name), c.leaf);
        }
    }
    FSSpec spec;
    // The volume number is checked too: 0 is accepted in the calls above, while 7 matches no
    // volume, even though "top" exists in that directory.
    EXPECT_EQ(FSMakeFSSpec(7, mDirID, PStr("top"), &spec), nsvErr);
}

// Follows one name from Mac Roman to disk and back through an FSRef, so that a conversion wrong in
// just one direction is caught.
TEST_F(FileManager, MacRomanNamesAreUtf8OnDiskAndSlashesAreColons)
{
    FSSpec spec = Spec("Caf\x8E/Bar"); // 0x8E is e-acute in Mac Roman
    ASSERT_EQ(FSpCreate(&spec, 'GRIX', 'TEXT', 0), noErr);
    // A Mac name may hold a slash but not a colon, and a Unix name the reverse, so the two are
    // swapped on disk. Byte 8E becomes the UTF-8 pair C3 A9 and "/" becomes ":".
    EXPECT_TRUE(std::filesystem::exists(mScratch.Path() / "Caf\xC3\xA9:Bar"));

    FSRef ref;
    ASSERT_EQ(FSpMakeFSRef(&spec, &ref), noErr);
    HFSUniStr255 name;
    FSSpec back;
    ASSERT_EQ(FSGetCatalogInfo(&ref, kFSCatInfoNone, nullptr, &name, &back, nullptr), noErr);
    // The length counts UTF-16 units, not bytes on disk: C, a, f, e-acute, slash, B, a, r make 8,
    // with the accented letter at index 3 and the slash, swapped back, at index 4.
    ASSERT_EQ(name.length, 8);
    EXPECT_EQ(name.unicode[3], 0x00E9);
    EXPECT_EQ(name.unicode[4], UniChar('/'));
    EXPECT_EQ(Text(back.name), "Caf\x8E/Bar");
}

// Covers the two reasons a name cannot go into an FSSpec as it is: 80 letters plus ".txt" make 84
// bytes, over the limit of 63, while the CJK name is short but has no Mac Roman form.
TEST_F(FileManager, NamesWithoutAShortMacRomanFormGetAMangledNameThatOpens)
{
    const std::string longName(80, 'x');
    const std::string kanji = "\xE6\xBC\xA2\xE5\xAD\x97.xls"; // two CJK characters
    for (const std::string& onDisk : {longName + ".txt", kanji}) {
        SCOPED_TRACE(onDisk);
        WriteBytes(mScratch.Path() / onDisk, {'o', 'k'});
        FSRef ref;
        ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>((mScratch.Path() / onDisk).c_str()), &ref, nullptr), noErr);
        FSSpec spec;
        ASSERT_EQ(FSGetCatalogInfo(&ref, kFSCatInfoNone, nullptr, nullptr, &spec, nullptr), noErr);
        const std::string mangled = Text(spec.name);
        // 63 bytes is the most the name field of an FSSpec can hold.
        EXPECT_LE(mangled.size(), 63u);
        EXPECT_NE(mangled.find('#'), std::string::npos);
        SInt16 refNum = 0;
        // The FSSpec holds nothing of the real name but the mangled form, so reading "ok" back
        // shows that this form leads to the right file.
        ASSERT_EQ(FSpOpenDF(&spec, fsRdPerm, &refNum), noErr);
        char buffer[2];
        long count = 2;
        EXPECT_EQ(FSRead(refNum, &count, buffer), noErr);
        EXPECT_EQ(std::string(buffer, 2), "ok");
        FSClose(refNum);
    }
}

// A new file's FSSpec (the Save dialog's reply) carries its whole Unicode name: creating the
// file through it writes that name, never a Mac Roman form with '?' for what Roman lacks.
TEST_F(FileManager, NewFilesWithUnicodeNamesAreCreatedUnderTheirFullName)
{
    const std::string names[] = {
        "\xD0\x93\xD0\xBE\xD0\xB4\xD0\xBE\xD0\xB2\xD0\xBE\xD0\xB9 \xD0\xBE\xD1\x82\xD1\x87\xD1\x91\xD1\x82"
        " 2024 \xE2\x80\x94 \xE5\xA0\xB1\xE8\xA1\xA8.xls", // Cyrillic, a dash and CJK
        "Cafe\xCC\x81 noir.txt",                              // e with a combining acute
        "Budget \xF0\x9F\x93\x8A.xml",                        // an emoji (beyond 16 bits)
        std::string(200, 'n') + ".rtf",                          // too long for a Mac name
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::filesystem::path target = mScratch.Path() / name;
        FSSpec spec;
        // Gives noErr for a file that does not exist yet, where FSMakeFSSpec would answer fnfErr.
        ASSERT_EQ(FileSystemBridge::SpecForPath(target.string(), spec), noErr);
        EXPECT_LE(spec.name[0], 63);
        EXPECT_EQ(SInt32(spec.parID), mDirID);
        ASSERT_EQ(FSpCreate(&spec, 'GRIX', 'TEXT', 0), noErr);
        EXPECT_TRUE(std::filesystem::exists(target));
        std::vector<std::string> listed; // beside a companion, if one is written
        // rfind with position 0 can match only at the start, so this is a test for the "._"
        // prefix.
        for (const auto& entry : std::filesystem::directory_iterator(mScratch.Path())) {
            if (entry.path().filename().string().rfind("._", 0) != 0)
                listed.push_back(entry.path().filename().string());
        }
        // One entry with the full name rules out a second file under the mangled name. This holds
        // only because each round removes what it made before the next begins.
        EXPECT_EQ(listed, std::vector<std::string>{name});
        // The same FSSpec made again from its parts names the file made.
        FSSpec again;
        EXPECT_EQ(FSMakeFSSpec(0, mDirID, spec.name, &again), noErr);
        // A name derived by appending to the mangled one keeps the full name too.
        Str255 derived;
        const std::string addition = "[from Excel]";
        // Copies the length byte along with the characters. The addition then goes after the old
        // text, and the length byte is raised last because the line that places the addition still
        // needs the old length. A 63-byte name grows to 75 with these 12 characters, too long for
        // an FSSpec but well within a Str255.
        std::memcpy(derived, spec.name, size_t(spec.name[0]) + 1);
        std::memcpy(derived + 1 + derived[0], addition.data(), addition.size());
        derived[0] = UInt8(derived[0] + addition.size());
        FSSpec folder;
        long folderID = 0;
        // The name is matched to the full one even though it is now the mangled form plus a
        // suffix; fnfErr says the folder can be made, not that the name is unknown.
        ASSERT_EQ(FSMakeFSSpec(0, mDirID, derived, &folder), fnfErr);
        ASSERT_EQ(FSpDirCreate(&folder, 0, &folderID), noErr);
        EXPECT_TRUE(std::filesystem::is_directory(mScratch.Path() / (name + addition)));
        // Cleared away so that the listing of the next round again holds a single name.
        std::filesystem::remove(mScratch.Path() / (name + addition));
        EXPECT_EQ(FSpDelete(&spec), noErr);
        EXPECT_FALSE(std::filesystem::exists(target));
    }
    // A name longer than the disk takes has no FSSpec.
    FSSpec spec;
    // 256 bytes is one more than the 255 a file name may have on the usual Linux file systems, so
    // the error comes at once and not when the file is created.
    EXPECT_EQ(FileSystemBridge::SpecForPath((mScratch.Path() / std::string(256, 'x')).string(), spec), bdNamErr);
}

// An exporter naming things after the chosen file needs its whole name, before the file exists too.
TEST_F(FileManager, AnFSSpecGivesItsFolderAndWholeNameWhetherOrNotTheItemExists)
{
    const std::string names[] = {
        "plain.cwk",
        "\xD0\x9E\xD1\x82\xD1\x87\xD1\x91\xD1\x82 \xE5\xA0\xB1\xE8\xA1\xA8.cwk", // Cyrillic and CJK
        "Cafe\xCC\x81.cwk",                                                   // a combining acute
        "\xF0\x9F\x93\x8A.cwk",                                               // an emoji
        std::string(200, 'n') + ".cwk",                                       // too long for a Mac name
    };
    FSRef folder;
    ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(mScratch.Path().c_str()), &folder, nullptr), noErr);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        FSSpec spec;
        ASSERT_EQ(FileSystemBridge::SpecForPath((mScratch.Path() / name).string(), spec), noErr);
        // The same FSSpec is asked before and after FSpCreate, and both answers must agree. The
        // order matters, as the file made in the second pass stays.
        for (bool exists : {false, true}) {
            if (exists) {
                ASSERT_EQ(FSpCreate(&spec, 'GRIX', 'TEXT', 0), noErr);
            }
            FSRef parent;
            HFSUniStr255 whole {};
            ASSERT_EQ(FSpGetParentRefAndName(&spec, &parent, &whole), noErr);
            // The parent is compared as a reference, not as a path, with the one made from the
            // scratch folder.
            EXPECT_EQ(FSCompareFSRefs(&parent, &folder), noErr);
            // HFSUniStr255 has a length and no terminator, so the string is built from both. It
            // counts UTF-16 units: the emoji takes two, which is why the expected name is
            // converted with u16string.
            const std::u16string units(reinterpret_cast<const char16_t*>(whole.unicode), whole.length);
            EXPECT_EQ(units, std::filesystem::path(name).u16string());
        }
    }
    FSSpec spec {};
    // A null FSSpec is refused. The output pointers are null in all three of these calls, and the
    // error about the FSSpec is still the one reported.
    EXPECT_EQ(FSpGetParentRefAndName(nullptr, nullptr, nullptr), paramErr);
    ASSERT_EQ(FSMakeFSSpec(0, fsRtParID, PStr(FileSystemBridge::kVolumeName), &spec), noErr);
    EXPECT_EQ(FSpGetParentRefAndName(&spec, nullptr, nullptr), bdNamErr) << "the volume is in no folder";
    std::filesystem::create_directory(mScratch.Path() / "gone");
    // The FSSpec is made while the folder "gone" exists, so it holds that folder's ID. Once the
    // folder is removed the ID leads nowhere, and the answer is dirNFErr and not fnfErr.
    ASSERT_EQ(FSMakeFSSpec(0, mDirID, PStr(":gone:new"), &spec), fnfErr);
    std::filesystem::remove(mScratch.Path() / "gone");
    EXPECT_EQ(FSpGetParentRefAndName(&spec, nullptr, nullptr), dirNFErr);
}

// Walks one open fork through writing, moving the mark, reading, truncating and closing. Each step
// starts from the mark and length the one before left.
TEST_F(FileManager, DataForkReadWriteMarkAndLength)
{
    FSSpec spec = Spec("data");
    ASSERT_EQ(FSpCreate(&spec, 'GRIX', 'TEXT', 0), noErr);
    EXPECT_EQ(FSpCreate(&spec, 'GRIX', 'TEXT', 0), dupFNErr);
    const SInt16 refNum = OpenData("data", fsRdWrPerm);
    // The count goes in as the bytes wanted and comes back as the bytes moved, so it is set afresh
    // before each transfer.
    long count = 10;
    ASSERT_EQ(FSWrite(refNum, &count, "0123456789"), noErr);
    long position = 0;
    EXPECT_EQ(GetFPos(refNum, &position), noErr);
    EXPECT_EQ(position, 10);

    // The mark is the position expected after the call, also when the call fails.
    struct Case { SInt16 mode; long offset; OSErr error; long mark; };
    // The rows run in order on a fork of 10 bytes. From the start 3 gives 3; from the mark 2 more
    // gives 5; from the end -1 gives 9. Going to 12 is past the end, so eofErr comes back with the
    // mark put at 10, and a negative position gives posErr and leaves it at 10.
    const Case moves[] = {
        {fsFromStart, 3, noErr, 3},
        {fsFromMark, 2, noErr, 5},
        {fsFromLEOF, -1, noErr, 9},
        {fsFromStart, 12, eofErr, 10},
        {fsFromStart, -1, posErr, 10},
    };
    for (const Case& c : moves) {
        SCOPED_TRACE(c.mode * 100 + c.offset);
        EXPECT_EQ(SetFPos(refNum, c.mode, c.offset), c.error);
        EXPECT_EQ(GetFPos(refNum, &position), noErr);
        EXPECT_EQ(position, c.mark);
    }

    ASSERT_EQ(SetFPos(refNum, fsFromStart, 6), noErr);
    char buffer[8] = {};
    count = 8;
    // Eight bytes are asked for at mark 6 of 10, so four arrive. eofErr here does not mean that
    // nothing was read; the count tells how much of the buffer is valid.
    EXPECT_EQ(FSRead(refNum, &count, buffer), eofErr);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(std::string(buffer, 4), "6789");

    ASSERT_EQ(SetEOF(refNum, 4), noErr);
    long length = 0;
    EXPECT_EQ(GetEOF(refNum, &length), noErr);
    EXPECT_EQ(length, 4);
    // The mark stood at 10 after the read. Cutting the fork to 4 pulls it back to the new end,
    // since it may not lie beyond it.
    EXPECT_EQ(GetFPos(refNum, &position), noErr);
    EXPECT_EQ(position, 4);

    // A read that carries its own position, whatever the mark was. The fork now holds "0123", so
    // two bytes from offset 1 are "12", and ioPosOffset comes back as the new mark, 3.
    HParamBlockRec pb = {};
    pb.ioRefNum = refNum;
    pb.ioBuffer = buffer;
    pb.ioReqCount = 2;
    pb.ioPosMode = fsFromStart;
    pb.ioPosOffset = 1;
    EXPECT_EQ(PBReadSync(&pb), noErr);
    EXPECT_EQ(pb.ioActCount, 2);
    EXPECT_EQ(pb.ioPosOffset, 3);
    EXPECT_EQ(std::string(buffer, 2), "12");

    EXPECT_EQ(FSClose(refNum), noErr);
    // A closed number is no longer known, so a second close and a read are both refused.
    EXPECT_EQ(FSClose(refNum), rfNumErr);
    count = 1;
    EXPECT_EQ(FSRead(refNum, &count, buffer), rfNumErr);
}

TEST_F(FileManager, PermissionsAreEnforced)
{
    WriteBytes(mScratch.Path() / "f", {1, 2});
    const SInt16 reader = OpenData("f", fsRdPerm);
    long count = 1;
    // Permission belongs to the open fork, not to the file: the reader may neither write nor
    // change the length, though the same file can be opened for writing just below.
    EXPECT_EQ(FSWrite(reader, &count, "x"), wrPermErr);
    EXPECT_EQ(SetEOF(reader, 0), wrPermErr);

    const SInt16 writer = OpenData("f", fsRdWrPerm);
    FSSpec spec = Spec("f");
    SInt16 second = 0;
    // One writer at a time: the second open for writing fails, and refNum is set to the fork that
    // already has the file open, which a caller can use to find it.
    EXPECT_EQ(FSpOpenDF(&spec, fsRdWrPerm, &second), opWrErr);
    EXPECT_EQ(second, writer);
    // An open file cannot be deleted. Both forks are closed before the second try, which then
    // succeeds.
    EXPECT_EQ(FSpDelete(&spec), fBsyErr);
    FSClose(writer);
    FSClose(reader);
    EXPECT_EQ(FSpDelete(&spec), noErr);

    SInt16 refNum = 0;
    // The FSSpec outlives the file, and opening through it now reports the missing file. A folder,
    // named here by the empty string, gets a different error because it has no data fork.
    EXPECT_EQ(FSpOpenDF(&spec, fsRdPerm, &refNum), fnfErr);
    FSSpec folder = Spec("");
    EXPECT_EQ(FSpOpenDF(&folder, fsRdPerm, &refNum), notAFileErr);
}

// Renaming and deleting must treat a file and its "._" companion as a pair; otherwise the type
// would be lost, or be left behind for some later file of the same name.
TEST_F(FileManager, RenameAndDeleteCarryTheCompanion)
{
    // A file copied from a Mac, with its companion.
    WriteBytes(mScratch.Path() / "old", {});
    WriteBytes(mScratch.Path() / "._old", CompanionOfType('XLS8'));
    FSSpec spec = Spec("old");
    WriteBytes(mScratch.Path() / "taken", {});
    // Neither refusal may change anything, since the rename that follows still needs "old" in
    // place. A colon separates folders in Mac paths and so cannot be part of a name.
    EXPECT_EQ(FSpRename(&spec, PStr("taken")), dupFNErr);
    EXPECT_EQ(FSpRename(&spec, PStr("a:b")), bdNamErr);
    ASSERT_EQ(FSpRename(&spec, PStr("new")), noErr);
    EXPECT_FALSE(std::filesystem::exists(mScratch.Path() / "._old"));
    FSSpec renamed = Spec("new");
    FInfo info;
    // The type can only come from the companion, so finding XLS8 under the new name shows that it
    // moved along and was not just removed.
    ASSERT_EQ(FSpGetFInfo(&renamed, &info), noErr);
    EXPECT_EQ(info.fdType, OSType('XLS8'));

    HParamBlockRec pb = {};
    pb.ioNamePtr = PStr("new");
    pb.ioDirID = mDirID;
    pb.ioNewName = PStr("newer");
    PStr name("new"), newName("newer");
    pb.ioNamePtr = name;
    pb.ioNewName = newName;
    // The parameter block form, which goes by directory ID and name, must carry the companion as
    // well.
    ASSERT_EQ(PBHRenameSync(&pb), noErr);
    EXPECT_TRUE(std::filesystem::exists(mScratch.Path() / "._newer"));

    FSSpec newer = Spec("newer");
    ASSERT_EQ(FSpDelete(&newer), noErr);
    EXPECT_FALSE(std::filesystem::exists(mScratch.Path() / "newer"));
    EXPECT_FALSE(std::filesystem::exists(mScratch.Path() / "._newer"));
    EXPECT_EQ(FSpDelete(&newer), fnfErr);

    // A stale companion never lends its type to a new file of that name.
    WriteBytes(mScratch.Path() / "._fresh", CompanionOfType('XLS8'));
    FSSpec fresh = Spec("fresh");
    // With type and creator both unknown there is nothing to record, so no companion is written
    // and the old one has to go.
    ASSERT_EQ(FSpCreate(&fresh, kUnknownType, kUnknownType, 0), noErr);
    EXPECT_FALSE(std::filesystem::exists(mScratch.Path() / "._fresh"));
}

// The two companions carry different types, so the type read afterwards tells whose companion
// survived the swap.
TEST_F(FileManager, ReplaceFileSwapsInTheNewContents)
{
    WriteBytes(mScratch.Path() / "doc", {'o'});
    WriteBytes(mScratch.Path() / "._doc", CompanionOfType('OLD '));
    WriteBytes(mScratch.Path() / "doc.tmp", {'n'});
    WriteBytes(mScratch.Path() / "._doc.tmp", CompanionOfType('NEW '));
    FSSpec target = Spec("doc");
    FSSpec temp = Spec("doc.tmp");
    // The replacement comes first and the target second. The replacement's name is gone
    // afterwards, which is why the same call made again gives fnfErr.
    ASSERT_EQ(FSpReplaceFile(&temp, &target), noErr);
    EXPECT_FALSE(std::filesystem::exists(mScratch.Path() / "doc.tmp"));
    EXPECT_EQ(ReadBytes(mScratch.Path() / "doc"), std::vector<UInt8>{'n'});
    FInfo info;
    ASSERT_EQ(FSpGetFInfo(&target, &info), noErr);
    EXPECT_EQ(info.fdType, OSType('NEW '));
    EXPECT_EQ(FSpReplaceFile(&temp, &target), fnfErr);

    // Without a companion of its own the new contents get none: the replaced file's goes.
    WriteBytes(mScratch.Path() / "doc.tmp", {'2'});
    ASSERT_EQ(FSpReplaceFile(&temp, &target), noErr);
    EXPECT_FALSE(std::filesystem::exists(mScratch.Path() / "._doc"));
}

// The modes 0640 and 0644 differ so that the check can tell the target's mode from that of the
// replacement.
TEST_F(FileManager, ReplaceFileKeepsTheModeAndSavesThroughALink)
{
    const std::filesystem::path real = mScratch.Path() / "real.csv";
    WriteBytes(real, {'o'});
    ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
    // The link holds a relative path, which is resolved from the folder the link is in.
    std::filesystem::create_symlink("real.csv", mScratch.Path() / "link.csv");
    WriteBytes(mScratch.Path() / "new.csv", {'n'});
    ASSERT_EQ(::chmod((mScratch.Path() / "new.csv").c_str(), 0644), 0);
    FSSpec link = Spec("link.csv");
    FSSpec replacement = Spec("new.csv");
    // The contents go to the file the link points to. Were the link itself replaced, real.csv
    // would keep its old contents and the link would become a plain file.
    ASSERT_EQ(FSpReplaceFile(&replacement, &link), noErr);
    EXPECT_TRUE(std::filesystem::is_symlink(mScratch.Path() / "link.csv"));
    EXPECT_EQ(ReadBytes(real), std::vector<UInt8>{'n'});
    struct stat status;
    ASSERT_EQ(::stat(real.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    EXPECT_FALSE(std::filesystem::exists(mScratch.Path() / "new.csv"));
}

// Takes the same file through a fork closed without a commit, a commit after a failed write, and a
// good commit. The first two must leave it byte for byte as it was, because the next stage
// compares with the same old contents.
TEST_F(FileManager, AReplacementForkTakesTheTargetsPlaceOnlyWhenCommitted)
{
    const std::filesystem::path book = mScratch.Path() / "book.txt";
    const std::string old(6000, 'o');
    const std::vector<UInt8> oldBytes(old.begin(), old.end());
    const auto listing = [&] { return grixtest::NamesIn(mScratch.Path()); };
    // Returns only the error; the count of bytes written is not needed here.
    const auto write = [](SInt16 refNum, const std::string& bytes) {
        long count = long(bytes.size());
        return FSWrite(refNum, &count, bytes.data());
    };
    WriteBytes(book, oldBytes);
    WriteBytes(mScratch.Path() / "._book.txt", CompanionOfType('TEXT'));
    ASSERT_EQ(::chmod(book.c_str(), 0600), 0);
    FSSpec spec = Spec("book.txt");

    // Closed without a commit: nothing changes, and nothing was ever named beside it.
    SInt16 refNum = 0;
    ASSERT_EQ(FSpOpenReplacement(&spec, &refNum), noErr);
    ASSERT_EQ(write(refNum, "half"), noErr);
    EXPECT_EQ(listing(), (std::vector<std::string> {"._book.txt", "book.txt"}));
    ASSERT_EQ(FSClose(refNum), noErr);
    EXPECT_EQ(ReadBytes(book), oldBytes);
    EXPECT_EQ(listing(), (std::vector<std::string> {"._book.txt", "book.txt"}));

    // A write that failed (a full disk) keeps a commit from putting a cut file in its place.
    ASSERT_EQ(FSpOpenReplacement(&spec, &refNum), noErr);
    {
        // The limit lasts for this block alone. 10000 bytes cannot fit under 4096, so the write
        // fails, but by the time of the commit the limit is lifted: its dskFulErr is the earlier
        // failure remembered by the fork.
        grixtest::StFileSizeLimit fullDisk(4096);
        EXPECT_EQ(write(refNum, std::string(10000, 'n')), dskFulErr);
    }
    EXPECT_EQ(FSCommitReplacement(refNum), dskFulErr);
    EXPECT_EQ(ReadBytes(book), oldBytes);
    EXPECT_EQ(listing(), (std::vector<std::string> {"._book.txt", "book.txt"}));
    EXPECT_EQ(FSClose(refNum), rfNumErr) << "the commit closed the fork";

    // Committed: the new contents, the old mode, and no companion of the old file's.
    ASSERT_EQ(FSpOpenReplacement(&spec, &refNum), noErr);
    ASSERT_EQ(write(refNum, "new"), noErr);
    ASSERT_EQ(FSCommitReplacement(refNum), noErr);
    EXPECT_EQ(ReadBytes(book), (std::vector<UInt8> {'n', 'e', 'w'}));
    EXPECT_EQ(listing(), std::vector<std::string> {"book.txt"});
    struct stat status;
    ASSERT_EQ(::stat(book.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    // Only a file is replaced; no fork of another kind is committed.
    FSSpec folder = Spec("");
    EXPECT_EQ(FSpOpenReplacement(&folder, &refNum), notAFileErr);
    // A fork opened the ordinary way is refused with paramErr and stays open, as the successful
    // FSClose shows, unlike the failed commit above, which closed its fork.
    ASSERT_EQ(FSpOpenDF(&spec, fsRdPerm, &refNum), noErr);
    EXPECT_EQ(FSCommitReplacement(refNum), paramErr);
    EXPECT_EQ(FSClose(refNum), noErr);
}

// The two indexed calls count differently: PBHGetFInfoSync counts files alone, PBGetCatInfoSync
// counts folders too, and neither counts companions.
TEST_F(FileManager, IndexedInfoSkipsFoldersAndCompanions)
{
    std::filesystem::create_directory(mScratch.Path() / "b-folder");
    WriteBytes(mScratch.Path() / "a", {1});
    WriteBytes(mScratch.Path() / "c", {1, 2, 3});
    WriteBytes(mScratch.Path() / "._c", CompanionOfType('TEXT'));

    std::vector<std::string> names;
    // Indexes start at 1 and the first error ends the loop. Here 1 gives "a", 2 gives "c" with
    // b-folder passed over, and 3 gives fnfErr.
    for (SInt16 index = 1;; ++index) {
        Str63 name;
        HParamBlockRec pb = {};
        pb.ioNamePtr = name;
        pb.ioDirID = mDirID;
        pb.ioFDirIndex = index;
        if (PBHGetFInfoSync(&pb) != noErr) {
            EXPECT_EQ(pb.ioResult, fnfErr);
            break;
        }
        names.push_back(Text(name));
        if (names.back() == "c") {
            // Size and type come from different places: the 3 bytes from the file itself, the type
            // from its companion.
            EXPECT_EQ(pb.ioFlLgLen, 3);
            EXPECT_EQ(pb.ioFlFndrInfo.fdType, OSType('TEXT'));
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"a", "c"}));

    CInfoPBRec cat = {};
    Str63 name;
    cat.ioNamePtr = name;
    cat.ioDirID = mDirID;
    // Of a, b-folder and c the second is the folder, which the loop above never saw.
    cat.ioFDirIndex = 2;
    ASSERT_EQ(PBGetCatInfoSync(&cat), noErr);
    EXPECT_EQ(Text(name), "b-folder");
    EXPECT_TRUE(cat.ioFlAttrib & kioFlAttribDirMask);
}

TEST_F(FileManager, CatalogWalkUpEndsAtTheRoot)
{
    std::filesystem::create_directories(mScratch.Path() / "x" / "y");
    long dirID = DirIDOf(mScratch.Path() / "x" / "y");
    std::vector<std::string> names;
    // The bound of 64 steps keeps a wrong parent ID from making the test run forever.
    for (int step = 0; step < 64 && dirID != fsRtParID; ++step) {
        CInfoPBRec pb = {};
        Str63 name;
        pb.ioNamePtr = name;
        pb.ioDirID = dirID;
        // An index of -1 asks about the folder ioDirID itself; the name is then filled in by the
        // call and not read.
        pb.ioFDirIndex = -1;
        ASSERT_EQ(PBGetCatInfoSync(&pb), noErr);
        names.insert(names.begin(), Text(name));
        // The root folder reports fsRtParID as its parent, and that value ends the loop.
        if (dirID == fsRtDirID) {
            EXPECT_EQ(pb.ioDrParID, fsRtParID);
        }
        dirID = pb.ioDrParID;
    }
    // The volume, x and y are the least there can be. The check is fatal because the index size()
    // - 2 below relies on it.
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names.front(), "Linux");
    EXPECT_EQ(names[names.size() - 2], "x");
    EXPECT_EQ(names.back(), "y");
}

TEST_F(FileManager, RefsPathsAndCatalogInfo)
{
    // A file copied from a Mac: its companion keeps what is set.
    WriteBytes(mScratch.Path() / "f.xls", {1, 2, 3, 4, 5});
    WriteBytes(mScratch.Path() / "._f.xls", CompanionOfType(kUnknownType));
    const std::string path = (mScratch.Path() / "f.xls").string();
    FSRef ref;
    // Starts as true so that the check for false proves the call wrote to it.
    Boolean isDirectory = true;
    ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(path.c_str()), &ref, &isDirectory), noErr);
    EXPECT_FALSE(isDirectory);
    UInt8 buffer[1024];
    ASSERT_EQ(FSRefMakePath(&ref, buffer, sizeof(buffer)), noErr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer)), path);
    // A buffer of exactly the path's length has no room for the closing zero, so the call fails
    // and does not cut the path short.
    EXPECT_EQ(FSRefMakePath(&ref, buffer, UInt32(path.size())), paramErr);

    FSCatalogInfo info;
    FSRef parent;
    ASSERT_EQ(FSGetCatalogInfo(&ref, kFSCatInfoGettableInfo, &info, nullptr, nullptr, &parent), noErr);
    EXPECT_EQ(info.dataLogicalSize, 5u);
    EXPECT_EQ(info.rsrcLogicalSize, 0u);
    EXPECT_EQ(long(info.parentDirID), mDirID);
    FInfo finder;
    // The Finder information is a plain byte array in FSCatalogInfo, so it is copied into an FInfo
    // and back instead of being cast.
    std::memcpy(&finder, info.finderInfo, sizeof(finder));
    EXPECT_EQ(finder.fdType, kUnknownType);

    finder.fdType = 'XLS8';
    std::memcpy(info.finderInfo, &finder, sizeof(finder));
    // 3000000000 is more than a signed 32-bit number can hold (2147483647), so a signed conversion
    // on the way to the companion and back would show.
    info.createDate.lowSeconds = 3000000000u;
    info.createDate.highSeconds = 0;
    // Only the fields named in the mask are written, so the rest of info may keep what was read
    // before.
    ASSERT_EQ(FSSetCatalogInfo(&ref, kFSCatInfoFinderInfo | kFSCatInfoCreateDate, &info), noErr);
    FSCatalogInfo again;
    ASSERT_EQ(FSGetCatalogInfo(&ref, kFSCatInfoFinderInfo | kFSCatInfoCreateDate, &again, nullptr, nullptr, nullptr), noErr);
    std::memcpy(&finder, again.finderInfo, sizeof(finder));
    EXPECT_EQ(finder.fdType, OSType('XLS8'));
    EXPECT_EQ(again.createDate.lowSeconds, 3000000000u);

    const UniChar other[] = {'g', '.', 'x', 'l', 's'};
    FSRef child;
    // Even with fnfErr the name is good: the next call creates a file from the same parent and
    // units, and a second creation is a duplicate.
    EXPECT_EQ(FSMakeFSRefUnicode(&parent, 5, other, 0, &child), fnfErr);
    ASSERT_EQ(FSCreateFileUnicode(&parent, 5, other, kFSCatInfoNone, nullptr, &child, nullptr), noErr);
    EXPECT_EQ(FSCreateFileUnicode(&parent, 5, other, kFSCatInfoNone, nullptr, nullptr, nullptr), dupFNErr);
    EXPECT_EQ(FSDeleteObject(&child), noErr);
    EXPECT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>("/no/such/path"), &ref, nullptr), fnfErr);
}

TEST_F(FileManager, IteratorWalksEachItemOnce)
{
    for (const char* name : {"one", "two", "three"})
        WriteBytes(mScratch.Path() / name, {});
    WriteBytes(mScratch.Path() / "._two", CompanionOfType('TEXT'));
    FSRef folder;
    ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(mScratch.Path().c_str()), &folder, nullptr), noErr);
    FSIterator iterator = nullptr;
    ASSERT_EQ(FSOpenIterator(&folder, kFSIterateFlat, &iterator), noErr);
    std::vector<std::string> names;
    for (;;) {
        HFSUniStr255 name;
        ItemCount got = 0;
        // One item is asked for at a time, so the iterator has to keep its place between calls.
        const OSErr err = FSGetCatalogInfoBulk(iterator, 1, &got, nullptr, kFSCatInfoNone, nullptr, nullptr, nullptr, &name);
        // Names are taken before the error is looked at, since errFSNoMoreItems can come together
        // with the last items.
        for (ItemCount i = 0; i < got; ++i)
            names.push_back(std::string(name.unicode, name.unicode + name.length));
        if (err != noErr) {
            EXPECT_EQ(err, errFSNoMoreItems);
            break;
        }
    }
    FSCloseIterator(iterator);
    // The items come in name order, "three" before "two", and the companion of "two" is not among
    // them.
    EXPECT_EQ(names, (std::vector<std::string>{"one", "three", "two"}));
}

TEST_F(FileManager, SetFInfoKeepsDatesAndFinderCommentsRoundTrip)
{
    WriteBytes(mScratch.Path() / "f", {});
    HParamBlockRec pb = {};
    PStr name("f");
    pb.ioNamePtr = name;
    pb.ioDirID = mDirID;
    ASSERT_EQ(PBHGetFInfoSync(&pb), noErr);
    ASSERT_EQ(PBHSetFInfoSync(&pb), noErr); // unchanged values write nothing
    EXPECT_FALSE(std::filesystem::exists(mScratch.Path() / "._f"));
    // The modification date is the file's own; a creation date set needs a companion, and a file
    // without one gets none for it.
    const UInt32 created = pb.ioFlCrDat;
    pb.ioFlMdDat -= 3600;
    pb.ioFlCrDat -= 7200;
    ASSERT_EQ(PBHSetFInfoSync(&pb), noErr);
    HParamBlockRec back = {};
    back.ioNamePtr = name;
    back.ioDirID = mDirID;
    ASSERT_EQ(PBHGetFInfoSync(&back), noErr);
    EXPECT_EQ(back.ioFlMdDat, pb.ioFlMdDat);
    // The call succeeds, yet the creation date reads back as it was, because there is no companion
    // to hold it.
    EXPECT_EQ(back.ioFlCrDat, created);
    EXPECT_FALSE(std::filesystem::exists(mScratch.Path() / "._f"));
    WriteBytes(mScratch.Path() / "._f", CompanionOfType(kUnknownType));
    // The same block is sent again now that a companion exists, and this time the creation date,
    // two hours earlier, is kept.
    ASSERT_EQ(PBHSetFInfoSync(&pb), noErr);
    ASSERT_EQ(PBHGetFInfoSync(&back), noErr);
    EXPECT_EQ(back.ioFlCrDat, pb.ioFlCrDat);

    DTPBRec dt = {};
    // Fills in the desktop database reference that the comment calls below take from the same
    // block, so it has to come first.
    ASSERT_EQ(PBDTGetPath(&dt), noErr);
    dt.ioNamePtr = name;
    dt.ioDirID = mDirID;
    char comment[200];
    dt.ioDTBuffer = comment;
    dt.ioDTReqCount = sizeof(comment);
    // A file with no comment is an error of its own, not an empty comment.
    EXPECT_EQ(PBDTGetCommentSync(&dt), afpItemNotFound);
    char text[] = "quarterly figures";
    dt.ioDTBuffer = text;
    dt.ioDTReqCount = long(std::strlen(text));
    ASSERT_EQ(PBDTSetCommentSync(&dt), noErr);
    dt.ioDTBuffer = comment;
    dt.ioDTReqCount = sizeof(comment);
    ASSERT_EQ(PBDTGetCommentSync(&dt), noErr);
    // The comment comes back without a closing zero, so its length must be taken from
    // ioDTActCount.
    EXPECT_EQ(std::string(comment, size_t(dt.ioDTActCount)), text);
}

} // namespace
