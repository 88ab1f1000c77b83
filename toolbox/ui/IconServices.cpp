/*
 * Turns an icon family resource into 32-bit ARGB pixels and draws them into the current port.
 * PlotIconID fetches and locks the resource, DecodeIconFamily walks its tagged elements and
 * unpacks the colour planes, and the result is scaled and blended pixel by pixel. Decoding fills
 * the caller's icon only on success, so a failed plot draws nothing.
 */
#include "toolbox/ui/Icons.h"

#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/resources/Resources.h"

#include <algorithm>

namespace grix::ui {

namespace {

constexpr size_t kPlane = kIconSize * kIconSize;
constexpr UInt32 kTypeRGB = 'il32', kTypeMask = 'l8mk';

UInt32 ReadU32(const UInt8* p)
{
    return (UInt32(p[0]) << 24) | (UInt32(p[1]) << 16) | (UInt32(p[2]) << 8) | p[3];
}

// Unpacks the three planes; false unless they fill exactly 3 x 1024 bytes.
bool UnpackRGB(const UInt8* data, size_t size, std::vector<UInt8>& planes)
{
    // The planes lie end to end (red, green, blue) and are filled as one stream, so a run may
    // cross from one plane into the next.
    planes.assign(3 * kPlane, 0);
    size_t in = 0, out = 0;
    while (out < planes.size()) {
        if (in >= size)
            return false;
        const UInt8 control = data[in++];
        // A control byte below 0x80 copies the next control + 1 bytes: 0x04 copies 5.
        if (control < 0x80) {
            const size_t count = size_t(control) + 1;
            if (in + count > size || out + count > planes.size())
                return false;
            std::copy_n(data + in, count, planes.begin() + ptrdiff_t(out));
            in += count;
            out += count;
        } else {
            // From 0x80 up, one byte is repeated control - 125 times: 0x80 gives 3, 0xFF gives
            // 130.
            const size_t count = size_t(control) - 125;
            if (in >= size || out + count > planes.size())
                return false;
            std::fill_n(planes.begin() + ptrdiff_t(out), count, data[in++]);
            out += count;
        }
    }
    return true;
}

} // namespace

bool DecodeIconFamily(const UInt8* inData, size_t inSize, IconPixels& outIcon)
{
    if (!inData || inSize < 8 || ReadU32(inData) != kIconFamilyType)
        return false;
    // The shorter of the real size and the size the header states bounds the walk, so neither a
    // cut-off nor a padded resource is read past its end.
    const size_t total = std::min<size_t>(inSize, ReadU32(inData + 4));
    const UInt8* rgb = nullptr;
    const UInt8* mask = nullptr;
    size_t rgbSize = 0;
    for (size_t at = 8; at + 8 <= total;) {
        const UInt32 type = ReadU32(inData + at);
        const UInt32 length = ReadU32(inData + at + 4);
        // An element's length counts its own 8-byte header. A smaller one would make the
        // subtraction below wrap, and zero would keep the loop from advancing.
        if (length < 8 || length > total - at)
            return false;
        if (type == kTypeRGB) {
            rgb = inData + at + 8;
            rgbSize = length - 8;
        } else if (type == kTypeMask) {
            if (length - 8 != kPlane)
                return false;
            mask = inData + at + 8;
        }
        at += length;
    }
    std::vector<UInt8> planes;
    if (!rgb || !UnpackRGB(rgb, rgbSize, planes))
        return false;
    outIcon.argb.resize(kPlane);
    for (size_t i = 0; i < kPlane; ++i) {
        // Without a mask element the icon is fully opaque.
        const UInt32 alpha = mask ? mask[i] : 0xFF;
        outIcon.argb[i] = (alpha << 24) | (UInt32(planes[i]) << 16) | (UInt32(planes[kPlane + i]) << 8) | planes[2 * kPlane + i];
    }
    return true;
}

} // namespace grix::ui

namespace {

UInt16 Blend(UInt16 under, UInt32 over8, UInt32 alpha)
{
    // Multiplying by 0x101 widens 8 bits to 16, so 0xFF becomes 0xFFFF. Adding 127 rounds the
    // division: white over black at alpha 128 gives 32896.
    const UInt32 over = over8 * 0x101;
    return UInt16((over * alpha + under * (255 - alpha) + 127) / 255);
}

} // namespace

OSErr PlotIconID(const Rect* theRect, IconAlignmentType, IconTransformType transform, SInt16 theResID)
{
    if (!theRect || EmptyRect(theRect))
        return paramErr;
    Handle family = GetResource(kIconFamilyType, theResID);
    if (!family)
        return noSuchIconErr;
    grix::ui::IconPixels icon;
    // The lock keeps the block in place while the decoder reads through the bare pointer.
    HLock(family);
    const bool decoded = grix::ui::DecodeIconFamily(reinterpret_cast<const UInt8*>(*family), size_t(GetHandleSize(family)), icon);
    HUnlock(family);
    if (!decoded)
        return noIconDataAvailableErr;
    const bool selected = (transform & kTransformSelected) != 0;
    const int width = theRect->right - theRect->left, height = theRect->bottom - theRect->top;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Nearest source pixel when the rectangle is not the icon's size.
            const UInt32 pixel = icon.argb[size_t(y * grix::ui::kIconSize / height) * grix::ui::kIconSize
                + size_t(x * grix::ui::kIconSize / width)];
            const UInt32 alpha = pixel >> 24;
            if (alpha == 0)
                continue;
            UInt32 r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
            // Only the icon's own colour is darkened, before blending, so what shows through its
            // soft edges keeps its brightness; 255 becomes 159.
            if (selected) {
                r = r * 5 / 8;
                g = g * 5 / 8;
                b = b * 5 / 8;
            }
            const short h = short(theRect->left + x), v = short(theRect->top + y);
            RGBColor color{UInt16(r * 0x101), UInt16(g * 0x101), UInt16(b * 0x101)};
            if (alpha < 0xFF) {
                RGBColor under;
                GetCPixel(h, v, &under);
                color = RGBColor{Blend(under.red, r, alpha), Blend(under.green, g, alpha), Blend(under.blue, b, alpha)};
            }
            SetCPixel(h, v, &color);
        }
    }
    return noErr;
}
