/*
 * Grants line work against one running total that also makes later curves coarser.
 */
#include "toolbox/imaging/MetafileWork.h"

#include <algorithm>

size_t MetafileWork::CurveSteps(size_t fullSteps) const
{
    switch (Now()) {
    case Detail::kFull: return fullSteps;
    case Detail::kPlain: return std::min(fullSteps, kPlainCurveSteps);
    case Detail::kNone: break;
    }
    return 0;
}

bool MetafileWork::Take(size_t units)
{
    // mDone never passes kMostWork, so this cannot wrap as a sum could.
    if (units > kMostWork - mDone)
        return false;
    mDone += units;
    return true;
}
