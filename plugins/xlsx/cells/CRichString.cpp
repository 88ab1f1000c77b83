/*
 * Turns the XML of one string into UTF-16 text plus runs that say where each font begins. Read
 * takes a single plain text on a fast path; otherwise it walks the children and hands each "r" to
 * ReadRun, which appends to the same text and puts its fonts in the caller's store. Text added on
 * either path goes through FinishText, which decodes escapes before it applies the cell limit. The
 * scanner only moves forward, so each reader must consume its element through the end tag before
 * returning.
 */
#include "plugins/xlsx/cells/CRichString.h"

#include "plugins/xlsx/xml/Utf8.h"
#include "plugins/xlsx/xml/XmlNodes.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Escapes are decoded once the whole text is there, so the raw text may be
// up to seven times the cell limit before it is cut.
constexpr size_t kMaxRawUnits = 7 * kMaxCellTextUnits;
// Enough bytes of a text read whole for more units than that: the rest could not show.
constexpr size_t kMaxRawTextBytes = 4 * (kMaxRawUnits + 1);

// An absent attribute gives nullopt, which keeps it apart from a written 0.
std::optional<SInt64> Number(const XmlScanner& scanner, const XmlScanner::Attribute* attribute)
{
    if (!attribute)
        return std::nullopt;
    std::string scratch;
    return GetCharAsLong(scanner.Value(*attribute, scratch), false);
}

} // namespace

// Works in place: seven units shrink to one, so the write position never passes the read position.
// A decoded unit is not looked at again, so "_x005F_x0041_" becomes the literal "_x0041_" and not
// "A".
void CRichString::DecodeEscapes(std::vector<UniChar>& text, size_t start)
{
    const auto hex = [](UniChar c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    };
    size_t to = start;
    for (size_t from = start; from < text.size();) {
        // The length test comes before the look at from + 6, so an escape broken off at the end of
        // the text is copied as it stands.
        if (text[from] == '_' && from + 6 < text.size() && text[from + 1] == 'x' && text[from + 6] == '_') {
            int unit = 0;
            for (size_t i = 2; i < 6 && unit >= 0; ++i) {
                const int digit = hex(text[from + i]);
                // A bad digit turns unit to -1 and ends the loop; the underscore is then copied as
                // plain text. Four digits reach 0xFFFF at most, so the value fits a UniChar:
                // "0041" runs 0, 0, 4, 65.
                unit = digit < 0 ? -1 : unit * 16 + digit;
            }
            if (unit >= 0) {
                text[to++] = UniChar(unit);
                from += 7;
                continue;
            }
        }
        text[to++] = text[from++];
    }
    text.resize(to);
}

// Appends to text, which may already hold earlier runs; start marks where this element's share
// begins.
bool CRichString::ReadText(XmlScanner& scanner, std::vector<UniChar>& text)
{
    const size_t start = text.size();
    bool full = false;
    std::string_view simple;
    if (scanner.TryReadSimpleText(simple)) {
        AppendUtf8AsUtf16(simple.substr(0, kMaxRawTextBytes), text);
        return FinishText(text, start);
    }
    for (;;) {
        switch (scanner.Next()) {
        case XmlScanner::Event::kText:
            if (!full) {
                AppendUtf8AsUtf16(scanner.Text(), text);
                // Past 229369 raw units (7 * 32767) even a text made of escapes alone decodes to
                // more than 32767, so later pieces can be dropped and FinishText still reports the
                // cut. The loop goes on to reach the end tag.
                full = text.size() - start > kMaxRawUnits;
            }
            break;
        case XmlScanner::Event::kStartElement:
            scanner.SkipElement();
            break;
        case XmlScanner::Event::kEndElement:
        case XmlScanner::Event::kEndOfDocument:
            return FinishText(text, start);
        }
    }
}

bool CRichString::FinishText(std::vector<UniChar>& text, size_t start)
{
    // Decoding must come first, because the limit counts decoded units and an early cut could
    // split an escape. It begins at start so that earlier runs are not decoded twice, while the
    // limit below applies to the whole text.
    DecodeEscapes(text, start);
    if (text.size() <= kMaxCellTextUnits)
        return false;
    // Never cut a surrogate pair in two.
    size_t keep = kMaxCellTextUnits;
    // For example, 0xD83D masks to 0xD800, the first half of a pair, so 32766 units are kept.
    if ((text[keep - 1] & 0xFC00) == 0xD800)
        --keep;
    text.resize(keep);
    return true;
}

void CRichString::Read(XmlScanner& scanner, const CTheme* theme, std::vector<FontProperties>& store)
{
    // One object can read string after string, so what the last one left is cleared. The store is
    // not: it collects the properties of all of them.
    text.clear();
    runs.clear();
    cut = false;
    // Most strings are one plain "t": read it and the end in one step each.
    std::string_view simple;
    if (scanner.TryReadTextChild(XmlNs::kSpreadsheet, "t", simple)) {
        AppendUtf8AsUtf16(simple.substr(0, kMaxRawTextBytes), text);
        cut = FinishText(text, 0);
        if (scanner.TryReadEndTag())
            return; // one plain text: no runs
        // More children follow the first text, so it becomes a run in the cell's font and the loop
        // below adds the others after it.
        if (!text.empty())
            runs.push_back(RichRun {0, -1});
    }
    for (;;) {
        const XmlScanner::Event event = scanner.Next();
        if (event == XmlScanner::Event::kEndElement || event == XmlScanner::Event::kEndOfDocument)
            break;
        if (event != XmlScanner::Event::kStartElement)
            continue;
        if (scanner.IsElement(XmlNs::kSpreadsheet, "t")) {
            // A plain text, or one beside runs: it keeps its place in the text.
            const size_t start = text.size();
            if (cut) {
                scanner.SkipElement();
                continue;
            }
            cut = ReadText(scanner, text);
            if (text.size() > start)
                runs.push_back(RichRun {UInt32(start), -1});
        } else if (scanner.IsElement(XmlNs::kSpreadsheet, "r")) {
            ReadRun(scanner, theme, store);
        } else {
            // Phonetic runs end up here; skipping them whole keeps their own "t" out of the text.
            scanner.SkipElement();
        }
    }
    // Runs that all take the cell's font are one plain text.
    if (std::all_of(runs.begin(), runs.end(), [](const RichRun& run) { return run.properties < 0; }))
        runs.clear();
}

void CRichString::ReadRun(XmlScanner& scanner, const CTheme* theme, std::vector<FontProperties>& store)
{
    // Once the text is cut nothing may follow it, but the element must still be consumed.
    if (cut) {
        scanner.SkipElement();
        return;
    }
    FontProperties properties;
    bool hasProperties = false;
    bool hasText = false;
    const size_t start = text.size();
    for (;;) {
        const XmlScanner::Event event = scanner.Next();
        if (event == XmlScanner::Event::kEndElement || event == XmlScanner::Event::kEndOfDocument)
            break;
        if (event != XmlScanner::Event::kStartElement)
            continue;
        // Only the first "rPr" and the first "t" of a run count. The run is recorded after its
        // end, so their order does not matter.
        if (scanner.IsElement(XmlNs::kSpreadsheet, "rPr") && !hasProperties) {
            properties = ReadRunProperties(scanner, theme);
            hasProperties = true;
        } else if (scanner.IsElement(XmlNs::kSpreadsheet, "t") && !hasText && !cut) {
            hasText = true;
            cut = ReadText(scanner, text);
        } else {
            scanner.SkipElement();
        }
    }
    // Runs without text show nothing: only runs with text are kept.
    if (text.size() > start) {
        // Properties are stored only for a run that has text, and the index is their place in the
        // shared store: with five entries there already, this run gets 5.
        SInt32 index = -1;
        if (hasProperties) {
            store.push_back(std::move(properties));
            index = SInt32(store.size() - 1);
        }
        runs.push_back(RichRun {UInt32(start), index});
    }
}

FontProperties CRichString::ReadRunProperties(XmlScanner& scanner, const CTheme* theme)
{
    FontProperties properties;
    // val may be a view into valScratch and is used after the color is read, so rgb and tint
    // decode through a scratch of their own.
    std::string valScratch;
    std::string rgbScratch;
    for (;;) {
        const XmlScanner::Event event = scanner.Next();
        if (event == XmlScanner::Event::kEndElement || event == XmlScanner::Event::kEndOfDocument)
            break;
        if (event != XmlScanner::Event::kStartElement)
            continue;
        if (scanner.ElementNamespace() != XmlNs::kSpreadsheet) {
            scanner.SkipElement();
            continue;
        }
        const std::string child(scanner.ElementName());
        std::optional<std::string_view> val;
        if (const XmlScanner::Attribute* attribute = scanner.FindAttribute("val"))
            val = scanner.Value(*attribute, valScratch);
        ColorAttributes color;
        if (child == "color") {
            color.automatic = scanner.FindAttribute("auto") != nullptr;
            color.indexed = Number(scanner, scanner.FindAttribute("indexed"));
            if (const XmlScanner::Attribute* rgb = scanner.FindAttribute("rgb"))
                color.rgb = std::string(scanner.Value(*rgb, rgbScratch));
            color.theme = Number(scanner, scanner.FindAttribute("theme"));
            // strtod needs a terminated string, hence the copy; text that is no number gives a
            // tint of 0.
            if (const XmlScanner::Attribute* tint = scanner.FindAttribute("tint"))
                color.tint = std::strtod(std::string(scanner.Value(*tint, rgbScratch)).c_str(), nullptr);
        }
        FontProperty property;
        if (ReadFontProperty(child, val, color, theme, property))
            properties.push_back(std::move(property));
        // Moves past the child's end only now, since its attributes belong to the scanner's
        // current event.
        scanner.SkipElement();
    }
    return properties;
}
