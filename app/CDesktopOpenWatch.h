// The user learns when the desktop could not open a link or a file Grix handed
// it. Its opener starts at once and only later, by ending with a failure, says
// that no program opens what it was given (no web browser, say); between
// events this watch turns each such failure into a stop alert naming it.
#pragma once

#include "framework/ui/LPeriodical.h"

#include <string>

class CDesktopOpenWatch : public LPeriodical {
public:
    /// The stop alert naming a link or file the desktop could not open.
    static void TellNotOpened(const std::string& inPathOrURL);
    /// Alerts for the openers that failed since the last time (none while an event is handled or
    /// a run goes on: they wait for the loop).
    void SpendTime(const EventRecord& inMacEvent) override;
    /// Half a second on while openers are watched (their end wakes nothing); none otherwise.
    UInt32 Deadline() const override;
};
