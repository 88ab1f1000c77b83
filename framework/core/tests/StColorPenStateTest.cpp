// The pen-and-colours scope: what it saved comes back in its own port, and only there.
#include "framework/core/StColorPenState.h"

#include "toolbox/quickdraw/QuickDraw.h"
#include "toolbox/quickdraw/testing/QDTestImage.h"

#include <gtest/gtest.h>

namespace {

short PenWidth()
{
    PenState pen;
    GetPenState(&pen);
    return pen.pnSize.h;
}

UInt16 ForeRed()
{
    RGBColor colour;
    GetForeColor(&colour);
    return colour.red;
}

} // namespace

TEST(StColorPenState, PutsBackThePenAndColoursOfItsOwnPortOnly)
{
    qdtest::StWorld other(4, 4);
    qdtest::StWorld own(4, 4); // current
    const RGBColor red{0xFFFF, 0, 0};
    PenSize(3, 3);
    RGBForeColor(&red);
    {
        StColorPenState saved;
        StColorPenState::Normalize();
        EXPECT_EQ(PenWidth(), 1);
        EXPECT_EQ(ForeRed(), 0);
    }
    EXPECT_EQ(PenWidth(), 3);
    EXPECT_EQ(ForeRed(), 0xFFFF);

    // Ending while another port is current changes neither port.
    {
        StColorPenState saved;
        PenSize(7, 7);
        SetPort(other);
        PenSize(9, 9);
    }
    EXPECT_EQ(PenWidth(), 9);
    SetPort(own);
    EXPECT_EQ(PenWidth(), 7);

    // Without a port there is nothing to save or put back.
    SetPort(nullptr);
    { StColorPenState saved; }
    SetPort(own);
    EXPECT_EQ(PenWidth(), 7);
}
