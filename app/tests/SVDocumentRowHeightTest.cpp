// Rows a workbook gives no height of their own take the height their contents need once the real
// Open XML and XML Spreadsheet bundles have read it: a 20-point line shows its marks and tails in
// the grid at 100 % and 200 %, a wrapped cell all its lines; plain rows and rows of a fixed height
// stay as the file has them. LibreOffice's reading of the XML Spreadsheet gives about the same.
#include "app/SVDocument.h"

#include "app/SVAppCore.h"
#include "app/tests/CallbackAppFixture.h"
#include "app/tests/SheetInPane.h"
#include "model/SVSheet.h"
#include "testing/LibreOffice.h"
#include "testing/XlsxTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace pluginhosttest;

constexpr const char* kMarks = "\u00C5gy"; // a ring above the capital, tails below the line
constexpr const char* kPlain = "AE";
constexpr const char* kSixty = "A sixty-character text that wraps in a seventy-point column";

// Columns A and B about 70 points wide. Row 1: a 20-point line with marks and tails beside the same
// capitals without them; row 2: the wrapped sixty characters; row 3: a plain text; row 4: 20 points
// in a row 30 high; row 5: 20 points in a row the file says is not fitted (XML Spreadsheet) or
// whose sheet default it keeps (Open XML's customHeight).
std::string XmlSpreadsheet()
{
    return std::string("<?xml version=\"1.0\"?>\n"
                       "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
                       "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"><Styles>"
                       "<Style ss:ID=\"Default\" ss:Name=\"Normal\"><Font ss:FontName=\"Arial\" ss:Size=\"10\"/></Style>"
                       "<Style ss:ID=\"big\"><Font ss:FontName=\"Arial\" ss:Size=\"20\"/></Style>"
                       "<Style ss:ID=\"wrap\"><Alignment ss:WrapText=\"1\"/></Style></Styles>"
                       "<Worksheet ss:Name=\"Rows\"><Table><Column ss:Width=\"70\"/><Column ss:Width=\"70\"/>"
                       "<Row><Cell ss:StyleID=\"big\"><Data ss:Type=\"String\">")
        + kMarks + "</Data></Cell><Cell ss:StyleID=\"big\"><Data ss:Type=\"String\">" + kPlain
        + "</Data></Cell></Row><Row><Cell ss:StyleID=\"wrap\"><Data ss:Type=\"String\">" + kSixty
        + "</Data></Cell></Row><Row><Cell><Data ss:Type=\"String\">plain</Data></Cell></Row>"
          "<Row ss:Height=\"30\"><Cell ss:StyleID=\"big\"><Data ss:Type=\"String\">fixed</Data></Cell></Row>"
          "<Row ss:AutoFitHeight=\"0\"><Cell ss:StyleID=\"big\"><Data ss:Type=\"String\">kept</Data></Cell></Row>"
          "</Table></Worksheet></Workbook>";
}

std::string Xlsx()
{
    auto cell = [](const char* ref, int style, const std::string& text) {
        return std::string("<c r=\"") + ref + "\" s=\"" + std::to_string(style) + "\" t=\"inlineStr\"><is><t>"
            + xlsxtest::XmlEscaped(text) + "</t></is></c>";
    };
    const std::string styles = "<fonts count=\"2\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font>"
                               "<font><sz val=\"20\"/><name val=\"Calibri\"/></font></fonts>"
                               "<fills count=\"1\"><fill><patternFill patternType=\"none\"/></fill></fills>"
                               "<borders count=\"1\"><border/></borders><cellXfs count=\"3\">"
                               "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>"
                               "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"0\" applyFont=\"1\"/>"
                               "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" applyAlignment=\"1\">"
                               "<alignment wrapText=\"1\"/></xf></cellXfs>";
    const std::string sheet = "<cols><col min=\"1\" max=\"2\" width=\"9.29\" customWidth=\"1\"/></cols><sheetData>"
        "<row r=\"1\">" + cell("A1", 1, kMarks) + cell("B1", 1, kPlain) + "</row>"
        "<row r=\"2\">" + cell("A2", 2, kSixty) + "</row>"
        "<row r=\"3\">" + cell("A3", 0, "plain") + "</row>"
        "<row r=\"4\" ht=\"30\" customHeight=\"1\">" + cell("A4", 1, "fixed") + "</row>"
        "<row r=\"5\" customHeight=\"1\">" + cell("A5", 1, "kept") + "</row></sheetData>";
    return xlsxtest::WorkbookBuilder().SetStyles(styles).AddSheet("Rows", sheet).Build();
}

SInt32 RowHeight(const SVSheet& inSheet, UInt16 inRow)
{
    SInt32 index = 0;
    const SVRowList& rows = inSheet.GetRowList();
    return rows.FindRowIndex(inRow, index, false) ? rows.ExtentOf(index) : rows.GetDefaultRowData().height;
}

// The first and last pixel rows of the rectangle that hold ink; (-1, -1) when none.
std::pair<int, int> InkRows(CGrafPtr inPort, const Rect& inArea)
{
    int top = -1, bottom = -1;
    for (SInt16 v = inArea.top; v < inArea.bottom; ++v)
        for (SInt16 h = inArea.left; h < inArea.right; ++h)
            if ((qdtest::PixelAt(inPort, h, v) & 0xFF) < 0x80) { // the black text, not the grey grid
                if (top < 0)
                    top = v;
                bottom = v;
                break;
            }
    return {top, bottom};
}

// LibreOffice's heights of the rows of the first table of a flat ODF spreadsheet, in points.
std::vector<double> LibreOfficeRowHeights(const std::string& inFods)
{
    std::map<std::string, double> styles;
    const std::regex style("<style:style style:name=\"([^\"]+)\" style:family=\"table-row\">\\s*"
                           "<style:table-row-properties style:row-height=\"([0-9.]+)(in|cm)\"");
    for (std::sregex_iterator it(inFods.begin(), inFods.end(), style), end; it != end; ++it)
        styles[(*it)[1]] = std::stod((*it)[2]) * ((*it)[3] == "in" ? 72.0 : 72.0 / 2.54);
    std::vector<double> heights;
    const std::regex row("<table:table-row table:style-name=\"([^\"]+)\"");
    for (std::sregex_iterator it(inFods.begin(), inFods.end(), row), end; it != end; ++it)
        heights.push_back(styles.count((*it)[1]) ? styles[(*it)[1]] : -1);
    return heights;
}

class DocumentRowHeightTest : public CallbackAppFixture {
protected:
    fs::path Write(const std::string& inName, const std::string& inBytes)
    {
        const fs::path file = mScratch.Path() / inName;
        std::ofstream(file, std::ios::binary) << inBytes;
        return file;
    }

    SVAppCore mApp; // the preferences the font matching reads
};

TEST_F(DocumentRowHeightTest, RowsTheFileLeavesOpenShowAllTheyHold)
{
    // Calibri (Carlito) spaces its lines 2500 / 2048 of its size, Arial (Liberation Sans) 2355 / 2048;
    // each fitted row is its lines' spacing and 1.5 points of margins. The XML Spreadsheet's rows are
    // 12 (12.75) high, the Open XML's 13.
    struct Book {
        const char* name;
        std::string bytes;
        std::vector<SInt32> heights;
    };
    const Book books[] = {
        // 20-point Calibri: 24.4; seven lines of 11-point Calibri in the 52 pixels inside the 56-pixel
        // column (9.29 characters of its 6-pixel digits): 94.0; its own 13 and 30; its sheet's 13.
        {"book.xlsx", Xlsx(), {26, 95, 13, 30, 13}},
        // 20-point Arial: 23.0; five lines of 10-point Arial: 57.5; its own 12 and 30, the default kept.
        {"book.xml", XmlSpreadsheet(), {24, 59, 12, 30, 12}},
    };
    for (const Book& book : books) {
        SCOPED_TRACE(book.name);
        SVDocument document(&mHost);
        ASSERT_EQ(Import(document, Write(book.name, book.bytes)), noErr);
        SVSheet& sheet = *document.GetSheet(1);
        for (UInt16 row = 1; row <= book.heights.size(); ++row)
            EXPECT_EQ(RowHeight(sheet, row), book.heights[row - 1]) << "row " << row;

        // Drawn: the marks stand above the capitals without them and the tails below, all inside row 1.
        sheet.SetSelection(SVCellArea {{0, 0}, {0, 0}}, false);
        for (const SInt32 zoom : {10000, 20000}) {
            SCOPED_TRACE(zoom);
            const int scale = zoom / 10000;
            apptest::SheetInPane shown(sheet, 400, 500, zoom);
            shown.Draw();
            EXPECT_TRUE(qdtest::WritePNG(shown.world, mScratch.Path() / (std::string(book.name) + "."
                + std::to_string(zoom / 100) + ".png")));
            double scaled = scale;
            SInt32 top = 0, bottom = 0, left = 0, middle = 0, right = 0;
            sheet.GetRowList().CalculateRowPlacement(1, scaled, top, bottom);
            sheet.GetColumnList().CalculateColumnPlacement(1, scaled, left, middle);
            sheet.GetColumnList().CalculateColumnPlacement(2, scaled, middle, right);
            // One pixel in from the grid lines.
            const auto marks = InkRows(shown.world, Rect {0, 1, SInt16(bottom - 1), SInt16(middle - 1)});
            const auto plain = InkRows(shown.world, Rect {0, SInt16(middle + 1), SInt16(bottom - 1), SInt16(right - 1)});
            ASSERT_GE(marks.first, 0);
            ASSERT_GE(plain.first, 0);
            EXPECT_GT(marks.first, 0); // not cut at the row's top
            EXPECT_LT(marks.first + 2 * scale, plain.first);
            EXPECT_GT(marks.second, plain.second + 2 * scale);
            // The wrapped text's first line is whole: its ink begins below the top of its row.
            SInt32 wrappedTop = 0, wrappedBottom = 0;
            sheet.GetRowList().CalculateRowPlacement(2, scaled, wrappedTop, wrappedBottom);
            const auto wrapped = InkRows(shown.world, Rect {SInt16(wrappedTop), 1, SInt16(wrappedBottom - 1), SInt16(middle - 1)});
            EXPECT_GT(wrapped.first, wrappedTop + scale);
        }
    }
}

TEST_F(DocumentRowHeightTest, HeightsAreLibreOfficesReadingOfTheXmlSpreadsheet)
{
    if (!grixtest::HasLibreOffice())
        GTEST_SKIP() << "LibreOffice is not installed: its reading of the rows is not compared";
    const fs::path file = Write("book.xml", XmlSpreadsheet());
    SVDocument document(&mHost);
    ASSERT_EQ(Import(document, file), noErr);
    const fs::path out = mScratch.Path() / "libreoffice";
    const grixtest::ProgramResult run = grixtest::LibreOfficeConvert({file}, "fods", out, mScratch.Path(),
        "MS Excel 2003 XML");
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    const std::vector<double> theirs = LibreOfficeRowHeights(grixtest::ReadFile(out / "book.fods"));
    ASSERT_GE(theirs.size(), 5u);
    // Within two points: the programs' fonts and margins differ a little, a line more or less does not.
    for (UInt16 row = 1; row <= 5; ++row)
        EXPECT_NEAR(RowHeight(*document.GetSheet(1), row), theirs[row - 1], 2.0) << "row " << row;
}

} // namespace
