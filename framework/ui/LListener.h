// Receives the messages of the broadcasters it listens to. A listener and
// its broadcasters know each other, so either may be deleted first.
#pragma once

#include "framework/ui/UMessages.h"

#include <vector>

class LBroadcaster;

class LListener {
public:
    LListener() = default;
    LListener(const LListener&) = delete;
    LListener& operator=(const LListener&) = delete;
    /// Leaves every broadcaster it listens to.
    virtual ~LListener();

    virtual void ListenToMessage(MessageT inMessage, void* ioParam) = 0;

    void StartListening() { mIsListening = true; }
    void StopListening() { mIsListening = false; }
    Boolean IsListening() const { return mIsListening; }
    Boolean HasBroadcaster(const LBroadcaster* inBroadcaster) const;

private:
    friend class LBroadcaster;
    void AddBroadcaster(LBroadcaster* inBroadcaster);
    void RemoveBroadcaster(LBroadcaster* inBroadcaster);

    std::vector<LBroadcaster*> mBroadcasters;
    bool mIsListening = true;
};
