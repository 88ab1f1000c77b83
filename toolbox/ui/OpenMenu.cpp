/*
 * Draws one menu as a framed panel on the screen and keeps it there for the object's lifetime. The
 * constructor measures the lines, places the frame, saves the pixels beneath it and draws; the
 * destructor copies those pixels back, so overlapping menus must go in the reverse order of their
 * opening. Line tops in mTops are content positions, and a content y lands on the screen at
 * mFrame.top + y - mScroll. Hit testing, drawing and scrolling all rest on that sum.
 */
#include "toolbox/ui/OpenMenu.h"

#include "toolbox/display/Display.h"
#include "toolbox/quickdraw/QDCopyBits.h"
#include "toolbox/quickdraw/QDPattern.h"
#include "toolbox/quickdraw/QDPen.h"
#include "toolbox/quickdraw/QDPort.h"
#include "toolbox/quickdraw/QDRect.h"
#include "toolbox/quickdraw/QDShapes.h"
#include "toolbox/ui/Theme.h"
#include "toolbox/ui/Windows.h"

#include <algorithm>

namespace grix::ui::menus {

namespace {

// A long menu can put a line beyond 16 bits, where a plain cast would wrap: 66000 would become 464
// and could show on the screen. Pinned to 32767 it stays far below.
SInt16 Clamped16(int value)
{
    return SInt16(std::clamp(value, -32767, 32767));
}

} // namespace

// The menu is referred to, not copied. mTops and mShown run in step with menu->items, so no item
// may be added or removed while this object lives.
OpenMenu::OpenMenu(MenuRef menu, int top, SInt16 left, SInt16 minWidth) : mMenu(menu)
{
    const Rect screen = grix::display::TheScreen().Bounds();
    ShownMenu shown = LayOutMenu(menu, minWidth);
    mShown = std::move(shown.texts);
    int height = kMenuPadding;
    mTops.reserve(menu->items.size());
    for (const Item& item : menu->items) {
        mTops.push_back(height);
        height += ItemHeight(item);
    }
    height += kMenuPadding;
    // Kept on the screen below the bar: moved left, or up, when it would leave it; too tall, it
    // fills the room and scrolls.
    const int roomTop = kMenuBarHeight - 1;
    const int room = std::max(0, screen.bottom - roomTop);
    // std::clamp needs an upper bound no smaller than the lower one; the inner max sees to that
    // when the menu is larger than the screen. With roomTop 20, screen.bottom 600 and height 200,
    // a top of 500 becomes 400.
    const int frameLeft = std::clamp<int>(left, 0, std::max(0, screen.right - shown.width));
    int frameTop = std::clamp(top, roomTop, std::max(roomTop, screen.bottom - height));
    if (height > room) {
        frameTop = roomTop;
        mMaxScroll = height - room;
        // A top above the room turns into scroll, so the lines stay where the caller's top would
        // have put them: top -80 with roomTop 20 starts 100 pixels down, if mMaxScroll allows.
        mScroll = std::clamp(roomTop - top, 0, mMaxScroll);
        height = room;
    }
    mFrame = Rect{SInt16(frameTop), SInt16(frameLeft), SInt16(frameTop + height), SInt16(frameLeft + shown.width)};
    SectRect(&mFrame, &screen, &mFrame);
    const Rect local{0, 0, SInt16(mFrame.bottom - mFrame.top), SInt16(mFrame.right - mFrame.left)};
    if (NewGWorld(&mSaved, 32, &local, nullptr, nullptr, 0) == noErr) {
        StScreenPort port;
        // CopyBits tints its result with the port's colours; black on white leaves the pixels as
        // they are.
        ForeColor(blackColor);
        BackColor(whiteColor);
        CopyBits(GetPortBitMapForCopyBits(ScreenPort()), GetPortBitMapForCopyBits(mSaved), &mFrame, &local, srcCopy,
                 nullptr);
    }
    Draw();
}

OpenMenu::~OpenMenu()
{
    if (!mSaved)
        return;
    StScreenPort port;
    ForeColor(blackColor);
    BackColor(whiteColor);
    // Rebuilt from mFrame, which must still be as the constructor left it to match the saved
    // pixels.
    const Rect local{0, 0, SInt16(mFrame.bottom - mFrame.top), SInt16(mFrame.right - mFrame.left)};
    CopyBits(GetPortBitMapForCopyBits(mSaved), GetPortBitMapForCopyBits(ScreenPort()), &local, &mFrame, srcCopy,
             nullptr);
    DisposeGWorld(mSaved);
}

// May reach outside the frame, or lie wholly outside it, when scrolled; DrawItem clips it to
// ItemArea.
Rect OpenMenu::ItemRect(size_t index) const
{
    const int top = mFrame.top + mTops[index] - mScroll;
    return Rect{Clamped16(top), SInt16(mFrame.left + 1), Clamped16(top + ItemHeight(mMenu->items[index])),
                SInt16(mFrame.right - 1)};
}

// An arrow takes room only while there is more to see on its side; otherwise just the frame's one
// pixel is left out.
Rect OpenMenu::ItemArea() const
{
    return Rect{SInt16(mFrame.top + (mScroll > 0 ? kArrowHeight : 1)), SInt16(mFrame.left + 1),
                SInt16(mFrame.bottom - (mScroll < mMaxScroll ? kArrowHeight : 1)), SInt16(mFrame.right - 1)};
}

// Counts from 1, with 0 for no line; separators and disabled items are reported too.
int OpenMenu::ItemAt(Point p) const
{
    const Rect area = ItemArea();
    if (!PtInRect(p, &area))
        return 0;
    const int y = p.v - mFrame.top + mScroll;
    // Finds the first top below y, so the line before it is the candidate. With tops 4, 22 and 40,
    // y 22 gives index 1, item 2; y 3 is in the upper padding. The height test below rules out the
    // lower padding.
    const auto after = std::upper_bound(mTops.begin(), mTops.end(), y);
    if (after == mTops.begin())
        return 0;
    const size_t index = size_t(after - mTops.begin()) - 1;
    return y < mTops[index] + ItemHeight(mMenu->items[index]) ? int(index + 1) : 0;
}

// The sign is the direction to pass on to ScrollBy: -1 towards the first line, +1 towards the
// last.
int OpenMenu::ArrowAt(Point p) const
{
    if (!PtInRect(p, &mFrame))
        return 0;
    if (mScroll > 0 && p.v < mFrame.top + kArrowHeight)
        return -1;
    if (mScroll < mMaxScroll && p.v >= mFrame.bottom - kArrowHeight)
        return +1;
    return 0;
}

void OpenMenu::Hilite(int item)
{
    if (item == mHilited)
        return;
    const int before = mHilited;
    // Set before any drawing, because DrawItem compares with it: the old line comes out plain, and
    // a full redraw by ScrollIntoView already shows the new one.
    mHilited = item;
    const int scroll = mScroll;
    if (item)
        ScrollIntoView(size_t(item - 1));
    if (mScroll != scroll)
        return; // drawn whole
    StScreenPort port;
    if (before)
        DrawItem(size_t(before - 1));
    if (item)
        DrawItem(size_t(item - 1));
}

// False means nothing moved, as at either end. At 90 of 100, +20 moves 10 and returns true; the
// next call returns false.
bool OpenMenu::ScrollBy(int pixels)
{
    const int scroll = std::clamp(mScroll + pixels, 0, mMaxScroll);
    if (scroll == mScroll)
        return false;
    mScroll = scroll;
    Draw();
    return true;
}

// The least scroll that shows the whole line between the arrows left standing.
void OpenMenu::ScrollIntoView(size_t index)
{
    if (mMaxScroll == 0)
        return;
    const int top = mTops[index], bottom = top + ItemHeight(mMenu->items[index]);
    const int height = mFrame.bottom - mFrame.top;
    // Both limits are content positions, like top and bottom. With height 200, arrows of 16 and
    // scroll 0 of 400, shownBottom is 184; a line ending at 318 gives scroll 134, which puts its
    // end exactly at the lower arrow.
    const int shownTop = mScroll + (mScroll > 0 ? kArrowHeight : 1);
    const int shownBottom = mScroll + height - (mScroll < mMaxScroll ? kArrowHeight : 1);
    int scroll = mScroll;
    if (top < shownTop)
        scroll = top - kArrowHeight;
    else if (bottom > shownBottom)
        scroll = bottom - height + kArrowHeight;
    // The clamp handles the first and last lines, where making room for an arrow would overshoot
    // the end and that arrow disappears anyway.
    ScrollBy(std::clamp(scroll, 0, mMaxScroll) - mScroll);
}

void OpenMenu::Draw()
{
    StScreenPort port;
    const RGBColor back = Colour(ThemeColour::kContent);
    RGBForeColor(&back);
    PaintRect(&mFrame);
    const RGBColor frame = Colour(ThemeColour::kFrame);
    RGBForeColor(&frame);
    FrameRect(&mFrame);
    // The lines that show, at least in part.
    const Rect area = ItemArea();
    // Steps back one from the first top below the area's edge, to include a line cut by that edge.
    const auto first = std::upper_bound(mTops.begin(), mTops.end(), area.top - mFrame.top + mScroll);
    for (size_t i = first == mTops.begin() ? 0 : size_t(first - mTops.begin()) - 1;
         i < mTops.size() && mFrame.top + mTops[i] - mScroll < area.bottom; ++i)
        DrawItem(i);
    DrawArrows();
}

// The caller must have set the screen port, as Draw and Hilite do.
void OpenMenu::DrawItem(size_t index)
{
    const Item& item = mMenu->items[index];
    const Rect r = ItemRect(index);
    const Rect area = ItemArea();
    if (r.bottom <= area.top || r.top >= area.bottom)
        return;
    ClipRect(&area);
    const bool hilite = int(index + 1) == mHilited && Selectable(mMenu, item);
    const RGBColor back = Colour(hilite ? ThemeColour::kHighlight : ThemeColour::kContent);
    RGBForeColor(&back);
    PaintRect(&r);
    if (item.separator) {
        const RGBColor line = Colour(ThemeColour::kFrameInactive);
        RGBForeColor(&line);
        const SInt16 v = SInt16((r.top + r.bottom) / 2);
        MoveTo(SInt16(r.left + 1), v);
        LineTo(SInt16(r.right - 2), v);
    } else {
        const RGBColor ink = Colour(hilite ? ThemeColour::kHighlightText
                                           : (Selectable(mMenu, item) ? ThemeColour::kMenuText
                                                                      : ThemeColour::kMenuTextDisabled));
        const SInt16 baseline = Baseline(r, kSystemFontSize);
        const std::string mark = MarkText(item.mark);
        if (!mark.empty())
            DrawUTF8(mark, SInt16(r.left + 6), baseline, kSystemFontSize, false, ink);
        DrawUTF8(mShown[index], SInt16(r.left + kMenuLeftMargin - 1), baseline, kSystemFontSize, item.style & bold,
                 ink);
        const std::string shortcut = ShortcutText(item);
        if (!shortcut.empty())
            DrawUTF8(shortcut, SInt16(r.right - kMenuRightMargin + 4 - UTF8Width(shortcut, kSystemFontSize, false)),
                     baseline, kSystemFontSize, false, ink);
        if (item.submenu)
            DrawUTF8("\xE2\x96\xB8", SInt16(r.right - 14), baseline, kSystemFontSize, false, ink);
    }
    // The clip is widened again, or the arrow strips, which lie outside ItemArea, would not be
    // painted after the lines.
    const Rect screen = grix::display::TheScreen().Bounds();
    ClipRect(&screen);
}

void OpenMenu::DrawArrows()
{
    const RGBColor back = Colour(ThemeColour::kContent), ink = Colour(ThemeColour::kMenuText);
    const struct {
        bool shown;
        Rect strip;
        const char* arrow;
    } arrows[] = {
        {mScroll > 0, Rect{SInt16(mFrame.top + 1), SInt16(mFrame.left + 1), SInt16(mFrame.top + kArrowHeight),
                           SInt16(mFrame.right - 1)}, "\xE2\x96\xB4"},
        {mScroll < mMaxScroll, Rect{SInt16(mFrame.bottom - kArrowHeight), SInt16(mFrame.left + 1),
                                    SInt16(mFrame.bottom - 1), SInt16(mFrame.right - 1)}, "\xE2\x96\xBE"},
    };
    for (const auto& [shown, strip, arrow] : arrows) {
        if (!shown)
            continue;
        RGBForeColor(&back);
        PaintRect(&strip);
        const SInt16 h = SInt16((strip.left + strip.right - UTF8Width(arrow, kSystemFontSize, false)) / 2);
        DrawUTF8(arrow, h, Baseline(strip, kSystemFontSize), kSystemFontSize, false, ink);
    }
}

} // namespace grix::ui::menus
