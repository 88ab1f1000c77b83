// Any bytes through the host's picture service, as a plug-in hands a picture over, and the picture
// (when there is one) drawn as the sheet draws it. The kind goes with the bytes as a reader would
// give it: by their signature; a zlib stream (as blips are kept) compressed; bytes without a
// signature both as PICT and as a bitmap without its file header, the kinds only the caller's
// word makes. Real files are seeds as they are. A picture made is the caller's frame.
#include "pluginhost/TCallBack.h"
#include "toolbox/imaging/GraphicsImporter.h"
#include "toolbox/quickdraw/QuickDraw.h"

namespace {

constexpr SInt16 kDIB = 2, kEMF = 3, kJPEG = 6, kPICT = 7, kPNG = 8, kWMF = 10, kGIF = 11, kTIFF = 12;
const Rect kFrame{0, 0, 48, 64};

void Ask(const UInt8* data, size_t size, SInt16 kind, SInt16 compressed)
{
    PicHandle picture = nullptr;
    TCallBack::CallBackPicture(data, SInt32(size), &kFrame, kind, compressed, &picture);
    if (!picture)
        return;
    Rect bounds;
    QDGetPictureBounds(picture, &bounds);
    if (bounds.top != kFrame.top || bounds.left != kFrame.left || bounds.bottom != kFrame.bottom
        || bounds.right != kFrame.right)
        __builtin_trap();
    DrawPicture(picture, &kFrame);
    KillPicture(picture);
}

bool IsZlibStream(const UInt8* data, size_t size)
{
    return size >= 2 && (data[0] & 0x0F) == 8 && (data[0] * 256u + data[1]) % 31 == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const UInt8* data, size_t size)
{
    static GWorldPtr world = [] {
        GWorldPtr w = nullptr;
        NewGWorld(&w, 32, &kFrame, nullptr, nullptr, 0);
        return w;
    }();
    if (size == 0 || size > 0x7FFFFFFF)
        return 0;
    SetGWorld(world, nullptr);
    switch (GuessImageFormat(data, size, 0, nullptr)) {
    case ImageFormat::JPEG: Ask(data, size, kJPEG, 0); break;
    case ImageFormat::PNG: Ask(data, size, kPNG, 0); break;
    case ImageFormat::WMF: Ask(data, size, kWMF, 0); break;
    case ImageFormat::EMF: Ask(data, size, kEMF, 0); break;
    case ImageFormat::BMP: Ask(data, size, kDIB, 0); break;
    case ImageFormat::GIF: Ask(data, size, kGIF, 0); break;
    case ImageFormat::TIFF: Ask(data, size, kTIFF, 0); break;
    default: {
        const SInt16 compressed = IsZlibStream(data, size) ? 1 : 0;
        Ask(data, size, kPICT, compressed);
        Ask(data, size, kDIB, compressed);
        break;
    }
    }
    return 0;
}
