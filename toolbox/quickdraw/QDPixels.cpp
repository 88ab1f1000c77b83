/*
 * Gives one way to read and write pixels at 1, 2, 4, 8, 16 or 32 bits. QDPixels::From first checks
 * a bitmap and describes it as a view onto the caller's memory and colour table, copying neither.
 * Get and Set then move raw values, and ToRGB and FromRGB convert these to and from colours,
 * through the table at indexed depths. Code that writes pixels reports the area to
 * QDPixelsWritten, which passes it to the one watcher held in gWatch.
 */
#include "toolbox/quickdraw/QDPixels.h"

#include <algorithm>

#include "toolbox/memory/MacMemory.h"

#include <cstring>

namespace {

// The classic 4-bit system palette, white to black.
constexpr UInt32 kStandard16[16] = {
    0xFFFFFF, 0xFCF305, 0xFF6402, 0xDD0806, 0xF20884, 0x4600A5, 0x0000D4, 0x02ABEA,
    0x1FB714, 0x006411, 0x562C05, 0x90713A, 0xC0C0C0, 0x808080, 0x404040, 0x000000,
};

// The index must be below 1 << depth, as QDNewStandardTable ensures. Index 0 is white and the last
// index black at each depth.
UInt32 StandardColor(SInt16 depth, bool gray, UInt32 index)
{
    const UInt32 last = (1u << depth) - 1;
    if (gray || depth <= 2) {
        // Spreads the indexes evenly from white to black: at depth 2, index 1 gives 255 - 255 / 3
        // = 170, or 0xAAAAAA.
        const UInt32 level = 255 - (index * 255) / last;
        return level << 16 | level << 8 | level;
    }
    if (depth == 4)
        return kStandard16[index];
    // 8 bits: the 6x6x6 cube from white (0..214), then ramps of red, green,
    // blue and grey without the cube's levels (215..254), then black.
    if (index < 215) {
        // The index is read as three base-6 digits counting down from white: 37 gives r 4, g 5, b
        // 4, so 0xCCFFCC.
        const UInt32 r = 5 - index / 36, g = 5 - (index / 6) % 6, b = 5 - index % 6;
        return (r * 0x33) << 16 | (g * 0x33) << 8 | (b * 0x33);
    }
    if (index == 255)
        return 0;
    static constexpr UInt8 kRamp[10] = {0xEE, 0xDD, 0xBB, 0xAA, 0x88, 0x77, 0x55, 0x44, 0x22, 0x11};
    // Ten levels per ramp: index 226 is 11 past the cube, so ramp 1 (green) at level 1, 0x00DD00.
    const UInt32 level = kRamp[(index - 215) % 10];
    switch ((index - 215) / 10) {
    case 0:
        return level << 16;
    case 1:
        return level << 8;
    case 2:
        return level;
    default:
        return level << 16 | level << 8 | level;
    }
}

} // namespace

CTabHandle QDNewStandardTable(SInt16 depth, bool gray)
{
    if (depth != 1 && depth != 2 && depth != 4 && depth != 8)
        return nullptr;
    const UInt32 count = 1u << depth;
    // Measuring from the offset of ctTable makes room for exactly count entries, however many the
    // struct itself declares.
    const Size size = Size(offsetof(ColorTable, ctTable) + count * sizeof(ColorSpec));
    CTabHandle table = CTabHandle(NewHandleClear(size));
    if (!table)
        return nullptr;
    ColorTable& t = **table;
    t.ctSeed = depth + (gray ? 32 : 0);
    t.ctFlags = 0;
    // ctSize holds the last index, not the number of entries, so loops over a table run up to and
    // including it.
    t.ctSize = SInt16(count - 1);
    for (UInt32 i = 0; i < count; ++i) {
        t.ctTable[i].value = SInt16(i);
        t.ctTable[i].rgb = QDColorOf(StandardColor(depth, gray, i));
    }
    return table;
}

// Compares the high byte of each component by squared distance. On a tie the earlier entry wins,
// and a missing or empty table gives 0.
UInt32 QDNearestIndex(CTabHandle table, UInt32 rgb)
{
    if (!table || !*table)
        return 0;
    const ColorTable& t = **table;
    const SInt32 r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    UInt32 best = 0;
    SInt64 bestDistance = -1;
    const SInt32 count = SInt32(t.ctSize) + 1;
    for (SInt32 i = 0; i < count; ++i) {
        const ColorSpec& spec = t.ctTable[i];
        const SInt32 dr = r - (spec.rgb.red >> 8), dg = g - (spec.rgb.green >> 8), db = b - (spec.rgb.blue >> 8);
        const SInt64 distance = SInt64(dr) * dr + SInt64(dg) * dg + SInt64(db) * db;
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            // Device tables (ctFlags high bit) index by position, others by the value field.
            best = (t.ctFlags & 0x8000) ? UInt32(i) : UInt32(UInt16(spec.value));
            if (distance == 0)
                break;
        }
    }
    return best;
}

namespace {

struct PixelWatch {
    const void* base = nullptr;
    void (*changed)(const Rect&) = nullptr;
};

PixelWatch gWatch;

} // namespace

void QDWatchPixels(const void* base, void (*changed)(const Rect& pixelRect))
{
    // Without a callback the base is cleared too, so QDPixelsWritten stops at its base test and
    // can't call a null function.
    gWatch = PixelWatch{changed ? base : nullptr, changed};
}

void QDPixelsWritten(const QDPixels& pixels, SInt32 top, SInt32 left, SInt32 bottom, SInt32 right)
{
    if (pixels.base != gWatch.base || !gWatch.base || top >= bottom || left >= right)
        return;
    const auto clamp = [](SInt32 v, SInt32 limit) { return SInt16(std::clamp<SInt32>(v, 0, limit)); };
    const SInt32 width = pixels.Width(), height = pixels.Height();
    // Moves the area from bounds coordinates to rows and columns counted from 0, clipped to the
    // buffer. With bounds.left -10, columns -20 to 5 become 0 to 15.
    const Rect written{clamp(top - pixels.bounds.top, height), clamp(left - pixels.bounds.left, width),
                       clamp(bottom - pixels.bounds.top, height), clamp(right - pixels.bounds.left, width)};
    if (written.top < written.bottom && written.left < written.right)
        gWatch.changed(written);
}

// Leaves out untouched on failure. An empty rectangle is accepted, a reversed one is not.
bool QDPixels::From(const BitMap* bits, QDPixels& out)
{
    if (!bits || !bits->baseAddr)
        return false;
    QDPixels result;
    result.base = reinterpret_cast<UInt8*>(bits->baseAddr);
    // The top two bits of rowBytes are flags, not length; the highest marks a PixMap, whose extra
    // fields may be read only then.
    result.rowBytes = bits->rowBytes & 0x3FFF;
    result.bounds = bits->bounds;
    if (bits->rowBytes & 0x8000) {
        const PixMap* pm = reinterpret_cast<const PixMap*>(bits);
        result.depth = pm->pixelSize;
        result.table = pm->pmTable;
        if (result.depth == 24)
            result.depth = 32;
        // Indexed PixMaps need a table here because ToRGB takes a null table to mean a plain black
        // and white bitmap.
        if (result.depth <= 8 && (!result.table || !*result.table))
            return false;
    } else {
        result.depth = 1;
    }
    switch (result.depth) {
    case 1: case 2: case 4: case 8: case 16: case 32:
        break;
    default:
        return false;
    }
    if (result.bounds.right < result.bounds.left || result.bounds.bottom < result.bounds.top)
        return false;
    // A row must hold the full width: 10 pixels of 4 bits need 40 bits, so at least 5 bytes.
    if (SInt64(result.Width()) * result.depth > SInt64(result.rowBytes) * 8)
        return false;
    out = result;
    return true;
}

bool QDPixels::From(PixMapHandle pm, QDPixels& out)
{
    if (!pm || !*pm)
        return false;
    return From(reinterpret_cast<const BitMap*>(*pm), out);
}

// px and py count from the top left pixel, not in bounds coordinates, and must lie within Width
// and Height, as no check is made here.
UInt32 QDPixels::Get(SInt32 px, SInt32 py) const
{
    const UInt8* row = base + SInt64(py) * rowBytes;
    switch (depth) {
    case 32: {
        UInt32 word;
        std::memcpy(&word, row + SInt64(px) * 4, 4);
        return QDRGBOfWord(word);
    }
    case 16:
        // 16-bit pixels are stored high byte first whatever the machine's byte order; the unused
        // top bit is dropped.
        return UInt32(row[px * 2] << 8 | row[px * 2 + 1]) & 0x7FFF;
    case 8:
        return row[px];
    default: {
        const SInt32 bit = px * depth;
        // The leftmost pixel sits in the highest bits. At depth 2, px 5 starts at bit 10, which is
        // byte 1 with a shift of 4.
        const UInt32 shift = 8 - depth - (bit & 7);
        return (row[bit >> 3] >> shift) & ((1u << depth) - 1);
    }
    }
}

void QDPixels::Set(SInt32 px, SInt32 py, UInt32 raw) const
{
    UInt8* row = base + SInt64(py) * rowBytes;
    switch (depth) {
    case 32: {
        const UInt32 word = QDWordOfRGB(raw);
        std::memcpy(row + SInt64(px) * 4, &word, 4);
        break;
    }
    case 16:
        row[px * 2] = UInt8(raw >> 8);
        row[px * 2 + 1] = UInt8(raw);
        break;
    case 8:
        row[px] = UInt8(raw);
        break;
    default: {
        const SInt32 bit = px * depth;
        const UInt32 shift = 8 - depth - (bit & 7);
        // Only this pixel's bits are replaced, since its neighbours share the byte; excess bits in
        // raw are cut off.
        const UInt32 mask = ((1u << depth) - 1) << shift;
        row[bit >> 3] = UInt8((row[bit >> 3] & ~mask) | ((raw << shift) & mask));
        break;
    }
    }
}

UInt32 QDPixels::ToRGB(UInt32 raw) const
{
    switch (depth) {
    case 32:
        return raw & 0xFFFFFF;
    case 16: {
        const UInt32 r = (raw >> 10) & 0x1F, g = (raw >> 5) & 0x1F, b = raw & 0x1F;
        // Repeating the top bits at the bottom stretches 5 bits over the full 8-bit range: 0x1F
        // becomes 0xFF and 0x10 becomes 0x84.
        return ((r << 3 | r >> 2) << 16) | ((g << 3 | g >> 2) << 8) | (b << 3 | b >> 2);
    }
    default:
        break;
    }
    if (!table)
        return raw ? 0x000000 : 0xFFFFFF;
    const ColorTable& t = **table;
    // The same choice as in QDNearestIndex: device tables are indexed by position, others are
    // searched for the first entry with this value.
    if (t.ctFlags & 0x8000) {
        if (raw <= UInt32(UInt16(t.ctSize)))
            return QDRGBOf(t.ctTable[raw].rgb);
    } else {
        for (SInt32 i = 0; i <= t.ctSize; ++i)
            if (UInt32(UInt16(t.ctTable[i].value)) == raw)
                return QDRGBOf(t.ctTable[i].rgb);
    }
    return 0; // an index the table lacks shows black
}

UInt32 QDPixels::FromRGB(UInt32 rgb) const
{
    switch (depth) {
    case 32:
        return rgb & 0xFFFFFF;
    case 16:
        return (((rgb >> 19) & 0x1F) << 10) | (((rgb >> 11) & 0x1F) << 5) | ((rgb >> 3) & 0x1F);
    default:
        break;
    }
    if (!table) {
        // Plain bitmaps: anything darker than mid-grey is black.
        const UInt32 luminance = ((rgb >> 16) & 0xFF) * 30 + ((rgb >> 8) & 0xFF) * 59 + (rgb & 0xFF) * 11;
        // The weights add up to 100, so 12800 is grey level 128: 0x808080 stays white and 0x7F7F7F
        // turns black.
        return luminance < 12800 ? 1 : 0;
    }
    return QDNearestIndex(table, rgb) & ((1u << depth) - 1);
}

UInt32 QDPixels::InvertMask() const
{
    switch (depth) {
    case 32:
        return 0xFFFFFF;
    case 16:
        return 0x7FFF;
    default:
        // At indexed depths this flips the index, not the colour, so the inverted look depends on
        // the table; in the standard ones it swaps white and black.
        return (1u << depth) - 1;
    }
}
