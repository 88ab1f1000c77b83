#include "framework/ui/LBroadcaster.h"

#include "framework/ui/LListener.h"

#include <algorithm>

LBroadcaster::~LBroadcaster()
{
    for (SendFrame* frame = mSending; frame; frame = frame->outer)
        frame->died = true;
    // Listeners may leave while hearing of the death; each is told once.
    const std::vector<LListener*> listeners = mListeners;
    for (LListener* listener : listeners) {
        if (listener && HasListener(listener)) {
            ForgetListener(listener);
            listener->RemoveBroadcaster(this);
            listener->ListenToMessage(msg_BroadcasterDied, this);
        }
    }
}

void LBroadcaster::AddListener(LListener* inListener)
{
    if (!inListener || HasListener(inListener))
        return;
    mListeners.push_back(inListener);
    inListener->AddBroadcaster(this);
}

void LBroadcaster::RemoveListener(LListener* inListener)
{
    if (!inListener || !HasListener(inListener))
        return;
    ForgetListener(inListener);
    inListener->RemoveBroadcaster(this);
}

Boolean LBroadcaster::HasListener(const LListener* inListener) const
{
    return inListener && std::find(mListeners.begin(), mListeners.end(), inListener) != mListeners.end();
}

void LBroadcaster::ForgetListener(LListener* inListener)
{
    auto it = std::find(mListeners.begin(), mListeners.end(), inListener);
    if (it == mListeners.end())
        return;
    if (mSending)
        *it = nullptr; // the broadcast in progress holds indexes; compacted when it ends
    else
        mListeners.erase(it);
}

void LBroadcaster::BroadcastMessage(MessageT inMessage, void* ioParam)
{
    if (!mIsBroadcasting)
        return;
    // Unlinks the frame however the broadcast ends, unless the broadcaster died.
    struct StSending {
        LBroadcaster& owner;
        SendFrame frame;
        explicit StSending(LBroadcaster& b) : owner(b) { frame.outer = b.mSending; b.mSending = &frame; }
        ~StSending()
        {
            if (frame.died)
                return;
            owner.mSending = frame.outer;
            if (!owner.mSending)
                std::erase(owner.mListeners, nullptr);
        }
    } sending(*this);
    const size_t count = mListeners.size();
    for (size_t i = 0; i < count; ++i) {
        LListener* listener = mListeners[i];
        if (listener && listener->IsListening()) {
            listener->ListenToMessage(inMessage, ioParam);
            if (sending.frame.died)
                return; // a listener deleted this broadcaster
        }
    }
}
