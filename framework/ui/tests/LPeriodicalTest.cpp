/*
 * Runs the idler and repeater queues by hand with made-up null events, and asks for the next
 * deadline under a scripted tick count. Each periodical logs its name and the event's time, so one
 * list shows who ran, in what order and in which pass. The queues are shared by the whole process;
 * a periodical leaves them when it is stopped or destroyed.
 */
#include "framework/ui/LPeriodical.h"
#include "framework/ui/tests/TimedPeriodical.h"
#include "toolbox/events/Events.h"
#include "toolbox/text/DateTime.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> gRuns;

class NamedPeriodical : public LPeriodical {
public:
    explicit NamedPeriodical(std::string name)
        : mName(std::move(name))
    {
    }
    // Logs before calling onRun, because onRun may destroy this object and mName with it. Nothing
    // here may touch a member after that call.
    void SpendTime(const EventRecord& inMacEvent) override
    {
        gRuns.push_back(mName + "@" + std::to_string(inMacEvent.when));
        if (onRun)
            onRun();
    }
    std::function<void()> onRun;

private:
    std::string mName;
};

EventRecord NullEvent(UInt32 when)
{
    EventRecord event {};
    event.what = nullEvent;
    event.when = when;
    return event;
}

// Clears only the log, not the queues, so a test must not leave a live periodical running.
class Periodicals : public ::testing::Test {
protected:
    void SetUp() override { gRuns.clear(); }
};

TEST_F(Periodicals, IdlersAndRepeatersRunInTheirOwnQueues)
{
    NamedPeriodical field("field");
    NamedPeriodical tracker("tracker");
    NamedPeriodical both("both");
    field.StartIdling();
    tracker.StartRepeating();
    both.StartIdling();
    both.StartRepeating();
    both.StartIdling(); // once only
    EXPECT_TRUE(field.IsIdling());
    EXPECT_FALSE(field.IsRepeating());

    LPeriodical::DevoteTimeToIdlers(NullEvent(1));
    LPeriodical::DevoteTimeToRepeaters(NullEvent(2));
    EXPECT_EQ(gRuns, (std::vector<std::string> { "field@1", "both@1", "tracker@2", "both@2" }));

    field.StopIdling();
    both.StopRepeating();
    gRuns.clear();
    LPeriodical::DevoteTimeToIdlers(NullEvent(3));
    LPeriodical::DevoteTimeToRepeaters(NullEvent(4));
    EXPECT_EQ(gRuns, (std::vector<std::string> { "both@3", "tracker@4" }));
}

TEST_F(Periodicals, MayStopOrDeleteThemselvesAndOthersWhileRunning)
{
    // Held by pointer so they can be destroyed in the middle of a pass. The first removes itself
    // and the second removes the one next in line; the pass must neither skip a survivor nor call
    // a deleted one.
    auto timeout = std::make_unique<NamedPeriodical>("timeout");
    NamedPeriodical stopper("stopper");
    auto victim = std::make_unique<NamedPeriodical>("victim");
    NamedPeriodical starter("starter");
    NamedPeriodical late("late");
    timeout->onRun = [&] { timeout.reset(); }; // a time-out that ends itself
    stopper.onRun = [&] { victim.reset(); };
    starter.onRun = [&] { late.StartIdling(); };
    timeout->StartIdling();
    stopper.StartIdling();
    victim->StartIdling();
    starter.StartIdling();

    LPeriodical::DevoteTimeToIdlers(NullEvent(1));
    EXPECT_EQ(gRuns, (std::vector<std::string> { "timeout@1", "stopper@1", "starter@1" }));
    gRuns.clear();
    LPeriodical::DevoteTimeToIdlers(NullEvent(2)); // one started during a run waits for the next
    EXPECT_EQ(gRuns, (std::vector<std::string> { "stopper@2", "starter@2", "late@2" }));
    stopper.StopIdling();
    starter.StopIdling();
    late.StopIdling();
}

// Each says when it next has work without an event; the loop wakes at the earliest. Nothing
// running, or only work that events bring: no deadline at all.
TEST_F(Periodicals, TheNextDeadlineIsTheEarliestOfThem)
{
    struct Case {
        const char* what;
        UInt32 now;
        std::vector<UInt32> idlers, repeaters;
        UInt32 next;
    };
    constexpr UInt32 kNone = LPeriodical::kNoDeadline, kEach = LPeriodical::kEachTurn;
    // Deadlines are ranked by how far they lie ahead of now, not by plain value: from 0xFFFFFFF0,
    // the deadline 0xFFFFFFF8 is 8 ticks off and 5 is 21 ticks off, so the larger number wins. A
    // past deadline gives now itself, 1000 rather than 990.
    const Case cases[] = {
        {"nothing runs", 1000, {}, {}, kNone},
        {"a caret that does not blink, a tooltip that waits for the mouse", 1000, {kNone}, {kNone}, kNone},
        {"a caret's blink and a typing time-out", 1000, {1030, kNone}, {1010}, 1010},
        {"a deadline past: at once", 1000, {990}, {1010}, 1000},
        {"one that wants every turn", 1000, {1030}, {kEach}, kEach},
        {"across the wrap of the ticks", 0xFFFFFFF0u, {5}, {0xFFFFFFF8u}, 0xFFFFFFF8u},
        {"after the wrap", 0xFFFFFFF0u, {5, kNone}, {}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grix::text::SetScriptedTickCount(c.now);
        // Declared inside the loop so that each case's periodicals are destroyed, and out of the
        // queues, before the next case starts.
        std::vector<std::unique_ptr<TimedPeriodical>> timed;
        for (UInt32 deadline : c.idlers) {
            timed.push_back(std::make_unique<TimedPeriodical>(deadline));
            timed.back()->StartIdling();
        }
        for (UInt32 deadline : c.repeaters) {
            timed.push_back(std::make_unique<TimedPeriodical>(deadline));
            timed.back()->StartRepeating();
        }
        EXPECT_EQ(LPeriodical::NextDeadline(), c.next);
    }
    // The scripted count outlasts the test; without this the last case's 0xFFFFFFF0 would stay in
    // force.
    grix::text::SetScriptedTickCount(0);
}

} // namespace
