// The Window menu (menu 132): Stack, Tile, Tile Vertically and Zoom over the
// application's windows, then one item per window, each keeping the place it
// got when first listed; the active window's item is checked. An attachment
// of the application, which answers none of the menu's commands itself and
// so goes on harmlessly after it. Grix places its windows on one screen: the
// main one.
#pragma once

#include "framework/ui/LAttachment.h"
#include "toolbox/ui/Windows.h"

#include <vector>

class LMenu;
class LWindow;

constexpr CommandT cmd_StackWindows = 65100, cmd_TileWindows = 65101, cmd_TileWindowsVertically = 65102,
                   cmd_ZoomWindow = 65103;

class CWindowMenu : public LAttachment {
public:
    /// Throws resNotFound without the menu in the menu bar.
    explicit CWindowMenu(ResIDT inMenuID);

    /// Places a new window: 8 or more pixels down and right of the front window's content
    /// corner, or at the top-left of the screen when it would not fit there; a window larger
    /// than the screen's room is made smaller to fit.
    static void StackOnParentWindow(LWindow* inWindow);
    /// The grid of tiles for inCount windows: columns, rows.
    static void CalculateTileDimensions(SInt16 inCount, SInt16& outColumns, SInt16& outRows);

    void Exclude(LWindow* inWindow);
    void DontExclude(LWindow* inWindow);
    /// The windows listed, in menu order.
    const std::vector<LWindow*>& GetMenuWindows() const { return mMenuWindows; }

    void Rebuild();
    void SelectIndexedWindow(SInt16 inIndex);
    void Stack();
    void Tile();
    void TileVertical();
    void Zoom();

protected:
    void ExecuteSelf(MessageT inMessage, void* ioParam) override;

private:
    void TileWindows(SInt16 inColumns, SInt16 inRows);
    std::vector<LWindow*> FrontToBackWindows() const;
    /// Whether the arranging commands apply: two windows or more listed, the top regular one among them.
    bool CanArrange() const;
    /// Whether a command is the synthetic command of a window's item.
    bool IsWindowItem(CommandT inCommand) const;

    ResIDT mMenuID;
    LMenu* mMenu = nullptr;
    SInt16 mFixedItemCount = 0;
    std::vector<LWindow*> mExcluded;
    std::vector<LWindow*> mMenuWindows;
};
