// A print job written into a PDF with cairo (in libgrixprint.so).
#pragma once

#include "toolbox/files/AtomicFile.h"
#include "toolbox/ui/printing/PrintJob.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace grix::printing {

class PDFPort;

class PDFPrintJob final : public PrintJob {
public:
    /// A job for the settings' destination (resolved already), named title; check Status().
    PDFPrintJob(const PrintSettings& settings, const PageFormat& format, const std::string& title);
    ~PDFPrintJob() override;
    PDFPrintJob(const PDFPrintJob&) = delete;
    PDFPrintJob& operator=(const PDFPrintJob&) = delete;

    OSStatus Status() const override { return mStatus; }
    OSStatus BeginPage(const PageFormat& format) override;
    OSStatus EndPage() override;
    bool PageOpen() const override { return mPageOpen; }
    CGrafPtr Port() const override;
    OSStatus Finish() override;
    const std::string& SavedPath() const override { return mSavedPath; }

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
    std::string mPrinterFile; // a printer's job: the file lp reads, in the temporary folder
    std::string mNewFileStem; // saving in a new file of the Documents folder: its path without ".pdf"
    std::string mSavedPath;
};

} // namespace grix::printing
