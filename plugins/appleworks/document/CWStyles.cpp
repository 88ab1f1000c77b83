/*
 * Works out what a style number finally gives and writes it over a record the caller supplies. The
 * three Get functions differ only in the format table, element size and style field they choose.
 * Each starts one Walk, whose recursion writes the parents' values before the style's own, so a
 * later write replaces an earlier one and bytes that no style gives keep the caller's value.
 * UpdateStyleInfo repeats the character case over a block of runs, with each run as its own
 * starting record.
 */
#include "plugins/appleworks/document/CWStyles.h"

#include "plugins/appleworks/document/CWBytes.h"
#include "plugins/appleworks/document/CWDocument.h"
#include "plugins/appleworks/document/CWTab.h"

#include <algorithm>
#include <cstring>

using namespace CWOffsets;

namespace CWStyles {

namespace {

// Elements start after a tab's 12-byte header and its extra bytes: 12 + 4 = 16 for the map, 12 +
// 10 = 22 for a format table.
constexpr size_t kMapFirst = 16;     // the style-number map's elements
constexpr size_t kFormatFirst = 22;  // a format table's elements
constexpr size_t kGivenMask = 6;
constexpr size_t kInheritedMask = 8; // 16-bit in cell and graphic formats
constexpr size_t kCharInherited = 10; // 32-bit in character formats

// Properties 4 to 16 of a character format: one style bit each.
constexpr UInt16 kCharStyleBits[13] = {0x1, 0x2, 0x4, 0x2000, 0x80, 0x8, 0x10, 0x20, 0x40, 0x100, 0x200, 0x400, 0x800};
// Properties 4 to 7 of a cell format: one border bit each.
constexpr UInt8 kBorderBits[4] = {0x02, 0x01, 0x08, 0x04};

enum class Kind { character, cell, graphic };

// The walk of one resolution: the styles on the current path and a visit budget.
struct Walk {
    const CWDocument& document;
    Handle sheet;
    Handle formats;
    size_t formatSize;
    size_t formatSlot; // the style's field naming its format
    Kind kind;
    UInt8* out;
    // Element offsets of the styles whose parents are being resolved, not of every style seen.
    // Resolve tests depth against kMaxVisits before it pushes, so an entry always fits.
    size_t path[kMaxVisits];
    int depth = 0;
    int visits = 0;
};

// The element offset of a format index in its table, 0 when there is none.
size_t FormatOffset(const Walk& walk, UInt16 index)
{
    // A count is at most 0xFFFF, so index 0xFFFF fails here without a test of its own. The count
    // is only what the tab claims; Holds then checks the bytes themselves.
    if (!walk.formats || index >= CWTab::Count(walk.formats))
        return 0;
    // With 26-byte elements, index 2 lies at 22 + 26 * 2 = 74. No element starts at 0, which
    // leaves 0 free to mean none.
    const size_t offset = kFormatFirst + walk.formatSize * index;
    return CWBytes::Holds(walk.formats, offset, walk.formatSize) ? offset : 0;
}

// Copies a field of a format element into the same place of the output record.
void CopyField(Handle from, size_t element, size_t field, UInt8* out, size_t size)
{
    std::memcpy(out + field, CWBytes::At(from, element + field, size), size);
}

void ApplyChar(const Walk& walk, size_t element, UInt32 given)
{
    const CWLayout& layout = walk.document.Layout();
    Handle f = walk.formats;
    UInt8* run = walk.out;
    UInt16 selected = 0;
    // The layout's property count must stay at 24 or below: a higher number would fall into the
    // default case and index past the 13 style bits.
    for (UInt32 property = 0; property < layout.charProperties; ++property) {
        if (!(given & (UInt32(1) << property)))
            continue;
        switch (property) {
        case 0:
            PutBigU16(run + kRunFont, CWBytes::U16(f, element + 14));
            break;
        case 1: // the style bits: applied below
            break;
        case 2:
            run[kRunSize] = CWBytes::U8(f, element + 18);
            break;
        case 3:
            run[kRunColor] = CWBytes::U8(f, element + 19);
            break;
        case 17:
        case 18:
        case 19: {
            // Three 5-bit fields share the line word: property 17 has mask 0x001F, 18 has 0x03E0
            // and 19 has 0x7C00. Only the given field is replaced.
            const UInt16 bits = UInt16(0x1F << (5 * (property - 17)));
            const UInt16 line = GetBigU16(run + kRunLine);
            PutBigU16(run + kRunLine, UInt16((line & ~bits) | (CWBytes::U16(f, element + 20) & bits)));
            break;
        }
        case 20:
        case 21:
        case 22:
        case 23:
            run[14 + property - 20] = CWBytes::U8(f, element + 22 + property - 20);
            break;
        default:
            selected |= kCharStyleBits[property - 4];
            break;
        }
    }
    // Property 1 switches the style bits on as a group, and properties 4 to 16 pick which ones are
    // copied. With given 0x12, properties 1 and 4, only bit 0x1 is taken from the format, set or
    // clear, and the run's other bits stay.
    if ((given & 0x2) && selected) {
        const UInt16 bits = GetBigU16(run + kRunStyleBits);
        PutBigU16(run + kRunStyleBits, UInt16((bits & ~selected) | (CWBytes::U16(f, element + 16) & selected)));
    }
}

void ApplyCell(const Walk& walk, size_t element, UInt32 given)
{
    Handle f = walk.formats;
    UInt8* out = walk.out;
    UInt8 collected = 0;
    for (UInt32 property = 0; property <= 12; ++property) {
        if (!(given & (UInt32(1) << property)))
            continue;
        // Properties 0 to 2 are the bytes 10 to 12 and properties 8 to 12 the bytes 14 to 18. Byte
        // 13 between them holds the borders, which are merged bit by bit after the loop.
        if (property <= 2)
            out[10 + property] = CWBytes::U8(f, element + 10 + property);
        else if (property >= 4 && property <= 7)
            collected |= kBorderBits[property - 4];
        else if (property >= 8)
            out[14 + property - 8] = CWBytes::U8(f, element + 14 + property - 8);
    }
    // Property 3 is the switch for the borders. Given 0x18, properties 3 and 4, changes bit 0x02
    // alone.
    if ((given & 0x8) && collected)
        out[kCellBorders] = UInt8((out[kCellBorders] & ~collected) | (CWBytes::U8(f, element + kCellBorders) & collected));
}

void ApplyGraphic(const Walk& walk, size_t element, UInt32 given)
{
    // Property: the fields it copies, {offset, size} pairs.
    struct Field {
        UInt8 offset;
        UInt8 size;
    };
    // A size of 0 marks an unused second pair. Property 5 copies bytes 20 and 26, property 7 byte
    // 22 and the two bytes at 18. The last byte written is 26, so the output record needs at least
    // 27 bytes.
    static constexpr Field kFields[10][2] = {
        {{10, 2}, {0, 0}}, {{12, 1}, {0, 0}}, {{13, 1}, {0, 0}}, {{14, 2}, {0, 0}}, {{16, 2}, {0, 0}},
        {{20, 1}, {26, 1}}, {{21, 1}, {0, 0}}, {{22, 1}, {18, 2}}, {{23, 1}, {0, 0}}, {{24, 2}, {0, 0}},
    };
    for (UInt32 property = 0; property < 10; ++property) {
        if (!(given & (UInt32(1) << property)))
            continue;
        for (const Field& field : kFields[property]) {
            if (field.size)
                CopyField(walk.formats, element, field.offset, walk.out, field.size);
        }
    }
}

void Resolve(Walk& walk, size_t style, UInt32 mask);

void ResolveParent(Walk& walk, size_t style, size_t parentField, UInt32 mask)
{
    const UInt16 parent = CWBytes::U16(walk.sheet, style + parentField);
    if (parent == kNoStyle)
        return;
    const size_t parentStyle = StyleOffset(walk.document, walk.sheet, parent);
    // Only styles on the current path are refused. An ancestor shared by both parents is therefore
    // resolved once for each, and the visit budget is what bounds that repetition.
    if (parentStyle == 0 || std::find(walk.path, walk.path + walk.depth, parentStyle) != walk.path + walk.depth)
        return;
    Resolve(walk, parentStyle, mask);
}

void Resolve(Walk& walk, size_t style, UInt32 mask)
{
    if (walk.visits >= kMaxVisits || walk.depth >= kMaxVisits)
        return;
    ++walk.visits;
    const size_t element = FormatOffset(walk, CWBytes::U16(walk.sheet, style + walk.formatSlot));
    // A style without a usable format element ends its branch here, before its parents are looked
    // at.
    if (element == 0)
        return;
    const bool character = walk.kind == Kind::character;
    // The mask narrows at each level, so a property reaches a distant ancestor only if every style
    // on the way marks it as inherited. Example: a child gives 0x12 and inherits all else; a
    // parent giving 0xD (font, size, colour) passes all three on, since 0xD & ~0x12 is 0xD.
    const UInt32 inherited = (character ? CWBytes::U32(walk.formats, element + kCharInherited)
                                        : CWBytes::U16(walk.formats, element + kInheritedMask)) & mask;
    const UInt32 given = (character ? CWBytes::U32(walk.formats, element + kGivenMask)
                                    : CWBytes::U16(walk.formats, element + kGivenMask)) & mask;
    if (inherited) {
        walk.path[walk.depth++] = style;
        // The order decides conflicts: where both parents give a property, the first parent's
        // value is written last and wins, until the style's own value replaces it below.
        ResolveParent(walk, style, kStyleSecondParent, inherited);
        ResolveParent(walk, style, kStyleFirstParent, inherited);
        --walk.depth;
    }
    switch (walk.kind) {
    case Kind::character:
        ApplyChar(walk, element, given);
        break;
    case Kind::cell:
        ApplyCell(walk, element, given);
        break;
    case Kind::graphic:
        ApplyGraphic(walk, element, given);
        break;
    }
}

void Resolve(const CWDocument& document, UInt16 styleNumber, Kind kind, UInt8* out)
{
    if (styleNumber == kNoStyle)
        return;
    Handle sheet = document.StyleSheet();
    if (!sheet)
        return;
    const size_t style = StyleOffset(document, sheet, styleNumber);
    if (style == 0)
        return;
    const CWLayout& layout = document.Layout();
    size_t formatSlot = kCharFormats;
    size_t formatField = kStyleCharFormat;
    size_t formatSize = layout.charFormatSize;
    if (kind == Kind::cell) {
        formatSlot = kCellFormats;
        formatField = kStyleCellFormat;
        formatSize = kCellFormatSize;
    } else if (kind == Kind::graphic) {
        formatSlot = kGraphicFormats;
        formatField = kStyleGraphicFormat;
        formatSize = kGraphicFormatSize;
    }
    // The format table may be null; FormatOffset then finds no element and the record stays as it
    // was.
    Walk walk{document, sheet, document.SlotBlock(sheet, formatSlot), formatSize, formatField, kind, out, {}};
    Resolve(walk, style, 0xFFFFFFFF);
}

} // namespace

size_t StyleOffset(const CWDocument& document, Handle styleSheet, UInt16 styleNumber)
{
    const CWLayout& layout = document.Layout();
    Handle map = document.SlotBlock(styleSheet, layout.styleNumberMap);
    if (!map || styleNumber >= CWTab::Count(map) || !CWBytes::Holds(map, kMapFirst + 2 * size_t(styleNumber), 2))
        return 0;
    // The map leads from a style number to a position in the sheet, so the two may differ, and the
    // position needs its own check against the sheet's count.
    const UInt16 index = CWBytes::U16(map, kMapFirst + 2 * size_t(styleNumber));
    if (index >= CWTab::Count(styleSheet))
        return 0;
    const size_t offset = layout.StyleOffset(index);
    return CWBytes::Holds(styleSheet, offset, layout.styleSize) ? offset : 0;
}

void GetCharFormat(const CWDocument& document, UInt16 styleNumber, UInt8* run)
{
    Resolve(document, styleNumber, Kind::character, run);
}

void GetCellFormat(const CWDocument& document, UInt16 styleNumber, UInt8* cellFormat)
{
    Resolve(document, styleNumber, Kind::cell, cellFormat);
}

void GetGraphicFormat(const CWDocument& document, UInt16 styleNumber, UInt8* graphicFormat)
{
    Resolve(document, styleNumber, Kind::graphic, graphicFormat);
}

void UpdateStyleInfo(const CWDocument& document, Handle runs)
{
    if (!runs || !document.StyleSheet())
        return;
    const size_t size = document.Layout().styleInfoSize;
    // The block is a plain array without a tab header; bytes after the last whole run are left
    // alone.
    const size_t count = CWBytes::SizeOf(runs) / size;
    for (size_t i = 0; i < count; ++i) {
        // The run is resolved in a local copy, so no pointer into the block is held during the
        // lookups. styleInfoSize must not exceed kMaxRunSize.
        UInt8 run[kMaxRunSize];
        std::memcpy(run, CWBytes::At(runs, i * size, size), size);
        GetCharFormat(document, GetBigU16(run + kRunStyleNumber), run);
        std::memcpy(CWBytes::At(runs, i * size, size), run, size);
    }
}

} // namespace CWStyles
