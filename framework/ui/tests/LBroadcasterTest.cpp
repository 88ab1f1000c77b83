/*
 * Tests the link between broadcasters and listeners, above all when it changes while a message is
 * being sent. A recording listener logs each message and then runs an optional reaction, through
 * which the tests remove, delete, add or throw in the middle of a broadcast. The link is known to
 * both sides, so either one may be destroyed first and the other must drop its reference.
 */
#include "framework/ui/LBroadcaster.h"
#include "framework/ui/LListener.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// Records what it hears and runs an optional reaction to each message.
class RecordingListener : public LListener {
public:
    void ListenToMessage(MessageT inMessage, void* ioParam) override
    {
        // The message is logged before the reaction, so it counts even when the reaction throws.
        heard.push_back(inMessage);
        lastParam = ioParam;
        if (onMessage)
            onMessage(inMessage);
    }
    std::vector<MessageT> heard;
    void* lastParam = nullptr;
    std::function<void(MessageT)> onMessage;
};

TEST(LBroadcaster, SendsToListenersInOrderWithParameter)
{
    LBroadcaster broadcaster;
    RecordingListener first;
    RecordingListener second;
    // One list shared by both reactions, because separate logs could not show who heard the
    // message first.
    std::vector<const LListener*> order;
    first.onMessage = [&](MessageT) { order.push_back(&first); };
    second.onMessage = [&](MessageT) { order.push_back(&second); };
    broadcaster.AddListener(&first);
    broadcaster.AddListener(&second);
    broadcaster.AddListener(&first); // once only
    int value = 7;
    broadcaster.BroadcastMessage(900, &value);
    EXPECT_EQ(order, (std::vector<const LListener*> { &first, &second }));
    EXPECT_EQ(first.lastParam, &value);
    EXPECT_TRUE(first.HasBroadcaster(&broadcaster));
}

TEST(LBroadcaster, SwitchesOffBroadcastingAndListening)
{
    LBroadcaster broadcaster;
    RecordingListener listener;
    broadcaster.AddListener(&listener);
    // Message 1 falls while the broadcaster is off and 2 while the listener is off. Neither is
    // kept for later, so only 3 is heard.
    broadcaster.StopBroadcasting();
    broadcaster.BroadcastMessage(1);
    broadcaster.StartBroadcasting();
    listener.StopListening();
    broadcaster.BroadcastMessage(2);
    listener.StartListening();
    broadcaster.BroadcastMessage(3);
    EXPECT_EQ(listener.heard, std::vector<MessageT> { 3 });
}

TEST(LBroadcaster, ListenerRemovedDuringBroadcastIsSkipped)
{
    LBroadcaster broadcaster;
    RecordingListener remover;
    RecordingListener removed;
    RecordingListener last;
    // The remover is first in the list, so the second listener leaves before its turn. The last
    // one shows that the broadcast keeps its place and does not skip whoever follows the gap.
    remover.onMessage = [&](MessageT) { broadcaster.RemoveListener(&removed); };
    broadcaster.AddListener(&remover);
    broadcaster.AddListener(&removed);
    broadcaster.AddListener(&last);
    broadcaster.BroadcastMessage(5);
    EXPECT_TRUE(removed.heard.empty());
    EXPECT_EQ(last.heard, std::vector<MessageT> { 5 });
    EXPECT_FALSE(broadcaster.HasListener(&removed));
    EXPECT_FALSE(removed.HasBroadcaster(&broadcaster));
}

TEST(LBroadcaster, ListenerDeletedDuringBroadcastIsSkipped)
{
    LBroadcaster broadcaster;
    RecordingListener deleter;
    auto doomed = std::make_unique<RecordingListener>();
    RecordingListener last;
    // No RemoveListener call here: the listener's destructor has to break the link, or the running
    // broadcast would call a dead object.
    deleter.onMessage = [&](MessageT) { doomed.reset(); };
    broadcaster.AddListener(&deleter);
    broadcaster.AddListener(doomed.get());
    broadcaster.AddListener(&last);
    broadcaster.BroadcastMessage(5);
    EXPECT_EQ(last.heard, std::vector<MessageT> { 5 });
    broadcaster.BroadcastMessage(6); // the dead listener's slot is gone
    EXPECT_EQ(last.heard, (std::vector<MessageT> { 5, 6 }));
}

TEST(LBroadcaster, ListenerAddedDuringBroadcastHearsTheNextMessage)
{
    LBroadcaster broadcaster;
    RecordingListener adder;
    RecordingListener added;
    // This runs for both messages. On 1 the new listener joins too late to hear it; on 2 it is
    // already in the list, so the repeated add changes nothing and it hears 2 once.
    adder.onMessage = [&](MessageT) { broadcaster.AddListener(&added); };
    broadcaster.AddListener(&adder);
    broadcaster.BroadcastMessage(1);
    broadcaster.BroadcastMessage(2);
    EXPECT_EQ(added.heard, std::vector<MessageT> { 2 });
}

TEST(LBroadcaster, BroadcasterDeletedByItsListenerEndsTheBroadcast)
{
    auto broadcaster = std::make_unique<LBroadcaster>();
    RecordingListener deleter;
    RecordingListener after;
    // The test for msg_OK keeps a msg_BroadcasterDied that reaches this listener from resetting
    // the pointer a second time.
    deleter.onMessage = [&](MessageT message) {
        if (message == msg_OK)
            broadcaster.reset();
    };
    broadcaster->AddListener(&deleter);
    broadcaster->AddListener(&after);
    broadcaster->BroadcastMessage(msg_OK);
    EXPECT_EQ(broadcaster, nullptr);
    // The others hear of the death, not the message that caused it.
    EXPECT_EQ(after.heard, std::vector<MessageT> { msg_BroadcasterDied });
}

TEST(LBroadcaster, EitherSideMayGoFirst)
{
    RecordingListener survivor;
    {
        LBroadcaster broadcaster;
        broadcaster.AddListener(&survivor);
        {
            RecordingListener shortLived;
            broadcaster.AddListener(&shortLived);
        }
        // The short-lived listener is gone by now, so this must reach the survivor alone. The
        // broadcaster dies at the end of the block, which adds msg_BroadcasterDied to the
        // survivor's log after 3.
        broadcaster.BroadcastMessage(3);
        EXPECT_TRUE(survivor.HasBroadcaster(&broadcaster));
    }
    EXPECT_EQ(survivor.heard, (std::vector<MessageT> { 3, msg_BroadcasterDied }));
}

TEST(LBroadcaster, ExceptionFromListenerLeavesBroadcasterUsable)
{
    LBroadcaster broadcaster;
    RecordingListener thrower;
    RecordingListener remover;
    RecordingListener other;
    remover.onMessage = [&](MessageT message) {
        if (message == 1)
            broadcaster.RemoveListener(&other);
    };
    thrower.onMessage = [](MessageT message) {
        if (message == 1)
            throw std::runtime_error("listener failed");
    };
    // The order matters: the remover takes the other listener out first, and the thrower, being
    // last, cuts the broadcast short when that removal has already happened.
    broadcaster.AddListener(&remover);
    broadcaster.AddListener(&other);
    broadcaster.AddListener(&thrower);
    EXPECT_THROW(broadcaster.BroadcastMessage(1), std::runtime_error);
    // Added again after the broken broadcast. Hearing 2 exactly once shows that nothing left over
    // from the removal or the exception blocks or doubles the entry.
    broadcaster.AddListener(&other);
    broadcaster.BroadcastMessage(2);
    EXPECT_EQ(other.heard, std::vector<MessageT> { 2 });
}

} // namespace
