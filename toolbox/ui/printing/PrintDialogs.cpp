// The page setup dialog (paper, orientation, scale) and the print dialog
// (destination, copies, pages), from the toolbox's own 'DLOG' resources.
#include "toolbox/ui/printing/Printing.h"

#include "toolbox/bundles/CFString.h"
#include "toolbox/files/FileSystemBridge.h"
#include "toolbox/files/Folders.h"
#include "toolbox/resources/ResourceErrors.h"
#include "toolbox/ui/Controls.h"
#include "toolbox/ui/Dialogs.h"
#include "toolbox/ui/Menus.h"
#include "toolbox/ui/Navigation.h"
#include "toolbox/ui/Windows.h"
#include "toolbox/ui/printing/CupsPrinters.h"
#include "toolbox/ui/printing/PaperSizes.h"
#include "toolbox/ui/printing/PrintRecords.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace grix::printing {

namespace {

constexpr SInt16 kPageSetupDialogID = -8191;
constexpr SInt16 kPrintDialogID = -8192;

// Items of the page setup dialog, in the order Tab takes.
enum : DialogItemIndex {
    kPaperLabel = 1,
    kPaperPopup,
    kPaperSize,
    kOrientationLabel,
    kPortrait,
    kLandscape,
    kScaleLabel,
    kScaleField,
    kSetupCancel,
    kSetupOK,
};

// Items of the print dialog, in the order Tab takes.
enum : DialogItemIndex {
    kDestinationLabel = 1,
    kDestinationPopup,
    kCopiesLabel,
    kCopiesField,
    kPagesLabel,
    kAllPages,
    kSomePages,
    kFromField,
    kToLabel,
    kToField,
    kPrintCancel,
    kPrintOK,
};

ControlRef Control(DialogRef dialog, DialogItemIndex item)
{
    ControlRef control = nullptr;
    GetDialogItemAsControl(dialog, item, &control);
    return control;
}

std::string ItemText(DialogRef dialog, DialogItemIndex item)
{
    Str255 text;
    GetDialogItemText(reinterpret_cast<Handle>(Control(dialog, item)), text);
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

void SetItemText(DialogRef dialog, DialogItemIndex item, const std::string& macRoman)
{
    Str255 text;
    text[0] = UInt8(std::min<size_t>(macRoman.size(), 255));
    std::memcpy(text + 1, macRoman.data(), text[0]);
    SetDialogItemText(reinterpret_cast<Handle>(Control(dialog, item)), text);
}

// A whole number typed into a field: digits only, within the range; false otherwise.
bool ReadNumber(DialogRef dialog, DialogItemIndex item, UInt32 minimum, UInt32 maximum, UInt32& out)
{
    std::string text = ItemText(dialog, item);
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    if (text.empty() || text.size() > 9 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const UInt32 value = UInt32(std::stoul(text));
    if (value < minimum || value > maximum)
        return false;
    out = value;
    return true;
}

// A number field takes digits alone: anything else typed into it goes again, with a beep.
void KeepDigits(DialogRef dialog, DialogItemIndex item)
{
    const std::string text = ItemText(dialog, item);
    std::string digits;
    std::copy_if(text.begin(), text.end(), std::back_inserter(digits), [](char c) { return c >= '0' && c <= '9'; });
    if (digits == text)
        return;
    SysBeep(1);
    SetItemText(dialog, item, digits);
    SelectDialogItemText(dialog, item, 32767, 32767);
}

// The page numbers a document of unknown length takes.
constexpr UInt32 kHighestPage = 999999999;

// A refused entry: an alert over the dialog says which numbers the field takes ("The scale must be
// a whole number from 10 to 400."; without a highest page, "... of 1 or more."), then the field is
// selected for typing over.
void Refuse(DialogRef dialog, DialogItemIndex item, const char* what, UInt32 minimum, UInt32 maximum)
{
    std::string text = std::string(what) + " must be a whole number ";
    text += maximum == kHighestPage ? "of " + std::to_string(minimum) + " or more."
                                    : "from " + std::to_string(minimum) + " to " + std::to_string(maximum) + ".";
    SInt16 hit = 0;
    grix::ui::StandardAlertUTF8(kAlertStopAlert, text, std::string(), nullptr, &hit);
    SelectDialogItemText(dialog, item, 0, 32767);
}

void FillPopup(DialogRef dialog, DialogItemIndex item, const std::vector<std::string>& utf8Items, SInt32 chosen)
{
    ControlRef popup = Control(dialog, item);
    MenuRef menu = GetControlPopupMenuHandle(popup);
    if (!menu)
        return;
    DeleteMenuItems(menu, 1, CountMenuItems(menu));
    for (const std::string& text : utf8Items) {
        CFStringRef string = CFStringCreateWithCString(nullptr, text.c_str(), kCFStringEncodingUTF8);
        AppendMenuItemTextWithCFString(menu, string, 0, 0, nullptr);
        if (string)
            CFRelease(string);
    }
    SetControl32BitMaximum(popup, SInt32(utf8Items.size()));
    SetControl32BitValue(popup, std::clamp<SInt32>(chosen, 1, SInt32(utf8Items.size())));
}

void SetRadio(DialogRef dialog, DialogItemIndex on, DialogItemIndex off)
{
    SetControlValue(Control(dialog, on), 1);
    SetControlValue(Control(dialog, off), 0);
}

// Makes a dialog from its resource, centred over the desktop and shown; Return answers the
// default item, Escape the cancel item.
DialogRef OpenDialog(SInt16 id, DialogItemIndex defaultItem, DialogItemIndex cancelItem)
{
    DialogRef dialog = GetNewDialog(id, nullptr, nullptr);
    if (!dialog)
        return nullptr;
    SetDialogDefaultItem(dialog, defaultItem);
    SetDialogCancelItem(dialog, cancelItem);
    Rect bounds;
    GetWindowBounds(GetDialogWindow(dialog), kWindowContentRgn, &bounds);
    const Rect place = grix::ui::DesktopPlace(SInt16(bounds.right - bounds.left), SInt16(bounds.bottom - bounds.top), 3);
    MoveWindow(GetDialogWindow(dialog), place.left, place.top, true);
    ShowWindow(GetDialogWindow(dialog));
    return dialog;
}

bool UsesInches(const Paper& paper)
{
    return paper.width == 612 || paper.width == 522 || paper.width == 792;
}

std::string SizeText(const Paper& paper)
{
    char text[64];
    if (UsesInches(paper))
        std::snprintf(text, sizeof text, "%g by %g inches", paper.width / 72, paper.height / 72);
    else
        std::snprintf(text, sizeof text, "%.0f by %.0f mm", paper.width * 25.4 / 72, paper.height * 25.4 / 72);
    return text;
}

// Asks where to save the PDF; false when the user cancels.
bool AskPDFFile(const std::string& title, std::string& outPath)
{
    NavDialogOptions options;
    NavGetDefaultDialogOptions(&options);
    // The job's name as the file's, in its own script.
    std::string name = title;
    std::replace(name.begin(), name.end(), '/', '-');
    // A document's extension ("Budget.xlsx") gives way to the PDF's.
    if (const size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0 && name.size() - dot <= 6
        && std::all_of(name.begin() + long(dot) + 1, name.end(), [](char c) { return std::isalnum(UInt8(c)); }))
        name.erase(dot);
    grix::ui::SetNextSaveFileName(name + ".pdf");
    const char* saveTitle = "Save as PDF";
    options.windowTitle[0] = UInt8(std::strlen(saveTitle));
    std::memcpy(options.windowTitle + 1, saveTitle, options.windowTitle[0]);
    // Until a dialog has been in a folder, a PDF goes among the user's documents rather than in
    // the home folder itself.
    FSRef documents;
    AEDesc location {typeNull, nullptr};
    if (!grix::ui::NavigationFolderUsed()
        && (FSFindFolder(kUserDomain, kDocumentsFolderType, kDontCreateFolder, &documents) == noErr
            || FSFindFolder(kUserDomain, kCurrentUserFolderType, kDontCreateFolder, &documents) == noErr))
        AECreateDesc(typeFSRef, &documents, sizeof documents, &location);
    NavReplyRecord reply;
    const OSErr asked = NavPutFile(&location, &reply, &options, nullptr, 'PDF ', '????', nullptr);
    AEDisposeDesc(&location);
    if (asked != noErr)
        return false;
    FSSpec spec;
    const bool chosen = reply.validRecord
        && AEGetNthPtr(&reply.selection, 1, typeFSS, nullptr, nullptr, &spec, sizeof spec, nullptr) == noErr
        && FileSystemBridge::PathForSpec(spec, outPath) == noErr;
    NavDisposeReply(&reply);
    return chosen;
}

} // namespace

} // namespace grix::printing

using namespace grix::printing;

OSStatus PMSessionPageSetupDialog(PMPrintSession printSession, PMPageFormat pageFormat, Boolean* accepted)
{
    if (!printSession)
        return kPMOutOfScope;
    if (!pageFormat || !accepted)
        return paramErr;
    *accepted = false;
    SessionRecord& session = Session(printSession);
    PageFormat& format = Values(pageFormat);
    // The current printer's papers, or every paper known.
    std::vector<const Paper*> papers;
    const std::string printer = session.currentPrinter.empty() ? ListPrinters().defaultName : session.currentPrinter;
    if (!printer.empty()) {
        std::string preferred;
        for (const std::string& keyword : PrinterPapers(printer, preferred))
            papers.push_back(PaperForKeyword(keyword));
    }
    if (papers.empty())
        for (const Paper& paper : KnownPapers())
            papers.push_back(&paper);
    if (const Paper* current = PaperForKeyword(format.paper);
        current && std::find(papers.begin(), papers.end(), current) == papers.end())
        papers.push_back(current);

    DialogRef dialog = OpenDialog(kPageSetupDialogID, kSetupOK, kSetupCancel);
    if (!dialog)
        return session.error = resNotFound;
    std::vector<std::string> names;
    SInt32 chosen = 1;
    for (size_t i = 0; i < papers.size(); ++i) {
        names.push_back(papers[i]->name);
        if (format.paper == papers[i]->keyword)
            chosen = SInt32(i + 1);
    }
    FillPopup(dialog, kPaperPopup, names, chosen);
    auto showSize = [&] {
        const SInt32 index = GetControl32BitValue(Control(dialog, kPaperPopup));
        SetItemText(dialog, kPaperSize, SizeText(*papers[size_t(std::clamp<SInt32>(index, 1, SInt32(papers.size())) - 1)]));
    };
    showSize();
    if (format.orientation == kPMLandscape)
        SetRadio(dialog, kLandscape, kPortrait);
    else
        SetRadio(dialog, kPortrait, kLandscape);
    SetItemText(dialog, kScaleField, std::to_string(std::lround(format.scale)));
    SelectDialogItemText(dialog, kScaleField, 0, 32767);
    for (;;) {
        DialogItemIndex item = 0;
        ModalDialog(nullptr, &item);
        if (item == kSetupCancel || item == 0)
            break;
        if (item == kScaleField)
            KeepDigits(dialog, item);
        if (item == kPaperPopup)
            showSize();
        else if (item == kPortrait)
            SetRadio(dialog, kPortrait, kLandscape);
        else if (item == kLandscape)
            SetRadio(dialog, kLandscape, kPortrait);
        if (item != kSetupOK)
            continue;
        UInt32 scale = 0;
        if (!ReadNumber(dialog, kScaleField, UInt32(kPMMinScale), UInt32(kPMMaxScale), scale)) {
            Refuse(dialog, kScaleField, "The scale", UInt32(kPMMinScale), UInt32(kPMMaxScale));
            continue;
        }
        const SInt32 index = GetControl32BitValue(Control(dialog, kPaperPopup));
        format.paper = papers[size_t(std::clamp<SInt32>(index, 1, SInt32(papers.size())) - 1)]->keyword;
        format.orientation = GetControlValue(Control(dialog, kLandscape)) ? kPMLandscape : kPMPortrait;
        format.scale = scale;
        *accepted = true;
        break;
    }
    DisposeDialog(dialog);
    session.error = *accepted ? noErr : kPMCancel;
    return noErr;
}

OSStatus PMSessionPrintDialog(PMPrintSession printSession, PMPrintSettings printSettings, PMPageFormat,
                              Boolean* accepted)
{
    if (!printSession)
        return kPMOutOfScope;
    if (!printSettings || !accepted)
        return paramErr;
    *accepted = false;
    SessionRecord& session = Session(printSession);
    PrintSettings& settings = Values(printSettings);
    PrintSettings current = settings;
    ResolveDestination(session, current);

    // Every printer CUPS lists, then Save as PDF, always there.
    const PrinterList printers = ListPrinters();
    std::vector<std::string> destinations = printers.names;
    destinations.push_back("Save as PDF");
    const SInt32 pdfItem = SInt32(destinations.size());
    SInt32 chosen = pdfItem;
    if (current.destination == kPMDestinationPrinter) {
        const auto found = std::find(printers.names.begin(), printers.names.end(), current.printer);
        if (found != printers.names.end())
            chosen = SInt32(found - printers.names.begin()) + 1;
    }

    DialogRef dialog = OpenDialog(kPrintDialogID, kPrintOK, kPrintCancel);
    if (!dialog)
        return session.error = resNotFound;
    FillPopup(dialog, kDestinationPopup, destinations, chosen);
    // Copies mean nothing to a PDF file (one is written), but the field takes typing whatever the
    // destination: the user may type the copies first and choose the printer after.
    auto followDestination = [&] {
        const bool toFile = GetControl32BitValue(Control(dialog, kDestinationPopup)) == pdfItem;
        CFStringRef label = CFStringCreateWithCString(nullptr, toFile ? "Save\xE2\x80\xA6" : "Print",
                                                      kCFStringEncodingUTF8);
        SetControlTitleWithCFString(Control(dialog, kPrintOK), label);
        if (label)
            CFRelease(label);
    };
    followDestination();
    SetItemText(dialog, kCopiesField, std::to_string(current.copies));
    const bool all = current.firstPage <= current.minPage && current.lastPage >= current.maxPage;
    SetRadio(dialog, all ? kAllPages : kSomePages, all ? kSomePages : kAllPages);
    SetItemText(dialog, kFromField, std::to_string(std::max(current.firstPage, current.minPage)));
    SetItemText(dialog, kToField, current.lastPage == kPMPrintAllPages
                                      ? (current.maxPage == kPMPrintAllPages ? std::string() : std::to_string(current.maxPage))
                                      : std::to_string(current.lastPage));
    SelectDialogItemText(dialog, chosen == pdfItem ? kFromField : kCopiesField, 0, 32767);
    for (;;) {
        DialogItemIndex item = 0;
        ModalDialog(nullptr, &item);
        if (item == kPrintCancel || item == 0)
            break;
        if (item == kCopiesField || item == kFromField || item == kToField)
            KeepDigits(dialog, item);
        if (item == kDestinationPopup)
            followDestination();
        else if (item == kAllPages)
            SetRadio(dialog, kAllPages, kSomePages);
        else if (item == kSomePages || item == kFromField || item == kToField)
            SetRadio(dialog, kSomePages, kAllPages); // typing a page number chooses the range
        if (item != kPrintOK)
            continue;
        const bool toFile = GetControl32BitValue(Control(dialog, kDestinationPopup)) == pdfItem;
        // A PDF keeps the copies typed for the next print to a printer; a printer needs them right.
        UInt32 copies = current.copies, first = 1, last = kPMPrintAllPages;
        if (!ReadNumber(dialog, kCopiesField, 1, kPMMaxCopies, copies) && !toFile) {
            Refuse(dialog, kCopiesField, "The number of copies", 1, kPMMaxCopies);
            continue;
        }
        if (GetControlValue(Control(dialog, kSomePages))) {
            const UInt32 highest = current.maxPage == kPMPrintAllPages ? kHighestPage : current.maxPage;
            if (!ReadNumber(dialog, kFromField, current.minPage, highest, first)) {
                Refuse(dialog, kFromField, "The first page", current.minPage, highest);
                continue;
            }
            // An empty "to" runs to the last page.
            if (!ItemText(dialog, kToField).empty() && !ReadNumber(dialog, kToField, first, highest, last)) {
                Refuse(dialog, kToField, "The last page", first, highest);
                continue;
            }
        }
        std::string file;
        if (toFile) {
            // The Save dialog opens over this one, which stays as it is underneath.
            CFStringRef title = nullptr;
            PMPrintSettingsGetJobName(printSettings, &title);
            const bool saved = AskPDFFile(title ? CFStringUTF8(title) : "Untitled", file);
            if (title)
                CFRelease(title);
            if (!saved)
                continue;
        }
        settings.copies = copies;
        settings.firstPage = first;
        settings.lastPage = last;
        settings.destinationChosen = true;
        settings.destination = toFile ? kPMDestinationFile : kPMDestinationPrinter;
        settings.printer = toFile ? std::string() : destinations[size_t(GetControl32BitValue(Control(dialog, kDestinationPopup)) - 1)];
        settings.filePath = file;
        *accepted = true;
        break;
    }
    DisposeDialog(dialog);
    session.error = *accepted ? noErr : kPMCancel;
    return noErr;
}
