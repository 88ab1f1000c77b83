// One connection to Internet Config for a creator code: editing the user's
// table of file-name extension mappings. Every operation answers an error
// code; nothing is thrown.
#pragma once

#include "toolbox/launch/InternetConfig.h"

class CInternetConfig {
public:
    explicit CInternetConfig(OSType inCreator);
    /// Stops a started connection.
    virtual ~CInternetConfig();
    CInternetConfig(const CInternetConfig&) = delete;
    CInternetConfig& operator=(const CInternetConfig&) = delete;

    /// -666 when Internet Config is not available; otherwise opens the connection.
    OSStatus Start();
    /// Closes a started connection (0 when none was started).
    OSStatus Stop();

    /// Begins a read-write access and takes the "Mapping" preference; the index starts at 1.
    OSStatus StartMapIteration();
    /// The entry at the index and its position; false when not started, without the mapping
    /// or past its end.
    bool NextMapEntry(ICMapEntry& outEntry, long& outPosition);
    OSStatus SetMapEntry(const ICMapEntry& inEntry, long inPosition);
    OSStatus AddMapEntry(const ICMapEntry& inEntry);
    /// Writes the mapping back as the "Mapping" preference.
    OSStatus SaveMapEntries();
    /// Disposes of the mapping and ends the access.
    OSStatus FinishMapIteration();

private:
    bool HasMapping() const { return mStarted && mMapping; }

    Boolean mAvailable = true;
    ICInstance mInstance = nullptr;
    Boolean mStarted = false;
    Handle mMapping = nullptr;
    long mMapCount = 0;
    long mIndex = 1;
    OSType mCreator;
};
