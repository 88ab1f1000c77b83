// A window: the outermost view of a toolbox window, and a commander. Its
// frame is the window's content at port (0, 0); panes refresh into the
// window's update region and are drawn when the window is updated.
//
// The window owns its toolbox window and its subpanes; deleting the window
// deletes both (the panes first, so controls can free what they made in the
// toolbox window).
#pragma once

#include "framework/ui/LCommander.h"
#include "framework/ui/LView.h"
#include "toolbox/ui/Windows.h"

// Window attributes (what a layout asks of the window).
constexpr UInt32 windAttr_Modal = 0x80000000;
constexpr UInt32 windAttr_Floating = 0x40000000;
constexpr UInt32 windAttr_Regular = 0x20000000;
constexpr UInt32 windAttr_CloseBox = 0x08000000;
constexpr UInt32 windAttr_Resizable = 0x04000000;
constexpr UInt32 windAttr_Zoomable = 0x01000000;
constexpr UInt32 windAttr_ShowNew = 0x00800000;
constexpr UInt32 windAttr_Targetable = 0x00200000; // takes the target when activated
constexpr UInt32 windAttr_GetSelectClick = 0x00100000; // the click that selects it is a click too
constexpr UInt32 windAttr_EraseOnUpdate = 0x00040000;
// The layer bits follow from the window class.
constexpr UInt32 windAttr_Layers = windAttr_Modal | windAttr_Floating | windAttr_Regular;

struct SWindowInfo {
    PaneIDT paneID = 0;
    WindowClass windowClass = kDocumentWindowClass;
    UInt32 attributes = 0;
    Rect bounds = { 0, 0, 0, 0 }; // the content, global coordinates
    SDimension16 minimumSize = { 0, 0 };
    SDimension16 maximumSize = { INT16_MAX, INT16_MAX };
    SDimension16 standardSize = { 0, 0 }; // 0: as large as the screen allows
    SInt32 userCon = 0;
    Str255 title = { 0 };
};

class LWindow : public LView, public LCommander {
public:
    static constexpr ClassIDT class_ID = 'wind';

    LWindow(const SWindowInfo& inInfo, LCommander* inSuperCommander);
    /// Layout data (see resources/README.md); under the default commander.
    explicit LWindow(LStream* inStream);
    /// Deletes the subpanes, then the toolbox window.
    ~LWindow() override;

    /// Builds a window from 'PPob' inLayoutID whose root is a window, under inSuperCommander;
    /// shows it when it has windAttr_ShowNew. Throws as UReanimator does.
    static LWindow* CreateWindow(ResIDT inLayoutID, LCommander* inSuperCommander);
    /// The window object of a toolbox window (null for a window no LWindow owns).
    static LWindow* FetchWindowObject(WindowRef inWindow);
    /// Draws now what is due in every visible window object (its update region), for loops that
    /// leave the update events waiting: an alert's, an open menu's.
    static void UpdateDueWindows();

    WindowRef GetMacWindow() const { return mMacWindow; }
    WindowClass GetWindowClass() const { return mWindowClass; }
    Boolean HasAttribute(UInt32 inAttribute) const { return (mAttributes & inAttribute) != 0; }
    void SetAttribute(UInt32 inAttribute) { mAttributes |= inAttribute; }
    void ClearAttribute(UInt32 inAttribute) { mAttributes &= ~inAttribute; }
    void GetDescriptor(Str255 outTitle) const;
    void SetDescriptor(ConstStr255Param inTitle);

    // Place and size
    /// The content in global coordinates.
    void GetGlobalBounds(Rect& outBounds) const;
    /// Moves and sizes the content to global bounds.
    virtual void DoSetBounds(const Rect& inBounds);
    /// Moves the content's top-left to a global point.
    void DoSetPosition(Point inTopLeft);
    void GetMinMaxSize(Rect& outSizes) const; // left, top: minimum; right, bottom: maximum
    void SetMinMaxSize(const Rect& inSizes);
    SDimension16 GetStandardSize() const { return mStandardSize; }
    void SetStandardSize(SDimension16 inSize) { mStandardSize = inSize; }
    /// The bounds the window zooms out to: its standard size (within its limits) at its
    /// current place, kept on the screen.
    virtual void CalcStandardBounds(Rect& outBounds) const;
    /// Zooms out to the standard state or back in to the user state.
    virtual void DoSetZoom(Boolean inToStandard);
    /// Sizes the toolbox window too.
    void ResizeFrameBy(SInt16 inWidthDelta, SInt16 inHeightDelta, Boolean inRefresh) override;
    void GlobalToPortPoint(Point& ioPoint) const;
    void PortToGlobalPoint(Point& ioPoint) const;

    // Layering
    /// Brings the window to the front of its layer and makes it active.
    virtual void Select();
    Boolean IsFront() const;

    // Events (the event loop and modal dialog handlers route them here)
    /// A mouse-down in a part of the window, as FindWindow names it.
    virtual void HandleClick(const EventRecord& inMacEvent, WindowPartCode inPart);
    /// Draws what is due and clears the update region.
    void UpdatePort() override;
    void GetPendingUpdate(RgnHandle outRgn) const override;

    // Closing
    /// Closes unless the super commander refuses (it may close the window itself).
    virtual void AttemptClose();
    /// Deletes the window.
    virtual void DoClose();

    // Commands: cmd_Close is enabled with a close box.
    Boolean ObeyCommand(CommandT inCommand, void* ioParam) override;
    void FindCommandStatus(CommandT inCommand, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
        Str255 outName) override;

    // Refreshes go to the toolbox window's update region.
    void InvalPortRect(const Rect& inPortRect) override;
    void ValidPortRect(const Rect& inPortRect) override;

protected:
    Boolean ScrollPortRect(const Rect& inPortRect, SInt32 inHorizDelta, SInt32 inVertDelta) override;
    virtual void ClickInContent(const EventRecord& inMacEvent);
    virtual void ClickInDrag(const EventRecord& inMacEvent);
    virtual void ClickInGrow(const EventRecord& inMacEvent);
    virtual void ClickInGoAway(const EventRecord& inMacEvent);
    virtual void ClickInZoom(const EventRecord& inMacEvent, WindowPartCode inPart);
    void ShowSelf() override;
    void HideSelf() override;
    void ActivateSelf() override;
    void DeactivateSelf() override;

    WindowRef mMacWindow = nullptr;
    WindowClass mWindowClass = kDocumentWindowClass;
    UInt32 mAttributes = 0;
    SDimension16 mMinimumSize = { 0, 0 };
    SDimension16 mMaximumSize = { INT16_MAX, INT16_MAX };
    SDimension16 mStandardSize = { 0, 0 };
    EventHandlerRef mUpdateHandler = nullptr;

private:
    void MakeMacWindow(const SWindowInfo& inInfo);
    /// A modal loop of the toolbox (a dialog's, an alert's) asks for what it uncovered.
    static OSStatus UpdateRequested(EventHandlerCallRef inCall, EventRef inEvent, void* inWindow);
    /// The content size after the toolbox moved or sized the window: the frame follows.
    void FollowMacWindowSize();
};
