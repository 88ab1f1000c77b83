// The streaming reader: events, namespaces by URI, references, sections,
// pieces of any size from the source, skipping, and malformed input.
#include "framework/core/LException.h"
#include "plugins/xlsx/XlsxErrors.h"
#include "plugins/xlsx/xml/XmlScanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

// Hands the text out in pieces of a fixed size.
class PieceSource : public XmlByteSource {
public:
    PieceSource(std::string text, size_t piece) : mText(std::move(text)), mPiece(piece) {}
    size_t Read(UInt8* buffer, size_t capacity) override
    {
        const size_t count = std::min({capacity, mPiece, mText.size() - mAt});
        std::memcpy(buffer, mText.data() + mAt, count);
        mAt += count;
        return count;
    }

private:
    std::string mText;
    size_t mPiece;
    size_t mAt = 0;
};

const char* NsName(XmlNs ns)
{
    switch (ns) {
    case XmlNs::kNone: return "";
    case XmlNs::kSpreadsheet: return "m:";
    case XmlNs::kRelationships: return "r:";
    case XmlNs::kDrawingML: return "a:";
    default: return "?:";
    }
}

// Every event as text; consecutive text pieces joined.
std::string Events(const std::string& xml, size_t piece = 1 << 20)
{
    PieceSource source(xml, piece);
    XmlScanner scanner(source);
    std::string out;
    std::string scratch;
    bool inText = false;
    for (;;) {
        const XmlScanner::Event event = scanner.Next();
        if (event != XmlScanner::Event::kText && inText) {
            out += ")";
            inText = false;
        }
        switch (event) {
        case XmlScanner::Event::kStartElement:
            out += std::string("<") + NsName(scanner.ElementNamespace()) + std::string(scanner.ElementName());
            for (const XmlScanner::Attribute& attribute : scanner.Attributes())
                out += " " + std::string(NsName(attribute.ns)) + std::string(attribute.name) + "="
                    + std::string(scanner.Value(attribute, scratch));
            out += ">";
            break;
        case XmlScanner::Event::kEndElement:
            out += std::string("</") + NsName(scanner.ElementNamespace()) + std::string(scanner.ElementName()) + ">";
            break;
        case XmlScanner::Event::kText:
            if (!inText)
                out += "(";
            inText = true;
            out += scanner.Text();
            break;
        case XmlScanner::Event::kEndOfDocument:
            return out;
        }
    }
}

SInt32 ErrorOf(const std::string& xml)
{
    try {
        Events(xml);
    } catch (const LException& e) {
        return e.GetErrorCode();
    }
    return noErr;
}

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
    const std::string expected = "<m:worksheet><m:c r=A1 t=s r:id=rId1><m:v>(1&2 <AB\"'>)</m:v></m:c>"
                                 "<m:e></m:e><m:is>(<b>&amp;</b>)</m:is><?:d><inner></inner></?:d>"
                                 "<m:t>(line\nnext\nlast)</m:t><m:a v=a\nb c></m:a></m:worksheet>";
    EXPECT_EQ(Events(xml), expected);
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
    while (text.size() < 3 * XmlScanner::kInitialWindow) {
        text += unit;
        expected += decodedUnit;
    }
    const std::string xml = "<r xmlns=\"" + kMain + "\"><t>" + text + "</t></r>";
    for (const size_t piece : {size_t(1) << 20, size_t(4093)}) {
        SCOPED_TRACE(piece);
        EXPECT_EQ(Events(xml, piece), "<m:r><m:t>(" + expected + ")</m:t></m:r>");
    }
}

TEST(XmlScanner, SkipsElementsWhateverTheyHold)
{
    const std::string xml = "<r xmlns=\"" + kMain + "\"><skip a=\"/>\" b='>'><x/><y>text<!-- </skip> -->"
                            "<![CDATA[</skip>]]><?p </skip>?><z q=\"&lt;\"></z></y></skip><after/></r>";
    PieceSource source(xml, 5);
    XmlScanner scanner(source);
    EXPECT_EQ(scanner.Next(), XmlScanner::Event::kStartElement);
    EXPECT_EQ(scanner.Next(), XmlScanner::Event::kStartElement);
    EXPECT_EQ(scanner.ElementName(), "skip");
    scanner.SkipElement();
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
        EXPECT_EQ(scanner.Next(), XmlScanner::Event::kStartElement);
        EXPECT_EQ(scanner.Next(), XmlScanner::Event::kEndElement);
        EXPECT_EQ(scanner.ElementName(), "row");
        scanner.SkipToEnd();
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
        std::string("\xFF\xFE<\0r\0/\0>\0", 8),
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r/>",
        "text before<r/>",
        "",
        "   ",
    };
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
