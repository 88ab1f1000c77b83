/*
 * Turns a print job into a PDF and delivers it to a printer, to a chosen file or to a new file in
 * the documents folder. The constructor opens the output and builds a cairo PDF surface whose
 * bytes flow through Write into mOutput; the port draws on that surface. Pages run as BeginPage,
 * drawing through Port, then EndPage, and Finish completes the PDF before Deliver commits it. The
 * first failure stays in mStatus, which BeginPage and Finish check before doing anything else.
 */
#include "toolbox/ui/printing/PDFPrintJob.h"

#include "toolbox/files/FileSystemBridge.h"
#include "toolbox/files/Folders.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/ui/printing/CupsPrinters.h"
#include "toolbox/ui/printing/PDFPort.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cmath>
#include <unistd.h>

namespace grix::printing {

namespace {

// The folder of a special kind, as a path; empty when there is none.
std::string FolderPath(OSType kind)
{
    SInt16 volume = 0;
    long folder = 0;
    FSSpec spec;
    std::string path;
    if (FindFolder(kOnSystemDisk, kind, true, &volume, &folder) != noErr
        || FSMakeFSSpec(volume, folder, nullptr, &spec) != noErr || FileSystemBridge::PathForSpec(spec, path) != noErr)
        return std::string();
    return path;
}

// A job's name as a file name: no slashes or control characters, not hidden, not too long.
std::string FileStem(const std::string& title)
{
    std::string stem;
    for (char c : title)
        stem += (c == '/' || UInt8(c) < 0x20) ? '-' : c;
    while (!stem.empty() && stem.front() == '.')
        stem.erase(stem.begin());
    // The limit is in bytes. If a three-byte character starts at byte 199, the cut leaves two of
    // its bytes: the loop drops the continuation byte, then the lead byte goes too, leaving 198. A
    // whole multibyte character ending exactly at byte 200 is dropped as well.
    if (stem.size() > 200) {
        stem.resize(200);
        // Not inside a UTF-8 sequence.
        while (!stem.empty() && (UInt8(stem.back()) & 0xC0) == 0x80)
            stem.pop_back();
        if (!stem.empty() && UInt8(stem.back()) >= 0xC0)
            stem.pop_back();
    }
    return stem.empty() ? std::string("Untitled") : stem;
}

cairo_status_t Write(void* closure, const unsigned char* data, unsigned int length)
{
    AtomicFile::Writer* output = static_cast<AtomicFile::Writer*>(closure);
    // Cairo keeps this error in the surface's status, where EndPage or Finish turns it into ioErr.
    return output->Write(data, length) == noErr ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

} // namespace

PDFPrintJob::PDFPrintJob(const PrintSettings& settings, const PageFormat& format, const std::string& title)
    : mTitle(title)
{
    mSettings = settings;
    std::string place;
    if (mSettings.destination == kPMDestinationPrinter) {
        const std::string temporary = FolderPath(kTemporaryFolderType);
        mPrinterFile = (temporary.empty() ? std::string("/tmp") : temporary) + "/print.pdf";
        place = mPrinterFile;
    } else if (!mSettings.filePath.empty()) {
        place = mSettings.filePath;
    } else {
        const std::string documents = FolderPath(kDocumentsFolderType);
        if (documents.empty()) {
            mStatus = dirNFErr;
            return;
        }
        // Kept without the extension so that Deliver can put a number before ".pdf".
        mNewFileStem = documents + "/" + FileStem(mTitle);
        place = mNewFileStem + ".pdf";
    }
    if ((mStatus = mOutput.Open(place)) != noErr)
        return;
    double width = 0, height = 0;
    PaperSize(format, width, height);
    mSurface = cairo_pdf_surface_create_for_stream(Write, &mOutput, width, height);
    mCr = cairo_create(mSurface);
    // cairo_create on a failed surface returns a context in an error state, so this one check
    // covers both calls.
    if (cairo_status(mCr) != CAIRO_STATUS_SUCCESS) {
        mStatus = memFullErr;
        return;
    }
    cairo_pdf_surface_set_metadata(mSurface, CAIRO_PDF_METADATA_TITLE, mTitle.c_str());
    cairo_pdf_surface_set_metadata(mSurface, CAIRO_PDF_METADATA_CREATOR, "Grix");
    mPort = std::make_unique<PDFPort>(mCr);
}

PDFPrintJob::~PDFPrintJob()
{
    mPort.reset();
    if (mCr)
        cairo_destroy(mCr);
    // Destroying a surface that Finish has not finished still writes through Write, so mOutput
    // must be alive here; as a member it outlives this body.
    if (mSurface)
        cairo_surface_destroy(mSurface);
}

OSStatus PDFPrintJob::BeginPage(const PageFormat& format)
{
    if (mStatus != noErr)
        return mStatus;
    if (mPageOpen)
        return kPMOutOfScope;
    double width = 0, height = 0;
    PaperSize(format, width, height);
    // Cairo needs the size before anything is drawn on the page. Each page may have its own
    // format.
    cairo_pdf_surface_set_size(mSurface, width, height);
    // The scale is a percentage: at 50, mScale is 0.5 and a page of 612 by 792 points gets a port
    // rectangle 1224 wide and 1584 high. The cap of 32000 keeps the coordinates within SInt16 at
    // small scales.
    mScale = format.scale / 100;
    const Rect page{0, 0, SInt16(std::lround(std::min(height / mScale, 32000.0))),
                    SInt16(std::lround(std::min(width / mScale, 32000.0)))};
    if (!mPort->BeginPage(page, mScale))
        return mStatus = memFullErr;
    mPageOpen = true;
    return noErr;
}

OSStatus PDFPrintJob::EndPage()
{
    if (!mPageOpen)
        return kPMOutOfScope;
    mPageOpen = false;
    cairo_show_page(mCr);
    // An earlier error is not overwritten.
    if (mStatus == noErr && cairo_status(mCr) != CAIRO_STATUS_SUCCESS)
        mStatus = cairo_status(mCr) == CAIRO_STATUS_WRITE_ERROR ? ioErr : memFullErr;
    return mStatus;
}

CGrafPtr PDFPrintJob::Port() const
{
    return mPageOpen && mPort ? mPort->Port() : nullptr;
}

OSStatus PDFPrintJob::Finish()
{
    if (mStatus != noErr)
        return mStatus;
    // The result can be ignored because EndPage leaves any failure in mStatus, checked below.
    if (mPageOpen)
        EndPage();
    mPort.reset();
    // Finishing writes out the rest of the PDF, so a write can still fail here; the status must be
    // read before Deliver commits the file.
    cairo_surface_finish(mSurface);
    if (mStatus == noErr && cairo_surface_status(mSurface) != CAIRO_STATUS_SUCCESS)
        mStatus = cairo_surface_status(mSurface) == CAIRO_STATUS_WRITE_ERROR ? ioErr : memFullErr;
    if (mStatus != noErr)
        return mStatus;
    return mStatus = Deliver();
}

OSStatus PDFPrintJob::Deliver()
{
    if (!mPrinterFile.empty()) {
        // lp has read the file when it returns; then it goes.
        OSStatus err = mOutput.Commit(mPrinterFile, true);
        if (err == noErr)
            err = SubmitToPrinter(mSettings.printer, mPrinterFile, mSettings.copies, mTitle);
        ::unlink(mPrinterFile.c_str());
        return err;
    }
    if (!mNewFileStem.empty()) {
        // A file of its own beside the others, never in place of one: "Name.pdf", "Name 2.pdf", ...
        for (int n = 1; n < 10000; ++n) {
            const std::string path = mNewFileStem + (n == 1 ? std::string() : " " + std::to_string(n)) + ".pdf";
            const OSErr err = mOutput.Commit(path, false);
            if (err == noErr)
                mSavedPath = path;
            // Only a taken name moves on to the next number; success and other errors end the
            // search.
            if (err != dupFNErr)
                return err;
        }
        return dupFNErr;
    }
    const OSErr err = mOutput.Commit(mSettings.filePath, true);
    if (err == noErr)
        mSavedPath = mSettings.filePath;
    return err;
}

} // namespace grix::printing

// Construction failures are not reported here: they wait in the job's mStatus. All four pointers
// must be valid, and a job already held in *job is destroyed.
extern "C" void GrixMakePrintJob(const grix::printing::PrintSettings* settings,
    const grix::printing::PageFormat* format, const std::string* title,
    std::unique_ptr<grix::printing::PrintJob>* job)
{
    *job = std::make_unique<grix::printing::PDFPrintJob>(*settings, *format, *title);
}
