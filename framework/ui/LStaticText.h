// A text the user reads: drawn by the toolbox's static text control in the
// size and face of its text traits.
#pragma once

#include "framework/ui/LControlPane.h"

class LStaticText : public LControlPane {
public:
    static constexpr ClassIDT class_ID = 'stxt';

    LStaticText(const SPaneInfo& inPaneInfo, ConstStr255Param inText, ResIDT inTextTraitsID);
    /// Layout data: the control pane's (the title is the text), then text traits ID (int16).
    explicit LStaticText(LStream* inStream);

    ResIDT GetTextTraitsID() const { return mTextTraitsID; }
    /// A damaged 'Txtr' throws readErr and leaves the text as it was.
    void SetTextTraitsID(ResIDT inTextTraitsID);

protected:
    void SetUpMacControl(ControlRef inControl) override;

private:
    ResIDT mTextTraitsID = 0;
    ControlFontStyleRec mStyle {};
};
