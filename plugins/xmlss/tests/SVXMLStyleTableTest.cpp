// Styles: what each child element sets, the Default style, parents and the
// style a cell without its own takes.
#include "plugins/common/SVFillPatterns.h"
#include "plugins/common/ExFormat.h"
#include "plugins/xmlss/XMLSSTables.h"
#include "plugins/xmlss/tests/XMLSSTestSupport.h"

#include <gtest/gtest.h>

using namespace xmlsstest;

namespace {

// The style a cell of style "c" arrives with, the styles given.
RecordedStyle CellStyle(RecordingHost& host, const std::string& styles, const char* cell = "<Cell ss:StyleID=\"c\"/>")
{
    ExFormat::ReadINTLRecords();
    // EXPECT and not ASSERT, since ASSERT returns without a value and can't stand in a function
    // that returns a RecordedStyle.
    EXPECT_EQ(Import(host, Book(styles, Sheet(std::string("<Row>") + cell + "</Row>"))), noErr);
    // An import that sent no sheet or no cell gives back an empty RecordedStyle; without this test
    // cells[0] would read past the end of an empty vector.
    if (host.sheets.empty() || host.Sheet().cells.empty())
        return {};
    return host.Sheet().cells[0].style;
}

// The host is new for each call, so no style or font number carries over from an earlier case.
RecordedStyle CellStyle(const std::string& styles, const char* cell = "<Cell ss:StyleID=\"c\"/>")
{
    RecordingHost host;
    return CellStyle(host, styles, cell);
}

// A lines byte holds the line styles of two opposite sides, top or left in the high four bits and
// bottom or right in the low four: 0x5D gives 5 as its high nibble and 13 as its low one.
UInt8 Nibble(UInt8 byte, bool high)
{
    return high ? byte >> 4 : byte & 0xF;
}

} // namespace

TEST(StyleImport, DefaultValues)
{
    RecordingHost host;
    const RecordedStyle style = CellStyle(host, "<Style ss:ID=\"c\"/>");
    ASSERT_TRUE(style.present);
    EXPECT_EQ(style.cell.alignment, kSVVAlignBottom);
    EXPECT_EQ(style.cell.topBorder.red, 0);
    EXPECT_EQ(style.cell.patternFore.red, 0xFFFF);
    EXPECT_EQ(style.cell.patternBack.blue, 0xFFFF);
    EXPECT_EQ(style.cell.fillFlags, 0);
    // Sizes are in tenths of a point.
    EXPECT_EQ(style.text.size, 100);
    EXPECT_EQ(style.text.font, 101); // "Arial", the first font asked for
    ASSERT_FALSE(host.fontRequests.empty());
    EXPECT_EQ(host.fontRequests[0], "Arial");

    // Without a "Styles" element cells still get the Default style: a real
    // font at 10 points (a size of 0 went out to every exporter).
    RecordingHost bare;
    const RecordedStyle none = CellStyle(bare, "", "<Cell/>");
    EXPECT_EQ(none.cell.alignment, kSVVAlignBottom);
    EXPECT_EQ(none.text.font, 101);
    EXPECT_EQ(none.text.size, 100);
    ASSERT_EQ(bare.fontRequests.size(), 1u);
    EXPECT_EQ(bare.fontRequests[0], "Arial");
}

// Each case gives one Alignment element and the four bytes it may touch, so a value that ends up
// in the wrong one of them fails twice over.
TEST(StyleImport, Alignment)
{
    struct Case {
        const char* attributes;
        UInt8 alignment, rotation, textControl, fillFlags;
    };
    // The horizontal code sits three bits above the vertical one, where Top is 0; an unknown word
    // such as "Sideways" leaves 0. The indent fills the upper four bits of its byte: 17 << 4 is
    // 272, which cut to a byte is 16, or 1 << 4. A negative angle wraps in the byte, -90 to 256 -
    // 90 = 166, and 45.9 loses its fraction. Wrapping is set by "1" and not by "2".
    const Case cases[] = {
        {"ss:Horizontal=\"Center\"", kSVAlignCenter << 3 | kSVVAlignBottom, 0, 0, 0},
        {"ss:Horizontal=\"Distributed\" ss:Vertical=\"Top\"", kSVAlignJustify << 3, 0, 0, 0},
        {"ss:Horizontal=\"Sideways\" ss:Vertical=\"Center\"", kSVVAlignCenter, 0, 0, 0},
        {"ss:Indent=\"3\"", kSVVAlignBottom, 0, 3 << 4, 0},
        {"ss:Indent=\"17\"", kSVVAlignBottom, 0, 1 << 4, 0},
        {"ss:Rotate=\"90\"", kSVVAlignBottom, 90, 0, 0},
        {"ss:Rotate=\"-90\"", kSVVAlignBottom, 166, 0, 0},
        {"ss:Rotate=\"45.9\"", kSVVAlignBottom, 45, 0, 0},
        {"ss:WrapText=\"1\" ss:ShrinkToFit=\"1\"", kSVVAlignBottom, 0, kSVWrapText | kSVShrinkToFit, 0},
        {"ss:WrapText=\"2\"", kSVVAlignBottom, 0, 0, 0},
        {"ss:ReadingOrder=\"RightToLeft\"", kSVVAlignBottom, 0, 0, 2 << 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        const RecordedStyle style
            = CellStyle(std::string("<Style ss:ID=\"c\"><Alignment ") + c.attributes + "/></Style>");
        EXPECT_EQ(style.cell.alignment, c.alignment);
        EXPECT_EQ(style.cell.rotation, c.rotation);
        EXPECT_EQ(style.cell.textControl, c.textControl);
        EXPECT_EQ(style.cell.fillFlags, c.fillFlags);
    }
}

TEST(StyleImport, Borders)
{
    struct Case {
        const char* border;
        UInt8 top; // line style
    };
    // For Continuous, no weight and 0.5 give a hairline, 1 and 1.5 a thin line, 1.6 already a
    // medium one and 3 a thick one. Dash becomes medium dashed at 2, while Double stays double at
    // 3. An unknown style draws no line.
    const Case weights[] = {
        {"ss:LineStyle=\"Continuous\"", kSVLineHair},
        {"ss:LineStyle=\"Continuous\" ss:Weight=\"0.5\"", kSVLineHair},
        {"ss:LineStyle=\"Continuous\" ss:Weight=\"1\"", kSVLineThin},
        {"ss:LineStyle=\"Continuous\" ss:Weight=\"1.5\"", kSVLineThin},
        {"ss:LineStyle=\"Continuous\" ss:Weight=\"1.6\"", kSVLineMedium},
        {"ss:LineStyle=\"Continuous\" ss:Weight=\"3\"", kSVLineThick},
        {"ss:LineStyle=\"Dash\" ss:Weight=\"1\"", kSVLineDashed},
        {"ss:LineStyle=\"Dash\" ss:Weight=\"2\"", kSVLineMediumDashed},
        {"ss:LineStyle=\"DashDot\" ss:Weight=\"2\"", kSVLineMediumDashDot},
        {"ss:LineStyle=\"Double\" ss:Weight=\"3\"", kSVLineDouble},
        {"ss:LineStyle=\"SlantDashDot\"", kSVLineSlantedDashDot},
        {"ss:LineStyle=\"Wavy\"", kSVLineNone},
    };
    for (const Case& c : weights) {
        SCOPED_TRACE(c.border);
        const RecordedStyle style = CellStyle(
            std::string("<Style ss:ID=\"c\"><Borders><Border ss:Position=\"Top\" ") + c.border + "/></Borders></Style>");
        EXPECT_EQ(Nibble(style.cell.topBottomLines, true), c.top);
    }

    const RecordedStyle style = CellStyle("<Style ss:ID=\"c\"><Borders>"
                                          "<Border ss:Position=\"Left\" ss:LineStyle=\"Dot\" ss:Color=\"#FF0000\"/>"
                                          "<Border ss:Position=\"Right\" ss:LineStyle=\"Double\" ss:Color=\"Automatic\"/>"
                                          "<Border ss:Position=\"Bottom\" ss:Color=\"blue\"/>"
                                          "<Border ss:Position=\"DiagonalLeft\" ss:LineStyle=\"Dash\" ss:Color=\"#00FF00\"/>"
                                          "<Border ss:Position=\"DiagonalRight\"/>"
                                          "<Border ss:Position=\"Middle\" ss:LineStyle=\"Double\"/>"
                                          "</Borders></Style>");
    EXPECT_EQ(Nibble(style.cell.leftRightLines, true), kSVLineDotted);
    EXPECT_EQ(style.cell.leftBorder.red, 0xFFFF);
    EXPECT_EQ(Nibble(style.cell.leftRightLines, false), kSVLineDouble);
    EXPECT_EQ(style.cell.rightBorder.red, 0); // "Automatic" is no colour: black stays
    // Bottom has a colour but no LineStyle: its line stays none, yet the colour is still taken,
    // here from a colour name instead of hex digits.
    EXPECT_EQ(Nibble(style.cell.topBottomLines, false), kSVLineNone);
    EXPECT_EQ(style.cell.bottomBorder.blue, 0xFFFF);
    // Both diagonals share one byte, direction bits above a single line style. DiagonalRight has
    // no LineStyle, but still adds its direction and leaves the dashes that DiagonalLeft set.
    EXPECT_EQ(style.cell.diagonal, UInt8(kSVDiagonalBoth << kSVDiagonalShift | kSVLineDashed));
    EXPECT_EQ(style.cell.diagonalColor.green, 0xFFFF);
    // "Middle" is no known position, so its double line lands nowhere, and Top, which has no
    // Border element, still has none.
    EXPECT_EQ(Nibble(style.cell.topBottomLines, true), kSVLineNone);
}

TEST(StyleImport, Fonts)
{
    struct Case {
        const char* attributes;
        UInt32 face;
        SInt16 size;
        UInt16 red;
    };
    // A face switch counts at "1" and not at "true". SingleAccounting becomes the plain underline.
    // 12.5 points become 125 tenths, and a size of 0 or an "Automatic" colour leaves the starting
    // 10 points and black.
    const Case cases[] = {
        {"ss:Bold=\"1\"", kSVFaceBold, 100, 0},
        {"ss:Bold=\"true\"", 0, 100, 0},
        {"ss:Italic=\"1\" ss:Outline=\"1\" ss:Shadow=\"1\" ss:StrikeThrough=\"1\"",
            kSVFaceItalic | kSVFaceOutline | kSVFaceShadow | kSVFaceStrikeout, 100, 0},
        {"ss:Underline=\"Double\" ss:VerticalAlign=\"Subscript\"", kSVFaceDoubleUnderline | kSVFaceSubscript, 100, 0},
        {"ss:Underline=\"SingleAccounting\" ss:VerticalAlign=\"Superscript\"", kSVFaceUnderline | kSVFaceSuperscript,
            100, 0},
        {"ss:Size=\"12.5\" ss:Color=\"#FF0000\"", 0, 125, 0xFFFF},
        {"ss:Size=\"0\" ss:Color=\"Automatic\"", 0, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        const RecordedStyle style = CellStyle(std::string("<Style ss:ID=\"c\"><Font ") + c.attributes + "/></Style>");
        EXPECT_EQ(style.text.face, c.face);
        EXPECT_EQ(style.text.size, c.size);
        EXPECT_EQ(style.text.color.red, c.red);
    }

    RecordingHost host;
    const RecordedStyle named = CellStyle(host,
        "<Style ss:ID=\"s\"><Font ss:FontName=\"Wingdings\" x:Family=\"Decorative\" x:CharSet=\"2\"/></Style>"
        "<Style ss:ID=\"c\"><Font ss:FontName=\"\xD0\x90rial\"/></Style>"
        "<Style ss:ID=\"t\"><Font ss:FontName=\"Wingdings\" x:Family=\"Decorative\" x:CharSet=\"2\"/></Style>",
        "<Cell ss:StyleID=\"c\"/><Cell ss:StyleID=\"s\"/><Cell ss:StyleID=\"t\"/>");
    // Each font is asked for once, its name in UTF-8 as the file spells it.
    ASSERT_EQ(host.fontRequests.size(), 3u);
    // Request 0 is the default "Arial". The fonts of the file follow in the order of the styles,
    // not of the cells, so Wingdings comes before the font of the first cell.
    EXPECT_EQ(host.fontRequests[1], "Wingdings");
    EXPECT_EQ(host.fontFamilies[1], kXFontFamilyDecorative);
    EXPECT_EQ(host.fontCharSets[1], 2);
    // The first letter is the two-byte Cyrillic A, so this is another name than "Arial" and makes
    // a request of its own.
    EXPECT_EQ(host.fontRequests[2], "\xD0\x90rial");
    EXPECT_EQ(host.fontCharSets[2], 0);
    // The host's numbers start at 101 and go up by one per request, which makes the third request
    // 103.
    EXPECT_EQ(named.text.font, 103);
    EXPECT_EQ(named.text.flags, 0);
    EXPECT_EQ(host.Sheet().cells[1].style.text.font, 102);
    EXPECT_EQ(host.Sheet().cells[1].style.text.flags, kSVTextSymbolFont);
    // Style t names the same font, family and character set as s, so it shares number 102 instead
    // of making a fourth request.
    EXPECT_EQ(host.Sheet().cells[2].style.text.font, 102);
    EXPECT_EQ(host.Sheet().cells[2].style.text.flags, kSVTextSymbolFont);
}

TEST(StyleImport, Interiors)
{
    struct Case {
        const char* attributes;
        UInt8 fill;
        size_t pattern;
    };
    // "None" and an unknown pattern name end alike: no pattern flag, and entry 0 of the pattern
    // table.
    const Case cases[] = {
        {"ss:Pattern=\"Solid\"", kSVStyleHasPattern, 1},
        {"ss:Pattern=\"Gray125\"", kSVStyleHasPattern, 17},
        {"ss:Pattern=\"ThinDiagCross\"", kSVStyleHasPattern, 16},
        {"ss:Pattern=\"None\"", 0, 0},
        {"ss:Pattern=\"Plaid\"", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        const RecordedStyle style = CellStyle(std::string("<Style ss:ID=\"c\"><Interior ss:Color=\"#00FF00\" "
                                                          "ss:PatternColor=\"#0000FF\" ")
            + c.attributes + "/></Style>");
        // Masked, because the same byte also holds the reading order in its top two bits.
        EXPECT_EQ(style.cell.fillFlags & kSVStyleHasPattern, c.fill);
        EXPECT_EQ(std::memcmp(style.cell.fillPattern.pat, sPatterns[c.pattern], 8), 0);
        EXPECT_EQ(style.cell.patternFore.green, 0xFFFF);
        EXPECT_EQ(style.cell.patternBack.blue, 0xFFFF);
    }
}

// Each group of settings is looked up on its own: first the style's own element, then the Default
// style's, then the parent's. An empty element in the style itself counts as given, while an empty
// one in the Default style is passed over.
TEST(StyleImport, ParentsAndTheDefaultStyle)
{
    // A fillGreen of 0 shows that a #FF00FF interior reached the cell, since the white default has
    // full green.
    struct Case {
        const char* name;
        const char* styles;
        UInt32 face;
        UInt8 horizontal;
        UInt16 fillGreen;
    };
    // In the third case c has no Font, so the Default style's 9 point font is taken and the
    // parent's bold is lost: face 0. Where the Default style is bold and c says Bold 0 and Italic
    // 1, both faces arrive, as a 0 takes nothing away. In the loop c gets the interior of d, and
    // the walk ends although d names c again. A repeated identifier drops the earlier style whole,
    // so bold does not stay beside italic.
    const Case cases[] = {
        {"a parent's groups under the child's", "<Style ss:ID=\"p\"><Font ss:Bold=\"1\"/><Interior ss:Color=\"#00FF00\"/></Style>"
            "<Style ss:ID=\"c\" ss:Parent=\"p\"><Alignment ss:Horizontal=\"Right\"/></Style>",
            kSVFaceBold, kSVAlignRight, 0xFFFF},
        {"a parent defined later", "<Style ss:ID=\"c\" ss:Parent=\"p\"/><Style ss:ID=\"p\"><Font ss:Italic=\"1\"/></Style>",
            kSVFaceItalic, 0, 0xFFFF},
        {"the Default style's font wins over the parent's",
            "<Style ss:ID=\"Default\"><Font ss:Size=\"9\"/></Style><Style ss:ID=\"p\"><Font ss:Bold=\"1\"/></Style>"
            "<Style ss:ID=\"c\" ss:Parent=\"p\"><Alignment ss:Horizontal=\"Left\"/></Style>",
            0, kSVAlignLeft, 0xFFFF},
        {"the Default style's empty elements leave the parent's",
            "<Style ss:ID=\"Default\"><Alignment/><Borders/><Font/><Interior/><NumberFormat/></Style>"
            "<Style ss:ID=\"p\"><Alignment ss:Horizontal=\"Right\"/><Font ss:Bold=\"1\"/>"
            "<Interior ss:Color=\"#FF00FF\"/></Style>"
            "<Style ss:ID=\"c\" ss:Parent=\"p\"><Borders><Border ss:Position=\"Top\"/></Borders></Style>",
            kSVFaceBold, kSVAlignRight, 0},
        {"an empty element of the style's own still counts",
            "<Style ss:ID=\"Default\"><Font/></Style><Style ss:ID=\"p\"><Font ss:Bold=\"1\"/></Style>"
            "<Style ss:ID=\"c\" ss:Parent=\"p\"><Font/></Style>",
            0, 0, 0xFFFF},
        {"faces are only added", "<Style ss:ID=\"Default\"><Font ss:Bold=\"1\"/></Style>"
            "<Style ss:ID=\"c\"><Font ss:Bold=\"0\" ss:Italic=\"1\"/></Style>",
            kSVFaceBold | kSVFaceItalic, 0, 0xFFFF},
        {"a missing parent", "<Style ss:ID=\"c\" ss:Parent=\"nowhere\"><Font ss:Underline=\"Single\"/></Style>",
            kSVFaceUnderline, 0, 0xFFFF},
        {"a loop of parents", "<Style ss:ID=\"c\" ss:Parent=\"d\"><Font ss:Bold=\"1\"/></Style>"
            "<Style ss:ID=\"d\" ss:Parent=\"c\"><Interior ss:Color=\"#FF00FF\"/></Style>",
            kSVFaceBold, 0, 0},
        {"a style naming itself", "<Style ss:ID=\"c\" ss:Parent=\"c\"><Font ss:Italic=\"1\"/></Style>",
            kSVFaceItalic, 0, 0xFFFF},
        {"a later style of the same name replaces", "<Style ss:ID=\"c\"><Font ss:Bold=\"1\"/></Style>"
            "<Style ss:ID=\"c\"><Font ss:Italic=\"1\"/></Style>",
            kSVFaceItalic, 0, 0xFFFF},
        {"a style without an identifier is skipped", "<Style><Font ss:Bold=\"1\"/></Style><Style ss:ID=\"c\"/>", 0, 0,
            0xFFFF},
        {"an unknown identifier", "<Style ss:ID=\"x\"><Font ss:Bold=\"1\"/></Style>", 0, 0, 0xFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RecordedStyle style = CellStyle(c.styles);
        EXPECT_EQ(style.text.face, c.face);
        // The vertical alignment shares the byte and is bottom by default, so it is masked out
        // before the shift.
        EXPECT_EQ((style.cell.alignment & kSVHorizontalMask) >> kSVHorizontalShift, c.horizontal);
        EXPECT_EQ(style.cell.patternFore.green, c.fillGreen);
    }
}

TEST(StyleImport, ACellWithoutAStyleTakesItsRowsColumnsOrTables)
{
    RecordingHost host;
    ExFormat::ReadINTLRecords();
    // Styles t and row have no number format and show numbers by the Default style's "0", so a
    // decimal in a result means that the column's format was used.
    const std::string styles = "<Style ss:ID=\"Default\"><NumberFormat ss:Format=\"0\"/></Style>"
                               "<Style ss:ID=\"t\"><Font ss:Bold=\"1\"/></Style>"
                               "<Style ss:ID=\"col\"><Font ss:Italic=\"1\"/><NumberFormat ss:Format=\"0.0\"/></Style>"
                               "<Style ss:ID=\"row\"><Font ss:Underline=\"Single\"/></Style>";
    // The cell at row 2, column 2 lies under both a styled row and a styled column; the one at row
    // 1, column 1 has neither and falls back on the table.
    const std::string table = "<Column ss:Index=\"2\" ss:StyleID=\"col\"/>"
                              "<Row><Cell><Data ss:Type=\"Number\">1</Data></Cell>"
                              "<Cell><Data ss:Type=\"Number\">2</Data></Cell></Row>"
                              "<Row ss:StyleID=\"row\"><Cell ss:Index=\"2\"><Data ss:Type=\"Number\">3</Data></Cell></Row>";
    ASSERT_EQ(Import(host, Book(styles, Sheet(table, " ss:StyleID=\"t\""))), noErr);
    const RecordedSheet& sheet = host.Sheet();
    EXPECT_EQ(sheet.Cell(1, 1)->style.text.face, kSVFaceBold); // the table's
    EXPECT_EQ(sheet.Cell(1, 1)->text, "1");
    EXPECT_EQ(sheet.Cell(1, 2)->style.text.face, kSVFaceItalic); // the column's
    EXPECT_EQ(sheet.Cell(1, 2)->text, "2.0");
    // The row's, whose format (the Default style's) comes before the column's.
    EXPECT_EQ(sheet.Cell(2, 2)->style.text.face, kSVFaceUnderline);
    EXPECT_EQ(sheet.Cell(2, 2)->text, "3");
}

TEST(StyleImport, StylesReadBetweenSheetsApplyToTheSheetsAfter)
{
    RecordingHost host;
    ExFormat::ReadINTLRecords();
    const std::string cells = "<Row><Cell ss:StyleID=\"c\"><Data ss:Type=\"Number\">1.5</Data></Cell>"
                              "<Cell ss:StyleID=\"c\"><Data ss:Type=\"Number\">2.5</Data></Cell></Row>";
    const std::string restyled =
        "<Styles><Style ss:ID=\"c\"><Font ss:Italic=\"1\"/><NumberFormat ss:Format=\"0.00\"/></Style></Styles>";
    ASSERT_EQ(Import(host, Book("<Style ss:ID=\"c\"><Font ss:Bold=\"1\"/><NumberFormat ss:Format=\"0.0\"/></Style>",
                               Sheet(cells) + restyled + Sheet(cells))),
        noErr);
    ASSERT_EQ(host.sheets.size(), 2u);
    struct Expected {
        UInt32 face;
        const char* first;
        const char* second;
    };
    // The second definition replaces the first whole: the face is italic alone, not bold and
    // italic, and 1.5 shows as 1.50. The sheet before it keeps the first look.
    const Expected expected[] = {{kSVFaceBold, "1.5", "2.5"}, {kSVFaceItalic, "1.50", "2.50"}};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const RecordedSheet& sheet = host.Sheet(i);
        ASSERT_EQ(sheet.cells.size(), 2u);
        EXPECT_EQ(sheet.Cell(1, 1)->style.text.face, expected[i].face);
        EXPECT_EQ(sheet.Cell(1, 2)->style.text.face, expected[i].face);
        EXPECT_EQ(sheet.Cell(1, 1)->text, expected[i].first);
        EXPECT_EQ(sheet.Cell(1, 2)->text, expected[i].second);
    }
}
