// Numbers of a real workbook, read by the real Open XML bundle and drawn by
// the cell pane: a number too wide for its column is never drawn cut, nor over
// its empty neighbours. Each number must look exactly like the text given for
// it, which fits a column as wide. (That nothing longer would fit is the cell
// pane's own test.)
#include "app/SVDocument.h"

#include "app/tests/CallbackAppFixture.h"
#include "app/tests/SheetInPane.h"
#include "model/SVSheet.h"
#include "testing/XlsxTestSupport.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/quickdraw/testing/QDTestImage.h"
#include "views/SVCellView.h"
#include "views/tests/NumberRowCheck.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace pluginhosttest;

// The columns of numbertest::CheckNumberRow: B the numbers and D the texts they must look like,
// 7 characters wide; A and C 3 characters wide and empty.
// Formats: 1 '#,##0.00', 2 General in 16 pt bold, 5 'm/d/yyyy', 6 'General%', 7 '@'; 3 and 4
// right-align the texts in the two fonts.
const char kStyles[] = "<numFmts count=\"2\"><numFmt numFmtId=\"164\" formatCode=\"m/d/yyyy\"/>"
    "<numFmt numFmtId=\"165\" formatCode=\"General%\"/></numFmts>"
    "<fonts count=\"2\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font>"
    "<font><b/><sz val=\"16\"/><name val=\"Calibri\"/></font></fonts>"
    "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
    "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
    "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
    "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
    "<cellXfs count=\"8\"><xf numFmtId=\"0\" fontId=\"0\" xfId=\"0\"/>"
    "<xf numFmtId=\"4\" fontId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
    "<xf numFmtId=\"0\" fontId=\"1\" xfId=\"0\" applyFont=\"1\"/>"
    "<xf numFmtId=\"0\" fontId=\"0\" xfId=\"0\" applyAlignment=\"1\"><alignment horizontal=\"right\"/></xf>"
    "<xf numFmtId=\"0\" fontId=\"1\" xfId=\"0\" applyFont=\"1\" applyAlignment=\"1\"><alignment horizontal=\"right\"/></xf>"
    "<xf numFmtId=\"164\" fontId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
    "<xf numFmtId=\"165\" fontId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
    "<xf numFmtId=\"49\" fontId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/></cellXfs>";

struct Case {
    const char* name;
    const char* value;
    int numberStyle;
    int textStyle;
    const char* shown; // at 100 % and at 150 %
};

const Case kCases[] = {
    {"General", "98765432.1", 0, 3, "1E+08"},
    {"General in 16 pt bold", "98765432.1", 2, 4, "###"},
    {"'#,##0.00'", "1234567.89", 1, 3, "####"},
    {"a date", "45291", 5, 3, "####"},
    {"fewer decimals", "54321.67", 0, 3, "54322"},
    {"a whole number under General", "123456789", 0, 3, "1E+08"},
    {"General% with its percent", "0.123456", 6, 3, "12.35%"},
    {"'@'", "220695536930", 7, 3, "2E+11"},
    // The double lies just below the tie; its 15 digits are the decimal typed, rounded away from zero.
    {"a tie of the decimal typed", "-2.5E-07", 0, 3, "-3E-07"},
};

std::string Sheet()
{
    std::string xml = "<cols>";
    for (int column = 1; column <= 4; ++column) {
        const std::string number = std::to_string(column);
        xml += "<col min=\"" + number + "\" max=\"" + number + "\" width=\"" + (column % 2 ? "3" : "7")
            + "\" customWidth=\"1\"/>";
    }
    xml += "</cols><sheetData>";
    int row = 1;
    for (const Case& c : kCases) {
        const std::string r = std::to_string(row++);
        xml += "<row r=\"" + r + "\" ht=\"24\" customHeight=\"1\"><c r=\"B" + r + "\" s=\"" + std::to_string(c.numberStyle)
            + "\"><v>" + c.value + "</v></c><c r=\"D" + r + "\" s=\"" + std::to_string(c.textStyle)
            + "\" t=\"inlineStr\"><is><t>" + c.shown + "</t></is></c></row>";
    }
    return xml + "</sheetData>";
}

class DocumentNumberDrawingTest : public CallbackAppFixture {};

TEST_F(DocumentNumberDrawingTest, ANumberTooWideForItsColumnIsNeverDrawnCut)
{
    const fs::path file = mScratch.Path() / "numbers.xlsx";
    std::ofstream(file, std::ios::binary) << xlsxtest::WorkbookBuilder().SetStyles(kStyles).AddSheet("Numbers", Sheet()).Build();
    SVDocument document(&mHost);
    ASSERT_EQ(Import(document, file), noErr);
    SVSheet& sheet = *document.GetSheet(1);
    sheet.SetSelection(SVCellArea{{0, 0}, {0, 0}}, false);

    for (UInt32 percent : {100u, 150u}) {
        double zoom = percent / 100.0;
        SInt32 left = 0, right = 0, top = 0, bottom = 0;
        sheet.GetColumnList().CalculateColumnPlacement(4, zoom, left, right);
        sheet.GetRowList().CalculateRowPlacement(UInt16(std::size(kCases)), zoom, top, bottom);
        apptest::SheetInPane shown(sheet, SInt16(right + 10), SInt16(bottom + 10), SInt32(percent * 100));
        shown.Draw();
        UInt16 row = 1;
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(percent) + " %");
            const numbertest::NumberRow drawn = numbertest::CheckNumberRow(shown.world, sheet, row++, zoom);
            EXPECT_GT(drawn.ink, 0u);
            EXPECT_EQ(drawn.differing, 0u);
            EXPECT_EQ(drawn.spilled, 0u);
        }
    }
}

} // namespace
