// The exporter through `main` with the fake host, to memory: its description,
// the shape of the file, styles found by value, rich text and the escaping
// that keeps every file well-formed.
#include "plugins/common/SVExporter.h"
#include "plugins/common/tests/SVFakeHost.h"
#include "plugins/xmlss/SVXMLWriter.h"
#include "plugins/xmlss/tests/XMLSSTestSupport.h"

#include <gtest/gtest.h>

using namespace xmlsstest;
using namespace std::string_literals;
using grixtest::FakeCell;
using grixtest::FakeSheet;

namespace {

// Passes the block straight to the plug-in's entry function. `RunExport` takes this function and
// drives it as a host would, while `DescribesItself` calls it directly with a block of its own.
void ExporterMain(XBlock* block)
{
    SVExporterMain(block);
}

// The text between the first "<Worksheet" and the end of the workbook.
std::string Worksheets(const std::string& file)
{
    // "<Worksheet" cannot match "</Worksheet>", because the slash comes between, so this finds the
    // first opening tag. Everything up to the closing workbook tag is kept, so all sheets can be
    // compared as one string. With either marker missing the result is empty, where `substr` from
    // `npos` would throw.
    const size_t start = file.find("<Worksheet");
    const size_t end = file.rfind("</Workbook>");
    return start == std::string::npos || end == std::string::npos ? std::string() : file.substr(start, end - start);
}

// The start tag of the first Data element (plain or, for rich text, "ss:Data").
std::string FirstDataTag(const std::string& file)
{
    // `npos` is the largest `size_t`, so `min` picks whichever form is present, or the earlier one
    // if both are. It stays `npos` only when neither is found.
    const size_t open = std::min(file.find("<Data "), file.find("<ss:Data "));
    return open == std::string::npos ? std::string() : file.substr(open, file.find('>', open) + 1 - open);
}

// The content of the first Data element.
std::string FirstData(const std::string& file)
{
    const size_t open = std::min(file.find("<Data "), file.find("<ss:Data "));
    // These two lines run before `open` is tested. With no Data element, `find` from `npos` gives
    // `npos`, adding 1 wraps to 0, and `file[open + 1]` reads index 0, which is allowed even for
    // an empty const string. The test in the return then gives an empty string.
    const size_t start = file.find('>', open) + 1;
    // The character after "<" tells the two forms apart: "s" in "<ss:Data ", "D" in "<Data ". The
    // closing tag has to match the opening one, or the search would miss the end.
    const size_t end = file.find(file[open + 1] == 's' ? "</ss:Data>" : "</Data>", start);
    return open == std::string::npos ? std::string() : file.substr(start, end - start);
}

// Builds a run that takes effect at index `start` of the cell's text and lasts until the next run.
// Size 100 is in tenths of a point: it is written as ss:Size="10.00". The braces zero all other
// fields, so two runs with equal arguments are equal in value, which the style tests depend on.
SVFFormatRun StyledRun(UInt32 start, UInt32 face, RGBColor color = {0, 0, 0})
{
    SVFFormatRun run {};
    run.start = start;
    run.style.size = 100;
    run.style.face = face;
    run.style.color = color;
    return run;
}

// Channels have 16 bits, and the file has 8 for each: 0xFFFF is written as FF, so this colour
// becomes #FF0000.
constexpr RGBColor kRed = {0xFFFF, 0, 0};
constexpr RGBColor kBlue = {0, 0, 0xFFFF};

} // namespace

TEST(XMLExporter, DescribesItself)
{
    // Both structures start zeroed, so a field the exporter does not set reads as 0 below.
    XDescribe describe {};
    XBlock block {};
    block.selector = kXSelectorDescribe;
    block.version = kXInterfaceVersion;
    block.describe = &describe;
    ExporterMain(&block);
    EXPECT_EQ(block.result, noErr);
    EXPECT_STREQ(describe.name, "MS XML-SS");
    // The conversions make copies. `EXPECT_EQ` takes its arguments by reference, and a reference
    // cannot bind to a member of a packed structure.
    EXPECT_EQ(SInt32(describe.formatNumber), 4);
    EXPECT_EQ(describe.flags, 0);
    EXPECT_EQ(UInt32(describe.fileTypes[0].fileType), UInt32('TEXT'));
    EXPECT_EQ(UInt32(describe.fileTypes[0].creator), UInt32('ttxt'));
    EXPECT_EQ(SInt16(describe.signatureCount), 0);
}

TEST(XMLWriter, EscapesSoThatEveryTextStaysWellFormed)
{
    struct Case {
        const char* name;
        // UTF-16 rather than UTF-8, so that a case can hold half of a surrogate pair.
        std::u16string text;
        const char* asText;
        // Null where only the element text is checked; the loop then skips the attribute half.
        const char* asAttribute;
    };
    // In text, ">" is escaped only after two brackets: in "x]]>y]>z]]]>" the first and last are,
    // the one after "y]" is not. A carriage return needs a reference because a parser turns a
    // literal one into a line feed. Attributes need references for tab and line feed too, since a
    // parser reads those as spaces. The `s` suffix on the control character case keeps the text
    // going past its U+0000, where a plain literal would end.
    const Case cases[] = {
        {"markup", u"a\"b&c<d>e", "a\"b&amp;c&lt;d>e", "a&quot;b&amp;c&lt;d>e"},
        {"the end of a CDATA section", u"x]]>y]>z]]]>", "x]]&gt;y]>z]]]&gt;", "x]]>y]>z]]]>"},
        {"white space", u"a\tb\nc\rd", "a\tb\nc&#13;d", "a&#9;b&#10;c&#13;d"},
        {"control characters", u"a\u0001b\u0000c\u001Fd\uFFFEe"s, "a\uFFFDb\uFFFDc\uFFFDd\uFFFDe", nullptr},
        {"surrogates", u"\U0001F600 \xD800x \xDC00", "\xF0\x9F\x98\x80 \xEF\xBF\xBDx \xEF\xBF\xBD", nullptr},
        {"non-ASCII", u"\u00E9\u20AC", "\xC3\xA9\xE2\x82\xAC", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SVXMLWriter text;
        text.Text(c.text);
        EXPECT_EQ(text.Take(), c.asText);
        if (c.asAttribute) {
            SVXMLWriter attribute;
            // Writes the whole attribute, with the leading space, the name and the quotes, so the
            // expected string has them too.
            attribute.AttributeText("a", c.text);
            EXPECT_EQ(attribute.Take(), std::string(" a=\"") + c.asAttribute + "\"");
        }
    }
    // "]]" at the end of one text and ">" at the start of the next.
    SVXMLWriter split;
    // The writer has to remember the closing brackets between calls. Escaping each text by itself
    // would leave ">b" as it is and put the forbidden "]]>" into the file.
    split.Text(u"a]]");
    split.Text(u">b");
    EXPECT_EQ(split.Take(), "a]]&gt;b");

    // A writer without a stream keeps everything, past the size it starts with.
    SVXMLWriter large;
    std::string expected;
    // Each element takes 19 bytes plus the digits of its number, 948,890 bytes in all, so the
    // buffer has to grow many times over without losing or repeating a piece.
    for (int i = 0; i < 40000; ++i) {
        large.StartTag("c");
        large.Attribute("n", std::to_string(i));
        large.CloseStartTag();
        large.Text(u"<\u00e9>");
        large.EndTag("c");
        expected += "<c n=\"" + std::to_string(i) + "\">&lt;\xC3\xA9></c>";
    }
    // The length counts UTF-8 bytes, not characters: the accented letter adds 2 each time.
    EXPECT_EQ(large.Length(), expected.size());
    EXPECT_EQ(large.Take(), expected);
}

TEST(XMLExporter, WritesTheShapeOfTheWorkbook)
{
    grixtest::SVFakeHost host;
    FakeSheet first;
    first.name = "Data <1>";
    // Row 3 has a height of 30 but no cells, so the row has to come from this record alone. The
    // column record below does the same for column 3 and its width of 96.
    first.rows = {SVFRowData {{}, 30, 3, 0}};
    first.columns = {SVFColumnData {{}, 96, 3, 10, 0}};
    first.cells = {FakeCell {1, 1, "a", {}}, FakeCell {1, 2, "b", {}}, FakeCell {1, 3, "c", {}},
        FakeCell {2, 2, "x", {}}, FakeCell {2, 5, "y", {}}, FakeCell {4, 1, "z", {}}};
    FakeSheet unnamed;
    // A sheet whose name the host cannot give is written as "Worksheet", as the end of the
    // expected text shows.
    unnamed.hasName = false;
    unnamed.cells = {FakeCell {2, 1, "only", {}}};
    host.document = {first, unnamed};
    ASSERT_EQ(host.RunExport(ExporterMain, kSVRunHandles | kSVRunAllSheets), noErr);
    const std::string& file = host.textOutput;
    // `rfind` with position 0 can match only at the very start, so this tests a prefix without
    // searching the rest of the file.
    EXPECT_EQ(file.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<Workbook xmlns=", 0), 0u);
    EXPECT_NE(file.find("<Styles><Style ss:ID=\"Default\">"), std::string::npos);
    EXPECT_NE(file.find("<Style ss:ID=\"S1\">"), std::string::npos); // every cell formatted alike: one style
    EXPECT_EQ(file.find("<Style ss:ID=\"S2\""), std::string::npos);
    EXPECT_NE(file.find("</Styles><Names/><Worksheet"), std::string::npos);
    // 13 is the 11 characters of the closing tag and two line feeds.
    EXPECT_EQ(file.substr(file.size() - 13), "</Workbook>\n\n");

    // An index is written only where the position does not follow from the element before. Cells
    // 1, 2 and 3 of row 1 need none; in row 2, the cell in column 2 needs one because column 1 is
    // empty, and the next because it jumps to 5. The empty row 3 is written, so row 4 needs no
    // index, while the second sheet starts at row 2 and does.
    const std::string cell = "<Cell ss:StyleID=\"S1\">";
    const std::string cellAt = "<Cell ss:Index=\"";
    const std::string expected = "<Worksheet ss:Name=\"Data &lt;1>\"><Table"
        + std::string(" ss:DefaultRowHeight=\"14.00\" ss:DefaultColumnWidth=\"65.00\">")
        + "<Column ss:Index=\"3\" ss:Width=\"96.00\"/>"
        + "<Row>" + cell + "<Data ss:Type=\"String\">a</Data></Cell>" + cell + "<Data ss:Type=\"String\">b</Data></Cell>"
        + cell + "<Data ss:Type=\"String\">c</Data></Cell></Row>"
        + "<Row>" + cellAt + "2\" ss:StyleID=\"S1\"><Data ss:Type=\"String\">x</Data></Cell>"
        + cellAt + "5\" ss:StyleID=\"S1\"><Data ss:Type=\"String\">y</Data></Cell></Row>"
        + "<Row ss:Height=\"30.00\"/>" // a row record without cells, in its place
        + "<Row>" + cell + "<Data ss:Type=\"String\">z</Data></Cell></Row>"
        + "</Table></Worksheet>"
        + "<Worksheet ss:Name=\"Worksheet\"><Table ss:DefaultRowHeight=\"14.00\" ss:DefaultColumnWidth=\"65.00\">"
        + "<Row ss:Index=\"2\">" + cell + "<Data ss:Type=\"String\">only</Data></Cell></Row></Table></Worksheet>";
    EXPECT_EQ(Worksheets(file), expected);
}

TEST(XMLExporter, FindsStylesByValue)
{
    grixtest::SVFakeHost host;
    FakeSheet sheet;
    // A single run covers the whole cell, so its face and colour go into the cell's style and not
    // into elements around the text.
    SVFFormatRun red = StyledRun(0, 0, kRed);
    SVFFormatRun bold = StyledRun(0, kSVFaceBold);
    sheet.cells = {FakeCell {1, 1, "a", {red}}, FakeCell {1, 2, "b", {bold}}, FakeCell {1, 3, "c", {red}},
        FakeCell {1, 4, "d", {}, kSVAlignRight}};
    FakeSheet again;
    again.cells = {FakeCell {1, 1, "e", {bold}}};
    host.document = {sheet, again};
    ASSERT_EQ(host.RunExport(ExporterMain, kSVRunHandles | kSVRunAllSheets), noErr);
    const std::string& file = host.textOutput;
    // The style of each cell, in order.
    std::vector<std::string> ids;
    for (size_t at = file.find("<Cell"); at != std::string::npos; at = file.find("<Cell", at + 1)) {
        // 12 is the length of the searched text, which puts `id` on the first character of the
        // value.
        const size_t id = file.find("ss:StyleID=\"", at) + 12;
        ids.push_back(file.substr(id, file.find('"', id) - id));
    }
    // Four cells from the first sheet and one from the second. The indexes below need exactly this
    // count.
    ASSERT_EQ(ids.size(), 5u);
    EXPECT_EQ(ids[0], ids[2]); // the same red, written once
    EXPECT_EQ(ids[1], ids[4]); // the same bold on the second sheet
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_NE(ids[0], ids[3]);
    EXPECT_NE(ids[1], ids[3]);
    // Five cells but three different styles: red, bold and right-aligned. They take S1 to S3, so
    // an S4 would mean that an equal style was written twice.
    EXPECT_EQ(file.find("ss:ID=\"S4\""), std::string::npos);
    // Cuts out one style up to its end tag, so that a match cannot come from a neighbouring style.
    // An unknown ID gives an empty string, and the searches below then fail.
    const auto styleOf = [&](const std::string& id) {
        const size_t at = file.find("<Style ss:ID=\"" + id + "\">");
        return at == std::string::npos ? std::string() : file.substr(at, file.find("</Style>", at) - at);
    };
    EXPECT_NE(styleOf(ids[0]).find("<Font ss:Size=\"10.00\" ss:Color=\"#FF0000\""), std::string::npos);
    EXPECT_NE(styleOf(ids[1]).find("<Font ss:Bold=\"1\" ss:Size=\"10.00\" ss:Color=\"#000000\""), std::string::npos);
    EXPECT_NE(styleOf(ids[3]).find("ss:Horizontal=\"Right\""), std::string::npos);
}

TEST(XMLExporter, WritesStylesInTheFormsExcelWritesAndOtherReadersKnow)
{
    // The forms other readers take are those of Excel's own files: no attribute for general
    // alignment, "Bottom" (not "Automatic"), whole-number angles and weights, no element for a
    // side without a line, no pattern attribute without a pattern.
    const auto cellStyle = [](UInt8 horizontal, UInt8 vertical, UInt8 rotation, UInt8 topBottom) {
        SVFCellStyle style {};
        // One byte holds both alignments, the horizontal one shifted above the vertical one. The
        // shift binds tighter than the "|", so no inner brackets are needed.
        style.alignment = UInt8(horizontal << kSVHorizontalShift | vertical);
        style.rotation = rotation;
        // The upper four bits are the top line and the lower four the bottom line. `kSVLineHair <<
        // 4 | kSVLineThick` therefore gives weight 0 at the top and weight 3 at the bottom.
        style.topBottomLines = topBottom;
        style.patternFore = {0xFFFF, 0, 0}; // a colour with no pattern to show it
        return style;
    };
    struct Case {
        const char* name;
        SVFCellStyle style;
        std::vector<std::string> written;
        std::vector<std::string> absent;
    };
    // "<Border" without a space also matches "<Borders", so the first case rules out the enclosing
    // element as well. "45.00" guards the whole-number angle: a search for "45" alone would accept
    // both forms.
    const Case cases[] = {
        {"general, centred vertically", cellStyle(kSVAlignGeneral, kSVVAlignCenter, 0, 0),
            {"ss:Vertical=\"Center\"", "ss:Rotate=\"0\"", "<Interior ss:Color=\"#FF0000\""},
            {"ss:Horizontal", "Automatic", "<Border", "ss:Pattern="}},
        {"centred, top, turned", cellStyle(kSVAlignCenter, kSVVAlignTop, 45, 0),
            {"ss:Horizontal=\"Center\"", "ss:Vertical=\"Top\"", "ss:Rotate=\"45\""}, {"45.00"}},
        {"hairline top, thick bottom", cellStyle(kSVAlignGeneral, kSVVAlignCenter, 0, kSVLineHair << 4 | kSVLineThick),
            {"ss:Weight=\"0\" ss:Position=\"Top\" ss:LineStyle=\"Continuous\"",
                "ss:Weight=\"3\" ss:Position=\"Bottom\" ss:LineStyle=\"Continuous\""},
            {"Position=\"Left\"", "Position=\"Right\"", "\"None\"", "ss:Horizontal"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grixtest::SVFakeHost host;
        FakeSheet sheet;
        sheet.cells = {FakeCell {1, 1, "a", {}}};
        sheet.cells[0].style = c.style;
        host.document = {sheet};
        ASSERT_EQ(host.RunExport(ExporterMain, kSVRunHandles | kSVRunCurrentSheet), noErr);
        const std::string& file = host.textOutput;
        // The document has one cell, so its style is S1. Everything before this point includes the
        // default style, which is checked separately below.
        const size_t at = file.find("<Style ss:ID=\"S1\">");
        ASSERT_NE(at, std::string::npos) << file;
        const std::string style = file.substr(at, file.find("</Style>", at) - at);
        for (const std::string& text : c.written)
            EXPECT_NE(style.find(text), std::string::npos) << text << " in " << style;
        for (const std::string& text : c.absent)
            EXPECT_EQ(style.find(text), std::string::npos) << text << " in " << style;
        // The default style holds the same forms.
        const std::string defaults = file.substr(0, at);
        // The second text runs from the colour directly into the pattern colour, so it also proves
        // that no pattern attribute stands between them.
        for (const char* text : {"ss:Vertical=\"Bottom\"", "<Interior ss:Color=\"#FFFFFF\" ss:PatternColor"})
            EXPECT_NE(defaults.find(text), std::string::npos) << text << " in " << defaults;
        // The space after "<Border" matters here: it matches a single side's line but not an
        // enclosing "<Borders" element.
        for (const char* text : {"ss:Horizontal", "ss:Vertical=\"Automatic\"", "=\"None\"", "<Border "})
            EXPECT_EQ(defaults.find(text), std::string::npos) << text << " in " << defaults;
    }
}

TEST(XMLExporter, WritesRichTextAsNestedElements)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<SVFFormatRun> runs;
        const char* data;
    };
    // Elements stay open while the next run still needs them: bold opens at 0, italic nests inside
    // it at 2, and both close at 4. A start past the end counts as the end, so 9 in "AB" leaves an
    // empty italic element. A start that goes back counts as the position already reached: with
    // starts 2 and 1, "AB" is plain, the bold run is empty and the italic one takes "CD". No
    // character is lost or written twice. One run gives bare text, since the cell's style carries
    // it.
    const Case cases[] = {
        {"bold, bold italic, plain", "ABCDEF", {StyledRun(0, kSVFaceBold), StyledRun(2, kSVFaceBold | kSVFaceItalic), StyledRun(4, 0)},
            "<B>AB<I>CD</I></B>EF"},
        {"two colours", "redblue", {StyledRun(0, 0, kRed), StyledRun(3, 0, kBlue)},
            "<Font x:Color=\"#FF0000\">red</Font><Font x:Color=\"#0000FF\">blue</Font>"},
        {"a colour shared", "AB", {StyledRun(0, kSVFaceBold, kRed), StyledRun(1, 0, kRed)}, "<Font x:Color=\"#FF0000\"><B>A</B>B</Font>"},
        {"bold then italic", "AB", {StyledRun(0, kSVFaceBold), StyledRun(1, kSVFaceItalic)}, "<B>A</B><I>B</I>"},
        {"super and subscript", "AB", {StyledRun(0, kSVFaceSuperscript | kSVFaceSubscript), StyledRun(1, 0)}, "<Sup><Sub>A</Sub></Sup>B"},
        {"one run", "bold", {StyledRun(0, kSVFaceBold)}, "bold"},
        {"text before the first run", "xxAB", {StyledRun(2, kSVFaceBold), StyledRun(3, 0)}, "xx<B>A</B>B"},
        {"a run past the text", "AB", {StyledRun(0, kSVFaceBold), StyledRun(9, kSVFaceItalic)}, "<B>AB</B><I></I>"},
        {"runs out of order", "ABCD", {StyledRun(2, kSVFaceBold), StyledRun(1, kSVFaceItalic)}, "AB<B></B><I>CD</I>"},
        {"markup in a run", "a<b", {StyledRun(0, kSVFaceBold), StyledRun(1, 0)}, "<B>a</B>&lt;b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grixtest::SVFakeHost host;
        FakeSheet sheet;
        sheet.cells = {FakeCell {1, 1, c.text, c.runs}};
        host.document = {sheet};
        ASSERT_EQ(host.RunExport(ExporterMain, kSVRunHandles | kSVRunCurrentSheet), noErr);
        // Compares only what stands between the tags; the start tag is checked next. With several
        // runs the tag needs its prefix, because the default namespace it declares applies to the
        // element itself too.
        EXPECT_EQ(FirstData(host.textOutput), c.data);
        // Formatting elements are HTML's, as in Excel's files: the element's default namespace says so.
        EXPECT_EQ(FirstDataTag(host.textOutput), c.runs.size() > 1
            ? "<ss:Data ss:Type=\"String\" xmlns=\"http://www.w3.org/TR/REC-html40\">" : "<Data ss:Type=\"String\">");
    }
}

// What XML cannot hold goes out as U+FFFD, and the run, complete, answers 32007 with a note naming the
// cells, runs down a column as ranges, and the sheets whose names lost characters.
TEST(XMLExporter, NamesTheTextsXMLCannotHold)
{
    grixtest::SVFakeHost host;
    FakeSheet data;
    data.name = "Data";
    // The last field gives the text as UTF-16, which can hold an unpaired surrogate. The broken
    // cells are A2, B2 and B3; the two in column B touch, so the message joins them as B2:B3.
    data.cells = {FakeCell {1, 1, "fine", {}}, FakeCell {2, 1, "", {}, 0, kSVValueText, std::nullopt, u"a\u0000b"s},
        FakeCell {2, 2, "", {}, 0, kSVValueText, std::nullopt, u"\xD800"s},
        FakeCell {3, 2, "", {}, 0, kSVValueText, std::nullopt, u"c\u001Fd"s}};
    FakeSheet named;
    named.name = "Bell\x07";
    named.cells = {FakeCell {1, 1, "fine", {}}};
    host.document = {data, named};
    ASSERT_EQ(host.RunExport(ExporterMain, kSVRunHandles | kSVRunAllSheets), kErrExportShortened);
    // The message repeats the sheet's name as the host gave it, with the control character, so
    // that the user can find the sheet. Only the file gets the replacement character.
    EXPECT_EQ(host.runMessage, "Characters XML cannot hold (control characters, unpaired surrogates) were written as "
                               "U+FFFD in 3 cells: Data!A2, Data!B2:B3. Characters XML cannot hold were written as "
                               "U+FFFD in the name of 1 sheet: 'Bell\x07'.");
    const std::string& file = host.textOutput;
    // The literal is split before "b" because "b" is a hexadecimal digit and would otherwise
    // become part of the escape \xBD.
    EXPECT_NE(file.find(">a\xEF\xBF\xBD" "b</Data>"), std::string::npos) << file;
    EXPECT_NE(file.find("<Worksheet ss:Name=\"Bell\xEF\xBF\xBD\">"), std::string::npos) << file;
}

TEST(XMLExporter, WritesNoWorksheetWithoutASheet)
{
    grixtest::SVFakeHost host;
    ASSERT_EQ(host.RunExport(ExporterMain, kSVRunHandles | kSVRunCurrentSheet), noErr);
    // With no sheet there is no cell to take a style from, and the list of styles is empty
    // altogether: even the default style is left out.
    EXPECT_NE(host.textOutput.find("<Styles/><Names/></Workbook>"), std::string::npos);
}

TEST(XMLExporter, AHostErrorEndsTheRunWithoutOutput)
{
    grixtest::SVFakeHost host;
    FakeSheet sheet;
    sheet.cells = {FakeCell {1, 1, "a", {}}};
    host.document = {sheet, sheet};
    // The host's own code has to come back unchanged, so that a cancelled run can be told from a
    // failed one.
    host.cellError = userCanceledErr;
    EXPECT_EQ(host.RunExport(ExporterMain, kSVRunHandles | kSVRunAllSheets), userCanceledErr);
    // Neither kind of output may hold a partial workbook: not the text in memory, and not a file.
    EXPECT_TRUE(host.textOutput.empty());
    EXPECT_TRUE(host.files.empty());
}
