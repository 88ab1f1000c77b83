/*
 * Tests how attachments hang on a host: which messages make them run, how their answers decide
 * whether the host still acts, and who deletes them. A recording subclass logs each message it
 * runs for, and the tests compare that log with the result of ExecuteAttachments. Hosts are
 * locals, so the attachments they own are freed when the test's scope ends.
 */
#include "framework/core/LHandleStream.h"
#include "framework/ui/LAttachable.h"
#include "framework/ui/LAttachment.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

class RecordingAttachment : public LAttachment {
public:
    using LAttachment::LAttachment;
    std::vector<MessageT> ran;
    std::function<void()> onRun;

protected:
    void ExecuteSelf(MessageT inMessage, void*) override
    {
        // Logged before the callback, since onRun may delete this very object; no member may be
        // touched after it returns.
        ran.push_back(inMessage);
        if (onRun)
            onRun();
    }
};

TEST(LAttachment, RunsForItsMessageAndAnswersWhetherTheHostActs)
{
    struct Case {
        const char* what;
        MessageT message;
        Boolean executeHost;
        MessageT sent;
        bool runs;
        bool hostActs;
    };
    // A stopper only counts when it runs: in the third row msg_KeyPress passes the msg_Click
    // attachment, so the host acts although executeHost is false.
    const Case cases[] = {
        { "its message, host goes on", msg_Click, true, msg_Click, true, true },
        { "its message, host stopped", msg_Click, false, msg_Click, true, false },
        { "another message passes", msg_Click, false, msg_KeyPress, false, true },
        { "any message runs for all", msg_AnyMessage, false, 12345, true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LAttachable host;
        auto* attachment = new RecordingAttachment(c.message, c.executeHost);
        host.AddAttachment(attachment);
        EXPECT_EQ(host.ExecuteAttachments(c.sent, nullptr), c.hostActs);
        EXPECT_EQ(attachment->ran.size(), c.runs ? 1u : 0u);
        EXPECT_EQ(attachment->GetOwnerHost(), &host);
    }
}

TEST(LAttachment, EveryAttachmentRunsEvenAfterOneStopsTheHost)
{
    LAttachable host;
    auto* stopper = new RecordingAttachment(msg_Click, false);
    auto* second = new RecordingAttachment(msg_Click, true);
    host.AddAttachment(second);
    host.AddAttachment(stopper, second); // before the other
    // The stopper runs first and settles the answer; the second one's true does not turn it back.
    EXPECT_FALSE(host.ExecuteAttachments(msg_Click, nullptr));
    EXPECT_EQ(stopper->ran.size(), 1u);
    EXPECT_EQ(second->ran.size(), 1u);
}

TEST(LAttachment, HostDeletesOwnedAttachmentsOnly)
{
    // Declared outside the inner block to outlive the host. The false passed to AddAttachment
    // keeps ownership here; otherwise the host would delete a stack object.
    RecordingAttachment borrowed(msg_AnyMessage);
    {
        LAttachable host;
        host.AddAttachment(new RecordingAttachment(msg_AnyMessage)); // freed by the host (leak check)
        host.AddAttachment(&borrowed, nullptr, false);
    }
    EXPECT_EQ(borrowed.GetOwnerHost(), nullptr);
}

TEST(LAttachment, AttachmentMayDeleteItselfOrAnotherWhileRunning)
{
    LAttachable host;
    auto* selfDeleting = new RecordingAttachment(msg_AnyMessage, true);
    auto* victim = new RecordingAttachment(msg_AnyMessage, true);
    auto* last = new RecordingAttachment(msg_AnyMessage, false);
    // Runs as the first attachment, so the victim goes before its turn. Both deleted ones would
    // let the host act, so the false below can only come from the last.
    selfDeleting->onRun = [&] {
        delete victim;
        delete selfDeleting;
    };
    host.AddAttachment(selfDeleting);
    host.AddAttachment(victim);
    host.AddAttachment(last);
    EXPECT_FALSE(host.ExecuteAttachments(1, nullptr));
    EXPECT_EQ(last->ran.size(), 1u);
    EXPECT_FALSE(host.HasAttachment(victim));
    EXPECT_FALSE(host.ExecuteAttachments(2, nullptr));
    EXPECT_EQ(last->ran.size(), 2u);
}

TEST(LAttachment, MovesToANewHost)
{
    LAttachable first;
    LAttachable second;
    auto* attachment = new RecordingAttachment(msg_Click);
    first.AddAttachment(attachment);
    // The first host must let go by itself here, or both hosts would delete the same attachment.
    second.AddAttachment(attachment);
    EXPECT_FALSE(first.HasAttachment(attachment));
    EXPECT_EQ(attachment->GetOwnerHost(), &second);
}

TEST(LAttachment, ReadsMessageAndExecuteHostFromLayoutData)
{
    LHandleStream data;
    data << SInt32(msg_KeyPress) << false;
    // Writing leaves the marker at the end, so it goes back to 0 for the constructor to read the
    // message and then the flag.
    data.SetMarker(0, streamFrom_Start);
    RecordingAttachment attachment(&data);
    EXPECT_EQ(attachment.GetMessage(), msg_KeyPress);
    EXPECT_FALSE(attachment.GetExecuteHost());
}

} // namespace
