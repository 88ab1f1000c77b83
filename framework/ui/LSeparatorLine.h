// A line that separates groups of controls (vertical when taller than wide).
#pragma once

#include "framework/ui/LControlImp.h"
#include "framework/ui/LPane.h"

class LSeparatorLine : public LPane {
public:
    static constexpr ClassIDT class_ID = 'sepl';

    explicit LSeparatorLine(const SPaneInfo& inPaneInfo);
    /// Layout data: the pane's.
    explicit LSeparatorLine(LStream* inStream);

protected:
    void DrawSelf() override { mImp.Draw(); }
    void ShowSelf() override { mImp.SyncStates(); }
    void HideSelf() override { mImp.SyncStates(); }
    void ActivateSelf() override { mImp.SyncStates(); }
    void DeactivateSelf() override { mImp.SyncStates(); }

private:
    LControlImp mImp;
};
