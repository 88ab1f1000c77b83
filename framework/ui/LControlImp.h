// The toolbox control that draws a pane and follows the mouse for it. The
// control is made the first time the pane needs it inside a window (a pane
// drawn into an offscreen port has none); its bounds are kept equal to the
// pane's frame in the local coordinates the pane's FocusDraw sets up, so the
// toolbox draws and hit-tests it there. Every call that may make the toolbox
// draw focuses the pane first.
#pragma once

#include "toolbox/ui/Controls.h"

#include <functional>
#include <string>

class LPane;

class LControlImp {
public:
    /// Sets up a control the moment it is made (range, value, data); it is still hidden then.
    typedef std::function<void(ControlRef)> SetupFunc;

    /// inProcID picks the kind (see the procIDs of Controls.h); inMin and inMax are passed to
    /// NewControl as they are (the pop-up and bevel button kinds keep a menu ID in them).
    LControlImp(LPane& inPane, SInt16 inProcID, SInt16 inMin = 0, SInt16 inMax = 0, SetupFunc inSetup = nullptr);
    LControlImp(const LControlImp&) = delete;
    LControlImp& operator=(const LControlImp&) = delete;
    ~LControlImp();

    /// The kind to make and what NewControl gets as range (before the control is made).
    void SetKind(SInt16 inProcID, SInt16 inMin = 0, SInt16 inMax = 0)
    {
        mProcID = inProcID;
        mMin = inMin;
        mMax = inMax;
    }
    /// The control, made when needed, with the port focused on the pane and the bounds in
    /// place; null when the pane is not in a window.
    ControlRef Focus();
    /// The control if it was made (no focusing).
    ControlRef GetMacControl() const;

    /// Draws the control (the pane's DrawSelf).
    void Draw();
    /// Follows a press at a local point; the part released over (0: none).
    ControlPartCode Track(Point inWhere, ControlActionUPP inAction);
    /// The part at a local point (0: none).
    ControlPartCode FindPart(Point inWhere);

    /// Passes the pane's visible, active and enabled states to the control.
    void SyncStates();
    void SetTitle(ConstStr255Param inTitle);
    /// A title in any script (UTF-8); GetTitle then gives its ASCII characters and '?' for others.
    void SetUnicodeTitle(const std::string& inTitle);
    /// The title as Mac Roman (kept here too, so it survives until the control is made).
    StringPtr GetTitle(Str255 outTitle) const;
    void SetValue(SInt32 inValue);
    void SetRange(SInt32 inMin, SInt32 inMax);
    /// Sets data on the control when it exists (the setup gives it to a new one).
    OSErr SetData(ControlPartCode inPart, ControlDataTag inTag, Size inSize, const void* inData);

private:
    void ApplyUnicodeTitle();

    LPane& mPane;
    SInt16 mProcID;
    SInt16 mMin;
    SInt16 mMax;
    SetupFunc mSetup;
    ControlRef mControl = nullptr;
    WindowRef mWindow = nullptr;
    std::string mTitle; // Mac Roman
    std::string mUnicodeTitle; // UTF-8, when the title was given so
};
