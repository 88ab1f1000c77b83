// The Printing Manager's objects, settings and jobs.
#include "toolbox/ui/printing/Printing.h"

#include "toolbox/bundles/CompanionLibrary.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/ui/Windows.h"
#include "toolbox/ui/printing/CupsPrinters.h"
#include "toolbox/ui/printing/PaperSizes.h"
#include "toolbox/ui/printing/PrintJob.h"
#include "toolbox/ui/printing/PrintRecords.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <type_traits>

namespace grix::printing {

// Defined here because PrintRecords.h only declares PrintJob, and destroying the unique_ptr needs
// the whole class.
SessionRecord::~SessionRecord() = default;

// Works in place but leaves destinationChosen false, so the default is worked out afresh at each
// call. Callers that must not write a passing default into the user's settings hand in a copy.
void ResolveDestination(const SessionRecord& session, PrintSettings& settings)
{
    if (settings.destinationChosen)
        return;
    std::string printer = session.currentPrinter;
    if (printer.empty())
        printer = ListPrinters().defaultName;
    settings.destination = printer.empty() ? kPMDestinationFile : kPMDestinationPrinter;
    settings.printer = printer;
    settings.filePath.clear();
}

// A keyword the table does not have falls back to the user's paper, so a size always comes out.
// The scale is not applied here: Letter in landscape gives 792 by 612 at whatever scale.
void PaperSize(const PageFormat& format, double& width, double& height)
{
    const Paper* paper = PaperForKeyword(format.paper);
    if (!paper)
        paper = &UserPaper();
    width = paper->width;
    height = paper->height;
    if (format.orientation == kPMLandscape)
        std::swap(width, height);
}

namespace {

// A null string, or one without UTF-8 text, becomes an empty string, so callers need not check for
// null before comparing or storing.
std::string UTF8Of(CFStringRef string)
{
    const char* utf8 = string ? CFStringUTF8(string) : nullptr;
    return utf8 ? utf8 : std::string();
}

// The result comes from a Create call, so whoever receives it releases it; it can be null, which
// callers report as memFullErr.
CFStringRef MakeString(const std::string& utf8)
{
    return CFStringCreateWithCString(nullptr, utf8.c_str(), kCFStringEncodingUTF8);
}

// The printer a session prints on when the settings do not say: the one chosen, else CUPS's default.
std::string SessionPrinter(const SessionRecord& session)
{
    return session.currentPrinter.empty() ? ListPrinters().defaultName : session.currentPrinter;
}

// A name set in the settings wins; otherwise the title is looked up at the moment of the call and
// not stored, so it can change with the windows on screen.
std::string JobTitle(const PrintSettings& settings)
{
    if (!settings.jobName.empty())
        return settings.jobName;
    CFStringRef title = nullptr;
    std::string name;
    // The front document's window: the print dialog asking for the name is in front of it.
    WindowRef front = FrontNonFloatingWindow();
    WindowClass windowClass = 0;
    // Hidden windows and those of another class are passed over. GetWindowClass has to succeed
    // before windowClass is compared, or the value of the window before would be used. The walk
    // may run out of windows, leaving front null.
    while (front && (!IsWindowVisible(front) || GetWindowClass(front, &windowClass) != noErr
                        || windowClass != kDocumentWindowClass))
        front = GetNextWindow(front);
    if (front && CopyWindowTitleAsCFString(front, &title) == noErr) {
        name = UTF8Of(title);
        // The title is a copy owned here; name already holds its own text by now.
        CFRelease(title);
    }
    return name.empty() ? std::string("Untitled") : name;
}

// Makes a record with the defaults its declaration gives, such as scale 100 for a page format. The
// nothrow form turns a failed allocation into memFullErr, so no exception for it reaches the
// toolbox's C-style callers; out is written only on success.
template <class T>
OSStatus Make(T** out)
{
    if (!out)
        return paramErr;
    T* made = new (std::nothrow) T;
    if (!made)
        return memFullErr;
    *out = made;
    return noErr;
}

// One value of a format's or settings' record, for the PMGet/PMSet... calls: paramErr without the
// object (or, getting, without a place for the value); kPMValueOutOfRange for a value refused.
template <class Object, class Record, class Value>
OSStatus GetValue(Object object, Value Record::*field, Value* out)
{
    if (!object || !out)
        return paramErr;
    *out = Values(object).*field;
    // The type of the reference picks the Values overload, so one template serves both formats and
    // settings.
    return noErr;
}

// Value is deduced from the field alone; type_identity_t lets the argument convert to it. The
// caller works out inRange beforehand, but a missing object is still reported ahead of a bad
// value, and a refused value leaves the field as it was.
template <class Object, class Record, class Value>
OSStatus SetValue(Object object, Value Record::*field, std::type_identity_t<Value> value, bool inRange)
{
    if (!object)
        return paramErr;
    if (!inRange)
        return kPMValueOutOfRange;
    Values(object).*field = value;
    return noErr;
}

template <class Object>
OSStatus CopyValues(Object from, Object to)
{
    if (!from || !to)
        return paramErr;
    // Only the value member is assigned, not the CFObject around it, so both references stay
    // separate objects and later changes to one do not show in the other.
    Values(to) = Values(from);
    return noErr;
}

} // namespace

// Being the interface's one virtual function that is not pure, this out-of-line destructor keeps
// its vtable in this file, on the toolbox's side of the companion library.
PrintJob::~PrintJob() = default;

std::unique_ptr<PrintJob> StartPrintJob(const PrintSettings& settings, const PageFormat& format,
    const std::string& title, OSStatus& status)
{
    using Make = void (*)(const PrintSettings*, const PageFormat*, const std::string*, std::unique_ptr<PrintJob>*);
    std::string whyNot;
    // The cast takes the place of the compiler's check: the Make type above must stay the same as
    // GrixMakePrintJob's declaration in PrintJob.h, argument for argument.
    const auto make = reinterpret_cast<Make>(bundles::CompanionEntry("libgrixprint.so", "GrixMakePrintJob", whyNot));
    std::unique_ptr<PrintJob> job;
    if (!make) {
        std::fprintf(stderr, "grix: cannot print (%s)\n", whyNot.c_str());
        status = kPMGeneralError;
        return job;
    }
    make(&settings, &format, &title, &job);
    // An entry point that leaves job empty is taken to have run out of memory. noErr here says
    // only that a job exists; one that could not start tells so through its own Status().
    status = job ? noErr : memFullErr;
    return job;
}

} // namespace grix::printing

using namespace grix::printing;

OSStatus PMRetain(PMObject object)
{
    if (!object)
        return paramErr;
    // PM references are CFObject pointers underneath, so Core Foundation's counting serves for
    // sessions, formats and settings alike.
    CFRetain(object);
    return noErr;
}

OSStatus PMRelease(PMObject object)
{
    if (!object)
        return paramErr;
    CFRelease(object);
    return noErr;
}

OSStatus PMCreateSession(PMPrintSession* printSession)
{
    SessionRecord* made = nullptr;
    const OSStatus err = Make(&made);
    // The cast goes through CFObject first because Session() reads the reference back as a
    // CFObject pointer; both directions must name the same base. The other PMCreate calls do the
    // same.
    if (err == noErr)
        *printSession = reinterpret_cast<PMPrintSession>(static_cast<CFObject*>(made));
    return err;
}

OSStatus PMSessionError(PMPrintSession printSession)
{
    return printSession ? Session(printSession).error : kPMOutOfScope;
}

// Setting an error while a document is open is how a caller cancels it: PMSessionEndDocument then
// drops the job without finishing it. Setting noErr takes an earlier error back.
OSStatus PMSessionSetError(PMPrintSession printSession, OSStatus printError)
{
    if (!printSession)
        return kPMOutOfScope;
    Session(printSession).error = printError;
    return noErr;
}

OSStatus PMCreatePageFormat(PMPageFormat* pageFormat)
{
    PageFormatRecord* made = nullptr;
    const OSStatus err = Make(&made);
    if (err != noErr)
        return err;
    // The record's own default is an empty keyword, so the user's paper is put in at once. No
    // session is at hand here; PMSessionDefaultPageFormat is the call that also looks at the
    // printer.
    made->value.paper = UserPaper().keyword;
    *pageFormat = reinterpret_cast<PMPageFormat>(static_cast<CFObject*>(made));
    return noErr;
}

OSStatus PMSessionDefaultPageFormat(PMPrintSession printSession, PMPageFormat pageFormat)
{
    if (!printSession)
        return kPMOutOfScope;
    if (!pageFormat)
        return paramErr;
    PageFormat& format = Values(pageFormat);
    format.orientation = kPMPortrait;
    format.scale = 100;
    format.paper = UserPaper().keyword;
    // The printer's preferred paper goes before the user's. Without one, the user's paper stays if
    // the printer lists it or lists nothing, and otherwise the first listed is taken: a user's A4
    // becomes Letter on a printer listing Letter and Legal.
    if (const std::string printer = SessionPrinter(Session(printSession)); !printer.empty()) {
        std::string preferred;
        const std::vector<std::string> papers = PrinterPapers(printer, preferred);
        if (!preferred.empty())
            format.paper = preferred;
        else if (!papers.empty() && std::find(papers.begin(), papers.end(), format.paper) == papers.end())
            format.paper = papers.front();
    }
    return noErr;
}

// Repairs the paper only; orientation and scale are held in range by their setters. Unlike the
// default call, it keeps a paper the printer lists even when the printer prefers another.
OSStatus PMSessionValidatePageFormat(PMPrintSession printSession, PMPageFormat pageFormat, Boolean* result)
{
    if (!printSession)
        return kPMOutOfScope;
    if (!pageFormat)
        return paramErr;
    PageFormat& format = Values(pageFormat);
    bool changed = false;
    // A keyword outside the table is replaced first, so that the printer's list is compared with a
    // known paper.
    if (!PaperForKeyword(format.paper)) {
        format.paper = UserPaper().keyword;
        changed = true;
    }
    if (const std::string printer = SessionPrinter(Session(printSession)); !printer.empty()) {
        std::string preferred;
        const std::vector<std::string> papers = PrinterPapers(printer, preferred);
        if (!papers.empty() && std::find(papers.begin(), papers.end(), format.paper) == papers.end()) {
            // With Tabloid set and a printer that lists A4 and Letter and prefers Letter, the
            // format gets Letter and result becomes true.
            format.paper = preferred.empty() ? papers.front() : preferred;
            changed = true;
        }
    }
    if (result)
        *result = changed;
    return noErr;
}

OSStatus PMCopyPageFormat(PMPageFormat formatSrc, PMPageFormat formatDest)
{
    return CopyValues(formatSrc, formatDest);
}

OSStatus PMGetOrientation(PMPageFormat pageFormat, PMOrientation* orientation)
{
    return GetValue(pageFormat, &PageFormat::orientation, orientation);
}

OSStatus PMSetOrientation(PMPageFormat pageFormat, PMOrientation orientation, Boolean)
{
    return SetValue(pageFormat, &PageFormat::orientation, orientation,
                    orientation == kPMPortrait || orientation == kPMLandscape);
}

OSStatus PMGetScale(PMPageFormat pageFormat, double* scale)
{
    return GetValue(pageFormat, &PageFormat::scale, scale);
}

// Both ends of the range are allowed. A NaN fails both comparisons and is refused like a value out
// of range.
OSStatus PMSetScale(PMPageFormat pageFormat, double scale)
{
    return SetValue(pageFormat, &PageFormat::scale, scale, scale >= kPMMinScale && scale <= kPMMaxScale);
}

OSStatus PMGetPaperKeyword(PMPageFormat pageFormat, CFStringRef* keyword)
{
    if (!pageFormat || !keyword)
        return paramErr;
    *keyword = MakeString(Values(pageFormat).paper);
    return *keyword ? noErr : memFullErr;
}

OSStatus PMSetPaperKeyword(PMPageFormat pageFormat, CFStringRef keyword)
{
    if (!pageFormat || !keyword)
        return paramErr;
    const Paper* paper = PaperForKeyword(UTF8Of(keyword));
    if (!paper)
        return kPMValueOutOfRange;
    // The table's spelling is stored, not the caller's: "a4" becomes "A4". The exact comparisons
    // with a printer's list and in the page setup dialog depend on it.
    Values(pageFormat).paper = paper->keyword;
    return noErr;
}

// Answers in the units the caller draws in, so the paper grows as the scale shrinks: upright
// Letter at 50 percent is 792 / 0.5 = 1584 high and 612 / 0.5 = 1224 wide. The division needs a
// scale above zero.
OSStatus PMGetAdjustedPaperRect(PMPageFormat pageFormat, PMRect* paperRect)
{
    if (!pageFormat || !paperRect)
        return paramErr;
    double width = 0, height = 0;
    PaperSize(Values(pageFormat), width, height);
    const double scale = Values(pageFormat).scale / 100;
    *paperRect = PMRect{0, 0, height / scale, width / scale};
    return noErr;
}

// No printer margin is taken off: the page is the whole paper.
OSStatus PMGetAdjustedPageRect(PMPageFormat pageFormat, PMRect* pageRect)
{
    return PMGetAdjustedPaperRect(pageFormat, pageRect);
}

OSStatus PMCreatePrintSettings(PMPrintSettings* printSettings)
{
    PrintSettingsRecord* made = nullptr;
    const OSStatus err = Make(&made);
    if (err == noErr)
        *printSettings = reinterpret_cast<PMPrintSettings>(static_cast<CFObject*>(made));
    return err;
}

OSStatus PMSessionDefaultPrintSettings(PMPrintSession printSession, PMPrintSettings printSettings)
{
    if (!printSession)
        return kPMOutOfScope;
    if (!printSettings)
        return paramErr;
    PrintSettings& settings = Values(printSettings);
    // The job name is the one value that outlives the reset, so it is copied out before the
    // assignment overwrites it. The destination goes too, which puts the session's default back in
    // force.
    const std::string jobName = settings.jobName;
    settings = PrintSettings();
    settings.jobName = jobName;
    return noErr;
}

OSStatus PMSessionValidatePrintSettings(PMPrintSession printSession, PMPrintSettings printSettings, Boolean* result)
{
    if (!printSession)
        return kPMOutOfScope;
    if (!printSettings)
        return paramErr;
    PrintSettings& settings = Values(printSettings);
    bool changed = false;
    // A printer that went away: back to the default destination.
    if (settings.destinationChosen && settings.destination == kPMDestinationPrinter) {
        const std::vector<std::string> names = ListPrinters().names;
        if (std::find(names.begin(), names.end(), settings.printer) == names.end()) {
            // Clearing the flag is enough: the old printer name stays in the record, but
            // ResolveDestination overwrites it in the copy a job uses.
            settings.destinationChosen = false;
            changed = true;
        }
    }
    if (result)
        *result = changed;
    return noErr;
}

OSStatus PMCopyPrintSettings(PMPrintSettings settingSrc, PMPrintSettings settingDest)
{
    return CopyValues(settingSrc, settingDest);
}

OSStatus PMGetCopies(PMPrintSettings printSettings, UInt32* copies)
{
    return GetValue(printSettings, &PrintSettings::copies, copies);
}

OSStatus PMSetCopies(PMPrintSettings printSettings, UInt32 copies, Boolean)
{
    return SetValue(printSettings, &PrintSettings::copies, copies, copies >= 1 && copies <= kPMMaxCopies);
}

OSStatus PMGetFirstPage(PMPrintSettings printSettings, UInt32* first)
{
    return GetValue(printSettings, &PrintSettings::firstPage, first);
}

// The first and last page are not compared with each other or with the document's range, so they
// can be set in either order.
OSStatus PMSetFirstPage(PMPrintSettings printSettings, UInt32 first, Boolean)
{
    return SetValue(printSettings, &PrintSettings::firstPage, first, first >= 1);
}

OSStatus PMGetLastPage(PMPrintSettings printSettings, UInt32* last)
{
    return GetValue(printSettings, &PrintSettings::lastPage, last);
}

OSStatus PMSetLastPage(PMPrintSettings printSettings, UInt32 last, Boolean)
{
    return SetValue(printSettings, &PrintSettings::lastPage, last, last >= 1);
}

OSStatus PMSetPageRange(PMPrintSettings printSettings, UInt32 minPage, UInt32 maxPage)
{
    if (!printSettings)
        return paramErr;
    // Both numbers are checked before either is stored, so a refused pair leaves the old range
    // whole. A range of 3 to 3 is one page; 3 to 2 is refused. The pages already chosen are not
    // adjusted to the new range.
    if (minPage < 1 || maxPage < minPage)
        return kPMValueOutOfRange;
    Values(printSettings).minPage = minPage;
    Values(printSettings).maxPage = maxPage;
    return noErr;
}

OSStatus PMGetPageRange(PMPrintSettings printSettings, UInt32* minPage, UInt32* maxPage)
{
    if (!printSettings || !minPage || !maxPage)
        return paramErr;
    *minPage = Values(printSettings).minPage;
    *maxPage = Values(printSettings).maxPage;
    return noErr;
}

OSStatus PMPrintSettingsSetJobName(PMPrintSettings printSettings, CFStringRef name)
{
    if (!printSettings)
        return paramErr;
    // A null name empties the stored one, which brings the front window's title back as the job's
    // name.
    Values(printSettings).jobName = UTF8Of(name);
    return noErr;
}

OSStatus PMPrintSettingsGetJobName(PMPrintSettings printSettings, CFStringRef* name)
{
    if (!printSettings || !name)
        return paramErr;
    *name = MakeString(JobTitle(Values(printSettings)));
    return *name ? noErr : memFullErr;
}

// The name must equal one in CUPS's list, case included, or the session keeps the printer it had.
// Settings that already have a destination of their own are not affected.
OSStatus PMSessionSetCurrentPrinter(PMPrintSession printSession, CFStringRef printerName)
{
    if (!printSession)
        return kPMOutOfScope;
    const std::string name = UTF8Of(printerName);
    const std::vector<std::string> names = ListPrinters().names;
    if (std::find(names.begin(), names.end(), name) == names.end())
        return kPMNoSuchEntry;
    Session(printSession).currentPrinter = name;
    return noErr;
}

OSStatus PMSessionSetDestination(PMPrintSession printSession, PMPrintSettings printSettings, PMDestinationType destType,
                                 CFStringRef destFormat, CFURLRef destLocation)
{
    if (!printSession)
        return kPMOutOfScope;
    if (!printSettings)
        return paramErr;
    // The strings' text is compared, not their pointers, so an equal string made by the caller
    // passes. A null format is accepted as PDF.
    if (destFormat && UTF8Of(destFormat) != UTF8Of(kPMDocumentFormatPDF))
        return kPMValueOutOfRange;
    PrintSettings& settings = Values(printSettings);
    if (destType == kPMDestinationPrinter) {
        // The printer's name is fixed in the settings now; changing the session's printer later
        // does not move them. Without a printer the call fails before any setting is touched.
        const std::string printer = SessionPrinter(Session(printSession));
        if (printer.empty())
            return kPMNoDefaultPrinter;
        settings.printer = printer;
        settings.filePath.clear();
    } else if (destType == kPMDestinationFile) {
        settings.printer.clear();
        settings.filePath = destLocation ? CFURLPath(destLocation) : "";
    } else {
        return kPMValueOutOfRange;
    }
    // Reached only for the two types handled above. Each branch has emptied the field of the
    // other, so no old path or printer name is left behind.
    settings.destination = destType;
    settings.destinationChosen = true;
    return noErr;
}

OSStatus PMSessionGetDestinationType(PMPrintSession printSession, PMPrintSettings printSettings,
                                     PMDestinationType* destTypeP)
{
    if (!printSession)
        return kPMOutOfScope;
    if (!printSettings || !destTypeP)
        return paramErr;
    // Resolving a copy lets the question be answered without giving the settings a destination of
    // their own.
    PrintSettings resolved = Values(printSettings);
    ResolveDestination(Session(printSession), resolved);
    *destTypeP = resolved.destination;
    return noErr;
}

OSStatus PMSessionCopyDestinationLocation(PMPrintSession printSession, PMPrintSettings printSettings,
                                          CFURLRef* destLocationP)
{
    if (!printSession)
        return kPMOutOfScope;
    if (!printSettings || !destLocationP)
        return paramErr;
    // Null with noErr is a proper answer: it stands for a printer, or for a PDF whose file has not
    // been named.
    const std::string& path = Values(printSettings).filePath;
    *destLocationP = path.empty() || Values(printSettings).destination != kPMDestinationFile
        ? nullptr
        : CFURLCreateFromFileSystemRepresentation(nullptr, reinterpret_cast<const UInt8*>(path.data()),
                                                  CFIndex(path.size()), false);
    return noErr;
}

OSStatus PMSessionCopyPrinterName(PMPrintSession printSession, PMPrintSettings printSettings, CFStringRef* name)
{
    if (!printSession)
        return kPMOutOfScope;
    if (!printSettings || !name)
        return paramErr;
    PrintSettings resolved = Values(printSettings);
    ResolveDestination(Session(printSession), resolved);
    // A job that goes to a file has no printer to name; name is then left unwritten.
    if (resolved.destination != kPMDestinationPrinter)
        return kPMOutOfScope;
    *name = MakeString(resolved.printer);
    return *name ? noErr : memFullErr;
}

OSStatus PMSessionBeginDocument(PMPrintSession printSession, PMPrintSettings printSettings, PMPageFormat pageFormat)
{
    if (!printSession)
        return kPMOutOfScope;
    if (!printSettings || !pageFormat)
        return paramErr;
    SessionRecord& session = Session(printSession);
    // A session holds one job at a time, and a second begin leaves the running job and the
    // session's error alone.
    if (session.job)
        return kPMOutOfScope;
    PrintSettings resolved = Values(printSettings);
    ResolveDestination(session, resolved);
    OSStatus err = noErr;
    // Title and destination are settled here once for the whole job; later changes to the settings
    // object or the front window do not reach them.
    std::unique_ptr<PrintJob> job = StartPrintJob(resolved, Values(pageFormat), JobTitle(resolved), err);
    if (job)
        err = job->Status();
    // A job that failed to start is destroyed on return and never stored, so the session can begin
    // another document.
    if (err != noErr)
        return session.error = err;
    // Clears what an earlier call left, such as kPMCancel from a dialog; otherwise
    // PMSessionEndDocument would take it for a failure of this job and deliver nothing.
    session.error = noErr;
    session.job = std::move(job);
    return noErr;
}

OSStatus PMSessionBeginPage(PMPrintSession printSession, PMPageFormat pageFormat, const PMRect*)
{
    if (!printSession || !Session(printSession).job)
        return kPMOutOfScope;
    if (!pageFormat)
        return paramErr;
    SessionRecord& session = Session(printSession);
    const OSStatus err = session.job->BeginPage(Values(pageFormat));
    // The session keeps the first error, since later ones are often its consequences, while the
    // caller gets this call's own result. The format is passed for each page, so paper and
    // orientation may change within a document.
    if (err != noErr && session.error == noErr)
        session.error = err;
    return err;
}

OSStatus PMSessionEndPage(PMPrintSession printSession)
{
    if (!printSession || !Session(printSession).job)
        return kPMOutOfScope;
    SessionRecord& session = Session(printSession);
    const OSStatus err = session.job->EndPage();
    // A failure recorded here also decides the end of the document: later pages may succeed, but
    // the job will not be finished.
    if (err != noErr && session.error == noErr)
        session.error = err;
    return err;
}

OSStatus PMSessionEndDocument(PMPrintSession printSession)
{
    if (!printSession || !Session(printSession).job)
        return kPMOutOfScope;
    SessionRecord& session = Session(printSession);
    // Taken out of the session before anything can return, so that on success or failure the job
    // is destroyed here and a new document can begin.
    std::unique_ptr<PrintJob> job = std::move(session.job);
    // A job that failed or was cancelled on the way delivers nothing.
    if (session.error != noErr)
        return session.error;
    const OSStatus err = job->Finish();
    if (err != noErr)
        session.error = err;
    return err;
}

// Valid only between beginning and ending a page, as the job has no port at other times. The port
// is the job's own, so callers ask again for each page and do not keep it. A null context name is
// taken as QuickDraw.
OSStatus PMSessionGetGraphicsContext(PMPrintSession printSession, CFStringRef graphicsContext, void** graphicsContextP)
{
    if (!printSession || !Session(printSession).job || !Session(printSession).job->Port())
        return kPMOutOfScope;
    if (!graphicsContextP)
        return paramErr;
    if (graphicsContext && UTF8Of(graphicsContext) != UTF8Of(kPMGraphicsContextQuickDraw))
        return kPMValueOutOfRange;
    *graphicsContextP = Session(printSession).job->Port();
    return noErr;
}
