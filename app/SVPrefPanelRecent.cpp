/*
 * Keeps the edited count in mMaximum and whether the field holds anything in mStatus, which
 * CheckStatus returns. Typing updates both through ListenToMessage, and SetPrefs passes the count
 * to the preferences and the menu. The delete button bypasses this working copy: it empties the
 * stored list at once, whether the dialog ends with OK or Cancel.
 */
#include "app/SVPrefPanelRecent.h"

#include "app/CPreferences.h"
#include "app/CSimpleOpenRecentMenu.h"
#include "framework/ui/LEditText.h"
#include "framework/ui/LPushButton.h"

#include <algorithm>

namespace {

constexpr PaneIDT kCountField = 'cntR', kDeleteButton = 'delR';

} // namespace

bool SVPrefPanelRecent::Init(LCommander* inCommander, CPreferences* inPrefs, SInt32 inPanelID)
{
    SVPrefPanel::Init(inCommander, inPrefs, inPanelID);
    mMaximum = mPrefs->GetOpenRecentMaxCount();
    auto& field = RequirePane<LEditText>(kCountField);
    auto& button = RequirePane<LPushButton>(kDeleteButton);
    field.StopBroadcasting();
    field.AddListener(this);
    button.AddListener(this);
    ShowSelf();
    field.StartBroadcasting();
    return true;
}

void SVPrefPanelRecent::RefreshControls()
{
    mMaximum = mPrefs->GetOpenRecentMaxCount();
    mStatus = true;
    auto& field = RequirePane<LEditText>(kCountField);
    field.StopBroadcasting();
    ShowSelf();
    field.StartBroadcasting();
    Refresh();
}

void SVPrefPanelRecent::ShowSelf()
{
    SVPrefPanel::ShowSelf();
    // An emptied field is left alone when the panel is shown again, instead of the last count
    // reappearing.
    if (mStatus)
        RequirePane<LEditText>(kCountField).SetValue(mMaximum);
}

void SVPrefPanelRecent::ListenToMessage(MessageT inMessage, void* ioParam)
{
    if (inMessage == kCountField) {
        auto* field = static_cast<LEditText*>(ioParam);
        Str255 text;
        field->GetDescriptor(text);
        mStatus = text[0] != 0;
        // The count is kept in 16 bits, so 70000 becomes 65535 and a negative number 0; an empty
        // field leaves the last count as it was.
        if (mStatus)
            mMaximum = UInt16(std::clamp<SInt32>(field->GetValue(), 0, 0xFFFF));
    } else if (inMessage == kDeleteButton) {
        DeleteRecentItems();
    }
}

void SVPrefPanelRecent::DeleteRecentItems()
{
    if (mPrefs->GetOpenRecentList().GetCount() == 0)
        return;
    mPrefs->DeleteRecentItems();
    CSimpleOpenRecentMenu::BuildOpenRecentMenu();
}

void SVPrefPanelRecent::SetPrefs()
{
    mPrefs->SetOpenRecentMaxCount(mMaximum);
    CSimpleOpenRecentMenu::SetMaximumCount(mMaximum);
}

void SVPrefPanelRecent::ResetPanel()
{
    // The default goes into the preferences first because RefreshControls reads it back from
    // there.
    mPrefs->GetMainPrefs()->openRecentMax = kDefaultOpenRecent;
    DeleteRecentItems();
    RefreshControls();
}
