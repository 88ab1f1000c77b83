/*
 * Edits the column delimiter, row delimiter and text encoding of imports or exports, both as a
 * preferences panel and as the question asked about a single file. Init loads working values from
 * the preferences, and TakeSettings can then replace them with a file's own. Messages from the
 * controls change these working values, and SetPrefs writes them back. The lists of custom
 * delimiters are not copied: the panel works on the preferences' own lists, so an added text is
 * there at once. After a change of delimiters mStatus is worked out again; it is false while the
 * two collide.
 */
#include "app/SVPrefPanelDelim.h"

#include "app/CAlert.h"

#include "foundation/EncAndLangChoice.h"
#include "foundation/SVFontPrefInfo.h"
#include "framework/core/LException.h"
#include "framework/ui/LCheckBox.h"
#include "framework/ui/LEditText.h"
#include "framework/ui/LPopupButton.h"
#include "framework/ui/LStaticText.h"
#include "framework/ui/LWindow.h"
#include "framework/ui/StDialogHandler.h"
#include "framework/ui/UReanimator.h"
#include "toolbox/memory/MacMemory.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/text/TextEncoding.h"
#include "toolbox/text/UTF8Text.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

namespace {

constexpr PaneIDT kColumnPopup = 'colD', kRowPopup = 'rowD', kFamilyPopup = 'Enco', kLanguagePopup = 'Lang',
                  kFamilyLabel = 'EncL', kLanguageLabel = 'LanL', kEncodingNote = 'EncN', kDontAskBox = 'RemD', kSheetNamesBox = 'addN', kDelimPanel = 'delV',
                  kOKButton = 'OK  ', kCancelButton = 'Cncl', kTextField = 'EdtF';
constexpr ResIDT kColumnMenu = 206, kRowMenu = 207;
constexpr SInt16 kFamilyList = 23451, kLanguageList = 23449, kTitleList = 1501, kImportTitle = 6, kExportTitle = 7;
// The line under the encoding, by what it says (STR# 1504); ^0 stands for a number, ^1 for U+FFFD.
constexpr SInt16 kNoteList = 1504, kImportSettingsNote = 1, kUTF8Note = 2, kUTF16Note = 3, kCodePageNote = 4,
                 kMacFileNote = 5, kExportNote = 6, kASCIINote = 7, kStrayBytesNote = 8, kStrayByteNote = 9,
                 kMostlyUTF8InCodePageNote = 10, kNotUTF8AsUTF8Note = 11, kMacTextNote = 12,
                 kWindowsTextNote = 13;
constexpr char kReplacementCharacter[] = "\xEF\xBF\xBD";
// Fixed items of the two delimiter menus.
constexpr SInt32 kTabItem = 1, kCommaItem = 2, kSpaceItem = 3, kOtherColumnItem = 5, kFirstCustomColumnItem = 7;
// The separator before the custom texts takes item 4 here and item 6 in the column menu, so the
// first custom text is item 5 or 7. These numbers must follow the menu resources.
constexpr SInt32 kReturnItem = 1, kOtherRowItem = 3, kFirstCustomRowItem = 5;
constexpr UInt8 kTab = 9, kComma = ',', kSpace = ' ', kReturn = 13, kLineFeed = 10;

constexpr int kHebrewSlot = 1, kArabicSlot = 2;

// A custom delimiter's text (at most its first 31 bytes); empty when the index names none.
std::string CustomText(TArray<Handle>& inList, UInt32 inIndex)
{
    if (inIndex == 0 || inIndex > inList.GetCount())
        return {};
    Handle item = inList[ArrayIndexT(inIndex)];
    if (!item)
        return {};
    const size_t length = std::min<size_t>(size_t(GetHandleSize(item)), SVPrefPanelDelim::kMaxCustomLength);
    return std::string(*item, length);
}

// The 1-based index of the custom delimiter with these bytes, 0 when there is none.
UInt32 FindCustom(TArray<Handle>& inList, const std::string& inText)
{
    for (UInt32 i = 1; i <= inList.GetCount(); ++i) {
        Handle item = inList[ArrayIndexT(i)];
        // The sizes are compared first, so only a whole text matches ("ab" does not find "abc")
        // and memcmp stays within the handle.
        if (item && size_t(GetHandleSize(item)) == inText.size() && std::memcmp(*item, inText.data(), inText.size()) == 0)
            return i;
    }
    return 0;
}

// Shows a value without telling the listeners. Otherwise the panel would take its own display
// update for a choice by the user and change its working values. Broadcasting is on afterwards,
// whatever it was before.
void SetPopupQuietly(LControl& inControl, SInt32 inValue)
{
    inControl.StopBroadcasting();
    inControl.SetValue(inValue);
    inControl.StartBroadcasting();
}

void AppendItem(MenuRef inMenu, const std::string& inText)
{
    // Appended as a placeholder and then named, so no byte of the text acts as a menu command.
    const unsigned char placeholder[] = {1, 'X'};
    AppendMenu(inMenu, placeholder);
    Str255 text;
    text[0] = UInt8(std::min<size_t>(inText.size(), 255));
    std::memcpy(text + 1, inText.data(), text[0]);
    SetMenuItemText(inMenu, CountMenuItems(inMenu), text);
}

void AppendSeparator(MenuRef inMenu)
{
    // The parenthesis is the Menu Manager's sign for a disabled item, so the line cannot be
    // chosen.
    const unsigned char separator[] = {2, '(', '-'};
    AppendMenu(inMenu, separator);
}

} // namespace

// The order matters: the base class stores the preferences that the later steps read, and the
// language menu must be complete before UpdateRegionIndex searches it. An ID other than the import
// panel's makes this an export panel.
bool SVPrefPanelDelim::Init(LCommander* inCommander, CPreferences* inPrefs, SInt32 inPanelID)
{
    SVPrefPanel::Init(inCommander, inPrefs, inPanelID);
    mImport = inPanelID == kImportPanelID;
    mColumns = &mPrefs->GetColumnDelimList();
    mRows = &mPrefs->GetRowDelimList();
    mReason = SVEncodingReason::kSettings;
    mStrayBytes = 0;
    TakeFromPrefs();
    mStatus = !DoDelimsColide(mData, *mColumns, *mRows);

    RequirePane<LPopupButton>(kColumnPopup).AddListener(this);
    RequirePane<LPopupButton>(kRowPopup).AddListener(this);
    // Each entry starts with a slot number of its own, so those beyond mLanguageCount are still
    // valid for UpdateEncoding, which bounds its index by the array and not by the count.
    for (int i = 0; i < kLanguageSlots; ++i)
        mLanguageSlots[i] = i;
    mLanguageCount = 0;
    auto& family = RequirePane<LPopupButton>(kFamilyPopup);
    EncAndLangChoice::BuildMenuFromSTRListRes(family.GetMacMenuH(), kFamilyList);
    family.SetMenuMinMax();
    auto& language = RequirePane<LPopupButton>(kLanguagePopup);
    MenuRef menu = language.GetMacMenuH();
    if (!menu)
        Throw_(err_AssertFailed);
    for (UInt16 item = CountMenuItems(menu); item > 0; --item)
        DeleteMenuItem(menu, item);
    // Only usable slots get an item, so positions and slots differ. If slots 0, 3 and 4 are
    // usable, mLanguageSlots begins 0, 3, 4 and the menu's second item means slot 3. The name is
    // looked up by slot, not by position.
    for (int slot = 0; slot < kLanguageSlots; ++slot) {
        if (slot == kHebrewSlot || slot == kArabicSlot || !ScriptAvailable(SVSlotScript(slot)))
            continue;
        Str255 name;
        GetIndString(name, kLanguageList, SInt16(slot + 1));
        AppendItem(menu, std::string(reinterpret_cast<const char*>(name + 1), name[0]));
        mLanguageSlots[mLanguageCount++] = slot;
    }
    language.SetMenuMinMax();
    family.AddListener(this);
    language.AddListener(this);
    UpdateRegionIndex();
    RequirePane<LCheckBox>(kDontAskBox).AddListener(this);
    // The sheet names box concerns exports only and is optional: a layout without it works too.
    if (!mImport)
        if (auto* names = FindPane<LCheckBox>(kSheetNamesBox))
            names->AddListener(this);
    UpdateControls();
    return true;
}

// Reads the settings of the panel's direction only. Callers must then bring mLanguageItem and
// mStatus up to date, as both are derived from what is read here.
void SVPrefPanelDelim::TakeFromPrefs()
{
    if (mImport) {
        mData = *mPrefs->GetImportDelimData();
        mEncoding = mPrefs->GetImportEncoding();
        mFamily = mPrefs->GetImportPlatform();
    } else {
        mData = *mPrefs->GetExportDelimData();
        mEncoding = mPrefs->GetExportEncoding();
        mFamily = mPrefs->GetExportPlatform();
    }
}

// Drops unsaved edits. UpdateRegionIndex has to follow TakeFromPrefs, as it looks up the family
// and encoding just read. The reason and the stray byte count stay as they were.
void SVPrefPanelDelim::RefreshControls()
{
    TakeFromPrefs();
    UpdateRegionIndex();
    mStatus = !DoDelimsColide(mData, *mColumns, *mRows);
    UpdateControls();
    Refresh();
}

// The import and export panels share the lists of custom texts, so the menus are built again on
// showing: the other panel may have added a text since.
void SVPrefPanelDelim::ShowSelf()
{
    SVPrefPanel::ShowSelf();
    UpdateControls();
}

void SVPrefPanelDelim::UpdateControls()
{
    if (!mPrefs)
        return; // not initialised yet
    BuildButtonMenu(RequirePane<LPopupButton>(kColumnPopup), *mColumns, kColumnMenu);
    BuildButtonMenu(RequirePane<LPopupButton>(kRowPopup), *mRows, kRowMenu);
    // The box says the opposite of the field: it is checked when askEachTime is not 1.
    SetPopupQuietly(RequirePane<LCheckBox>(kDontAskBox), mData.askEachTime != 1 ? 1 : 0);
    if (!mImport)
        if (auto* names = FindPane<LCheckBox>(kSheetNamesBox))
            SetPopupQuietly(*names, mData.sheetNames != 0 ? 1 : 0);
    // Comes after both menus are rebuilt, because a custom delimiter's item exists only from then
    // on.
    SelectPopupItems();
}

// Reloads the menu before appending, as the custom texts would otherwise be listed again on each
// call. Broadcasting is off meanwhile, so changes to the menu and its range do not reach
// ListenToMessage as choices.
void SVPrefPanelDelim::BuildButtonMenu(LPopupButton& inPopup, TArray<Handle>& inList, ResIDT inMenuID)
{
    inPopup.StopBroadcasting();
    inPopup.ReloadMenu();
    MenuRef menu = inPopup.GetMacMenuH();
    if (!menu)
        Throw_(err_AssertFailed);
    if (inMenuID == kColumnMenu && mImport)
        DisableMenuItem(menu, kSpaceItem); // the importer cannot split at spaces
    if (inList.GetCount() > 0) {
        AppendSeparator(menu);
        // Every index gets an item, even one whose text is empty, so that index and position stay
        // in step: column text 3 is item 3 + 7 - 1 = 9.
        for (UInt32 i = 1; i <= inList.GetCount(); ++i)
            AppendItem(menu, CustomText(inList, i));
    }
    inPopup.SetMenuMinMax();
    inPopup.StartBroadcasting();
}

// Translates the stored kinds and indices into menu items: column index 2 gives item 8, row index
// 2 gives item 6. An index outside its list shows as Tab or Return, which is also how
// DoDelimsColide treats it.
void SVPrefPanelDelim::SelectPopupItems()
{
    SInt32 column = kTabItem;
    switch (mData.columnKind) {
    case kSVDelimiterTab: column = kTabItem; break;
    case kSVDelimiterComma: column = kCommaItem; break;
    case kSVDelimiterSpace: column = kSpaceItem; break;
    case kSVDelimiterCustom:
        if (mData.columnIndex != 0 && mData.columnIndex <= mColumns->GetCount())
            column = SInt32(mData.columnIndex) + kFirstCustomColumnItem - 1;
        break;
    default: break;
    }
    SetPopupQuietly(RequirePane<LPopupButton>(kColumnPopup), column);
    SInt32 row = kReturnItem;
    if (mData.rowKind == kSVDelimiterCustom && mData.rowIndex != 0 && mData.rowIndex <= mRows->GetCount())
        row = SInt32(mData.rowIndex) + kFirstCustomRowItem - 1;
    SetPopupQuietly(RequirePane<LPopupButton>(kRowPopup), row);
    ShowEncoding();
}

// Moves the panes below the encoding up to where it began, shortens the panel and returns by how
// much, or 0 when there is nothing to close. The encoding's own panes stay where they are, so they
// must be hidden already, as ShowEncoding does for kNoFile.
SInt32 SVPrefPanelDelim::CloseEncodingGap()
{
    LPane* first = FindPane<LPane>(kFamilyLabel);
    LPane* note = FindPane<LPane>(kEncodingNote);
    if (!first || !note)
        return 0;
    const SInt32 top = first->GetFrameLocation().v;
    const SInt32 below = note->GetFrameLocation().v + note->GetFrameSize().height;
    // Say the label is at 100, the note ends at 180 and the nearest pane below is at 190:
    // everything from 190 down moves up by 90, and 90 is returned.
    SInt32 next = -1; // the top of the first pane below the encoding
    for (LPane* pane : GetSubPanes())
        if (const SInt32 at = pane->GetFrameLocation().v; at >= below && (next < 0 || at < next))
            next = at;
    if (next < 0)
        return 0;
    for (LPane* pane : GetSubPanes())
        if (pane->GetFrameLocation().v >= next)
            pane->MoveBy(0, top - next, false);
    ResizeFrameBy(0, SInt16(top - next), false);
    return next - top;
}

// Brings the encoding controls in line with the family, language and reason. It runs again when
// the family changes, since the note and the state of the language menu depend on it.
void SVPrefPanelDelim::ShowEncoding()
{
    auto& family = RequirePane<LPopupButton>(kFamilyPopup);
    auto& language = RequirePane<LPopupButton>(kLanguagePopup);
    // Copied text goes to no file: nothing to choose, nothing to say.
    const bool shown = mReason != SVEncodingReason::kNoFile;
    for (PaneIDT pane : {kFamilyLabel, kFamilyPopup, kLanguageLabel, kLanguagePopup, kEncodingNote})
        if (LPane* found = FindPane<LPane>(pane))
            shown ? found->Show() : found->Hide();
    // mLanguageItem counts from 0 and menu items from 1. The family is used as its item number
    // directly, so the platform constants must match the order of that menu.
    SetPopupQuietly(language, mLanguageItem + 1);
    SetPopupQuietly(family, mFamily);
    // The import settings keep the code page of text that is not UTF-8, so UTF-8 is none of
    // theirs; the question before an import offers it for every file. A file that is UTF-8, UTF-16
    // or ASCII alone leaves no choice at all.
    if (MenuRef menu = family.GetMacMenuH()) {
        const bool utf8 = !mImport || mReason != SVEncodingReason::kSettings;
        utf8 ? EnableMenuItem(menu, CPreferences::kUTF8Platform) : DisableMenuItem(menu, CPreferences::kUTF8Platform);
    }
    const bool fixed = mReason == SVEncodingReason::kUTF8 || mReason == SVEncodingReason::kUTF16
        || mReason == SVEncodingReason::kASCII;
    fixed ? family.Disable() : family.Enable();
    // UTF-8 holds every language.
    fixed || mFamily == CPreferences::kUTF8Platform ? language.Disable() : language.Enable();
    // Set as Unicode because the note may contain U+FFFD, which Mac Roman cannot express.
    if (auto* note = FindPane<LStaticText>(kEncodingNote))
        note->GetControlImp().SetUnicodeTitle(EncodingNote());
}

// Picks the note by the reason and, for several reasons, by whether UTF-8 is the chosen family, so
// it can change while the dialog is open. Exports have a single note. The result is UTF-8.
std::string SVPrefPanelDelim::EncodingNote() const
{
    const bool utf8 = mFamily == CPreferences::kUTF8Platform;
    SInt16 item = kExportNote;
    if (mImport) {
        switch (mReason) {
        case SVEncodingReason::kUTF8: item = kUTF8Note; break;
        case SVEncodingReason::kUTF8Mostly:
            // With three stray bytes and UTF-8 chosen this is note 8, and a mark ^0 in it becomes
            // 3; with one stray byte it is note 9. Choosing another family gives note 10.
            item = !utf8 ? kMostlyUTF8InCodePageNote : mStrayBytes == 1 ? kStrayByteNote : kStrayBytesNote;
            break;
        case SVEncodingReason::kUTF16: item = kUTF16Note; break;
        case SVEncodingReason::kASCII: item = kASCIINote; break;
        case SVEncodingReason::kCodePage: item = utf8 ? kNotUTF8AsUTF8Note : kCodePageNote; break;
        case SVEncodingReason::kMacFile: item = utf8 ? kNotUTF8AsUTF8Note : kMacFileNote; break;
        case SVEncodingReason::kMacText: item = utf8 ? kNotUTF8AsUTF8Note : kMacTextNote; break;
        case SVEncodingReason::kWindowsText: item = utf8 ? kNotUTF8AsUTF8Note : kWindowsTextNote; break;
        default: item = kImportSettingsNote; break;
        }
    }
    Str255 text;
    GetIndString(text, kNoteList, item);
    std::string note = grix::text::MacRomanToUTF8(text + 1, text[0]);
    // Replaces the first occurrence of each mark; a note without the mark stays as it is.
    for (const auto& [mark, value] : {std::pair<std::string, std::string>{"^0", std::to_string(mStrayBytes)},
                                      {"^1", kReplacementCharacter}})
        if (const size_t at = note.find(mark); at != std::string::npos)
            note.replace(at, mark.size(), value);
    return note;
}

void SVPrefPanelDelim::ListenToMessage(MessageT inMessage, void* ioParam)
{
    // The control's new value comes by pointer. Without one it counts as 0, which is no item of
    // the delimiter menus, so the delimiters stay unchanged.
    const SInt32 value = ioParam ? *static_cast<SInt32*>(ioParam) : 0;
    switch (inMessage) {
    case kFamilyPopup:
        mFamily = SInt16(std::clamp<SInt32>(value, CPreferences::kMacPlatform, CPreferences::kUTF8Platform));
        // The language position is kept, so a new family gives the encoding for the same language
        // in that family.
        UpdateEncoding();
        ShowEncoding();
        break;
    case kLanguagePopup:
        // Item 3 becomes position 2. The inner max keeps the upper bound from dropping to -1 when
        // the menu has no languages, as clamp needs its bounds in order.
        mLanguageItem = std::clamp<SInt32>(value - 1, 0, std::max(0, mLanguageCount - 1));
        UpdateEncoding();
        break;
    case kDontAskBox: mData.askEachTime = value != 1 ? 1 : 0; break;
    case kSheetNamesBox: mData.sheetNames = value == 1 ? 1 : 0; break;
    case kColumnPopup:
        if (value == kTabItem || value == kCommaItem || value == kSpaceItem) {
            // The item number is stored as the kind, so the first three items must keep the
            // numbers of the kSVDelimiter constants.
            mData.columnKind = UInt16(value);
            mData.columnIndex = 0;
        } else if (value == kOtherColumnItem) {
            // When the question is cancelled the popup still shows the item just chosen;
            // SelectPopupItems puts it back to the delimiter in force.
            std::string text;
            if (AskForCustomDelim(text))
                AddCustomString(true, text);
            else
                SelectPopupItems();
        } else if (value >= kFirstCustomColumnItem) {
            mData.columnKind = kSVDelimiterCustom;
            mData.columnIndex = UInt32(value - kFirstCustomColumnItem + 1);
        }
        break;
    case kRowPopup:
        if (value == kReturnItem) {
            mData.rowKind = kSVDelimiterReturn;
            mData.rowIndex = 0;
        } else if (value == kOtherRowItem) {
            std::string text;
            if (AskForCustomDelim(text))
                AddCustomString(false, text);
            else
                SelectPopupItems();
        } else if (value >= kFirstCustomRowItem) {
            mData.rowKind = kSVDelimiterCustom;
            // Undoes the sum in SelectPopupItems: item 6 is custom text 6 - 5 + 1 = 2.
            mData.rowIndex = UInt32(value - kFirstCustomRowItem + 1);
        }
        break;
    default: break;
    }
    mStatus = !DoDelimsColide(mData, *mColumns, *mRows);
}

// Asks for a delimiter's text, offering ioText at first. It returns true only with 1 to 31 bytes
// in ioText; on Cancel, or when there is no dialog, ioText is unchanged.
bool SVPrefPanelDelim::AskForCustomDelim(std::string& ioText)
{
    StDialogHandler handler(kCustomDelimDialog, mCommander);
    LWindow* dialog = handler.GetDialog();
    if (!dialog)
        return false;
    auto* field = dynamic_cast<LEditText*>(dialog->FindPaneByID(kTextField));
    LPane* ok = dialog->FindPaneByID(kOKButton);
    if (!field || !ok)
        Throw_(err_AssertFailed);
    Str255 text;
    text[0] = UInt8(std::min<size_t>(ioText.size(), kMaxCustomLength));
    std::memcpy(text + 1, ioText.data(), text[0]);
    field->SetDescriptor(text);
    field->SelectAll();
    dialog->Show();
    LCommander::SwitchTarget(field);
    // Each pass sets OK from the field's present text before handling the next event, so typing or
    // deleting shows in the button on the following pass.
    for (;;) {
        field->GetDescriptor(text);
        text[0] ? ok->Enable() : ok->Disable();
        ObserveDialog(dialog);
        const MessageT message = handler.DoDialog();
        if (message == msg_Cancel)
            return false;
        if (message == msg_OK) {
            field->GetDescriptor(text);
            // The state of OK dates from before this event, so an empty field is turned away here
            // as well.
            if (text[0] == 0)
                continue;
            ioText.assign(reinterpret_cast<const char*>(text + 1), std::min<size_t>(text[0], kMaxCustomLength));
            return true;
        }
    }
}

// Selects the delimiter if it exists already, as a fixed item or in the list. When it answers
// false, mData is left at the custom kind with index 0, and the caller has to add the text and set
// the index, as AddCustomString does.
bool SVPrefPanelDelim::CheckExistingColDelimItems(const std::string& inText)
{
    if (inText.size() == 1 && (UInt8(inText[0]) == kTab || UInt8(inText[0]) == kComma)) {
        mData.columnKind = UInt8(inText[0]) == kTab ? kSVDelimiterTab : kSVDelimiterComma;
        mData.columnIndex = 0;
        return true;
    }
    mData.columnKind = kSVDelimiterCustom;
    mData.columnIndex = FindCustom(*mColumns, inText);
    return mData.columnIndex != 0;
}

bool SVPrefPanelDelim::CheckExistingRowDelimItems(const std::string& inText)
{
    // A line feed alone or before a carriage return is how other systems end lines: Return.
    if (inText == std::string(1, char(kReturn)) || inText == std::string(1, char(kLineFeed))
        || inText == std::string{char(kLineFeed), char(kReturn)}) {
        mData.rowKind = kSVDelimiterReturn;
        mData.rowIndex = 0;
        return true;
    }
    // As with columns, a text that is not found leaves index 0 for AddCustomString to fill in.
    mData.rowKind = kSVDelimiterCustom;
    mData.rowIndex = FindCustom(*mRows, inText);
    return mData.rowIndex != 0;
}

// Selects the delimiter with this text and adds it to the list and the menu only if it is new, so
// typing an existing one makes no duplicate.
void SVPrefPanelDelim::AddCustomString(bool inColumn, const std::string& inText)
{
    // Cut to the length CustomText reads, so that what is stored is also what is compared and
    // shown.
    const std::string text = inText.substr(0, kMaxCustomLength);
    if (!text.empty() && !(inColumn ? CheckExistingColDelimItems(text) : CheckExistingRowDelimItems(text))) {
        auto& popup = RequirePane<LPopupButton>(inColumn ? kColumnPopup : kRowPopup);
        TArray<Handle>& list = inColumn ? *mColumns : *mRows;
        Handle item = NewHandle(Size(text.size()));
        if (!item)
            Throw_(err_NilPointer);
        std::memcpy(*item, text.data(), text.size());
        MenuRef menu = popup.GetMacMenuH();
        if (!menu)
            Throw_(err_AssertFailed);
        // Has to be tested before the text joins the list: BuildButtonMenu leaves out the
        // separator for an empty list, so the first custom text brings it along.
        if (list.GetCount() == 0)
            AppendSeparator(menu);
        AppendItem(menu, text);
        popup.StopBroadcasting();
        popup.SetMenuMinMax();
        popup.StartBroadcasting();
        // The list holds the handle itself from here on, so it must not be disposed of. The new
        // text is the last one, which makes the count its index.
        list.AddItem(item);
        (inColumn ? mData.columnKind : mData.rowKind) = kSVDelimiterCustom;
        (inColumn ? mData.columnIndex : mData.rowIndex) = list.GetCount();
    }
    // Also runs for an empty or known text, to move the popup off the item that opened the
    // question.
    SelectPopupItems();
    mStatus = !DoDelimsColide(mData, *mColumns, *mRows);
}

// Tells whether the two delimiters could not be told apart. A missing or empty custom text counts
// as Return for rows and Tab for columns.
bool SVPrefPanelDelim::DoDelimsColide(const SVDelimData& inData, TArray<Handle>& inColumns, TArray<Handle>& inRows)
{
    std::string row = inData.rowKind == kSVDelimiterCustom ? CustomText(inRows, inData.rowIndex) : std::string();
    if (row.empty())
        row = std::string(1, char(kReturn));
    // A space column collides with a space anywhere in the row text, so "a b" collides. The other
    // column delimiters collide only when equal to the whole row text: a comma and ", " do not.
    if (inData.columnKind == kSVDelimiterSpace)
        return row.find(char(kSpace)) != std::string::npos;
    std::string column;
    if (inData.columnKind == kSVDelimiterComma)
        column = ",";
    else if (inData.columnKind == kSVDelimiterCustom)
        column = CustomText(inColumns, inData.columnIndex);
    if (column.empty())
        column = std::string(1, char(kTab));
    return column == row;
}

// Derives the encoding from the family and the language's slot; to be called after either changes.
void SVPrefPanelDelim::UpdateEncoding()
{
    mEncoding = SVEncodingTable::EncodingFor(mFamily, mLanguageSlots[std::clamp(mLanguageItem, 0, kLanguageSlots - 1)]);
}

// Finds the menu position of the current encoding's language, or the first position when the menu
// lacks it. mEncoding itself is not changed, so an encoding without an item is kept until the user
// chooses another.
void SVPrefPanelDelim::UpdateRegionIndex()
{
    mLanguageItem = 0;
    // UTF-8 has no language: an import's is the code page's for other text, a choice away.
    const int slot = mImport && mFamily == CPreferences::kUTF8Platform
        ? SVEncodingTable::SlotOf(mPrefs->GetImportPlatform(), mPrefs->GetImportEncoding())
        : SVEncodingTable::SlotOf(mFamily, mEncoding);
    for (int item = 0; item < mLanguageCount; ++item)
        if (mLanguageSlots[item] == slot) {
            mLanguageItem = item;
            break;
        }
}

// Finds a family that has the encoding. The current one is preferred, since several may have it;
// then they are tried in order. An encoding that none of them has leaves the family as it is.
SInt16 SVPrefPanelDelim::FamilyOf(UInt32 inEncoding) const
{
    if (inEncoding == kUTF8TextEncoding)
        return CPreferences::kUTF8Platform;
    if (mFamily != CPreferences::kUTF8Platform && SVEncodingTable::SlotOf(mFamily, inEncoding) >= 0)
        return mFamily;
    // Relies on kUTF8Platform being the highest platform number.
    for (SInt16 family = CPreferences::kMacPlatform; family < CPreferences::kUTF8Platform; ++family)
        if (SVEncodingTable::SlotOf(family, inEncoding) >= 0)
            return family;
    return mFamily;
}

// A custom delimiter is handed out as an index into the preferences' list, not as its text.
void SVPrefPanelDelim::GetChoice(SVDelimData& outData, UInt32& outEncoding) const
{
    outData = mData;
    outEncoding = mEncoding;
}

// Replaces the preferences' values with those of one file. Init must have run: the lists come from
// there, and FamilyOf falls back on the family it loaded. The family and encoding must be set
// before UpdateRegionIndex.
void SVPrefPanelDelim::TakeSettings(const SVDelimData& inData, UInt32 inEncoding, SVEncodingReason inReason,
                                    UInt32 inStrayBytes)
{
    mData = inData;
    mReason = inReason;
    mStrayBytes = inStrayBytes;
    mFamily = FamilyOf(inEncoding);
    mEncoding = inEncoding;
    UpdateRegionIndex();
    mStatus = !DoDelimsColide(mData, *mColumns, *mRows);
    UpdateControls();
}

void SVPrefPanelDelim::SetPrefs()
{
    if (mImport) {
        mPrefs->SetImportDelimData(mData);
        // Only a code page is kept: UTF-8 chosen in the question is for that file alone.
        if (mFamily != CPreferences::kUTF8Platform) {
            mPrefs->SetImportEncoding(mEncoding);
            mPrefs->SetImportPlatform(mFamily);
        }
    } else {
        mPrefs->SetExportDelimData(mData);
        mPrefs->SetExportEncoding(mEncoding);
        mPrefs->SetExportPlatform(mFamily);
    }
}

// Resets this direction's settings but deletes the custom delimiters for both, as they share the
// lists. The deletion comes before RefreshControls, which rebuilds the menus from those lists.
void SVPrefPanelDelim::ResetPanel()
{
    const SVDelimData defaults{UInt16(kSVDelimiterTab), UInt16(kSVDelimiterReturn), 0, 0, 1, 0, {0, 0}};
    if (mImport) {
        mPrefs->SetImportDelimData(defaults);
        mPrefs->SetImportEncoding(kDefaultImportCodePage);
        mPrefs->SetImportPlatform(CPreferences::kWindowsPlatform);
    } else {
        mPrefs->SetExportDelimData(defaults);
        mPrefs->SetExportEncoding(kUTF8TextEncoding);
        mPrefs->SetExportPlatform(CPreferences::kUTF8Platform);
    }
    mPrefs->DeleteCustomDelims();
    RefreshControls();
}

// Runs the question for one file or for copying. On OK the choice goes both into the preferences
// and to the caller; on Cancel it returns false with ioData and ioEncoding untouched.
bool SVPrefPanelDelim::AskDelimiters(LCommander* inCommander, CPreferences& inPrefs, UInt8 inDirection,
    SVEncodingReason inReason, UInt32 inStrayBytes, SVDelimData& ioData, UInt32& ioEncoding)
{
    const bool import = inDirection == kSVDelimitersImport;
    StDialogHandler handler(import ? kImportDialog : kExportDialog, inCommander);
    LWindow* dialog = handler.GetDialog();
    if (!dialog)
        return false;
    auto* holder = dynamic_cast<LView*>(dialog->FindPaneByID(kDelimPanel));
    LPane* ok = dialog->FindPaneByID(kOKButton);
    if (!holder || !ok)
        Throw_(err_AssertFailed);
    // The same panel as in the preferences, from its own layout.
    const SInt32 panelID = import ? kImportPanelID : kExportPanelID;
    auto* panel = UReanimator::CreateObject<SVPrefPanelDelim>(ResIDT(panelID), holder, dialog);
    Str255 title;
    GetIndString(title, kTitleList, import ? kImportTitle : kExportTitle);
    CAlert::SetTitleNamingSubject(*dialog, title);
    panel->Init(inCommander, &inPrefs, panelID);
    // Must follow Init, which loads the preferences' values and sets the reason to kSettings.
    panel->TakeSettings(ioData, ioEncoding, inReason, inStrayBytes);
    // Copy's question has no encoding: what lies below it moves up, and the dialog is that much shorter.
    if (inReason == SVEncodingReason::kNoFile) {
        // The panel has shortened itself already; the holder and the dialog shrink by the same
        // amount and the buttons move up with them. This happens before Show, so the user sees
        // only the final layout.
        const SInt32 gap = panel->CloseEncodingGap();
        holder->ResizeFrameBy(0, SInt16(-gap), false);
        for (PaneIDT button : {kOKButton, kCancelButton})
            if (LPane* pane = dialog->FindPaneByID(button))
                pane->MoveBy(0, -gap, false);
        dialog->ResizeFrameBy(0, SInt16(-gap), false);
    }
    dialog->Show();
    for (;;) {
        // Colliding delimiters would write a file that cannot be read back: no OK for them.
        panel->CheckStatus() ? ok->Enable() : ok->Disable();
        ObserveDialog(dialog);
        const MessageT message = handler.DoDialog();
        if (message == msg_Cancel)
            return false;
        // Checked again because the event just handled may have changed the delimiters after OK
        // was enabled.
        if (message == msg_OK && panel->CheckStatus()) {
            panel->SetPrefs();
            // The caller gets the encoding chosen even where SetPrefs does not store it, as with
            // UTF-8 for an import.
            panel->GetChoice(ioData, ioEncoding);
            return true;
        }
    }
}
