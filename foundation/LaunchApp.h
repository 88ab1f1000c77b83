// Finding and launching other applications by creator code, and handing
// them documents. A running application is reached by an open-documents
// event; one that is not running is started through the desktop's registry
// of known applications (toolbox/launch/Applications.h), with the documents
// as arguments.
#pragma once

#include "toolbox/events/AppleEvents.h"

struct ProcessSerialNumber;

/// The application of the creator: when it runs, its process as target, its name, and
/// outNotRunning 0; when it is only known, its name (the target is not set). 0, or -600 when
/// it is neither; -1 when a platform call failed.
SInt32 FindApplication(OSType inCreator, AEAddressDesc* outTarget, Boolean& outNotRunning, Str255 outName);
/// An open-documents event to the process with the documents as direct object; 0 or -1.
SInt32 CreateODoc(AppleEvent* outEvent, const AEDescList& inDocuments, const ProcessSerialNumber& inProcess);
/// Finds the application of the creator and hands it the documents (none: it is only found).
/// A running one gets an open-documents event and becomes the target; one that is not running is
/// started with the documents (outNotRunning stays 1; the target addresses it by signature).
/// 0, -600 when no application of the creator is known, -1 when a platform call failed.
SInt32 LaunchApplication(OSType inCreator, AEAddressDesc* outTarget, Boolean& outNotRunning,
    const AEDescList* inDocuments);
