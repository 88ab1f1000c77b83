// The shapes of a sheet's legacy drawing (its VML part, "legacyDrawing")
// that place the embedded objects without an anchor of their own, as Excel
// 2007 writes them: the "v:shape" whose id (or "o:spid") ends in the object's
// shape number, its "x:Anchor" (left column, offset in pixels, top row,
// offset, right column, offset, bottom row, offset; 0-based) and the preview
// its "v:imagedata" names in the drawing's own relationships. Only the shapes
// of the objects asked for are kept; comments' shapes (ObjectType "Note") are
// none. The part is often not well-formed XML, so its tags are read loosely.
#pragma once

#include "plugins/xlsx/cells/AnchorPoint.h"
#include "plugins/xlsx/cells/CEmbeddedObjects.h"
#include "plugins/xlsx/package/CRelationshipsTable.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class LooseTagReader;

struct LegacyShape {
    AnchorPoint from;
    AnchorPoint to;
    std::string previewId; // in the drawing's relationships; empty when none
};

class CLegacyDrawing {
public:
    // The longest anchor text read; more is white space or damage.
    static constexpr size_t kMaxAnchorText = 1024;

    // Reads the part the id names in the sheet's relationships when one of
    // the objects has no anchor of its own; a missing part places nothing,
    // a damaged one what was read of it.
    CLegacyDrawing(const CRelationshipsTable& sheetRelationships, std::string_view drawingId,
        const std::vector<EmbeddedObject>& objects);
    ~CLegacyDrawing();
    CLegacyDrawing(const CLegacyDrawing&) = delete;
    CLegacyDrawing& operator=(const CLegacyDrawing&) = delete;

    // The shape of that number that places an object; null when there is none.
    const LegacyShape* Find(UInt32 shapeId) const;
    // Where the shapes' previews are found; null without a drawing.
    const CRelationshipsTable* Relationships() const { return mRelationships.get(); }

private:
    void Read(LooseTagReader& reader);
    // The shape the tag starts (its id's number), when it is one asked for and not yet found; -1 else.
    ptrdiff_t WantedShape(const LooseTagReader& reader) const;

    std::vector<UInt32> mWanted;                   // the shape numbers asked for, ascending
    std::vector<std::optional<LegacyShape>> mShapes; // by their index in mWanted
    std::unique_ptr<CRelationshipsTable> mRelationships;
};
