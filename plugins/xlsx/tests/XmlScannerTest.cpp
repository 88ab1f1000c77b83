// The streaming reader: events, namespaces by URI, references, sections,
// pieces of any size from the source, skipping, and malformed input.
#include "framework/core/LException.h"
#include "plugins/xlsx/XlsxErrors.h"
#include "plugins/xlsx/tests/XmlEventText.h"
#include "plugins/xlsx/xml/XmlScanner.h"
#include "testing/XlsxTestSupport.h"

#include <gtest/gtest.h>

namespace {

using xlsxtest::PieceSource;

std::string Events(const std::string& xml, size_t piece = 1 << 20)
{
    return xlsxtest::XmlEventText(xml, piece);
}

// Reads the input through and gives the code of the LException thrown on the way, or noErr when
// the end is reached. The event text is dropped; an exception of another type passes through and
// fails the test.
SInt32 ErrorOf(const std::string& xml, size_t piece = 1 << 20)
{
    try {
        Events(xml, piece);
    } catch (const LException& e) {
        return e.GetErrorCode();
    }
    return noErr;
}

using xlsxtest::Utf16Bytes;

// The scanner knows a namespace by these URIs, so elements bound to the first come out as "m:" and
// attributes bound to the second as "r:", whatever prefix a test declares.
const std::string kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const std::string kRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

} // namespace

TEST(XmlScanner, ReportsElementsAttributesAndText)
{
    const std::string xml = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                            "<!-- a comment with <tags> -->"
                            "<x:worksheet xmlns:x=\"" + kMain + "\" xmlns:rel=\"" + kRel + "\">"
                            "<x:c r='A1' t=\"s\" rel:id=\"rId1\"><x:v>1&amp;2 &lt;&#65;&#x42;&quot;&apos;&gt;</x:v></x:c>"
                            "<?pi data?><x:e/>"
                            "<x:is><![CDATA[<b>&amp;</b>]]></x:is>"
                            "<d xmlns=\"urn:other\"><inner xmlns=\"\"/></d>"
                            "<x:t>line\r\nnext\rlast</x:t>"
                            "<x:a v=\"a&#10;b\tc\"/>"
                            "</x:worksheet>trailing is not read";
    // The prefixes x and rel turn into m and r. The comment and the processing instruction leave
    // no trace, and the empty element gives a start and an end. &#65; and &#x42; become A and B,
    // while CDATA keeps its &amp; as written. CR LF and a lone CR each become one LF. In the
    // attribute, &#10; stays a line feed but a literal tab becomes a space. xmlns="" takes inner
    // out of any namespace, hence no prefix.
    const std::string expected = "<m:worksheet><m:c r=A1 t=s r:id=rId1><m:v>(1&2 <AB\"'>)</m:v></m:c>"
                                 "<m:e></m:e><m:is>(<b>&amp;</b>)</m:is><?:d><inner></inner></?:d>"
                                 "<m:t>(line\nnext\nlast)</m:t><m:a v=a\nb c></m:a></m:worksheet>";
    EXPECT_EQ(Events(xml), expected);
    // At a size of 1 the source cuts every tag, reference and line end between its bytes; the
    // other sizes move the cuts around.
    for (const size_t piece : {1, 2, 3, 7, 64}) {
        SCOPED_TRACE(piece);
        EXPECT_EQ(Events(xml, piece), expected);
    }
}

TEST(XmlScanner, DeliversLongTextWholeAcrossWindows)
{
    // References, a CR LF pair and multi-byte characters fall on every
    // possible window boundary somewhere in this text.
    const std::string unit = "abc\xE2\x82\xAC&amp;&#x1F600;\r\n";
    const std::string decodedUnit = "abc\xE2\x82\xAC&\xF0\x9F\x98\x80\n";
    std::string text;
    std::string expected;
    // Each unit is 22 bytes in the source and 12 decoded. The text is grown by its source size, so
    // it spans at least three initial windows and cannot be delivered from a single one.
    while (text.size() < 3 * XmlScanner::kInitialWindow) {
        text += unit;
        expected += decodedUnit;
    }
    const std::string xml = "<r xmlns=\"" + kMain + "\"><t>" + text + "</t></r>";
    // 4093 is 186 times 22 plus 1, so each full read of that size ends one byte further into the
    // unit than the last, and the cuts wander through the references and characters.
    for (const size_t piece : {size_t(1) << 20, size_t(4093)}) {
        SCOPED_TRACE(piece);
        EXPECT_EQ(Events(xml, piece), "<m:r><m:t>(" + expected + ")</m:t></m:r>");
    }
}

TEST(XmlScanner, SkipsElementsWhateverTheyHold)
{
    // Everything that could end the skip too early is in here: "/>" and ">" inside quoted values,
    // and "</skip>" inside a comment, a CDATA section and a processing instruction. The nested y
    // and z must be matched with their own end tags.
    const std::string xml = "<r xmlns=\"" + kMain + "\"><skip a=\"/>\" b='>'><x/><y>text<!-- </skip> -->"
                            "<![CDATA[</skip>]]><?p </skip>?><z q=\"&lt;\"></z></y></skip><after/></r>";
    PieceSource source(xml, 5);
    XmlScanner scanner(source);
    EXPECT_EQ(scanner.Next(), XmlScanner::Event::kStartElement);
    EXPECT_EQ(scanner.Next(), XmlScanner::Event::kStartElement);
    EXPECT_EQ(scanner.ElementName(), "skip");
    scanner.SkipElement();
    // The skip takes the end tag along, so only r is still open and the next event is the start of
    // "after".
    EXPECT_EQ(scanner.Depth(), 1u);
    EXPECT_EQ(scanner.Next(), XmlScanner::Event::kStartElement);
    EXPECT_EQ(scanner.ElementName(), "after");
    scanner.SkipElement(); // an empty element: its end goes too
    EXPECT_EQ(scanner.Next(), XmlScanner::Event::kEndElement);
    EXPECT_EQ(scanner.ElementName(), "r");
    EXPECT_EQ(scanner.Next(), XmlScanner::Event::kEndOfDocument);
}

TEST(XmlScanner, SkipsToTheEndTagOfTheElementBeingRead)
{
    std::string rows;
    for (int r = 1; r <= 500; ++r)
        rows += "<x:row r=\"" + std::to_string(r) + "\"><x:c><x:v>" + std::to_string(r) + "</x:v></x:c></x:row>";
    // "</x:sheetDataX" is not the end tag; "</x:sheetData >" is.
    const std::string xml = "<x:w xmlns:x=\"" + kMain + "\"><x:sheetData><x:row r=\"0\"/>" + rows
        + "<x:sheetDataX></x:sheetDataX></x:sheetData ><x:after/></x:w>";
    for (const size_t piece : {size_t(1), size_t(7), size_t(1) << 20}) {
        SCOPED_TRACE(piece);
        PieceSource source(xml, piece);
        XmlScanner scanner(source);
        EXPECT_EQ(scanner.Next(), XmlScanner::Event::kStartElement);
        EXPECT_EQ(scanner.Next(), XmlScanner::Event::kStartElement);
        EXPECT_EQ(scanner.ElementName(), "sheetData");
        // The empty row gives a start and an end event. Once the end is reported, sheetData is the
        // innermost open element again, and that is the one SkipToEnd leaves; SkipElement above is
        // called right after a start instead.
        EXPECT_EQ(scanner.Next(), XmlScanner::Event::kStartElement);
        EXPECT_EQ(scanner.Next(), XmlScanner::Event::kEndElement);
        EXPECT_EQ(scanner.ElementName(), "row");
        scanner.SkipToEnd();
        // Depth 1 means the end tag of sheetData was consumed as well: the 500 rows and the
        // sheetDataX element are passed over without an event.
        EXPECT_EQ(scanner.Depth(), 1u);
        EXPECT_EQ(scanner.Next(), XmlScanner::Event::kStartElement);
        EXPECT_EQ(scanner.ElementName(), "after");
        EXPECT_EQ(scanner.Next(), XmlScanner::Event::kEndElement);
        EXPECT_EQ(scanner.Next(), XmlScanner::Event::kEndElement);
        EXPECT_EQ(scanner.ElementName(), "w");
    }
    // A part that ends before the end tag is damage.
    PieceSource source("<w xmlns=\"" + kMain + "\"><sheetData><row/><row>", 3);
    XmlScanner scanner(source);
    // The four events are the starts of w, sheetData and the first row, and the end of that row.
    // The second row is still unread when SkipToEnd begins, and the source ends inside it.
    scanner.Next();
    scanner.Next();
    scanner.Next();
    scanner.Next();
    try {
        scanner.SkipToEnd();
        ADD_FAILURE() << "no error";
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), kErrXmlMessage);
    }
}

TEST(XmlScanner, RefusesMalformedInput)
{
    const std::string open = "<r xmlns=\"" + kMain + "\">";
    const std::string cases[] = {
        "<!DOCTYPE r [<!ENTITY e \"x\">]><r>&e;</r>",
        open + "&undefined;</r>",
        open + "&#0;</r>",
        open + "&#xD800;</r>",
        open + "&amp</r>",
        open + "<a></b></r>",
        open + "<a>",
        open + "<p:a/></r>",
        open + "<a b=\"1\"c=\"2\"/></r>",
        open + "<a b=1/></r>",
        open + "<a b=\"1/></r>",
        open + "<!-- no end",
        open + "<![CDATA[ no end",
        open + "<!ELEMENT x ANY></r>",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r/>",
        "text before<r/>",
        "",
        "   ",
    };
    // Each case is pulled through to its end or its error, since damage such as a missing end tag
    // shows only when the scanner gets there. An empty part and one of blanks alone are refused
    // too, because a document needs a root element.
    for (const std::string& xml : cases) {
        SCOPED_TRACE(xml.substr(0, 50));
        EXPECT_EQ(ErrorOf(xml), kErrXmlMessage);
    }
    std::string deep = open;
    for (size_t i = 0; i < XmlScanner::kMaxDepth + 1; ++i)
        deep += "<a>";
    EXPECT_EQ(ErrorOf(deep), kErrXmlMessage);
    // A tag longer than the largest window.
    EXPECT_EQ(ErrorOf(open + "<a b=\"" + std::string(XmlScanner::kMaxWindow, 'x') + "\"/></r>"), kErrXmlMessage);
}

// A declaration must end within its first kilobyte, whether the source hands
// the part over in small reads or fills the window at once; an unclosed one
// never swallows the markup up to a later "?>".
TEST(XmlScanner, RefusesAnUnclosedDeclarationWhateverTheReadSize)
{
    // The declaration is never closed: its 20 bytes and 2000 spaces run on into markup, and the
    // first "?>" belongs to the later processing instruction, ending at byte 2038.
    const std::string unclosed = "<?xml version=\"1.0\" " + std::string(2000, ' ') + "<skipped/><?pi x?><r xmlns=\""
        + kMain + "\"/>";
    // 19 bytes, 1000 spaces and the closing "?>" make 1021 bytes, just inside the kilobyte.
    const std::string longButClosed = "<?xml version=\"1.0\"" + std::string(1000, ' ') + "?><r xmlns=\"" + kMain
        + "\"/>";
    // The small sizes reach the limit only after several reads, while the largest delivers the
    // later "?>" together with the start. Both ways must give the same answer.
    for (const size_t piece : {size_t{1}, size_t{7}, size_t{512}, size_t{1} << 20}) {
        SCOPED_TRACE(piece);
        EXPECT_EQ(ErrorOf(unclosed, piece), kErrXmlMessage);
        EXPECT_EQ(ErrorOf(longButClosed, piece), noErr);
    }
}

namespace {

// The values of the "c" elements of a sheet, read as the sheet reader reads
// them: a "v" child and the end tag in one step each where the window allows,
// events otherwise.
std::string CellValues(const std::string& xml, size_t piece)
{
    PieceSource source(xml, piece);
    XmlScanner scanner(source);
    std::string out;
    for (;;) {
        const XmlScanner::Event event = scanner.Next();
        if (event == XmlScanner::Event::kEndOfDocument)
            return out;
        if (event != XmlScanner::Event::kStartElement || !scanner.IsElement(XmlNs::kSpreadsheet, "c"))
            continue;
        std::string value;
        bool hasValue = false;
        std::string_view simple;
        // On success the whole child is consumed, its end tag included. On failure the loop below
        // must still get the child's start event, so a false return may not lose any input.
        if (scanner.TryReadTextChild(XmlNs::kSpreadsheet, "v", simple)) {
            hasValue = true;
            value = simple;
        }
        // Each child is consumed whole, by reading or by skipping, so an end event seen at this
        // level is always the cell's own.
        for (;;) {
            // Tried only once a value is known; if it fails, the end tag or a further child
            // arrives through Next() instead.
            if (hasValue && scanner.TryReadEndTag())
                break;
            const XmlScanner::Event inner = scanner.Next();
            if (inner == XmlScanner::Event::kEndElement)
                break;
            // Text directly inside the cell, such as the blanks in "<c> <v>4</v> </c>", does not
            // count as a value.
            if (inner != XmlScanner::Event::kStartElement)
                continue;
            // The first v wins: for "<v>1</v><v>2</v>" the second one goes to the branch that
            // skips, and the result is [1].
            if (!hasValue && scanner.IsElement(XmlNs::kSpreadsheet, "v")) {
                hasValue = true;
                // Success must also take the end tag of v, or the outer loop would mistake it for
                // the end of the cell. Otherwise the text is gathered from events, which may come
                // in several parts. Nested elements are skipped whole, so "<b>x</b>9" gives 9 and
                // the first end event belongs to v.
                if (!scanner.TryReadSimpleText(simple)) {
                    for (XmlScanner::Event text; (text = scanner.Next()) != XmlScanner::Event::kEndElement;) {
                        if (text == XmlScanner::Event::kText)
                            value += scanner.Text();
                        else if (text == XmlScanner::Event::kStartElement)
                            scanner.SkipElement();
                    }
                } else {
                    value = simple;
                }
            } else {
                scanner.SkipElement();
            }
        }
        // A cell without a v and one with an empty v both print as "[]".
        out += hasValue ? "[" + value + "]" : "[]";
    }
}

} // namespace

TEST(XmlScanner, ReadsTextChildrenAndEndTagsInOneStepAsTheEventsWould)
{
    struct Case {
        const char* cells;
        const char* expected;
    };
    // The expected values depend on the namespace, not the prefix: s:v is bound to the spreadsheet
    // URI and gives [5], while o:v and a v that redeclares its default namespace give []. A longer
    // name such as vv must not pass for v.
    const Case cases[] = {
        {"<c r=\"A1\"><v>12</v></c><c><v>3.5</v></c>", "[12][3.5]"},
        {"<c><v>1&amp;2&#65;</v></c>", "[1&2A]"},
        {"<c><v>a\r\nb</v></c>", "[a\nb]"},
        {"<c><v/></c><c><v></v></c>", "[][]"},
        {"<c/><c></c>", "[][]"},
        {"<c> <v>4</v> </c>", "[4]"},
        {"<c><v>1</v><v>2</v></c>", "[1]"},
        {"<c><f>A1</f><v>3</v></c>", "[3]"},
        {"<c><vv>8</vv><v>9</v></c>", "[9]"},
        {"<c><v t=\"x\">7</v></c>", "[7]"},
        {"<c><v><b>x</b>9</v></c>", "[9]"},
        {"<c><s:v>5</s:v></c>", "[5]"},
        {"<c><o:v xmlns:o=\"urn:x\">5</o:v></c>", "[]"},
        {"<c><v xmlns=\"urn:other\">6</v></c>", "[]"},
        {"<c><v>5</v><is><t>x</t></is></c>", "[5]"},
    };
    for (const Case& c : cases) {
        // The cell after the tested ones adds "[p]" to every result, which shows that the scanner
        // stood in the right place when they were done. The c in the foreign namespace must add
        // nothing.
        const std::string xml = "<worksheet xmlns=\"" + kMain + "\" xmlns:s=\"" + kMain + "\"><sheetData><row>"
            + c.cells + "<s:c><s:v>p</s:v></s:c></row></sheetData><d xmlns=\"urn:other\"><c><v>0</v></c></d></worksheet>";
        // The large size lets the one-step calls find a whole child in the window, and the small
        // ones cut it up. The answer may not depend on which path was taken.
        for (const size_t piece : {size_t(1), size_t(2), size_t(5), size_t(1) << 20}) {
            SCOPED_TRACE(std::string(c.cells) + " in pieces of " + std::to_string(piece));
            EXPECT_EQ(CellValues(xml, piece), std::string(c.expected) + "[p]");
        }
    }
    // An end tag that does not match is refused on either path.
    for (const char* cells : {"<c><v>1</V></c>", "<c><v>1</v></C>"}) {
        // Names are compared with their case: V does not close v, and C does not close c. The
        // first case breaks the child's end tag, the second the cell's.
        SCOPED_TRACE(cells);
        const std::string xml = "<worksheet xmlns=\"" + kMain + "\">" + std::string(cells) + "</worksheet>";
        EXPECT_THROW(CellValues(xml, 1 << 20), LException);
    }
}

// UTF-16 parts, big- or little-endian, with a byte-order mark or with only
// the XML declaration to tell: the same events as the UTF-8 text, whatever
// the pieces the source hands out (odd ones cut units and pairs).
TEST(XmlScanner, ReadsUtf16OfEitherByteOrder)
{
    // The text mixes characters of one, two, three and four UTF-8 bytes; the last kind takes a
    // surrogate pair in UTF-16.
    const std::string body = "<x:worksheet xmlns:x=\"" + kMain + "\"><x:c r=\"A1\" t=\"caf\xC3\xA9\">"
                             "<x:v>\xE2\x82\xAC \xE6\x9D\xB1 \xF0\x9F\x98\x80 &amp;</x:v></x:c></x:worksheet>";
    const std::string expected = "<m:worksheet><m:c r=A1 t=caf\xC3\xA9><m:v>(\xE2\x82\xAC \xE6\x9D\xB1 "
                                 "\xF0\x9F\x98\x80 &)</m:v></m:c></m:worksheet>";
    const std::string declared = "<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"yes\"?>\r\n" + body;
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"little-endian with a mark", "\xFF\xFE" + Utf16Bytes(declared, false)},
        {"big-endian with a mark", "\xFE\xFF" + Utf16Bytes(declared, true)},
        {"little-endian without a mark", Utf16Bytes(declared, false)},
        {"big-endian without a mark", Utf16Bytes(declared, true)},
        {"a mark and no declaration", "\xFF\xFE" + Utf16Bytes(body, false)},
        {"a declaration naming UTF-8: the bytes decide", Utf16Bytes("<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + body, true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const size_t piece : {size_t(1) << 20, size_t(1), size_t(3), size_t(7)}) {
            SCOPED_TRACE(piece);
            EXPECT_EQ(Events(c.bytes, piece), expected);
        }
    }
    // A surrogate without its partner and an odd last byte become U+FFFD; the text after stays.
    const std::string lone = Utf16Bytes("<r xmlns=\"" + kMain + "\">a", false) + std::string("\x3D\xD8", 2)
        + Utf16Bytes("b", false) + std::string("\x00\xDC", 2) + Utf16Bytes("c</r>", false);
    // 3D D8 is the little-endian unit D83D, a high surrogate with b after it, and 00 DC is DC00, a
    // low surrogate with no high one before it. Each becomes one EF BF BD. The literals are split
    // because b and c are hex digits and would otherwise be read into the escape.
    EXPECT_EQ(Events("\xFF\xFE" + lone), "<m:r>(a\xEF\xBF\xBD" "b\xEF\xBF\xBD" "c)</m:r>");
    // The single byte at the end is half a unit. Replacing it does not close r, so the part is
    // still refused.
    EXPECT_EQ(ErrorOf("\xFF\xFE" + Utf16Bytes("<r xmlns=\"" + kMain + "\">a", false) + "<"), kErrXmlMessage);
}
