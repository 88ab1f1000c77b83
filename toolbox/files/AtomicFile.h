// Whole-file reads and replacements that never leave a half-written file.
#pragma once

#include "toolbox/MacTypes.h"

#include <string>
#include <vector>

namespace AtomicFile {

/// Reads a whole regular file of at most maxBytes; fnfErr when missing, ioErr when larger,
/// unreadable or not a regular file (a FIFO or device is never waited on).
OSErr ReadAll(const std::string& path, size_t maxBytes, std::vector<UInt8>& bytes);
/// Writes the bytes to a new file beside path (exclusive creation) and renames it over path;
/// a file that already exists keeps its permission bits. ioErr, permErr, dskFulErr.
OSErr ReplaceAll(const std::string& path, const std::vector<UInt8>& bytes);
/// File Manager error for an errno value.
OSErr ErrorFromErrno(int error);

} // namespace AtomicFile
