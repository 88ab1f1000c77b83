// Copying to the clipboard and saving through the installed exporters.
#include "app/SVDocument.h"

#include "app/CAlert.h"
#include "app/CCustomPopupFileDesignator.h"
#include "app/CProgress.h"
#include "app/SVAppCore.h"
#include "app/SVClipboard.h"
#include "app/SVSaveFailure.h"
#include "framework/core/LException.h"
#include "framework/core/StHandleBlock.h"
#include "framework/core/StHandleLocker.h"
#include "framework/ui/LApplication.h"
#include "model/SVSheet.h"
#include "pluginhost/SVPluginHost.h"
#include "pluginhost/SVCallbacks.h"
#include "protocol/XPluginProtocol.h"
#include "toolbox/files/AsideFolder.h"
#include "toolbox/files/FileSystemBridge.h"
#include "toolbox/files/WorkFile.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/scrap/Scrap.h"
#include "toolbox/text/UTF8Text.h"
#include "toolbox/ui/Dialogs.h"
#include "toolbox/ui/Navigation.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Items of the stop alert's and the error alert's string lists.
constexpr SInt16 kStopExportFailed = 1, kStopPluginNotLoaded = 7, kStopCopyOutOfMemory = 8,
                 kStopSaveOutOfMemory = 9, kStopNothingToExport = 11, kStopNoClipboardExporter = 22,
                 kStopCopyTooLarge = 25;
constexpr SInt16 kErrorCopyFailed = 3;
// Items of the note alert's string list: why a folder set aside stays; work items whose save may
// still run.
constexpr SInt16 kNoteAsideNameTaken = 6, kNoteAsideNameUnknown = 7, kNoteAsideNotMoved = 8, kNoteWorkKept = 9;
// A Copy that left out part of the cells; a save complete whose exporter had a word to add (where
// what is left of a folder it replaced is).
constexpr SInt16 kNoteCopiedWithout = 4, kNoteSaved = 10;
// Items of the saving texts.
constexpr SInt16 kSavingList = 1507, kSavingThisWorkbook = 1, kSavingOpenWorkbook = 2, kSavingKeepsOnly = 3,
                 kSavingReplace = 4, kSavingCancel = 5;
// The longest name extension a workbook's name loses in a proposal, its dot counted (".xlsx").
constexpr size_t kMaxExtension = 6;
// Puts the desktop's text (UTF-8) on the clipboard, replacing what it held; Grix's own paste
// takes it as 'utxt' or 'TEXT', made from it when asked for.
void PutOnClipboard(Handle inText)
{
    StHandleLocker lock(inText);
    SVClipboard::PutText(*inText, GetHandleSize(inText));
}

// Folders a save killed in the folder had set aside come back under their names; one that cannot
// stays, and the user hears where it is and why. So do the work items of saves that did not finish
// where the disk cannot tell a finished save's from a live one's.
void CleanUp(const fs::path& inFolder)
{
    using Why = AsideFolder::Kept::Why;
    std::map<Why, std::string> kept;
    for (const AsideFolder::Kept& aside : AsideFolder::GiveBack(inFolder.string())) {
        std::string& named = kept[aside.why];
        named += (named.empty() ? "\u201C" : " \u201C") + aside.aside + "\u201D";
        if (aside.why != Why::kNameUnknown)
            named += " (for \u201C" + aside.name + "\u201D)";
    }
    for (const auto& [why, named] : kept) {
        CAlert::NoteAlert(why == Why::kNameTaken ? kNoteAsideNameTaken
                : why == Why::kNameUnknown       ? kNoteAsideNameUnknown
                                                 : kNoteAsideNotMoved,
            named);
    }
    std::string work;
    for (const std::string& item : WorkFile::RemoveStale(inFolder.string()))
        work += (work.empty() ? "\u201C" : " \u201C") + item + "\u201D";
    if (!work.empty())
        CAlert::NoteAlert(kNoteWorkKept, work);
}

// Runs an export under its progress window (Cancel answers userCanceledErr), with the cleanup
// every run needs, whatever happens inside.
template <class Run>
SInt32 RunExport(SVDocument& inDocument, SInt16 inKind, Run&& inRun)
{
    SInt32 result = noErr;
    try {
        StDocumentProgress progress(inDocument, inKind);
        inDocument.ShowProgress();
        inDocument.SetProgress(0);
        result = inRun();
    } catch (...) {
        SVCallbacks::FinalizeExport();
        throw;
    }
    SVCallbacks::FinalizeExport();
    return result;
}

// A run pumps events while its window shows: no other may start over the callbacks' state.
bool RunGoesOn()
{
    if (!SVCallbacks::GetCurrentDocument())
        return false;
    SysBeep(1);
    return true;
}

} // namespace

bool SVDocument::SetExportAreas(bool inAllSheets, bool inSelectionOnly)
{
    // Every run starts its sheets and named areas from the first: a run that read them to their end
    // must not leave the next one without.
    ResetExportCursors();
    if (inAllSheets) {
        for (SInt32 index = 1; index <= GetSheetCount(); ++index)
            GetSheet(index)->SetExportArea(kSVWholeSheet);
        return true;
    }
    SVSheet* sheet = GetCurrentSheet();
    if (!sheet)
        return false;
    if (inSelectionOnly)
        sheet->SetExportAreaToSelection();
    else
        sheet->SetExportArea(kSVWholeSheet);
    return true;
}

SInt32 SVDocument::DoCopy(bool inAllSheets, bool inSelectionOnly)
{
    if (!mHost || RunGoesOn())
        return userCanceledErr;
    const CAlert::StSubject subject(DisplayName(mFileSpec));
    SVPluginData exporter;
    if (!mHost->FindExporterByType(exporter, kClipboardFormat)) {
        // The clipboard keeps what it held.
        CAlert::StopAlert(kStopNoClipboardExporter);
        return kErrPluginNotLoaded;
    }
    SVCallbacks::SetCurrentDocument(this);
    if (!SetExportAreas(inAllSheets, inSelectionOnly)) {
        SVCallbacks::FinalizeExport();
        return err_NilPointer;
    }
    Handle text = nullptr;
    Handle style = nullptr;
    // The desktop's text, every character as the cells show it (no Mac code page, no 'styl').
    const SInt32 result = RunExport(*this, kProgressCopy,
        [&] { return mHost->ExportToHandleByType(text, style, kClipboardFormat, inAllSheets, true); });
    const StHandleBlock ownText(text), ownStyle(style);
    switch (result) {
    case noErr:
    case kErrExportShortened:
        if (text && size_t(GetHandleSize(text)) > kLargestDesktopText) {
            CAlert::StopAlert(kStopCopyTooLarge);
            return memFullErr;
        }
        if (text)
            PutOnClipboard(text);
        break;
    case kErrPluginNotLoaded: CAlert::StopAlert(kStopPluginNotLoaded); break;
    case memFullErr:
    case -41: CAlert::StopAlert(kStopCopyOutOfMemory); break;
    case userCanceledErr: break;
    default: CAlert::ErrorAlert(kErrorCopyFailed, result); break;
    }
    return result;
}

void SVDocument::CopyToClipboard(bool inAllSheets, bool inSelectionOnly)
{
    // The cells of hidden rows and columns were left out (or a broken surrogate became U+FFFD): the
    // note names them, once the clipboard holds the rest.
    if (DoCopy(inAllSheets, inSelectionOnly) != kErrExportShortened || SVPluginHost::RunMessage().empty())
        return;
    const CAlert::StSubject subject(DisplayName(mFileSpec));
    CAlert::NoteAlert(kNoteCopiedWithout, SVPluginHost::RunMessage(), CAlert::AccountCopy::withheld);
}

bool SVDocument::DoExport(bool inAllSheets, bool inSelectionOnly)
{
    // Only a file chosen for an export is written: never the workbook the document was opened from.
    if (!mHost || mExportFile.name[0] == 0 || RunGoesOn())
        return false;
    const CAlert::StSubject subject(mExportName.empty() ? DisplayName(mExportFile) : mExportName);
    mSheetInfo.reset();
    SVPluginNameAndFormat format{};
    SVPluginData exporter;
    if (!mHost->GetExportTypesList().FetchItemAt(mExportFormatIndex, format)
        || !mHost->FindExporterByType(exporter, UInt16(format.formatId))) {
        CAlert::StopAlert(kStopPluginNotLoaded);
        return false;
    }
    // What was at the place before the run: a failure says it stayed only when there was a file.
    const std::string place = SVSaveFailure::PlaceOf(mExportFile);
    const bool replacing = SVSaveFailure::HasFile(place);
    if (!place.empty())
        CleanUp(fs::path(place).parent_path());
    const auto run = [&](SVPluginHost::ExistingFolder inFolder) -> std::optional<SInt32> {
        SVCallbacks::SetCurrentDocument(this);
        if (!SetExportAreas(inAllSheets, inSelectionOnly)) {
            SVCallbacks::FinalizeExport();
            return std::nullopt;
        }
        try {
            const SInt32 result = RunExport(*this, kProgressExport,
                [&] { return mHost->ExportToFileByType(mExportFile, UInt16(format.formatId), inAllSheets, inFolder); });
            mSheetInfo.reset();
            return result;
        } catch (...) {
            mSheetInfo.reset();
            throw;
        }
    };
    std::optional<SInt32> outcome = run(SVPluginHost::ExistingFolder::kKeep);
    // A folder the export makes beside the file is there already: the question a file of the name
    // gets, and nothing written without Replace.
    if (outcome == kErrExportFolderExists) {
        const fs::path folder = fs::path(place).parent_path() / SVPluginHost::RunMessage();
        if (!AskToReplace(folder.string(), mExportFormatIndex))
            return false;
        outcome = run(SVPluginHost::ExistingFolder::kReplace);
    }
    if (!outcome)
        return false;
    const SInt32 result = *outcome;
    switch (result) {
    case noErr:
        if (!SVPluginHost::RunMessage().empty())
            CAlert::NoteAlert(kNoteSaved, SVPluginHost::RunMessage());
        return true;
    case kErrExportShortened:
        // The files are complete; what the format cannot hold was left out, and the exporter may say what.
        CAlert::CodeNote(result, SVPluginHost::RunMessage());
        return true;
    case kErrPluginNotLoaded: CAlert::StopAlert(kStopPluginNotLoaded); break;
    case err_AssertFailed: CAlert::StopAlert(kStopExportFailed); break;
    case err_NilPointer: CAlert::StopAlert(kStopNothingToExport); break;
    case memFullErr:
    case -41: CAlert::StopAlert(kStopSaveOutOfMemory); break;
    case userCanceledErr: break;
    default: CAlert::ErrorAlert(SVSaveFailure::Text(result, place, replacing, SVPluginHost::RunMessage()), result); break;
    }
    return false;
}

void SVDocument::DoAESave(FSSpec& inFile, OSType)
{
    // The document stays bound to the file it came from: the file written is only the export's.
    mExportFile = inFile;
    mExportName.clear();
    DoExport(true, false);
}

void SVDocument::DoAESaveSelection(FSSpec& inFile, OSType)
{
    mExportFile = inFile;
    mExportName.clear();
    DoExport(false, true);
}

Boolean SVDocument::AskSaveAs(FSSpec& outFile, Boolean inRecordIt)
{
    (void)inRecordIt; // nothing records scripts here
    if (!AskSaveFile(outFile, false))
        return false;
    mExportFile = outFile;
    return DoExport(true, false);
}

bool SVDocument::AskSaveSelectionAs(FSSpec& outFile, bool inRecordIt)
{
    (void)inRecordIt;
    if (!AskSaveFile(outFile, true))
        return false;
    mExportFile = outFile;
    return DoExport(false, true);
}

std::string SVDocument::BaseNameForExport() const
{
    std::string name = DisplayName(mFileSpec);
    if (name.empty())
        name = "Untitled";
    // The workbook's own extension ("objs.xls") gives way to the format's.
    if (const size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0 && name.size() - dot <= kMaxExtension
        && std::all_of(name.begin() + long(dot) + 1, name.end(), [](char c) { return std::isalnum(UInt8(c)); }))
        name.erase(dot);
    return name;
}

std::string SVDocument::FileFolder() const
{
    std::string path;
    if (mFileSpec.name[0] == 0 || FileSystemBridge::PathForSpec(mFileSpec, path) != noErr)
        return {};
    return fs::path(path).parent_path().string();
}

bool SVDocument::AskSaveFile(FSSpec& outFile, bool)
{
    if (!mHost)
        return false;
    TArray<SVPluginNameAndFormat>& formats = mHost->GetExportTypesList();
    if (formats.GetCount() == 0)
        return false;
    auto designator = std::make_unique<CCustomPopupFileDesignator>();
    designator->SetFileType(GetFileType());
    SVAppCore* application = SVAppCore::GetAppCore();
    if (application && LCommander::GetTopCommander() == dynamic_cast<LCommander*>(application)) {
        // The format last saved in, when it is still installed.
        const SInt16 last = application->GetPrefs().GetLastExporter();
        for (ArrayIndexT i = 1; i <= ArrayIndexT(formats.GetCount()); ++i) {
            if (formats[i].formatId == last) {
                mExportFormatIndex = SInt32(i);
                break;
            }
        }
    }
    designator->SetPopupSelection(mExportFormatIndex, &formats);
    designator->SetReplaceCheck([this](const FSSpec& inFile, SInt32 inFormat) { return MayReplace(inFile, inFormat); });
    const grix::ui::StSaveFolder beside(FileFolder());
    if (!designator->AskDesignateFile(BaseNameForExport()) || !designator->GetFileSpec(outFile))
        return false;
    mExportName = designator->GetFileName();
    // An existing file is not deleted here: the exporter replaces it only once the new one is complete.
    const SInt32 selection = designator->GetPopupSelection();
    if (selection >= 1 && selection <= SInt32(formats.GetCount())) {
        mExportFormatIndex = selection;
        if (application)
            application->GetPrefs().SetLastExporter(formats[selection].formatId);
    }
    return true;
}

bool SVDocument::MayReplace(const FSSpec& inFile, SInt32 inFormat) const
{
    // What is at the end of the links there; a name for a file not made yet asks nothing.
    FSRef ref;
    UInt8 path[4096];
    struct stat there {};
    if (FSpMakeFSRef(&inFile, &ref) != noErr || FSRefMakePath(&ref, path, sizeof path) != noErr
        || ::stat(reinterpret_cast<const char*>(path), &there) != 0)
        return true;
    return AskToReplace(reinterpret_cast<const char*>(path), inFormat);
}

bool SVDocument::AskToReplace(const std::string& inPath, SInt32 inFormat) const
{
    grix::ui::ReplaceQuestion question = grix::ui::ReplaceQuestionFor(inPath);
    // Saving over a workbook Grix shows keeps only what the format holds of it: the user must know.
    if (const SVDocument* shown = FindByPath(inPath)) {
        SVPluginNameAndFormat format{};
        if (mHost)
            mHost->GetExportTypesList().FetchItemAt(inFormat, format);
        question.message = CAlert::ListText(kSavingList, shown == this ? kSavingThisWorkbook : kSavingOpenWorkbook,
            fs::path(inPath).filename().string());
        question.explanation = CAlert::ListText(kSavingList, kSavingKeepsOnly, {},
            grix::text::MacRomanToUTF8(format.menuName + 1, format.menuName[0]));
    }
    return CAlert::ConfirmAction(question.message, question.explanation, kSavingList, kSavingReplace, kSavingCancel);
}
