#include "framework/ui/LPeriodical.h"

#include "framework/ui/TIterationSafeList.h"

namespace {

// Never destroyed, so periodicals with static storage may leave them at exit.
TIterationSafeList<LPeriodical*>& Idlers()
{
    static auto* idlers = new TIterationSafeList<LPeriodical*>;
    return *idlers;
}

TIterationSafeList<LPeriodical*>& Repeaters()
{
    static auto* repeaters = new TIterationSafeList<LPeriodical*>;
    return *repeaters;
}

void RunQueue(TIterationSafeList<LPeriodical*>& ioQueue, const EventRecord& inMacEvent)
{
    ioQueue.ForEach([&inMacEvent](LPeriodical* periodical) {
        periodical->SpendTime(inMacEvent);
        return true;
    });
}

} // namespace

LPeriodical::~LPeriodical()
{
    Idlers().Remove(this);
    Repeaters().Remove(this);
}

void LPeriodical::StartIdling()
{
    if (!Idlers().Contains(this))
        Idlers().Append(this);
}

void LPeriodical::StopIdling()
{
    Idlers().Remove(this);
}

Boolean LPeriodical::IsIdling() const
{
    return Idlers().Contains(const_cast<LPeriodical*>(this));
}

void LPeriodical::StartRepeating()
{
    if (!Repeaters().Contains(this))
        Repeaters().Append(this);
}

void LPeriodical::StopRepeating()
{
    Repeaters().Remove(this);
}

Boolean LPeriodical::IsRepeating() const
{
    return Repeaters().Contains(const_cast<LPeriodical*>(this));
}

Boolean LPeriodical::AnyPeriodicals()
{
    return !Idlers().IsEmpty() || !Repeaters().IsEmpty();
}

void LPeriodical::DevoteTimeToIdlers(const EventRecord& inMacEvent)
{
    RunQueue(Idlers(), inMacEvent);
}

void LPeriodical::DevoteTimeToRepeaters(const EventRecord& inMacEvent)
{
    RunQueue(Repeaters(), inMacEvent);
}
