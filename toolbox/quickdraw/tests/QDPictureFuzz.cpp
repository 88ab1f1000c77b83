// Fuzz target for picture playback.
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QuickDraw.h"

extern "C" int LLVMFuzzerTestOneInput(const UInt8* data, size_t size)
{
    static GWorldPtr world = [] {
        GWorldPtr w = nullptr;
        const Rect bounds{0, 0, 64, 64};
        NewGWorld(&w, 32, &bounds, nullptr, nullptr, 0);
        return w;
    }();
    SetGWorld(world, nullptr);
    Handle picture = nullptr;
    if (PtrToHand(data, &picture, long(size)) != noErr)
        return 0;
    const Rect dst{0, 0, 64, 64};
    DrawPicture(PicHandle(picture), &dst);
    DisposeHandle(picture);
    return 0;
}
