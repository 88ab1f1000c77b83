// Cell formats as the host receives them: fonts in the text runs, number
// formats in the display text, fills, borders, alignment and protection in
// the cell style, and the choice among cell, row and column formats.
#include "plugins/xlsx/tests/XlsxHost.h"
#include "testing/XlsxTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace xlsxtest;

namespace {

// Formats, fonts, fills and borders are referred to by their position, counted from 0, so an entry
// inserted in the middle shifts every later index the tests use. Number formats are found by their
// numFmtId instead. Some references lead nowhere on purpose: fontId 77 and numFmtId 999 test the
// fallbacks.
const std::string kStyles =
    "<numFmts count=\"2\"><numFmt numFmtId=\"164\" formatCode=\"0.000\"/>"
    "<numFmt numFmtId=\"165\" formatCode=\"#,##0.00;[Red](#,##0.00)\"/></numFmts>"
    "<fonts>"
    "<font><sz val=\"11\"/><color theme=\"1\"/><name val=\"Calibri\"/><family val=\"2\"/></font>"
    "<font><b/><i/><sz val=\"10.5\"/><u val=\"double\"/><color theme=\"4\" tint=\"-0.5\"/><name val=\"Arial\"/></font>"
    "<font><u/><strike/><vertAlign val=\"superscript\"/><color indexed=\"10\"/><name val=\"Wingdings\"/></font>"
    "<font><b val=\"0\"/><u val=\"doubleAccounting\"/><vertAlign val=\"subscript\"/><outline/><shadow/><condense/>"
    "<extend/><color rgb=\"ff00ff00\"/><name val=\"Times\"/></font>"
    "<font><sz val=\"9\"/><scheme val=\"minor\"/></font>"
    "</fonts>"
    "<fills><fill><patternFill patternType=\"none\"/></fill><fill><patternFill patternType=\"gray125\"/></fill>"
    "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"FFFF0000\"/><bgColor indexed=\"64\"/></patternFill></fill>"
    "<fill><patternFill patternType=\"darkGrid\"><fgColor theme=\"1\"/><bgColor theme=\"0\"/></patternFill></fill>"
    "<fill><patternFill patternType=\"none\"><fgColor rgb=\"FF0000FF\"/></patternFill></fill>"
    "<fill><gradientFill degree=\"90\"><stop position=\"0\"><color rgb=\"FF000000\"/></stop></gradientFill></fill>"
    "</fills>"
    "<borders><border><left/><right/><top/><bottom/><diagonal/></border>"
    "<border diagonalUp=\"1\"><left style=\"hair\"><color rgb=\"FFFF0000\"/></left><right style=\"thin\"/>"
    "<top style=\"medium\"/><bottom style=\"dashed\"/><diagonal style=\"thick\"/></border>"
    "<border diagonalUp=\"true\" diagonalDown=\"1\"><left style=\"wavy\"><color rgb=\"FFFF0000\"/></left>"
    "<right style=\"slantDashDot\"><color indexed=\"2\"/></right></border></borders>"
    "<cellStyleXfs><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>"
    "<xf borderId=\"1\" applyBorder=\"0\"/></cellStyleXfs>"
    "<cellXfs>"
    "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"                                  // 0
    "<xf numFmtId=\"164\" fontId=\"1\" applyFont=\"1\" applyNumberFormat=\"1\"/>"                              // 1
    "<xf fontId=\"2\" fillId=\"2\" borderId=\"1\" applyAlignment=\"1\"><alignment horizontal=\"center\" "
    "vertical=\"top\" wrapText=\"1\" indent=\"2\" textRotation=\"45\"/></xf>"                                  // 2
    "<xf fontId=\"3\" fillId=\"3\" borderId=\"2\" applyAlignment=\"0\" applyProtection=\"1\">"
    "<alignment horizontal=\"right\"/><protection locked=\"1\" hidden=\"1\"/></xf>"                          // 3
    "<xf xfId=\"1\" borderId=\"1\"/>"                                                                          // 4
    "<xf fontId=\"1\" applyFont=\"false\"/>"                                                                  // 5
    "<xf fontId=\"4\" applyFont=\"true\"/>"                                                                   // 6
    "<xf numFmtId=\"9\"/>"                                                                                    // 7
    "<xf numFmtId=\"999\"/>"                                                                                  // 8
    "<xf><alignment horizontal=\"distributed\" vertical=\"distributed\" readingOrder=\"2\"/></xf>"          // 9
    "<xf fillId=\"4\"/>"                                                                                      // 10
    "<xf fontId=\"77\" fillId=\"5\"/>"                                                                        // 11
    "<xf numFmtId=\"165\"/>"                                                                                  // 12
    "</cellXfs>";

// Holds just what kStyles refers to: dk1 for theme colour 1, accent1 for theme colour 4, and the
// minor font Candara for the font that has a scheme but no name.
const std::string kTheme = "<a:theme xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><a:themeElements>"
                           "<a:clrScheme name=\"c\"><a:dk1><a:srgbClr val=\"000000\"/></a:dk1>"
                           "<a:lt1><a:srgbClr val=\"FFFFFF\"/></a:lt1><a:dk2><a:srgbClr val=\"1F497D\"/></a:dk2>"
                           "<a:lt2><a:srgbClr val=\"EEECE1\"/></a:lt2><a:accent1><a:srgbClr val=\"4F81BD\"/></a:accent1>"
                           "</a:clrScheme><a:fontScheme name=\"f\"><a:majorFont><a:latin typeface=\"Cambria\"/></a:majorFont>"
                           "<a:minorFont><a:latin typeface=\"Candara\"/></a:minorFont></a:fontScheme>"
                           "</a:themeElements></a:theme>";

// Shifts the field down so that it compares directly with the kSVAlign values. The vertical field
// needs no such helper, as its constants are compared in place under the mask.
UInt8 Horizontal(const SVFCellStyle& style)
{
    return UInt8((style.alignment & kSVHorizontalMask) >> kSVHorizontalShift);
}

} // namespace

TEST(Styles, CellFormatsReachTheHostsRecords)
{
    std::string cells;
    // One cell for each format in order, so that a cell's position in the row equals its format
    // index. The lambdas below depend on this. The cells have no "r" attribute, so their columns
    // follow from their sequence.
    for (int xf = 0; xf <= 12; ++xf)
        cells += "<c s=\"" + std::to_string(xf) + "\"><v>-1234.5678</v></c>";
    // A fourteenth cell, at position 13, asks for a format far past the thirteen in cellXfs.
    cells += "<c s=\"99\"><v>1</v></c>";
    const std::string package = WorkbookBuilder()
                                    .AddSheet("S", "<sheetData><row r=\"1\">" + cells + "</row></sheetData>")
                                    .SetStyles(kStyles)
                                    .SetPart("xl/theme/theme1.xml", kTheme)
                                    .Build();
    XlsxHost host;
    ASSERT_EQ(host.Import(package), noErr);
    const HostSheet& sheet = host.sheets[0];
    // The thirteen formats and the cell with format 99: an unknown format must not lose the cell.
    // The lambdas index the list without a check, so the count has to be asserted first.
    ASSERT_EQ(sheet.cells.size(), 14u);
    auto cell = [&](int xf) -> const HostCell& { return sheet.cells[size_t(xf)]; };
    // Even a number cell carries its font in a text run. at(0) throws when a cell has no run,
    // which fails the test instead of reading past the end.
    auto run = [&](int xf) -> const SVFTextStyle& { return cell(xf).runs.at(0).style; };

    // Fonts: size, face and colour as the runs carry them.
    EXPECT_EQ(run(0).size, 110);
    EXPECT_EQ(run(0).face, 0u);
    EXPECT_EQ(run(0).color.red, 0); // theme 1 is dk1
    // Sizes are counted in tenths of a point, so that the half point survives: 10.5 becomes 105,
    // as 11 became 110 above.
    EXPECT_EQ(run(1).size, 105);   // 10.5 points, not 10
    EXPECT_EQ(run(1).face, kSVFaceBold | kSVFaceItalic | kSVFaceDoubleUnderline);
    // The tint of -0.5 acts on the lightness, which falls from about 0.53 to 0.26 while hue and
    // saturation stay. Halving each component instead would give 0x27 for red and 0x5E for blue,
    // so these values tell the two methods apart. Components have 16 bits; the shift leaves the
    // upper byte.
    EXPECT_EQ(run(1).color.red >> 8, 0x24); // accent 1 (4F81BD) at half its lightness
    EXPECT_EQ(run(1).color.blue >> 8, 0x62);
    EXPECT_EQ(run(2).face, kSVFaceUnderline | kSVFaceStrikeout | kSVFaceSuperscript);
    EXPECT_EQ(run(2).color.red, 0xDDDD);
    // Font 2 is the one named Wingdings. The comparison is for equality, so the symbol flag has to
    // be the only one set.
    EXPECT_EQ(run(2).flags, kSVTextSymbolFont);
    // Bold is absent because the font says b val="0": an element that is present can still switch
    // its property off. The "doubleAccounting" underline has no face of its own and arrives as the
    // double underline.
    EXPECT_EQ(run(3).face, kSVFaceDoubleUnderline | kSVFaceSubscript | kSVFaceOutline | kSVFaceShadow | kSVFaceCondense
            | kSVFaceExtend);
    EXPECT_EQ(run(3).color.green, 0xFFFF); // lower-case hex
    EXPECT_EQ(run(3).color.red, 0);
    // Format 5 names font 1 but has applyFont="false"; the size of 105 shows that font 1 is used
    // all the same.
    EXPECT_EQ(run(5).size, 105); // a format's own font, whatever its applyFont says
    // The fallback is 10 points and not the 11 points of font 0, so a missing font is not replaced
    // by the first one in the table.
    EXPECT_EQ(run(11).size, 100); // a font the table does not hold
    // Font 4 gives only a size and the scheme "minor". The name Candara occurs nowhere but in the
    // theme, so a request for it proves that the scheme was resolved there.
    EXPECT_NE(std::find(host.fontRequests.begin(), host.fontRequests.end(), "Candara"), host.fontRequests.end());

    // Number formats in the display text and the value record.
    EXPECT_EQ(cell(0).text, "-1234.5678");
    EXPECT_EQ(cell(1).text, "-1234.568");
    EXPECT_EQ(cell(1).formatCode, "0.000");
    // The display text is rounded to three decimals, but the value record keeps the number as it
    // was read.
    EXPECT_EQ(cell(1).value.value.number, -1234.5678);
    // Format id 9 is not in numFmts, so it has to come from the built-in formats. The value times
    // 100 is -123456.78, which rounds to -123457 without decimals.
    EXPECT_EQ(cell(7).text, "-123457%");
    EXPECT_TRUE(cell(7).value.formatFlags & kSVFormatPercent);
    EXPECT_EQ(cell(8).text, "-1234.5678"); // an id nothing defines shows General
    // The second section of format 165 serves negative numbers. It receives 1234.5678 without the
    // sign, since the brackets stand for it, and [Red] leaves nothing in the text.
    EXPECT_EQ(cell(12).text, "(1,234.57)");
    EXPECT_EQ(cell(13).text, "1");          // a format index the style sheet lacks: the default

    // Alignment and protection.
    EXPECT_EQ(Horizontal(cell(0).style), kSVAlignGeneral);
    EXPECT_EQ(cell(0).style.alignment & kSVVerticalMask, kSVVAlignBottom);
    EXPECT_EQ(Horizontal(cell(2).style), kSVAlignCenter);
    EXPECT_EQ(cell(2).style.alignment & kSVVerticalMask, kSVVAlignTop);
    EXPECT_EQ(cell(2).style.rotation, 45);
    // One byte holds both settings, with the indent of 2 shifted above the wrap flag. Comparing
    // the whole byte also shows that no other bit is set.
    EXPECT_EQ(cell(2).style.textControl, UInt8(2 << kSVIndentShift | kSVWrapText));
    EXPECT_EQ(Horizontal(cell(3).style), kSVAlignRight);   // its own alignment, whatever applyAlignment says
    // The protection bits are the top two of the alignment byte, which also holds the horizontal
    // and vertical fields. This is why those fields are read through masks.
    EXPECT_EQ(cell(3).style.alignment & 0xC0, 0xC0);       // locked and hidden
    // "distributed" arrives as justify in both directions.
    EXPECT_EQ(Horizontal(cell(9).style), kSVAlignJustify);
    EXPECT_EQ(cell(9).style.alignment & kSVVerticalMask, kSVVAlignJustify);
    // The reading order sits at the top of the fill flags. The shift without a mask compares
    // everything from that bit upwards, so a new flag placed above it would break this line.
    EXPECT_EQ(cell(9).style.fillFlags >> kSVReadingOrderShift, 2);

    // Fills.
    EXPECT_FALSE(cell(0).style.fillFlags & kSVStyleHasPattern);
    EXPECT_TRUE(cell(2).style.fillFlags & kSVStyleHasPattern);
    // A solid fill is a pattern with its bits set, which paints the foreground colour over the
    // whole cell. That is why fgColor, and not bgColor, is checked as the visible red.
    EXPECT_EQ(cell(2).style.fillPattern.pat[0], 0xFF);
    // An 8-bit component fills the 16 bits of the host's colour: FF becomes 0xFFFF.
    EXPECT_EQ(cell(2).style.patternFore.red, 0xFFFF);
    EXPECT_EQ(cell(2).style.patternFore.green, 0);
    EXPECT_EQ(cell(3).style.fillPattern.pat[0], 0xCC); // darkGrid
    // Fill 4 has the type "none" but still names a foreground colour. The flag alone decides
    // whether a pattern shows, so a set colour must not be taken as a sign of a fill.
    EXPECT_FALSE(cell(10).style.fillFlags & kSVStyleHasPattern);
    EXPECT_EQ(cell(10).style.patternFore.blue, 0xFFFF); // colours written even without a pattern
    EXPECT_FALSE(cell(11).style.fillFlags & kSVStyleHasPattern); // gradients are not shown

    // Borders.
    EXPECT_EQ(cell(2).style.leftRightLines, UInt8(kSVLineHair << 4 | kSVLineThin));
    EXPECT_EQ(cell(2).style.topBottomLines, UInt8(kSVLineMedium << 4 | kSVLineDashed));
    EXPECT_EQ(cell(2).style.leftBorder.red, 0xFFFF);
    EXPECT_EQ(cell(2).style.rightBorder.red, 0); // no colour child: black
    // The direction of the diagonal stands above its line style in one byte. Border 1 has only
    // diagonalUp, so the direction is up alone.
    EXPECT_EQ(cell(2).style.diagonal, UInt8(kSVDiagonalUp << kSVDiagonalShift | kSVLineThick));
    // "wavy" is no known line style and becomes no line, while the right side of the same border
    // is still read.
    EXPECT_EQ(cell(3).style.leftRightLines, UInt8(kSVLineNone << 4 | kSVLineSlantedDashDot));
    EXPECT_EQ(cell(3).style.rightBorder.red, 0xDDDD);
    // Border 2 writes one flag as "true" and the other as "1"; both spellings count, which gives
    // both diagonals.
    EXPECT_EQ(cell(3).style.diagonal >> kSVDiagonalShift, kSVDiagonalBoth);
    // Format 4 names border 1 itself, and the cell style it refers to (xfId 1) has
    // applyBorder="0". That zero does not take the border away.
    EXPECT_EQ(cell(4).style.leftRightLines, UInt8(kSVLineHair << 4 | kSVLineThin)); // its own border, as its style's
}

// The order of choice is the cell's own "s", then the row's format if the row has a customFormat
// attribute, then the column's, then format 0. Every format here shows the value 1 differently, so
// the text alone tells which one was chosen.
TEST(Styles, CellsTakeTheirRowsOrColumnsFormat)
{
    const std::string styles = "<numFmts><numFmt numFmtId=\"164\" formatCode=\"0.0\"/></numFmts>"
                               "<fonts><font><sz val=\"11\"/></font></fonts>"
                               "<cellXfs><xf/><xf numFmtId=\"164\"/><xf numFmtId=\"10\"/><xf numFmtId=\"11\"/></cellXfs>";
    // Column B has format 2, the percent format. B1 therefore has both a row and a column format
    // to choose from, C1 adds one of its own, and row 3 names a format without customFormat, so
    // that B3 falls through to the column.
    const std::string data = "<cols><col min=\"2\" max=\"2\" width=\"9\" style=\"2\"/></cols><sheetData>"
                             "<row r=\"1\" s=\"1\" customFormat=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"B1\"><v>1</v></c>"
                             "<c r=\"C1\" s=\"3\"><v>1</v></c></row>"
                             "<row r=\"2\" s=\"1\" customFormat=\"0\"><c r=\"A2\"><v>1</v></c></row>"
                             "<row r=\"3\" s=\"1\"><c r=\"A3\"><v>1</v></c><c r=\"B3\"><v>1</v></c></row>"
                             "</sheetData>";
    XlsxHost host;
    ASSERT_EQ(host.Import(WorkbookBuilder().AddSheet("S", data).SetStyles(styles).Build()), noErr);
    const HostSheet& sheet = host.sheets[0];
    EXPECT_EQ(sheet.Cell(1, 1)->text, "1.0");     // the row's format (customFormat present)
    EXPECT_EQ(sheet.Cell(1, 2)->text, "1.0");     // the row's before the column's
    EXPECT_EQ(sheet.Cell(1, 3)->text, "1.00E+00"); // the cell's own first
    EXPECT_EQ(sheet.Cell(2, 1)->text, "1.0");     // customFormat "0" still counts
    EXPECT_EQ(sheet.Cell(3, 1)->text, "1");       // without customFormat: format 0
    EXPECT_EQ(sheet.Cell(3, 2)->text, "100.00%"); // the column's
    // The sheet data has three rows, but the host gets only two row records.
    ASSERT_EQ(sheet.rows.size(), 2u);
}

// The cell asks for format 3 while there is no styles part at all. The import must still succeed,
// show the number as General and use the default size of 10 points, the same as for a font missing
// from the table.
TEST(Styles, WorkbooksWithoutAStyleSheetGetTheDefaults)
{
    const std::string data = "<sheetData><row r=\"1\"><c r=\"A1\" s=\"3\"><v>2.5</v></c></row></sheetData>";
    XlsxHost host;
    ASSERT_EQ(host.Import(WorkbookBuilder().AddSheet("S", data).RemovePart("xl/styles.xml").Build()), noErr);
    // Cell gives a pointer, so a lost cell has to stop the test here before the lines below read
    // through it.
    const HostCell* cell = host.sheets[0].Cell(1, 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text, "2.5");
    EXPECT_EQ(cell->runs.at(0).style.size, 100);
}

// A workbook's own palette ("indexedColors") stands in for the built-in one wherever a colour is
// named by index: fonts, fills, borders and the runs of shared strings, which are read before
// the styles part in the file's order of parts. Indexes it does not list keep the built-in colours.
TEST(Styles, TheWorkbooksOwnPaletteColoursIndexedColours)
{
    // Twelve entries, for indexes 0 to 11. Only 8 and 9 have colours the test expects; the others
    // are 123456, so that a lookup that is off by a few places shows up as that colour.
    std::string palette = "<colors><indexedColors>";
    for (int index = 0; index < 12; ++index)
        palette += index == 8 ? "<rgbColor rgb=\"FF808080\"/>" : index == 9 ? "<rgbColor rgb=\"FFC0C0C0\"/>"
                                                                           : "<rgbColor rgb=\"FF123456\"/>";
    palette += "</indexedColors></colors>";
    // The palette is added after cellXfs, so the fonts, fills and borders that use it stand before
    // it in the part. Indexed colours therefore cannot be settled against the built-in palette
    // while these elements are being read. The right border's index 16 lies past the twelve
    // entries.
    const std::string styles = "<fonts><font><sz val=\"11\"/><color indexed=\"9\"/></font></fonts>"
                               "<fills><fill><patternFill patternType=\"none\"/></fill><fill/>"
                               "<fill><patternFill patternType=\"solid\"><fgColor indexed=\"9\"/>"
                               "<bgColor indexed=\"64\"/></patternFill></fill></fills>"
                               "<borders><border><left style=\"thin\"><color indexed=\"8\"/></left>"
                               "<right style=\"thin\"><color indexed=\"16\"/></right></border></borders>"
                               "<cellXfs><xf fontId=\"0\" fillId=\"2\" borderId=\"0\"/></cellXfs>"
        + palette;
    // The run has a colour of its own, index 8, which differs from the cell font's index 9. The
    // check on the run can so tell which of the two was used.
    const std::string strings = "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si>"
                                "<r><rPr><color indexed=\"8\"/></rPr><t>grey</t></r></si></sst>";
    const std::string package = WorkbookBuilder()
                                    .AddSheet("S", "<sheetData><row r=\"1\"><c t=\"s\"><v>0</v></c></row></sheetData>")
                                    .SetStyles(styles)
                                    .SetPart("xl/sharedStrings.xml", strings)
                                    .Build();
    XlsxHost host;
    ASSERT_EQ(host.Import(package), noErr);
    const HostCell* cell = host.sheets.at(0).Cell(1, 1);
    ASSERT_NE(cell, nullptr);
    // Takes the upper byte of each 16-bit component and packs the three as red, green, blue:
    // 0x8080 in each gives 0x808080. The shifts bind tighter than the "or", so no brackets are
    // needed.
    const auto rgb = [](const RGBColor& color) { return UInt32(color.red >> 8 << 16 | color.green >> 8 << 8 | color.blue >> 8); };
    EXPECT_EQ(rgb(cell->style.leftBorder), 0x808080u);
    EXPECT_EQ(rgb(cell->style.rightBorder), 0x900000u); // past the workbook's list: built in
    EXPECT_EQ(rgb(cell->style.patternFore), 0xC0C0C0u);
    ASSERT_FALSE(cell->runs.empty());
    // Index 8 of the workbook's palette, from the run's own properties. The cell font's index 9
    // would give C0C0C0 here.
    EXPECT_EQ(rgb(cell->runs[0].style.color), 0x808080u);
}
