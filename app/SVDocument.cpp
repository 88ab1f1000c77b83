/*
 * Fills a workbook from a file, shows it in a window and hands its contents out again for export.
 * ImportDocument makes the document the callbacks' current one and runs the host; AddSheet,
 * AddNamedArea and AddFileInfo take in the importer's records. OpenWindow comes after the import,
 * because it builds the pop-ups and shows sheet 1 from the lists filled there. The current index
 * is shared by both sides: SelectSheet changes the index alone, ChangeSheet also moves the
 * window's grid. An export walks the sheets and named areas through two cursors that
 * ResetExportCursors sets back to 0.
 */
#include "app/SVDocument.h"

#include "app/CAlert.h"
#include "app/CProgress.h"
#include "app/SVAppCore.h"
#include "app/SVJumpmarkMenus.h"
#include "app/SVProgressReport.h"
#include "app/SVWindow.h"
#include "foundation/SVUtils.h"
#include "framework/core/LException.h"
#include "framework/core/LFile.h"
#include "framework/ui/LBevelButton.h"
#include "framework/ui/LCheckBox.h"
#include "framework/ui/LMenuBar.h"
#include "framework/ui/StDialogHandler.h"
#include "framework/ui/UAMModalDialogs.h"
#include "model/SVSheet.h"
#include "pluginhost/SVCallbacks.h"
#include "pluginhost/SVPluginHost.h"
#include "toolbox/files/Files.h"
#include "toolbox/bundles/CFString.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/text/UTF8Text.h"
#include "toolbox/ui/Menus.h"
#include "toolbox/ui/Windows.h"
#include "views/SVRowFitter.h"
#include "views/SVScrollerView.h"

#include <algorithm>
#include <memory>
#include <new>

#include <sys/stat.h>

namespace {

constexpr ResIDT kWindowLayout = 1000, kSheetNumberDialog = 2002, kPicturesDialog = 2013;
constexpr PaneIDT kSheetPopup = 'PNum', kJumpmarkPopup = 'JmpM', kDontAskBox = 'Dont', kNumberField = 'EdtF';
// Positions in string list 1501, not menu items.
constexpr SInt16 kStringsList = 1501, kGoToSheetItem = 27, kUnnamedSheetItem = 28;
// The sheet pop-up: "Go to sheet", a separator, then sheet i at item 2 + i.
constexpr SInt32 kFirstSheetItem = 3;
// The values kept in the graphics preference. KeepUnsupportedPictures puts its question for any
// value other than show and remove.
constexpr UInt16 kGraphicsAsk = 0, kGraphicsShow = 1, kGraphicsRemove = 2;

// A UTF-16 text as UTF-8, at most inLimit bytes (whole characters).
std::string UTF8Of(const UniChar* inText, long inUnits, long inLimit)
{
    // For a limit of 255 the buffer has 263 bytes and the converter is told of 261. The count it
    // returns is then held between 0 and 255, so a negative one gives an empty text instead of a
    // huge size.
    std::string utf8(size_t(inLimit) + 8, '\0');
    long outputSize = inLimit + 6;
    long inputBytes = inUnits * long(sizeof(UniChar));
    const long written = SVUtils::UTF16ToUTF8(reinterpret_cast<UInt8*>(utf8.data()), outputSize, inText, inputBytes);
    utf8.resize(size_t(std::clamp<long>(written, 0, inLimit)));
    return utf8;
}

// A sheet's name as the user reads it; empty when it has none.
std::string SheetName(const SVSheet* inSheet)
{
    Handle name = inSheet ? inSheet->GetSheetNameH() : nullptr;
    // A handle too small for one UTF-16 unit counts as no name. The division below drops an odd
    // last byte: 7 bytes are read as 3 units.
    if (!name || GetHandleSize(name) < Size(sizeof(UniChar)))
        return {};
    return UTF8Of(reinterpret_cast<const UniChar*>(*name), long(GetHandleSize(name) / Size(sizeof(UniChar))), 255);
}

// Sets a menu item's text to a sheet's title (UTF-8) as it is, or to the text that stands for none.
void SetSheetItemText(MenuRef inMenu, MenuItemIndex inItem, const std::string& inTitle)
{
    // The CFString is also null when the bytes are not valid UTF-8, so such a title ends at the
    // unnamed text too.
    CFStringRef text = inTitle.empty() ? nullptr
                                       : CFStringCreateWithCString(nullptr, inTitle.c_str(), kCFStringEncodingUTF8);
    if (text) {
        SetMenuItemTextWithCFString(inMenu, inItem, text);
        CFRelease(text);
        return;
    }
    Str255 unnamed;
    GetIndString(unnamed, kStringsList, kUnnamedSheetItem);
    SetMenuItemText(inMenu, inItem, unnamed);
}

} // namespace

std::string SVDocument::FileNameUTF8(const FSSpec& inFile)
{
    FSRef ref;
    HFSUniStr255 longName{};
    // An FSRef can only be made for an item that exists, so a file still to be written gives an
    // empty name here and DisplayName falls back on the FSSpec.
    if (FSpMakeFSRef(&inFile, &ref) != noErr
        || FSGetCatalogInfo(&ref, kFSCatInfoNone, nullptr, &longName, nullptr, nullptr) != noErr)
        return {};
    return UTF8Of(longName.unicode, longName.length, 255);
}

std::string SVDocument::DisplayName(const FSSpec& inFile)
{
    if (inFile.name[0] == 0)
        return {}; // no file (an empty name would name the working folder)
    const std::string name = FileNameUTF8(inFile);
    // The FSSpec's name is a Pascal string: byte 0 is the length and the characters, in Mac Roman,
    // start at byte 1.
    return name.empty() ? grix::text::MacRomanToUTF8(inFile.name + 1, inFile.name[0]) : name;
}

SVDocument::SVDocument(LCommander* inSuper, SVPluginHost* inHost)
    : LSingleDoc(inSuper)
    , mHost(inHost)
{
}

SVDocument::~SVDocument()
{
    // The window's panes show the sheets: it goes first, and no sheet keeps its scroller.
    for (ArrayIndexT i = 1; i <= ArrayIndexT(mSheets.GetCount()); ++i)
        mSheets[i]->SetScrollerView(nullptr);
    // Remembered now because mWindow is null by the time the menu is looked at. A document that
    // never had a window leaves the menu bar alone.
    const bool hadWindow = mWindow != nullptr;
    delete mWindow;
    mWindow = nullptr;
    // Cleared only when it points here; another document may be the current one by now.
    if (SVCallbacks::GetCurrentDocument() == this)
        SVCallbacks::SetCurrentDocument(nullptr);
    // Each sheet leaves the list before it is deleted, so the list never holds a dead pointer. The
    // sheets also go before mPictures, which they were given a pointer to and which lives until
    // the members are destroyed.
    for (ArrayIndexT i = ArrayIndexT(mSheets.GetCount()); i >= 1; --i) {
        SVSheet* sheet = mSheets[i];
        mSheets.RemoveItemsAt(1, i);
        delete sheet;
    }
    DisposeFileInfo(mFileInfo);
    // The Jump Marks submenu no longer names this document's areas; the next window to come to the
    // front puts its own there.
    if (hadWindow) {
        const SVNamedAreaList none;
        try {
            if (LMenuBar* bar = LMenuBar::GetCurrentMenuBar(); bar && bar->FetchMenu(kJumpmarkSubmenuID))
                BuildJumpmarkSubmenuMenu(none, true);
        } catch (...) {
            // A destructor throws nothing; the next window to come to the front rebuilds the menu.
        }
    }
}

// Sets each handle to null after disposing it, so a record can be passed again, or passed half
// filled as AddFileInfo does on an error.
void SVDocument::DisposeFileInfo(SVFileInfo& ioInfo)
{
    for (Handle* text : {&ioInfo.title, &ioInfo.subject, &ioInfo.author}) {
        if (*text)
            DisposeHandle(*text);
        *text = nullptr;
    }
}

SInt32 SVDocument::ImportDocument(const FSSpec* inFile)
{
    if (!mHost)
        Throw_(err_NilPointer);
    SVCallbacks::SetCurrentDocument(this);
    // This value stands when there is no file, and is thrown below.
    SInt32 result = kErrNotReadable;
    if (inFile) {
        StDocumentProgress progress(*this, kProgressImport);
        ShowProgress();
        SetProgress(0);
        // Must come before the import: it stores mFileSpec, which GetTextDelimiters passes on when
        // an importer asks for the delimiters.
        GetBasicFileInfo(*inFile); // without the dates the import still goes on
        try {
            result = mHost->Import(*inFile);
        } catch (...) {
            // The import is finalized on both ways out, before the exception goes on to the
            // caller.
            SVCallbacks::FinalizeImport();
            throw;
        }
        SVCallbacks::FinalizeImport();
    } else {
        SVCallbacks::SetCurrentDocument(nullptr); // never left pointing at a document that may be deleted
    }
    // A truncated sheet is a result and not a failure: the document is completed as usual and the
    // code is returned so that the caller can tell the user.
    if (result != noErr && result != kErrSheetTruncated)
        Throw_(result);
    // Once, before anything is drawn, printed or exported: rows the file left open take their contents' height.
    for (SInt32 index = 1; index <= GetSheetCount(); ++index)
        SVRowFitter::FitRows(*GetSheet(index));
    // Later code counts on a sheet 1: OpenWindow's ChangeSheet(1) would do nothing with an empty
    // list, and the grid would get no sheet.
    if (mSheets.GetCount() == 0) {
        SVSheet* sheet = AddSheet(SVFSheetData{});
        sheet->BeginAcquisition();
        sheet->EndAcquisition();
    }
    SelectSheet(1);
    return result;
}

SVSheet* SVDocument::AddSheet(const SVFSheetData& inData)
{
    // The unique_ptr owns the sheet until the list has it, so an exception from AddItem does not
    // leak it. After release the destructor of the document deletes it.
    auto sheet = std::make_unique<SVSheet>(inData, &mPictures);
    mSheets.AddItem(sheet.get());
    return sheet.release();
}

void SVDocument::AddNamedArea(const SVFNamedArea& inArea)
{
    // A null name is accepted only with length 0, which makes an empty handle.
    if (inArea.nameLength > 0 && !inArea.name)
        Throw_(paramErr);
    // Checked before the cast to Size, which is signed.
    if (inArea.nameLength > 0x7FFFFFFF)
        Throw_(memFullErr);
    Handle name = nullptr;
    ThrowIfOSErr_(PtrToHand(inArea.name, &name, Size(inArea.nameLength)));
    mNamedAreas.AddNamedArea(inArea.sheetIndex, SVCellArea{inArea.topLeft, inArea.bottomRight}, name);
}

void SVDocument::AddFileInfo(const SVFileInfo& inInfo)
{
    SVFileInfo copy = inInfo;
    // The plain copy above shares the caller's handles. They are dropped here so that
    // DisposeFileInfo(copy) after a failure frees only duplicates made below, never the caller's.
    copy.title = copy.subject = copy.author = nullptr;
    const Handle sources[] = {inInfo.title, inInfo.subject, inInfo.author};
    Handle* targets[] = {&copy.title, &copy.subject, &copy.author};
    for (int i = 0; i < 3; ++i) {
        if (!sources[i])
            continue;
        // HandToHand overwrites its argument with the new handle, so it works on a local variable
        // and the target is set only on success.
        Handle duplicate = sources[i];
        if (OSErr err = HandToHand(&duplicate); err != noErr) {
            DisposeFileInfo(copy);
            Throw_(err);
        }
        *targets[i] = duplicate;
    }
    // The old information goes only now, when all the copies exist.
    DisposeFileInfo(mFileInfo);
    mFileInfo = copy;
}

OSErr SVDocument::GetBasicFileInfo(const FSSpec& inFile)
{
    // Stored before the catalog is asked, so the FSSpec is the new one even when an error leaves
    // the length and dates as they were.
    mFileSpec = inFile;
    Str255 name;
    // The catalog call gets a buffer of its own, since it may write to ioNamePtr and inFile is
    // const. The count is the length byte plus the characters.
    BlockMoveData(inFile.name, name, inFile.name[0] + 1);
    CInfoPBRec info{};
    info.ioNamePtr = name;
    info.ioVRefNum = inFile.vRefNum;
    info.ioDirID = inFile.parID;
    // Index 0 looks the item up by name and folder; a positive index would list the folder's items
    // instead.
    info.ioFDirIndex = 0;
    if (OSErr err = PBGetCatInfoSync(&info); err != noErr)
        return err;
    mDataForkLength = UInt32(info.ioFlLgLen);
    mCreationDate = info.ioFlCrDat;
    mModificationDate = info.ioFlMdDat;
    return noErr;
}

SVSheet* SVDocument::GetSheet(SInt32 inIndex) const
{
    // Stays null for an index outside the list, which GetNextSheet relies on at the end.
    SVSheet* sheet = nullptr;
    mSheets.FetchItemAt(inIndex, sheet);
    return sheet;
}

void SVDocument::OpenWindow(const FSSpec& inFile)
{
    // Held here until the last line, so that an exception on the way frees it.
    auto file = std::make_unique<LFile>(inFile);
    auto* window = dynamic_cast<SVWindow*>(LWindow::CreateWindow(kWindowLayout, this));
    if (!window)
        Throw_(err_AssertFailed);
    // From here the document owns the window: if a pane is missing below, the destructor still
    // deletes it.
    SetWindow(window);

    // The title: the file's long name from the catalog, else the FSSpec's short name.
    if (const std::string title = FileNameUTF8(inFile); !title.empty()) {
        if (CFStringRef text = CFStringCreateWithCString(nullptr, title.c_str(), kCFStringEncodingUTF8)) {
            SetWindowTitleWithCFString(window->GetMacWindow(), text);
            CFRelease(text);
        }
    } else {
        window->SetDescriptor(inFile.name);
    }

    auto* sheetPopup = dynamic_cast<LBevelButton*>(window->FindPaneByID(kSheetPopup));
    if (!sheetPopup)
        Throw_(err_AssertFailed);
    BuildSheetNamesMenu(sheetPopup);
    auto* jumpmarkPopup = dynamic_cast<LBevelButton*>(window->FindPaneByID(kJumpmarkPopup));
    if (!jumpmarkPopup || !BuildJumpmarkButtonMenu(mNamedAreas, *jumpmarkPopup, true))
        Throw_(err_AssertFailed);
    BuildJumpmarkSubmenu();

    // Settled before the first sheet is shown, so that pictures the user refuses are gone before
    // the grid gets a sheet.
    mShowPictures = KeepUnsupportedPictures();
    if (!mShowPictures) {
        for (SInt32 index = 1; index <= GetSheetCount(); ++index)
            GetSheet(index)->RemoveUnsupportedPictures();
    }
    // The import chose sheet 1 for the data side; the window shows it now.
    mCurrentSheetIndex = 0;
    // The import left the index at 1, and with that ChangeSheet would return before giving the
    // grid its sheet; hence the 0 above.
    ChangeSheet(1);
    window->Show();
    // FindByFileSpec and FindByPath pass over documents without a file object, so the finished
    // window and the file become known together.
    SetFile(file.release());
}

SVWindow* SVDocument::GetSVWindow() const
{
    return dynamic_cast<SVWindow*>(mWindow);
}

bool SVDocument::KeepUnsupportedPictures()
{
    SVAppCore* application = SVAppCore::GetAppCore();
    if (!application || !mPictures.HasUnsupportedPicture())
        return true;
    CPreferences& prefs = application->GetPrefs();
    switch (prefs.GetGraphicBehavior()) {
    case kGraphicsShow: return true;
    case kGraphicsRemove: return false;
    default: break;
    }
    StDialogHandler handler(kPicturesDialog, this);
    LWindow* dialog = handler.GetDialog();
    if (!dialog)
        return true; // no question to ask: the pictures stay and the preference too
    Str255 title;
    dialog->GetDescriptor(title);
    CAlert::SetTitleNamingSubject(*dialog, title);
    dialog->Show();
    MessageT answer = msg_Nothing;
    // Other messages, such as a click in the check box, keep the dialog open.
    while (answer != msg_OK && answer != msg_Cancel)
        answer = handler.DoDialog();
    const bool show = answer == msg_OK;
    auto* dontAsk = dynamic_cast<LCheckBox*>(dialog->FindPaneByID(kDontAskBox));
    // With the box ticked the answer holds for later workbooks: Cancel then stores
    // kGraphicsRemove, and their pictures go without a question.
    if (dontAsk && dontAsk->GetValue())
        prefs.SetGraphicBehavior(show ? kGraphicsShow : kGraphicsRemove);
    else
        prefs.SetGraphicBehavior(kGraphicsAsk);
    return show;
}

void SVDocument::BuildSheetNamesMenu(LBevelButton* inButton)
{
    MenuRef menu = inButton ? inButton->GetMacMenuH() : nullptr;
    if (!menu)
        Throw_(err_AssertFailed);
    // From the last item down, because deleting one renumbers those after it.
    for (UInt16 item = CountMenuItems(menu); item > 0; --item)
        DeleteMenuItem(menu, item);
    const unsigned char placeholder[] = {1, 'X'}, separator[] = {1, '-'};
    AppendMenu(menu, placeholder);
    Str255 goTo;
    GetIndString(goTo, kStringsList, kGoToSheetItem);
    SetMenuItemText(menu, 1, goTo);
    AppendMenu(menu, separator);
    for (SInt32 index = 1; index <= GetSheetCount(); ++index) {
        const SVSheet* sheet = GetSheet(index);
        if (!sheet)
            break;
        // AppendMenu gives characters such as ';', '(' and '/' a special meaning. A plain
        // placeholder is appended first and the sheet's name set afterwards, so a name with those
        // characters appears as written.
        AppendMenu(menu, placeholder);
        // Sheet 1 is item 3, sheet 4 is item 6.
        SetSheetItemText(menu, MenuItemIndex(index + kFirstSheetItem - 1), GetSheetDisplayName(sheet));
    }
    inButton->SetMenuMinMax();
    SetUpdateCommandStatus(true);
}

void SVDocument::ChangeSheet(SInt32 inIndex)
{
    if (inIndex < 1 || inIndex > GetSheetCount())
        return;
    SVWindow* window = GetSVWindow();
    auto* sheetPopup = window ? dynamic_cast<LBevelButton*>(window->FindPaneByID(kSheetPopup)) : nullptr;
    if (!sheetPopup)
        Throw_(err_AssertFailed);
    // Done before the early return, so the pop-up marks the shown sheet again even when the sheet
    // does not change.
    sheetPopup->SetCurrentMenuItem(inIndex + kFirstSheetItem - 1);
    if (inIndex == mCurrentSheetIndex)
        return;
    SVSheet* sheet = GetSheet(inIndex);
    SVScrollerView* grid = window->GetGrid();
    if (!sheet || !grid)
        Throw_(err_AssertFailed);
    // Set only after the sheet and the grid are known to exist; a throw above leaves the old
    // index.
    mCurrentSheetIndex = inIndex;
    grid->SetSheet(sheet);
    if (const std::string title = GetSheetDisplayName(sheet); !title.empty()) {
        sheetPopup->GetControlImp().SetUnicodeTitle(title);
    } else {
        Str255 unnamed;
        GetIndString(unnamed, kStringsList, kUnnamedSheetItem);
        sheetPopup->SetDescriptor(unnamed);
    }
    sheetPopup->Refresh();
    // A fit that is on was made for the sheet before, so it is applied again to the new one. Fit
    // to page is tested first.
    if (window->IsFitToPageOn())
        window->SetFitToPage();
    else if (window->IsFitToWidthOn())
        window->SetFitToWidth();
}

std::string SVDocument::GetSheetDisplayName(const SVSheet* inSheet) const
{
    // A format without sheet names (AppleWorks, text) holds one sheet: the document's.
    const std::string name = SheetName(inSheet);
    // A document with no file yet has an empty mFileSpec, for which DisplayName gives an empty
    // text.
    return name.empty() ? DisplayName(mFileSpec) : name;
}

SVDocument* SVDocument::FindByFileSpec(const FSSpec& inFile)
{
    for (LDocument* document : LDocument::GetDocumentList()) {
        auto* workbook = dynamic_cast<SVDocument*>(document);
        if (workbook && workbook->GetFile() && workbook->GetFile()->UsesSpecifier(inFile))
            return workbook;
    }
    return nullptr;
}

SVDocument* SVDocument::FindByPath(const std::string& inPath)
{
    struct stat wanted {};
    // A path that leads to nothing matches no document.
    if (inPath.empty() || ::stat(inPath.c_str(), &wanted) != 0)
        return nullptr;
    for (LDocument* document : LDocument::GetDocumentList()) {
        auto* workbook = dynamic_cast<SVDocument*>(document);
        if (!workbook || !workbook->GetFile())
            continue;
        FSSpec file;
        workbook->GetFile()->GetSpecifier(file);
        FSRef ref;
        UInt8 path[4096];
        struct stat shown {};
        // Both numbers must agree, because an inode number is unique only on its own device. A
        // document whose file can no longer be found fails one of the earlier steps and is passed
        // over.
        if (FSpMakeFSRef(&file, &ref) == noErr && FSRefMakePath(&ref, path, sizeof path) == noErr
            && ::stat(reinterpret_cast<const char*>(path), &shown) == 0 && shown.st_dev == wanted.st_dev
            && shown.st_ino == wanted.st_ino)
            return workbook;
    }
    return nullptr;
}

bool SVDocument::AskForSheetNum(SInt32& ioSheet)
{
    return UAMModalDialogs::AskForOneNumber(this, kSheetNumberDialog, kNumberField, ioSheet);
}

void SVDocument::SelectSheet(SInt32 inIndex)
{
    // Changes only the index and no pane, so it also works without a window; ChangeSheet is the
    // one that updates the view.
    if (mSheets.ValidIndex(inIndex))
        mCurrentSheetIndex = inIndex;
}

bool SVDocument::GetTextDelimiters(SVDelimiters& ioRecord)
{
    SVAppCore* application = SVAppCore::GetAppCore();
    if (!application)
        Throw_(err_NilPointer);
    // An import reads the document's file, an export writes the file chosen for it (a name the user
    // gave, whose extension may say the delimiter); a copy has none.
    const FSSpec* file = ioRecord.direction == kSVDelimitersImport ? &mFileSpec
        : ioRecord.direction == kSVDelimitersCopy                  ? nullptr
                                                                   : &mExportFile;
    return application->GetTextDelimiters(ioRecord, file);
}

void SVDocument::SetProgress(SInt32 inValue)
{
    // Without a report set, progress calls do nothing, so importers need not ask.
    if (mProgress)
        mProgress->SetProgress(inValue);
}

void SVDocument::ShowProgress()
{
    if (mProgress)
        mProgress->ShowProgress();
}

void SVDocument::ResetProgressStartTime()
{
    if (mProgress)
        mProgress->ResetStartTime();
}

// Fills the record for both export calls. With no sheet it sets zeros and an empty name, so
// nothing from the sheet before is left in it.
void SVDocument::FillSheetData(const SVSheet* inSheet, SVFSheetData& ioData)
{
    ioData.content = {nullptr, nullptr};
    ioData.flags = 0;
    ioData.exportOrigin = inSheet ? inSheet->GetExportArea().topLeft : GridCell {1, 1};
    if (!inSheet) {
        ioData.columnWidth = 0;
        ioData.rowHeight = 0;
        ioData.columnChars = 0;
        // The name pointer is optional: a caller that leaves it null gets no name.
        if (ioData.name)
            *ioData.name = {nullptr, 0};
        return;
    }
    const SVColumnData& column = inSheet->GetColumnList().GetDefaultColumnData();
    const SInt32 rowHeight = inSheet->GetRowList().GetDefaultRowData().height;
    // The record holds 16 bits, so the value is limited before the cast: 70000 becomes 65535
    // instead of wrapping to 4464, and a negative width becomes 0.
    ioData.columnWidth = UInt16(std::clamp<SInt32>(column.width, 0, 0xFFFF));
    ioData.rowHeight = UInt16(std::clamp<SInt32>(rowHeight, 0, 0xFFFF));
    ioData.columnChars = column.widthChars;
    // The sheet's own handle, lent and not copied.
    if (ioData.name)
        *ioData.name = {inSheet->GetSheetNameH(), inSheet->GetSheetNameEncoding()};
}

SVSheet* SVDocument::GetNextSheet(SVFSheetData& ioData)
{
    // The cursor stops one past the end. With 2 sheets the calls move it from 0 to 1, 2 and 3,
    // where it stays, and each further call gives null again.
    if (mExportSheetCursor <= GetSheetCount())
        ++mExportSheetCursor;
    SVSheet* sheet = GetSheet(mExportSheetCursor);
    FillSheetData(sheet, ioData);
    return sheet;
}

SVSheet* SVDocument::GetCurrentSheetForExport(SVFSheetData& ioData) const
{
    SVSheet* sheet = GetCurrentSheet();
    FillSheetData(sheet, ioData);
    return sheet;
}

bool SVDocument::GetNextNamedArea(SVNamedArea& outArea)
{
    // Stops one past the last area, as the sheet cursor does.
    if (mNamedAreaCursor <= SInt32(mNamedAreas.GetCount()))
        ++mNamedAreaCursor;
    return mNamedAreas.GetNamedArea(mNamedAreaCursor, outArea);
}

void SVDocument::GetDocumentInfo(SVFDocumentInfo& outInfo)
{
    const SInt32 count = GetSheetCount();
    // At least one element, so the record gets a real array even for no sheets.
    std::unique_ptr<SVFSheetInfo[]> info(new (std::nothrow) SVFSheetInfo[size_t(std::max<SInt32>(count, 1))]);
    if (!info)
        Throw_(memFullErr);
    for (SInt32 index = 1; index <= count; ++index) {
        const SVSheet* sheet = GetSheet(index);
        info[index - 1] = {SInt32(sheet->GetCellList().GetCount()), SInt32(sheet->GetPictureGeoList().GetCount())};
    }
    // Frees the array of the previous call, so a pointer kept from that call is no longer valid.
    mSheetInfo = std::move(info);
    outInfo.sheets = mSheetInfo.get();
}
