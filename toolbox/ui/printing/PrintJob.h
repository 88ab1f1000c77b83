// One print job: its PDF written page by page through the print port into a
// file that takes its place only when the job ends well, then delivered. The
// job (PDFPrintJob) and its port live in libgrixprint.so beside the toolbox's
// library, with cairo, loaded on the first job: the session knows the job
// through this interface only.
#pragma once

#include "toolbox/ui/printing/PrintRecords.h"

#include <memory>
#include <string>

namespace grix::printing {

class PrintJob {
public:
    virtual ~PrintJob();

    virtual OSStatus Status() const = 0;
    /// Starts a page of the format's paper, orientation and scale.
    virtual OSStatus BeginPage(const PageFormat& format) = 0;
    virtual OSStatus EndPage() = 0;
    virtual bool PageOpen() const = 0;
    /// The port of the open page, null when none is open.
    virtual CGrafPtr Port() const = 0;
    /// Finishes the PDF and delivers it (nothing is delivered after a failure).
    virtual OSStatus Finish() = 0;
    /// The PDF file when it was saved (for the caller to tell the user), else empty.
    virtual const std::string& SavedPath() const = 0;
};

/// A job for the settings' destination (resolved already), named title, made by
/// libgrixprint.so; null, with the failure in status, when the library does not load.
/// Otherwise check the job's Status().
std::unique_ptr<PrintJob> StartPrintJob(const PrintSettings& settings, const PageFormat& format,
    const std::string& title, OSStatus& status);

} // namespace grix::printing

/// libgrixprint.so's entry point, which StartPrintJob looks up by this name.
extern "C" void GrixMakePrintJob(const grix::printing::PrintSettings* settings,
    const grix::printing::PageFormat* format, const std::string* title,
    std::unique_ptr<grix::printing::PrintJob>* job);
