// A QuickDraw fill pattern as a value.
#pragma once

#include "toolbox/MacTypes.h"

class CPattern_AC {
public:
    /// The pattern bytes are left unset.
    CPattern_AC() = default;
    explicit CPattern_AC(const Pattern& inPattern) : mPattern(inPattern) {}

    const Pattern& GetPattern() const { return mPattern; }
    void SetPattern(const Pattern& inPattern) { mPattern = inPattern; }

    /// The shared white pattern, refilled on every call in case a caller wrote into it.
    static CPattern_AC* White();

private:
    Pattern mPattern;
};
