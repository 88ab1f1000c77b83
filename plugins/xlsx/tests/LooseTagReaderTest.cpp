// The loose reader of the legacy drawing's tags: markup that is not
// well-formed, sections passed over, quotes, namespaces declared anywhere,
// pieces of any size from the source, and tags and text longer than its window.
#include "plugins/xlsx/tests/XmlEventText.h"
#include "plugins/xlsx/xml/LooseTagReader.h"

#include <gtest/gtest.h>

using xlsxtest::kLooseWorkPerByte;
using xlsxtest::LooseTagText;

// Each case gives a document and the text its tags should come out as. Text in parentheses follows
// an opening tag and stops at the next '<', so "2 < 3" yields "(2 )". Text after an end tag or a
// self-closing one does not appear, nor do style, title or x, only ids.
TEST(LooseTagReader, ReadsTagsWhereverTheMarkupIsNotWellFormed)
{
    const std::string vml = " xmlns:v=\"urn:schemas-microsoft-com:vml\" xmlns:o=\"urn:schemas-microsoft-com:office:office\""
                            " xmlns:x=\"urn:schemas-microsoft-com:office:excel\"";
    // A '?' stands for a namespace that is undeclared so far or not known. Declarations outlive
    // their element: v:c is resolved after </r>, and the default namespace on <f/> still marks
    // <g/> as foreign. <r> has no prefix and comes before any default, so it prints plain.
    const struct {
        const char* what;
        std::string markup;
        std::string tags;
    } cases[] = {
        {"tags, attributes and text", "<xml" + vml + ">\n <v:shape id=\"_x0000_s1025\" style='a>b'>\n"
                "  <v:imagedata o:relid=\"rId1\" o:title=\"\"/>\n  <x:Anchor>\n 1, 0</x:Anchor >\n </v:shape></xml>",
            "<xml>(\n )<v:shape id=_x0000_s1025>(\n  )<v:imagedata o:relid=rId1/><x:Anchor>(\n 1, 0)</x:Anchor>"
            "</v:shape></xml>"},
        {"elements left open, a bare '&', a '<' that starts no tag",
            "<div>Tom & Jerry<br>2 < 3 <3<br/></p></div>", "<div>(Tom & Jerry)<br>(2 )<br/></p></div>"},
        {"comments, sections, instructions and declarations passed over",
            "<!DOCTYPE a><a><!-- <b> --><![CDATA[<c>]]><?pi <d>?><e id = '1' /></a>", "<a><e id=1/></a>"},
        {"quotes of either kind hold '>'", "<a id=\"1>2\" x='\"'/><b id='3'>", "<a id=1>2/><b id=3>"},
        {"a quote that never closes ends at the first '>'", "<a id=\"1><b id=\"2\"/>", "<a id=1><b id=2/>"},
        {"attributes without quotes or values", "<a hidden id=1 x= ='y'/>", "<a id=1/>"},
        {"namespaces hold from where they are declared on",
            "<v:a/><r xmlns:v=\"urn:schemas-microsoft-com:vml\"><v:b/></r><v:c/>"
            "<x:d xmlns:x=\"urn:schemas-microsoft-com:office:excel\"/><o:e/><f xmlns=\"urn:other\"/><g/>",
            "<?:a/><r><v:b/></r><v:c/><x:d/><?:e/><?:f/><?:g/>"},
        {"a document that ends inside a tag", "<a><b id=\"1", "<a>"},
        {"a document that ends inside a comment", "<a/><!-- <b/>", "<a/>"},
        {"nothing but text", "text > more", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Small pieces split "<!--", "]]>", quotes and names across reads; the last size hands
        // over the whole markup at once. The result must be the same for all five.
        for (const size_t piece : {size_t(1), size_t(2), size_t(3), size_t(7), c.markup.size() + 1}) {
            SCOPED_TRACE(piece);
            EXPECT_EQ(LooseTagText(c.markup, piece), c.tags);
        }
    }
}

TEST(LooseTagReader, PassesOverWhatTheWindowCannotHold)
{
    const auto join = [](std::initializer_list<std::string_view> parts) {
        std::string joined;
        for (const std::string_view part : parts)
            joined.append(part);
        return joined;
    };
    // Half a window leaves room for the markup around the value, so the whole tag fits.
    const std::string longValue(LooseTagReader::kMaxWindow / 2, 'y');
    const std::string longText(3 * LooseTagReader::kMaxWindow, 'z');
    // The value alone outgrows the window, so the '>' that ends its tag can never be in view
    // together with its '<'.
    const std::string tooLong(LooseTagReader::kMaxWindow + 10, 'y');
    const std::string opening(LooseTagReader::kMaxWindow + 5, '<');
    const struct {
        const char* what;
        std::string markup;
        std::string tags;
    } cases[] = {
        {"a long tag whole", join({"<a id=\"", longValue, "\"/><b/>"}), join({"<a id=", longValue, "/><b/>"})},
        {"text cut at the limit, the rest passed over", join({"<a>", longText, "</a><b/>"}), "<a>(zzzzzzzzzz)</a><b/>"},
        {"a tag longer than the window is text", join({"<a id=\"", tooLong, "\"/><b/>"}), "<b/>"},
        {"one '<' after another without a '>'", join({opening, "b/>"}), "<b/>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The 10 is the text limit, which is why three windows of 'z' come out as ten. 4093 is
        // prime, so the piece edges drift against any power of two.
        for (const size_t piece : {size_t(4093), c.markup.size() + 1})
            EXPECT_EQ(LooseTagText(c.markup, piece, 10), c.tags) << piece;
    }
}

// Hostile markup costs work in proportion to its size, counted in bytes the reader looks at: a
// byte is scanned for one tag at most, whatever '<' that start nothing, quotes that hold every
// '>' or sections that never end. A tag after the damage is still read where nothing swallows it.
TEST(LooseTagReader, WorkGrowsLinearlyWithTheSource)
{
    const struct {
        const char* what;
        std::string unit;
        bool tagAfter; // the closing tag is read
    } cases[] = {
        {"'<' that start no tag", "<", true},
        {"end tags without a name", "</ ", true},
        {"quotes that hold every '>'", "<a \">\"", true},
        {"quotes of both kinds holding '>'", "<a '>\"", true},
        {"names cut by '<'", "<a", true},
        {"tags that never end", "<a x='1' ", true},
        {"comments that never end", "<!-- <a> ", false},
        {"sections that never end", "<![CDATA[ <a> ", false},
        {"instructions that never end", "<?a <b> ", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The bound per byte stays the same while the size doubles. Work that grew with the square
        // would rise 16 times from the first size to the last, where the source grows only 4
        // times.
        for (const size_t size : {size_t(1) << 14, size_t(1) << 15, size_t(1) << 16}) {
            std::string markup;
            while (markup.size() < size)
                markup += c.unit;
            // The leading '>' ends a tag the units left open, so the shape can be read. Its prefix
            // is never declared, hence the "?:shape" expected below.
            markup += "><v:shape id=\"9\"/>";
            for (const size_t piece : {size_t(1), size_t(4093), markup.size() + 1}) {
                size_t examined = 0;
                // The text limit is above every markup size here, so no text is cut short.
                const std::string tags = LooseTagText(markup, piece, 1 << 20, &examined);
                // Only the tail is compared, since the units before it may yield tags and text of
                // their own.
                EXPECT_EQ(tags.ends_with("<?:shape id=9/>"), c.tagAfter) << size << " bytes in pieces of " << piece;
                EXPECT_LE(examined, kLooseWorkPerByte * markup.size()) << size << " bytes in pieces of " << piece;
            }
        }
    }
}
