// What a document's running operation reports to: the progress window
// implements it; a document without one reports nowhere.
#pragma once

#include "pluginhost/SVRunDocument.h"

class SVProgressReport {
public:
    virtual ~SVProgressReport() = default;
    /// 0 to 100 percent, kSVProgressUnknown, or kSVProgressAlive.
    virtual void SetProgress(SInt32 inValue) = 0;
    virtual void ShowProgress() = 0;
    /// Restarts the clock that decides when the display appears.
    virtual void ResetStartTime() = 0;
};
