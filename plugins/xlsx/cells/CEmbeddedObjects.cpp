#include "plugins/xlsx/cells/CEmbeddedObjects.h"

#include "plugins/xlsx/xml/XmlNodes.h"
#include "plugins/xlsx/xml/XmlScanner.h"

#include <cstdint>

namespace {

// A number's text is never longer; what follows would not change it.
constexpr size_t kMaxNumberText = 64;

// Calls read at the start of each child element of the element whose start
// was reported, up to that element's end; read takes the child whole
// (reads or skips it up to its end).
template <class Read>
void ForEachChild(XmlScanner& scanner, Read read)
{
    for (;;) {
        const XmlScanner::Event event = scanner.Next();
        if (event == XmlScanner::Event::kEndElement || event == XmlScanner::Event::kEndOfDocument)
            return;
        if (event == XmlScanner::Event::kStartElement)
            read();
    }
}

// The number an element holds as its text, read as drawing parts read theirs.
SInt64 ReadNumber(XmlScanner& scanner, std::string& scratch)
{
    std::string_view text;
    if (scanner.TryReadSimpleText(text))
        return GetCharAsLong(text.substr(0, kMaxNumberText), false);
    scratch.clear();
    for (;;) {
        const XmlScanner::Event event = scanner.Next();
        if (event == XmlScanner::Event::kEndElement || event == XmlScanner::Event::kEndOfDocument)
            break;
        if (event == XmlScanner::Event::kText && scratch.size() < kMaxNumberText)
            scratch.append(scanner.Text().substr(0, kMaxNumberText - scratch.size()));
        else if (event == XmlScanner::Event::kStartElement)
            scanner.SkipElement();
    }
    return GetCharAsLong(scratch, false);
}

void ReadPoint(XmlScanner& scanner, AnchorPoint& point, std::string& scratch)
{
    ForEachChild(scanner, [&] {
        if (scanner.ElementNamespace() == XmlNs::kSpreadsheetDrawing) {
            // The name's view ends with the next event: keep what it is first.
            const std::string name(scanner.ElementName());
            point.Set(name, ReadNumber(scanner, scratch));
        } else {
            scanner.SkipElement();
        }
    });
}

} // namespace

void CEmbeddedObjects::Read(XmlScanner& scanner)
{
    ForEachChild(scanner, [&] {
        if (scanner.IsElement(XmlNs::kSpreadsheet, "oleObject"))
            ReadObject(scanner);
        else if (scanner.IsElement(XmlNs::kMarkupCompatibility, "AlternateContent"))
            ReadAlternatives(scanner);
        else
            scanner.SkipElement();
    });
}

void CEmbeddedObjects::ReadAlternatives(XmlScanner& scanner)
{
    // Each alternative describes the same objects: the later ones are for readers that
    // cannot read the first (whose objects carry their anchors; the others' shapes place them).
    bool taken = false;
    ForEachChild(scanner, [&] {
        const bool alternative = scanner.IsElement(XmlNs::kMarkupCompatibility, "Choice")
            || scanner.IsElement(XmlNs::kMarkupCompatibility, "Fallback");
        if (taken || !alternative) {
            scanner.SkipElement();
            return;
        }
        const size_t before = mObjects.size();
        ForEachChild(scanner, [&] {
            if (scanner.IsElement(XmlNs::kSpreadsheet, "oleObject"))
                ReadObject(scanner);
            else
                scanner.SkipElement();
        });
        taken = mObjects.size() > before;
    });
}

void CEmbeddedObjects::ReadObject(XmlScanner& scanner)
{
    EmbeddedObject object;
    if (const XmlScanner::Attribute* shape = scanner.FindAttribute("shapeId")) {
        const SInt64 number = GetCharAsLong(scanner.Value(*shape, mScratch).substr(0, kMaxNumberText), false);
        object.shapeId = number > 0 && number <= SInt64(UINT32_MAX) ? UInt32(number) : 0;
    }
    ForEachChild(scanner, [&] {
        if (!scanner.IsElement(XmlNs::kSpreadsheet, "objectPr")) {
            scanner.SkipElement();
            return;
        }
        if (const XmlScanner::Attribute* id = scanner.FindAttribute("id", XmlNs::kRelationships)) {
            const std::string_view value = scanner.Value(*id, mScratch);
            if (value.size() <= kMaxIdBytes)
                object.previewId = value;
        }
        ForEachChild(scanner, [&] {
            if (scanner.IsElement(XmlNs::kSpreadsheet, "anchor"))
                object.placed = ReadAnchor(scanner, object);
            else
                scanner.SkipElement();
        });
    });
    if ((object.placed || object.shapeId != 0) && mObjects.size() < kMaxObjects)
        mObjects.push_back(std::move(object));
}

bool CEmbeddedObjects::ReadAnchor(XmlScanner& scanner, EmbeddedObject& object)
{
    bool hasFrom = false;
    bool hasTo = false;
    ForEachChild(scanner, [&] {
        if (scanner.IsElement(XmlNs::kSpreadsheet, "from")) {
            ReadPoint(scanner, object.from, mScratch);
            hasFrom = true;
        } else if (scanner.IsElement(XmlNs::kSpreadsheet, "to")) {
            ReadPoint(scanner, object.to, mScratch);
            hasTo = true;
        } else {
            scanner.SkipElement();
        }
    });
    return hasFrom && hasTo;
}
