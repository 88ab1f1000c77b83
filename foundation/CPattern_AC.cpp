/*
 * Zeroes and returns one static pattern, so callers share one pointer.
 */
#include "foundation/CPattern_AC.h"

CPattern_AC* CPattern_AC::White()
{
    static CPattern_AC sWhite;
    sWhite.mPattern = Pattern{{0, 0, 0, 0, 0, 0, 0, 0}};
    return &sWhite;
}
