// A cell format's groups (number format, font, fill, border, alignment, protection) in a workbook
// made here, read through the real host and bundle and, where installed, by LibreOffice. A format
// shows the number format, font, fill and border it names whatever its apply flags say, as
// LibreOffice and Gnumeric read it (and as Excel writes it: its formats name what they show); what
// it does not name, or names beyond the style sheet's tables, is its cell style's. An alignment or
// protection of its own replaces that group whole; without one, a group the format says it does
// not apply is its cell style's, any other the default.
#include "plugins/xlsx/tests/XlsxBundleHost.h"
#include "testing/Corpus.h"
#include "testing/LibreOffice.h"
#include "testing/ProgramRun.h"
#include "testing/XlsxTestSupport.h"
#include "toolbox/fonts/Fonts.h"

#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr UInt32 kNoFill = 0xFFFFFFFF;

// What a cell under a format shows: 1234.5678 under its number format, its font (size in tenths of
// a point, bold and italic), its solid fill (0xRRGGBB), the line of all four sides, its alignment
// and its protection bits.
struct Shown {
    const char* number;
    const char* font;
    SInt16 size;
    UInt32 face;
    UInt32 fill;
    UInt8 line;
    UInt8 horizontal;
    UInt8 vertical;
    UInt8 protection;
};

// The cell style "Mine" (cellStyleXfs 1), every group set.
constexpr Shown kStyle = {"1234.568", "Courier New", 140, kSVFaceBold, 0xFF0000, kSVLineThin, kSVAlignCenter,
    kSVVAlignCenter, 0};
// The groups the formats name of their own.
constexpr Shown kOwn = {"1234.6 kg", "Times New Roman", 120, kSVFaceItalic, 0x0000FF, kSVLineThick, kSVAlignRight,
    kSVVAlignBottom, kSVStyleLocked | kSVStyleHidden};

constexpr Shown WithAlignment(Shown shown, UInt8 horizontal, UInt8 vertical, UInt8 protection)
{
    shown.horizontal = horizontal;
    shown.vertical = vertical;
    shown.protection = protection;
    return shown;
}

const char* const kOwnIds = "numFmtId=\"165\" fontId=\"2\" fillId=\"3\" borderId=\"2\"";
const char* const kOwnChildren = "<alignment horizontal=\"right\"/><protection locked=\"1\" hidden=\"1\"/>";

std::string Flags(const char* value)
{
    std::string flags;
    for (const char* group : {"NumberFormat", "Font", "Fill", "Border", "Alignment", "Protection"})
        flags += std::string(" apply") + group + "=\"" + value + "\"";
    return flags;
}

struct FormatCase {
    std::string what;
    std::string xf;
    Shown shown;
    // LibreOffice resets the alignment of a format without one of its own, whatever it says it
    // applies; Gnumeric keeps its cell style's, as a format that does not apply it asks.
    bool libreOfficeAligns = true;
};

const std::vector<FormatCase>& Cases()
{
    static const std::vector<FormatCase> cases = {
        {"every group applied", std::string("<xf ") + kOwnIds + " xfId=\"1\"" + Flags("1") + ">" + kOwnChildren + "</xf>",
            kOwn},
        {"no group applied: its own still", std::string("<xf ") + kOwnIds + " xfId=\"1\"" + Flags("0") + ">" + kOwnChildren
                + "</xf>",
            kOwn},
        {"no group applied, without a cell style", std::string("<xf ") + kOwnIds + Flags("0") + ">" + kOwnChildren + "</xf>",
            kOwn},
        {"LibreOffice's: applyFont false, its cell style's ids and groups",
            "<xf numFmtId=\"164\" fontId=\"1\" fillId=\"2\" borderId=\"1\" xfId=\"1\"" + Flags("false")
                + "><alignment horizontal=\"center\" vertical=\"center\"/><protection locked=\"false\"/></xf>",
            kStyle},
        {"applyFont false under a font of its own", std::string("<xf ") + kOwnIds + " xfId=\"1\" applyFont=\"false\">"
                + kOwnChildren + "</xf>",
            kOwn},
        {"the ids it lacks", "<xf xfId=\"1\"/>", WithAlignment(kStyle, kSVAlignGeneral, kSVVAlignBottom, kSVStyleLocked)},
        {"ids beyond the tables", "<xf numFmtId=\"999\" fontId=\"99\" fillId=\"99\" borderId=\"99\" xfId=\"1\"/>",
            WithAlignment(kStyle, kSVAlignGeneral, kSVVAlignBottom, kSVStyleLocked)},
        {"an alignment of its own that says it does not apply: all of it, no more",
            "<xf xfId=\"1\" applyAlignment=\"0\"><alignment vertical=\"top\"/><protection hidden=\"1\"/></xf>",
            WithAlignment(kStyle, kSVAlignGeneral, kSVVAlignTop, kSVStyleLocked | kSVStyleHidden)},
        {"no alignment or protection of its own, not applied: its cell style's",
            "<xf xfId=\"1\" applyAlignment=\"0\" applyProtection=\"false\"/>", kStyle, false},
    };
    return cases;
}

// The workbook: format i + 1 of case i; row i + 1 holds 1234.5678 and the text "x" under it.
std::string Workbook()
{
    std::string xfs = "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>";
    std::string rows;
    int row = 1;
    for (const FormatCase& c : Cases()) {
        xfs += c.xf;
        const std::string r = std::to_string(row);
        rows += "<row r=\"" + r + "\"><c r=\"A" + r + "\" s=\"" + r + "\"><v>1234.5678</v></c><c r=\"B" + r + "\" s=\"" + r
            + "\" t=\"inlineStr\"><is><t>x</t></is></c></row>";
        ++row;
    }
    const std::string styles
        = "<numFmts count=\"2\"><numFmt numFmtId=\"164\" formatCode=\"0.000\"/>"
          "<numFmt numFmtId=\"165\" formatCode=\"0.0&quot; kg&quot;\"/></numFmts>"
          "<fonts count=\"3\"><font><sz val=\"10\"/><name val=\"Arial\"/></font>"
          "<font><b/><sz val=\"14\"/><name val=\"Courier New\"/></font>"
          "<font><i/><sz val=\"12\"/><name val=\"Times New Roman\"/></font></fonts>"
          "<fills count=\"4\"><fill><patternFill patternType=\"none\"/></fill><fill><patternFill patternType=\"gray125\"/></fill>"
          "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"FFFF0000\"/><bgColor indexed=\"64\"/></patternFill></fill>"
          "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"FF0000FF\"/><bgColor indexed=\"64\"/></patternFill></fill>"
          "</fills><borders count=\"3\"><border><left/><right/><top/><bottom/><diagonal/></border>"
          "<border><left style=\"thin\"/><right style=\"thin\"/><top style=\"thin\"/><bottom style=\"thin\"/><diagonal/></border>"
          "<border><left style=\"thick\"/><right style=\"thick\"/><top style=\"thick\"/><bottom style=\"thick\"/><diagonal/>"
          "</border></borders>"
          "<cellStyleXfs count=\"2\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>"
          "<xf numFmtId=\"164\" fontId=\"1\" fillId=\"2\" borderId=\"1\"><alignment horizontal=\"center\" vertical=\"center\"/>"
          "<protection locked=\"0\"/></xf></cellStyleXfs>"
          "<cellXfs count=\"" + std::to_string(Cases().size() + 1) + "\">" + xfs + "</cellXfs>"
          "<cellStyles count=\"2\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/>"
          "<cellStyle name=\"Mine\" xfId=\"1\"/></cellStyles>";
    return xlsxtest::WorkbookBuilder().SetStyles(styles).AddSheet("Groups", "<sheetData>" + rows + "</sheetData>").Build();
}

UInt32 RGBOf(const RGBColor& color)
{
    return UInt32(color.red >> 8) << 16 | UInt32(color.green >> 8) << 8 | UInt32(color.blue >> 8);
}

// One cell of LibreOffice's HTML: its opening tag and what it holds.
struct HtmlCell {
    std::string tag;
    std::string inner;

    // An attribute of the tag, quoted or not; empty when absent.
    std::string Attribute(const std::string& name) const
    {
        const size_t at = tag.find(" " + name + "=");
        if (at == std::string::npos)
            return {};
        size_t start = at + name.size() + 2;
        const bool quoted = tag[start] == '"';
        start += quoted ? 1 : 0;
        return tag.substr(start, tag.find_first_of(quoted ? "\"" : " >", start) - start);
    }
    std::string Face() const
    {
        const size_t at = inner.find("<font face=\"");
        return at == std::string::npos ? "(none)" : inner.substr(at + 12, inner.find('"', at + 12) - at - 12);
    }
    std::string Text() const
    {
        std::string text;
        bool inTag = false;
        for (const char c : inner) {
            if (c == '<' || c == '>')
                inTag = c == '<';
            else if (!inTag)
                text += c;
        }
        return text;
    }
    // The width in pixels of the top border; 0 without one.
    int TopBorder() const
    {
        const size_t at = tag.find("border-top: ");
        return at == std::string::npos ? 0 : std::stoi(tag.substr(at + 12));
    }
};

// The rows of the first table of LibreOffice's HTML, each its cells.
std::vector<std::vector<HtmlCell>> HtmlRows(const std::string& html)
{
    std::vector<std::vector<HtmlCell>> rows;
    const size_t end = html.find("</table>");
    for (size_t row = html.find("<tr", html.find("<table")); row < end; row = html.find("<tr", row + 1)) {
        std::vector<HtmlCell>& cells = rows.emplace_back();
        const size_t rowEnd = html.find("</tr>", row);
        for (size_t cell = html.find("<td", row); cell < rowEnd; cell = html.find("<td", cell + 1)) {
            const size_t tagEnd = html.find('>', cell);
            cells.push_back({html.substr(cell, tagEnd - cell), html.substr(tagEnd + 1, html.find("</td>", cell) - tagEnd - 1)});
        }
    }
    return rows;
}

const char* HtmlAlign(UInt8 horizontal)
{
    switch (horizontal) {
    case kSVAlignCenter: return "center";
    case kSVAlignRight: return "right";
    default: return "left"; // general text, and left
    }
}

const char* HtmlVAlign(UInt8 vertical)
{
    switch (vertical) {
    case kSVVAlignTop: return "top";
    case kSVVAlignCenter: return "middle";
    default: return "bottom";
    }
}

int HtmlBorder(UInt8 line)
{
    return line == kSVLineThick ? 3 : line == kSVLineThin ? 1 : 0;
}

using CellFormatGroups = xlsxtest::XlsxServedBundleHost;

} // namespace

TEST_F(CellFormatGroups, GrixShowsEachGroupAsTheFormatOrItsCellStyleNamesIt)
{
    SVDocument document(&mHost);
    ASSERT_EQ(ImportPackage(document, Workbook()), noErr);
    const std::map<std::pair<UInt16, UInt16>, xlsxtest::SheetCell> cells = xlsxtest::CellsOf(*document.GetSheet(1));
    UInt16 row = 1;
    for (const FormatCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        const Shown& shown = c.shown;
        const auto number = cells.find({row, 1});
        const auto text = cells.find({row++, 2});
        ASSERT_NE(number, cells.end());
        ASSERT_NE(text, cells.end());
        EXPECT_EQ(number->second.text, shown.number);
        for (const xlsxtest::SheetCell* cell : {&number->second, &text->second}) {
            EXPECT_EQ(FontFamilyNameUTF8(cell->run.font), shown.font);
            EXPECT_EQ(cell->run.size, shown.size);
            EXPECT_EQ(cell->run.face & (kSVFaceBold | kSVFaceItalic), shown.face);
            const SVFCellStyle& style = cell->style;
            EXPECT_EQ((style.fillFlags & kSVStyleHasPattern) != 0, shown.fill != kNoFill);
            if (shown.fill != kNoFill)
                EXPECT_EQ(RGBOf(style.patternFore), shown.fill);
            EXPECT_EQ(style.leftRightLines, UInt8(shown.line << 4 | shown.line));
            EXPECT_EQ(style.topBottomLines, UInt8(shown.line << 4 | shown.line));
            EXPECT_EQ((style.alignment & kSVHorizontalMask) >> kSVHorizontalShift, shown.horizontal);
            EXPECT_EQ(style.alignment & kSVVerticalMask, shown.vertical);
            EXPECT_EQ(style.alignment & (kSVStyleLocked | kSVStyleHidden), shown.protection);
        }
    }
}

// LibreOffice's HTML of the same workbook gives each cell its own font, fill, borders and alignment.
// Sizes (HTML's seven) and protection (not written) are not compared. Skipped without LibreOffice.
TEST_F(CellFormatGroups, LibreOfficeShowsTheSameGroups)
{
    if (!grixtest::HasLibreOffice())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    grixtest::ScratchDir scratch;
    const fs::path file = scratch.Path() / "Groups.xlsx";
    grixtest::WriteFile(file, Workbook());
    const grixtest::ProgramResult run = grixtest::LibreOfficeConvert({file}, "html", scratch.Path() / "html", scratch.Path());
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    const std::vector<std::vector<HtmlCell>> rows = HtmlRows(grixtest::ReadFile(scratch.Path() / "html" / "Groups.html"));
    ASSERT_EQ(rows.size(), Cases().size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const FormatCase& c = Cases()[i];
        SCOPED_TRACE(c.what);
        const Shown& shown = c.shown;
        ASSERT_EQ(rows[i].size(), 2u);
        const HtmlCell& number = rows[i][0];
        const HtmlCell& text = rows[i][1];
        EXPECT_EQ(number.Text(), shown.number);
        for (const HtmlCell* cell : {&number, &text}) {
            EXPECT_EQ(cell->Face(), shown.font);
            EXPECT_EQ(cell->inner.find("<b>") != std::string::npos, (shown.face & kSVFaceBold) != 0);
            EXPECT_EQ(cell->inner.find("<i>") != std::string::npos, (shown.face & kSVFaceItalic) != 0);
            char color[8];
            std::snprintf(color, sizeof color, "#%06X", shown.fill);
            EXPECT_EQ(cell->Attribute("bgcolor"), shown.fill == kNoFill ? "" : color);
            EXPECT_EQ(cell->TopBorder(), HtmlBorder(shown.line));
        }
        if (c.libreOfficeAligns) {
            EXPECT_EQ(text.Attribute("align"), HtmlAlign(shown.horizontal));
            EXPECT_EQ(text.Attribute("valign"), HtmlVAlign(shown.vertical));
        }
    }
}
