// The base of every panel of the preferences dialog: a view built from a
// layout that edits a group of the preferences. A panel keeps its edits in
// working copies and writes them back only in SetPrefs (OK); Reset and a
// few buttons change the preferences at once.
#pragma once

#include "framework/ui/LListener.h"
#include "framework/ui/LView.h"
#include "toolbox/MacTypes.h"

class CPreferences;
class LCommander;
class LWindow;

class SVPrefPanel : public LView, public LListener {
public:
    explicit SVPrefPanel(LStream* inStream) : LView(inStream) {}

    /// Keeps the commander that opened the dialog, the preferences and the panel ID (the number
    /// of the layout the panel was made from, or the delimiter dialog's panel ID).
    virtual bool Init(LCommander* inCommander, CPreferences* inPrefs, SInt32 inPanelID);
    /// Takes the values from the preferences again and shows them.
    virtual void RefreshControls() = 0;
    /// Writes the working values into the preferences (OK).
    virtual void SetPrefs() = 0;
    /// False while an entry is invalid; OK stays disabled until every panel answers true.
    virtual bool CheckStatus() { return true; }
    /// The panel's values to their defaults, in the preferences at once.
    virtual void ResetPanel() = 0;

    void ListenToMessage(MessageT, void*) override {}

    LCommander* GetCommander() const { return mCommander; }
    CPreferences* GetPreferences() const { return mPrefs; }
    SInt32 GetPanelID() const { return mPanelID; }

    /// True for the system and symbol slots' codes (-1, 32) and Roman; another script is
    /// available when an installed font family serves it.
    static bool ScriptAvailable(ScriptCode inScript);

    /// Tests see each preferences, font substitution and delimiter dialog before every pass of its
    /// loop (null: nobody).
    using DialogObserver = void (*)(LWindow* inDialog);
    static void SetDialogObserver(DialogObserver inObserver) { sDialogObserver = inObserver; }
    static void ObserveDialog(LWindow* inDialog)
    {
        if (sDialogObserver)
            sDialogObserver(inDialog);
    }

protected:
    /// The sub-pane of the ID as T; throws 'asrt' when it is missing or of another kind.
    template <typename T>
    T& RequirePane(PaneIDT inID);
    /// The sub-pane of the ID as T, or null.
    template <typename T>
    T* FindPane(PaneIDT inID)
    {
        return dynamic_cast<T*>(FindPaneByID(inID));
    }

    LCommander* mCommander = nullptr;
    CPreferences* mPrefs = nullptr;
    SInt32 mPanelID = -1;

private:
    static inline DialogObserver sDialogObserver = nullptr;
};

void ThrowMissingPane();

template <typename T>
T& SVPrefPanel::RequirePane(PaneIDT inID)
{
    T* pane = FindPane<T>(inID);
    if (!pane)
        ThrowMissingPane();
    return *pane;
}
