// Printing a sheet to PDF through the document: page counts against page
// breaking between whole columns and rows (worked out here from the sheet's
// sizes), the text of each page, the sheet-name header and page-number footer
// as the margins allow, a selection printed alone, and the Print command with
// its dialogs. The PDFs are read back with poppler.
#include "app/tests/AppTestSupport.h"

#include "app/CPreferences.h"
#include "app/SVWindow.h"
#include "framework/core/LException.h"
#include "model/SVColumnIterator.h"
#include "model/SVRowIterator.h"
#include "model/SVSheet.h"
#include "testing/FileSizeLimit.h"
#include "testing/PDFReadBack.h"
#include "testing/RecordingLauncher.h"
#include "testing/XlsxTestSupport.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/quickdraw/testing/QDTestImage.h"
#include "toolbox/ui/Navigation.h"
#include "views/SVCellView.h"
#include "views/SVPicturePane.h"
#include "views/SVScrollerView.h"

#include <sstream>
#include <sys/stat.h>

using namespace apptest;

namespace {

// An XML spreadsheet of one sheet: column widths in points, rows of "rNcM" texts, some rows hidden.
std::string Workbook(const std::string& inName, const std::vector<int>& inWidths, int inRows,
    const std::vector<int>& inHiddenRows = {})
{
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\"?>\n<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
           "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n<Worksheet ss:Name=\""
        << inName << "\"><Table>\n";
    for (int width : inWidths)
        xml << "<Column ss:Width=\"" << width << "\"/>\n";
    for (int row = 1; row <= inRows; ++row) {
        const bool hidden = std::find(inHiddenRows.begin(), inHiddenRows.end(), row) != inHiddenRows.end();
        xml << "<Row" << (hidden ? " ss:Hidden=\"1\"" : "") << ">";
        for (size_t column = 1; column <= inWidths.size(); ++column)
            xml << "<Cell><Data ss:Type=\"String\">r" << row << "c" << column << "</Data></Cell>";
        xml << "</Row>\n";
    }
    xml << "</Table></Worksheet></Workbook>\n";
    return xml.str();
}

// Pages along one axis for whole columns (rows) on pages of inFrame pixels, a size wider than a
// page filling the rest of its page and then whole pages.
UInt32 PagesFor(const std::vector<long>& inSizes, long inFrame)
{
    UInt32 pages = 1;
    long used = 0;
    for (long size : inSizes) {
        if (size > inFrame) {
            size -= inFrame - used;
            ++pages;
            for (; size > inFrame; size -= inFrame)
                ++pages;
            used = size;
        } else if (used + size > inFrame) {
            ++pages;
            used = size;
        } else {
            used += size;
        }
    }
    return pages;
}

class PrintingTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        if (!grixtest::HavePopplerTools())
            GTEST_SKIP() << "poppler-utils are not installed";
        const char* path = std::getenv("PATH");
        mSavedPath = path ? path : "";
        // No CUPS programs: Save as PDF is the only destination.
        setenv("PATH", (mScratch.Path() / "no-cups").string().append(":/usr/bin:/bin").c_str(), 1);
        grix::ui::SetNavigationFolder(mScratch.Path().string());
    }
    void TearDown() override
    {
        if (!mSavedPath.empty())
            setenv("PATH", mSavedPath.c_str(), 1);
        AppFixture::TearDown();
    }

    SVDocument* OpenWorkbook(const std::string& inName, const std::string& inXML)
    {
        const fs::path file = Path(inName + ".xml");
        WriteFile(file, inXML);
        return Open(file);
    }
    void SetPaper(SVDocument& ioDocument, const char* inPaper, PMOrientation inOrientation)
    {
        CFStringRef paper = CFStringCreateWithCString(nullptr, inPaper, kCFStringEncodingUTF8);
        ASSERT_EQ(PMSetPaperKeyword(ioDocument.GetPrintSpec().GetPageFormat(), paper), noErr);
        CFRelease(paper);
        ASSERT_EQ(PMSetOrientation(ioDocument.GetPrintSpec().GetPageFormat(), inOrientation, false), noErr);
    }
    void PrintTo(LPrintSpec& ioSpec, const fs::path& inPDF)
    {
        StPrintSession session(ioSpec);
        const std::string path = inPDF.string();
        CFURLRef url = CFURLCreateFromFileSystemRepresentation(nullptr, reinterpret_cast<const UInt8*>(path.data()),
            CFIndex(path.size()), false);
        ASSERT_EQ(PMSessionSetDestination(ioSpec.GetPrintSession(), ioSpec.GetPrintSettings(), kPMDestinationFile,
                      kPMDocumentFormatPDF, url),
            noErr);
        CFRelease(url);
    }
    // Prints the document's current sheet to a PDF of the scratch folder.
    fs::path Print(SVDocument& ioDocument, const std::string& inName)
    {
        const fs::path pdf = Path(inName + ".pdf");
        PrintTo(ioDocument.GetPrintSpec(), pdf);
        ioDocument.DoPrint();
        return pdf;
    }
    SVPrintData& Prefs() { return *mApp->GetPrintPrefsPtr(); }
    // The text of the one page a workbook prints on with inch margins; empty when it cannot be opened
    // or prints on another number of pages (the test fails then).
    std::string OnePageText(const std::string& inName, const std::string& inXML)
    {
        SVDocument* document = OpenWorkbook(inName, inXML);
        EXPECT_NE(document, nullptr);
        if (!document)
            return {};
        Prefs() = SVPrintData{72, 72, 72, 72, 1, 0};
        const fs::path pdf = Print(*document, inName);
        EXPECT_EQ(grixtest::PDFPageCount(pdf), 1);
        return grixtest::PDFPageCount(pdf) == 1 ? grixtest::PDFPageText(pdf, 1) : std::string();
    }

    std::string mSavedPath;
};

// The sizes of the sheet's columns and rows up to its last used cell, at 100 %.
void UsedSizes(const SVSheet& inSheet, std::vector<long>& outWidths, std::vector<long>& outHeights)
{
    GridCell last;
    inSheet.GetBottomRightCell(last);
    SVColumnIterator columns(&inSheet.GetColumnList(), last.column);
    long size = 0;
    while (columns.NextWidth(size) && columns.GetCurrentNumber() <= last.column)
        outWidths.push_back(size);
    SVRowIterator rows(&inSheet.GetRowList(), last.row);
    while (rows.NextHeight(size) && rows.GetCurrentNumber() <= last.row)
        outHeights.push_back(size);
}

TEST_F(PrintingTest, PagesBreakBetweenWholeColumnsAndRowsOnEveryPaper)
{
    struct Sheet {
        const char* name;
        std::vector<int> widths; // points
        int rows;
        std::vector<int> hidden;
    };
    std::vector<int> manyHidden;
    for (int row = 10; row < 90; ++row)
        manyHidden.push_back(row);
    const Sheet sheets[] = {
        {"Narrow", {60, 60, 60}, 20, {}},
        {"Wide", std::vector<int>(14, 90), 70, {}},
        {"Banner", {40, 800, 40}, 10, {}},
        {"Hidden", {80, 80}, 100, manyHidden},
    };
    struct Paper {
        const char* keyword;
        PMOrientation orientation;
    };
    const Paper papers[] = {{"A4", kPMPortrait}, {"A4", kPMLandscape}, {"Letter", kPMPortrait},
        {"Letter", kPMLandscape}};
    Prefs() = SVPrintData{72, 72, 72, 72, 1, kSVPrintGrid | kSVPrintSheetName | kSVPrintPageNumber};
    for (const Sheet& s : sheets) {
        SCOPED_TRACE(s.name);
        SVDocument* document = OpenWorkbook(s.name, Workbook(s.name, s.widths, s.rows, s.hidden));
        ASSERT_NE(document, nullptr);
        std::vector<long> widths, heights;
        UsedSizes(*document->GetCurrentSheet(), widths, heights);
        for (const Paper& paper : papers) {
            SCOPED_TRACE(std::string(paper.keyword) + (paper.orientation == kPMLandscape ? " landscape" : ""));
            SetPaper(*document, paper.keyword, paper.orientation);
            Rect page;
            document->GetPrintSpec().GetPageRect(page);
            const UInt32 across = PagesFor(widths, page.right - 144), down = PagesFor(heights, page.bottom - 144);
            const fs::path pdf = Print(*document, std::string(s.name) + "-" + paper.keyword);
            ASSERT_EQ(grixtest::PDFPageCount(pdf), int(across * down));
            // Every cell's text on the page its column and row fall on; the header and footer.
            std::vector<std::string> pageTexts;
            for (UInt32 p = 1; p <= across * down; ++p)
                pageTexts.push_back(grixtest::PDFPageText(pdf, int(p)));
            for (UInt32 p = 0; p < pageTexts.size(); ++p) {
                EXPECT_NE(pageTexts[p].find(s.name), std::string::npos) << "page " << p + 1;
                EXPECT_NE(pageTexts[p].find(std::to_string(p + 1)), std::string::npos) << "page " << p + 1;
            }
            // The first and the last visible cell.
            EXPECT_NE(pageTexts.front().find("r1c1"), std::string::npos) << pageTexts.front();
            const std::string lastText = "r" + std::to_string(s.rows) + "c" + std::to_string(s.widths.size());
            EXPECT_NE(pageTexts.back().find(lastText), std::string::npos) << pageTexts.back();
            if (!s.hidden.empty()) {
                for (const std::string& text : pageTexts)
                    EXPECT_EQ(text.find("r50c1"), std::string::npos);
            }
        }
        document->Close();
    }
}

TEST_F(PrintingTest, HeaderAndFooterShowOnlyWhenAskedForAndTheMarginHasRoom)
{
    SVDocument* document = OpenWorkbook("Budget", Workbook("Budget", {60, 60}, 5));
    ASSERT_NE(document, nullptr);
    SetPaper(*document, "Letter", kPMPortrait);
    struct Case {
        const char* what;
        SVPrintData prefs;
        bool header, footer;
    };
    const Case cases[] = {
        {"both", {72, 72, 72, 72, 1, kSVPrintSheetName | kSVPrintPageNumber}, true, true},
        {"not asked for", {72, 72, 72, 72, 1, 0}, false, false},
        {"margins lower than the captions", {10, 72, 10, 72, 1, kSVPrintSheetName | kSVPrintPageNumber}, false,
            false},
        {"only the footer's margin has room", {10, 72, 40, 72, 1, kSVPrintSheetName | kSVPrintPageNumber}, false,
            true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prefs() = c.prefs;
        const fs::path pdf = Print(*document, "budget");
        ASSERT_EQ(grixtest::PDFPageCount(pdf), 1);
        const std::string text = grixtest::PDFPageText(pdf, 1, true);
        EXPECT_EQ(text.find("Budget") != std::string::npos, c.header) << text;
        // The footer's "1" stands on a line of its own below the cells.
        std::istringstream lines(text);
        bool footer = false;
        for (std::string line; std::getline(lines, line);) {
            line.erase(0, line.find_first_not_of(" \f"));
            footer = footer || line == "1";
        }
        EXPECT_EQ(footer, c.footer) << text;
        EXPECT_NE(text.find("r5c2"), std::string::npos);
    }
    // The cell pane went back to its window as it was.
    EXPECT_EQ(document->GetPrintCellView(), document->GetSVWindow()->GetGrid()->GetMainCellView());
}

TEST_F(PrintingTest, EachMarginNarrowsThePageByItself)
{
    SVDocument* document = OpenWorkbook("Margins", Workbook("Margins", std::vector<int>(12, 60), 80));
    ASSERT_NE(document, nullptr);
    SetPaper(*document, "Letter", kPMPortrait);
    std::vector<long> widths, heights;
    UsedSizes(*document->GetCurrentSheet(), widths, heights);
    Rect page;
    document->GetPrintSpec().GetPageRect(page);
    struct Case {
        const char* what;
        SVPrintData prefs; // top, left, bottom, right
    };
    const Case cases[] = {
        {"a wide right margin", {72, 36, 72, 250, 1, 0}},
        {"a wide left margin", {72, 250, 72, 36, 1, 0}},
        {"a wide bottom margin", {36, 72, 400, 72, 1, 0}},
        {"a wide top margin", {400, 72, 36, 72, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Prefs() = c.prefs;
        const UInt32 across = PagesFor(widths, page.right - c.prefs.left - c.prefs.right);
        const UInt32 down = PagesFor(heights, page.bottom - c.prefs.top - c.prefs.bottom);
        // The wide margin left out would print fewer pages.
        ASSERT_LT(PagesFor(widths, page.right - std::min(c.prefs.left, c.prefs.right))
                * PagesFor(heights, page.bottom - std::min(c.prefs.top, c.prefs.bottom)),
            across * down);
        const fs::path pdf = Print(*document, "margins");
        EXPECT_EQ(grixtest::PDFPageCount(pdf), int(across * down));
        EXPECT_NE(grixtest::PDFPageText(pdf, 1).find("r1c1"), std::string::npos);
    }
}

// A number too wide for its column prints as the screen shows it, never cut: General with
// fewer digits, a format's text as '#'. The PDF's text would hold the whole stored text of a
// number drawn cut by the clip.
TEST_F(PrintingTest, ANumberTooWideForItsColumnPrintsAsTheScreenShowsIt)
{
    const std::string xml = "<?xml version=\"1.0\"?>\n<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
        "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"><Styles><Style ss:ID=\"fixed\">"
        "<NumberFormat ss:Format=\"#,##0.00\"/></Style></Styles><Worksheet ss:Name=\"Numbers\"><Table>"
        "<Column ss:Width=\"40\"/><Column ss:Width=\"40\"/>"
        "<Row><Cell><Data ss:Type=\"Number\">98765432.1</Data></Cell><Cell><Data ss:Type=\"String\">next</Data></Cell></Row>"
        "<Row><Cell ss:StyleID=\"fixed\"><Data ss:Type=\"Number\">1234567.89</Data></Cell></Row>"
        "</Table></Worksheet></Workbook>\n";
    const std::string text = OnePageText("Numbers", xml);
    EXPECT_NE(text.find("1E+08"), std::string::npos) << text;
    EXPECT_NE(text.find("#####"), std::string::npos) << text;
    for (const char* cut : {"98765432", "567.89"})
        EXPECT_EQ(text.find(cut), std::string::npos) << cut << "\n" << text;
}

// A symbol font's cells print as they show: its bytes as the symbols they stand for (Wingdings' J
// a smiley, its '?' a writing hand, its Œ, byte 0x8C, a circled digit one), and a character that
// stands for none of its bytes (an arrow) as itself, also between two of its symbols.
TEST_F(PrintingTest, ASymbolFontCellPrintsACharacterThatIsNoneOfItsBytesAsItself)
{
    const std::string xml = "<?xml version=\"1.0\"?>\n<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
        "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"><Styles><Style ss:ID=\"w\">"
        "<Font ss:FontName=\"Wingdings\"/></Style></Styles><Worksheet ss:Name=\"Symbols\"><Table>"
        "<Row><Cell ss:StyleID=\"w\"><Data ss:Type=\"String\">\xE2\x86\x92</Data></Cell></Row>"
        "<Row><Cell ss:StyleID=\"w\"><Data ss:Type=\"String\">J\xE2\x86\x92J</Data></Cell></Row>"
        "<Row><Cell ss:StyleID=\"w\"><Data ss:Type=\"String\">?</Data></Cell></Row>"
        "<Row><Cell ss:StyleID=\"w\"><Data ss:Type=\"String\">\xC5\x92</Data></Cell></Row>"
        "</Table></Worksheet></Workbook>\n";
    std::istringstream text(OnePageText("Symbols", xml));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);)
        if (line.find_first_not_of(" \f") != std::string::npos)
            lines.push_back(line.substr(line.find_first_not_of(" \f")));
    EXPECT_EQ(lines, (std::vector<std::string> {"\u2192", "\u263A\u2192\u263A", "\u270D", "\u278A"}));
}

// A sheet formatted far beyond its data (every cell filled white down to row 90, column L) prints
// only the pages with something on them, numbered as they print: 3 of the 9 pages its area takes.
TEST_F(PrintingTest, EmptyPagesAreLeftOutAndPageNumbersCountThePrinted)
{
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\"?>\n<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
           "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"><Styles>"
           "<Style ss:ID=\"w\"><Interior ss:Color=\"#FFFFFF\" ss:Pattern=\"Solid\"/></Style>"
           "<Style ss:ID=\"b\"><Borders><Border ss:Position=\"Bottom\" ss:LineStyle=\"Continuous\" "
           "ss:Weight=\"1\"/></Borders></Style></Styles><Worksheet ss:Name=\"Costs\">"
           "<Table ss:DefaultRowHeight=\"20\">";
    for (int column = 1; column <= 12; ++column)
        xml << "<Column ss:Width=\"90\"/>";
    for (int row = 1; row <= 90; ++row) {
        xml << "<Row>";
        for (int column = 1; column <= 12; ++column) {
            xml << "<Cell ss:StyleID=\"" << (row == 90 && column == 12 ? "b" : "w") << "\">";
            if (row == 1 && column == 1)
                xml << "<Data ss:Type=\"String\">Top left</Data>";
            if (row == 40 && column == 6)
                xml << "<Data ss:Type=\"String\">Middle</Data>";
            xml << "</Cell>";
        }
        xml << "</Row>";
    }
    xml << "</Table></Worksheet></Workbook>\n";
    SVDocument* document = OpenWorkbook("Costs", xml.str());
    ASSERT_NE(document, nullptr);
    SetPaper(*document, "Letter", kPMPortrait);
    Prefs() = SVPrintData{72, 72, 72, 72, 1, kSVPrintGrid | kSVPrintSheetName | kSVPrintPageNumber};
    std::vector<long> widths, heights;
    UsedSizes(*document->GetCurrentSheet(), widths, heights);
    ASSERT_EQ(PagesFor(widths, 612 - 144) * PagesFor(heights, 792 - 144), 9u) << "3 pages across, 3 down";

    const fs::path pdf = Print(*document, "costs");
    ASSERT_EQ(grixtest::PDFPageCount(pdf), 3);
    // Across, then down: (1, 1), (2, 2) and (3, 3), each with its number below it.
    const char* shown[] = {"Top left", "Middle", nullptr};
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        const std::string text = grixtest::PDFPageText(pdf, page, true);
        if (shown[page - 1])
            EXPECT_NE(text.find(shown[page - 1]), std::string::npos) << text;
        std::istringstream lines(text);
        std::string last;
        for (std::string line; std::getline(lines, line);) {
            line.erase(0, line.find_first_not_of(" \f"));
            if (!line.empty())
                last = line;
        }
        EXPECT_EQ(last, std::to_string(page)) << text;
    }

    // The range counts the pages printed: page 2 is the one in the middle.
    PMSetFirstPage(document->GetPrintSpec().GetPrintSettings(), 2, false);
    PMSetLastPage(document->GetPrintSpec().GetPrintSettings(), 2, false);
    const fs::path middle = Print(*document, "middle");
    ASSERT_EQ(grixtest::PDFPageCount(middle), 1);
    EXPECT_NE(grixtest::PDFPageText(middle, 1).find("Middle"), std::string::npos);
    document->Close();
}

TEST_F(PrintingTest, ASelectionPrintsAloneAndTheDocumentStays)
{
    SVDocument* document = OpenWorkbook("Part", Workbook("Part", std::vector<int>(10, 60), 40));
    ASSERT_NE(document, nullptr);
    Prefs() = SVPrintData{72, 72, 72, 72, 1, kSVPrintSheetName};
    document->GetCurrentSheet()->SetSelection(SVCellArea{{3, 2}, {4, 3}}, false);
    SVDocument temporary(mApp.get(), nullptr);
    const fs::path pdf = Path("part.pdf");
    PrintTo(document->GetPrintSpec(), pdf);
    // The temporary document prints with this document's print record, as Print Selection sets it.
    LPrintSpec& spec = document->GetPrintSpec();
    temporary.GetPrintSpec() = spec;
    document->DoPrintSelection(&temporary);
    ASSERT_EQ(grixtest::PDFPageCount(pdf), 1);
    const std::string text = grixtest::PDFPageText(pdf, 1);
    for (const char* shown : {"r3c2", "r3c3", "r4c2", "r4c3", "Part"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
    for (const char* left : {"r1c1", "r2c2", "r5c2", "r3c4"})
        EXPECT_EQ(text.find(left), std::string::npos) << left << "\n" << text;
    EXPECT_EQ(temporary.GetSheetCount(), 1);
    EXPECT_EQ(document->GetPrintCellView(), document->GetSVWindow()->GetGrid()->GetMainCellView());
}

// The Copies field takes what is typed, also while Save as PDF is chosen, so the copies can be typed
// before the printer is chosen; the printer gets that many (lp's arguments, recorded).
TEST_F(PrintingTest, TheCopiesTypedGoToThePrinter)
{
    grixtest::RecordingLauncher launcher(mScratch.Path());
    for (const char* program : {"lp", "lpoptions"})
        launcher.StandInFor(program);
    // CUPS with one printer and no default one: the dialog starts at Save as PDF.
    const fs::path cups = mScratch.Path() / "cups";
    fs::create_directories(cups);
    WriteFile(cups / "lpstat",
        "#!/bin/sh\ncase \"$1\" in\n-e) echo Office ;;\n-d) echo 'no system default destination' ;;\nesac\n");
    ::chmod((cups / "lpstat").c_str(), 0755);
    setenv("PATH", (cups.string() + ":" + std::getenv("PATH")).c_str(), 1);
    SVDocument* document = OpenWorkbook("Sales", Workbook("Sales", {60, 60}, 3));
    ASSERT_NE(document, nullptr);
    // A click in Copies (the print dialog's field at 92, 56 of its content), Ctrl+A and "3" (a
    // letter typed with it goes again); Office chosen from the pop-up by keys; back to Copies, where
    // Return prints (on the pop-up it would open the menu).
    const Rect dialog = grix::ui::DesktopPlace(380, 196, 3);
    headless::PostClick(Point{SInt16(dialog.top + 64), SInt16(dialog.left + 110)});
    headless::PostKey('a', cmdKey);
    headless::PostText("3x");
    headless::PostKey(kTabCharCode, shiftKey);
    headless::PostKey(' ');
    headless::PostKey(kUpArrowCharCode);
    headless::PostKey(kReturnCharCode);
    headless::PostKey(kTabCharCode);
    headless::PostKey(kReturnCharCode);
    document->ProcessCommand(cmd_Print, nullptr);
    std::vector<std::vector<std::string>> printed;
    for (const auto& call : launcher.Calls())
        if (call.front() == "lp")
            printed.push_back(call);
    ASSERT_EQ(printed.size(), 1u);
    ASSERT_GE(printed[0].size(), 9u);
    EXPECT_EQ(std::vector<std::string>(printed[0].begin(), printed[0].begin() + 8),
        (std::vector<std::string>{"lp", "-d", "Office", "-n", "3", "-t", "Sales.xml", "--"}));
    EXPECT_TRUE(mAlerts.empty());
}

// Print and Print Selection with a range that begins past the last page (the dialog keeps the
// range of the last print, of any sheet) write no PDF and say which pages there are; so do margins
// that leave no room on the paper.
TEST_F(PrintingTest, ARangePastTheLastPageSaysWhichPagesThereAre)
{
    SVDocument* longer = OpenWorkbook("Long", Workbook("Long", {60, 60}, 200));
    ASSERT_NE(longer, nullptr);
    const fs::path all = Print(*longer, "all");
    const int pages = grixtest::PDFPageCount(all);
    ASSERT_GT(pages, 1);
    fs::remove(all);
    longer->GetCurrentSheet()->SetSelection(SVCellArea{{3, 1}, {4, 2}}, false);
    const std::string count = std::to_string(pages), past = std::to_string(pages + 1);
    struct Case {
        SVDocument* document;
        CommandT command;
        UInt32 first, last;
        SInt16 margin;
        std::string note;
    };
    const Case cases[] = {
        {longer, cmd_Print, UInt32(pages + 1), UInt32(pages + 3), 72,
            "Nothing was printed: the pages chosen begin at page " + past + ", but there are only " + count
                + " pages. Print again with All pages, or with pages 1 to " + count + "."},
        {longer, cmd_PrintSelection, 2, 2, 72,
            "Nothing was printed: the pages chosen begin at page 2, but there is only 1 page. Print again with "
            "All pages."},
        {longer, cmd_Print, 1, kPMPrintAllPages, 400,
            "Nothing was printed: the margins leave no room on the paper. Make them smaller in the Print "
            "preferences."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        Prefs() = SVPrintData{c.margin, c.margin, c.margin, c.margin, 1, kSVPrintSheetName};
        LPrintSpec& spec = c.document->GetPrintSpec();
        {
            StPrintSession session(spec);
            ASSERT_EQ(PMSetFirstPage(spec.GetPrintSettings(), c.first, false), noErr);
            ASSERT_EQ(PMSetLastPage(spec.GetPrintSettings(), c.last, false), noErr);
        }
        mAlerts.clear();
        // The print dialog as it was left, then the Save dialog: Return to each.
        headless::PostKey(kReturnCharCode);
        headless::PostKey(kReturnCharCode);
        c.document->ProcessCommand(c.command, nullptr);
        ASSERT_EQ(mAlerts.size(), 1u);
        EXPECT_EQ(mAlerts[0].id, kNoteAlert);
        EXPECT_EQ(mAlerts[0].text, c.note);
        for (const auto& entry : fs::directory_iterator(mScratch.Path()))
            EXPECT_NE(entry.path().extension(), ".pdf") << entry.path();
    }
}

// A picture prints at 100 % on its cells' place, as an image of its own pixels and without the
// selection frame the screen shows, whatever the window's zoom.
TEST_F(PrintingTest, APicturePrintsAtFullSizeWhereItsCellsPrint)
{
    // A blue picture of 40 by 20 pixels over B3, beside a text in A1.
    std::string png;
    {
        qdtest::StWorld world(40, 20);
        const RGBColor blue{0, 0, 0xFFFF};
        RGBForeColor(&blue);
        const Rect all{0, 0, 20, 40};
        PaintRect(&all);
        ASSERT_TRUE(qdtest::WritePNG(world, Path("blue.png")));
        png = ReadFile(Path("blue.png"));
    }
    const std::string drawing = std::string("<xdr:wsDr xmlns:xdr=\"http://schemas.openxmlformats.org/drawingml/2006/"
                                            "spreadsheetDrawing\" xmlns:a=\"http://schemas.openxmlformats.org/"
                                            "drawingml/2006/main\" xmlns:r=\"")
        + xlsxtest::kRelNs
        + "\"><xdr:oneCellAnchor><xdr:from><xdr:col>1</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>2</xdr:row>"
          "<xdr:rowOff>0</xdr:rowOff></xdr:from><xdr:ext cx=\"381000\" cy=\"190500\"/><xdr:pic><xdr:nvPicPr>"
          "<xdr:cNvPr id=\"2\" name=\"p\"/></xdr:nvPicPr><xdr:blipFill><a:blip r:embed=\"rImg\"/><a:stretch/>"
          "</xdr:blipFill></xdr:pic><xdr:clientData/></xdr:oneCellAnchor></xdr:wsDr>";
    WriteFile(Path("Picture.xlsx"),
        xlsxtest::WorkbookBuilder()
            .AddSheet("Picture", "<sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Top</t></is></c></row>"
                                 "</sheetData><drawing r:id=\"rId1\"/>")
            .SetPart("xl/worksheets/_rels/sheet1.xml.rels",
                "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                "<Relationship Id=\"rId1\" Type=\"d\" Target=\"../drawings/drawing1.xml\"/></Relationships>")
            .SetPart("xl/drawings/drawing1.xml", drawing)
            .SetPart("xl/drawings/_rels/drawing1.xml.rels",
                "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                "<Relationship Id=\"rImg\" Type=\"i\" Target=\"../media/image1.png\"/></Relationships>")
            .SetPart("xl/media/image1.png", png)
            .Build());
    SVDocument* document = Open(Path("Picture.xlsx"));
    ASSERT_NE(document, nullptr);
    Prefs() = SVPrintData{72, 72, 72, 72, 1, 0};
    SVCellView* cells = document->GetSVWindow()->GetGrid()->GetMainCellView();
    SVPicturePane* picture = nullptr;
    for (LPane* sub : cells->GetSubPanes())
        picture = picture ? picture : dynamic_cast<SVPicturePane*>(sub);
    ASSERT_NE(picture, nullptr);

    // The box of the blue points of the page, and whether any point is red.
    struct Printed {
        Rect blue{32767, 32767, -32768, -32768};
        bool red = false;
    };
    const auto print = [&](const std::string& inName) {
        const fs::path pdf = Print(*document, inName);
        Printed printed;
        const std::vector<grixtest::PDFImage> images = grixtest::PDFImages(pdf);
        EXPECT_EQ(images.size(), 1u);
        if (!images.empty()) {
            EXPECT_EQ(images[0].width, 40);
            EXPECT_EQ(images[0].height, 20);
        }
        const grixtest::PDFRaster page = grixtest::RasterisePDFPage(pdf, 1, 1);
        for (SInt16 v = 0; v < page.height; ++v) {
            for (SInt16 h = 0; h < page.width; ++h) {
                const unsigned pixel = page.Pixel(h, v);
                const unsigned r = pixel >> 16 & 0xFF, g = pixel >> 8 & 0xFF, b = pixel & 0xFF;
                if (b > 200 && r < 60 && g < 60) {
                    printed.blue = Rect{std::min(printed.blue.top, v), std::min(printed.blue.left, h),
                        std::max(printed.blue.bottom, SInt16(v + 1)), std::max(printed.blue.right, SInt16(h + 1))};
                }
                printed.red = printed.red || (r > 200 && g < 60 && b < 60);
            }
        }
        return printed;
    };
    const Printed plain = print("plain");
    EXPECT_EQ(plain.blue.right - plain.blue.left, 40);
    EXPECT_EQ(plain.blue.bottom - plain.blue.top, 20);
    EXPECT_GT(plain.blue.left, 72 + 40); // right of column A, inside the margins
    EXPECT_GT(plain.blue.top, 72 + 20);  // below rows 1 and 2

    document->GetSVWindow()->SetZoom(20000);
    picture->Select();
    const Printed zoomed = print("zoomed");
    EXPECT_EQ(zoomed.blue.top, plain.blue.top);
    EXPECT_EQ(zoomed.blue.left, plain.blue.left);
    EXPECT_EQ(zoomed.blue.bottom, plain.blue.bottom);
    EXPECT_EQ(zoomed.blue.right, plain.blue.right);
    EXPECT_FALSE(zoomed.red);
    // The window keeps its zoom and its picture's place.
    EXPECT_EQ(picture->GetZoom(), 20000u);
    const SPoint32 at = picture->GetFrameLocation();
    const SPoint32 image = cells->GetImageLocation();
    SVPoint32 position;
    ASSERT_TRUE(picture->GetPositionFromGeoList(position));
    EXPECT_EQ(at.h - image.h, 2 * position.h);
    EXPECT_EQ(at.v - image.v, 2 * position.v);
}

// Print and Print Selection ask, then save the PDF beside the workbook, as Save As does, wherever the
// last dialog was; Cancel prints nothing. An AppleWorks document has no sheet names: the header
// names the sheet by the document's name, as the window's title does.
TEST_F(PrintingTest, PrintAsksThenSavesThePDFBesideTheWorkbookAndCancelPrintsNothing)
{
    const fs::path books = Path("books");
    fs::create_directories(books);
    fs::copy_file(fs::path(GRIX_SOURCE_DIR) / "plugins/appleworks/tests/seeds/sample5.cwk", books / "Ledger.cwk");
    Prefs() = SVPrintData{72, 72, 72, 72, 1, kSVPrintSheetName};
    SVDocument* document = Open(books / "Ledger.cwk");
    ASSERT_NE(document, nullptr);
    const fs::path pdf = books / "Ledger.pdf";
    // The print dialog (Escape): nothing printed.
    headless::PostKey(kEscapeCharCode);
    document->ProcessCommand(cmd_Print, nullptr);
    EXPECT_FALSE(fs::exists(pdf));
    struct Case {
        CommandT command;
        const char* cell; // a text the PDF shows
    };
    for (const Case& c : {Case{cmd_Print, "hello"}, Case{cmd_PrintSelection, "a"}}) {
        SCOPED_TRACE(c.command);
        // Return prints; the Save dialog proposes the window's name and Return saves there.
        headless::PostKey(kReturnCharCode);
        headless::PostKey(kReturnCharCode);
        document->ProcessCommand(c.command, nullptr);
        ASSERT_TRUE(fs::exists(pdf));
        const std::string text = grixtest::PDFPageText(pdf, 1);
        EXPECT_NE(text.find(c.cell), std::string::npos) << text;
        EXPECT_NE(text.find("Ledger.cwk"), std::string::npos) << text;
        fs::remove(pdf);
    }
    for (const auto& entry : fs::directory_iterator(mScratch.Path()))
        EXPECT_NE(entry.path().extension(), ".pdf") << entry.path();
    EXPECT_TRUE(mAlerts.empty());
}

TEST_F(PrintingTest, APDFSavedOverAFileKeepsItsModeAndTheLinkToItOrTheFileOnAFullDisk)
{
    SVDocument* document = OpenWorkbook("Sales", Workbook("Sales", {60, 60}, 40));
    ASSERT_NE(document, nullptr);
    // "Report.pdf" is a link to a file elsewhere that only its owner may read.
    const fs::path real = Path("data") / "report.pdf";
    fs::create_directories(real.parent_path());
    WriteFile(real, std::string(20000, 'o'));
    ASSERT_EQ(::chmod(real.c_str(), 0600), 0);
    fs::create_symlink("data/report.pdf", Path("Report.pdf"));
    const std::vector<std::string> names = grixtest::NamesIn(mScratch.Path());

    // A disk that fills while the PDF is written: the file stays as it was, and the job fails with
    // the disk's error.
    ExceptionCode failure = noErr;
    try {
        grixtest::StFileSizeLimit fullDisk(4096);
        Print(*document, "Report");
    } catch (const LException& e) {
        failure = e.GetErrorCode();
    }
    EXPECT_EQ(failure, dskFulErr);
    EXPECT_EQ(ReadFile(real), std::string(20000, 'o'));
    EXPECT_EQ(grixtest::NamesIn(mScratch.Path()), names);

    Print(*document, "Report");
    EXPECT_TRUE(fs::is_symlink(Path("Report.pdf")));
    EXPECT_EQ(ReadFile(real).rfind("%PDF", 0), 0u);
    struct stat info {};
    ASSERT_EQ(::stat(real.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(grixtest::NamesIn(mScratch.Path()), names);
    EXPECT_EQ(grixtest::NamesIn(real.parent_path()), std::vector<std::string>{"report.pdf"});
    EXPECT_TRUE(mAlerts.empty());
}

} // namespace
