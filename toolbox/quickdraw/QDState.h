// QuickDraw's process-wide state: current port and device, hilite settings, last error.
#pragma once

#include "toolbox/quickdraw/QDTypes.h"

struct QDState {
    CGrafPtr port = nullptr;
    GDHandle device = nullptr;
    UInt8 hiliteMode = 0xFF;
    RGBColor hiliteRGB{0xB5B5, 0xD5D5, 0xFFFF};
    OSErr error = noErr;
    void (*flushHook)(CGrafPtr, RgnHandle) = nullptr;
};

QDState& QDGlobalState();

inline CGrafPtr QDCurrentPort()
{
    return QDGlobalState().port;
}

inline void QDSetError(OSErr err)
{
    QDGlobalState().error = err;
}

/// Initialises a port's fields for pixels pm (regions made, pen and colours normal); memFullErr on failure.
OSErr QDInitPort(CGrafPtr port, PixMapHandle pm, const Rect& portRect);
/// Frees the regions of a port initialised by QDInitPort.
void QDReleasePort(CGrafPtr port);
