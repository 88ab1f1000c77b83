// The about box: a dialog that goes away at any click or key.
#pragma once

#include "framework/ui/LDialogBox.h"

class LAboutBox : public LDialogBox {
public:
    static constexpr ClassIDT class_ID = 'AbBo';
    /// The application's about box.
    static constexpr ResIDT kLayoutID = 2007;
    /// The caption that shows the program's version.
    static constexpr PaneIDT kVersionID = 'Vers';

    explicit LAboutBox(LStream* inStream);

    /// Shows the box of the layout until a click or key; the box is deleted afterwards.
    static void DoAboutBox(ResIDT inLayoutID);

    void HandleClick(const EventRecord& inMacEvent, WindowPartCode inPart) override;
    Boolean HandleKeyPress(const EventRecord& inKeyEvent) override;

private:
    void AskToGo();
};
