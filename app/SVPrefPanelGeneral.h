// The General panel: what to do with pictures that cannot be shown, and the
// choice of Grix as the desktop's program for its files, which takes effect
// with OK (on: registered; off: the files go back to their programs); Cancel
// leaves the desktop as it was.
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
    /// The box shows the choice.
    void ShowRegistration();

    UInt16 mBehavior = 0;
    bool mRegister = false; // the choice, made on OK
};
