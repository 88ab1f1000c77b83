// Apple-event helpers: file descriptors and events to other applications.
// Files travel as FSRef descriptors, the form every Apple event of this
// system coerces to and from FSSpec.
#pragma once

#include "toolbox/events/AppleEvents.h"
#include "toolbox/files/Files.h"

class CMUtils {
public:
    /// A descriptor naming the existing item; the File Manager's error otherwise.
    static OSErr FSSpecCreateAliasDesc(const FSSpec& inSpec, AEDesc* outDesc);
    static OSErr FSRefCreateAliasDesc(const FSRef& inRef, AEDesc* outDesc);
    /// Sends an event, without waiting for a reply, to the running application with the creator;
    /// procNotFound when none runs.
    static OSErr SendAppleEventToRunningApplication(OSType inCreator, AEEventClass inClass, AEEventID inID,
        const AEDesc& inDirectObject);
    /// The same to the Finder ('MACS'), which no Linux desktop runs.
    static OSErr SendAppleEventToFinder(AEEventClass inClass, AEEventID inID, const AEDesc& inDirectObject);
    /// Tells the desktop that a file changed.
    static void FSSpecUpdateFinderObject(const FSSpec* inSpec);
};
