/*
 * Holds what the preferences panels share: keeping the context they are opened with, testing
 * whether a script can be used, and the throw behind RequirePane.
 */
#include "app/SVPrefPanel.h"

#include "framework/core/LException.h"
#include "toolbox/text/ScriptManager.h"

bool SVPrefPanel::Init(LCommander* inCommander, CPreferences* inPrefs, SInt32 inPanelID)
{
    mCommander = inCommander;
    mPrefs = inPrefs;
    mPanelID = inPanelID;
    return true;
}

bool SVPrefPanel::ScriptAvailable(ScriptCode inScript)
{
    if (inScript == smSystemScript || inScript == smUninterp || inScript == smRoman)
        return true;
    return GetScriptVariable(inScript, smScriptAppFond) != 0;
}

void ThrowMissingPane()
{
    Throw_(err_AssertFailed);
}
