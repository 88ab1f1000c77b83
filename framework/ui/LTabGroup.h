// A commander whose Tab key moves the target to the next of its
// sub-commanders (deep, in order) that takes it (msg_TabSelect), Shift-Tab
// to the one before; it wraps around.
#pragma once

#include "framework/ui/LCommander.h"

class LStream;

class LTabGroup : public LCommander {
public:
    static constexpr ClassIDT class_ID = 'tabg';

    explicit LTabGroup(LCommander* inSuper);
    /// Layout data: none; it joins the layout's commander.
    explicit LTabGroup(LStream* inStream);

    Boolean HandleKeyPress(const EventRecord& inKeyEvent) override;
    /// Moves the target forward or back among the sub-commanders that take it; false when none does.
    Boolean RotateTarget(Boolean inBackward);
};
