// The other applications Grix hands documents to, known by creator code as a
// Mac's desktop database knew them: a name and the command that opens
// documents with it. The program registers them at start-up from its
// preferences; the desktop's own opener (xdg-open) serves URLs and files the
// desktop knows how to open. Both are watched for the failure they report
// later when no program opens what they were given.
#pragma once

#include "toolbox/MacTypes.h"

#include <string>
#include <vector>

namespace grix::launch {

struct KnownApplication {
    OSType creator = 0;
    std::string name;
    /// The command; an argument "%f" stands for the documents (they are appended without one).
    std::vector<std::string> command;
};

/// Registers (or replaces) the application of a creator code.
void RegisterApplication(const KnownApplication& inApplication);
/// Forgets every registered application.
void ForgetApplications();
/// The application of the creator when it is registered and its program exists.
bool LookUpApplication(OSType inCreator, KnownApplication& outApplication);
/// Starts the application of the creator with the documents (absolute paths), watched as the
/// desktop's opener is (below; an ended open names the first document). procNotFound when none
/// is registered or its program is missing; the errors of StartProgram.
OSErr OpenDocumentsWith(OSType inCreator, const std::vector<std::string>& inPaths);

/// The desktop's opener for a file or a URL (xdg-open): procNotFound when it is not installed,
/// noErr once it runs. It is watched for a while: when it then ends with a failure (no program
/// on the desktop opens what it was given, such as a link without a web browser),
/// TakeEndedOpens tells.
OSErr OpenWithDesktop(const std::string& inPathOrURL);

struct EndedOpen {
    std::string pathOrURL;
    bool failed = false;
};
/// The openers whose watch ended since the last call, in the order they ended.
std::vector<EndedOpen> TakeEndedOpens();
/// Whether openers are still watched.
bool WatchingOpens();

} // namespace grix::launch
