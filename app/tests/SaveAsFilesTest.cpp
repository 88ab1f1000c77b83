// What Save As leaves on disk, through the Save dialog, the document and each installed exporter
// bundle: the file alone (no work file, no companion), over an existing one its mode and the link
// that led to it kept, and after a failure (a full disk) the old file as it was; a folder a killed
// save set aside comes back, or the user hears where it is.
#include "app/tests/AppTestSupport.h"

#include "app/SVWindow.h"
#include "framework/ui/LMenuBar.h"
#include "pluginhost/SVPluginHost.h"
#include "testing/FileSizeLimit.h"
#include "testing/FolderListing.h"
#include "testing/XlsxTestSupport.h"
#include "toolbox/scrap/Scrap.h"

#include <linux/capability.h>
#include <optional>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace apptest;

namespace {

// One sheet of a few hundred cells: every format writes one file of some kilobytes.
std::string Workbook()
{
    std::string rows;
    for (int row = 1; row <= 300; ++row) {
        const std::string r = std::to_string(row);
        rows += "<row r=\"" + r + "\"><c r=\"A" + r + "\" t=\"inlineStr\"><is><t>Row " + r
            + " of the quarterly figures</t></is></c><c r=\"B" + r + "\"><v>" + r + ".25</v></c></row>";
    }
    return xlsxtest::WorkbookBuilder().AddSheet("Figures", "<sheetData>" + rows + "</sheetData>").Build();
}

mode_t ModeOf(const fs::path& inPath)
{
    struct stat info {};
    ::stat(inPath.c_str(), &info);
    return info.st_mode & 07777;
}

class SaveAsFilesTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        mMenuBar = new LMenuBar(128);
        fs::create_directories(Out());
        // Delimited text saves without asking for its delimiters.
        CPreferences& prefs = mApp->GetPrefs();
        SVDelimData delimiters = *prefs.GetExportDelimData();
        delimiters.askEachTime = 0;
        prefs.SetExportDelimData(delimiters);
        WriteFile(Path("Figures.xlsx"), Workbook());
        SVDocument* document = Open(Path("Figures.xlsx"));
        ASSERT_NE(document, nullptr);
        mWindow = document->GetSVWindow();
    }
    fs::path Out() const { return Path("out"); }
    // The name in Out(), typed as its path: the Save dialog starts beside the workbook.
    void TypeName(const std::string& inName) { headless::PostText((Out() / inName).c_str()); }
    // Save As in the format under the name typed (the dialog keeps its extension).
    void SaveAs(SInt16 inFormat, const std::string& inName)
    {
        mApp->GetPrefs().SetLastExporter(inFormat);
        TypeName(inName);
        headless::PostKey('\r');
        mWindow->ProcessCommand(cmd_SaveAs, nullptr);
    }
    // The same, over the file of that name: the question about replacing it answered Replace.
    void SaveOver(SInt16 inFormat, const std::string& inName)
    {
        mApp->GetPrefs().SetLastExporter(inFormat);
        TypeName(inName);
        headless::PostKey('\r');
        headless::PostKey('\t');
        headless::PostKey(' ');
        mWindow->ProcessCommand(cmd_SaveAs, nullptr);
    }
    // Saves a workbook of two sheets as AppleWorks, a folder of two documents, "Two.cwk[from Excel]",
    // to which a document of an earlier save, "West", is added; its path (empty on a failure).
    fs::path SaveFolderOfDocuments()
    {
        WriteFile(Path("Two.xlsx"),
            xlsxtest::WorkbookBuilder()
                .AddSheet("North", "<sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row></sheetData>")
                .AddSheet("South", "<sheetData><row r=\"1\"><c r=\"A1\"><v>2</v></c></row></sheetData>")
                .Build());
        SVDocument* document = Open(Path("Two.xlsx"));
        if (!document)
            return {};
        mWindow = document->GetSVWindow();
        SaveAs(kAppleWorks, "Two");
        const fs::path folder = Out() / "Two.cwk[from Excel]";
        if (grixtest::NamesIn(folder) != std::vector<std::string>{"North", "South"})
            return {};
        WriteFile(folder / "West", "a sheet of the last save");
        return folder;
    }
    static constexpr SInt16 kAppleWorks = 6;
    // Saves the name anew in the format; the name of the file written (the only one in Out()).
    std::string SaveNew(SInt16 inFormat, const std::string& inName)
    {
        SaveAs(inFormat, inName);
        const std::vector<std::string> names = grixtest::NamesIn(Out());
        EXPECT_EQ(names.size(), 1u) << "the file alone: no work file, no companion";
        return names.empty() ? std::string() : names.front();
    }

    LMenuBar* mMenuBar = nullptr;
    SVWindow* mWindow = nullptr;
};

} // namespace

TEST_F(SaveAsFilesTest, SavingOverAFileKeepsItsModeAndTheLinkToIt)
{
    const std::vector<SVPluginNameAndFormat> formats = ExportFormats();
    ASSERT_GE(formats.size(), 5u);
    for (const SVPluginNameAndFormat& format : formats) {
        SCOPED_TRACE(Text(format.menuName));
        fs::remove_all(Out());
        fs::create_directories(Out());
        const std::string name = SaveNew(format.formatId, "Book");
        ASSERT_FALSE(name.empty());

        // The file moves into a folder of its own and a link takes its place; only its owner and
        // group may read it.
        const fs::path real = Out() / "data" / name;
        fs::create_directories(Out() / "data");
        fs::rename(Out() / name, real);
        fs::create_symlink("data/" + name, Out() / name);
        ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
        WriteFile(real, "the file before");

        SaveOver(format.formatId, "Book");
        EXPECT_TRUE(fs::is_symlink(Out() / name));
        EXPECT_NE(ReadFile(real), "the file before");
        EXPECT_GT(fs::file_size(real), 1000u);
        EXPECT_EQ(ModeOf(real), 0640u);
        EXPECT_EQ(grixtest::NamesIn(Out()), (std::vector<std::string>{name, "data"}));
        EXPECT_EQ(grixtest::NamesIn(Out() / "data"), std::vector<std::string>{name});
    }
    // The question before each replacement, nothing else.
    ASSERT_EQ(mAlerts.size(), formats.size());
    for (const ShownAlert& alert : mAlerts)
        EXPECT_EQ(alert.text.rfind("\xD2" "Book", 0), 0u) << alert.text;
}

TEST_F(SaveAsFilesTest, ASaveThatFailsKeepsTheFileItWasToReplaceAndLeavesNothing)
{
    for (const SVPluginNameAndFormat& format : ExportFormats()) {
        SCOPED_TRACE(Text(format.menuName));
        fs::remove_all(Out());
        fs::create_directories(Out());
        const std::string name = SaveNew(format.formatId, "Book");
        ASSERT_FALSE(name.empty());
        const std::string before = ReadFile(Out() / name);
        ASSERT_GT(before.size(), 4096u);
        mAlerts.clear();
        {
            // The disk fills while the export writes.
            grixtest::StFileSizeLimit fullDisk(4096);
            SaveOver(format.formatId, "Book");
        }
        ASSERT_EQ(mAlerts.size(), 2u) << "the question, then the failure";
        EXPECT_EQ(mAlerts[0].id, kCautionAlert);
        EXPECT_EQ(ReadFile(Out() / name), before);
        EXPECT_EQ(grixtest::NamesIn(Out()), std::vector<std::string>{name});
    }
}

namespace {

// Root may write in any folder. For the length of a scope root's effective capabilities leave out
// the two that override permissions, so a folder's permission bits hold for root too (the
// permitted set keeps them, to take them back). Other users need nothing.
class StPermissionsHold {
public:
    StPermissionsHold()
    {
        mHeader.version = _LINUX_CAPABILITY_VERSION_3;
        if (::geteuid() != 0 || ::syscall(SYS_capget, &mHeader, mSaved) != 0)
            return;
        __user_cap_data_struct lowered[2] = {mSaved[0], mSaved[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        mLowered = ::syscall(SYS_capset, &mHeader, lowered) == 0;
    }
    ~StPermissionsHold()
    {
        if (mLowered)
            ::syscall(SYS_capset, &mHeader, mSaved);
    }
    StPermissionsHold(const StPermissionsHold&) = delete;
    StPermissionsHold& operator=(const StPermissionsHold&) = delete;
    /// Whether the folder's bits now stop this process.
    bool Holds() const { return ::geteuid() != 0 || mLowered; }

private:
    __user_cap_header_struct mHeader {};
    __user_cap_data_struct mSaved[2] {};
    bool mLowered = false;
};

// The text of the save failures' list (UTF-8 as written, Mac Roman as the alerts report it).
const std::string kDiskFull = "The file could not be saved because the disk is full. Make room on it, or save on "
                              "another disk.";
const std::string kFileKept = " The existing file of that name was left as it was.";

} // namespace

// A failed save says why in words, names the folder where the folder is the cause, and mentions the
// file it was to replace only when there was one.
TEST_F(SaveAsFilesTest, AFailedSaveSaysWhyInWords)
{
    const SInt16 text = 4;
    struct Case {
        const char* what;
        bool existing;
        bool fullDisk;
        std::string message;
    };
    const Case cases[] = {
        {"a full disk, a new name", false, true, kDiskFull},
        {"a full disk, over a file", true, true, kDiskFull + kFileKept},
        {"a folder that cannot be written to, a new name", false, false,
            "The file could not be saved because the folder \xD2out\xD3 cannot be written to. Save it in another "
            "folder."},
        {"a folder that cannot be written to, over a file", true, false,
            "The file could not be saved because the folder \xD2out\xD3 cannot be written to. Save it in another "
            "folder." + kFileKept},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(Out());
        fs::create_directories(Out());
        std::string before;
        if (c.existing) {
            ASSERT_EQ(SaveNew(text, "Book"), "Book.txt");
            before = ReadFile(Out() / "Book.txt");
        }
        mAlerts.clear();
        {
            std::optional<grixtest::StFileSizeLimit> fullDisk;
            std::optional<StPermissionsHold> permissions;
            if (c.fullDisk) {
                fullDisk.emplace(4096);
            } else {
                ASSERT_EQ(::chmod(Out().c_str(), 0555), 0);
                permissions.emplace();
                if (!permissions->Holds())
                    GTEST_SKIP() << "root's permissions cannot be lowered here";
            }
            c.existing ? SaveOver(text, "Book") : SaveAs(text, "Book");
        }
        ::chmod(Out().c_str(), 0755);
        // Over a file, the replace question comes first.
        ASSERT_EQ(mAlerts.size(), c.existing ? 2u : 1u);
        const ShownAlert& failure = mAlerts.back();
        EXPECT_EQ(failure.id, kErrorAlert);
        EXPECT_EQ(failure.text, c.message);
        EXPECT_EQ(failure.subject, "Book.txt");
        EXPECT_EQ(grixtest::NamesIn(Out()), c.existing ? std::vector<std::string>{"Book.txt"} : std::vector<std::string>{});
        if (c.existing) {
            EXPECT_EQ(ReadFile(Out() / "Book.txt"), before);
        }
    }
    // A disk mounted read-only (where the test may mount one).
    fs::remove_all(Out());
    fs::create_directories(Out());
    if (::mount("grix-test", Out().c_str(), "tmpfs", MS_RDONLY, "size=64k") != 0)
        GTEST_SKIP() << "no read-only disk can be mounted here";
    mAlerts.clear();
    SaveAs(text, "Book");
    ::umount(Out().c_str());
    ASSERT_EQ(mAlerts.size(), 1u);
    EXPECT_EQ(mAlerts[0].text,
        "The file could not be saved because the folder \xD2out\xD3 is on a disk that cannot be written to.");
}

// Saving a workbook of several sheets as AppleWorks again where its folder of documents is: the
// question a file of that name gets, Cancel the default; Replace replaces the folder whole.
TEST_F(SaveAsFilesTest, SavingOverAFolderOfDocumentsAsksAndReplacesItWhole)
{
    const fs::path folder = SaveFolderOfDocuments();
    ASSERT_FALSE(folder.empty());

    // Cancel, the default: nothing written.
    mApp->GetPrefs().SetLastExporter(kAppleWorks);
    TypeName("Two");
    headless::PostKey('\r');
    headless::PostKey('\r');
    mWindow->ProcessCommand(cmd_SaveAs, nullptr);
    EXPECT_EQ(grixtest::NamesIn(folder), (std::vector<std::string>{"North", "South", "West"}));
    EXPECT_EQ(grixtest::NamesIn(Out()), std::vector<std::string>{"Two.cwk[from Excel]"});

    // Replace.
    SaveOver(kAppleWorks, "Two");
    EXPECT_EQ(grixtest::NamesIn(folder), (std::vector<std::string>{"North", "South"}));
    EXPECT_EQ(grixtest::NamesIn(Out()), std::vector<std::string>{"Two.cwk[from Excel]"});
    // The question each time, and it names the folder; nothing else.
    ASSERT_EQ(mAlerts.size(), 2u);
    for (const ShownAlert& alert : mAlerts) {
        EXPECT_EQ(alert.id, kCautionAlert);
        EXPECT_EQ(alert.text.rfind("\xD2" "Two.cwk[from Excel]\xD3 already exists", 0), 0u) << alert.text;
        EXPECT_NE(alert.text.find("A folder with the same name"), std::string::npos) << alert.text;
    }
}

// A folder of documents the user may not change (read-only) is not replaced, since its documents
// could not go: the alert says that it is the folder, and names it; the folder stays as it was and
// nothing is left beside it.
TEST_F(SaveAsFilesTest, AFolderOfDocumentsTheUserMayNotChangeIsNamedAndKept)
{
    const fs::path folder = SaveFolderOfDocuments();
    ASSERT_FALSE(folder.empty());
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    const grixtest::Listing before = grixtest::List(Out());
    mAlerts.clear();
    {
        StPermissionsHold permissions;
        if (!permissions.Holds()) {
            ::chmod(folder.c_str(), 0755);
            GTEST_SKIP() << "root's permissions cannot be lowered here";
        }
        SaveOver(kAppleWorks, "Two");
    }
    const grixtest::Listing after = grixtest::List(Out());
    ::chmod(folder.c_str(), 0755);
    EXPECT_TRUE(after == before) << "now: " << testing::PrintToString(grixtest::NamesIn(Out()))
                                 << testing::PrintToString(grixtest::NamesIn(folder));
    ASSERT_EQ(mAlerts.size(), 2u) << "the question, then the failure";
    EXPECT_EQ(mAlerts[1].id, kErrorAlert);
    EXPECT_EQ(mAlerts[1].text,
        "The file could not be saved. You do not have permission to change the folder \xD2Two.cwk[from Excel]\xD3, "
        "so it was left as it was; nothing of the new one is left.");
}

// A folder of documents saved where the user may not write (a read-only folder): the alert names
// that folder as the cause and says the folder of documents was not made; nothing changes.
TEST_F(SaveAsFilesTest, AFolderOfDocumentsWhereTheUserMayNotWriteIsNamed)
{
    const fs::path folder = SaveFolderOfDocuments();
    ASSERT_FALSE(folder.empty());
    fs::remove_all(folder);
    ASSERT_EQ(::chmod(Out().c_str(), 0555), 0);
    const grixtest::Listing before = grixtest::List(Out());
    mAlerts.clear();
    {
        StPermissionsHold permissions;
        if (!permissions.Holds()) {
            ::chmod(Out().c_str(), 0755);
            GTEST_SKIP() << "root's permissions cannot be lowered here";
        }
        SaveAs(kAppleWorks, "Two");
    }
    ::chmod(Out().c_str(), 0755);
    EXPECT_EQ(grixtest::List(Out()), before);
    ASSERT_EQ(mAlerts.size(), 1u);
    EXPECT_EQ(mAlerts[0].id, kErrorAlert);
    EXPECT_EQ(mAlerts[0].text,
        "The file could not be saved because the folder \xD2out\xD3 cannot be written to. Save it in another folder. "
        "No folder \xD2Two.cwk[from Excel]\xD3 was made; nothing of it is left.");
}

// A folder of documents that a save killed as it replaced it had set aside comes back under its
// name with the next save in its folder, also under a name too long to carry the mark whole, which
// is recorded beside it; where that name holds something else now, or the record is gone, both
// stay and a note says where the set-aside one is, and why.
TEST_F(SaveAsFilesTest, ASaveGivesBackAFolderAKilledSaveSetAside)
{
    const SInt16 text = 4;
    const std::string aside = "Two.cwk[from Excel].grix-aside-7";
    const std::string longName = std::string(230, 'T') + ".cwk[from Excel]";
    const std::string cut = std::string(229, 'T') + ".grix-aside-cut-7";
    struct Case {
        const char* what;
        grixtest::Listing before;
        grixtest::Listing after; // besides the file saved
        std::string note;        // what it says, in part; empty: none
    };
    const Case cases[] = {
        {"nothing at its name", {{aside + "/North", "1"}},
            {{"Two.cwk[from Excel]", "/"}, {"Two.cwk[from Excel]/North", "1"}}, ""},
        {"a file of the user's at its name", {{aside + "/North", "1"}, {"Two.cwk[from Excel]", "user's"}},
            {{aside, "/"}, {aside + "/North", "1"}, {"Two.cwk[from Excel]", "user's"}},
            "because its own name holds something else now. \xD2" + aside + "\xD3 (for \xD2Two.cwk[from Excel]\xD3)"},
        {"a name cut short, recorded whole", {{cut + "/North", "1"}, {".grix-aside-name-7", longName}},
            {{longName, "/"}, {longName + "/North", "1"}}, ""},
        {"a name cut short whose record is gone", {{cut + "/North", "1"}}, {{cut, "/"}, {cut + "/North", "1"}},
            "because the record of its whole name is missing or damaged. \xD2" + cut.substr(0, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(Out());
        grixtest::Lay(Out(), c.before);
        mAlerts.clear();
        SaveAs(text, "Book");
        grixtest::Listing after = grixtest::List(Out());
        EXPECT_EQ(after.erase("Book.txt"), 1u);
        EXPECT_EQ(after, c.after);
        ASSERT_EQ(mAlerts.size(), c.note.empty() ? 0u : 1u);
        if (!c.note.empty()) {
            EXPECT_EQ(mAlerts[0].id, kNoteAlert);
            EXPECT_NE(mAlerts[0].text.find(c.note), std::string::npos) << mAlerts[0].text;
        }
    }
}

// A name too long for its folder of documents (its own and "[from Excel]" past the disk's 253
// bytes) is refused in an alert that says the limit and how many characters to take away:
// nothing is written, and the folder under the name it was once cut to stays as it was, replace
// question or not.
TEST_F(SaveAsFilesTest, ANameTooLongForItsFolderOfDocumentsIsRefusedInAnAlert)
{
    const fs::path folder = SaveFolderOfDocuments();
    ASSERT_FALSE(folder.empty());
    fs::remove_all(folder);
    const std::string typed = std::string(245, 'x'); // the dialog adds ".cwk": 249 bytes, 261 with the addition
    grixtest::Lay(Out(), {{std::string(241, 'x') + "[from Excel]/North", "the user's north"}});
    const grixtest::Listing before = grixtest::List(Out());
    mAlerts.clear();
    SaveAs(kAppleWorks, typed);
    EXPECT_EQ(grixtest::List(Out()), before);
    ASSERT_EQ(mAlerts.size(), 1u) << "no question: nothing is replaced";
    EXPECT_EQ(mAlerts[0].id, kErrorAlert);
    EXPECT_EQ(mAlerts[0].text,
        "The file could not be saved. The folder of its documents takes the file's name with \xD2[from Excel]\xD3 "
        "added, 261 bytes in all, and a name on this disk holds at most 253: take away 8 characters from the name. "
        "Nothing was written.");
    EXPECT_EQ(mAlerts[0].subject, typed + ".cwk");
}

// An export's note that names more cells than its alert shows gives their start and a button that puts
// the whole account on the clipboard: a day-first date on every other row of 400 is named in one
// range each.
TEST_F(SaveAsFilesTest, ANoteLongerThanItsAlertIsCopiedWhole)
{
    std::string rows;
    for (int row = 1; row <= 799; row += 2) {
        const std::string r = std::to_string(row);
        rows += "<row r=\"" + r + "\"><c r=\"A" + r + "\" s=\"1\"><v>39209</v></c></row>";
    }
    WriteFile(Path("Dates.xlsx"),
        xlsxtest::WorkbookBuilder().SetStyles(xlsxtest::StylesShowing({"dd/mm/yy"})).AddSheet("Dates", "<sheetData>" + rows + "</sheetData>").Build());
    SVDocument* document = Open(Path("Dates.xlsx"));
    ASSERT_NE(document, nullptr);
    mWindow = document->GetSVWindow();
    mAlerts.clear();
    AnswerNextBy([] {
        headless::PostKey('\t');
        headless::PostKey('\t');
        headless::PostKey(' ');
    });
    SaveAs(kAppleWorks, "Dates");
    ASSERT_EQ(mAlerts.size(), 1u);
    EXPECT_EQ(mAlerts[0].id, kNoteAlert);
    const std::string account = SVPluginHost::RunMessage();
    EXPECT_EQ(account.rfind("Numbers keep their values under the nearest format AppleWorks has, which shows them "
                            "otherwise, in 400 cells: Dates!A1, Dates!A3, ", 0), 0u) << account.substr(0, 200);
    EXPECT_NE(account.find("Dates!A797, Dates!A799 (dd/mm/yy)."), std::string::npos);

    ScrapRef scrap = nullptr;
    ASSERT_EQ(GetCurrentScrap(&scrap), noErr);
    Size size = 0;
    ASSERT_EQ(GetScrapFlavorSize(scrap, kScrapFlavorTypeUTF8, &size), noErr) << "Copy All put the account there";
    std::string copied(size_t(size), '\0');
    ASSERT_EQ(GetScrapFlavorData(scrap, kScrapFlavorTypeUTF8, &size, copied.data()), noErr);
    EXPECT_EQ(copied, account);
}
