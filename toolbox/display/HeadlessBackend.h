// The screen kept in memory: no window, input only from PostInput.
#pragma once

#include "toolbox/display/Display.h"

namespace grix::display {

class HeadlessBackend : public Backend {
public:
    const char* Name() const override { return "headless"; }
    bool Live() const override { return false; }
    void Present(const std::vector<Rect>& changed) override;
    /// Nothing comes but what is posted (from this thread): a wait only lets the time pass.
    void Poll(std::deque<Input>& into, UInt32 waitMillis) override;
    bool GetClipboardText(std::string& text) override;
    bool ClipboardIsOurs() override { return mClipboardOurs; }
    using Backend::SetClipboardText;
    void SetClipboardText(std::shared_ptr<const std::string> text) override;
    UInt32 ClipboardSeed() override { return mClipboardSeed; }
    void SetCursor(const CursorImage* image, SystemCursor standard) override;
    void Beep() override { ++mBeeps; }
    void SetTitle(const std::string& utf8) override { mTitle = utf8; }
    void SetIcon(SInt16 width, SInt16 height, const std::vector<UInt32>& argb) override
    {
        mIconWidth = width;
        mIconHeight = height;
        mIcon = argb;
    }

    // What tests look at.
    const std::string& Title() const { return mTitle; }
    SInt16 IconWidth() const { return mIconWidth; }
    SInt16 IconHeight() const { return mIconHeight; }
    const std::vector<UInt32>& Icon() const { return mIcon; }
    int Beeps() const { return mBeeps; }
    SystemCursor Cursor() const { return mCursor; }
    bool HasCursorImage() const { return mHasImage; }
    const CursorImage& Image() const { return mImage; }
    /// Another program copying text: the clipboard changes behind the toolbox's back.
    void SetClipboardFromOutside(const std::string& text);
    /// How often the clipboard's text was read.
    int ClipboardReads() const { return mClipboardReads; }
    /// How many times and how many pixels the screen was shown.
    int Presents() const { return mPresents; }
    long PresentedPixels() const { return mPresentedPixels; }
    /// The wait the last poll was asked for (milliseconds, kWaitForever).
    UInt32 LastWait() const { return mLastWait; }

private:
    std::shared_ptr<const std::string> mClipboard;
    bool mClipboardOurs = false;
    UInt32 mClipboardSeed = 1;
    int mClipboardReads = 0;
    int mPresents = 0;
    long mPresentedPixels = 0;
    UInt32 mLastWait = 0;
    int mBeeps = 0;
    SystemCursor mCursor = SystemCursor::kArrow;
    bool mHasImage = false;
    CursorImage mImage{};
    std::string mTitle;
    SInt16 mIconWidth = 0, mIconHeight = 0;
    std::vector<UInt32> mIcon;
};

std::unique_ptr<Backend> MakeHeadlessBackend();
/// The running back end when it is the headless one, else null.
HeadlessBackend* Headless();

} // namespace grix::display
