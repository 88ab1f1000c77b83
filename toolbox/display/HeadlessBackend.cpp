#include "toolbox/display/HeadlessBackend.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace grix::display {

void HeadlessBackend::Poll(std::deque<Input>& into, UInt32 waitMillis)
{
    mLastWait = waitMillis;
    // A tenth of a second at most: no input can come while this thread sleeps, so a longer wait,
    // even one for ever, only holds up the tests and scripts that drive the loop by turns. A
    // caller that waits longer asks again (and may look at the clock).
    if (into.empty() && waitMillis > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min<UInt32>(waitMillis, 100)));
}

bool HeadlessBackend::GetClipboardText(std::string& text)
{
    ++mClipboardReads;
    if (!mClipboard)
        return false;
    text = *mClipboard;
    return true;
}

void HeadlessBackend::SetClipboardText(std::shared_ptr<const std::string> text)
{
    mClipboard = std::move(text);
    mClipboardOurs = true;
    ++mClipboardSeed;
}

void HeadlessBackend::Present(const std::vector<Rect>& changed)
{
    ++mPresents;
    for (const Rect& r : changed)
        mPresentedPixels += long(r.right - r.left) * long(r.bottom - r.top);
}

void HeadlessBackend::SetClipboardFromOutside(const std::string& text)
{
    SetClipboardText(text);
    mClipboardOurs = false;
}

void HeadlessBackend::SetCursor(const CursorImage* image, SystemCursor standard)
{
    mCursor = standard;
    mHasImage = image != nullptr;
    if (image)
        mImage = *image;
}

std::unique_ptr<Backend> MakeHeadlessBackend()
{
    return std::make_unique<HeadlessBackend>();
}

HeadlessBackend* Headless()
{
    return dynamic_cast<HeadlessBackend*>(&TheBackend());
}

} // namespace grix::display
