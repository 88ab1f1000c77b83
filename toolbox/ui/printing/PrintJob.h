// One print job: its PDF written page by page through the print port into a
// file that takes its place only when the job ends well, then delivered.
#pragma once

#include "toolbox/files/AtomicFile.h"
#include "toolbox/ui/printing/PrintRecords.h"

#include <memory>
#include <string>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace grix::printing {

class PDFPort;

class PrintJob {
public:
    /// A job for the settings' destination (resolved already), named title; check Status().
    PrintJob(const PrintSettings& settings, const PageFormat& format, const std::string& title);
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    OSStatus Status() const { return mStatus; }
    /// Starts a page of the format's paper, orientation and scale.
    OSStatus BeginPage(const PageFormat& format);
    OSStatus EndPage();
    bool PageOpen() const { return mPageOpen; }
    /// The port of the open page, null when none is open.
    CGrafPtr Port() const;
    /// Finishes the PDF and delivers it (nothing is delivered after a failure).
    OSStatus Finish();
    /// The PDF file when it was saved (for the caller to tell the user), else empty.
    const std::string& SavedPath() const { return mSavedPath; }

private:
    OSStatus Deliver();

    PrintSettings mSettings;
    std::string mTitle;
    AtomicFile::Writer mOutput;
    cairo_surface_t* mSurface = nullptr;
    cairo_t* mCr = nullptr;
    std::unique_ptr<PDFPort> mPort;
    double mScale = 1;
    bool mPageOpen = false;
    OSStatus mStatus = noErr;
    std::string mNewFileStem; // saving in a new file of the Documents folder: its path without ".pdf"
    std::string mSavedPath;
};

} // namespace grix::printing
