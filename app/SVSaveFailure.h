// What the user is told when a save fails: the cause in words (the disk is full, the folder
// cannot be written to, the name is too long, no permission), naming the folder where the folder
// is the cause, then what stayed: the exporter's own account when it gave one, else the file the
// save was to replace, only when there was one.
#pragma once

#include "toolbox/files/Files.h"

#include <string>

namespace SVSaveFailure {

/// Where a save to the file writes (UTF-8): the file at the end of the links at its place; empty
/// when the FSSpec leads nowhere.
std::string PlaceOf(const FSSpec& inFile);
/// Whether a file is at the place (what a save there replaces).
bool HasFile(const std::string& inPlace);
/// The error alert's text for a save to the place that failed with the code (UTF-8). inReplacing:
/// a file was at the place before the save; inRunMessage: the exporter's account (may be empty).
std::string Text(SInt32 inCode, const std::string& inPlace, bool inReplacing, const std::string& inRunMessage);

} // namespace SVSaveFailure
