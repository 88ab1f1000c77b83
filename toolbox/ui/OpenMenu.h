// One menu on the screen: where it opens, what it covered (put back when it
// goes), its items drawn, lit and hit. A menu taller than the room from the
// menu bar down fills that room and scrolls: an arrow stands at each end that
// has items beyond it, and the items show between.
#pragma once

#include "toolbox/quickdraw/QDTypes.h"
#include "toolbox/ui/MenuInternals.h"

#include <string>
#include <vector>

namespace grix::ui::menus {

class OpenMenu {
public:
    /// The height of a scroll arrow's strip.
    static constexpr SInt16 kArrowHeight = 16;

    /// Shows the menu with its top edge at top and its left edge at left (global), kept on the
    /// screen: moved left, or up, when it would leave it. One taller than the room below the bar
    /// fills the room, scrolled so that the line meant for a place on the screen is there.
    OpenMenu(MenuRef menu, int top, SInt16 left, SInt16 minWidth);
    /// Puts back what the menu covered.
    ~OpenMenu();
    OpenMenu(const OpenMenu&) = delete;
    OpenMenu& operator=(const OpenMenu&) = delete;

    MenuRef Menu() const { return mMenu; }
    const Rect& Frame() const { return mFrame; }
    int Hilited() const { return mHilited; }

    /// The line of an item (0-based) where it lies now (outside the frame when scrolled away).
    Rect ItemRect(size_t index) const;
    /// The item shown under a global point (1-based); 0 for none, an arrow, or a line scrolled away.
    int ItemAt(Point p) const;
    /// Lights the item (1-based; 0: none), scrolled into view first.
    void Hilite(int item);
    /// The arrow under a global point: -1 the top one (towards the first items), +1 the bottom
    /// one, 0 none.
    int ArrowAt(Point p) const;
    /// Scrolls by pixels (negative: towards the first items) as far as the menu goes; false when
    /// it did not move.
    bool ScrollBy(int pixels);

private:
    // The part of the frame the items show in: between the arrows there are.
    Rect ItemArea() const;
    void ScrollIntoView(size_t index);
    void Draw();
    void DrawItem(size_t index);
    void DrawArrows();

    MenuRef mMenu;
    std::vector<std::string> mShown; // the items' texts as they fit the menu
    std::vector<int> mTops;          // each item's top, from the menu's top edge unscrolled
    Rect mFrame{0, 0, 0, 0};
    GWorldPtr mSaved = nullptr;
    int mHilited = 0;
    int mScroll = 0;    // how far the items are scrolled up
    int mMaxScroll = 0; // 0: the menu fits
};

} // namespace grix::ui::menus
