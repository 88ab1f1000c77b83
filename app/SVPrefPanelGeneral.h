// The General panel: what to do with pictures that cannot be shown, and a
// button that registers Grix as the program for its files.
#pragma once

#include "app/SVPrefPanel.h"

class SVPrefPanelGeneral : public SVPrefPanel {
public:
    static constexpr ClassIDT class_ID = 'GnOV';

    explicit SVPrefPanelGeneral(LStream* inStream) : SVPrefPanel(inStream) {}

    bool Init(LCommander* inCommander, CPreferences* inPrefs, SInt32 inPanelID) override;
    void RefreshControls() override;
    void SetPrefs() override;
    void ResetPanel() override;
    void ListenToMessage(MessageT inMessage, void* ioParam) override;

protected:
    void ShowSelf() override;

private:
    UInt16 mBehavior = 0;
};
