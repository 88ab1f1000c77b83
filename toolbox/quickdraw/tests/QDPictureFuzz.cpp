// Fuzz target for picture playback: libFuzzer's entry point, plus a main that
// replays files given on the command line when built without libFuzzer.
#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QuickDraw.h"

#include <fstream>
#include <iterator>
#include <vector>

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

#ifndef GRIX_LIBFUZZER
int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        const std::vector<UInt8> bytes{std::istreambuf_iterator<char>(in), {}};
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    }
    return 0;
}
#endif
