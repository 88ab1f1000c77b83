// A mouse-down as panes see it: the event, where it happened in port
// coordinates and in the receiving pane's local coordinates.
#pragma once

#include "toolbox/events/Events.h"

struct SMouseDownEvent {
    EventRecord macEvent {};
    Point wherePort { 0, 0 };
    Point whereLocal { 0, 0 };
    Boolean delaySelect = false;
};
