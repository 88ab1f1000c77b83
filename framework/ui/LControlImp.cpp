/*
 * Gives a pane a toolbox control, made when Focus first finds the pane in a window and made again
 * if the pane changes windows. Titles are remembered here for a control yet to be made. SetValue,
 * SetRange and SetData reach only an existing control, so whatever else a new one needs must come
 * from the setup function.
 */
#include "framework/ui/LControlImp.h"

#include "framework/ui/LPane.h"
#include "toolbox/bundles/CFString.h"
#include "toolbox/quickdraw/QDPort.h"
#include "toolbox/quickdraw/QDRect.h"

#include <cstring>

LControlImp::LControlImp(LPane& inPane, SInt16 inProcID, SInt16 inMin, SInt16 inMax, SetupFunc inSetup)
    : mPane(inPane)
    , mProcID(inProcID)
    , mMin(inMin)
    , mMax(inMax)
    , mSetup(std::move(inSetup))
{
}

LControlImp::~LControlImp()
{
    // A window that went first took its controls with it.
    if (mControl && GetControlOwner(mControl) == mWindow)
        DisposeControl(mControl);
}

ControlRef LControlImp::GetMacControl() const
{
    // A control no longer owned by the window it was made in counts as none.
    return mControl && GetControlOwner(mControl) == mWindow ? mControl : nullptr;
}

ControlRef LControlImp::Focus()
{
    GrafPtr port = mPane.GetMacPort();
    WindowRef window = port ? GetWindowFromPort(port) : nullptr;
    if (!window)
        return nullptr;
    mPane.FocusDraw();
    // An empty clip keeps changes to a hidden pane's control from drawing.
    if (!mPane.IsVisible()) {
        const Rect nowhere { 0, 0, 0, 0 };
        ClipRect(&nowhere);
    }
    Rect frame;
    mPane.CalcLocalFrameRect(frame);
    // A control belongs to one window, so a pane that has moved to another needs a new one.
    if (GetMacControl() && window != mWindow) {
        DisposeControl(mControl);
        mControl = nullptr;
    }
    if (!GetMacControl()) {
        Str255 title;
        GetTitle(title);
        // Made invisible, so that title, setup and states are in place before SyncStates shows it.
        mControl = NewControl(window, &frame, title, false, 0, mMin, mMax, mProcID, nullptr);
        // Must be set before SyncStates, because GetMacControl compares the control's owner with
        // it.
        mWindow = window;
        if (!mControl)
            return nullptr;
        if (!mUnicodeTitle.empty())
            ApplyUnicodeTitle();
        if (mSetup)
            mSetup(mControl);
        SyncStates();
        return mControl;
    }
    Rect bounds;
    GetControlBounds(mControl, &bounds);
    // The control catches up with a moved or resized pane here, at its next use.
    if (!EqualRect(&bounds, &frame))
        SetControlBounds(mControl, &frame);
    return mControl;
}

void LControlImp::Draw()
{
    // Asked before Focus, which may make the control and so hide the difference.
    const bool made = GetMacControl() != nullptr;
    ControlRef control = Focus();
    // A control made just now was drawn as it showed.
    if (control && made && IsControlVisible(control))
        Draw1Control(control);
}

ControlPartCode LControlImp::Track(Point inWhere, ControlActionUPP inAction)
{
    ControlRef control = Focus();
    return control ? TrackControl(control, inWhere, inAction) : kControlNoPart;
}

ControlPartCode LControlImp::FindPart(Point inWhere)
{
    ControlRef control = Focus();
    return control ? TestControl(control, inWhere) : kControlNoPart;
}

void LControlImp::SyncStates()
{
    ControlRef control = GetMacControl();
    if (!control)
        return;
    mPane.FocusDraw();
    // Active and enabled first, so that showing draws the final look once.
    if (mPane.IsActive())
        ActivateControl(control);
    else
        DeactivateControl(control);
    if (mPane.IsEnabled())
        EnableControl(control);
    else
        DisableControl(control);
    if (mPane.IsVisible())
        ShowControl(control);
    else
        HideControl(control);
}

void LControlImp::SetTitle(ConstStr255Param inTitle)
{
    // Otherwise a control made later would get the old Unicode title over this one.
    mUnicodeTitle.clear();
    mTitle.assign(reinterpret_cast<const char*>(inTitle + 1), inTitle[0]);
    if (ControlRef control = GetMacControl()) {
        Focus();
        SetControlTitle(control, inTitle);
    }
}

void LControlImp::SetUnicodeTitle(const std::string& inTitle)
{
    mUnicodeTitle = inTitle;
    mTitle.clear();
    for (const char c : inTitle.substr(0, 255)) {
        if ((c & 0xC0) != 0x80) // one character per UTF-8 sequence
            mTitle += (c & 0x80) ? '?' : c;
    }
    if (GetMacControl()) {
        Focus();
        ApplyUnicodeTitle();
    }
}

void LControlImp::ApplyUnicodeTitle()
{
    // Bytes that are not valid UTF-8 give a null string, and the control then keeps the title it
    // has.
    if (CFStringRef title = CFStringCreateWithCString(nullptr, mUnicodeTitle.c_str(), kCFStringEncodingUTF8)) {
        SetControlTitleWithCFString(mControl, title);
        CFRelease(title);
    }
}

StringPtr LControlImp::GetTitle(Str255 outTitle) const
{
    // The size fits the length byte because SetTitle and SetUnicodeTitle both keep mTitle within
    // 255 bytes.
    outTitle[0] = UInt8(mTitle.size());
    std::memcpy(outTitle + 1, mTitle.data(), mTitle.size());
    return outTitle;
}

void LControlImp::SetValue(SInt32 inValue)
{
    if (ControlRef control = GetMacControl(); control && GetControl32BitValue(control) != inValue) {
        Focus();
        SetControl32BitValue(control, inValue);
    }
}

void LControlImp::SetRange(SInt32 inMin, SInt32 inMax)
{
    if (ControlRef control = GetMacControl()) {
        Focus();
        SetControl32BitMinimum(control, inMin);
        SetControl32BitMaximum(control, inMax);
    }
}

OSErr LControlImp::SetData(ControlPartCode inPart, ControlDataTag inTag, Size inSize, const void* inData)
{
    ControlRef control = GetMacControl();
    // The data is dropped here, so noErr does not prove that a control received it.
    if (!control)
        return noErr;
    Focus();
    return SetControlData(control, inPart, inTag, inSize, inData);
}
