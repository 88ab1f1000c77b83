#include "toolbox/display/HeadlessBackend.h"

namespace grix::display {

bool HeadlessBackend::GetClipboardText(std::string& text)
{
    if (!mHasClipboard)
        return false;
    text = mClipboard;
    return true;
}

void HeadlessBackend::SetClipboardText(const std::string& text)
{
    mClipboard = text;
    mHasClipboard = true;
    ++mClipboardSeed;
}

void HeadlessBackend::SetClipboardFromOutside(const std::string& text)
{
    SetClipboardText(text);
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
