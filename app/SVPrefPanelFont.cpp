/*
 * Lets the user pick the default font and size for one script slot and edit that slot's list of
 * font name replacements. Init loads both from the preferences into mStyle and the match list
 * view; pop-up choices and list edits then arrive through ListenToMessage. SetPrefs writes the
 * style back, and the matches too if mMatchesChanged is set, while RefreshControls drops pending
 * edits by loading again. Font menus may show a longer text than the family's real name, so menu
 * items are read through ItemFontName. Pop-ups are set from code with broadcasting off, so that
 * only the user's choices come back as messages.
 */
#include "app/SVPrefPanelFont.h"

#include "app/CAlert.h"
#include "app/CFontMatchListView.h"
#include "app/CPreferences.h"

#include "framework/core/LException.h"
#include "framework/ui/LEditText.h"
#include "framework/ui/LPopupButton.h"
#include "framework/ui/LWindow.h"
#include "framework/ui/StDialogHandler.h"
#include "framework/ui/UTextTraits.h"
#include "toolbox/fonts/Fonts.h"
#include "toolbox/resources/Resources.h"
#include "toolbox/text/ScriptManager.h"
#include "toolbox/text/TextUtils.h"
#include "toolbox/ui/Menus.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

namespace {

constexpr PaneIDT kMatchName = 'Mtch', kMatchReplacement = 'With', kOKButton = 'OK  ';
constexpr SInt16 kReplaceMatchQuestion = 1; // caution alert
constexpr UInt8 kMaxNameLength = 63;
// Pop-up item (1-based) shown for a size that kFontSizes does not hold.
constexpr SInt32 kNineItem = 2;


// Copies a counted string cut to kMaxNameLength, so the target needs room for 64 bytes: the length
// byte and 63 characters. A name of 80 characters arrives with length 63; bytes after the copied
// text are left as they were.
void CopyName(const UInt8* inName, UInt8* outField)
{
    outField[0] = std::min(inName[0], kMaxNameLength);
    std::memcpy(outField + 1, inName + 1, outField[0]);
}

// The font a font menu's item names: the family its reference constant numbers (an item that says
// which family draws it), else its text.
void ItemFontName(MenuRef inMenu, SInt32 inItem, Str255 outName)
{
    // An item out of range, or no menu, gives an empty name.
    outName[0] = 0;
    if (!inMenu || inItem < 1 || inItem > SInt32(CountMenuItems(inMenu)))
        return;
    // Zero means that the item carries no family number, so its text is the name.
    UInt32 family = 0;
    if (GetMenuItemRefCon(inMenu, MenuItemIndex(inItem), &family) == noErr && family != 0)
        GetFontName(short(family), outName);
    else
        GetMenuItemText(inMenu, MenuItemIndex(inItem), outName);
}

void ItemText(LPopupButton& inPopup, SInt32 inItem, Str255 outText)
{
    ItemFontName(inPopup.GetMacMenuH(), inItem, outText);
}

// A family that no installed face has (Geneva, Calibri) says which installed family draws it:
// "Geneva (drawn with DejaVu Sans)"; its item keeps the family's number.
void SayWhichFamilyDraws(MenuRef inMenu, MenuItemIndex inItem, short inFamily)
{
    Str255 name, drawing;
    GetMenuItemText(inMenu, inItem, name);
    GetFontName(FaceFontFamily(inFamily), drawing);
    // The comparison ignores case but not accents. When the names agree the item stays as it is
    // and gets no reference constant.
    if (drawing[0] == 0 || EqualString(drawing, name, false, true))
        return;
    std::string text(reinterpret_cast<const char*>(name + 1), name[0]);
    text.append(" (drawn with ").append(reinterpret_cast<const char*>(drawing + 1), drawing[0]).append(")");
    Str255 item;
    // A Pascal string holds at most 255 characters, so a longer text is cut. The number stored
    // below still names the family.
    item[0] = UInt8(std::min<size_t>(text.size(), 255));
    std::memcpy(item + 1, text.data(), item[0]);
    SetMenuItemText(inMenu, inItem, item);
    // Going through UInt16 keeps a negative family number to 16 bits: -2 is stored as 65534, and
    // the short cast in ItemFontName turns it back into -2.
    SetMenuItemRefCon(inMenu, inItem, UInt32(UInt16(inFamily)));
}

// The family a font menu item names for a script: the family itself when it is of that script, else
// the script's stand-in when the script is served by that family (a Latin family that covers Greek); 0
// when the family does not serve the script.
short FamilyForScript(ConstStr255Param inName, ScriptCode inScript)
{
    // Stays 0 when no family has the name.
    short number = 0;
    GetFNum(inName, &number);
    if (FontToScript(number) == inScript)
        return number;
    const short standIn = short(GetScriptVariable(inScript, smScriptAppFond));
    if (standIn == 0 || FontToScript(standIn) != inScript)
        return 0;
    Str255 standInName;
    GetFontName(standIn, standInName);
    return EqualString(standInName, inName, false, true) ? standIn : 0;
}

// Tests the length byte alone, so a single space counts as text. A missing field counts as empty.
bool FieldIsEmpty(LEditText* inField)
{
    Str255 text;
    return !inField || inField->GetDescriptor(text)[0] == 0;
}

} // namespace

// Selects the item whose family name matches, ignoring case, or item 1 when none does. Selecting
// may broadcast, so callers here turn the pop-up's broadcasting off first.
void SelectFontPopupItem(LPopupButton& ioPopup, ConstStr255Param inName)
{
    SInt32 chosen = 1;
    if (MenuRef menu = ioPopup.GetMacMenuH()) {
        const SInt32 count = CountMenuItems(menu);
        for (SInt32 item = 1; item <= count; ++item) {
            Str255 text;
            ItemFontName(menu, item, text);
            if (EqualString(text, inName, false, true)) {
                chosen = item;
                break;
            }
        }
    }
    ioPopup.SetCurrentMenuItem(chosen);
}

// A number without a name falls back to the application font's name. Only the pop-up changes; the
// caller's stored number stays as it was.
void SelectFontPopupItem(LPopupButton& ioPopup, SInt16 inFontNumber)
{
    Str255 name;
    GetFontName(inFontNumber, name);
    if (name[0] == 0)
        GetFontName(applFont, name);
    SelectFontPopupItem(ioPopup, name);
}

// Turns a size into its 1-based pop-up item: the first entry of kFontSizes is item 1.
// ListenToMessage does the reverse with item - 1.
SInt32 FontSizeItem(SInt16 inSize)
{
    const auto* found = std::find(std::begin(SVPrefPanelFont::kFontSizes), std::end(SVPrefPanelFont::kFontSizes), inSize);
    return found == std::end(SVPrefPanelFont::kFontSizes) ? kNineItem : SInt32(found - std::begin(SVPrefPanelFont::kFontSizes)) + 1;
}

SVPrefPanelFont::SVPrefPanelFont(LStream* inStream) : SVPrefPanel(inStream) {}

// Builds the slot's font menu from the installed fonts. The system and symbol slots keep every
// item; other slots keep only families that FamilyForScript accepts.
MenuRef SVPrefPanelFont::MakeFontMenu(int inSlot)
{
    MenuRef menu = NewMenu(0, reinterpret_cast<const UInt8*>(""));
    AppendResMenu(menu, 'FONT');
    const bool anyScript = inSlot == kSVSlotSystem || inSlot == kSVSlotSymbol;
    // Runs from the last item to the first because deleting an item renumbers those after it; with
    // items 4 and 5 both unwanted, counting up would skip the second.
    for (SInt32 item = CountMenuItems(menu); item >= 1; --item) {
        Str255 name;
        GetMenuItemText(menu, MenuItemIndex(item), name);
        short family = 0;
        if (anyScript)
            GetFNum(name, &family);
        else
            family = FamilyForScript(name, SVSlotScript(inSlot));
        // The name has to be resolved to a number before this call, since the item's text may no
        // longer be a font name afterwards.
        if (family != 0)
            SayWhichFamilyDraws(menu, MenuItemIndex(item), family);
        else if (!anyScript)
            DeleteMenuItem(menu, MenuItemIndex(item));
    }
    return menu;
}

// Gives the live preferences, not a copy, so writing through the reference changes them at once.
// Throws when the panel has no preferences.
SVFontPrefInfo& SVPrefPanelFont::FontPrefs() const
{
    if (!mPrefs)
        Throw_('nilP');
    return *mPrefs->GetFontPrefs();
}

// Text traits for the match list and the dialog's two name fields: 9 point, flush left, in the
// application font of the slot's script, or applFont for the system and symbol slots.
void SVPrefPanelFont::ListTextTraits(TextTraitsRecord& outTraits) const
{
    const int slot = GetSlot();
    const ScriptCode script = slot == kSVSlotSystem || slot == kSVSlotSymbol ? ScriptCode(smRoman) : SVSlotScript(slot);
    outTraits = TextTraitsRecord{};
    outTraits.size = 9;
    outTraits.justification = teFlushLeft;
    outTraits.fontNumber = slot == kSVSlotSystem || slot == kSVSlotSymbol
        ? applFont
        : SInt16(GetScriptVariable(script, smScriptAppFond));
}

bool SVPrefPanelFont::Init(LCommander* inCommander, CPreferences* inPrefs, SInt32 inPanelID)
{
    SVPrefPanel::Init(inCommander, inPrefs, inPanelID);
    const int slot = GetSlot();
    // The slot indexes defaultStyles and matchLists from here on, so a bad one must stop the panel
    // first.
    if (slot < 0 || slot >= kSVScriptSlots)
        Throw_(err_AssertFailed);
    mStyle = FontPrefs().defaultStyles[slot];

    auto& caption = RequirePane<LControl>(kCaption);
    Str255 name;
    // String lists count from 1 and slots from 0, so slot 0 takes string 1.
    GetIndString(name, kSlotNamesList, SInt16(slot + 1));
    caption.SetDescriptor(name);

    mFontPopup = &RequirePane<LPopupButton>(kFontPopup);
    mSizePopup = &RequirePane<LPopupButton>(kSizePopup);
    {
        StBroadcastingOff quiet(*mFontPopup);
        mFontPopup->SetMacMenuH(MakeFontMenu(slot));
    }
    mFontPopup->AddListener(this);
    mSizePopup->AddListener(this);

    mList = &RequirePane<CFontMatchListView>(kMatchList);
    {
        StBroadcastingOff quiet(*mList);
        mList->RemoveAllRows(false);
        mList->SetStorage(FontPrefs().matchLists[slot]);
    }
    mList->AddListener(this);
    TextTraitsRecord traits;
    ListTextTraits(traits);
    mList->SetTextTraits(&traits);
    mMatchesChanged = false;

    for (PaneIDT button : {kChangeButton, kAddButton, kDeleteButton})
        RequirePane<LControl>(button).AddListener(this);
    ShowStyle();
    return true;
}

// Discards a style or match edit not yet stored by SetPrefs and shows what the preferences hold.
void SVPrefPanelFont::RefreshControls()
{
    mStyle = FontPrefs().defaultStyles[GetSlot()];
    if (mList)
        mList->SetStorage(FontPrefs().matchLists[GetSlot()]);
    mMatchesChanged = false;
    ShowStyle();
    Refresh();
}

// Shows mStyle again without reading the preferences, so a pending choice survives.
void SVPrefPanelFont::ShowSelf()
{
    ShowStyle();
}

// Brings the pop-ups in line with mStyle. With broadcasting on, a fallback item, such as item 1
// for a font not in the menu, would come back through ListenToMessage and overwrite the stored
// font or size.
void SVPrefPanelFont::ShowStyle()
{
    if (mFontPopup) {
        StBroadcastingOff quiet(*mFontPopup);
        SelectFontPopupItem(*mFontPopup, mStyle.tsFont);
    }
    if (mSizePopup) {
        StBroadcastingOff quiet(*mSizePopup);
        mSizePopup->SetCurrentMenuItem(FontSizeItem(mStyle.tsSize));
    }
}

void SVPrefPanelFont::ListenToMessage(MessageT inMessage, void* ioParam)
{
    switch (inMessage) {
    case kMatchDoubleClick:
    case kChangeButton:
        FontMatchChange();
        break;
    case kAddButton:
        FontMatchAdd();
        break;
    case kDeleteButton:
        FontMatchDelete();
        break;
    case kFontPopup: {
        Str255 name;
        // The item's text may read "Geneva (drawn with DejaVu Sans)", which GetFNum could not look
        // up, so the family's name is fetched instead.
        ItemText(*mFontPopup, mFontPopup->GetCurrentMenuItem(), name);
        const int slot = GetSlot();
        short number = 0;
        if (slot == kSVSlotSystem || slot == kSVSlotSymbol)
            GetFNum(name, &number);
        else
            number = FamilyForScript(name, SVSlotScript(slot));
        mStyle.tsFont = number;
        break;
    }
    case kSizePopup: {
        const SInt32 item = ioParam ? *static_cast<SInt32*>(ioParam) : mSizePopup->GetCurrentMenuItem();
        // An item outside the table gives 9 points.
        mStyle.tsSize = item >= 1 && item <= SInt32(std::size(kFontSizes)) ? kFontSizes[item - 1] : SInt16(9);
        break;
    }
    default:
        break;
    }
}

// Runs the match dialog on ioEntry and changes the entry only on OK. Gives false on Cancel or when
// the dialog or a name field is missing; a missing pop-up or OK button throws.
bool SVPrefPanelFont::DefineFontMatch(MtchDefs& ioEntry)
{
    StDialogHandler handler(kMatchDialogID, mCommander);
    LWindow* dialog = handler.GetDialog();
    auto* name = dialog ? dynamic_cast<LEditText*>(dialog->FindPaneByID(kMatchName)) : nullptr;
    auto* replacement = dialog ? dynamic_cast<LEditText*>(dialog->FindPaneByID(kMatchReplacement)) : nullptr;
    if (!name || !replacement)
        return false;
    auto* popup = dynamic_cast<LPopupButton*>(dialog->FindPaneByID(kFontPopup));
    auto* ok = dynamic_cast<LControl*>(dialog->FindPaneByID(kOKButton));
    if (!popup || !ok)
        Throw_(err_AssertFailed);

    TextTraitsRecord traits;
    ListTextTraits(traits);
    Str255 text;
    for (auto [field, counted] : {std::pair{name, ioEntry.fromName}, std::pair{replacement, ioEntry.toName}}) {
        StBroadcastingOff quiet(*field);
        field->SetTextTraits(traits);
        CopyName(counted, text);
        field->SetDescriptor(text);
        field->SelectAll();
    }
    {
        StBroadcastingOff quiet(*popup);
        popup->SetMacMenuH(MakeFontMenu(GetSlot()));
        // An entry being changed keeps its replacement name, even if the menu lacks it. A new
        // entry has none and starts with the panel's current font.
        if (ioEntry.toName[0] != 0) {
            CopyName(ioEntry.toName, text);
            SelectFontPopupItem(*popup, text);
        } else {
            SelectFontPopupItem(*popup, mStyle.tsFont);
            ItemText(*popup, popup->GetCurrentMenuItem(), text);
            StBroadcastingOff quietField(*replacement);
            replacement->SetDescriptor(text);
            replacement->SelectAll();
        }
    }
    // OK is available only while both names hold text, so an entry with an empty name cannot be
    // confirmed.
    auto checkOK = [&] {
        if (FieldIsEmpty(name) || FieldIsEmpty(replacement))
            ok->Disable();
        else
            ok->Enable();
    };
    checkOK();
    LCommander::SwitchTarget(name);
    dialog->Show();

    for (;;) {
        ObserveDialog(dialog);
        const MessageT message = handler.DoDialog();
        switch (message) {
        case kMatchName:
            checkOK();
            break;
        case kMatchReplacement: {
            // The field and the pop-up set each other; muting the one being set stops the change
            // from echoing back. A typed name not in the menu puts the pop-up on item 1 but leaves
            // the text as typed.
            StBroadcastingOff quiet(*popup);
            SelectFontPopupItem(*popup, replacement->GetDescriptor(text));
            checkOK();
            break;
        }
        case kFontPopup: {
            ItemText(*popup, popup->GetCurrentMenuItem(), text);
            StBroadcastingOff quiet(*replacement);
            replacement->SetDescriptor(text);
            replacement->SelectAll();
            checkOK();
            break;
        }
        case msg_OK:
            CopyName(name->GetDescriptor(text), ioEntry.fromName);
            CopyName(replacement->GetDescriptor(text), ioEntry.toName);
            return true;
        case msg_Cancel:
            return false;
        default:
            break;
        }
    }
}

// Edits the selected match. Declining the replace question drops what was entered in the dialog
// and leaves the list unchanged.
void SVPrefPanelFont::FontMatchChange()
{
    const TableIndexT row = mList ? mList->GetSelectedRow() : 0;
    MtchDefs entry;
    if (row == 0 || !mList->GetMatch(row, entry) || !DefineFontMatch(entry))
        return;
    // A new name that another entry has already replaces that entry, when the user agrees.
    const TableIndexT other = mList->FindMatch(entry.fromName);
    TableIndexT changed = row;
    if (other != 0 && other != row) {
        if (!CAlert::CautionAlert(kReplaceMatchQuestion))
            return;
        mList->RemoveMatch(other);
        // Removing an earlier row moves the edited one up: with row 5 edited and row 2 removed, it
        // is now row 4. Removing row 7 would leave it at 5.
        if (other < row)
            --changed;
    }
    mList->SelectRow(mList->ReplaceMatch(changed, entry));
    mMatchesChanged = true;
}

void SVPrefPanelFont::FontMatchAdd()
{
    if (!mList)
        return;
    MtchDefs entry{};
    if (!DefineFontMatch(entry))
        return;
    // A name already listed has its row overwritten, if the user agrees, instead of getting a
    // second one.
    TableIndexT row = mList->FindMatch(entry.fromName);
    if (row != 0) {
        if (!CAlert::CautionAlert(kReplaceMatchQuestion))
            return;
        row = mList->ReplaceMatch(row, entry);
    } else {
        row = mList->AddMatch(entry);
    }
    mMatchesChanged = true;
    mList->SelectRow(row);
    mList->ScrollCellIntoFrame(STableCell{row, 1});
}

void SVPrefPanelFont::FontMatchDelete()
{
    const TableIndexT row = mList ? mList->GetSelectedRow() : 0;
    if (row == 0)
        return;
    mList->RemoveMatch(row);
    mMatchesChanged = true;
}

// Returns true in every case; its work is to enable Change and Delete only while a row is
// selected. A button is touched only when its state differs.
bool SVPrefPanelFont::CheckStatus()
{
    if (IsVisible() && mList) {
        const bool selected = mList->GetSelectedRow() != 0;
        for (PaneIDT id : {kChangeButton, kDeleteButton}) {
            if (LPane* button = FindPaneByID(id); button && bool(button->IsEnabled()) != selected)
                selected ? button->Enable() : button->Disable();
        }
    }
    return true;
}

void SVPrefPanelFont::SetPrefs()
{
    SVFontPrefInfo& prefs = FontPrefs();
    const int slot = GetSlot();
    // The style is stored even when the matches are unchanged.
    prefs.defaultStyles[slot] = mStyle;
    if (!mMatchesChanged || !mList)
        return;
    if (SVFontMatchList* list = prefs.matchLists[slot]) {
        const SVFontMatchList* edited = mList->GetArray(false);
        // The preferences' list object is kept and refilled. Removing the item count starting at
        // index 1 empties it, and the guard skips a list that is already empty.
        if (list->GetCount() > 0)
            list->RemoveItemsAt(list->GetCount(), 1);
        for (ArrayIndexT i = 1; i <= ArrayIndexT(edited->GetCount()); ++i)
            list->AddItem((*edited)[i]);
    } else {
        // With no list for this slot yet, the preferences take the array that the view hands over.
        prefs.matchLists[slot] = mList->GetArray(true);
    }
    mMatchesChanged = false;
}

// Restores the slot's default font at 9 points, plain, and empties its matches. This writes to the
// preferences directly, without waiting for SetPrefs; RefreshControls then loads the result into
// the panel.
void SVPrefPanelFont::ResetPanel()
{
    SVFontPrefInfo& prefs = FontPrefs();
    const int slot = GetSlot();
    TextStyle& style = prefs.defaultStyles[slot];
    style.tsFont = SVDefaultSlotFont(slot);
    style.tsSize = 9;
    style.tsFace = 0;
    if (SVFontMatchList* list = prefs.matchLists[slot])
        if (list->GetCount() > 0)
            list->RemoveItemsAt(list->GetCount(), 1);
    RefreshControls();
}
