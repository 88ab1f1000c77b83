// What stands behind the Printing Manager's opaque references: the page
// format, the print settings and the session with its job. Shared by the
// session calls and the dialogs.
#pragma once

#include "toolbox/bundles/CFObject.h"
#include "toolbox/ui/printing/Printing.h"

#include <memory>
#include <string>

namespace grix::printing {

class PrintJob;

struct PageFormat {
    std::string paper; // CUPS keyword of a known paper
    PMOrientation orientation = kPMPortrait;
    double scale = 100;
};

struct PrintSettings {
    UInt32 copies = 1;
    UInt32 firstPage = 1;
    UInt32 lastPage = kPMPrintAllPages;
    UInt32 minPage = 1;
    UInt32 maxPage = kPMPrintAllPages;
    std::string jobName; // UTF-8; empty: the front window's title
    // The destination: a printer by name, or a PDF file (empty path: a new file in Documents).
    // Settings that were never given one take the session's default when a job begins.
    bool destinationChosen = false;
    PMDestinationType destination = kPMDestinationFile;
    std::string printer;
    std::string filePath;
};

struct PageFormatRecord : CFObject {
    PageFormat value;
};

struct PrintSettingsRecord : CFObject {
    PrintSettings value;
};

struct SessionRecord : CFObject {
    ~SessionRecord() override;
    OSStatus error = noErr;
    std::string currentPrinter; // chosen with PMSessionSetCurrentPrinter; empty: CUPS's default
    std::unique_ptr<PrintJob> job;
};

inline PageFormat& Values(PMPageFormat format)
{
    return static_cast<PageFormatRecord*>(reinterpret_cast<CFObject*>(format))->value;
}

inline PrintSettings& Values(PMPrintSettings settings)
{
    return static_cast<PrintSettingsRecord*>(reinterpret_cast<CFObject*>(settings))->value;
}

inline SessionRecord& Session(PMPrintSession session)
{
    return *static_cast<SessionRecord*>(reinterpret_cast<CFObject*>(session));
}

/// Points the settings at the session's default destination when they have none of their own.
void ResolveDestination(const SessionRecord& session, PrintSettings& settings);
/// The paper size of a format in points, turned with its orientation.
void PaperSize(const PageFormat& format, double& width, double& height);

} // namespace grix::printing
