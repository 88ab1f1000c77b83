#include "framework/ui/LPeriodical.h"
#include "toolbox/events/Events.h"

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

} // namespace
