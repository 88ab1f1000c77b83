// Opening a document with the application of a creator code: a running one
// gets an open-documents event, otherwise the desktop's registry of known
// applications starts it with the document.
#pragma once

#include "toolbox/bundles/CFString.h"
#include "toolbox/files/Files.h"

class ULaunchApp {
public:
    /// fnfErr for a missing name or document, or a document that does not exist.
    static OSErr OSXFindAndLaunchAppWithDoc(OSType inCreator, ConstStr255Param inAppName, const FSSpec* inDocument);
    /// noErr when a running application took the document or the known one was started;
    /// procNotFound when neither exists; the error of starting it.
    static OSErr OSXFindAndLaunchAppWithDoc(OSType inCreator, CFStringRef inAppName, const FSRef* inDocument);
};
