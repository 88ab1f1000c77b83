// A rectangle of a window's content: it draws itself, takes clicks and has
// visible, enabled and active states that follow its superview's. The frame
// is kept in 32-bit port coordinates; drawing happens in the local
// coordinates its superview's FocusDraw sets up on the 16-bit port.
#pragma once

#include "framework/ui/LAttachable.h"
#include "framework/ui/UGeometry.h"
#include "toolbox/quickdraw/QDTypes.h"

class LStream;
class LView;
struct EventRecord;
struct SMouseDownEvent;

enum class ETriState : UInt8 {
    Off,
    Latent, // on as soon as the superview is
    On,
};

struct SPaneInfo {
    PaneIDT paneID = 0;
    SInt16 width = 0;
    SInt16 height = 0;
    Boolean visible = true;
    Boolean enabled = true;
    SBooleanRect bindings;
    SInt32 left = 0; // in the superview's image
    SInt32 top = 0;
    SInt32 userCon = 0;
    LView* superView = nullptr;
};

class LPane : public virtual LAttachable {
public:
    static constexpr ClassIDT class_ID = 'pane';
    static constexpr PaneIDT PaneIDT_Undefined = 0;

    explicit LPane(const SPaneInfo& inInfo);
    /// Layout data (see resources/README.md); joins the default view.
    explicit LPane(LStream* inStream);
    /// Leaves its superview.
    ~LPane() override;

    // Identity
    PaneIDT GetPaneID() const { return mPaneID; }
    void SetPaneID(PaneIDT inPaneID) { mPaneID = inPaneID; }
    /// This pane or one inside it with the ID; null when none.
    virtual LPane* FindPaneByID(PaneIDT inPaneID);
    SInt32 GetUserCon() const { return mUserCon; }
    void SetUserCon(SInt32 inUserCon) { mUserCon = inUserCon; }
    virtual SInt32 GetValue() const { return 0; }
    virtual void SetValue(SInt32) {}

    // Superview and port
    LView* GetSuperView() const { return mSuperView; }
    /// Moves into another view, keeping its place in the image; null takes it out.
    virtual void PutInside(LView* inView);
    /// The port of the outermost view (null when it has none yet).
    GrafPtr GetMacPort() const;
    /// Sets the port a pane without superview draws into.
    void SetMacPort(GrafPtr inPort) { mMacPort = inPort; }
    /// The view layouts put new panes in.
    static LView* GetDefaultView() { return sDefaultView; }
    static void SetDefaultView(LView* inView) { sDefaultView = inView; }

    // Frame
    SDimension16 GetFrameSize() const { return mFrameSize; }
    /// Top-left corner in port coordinates.
    SPoint32 GetFrameLocation() const { return mFrameLocation; }
    /// The frame in port coordinates; false (the rectangle pinned) when it leaves the 16-bit range.
    Boolean CalcPortFrameRect(Rect& outRect) const;
    /// The frame in the local coordinates its superview's FocusDraw sets up.
    virtual Boolean CalcLocalFrameRect(Rect& outRect) const;
    const SBooleanRect& GetFrameBinding() const { return mFrameBinding; }
    void SetFrameBinding(const SBooleanRect& inBinding) { mFrameBinding = inBinding; }
    virtual void ResizeFrameBy(SInt16 inWidthDelta, SInt16 inHeightDelta, Boolean inRefresh);
    void ResizeFrameTo(SInt16 inWidth, SInt16 inHeight, Boolean inRefresh);
    virtual void MoveBy(SInt32 inHorizDelta, SInt32 inVertDelta, Boolean inRefresh);
    /// Places the frame's top-left at a point of the superview's image.
    void PlaceInSuperImageAt(SInt32 inHoriz, SInt32 inVert, Boolean inRefresh);
    /// Follows a change of the superview's frame size as the bindings say.
    virtual void AdaptToSuperFrameSize(SInt32 inWidthDelta, SInt32 inHeightDelta, Boolean inRefresh);
    /// Whether a point in port coordinates lies in the frame.
    virtual Boolean Contains(SInt32 inHoriz, SInt32 inVert) const;
    /// Between port coordinates and the local ones FocusDraw sets up for this pane.
    virtual void PortToLocalPoint(Point& ioPoint) const;
    virtual void LocalToPortPoint(Point& ioPoint) const;
    virtual Boolean IsHitBy(SInt32 inHoriz, SInt32 inVert) { return Contains(inHoriz, inVert); }

    // States
    Boolean IsVisible() const { return mVisible == ETriState::On; }
    ETriState GetVisibleState() const { return mVisible; }
    void Show();
    void Hide();
    virtual void SuperShow();
    virtual void SuperHide();
    Boolean IsEnabled() const { return mEnabled == ETriState::On; }
    ETriState GetEnabledState() const { return mEnabled; }
    void Enable();
    void Disable();
    virtual void SuperEnable();
    virtual void SuperDisable();
    Boolean IsActive() const { return mActive == ETriState::On; }
    ETriState GetActiveState() const { return mActive; }
    void Activate();
    void Deactivate();
    virtual void SuperActivate();
    virtual void SuperDeactivate();

    // Drawing
    /// Sets the port up for drawing this pane (its superview's local coordinates); false
    /// when nothing of it can show.
    virtual Boolean FocusDraw(LPane* inSubPane = nullptr);
    /// Focuses for drawing outside an update (a highlight, tracking feedback) when the pane
    /// shows: visible with some of its frame revealed. False, and nothing focused, otherwise.
    Boolean FocusExposed();
    /// Draws when visible and touched by the region (port coordinates; null: everywhere).
    virtual void Draw(RgnHandle inSuperDrawRgn);
    /// Marks the visible part of the frame for redrawing.
    virtual void Refresh();
    /// Takes the frame out of the region waiting to be redrawn.
    virtual void DontRefresh();
    /// Adds a rectangle in port coordinates to what waits to be redrawn.
    virtual void InvalPortRect(const Rect& inPortRect);
    virtual void ValidPortRect(const Rect& inPortRect);
    /// Called once the whole layout it came from is built.
    void FinishCreate();

    // Mouse
    /// A mouse-down in the pane (wherePort set): fills whereLocal, counts the click, runs the
    /// click attachments, then ClickSelf. A disabled pane ignores it.
    virtual void Click(SMouseDownEvent& ioMouseDown);
    /// The clicks in a row on one pane, each within the double-click time and a few pixels of
    /// the one before (1 for a single click).
    static SInt16 GetClickCount() { return sClickCount; }
    static LPane* GetLastPaneClicked() { return sLastPaneClicked; }
    /// The pane the mouse was last over.
    static LPane* GetLastPaneMoused() { return sLastPaneMoused; }
    /// The mouse is now over inPane (null: none): the pane it left hears MouseLeave, the new one
    /// MouseEnter, the same one MouseWithin.
    static void MouseIsOver(LPane* inPane, Point inPortPoint, const EventRecord& inMacEvent);

protected:
    virtual void DrawSelf() {}
    virtual void ClickSelf(const SMouseDownEvent&) {}
    virtual void MouseEnter(Point, const EventRecord&) {}
    virtual void MouseWithin(Point, const EventRecord&) {}
    virtual void MouseLeave() {}
    /// The port origin of this pane's local coordinates (its superview's focus).
    virtual SPoint32 GetLocalOrigin() const;
    virtual void FinishCreateSelf() {}
    virtual void ShowSelf() {}
    virtual void HideSelf() {}
    virtual void EnableSelf() {}
    virtual void DisableSelf() {}
    virtual void ActivateSelf() {}
    virtual void DeactivateSelf() {}
    /// The part of the frame that can show, in port coordinates (empty when none).
    virtual void CalcRevealedPortRect(Rect& outRect) const;
    /// Moves the frame (and, for views, the image and subpanes) without redrawing.
    virtual void ShiftPortLocation(SInt32 inHorizDelta, SInt32 inVertDelta);
    /// Recomputes what depends on the position in the port (views: revealed rect, origin).
    virtual void GeometryChanged() {}

    PaneIDT mPaneID = 0;
    SDimension16 mFrameSize;
    SPoint32 mFrameLocation;
    SBooleanRect mFrameBinding;
    SInt32 mUserCon = 0;
    LView* mSuperView = nullptr;
    GrafPtr mMacPort = nullptr;
    ETriState mVisible = ETriState::Off;
    ETriState mEnabled = ETriState::Off;
    ETriState mActive = ETriState::Latent;

private:
    friend class LView;
    void InitPane(const SPaneInfo& inInfo);
    static ETriState StateUnder(Boolean inWanted, ETriState inSuperState);

    void CountClick(const SMouseDownEvent& inMouseDown);

    static LView* sDefaultView;
    static LPane* sLastPaneClicked;
    static LPane* sLastPaneMoused;
    static UInt32 sWhenLastClicked;
    static Point sWhereLastClicked;
    static SInt16 sClickCount;
};
