// The band along the top of a window that holds its pop-ups and buttons: a
// placard across the window (the toolbox has no header kind of its own).
#pragma once

#include "framework/ui/LPlacard.h"

class LWindowHeader : public LPlacard {
public:
    static constexpr ClassIDT class_ID = 'whdr';

    using LPlacard::LPlacard;
};
