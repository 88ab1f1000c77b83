// Fuzz target for picture playback: the input as a picture and, past a PICT
// file's 512-byte header, as the picture that file holds (the corpus's seeds
// are files).
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QuickDraw.h"

namespace {

constexpr size_t kFileHeader = 512;

void Draw(const UInt8* data, size_t size)
{
    Handle picture = nullptr;
    if (PtrToHand(data, &picture, long(size)) != noErr)
        return;
    const Rect dst{0, 0, 64, 64};
    DrawPicture(PicHandle(picture), &dst);
    DisposeHandle(picture);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const UInt8* data, size_t size)
{
    static GWorldPtr world = [] {
        GWorldPtr w = nullptr;
        const Rect bounds{0, 0, 64, 64};
        NewGWorld(&w, 32, &bounds, nullptr, nullptr, 0);
        return w;
    }();
    SetGWorld(world, nullptr);
    Draw(data, size);
    if (size > kFileHeader)
        Draw(data + kFileHeader, size - kFileHeader);
    return 0;
}
