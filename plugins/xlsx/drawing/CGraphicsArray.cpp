#include "plugins/xlsx/drawing/CGraphicsArray.h"

#include "plugins/common/SVImporter.h"
#include "plugins/xlsx/XlsxErrors.h"
#include "plugins/xlsx/drawing/CLegacyDrawing.h"
#include "plugins/xlsx/drawing/PlaceholderPicture.h"
#include "plugins/xlsx/package/CUnzipper.h"
#include "plugins/xlsx/xml/XmlDocument.h"
#include "plugins/xlsx/xml/XmlNodes.h"
#include "toolbox/imaging/GIFDecoder.h"
#include "toolbox/imaging/TIFFDecoder.h"
#include "toolbox/quickdraw/QDPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace {

// Host picture payload kinds of the picture service.
constexpr SInt16 kPayloadBitmap = 2; // the service knows a BMP file by its header
constexpr SInt16 kPayloadEMF = 3;
constexpr SInt16 kPayloadJPEG = 6;
constexpr SInt16 kPayloadPICT = 7;
constexpr SInt16 kPayloadPNG = 8;
constexpr SInt16 kPayloadWMF = 10;
constexpr SInt16 kPayloadGIF = 11;
constexpr SInt16 kPayloadTIFF = 12;

SInt16 PayloadKindOf(const std::vector<UInt8>& bytes, std::string_view name)
{
    auto startsWith = [&](std::initializer_list<UInt8> magic) {
        return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
    };
    if (startsWith({0xFF, 0xD8, 0xFF}))
        return kPayloadJPEG;
    if (startsWith({0x89, 'P', 'N', 'G'}))
        return kPayloadPNG;
    if (startsWith({'B', 'M'}))
        return kPayloadBitmap;
    if (IsGIFData(bytes.data(), bytes.size()))
        return kPayloadGIF;
    if (IsTIFFData(bytes.data(), bytes.size()))
        return kPayloadTIFF;
    if (startsWith({0xD7, 0xCD, 0xC6, 0x9A}) || startsWith({0x01, 0x00, 0x09, 0x00}) || startsWith({0x02, 0x00, 0x09, 0x00}))
        return kPayloadWMF;
    // An enhanced metafile starts with its header record, which carries " EMF" at byte 40.
    constexpr UInt8 kEmfSignature[] = {' ', 'E', 'M', 'F'};
    if (startsWith({0x01, 0x00, 0x00, 0x00}) && bytes.size() >= 44
        && std::equal(std::begin(kEmfSignature), std::end(kEmfSignature), bytes.begin() + 40))
        return kPayloadEMF;
    const std::string_view suffix = name.substr(std::min(name.size(), name.rfind('.') + 1));
    if (Compare(suffix, "pict") == 0 || Compare(suffix, "pct") == 0)
        return kPayloadPICT;
    return 0;
}

// The host's units of a cell offset: 1/1024 of the column's width, 1/256 of the row's height.
constexpr UInt16 kColumnUnit = 1024;
constexpr UInt16 kRowUnit = 256;

// The host's 1-based number of a 0-based column or row, kept within the sheet.
UInt16 Numbered(SInt64 index, SInt64 last)
{
    return UInt16(std::clamp<SInt64>(index, 0, last) + 1);
}

// Members of a group further from it than this many times its size are as
// far off the sheet as any: the bound keeps every share finite.
constexpr double kMaxShare = 1e6;

// EMU to the sheet's pixels (96 to the inch, as the cell offsets count them).
SInt32 Pixels(SInt64 emu)
{
    constexpr SInt64 kEmuPerPixel = 9525;
    constexpr SInt64 kLimit = SInt64(INT32_MAX) * kEmuPerPixel;
    return SInt32(std::clamp<SInt64>(emu, -kLimit, kLimit) / kEmuPerPixel);
}

SInt32 Moved(SInt32 from, SInt64 by)
{
    return SInt32(std::clamp<SInt64>(SInt64(from) + by, INT32_MIN, INT32_MAX));
}

// A share of the way from start to end, in whole pixels.
SInt32 Between(SInt32 start, SInt32 end, double share)
{
    const double value = std::round(start + share * (double(end) - start));
    return SInt32(std::clamp(value, double(INT32_MIN), double(INT32_MAX)));
}

// The "cx" and "cy" (or "x" and "y") of an element, in EMU; 0 when absent.
void ReadPair(const xmlNode* element, const char* first, const char* second, SInt64& outFirst, SInt64& outSecond)
{
    if (!element)
        return;
    outFirst = GetCharAsLong(GetProp(element, first).value_or(""), false);
    outSecond = GetCharAsLong(GetProp(element, second).value_or(""), false);
}

void ReadAnchor(const xmlNode* element, AnchorPoint& point)
{
    for (const xmlNode* child = FirstElement(element); child; child = NextElement(child)) {
        if (NamespaceOf(child) == XmlNs::kSpreadsheetDrawing)
            point.Set(LocalName(child), GetCharAsLong(GetContent(child), false));
    }
}

// A "srcRect": the shares cut off each side, in 1/1000 of a percent.
SVPictureCrop CropOf(const xmlNode* source)
{
    const auto share = [source](const char* side) {
        return double(GetCharAsLong(GetProp(source, side).value_or(""), false)) / 100000;
    };
    return {share("l"), share("t"), share("r"), share("b")};
}

void ReadPicture(const xmlNode* picture, CGraphicElement& element)
{
    const xmlNode* fill = FirstChild(picture, XmlNs::kSpreadsheetDrawing, "blipFill");
    if (const xmlNode* blip = FirstChild(fill, XmlNs::kDrawingML, "blip")) {
        element.embed = GetProp(blip, "embed", XmlNs::kRelationships).value_or("");
        element.link = GetProp(blip, "link", XmlNs::kRelationships).value_or("");
    }
    if (const xmlNode* source = FirstChild(fill, XmlNs::kDrawingML, "srcRect"))
        element.crop = CropOf(source);
}

// Whether properties ("spPr", or its line "a:ln") say that a shape is drawn
// without fill (or line): "a:noFill" there, or no fill of their own and the
// style's reference to the theme's 0 (none). Unsaid is not none.
bool DrawsNothing(const xmlNode* properties, const xmlNode* styleReference)
{
    for (const xmlNode* child = FirstElement(properties); child; child = NextElement(child)) {
        if (NamespaceOf(child) != XmlNs::kDrawingML)
            continue;
        const std::string_view name = LocalName(child);
        if (name == "noFill")
            return true;
        if (name == "solidFill" || name == "gradFill" || name == "blipFill" || name == "pattFill" || name == "grpFill")
            return false;
    }
    return styleReference && GetPropAsLong(styleReference, "idx") == 0;
}

bool HasText(const xmlNode* element)
{
    for (const xmlNode* child = FirstElement(element); child; child = NextElement(child)) {
        if (VerifyNode(child, XmlNs::kDrawingML, "t") ? !GetContent(child).empty() : HasText(child))
            return true;
    }
    return false;
}

// A shape with no fill, no line and no text (of its own, or of the cell it is linked to).
bool PutsNoInk(const xmlNode* shape)
{
    const xmlNode* properties = FirstChild(shape, XmlNs::kSpreadsheetDrawing, "spPr");
    const xmlNode* style = FirstChild(shape, XmlNs::kSpreadsheetDrawing, "style");
    return DrawsNothing(properties, FirstChild(style, XmlNs::kDrawingML, "fillRef"))
        && DrawsNothing(FirstChild(properties, XmlNs::kDrawingML, "ln"), FirstChild(style, XmlNs::kDrawingML, "lnRef"))
        && GetProp(shape, "textlink").value_or("").empty()
        && !HasText(FirstChild(shape, XmlNs::kSpreadsheetDrawing, "txBody"));
}

// The objects an anchor or a group holds.
bool IsObject(const xmlNode* node)
{
    if (NamespaceOf(node) != XmlNs::kSpreadsheetDrawing)
        return false;
    const std::string_view name = LocalName(node);
    return name == "sp" || name == "grpSp" || name == "graphicFrame" || name == "cxnSp" || name == "pic"
        || name == "contentPart";
}

// An object's place in its group's child space ("a:xfrm"): in the properties
// of shapes, pictures, connectors and groups, of its own in a chart's frame.
const xmlNode* TransformOf(const xmlNode* object)
{
    const std::string_view name = LocalName(object);
    if (name == "graphicFrame")
        return FirstChild(object, XmlNs::kSpreadsheetDrawing, "xfrm");
    const xmlNode* properties = FirstChild(object, XmlNs::kSpreadsheetDrawing, name == "grpSp" ? "grpSpPr" : "spPr");
    return FirstChild(properties, XmlNs::kDrawingML, "xfrm");
}

// A transform's offset and extent in EMU: doubles, as files may give any
// 64-bit numbers and they are added. All 0 when absent.
struct Span {
    double x = 0;
    double y = 0;
    double cx = 0;
    double cy = 0;
};

Span ReadSpan(const xmlNode* transform, const char* offset, const char* extent)
{
    SInt64 x = 0, y = 0, cx = 0, cy = 0;
    ReadPair(FirstChild(transform, XmlNs::kDrawingML, offset), "x", "y", x, y);
    ReadPair(FirstChild(transform, XmlNs::kDrawingML, extent), "cx", "cy", cx, cy);
    return {double(x), double(y), double(cx), double(cy)};
}

// One axis of a group's child space, mapped onto the group's place.
struct Axis {
    double origin;
    double extent;
    double start; // share of the anchor's rectangle where origin lies
    double end;   // and where origin + extent lies

    // A child space without size is the group's own space.
    Axis(double childOffset, double childExtent, double offset, double extent, double startShare, double endShare)
        : origin(childExtent > 0 ? childOffset : offset),
          extent(childExtent > 0 ? childExtent : extent),
          start(startShare),
          end(endShare)
    {
    }

    // The share of the anchor's rectangle at a coordinate of the child space;
    // in a group without size, its start.
    double ShareAt(double value) const
    {
        if (!(extent > 0))
            return start;
        return std::clamp(start + (value - origin) / extent * (end - start), -kMaxShare, kMaxShare);
    }
};

bool IsWhole(const CGraphicElement::Place& place)
{
    return place.left == 0 && place.top == 0 && place.right == 1 && place.bottom == 1;
}

// The rectangle kept within the sheet (0 to its far corner), right of and below its own left and top.
SVAnchorPixels Within(const SVAnchorPixels& pixels, const SVAnchorPixels& sheet)
{
    // By value: the protocol's records are packed, their fields take no references.
    const SInt32 right = sheet.right;
    const SInt32 bottom = sheet.bottom;
    const SInt32 left = std::clamp(SInt32(pixels.left), 0, right);
    const SInt32 top = std::clamp(SInt32(pixels.top), 0, bottom);
    return {left, top, std::clamp(SInt32(pixels.right), left, right), std::clamp(SInt32(pixels.bottom), top, bottom)};
}

// The sheet's rectangle as the host places its cells: from (0, 0) to the
// far corner of its last cell; as far as pixels go when the host does not say.
SVAnchorPixels SheetPixels()
{
    SVFCallbackData convert {};
    const UInt16 column = Numbered(AnchorPoint::kLastColumn, AnchorPoint::kLastColumn);
    const UInt16 row = Numbered(AnchorPoint::kLastRow, AnchorPoint::kLastRow);
    convert.record.anchor.anchor.place.cells = {column, kColumnUnit, row, kRowUnit, column, kColumnUnit, row, kRowUnit};
    SVImporter::ConvertObjectAnchor(convert);
    const SVObjectAnchor& converted = convert.record.anchor.anchor;
    if (convert.error != noErr || !(converted.flags & kSVAnchorAbsolute))
        return {0, 0, INT32_MAX, INT32_MAX};
    return {0, 0, std::max(SInt32(converted.place.pixels.left), 0), std::max(SInt32(converted.place.pixels.top), 0)};
}

} // namespace

CGraphicsArray::CGraphicsArray(const CRelationshipsTable& sheetRelationships, std::string_view drawingId)
{
    XmlDocument document;
    std::string part;
    if (sheetRelationships.LoadAsXML(drawingId, document, &part) != noErr)
        return;
    mRelationships = std::make_unique<CRelationshipsTable>(sheetRelationships.Package(), part);
    const xmlNode* root = document.Root();
    if (!VerifyNode(root, XmlNs::kSpreadsheetDrawing, "wsDr"))
        return;
    // Only elements count: the white space between them is no element.
    for (const xmlNode* child = FirstElement(root); child; child = NextElement(child)) {
        if (NamespaceOf(child) == XmlNs::kSpreadsheetDrawing)
            ReadElement(child);
    }
}

void CGraphicsArray::ReadElement(const xmlNode* anchor)
{
    CGraphicElement element;
    element.relationships = mRelationships.get();
    const std::string_view name = LocalName(anchor);
    if (name == "absoluteAnchor")
        element.kind = CGraphicElement::Kind::kAbsolute;
    else if (name == "oneCellAnchor")
        element.kind = CGraphicElement::Kind::kOneCell;
    if (element.kind != CGraphicElement::Kind::kAbsolute) {
        if (const xmlNode* from = FirstChild(anchor, XmlNs::kSpreadsheetDrawing, "from"))
            ReadAnchor(from, element.from);
    }
    if (element.kind == CGraphicElement::Kind::kTwoCell) {
        if (const xmlNode* to = FirstChild(anchor, XmlNs::kSpreadsheetDrawing, "to"))
            ReadAnchor(to, element.to);
    } else {
        ReadPair(FirstChild(anchor, XmlNs::kSpreadsheetDrawing, "ext"), "cx", "cy", element.width, element.height);
    }
    if (element.kind == CGraphicElement::Kind::kAbsolute)
        ReadPair(FirstChild(anchor, XmlNs::kSpreadsheetDrawing, "pos"), "x", "y", element.x, element.y);
    // An anchor holds one object; of several, a picture counts only when it is alone.
    for (const char* object : {"grpSp", "sp", "graphicFrame", "cxnSp", "pic"}) {
        if (const xmlNode* found = FirstChild(anchor, XmlNs::kSpreadsheetDrawing, object)) {
            ReadObject(found, std::move(element), 0);
            return;
        }
    }
    // Without an object it still shows where the file put something.
    mElements.push_back(std::move(element));
}

void CGraphicsArray::ReadObject(const xmlNode* object, CGraphicElement element, int depth)
{
    const std::string_view name = LocalName(object);
    if (name == "grpSp") {
        if (depth < kMaxGroupDepth)
            ReadGroup(object, std::move(element), depth + 1);
        return;
    }
    if (name == "pic")
        ReadPicture(object, element);
    else if (name == "sp" && PutsNoInk(object))
        return;
    mElements.push_back(std::move(element));
}

void CGraphicsArray::ReadGroup(const xmlNode* group, CGraphicElement member, int depth)
{
    // The members' transforms are in the group's child space, which "chOff"
    // and "chExt" map onto the group's own place.
    const CGraphicElement::Place frame = member.place;
    const xmlNode* transform = TransformOf(group);
    const Span own = ReadSpan(transform, "off", "ext");
    const Span child = ReadSpan(transform, "chOff", "chExt");
    const Axis across(child.x, child.cx, own.x, own.cx, frame.left, frame.right);
    const Axis down(child.y, child.cy, own.y, own.cy, frame.top, frame.bottom);
    for (const xmlNode* object = FirstElement(group); object; object = NextElement(object)) {
        if (!IsObject(object))
            continue;
        const Span place = ReadSpan(TransformOf(object), "off", "ext");
        member.place = {across.ShareAt(place.x), down.ShareAt(place.y), across.ShareAt(place.x + place.cx),
            down.ShareAt(place.y + place.cy)};
        ReadObject(object, member, depth);
    }
}

void CGraphicsArray::AddEmbeddedObjects(const CRelationshipsTable& sheetRelationships,
    const std::vector<EmbeddedObject>& objects, const CLegacyDrawing& legacyDrawing)
{
    for (const EmbeddedObject& object : objects) {
        CGraphicElement element;
        element.objectKind = kEmbeddedObjectKind;
        if (object.placed) {
            element.from = object.from;
            element.to = object.to;
            element.relationships = &sheetRelationships;
            element.embed = object.previewId;
        } else if (const LegacyShape* shape = legacyDrawing.Find(object.shapeId)) {
            element.from = shape->from;
            element.to = shape->to;
            element.relationships = legacyDrawing.Relationships();
            element.embed = shape->previewId;
        } else {
            continue;
        }
        mElements.push_back(std::move(element));
    }
}

SVObjectAnchor CGraphicsArray::AnchorOf(const CGraphicElement& element, const CSheetExtents& extents)
{
    SVObjectAnchor anchor {};
    SVAnchorCells& cells = anchor.place.cells;
    cells.firstColumn = Numbered(element.from.column, AnchorPoint::kLastColumn);
    cells.firstColumnOffset = extents.ColumnShare(element.from.column, element.from.columnOffset, kColumnUnit);
    cells.firstRow = Numbered(element.from.row, AnchorPoint::kLastRow);
    cells.firstRowOffset = extents.RowShare(element.from.row, element.from.rowOffset, kRowUnit);
    const AnchorPoint& to = element.kind == CGraphicElement::Kind::kTwoCell ? element.to : element.from;
    cells.lastColumn = Numbered(to.column, AnchorPoint::kLastColumn);
    cells.lastColumnOffset = extents.ColumnShare(to.column, to.columnOffset, kColumnUnit);
    cells.lastRow = Numbered(to.row, AnchorPoint::kLastRow);
    cells.lastRowOffset = extents.RowShare(to.row, to.rowOffset, kRowUnit);
    return anchor;
}

SVAnchorPixels CGraphicsArray::PixelsOf(const CGraphicElement& element, const SVAnchorPixels& converted)
{
    SVAnchorPixels whole = converted;
    switch (element.kind) {
    case CGraphicElement::Kind::kTwoCell:
        break;
    case CGraphicElement::Kind::kOneCell:
        whole = {converted.left, converted.top, Moved(converted.left, Pixels(element.width)),
            Moved(converted.top, Pixels(element.height))};
        break;
    case CGraphicElement::Kind::kAbsolute: {
        const SInt32 left = Pixels(element.x);
        const SInt32 top = Pixels(element.y);
        whole = {left, top, Moved(left, Pixels(element.width)), Moved(top, Pixels(element.height))};
        break;
    }
    }
    if (IsWhole(element.place))
        return whole;
    const CGraphicElement::Place& place = element.place;
    return {Between(whole.left, whole.right, place.left), Between(whole.top, whole.bottom, place.top),
        Between(whole.left, whole.right, place.right), Between(whole.top, whole.bottom, place.bottom)};
}

PicHandle CGraphicsArray::ConvertImage(const CGraphicElement& element, const Rect& frame) const
{
    if (element.embed.empty() || !element.relationships)
        return nullptr;
    std::vector<UInt8> bytes;
    std::string part;
    if (element.relationships->LoadAsBin(element.embed, kMaxImageBytes, bytes, &part) != noErr)
        return nullptr;
    const SInt16 kind = PayloadKindOf(bytes, part);
    if (kind == 0)
        return nullptr;
    Rect bounded = frame;
    bounded.right = std::min<SInt16>(bounded.right, kMaxFrame);
    bounded.bottom = std::min<SInt16>(bounded.bottom, kMaxFrame);
    PicHandle picture = nullptr;
    CallBackPicture(gParamBlock, bytes.data(), SInt32(bytes.size()), &bounded, kind, 0, 0, &picture);
    CropPicture(picture, element.crop);
    return picture;
}

void CGraphicsArray::DumpGraphics(const CSheetExtents& extents) const
{
    if (mElements.empty())
        return;
    const SVAnchorPixels sheet = SheetPixels();
    for (const CGraphicElement& element : mElements) {
        SVObjectAnchor anchor = AnchorOf(element, extents);
        SVFCallbackData convert {};
        convert.record.anchor.anchor = anchor;
        SVImporter::ConvertObjectAnchor(convert);
        const bool converted = convert.error == noErr && (convert.record.anchor.anchor.flags & kSVAnchorAbsolute);
        SVAnchorPixels pixels = converted ? convert.record.anchor.anchor.place.pixels : SVAnchorPixels {};
        if (element.kind != CGraphicElement::Kind::kTwoCell || !IsWhole(element.place)) {
            // Placed by its size, or inside a group: the host takes it in pixels.
            pixels = Within(PixelsOf(element, pixels), sheet);
            anchor.place.pixels = pixels;
            anchor.flags = kSVAnchorAbsolute;
        }
        Rect frame {0, 0, 0, 0};
        if (converted || element.kind == CGraphicElement::Kind::kAbsolute) {
            frame.right = SInt16(std::clamp<SInt64>(SInt64(pixels.right) - pixels.left, 0, INT16_MAX));
            frame.bottom = SInt16(std::clamp<SInt64>(SInt64(pixels.bottom) - pixels.top, 0, INT16_MAX));
        }
        PicHandle picture = ConvertImage(element, frame);
        if (!picture && element.objectKind == kSVObjectKindNone)
            picture = GetPlaceHolder(frame);

        SVAnchorRecord record {anchor, element.objectKind};
        SVFCallbackData data {};
        SVFPictureData& pictureData = data.record.picture;
        pictureData.data.picture = picture; // the host takes it over
        pictureData.anchor = &record;
        pictureData.kind = kSVPictureQuickDraw;
        SVImporter::AddPictureData(data);
    }
}
