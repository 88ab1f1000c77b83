// The Recent panel: how many files Open Recent keeps, and a button that
// empties the list at once.
#pragma once

#include "app/SVPrefPanel.h"

class SVPrefPanelRecent : public SVPrefPanel {
public:
    static constexpr ClassIDT class_ID = 'RecV';

    explicit SVPrefPanelRecent(LStream* inStream) : SVPrefPanel(inStream) {}

    bool Init(LCommander* inCommander, CPreferences* inPrefs, SInt32 inPanelID) override;
    void RefreshControls() override;
    void SetPrefs() override;
    bool CheckStatus() override { return mStatus; }
    void ResetPanel() override;
    void ListenToMessage(MessageT inMessage, void* ioParam) override;

protected:
    void ShowSelf() override;

private:
    void DeleteRecentItems();

    UInt16 mMaximum = 10;
    bool mStatus = true;
};
