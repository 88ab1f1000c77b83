#include "app/SVPrefPanelGeneral.h"

#include "app/CPreferences.h"
#include "app/SVApp.h"
#include "framework/ui/LPushButton.h"
#include "framework/ui/LRadioButton.h"

namespace {

constexpr PaneIDT kRegisterButton = 'ICst';
// The radio buttons in the order of the behaviours: ask, show the pictures, remove them.
constexpr PaneIDT kBehaviorButtons[] = {'Warn', 'Show', 'Ignr'};
constexpr UInt16 kBehaviorCount = 3;

} // namespace

bool SVPrefPanelGeneral::Init(LCommander* inCommander, CPreferences* inPrefs, SInt32 inPanelID)
{
    SVPrefPanel::Init(inCommander, inPrefs, inPanelID);
    mBehavior = mPrefs->GetGraphicBehavior();
    RequirePane<LPushButton>(kRegisterButton).AddListener(this);
    return true;
}

void SVPrefPanelGeneral::RefreshControls()
{
    mBehavior = mPrefs->GetGraphicBehavior();
    ShowSelf();
    Refresh();
}

void SVPrefPanelGeneral::ShowSelf()
{
    SVPrefPanel::ShowSelf();
    // A value no button stands for shows as "ask", which is also what it does.
    auto& button = RequirePane<LRadioButton>(kBehaviorButtons[mBehavior < kBehaviorCount ? mBehavior : 0]);
    button.StopBroadcasting();
    button.SetValue(1);
    button.StartBroadcasting();
}

void SVPrefPanelGeneral::ListenToMessage(MessageT inMessage, void*)
{
    if (inMessage != kRegisterButton)
        return;
    if (SVApp* application = dynamic_cast<SVApp*>(mCommander))
        application->RegisterFileTypes();
    mPrefs->SetDefaultAppStuffDone();
}

void SVPrefPanelGeneral::SetPrefs()
{
    for (UInt16 behavior = kBehaviorCount; behavior-- > 0;)
        if (RequirePane<LRadioButton>(kBehaviorButtons[behavior]).GetValue()) {
            mBehavior = behavior;
            break;
        }
    mPrefs->SetGraphicBehavior(mBehavior);
}

void SVPrefPanelGeneral::ResetPanel()
{
    mPrefs->SetGraphicBehavior(0);
    RefreshControls();
}
