#include "app/CDesktopOpenWatch.h"

#include "app/CAlert.h"
#include "framework/ui/LEventDispatcher.h"
#include "toolbox/launch/Applications.h"
#include "toolbox/text/DateTime.h"

namespace {

constexpr SInt16 kDesktopList = 1022, kStopNotOpened = 2;
// A longer link or path gives up its middle: one word the alert could not break.
constexpr size_t kLongestName = 44;
// How often the ends of watched openers are looked for (ticks).
constexpr UInt32 kLookAgain = 30;

} // namespace

void CDesktopOpenWatch::TellNotOpened(const std::string& inPathOrURL)
{
    CAlert::NamingAlert(kStopAlert, kDesktopList, kStopNotOpened, inPathOrURL, kLongestName);
}

UInt32 CDesktopOpenWatch::Deadline() const
{
    return grix::launch::WatchingOpens() ? TickCount() + kLookAgain : kNoDeadline;
}

void CDesktopOpenWatch::SpendTime(const EventRecord&)
{
    if (LEventDispatcher::GetDispatchDepth() > 0 || LEventDispatcher::IsReentered())
        return;
    if (!grix::launch::WatchingOpens())
        return;
    for (const grix::launch::EndedOpen& ended : grix::launch::TakeEndedOpens())
        if (ended.failed)
            TellNotOpened(ended.pathOrURL);
}
