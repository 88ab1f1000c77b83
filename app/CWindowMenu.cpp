/*
 * Keeps the tail of a menu in step with the open windows and arranges those windows on the main
 * screen. Events and commands come in through ExecuteSelf: a press in the menu bar or an activate
 * event rebuilds the list, a status request enables or disables items, and a command stacks,
 * tiles, zooms or selects. Rebuild fills mMenuWindows in the order of the menu's items, so that an
 * item's number leads to its window. Between rebuilds that list can be out of date, so its
 * pointers are compared with the live window list before they are used.
 */
#include "app/CWindowMenu.h"

#include "framework/core/LException.h"
#include "framework/ui/LCommander.h"
#include "framework/ui/LMenu.h"
#include "framework/ui/LMenuBar.h"
#include "framework/ui/LWindow.h"
#include "framework/ui/UDesktop.h"
#include "toolbox/events/Events.h"
#include "toolbox/quickdraw/QDPort.h"
#include "toolbox/resources/ResourceErrors.h"
#include "toolbox/ui/Menus.h"

#include <algorithm>
#include <cmath>

namespace {

// Between windows and the screen's edges; the least a stacked window moves down and right.
constexpr SInt16 kPadding = 2;
constexpr SInt16 kStackOffset = 8;
// The smallest tile, frame included: with more windows than such tiles fit side by side (one
// above the other), the grid takes more rows (columns).
constexpr SInt16 kSmallestTileWidth = 64, kSmallestTileHeight = 48;

// Thickness of the window frame on each side, the title bar being part of top. It converts between
// structure positions, which the layouts use, and the content bounds that DoSetBounds takes.
struct Border {
    SInt16 top, left, bottom, right;
};

Border BorderOf(LWindow* inWindow)
{
    Rect structure{}, content{};
    GetWindowBounds(inWindow->GetMacWindow(), kWindowStructureRgn, &structure);
    GetWindowBounds(inWindow->GetMacWindow(), kWindowContentRgn, &content);
    return {SInt16(content.top - structure.top), SInt16(content.left - structure.left),
        SInt16(structure.bottom - content.bottom), SInt16(structure.right - content.right)};
}

Rect AvailableRect()
{
    // In Rect order (top, left, bottom, right), so 640 wide and 480 high: the result if the call
    // below fills in nothing.
    Rect available{0, 0, 480, 640};
    GetAvailableWindowPositioningBounds(GetMainDevice(), &available);
    return available;
}

// The content placed so that the structure's top-left is inTopLeft, no larger than the window's
// maximum size. The callers' sizes fit the screen: they are kept also below the window's minimum
// size, so that no window runs past the screen or covers another.
void MoveAndSizeWindow(LWindow* inWindow, Point inTopLeft, SInt16 inWidth, SInt16 inHeight)
{
    Rect limits;
    inWindow->GetMinMaxSize(limits);
    // The maximum is read as unsigned, so a stored -1 counts as 65535 and sets no practical limit.
    // The lower bound of 1 keeps a size that came out zero or negative from inverting the
    // rectangle.
    const SInt16 width = SInt16(std::clamp<int>(inWidth, 1, UInt16(limits.right)));
    const SInt16 height = SInt16(std::clamp<int>(inHeight, 1, UInt16(limits.bottom)));
    const Border border = BorderOf(inWindow);
    const SInt16 top = SInt16(inTopLeft.v + border.top), left = SInt16(inTopLeft.h + border.left);
    inWindow->DoSetBounds(Rect{top, left, SInt16(top + height), SInt16(left + width)});
}

// Content sizes, without the frame: what fits at a position, the window's standard size and its
// minimum.
struct Sizes {
    SInt16 width, height, standardWidth, standardHeight, minimumWidth, minimumHeight;
};

// Measures the room from inTopLeft, a structure corner, to the right and bottom edges. With the
// right edge at 640, a corner at h = 200 and side borders of 1, there is room for 640 - 200 - 1 -
// 1 - 2 = 436; a standard width of 400 would then give 400. Close to an edge or past it the result
// may be tiny or negative, which Stack checks for.
Sizes SizesAt(LWindow* inWindow, Point inTopLeft, const Rect& inAvailable)
{
    Rect limits, standard;
    inWindow->GetMinMaxSize(limits);
    inWindow->CalcStandardBounds(standard);
    const Border border = BorderOf(inWindow);
    Sizes sizes{};
    sizes.minimumWidth = limits.left;
    sizes.minimumHeight = limits.top;
    sizes.standardWidth = SInt16(std::min<int>(standard.right - standard.left, UInt16(limits.right)));
    sizes.standardHeight = SInt16(std::min<int>(standard.bottom - standard.top, UInt16(limits.bottom)));
    sizes.width = SInt16(std::min<int>(inAvailable.right - inTopLeft.h - border.left - border.right - kPadding,
        sizes.standardWidth));
    sizes.height = SInt16(std::min<int>(inAvailable.bottom - inTopLeft.v - border.top - border.bottom - kPadding,
        sizes.standardHeight));
    return sizes;
}

bool FrontIsModal()
{
    return UDesktop::FrontWindowIsModal();
}

} // namespace

// The menu bar must already exist and hold the menu, or this throws. The items counted here are
// the fixed ones: Rebuild removes whatever comes after them, so the menu must not hold window
// items yet.
CWindowMenu::CWindowMenu(ResIDT inMenuID)
    : LAttachment(msg_AnyMessage, true)
    , mMenuID(inMenuID)
{
    LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
    mMenu = bar ? bar->FetchMenu(inMenuID) : nullptr;
    if (!mMenu)
        Throw_(resNotFound);
    mFixedItemCount = SInt16(CountMenuItems(mMenu->GetMacMenuH()));
}

// A second call for the same window adds nothing. Stacking and tiling leave the window out at
// once, while its menu item stays until the next Rebuild.
void CWindowMenu::Exclude(LWindow* inWindow)
{
    if (std::find(mExcluded.begin(), mExcluded.end(), inWindow) == mExcluded.end())
        mExcluded.push_back(inWindow);
}

void CWindowMenu::DontExclude(LWindow* inWindow)
{
    mExcluded.erase(std::remove(mExcluded.begin(), mExcluded.end(), inWindow), mExcluded.end());
}

std::vector<LWindow*> CWindowMenu::FrontToBackWindows() const
{
    std::vector<LWindow*> windows;
    LWindow* top = UDesktop::FetchTopRegular();
    if (!top)
        return windows;
    // The walk starts at the top regular window, so floating windows in front of it are not
    // visited. Windows without an LWindow object are passed over.
    for (WindowRef w = top->GetMacWindow(); w; w = GetNextWindow(w)) {
        LWindow* window = LWindow::FetchWindowObject(w);
        if (window && std::find(mExcluded.begin(), mExcluded.end(), window) == mExcluded.end())
            windows.push_back(window);
    }
    return windows;
}

// Builds the window items anew while keeping the order the user knows. If the list was A, B and
// the screen now has D, C, B from front to back, A leaves, B keeps its place and the result is B,
// C, D.
void CWindowMenu::Rebuild()
{
    // From the last item backwards, because removing one renumbers those after it.
    for (SInt16 item = SInt16(CountMenuItems(mMenu->GetMacMenuH())); item > mFixedItemCount; --item)
        mMenu->RemoveItem(item);
    std::vector<LWindow*> fresh = FrontToBackWindows();
    // Listed windows keep their places; closed ones leave.
    std::vector<LWindow*> kept;
    for (LWindow* window : mMenuWindows) {
        // Pointers from the old list are only compared here, not followed, since their windows may
        // be closed by now.
        auto at = std::find(fresh.begin(), fresh.end(), window);
        if (at != fresh.end()) {
            kept.push_back(window);
            // What stays in fresh after the loop is just the windows the menu did not list before.
            fresh.erase(at);
        }
    }
    mMenuWindows = kept;
    mMenuWindows.insert(mMenuWindows.end(), fresh.rbegin(), fresh.rend()); // the backmost first
    // Without windows the menu ends with its fixed items and gets no dividing line.
    if (mMenuWindows.empty())
        return;
    // A line, which no command status touches.
    const UInt8 separator[] = {2, '(', '-'};
    AppendMenu(mMenu->GetMacMenuH(), separator);
    mMenu->SetCommand(SInt16(CountMenuItems(mMenu->GetMacMenuH())), cmd_Nothing);
    const UInt8 placeholder[] = {1, '.'};
    for (LWindow* window : mMenuWindows) {
        const SInt16 item = SInt16(CountMenuItems(mMenu->GetMacMenuH()) + 1);
        // Inserted after item - 1, that is, at the end. With cmd_UseMenuItem the choice arrives as
        // a synthetic command carrying menu and item number, which ExecuteSelf decodes.
        mMenu->InsertCommand(placeholder, cmd_UseMenuItem, SInt16(item - 1));
        CFStringRef title = nullptr;
        if (CopyWindowTitleAsCFString(window->GetMacWindow(), &title) == noErr && title) {
            // The title is set separately because the Menu Manager would read characters such as
            // '(' or '/' in an inserted string as item options. If no title can be copied, the
            // placeholder remains.
            SetMenuItemTextWithCFString(mMenu->GetMacMenuH(), MenuItemIndex(item), title);
            CFRelease(title);
        }
        SetItemMark(mMenu->GetMacMenuH(), item, IsWindowActive(window->GetMacWindow()) ? checkMark : noMark);
    }
}

// inIndex counts from 1 in menu order; 0, which the dividing line yields, and numbers past the
// list are ignored.
void CWindowMenu::SelectIndexedWindow(SInt16 inIndex)
{
    if (inIndex < 1 || size_t(inIndex) > mMenuWindows.size())
        return;
    // Only a window that is still open: the list is as old as the last rebuild.
    LWindow* window = mMenuWindows[size_t(inIndex - 1)];
    const std::vector<LWindow*> open = FrontToBackWindows();
    if (std::find(open.begin(), open.end(), window) != open.end())
        UDesktop::SelectDeskWindow(window);
}

// Needs two listed windows or more, no modal window in front, and a top regular window that is
// itself in the list; an excluded window on top therefore disables arranging.
bool CWindowMenu::CanArrange() const
{
    LWindow* top = UDesktop::FetchTopRegular();
    return mMenuWindows.size() >= 2 && !FrontIsModal() && top
        && std::find(mMenuWindows.begin(), mMenuWindows.end(), top) != mMenuWindows.end();
}

// Goes from the back window to the front one, so each window lies over the previous one, shifted
// right and down, and the front window ends up uncovered.
void CWindowMenu::Stack()
{
    const Rect available = AvailableRect();
    const Point start{SInt16(available.top + kPadding), SInt16(available.left + kPadding)};
    Point position = start;
    const std::vector<LWindow*> windows = FrontToBackWindows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        LWindow* window = *it;
        Sizes sizes = SizesAt(window, position, available);
        // Starts again at the top left when the window would fall below its minimum or below half
        // its standard size. A standard width of 400 with room for 190 restarts, since 190 < 200.
        if (sizes.width < sizes.minimumWidth || sizes.height < sizes.minimumHeight
            || sizes.width < sizes.standardWidth / 2 || sizes.height < sizes.standardHeight / 2) {
            position = start;
            sizes = SizesAt(window, position, available);
        }
        MoveAndSizeWindow(window, position, sizes.width, sizes.height);
        const Border border = BorderOf(window);
        // The step down is at least the title bar's height, so the title of the window beneath
        // stays visible. Borders of 1 at the left and 22 at the top move the next window 8 right
        // and 22 down.
        position.h = SInt16(position.h + std::max(border.left, kStackOffset));
        position.v = SInt16(position.v + std::max(border.top, kStackOffset));
    }
}

// Takes the whole part of the square root as columns and rounds the rows up: 5 windows give 2
// columns and 3 rows. More than 3 rows are swapped with the columns if those are fewer, so 7
// windows give 4 columns and 2 rows instead of 2 and 4. The swap keeps the number of tiles.
// inCount must be at least 1 to get a row.
void CWindowMenu::CalculateTileDimensions(SInt16 inCount, SInt16& outColumns, SInt16& outRows)
{
    outColumns = std::max<SInt16>(1, SInt16(std::sqrt(float(inCount))));
    outRows = SInt16((inCount + outColumns - 1) / outColumns);
    if (outRows > 3 && outRows > outColumns)
        std::swap(outColumns, outRows);
}

void CWindowMenu::Tile()
{
    const std::vector<LWindow*> windows = FrontToBackWindows();
    if (windows.empty())
        return;
    SInt16 columns = 1, rows = 1;
    CalculateTileDimensions(SInt16(windows.size()), columns, rows);
    TileWindows(columns, rows);
}

// One column for each window, side by side; TileWindows adds rows if the columns would get too
// narrow.
void CWindowMenu::TileVertical()
{
    const std::vector<LWindow*> windows = FrontToBackWindows();
    if (!windows.empty())
        TileWindows(SInt16(windows.size()), 1);
}

void CWindowMenu::TileWindows(SInt16 inColumns, SInt16 inRows)
{
    const Rect available = AvailableRect();
    const SInt32 availableWidth = available.right - available.left, availableHeight = available.bottom - available.top;
    const std::vector<LWindow*> screen = FrontToBackWindows();
    // In menu order; windows the menu does not list yet stay where they are.
    std::vector<LWindow*> windows;
    for (LWindow* window : mMenuWindows)
        if (std::find(screen.begin(), screen.end(), window) != screen.end())
            windows.push_back(window);
    if (windows.empty())
        return;
    const SInt32 count = SInt32(windows.size());
    // n tiles need n * 64 plus n + 1 gaps of 2, so one gap is taken off before dividing: 640 gives
    // 638 / 66 = 9 columns.
    const SInt32 mostColumns = std::max<SInt32>(1, (availableWidth - kPadding) / (kSmallestTileWidth + kPadding));
    const SInt32 mostRows = std::max<SInt32>(1, (availableHeight - kPadding) / (kSmallestTileHeight + kPadding));
    SInt32 columns = inColumns, rows = inRows;
    // Twelve columns on a 640 wide screen become 9, and the rows (12 + 8) / 9 = 2. The row limit
    // comes second and may widen the grid again, but not past mostColumns.
    if (columns > mostColumns) {
        columns = mostColumns;
        rows = (count + columns - 1) / columns;
    }
    if (rows > mostRows) {
        rows = mostRows;
        columns = std::min(mostColumns, (count + rows - 1) / rows);
    }
    const SInt32 cellWidth = (availableWidth - (columns + 1) * kPadding) / columns;
    const SInt32 cellHeight = (availableHeight - (rows + 1) * kPadding) / rows;
    // Past the last tile (more windows than the screen has tiles for) the tiles are used again.
    for (SInt32 at = 0; at < count; ++at) {
        LWindow* window = windows[size_t(at)];
        // With 100 windows and a 9 by 9 grid, the window at index 81 goes back to tile 0.
        const SInt32 tile = at % (columns * rows);
        const SInt32 column = tile % columns, row = tile / columns;
        const Border border = BorderOf(window);
        const Point topLeft{SInt16(available.top + kPadding + row * (cellHeight + kPadding)),
            SInt16(available.left + kPadding + column * (cellWidth + kPadding))};
        // A cell includes the frame, while MoveAndSizeWindow takes a content size, so the borders
        // come off here.
        MoveAndSizeWindow(window, topLeft, SInt16(cellWidth - border.left - border.right),
            SInt16(cellHeight - border.top - border.bottom));
    }
}

void CWindowMenu::Zoom()
{
    LWindow* top = UDesktop::FetchTopRegular();
    if (FrontIsModal() || !top || !top->HasAttribute(windAttr_Zoomable))
        return;
    // As the zoom box does: to the standard state, or back to the user's.
    Rect standard;
    top->CalcStandardBounds(standard);
    // Must come before the test below, which with null arguments goes by the standard state stored
    // in the window.
    SetWindowStandardState(top->GetMacWindow(), &standard);
    top->DoSetZoom(!IsWindowInStandardState(top->GetMacWindow(), nullptr, nullptr));
}

// Places a window a step right and down from the frontmost other visible regular window, or at the
// top left if there is none. Unlike in Stack, position is the corner of the content, so the
// borders are added to start.
void CWindowMenu::StackOnParentWindow(LWindow* inWindow)
{
    if (!inWindow)
        return;
    const Rect available = AvailableRect();
    const Point start{SInt16(available.top + kPadding), SInt16(available.left + kPadding)};
    const Border border = BorderOf(inWindow);
    Rect content;
    inWindow->GetGlobalBounds(content);
    LWindow* front = nullptr;
    for (WindowRef w = GetWindowList(); w && !front; w = GetNextWindow(w)) {
        LWindow* window = LWindow::FetchWindowObject(w);
        if (window && window != inWindow && window->HasAttribute(windAttr_Regular) && IsWindowVisible(w))
            front = window;
    }
    Point position;
    if (front) {
        Rect frontContent;
        front->GetGlobalBounds(frontContent);
        const Border frontBorder = BorderOf(front);
        position.h = SInt16(frontContent.left + std::max(frontBorder.left, kStackOffset));
        position.v = SInt16(frontContent.top + std::max(frontBorder.top, kStackOffset));
        // Each direction goes back to the edge by itself: a window too wide for its place but not
        // too tall keeps its vertical step.
        if (position.h + (content.right - content.left) + border.right > available.right)
            position.h = SInt16(start.h + border.left);
        if (position.v + (content.bottom - content.top) + border.bottom > available.bottom)
            position.v = SInt16(start.v + border.top);
    } else {
        position = Point{SInt16(start.v + border.top), SInt16(start.h + border.left)};
    }
    // Never larger than the room there is (a small or scaled screen), whatever its minimum size.
    const SInt16 width = SInt16(std::clamp<int>(available.right - kPadding - border.right - position.h, 1,
        content.right - content.left));
    const SInt16 height = SInt16(std::clamp<int>(available.bottom - kPadding - border.bottom - position.v, 1,
        content.bottom - content.top));
    if (width == content.right - content.left && height == content.bottom - content.top)
        inWindow->DoSetPosition(position);
    else
        inWindow->DoSetBounds(Rect{position.v, position.h, SInt16(position.v + height), SInt16(position.h + width)});
}

void CWindowMenu::ExecuteSelf(MessageT inMessage, void* ioParam)
{
    switch (inMessage) {
    case msg_Event: {
        const auto* event = static_cast<const EventRecord*>(ioParam);
        WindowRef window = nullptr;
        if (event && ((event->what == mouseDown && FindWindow(event->where, &window) == inMenuBar)
                         || event->what == activateEvt))
            Rebuild();
        return;
    }
    case msg_CommandStatus: {
        auto* status = static_cast<SCommandStatus*>(ioParam);
        if (!status)
            return;
        // The range test relies on the arranging commands having consecutive numbers, with no
        // other command between them. For commands not handled here, the status is left untouched.
        if (status->command >= cmd_StackWindows && status->command <= cmd_TileWindowsVertically) {
            *status->enabled = CanArrange();
        } else if (status->command == cmd_ZoomWindow) {
            LWindow* top = UDesktop::FetchTopRegular();
            *status->enabled = !FrontIsModal() && top && top->HasAttribute(windAttr_Zoomable);
        } else if (IsWindowItem(status->command)) {
            *status->enabled = !FrontIsModal(); // the check marks are the rebuild's
        }
        // The application answers none of these itself, so its own status leaves this one.
        return;
    }
    case cmd_StackWindows: Stack(); return;
    case cmd_TileWindows: Tile(); return;
    case cmd_TileWindowsVertically: TileVertical(); return;
    case cmd_ZoomWindow: Zoom(); return;
    default: break;
    }
    ResIDT menu = 0;
    SInt16 item = 0;
    // The item after the fixed ones is the dividing line. With 5 fixed items, item 6 is the line
    // and item 7 gives 7 - 5 - 1 = 1, the first window.
    if (LCommander::IsSyntheticCommand(inMessage, menu, item) && menu == mMenuID && item > mFixedItemCount)
        SelectIndexedWindow(SInt16(item - mFixedItemCount - 1));
}

// True for window items only, not for the line: with 5 fixed items and 3 windows, these are items
// 7 to 9.
bool CWindowMenu::IsWindowItem(CommandT inCommand) const
{
    ResIDT menu = 0;
    SInt16 item = 0;
    return LCommander::IsSyntheticCommand(inCommand, menu, item) && menu == mMenuID
        && item > mFixedItemCount + 1 && size_t(item - mFixedItemCount - 1) <= mMenuWindows.size();
}
