// A font a workbook names that no family here has keeps its name in the document, and the cell pane
// draws it exactly as the family that stands in for it: a workbook whose cells name such fonts,
// read by the real Open XML bundle, draws pixel for pixel as the same workbook naming the stand-ins.
#include "app/SVDocument.h"

#include "app/SVAppCore.h"
#include "app/tests/CallbackAppFixture.h"
#include "app/tests/SheetInPane.h"
#include "model/SVSheet.h"
#include "testing/XlsxTestSupport.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/quickdraw/testing/QDTestImage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace pluginhosttest;

struct FontCell {
    std::string font;
    const char* text;
};

// A workbook of one sheet: a cell a row in column A, each in its font, the last one a run in each of
// the first two fonts.
std::string Workbook(const std::vector<FontCell>& cells)
{
    std::string fonts, xfs = "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>", rows;
    for (size_t i = 0; i < cells.size(); ++i) {
        fonts += "<font><sz val=\"11\"/><name val=\"" + xlsxtest::XmlEscaped(cells[i].font) + "\"/></font>";
        xfs += "<xf numFmtId=\"0\" fontId=\"" + std::to_string(i) + "\" fillId=\"0\" borderId=\"0\" applyFont=\"1\"/>";
        const std::string r = std::to_string(i + 1);
        rows += "<row r=\"" + r + "\"><c r=\"A" + r + "\" s=\"" + std::to_string(i + 1) + "\" t=\"inlineStr\"><is><t>"
            + xlsxtest::XmlEscaped(cells[i].text) + "</t></is></c></row>";
    }
    const std::string r = std::to_string(cells.size() + 1);
    auto run = [](const FontCell& cell) {
        return "<r><rPr><rFont val=\"" + xlsxtest::XmlEscaped(cell.font) + "\"/><sz val=\"11\"/></rPr><t>"
            + xlsxtest::XmlEscaped(cell.text) + "</t></r>";
    };
    rows += "<row r=\"" + r + "\"><c r=\"A" + r + "\" t=\"inlineStr\"><is>" + run(cells[0]) + run(cells[1]) + "</is></c></row>";
    const std::string styles = "<fonts count=\"" + std::to_string(cells.size()) + "\">" + fonts
        + "</fonts><fills count=\"1\"><fill><patternFill patternType=\"none\"/></fill></fills>"
          "<borders count=\"1\"><border/></borders><cellXfs count=\"" + std::to_string(cells.size() + 1) + "\">" + xfs
        + "</cellXfs>";
    return xlsxtest::WorkbookBuilder()
        .SetStyles(styles)
        .AddSheet("Fonts", "<cols><col min=\"1\" max=\"1\" width=\"30\" customWidth=\"1\"/></cols><sheetData>" + rows
                + "</sheetData>")
        .Build();
}

// The font of the first run of each cell of the sheet, in row order.
std::vector<SInt16> CellFonts(SVSheet& sheet)
{
    std::vector<SInt16> fonts;
    sheet.SetExportArea(SVCellArea {{1, 1}, {0xFFFF, 0xFFFF}});
    sheet.BeginExport();
    for (;;) {
        SVFCellStyle style {};
        SVFCellText text {};
        text.textEncoding = kSVFirstUnicodeEncoding;
        SVFCellData cell {};
        cell.content.style = &style;
        cell.content.text = &text;
        if (!sheet.GetNextCell(cell))
            break;
        fonts.push_back(text.runs && text.runCount > 0 ? text.runs[0].style.font : -1);
    }
    sheet.EndExport();
    return fonts;
}

class DocumentFontDrawingTest : public CallbackAppFixture {
protected:
    // The first sheet of the workbook, drawn as the screen shows it, written to a PNG of that name.
    fs::path Drawn(SVDocument& document, const std::string& name, const std::vector<FontCell>& cells)
    {
        const fs::path file = mScratch.Path() / (name + ".xlsx");
        std::ofstream(file, std::ios::binary) << Workbook(cells);
        EXPECT_EQ(Import(document, file), noErr);
        SVSheet& sheet = *document.GetSheet(1);
        sheet.SetSelection(SVCellArea {{0, 0}, {0, 0}}, false);
        apptest::SheetInPane shown(sheet, 320, 200);
        shown.Draw();
        const fs::path png = mScratch.Path() / (name + ".png");
        EXPECT_TRUE(qdtest::WritePNG(shown.world, png));
        return png;
    }

    SVAppCore mApp; // the preferences font matching reads
};

TEST_F(DocumentFontDrawingTest, AFontNoFamilyHasDrawsAsItsStandIn)
{
    const std::vector<FontCell> named = {
        {"Marlett", "PR\u00A3 check"},
        {"Helvetica Neue Light", "Light 123"},
        {"Times New Roman CYR", "Tea 4.50"},
        {"\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF", "\u65E5\u672C abc"},
    };
    SVDocument namedDocument(&mHost);
    const fs::path namedPng = Drawn(namedDocument, "named", named);
    const std::vector<SInt16> fonts = CellFonts(*namedDocument.GetSheet(1));
    ASSERT_EQ(fonts.size(), named.size() + 1);

    // The document holds each font by the workbook's name, drawn by the family matching found (the
    // nearest name, else the preferences' default font); the same cells in the stand-ins' names.
    const char* const matched[] = {"Geneva", "Helvetica", "Times New Roman", "Geneva"};
    std::vector<FontCell> standIns;
    for (size_t i = 0; i < named.size(); ++i) {
        SCOPED_TRACE(named[i].font);
        EXPECT_EQ(FontFamilyNameUTF8(fonts[i]), named[i].font);
        const SInt16 standIn = DrawingFontFamily(fonts[i]);
        EXPECT_NE(standIn, fonts[i]);
        EXPECT_EQ(FontFamilyNameUTF8(standIn), matched[i]);
        standIns.push_back({FontFamilyNameUTF8(standIn), named[i].text});
    }
    SVDocument standInDocument(&mHost);
    const fs::path standInPng = Drawn(standInDocument, "stand-ins", standIns);
    for (size_t i = 0; i < named.size(); ++i)
        EXPECT_EQ(FontFamilyNameUTF8(CellFonts(*standInDocument.GetSheet(1))[i]), matched[i]) << named[i].font;

    // Pixel for pixel the same.
    SVSheet& sheet = *namedDocument.GetSheet(1);
    apptest::SheetInPane shown(sheet, 320, 200);
    shown.Draw();
    EXPECT_QD_PNG(shown.world, standInPng);
}

// A symbol font named in other capitals (font names are case-blind to Excel and LibreOffice) is that
// symbol font: the document holds it by the workbook's spelling, drawn by the symbol family, and its
// cells draw pixel for pixel as the same workbook naming the font as it spells itself, Symbol's
// letters as Greek and Wingdings' as its symbols, never as the letters of their bytes.
TEST_F(DocumentFontDrawingTest, ASymbolFontNamedInOtherCapitalsDrawsAsThatSymbolFont)
{
    const std::vector<FontCell> spelt = {
        {"SYMBOL", "abgdp"},
        {"wingdings", "J\u00FC"},
        {"WINGDINGS 3", "pu"},
        {"sYMBOL", "\u0152\u2019\u20AC"},
    };
    SVDocument spelled(&mHost);
    Drawn(spelled, "symbols-in-capitals", spelt);
    const std::vector<SInt16> fonts = CellFonts(*spelled.GetSheet(1));
    ASSERT_EQ(fonts.size(), spelt.size() + 1);
    const char* const families[] = {"Symbol", "Wingdings", "Wingdings 3", "Symbol"};
    std::vector<FontCell> own;
    for (size_t i = 0; i < spelt.size(); ++i) {
        SCOPED_TRACE(spelt[i].font);
        EXPECT_EQ(FontFamilyNameUTF8(fonts[i]), spelt[i].font);
        EXPECT_EQ(FontFamilyNameUTF8(DrawingFontFamily(fonts[i])), families[i]);
        own.push_back({families[i], spelt[i].text});
    }
    SVDocument ownDocument(&mHost);
    const fs::path ownPng = Drawn(ownDocument, "symbols", own);
    // The same letters in a font of letters look otherwise.
    std::vector<FontCell> letters;
    for (const FontCell& cell : spelt)
        letters.push_back({"DejaVu Sans", cell.text});
    SVDocument lettersDocument(&mHost);
    Drawn(lettersDocument, "letters", letters);

    SVSheet& sheet = *spelled.GetSheet(1);
    apptest::SheetInPane shown(sheet, 320, 200);
    shown.Draw();
    EXPECT_QD_PNG(shown.world, ownPng);
    apptest::SheetInPane lettersShown(*lettersDocument.GetSheet(1), 320, 200);
    lettersShown.Draw();
    size_t differing = 0;
    for (SInt16 v = 0; v < 200; ++v)
        for (SInt16 h = 0; h < 320; ++h)
            differing += qdtest::PixelAt(shown.world, h, v) != qdtest::PixelAt(lettersShown.world, h, v);
    EXPECT_GT(differing, 100u);
}

} // namespace
