// The parser hands over names and namespace names from its dictionary: the
// readers match elements and attributes by address, so a namespace declared
// in any way must arrive as the address Intern gives.
#include "plugins/xmlss/SVXMLParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

class BytesSource : public SVXMLSource {
public:
    explicit BytesSource(std::string bytes) : mBytes(std::move(bytes)) {}
    size_t Read(char* buffer, size_t size) override
    {
        const size_t count = std::min(size, mBytes.size() - mAt);
        std::memcpy(buffer, mBytes.data() + mAt, count);
        mAt += count;
        return count;
    }

private:
    std::string mBytes;
    size_t mAt = 0;
};

struct Seen {
    const char* name;
    const char* uri;
};

class Recorder : public SVXMLContentHandler {
public:
    void StartElement(const SVXMLElement& element) override
    {
        elements.push_back({element.LocalName(), element.NamespaceURI()});
        for (int i = 0; i < element.AttributeCount(); ++i) {
            // The URI as the element hands it over, found through AttributeIn.
            const char* uri = nullptr;
            for (const char* candidate : candidates) {
                if (element.AttributeIn(i, candidate))
                    uri = candidate;
            }
            attributes.push_back({element.AttributeName(i), uri});
        }
    }
    void EndElement() override {}
    void Characters(std::string_view) override {}

    std::vector<const char*> candidates;
    std::vector<Seen> elements;
    std::vector<Seen> attributes;
};

} // namespace

TEST(XMLParser, HandsOverNamespacesAsInternedNames)
{
    SVXMLParser parser;
    const char* a = parser.Intern("urn:example:a");
    const char* b = parser.Intern("urn:example:b");
    Recorder recorder;
    recorder.candidates = {a, b};
    parser.SetHandler(recorder);
    // Declared as the default, under prefixes, again on an inner element, and
    // as a default inside an element of another namespace.
    BytesSource source("<?xml version=\"1.0\"?><root xmlns=\"urn:example:a\" xmlns:p=\"urn:example:a\">"
                       "<p:one p:x=\"1\" y=\"2\"/><q:two xmlns:q=\"urn:example:b\" q:z=\"3\"/>"
                       "<p:three xmlns=\"urn:example:b\"><four/></p:three><five xmlns=\"\"/></root>");
    parser.Parse(source);
    ASSERT_EQ(recorder.elements.size(), 6u);
    const Seen expected[] = {{"root", a}, {"one", a}, {"two", b}, {"three", a}, {"four", b}, {"five", nullptr}};
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(recorder.elements[i].name, parser.Intern(expected[i].name));
        EXPECT_EQ(recorder.elements[i].uri, expected[i].uri); // the address, not only the text
    }
    ASSERT_EQ(recorder.attributes.size(), 3u);
    EXPECT_EQ(recorder.attributes[0].uri, a); // p:x
    EXPECT_EQ(recorder.attributes[1].uri, nullptr); // y: no namespace
    EXPECT_EQ(recorder.attributes[2].uri, b); // q:z
}
