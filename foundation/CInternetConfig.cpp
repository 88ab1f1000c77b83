/*
 * Wraps an Internet Config session and the editing of its file mapping table. Start opens the
 * session, and StartMapIteration loads the table into a handle that NextMapEntry, SetMapEntry and
 * AddMapEntry work on. Changes stay in that handle until SaveMapEntries writes it back, so save
 * before FinishMapIteration disposes of it.
 */
#include "foundation/CInternetConfig.h"

#include "toolbox/launch/Gestalt.h"
#include "toolbox/memory/MacMemory.h"

namespace {

constexpr OSStatus kNotStarted = -1;
const unsigned char kMappingKey[] = {7, 'M', 'a', 'p', 'p', 'i', 'n', 'g'};

} // namespace

CInternetConfig::CInternetConfig(OSType inCreator)
    : mCreator(inCreator)
{
    SInt32 version = 0;
    // The version is binary-coded decimal: 0x1000 is 10.0, while 9.2.2 gives 0x0922 and counts as
    // unavailable.
    mAvailable = Gestalt(gestaltSystemVersion, &version) == noErr && version >= 0x1000;
}

CInternetConfig::~CInternetConfig()
{
    // The mapping must end first, because ICEnd needs the instance that Stop closes.
    FinishMapIteration();
    Stop();
}

OSStatus CInternetConfig::Start()
{
    if (!mAvailable)
        return icPrefNotFoundErr;
    if (mStarted)
        return noErr;
    const OSStatus err = ICStart(&mInstance, mCreator);
    mStarted = err == noErr;
    return err;
}

OSStatus CInternetConfig::Stop()
{
    if (!mStarted)
        return noErr;
    mStarted = false;
    const OSStatus err = ICStop(mInstance);
    mInstance = nullptr;
    return err;
}

OSStatus CInternetConfig::StartMapIteration()
{
    mIndex = 1;
    if (!mStarted)
        return kNotStarted;
    OSStatus err = ICBegin(mInstance, icReadWritePerm);
    if (err != noErr)
        return err;
    mMapping = NewHandle(0);
    err = mMapping ? MemError() : memFullErr;
    ICAttr attr = 0;
    if (err == noErr)
        err = ICFindPrefHandle(mInstance, kMappingKey, &attr, mMapping);
    if (err == noErr)
        err = ICCountMapEntries(mInstance, mMapping, &mMapCount);
    // Undoes ICBegin and the handle, so a failed start needs no FinishMapIteration.
    if (err != noErr) {
        if (mMapping)
            DisposeHandle(mMapping);
        mMapping = nullptr;
        ICEnd(mInstance);
    }
    return err;
}

bool CInternetConfig::NextMapEntry(ICMapEntry& outEntry, long& outPosition)
{
    // Positions run from 1 to the count taken at the start, so entries added meanwhile do not
    // extend the loop.
    if (!HasMapping() || mIndex > mMapCount)
        return false;
    if (ICGetIndMapEntry(mInstance, mMapping, mIndex, &outPosition, &outEntry) != noErr)
        return false;
    ++mIndex;
    return true;
}

OSStatus CInternetConfig::SetMapEntry(const ICMapEntry& inEntry, long inPosition)
{
    return HasMapping() ? ICSetMapEntry(mInstance, mMapping, inPosition, &inEntry) : kNotStarted;
}

OSStatus CInternetConfig::AddMapEntry(const ICMapEntry& inEntry)
{
    return HasMapping() ? ICAddMapEntry(mInstance, mMapping, &inEntry) : kNotStarted;
}

OSStatus CInternetConfig::SaveMapEntries()
{
    return HasMapping() ? ICSetPrefHandle(mInstance, kMappingKey, kICAttrNoChange, mMapping) : kNotStarted;
}

OSStatus CInternetConfig::FinishMapIteration()
{
    if (!HasMapping())
        return kNotStarted;
    DisposeHandle(mMapping);
    mMapping = nullptr;
    return ICEnd(mInstance);
}
