#include "app/SVPrefPanelGeneral.h"

#include "app/CPreferences.h"
#include "app/SVApp.h"
#include "framework/ui/LCheckBox.h"
#include "framework/ui/LRadioButton.h"

namespace {

constexpr PaneIDT kRegisterBox = 'ICst';
// The radio buttons in the order of the behaviours: ask, show the pictures, remove them.
constexpr PaneIDT kBehaviorButtons[] = {'Warn', 'Show', 'Ignr'};
constexpr UInt16 kBehaviorCount = 3;

} // namespace

bool SVPrefPanelGeneral::Init(LCommander* inCommander, CPreferences* inPrefs, SInt32 inPanelID)
{
    SVPrefPanel::Init(inCommander, inPrefs, inPanelID);
    mBehavior = mPrefs->GetGraphicBehavior();
    mRegister = mPrefs->IsRegisteredWithDesktop();
    RequirePane<LCheckBox>(kRegisterBox).AddListener(this);
    return true;
}

void SVPrefPanelGeneral::RefreshControls()
{
    mBehavior = mPrefs->GetGraphicBehavior();
    mRegister = mPrefs->IsRegisteredWithDesktop();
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
    ShowRegistration();
}

void SVPrefPanelGeneral::ShowRegistration()
{
    auto& box = RequirePane<LCheckBox>(kRegisterBox);
    box.StopBroadcasting();
    box.SetValue(mRegister ? 1 : 0);
    box.StartBroadcasting();
}

void SVPrefPanelGeneral::ListenToMessage(MessageT inMessage, void* ioParam)
{
    // Only the choice: the desktop changes with OK, and Cancel leaves it as it was.
    if (inMessage == kRegisterBox && ioParam)
        mRegister = *static_cast<SInt32*>(ioParam) != 0;
}

void SVPrefPanelGeneral::SetPrefs()
{
    for (UInt16 behavior = kBehaviorCount; behavior-- > 0;)
        if (RequirePane<LRadioButton>(kBehaviorButtons[behavior]).GetValue()) {
            mBehavior = behavior;
            break;
        }
    mPrefs->SetGraphicBehavior(mBehavior);
    if (mRegister == mPrefs->IsRegisteredWithDesktop())
        return;
    if (SVApp* application = dynamic_cast<SVApp*>(mCommander)) {
        if (mRegister)
            application->RegisterFileTypes();
        else
            application->UnregisterFileTypes();
    }
    mPrefs->SetDefaultAppStuffDone();
}

void SVPrefPanelGeneral::ResetPanel()
{
    mPrefs->SetGraphicBehavior(0);
    RefreshControls();
}
