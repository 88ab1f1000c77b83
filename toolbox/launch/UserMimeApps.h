// The user's own list of default programs, $XDG_CONFIG_HOME/mimeapps.list, which the desktop's
// settings, file managers and other programs write too. It is rewritten whole, under its lock
// file "mimeapps.list.lock" as Qt's QLockFile (so KDE's programs) keeps it: made exclusively,
// holding the writer's process id, name and host; one whose process is gone, or older than 30
// seconds, is stale and taken over. The new list is written apart and renamed over the old one
// (AtomicFile), so a reader never sees half of it. A list the user made read-only is left as it is.
#pragma once

#include "toolbox/MacTypes.h"

#include <functional>
#include <string>
#include <vector>

namespace grix::launch {

/// The user's list's path.
std::string UserMimeAppsPath();
/// Reads the user's list as lines (none when it is missing), lets the edit change them (it answers
/// whether it did) and writes them back, all under the list's lock; the lock is waited for at most
/// inWaitTicks. wrPermErr for a read-only list (left as it is), fBsyErr while another program holds
/// the lock; permErr, dskFulErr, ioErr as writing answers.
OSErr EditUserMimeApps(const std::function<bool(std::vector<std::string>&)>& inEdit, UInt32 inWaitTicks = 5 * 60);

} // namespace grix::launch
