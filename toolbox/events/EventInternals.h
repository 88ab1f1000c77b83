// What the Event Manager, Carbon events and the Apple Event Manager share inside the toolbox.
#pragma once

#include "toolbox/events/CarbonEvents.h"

#include <string>
#include <vector>

namespace grix::events {

/// Attaches the classic record to a keyboard event made by the Event Manager.
void AttachEventRecord(EventRef event, const EventRecord& record);
/// The next queued Apple event as a high-level event record; remove takes it off the queue
/// (AEProcessAppleEvent then handles it).
bool NextHighLevelEvent(EventRecord& event, bool remove);
/// Files dropped on the window, or named on the command line: one open-documents event for
/// those that can be read; the others are reported on stderr and, when asked for, returned.
void QueueOpenDocuments(const std::vector<std::string>& paths, std::vector<UnopenedFile>* unopened = nullptr);
/// The user closed the application's window: a quit event.
void QueueQuit();
/// The application came back to the front with no document window: a reopen event.
void QueueReopen();

} // namespace grix::events
