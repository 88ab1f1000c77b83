// The drawing of a worksheet (the part its "drawing" element names): one
// element per anchored picture, shape, chart or connector, handed to the
// host after the sheet's cells as pictures anchored to cells. A picture's
// image goes through the host's picture service; everything that gives no
// picture arrives as a placeholder box of its anchor's size.
#pragma once

#include "plugins/common/SVPictureCrop.h"
#include "plugins/xlsx/cells/CSheetExtents.h"
#include "plugins/xlsx/package/CRelationshipsTable.h"
#include "protocol/SVCallbackData.h"
#include "toolbox/quickdraw/QDTypes.h"

#include <memory>
#include <string>
#include <vector>

struct _xmlNode;
typedef _xmlNode xmlNode;

struct AnchorPoint {
    SInt64 column = 0; // 0-based, as in the file
    SInt64 columnOffset = 0; // EMU
    SInt64 row = 0;
    SInt64 rowOffset = 0;
};

struct CGraphicElement {
    enum class Kind : UInt8 { kAbsolute, kOneCell, kTwoCell };
    Kind kind = Kind::kTwoCell;
    AnchorPoint from;
    AnchorPoint to;
    // Position (absolute anchors) and size (absolute and one-cell anchors), EMU.
    SInt64 x = 0;
    SInt64 y = 0;
    SInt64 width = 0;
    SInt64 height = 0;
    std::string embed; // relationship id of the picture's image, empty when none
    std::string link;  // relationship id of an external image (not loaded)
    SVPictureCrop crop; // the part of the image shown ("srcRect")
};

class CGraphicsArray {
public:
    // Image parts larger than this are not decoded.
    static constexpr size_t kMaxImageBytes = size_t(64) << 20;
    // The largest picture frame asked of the picture service, per side.
    static constexpr SInt16 kMaxFrame = 4096;

    // Reads the drawing part that the relationship id names in the sheet's
    // relationships; a missing or unreadable part gives no element.
    CGraphicsArray(const CRelationshipsTable& sheetRelationships, std::string_view drawingId);

    const std::vector<CGraphicElement>& Elements() const { return mElements; }
    // One ConvertObjectAnchor and AddPictureData per element, in order; the
    // sheet's extents turn the offsets into shares of their cells.
    void DumpGraphics(const CSheetExtents& extents) const;

    // The host anchor of an element: columns and rows 1-based, offsets in
    // 1/1024 of the width of their column and 1/256 of the height of their
    // row, as the sheet's extents give them, kept inside the cell.
    // A one-cell anchor ends where it starts (its size is added in pixels).
    static SVObjectAnchor AnchorOf(const CGraphicElement& element, const CSheetExtents& extents);
    // The pixel rectangle of an element on the sheet, given where its first
    // cell point lies in pixels (what the host converted).
    static SVAnchorPixels PixelsOf(const CGraphicElement& element, const SVAnchorPixels& converted);

private:
    void ReadElement(const xmlNode* anchor);
    // The element's image as a picture through the host's service; null when none.
    PicHandle ConvertImage(const CGraphicElement& element, const Rect& frame) const;

    std::vector<CGraphicElement> mElements;
    std::unique_ptr<CRelationshipsTable> mRelationships;
};
