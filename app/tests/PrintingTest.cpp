// Printing a sheet to PDF through the document: page counts against page
// breaking between whole columns and rows (worked out here from the sheet's
// sizes), the text of each page, the sheet-name header and page-number footer
// as the margins allow, a selection printed alone, and the Print command with
// its dialogs. The PDFs are read back with poppler.
#include "app/tests/AppTestSupport.h"

#include "app/CPreferences.h"
#include "app/SVWindow.h"
#include "model/SVColumnIterator.h"
#include "model/SVRowIterator.h"
#include "model/SVSheet.h"
#include "testing/PDFInspect.h"
#include "toolbox/ui/Navigation.h"
#include "views/SVCellView.h"
#include "views/SVScrollerView.h"

#include <sstream>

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

TEST_F(PrintingTest, ASelectionPrintsAloneAndTheDocumentStays)
{
    SVDocument* document = OpenWorkbook("Part", Workbook("Part", std::vector<int>(10, 60), 40));
    ASSERT_NE(document, nullptr);
    Prefs() = SVPrintData{72, 72, 72, 72, 1, kSVPrintSheetName};
    document->GetCurrentSheet()->SetSelection(SVCellArea{{3, 2}, {4, 3}}, false);
    SVDocument temporary(mApp.get(), nullptr);
    const fs::path pdf = Path("part.pdf");
    PrintTo(document->GetPrintSpec(), pdf);
    // The temporary document prints with this document's specification, as Print Selection sets it.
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

TEST_F(PrintingTest, PrintAsksThenSavesThePDFAndCancelPrintsNothing)
{
    SVDocument* document = OpenWorkbook("Sales", Workbook("Sales", {60, 60}, 3));
    ASSERT_NE(document, nullptr);
    // The print dialog (Escape): nothing printed.
    headless::PostKey(kEscapeCharCode);
    document->ProcessCommand(cmd_Print, nullptr);
    EXPECT_TRUE(fs::is_empty(mScratch.Path()) || !fs::exists(Path("Sales.xml.pdf")));
    // Return prints; the Save dialog proposes the window's name and Return saves there.
    headless::PostKey(kReturnCharCode);
    headless::PostKey(kReturnCharCode);
    document->ProcessCommand(cmd_Print, nullptr);
    std::vector<fs::path> pdfs;
    for (const auto& entry : fs::directory_iterator(mScratch.Path()))
        if (entry.path().extension() == ".pdf")
            pdfs.push_back(entry.path());
    ASSERT_EQ(pdfs.size(), 1u);
    EXPECT_NE(grixtest::PDFPageText(pdfs[0], 1).find("r3c2"), std::string::npos);
    EXPECT_TRUE(mAlerts.empty());
}

} // namespace
