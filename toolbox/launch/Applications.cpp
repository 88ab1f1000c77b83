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

OSErr OpenDocumentsWith(OSType inCreator, const std::vector<std::string>& inPaths)
{
    KnownApplication application;
    if (!LookUpApplication(inCreator, application))
        return procNotFound;
    return StartProgram(FillCommand(application.command, "%f", inPaths));
}

OSErr OpenWithDesktop(const std::string& inPathOrURL)
{
    return StartProgram({"xdg-open", inPathOrURL});
}

} // namespace grix::launch
