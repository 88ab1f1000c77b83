// A line's dash pattern: which lengths of a stroke are dashes and which are
// gaps, in multiples of the stroke's width. The stroke asks it piece by
// piece how far the current element reaches.
#pragma once

#include "toolbox/MacTypes.h"

struct EsDashState {
    double mDrawnLen = 0; // of the current element
    SInt16 mIndex = 0;    // the current element

    // 1 for a dash (even elements), 0 for a gap.
    int GetMode() const { return (mIndex & 1) == 0 ? 1 : 0; }
    void IncrementState(UInt16 count)
    {
        mIndex = SInt16((mIndex + 1) % count);
        mDrawnLen = 0;
    }
};

// One pattern: its element count and up to six element lengths (255: endless).
struct EsDashDef {
    UInt16 count;
    UInt8 lengths[6];
};

class EsDasher {
public:
    // dashing: the dash style in its low 16 bits (a style the table does not
    // have is solid); bit 16 draws dots round.
    EsDasher(double width, SInt32 dashing);
    virtual ~EsDasher() = default;

    void InitState();
    bool IsSolid() const;
    // Advances by at most available; step is how far, isDash whether that piece is a dash.
    void Move(double available, double& step, UInt8& isDash);
    // What is left of the current element; infinity for an endless one.
    double GetRemainingLen() const;
    void SetSkipModeTilTheEndOfDash() { mSkipMode = 1; }
    bool IsRound() const { return mRound; }
    bool IsNewDashStarting() const { return mNewDashStarting; }
    bool IsFinished() const { return mFinished; }
    double GetWidth() const { return mWidth; }

    static const EsDashDef sDashDefList[11];

private:
    double ElementLength(SInt16 index) const;

    double mWidth;
    EsDashState mState;
    const EsDashDef* mDashDef;
    UInt8 mSkipMode = 0;
    UInt8 mRound = 0;
    UInt8 mFinished = 1;
    UInt8 mNewDashStarting = 1;
};
