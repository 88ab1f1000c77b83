// Work done between events: idlers run when the application has nothing
// else to do, repeaters on every pass of the event loop. A periodical may
// start, stop or delete itself or another while they run. Each says when it
// next has something to do if no event comes, so that the loop sleeps until
// then: at rest (nothing blinks, waits or runs) it waits for input alone.
#pragma once

#include "toolbox/MacTypes.h"

struct EventRecord;

class LPeriodical {
public:
    LPeriodical() = default;
    LPeriodical(const LPeriodical&) = delete;
    LPeriodical& operator=(const LPeriodical&) = delete;
    /// Leaves both queues.
    virtual ~LPeriodical();

    virtual void SpendTime(const EventRecord& inMacEvent) = 0;

    /// A Deadline: time at every turn of the loop, at the loop's pace (what a periodical that
    /// says nothing gets).
    static constexpr UInt32 kEachTurn = 0;
    /// A Deadline: nothing to do until an event comes.
    static constexpr UInt32 kNoDeadline = 0xFFFFFFFF;
    /// The tick at which this periodical next has something to do if no event comes (a tick
    /// already past: at once), kNoDeadline or kEachTurn.
    virtual UInt32 Deadline() const { return kEachTurn; }

    void StartIdling();
    void StopIdling();
    Boolean IsIdling() const;
    void StartRepeating();
    void StopRepeating();
    Boolean IsRepeating() const;

    /// The earliest deadline of the idlers and repeaters: kEachTurn when one wants every turn,
    /// kNoDeadline when none has one (or none runs).
    static UInt32 NextDeadline();
    /// How long an event loop waits for an event (ticks, for WaitNextEvent): until the earliest
    /// deadline, inEachTurn when one wants every turn, kSleepForever when none has one.
    static UInt32 SleepTicks(UInt32 inEachTurn);
    /// Runs each idler once, in the order they started.
    static void DevoteTimeToIdlers(const EventRecord& inMacEvent);
    /// Runs each repeater once, in the order they started.
    static void DevoteTimeToRepeaters(const EventRecord& inMacEvent);
};
