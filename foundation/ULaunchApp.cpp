/*
 * Opens a document in two stages: an open-documents event to a running application, then a launch
 * by creator code and path. The overload taking a Pascal name only converts its arguments and
 * hands on to the other, which does the work.
 */
#include "foundation/ULaunchApp.h"

#include "foundation/CMUtils.h"
#include "foundation/StAEDesc.h"
#include "toolbox/launch/Applications.h"

#include <string>

OSErr ULaunchApp::OSXFindAndLaunchAppWithDoc(OSType inCreator, ConstStr255Param inAppName, const FSSpec* inDocument)
{
    if (!inAppName || !inDocument)
        return fnfErr;
    const std::string name(reinterpret_cast<const char*>(inAppName + 1), inAppName[0]);
    CFStringRef appName = CFStringCreateWithCString(nullptr, name.c_str(), kCFStringEncodingMacRoman);
    if (!appName)
        return fnfErr;
    CFObjDel release(appName);
    FSRef ref;
    // An FSRef can be made only for an existing file, so a missing document is caught here.
    if (FSpMakeFSRef(inDocument, &ref) != noErr)
        return fnfErr;
    return OSXFindAndLaunchAppWithDoc(inCreator, appName, &ref);
}

OSErr ULaunchApp::OSXFindAndLaunchAppWithDoc(OSType inCreator, CFStringRef, const FSRef* inDocument)
{
    if (!inDocument)
        return fnfErr;
    StAEDesc list, document;
    OSErr err = AECreateList(nullptr, 0, false, list);
    if (err == noErr)
        err = CMUtils::FSRefCreateAliasDesc(*inDocument, document);
    // Index 0 appends to the list.
    if (err == noErr)
        err = AEPutDesc(list, 0, document);
    if (err == noErr)
        err = CMUtils::SendAppleEventToRunningApplication(inCreator, kCoreEventClass, kAEOpenDocuments, list);
    // An error in building the list leads to the launch below just as a failed send does, and is
    // not itself reported.
    if (err == noErr)
        return noErr;
    // The application is not running: the registry's command starts it with the document (the
    // name identifies it for the user; the creator finds it).
    UInt8 path[4096];
    if (OSErr pathErr = FSRefMakePath(inDocument, path, sizeof path); pathErr != noErr)
        return pathErr;
    return grix::launch::OpenDocumentsWith(inCreator, {reinterpret_cast<const char*>(path)});
}
