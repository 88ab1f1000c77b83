// Steps along the dash pattern of a border style: which pieces of a line are
// drawn and which are gaps. A border pass keeps one stepper per direction so
// that the dashes of neighbouring cells run on instead of restarting.
#pragma once

#include "toolbox/MacTypes.h"

// One border style's pattern: segments alternate drawn (even) and gap (odd).
struct SVDashDef {
    UInt8 segmentCount;
    UInt8 thickness;  // pixels; 0 and 1 both draw one
    UInt16 weight;    // 0 none, 1 thin, 2 medium, 3 thick, 4 double
    UInt8 startSegment;
    UInt8 startOffset; // pixels already used of the start segment
    UInt8 lengths[6];  // kSVDashEndless as the first length: one endless drawn segment
};

constexpr UInt8 kSVDashEndless = 0xFF;
constexpr UInt8 kSVLastDashStyle = 14;

struct SVDashState {
    double used = 0;   // of the current segment
    SInt16 index = 0;  // the current segment

    /// Even segments are drawn.
    bool GetMode() const { return (index & 1) == 0; }
    void IncrementState(SInt16 inSegmentCount)
    {
        index = SInt16((index + 1) % inSegmentCount);
        used = 0;
    }
};

class SVDasher {
public:
    explicit SVDasher(UInt8 inStyle) { Init(inStyle); }
    virtual ~SVDasher() = default;

    /// The pattern of the style (codes past the table draw as thin lines), from its start.
    void Init(UInt8 inStyle);
    UInt8 GetDashStyle() const { return mStyle; }
    UInt8 GetThickness() const { return mDef->thickness; }
    /// Advances by at most inWanted pixels, never past the end of the current segment; outStep is
    /// the distance moved. True when that piece is drawn.
    bool Move(double inWanted, double& outStep);

    /// The definition of a style code; codes past the table take the thin line's.
    static const SVDashDef& DefinitionOf(UInt8 inStyle);
    /// The weight class of a style code, as the junction tables index it.
    static UInt8 WeightOf(UInt8 inStyle) { return UInt8(DefinitionOf(inStyle).weight); }

private:
    SVDashState mState;
    const SVDashDef* mDef = nullptr;
    UInt8 mStyle = 0;
};
