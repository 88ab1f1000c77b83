// The drawing of a worksheet (the part its "drawing" element names) and the
// files the sheet embeds: one element per anchored picture, shape, chart,
// connector or embedded object, and one per member of a group (groups give
// no element of their own), handed to the host after the sheet's cells as
// pictures anchored to cells. A picture's image and an embedded object's
// preview go through the host's picture service; everything else that gives
// no picture arrives as a placeholder box of its size, an embedded object as
// the host's placeholder that names it. A shape that puts no ink (no fill,
// no line, no text) is not sent: a placeholder would show what is not there.
#pragma once

#include "plugins/common/SVPictureCrop.h"
#include "plugins/xlsx/cells/AnchorPoint.h"
#include "plugins/xlsx/cells/CEmbeddedObjects.h"
#include "plugins/xlsx/cells/CSheetExtents.h"
#include "plugins/xlsx/package/CRelationshipsTable.h"
#include "protocol/SVCallbackData.h"
#include "toolbox/quickdraw/QDTypes.h"

#include <memory>
#include <string>
#include <vector>

struct _xmlNode;
typedef _xmlNode xmlNode;
class CLegacyDrawing;

struct CGraphicElement {
    enum class Kind : UInt8 { kAbsolute, kOneCell, kTwoCell };
    // Where an element lies in its anchor's rectangle: shares of its width
    // and height from its left and top edges.
    struct Place {
        double left = 0;
        double top = 0;
        double right = 1;
        double bottom = 1;
    };

    Kind kind = Kind::kTwoCell;
    AnchorPoint from;
    AnchorPoint to;
    // Position (absolute anchors) and size (absolute and one-cell anchors), EMU.
    SInt64 x = 0;
    SInt64 y = 0;
    SInt64 width = 0;
    SInt64 height = 0;
    Place place; // the whole rectangle, but for a member of a group
    const CRelationshipsTable* relationships = nullptr; // where embed and link are found
    std::string embed; // relationship id of the picture's image, empty when none
    std::string link;  // relationship id of an external image (not loaded)
    SVPictureCrop crop; // the part of the image shown ("srcRect")
    // Without a picture: kSVObjectKindNone gets the placeholder box; any other
    // kind no picture, so that the host shows its placeholder naming the kind.
    SInt16 objectKind = kSVObjectKindNone;
};

class CGraphicsArray {
public:
    // Image parts larger than this are not decoded.
    static constexpr size_t kMaxImageBytes = size_t(64) << 20;
    // The largest picture frame asked of the picture service, per side.
    static constexpr SInt16 kMaxFrame = 4096;
    // Groups inside groups are followed this deep; deeper members are left out.
    static constexpr int kMaxGroupDepth = 32;
    // The host's kind of an embedded object: a picture, as Excel's drawing objects count it.
    static constexpr SInt16 kEmbeddedObjectKind = 8;

    // Reads the drawing part that the relationship id names in the sheet's
    // relationships; a missing or unreadable part (or an empty id) gives no element.
    CGraphicsArray(const CRelationshipsTable& sheetRelationships, std::string_view drawingId);
    // Adds the sheet's embedded objects after the drawing's elements, each at
    // its own anchor with its preview from the sheet's relationships, or else
    // where its shape in the legacy drawing puts it, with that shape's preview;
    // an object that neither places is left out. Both outlive the array.
    void AddEmbeddedObjects(const CRelationshipsTable& sheetRelationships, const std::vector<EmbeddedObject>& objects,
        const CLegacyDrawing& legacyDrawing);

    const std::vector<CGraphicElement>& Elements() const { return mElements; }
    // One ConvertObjectAnchor and AddPictureData per element, in order; the
    // sheet's extents turn the offsets into shares of their cells. What goes
    // in pixels is kept within the sheet.
    void DumpGraphics(const CSheetExtents& extents) const;

    // The host anchor of an element: columns and rows 1-based, offsets in
    // 1/1024 of the width of their column and 1/256 of the height of their
    // row, as the sheet's extents give them, kept inside the cell.
    // A one-cell anchor ends where it starts (its size is added in pixels).
    static SVObjectAnchor AnchorOf(const CGraphicElement& element, const CSheetExtents& extents);
    // The pixel rectangle of an element on the sheet, given where its anchor
    // lies in pixels (what the host converted: for a one-cell anchor only its
    // first point counts).
    static SVAnchorPixels PixelsOf(const CGraphicElement& element, const SVAnchorPixels& converted);

private:
    void ReadElement(const xmlNode* anchor);
    // One object of an anchor or a group (a group: each of its members, at
    // depth levels of groups inside the anchor), placed as element says.
    void ReadObject(const xmlNode* object, CGraphicElement element, int depth);
    void ReadGroup(const xmlNode* group, CGraphicElement member, int depth);
    // The element's image as a picture through the host's service; null when none.
    PicHandle ConvertImage(const CGraphicElement& element, const Rect& frame) const;

    std::vector<CGraphicElement> mElements;
    std::unique_ptr<CRelationshipsTable> mRelationships;
};
