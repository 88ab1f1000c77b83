// The Window Manager: document, modal and floating windows on the one screen,
// with title bars, close, zoom and grow boxes, layering, dragging, the standard
// state, update regions and activate events. A window's port draws straight
// into the screen, clipped to what of its content shows. (WindowPtr stays
// QuickDraw's port type; GetWindowPort and GetWindowFromPort go between.)
#pragma once

#include "toolbox/bundles/CFString.h"
#include "toolbox/events/CarbonEvents.h"
#include "toolbox/quickdraw/QDTypes.h"

#include <string>

struct OpaqueWindowPtr;
typedef OpaqueWindowPtr* WindowRef;
typedef WindowRef DialogRef;
typedef UInt32 WindowClass;
typedef UInt64 WindowAttributes;
typedef SInt16 WindowPartCode;
typedef UInt16 WindowRegionCode;

constexpr WindowClass kAlertWindowClass = 1;
constexpr WindowClass kMovableAlertWindowClass = 2;
constexpr WindowClass kModalWindowClass = 3;
constexpr WindowClass kMovableModalWindowClass = 4;
constexpr WindowClass kFloatingWindowClass = 5;
constexpr WindowClass kDocumentWindowClass = 6;
constexpr WindowClass kUtilityWindowClass = 8;
// A help tag: untitled, in the floating layer (never active), and never hit by the mouse.
constexpr WindowClass kHelpWindowClass = 10;
constexpr WindowClass kPlainWindowClass = 13;

constexpr WindowAttributes kWindowNoAttributes = 0;
constexpr WindowAttributes kWindowCloseBoxAttribute = 1u << 0;
constexpr WindowAttributes kWindowHorizontalZoomAttribute = 1u << 1;
constexpr WindowAttributes kWindowVerticalZoomAttribute = 1u << 2;
constexpr WindowAttributes kWindowFullZoomAttribute = kWindowHorizontalZoomAttribute | kWindowVerticalZoomAttribute;
constexpr WindowAttributes kWindowCollapseBoxAttribute = 1u << 3;
constexpr WindowAttributes kWindowResizableAttribute = 1u << 4;
constexpr WindowAttributes kWindowLiveResizeAttribute = 1u << 28;
constexpr WindowAttributes kWindowStandardHandlerAttribute = 1u << 25;
constexpr WindowAttributes kWindowStandardDocumentAttributes =
    kWindowCloseBoxAttribute | kWindowFullZoomAttribute | kWindowCollapseBoxAttribute | kWindowResizableAttribute;
constexpr WindowAttributes kWindowStandardFloatingAttributes = kWindowCloseBoxAttribute | kWindowCollapseBoxAttribute;

// FindWindow's answers.
constexpr WindowPartCode inDesk = 0;
constexpr WindowPartCode inNoWindow = 0;
constexpr WindowPartCode inMenuBar = 1;
constexpr WindowPartCode inContent = 3;
constexpr WindowPartCode inDrag = 4;
constexpr WindowPartCode inGrow = 5;
constexpr WindowPartCode inGoAway = 6;
constexpr WindowPartCode inZoomIn = 7;
constexpr WindowPartCode inZoomOut = 8;

constexpr WindowRegionCode kWindowTitleBarRgn = 0;
constexpr WindowRegionCode kWindowTitleTextRgn = 1;
constexpr WindowRegionCode kWindowCloseBoxRgn = 2;
constexpr WindowRegionCode kWindowZoomBoxRgn = 3;
constexpr WindowRegionCode kWindowDragRgn = 5;
constexpr WindowRegionCode kWindowGrowRgn = 6;
constexpr WindowRegionCode kWindowStructureRgn = 32;
constexpr WindowRegionCode kWindowContentRgn = 33;
constexpr WindowRegionCode kWindowUpdateRgn = 34;
constexpr WindowRegionCode kWindowGlobalPortRgn = 40;

constexpr OSStatus errInvalidWindowRef = -5600;
constexpr OSStatus errUnsupportedWindowAttributesForClass = -5601;
constexpr OSStatus errWindowDoesNotHaveProxy = -5602;

// Creating and disposing
/// A new, hidden window whose content is contentBounds (global coordinates) and whose port's
/// top-left is (0, 0). paramErr for an empty rectangle, errUnsupportedWindowAttributesForClass
/// for a close, zoom or grow box on a window class without a title bar.
OSStatus CreateNewWindow(WindowClass windowClass, WindowAttributes attributes, const Rect* contentBounds,
                         WindowRef* outWindow);
/// Hides and frees the window (its port, regions and event target).
void DisposeWindow(WindowRef window);
OSStatus GetWindowClass(WindowRef window, WindowClass* outClass);
OSStatus GetWindowAttributes(WindowRef window, WindowAttributes* outAttributes);

// Ports, reference constants
CGrafPtr GetWindowPort(WindowRef window);
/// The window whose port this is (null for another port).
WindowRef GetWindowFromPort(CGrafPtr port);
void SetPortWindowPort(WindowRef window);
void SetWRefCon(WindowRef window, SRefCon data);
SRefCon GetWRefCon(WindowRef window);
void SetWindowKind(WindowRef window, SInt16 kind);
SInt16 GetWindowKind(WindowRef window);
EventTargetRef GetWindowEventTarget(WindowRef window);

// Titles (UTF-8 kept; Str255 titles are Mac Roman)
void SetWTitle(WindowRef window, ConstStr255Param title);
void GetWTitle(WindowRef window, Str255 title);
OSStatus SetWindowTitleWithCFString(WindowRef window, CFStringRef title);
/// A new string (the caller releases it).
OSStatus CopyWindowTitleAsCFString(WindowRef window, CFStringRef* outTitle);

// Visibility and layering (front to back: modal and alert windows, floating windows, the rest)
void ShowWindow(WindowRef window);
void HideWindow(WindowRef window);
Boolean IsWindowVisible(WindowRef window);
/// Brings the window to the front of its layer and makes it the active window (deactivating the
/// one before with an activate event each).
void SelectWindow(WindowRef window);
void BringToFront(WindowRef window);
/// Behind another window of its layer (null: to the back of its layer).
void SendBehind(WindowRef window, WindowRef behindWindow);
/// The frontmost visible window of any kind.
WindowRef FrontWindow();
WindowRef FrontNonFloatingWindow();
/// The next window behind this one (visible or not); the first with null.
WindowRef GetNextWindow(WindowRef window);
WindowRef GetWindowList();
void HiliteWindow(WindowRef window, Boolean fHilite);
Boolean IsWindowHilited(WindowRef window);
Boolean IsWindowActive(WindowRef window);

// Geometry
/// Bounds of a region of the window in global coordinates (content, structure, title bar, ...).
OSStatus GetWindowBounds(WindowRef window, WindowRegionCode regionCode, Rect* globalBounds);
/// Moves and sizes the window so that the region (content or structure) has these bounds.
OSStatus SetWindowBounds(WindowRef window, WindowRegionCode regionCode, const Rect* globalBounds);
/// A copy of a region of the window (global coordinates; the update region too).
OSStatus GetWindowRegion(WindowRef window, WindowRegionCode inRegionCode, RgnHandle ioWinRgn);
/// Moves the content's top-left to (hGlobal, vGlobal); front also selects the window.
void MoveWindow(WindowRef window, short hGlobal, short vGlobal, Boolean front);
/// Sets the content size; what newly shows is added to the update region.
void SizeWindow(WindowRef window, short w, short h, Boolean fUpdate);
/// Where windows may go: the main screen without the menu bar.
OSStatus GetAvailableWindowPositioningBounds(GDHandle inDevice, Rect* outAvailableRect);

// Hits and tracking
/// Which window and part the global point is in (inMenuBar above the windows, inDesk outside them).
WindowPartCode FindWindow(Point thePoint, WindowRef* window);
/// Follows the mouse while the button is down; the window moves with it, kept inside boundsRect
/// (null: the available bounds) with its title bar reachable.
void DragWindow(WindowRef window, Point startPt, const Rect* boundsRect);
/// Follows the mouse from the grow box; the new size as height << 16 | width (0: unchanged),
/// kept within sizeRect (left, top: minimum width, height; right, bottom: maximum).
long GrowWindow(WindowRef window, Point startPt, const Rect* sizeRect);
/// As GrowWindow, resizing live; true when the size changed (newContentRect: the new content).
Boolean ResizeWindow(WindowRef window, Point startPoint, const Rect* sizeConstraints, Rect* newContentRect);
/// Whether the button was released inside the close box.
Boolean TrackGoAway(WindowRef window, Point thePt);
/// Whether the button was released inside the zoom box.
Boolean TrackBox(WindowRef window, Point thePt, WindowPartCode partCode);
/// inZoomOut: the standard state (the user state is remembered); inZoomIn: back to the user state.
void ZoomWindow(WindowRef window, WindowPartCode partCode, Boolean front);
/// The standard state (content bounds, global); the default is the available bounds, inset.
OSStatus SetWindowStandardState(WindowRef window, const Rect* rect);
OSStatus GetWindowStandardState(WindowRef window, Rect* rect);
OSStatus SetWindowUserState(WindowRef window, const Rect* rect);
OSStatus GetWindowUserState(WindowRef window, Rect* rect);
/// Whether the content is at the standard state (within 7 pixels on each side).
Boolean IsWindowInStandardState(WindowRef window, const Point* idealSize, Rect* idealStandardState);

// Updating (rectangles and regions in the window's local coordinates)
OSStatus InvalWindowRect(WindowRef window, const Rect* bounds);
OSStatus InvalWindowRgn(WindowRef window, RgnHandle region);
OSStatus ValidWindowRect(WindowRef window, const Rect* bounds);
OSStatus ValidWindowRgn(WindowRef window, RgnHandle region);
/// Limits the port's visible region to the update region, which then becomes empty.
void BeginUpdate(WindowRef window);
/// Gives the port its whole visible region back.
void EndUpdate(WindowRef window);
/// The grow box is part of the frame's look here: nothing to draw.
void DrawGrowIcon(WindowRef window);

namespace grix::ui {

/// Starts the display and the Window Manager (idempotent): the desktop is drawn, event hooks
/// are installed.
void InitWindows();
/// The window whose content holds the global point (front to back), or null.
WindowRef WindowAt(Point global);
/// The port that draws the whole screen (desktop, frames, the menu bar).
CGrafPtr ScreenPort();
/// Draws every visible frame and the desktop again (after the menu bar closed, for example).
void RedrawScreen();
/// Whether activate or deactivate events still wait to be handled (the front window changed).
bool ActivatesPending();
/// The keyboard focus target for text input (the active window's, or null).
void SetFocusTargetProvider(void* (*provider)());
/// Sends kEventWindowUpdate to each visible window but one whose update region is not empty, so that
/// a modal loop, whose update events wait, has what it uncovers drawn; a window whose handlers do
/// not take it keeps its update for the event loop.
void SendWindowUpdates(WindowRef except);
/// While a target is set, the wheel and typed text go to it, whatever lies under the pointer or
/// has the focus (open menus take them so); null gives them back. Answers the target set before.
EventTargetRef SetInputGrabTarget(EventTargetRef target);
/// Draws the menu bar after the screen was drawn again (installed by the Menu Manager).
void SetMenuBarDrawer(void (*draw)());
/// Called first when a window is disposed of (the Control and Dialog Managers free what it owns).
void AddWindowDisposeListener(void (*listener)(WindowRef));
/// The program's name. The desktop's title of the program's window is the front document
/// window's title and this name ("Budget.xls — Grix"), or the name alone without one.
void SetProgramName(const std::string& inUTF8);
/// Disposes of every window (tests).
void ResetWindows();
/// Where a dialog of the size opens: centred across the desktop, 1/downDivisor of the way down
/// the space below the menu bar (its title bar included).
Rect DesktopPlace(SInt16 width, SInt16 height, SInt16 downDivisor);

} // namespace grix::ui
