// The programs a freedesktop.org desktop opens files with, by MIME type, as
// its shared MIME-applications rules keep them: the [Default Applications]
// of the mimeapps.list files (the user's configuration first, then the
// system's, then the data folders'; the current desktop's own lists before
// the common ones), else the [Added Associations], else the programs whose
// desktop entries declare the type (MimeType, or the folder's mimeinfo.cache),
// less the [Removed Associations]. A program counts only when its desktop
// entry is installed and not hidden.
#pragma once

#include "toolbox/MacTypes.h"

#include <string>
#include <vector>

namespace grix::launch {

struct DesktopProgram {
    std::string id;   // the desktop entry's id ("org.gnumeric.gnumeric.desktop"); empty: none
    std::string name; // its Name (the id without ".desktop" when it has none)
};

/// The lines of a key file (LF ends a line; a last line without one counts).
std::vector<std::string> LinesOf(const std::vector<UInt8>& inBytes);
/// Where the user's configuration lives: $XDG_CONFIG_HOME, or ~/.config.
std::string ConfigHome();
/// Where the desktop's shared data lives, most important first: $XDG_DATA_HOME (or
/// ~/.local/share), then the folders of $XDG_DATA_DIRS (or /usr/local/share and /usr/share).
std::vector<std::string> DataFolders();
/// The program that opens files of the MIME type now. The entry inOwnId (the caller's own) does not
/// count where it only declares the type: only a default or an association makes it the program.
DesktopProgram DefaultProgram(const std::string& inType, const std::string& inOwnId = {});
/// The text in lower case with what desktop ids and MIME subtypes do not allow as '-' ("app"
/// when empty).
std::string DesktopToken(const std::string& inText);
/// The desktop entry id an application of that name registers itself as ("Grix": "grix.desktop").
std::string DesktopEntryId(const std::string& inApplicationName);
/// The MIME type an application declares for an extension the desktop has none for ("Grix",
/// ".xl": "application/x-grix-xl").
std::string OwnMIMEType(const std::string& inApplicationName, const std::string& inExtension);
/// Makes the program the user's default for the types: their lines of [Default Applications] in the
/// user's mimeapps.list name it alone (other lines stay as they are), as xdg-mime does. Errors as
/// EditUserMimeApps gives them (wrPermErr for a read-only list, left as it is).
OSErr SetDefaultProgram(const std::string& inId, const std::vector<std::string>& inTypes);
/// Takes the program out of the user's defaults for the types where it is one (the user's
/// mimeapps.list; other defaults and lines stay as they are): the desktop's own choice then
/// applies again. noErr when there was nothing to take out; errors as for SetDefaultProgram.
OSErr ForgetDefaultProgram(const std::string& inId, const std::vector<std::string>& inTypes);
/// Runs one of the desktop's helper programs and waits for it (bounded): procNotFound when it
/// is not installed, ioErr when it fails.
OSErr RunDesktopHelper(const std::vector<std::string>& inArguments);

} // namespace grix::launch
