// What Save As leaves on disk, through the Save dialog, the document and each installed exporter
// bundle: the file alone (no work file, no companion), over an existing one its mode and the link
// that led to it kept, and after a failure (a full disk) the old file as it was.
#include "app/tests/AppTestSupport.h"

#include "app/SVWindow.h"
#include "framework/ui/LMenuBar.h"
#include "pluginhost/SVPluginHost.h"
#include "testing/FileSizeLimit.h"
#include "testing/XlsxTestSupport.h"
#include "toolbox/ui/Navigation.h"

#include <sys/stat.h>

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
        grix::ui::SetNavigationFolder(Out().string());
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
    // Save As in the format under the name typed (the dialog keeps its extension).
    void SaveAs(SInt16 inFormat, const std::string& inName)
    {
        mApp->GetPrefs().SetLastExporter(inFormat);
        headless::PostText(inName.c_str());
        headless::PostKey('\r');
        mWindow->ProcessCommand(cmd_SaveAs, nullptr);
    }
    // The same, over the file of that name: the question about replacing it answered Replace.
    void SaveOver(SInt16 inFormat, const std::string& inName)
    {
        mApp->GetPrefs().SetLastExporter(inFormat);
        headless::PostText(inName.c_str());
        headless::PostKey('\r');
        headless::PostKey('\t');
        headless::PostKey(' ');
        mWindow->ProcessCommand(cmd_SaveAs, nullptr);
    }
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
