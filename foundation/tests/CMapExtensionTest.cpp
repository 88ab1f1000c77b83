/*
 * Tests how file extensions are registered with the desktop and how their current owners are
 * found. The fixture builds a small desktop in a scratch folder and points the XDG variables at
 * it, so that lookups and written files stay there. MapExtensions is then checked through the
 * desktop entry, the MIME package and the defaults list it writes, and once through the xdg-mime
 * program. FindOwners goes the other way and reads such files. A further test reads the extension
 * table from the application's resources.
 */
#include "foundation/CMapExtension.h"

#include "toolbox/files/tests/FileTestSupport.h"
#include "toolbox/launch/Processes.h"
#include "toolbox/resources/Resources.h"

#include "testing/Corpus.h"
#include "testing/ProgramRun.h"
#include "testing/RecordingLauncher.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

using namespace filetest;
namespace fs = std::filesystem;

namespace {

// A Pascal string: the length byte 4, then the characters, without a terminator.
const unsigned char kGrix[] = {4, 'G', 'r', 'i', 'x'};

// Builds a table row from plain strings. Both texts become Pascal strings with the length in the
// first byte, and the extension keeps its dot. The row starts zeroed, so its flags are 0 until the
// tested code sets them. The texts must fit the row's arrays, as the copy does not shorten them.
FileTypeInfo Row(const std::string& inName, const std::string& inExtension, OSType inType)
{
    FileTypeInfo row{};
    row.entryName[0] = UInt8(inName.size());
    std::memcpy(row.entryName + 1, inName.data(), inName.size());
    row.extension[0] = UInt8(inExtension.size());
    std::memcpy(row.extension + 1, inExtension.data(), inExtension.size());
    row.fileType = inType;
    return row;
}

// Reads a whole file. A file that cannot be opened gives an empty string, so an empty result also
// stands for a missing file.
std::string ReadText(const fs::path& inPath)
{
    std::ifstream in(inPath);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A desktop of the test's own: its data, configuration and MIME folders.
class CMapExtensionTest : public ::testing::Test {
protected:
    // Prepares the folders before any variable points at them. The globs2 file gives types to .xls
    // and .csv only; other extensions have none. The data folder is named here but not created, so
    // a test that puts files in it must create it first.
    void SetUp() override
    {
        mData = mScratch.Path() / "data";
        mConfig = mScratch.Path() / "config";
        const fs::path system = mScratch.Path() / "system";
        fs::create_directories(system / "mime");
        fs::create_directories(mConfig);
        std::ofstream(system / "mime" / "globs2") << "50:application/vnd.ms-excel:*.xls\n"
                                                     "50:text/csv:*.csv\n";
        ::setenv("XDG_DATA_HOME", mData.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", mConfig.c_str(), 1);
        ::setenv("XDG_DATA_DIRS", system.c_str(), 1);
        ::setenv("XDG_CONFIG_DIRS", (mScratch.Path() / "etc").c_str(), 1);
        ::setenv("XDG_CURRENT_DESKTOP", "", 1); // the generic desktop for xdg-mime
        ::unsetenv("KDE_FULL_SESSION");
        ::unsetenv("GNOME_DESKTOP_SESSION_ID");
    }
    // The environment belongs to the whole process, so later tests would otherwise look in this
    // test's folders.
    void TearDown() override
    {
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_DIRS",
                 "XDG_CURRENT_DESKTOP"})
            ::unsetenv(name);
    }

    grixtest::ScratchDir mScratch;
    fs::path mData, mConfig;
};

} // namespace

TEST_F(CMapExtensionTest, RepointsExistingMappingsAndAddsMissingOnes)
{
    // Has to exist before MapExtensions is called, so that the helper program is recorded instead
    // of run.
    grixtest::RecordingLauncher launcher(mScratch.Path());
    FileTypeInfo table[] = {
        Row("Excel Workbook", ".xls", 'XLS8'),
        Row("Excel Workbook again", ".xls", 'XLS8'), // the same extension twice: both rows marked
        Row("Old Excel Workbook", ".xl", 'XLS '),    // no mapping yet: added
        Row("Shouting Workbook", ".XLS", 'XLS8'),    // byte for byte: not the mapping of .xls
    };
    ASSERT_EQ(CMapExtension::MapExtensions(table, 4, 'Grix', kGrix), noErr);
    // Only a row whose extension already has a type is marked. The globs file knows .xls, so rows
    // 0 and 1 are marked; .xl is unknown and .XLS differs in case, so rows 2 and 3 keep 0.
    EXPECT_EQ(table[0].flags, kFileTypeMapped);
    EXPECT_EQ(table[1].flags, kFileTypeMapped);
    EXPECT_EQ(table[2].flags, 0u);
    EXPECT_EQ(table[3].flags, 0u);

    // Four rows give three types, as the two .xls rows share one. The type made for .XLS is named
    // in lower case, and the case-sensitive glob in the package keeps it apart from .xls.
    const std::string desktop = ReadText(mData / "applications" / "grix.desktop");
    EXPECT_NE(desktop.find("\nName=Grix\n"), std::string::npos);
    // The existing type keeps its name; the added extensions get types of Grix's own.
    EXPECT_NE(desktop.find("MimeType=application/vnd.ms-excel;application/x-grix-xl;application/x-grix-xls;\n"),
        std::string::npos);
    const std::string package = ReadText(mData / "mime" / "packages" / "grix.xml");
    EXPECT_NE(package.find("<comment>Old Excel Workbook</comment>"), std::string::npos);
    EXPECT_NE(package.find("<glob pattern=\"*.XLS\" case-sensitive=\"true\"/>"), std::string::npos);
    EXPECT_EQ(ReadText(mData / "mime" / "globs2"), ""); // the helper was only recorded

    // The defaults list must name the same three types as the desktop entry, each with Grix as its
    // program.
    EXPECT_EQ(ReadText(mConfig / "mimeapps.list"), "[Default Applications]\n"
                                                   "application/vnd.ms-excel=grix.desktop;\n"
                                                   "application/x-grix-xl=grix.desktop;\n"
                                                   "application/x-grix-xls=grix.desktop;\n");
}

TEST_F(CMapExtensionTest, TheApplicationsTableComesFromItsResources)
{
    FSRef ref;
    ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(GRIX_APP_RSRC), &ref, nullptr), noErr);
    SInt16 resources = -1;
    ASSERT_EQ(FSOpenResourceFile(&ref, 0, nullptr, fsRdPerm, &resources), noErr);
    std::vector<FileTypeInfo> rows;
    // The table is looked up in the open resource files, so the application's file must be opened
    // first. Once it is closed, the same call returns resNotFound.
    ASSERT_EQ(CMapExtension::ReadFileTypeTable(rows), noErr);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(Text(rows[0].extension), ".xls");
    EXPECT_EQ(Text(rows[0].entryName), "Excel Workbook");
    EXPECT_EQ(rows[0].fileType, OSType('XLS8'));
    for (const FileTypeInfo& row : rows) {
        // Index 0 holds the length, so the first character is at 1. Each extension in the table
        // has to begin with a dot.
        EXPECT_EQ(row.extension[1], '.') << Text(row.extension);
        EXPECT_EQ(row.flags, 0u);
    }
    CloseResFile(resources);
    EXPECT_EQ(CMapExtension::ReadFileTypeTable(rows), resNotFound);
}

// The desktop's own helper reads the registration as Grix's: what it says opens the types.
TEST_F(CMapExtensionTest, TheDesktopTakesTheRegistration)
{
    if (!grix::launch::ProgramExists("xdg-mime"))
        GTEST_SKIP() << "xdg-mime is not installed";
    FileTypeInfo table[] = {Row("Excel Workbook", ".xls", 'XLS8'), Row("Comma-Separated Values", ".csv", 'TEXT')};
    // No recording launcher is installed here, because the query below needs a registration that
    // the real helper can read.
    ASSERT_EQ(CMapExtension::MapExtensions(table, 2, 'Grix', kGrix), noErr);
    for (const char* type : {"application/vnd.ms-excel", "text/csv"}) {
        SCOPED_TRACE(type);
        const grixtest::ProgramResult query =
            grixtest::RunProgram({"/usr/bin/env", "xdg-mime", "query", "default", type}, mScratch.Path());
        // The program ends its answer with a newline, which is part of the expected text.
        EXPECT_EQ(query.out, "grix.desktop\n") << query.err;
    }
}

// What opens each row's extension now: its type from the desktop's globs, its program from the
// user's defaults; an extension without a type has neither. The application's own desktop entry
// declaring a type is not a program that opens it.
TEST_F(CMapExtensionTest, FindsWhatOpensEachExtensionNow)
{
    const fs::path system = mScratch.Path() / "system";
    fs::create_directories(system / "applications");
    fs::create_directories(mData / "applications");
    // A foreign program in the system folder and the application's own entry in the user's folder,
    // so that both places are present in the search.
    std::ofstream(system / "applications" / "org.gnumeric.gnumeric.desktop") << "[Desktop Entry]\nName=Gnumeric\n";
    std::ofstream(mData / "applications" / "grix.desktop")
        << "[Desktop Entry]\nName=Grix\nMimeType=application/vnd.ms-excel;\n";
    // Only text/csv gets a default. The .xls type is declared by grix.desktop alone, which must
    // not count as an owner.
    std::ofstream(mConfig / "mimeapps.list") << "[Default Applications]\ntext/csv=org.gnumeric.gnumeric.desktop;\n";
    // One row for each outcome: .csv has a type and a program, .xls has a type but no program, and
    // .cwk is in no globs file and has neither.
    const FileTypeInfo table[] = {Row("Comma-Separated Values", ".csv", 'TEXT'), Row("Excel Workbook", ".xls", 'XLS8'),
        Row("AppleWorks Document", ".cwk", 'CWSS')};
    std::vector<SVExtensionOwner> owners;
    ASSERT_EQ(CMapExtension::FindOwners(table, 3, 'Grix', "grix.desktop", owners), noErr);
    // One owner per row and in the same order, even for rows where nothing was found.
    ASSERT_EQ(owners.size(), 3u);
    EXPECT_EQ(owners[0].type, "text/csv");
    EXPECT_EQ(owners[0].program.id, "org.gnumeric.gnumeric.desktop");
    EXPECT_EQ(owners[0].program.name, "Gnumeric");
    EXPECT_EQ(owners[1].type, "application/vnd.ms-excel");
    EXPECT_EQ(owners[1].program.id, "");
    EXPECT_EQ(owners[2].type, "");
    EXPECT_EQ(owners[2].program.id, "");
}
