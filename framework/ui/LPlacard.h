// A placard: a raised panel (the grid's corner, the scroll-bar row) that may hold panes.
#pragma once

#include "framework/ui/LControlView.h"

class LPlacard : public LControlView {
public:
    static constexpr ClassIDT class_ID = 'plcd';

    LPlacard(const SPaneInfo& inPaneInfo, const SViewInfo& inViewInfo);
    /// Layout data: the view's.
    explicit LPlacard(LStream* inStream);
};
