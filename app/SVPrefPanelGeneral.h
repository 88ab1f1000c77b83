// The General panel: what to do with pictures that cannot be shown, and the
// choice of Grix as the desktop's program for its files, which takes effect
// at once (on: registered; off: the files go back to their programs).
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
    /// The box shows whether Grix is registered now.
    void ShowRegistration();

    UInt16 mBehavior = 0;
};
