#include "plugins/xlsx/tests/XmlEventText.h"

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
    default: return "?:";
    }
}

} // namespace

size_t PieceSource::Read(UInt8* buffer, size_t capacity)
{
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

} // namespace xlsxtest
