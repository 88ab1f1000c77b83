// A workbook's fonts go out under their own names, through the real bundles: an Open XML workbook made
// here, exported to XML Spreadsheet and RTF, read back by Grix and, where installed, by LibreOffice
// and unrtf. A Symbol cell is "Symbol" (not its name read through the Symbol table), a font no face
// here has (Wingdings 2, a Japanese or a Cyrillic face) keeps its name rather than taking the name
// of the family drawing it, and a run in another font inside a cell keeps its face. A workbook of more
// fonts than any spreadsheet program's, opened beside another such in one session, keeps every name as
// it spells them (ARIAL as ARIAL), and the cell of a name longer than a request holds is named.
#include "pluginhost/TCallBack.h"
#include "plugins/xmlss/DOMStringUtils.h"
#include "plugins/xmlss/tests/XMLSSHostSupport.h"
#include "testing/FontFamily.h"
#include "testing/LibreOffice.h"
#include "testing/PDFReadBack.h"
#include "testing/ProgramRun.h"
#include "testing/XlsxTestSupport.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/text/UTF8Text.h"

#include <cstdio>
#include <fstream>

using namespace xmlsstest;
using grixtest::ReadFile;

namespace {

constexpr const char* kMSPGothic = "\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF";
// The same in RTF's font table: a Roman family's name in Windows Latin 1, which lacks these letters.
constexpr const char* kMSPGothicInRTF = "\\u-211?\\u-205? \\u-208?\\u12468?\\u12471?\\u12483?\\u12463?";

// One run of a cell: where it starts, its font's name, and whether it is a symbol font's.
struct FontRun {
    UInt32 start;
    const char* font;
    bool symbol = false;
};

struct FontCase {
    const char* what;
    const char* text; // the cell's text
    std::vector<FontRun> runs;
};

const std::vector<FontCase>& Cases()
{
    static const std::vector<FontCase> cases = {
        {"Symbol", "abg", {{0, "Symbol", true}}},
        {"a symbol font not installed", "PR\u00A3", {{0, "Wingdings 2", true}}},
        {"a symbol and a word", "\u00FC Done", {{0, "Wingdings", true}, {1, "Calibri"}}},
        {"a word in Courier New", "Code: x=1", {{0, "Calibri"}, {6, "Courier New"}}},
        {"a name of other letters", "\u65E5\u672C", {{0, kMSPGothic}}},
        {"a name holding an installed one", "cyr", {{0, "Times New Roman CYR"}}},
    };
    return cases;
}

// The workbook: a cell of each case in column A, one font a cell, rich text for several runs.
std::string Workbook()
{
    std::vector<std::string> fonts;
    auto fontIndex = [&](const std::string& name) {
        for (size_t i = 0; i < fonts.size(); ++i)
            if (fonts[i] == name)
                return i;
        fonts.push_back(name);
        return fonts.size() - 1;
    };
    fontIndex("Calibri");
    std::string rows;
    std::vector<size_t> cellFonts;
    int row = 1;
    for (const FontCase& c : Cases()) {
        const std::string r = std::to_string(row++);
        const std::string text = c.text;
        std::string content;
        if (c.runs.size() == 1) {
            cellFonts.push_back(fontIndex(c.runs[0].font));
            content = "<t>" + xlsxtest::XmlEscaped(text) + "</t>";
        } else {
            cellFonts.push_back(0);
            for (size_t i = 0; i < c.runs.size(); ++i) {
                const size_t end = i + 1 < c.runs.size() ? c.runs[i + 1].start : std::u16string::npos;
                // The starts count UTF-16 units, as the host's runs do.
                const std::u16string units = DOMStringUtils::ToUTF16(text);
                const std::u16string part = units.substr(c.runs[i].start, end - c.runs[i].start);
                content += "<r><rPr><rFont val=\"" + xlsxtest::XmlEscaped(c.runs[i].font)
                    + "\"/><sz val=\"11\"/></rPr><t xml:space=\"preserve\">"
                    + xlsxtest::XmlEscaped(grix::text::ToUTF8(reinterpret_cast<const UniChar*>(part.data()), part.size()))
                    + "</t></r>";
            }
        }
        rows += "<row r=\"" + r + "\"><c r=\"A" + r + "\" s=\"" + std::to_string(cellFonts.size()) + "\" t=\"inlineStr\"><is>"
            + content + "</is></c></row>";
    }
    std::string styles = "<fonts count=\"" + std::to_string(fonts.size()) + "\">";
    for (const std::string& font : fonts)
        styles += "<font><sz val=\"11\"/><name val=\"" + xlsxtest::XmlEscaped(font) + "\"/></font>";
    styles += "</fonts><fills count=\"1\"><fill><patternFill patternType=\"none\"/></fill></fills>"
              "<borders count=\"1\"><border/></borders><cellXfs count=\"" + std::to_string(cellFonts.size() + 1)
        + "\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>";
    for (size_t font : cellFonts)
        styles += "<xf numFmtId=\"0\" fontId=\"" + std::to_string(font) + "\" fillId=\"0\" borderId=\"0\" applyFont=\"1\"/>";
    styles += "</cellXfs>";
    return xlsxtest::WorkbookBuilder().SetStyles(styles).AddSheet("Fonts", "<sheetData>" + rows + "</sheetData>").Build();
}

// Each character of the cell is in the font of its run, a symbol font's marked as such.
void ExpectRuns(const SnapshotCell& cell, const FontCase& c)
{
    EXPECT_EQ(cell.text, c.text);
    const std::u16string units = DOMStringUtils::ToUTF16(cell.text);
    for (UInt32 at = 0; at < units.size(); ++at) {
        const FontRun* wanted = nullptr;
        for (const FontRun& run : c.runs)
            if (run.start <= at)
                wanted = &run;
        const SVFFormatRun* got = nullptr;
        for (const SVFFormatRun& run : cell.runs)
            if (run.start <= at)
                got = &run;
        ASSERT_NE(got, nullptr) << at;
        EXPECT_EQ(FontFamilyNameUTF8(got->style.font), wanted->font) << at;
        EXPECT_EQ((got->style.flags & kSVTextSymbolFont) != 0, wanted->symbol) << at;
    }
}

// The value of the first attribute after at, up to the end mark.
std::string AttributeAfter(const std::string& text, size_t at, const std::string& attribute, const std::string& end)
{
    const size_t stop = text.find(end, at);
    const size_t found = text.find(attribute + "=\"", at);
    if (found == std::string::npos || found > stop)
        return "(none)";
    const size_t start = found + attribute.size() + 2;
    return text.substr(start, text.find('"', start) - start);
}

// The ss:FontName of the style of the first cell of each row of an XML spreadsheet.
std::vector<std::string> CellFontNames(const std::string& xml)
{
    std::vector<std::string> names;
    for (size_t row = xml.find("<Row"); row != std::string::npos; row = xml.find("<Row", row + 1)) {
        const std::string id = AttributeAfter(xml, row, "ss:StyleID", "</Row>");
        const size_t style = xml.find("<Style ss:ID=\"" + id + "\"");
        names.push_back(style == std::string::npos ? "(no style)" : AttributeAfter(xml, style, "ss:FontName", "</Style>"));
    }
    return names;
}

// The font an OpenDocument file gives an automatic style.
std::string StyleFont(const std::string& document, const std::string& style)
{
    const size_t at = document.find("style:name=\"" + style + "\"");
    return at == std::string::npos ? "(no style)" : AttributeAfter(document, at, "style:font-name", "</style:style>");
}

// The font of the first cell of each row of an OpenDocument spreadsheet, as its style names it (a cell
// without a style of its own has its column's).
std::vector<std::string> LibreOfficeCellFonts(const std::string& document)
{
    std::vector<std::string> fonts;
    for (size_t at = document.find("<table:table-row"); at != std::string::npos;
         at = document.find("<table:table-row", at + 1)) {
        const size_t cell = document.find("<table:table-cell", at);
        std::string style = AttributeAfter(document, cell, "table:style-name", ">");
        if (style == "(none)")
            style = AttributeAfter(document, document.find("<table:table-column"), "table:default-cell-style-name", ">");
        fonts.push_back(StyleFont(document, style));
    }
    return fonts;
}

// A workbook of one sheet, "Fonts", whose cell Ai is in the font names[i - 1] and shows "cI".
std::string OneFontACell(const std::vector<std::string>& names)
{
    std::string fonts = "<fonts count=\"" + std::to_string(names.size() + 1) + "\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font>";
    std::string formats = "<cellXfs count=\"" + std::to_string(names.size() + 1) + "\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>";
    std::string rows;
    for (size_t i = 1; i <= names.size(); ++i) {
        const std::string n = std::to_string(i);
        fonts += "<font><sz val=\"11\"/><name val=\"" + xlsxtest::XmlEscaped(names[i - 1]) + "\"/></font>";
        formats += "<xf numFmtId=\"0\" fontId=\"" + n + "\" fillId=\"0\" borderId=\"0\" applyFont=\"1\"/>";
        rows += "<row r=\"" + n + "\"><c r=\"A" + n + "\" s=\"" + n + "\" t=\"inlineStr\"><is><t>c" + n + "</t></is></c></row>";
    }
    const std::string styles = fonts + "</fonts><fills count=\"1\"><fill><patternFill patternType=\"none\"/></fill></fills>"
                               "<borders count=\"1\"><border/></borders>" + formats + "</cellXfs>";
    return xlsxtest::WorkbookBuilder().SetStyles(styles).AddSheet("Fonts", "<sheetData>" + rows + "</sheetData>").Build();
}

class XMLSSFontNames : public XMLSSHost {
protected:
    void SetUp() override
    {
        XMLSSHost::SetUp();
        SVCallbacks::InstallCallbacks(&TCallBack::CallBack); // the host's font service
    }

    // The workbook imported through the Open XML bundle and exported to XML Spreadsheet and RTF.
    void ImportAndExport()
    {
        const fs::path source = mScratch.Path() / "Fonts.xlsx";
        std::ofstream(source, std::ios::binary) << Workbook();
        ASSERT_EQ(ImportFile(SpecOf(source), mDocument), noErr);
        ASSERT_EQ(ExportFile(*mDocument, SpecIn(mScratch.Path(), "Fonts.xml"), true), noErr);
        // RTF asks for the text settings, which the converter gives.
        const grixtest::ProgramResult rtf = grixtest::RunProgram(
            {GRIX_CONVERT, "--export", "RTF", "-o", (mScratch.Path() / "Fonts.rtf").string(), source.string()},
            mScratch.Path());
        ASSERT_EQ(rtf.status, 0) << rtf.out << rtf.err;
    }

    std::unique_ptr<SVDocument> mDocument;
    grixtest::ScratchDir mScratch;
};

} // namespace

TEST_F(XMLSSFontNames, TheFileNamesEachFontAsTheWorkbookDoesAndGrixReadsThemBack)
{
    ImportAndExport();
    const std::vector<FontCase>& cases = Cases();
    // Grix holds the workbook's fonts by their names.
    const std::vector<SnapshotSheet> source = Snapshot(*mDocument);
    ASSERT_EQ(source.size(), 1u);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(std::string("the workbook: ") + cases[i].what);
        const SnapshotCell* cell = source[0].Cell(int(i + 1), 1);
        ASSERT_NE(cell, nullptr);
        ExpectRuns(*cell, cases[i]);
    }

    // The style of each cell names its first run's font; the other runs name their faces.
    const std::string xml = ReadFile(mScratch.Path() / "Fonts.xml");
    const std::vector<std::string> names = CellFontNames(xml);
    ASSERT_EQ(names.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(names[i], cases[i].runs[0].font) << cases[i].what;
    EXPECT_NE(xml.find("\u00FC<Font html:Face=\"Calibri\"> Done</Font>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("Code: <Font html:Face=\"Courier New\">x=1</Font>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("xmlns:html=\"http://www.w3.org/TR/REC-html40\""), std::string::npos);

    std::unique_ptr<SVDocument> again;
    ASSERT_EQ(ImportFile(SpecOf(mScratch.Path() / "Fonts.xml"), again), noErr);
    const std::vector<SnapshotSheet> read = Snapshot(*again);
    ASSERT_EQ(read.size(), 1u);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(std::string("read back: ") + cases[i].what);
        const SnapshotCell* cell = read[0].Cell(int(i + 1), 1);
        ASSERT_NE(cell, nullptr);
        ExpectRuns(*cell, cases[i]);
    }

    // RTF's font table names the same fonts, each in its character set's code page or as Unicode.
    const std::string rtf = ReadFile(mScratch.Path() / "Fonts.rtf");
    for (const char* entry : {"\\fcharset2 Symbol;", "\\fcharset2 Wingdings 2;", "\\fcharset2 Wingdings;",
             "\\fcharset0 Calibri;", "\\fcharset0 Courier New;", "\\fcharset0 Times New Roman CYR;"})
        EXPECT_NE(rtf.find(entry), std::string::npos) << entry << "\n" << rtf;
    EXPECT_NE(rtf.find(std::string("\\fcharset0 ") + kMSPGothicInRTF + ";"), std::string::npos) << rtf;
}

// unrtf reads the fonts of the RTF's runs by the names the font table gives (it has no reading of a
// Unicode escape in a font's name). Skipped without unrtf.
TEST_F(XMLSSFontNames, UnrtfReadsTheRunsFonts)
{
    if (!fs::exists("/usr/bin/unrtf"))
        GTEST_SKIP() << "unrtf is not installed";
    ImportAndExport();
    std::string html;
    ASSERT_TRUE(grixtest::RunTool({"unrtf", "--html", (mScratch.Path() / "Fonts.rtf").string()}, html));
    for (const char* face : {"Wingdings 2", "Wingdings", "Calibri", "Courier New", "Times New Roman CYR"})
        EXPECT_NE(html.find(std::string("<font face=\"") + face + "\">"), std::string::npos) << face << "\n" << html;
}

// LibreOffice's reader of the format ("MS Excel 2003 XML"; the one it chooses for these files reads no
// fonts at all) gives each cell and run the font the file names, and draws the Symbol cell in a symbol
// face, so its letters show as Greek; its RTF reader takes the font table's names. Skipped without
// LibreOffice.
TEST_F(XMLSSFontNames, LibreOfficeReadsTheFontsNames)
{
    if (!grixtest::HasLibreOffice())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    ImportAndExport();
    const fs::path xml = mScratch.Path() / "Fonts.xml";
    const fs::path out = mScratch.Path() / "libreoffice";
    const grixtest::ProgramResult fods
        = grixtest::LibreOfficeConvert({xml}, "fods", out, mScratch.Path(), "MS Excel 2003 XML");
    ASSERT_EQ(fods.status, 0) << fods.out << fods.err;
    const std::string document = ReadFile(out / "Fonts.fods");
    const std::vector<FontCase>& cases = Cases();
    const std::vector<std::string> fonts = LibreOfficeCellFonts(document);
    ASSERT_GE(fonts.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(fonts[i], cases[i].runs[0].font) << cases[i].what;
    for (const auto& [text, font] : {std::pair {"> Done</text:span>", "Calibri"}, {">x=1</text:span>", "Courier New"}}) {
        const size_t span = document.rfind("<text:span", document.find(text));
        ASSERT_NE(span, std::string::npos) << text;
        EXPECT_EQ(StyleFont(document, AttributeAfter(document, span, "text:style-name", ">")), font) << text;
    }

    const grixtest::ProgramResult pdf = grixtest::LibreOfficeConvert({xml}, "pdf", out, mScratch.Path(), "MS Excel 2003 XML");
    ASSERT_EQ(pdf.status, 0) << pdf.out << pdf.err;
    bool symbolFace = false;
    for (const std::vector<std::string>& font : grixtest::PDFFonts(out / "Fonts.pdf"))
        symbolFace = symbolFace || (!font.empty() && font[0].find("Symbol") != std::string::npos);
    EXPECT_TRUE(symbolFace) << "LibreOffice drew no cell in a symbol face";

    const grixtest::ProgramResult fodt = grixtest::LibreOfficeConvert({mScratch.Path() / "Fonts.rtf"}, "fodt", out, mScratch.Path());
    ASSERT_EQ(fodt.status, 0) << fodt.out << fodt.err;
    const std::string text = ReadFile(out / "Fonts.fodt");
    for (const FontCase& c : cases)
        for (const FontRun& run : c.runs)
            EXPECT_NE(text.find(std::string("<style:font-face style:name=\"") + run.font + "\""), std::string::npos)
                << run.font;
}

// Fonts no installed family has, more than any spreadsheet program's workbook holds, in two workbooks
// open at once: each keeps every name as it spells them, also after the other closes, as does a name
// an installed family has in other letters (ARIAL, drawn by Arial). A name longer than a font request
// holds (255 bytes) goes out as its start, and the export's note names its cell. Grix reads the XML
// Spreadsheet back; LibreOffice, where installed, reads it and the RTF.
TEST_F(XMLSSFontNames, EveryNameOfAWorkbookIsKeptAndACutOneIsNamed)
{
    const auto workbook = [](const std::string& prefix) {
        std::vector<std::string> names;
        for (int i = 0; i < 1100; ++i)
            names.push_back(prefix + " " + std::to_string(i));
        names.push_back("ARIAL");
        names.push_back("Long " + std::string(300, 'x'));
        return names;
    };
    const std::vector<std::string> first = workbook("Nofont"), second = workbook("Other");
    // The names as the files keep them: the long one cut to 255 bytes.
    std::vector<std::string> written = second;
    written.back().resize(255);
    const fs::path firstFile = mScratch.Path() / "First.xlsx", secondFile = mScratch.Path() / "Second.xlsx";
    std::ofstream(firstFile, std::ios::binary) << OneFontACell(first);
    std::ofstream(secondFile, std::ios::binary) << OneFontACell(second);
    const std::string note = "Font names longer than the 255 bytes Grix keeps were cut in 1 cell: Fonts!A1102.";
    const short arial = grixtest::FamilyNumber("Arial");
    ASSERT_NE(arial, 0);
    const auto expectFonts = [&](SVDocument& document, const char* what) {
        SCOPED_TRACE(what);
        const std::vector<SnapshotSheet> sheets = Snapshot(document);
        ASSERT_EQ(sheets.size(), 1u);
        for (size_t i = 0; i < written.size(); ++i) {
            const SnapshotCell* cell = sheets[0].Cell(int(i + 1), 1);
            ASSERT_NE(cell, nullptr) << i;
            ASSERT_FALSE(cell->runs.empty()) << i;
            EXPECT_EQ(FontFamilyNameUTF8(cell->runs[0].style.font), written[i]) << i;
        }
        EXPECT_EQ(DrawingFontFamily(sheets[0].Cell(1101, 1)->runs[0].style.font), arial);
    };
    const auto exportXML = [&](SVDocument& document, const char* name) {
        ASSERT_EQ(ExportFile(document, SpecIn(mScratch.Path(), name), true), kErrExportShortened);
        EXPECT_EQ(SVPluginHost::RunMessage(), note);
        EXPECT_EQ(CellFontNames(ReadFile(mScratch.Path() / name)), written) << name;
    };

    std::unique_ptr<SVDocument> firstDocument, secondDocument;
    ASSERT_EQ(ImportFile(SpecOf(firstFile), firstDocument), noErr);
    ASSERT_EQ(ImportFile(SpecOf(secondFile), secondDocument), noErr);
    expectFonts(*secondDocument, "beside another workbook");
    exportXML(*secondDocument, "Second.xml");
    const SInt16 firstsOwn = Snapshot(*firstDocument)[0].Cell(1, 1)->runs[0].style.font;
    EXPECT_EQ(FontFamilyNameUTF8(firstsOwn), "Nofont 0");
    firstDocument.reset();
    EXPECT_EQ(FontFamilyNameUTF8(firstsOwn), "") << "a closed workbook's names go with it";
    expectFonts(*secondDocument, "after the other closed");
    exportXML(*secondDocument, "Again.xml");
    std::unique_ptr<SVDocument> back;
    ASSERT_EQ(ImportFile(SpecOf(mScratch.Path() / "Second.xml"), back), noErr);
    expectFonts(*back, "read back");

    // RTF names the same fonts, and its note the same cell.
    const fs::path rtf = mScratch.Path() / "Second.rtf";
    const grixtest::ProgramResult converted
        = grixtest::RunProgram({GRIX_CONVERT, "--export", "RTF", "-o", rtf.string(), secondFile.string()}, mScratch.Path());
    EXPECT_NE(converted.out.find(note), std::string::npos) << converted.out << converted.err;
    const std::string table = ReadFile(rtf);
    for (const std::string& name : {written[0], written[1099], written[1100], written[1101]})
        EXPECT_NE(table.find("\\fcharset0 " + name + ";"), std::string::npos) << name;

    if (!grixtest::HasLibreOffice()) {
        std::printf("LibreOffice (soffice) is not installed: the exports are not read by it\n");
        return;
    }
    const fs::path out = mScratch.Path() / "libreoffice";
    const grixtest::ProgramResult fods
        = grixtest::LibreOfficeConvert({mScratch.Path() / "Second.xml"}, "fods", out, mScratch.Path(), "MS Excel 2003 XML");
    ASSERT_EQ(fods.status, 0) << fods.out << fods.err;
    std::vector<std::string> fonts = LibreOfficeCellFonts(ReadFile(out / "Second.fods"));
    ASSERT_GE(fonts.size(), written.size());
    fonts.resize(written.size()); // the sheet may end in a run of empty rows
    EXPECT_EQ(fonts, written);
    const grixtest::ProgramResult fodt = grixtest::LibreOfficeConvert({rtf}, "fodt", out, mScratch.Path());
    ASSERT_EQ(fodt.status, 0) << fodt.out << fodt.err;
    const std::string text = ReadFile(out / "Second.fodt");
    for (const std::string& name : written)
        EXPECT_NE(text.find("<style:font-face style:name=\"" + name + "\""), std::string::npos) << name;
}
