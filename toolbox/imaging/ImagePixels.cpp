/*
 * Holds the buffer that decoders fill and draws it through QuickDraw. A decoder takes its step
 * from ImageReduction, sizes the rows with Allocate and fills them; MakeImagePicture then records
 * a DrawImagePixels call into a new picture. For drawing, the pixels are not copied but wrapped in
 * a temporary PixMap that points into the image, so the image must outlive it and stay unchanged
 * meanwhile.
 */
#include "toolbox/imaging/ImagePixels.h"

#include "toolbox/imaging/PictureRecording.h"

#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QDCopyBits.h"
#include "toolbox/quickdraw/QDPattern.h"
#include "toolbox/quickdraw/QDPort.h"
#include "toolbox/quickdraw/QDState.h"

#include <algorithm>
#include <cstddef>
#include <new>

bool ImagePixels::Allocate(SInt32 inWidth, SInt32 inHeight, SInt16 inDepth)
{
    if (inWidth <= 0 || inHeight <= 0 || inWidth > kMaxDecodedSide || inHeight > kMaxDecodedSide)
        return false;
    if (inDepth != 1 && inDepth != 2 && inDepth != 4 && inDepth != 8 && inDepth != 32)
        return false;
    width = inWidth;
    height = inHeight;
    // A decoder that reduces an image sets the natural size before calling, as the GIF decoder
    // does, and it is kept here.
    if (naturalWidth == 0 || naturalHeight == 0) {
        naturalWidth = inWidth;
        naturalHeight = inHeight;
    }
    depth = inDepth;
    missingRows = 0;
    // Rows of whole 32-bit words, as QuickDraw's own pixel maps.
    rowBytes = ((inWidth * inDepth + 31) / 32) * 4;
    try {
        pixels.assign(size_t(rowBytes) * size_t(inHeight), 0);
        colors.assign(inDepth <= 8 ? size_t(1) << inDepth : 0, RGBColor{0, 0, 0});
    } catch (const std::bad_alloc&) {
        // After a failure the sizes stay set, but the empty pixels make the drawing functions
        // refuse the image.
        pixels.clear();
        return false;
    }
    return true;
}

void ImagePixels::SetGreyRamp()
{
    const size_t count = colors.size();
    for (size_t i = 0; i < count; ++i) {
        // Scales the index to 0..255, then multiplies by 257 to fill 16 bits: four entries give 0,
        // 0x5555, 0xAAAA and 0xFFFF. An empty table never reaches the division.
        const UInt16 level = UInt16((i * 255 / (count - 1)) * 257);
        colors[i] = RGBColor{level, level, level};
    }
}

SInt32 ImageReduction(SInt32 width, SInt32 height)
{
    const SInt32 side = std::max(width, height);
    // Rounds up, so a side of 4096 gives 2 and one of 10000 gives 3.
    return side <= kMaxDecodedSide ? 1 : (side + kMaxDecodedSide - 1) / kMaxDecodedSide;
}

namespace {

// The pixels as a PixMap that CopyBits reads; indexed depths get a colour table.
class StImagePixMap {
public:
    explicit StImagePixMap(const ImagePixels& image)
    {
        mPixMap.baseAddr = reinterpret_cast<Ptr>(const_cast<UInt8*>(image.pixels.data()));
        // The high bit tells QuickDraw that this is a PixMap and not a BitMap. A row of 4095
        // pixels at 32 bits takes 16380 bytes, below 0x4000, so the size stays clear of the top
        // two bits.
        mPixMap.rowBytes = SInt16(0x8000 | image.rowBytes);
        mPixMap.bounds = Rect{0, 0, SInt16(image.height), SInt16(image.width)};
        mPixMap.pixelSize = image.depth;
        mPixMap.pixelType = image.depth == 32 ? 16 : 0;
        mPixMap.cmpCount = image.depth == 32 ? 3 : 1;
        mPixMap.cmpSize = image.depth == 32 ? 8 : image.depth;
        mPixMap.hRes = mPixMap.vRes = 72 << 16;
        if (image.depth > 8)
            return;
        const size_t count = image.colors.size();
        mTable = CTabHandle(NewHandleClear(Size(offsetof(ColorTable, ctTable) + count * sizeof(ColorSpec))));
        // A constructor cannot return the failure, so Usable reports the missing table.
        if (!mTable)
            return;
        ColorTable& table = **mTable;
        table.ctSeed = 0;
        table.ctFlags = 0;
        // ctSize holds the last index, not the number of entries.
        table.ctSize = SInt16(count - 1);
        for (size_t i = 0; i < count; ++i)
            table.ctTable[i] = ColorSpec{SInt16(i), image.colors[i]};
        mPixMap.pmTable = mTable;
    }
    ~StImagePixMap()
    {
        if (mTable)
            DisposeHandle(Handle(mTable));
    }
    // A copy would dispose of the same colour table twice.
    StImagePixMap(const StImagePixMap&) = delete;
    StImagePixMap& operator=(const StImagePixMap&) = delete;

    bool Usable() const { return mPixMap.pixelSize > 8 || mTable; }
    const BitMap* Bits() const { return reinterpret_cast<const BitMap*>(&mPixMap); }

private:
    PixMap mPixMap{};
    CTabHandle mTable = nullptr;
};

} // namespace

OSErr DrawImagePixels(const ImagePixels& image, const Rect& dst, SInt16 mode, RgnHandle mask, const RGBColor& key)
{
    CGrafPtr port = QDCurrentPort();
    if (!port || image.width <= 0 || image.height <= 0 || image.pixels.empty())
        return paramErr;
    StImagePixMap source(image);
    if (!source.Usable())
        return memFullErr;
    // The clamp keeps at least one row, so the source rectangle is never empty.
    const SInt32 held = image.height - std::clamp<SInt32>(image.missingRows, 0, image.height - 1);
    const Rect src{0, 0, SInt16(held), SInt16(image.width)};
    Rect to = dst;
    // With 75 of 100 rows held, a dst 200 high is filled down to 150, which keeps the scale of the
    // whole image.
    if (held < image.height)
        to.bottom = SInt16(dst.top + SInt64(dst.bottom - dst.top) * held / image.height);
    // The held rows' share can round down to nothing in a low dst; that is not an error.
    if (to.bottom <= to.top)
        return noErr;
    // Copying colourises by the port's colours; a metafile's pen or text colour must not tint the
    // image. Transparent copying leaves out the back colour.
    RGBColor fore, back;
    GetForeColor(&fore);
    GetBackColor(&back);
    const RGBColor black{0, 0, 0}, white{0xFFFF, 0xFFFF, 0xFFFF};
    RGBForeColor(&black);
    RGBBackColor(mode == transparent ? &key : &white);
    CopyBits(source.Bits(), GetPortBitMapForCopyBits(port), &src, &to, mode, mask);
    // The port belongs to the caller, so its own colours are put back.
    RGBForeColor(&fore);
    RGBBackColor(&back);
    return noErr;
}

OSErr MakeImagePicture(const ImagePixels& image, const Rect& frame, PicHandle& outPicture)
{
    if (image.width <= 0 || image.height <= 0 || image.pixels.empty())
        return paramErr;
    // DrawImagePixels draws into the current port, so it is passed as a callback to run while the
    // picture is being recorded.
    return RecordPicture(frame, [&] { return DrawImagePixels(image, frame, srcCopy, nullptr); }, outPicture);
}
