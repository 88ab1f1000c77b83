// Parsing parts into trees safely, and the node, value and colour helpers.
#include "plugins/xlsx/XlsxErrors.h"
#include "plugins/xlsx/theme/CTheme.h"
#include "plugins/xlsx/xml/Utf8.h"
#include "plugins/xlsx/xml/XmlColors.h"
#include "plugins/xlsx/xml/XmlDocument.h"
#include "plugins/xlsx/xml/XmlNodes.h"

#include <libxml/globals.h>
#include <libxml/tree.h>

#include <gtest/gtest.h>

#include <string>

namespace {

OSErr Parse(XmlDocument& document, const std::string& text)
{
    return document.Parse(reinterpret_cast<const UInt8*>(text.data()), text.size());
}

// Does nothing; the test below needs only its address, to see whether it is still installed.
void NoHandler(void*, xmlErrorPtr) {}

} // namespace

TEST(XmlDocument, RefusesDocumentTypesEntitiesAndMalformedParts)
{
    // Each entity repeats the one before it several times, so expanding them would multiply the
    // text at every level.
    const std::string laughs = "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\">"
                               "<!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">"
                               "<!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">]>"
                               "<sst><si><t>&lol3;</t></si></sst>";
    // If the entity were resolved, the content of a local file would end up in the text of the
    // element.
    const std::string external = "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                                 "<r>&x;</r>";
    // The last case repeats an attribute whose name is 100000 characters long. That is malformed,
    // and a message quoting the name in full would far exceed the 255 checked below.
    const std::string cases[] = {
        laughs,
        external,
        "<!DOCTYPE r SYSTEM \"http://example.com/r.dtd\"><r/>",
        "<r>&undefined;</r>",
        "<r><a></r>",
        "<r>",
        "",
        "no markup",
        "<r " + std::string(100000, 'a') + "=\"1\" " + std::string(100000, 'a') + "=\"2\"/>",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 60));
        XmlDocument document;
        const OSErr err = Parse(document, text);
        EXPECT_NE(err, noErr);
        // A failed parse leaves no partial tree behind, so callers cannot walk half a part.
        EXPECT_EQ(document.Root(), nullptr);
        // Only this code is expected to come with a message; other errors are judged by the code
        // alone. rfind with position 0 tests for the prefix without searching further.
        if (err == kErrXmlMessage) {
            EXPECT_EQ(document.Message().rfind("xmlLib error(", 0), 0u) << document.Message();
            EXPECT_LE(document.Message().size(), 255u);
        }
    }
}

TEST(XmlDocument, RestoresTheCallersErrorHandler)
{
    int marker = 0;
    // libxml2 keeps the handler and its context outside any document, so a parser that installs
    // its own must put back both. One failing and one successful parse check both ways out.
    xmlSetStructuredErrorFunc(&marker, NoHandler);
    XmlDocument document;
    EXPECT_EQ(Parse(document, "<r><broken></r>"), kErrXmlMessage);
    EXPECT_EQ(Parse(document, "<r/>"), noErr);
    EXPECT_EQ(xmlStructuredError, &NoHandler);
    EXPECT_EQ(xmlStructuredErrorContext, &marker);
    // The context points at a local variable, so it has to be removed before the test returns.
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    ASSERT_NE(document.Root(), nullptr);
    // The same object was parsed twice: the message of the first, failed parse must not survive
    // the second.
    EXPECT_TRUE(document.Message().empty());
}

TEST(XmlNodes, ComparesLooselyAndMatchesNamespacesByUri)
{
    // Case and hyphens do not count, so "en-US" equals "enus". Otherwise the sign gives the order,
    // and a prefix such as "ab" is not equal to "abc".
    EXPECT_EQ(Compare("SheetData", "sheetdata"), 0);
    EXPECT_EQ(Compare("en-US", "EN-us"), 0);
    EXPECT_EQ(Compare("en-US", "enus"), 0);
    EXPECT_LT(Compare("abc", "abd"), 0);
    EXPECT_GT(Compare("b", "a"), 0);
    EXPECT_NE(Compare("ab", "abc"), 0);

    // Prefixes vary between writers: only the namespace URI counts.
    const std::string text = "<x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                             "xmlns:q=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                             "<x:sheetData><x:row r=\"3\"/></x:sheetData>"
                             "<other xmlns=\"urn:other\"><sheetData/></other>"
                             "<x:drawing q:id=\"rId7\" id=\"plain\"/></x:worksheet>";
    XmlDocument document;
    ASSERT_EQ(Parse(document, text), noErr);
    const xmlNode* root = document.Root();
    EXPECT_TRUE(VerifyNode(root, XmlNs::kSpreadsheet, "worksheet"));
    EXPECT_FALSE(VerifyNode(root, XmlNs::kDrawingML, "worksheet"));
    // The row is two levels below the root and is found because the last argument is true. With
    // false, the call from the root's first child, sheetData, does not go down to it.
    const xmlNode* row = FindChildren(root, XmlNs::kSpreadsheet, "row", true);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(GetPropAsLong(row, "r").value_or(0), 3);
    EXPECT_EQ(FindChildren(root->children, XmlNs::kSpreadsheet, "row", false), nullptr);
    const xmlNode* other = FirstChild(root, XmlNs::kOther, "other");
    ASSERT_NE(other, nullptr);
    // This sheetData inherits the default namespace urn:other, so the matching local name is not
    // enough.
    EXPECT_EQ(FirstChild(other, XmlNs::kSpreadsheet, "sheetData"), nullptr);
    const xmlNode* drawing = FirstChild(root, XmlNs::kSpreadsheet, "drawing");
    // The element has two attributes called id, told apart only by their namespace: q:id gives
    // rId7, the one without a prefix "plain".
    EXPECT_EQ(GetProp(drawing, "id", XmlNs::kRelationships).value_or(""), "rId7");
    EXPECT_EQ(GetProp(drawing, "id", XmlNs::kNone).value_or(""), "plain");
    EXPECT_FALSE(GetProp(drawing, "missing").has_value());
}

TEST(XmlNodes, ReadsNumbersAndBooleans)
{
    struct Case {
        const char* text;
        bool hex;
        SInt64 expected;
    };
    // Reading stops at the first character that does not fit, so "10.5" gives 10 and "word" gives
    // 0. A number too large for 64 bits is held at INT64_MAX instead of wrapping.
    const Case numbers[] = {
        {"123", false, 123}, {"-42", false, -42}, {"10.5", false, 10}, {"word", false, 0},
        {"ff", true, 255}, {"FF", true, 255}, {"1A2b", true, 0x1A2B}, {"99999999999999999999999", false, INT64_MAX},
    };
    for (const Case& c : numbers) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GetCharAsLong(c.text, c.hex), c.expected);
    }
    for (const char* yes : {"true", "TRUE", "t", "on", "1", "yes"})
        EXPECT_TRUE(IsTrueText(yes)) << yes;
    for (const char* no : {"false", "0", "2", "off", "no", ""})
        EXPECT_FALSE(IsTrueText(no)) << no;
}

TEST(Utf8, DecodesSequencesAndReplacesDamage)
{
    struct Case {
        std::string bytes;
        std::vector<UniChar> units;
    };
    // U+1F600 less 0x10000 is 0xF600; its upper ten bits give D83D and its lower ten DE00. In the
    // overlong form and the encoded surrogate each byte is replaced by itself, two and three
    // marks, while a sequence cut short by the end gives a single one.
    const Case cases[] = {
        {"\xE2\x82\xAC", {0x20AC}},
        {"\xF0\x9F\x98\x80", {0xD83D, 0xDE00}},
        {"\xC3\xA9t\xC3\xA9", {0xE9, 't', 0xE9}},
        {"a\x80" "b", {'a', 0xFFFD, 'b'}},
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},     // overlong
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}}, // a surrogate
        {"\xE2\x82", {0xFFFD}},              // cut short
    };
    for (const Case& c : cases) {
        std::vector<UniChar> out;
        AppendUtf8AsUtf16(c.bytes, out);
        EXPECT_EQ(out, c.units);
    }
}

TEST(XmlColors, ReadsEveryKindOfColourAttribute)
{
    CTheme theme;
    XmlDocument themeDocument;
    ASSERT_EQ(Parse(themeDocument,
                  "<a:theme xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><a:themeElements>"
                  "<a:clrScheme name=\"x\">"
                  "<a:dk1><a:sysClr val=\"windowText\" lastClr=\"000000\"/></a:dk1>"
                  "<a:lt1><a:sysClr val=\"window\" lastClr=\"FFFFFF\"/></a:lt1>"
                  "<a:dk2><a:srgbClr val=\"1F497D\"/></a:dk2>"
                  "<a:lt2><a:srgbClr val=\"EEECE1\"/></a:lt2>"
                  "<a:accent1><a:srgbClr val=\"4F81BD\"/></a:accent1>"
                  "</a:clrScheme></a:themeElements></a:theme>"),
        noErr);
    // The theme has no font scheme, so the three languages have no effect here.
    theme.Load(themeDocument.Root(), "en-US", "jp-JA", "he-IL");

    struct Case {
        const char* attributes;
        RGBColor expected;
    };
    // No case produces this grey by itself, so finding it afterwards proves that an unreadable or
    // out-of-range attribute left the colour alone.
    const RGBColor start = {0x1234, 0x1234, 0x1234};
    // Eight digits carry a leading byte that is dropped, and each 8-bit part is doubled to 16
    // bits, so 4F becomes 4F4F. Theme 0 gives the window colour and 1 the text colour, although
    // the scheme lists them the other way round. A theme index out of range gives black, whereas
    // an indexed one changes nothing.
    const Case cases[] = {
        {"rgb=\"FF00FF00\"", {0, 0xFFFF, 0}},
        {"rgb=\"00FF00\"", {0, 0xFFFF, 0}},
        {"rgb=\"ff00ff00\"", {0, 0xFFFF, 0}},
        {"rgb=\"ffc0c0c0\"", {0xC0C0, 0xC0C0, 0xC0C0}},
        {"rgb=\"zz\"", start},
        {"indexed=\"2\"", {0xDDDD, 0x0808, 0x0606}},
        {"indexed=\"64\"", {0, 0, 0}},
        {"indexed=\"65\"", {0xFFFF, 0xFFFF, 0xFFFF}},
        {"indexed=\"66\"", start},
        {"indexed=\"-1\"", start},
        {"indexed=\"100000\"", start},
        {"auto=\"0\"", kAutoColor},
        {"theme=\"0\"", {0xFFFF, 0xFFFF, 0xFFFF}},
        {"theme=\"1\"", {0, 0, 0}},
        {"theme=\"4\"", {0x4F4F, 0x8181, 0xBDBD}},
        {"theme=\"99\"", {0, 0, 0}},
        {"theme=\"-5\"", {0, 0, 0}},
        {"rgb=\"FF808080\" tint=\"0\"", {0x8080, 0x8080, 0x8080}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        XmlDocument document;
        ASSERT_EQ(Parse(document, std::string("<color ") + c.attributes + "/>"), noErr);
        RGBColor color = start;
        node2Color(document.Root(), color, &theme);
        EXPECT_EQ(color.red, c.expected.red);
        EXPECT_EQ(color.green, c.expected.green);
        EXPECT_EQ(color.blue, c.expected.blue);
    }
}

TEST(XmlColors, TintsChangeLightnessOnly)
{
    const RGBColor grey = quad2Color(0x80, 0x80, 0x80);
    double hue, lightness, saturation;
    RGBtoHLS(grey, hue, lightness, saturation);
    // Grey has no hue of its own; 170 is the value reported for it.
    EXPECT_EQ(hue, 170);
    EXPECT_EQ(saturation, 0);

    // A negative tint scales the lightness: 128.5 times 0.5 is 64.25, or 0x40 in the upper byte.
    // Shifting by 8 keeps the rounding in the lower byte out of the comparison.
    const RGBColor darker = ApplyTint(grey, -0.5);
    EXPECT_EQ(darker.red, darker.green);
    EXPECT_EQ(darker.red >> 8, 0x40);
    const RGBColor lighter = ApplyTint(grey, 0.4);
    EXPECT_EQ(lighter.red >> 8, 179); // lightness 128.5 moved 40 % of the way to 255

    // A colour keeps its hue: the blue accent darkened stays blue.
    const RGBColor blue = quad2Color(0x4F, 0x81, 0xBD);
    const RGBColor dark = ApplyTint(blue, -0.25);
    EXPECT_LT(dark.blue, blue.blue);
    EXPECT_GT(dark.blue, dark.red);
    // A tint of 1 moves the lightness all the way to 255, where the hue no longer shows.
    const RGBColor white = ApplyTint(blue, 1.0);
    EXPECT_EQ(white.red >> 8, 0xFF);
}
