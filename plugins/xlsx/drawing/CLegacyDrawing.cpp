#include "plugins/xlsx/drawing/CLegacyDrawing.h"

#include "framework/core/LException.h"
#include "plugins/xlsx/cells/CSheetExtents.h"
#include "plugins/xlsx/package/CMemberStream.h"
#include "plugins/xlsx/xml/LooseTagReader.h"
#include "plugins/xlsx/xml/XmlNodes.h"

#include <algorithm>
#include <cstdint>

namespace {

// Anchor offsets count pixels of 96 to the inch, as the sheet's columns do.
constexpr SInt64 kEmuPerPixel = CSheetExtents::kEmuPerColumnPixel;
// An offset further than this is far past any cell; the bound keeps it finite in EMU.
constexpr SInt64 kMaxPixels = INT32_MAX;
// A number's text is never longer; what follows would not change it.
constexpr size_t kMaxNumberText = 64;

// The number a shape's id ends in ("_x0000_s1025": 1025); 0 when it ends in
// no digit or in more than a shape number holds.
UInt32 ShapeNumber(std::string_view id)
{
    size_t start = id.size();
    while (start > 0 && id[start - 1] >= '0' && id[start - 1] <= '9')
        --start;
    UInt64 number = 0;
    for (const char digit : id.substr(start)) {
        number = number * 10 + UInt64(digit - '0');
        if (number > UINT32_MAX)
            return 0;
    }
    return UInt32(number);
}

std::string_view Trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The eight comma-separated numbers of an anchor into the shape's corners;
// false when the text holds fewer.
bool ReadAnchor(std::string_view text, LegacyShape& shape)
{
    SInt64 numbers[8];
    for (SInt64& number : numbers) {
        const size_t comma = text.find(',');
        const std::string_view field = Trimmed(text.substr(0, comma));
        const size_t digit = !field.empty() && field[0] == '-' ? 1 : 0;
        if (field.size() <= digit || field[digit] < '0' || field[digit] > '9')
            return false;
        number = GetCharAsLong(field.substr(0, kMaxNumberText), false);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    const auto emu = [](SInt64 pixels) { return std::clamp(pixels, -kMaxPixels, kMaxPixels) * kEmuPerPixel; };
    shape.from.Set("col", numbers[0]);
    shape.from.Set("colOff", emu(numbers[1]));
    shape.from.Set("row", numbers[2]);
    shape.from.Set("rowOff", emu(numbers[3]));
    shape.to.Set("col", numbers[4]);
    shape.to.Set("colOff", emu(numbers[5]));
    shape.to.Set("row", numbers[6]);
    shape.to.Set("rowOff", emu(numbers[7]));
    return true;
}

} // namespace

CLegacyDrawing::CLegacyDrawing(const CRelationshipsTable& sheetRelationships, std::string_view drawingId,
    const std::vector<EmbeddedObject>& objects)
{
    for (const EmbeddedObject& object : objects) {
        if (!object.placed && object.shapeId != 0)
            mWanted.push_back(object.shapeId);
    }
    if (mWanted.empty() || drawingId.empty())
        return;
    const std::optional<std::string> part = sheetRelationships.FindRelation(drawingId);
    if (!part)
        return;
    std::sort(mWanted.begin(), mWanted.end());
    mWanted.erase(std::unique(mWanted.begin(), mWanted.end()), mWanted.end());
    mShapes.resize(mWanted.size());
    mRelationships = std::make_unique<CRelationshipsTable>(sheetRelationships.Package(), *part);
    try {
        CMemberStream stream(sheetRelationships.Package(), *part);
        LooseTagReader reader(stream);
        Read(reader);
    } catch (const LException&) {
        // A missing part places nothing, a damaged one the shapes read before the damage.
    }
}

CLegacyDrawing::~CLegacyDrawing() = default;

const LegacyShape* CLegacyDrawing::Find(UInt32 shapeId) const
{
    const auto found = std::lower_bound(mWanted.begin(), mWanted.end(), shapeId);
    if (found == mWanted.end() || *found != shapeId || mShapes.empty())
        return nullptr;
    const std::optional<LegacyShape>& shape = mShapes[size_t(found - mWanted.begin())];
    return shape ? &*shape : nullptr;
}

ptrdiff_t CLegacyDrawing::WantedShape(const LooseTagReader& reader) const
{
    // Excel numbers a shape in its id; writers that name shapes there number them in "o:spid".
    std::optional<std::string_view> id = reader.Attribute("spid", XmlNs::kOfficeVml);
    if (!id)
        id = reader.Attribute("id");
    const UInt32 number = id ? ShapeNumber(*id) : 0;
    const auto found = std::lower_bound(mWanted.begin(), mWanted.end(), number);
    if (number == 0 || found == mWanted.end() || *found != number)
        return -1;
    const ptrdiff_t index = found - mWanted.begin();
    return mShapes[size_t(index)] ? -1 : index; // the first shape of a number counts
}

void CLegacyDrawing::Read(LooseTagReader& reader)
{
    ptrdiff_t current = -1; // the index of the wanted shape being read; -1 outside one
    LegacyShape shape;
    bool anchored = false;
    bool note = false;
    const auto finish = [&] {
        if (current >= 0 && anchored && !note)
            mShapes[size_t(current)] = std::move(shape);
        current = -1;
    };
    for (;;) {
        const LooseTagReader::Tag tag = reader.Next();
        if (tag == LooseTagReader::Tag::kEndOfDocument)
            break;
        const bool isShape = reader.Is(XmlNs::kVml, "shape");
        if (tag == LooseTagReader::Tag::kEnd) {
            if (isShape)
                finish();
            continue;
        }
        if (isShape) {
            finish(); // a shape left open ends where the next one starts
            current = WantedShape(reader);
            shape = LegacyShape {};
            anchored = false;
            note = false;
            if (reader.IsEmpty())
                finish();
        } else if (current < 0) {
            continue;
        } else if (reader.Is(XmlNs::kVml, "imagedata")) {
            const std::optional<std::string_view> id = reader.Attribute("relid", XmlNs::kOfficeVml);
            if (id && id->size() <= CEmbeddedObjects::kMaxIdBytes)
                shape.previewId = *id;
        } else if (reader.Is(XmlNs::kExcelVml, "ClientData")) {
            note = reader.Attribute("ObjectType") == "Note";
        } else if (reader.Is(XmlNs::kExcelVml, "Anchor") && !reader.IsEmpty()) {
            anchored = ReadAnchor(reader.ReadText(kMaxAnchorText), shape);
        }
    }
    finish();
}
