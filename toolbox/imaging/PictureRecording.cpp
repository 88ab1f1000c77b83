#include "toolbox/imaging/PictureRecording.h"

#include "toolbox/memory/MacMemory.h"
#include "toolbox/quickdraw/QDPicture.h"
#include "toolbox/quickdraw/QDPort.h"
#include "toolbox/quickdraw/QDState.h"

namespace {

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
    return RecordPicture(
        frame,
        [&] {
            DrawPicture(source, &frame);
            return noErr;
        },
        outPicture);
}
