/*
 * Writes what the two XML readers report as one flat string, so that two runs over the same bytes
 * can be compared as strings. Both functions wrap the input in a PieceSource, build a reader on it
 * and pull from Next() until the end of the document, the one way out besides an exception.
 * Namespaces go through one fixed prefix table, so the prefix a document chose for itself does not
 * show in the result.
 */
#include "plugins/xlsx/tests/XmlEventText.h"

#include "plugins/xlsx/xml/LooseTagReader.h"

#include <algorithm>
#include <cstring>

namespace xlsxtest {

namespace {

const char* NsName(XmlNs ns)
{
    switch (ns) {
    case XmlNs::kNone: return "";
    case XmlNs::kSpreadsheet: return "m:";
    case XmlNs::kRelationships: return "r:";
    case XmlNs::kDrawingML: return "a:";
    case XmlNs::kVml: return "v:";
    case XmlNs::kOfficeVml: return "o:";
    case XmlNs::kExcelVml: return "x:";
    default: return "?:";
    }
}

} // namespace

size_t PieceSource::Read(UInt8* buffer, size_t capacity)
{
    // With a piece of 5 and 12 bytes of text, reads with enough capacity return 5, 5, 2 and then 0
    // for the end.
    const size_t count = std::min({capacity, mPiece, mText.size() - mAt});
    std::memcpy(buffer, mText.data() + mAt, count);
    mAt += count;
    return count;
}

std::string XmlEventText(const std::string& xml, size_t piece)
{
    PieceSource source(xml, piece);
    XmlScanner scanner(source);
    std::string out;
    std::string scratch;
    bool inText = false;
    for (;;) {
        const XmlScanner::Event event = scanner.Next();
        // The parenthesis is closed before the switch so that it lands ahead of the next tag or
        // the return. Until then it stays open, which hides where the text was cut.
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

std::string LooseTagText(const std::string& markup, size_t piece, size_t textLimit, size_t* examined)
{
    PieceSource source(markup, piece);
    LooseTagReader reader(source);
    std::string out;
    for (;;) {
        const LooseTagReader::Tag tag = reader.Next();
        if (tag == LooseTagReader::Tag::kEndOfDocument) {
            // Taken only at the end, so the count covers the whole run; it stays unwritten if the
            // reader throws.
            if (examined)
                *examined = reader.BytesExamined();
            return out;
        }
        out += tag == LooseTagReader::Tag::kEnd ? "</" : "<";
        out += std::string(NsName(reader.Namespace())) + std::string(reader.Name());
        if (const std::optional<std::string_view> id = reader.Attribute("id"))
            out += " id=" + std::string(*id);
        if (const std::optional<std::string_view> id = reader.Attribute("relid", XmlNs::kOfficeVml))
            out += " o:relid=" + std::string(*id);
        out += reader.IsEmpty() ? "/>" : ">";
        // An empty tag such as "<x:a/>" has no content of its own, so reading text after it would
        // credit it with its parent's.
        if (tag == LooseTagReader::Tag::kStart && !reader.IsEmpty()) {
            const std::string_view text = reader.ReadText(textLimit);
            if (!text.empty())
                out += "(" + std::string(text) + ")";
        }
    }
}

} // namespace xlsxtest
