/*
 * Keeps the listener's side of the link to its broadcasters.
 */
#include "framework/ui/LListener.h"

#include "framework/ui/LBroadcaster.h"

#include <algorithm>

LListener::~LListener()
{
    // The loop ends only if RemoveListener calls back into RemoveBroadcaster, which shortens
    // mBroadcasters.
    while (!mBroadcasters.empty())
        mBroadcasters.back()->RemoveListener(this);
}

Boolean LListener::HasBroadcaster(const LBroadcaster* inBroadcaster) const
{
    return std::find(mBroadcasters.begin(), mBroadcasters.end(), inBroadcaster) != mBroadcasters.end();
}

void LListener::AddBroadcaster(LBroadcaster* inBroadcaster)
{
    // Adding a broadcaster twice leaves one entry.
    if (!HasBroadcaster(inBroadcaster))
        mBroadcasters.push_back(inBroadcaster);
}

void LListener::RemoveBroadcaster(LBroadcaster* inBroadcaster)
{
    std::erase(mBroadcasters, inBroadcaster);
}
