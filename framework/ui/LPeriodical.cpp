/*
 * Keeps two shared queues of periodicals, one of idlers and one of repeaters, and gives their
 * members time when asked. SleepTicks turns the nearest deadline found in either queue into a wait
 * for the event loop. Starting enters a periodical in a queue and stopping takes it out; the
 * destructor leaves both, so no queue keeps a pointer to a deleted object.
 */
#include "framework/ui/LPeriodical.h"

#include "framework/ui/TIterationSafeList.h"
#include "toolbox/events/Events.h"
#include "toolbox/text/DateTime.h"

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
    // Starting again must not queue it twice, or it would get time twice in one pass.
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

UInt32 LPeriodical::NextDeadline()
{
    UInt32 earliest = kNoDeadline;
    // One clock reading serves the whole scan, and a deadline already past is raised to it: at
    // tick 100, deadlines 160 and 90 give 100.
    const UInt32 now = TickCount();
    for (TIterationSafeList<LPeriodical*>* queue : {&Idlers(), &Repeaters()}) {
        for (const LPeriodical* periodical : queue->Items()) {
            const UInt32 deadline = periodical->Deadline();
            if (deadline == kEachTurn)
                return kEachTurn;
            // Ticks wrap: the nearer one is the one fewer ticks from now.
            if (deadline != kNoDeadline && (earliest == kNoDeadline || SInt32(deadline - earliest) < 0))
                earliest = SInt32(deadline - now) > 0 ? deadline : now;
        }
    }
    return earliest;
}

UInt32 LPeriodical::SleepTicks(UInt32 inEachTurn)
{
    const UInt32 deadline = NextDeadline();
    if (deadline == kEachTurn)
        return inEachTurn;
    if (deadline == kNoDeadline)
        return kSleepForever;
    // A tick may have passed since NextDeadline read the clock. The signed test then gives 0,
    // where 100 - 101 unsigned would be a wait of 4294967295 ticks.
    const UInt32 now = TickCount();
    return SInt32(deadline - now) > 0 ? deadline - now : 0;
}

void LPeriodical::DevoteTimeToIdlers(const EventRecord& inMacEvent)
{
    RunQueue(Idlers(), inMacEvent);
}

void LPeriodical::DevoteTimeToRepeaters(const EventRecord& inMacEvent)
{
    RunQueue(Repeaters(), inMacEvent);
}
