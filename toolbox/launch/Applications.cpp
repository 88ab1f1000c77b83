#include "toolbox/launch/Applications.h"

#include "toolbox/launch/Processes.h"

#include <algorithm>

namespace grix::launch {

namespace {

std::vector<KnownApplication>& Registry()
{
    static std::vector<KnownApplication> applications;
    return applications;
}

} // namespace

void RegisterApplication(const KnownApplication& inApplication)
{
    auto& registry = Registry();
    std::erase_if(registry, [&](const KnownApplication& a) { return a.creator == inApplication.creator; });
    registry.push_back(inApplication);
}

void ForgetApplications()
{
    Registry().clear();
}

bool LookUpApplication(OSType inCreator, KnownApplication& outApplication)
{
    const auto& registry = Registry();
    const auto found = std::find_if(registry.begin(), registry.end(),
        [&](const KnownApplication& a) { return a.creator == inCreator; });
    if (found == registry.end() || found->command.empty() || !ProgramExists(found->command[0]))
        return false;
    outApplication = *found;
    return true;
}

namespace {

// How long an opener is watched (ticks): xdg-open looks for a program, and ends with a failure
// when it finds none, within seconds even on a loaded machine; a program it then runs in its
// place (a browser started anew) may run on for hours, no longer watched.
constexpr UInt32 kOpenerWatch = 30 * 60;

struct WatchedOpen {
    int watch;
    std::string pathOrURL;
};

std::vector<WatchedOpen>& Watched()
{
    static std::vector<WatchedOpen> watched;
    return watched;
}

// Starts the command and watches it for what it was given.
OSErr StartWatched(const std::vector<std::string>& inCommand, const std::string& inPathOrURL)
{
    int watch = 0;
    if (OSErr err = StartWatchedProgram(inCommand, kOpenerWatch, watch); err != noErr)
        return err;
    Watched().push_back({watch, inPathOrURL});
    return noErr;
}

} // namespace

OSErr OpenDocumentsWith(OSType inCreator, const std::vector<std::string>& inPaths)
{
    KnownApplication application;
    if (!LookUpApplication(inCreator, application))
        return procNotFound;
    return StartWatched(FillCommand(application.command, "%f", inPaths), inPaths.empty() ? std::string() : inPaths[0]);
}

OSErr OpenWithDesktop(const std::string& inPathOrURL)
{
    return StartWatched({"xdg-open", inPathOrURL}, inPathOrURL);
}

std::vector<EndedOpen> TakeEndedOpens()
{
    std::vector<EndedOpen> ended;
    std::erase_if(Watched(), [&](const WatchedOpen& open) {
        bool failed = false;
        if (!WatchEnded(open.watch, failed))
            return false;
        ended.push_back({open.pathOrURL, failed});
        return true;
    });
    return ended;
}

bool WatchingOpens()
{
    return !Watched().empty();
}

} // namespace grix::launch
