/*
 * Turns image bytes into a QuickDraw picture. ImportPicture has the format guessed from the bytes,
 * sends them down the path for that format, and charges the finished picture to the budget when
 * one is set. Raster images are decoded to ImagePixels and recorded, PICT data is copied and
 * metafiles are played; the last two are redrawn when the picture they give does not have the
 * wanted frame. The caller's outputs are written only after every step has succeeded. The budget
 * is state shared by the whole file, so it carries over from one import to the next.
 */
#include "toolbox/imaging/GraphicsImporter.h"

#include "toolbox/BigEndian.h"
#include "toolbox/LittleEndian.h"
#include "toolbox/imaging/EnhancedMetafile.h"
#include "toolbox/imaging/GIFDecoder.h"
#include "toolbox/imaging/JPEGDecoder.h"
#include "toolbox/imaging/MetafileBitmap.h"
#include "toolbox/imaging/PNGDecoder.h"
#include "toolbox/imaging/PictureRecording.h"
#include "toolbox/imaging/TIFFDecoder.h"
#include "toolbox/imaging/WindowsMetafile.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QDPicture.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

constexpr size_t kBMPFileHeader = 14; // "BM", file size, two reserved words, pixel-data offset

// The picture budget: whether one is set, and what is left of it.
bool sBudgeted = false;
// Has a meaning only while sBudgeted is true; readers must test that flag first.
size_t sBudgetLeft = 0;

bool HasSuffix(const char* name, std::initializer_list<const char*> suffixes)
{
    if (!name)
        return false;
    // Only the name is lowered, so the suffixes passed in must already be lower case. The lambda
    // takes unsigned char because tolower is undefined for negative values, which bytes above 0x7F
    // could otherwise become.
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* suffix : suffixes) {
        const size_t n = std::strlen(suffix);
        if (lower.size() >= n && lower.compare(lower.size() - n, n, suffix) == 0)
            return true;
    }
    return false;
}

bool IsPictHeader(const UInt8* data, size_t size)
{
    // Size word, frame, then the version opcode: 11 01, or 00 11 02 FF.
    if (size < 14)
        return false;
    // The size word takes 2 bytes and the frame 8, so the opcode starts at 10. The version 2 test
    // reads up to byte 13, hence the minimum of 14 for both versions.
    const UInt8* v = data + 10;
    const bool version1 = v[0] == 0x11 && v[1] == 0x01;
    const bool version2 = v[0] == 0x00 && v[1] == 0x11 && v[2] == 0x02 && v[3] == 0xFF;
    return version1 || version2;
}

Rect NaturalOf(SInt32 width, SInt32 height)
{
    // Rect runs top, left, bottom, right, so height comes before width. Sides above 32767 would
    // not survive the casts; decoders have to refuse them, as DecodeGIF does with kMaxImageSide.
    return Rect{0, 0, SInt16(height), SInt16(width)};
}

// What the decoding of an image may take: what is left of the budget while one is set.
size_t DecodingBound()
{
    return sBudgeted ? sBudgetLeft : SIZE_MAX;
}

OSErr Decode(ImageFormat format, const UInt8* data, size_t size, const Rect* frame, ImagePixels& image)
{
    switch (format) {
    case ImageFormat::JPEG: {
        // The JPEG decoder alone is told the size the picture will have; 0 by 0 stands for no
        // frame given.
        const SInt32 wantWidth = frame ? frame->right - frame->left : 0;
        const SInt32 wantHeight = frame ? frame->bottom - frame->top : 0;
        return DecodeJPEG(data, size, wantWidth, wantHeight, image);
    }
    case ImageFormat::PNG:
        return DecodePNG(data, size, image);
    case ImageFormat::GIF:
        // GIF and TIFF get the budget as a limit on the decoding itself. JPEG and PNG take no such
        // limit, so their pictures meet the budget only in ImportPicture, once they are made.
        return DecodeGIF(data, size, DecodingBound(), image);
    case ImageFormat::TIFF:
        return DecodeTIFF(data, size, DecodingBound(), image);
    default:
        return cantFindHandler;
    }
}

OSErr ImportDecoded(ImageFormat format, const UInt8* data, size_t size, const Rect* frame, PicHandle& picture,
                    Rect& natural)
{
    ImagePixels image;
    const OSErr decoded = Decode(format, data, size, frame, image);
    if (decoded != noErr)
        return decoded;
    // Uses the image's own size, not the pixels held: an image 8190 wide is held as 4095 but is
    // still framed at 8190.
    natural = NaturalOf(image.naturalWidth, image.naturalHeight);
    return MakeImagePicture(image, frame ? *frame : natural, picture);
}

OSErr ImportPict(const UInt8* data, size_t size, const Rect* frame, PicHandle& picture, Rect& natural)
{
    const long offset = PictDataOffset(data, size);
    if (offset < 0)
        return codecBadDataErr;
    Handle copy = nullptr;
    // Copies from the picture header on, so a 512-byte file header is left behind. The subtraction
    // cannot wrap, as PictDataOffset returns an offset only when a whole header follows it.
    if (PtrToHand(data + offset, &copy, long(size - size_t(offset))) != noErr)
        return memFullErr;
    PicHandle source = PicHandle(copy);
    QDGetPictureBounds(source, &natural);
    // Without a frame the copy itself becomes the result and passes to the caller. With one it is
    // only the source of the redrawing, and is disposed of whether or not that succeeds.
    if (!frame) {
        picture = source;
        return noErr;
    }
    const OSErr error = RedrawPicture(source, *frame, picture);
    KillPicture(source);
    return error;
}

// A bitmap from its information header on (a DIB), or after a BMP file's 14-byte header, whose
// pixel-data offset (from the file's start) is then pixelsAt.
OSErr ImportBitmap(const UInt8* data, size_t size, size_t pixelsAt, const Rect* frame, PicHandle& picture,
                   Rect& natural)
{
    ImagePixels image;
    const OSErr decoded = DecodeMetafileBitmap(data, size, image, pixelsAt);
    if (decoded != noErr)
        return decoded;
    natural = NaturalOf(image.naturalWidth, image.naturalHeight);
    return MakeImagePicture(image, frame ? *frame : natural, picture);
}

OSErr ImportMetafile(bool enhanced, const UInt8* data, size_t size, const Rect* frame, PicHandle& picture,
                     Rect& natural)
{
    PicHandle played = nullptr;
    const OSErr error = enhanced ? PlayEnhancedMetafile(data, size, played, &natural)
                                 : PlayWindowsMetafile(data, size, played, &natural);
    if (error != noErr)
        return error;
    Rect bounds;
    QDGetPictureBounds(played, &bounds);
    // The played picture's bounds can differ from its natural size: an enhanced metafile plays in
    // device units, while its natural size is in points. Bounds of 1000 by 2000 with a natural
    // size of 72 by 144 mean a redraw; the played picture is handed over as it is only when both
    // agree and no frame is asked for.
    if (!frame && std::memcmp(&bounds, &natural, sizeof(Rect)) == 0) {
        picture = played;
        return noErr;
    }
    const OSErr redrawn = RedrawPicture(played, frame ? *frame : natural, picture);
    KillPicture(played);
    return redrawn;
}

} // namespace

long PictDataOffset(const UInt8* data, size_t size)
{
    if (!data)
        return -1;
    // Tried first, so 512 wins when both offsets hold a valid header.
    if (size > 512 && IsPictHeader(data + 512, size - 512))
        return 512;
    if (IsPictHeader(data, size))
        return 0;
    return -1;
}

ImageFormat GuessImageFormat(const UInt8* data, size_t size, OSType fileType, const char* fileName)
{
    if (IsJPEGData(data, size))
        return ImageFormat::JPEG;
    if (IsPNGData(data, size))
        return ImageFormat::PNG;
    if (IsWindowsMetafile(data, size))
        return ImageFormat::WMF;
    if (IsEnhancedMetafile(data, size))
        return ImageFormat::EMF;
    if (IsGIFData(data, size))
        return ImageFormat::GIF;
    // Asking for the full 14 bytes lets ImportPicture read the pixel-data offset and subtract the
    // header size without further checks.
    if (data && size >= kBMPFileHeader && data[0] == 'B' && data[1] == 'M')
        return ImageFormat::BMP;
    if (IsTIFFData(data, size))
        return ImageFormat::TIFF;
    // Neither the type nor the suffix is enough alone: the header must match too, and bytes that
    // merely look like a PICT header are not taken for one without such a hint.
    const bool saysPict = fileType == 'PICT' || HasSuffix(fileName, {".pict", ".pct", ".pic"});
    if (saysPict && PictDataOffset(data, size) >= 0)
        return ImageFormat::PICT;
    if (fileType == 'DIB ' && data && size >= 12)
        return ImageFormat::DIB;
    return ImageFormat::Unknown;
}

void StartPictureBudget(size_t bytes)
{
    sBudgeted = true;
    sBudgetLeft = bytes;
}

void EndPictureBudget()
{
    sBudgeted = false;
}

OSErr ImportPicture(const UInt8* data, size_t size, OSType fileType, const char* fileName, const Rect* frame,
                    PicHandle* outPicture, Rect* outNatural)
{
    if (!outPicture)
        return paramErr;
    if (frame && (frame->right <= frame->left || frame->bottom <= frame->top))
        return paramErr;
    // Comes before the format is guessed, so once the budget is used up even unknown data gives
    // memFullErr, not cantFindHandler.
    if (sBudgeted && sBudgetLeft == 0)
        return memFullErr;
    PicHandle picture = nullptr;
    Rect natural{};
    // Stays the answer for ImageFormat::Unknown, whose case does nothing.
    OSErr error = cantFindHandler;
    const ImageFormat format = GuessImageFormat(data, size, fileType, fileName);
    switch (format) {
    case ImageFormat::JPEG:
    case ImageFormat::PNG:
    case ImageFormat::GIF:
    case ImageFormat::TIFF:
        error = ImportDecoded(format, data, size, frame, picture, natural);
        break;
    case ImageFormat::PICT:
        error = ImportPict(data, size, frame, picture, natural);
        break;
    case ImageFormat::WMF:
    case ImageFormat::EMF:
        error = ImportMetafile(format == ImageFormat::EMF, data, size, frame, picture, natural);
        break;
    case ImageFormat::BMP: {
        // An offset of 0 is taken to mean "right after the colour table", as some writers leave it.
        const UInt32 pixelsAt = GetLittleU32(data + kBMPFileHeader - 4);
        // The offset counts from the start of the file, but ImportBitmap gets the bytes after the
        // 14-byte header, so 54 becomes 40. Offsets 1 to 14 are refused: the lower ones would wrap
        // around, and 14 would become 0, which means that no offset was given.
        error = pixelsAt != 0 && pixelsAt <= kBMPFileHeader
            ? codecBadDataErr
            : ImportBitmap(data + kBMPFileHeader, size - kBMPFileHeader, pixelsAt == 0 ? 0 : pixelsAt - kBMPFileHeader,
                           frame, picture, natural);
        break;
    }
    case ImageFormat::DIB:
        error = ImportBitmap(data, size, 0, frame, picture, natural);
        break;
    case ImageFormat::Unknown:
        break;
    }
    if (error != noErr)
        return error;
    // With 1000 bytes left, a picture of 600 leaves 400. A following one of 500 is disposed of and
    // takes nothing, so a later one of 400 still fits.
    if (sBudgeted) {
        const size_t bytes = size_t(GetHandleSize(Handle(picture)));
        if (bytes > sBudgetLeft) {
            KillPicture(picture);
            return memFullErr;
        }
        sBudgetLeft -= bytes;
    }
    *outPicture = picture;
    if (outNatural)
        *outNatural = natural;
    return noErr;
}
