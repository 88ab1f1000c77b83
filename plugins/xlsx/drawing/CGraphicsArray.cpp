#include "plugins/xlsx/drawing/CGraphicsArray.h"

#include "plugins/common/SVImporter.h"
#include "plugins/xlsx/XlsxErrors.h"
#include "plugins/xlsx/drawing/PlaceholderPicture.h"
#include "plugins/xlsx/package/CUnzipper.h"
#include "plugins/xlsx/xml/XmlDocument.h"
#include "plugins/xlsx/xml/XmlNodes.h"
#include "toolbox/quickdraw/QDPicture.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace {

// Host picture payload kinds of the picture service.
constexpr SInt16 kPayloadEMF = 3;
constexpr SInt16 kPayloadJPEG = 6;
constexpr SInt16 kPayloadPICT = 7;
constexpr SInt16 kPayloadPNG = 8;
constexpr SInt16 kPayloadWMF = 10;

SInt16 PayloadKindOf(const std::vector<UInt8>& bytes, std::string_view name)
{
    auto startsWith = [&](std::initializer_list<UInt8> magic) {
        return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
    };
    if (startsWith({0xFF, 0xD8, 0xFF}))
        return kPayloadJPEG;
    if (startsWith({0x89, 'P', 'N', 'G'}))
        return kPayloadPNG;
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

UInt16 Clamped16(SInt64 value)
{
    return UInt16(std::clamp<SInt64>(value, 0, 0xFFFF));
}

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
        if (NamespaceOf(child) != XmlNs::kSpreadsheetDrawing)
            continue;
        const std::string_view name = LocalName(child);
        const SInt64 value = GetCharAsLong(GetContent(child), false);
        if (name == "col")
            point.column = value;
        else if (name == "colOff")
            point.columnOffset = value;
        else if (name == "row")
            point.row = value;
        else if (name == "rowOff")
            point.rowOffset = value;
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
    const bool otherObject = FirstChild(anchor, XmlNs::kSpreadsheetDrawing, "sp")
        || FirstChild(anchor, XmlNs::kSpreadsheetDrawing, "grpSp")
        || FirstChild(anchor, XmlNs::kSpreadsheetDrawing, "graphicFrame")
        || FirstChild(anchor, XmlNs::kSpreadsheetDrawing, "cxnSp");
    const xmlNode* picture = FirstChild(anchor, XmlNs::kSpreadsheetDrawing, "pic");
    if (!otherObject && picture) {
        const xmlNode* fill = FirstChild(picture, XmlNs::kSpreadsheetDrawing, "blipFill");
        if (const xmlNode* blip = FirstChild(fill, XmlNs::kDrawingML, "blip")) {
            element.embed = GetProp(blip, "embed", XmlNs::kRelationships).value_or("");
            element.link = GetProp(blip, "link", XmlNs::kRelationships).value_or("");
        }
        if (const xmlNode* source = FirstChild(fill, XmlNs::kDrawingML, "srcRect"))
            element.crop = CropOf(source);
    }
    mElements.push_back(std::move(element));
}

SVObjectAnchor CGraphicsArray::AnchorOf(const CGraphicElement& element, const CSheetExtents& extents)
{
    SVObjectAnchor anchor {};
    SVAnchorCells& cells = anchor.place.cells;
    cells.firstColumn = Clamped16(element.from.column + 1);
    cells.firstColumnOffset = extents.ColumnShare(element.from.column, element.from.columnOffset, kColumnUnit);
    cells.firstRow = Clamped16(element.from.row + 1);
    cells.firstRowOffset = extents.RowShare(element.from.row, element.from.rowOffset, kRowUnit);
    const AnchorPoint& to = element.kind == CGraphicElement::Kind::kTwoCell ? element.to : element.from;
    cells.lastColumn = Clamped16(to.column + 1);
    cells.lastColumnOffset = extents.ColumnShare(to.column, to.columnOffset, kColumnUnit);
    cells.lastRow = Clamped16(to.row + 1);
    cells.lastRowOffset = extents.RowShare(to.row, to.rowOffset, kRowUnit);
    return anchor;
}

SVAnchorPixels CGraphicsArray::PixelsOf(const CGraphicElement& element, const SVAnchorPixels& converted)
{
    switch (element.kind) {
    case CGraphicElement::Kind::kTwoCell:
        return converted;
    case CGraphicElement::Kind::kOneCell:
        return {converted.left, converted.top, Moved(converted.left, Pixels(element.width)),
            Moved(converted.top, Pixels(element.height))};
    case CGraphicElement::Kind::kAbsolute:
        break;
    }
    const SInt32 left = Pixels(element.x);
    const SInt32 top = Pixels(element.y);
    return {left, top, Moved(left, Pixels(element.width)), Moved(top, Pixels(element.height))};
}

PicHandle CGraphicsArray::ConvertImage(const CGraphicElement& element, const Rect& frame) const
{
    if (element.embed.empty() || !mRelationships)
        return nullptr;
    std::vector<UInt8> bytes;
    std::string part;
    if (mRelationships->LoadAsBin(element.embed, kMaxImageBytes, bytes, &part) != noErr)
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
    for (const CGraphicElement& element : mElements) {
        SVObjectAnchor anchor = AnchorOf(element, extents);
        SVFCallbackData convert {};
        convert.record.anchor.anchor = anchor;
        SVImporter::ConvertObjectAnchor(convert);
        const bool converted = convert.error == noErr && (convert.record.anchor.anchor.flags & kSVAnchorAbsolute);
        SVAnchorPixels pixels = converted ? convert.record.anchor.anchor.place.pixels : SVAnchorPixels {};
        if (element.kind != CGraphicElement::Kind::kTwoCell) {
            // Placed by its size: the host takes it in pixels.
            pixels = PixelsOf(element, pixels);
            anchor.place.pixels = pixels;
            anchor.flags = kSVAnchorAbsolute;
        }
        Rect frame {0, 0, 0, 0};
        if (converted || element.kind == CGraphicElement::Kind::kAbsolute) {
            frame.right = SInt16(std::clamp<SInt64>(SInt64(pixels.right) - pixels.left, 0, INT16_MAX));
            frame.bottom = SInt16(std::clamp<SInt64>(SInt64(pixels.bottom) - pixels.top, 0, INT16_MAX));
        }
        PicHandle picture = ConvertImage(element, frame);
        if (!picture)
            picture = GetPlaceHolder(frame);

        SVAnchorRecord record {anchor, kSVObjectKindNone};
        SVFCallbackData data {};
        SVFPictureData& pictureData = data.record.picture;
        pictureData.data.picture = picture; // the host takes it over
        pictureData.anchor = &record;
        pictureData.kind = kSVPictureQuickDraw;
        SVImporter::AddPictureData(data);
    }
}
