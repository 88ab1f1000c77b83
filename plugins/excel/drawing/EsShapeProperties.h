// A shape's property table (record 0xF00B, MS-ODRAW 2.2.9): its entries,
// kept sorted by id, and copies of the data blocks the drawing layer reads
// (the WordArt text and font name, the vertices and segments of a custom
// geometry).
#pragma once

#include "foundation/EsGeometryUtils.h"
#include "plugins/excel/drawing/EsObject.h"

#include <vector>

class EsShapeProperties : public EsObject {
public:
    // An empty table.
    EsShapeProperties() = default;
    // Reads the property table record at the offset of the shared buffer.
    explicit EsShapeProperties(long offset);

    const EsPropertyList& GetPropertyList() const { return mEntries; }
    // The entry of a 14-bit id; false when the table has none.
    bool FindProperty(UInt16 id, _FOPTE& entry) const;
    // The geometry rectangle: (0, 0, 21600, 21600) with properties 320 to 323 over it.
    void GetGeoRect(tagDRECT& rect) const;
    // Property 4 in degrees; 0 without it.
    double GetRotationAngleDeg() const;
    // A copy of all entries (an empty list for an empty table).
    std::unique_ptr<EsPropertyList> GetTextProperties() const;
    // Entries of the list that are not complex replace the table's of the same
    // id or join it; nothing for null.
    void MergeProperties(const EsPropertyList* entries);

    // Array blocks of properties 325 and 326, in host order: element count,
    // allocated count, element size, then the elements: the vertices as
    // count pairs of 16-bit coordinates (signed), the segments as count
    // 16-bit values. Null when absent.
    const UInt16* GetVertices() const { return mVertices.empty() ? nullptr : mVertices.data(); }
    const UInt16* GetSegments() const { return mSegments.empty() ? nullptr : mSegments.data(); }
    // Properties 192 and 197 as stored (UTF-16, little-endian); null when absent.
    const UInt8* GetText() const { return mText.empty() ? nullptr : mText.data(); }
    UInt32 GetTextLength() const { return UInt32(mText.size()); }
    const UInt8* GetFontName() const { return mFontName.empty() ? nullptr : mFontName.data(); }
    UInt32 GetFontNameLength() const { return UInt32(mFontName.size()); }

private:
    void ReadPropertyList();
    void Insert(const _FOPTE& entry);
    // The array block of a complex entry at data (of at most available bytes)
    // into out; the bytes the block occupies in the record.
    static size_t ReadArray(const _FOPTE& entry, const UInt8* data, size_t available, bool points,
        std::vector<UInt16>& out);

    std::vector<UInt16> mVertices;
    std::vector<UInt16> mSegments;
    std::vector<UInt8> mText;
    std::vector<UInt8> mFontName;
    EsPropertyList mEntries;
};
