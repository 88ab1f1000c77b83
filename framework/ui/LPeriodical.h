// Work done between events: idlers run when the application has nothing
// else to do, repeaters on every pass of the event loop. A periodical may
// start, stop or delete itself or another while they run.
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

    void StartIdling();
    void StopIdling();
    Boolean IsIdling() const;
    void StartRepeating();
    void StopRepeating();
    Boolean IsRepeating() const;

    /// Whether anything idles or repeats (the event loop then wakes up for it).
    static Boolean AnyPeriodicals();
    /// Runs each idler once, in the order they started.
    static void DevoteTimeToIdlers(const EventRecord& inMacEvent);
    /// Runs each repeater once, in the order they started.
    static void DevoteTimeToRepeaters(const EventRecord& inMacEvent);
};
