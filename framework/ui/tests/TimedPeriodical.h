// A periodical that does nothing but say when it next has work: for the tests
// of the event loop's deadlines.
#pragma once

#include "framework/ui/LPeriodical.h"

struct TimedPeriodical : LPeriodical {
    explicit TimedPeriodical(UInt32 inDeadline)
        : deadline(inDeadline)
    {
    }
    void SpendTime(const EventRecord&) override {}
    UInt32 Deadline() const override { return deadline; }
    UInt32 deadline;
};
