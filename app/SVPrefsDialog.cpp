/*
 * Builds the preference panels that apply on this system, then runs one loop that serves all of
 * them until OK or Cancel. Each turn takes a message, switches to the panel of the selected row,
 * and checks that the panels' values are acceptable before acting on the message. On OK, SetPrefs
 * moves the panels' working copies into the preferences and the file is saved; Reset all changes
 * the preferences at once. HandlePrefsDialog compares the font settings before and after the loop.
 */
#include "app/SVPrefsDialog.h"

#include "app/CAlert.h"
#include "app/CIconColumnTable.h"
#include "app/SVApp.h"
#include "app/SVPrefPanel.h"
#include "app/SVPrefPanelFont.h"
#include "app/SVPrefPanelRegion.h"
#include "foundation/SVFontPrefInfo.h"
#include "framework/core/LException.h"
#include "framework/ui/LDocument.h"
#include "framework/ui/LMultiPanelView.h"
#include "framework/ui/LWindow.h"
#include "framework/ui/StDialogHandler.h"
#include "toolbox/resources/Resources.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace {

constexpr PaneIDT kPanelList = 'picL', kPanels = 'Mult', kOKButton = 'OK  ';
constexpr MessageT msg_ResetAll = 'Rset', msg_ResetPanel = 'RstP';
constexpr SInt16 kPanelNamesList = 1503;
constexpr SInt16 kCautionResetAll = 2;
constexpr SInt16 kErrorPrefsNotSaved = 5;
constexpr SInt16 kNoteFontsAtOpening = 13;
// Longest name the list shows.
constexpr UInt8 kMaxNameLength = 15;

// The font panels' IDs by slot (Hebrew and Arabic have none).
constexpr SInt32 kFontPanelIDs[] = {3007, 0, 0, 3010, 3011, 3012, 3013, 3014, 3015, 3016, 3017, 3018};
static_assert(std::size(kFontPanelIDs) == kSVScriptSlots);

void AddPanel(SVPrefsDialog::PanelArray& ioPanels, LMultiPanelView& inMulti, ResIDT inLayoutID, SInt32 inPanelID,
    LCommander* inCommander, CPreferences* inPrefs)
{
    inMulti.AddPanel(inLayoutID);
    // The new panel was appended, so the count is its index. Font panels share one layout, so the
    // panel ID is passed apart from the layout ID and picks the array entry: 3010 goes to 3010 -
    // 3001 = 9.
    if (auto* panel = dynamic_cast<SVPrefPanel*>(inMulti.CreatePanel(inMulti.GetPanelCount()))) {
        ioPanels[size_t(inPanelID - SVPrefsDialog::kFirstPanelID)] = panel;
        panel->Init(inCommander, inPrefs, inPanelID);
    }
}

// What a workbook takes from the font panels when it is opened: each slot's default style and its
// substitutions, as comparable text.
std::string FontSettingsOf(const SVFontPrefInfo& inFonts)
{
    std::string settings;
    const auto put = [&settings](const void* inBytes, size_t inSize) {
        settings.append(static_cast<const char*>(inBytes), inSize);
    };
    for (int slot = 0; slot < kSVScriptSlots; ++slot) {
        // Taken field by field so that padding bytes in the structure cannot make equal styles
        // differ.
        const TextStyle& style = inFonts.defaultStyles[slot];
        for (UInt16 value : {UInt16(style.tsFont), UInt16(style.tsFace), UInt16(style.tsSize), style.tsColor.red,
                 style.tsColor.green, style.tsColor.blue})
            put(&value, sizeof value);
        const SVFontMatchList* list = inFonts.matchLists[slot];
        for (ArrayIndexT i = 1; list && i <= ArrayIndexT(list->GetCount()); ++i) {
            const MtchDefs& entry = (*list)[i];
            // The length byte goes in with the name, so A to BC and AB to C give different text.
            // Bytes after the name's end are left out because they may differ between equal names.
            // At most 63 characters are compared.
            put(entry.fromName, std::min<size_t>(entry.fromName[0], 63) + 1);
            put(entry.toName, std::min<size_t>(entry.toName[0], 63) + 1);
        }
        settings.push_back('\n');
    }
    return settings;
}

} // namespace

SVPrefsDialog::SVPrefsDialog(SVApp* inApp) : mApp(inApp)
{
    if (!inApp)
        Throw_(err_NilPointer);
}

void SVPrefsDialog::CreateAllPanels(PanelArray& outPanels, LMultiPanelView& inMulti, CIconColumnTable& inList,
    LCommander* inCommander, CPreferences* inPrefs)
{
    outPanels.fill(nullptr);
    for (SInt32 id = kFirstPanelID; id <= 3005; ++id)
        AddPanel(outPanels, inMulti, ResIDT(id), id, inCommander, inPrefs);
    // Panels must be added in ascending ID order, because the rows below are made in that order
    // and row and panel are matched by number alone. If the region panel is missing, font panel
    // 3007 is the sixth panel and also gets row 6.
    if (SVPrefPanelRegion::AnyRegionScriptAvailable())
        AddPanel(outPanels, inMulti, SVPrefPanelRegion::kLayoutID, SVPrefPanelRegion::kLayoutID, inCommander, inPrefs);
    for (int slot = 0; slot < kSVScriptSlots; ++slot)
        if (kFontPanelIDs[slot] != 0 && SVPrefPanel::ScriptAvailable(SVSlotScript(slot)))
            AddPanel(outPanels, inMulti, SVPrefPanelFont::kLayoutID, kFontPanelIDs[slot], inCommander, inPrefs);

    // One row per panel, in the panels' order: the row number is the panel's index.
    for (SInt32 id = kFirstPanelID; id <= kLastPanelID; ++id) {
        if (!outPanels[size_t(id - kFirstPanelID)])
            continue;
        SIconTableRec row{SInt16(id), {}};
        Str255 name;
        // The name goes by the ID, not by the row: panel 3001 takes item 1 and 3007 item 7, even
        // when a panel between them is missing.
        GetIndString(name, kPanelNamesList, SInt16(id - 3000));
        row.name[0] = std::min(name[0], kMaxNameLength);
        std::copy_n(name + 1, row.name[0], row.name + 1);
        inList.AddRow(row);
    }
    inList.SelectPanelID(1);
    inMulti.SwitchToPanel(1);
}

void SVPrefsDialog::HandlePrefsDialog()
{
    CPreferences& prefs = mApp->GetPrefs();
    const std::string fontsBefore = FontSettingsOf(*prefs.GetFontPrefs());
    RunDialog();
    // A workbook's fonts are matched when it is opened (its cells, row heights and texts follow
    // them): the ones open now keep theirs, and the user is told so once the dialog is gone (a
    // reset kept after Cancel counts too).
    if (!LDocument::GetDocumentList().empty() && FontSettingsOf(*prefs.GetFontPrefs()) != fontsBefore)
        CAlert::NoteAlert(kNoteFontsAtOpening);
}

void SVPrefsDialog::RunDialog()
{
    CPreferences& prefs = mApp->GetPrefs();
    StDialogHandler handler(kLayoutID, mApp);
    LWindow* dialog = handler.GetDialog();
    if (!dialog)
        Throw_(err_AssertFailed);
    auto* list = dynamic_cast<CIconColumnTable*>(dialog->FindPaneByID(kPanelList));
    auto* multi = dynamic_cast<LMultiPanelView*>(dialog->FindPaneByID(kPanels));
    if (!list || !multi)
        Throw_(err_AssertFailed);
    multi->SetPanelCommander(dialog);
    PanelArray panels;
    CreateAllPanels(panels, *multi, *list, mApp, &prefs);
    LPane* ok = dialog->FindPaneByID(kOKButton);
    if (!ok)
        Throw_(err_AssertFailed);
    dialog->Show();

    for (;;) {
        SVPrefPanel::ObserveDialog(dialog);
        const MessageT message = handler.DoDialog();
        // The list chooses the panel shown.
        const SInt32 row = list->GetCurrentPanelID();
        if (row > 0 && UInt16(row) != multi->GetCurrentIndex())
            multi->SwitchToPanel(UInt16(row));
        // Panels not on screen are checked too, so a bad value on a hidden panel also holds back
        // OK; missing panels pass.
        const bool valid = std::all_of(panels.begin(), panels.end(),
            [](SVPrefPanel* panel) { return !panel || panel->CheckStatus(); });
        if (valid != bool(ok->IsEnabled()))
            valid ? ok->Enable() : ok->Disable();

        // The button's state dates from an earlier turn, so OK can arrive just as a value has
        // become bad; it is then ignored and the dialog goes on.
        if (message == msg_OK && valid) {
            for (SVPrefPanel* panel : panels)
                if (panel)
                    panel->SetPrefs();
            try {
                prefs.SavePrefs();
            } catch (const LException& error) {
                // The values stay in memory and are written again when the program quits.
                CAlert::ErrorAlert(kErrorPrefsNotSaved, error.GetErrorCode());
            }
            return;
        }
        // The working copies are dropped, but defaults already put in place by Reset all remain in
        // the preferences.
        if (message == msg_Cancel)
            return;
        if (message == msg_ResetAll && CAlert::CautionAlert(kCautionResetAll)) {
            prefs.SetDefaults();
            // The panels still hold the old values; without reloading, a later OK would write
            // those over the defaults.
            for (SVPrefPanel* panel : panels)
                if (panel)
                    panel->RefreshControls();
        } else if (message == msg_ResetPanel) {
            if (auto* panel = dynamic_cast<SVPrefPanel*>(multi->GetCurrentPanel()))
                panel->ResetPanel();
        }
    }
}
