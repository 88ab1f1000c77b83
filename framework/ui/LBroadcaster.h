// Sends messages to the listeners that asked for them. A listener may stop
// listening, be deleted, or delete the broadcaster while a message is being
// sent: the broadcast skips what is gone and ends when the broadcaster dies.
#pragma once

#include "framework/ui/TIterationSafeList.h"
#include "framework/ui/UMessages.h"

class LListener;

class LBroadcaster {
public:
    LBroadcaster() = default;
    LBroadcaster(const LBroadcaster&) = delete;
    LBroadcaster& operator=(const LBroadcaster&) = delete;
    /// Tells the listeners msg_BroadcasterDied, then forgets them.
    virtual ~LBroadcaster();

    /// Adds a listener once; a listener added during a broadcast hears the next message.
    void AddListener(LListener* inListener);
    void RemoveListener(LListener* inListener);
    Boolean HasListener(const LListener* inListener) const;

    void StartBroadcasting() { mIsBroadcasting = true; }
    void StopBroadcasting() { mIsBroadcasting = false; }
    Boolean IsBroadcasting() const { return mIsBroadcasting; }

    /// Sends the message to each listening listener, in the order they were added.
    virtual void BroadcastMessage(MessageT inMessage, void* ioParam = nullptr);

private:
    TIterationSafeList<LListener*> mListeners;
    bool mIsBroadcasting = true;
};

// Silences a broadcaster for a scope (a control set from code), then lets it speak as before.
class StBroadcastingOff {
public:
    explicit StBroadcastingOff(LBroadcaster& inBroadcaster)
        : mBroadcaster(inBroadcaster)
        , mWasBroadcasting(inBroadcaster.IsBroadcasting())
    {
        mBroadcaster.StopBroadcasting();
    }
    ~StBroadcastingOff()
    {
        if (mWasBroadcasting)
            mBroadcaster.StartBroadcasting();
    }
    StBroadcastingOff(const StBroadcastingOff&) = delete;
    StBroadcastingOff& operator=(const StBroadcastingOff&) = delete;

private:
    LBroadcaster& mBroadcaster;
    bool mWasBroadcasting;
};
