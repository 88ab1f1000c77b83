#include "framework/ui/LBroadcaster.h"

#include "framework/ui/LListener.h"

LBroadcaster::~LBroadcaster()
{
    // Listeners may leave while hearing of the death; each is told once.
    for (LListener* listener : mListeners.Items()) {
        if (mListeners.Remove(listener)) {
            listener->RemoveBroadcaster(this);
            listener->ListenToMessage(msg_BroadcasterDied, this);
        }
    }
}

void LBroadcaster::AddListener(LListener* inListener)
{
    if (!inListener || mListeners.Contains(inListener))
        return;
    mListeners.Append(inListener);
    inListener->AddBroadcaster(this);
}

void LBroadcaster::RemoveListener(LListener* inListener)
{
    if (mListeners.Remove(inListener))
        inListener->RemoveBroadcaster(this);
}

Boolean LBroadcaster::HasListener(const LListener* inListener) const
{
    return mListeners.Contains(const_cast<LListener*>(inListener));
}

void LBroadcaster::BroadcastMessage(MessageT inMessage, void* ioParam)
{
    if (!mIsBroadcasting)
        return;
    // A listener may delete this broadcaster; the walk then stops on its own.
    mListeners.ForEach([inMessage, ioParam](LListener* listener) {
        if (listener->IsListening())
            listener->ListenToMessage(inMessage, ioParam);
        return true;
    });
}
