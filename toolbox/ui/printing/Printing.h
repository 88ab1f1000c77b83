// The Printing Manager: print sessions, page formats (paper, orientation,
// scale), print settings (destination, copies, pages, job name), the page
// setup and print dialogs, and print jobs whose pages are drawn through a
// QuickDraw port into a PDF. A job for a printer goes to CUPS (`lp`) when
// CUPS is installed; a job for a file is saved as that PDF. Page and paper
// rectangles are in points (1/72 inch) divided by the scale, with (0, 0) at
// the top-left corner of the paper: every point of the paper can be printed.
#pragma once

#include "toolbox/MacTypes.h"
#include "toolbox/bundles/CFString.h"
#include "toolbox/bundles/CFURL.h"
#include "toolbox/quickdraw/QDTypes.h"

typedef struct OpaquePMPrintSession* PMPrintSession;
typedef struct OpaquePMPageFormat* PMPageFormat;
typedef struct OpaquePMPrintSettings* PMPrintSettings;
typedef const void* PMObject;

struct PMRect {
    double top;
    double left;
    double bottom;
    double right;
};

typedef UInt16 PMOrientation;
constexpr PMOrientation kPMPortrait = 1;
constexpr PMOrientation kPMLandscape = 2;

typedef UInt16 PMDestinationType;
constexpr PMDestinationType kPMDestinationPrinter = 1;
constexpr PMDestinationType kPMDestinationFile = 2;

constexpr UInt32 kPMPrintAllPages = 0xFFFFFFFF;
constexpr UInt32 kPMMaxCopies = 999;
constexpr double kPMMinScale = 10, kPMMaxScale = 400; // percent

constexpr OSStatus kPMNoError = noErr;
constexpr OSStatus kPMGeneralError = -30870;
constexpr OSStatus kPMOutOfScope = -30871;   // no session, or no document or page open in it
constexpr OSStatus kPMNoDefaultPrinter = -30872;
constexpr OSStatus kPMNoSuchEntry = -30874;  // a printer CUPS does not know
constexpr OSStatus kPMValueOutOfRange = -30877;
constexpr OSStatus kPMCancel = 128;          // the user cancelled
constexpr OSStatus kPMPrinterError = -30880; // CUPS refused the job or did not answer in time

// The graphics context PMSessionGetGraphicsContext gives: a QuickDraw port.
#define kPMGraphicsContextQuickDraw CFSTR("com.apple.graphicscontext.quickdraw")
#define kPMDocumentFormatPDF CFSTR("application/pdf")

// Objects
/// Adds a reference to a session, page format or print settings.
OSStatus PMRetain(PMObject object);
/// Drops a reference; the last one frees the object (a session ends its open document).
OSStatus PMRelease(PMObject object);

// Sessions
/// A new session; the caller releases it.
OSStatus PMCreateSession(PMPrintSession* printSession);
/// The session's last error (kPMCancel after a cancelled dialog), noErr when none.
OSStatus PMSessionError(PMPrintSession printSession);
OSStatus PMSessionSetError(PMPrintSession printSession, OSStatus printError);

// Page formats
/// A new page format with the user's paper, portrait, 100 %.
OSStatus PMCreatePageFormat(PMPageFormat* pageFormat);
/// Resets the format to the session's defaults: the current printer's default paper, else the
/// user's (the PAPERSIZE variable, the locale's paper, /etc/papersize, A4).
OSStatus PMSessionDefaultPageFormat(PMPrintSession printSession, PMPageFormat pageFormat);
/// Makes a paper the current printer cannot take its default; changed tells whether it did.
OSStatus PMSessionValidatePageFormat(PMPrintSession printSession, PMPageFormat pageFormat, Boolean* result);
OSStatus PMCopyPageFormat(PMPageFormat formatSrc, PMPageFormat formatDest);
OSStatus PMGetOrientation(PMPageFormat pageFormat, PMOrientation* orientation);
/// kPMValueOutOfRange for another value.
OSStatus PMSetOrientation(PMPageFormat pageFormat, PMOrientation orientation, Boolean lock);
/// The scale in percent.
OSStatus PMGetScale(PMPageFormat pageFormat, double* scale);
/// kPMValueOutOfRange outside kPMMinScale to kPMMaxScale.
OSStatus PMSetScale(PMPageFormat pageFormat, double scale);
/// The paper's CUPS keyword ("A4", "Letter", ...) as a new string.
OSStatus PMGetPaperKeyword(PMPageFormat pageFormat, CFStringRef* keyword);
/// Chooses a paper by its CUPS keyword; kPMValueOutOfRange for a paper we do not know.
OSStatus PMSetPaperKeyword(PMPageFormat pageFormat, CFStringRef keyword);
/// The paper in page units: (0, 0) to its size, turned with the orientation, divided by the scale.
OSStatus PMGetAdjustedPaperRect(PMPageFormat pageFormat, PMRect* paperRect);
/// The printable page: the whole paper (margins are the application's).
OSStatus PMGetAdjustedPageRect(PMPageFormat pageFormat, PMRect* pageRect);

// Print settings
/// New settings: one copy, all pages, the default destination.
OSStatus PMCreatePrintSettings(PMPrintSettings* printSettings);
/// Resets the settings: one copy, all pages, the default destination (CUPS's default printer,
/// else a PDF file in the Documents folder named after the job).
OSStatus PMSessionDefaultPrintSettings(PMPrintSession printSession, PMPrintSettings printSettings);
OSStatus PMSessionValidatePrintSettings(PMPrintSession printSession, PMPrintSettings printSettings, Boolean* result);
OSStatus PMCopyPrintSettings(PMPrintSettings settingSrc, PMPrintSettings settingDest);
OSStatus PMGetCopies(PMPrintSettings printSettings, UInt32* copies);
/// kPMValueOutOfRange outside 1 to kPMMaxCopies.
OSStatus PMSetCopies(PMPrintSettings printSettings, UInt32 copies, Boolean lock);
OSStatus PMGetFirstPage(PMPrintSettings printSettings, UInt32* first);
OSStatus PMSetFirstPage(PMPrintSettings printSettings, UInt32 first, Boolean lock);
/// kPMPrintAllPages for the last page of the document.
OSStatus PMGetLastPage(PMPrintSettings printSettings, UInt32* last);
OSStatus PMSetLastPage(PMPrintSettings printSettings, UInt32 last, Boolean lock);
/// The pages the document has, for the print dialog (maxPage kPMPrintAllPages: not known).
OSStatus PMSetPageRange(PMPrintSettings printSettings, UInt32 minPage, UInt32 maxPage);
OSStatus PMGetPageRange(PMPrintSettings printSettings, UInt32* minPage, UInt32* maxPage);
/// The job's name (a printer's queue shows it; a PDF is named after it); null: the name of the
/// front window when the job begins.
OSStatus PMPrintSettingsSetJobName(PMPrintSettings printSettings, CFStringRef name);
OSStatus PMPrintSettingsGetJobName(PMPrintSettings printSettings, CFStringRef* name);

// Destinations
/// A printer CUPS knows (kPMNoSuchEntry otherwise), for the session's settings from now on.
OSStatus PMSessionSetCurrentPrinter(PMPrintSession printSession, CFStringRef printerName);
/// Where the settings send the job: a printer (location null) or a PDF file (location its URL;
/// null: the Documents folder). The format must be kPMDocumentFormatPDF or null.
OSStatus PMSessionSetDestination(PMPrintSession printSession, PMPrintSettings printSettings,
                                 PMDestinationType destType, CFStringRef destFormat, CFURLRef destLocation);
OSStatus PMSessionGetDestinationType(PMPrintSession printSession, PMPrintSettings printSettings,
                                     PMDestinationType* destTypeP);
/// The file's URL (a new reference; null when not chosen yet) or, for a printer, null.
OSStatus PMSessionCopyDestinationLocation(PMPrintSession printSession, PMPrintSettings printSettings,
                                          CFURLRef* destLocationP);
/// The printer's name (a new string) when the settings print on one; kPMOutOfScope otherwise.
OSStatus PMSessionCopyPrinterName(PMPrintSession printSession, PMPrintSettings printSettings, CFStringRef* name);

// Dialogs
/// Paper, orientation and scale; accepted false when cancelled (the format unchanged).
OSStatus PMSessionPageSetupDialog(PMPrintSession printSession, PMPageFormat pageFormat, Boolean* accepted);
/// Destination ("Save as PDF" and every printer CUPS lists), copies and pages; choosing Save
/// as PDF asks for the file. accepted false when cancelled (the settings unchanged).
OSStatus PMSessionPrintDialog(PMPrintSession printSession, PMPrintSettings printSettings,
                              PMPageFormat constPageFormat, Boolean* accepted);

// Jobs
/// Starts the job's PDF. kPMOutOfScope when a document is open already.
OSStatus PMSessionBeginDocument(PMPrintSession printSession, PMPrintSettings printSettings, PMPageFormat pageFormat);
/// Starts a page in the document's format; the port of PMSessionGetGraphicsContext draws on it.
OSStatus PMSessionBeginPage(PMPrintSession printSession, PMPageFormat pageFormat, const PMRect* pageFrame);
OSStatus PMSessionEndPage(PMPrintSession printSession);
/// Finishes the PDF and delivers it: saved in place of the chosen file, or sent to the printer.
/// After a failure or a cancel (PMSessionSetError) nothing is delivered and no file changes.
OSStatus PMSessionEndDocument(PMPrintSession printSession);
/// The page's drawing port (a CGrafPtr) while a page is open; graphicsContext must be
/// kPMGraphicsContextQuickDraw or null.
OSStatus PMSessionGetGraphicsContext(PMPrintSession printSession, CFStringRef graphicsContext, void** graphicsContextP);
