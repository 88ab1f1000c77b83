// The colour a number format's section names, read by the real Open XML and
// Excel 97 bundles and drawn by the cell pane, on screen and in print: under
// "red negatives" the colour is a loss's only sign. Column A holds the values,
// one a row; the test looks at the ink of each drawn cell.
#include "app/SVDocument.h"

#include "app/tests/CallbackAppFixture.h"
#include "app/tests/SheetInPane.h"
#include "framework/ui/UPrinting.h"
#include "model/SVSheet.h"
#include "plugins/excel/tests/support/ExTestFiles.h"
#include "testing/XlsxTestSupport.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/quickdraw/testing/QDTestImage.h"
#include "views/SVCellView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {

using namespace pluginhosttest;

constexpr UInt32 kBlack = 0x000000;
constexpr UInt32 kFormatRed = 0xDD0806; // [Red], as the default palette has it
constexpr UInt32 kPaletteBlue = 0x1020F0; // the workbooks' own entry 17, [Color 10]

struct Row {
    const char* what;
    double value;
    UInt32 ink; // the colour the text is drawn in
};

// Rows 1 to 5 of both workbooks.
const Row kRows[] = {
    {"a loss under 0.00;[Red]0.00", -1234.5, kFormatRed},
    {"a gain under the same", 1234.5, kBlack},
    {"a loss under #,##0;[Red]#,##0", -1234, kFormatRed},
    {"a loss under 0;[Color 10]0, the workbook's own palette", -7777, kPaletteBlue},
    {"a gain there", 7777, kBlack},
};

// The strong pixels of a cell: those of a colour whose strongest channel is the colour's own,
// those of another colour, and neutral dark ones (black text). The edges of glyphs, blended
// into the paper, keep their hue.
struct Ink {
    int hue = 0;
    int otherHue = 0;
    int black = 0;
};

Ink InkIn(CGrafPtr inWorld, const Rect& inCell, UInt32 inColor)
{
    const auto leading = [](const int (&c)[3]) { return int(std::max_element(c, c + 3) - c); };
    const int color[3] = {int(inColor >> 16 & 0xFF), int(inColor >> 8 & 0xFF), int(inColor & 0xFF)};
    Ink ink;
    for (SInt16 v = SInt16(inCell.top + 1); v < inCell.bottom - 1; ++v) {
        for (SInt16 h = SInt16(inCell.left + 1); h < inCell.right - 1; ++h) {
            const UInt32 pixel = qdtest::PixelAt(inWorld, h, v);
            const int c[3] = {int(pixel >> 16 & 0xFF), int(pixel >> 8 & 0xFF), int(pixel & 0xFF)};
            const int high = *std::max_element(c, c + 3), low = *std::min_element(c, c + 3);
            if (high - low > 60)
                ++(leading(c) == leading(color) ? ink.hue : ink.otherHue);
            else if (high < 100)
                ++ink.black;
        }
    }
    return ink;
}

class DocumentFormatColorTest : public CallbackAppFixture {
protected:
    // Imports the file, draws column A of its first sheet on screen and printed, and checks the
    // ink of each row's cell.
    void CheckDrawnRows(const fs::path& inFile)
    {
        SVDocument document(&mHost);
        ASSERT_EQ(Import(document, inFile), noErr);
        SVSheet& sheet = *document.GetSheet(1);
        sheet.SetSelection(SVCellArea{{0, 0}, {0, 0}}, false);
        double zoom = 1.0;
        SInt32 left = 0, right = 0, top = 0, bottom = 0;
        sheet.GetColumnList().CalculateColumnPlacement(1, zoom, left, right);
        sheet.GetRowList().CalculateRowPlacement(UInt16(std::size(kRows)), zoom, top, bottom);
        const SInt16 width = SInt16(right + 20), height = SInt16(bottom + 20);
        for (bool printed : {false, true}) {
            apptest::SheetInPane shown(sheet, width, height);
            qdtest::StWorld& world = shown.world;
            // A printed page starts 2 pixels before the sheet, for its outer lines.
            SInt16 offset = 0;
            if (printed) {
                UInt32 across = 0, down = 0;
                shown.pane.CountPanels(across, down);
                PanelSpec panel;
                ASSERT_TRUE(shown.pane.ScrollToPanel(panel));
                shown.pane.SuperPrintPanel(panel, nullptr);
                SetGWorld(shown.world, nullptr);
                SetOrigin(0, 0);
                offset = 2;
            } else {
                shown.Draw();
            }
            if (const char* folder = std::getenv("GRIX_QD_PNG_DIR"))
                qdtest::WritePNG(world, fs::path(folder) / (inFile.filename().string() + (printed ? "-printed.png" : ".png")));
            for (UInt16 row = 1; row <= std::size(kRows); ++row) {
                const Row& r = kRows[row - 1];
                SCOPED_TRACE(std::string(r.what) + (printed ? ", printed" : ", on screen"));
                SInt32 rowTop = 0, rowBottom = 0;
                sheet.GetRowList().CalculateRowPlacement(row, zoom, rowTop, rowBottom);
                const Rect cell = {SInt16(rowTop + offset), SInt16(left + offset), SInt16(rowBottom + offset),
                    SInt16(right + offset)};
                const Ink ink = InkIn(world, cell, r.ink);
                if (r.ink == kBlack) {
                    EXPECT_GT(ink.black, 10) << "black text";
                    EXPECT_EQ(ink.hue + ink.otherHue, 0) << "and nothing coloured";
                } else {
                    EXPECT_GT(ink.hue, 10) << "the text in its colour";
                    EXPECT_EQ(ink.otherHue + ink.black, 0) << "and in no other";
                }
            }
        }
    }
};

TEST_F(DocumentFormatColorTest, AnOpenXMLSectionsColourIsTheTextColour)
{
    // The workbook's own palette makes entry 17 blue.
    std::string palette = "<colors><indexedColors>";
    for (int index = 0; index < 64; ++index)
        palette += index == 17 ? "<rgbColor rgb=\"FF1020F0\"/>" : "<rgbColor rgb=\"FF808080\"/>";
    palette += "</indexedColors></colors>";
    const std::string styles
        = xlsxtest::StylesShowing({"0.00;[Red]0.00", "#,##0;[Red]#,##0", "0;[Color 10]0"}) + palette;
    const int styleOf[] = {1, 1, 2, 3, 3};
    std::string sheet = "<cols><col min=\"1\" max=\"1\" width=\"14\" customWidth=\"1\"/></cols><sheetData>";
    for (size_t i = 0; i < std::size(kRows); ++i) {
        const std::string r = std::to_string(i + 1);
        char value[32];
        std::snprintf(value, sizeof value, "%g", kRows[i].value);
        sheet += "<row r=\"" + r + "\"><c r=\"A" + r + "\" s=\"" + std::to_string(styleOf[i]) + "\"><v>" + value
            + "</v></c></row>";
    }
    sheet += "</sheetData>";
    const fs::path file = mScratch.Path() / "colours.xlsx";
    std::ofstream(file, std::ios::binary) << xlsxtest::WorkbookBuilder().SetStyles(styles).AddSheet("Colours", sheet).Build();
    CheckDrawnRows(file);
}

// Another program writes the colour's name in capitals; the workbook's PALETTE makes entry 17 blue.
TEST_F(DocumentFormatColorTest, AnExcel97SectionsColourIsTheTextColourInAnyCase)
{
    using namespace extest;
    const auto xf = [](UInt16 format) {
        return LE().U16(0).U16(format).U16(0x0001).U16(0x20).U16(0x0400).U16(0).U16(0).U32(0).U16(0x20C0);
    };
    LE palette;
    palette.U16(56);
    for (int entry = 8; entry < 64; ++entry)
        palette.U8(entry == 17 ? 0x10 : 0x80).U8(entry == 17 ? 0x20 : 0x80).U8(entry == 17 ? 0xF0 : 0x80).U8(0);
    const std::vector<std::pair<UInt16, Bytes>> globals = {
        {0x041E, LE().U16(164).Raw(LongString(u"0.00;[RED]0.00"))},
        {0x041E, LE().U16(165).Raw(LongString(u"#,##0;[RED]#,##0"))},
        {0x041E, LE().U16(166).Raw(LongString(u"0;[COLOR10]0"))},
        {0x00E0, xf(164)}, {0x00E0, xf(165)}, {0x00E0, xf(166)}, // XFs 16 to 18
        {0x0092, palette},
    };
    const UInt16 xfOf[] = {16, 16, 17, 18, 18};
    std::vector<std::pair<UInt16, Bytes>> cells = {{0x007D, LE().U16(0).U16(0).U16(14 * 256).U16(15).U16(0).U16(0)}};
    for (UInt16 row = 0; row < std::size(kRows); ++row)
        cells.push_back({0x0203, LE().U16(row).U16(0).U16(xfOf[row]).F64(kRows[row].value)});
    const fs::path file = mScratch.Path() / "colours.xls";
    const Bytes bytes = CompoundFile({{"Workbook", Workbook({{u"Colours", cells}}, globals)}});
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    CheckDrawnRows(file);
}

} // namespace
