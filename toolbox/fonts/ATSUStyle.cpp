/*
 * Keeps the attributes of text styles and answers questions about fonts from the shared
 * FontCatalog. A style is a record with one field per attribute and a setMask telling which were
 * set by the caller. Setting and getting both look the tag up in one table for its size and mask
 * bit, then copy raw bytes to or from the field found for that tag. Line metrics are the
 * exception: they are worked out from the style's face and size when asked for.
 */
#include "toolbox/fonts/ATSUStyleRecord.h"

#include "toolbox/fonts/FontCatalog.h"

#include <cstring>

using grix::fonts::FontCatalog;

namespace {

struct TagInfo {
    ATSUAttributeTag tag;
    ByteCount size;
    UInt32 bit;
};

// The size is both what callers must pass and the number of bytes copied, so it has to equal the
// size of the field in the style. Each bit must be used once, or setting one attribute would mark
// another as set.
constexpr TagInfo kTags[] = {
    {kATSUQDBoldfaceTag, 1, 1u << 0},
    {kATSUQDItalicTag, 1, 1u << 1},
    {kATSUQDUnderlineTag, 1, 1u << 2},
    {kATSUQDCondensedTag, 1, 1u << 3},
    {kATSUQDExtendedTag, 1, 1u << 4},
    {kATSUFontTag, 4, 1u << 5},
    {kATSUSizeTag, 4, 1u << 6},
    {kATSUColorTag, 6, 1u << 7},
    {kATSUCrossStreamShiftTag, 4, 1u << 8},
    {kATSUStyleUnderlineCountOptionTag, 2, 1u << 9},
    {kATSUStyleStrikeThroughTag, 1, 1u << 10},
    {kATSUStyleStrikeThroughCountOptionTag, 2, 1u << 11},
};

const TagInfo* Find(ATSUAttributeTag tag)
{
    for (const TagInfo& info : kTags)
        if (info.tag == tag)
            return &info;
    return nullptr;
}

// Where an attribute lives in the style.
void* FieldOf(OpaqueATSUStyle& s, ATSUAttributeTag tag)
{
    // Each tag in kTags needs a case here: the callers copy through the result without testing it
    // for null.
    switch (tag) {
    case kATSUQDBoldfaceTag: return &s.bold;
    case kATSUQDItalicTag: return &s.italic;
    case kATSUQDUnderlineTag: return &s.underline;
    case kATSUQDCondensedTag: return &s.condensed;
    case kATSUQDExtendedTag: return &s.extended;
    case kATSUFontTag: return &s.font;
    case kATSUSizeTag: return &s.size;
    case kATSUColorTag: return &s.color;
    case kATSUCrossStreamShiftTag: return &s.crossStreamShift;
    case kATSUStyleUnderlineCountOptionTag: return &s.underlineCount;
    case kATSUStyleStrikeThroughTag: return &s.strike;
    case kATSUStyleStrikeThroughCountOptionTag: return &s.strikeCount;
    default: return nullptr;
    }
}

// The line metrics of a style's face at its size; 0 without a face.
Fixed LineMetric(const OpaqueATSUStyle& style, ATSUAttributeTag tag)
{
    const grix::fonts::FontFace* face = FontCatalog::Shared().Face(ATSUStyleFace(style));
    if (!face)
        return 0;
    // Any tag other than ascent and descent is taken as leading; the one caller passes just these
    // three.
    const SInt32 units = tag == kATSUAscentTag ? face->Ascender()
        : tag == kATSUDescentTag               ? face->Descender()
                                               : face->LineGap();
    return ATSUScaled(units, style.size, face->UnitsPerEm());
}

} // namespace

UInt32 ATSUStyleFace(const OpaqueATSUStyle& style)
{
    FontCatalog& catalog = FontCatalog::Shared();
    // A style with no font, or with one the catalog does not have, falls back to the plain face of
    // family 1, so measuring still has a face to work with.
    if (style.font && catalog.Face(style.font))
        return style.font;
    return catalog.FaceFor(1, 0, nullptr);
}

OSStatus ATSUFontCount(ItemCount* fontCount)
{
    if (!fontCount)
        return paramErr;
    *fontCount = FontCatalog::Shared().FaceCount();
    return noErr;
}

OSStatus ATSUGetFontIDs(ATSUFontID fontIDs[], ItemCount arraySize, ItemCount* fontCount)
{
    const ItemCount count = FontCatalog::Shared().FaceCount();
    const ItemCount given = fontIDs ? std::min(arraySize, count) : 0;
    // Font IDs are face numbers counted from 1, as 0 means no font. With 3 faces and room for 2,
    // the array gets 1 and 2 and the count says 2.
    for (ItemCount i = 0; i < given; ++i)
        fontIDs[i] = ATSUFontID(i + 1);
    if (fontCount)
        *fontCount = given;
    return noErr;
}

OSStatus ATSUFONDtoFontID(short fondID, Style fondStyle, ATSUFontID* font, Style* intrinsicStyle)
{
    if (!font)
        return paramErr;
    UInt8 intrinsic = 0;
    // Only bold and italic can choose a face, so other style bits are masked off. The family is
    // looked up first, and an unknown one ends as face 0 and an error.
    const UInt32 face = FontCatalog::Shared().Family(fondID)
        ? FontCatalog::Shared().FaceFor(fondID, UInt8(fondStyle & (bold | italic)), &intrinsic)
        : 0;
    if (!face)
        return kATSUInvalidFontErr;
    *font = face;
    if (intrinsicStyle)
        *intrinsicStyle = intrinsic;
    return noErr;
}

OSStatus ATSUFontIDtoFOND(ATSUFontID font, short* fondID, Style* fondStyle)
{
    SInt16 number = 0;
    UInt8 style = 0;
    if (!FontCatalog::Shared().FamilyOfFace(font, number, style))
        return kATSUInvalidFontErr;
    if (fondID)
        *fondID = number;
    if (fondStyle)
        *fondStyle = style;
    return noErr;
}

OSStatus ATSUCreateStyle(ATSUStyle* style)
{
    if (!style)
        return paramErr;
    *style = new OpaqueATSUStyle;
    return noErr;
}

OSStatus ATSUDisposeStyle(ATSUStyle style)
{
    if (!style)
        return kATSUInvalidStyleErr;
    delete style;
    return noErr;
}

// Puts back the default values and mask in place, so the caller's style pointer stays good.
OSStatus ATSUClearStyle(ATSUStyle style)
{
    if (!style)
        return kATSUInvalidStyleErr;
    *style = OpaqueATSUStyle{};
    return noErr;
}

OSStatus ATSUSetAttributes(ATSUStyle style, ItemCount count, const ATSUAttributeTag tags[], const ByteCount sizes[],
                           const ConstATSUAttributeValuePtr values[])
{
    if (!style)
        return kATSUInvalidStyleErr;
    if (count > 0 && (!tags || !sizes || !values))
        return paramErr;
    // Attributes are applied one by one as they pass their checks, so those ahead of a refused one
    // remain set.
    for (ItemCount i = 0; i < count; ++i) {
        const TagInfo* info = Find(tags[i]);
        if (!info)
            return kATSUInvalidAttributeTagErr;
        if (sizes[i] != info->size || !values[i])
            return kATSUInvalidAttributeSizeErr;
        if (tags[i] == kATSUFontTag) {
            ATSUFontID font;
            // Values come as untyped pointers that need not be aligned, hence the copy into a
            // local before the check.
            std::memcpy(&font, values[i], 4);
            if (!FontCatalog::Shared().Face(font))
                return kATSUInvalidFontErr;
        }
        if (tags[i] == kATSUSizeTag) {
            Fixed size;
            std::memcpy(&size, values[i], 4);
            if (size <= 0)
                return kATSUInvalidAttributeValueErr;
        }
        std::memcpy(FieldOf(*style, tags[i]), values[i], info->size);
        style->setMask |= info->bit;
    }
    return noErr;
}

OSStatus ATSUGetAttribute(ATSUStyle style, ATSUAttributeTag tag, ByteCount expectedSize, ATSUAttributeValuePtr value,
                          ByteCount* actualSize)
{
    if (!style)
        return kATSUInvalidStyleErr;
    // The metrics are answered before the table is searched, because they are not in it and cannot
    // be set.
    if (tag == kATSUAscentTag || tag == kATSUDescentTag || tag == kATSULeadingTag) {
        if (actualSize)
            *actualSize = sizeof(ATSUTextMeasurement);
        if (value) {
            if (expectedSize < sizeof(ATSUTextMeasurement))
                return kATSUInvalidAttributeSizeErr;
            const ATSUTextMeasurement metric = LineMetric(*style, tag);
            std::memcpy(value, &metric, sizeof metric);
        }
        // A metric is never set by the caller, so this is returned even though the value has been
        // filled in.
        return kATSUNotSetErr;
    }
    const TagInfo* info = Find(tag);
    if (!info)
        return kATSUInvalidAttributeTagErr;
    if (actualSize)
        *actualSize = info->size;
    if (value) {
        // A larger buffer than needed is accepted here, while ATSUSetAttributes wants the exact
        // size.
        if (expectedSize < info->size)
            return kATSUInvalidAttributeSizeErr;
        OpaqueATSUStyle copy = *style;
        std::memcpy(value, FieldOf(copy, tag), info->size);
    }
    // An attribute that was not set still delivers its default value; the result only tells the
    // two apart.
    return (style->setMask & info->bit) ? noErr : kATSUNotSetErr;
}
