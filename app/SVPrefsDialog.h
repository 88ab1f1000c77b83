// The preferences dialog: a list of panel names on one side, one panel at a
// time on the other, OK, Cancel, Reset all and Reset panel. OK writes every
// panel's values and saves the preferences file; Cancel drops the panels'
// working copies.
#pragma once

#include "framework/ui/UMessages.h"

#include <array>

class CPreferences;
class CIconColumnTable;
class LCommander;
class LMultiPanelView;
class LWindow;
class SVApp;
class SVPrefPanel;

class SVPrefsDialog {
public:
    static constexpr ResIDT kLayoutID = 3000;
    static constexpr SInt32 kFirstPanelID = 3001, kLastPanelID = 3018;
    static constexpr size_t kPanelSlots = kLastPanelID - kFirstPanelID + 1;
    using PanelArray = std::array<SVPrefPanel*, kPanelSlots>;

    /// Throws 'nilP' without an application.
    explicit SVPrefsDialog(SVApp* inApp);

    /// Runs the dialog until OK or Cancel; then, when the font panels' values changed while
    /// workbooks are open, a note says they apply as workbooks are opened.
    void HandlePrefsDialog();

    /// Adds and initialises every panel there is (entry = panel ID - 3001, null where a panel
    /// is missing) and one row per panel to the list, in the same order.
    static void CreateAllPanels(PanelArray& outPanels, LMultiPanelView& inMulti, CIconColumnTable& inList,
        LCommander* inCommander, CPreferences* inPrefs);

private:
    /// The dialog itself: OK stores and saves every panel's values.
    void RunDialog();

    SVApp* mApp;
};
