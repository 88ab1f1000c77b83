#include "toolbox/imaging/PictureRecording.h"

#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QDPicture.h"
#include "toolbox/quickdraw/QDPort.h"
#include "toolbox/quickdraw/QDState.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A resolution of 72 dpi times this still fits a Fixed.
constexpr SInt32 kMaxDetailScale = 32767 / 72;

class StRecordingPort {
public:
    StRecordingPort()
    {
        GetGWorld(&mSavedPort, &mSavedDevice);
        const Rect bounds{0, 0, 1, 1};
        if (NewGWorld(&mWorld, 32, &bounds, nullptr, nullptr, 0) == noErr)
            SetGWorld(mWorld, nullptr);
        else
            mWorld = nullptr;
    }
    ~StRecordingPort()
    {
        SetGWorld(mSavedPort, mSavedDevice);
        if (mWorld)
            DisposeGWorld(mWorld);
    }
    StRecordingPort(const StRecordingPort&) = delete;
    StRecordingPort& operator=(const StRecordingPort&) = delete;

    bool Ready() const { return mWorld != nullptr; }

private:
    GWorldPtr mWorld = nullptr;
    CGrafPtr mSavedPort = nullptr;
    GDHandle mSavedDevice = nullptr;
};

} // namespace

OSErr RecordPicture(const Rect& frame, const std::function<OSErr()>& draw, PicHandle& outPicture)
{
    const OpenCPicParams header {frame, 72 << 16, 72 << 16, -2, 0, 0};
    return RecordPicture(header, draw, outPicture);
}

OSErr RecordPicture(const OpenCPicParams& header, const std::function<OSErr()>& draw, PicHandle& outPicture)
{
    const Rect& frame = header.srcRect;
    if (frame.right <= frame.left || frame.bottom <= frame.top)
        return paramErr;
    StRecordingPort recording;
    if (!recording.Ready())
        return memFullErr;
    PicHandle picture = OpenCPicture(&header);
    if (!picture)
        return memFullErr;
    ClipRect(&frame);
    OSErr drawn = memFullErr;
    try {
        drawn = draw();
    } catch (...) {
        // No failure crosses the recording: the picture is dropped.
    }
    // Closing reports whether the recording kept up.
    QDSetError(noErr);
    ClosePicture();
    if (drawn != noErr || QDError() != noErr) {
        KillPicture(picture);
        return drawn != noErr ? drawn : memFullErr;
    }
    outPicture = picture;
    return noErr;
}

OSErr RedrawPicture(PicHandle source, const Rect& frame, PicHandle& outPicture)
{
    if (!source || !*source)
        return paramErr;
    // Made smaller than its own frame, a picture would lose what falls between the new frame's
    // pixels (thin strokes among it) for good: it is recorded at as many times 72 dpi as its own
    // frame is larger, so each drawing of it, at any zoom, starts from its own detail. The scale
    // keeps coordinates in 16 bits and the resolution in a Fixed.
    Rect own;
    QDGetPictureBounds(source, &own);
    const SInt32 width = std::max(1, frame.right - frame.left), height = std::max(1, frame.bottom - frame.top);
    const SInt32 finer = std::max((own.right - own.left + width - 1) / width, (own.bottom - own.top + height - 1) / height);
    const SInt32 reach = std::max({std::abs(SInt32(frame.top)), std::abs(SInt32(frame.left)),
                                   std::abs(SInt32(frame.bottom)), std::abs(SInt32(frame.right)), 1});
    const SInt32 scale = std::clamp(std::min({finer, kMaxDetailScale, 32766 / reach}), 1, kMaxDetailScale);
    const Rect detailed{SInt16(frame.top * scale), SInt16(frame.left * scale), SInt16(frame.bottom * scale),
                        SInt16(frame.right * scale)};
    const OpenCPicParams header{detailed, Fixed((72 * scale) << 16), Fixed((72 * scale) << 16), -2, 0, 0};
    return RecordPicture(
        header,
        [&] {
            DrawPicture(source, &detailed);
            return noErr;
        },
        outPicture);
}
