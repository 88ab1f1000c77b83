// The program as a user starts it: Grix/grix with files on its command line
// (they arrive as an open-documents event), run headless in its test mode,
// driven by a script; what its windows show and what it said is read from
// the report it prints.
#include "app/CPreferences.h"
#include "testing/XlsxTestSupport.h"

#include "testing/Corpus.h"
#include "testing/FolderListing.h"
#include "testing/PDFReadBack.h"
#include "testing/ProgramRun.h"
#include "testing/RecordingLauncher.h"
#include "testing/Strace.h"
#include "toolbox/files/Files.h"
#include "toolbox/resources/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using grixtest::JsonField;

namespace {

const fs::path kGrix = fs::path(GRIX_APP_DIR) / "grix";
const fs::path kSource = GRIX_SOURCE_DIR;

// A desktop of the test's own: configuration and data folders, and every other program recorded.
class GrixProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("XDG_CONFIG_HOME", (mScratch.Path() / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (mScratch.Path() / "data").c_str(), 1);
        // The machine's own MIME data and default programs stay out of it.
        setenv("XDG_DATA_DIRS", (mScratch.Path() / "system").c_str(), 1);
        setenv("XDG_CONFIG_DIRS", (mScratch.Path() / "etc").c_str(), 1);
        setenv("GRIX_DISPLAY", "headless", 1);
        setenv("GRIX_SCREEN", "1024x768", 1);
        mLauncher = std::make_unique<grixtest::RecordingLauncher>(mScratch.Path());
    }
    void TearDown() override
    {
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_DIRS", "GRIX_DISPLAY",
                 "GRIX_SCREEN"})
            unsetenv(name);
    }

    // Preferences as a user who answered the first start's question and chose comma-separated text.
    void SettleIn()
    {
        FSRef ref;
        SInt16 resources = -1;
        ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(GRIX_APP_RSRC), &ref, nullptr), noErr);
        ASSERT_EQ(FSOpenResourceFile(&ref, 0, nullptr, fsRdPerm, &resources), noErr);
        CPreferences prefs;
        prefs.Initialize();
        prefs.ReadPrefs();
        prefs.SetDefaultAppStuffDone();
        prefs.SetImportDelimData(SVDelimData{kSVDelimiterComma, kSVDelimiterReturn, 0, 0, 0, 0, {0, 0}});
        prefs.SavePrefs();
        CloseResFile(resources);
    }

    // Runs the program on the files with the script; its report line.
    std::string Run(const std::string& inScript, const std::vector<fs::path>& inFiles, int inStatus = 0,
        const std::string& inScreenshot = {})
    {
        std::vector<std::string> arguments{kGrix.string(), "--instrument", "--script", inScript};
        if (!inScreenshot.empty()) {
            arguments.push_back("--screenshot");
            arguments.push_back(inScreenshot);
        }
        for (const fs::path& file : inFiles)
            arguments.push_back(file.string());
        const grixtest::ProgramResult result = grixtest::RunProgram(arguments, mScratch.Path());
        EXPECT_EQ(result.status, inStatus) << result.err;
        return result.out;
    }

    fs::path Path(const std::string& inName) const { return mScratch.Path() / inName; }

    grixtest::ScratchDir mScratch;
    std::unique_ptr<grixtest::RecordingLauncher> mLauncher;
};

// The report lines a run printed, in order.
std::vector<std::string> Lines(const std::string& inOutput)
{
    std::vector<std::string> lines;
    std::istringstream in(inOutput);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] == '{')
            lines.push_back(line);
    return lines;
}

// The fields of the first (front) window in a report.
std::string Window(const std::string& inReport)
{
    const size_t start = inReport.find("\"windows\": [{");
    if (start == std::string::npos)
        return {};
    return inReport.substr(start + 12, inReport.find('}', start) - start - 11);
}

long Number(const std::string& inJson, const std::string& inKey)
{
    const std::string value = JsonField(inJson, inKey);
    return value.empty() || value == "null" ? -1 : std::stol(value);
}

// A workbook of two sheets, North and South, a number in each: what an AppleWorks export makes a
// folder of documents of.
std::string NorthAndSouth()
{
    return xlsxtest::WorkbookBuilder()
        .AddSheet("North", "<sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row></sheetData>")
        .AddSheet("South", "<sheetData><row r=\"1\"><c r=\"A1\"><v>2</v></c></row></sheetData>")
        .Build();
}

} // namespace

TEST_F(GrixProgram, EveryFormatOpensOnItsFirstSheet)
{
    SettleIn();
    const fs::path csv = Path("Prices.csv");
    std::ofstream(csv) << "Item,Price\nTea,2.50\nCoffee,3.10\n";
    const fs::path xlsx = Path("Stock.xlsx");
    std::ofstream(xlsx, std::ios::binary) << xlsxtest::WorkbookBuilder()
                                                .AddSheet("Stock", "<sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\">"
                                                                   "<is><t>Apples and pears</t></is></c></row></sheetData>")
                                                .AddSheet("Prices", "<sheetData><row r=\"2\"><c r=\"B2\">"
                                                                    "<v>4.5</v></c></row></sheetData>")
                                                .Build();
    struct Case {
        fs::path file;
        const char* firstSheet;
        long sheets;
    };
    std::vector<Case> cases = {
        {kSource / "samples" / "sample.xml", "\"Budget\"", 2},
        {kSource / "plugins/excel/fuzz/seeds/workbook.xls", "\"Cells\"", 2},
        // Formats without sheet names: the sheet is called by the document's name, as the window is.
        {kSource / "plugins/appleworks/tests/seeds/sample5.cwk", "\"sample5.cwk\"", 1},
        {kSource / "plugins/appleworks/tests/seeds/sample6.cwk", "\"sample6.cwk\"", 1},
        {xlsx, "\"Stock\"", 2},
        {csv, "\"Prices.csv\"", 1},
    };
    const auto biff5 = grixtest::CorpusFiles("biff5", ".xls");
    if (!biff5.empty())
        cases.push_back({biff5.front(), nullptr, -1});
    // One run: each file opened in turn, a report once its grid is drawn.
    std::string script = "wait-grid; report";
    for (size_t i = 1; i < cases.size(); ++i)
        script += "; odoc " + cases[i].file.string() + "; wait-grid; report";
    const std::vector<std::string> reports = Lines(Run(script, {cases[0].file}));
    ASSERT_EQ(reports.size(), cases.size() + 1);
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.file.string());
        const std::string& report = reports[i];
        const std::string window = Window(report);
        ASSERT_FALSE(window.empty()) << report;
        EXPECT_EQ(JsonField(window, "title"), "\"" + c.file.filename().string() + "\"");
        EXPECT_EQ(Number(window, "sheet"), 1);
        if (c.sheets > 0)
            EXPECT_EQ(Number(window, "sheets"), c.sheets) << report;
        if (c.firstSheet)
            EXPECT_EQ(JsonField(window, "sheet_title"), c.firstSheet);
        EXPECT_GT(Number(window, "grid_ink"), 0) << "the grid shows the cells' texts";
        EXPECT_EQ(JsonField(report, "alerts"), "[]");
        EXPECT_EQ(Number(report, "documents"), long(i + 1));
    }
    EXPECT_GT(Number(reports.front(), "launch_to_grid_ms"), 0);
}

TEST_F(GrixProgram, TheSheetPopupAndTheZoomControlsChangeTheView)
{
    SettleIn();
    struct Case {
        const char* steps;
        long sheet, zoom;
        const char* fit;
        long header;
    };
    const Case cases[] = {
        {"command PNum 4", 2, 10000, "none", 1},
        {"key = cmd", 2, 20000, "none", 1},
        {"key + cmd+shift; key = cmd; key = cmd; key = cmd; key = cmd", 2, 160000, "none", 1}, // stops at 1600 %
        {"command Z050; key - cmd", 2, 2500, "none", 1},
        {"key - cmd", 2, 2500, "none", 1},
        {"command ZmLv 8", 2, 20000, "none", 1},
        {"command ZmLv 3; command ZmLv 10", 2, 20000, "none", 1}, // separators do nothing
        // Budget: columns of 110, 80, 80 and 60, a title row of 20 and six of 12, default width 48; the grid is
        // 900 by 567 with 16-pixel bars. Width: 884 / (330 + 48 / 8 + 36); page: 551 / (92 + 12 / 2 + 16).
        {"command PNum 2; command FtTW", 1, 23763, "width", 1},
        {"command ZmLv 1", 1, 48333, "page", 1},
        {"command Z400; command TogH", 1, 40000, "none", 0},
        {"command TogH", 1, 40000, "none", 1},
    };
    std::string script = "wait-grid";
    for (const Case& c : cases)
        script += std::string("; ") + c.steps + "; report";
    const std::vector<std::string> reports = Lines(Run(script, {kSource / "samples" / "sample.xml"}));
    ASSERT_EQ(reports.size(), std::size(cases) + 1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.steps);
        const std::string window = Window(reports[i]);
        EXPECT_EQ(Number(window, "sheet"), c.sheet);
        EXPECT_EQ(JsonField(window, "sheet_title"), c.sheet == 2 ? "\"Notes\"" : "\"Budget\"");
        EXPECT_EQ(Number(window, "zoom"), c.zoom);
        EXPECT_EQ(JsonField(window, "fit"), std::string("\"") + c.fit + "\"");
        EXPECT_EQ(Number(window, "header"), c.header);
    }
}

TEST_F(GrixProgram, ClosingAndQuitting)
{
    SettleIn();
    const fs::path sample = kSource / "samples" / "sample.xml";
    const fs::path copy = Path("Second.xml");
    fs::copy_file(sample, copy);
    // The close box, in the title bar 13 pixels right of the content's left edge and 12 above
    // its top (where the window goes is the Window menu's placing: the report tells).
    std::string report = Run("wait-grid", {sample});
    const std::string window = Window(report);
    const size_t bounds = window.find("\"bounds\": ["); // [left, top, right, bottom]
    ASSERT_NE(bounds, std::string::npos) << window;
    int left = 0, top = 0;
    ASSERT_EQ(std::sscanf(window.c_str() + bounds, "\"bounds\": [%d, %d", &left, &top), 2) << window;
    report = Run("wait-grid; click " + std::to_string(left + 13) + " " + std::to_string(top - 12), {sample});
    EXPECT_EQ(Number(report, "documents"), 0);
    // Close, then the other one stays; the same file opened again makes no second document.
    report = Run("wait-grid; odoc " + sample.string() + "; wait 5; close", {sample, copy});
    EXPECT_EQ(Number(report, "documents"), 1);
    EXPECT_EQ(JsonField(Window(report), "title"), "\"Second.xml\"");
    report = Run("wait-grid; quit", {sample, copy});
    EXPECT_EQ(Number(report, "documents"), 0);
    EXPECT_EQ(JsonField(report, "windows"), "[]");
}

// With three workbooks open and nothing happening, the event loop sleeps until input comes: no
// tooltip, caret or opener has it wake (the report gives its deadline as if the script were not
// there: null, none). A "wait" step is the only thing it wakes for while the script runs.
TEST_F(GrixProgram, AtRestTheProgramWaitsForInputAlone)
{
    SettleIn();
    const fs::path sample = kSource / "samples" / "sample.xml";
    std::vector<fs::path> files{sample, Path("Second.xml"), Path("Third.xml")};
    fs::copy_file(sample, files[1]);
    fs::copy_file(sample, files[2]);
    const std::string report = Run("wait-grid; wait 2", files);
    EXPECT_EQ(Number(report, "documents"), 3);
    EXPECT_EQ(JsonField(report, "wake_ticks"), "null") << report;
}

// The print step saves pages of the front sheet without any dialog (what printing is measured
// with); a range it cannot print or no document fails the run and writes nothing.
TEST_F(GrixProgram, ThePrintStepSavesPagesAsAPDFWithoutDialogs)
{
    if (!grixtest::HavePopplerTools())
        GTEST_SKIP() << "poppler-utils are not installed";
    SettleIn();
    const fs::path sample = kSource / "samples" / "sample.xml";
    const fs::path pdf = Path("Budget.pdf");
    std::string report = Run("wait-grid; print 1 1 " + pdf.string(), {sample});
    EXPECT_EQ(JsonField(report, "failures"), "[]") << report;
    EXPECT_EQ(JsonField(report, "alerts"), "[]") << report;
    ASSERT_EQ(grixtest::PDFPageCount(pdf), 1);
    EXPECT_NE(grixtest::PDFPageText(pdf, 1).find("Household budget"), std::string::npos);
    EXPECT_EQ(Number(report, "documents"), 1) << "the document stays open";

    struct Case {
        const char* script;
        std::vector<fs::path> files;
    };
    const Case failing[] = {
        {"wait-grid; print 2 1 ", {sample}},
        {"print 1 1 ", {}},
    };
    for (const Case& c : failing) {
        SCOPED_TRACE(c.script);
        const fs::path none = Path("None.pdf");
        report = Run(c.script + none.string(), c.files, 1);
        EXPECT_NE(report.find("nothing to print"), std::string::npos) << report;
        EXPECT_FALSE(fs::exists(none));
    }
}

// A symbol font's cells print as the screen shows them, the font named in any capitals (font names
// are case-blind to Excel and LibreOffice): Symbol's and SYMBOL's abgdp as Greek, Symbol's Œ, curly
// quote and euro sign (its bytes 0x8C, 0x92 and 0x80, where its face has nothing) as themselves,
// never as U+FFFD, wingdings' J and ü as a smiley and a check mark, WINGDINGS 3's p as a triangle.
TEST_F(GrixProgram, SymbolFontCellsPrintTheirSymbolsInAnyCapitals)
{
    if (!grixtest::HavePopplerTools())
        GTEST_SKIP() << "poppler-utils are not installed";
    SettleIn();
    const struct {
        const char* font;
        const char* text;    // UTF-8, as the workbook holds it
        const char* printed; // what the PDF's text holds
    } cells[] = {
        {"Symbol", "abgdp", "\u03B1\u03B2\u03B3\u03B4\u03C0"},
        {"SYMBOL", "abgdp", "\u03B1\u03B2\u03B3\u03B4\u03C0"},
        {"Symbol", "x\u0152\u2019\u20AC", "\u03BE\u0152\u2019\u20AC"},
        {"sYMBOL", "\u0152\u2019\u20ACx", "\u0152\u2019\u20AC\u03BE"},
        {"wingdings", "J\u00FC", "\u263A\u2713"},
        {"WINGDINGS 3", "p", "\u25B2"},
    };
    std::string styles, rows;
    for (size_t i = 0; i < std::size(cells); ++i) {
        const std::string id = "s" + std::to_string(i);
        styles += "<Style ss:ID=\"" + id + "\"><Font ss:FontName=\"" + cells[i].font + "\" ss:Size=\"14\"/></Style>";
        rows += "<Row><Cell ss:StyleID=\"" + id + "\"><Data ss:Type=\"String\">" + cells[i].text + "</Data></Cell></Row>";
    }
    const fs::path book = Path("Symbols.xml");
    std::ofstream(book) << "<?xml version=\"1.0\"?>\n<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
                           "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"><Styles>"
                        << styles << "</Styles><Worksheet ss:Name=\"Marks\"><Table>" << rows
                        << "</Table></Worksheet></Workbook>\n";
    const fs::path pdf = Path("Symbols.pdf");
    const std::string report = Run("wait-grid; print 1 1 " + pdf.string(), {book});
    EXPECT_EQ(JsonField(report, "failures"), "[]") << report;
    ASSERT_EQ(grixtest::PDFPageCount(pdf), 1);
    const std::string text = grixtest::PDFPageText(pdf, 1);
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        line.erase(0, line.find_first_not_of(" \f"));
        line.erase(line.find_last_not_of(' ') + 1);
        if (!line.empty())
            lines.push_back(line);
    }
    for (const auto& cell : cells)
        EXPECT_NE(std::find(lines.begin(), lines.end(), cell.printed), lines.end()) << cell.font << "\n" << text;
    EXPECT_EQ(text.find("\uFFFD"), std::string::npos) << text;
    EXPECT_EQ(text.find("abgdp"), std::string::npos) << text;
}

// The print step with a range past the sheet's last page writes nothing and says which pages
// there are (counted here from the PDF of them all).
TEST_F(GrixProgram, APrintRangePastTheLastPageSaysWhichPagesThereAre)
{
    if (!grixtest::HavePopplerTools())
        GTEST_SKIP() << "poppler-utils are not installed";
    SettleIn();
    const fs::path sample = kSource / "samples" / "sample.xml";
    const fs::path all = Path("All.pdf"), none = Path("None.pdf");
    const std::string report = Run("wait-grid; print 1 999 " + all.string() + "; print 99 120 " + none.string(), {sample});
    EXPECT_EQ(JsonField(report, "failures"), "[]") << report;
    const int pages = grixtest::PDFPageCount(all);
    ASSERT_GE(pages, 1);
    EXPECT_FALSE(fs::exists(none));
    const std::string note = pages == 1
        ? "Nothing was printed: the pages chosen begin at page 99, but there is only 1 page. Print again with All pages."
        : "Nothing was printed: the pages chosen begin at page 99, but there are only " + std::to_string(pages)
            + " pages. Print again with All pages, or with pages 1 to " + std::to_string(pages) + ".";
    EXPECT_NE(report.find("\"alerts\": [{\"id\": 347, \"text\": \"" + note + "\"}]"), std::string::npos) << report;
}

// The documents of an AppleWorks folder Grix wrote have no extension: named on the command line or
// sent as the file manager sends them (an open-documents event), they open with no question.
TEST_F(GrixProgram, TheDocumentsOfAnAppleWorksFolderOpenWithoutAQuestion)
{
    SettleIn();
    std::ofstream(Path("Regions.xlsx"), std::ios::binary) << NorthAndSouth();
    const grixtest::ProgramResult converted = grixtest::RunProgram({(kGrix.parent_path() / "bench" / "grix-convert").string(),
        "--export", "AppleWorks 6 Spreadsheet", "--output", Path("Regions.cwk").string(), Path("Regions.xlsx").string()},
        mScratch.Path());
    ASSERT_EQ(converted.status, 0) << converted.err;
    const fs::path folder = Path("Regions.cwk[from Excel]");
    const std::string report = Run("wait-grid; odoc " + (folder / "South").string() + "; wait-grid", {folder / "North"});
    EXPECT_EQ(JsonField(report, "alerts"), "[]") << report;
    EXPECT_EQ(Number(report, "documents"), 2) << report;
    EXPECT_EQ(JsonField(Window(report), "title"), "\"South\"") << report;
}

// Under a file-size limit (ulimit -f) a write past it fails as on a full disk: the program goes on
// (the print step reports the disk full), and the file it was to replace stays.
TEST_F(GrixProgram, AFileSizeLimitFailsASaveAsAFullDiskDoes)
{
    SettleIn();
    const fs::path pdf = Path("Budget.pdf");
    grixtest::WriteFile(pdf, "precious");
    const grixtest::ProgramResult result = grixtest::RunProgram(
        {"/bin/sh", "-c", "ulimit -f 8 && exec \"$0\" \"$@\"", kGrix.string(), "--instrument", "--script",
            "wait-grid; print 1 1 " + pdf.string(), (kSource / "samples" / "sample.xml").string()},
        mScratch.Path());
    EXPECT_EQ(result.status, 1) << "ended by a signal: " << result.err;
    EXPECT_NE(result.out.find("failed: -34"), std::string::npos) << result.out;
    EXPECT_EQ(grixtest::ReadFile(pdf), "precious");
}

// Accepted, the offer takes the types no other program opens, and asks before taking one that
// another program's desktop entry says it opens (no mimeinfo.cache was made), naming the program.
TEST_F(GrixProgram, TheFirstStartOffersToOpenTheWorkbooksOfTheDesktop)
{
    grixtest::WriteFile(Path("system") / "mime" / "globs2", "50:text/csv:*.csv\n");
    grixtest::WriteFile(Path("system") / "applications" / "gnumeric.desktop",
        "[Desktop Entry]\nName=Gnumeric\nMimeType=text/csv;\n");
    const std::string report = Run("answer return; answer escape", {});
    EXPECT_NE(report.find("\"id\": 348"), std::string::npos) << report;
    EXPECT_NE(report.find("Other programs open .csv (Gnumeric) now."), std::string::npos) << report;
    const std::string desktop = grixtest::ReadFile(Path("data") / "applications" / "grix.desktop");
    EXPECT_NE(desktop.find("Name=Grix"), std::string::npos);
    EXPECT_NE(desktop.find("Exec=\"" + fs::weakly_canonical(kGrix).string() + "\" %F"), std::string::npos)
        << desktop;
    const fs::path icon = fs::weakly_canonical(kGrix).parent_path() / "Resources" / "grix.png";
    EXPECT_NE(desktop.find("\nIcon=" + icon.string() + "\n"), std::string::npos) << desktop;
    EXPECT_TRUE(fs::is_regular_file(icon));
    const std::string defaults = grixtest::ReadFile(Path("config") / "mimeapps.list");
    EXPECT_EQ(defaults.rfind("[Default Applications]\n", 0), 0u) << defaults;
    EXPECT_NE(defaults.find("=grix.desktop;\n"), std::string::npos) << defaults;
    EXPECT_EQ(defaults.find("text/csv="), std::string::npos) << defaults;
    // Asked once: the next start asks nothing.
    EXPECT_EQ(JsonField(Run("", {}), "alerts"), "[]");
}

// A user who started Grix from a file manager sees no stderr: a file named on the command line
// that is not there gets an alert naming it in the window too.
TEST_F(GrixProgram, AMissingFileOfTheCommandLineHasAnAlertNamingIt)
{
    SettleIn();
    const fs::path missing = Path("\xD0\x9E\xD1\x82\xD1\x87\xD1\x91\xD1\x82 gone.xls");
    const grixtest::ProgramResult result
        = grixtest::RunProgram({kGrix.string(), "--instrument", "--script", "", missing.string()}, mScratch.Path());
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.err.find("grix: cannot open \"" + missing.string() + "\": no such file"), std::string::npos)
        << result.err;
    EXPECT_NE(result.out.find("\"id\": 349"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("\"file\": \"" + missing.string() + "\""), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("The file could not be found."), std::string::npos) << result.out;
}

TEST_F(GrixProgram, DamagedFilesGiveTheirAlertAndNoWindow)
{
    SettleIn();
    const std::string workbook = grixtest::ReadFile(kSource / "plugins/excel/fuzz/seeds/workbook.xls");
    const fs::path cut = Path("cut.xls");
    grixtest::WriteFile(cut, workbook.substr(0, 700));
    const std::string report = Run("", {cut});
    EXPECT_EQ(Number(report, "documents"), 0);
    EXPECT_EQ(JsonField(report, "windows"), "[]");
    EXPECT_NE(report.find("\"id\": 349"), std::string::npos) << report;
    const auto encrypted = grixtest::CorpusFiles("biff8", ".xls");
    for (const fs::path& file : encrypted) {
        if (file.filename().string().find("password_2002_40_basecrypto") == std::string::npos)
            continue;
        const std::string refused = Run("", {file});
        EXPECT_EQ(Number(refused, "documents"), 0);
        EXPECT_NE(refused.find("\"id\": 346"), std::string::npos) << refused;
    }
}

// The options are answered at once, display or not; a mistake says what it was, with the usage.
TEST_F(GrixProgram, TheCommandLineAnswersItsOptions)
{
    unsetenv("GRIX_DISPLAY");
    struct Case {
        std::vector<std::string> arguments;
        int status;
        const char* out; // a part of what it printed there
        const char* err;
    };
    const Case cases[] = {
        {{"--help"}, 0, "Usage: grix [OPTION]... [FILE]...", ""},
        {{"-h", "book.xls"}, 0, "--instrument", ""},
        {{"book.xls", "--version"}, 0, "Grix 0.1", ""},
        {{"--frobnicate"}, 2, "", "grix: unknown option '--frobnicate'\nUsage: grix"},
        {{"-dash.csv"}, 2, "", "unknown option '-dash.csv'"},
        {{"--instrument", "--script"}, 2, "", "--script needs a value"},
        {{"--screenshot=shot.png"}, 2, "", "--script and --screenshot belong to --instrument"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        std::vector<std::string> arguments{kGrix.string()};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const grixtest::ProgramResult result = grixtest::RunProgram(arguments, mScratch.Path(), 60);
        ASSERT_FALSE(result.timedOut);
        EXPECT_EQ(result.status, c.status);
        EXPECT_NE(result.out.find(c.out), std::string::npos) << result.out;
        EXPECT_NE(result.err.find(c.err), std::string::npos) << result.err;
        if (c.status == 2) {
            EXPECT_EQ(result.out, "");
        }
    }
    // Every option the program takes is in the usage.
    const std::string usage = grixtest::RunProgram({kGrix.string(), "--help"}, mScratch.Path(), 60).out;
    for (const char* option : {"--help", "--version", "--instrument", "--script", "--screenshot", "--  "})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

// After "--" every argument is a file, one that begins with '-' too.
TEST_F(GrixProgram, TwoDashesEndTheOptions)
{
    SettleIn();
    const fs::path dashed = Path("-prices.csv");
    std::ofstream(dashed) << "Item,Price\nTea,2.50\n";
    // Named as a user in that folder would: "-prices.csv".
    const fs::path before = fs::current_path();
    fs::current_path(mScratch.Path());
    const std::string report = Run("wait-grid", {"--", dashed.filename().string()});
    fs::current_path(before);
    EXPECT_EQ(Number(report, "documents"), 1) << report;
    EXPECT_EQ(JsonField(Window(report), "title"), "\"-prices.csv\"");
}

// Without a desktop the program says so and ends at once, whatever it was asked to open.
TEST_F(GrixProgram, WithoutADisplayItSaysSoAndEnds)
{
    std::vector<std::pair<std::string, std::string>> saved;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "GRIX_DISPLAY", "SDL_VIDEODRIVER"}) {
        if (const char* value = std::getenv(name))
            saved.emplace_back(name, value);
        unsetenv(name);
    }
    const fs::path book = kSource / "plugins/excel/fuzz/seeds/workbook.xls";
    const std::vector<std::vector<std::string>> runs = {{}, {book.string()}, {"--", "-prices.csv"}};
    for (const auto& files : runs) {
        SCOPED_TRACE(files.empty() ? "no file" : files.back());
        std::vector<std::string> arguments{kGrix.string()};
        arguments.insert(arguments.end(), files.begin(), files.end());
        const grixtest::ProgramResult result = grixtest::RunProgram(arguments, mScratch.Path(), 60);
        ASSERT_FALSE(result.timedOut) << "it ran on with nothing to show";
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err.rfind("grix: no display (set DISPLAY, or GRIX_DISPLAY=headless for the test mode)\n", 0),
            0u) << result.err;
        EXPECT_EQ(result.out, "");
    }
    // The first start's question was never asked: nothing was registered or remembered.
    EXPECT_TRUE(mLauncher->Calls().empty());
    for (const auto& [name, value] : saved)
        setenv(name.c_str(), value.c_str(), 1);
}

// The desktop's title of the program's window follows the front document; the program sets its icon.
TEST_F(GrixProgram, TheDesktopShowsTheFrontDocumentAndTheIcon)
{
    SettleIn();
    const fs::path sample = kSource / "samples" / "sample.xml";
    const fs::path copy = Path("Second.xml");
    fs::copy_file(sample, copy);
    const std::vector<std::string> reports = Lines(Run("wait-grid; report; close; report; close", {sample, copy}));
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(JsonField(reports[0], "desktop_title"), "\"Second.xml \xE2\x80\x94 Grix\"") << reports[0];
    EXPECT_EQ(JsonField(reports[1], "desktop_title"), "\"sample.xml \xE2\x80\x94 Grix\"") << reports[1];
    EXPECT_EQ(JsonField(reports[2], "desktop_title"), "\"Grix\"") << reports[2];
    const size_t icon = reports[0].find("\"icon\": [128, 128]");
    EXPECT_NE(icon, std::string::npos) << reports[0];
}

namespace {

// Saving a workbook of two sheets as AppleWorks over its folder of documents, through the window's
// Save As (the replace question answered Replace), under strace where the file system cannot
// exchange two names; a save in the same folder after it, or another save there.
class GrixSaveOverAFolder : public GrixProgram {
protected:
    void SetUp() override
    {
        GrixProgram::SetUp();
        mStrace = grixtest::UsableStrace(mScratch.Path());
        SettleIn();
        std::ofstream(Path("Two.xlsx"), std::ios::binary) << NorthAndSouth();
    }
    // The script's step that saves in a format under a name, typed as a path into the folder (the
    // Save dialog starts where the last dialog was).
    std::string SaveStep(int inFormat, const char* inName) const
    {
        return "save-as " + std::to_string(inFormat) + " " + (Out() / inName).string();
    }
    // The steps of the save over the folder; of an XML spreadsheet save of "next" after it.
    std::string OverTheFolder() const { return "wait-grid; answer tab space; " + SaveStep(6, "Two"); }
    std::string Next() const { return "wait-grid; " + SaveStep(8, "next"); }
    // A save (its script's steps; by default over the folder), with strace's options.
    grixtest::ProgramResult Save(const std::vector<std::string>& inStrace, std::string inSteps = std::string())
    {
        if (inSteps.empty())
            inSteps = OverTheFolder();
        std::vector<std::string> args = {mStrace, "-f", "-qq", "-xx", "-s", "4096", "-e", "inject=renameat2:error=EINVAL"};
        args.insert(args.end(), grixtest::kUntracedLeaks.begin(), grixtest::kUntracedLeaks.end());
        args.insert(args.end(), inStrace.begin(), inStrace.end());
        args.insert(args.end(), {kGrix.string(), "--instrument", "--script", inSteps, Path("Two.xlsx").string()});
        return grixtest::RunProgram(args, mScratch.Path());
    }
    fs::path Out() const { return Path("out"); }
    // What the folder holds besides the next save's file.
    grixtest::Listing Left() const
    {
        grixtest::Listing left = grixtest::ListSaved(Out());
        left.erase("next.xml");
        return left;
    }

    const std::string mBook = "Two.cwk[from Excel]";
    const grixtest::Listing mOld = {{"notes", "the user's"}, {mBook, "/"}, {mBook + "/North", "old north"},
        {mBook + "/West", "old west"}};
    const grixtest::Listing mReplaced = {{"notes", "the user's"}, {mBook, "/"}, {mBook + "/North", "(document)"},
        {mBook + "/South", "(document)"}};
    std::string mStrace;
};

} // namespace

// Each step of the replace after the first failing (the old folder's claim of its name aside, its
// move aside, the new folder's claim of the place, its move into place) with an input/output error,
// a move across disks or a full disk: the alert names the folder and says it was left as it was,
// and it is, every file. Where the move back fails too, the alert says where the old folder is, and
// the next save gives it back.
TEST_F(GrixSaveOverAFolder, EveryFailedStepIsNamedInTheAlert)
{
    if (mStrace.empty())
        GTEST_SKIP() << "strace is not installed or may not trace here: no step of the save can be failed";
    grixtest::Lay(Out(), mOld);
    const fs::path trace = Path("steps.trace");
    const auto whole = Save({"-e", "trace=rename,renameat2,mkdir", "-o", trace.string()});
    ASSERT_EQ(whole.status, 0) << whole.out << whole.err;
    ASSERT_EQ(grixtest::ListSaved(Out()), mReplaced) << whole.out;
    const auto renames = grixtest::Renames(grixtest::ReadFile(trace));
    const auto mkdirs = grixtest::Mkdirs(grixtest::ReadFile(trace));
    const std::string place = (Out() / mBook).string();
    const auto aside = std::find_if(renames.begin(), renames.end(),
        [&](const auto& inRename) { return inRename.first == place; });
    const auto inPlace = std::find_if(renames.begin(), renames.end(),
        [&](const auto& inRename) { return inRename.second == place; });
    ASSERT_NE(aside, renames.end());
    ASSERT_NE(inPlace, renames.end());
    const auto claimOf = [&](const std::string& inPath) {
        return size_t(std::find(mkdirs.begin(), mkdirs.end(), inPath) - mkdirs.begin()) + 1;
    };
    struct Step {
        const char* what;
        const char* call;
        size_t at;
    };
    const Step steps[] = {{"the claim of the name aside", "mkdir", claimOf(aside->second)},
        {"the move aside", "rename", size_t(aside - renames.begin()) + 1},
        {"the claim of the place", "mkdir", claimOf(place)},
        {"the move into place", "rename", size_t(inPlace - renames.begin()) + 1}};
    for (const Step& step : steps) {
        ASSERT_LE(step.at, std::string(step.call) == "mkdir" ? mkdirs.size() : renames.size()) << step.what;
        for (const char* error : {"EIO", "EXDEV", "ENOSPC"}) {
            SCOPED_TRACE(std::string(step.what) + ": " + error);
            fs::remove_all(Out());
            grixtest::Lay(Out(), mOld);
            const auto failed = Save({"-o", "/dev/null", "-e",
                std::string("inject=") + step.call + ":error=" + error + ":when=" + std::to_string(step.at)});
            // The report gives the alert's curly quotes in UTF-8.
            EXPECT_NE(failed.out.find("Two.cwk[from Excel]” was left as it was; nothing of the new one is left."),
                std::string::npos)
                << failed.out;
            EXPECT_EQ(grixtest::ListSaved(Out()), mOld);
        }
    }

    fs::remove_all(Out());
    grixtest::Lay(Out(), mOld);
    const auto failed = Save({"-o", "/dev/null", "-e",
        "inject=rename:error=EIO:when=" + std::to_string(inPlace - renames.begin() + 1) + "+"});
    EXPECT_NE(failed.out.find("Two.cwk[from Excel]” could not be moved back to its place, so it is beside it as "
                              "“Two.cwk[from Excel].grix-aside-"),
        std::string::npos)
        << failed.out;
    const std::string asideName = mBook + ".grix-aside-N";
    EXPECT_EQ(grixtest::ListSaved(Out()), (grixtest::Listing {{"notes", "the user's"}, {asideName, "/"},
                                              {asideName + "/North", "old north"}, {asideName + "/West", "old west"}}));
    const auto next = Save({"-o", "/dev/null"}, Next());
    EXPECT_EQ(next.status, 0) << next.out << next.err;
    EXPECT_EQ(Left(), mOld);
}

// The old folder cannot all be removed once the new one is in place (each removal fails with an
// input/output error): the save is complete and a note says so, naming where what is left of the
// old folder is now, beside the new one, not in a hidden work folder a later save removes; a
// removal that fails only once is tried again, and leaves nothing. Every file is compared, after
// the next save in the folder too.
TEST_F(GrixSaveOverAFolder, AnOldFolderThatCannotAllBeRemovedIsNamedInANote)
{
    if (mStrace.empty())
        GTEST_SKIP() << "strace is not installed or may not trace here: no removal can be failed";
    grixtest::Lay(Out(), mOld);
    const fs::path trace = Path("removal.trace");
    const auto whole = Save({"-e", "trace=rename,renameat2,unlinkat,rmdir", "-o", trace.string()});
    ASSERT_EQ(whole.status, 0) << whole.out << whole.err;
    ASSERT_EQ(grixtest::ListSaved(Out()), mReplaced) << whole.out;
    const size_t removal = grixtest::UnlinkatsBefore(grixtest::ReadFile(trace), (Out() / mBook).string()) + 1;

    // A removal that fails once (a file's, the old folder's own) is tried again: nothing is left of
    // the old folder, no empty one hidden or beside, and nothing is said of it.
    for (const char* call : {"unlinkat", "rmdir"}) {
        SCOPED_TRACE(call);
        const size_t at = grixtest::CallsBefore(grixtest::ReadFile(trace), call, (Out() / mBook).string()) + 1;
        fs::remove_all(Out());
        grixtest::Lay(Out(), mOld);
        const auto once = Save({"-o", "/dev/null", "-e", std::string("inject=") + call + ":error=EIO:when=" + std::to_string(at)});
        EXPECT_EQ(once.status, 0) << once.out << once.err;
        EXPECT_EQ(once.out.find("replaced)"), std::string::npos) << once.out;
        EXPECT_EQ(grixtest::ListSaved(Out()), mReplaced);
    }

    fs::remove_all(Out());
    grixtest::Lay(Out(), mOld);
    const auto saved = Save({"-o", "/dev/null", "-e", "inject=unlinkat:error=EIO:when=" + std::to_string(removal) + "+"});
    EXPECT_EQ(saved.status, 0) << saved.out << saved.err;
    EXPECT_NE(saved.out.find("The save is complete."), std::string::npos) << saved.out;
    EXPECT_NE(saved.out.find("The folder \u201CTwo.cwk[from Excel]\u201D was saved, but not all of the old one could "
                             "be removed: what is left of it is beside it as \u201CTwo.cwk[from Excel] (replaced)\u201D."),
        std::string::npos)
        << saved.out;
    const std::string kept = mBook + " (replaced)";
    const grixtest::Listing after
        = grixtest::With(mReplaced, {{kept, "/"}, {kept + "/North", "old north"}, {kept + "/West", "old west"}});
    EXPECT_EQ(grixtest::ListSaved(Out()), after);
    EXPECT_EQ(grixtest::FoldersWithoutFiles(Out()), std::vector<std::string> {});
    const auto next = Save({"-o", "/dev/null"}, Next());
    EXPECT_EQ(next.status, 0) << next.out << next.err;
    EXPECT_EQ(Left(), after);
}

// The same, in a save whose note also names cells AppleWorks shows otherwise: the sentence on where
// what is left of the user's old folder is comes first, before the account of the cells, so that the
// start of the note, all that the alert shows of a long one, says it.
TEST_F(GrixSaveOverAFolder, WhereTheOldFolderIsComesBeforeTheAccountOfTheCells)
{
    if (mStrace.empty())
        GTEST_SKIP() << "strace is not installed or may not trace here: no removal can be failed";
    std::ofstream(Path("Two.xlsx"), std::ios::binary) << xlsxtest::WorkbookBuilder()
        .SetStyles(xlsxtest::StylesShowing({"00000"}))
        .AddSheet("North", "<sheetData><row r=\"1\"><c r=\"A1\" s=\"1\"><v>1333</v></c></row></sheetData>")
        .AddSheet("South", "<sheetData><row r=\"1\"><c r=\"A1\"><v>2</v></c></row></sheetData>")
        .Build();
    grixtest::Lay(Out(), mOld);
    const fs::path trace = Path("removal.trace");
    const auto whole = Save({"-e", "trace=rename,renameat2,unlinkat", "-o", trace.string()});
    ASSERT_EQ(whole.status, 0) << whole.out << whole.err;
    ASSERT_EQ(grixtest::ListSaved(Out()), mReplaced) << whole.out;
    const size_t removal = grixtest::UnlinkatsBefore(grixtest::ReadFile(trace), (Out() / mBook).string()) + 1;

    fs::remove_all(Out());
    grixtest::Lay(Out(), mOld);
    const auto saved = Save({"-o", "/dev/null", "-e", "inject=unlinkat:error=EIO:when=" + std::to_string(removal) + "+"});
    EXPECT_EQ(saved.status, 0) << saved.out << saved.err;
    // The alert's text as the report gives it, its start: the export's outcome, then the folder.
    EXPECT_NE(saved.out.find("Part of the workbook does not fit the chosen format. Grix saved what fits; the rest was "
                             "left out or made to fit. The folder \u201CTwo.cwk[from Excel]\u201D was saved, but not all "
                             "of the old one could be removed: what is left of it is beside it as"),
        std::string::npos)
        << saved.out;
    const std::string kept = mBook + " (replaced)";
    EXPECT_EQ(grixtest::ListSaved(Out()),
        grixtest::With(mReplaced, {{kept, "/"}, {kept + "/North", "old north"}, {kept + "/West", "old west"}}));
}

// A Text save whose own write or sync fails: the alert says why and that the file it was to
// replace was left as it was, and it is.
TEST_F(GrixSaveOverAFolder, ATextSaveWhoseWriteOrSyncFailsSaysTheFileWasKept)
{
    if (mStrace.empty())
        GTEST_SKIP() << "strace is not installed or may not trace here: no write can be failed";
    const grixtest::Listing before = {{"notes", "the user's"}, {"Two.txt", "precious"}};
    for (const char* call : {"pwrite64", "fsync"}) {
        SCOPED_TRACE(call);
        fs::remove_all(Out());
        grixtest::Lay(Out(), before);
        const auto failed = Save({"-o", "/dev/null", "-e", std::string("inject=") + call + ":error=EIO"},
            "wait-grid; answer tab space return; " + SaveStep(4, "Two"));
        EXPECT_NE(failed.out.find("The file could not be saved."), std::string::npos) << failed.out;
        EXPECT_NE(failed.out.find("The existing file of that name was left as it was."), std::string::npos)
            << failed.out;
        EXPECT_EQ(grixtest::List(Out()), before);
    }
}

// A save over a folder of documents on a disk without locks (no lock manager), killed at each of
// its renames: the next save in the folder removes the killed one's hidden work folder (its
// process is known to be gone) and gives the old documents back under their name, or, once the new
// folder has it, keeps them beside it and says so in a note. Every file is compared after.
TEST_F(GrixSaveOverAFolder, AKilledSaveLeavesNothingHiddenWithoutLocks)
{
    if (mStrace.empty())
        GTEST_SKIP() << "strace is not installed or may not trace here: the save cannot be killed at its renames";
    const std::vector<std::string> noLocks = {"-e", "inject=flock:error=ENOLCK"};
    grixtest::Lay(Out(), mOld);
    const fs::path trace = Path("renames.trace");
    std::vector<std::string> traced = noLocks;
    traced.insert(traced.end(), {"-e", "trace=rename,renameat2,flock", "-o", trace.string()});
    const auto whole = Save(traced);
    ASSERT_EQ(whole.status, 0) << whole.out << whole.err;
    ASSERT_EQ(grixtest::ListSaved(Out()), mReplaced) << whole.out;
    const auto renames = grixtest::Renames(grixtest::ReadFile(trace));
    const std::string place = (Out() / mBook).string(), out = Out().string() + "/";
    const auto inPlace = std::find_if(renames.begin(), renames.end(),
        [&](const auto& inRename) { return inRename.second == place; });
    ASSERT_NE(inPlace, renames.end());
    for (size_t at = 1; at <= renames.size(); ++at) {
        if (!renames[at - 1].first.starts_with(out) && !renames[at - 1].second.starts_with(out))
            continue; // the preferences'
        SCOPED_TRACE("killed at rename " + std::to_string(at) + " of " + std::to_string(renames.size()));
        fs::remove_all(Out());
        grixtest::Lay(Out(), mOld);
        std::vector<std::string> kill = noLocks;
        kill.insert(kill.end(), {"-o", "/dev/null", "-e", "inject=rename:signal=KILL:when=" + std::to_string(at)});
        const auto killed = Save(kill);
        EXPECT_EQ(killed.status, -1) << killed.out;
        std::vector<std::string> quiet = noLocks;
        quiet.insert(quiet.end(), {"-o", "/dev/null"});
        const auto next = Save(quiet, Next());
        EXPECT_EQ(next.status, 0) << next.out << next.err;
        EXPECT_TRUE(fs::exists(Out() / "next.xml"));
        if (at <= size_t(inPlace - renames.begin()) + 1) {
            EXPECT_EQ(Left(), mOld);
            EXPECT_EQ(JsonField(next.out, "alerts"), "[]") << next.out;
        } else {
            const std::string kept = mBook + ".grix-aside-N";
            EXPECT_EQ(Left(), grixtest::With(mReplaced,
                                  {{kept, "/"}, {kept + "/North", "old north"}, {kept + "/West", "old west"}}));
            EXPECT_NE(next.out.find("because its own name holds something else now."), std::string::npos) << next.out;
        }
    }
}
